#pragma once

#include "editors/settings_editor.h"

class QLineEdit;

// The dialog text editor: the titles and field labels of the master tables,
// the dialog page names and the result texts of the current language, each
// beside its language default, one text group at a time. Leaving through
// the chain keys writes the configuration and sets the menu captions again.
class C400_ConfigTexte : public SettingsEditor
{
    Q_OBJECT

public:
    explicit C400_ConfigTexte(WindowContext &context, int group, QWidget *parent = nullptr);

    static Options editorOptions();

    int group() const { return m_group; }
    // "next_Text" and "back_Text": the texts shown are taken in first.
    void stepGroup(bool forward);
    // "Default": after the question, the current group's defaults.
    void restoreDefaults();

    bool handleKey(const QString &key) override;
    bool save() override;

protected:
    void setUp() override;
    QString printTitle() const override;

private:
    void toolbarInit();
    void loadGroup();

    int m_group;
    QLineEdit *m_groupBox = nullptr;
};
