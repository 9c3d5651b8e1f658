#pragma once

#include "print/print_settings.h"

#include <QDialog>

#include <array>
#include <optional>

class DialogTexts;
class MessagePort;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The page setup: orientation, the four margins in inches and the preview's
// zoom. OK takes them when every margin is a number from 0 that leaves room
// on the page; a refused margin is told and shows its previous value again.
class Preview_pagesetup : public QDialog
{
    Q_OBJECT

public:
    // paperTwips: the sheet in portrait, to check the margins against.
    Preview_pagesetup(const DialogTexts &texts, MessagePort &messages, const PrintMargins &margins,
                      PageOrientation orientation, int zoomIndex, QSize paperTwips,
                      QWidget *parent = nullptr);

    PrintMargins margins() const { return m_margins; }
    PageOrientation orientation() const;
    int zoomIndex() const;

    // "0.00" inches of twips, and back (refused: not a number or negative).
    static QString inches(int twips);
    static std::optional<int> twipsOf(const QString &inches);

    void accept() override;

private:
    const DialogTexts &m_texts;
    MessagePort &m_messages;
    PrintMargins m_margins;
    QSize m_paper;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    // pagemargin (0) … (3): left, right, top, bottom
    std::array<QLineEdit *, 4> m_boxes{};
    QComboBox *m_zoom = nullptr;
};
