#pragma once

#include "editors/settings_editor.h"
#include "windows/c207/cost_lists.h"

// The special, development and tool cost editors: a head grid with the
// number of rows in use and the percentage default, the rows below. A count
// typed out of range is held in range; the row grid is built anew with every
// count. Saves on "back", "next" and "up".
class CostListEditor : public SettingsEditor
{
    Q_OBJECT

public:
    CostListEditor(CostLists::Kind kind, WindowContext &context, QWidget *parent = nullptr);

    static Options editorOptions(CostLists::Kind kind);
    CostLists::Kind kind() const { return m_kind; }

    bool save() override;

protected:
    void setUp() override;
    QString printTitle() const override;
    void valueChanged(int grid, int row, int column) override;

private:
    void toolbarInit();

    CostLists::Kind m_kind;
};

class C207_Sonderkosten : public CostListEditor
{
    Q_OBJECT

public:
    explicit C207_Sonderkosten(WindowContext &context, QWidget *parent = nullptr)
        : CostListEditor(CostLists::Kind::Special, context, parent)
    {
    }
};

class C208_Entwicklung : public CostListEditor
{
    Q_OBJECT

public:
    explicit C208_Entwicklung(WindowContext &context, QWidget *parent = nullptr)
        : CostListEditor(CostLists::Kind::Development, context, parent)
    {
    }
};

class C209_WerkzeugKosten : public CostListEditor
{
    Q_OBJECT

public:
    explicit C209_WerkzeugKosten(WindowContext &context, QWidget *parent = nullptr)
        : CostListEditor(CostLists::Kind::Tool, context, parent)
    {
    }
};
