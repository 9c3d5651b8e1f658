#pragma once

#include "editors/settings_editor.h"

// The base data editor: the four default descriptions of variants. Saves on
// "back", "next" and "up".
class C202_Grunddaten : public SettingsEditor
{
    Q_OBJECT

public:
    explicit C202_Grunddaten(WindowContext &context, QWidget *parent = nullptr);

    static Options editorOptions();

protected:
    void setUp() override;
    QString printTitle() const override;

private:
    void toolbarInit();
};
