#pragma once

#include <QPushButton>

// A push button whose caption breaks onto further lines at blanks when the
// button is too narrow for it in one line, as the buttons of fixed-size
// windows must when a language's caption is longer than the button.
class WrappingButton : public QPushButton
{
    Q_OBJECT
public:
    explicit WrappingButton(QWidget *parent = nullptr);

    // The caption as given; text() holds it with the line breaks in place.
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rewrap();

    QString m_caption;
};
