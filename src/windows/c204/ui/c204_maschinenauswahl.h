#pragma once

#include "editors/settings_editor.h"

// The machine selection editor: wages, overhead and set-up defaults, the
// first machine block and six switches of file 03, with the production
// staff table below it. Saves on "back", "next" and "up", which close both
// windows.
class C204_Maschinenauswahl : public SettingsEditor
{
    Q_OBJECT

public:
    explicit C204_Maschinenauswahl(WindowContext &context, QWidget *parent = nullptr);

    static Options editorOptions();

protected:
    void setUp() override;
    QString printTitle() const override;

private:
    void toolbarInit();
};
