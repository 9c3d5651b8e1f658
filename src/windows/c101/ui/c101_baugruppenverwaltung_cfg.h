#pragma once

#include "editors/settings_editor.h"

// The assembly data definition editor: texts and active fields of the
// assembly data. Saves on "back", "next" and "up".
class C101_Baugruppenverwaltung_CFG : public SettingsEditor
{
    Q_OBJECT

public:
    explicit C101_Baugruppenverwaltung_CFG(WindowContext &context, QWidget *parent = nullptr);

    static Options editorOptions();

    bool handleKey(const QString &key) override;

protected:
    void setUp() override;
    QString printTitle() const override;

private:
    void toolbarInit();
};
