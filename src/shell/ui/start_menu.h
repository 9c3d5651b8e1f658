#pragma once

#include <QWidget>

struct ShellContext;
class GridView;
class WrappingButton;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

// The start menu: data folder and dialog language, the state of the main
// settings, the administration dialogs, and the ways on.
class StartMenu : public QWidget
{
    Q_OBJECT
public:
    explicit StartMenu(ShellContext &context);

    void Form_Load_neu();
    void Grid1_Init();
    void Datensichern() {}

    void chooseFolder(int entry);
    void chooseLanguage(int entry);
    // "END", "Menu" and "Start".
    void Com0_Click(int index);

    WrappingButton *Com1[3] = {nullptr, nullptr, nullptr};
    QLabel *Panel3D1_language = nullptr;
    QLabel *Panel3D1_folder = nullptr;
    QComboBox *Combo2[2] = {nullptr, nullptr};
    GridView *grid1 = nullptr;
    QToolButton *Command2[2] = {nullptr, nullptr};
    QPushButton *Com0[3] = {nullptr, nullptr, nullptr};

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void closeWindow();

    ShellContext &m_context;
    bool m_loading = false;
    bool m_endMarker = false;
    bool m_unloaded = false;
};
