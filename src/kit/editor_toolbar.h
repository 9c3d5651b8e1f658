#pragma once

#include <QIcon>
#include <QToolBar>

// The toolbar along the top of a settings editor. Buttons carry a key (what
// the click handler tests), a named picture and a tooltip; the pictures come
// in a small (20 x 20) and a large (30 x 30) set, chosen by Toolbarsize30.
class EditorToolbar : public QToolBar
{
    Q_OBJECT

public:
    explicit EditorToolbar(QWidget *parent = nullptr);

    // Toolbarsize30: 0 small pictures, 1 large ones.
    void setLargePictures(bool large);
    bool largePictures() const { return m_large; }

    // A button with the key's shortcut (ToolbarShortcuts), named after the
    // tooltip.
    void addButton(const QString &key, const QString &image, const QString &tooltip);
    void addSeparatorButton();
    // The button of a key; null when there is none.
    QAction *button(const QString &key) const;
    // Hides the button of a key with the separator in front of it, so that
    // no two separators stand side by side.
    void hideButton(const QString &key);
    // The toolbar takes no keyboard focus: its keys answer their shortcuts
    // anywhere in the window (call it again after the buttons changed).
    void bindShortcuts(QWidget &window) const;

    // A named picture: "back", "main", "next", "profile", "preview",
    // "sort1bis", "help", "lt", "tback", "tnext", "delete", "undo", "redo",
    // "history". The desktop
    // theme's icon where one fits, else our own drawing.
    static QIcon picture(const QString &image);
    static int pictureSize(bool large) { return large ? 30 : 20; }

Q_SIGNALS:
    void buttonClicked(const QString &key);

private:
    bool m_large = false;
};
