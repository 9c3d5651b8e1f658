#pragma once

#include "print/print_settings.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class DialogTexts;
class QCheckBox;
class QLineEdit;
class QPrinter;
class QRadioButton;

// The print dialog: the seven print options (all ticked at every opening),
// the page range (all, the selected cells, the current page, pages from-to),
// the page setup, the system's printer choice, print and cancel. Its choices
// apply to this one printout and are not kept.
class Preview_PrintDlg : public QDialog
{
    Q_OBJECT

public:
    explicit Preview_PrintDlg(const DialogTexts &texts, QWidget *parent = nullptr);
    ~Preview_PrintDlg() override;

    // The options in the order of the dialog: column headers, row headers,
    // grid lines, border, only cells with data, colour, shadows.
    PrintOptions options() const;
    PrintType printType() const;
    // The page boxes as integers ("Seiten").
    int firstPage() const;
    int lastPage() const;
    // Applies the choices to a copy of the grid's settings.
    PrintSettings applied(const PrintSettings &grid) const;

    QPrinter &printer() { return *m_printer; }
    // "Setup": the preview opens its page setup.
    std::function<void()> onPageSetup;
    // "Drucker Setup": the system's printer choice; tests replace it.
    std::function<void(QPrinter &)> choosePrinter;

private:
    void rangeChosen();

    std::array<QCheckBox *, 7> m_options{};
    std::array<QRadioButton *, 4> m_ranges{};
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    std::unique_ptr<QPrinter> m_printer;
};
