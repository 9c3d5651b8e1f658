#pragma once

#include "editors/settings_editor.h"
#include "windows/c100/c100_mappings.h"

// The order data definition editor: texts, active fields and print
// positions of the order data. First editor of the chain; "back" leads to
// the start menu. Saves on "back", "next" and "up".
class C100_Projektverwaltung_CFG : public SettingsEditor
{
    Q_OBJECT

public:
    explicit C100_Projektverwaltung_CFG(WindowContext &context, QWidget *parent = nullptr);

    static Options editorOptions();

    bool handleKey(const QString &key) override;
    bool save() override;

protected:
    void setUp() override;
    QString printTitle() const override;

private:
    void toolbarInit();
    void showOrderMode();

    C100::State m_state;
};
