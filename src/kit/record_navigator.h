#pragma once

#include <QKeySequence>
#include <QWidget>

class QLabel;
class QToolButton;

// The record control of the master data window: keys to the first, previous,
// next and last record and the record counter (" Max: n") beside them.
class RecordNavigator : public QWidget
{
    Q_OBJECT

public:
    enum class Move { First, Previous, Next, Last };

    explicit RecordNavigator(QWidget *parent = nullptr);

    void setCounterText(const QString &text);
    QString counterText() const;
    void setPictureSize(int pixels);
    // The names of the control and of its four keys in the dialog language;
    // a key's tooltip names its shortcut where it has one.
    struct Texts
    {
        QString name, first, previous, next, last;
    };
    void setTexts(const Texts &texts);
    // The shortcut named in a key's tooltip (the window binds it).
    void setShortcutShown(Move move, const QKeySequence &shortcut);

Q_SIGNALS:
    void moveRequested(RecordNavigator::Move move);

private:
    QToolButton *addKey(const QString &picture, const QString &name, Move move);
    void nameKey(Move move);
    QLabel *m_counter;
    QToolButton *m_keys[4] = {};
    QString m_names[4];
    QKeySequence m_shortcuts[4];
};
