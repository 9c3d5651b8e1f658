#pragma once

#include "editors/settings_editor.h"
#include "windows/c201/c201_mappings.h"

#include <utility>

// The country settings editor: currency unit, the separators the editors'
// grids use, the first six entries of the currency conversion table. Saves
// on "back", "next" and "up"; it has no print key.
class C201_Laendereinstellungen : public SettingsEditor
{
    Q_OBJECT

public:
    explicit C201_Laendereinstellungen(WindowContext &context, QWidget *parent = nullptr);

    static Options editorOptions();

    // Datensichern. Refused, with a message, while the two separators are
    // the same character: the user can swap them before leaving.
    bool save() override;

protected:
    void setUp() override;
    void valueChanged(int grid, int row, int column) override;

private:
    void toolbarInit();
    void showSampleAfterChange();

    C201::State m_state;
    // The decimal and thousands separators last taken, given back to a cell
    // whose new character is the other one's.
    std::pair<QString, QString> m_separatorsBefore;
    bool m_loading = false; // set while the grid is set up; the save does nothing then
};
