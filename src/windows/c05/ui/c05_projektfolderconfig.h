#pragma once

#include "editors/settings_editor.h"

// The project folder editor: a description and the activation of each of the
// ten firm folders, below the sample folder, which has neither. Closing
// writes the folder file and the basic configuration files.
class C05_ProjektfolderConfig : public SettingsEditor
{
    Q_OBJECT

public:
    explicit C05_ProjektfolderConfig(WindowContext &context, QWidget *parent = nullptr);

    static Options editorOptions();

protected:
    void setUp() override;
};
