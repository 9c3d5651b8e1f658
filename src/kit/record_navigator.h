#pragma once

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

Q_SIGNALS:
    void moveRequested(RecordNavigator::Move move);

private:
    QToolButton *addKey(const QString &picture, const QString &name, Move move);
    QLabel *m_counter;
};
