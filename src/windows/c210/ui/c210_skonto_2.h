#pragma once

#include "editors/settings_editor.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

// The surcharges editor: the mode of the margin, the eight surcharges, the
// defaults for margin, commission, cash discount and general surcharge, and
// five switches of the user accounts store. Saves on "back", "next" and "up":
// the configuration files first, then the user accounts store.
class C210_Skonto_2 : public SettingsEditor
{
    Q_OBJECT

public:
    explicit C210_Skonto_2(WindowContext &context, QWidget *parent = nullptr);

    static Options editorOptions();

    // The option group Panel3D1 (options 0 "DB", 1 "Gewinn", 2 "Individual")
    // and the label Panel3D2.
    QGroupBox *Panel3D1 = nullptr;
    QRadioButton *Option[3] = {};
    QLabel *Panel3D2 = nullptr;

    bool save() override;

protected:
    void setUp() override;

private:
    void toolbarInit();
    void buildOptionGroup();
    // The texts, locks and switch that follow the chosen mode.
    void showMode();
    void optionChosen(int option);

    QButtonGroup *m_options = nullptr;
};
