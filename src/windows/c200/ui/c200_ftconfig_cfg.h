#pragma once

#include "editors/settings_editor.h"
#include "windows/c200/c200_mappings.h"

// The basic configuration editor: calculation base and weight unit,
// quotation numbers, release flags, variants, production time and material
// cost defaults, two special switches. Saves whenever its window closes.
class C200_FTConfig_CFG : public SettingsEditor
{
    Q_OBJECT

public:
    explicit C200_FTConfig_CFG(WindowContext &context, QWidget *parent = nullptr);

    static Options editorOptions();

    bool save() override;

protected:
    void setUp() override;
    void valueChanged(int grid, int row, int column) override;
    QString printTitle() const override;

private:
    void toolbarInit();
    void showSample();

    C200::PartLengths m_partLengths{};
};
