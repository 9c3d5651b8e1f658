/*
 * Drives the print preview with its print and page setup dialogs as a user would, by clicks, keys
 * and typed text. Most tests build a Fixture whose grid has a known number of rows per page, so
 * page counts and the text on a page can be worked out in advance. The preview keeps references to
 * the job and the settings of the fixture, and tests read both back to see what a dialog changed.
 * Modal dialogs are replaced through the execDialog hook, which fills in the dialog and returns
 * its result; printouts go to a PDF file in a temporary directory.
 */
#include "kit/preview_main.h"
#include "kit/preview_pages.h"
#include "kit/preview_pagesetup.h"
#include "kit/preview_printdlg.h"
#include "print/print_job.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"
#include "support/pdf_text.h"
#include "support/scripted_message_port.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

DialogTexts layoutTexts()
{
    DialogTexts texts;
    // Each text shows its own number. Text 93 is the exception, since the page label needs a
    // pattern with two places to fill in.
    for (int n = 1; n <= 92; ++n)
        texts.setText(u"layout"_s, n, u"layout-%1"_s.arg(n));
    texts.setText(u"layout"_s, 93, u"Seite %1 von %2"_s);
    return texts;
}

// Settings under which 68 rows fill an A4 portrait page (no header, one
// header row, 8-point rows of 232 twips).
PrintSettings pageOfRows()
{
    PrintSettings s;
    s.columnWidthsTwips = {1440, 1440};
    return s;
}

// Each cell reads "row/column", counted from 1. With 68 rows to a page, "69/1" is the first cell
// of page 2, which printPagesToPdf looks for. The model takes ownership of the items.
std::unique_ptr<QStandardItemModel> rows(int count, int columns = 2)
{
    auto model = std::make_unique<QStandardItemModel>(count, columns);
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < columns; ++c)
            model->setItem(r, c, new QStandardItem(u"%1/%2"_s.arg(r + 1).arg(c + 1)));
    }
    return model;
}

// The preview is the last member and so the first to be destroyed: it works on the texts,
// messages, job, grid and settings above it, which must outlive it.
struct Fixture
{
    DialogTexts texts = layoutTexts();
    ScriptedMessagePort messages;
    PrintJob job;
    std::unique_ptr<QStandardItemModel> grid;
    PrintSettings settings = pageOfRows();
    std::unique_ptr<Preview_Main> preview;

    // The grid gets pages * rowsPerPage rows, so the page count comes out as asked only with the
    // default of 68. onlyPagesOnScreenAreDrawn passes 10000 just to get a long grid.
    explicit Fixture(int pages, int zoomIndex = 4, int rowsPerPage = 68)
        : grid(rows(pages * rowsPerPage))
    {
        job.zoomIndex = zoomIndex;
        preview = std::make_unique<Preview_Main>(texts, messages, job, *grid, settings);
        preview->resize(1000, 700);
    }
    QPushButton *button(const QString &name) const
    {
        return preview->findChild<QPushButton *>(name);
    }
};

} // namespace

class TestGuiPrintPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Presses of "p" (previous) and "n" (next), then the first page on the
    // screen and which of the two buttons are on.
    void paging_data()
    {
        // Zoom index 4 shows one page at a time and index 12 shows four. A press moves by a whole
        // screen, so nine pages at index 12 start at 1, 5 and 9, and the last screen holds page 9
        // alone.
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("previousOn");
        QTest::addColumn<bool>("nextOn");
        QTest::newRow("one page: both off") << 1 << 4 << QString() << 1 << false << false;
        QTest::newRow("three pages at opening") << 3 << 4 << QString() << 1 << false << true;
        QTest::newRow("next to page 2") << 3 << 4 << u"n"_s << 2 << true << true;
        QTest::newRow("next to the last page") << 3 << 4 << u"nn"_s << 3 << true << false;
        QTest::newRow("next at the end stays") << 3 << 4 << u"nnn"_s << 3 << true << false;
        QTest::newRow("previous from the last page") << 3 << 4 << u"nnp"_s << 2 << true << true;
        QTest::newRow("nine pages at 2x2: next shows 5-8")
            << 9 << 12 << u"n"_s << 5 << true << true;
        QTest::newRow("nine pages at 2x2: then 9") << 9 << 12 << u"nn"_s << 9 << true << false;
        QTest::newRow("2x2 back from 9 to 5") << 9 << 12 << u"nnp"_s << 5 << true << true;
        QTest::newRow("four pages at 2x2 fit one screen")
            << 4 << 12 << QString() << 1 << false << false;
    }
    void paging()
    {
        QFETCH(int, pages);
        QFETCH(int, zoom);
        QFETCH(QString, presses);
        QFETCH(int, current);
        QFETCH(bool, previousOn);
        QFETCH(bool, nextOn);
        Fixture f(pages, zoom);
        QCOMPARE(f.preview->pageCount(), pages);
        // In the row "nnn" the third click meets a button that is already disabled, and the page
        // must stay at 3.
        for (const QChar c : presses)
            QTest::mouseClick(f.button(c == u'n' ? u"next"_s : u"previous"_s), Qt::LeftButton);
        QCOMPARE(f.preview->currentPage(), current);
        QCOMPARE(f.button(u"previous"_s)->isEnabled(), previousOn);
        QCOMPARE(f.button(u"next"_s)->isEnabled(), nextOn);
        // The label counts pages, not screens: one step forward in nine pages at 2x2 reads "Seite
        // 5 von 9".
        QCOMPARE(f.preview->findChild<QLabel *>(u"pageCount"_s)->text(),
                 u"Seite %1 von %2"_s.arg(current).arg(pages));
    }

    // Only the pages on the screen are drawn: the jump to the last page of
    // 10,000 rows draws that page and no page between.
    void onlyPagesOnScreenAreDrawn()
    {
        // At 68 rows to a page, 10000 rows make 148 pages: 147 full ones and one with the last 4
        // rows.
        Fixture f(1, 4, 10000);
        f.preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.preview.get()));
        const int pages = f.preview->pageCount();
        QVERIFY(pages > 100);
        const int before = f.preview->pages()->pagesRendered();
        QCOMPARE(before, 1);
        // The loop does not return to the event loop, so no page in between gets a paint event.
        // repaint() then draws at once, and the count goes from 1 to 2.
        while (f.preview->paging().canGoForward())
            f.preview->nextPage();
        f.preview->pages()->repaint();
        QCOMPARE(f.preview->currentPage(), pages);
        QCOMPARE(f.preview->pages()->pagesRendered(), 2);
    }

    void printDialogOpensWithEverythingTicked()
    {
        DialogTexts texts = layoutTexts();
        Preview_PrintDlg dialog(texts);
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
            QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
        QCOMPARE(dialog.findChildren<QCheckBox *>().size(), 7);
        QCOMPARE(dialog.printType(), PrintType::All);
        // The grid's own settings have row headers and shadows off; the ticked boxes of the dialog
        // must win in the settings it returns.
        PrintSettings grid; // row headers and shadows off
        const PrintSettings printed = dialog.applied(grid);
        QVERIFY(printed.rowHeaders && printed.shadows);
        QVERIFY(!dialog.findChild<QLineEdit *>(u"Text1_0"_s)->isEnabled());
    }

    void pageBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << u"3"_s << u"3"_s;
        QTest::newRow("letter becomes 1") << u"x"_s << u"1"_s;
    }
    void pageBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        DialogTexts texts = layoutTexts();
        Preview_PrintDlg dialog(texts);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *pages = dialog.findChild<QRadioButton *>(u"Option1_3"_s);
        // Choosing the page range enables the first box and moves the focus into it, so the user
        // can type at once. Choosing another option disables it again.
        QTest::mouseClick(pages, Qt::LeftButton);
        auto *from = dialog.findChild<QLineEdit *>(u"Text1_0"_s);
        QVERIFY(from->isEnabled());
        QCOMPARE(QApplication::focusWidget(), from);
        // The old content is selected so that the typed key replaces it instead of being added to
        // it.
        from->selectAll();
        QTest::keyClicks(from, typed);
        QCOMPARE(from->text(), shown);
        QCOMPARE(dialog.printType(), PrintType::PageRange);
        dialog.findChild<QRadioButton *>(u"Option1_2"_s)->click();
        QVERIFY(!from->isEnabled());
    }

    void pageSetupMargins_data()
    {
        // Margins are typed in inches and kept in twips, 1440 to the inch: 0.50 gives 720 and
        // "1,00" gives 1440. A refused input leaves the left margin at its 100 twips. A top margin
        // of 11.50 inches is 16560 twips, more than the 11906 a landscape page is high.
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("leftTwips");
        QTest::newRow("0.50 inch is 720 twips") << u"0.50"_s << u"0.24"_s << true << 720;
        QTest::newRow("German comma") << u"1,00"_s << u"0.24"_s << true << 1440;
        QTest::newRow("not a number") << u"abc"_s << u"0.24"_s << false << 100;
        QTest::newRow("negative") << u"-1"_s << u"0.24"_s << false << 100;
        QTest::newRow("no printable area") << u"0.50"_s << u"11.50"_s << false << 100;
    }
    void pageSetupMargins()
    {
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(bool, accepted);
        QFETCH(int, leftTwips);
        DialogTexts texts = layoutTexts();
        ScriptedMessagePort messages;
        Preview_pagesetup setup(texts, messages, PrintMargins{350, 350, 100, 100},
                                PageOrientation::Portrait, 4, QSize(11906, 16838));
        setup.show();
        // 100 twips are 100 / 1440 = 0.069 inches, shown with two decimals as 0.07.
        QCOMPARE(setup.findChild<QLineEdit *>(u"pagemargin_0"_s)->text(), u"0.07"_s);
        setup.findChild<QLineEdit *>(u"pagemargin_0"_s)->setText(left);
        setup.findChild<QLineEdit *>(u"pagemargin_2"_s)->setText(top);
        setup.findChild<QRadioButton *>(u"porientation_1"_s)->setChecked(true);
        QTest::mouseClick(setup.findChild<QPushButton *>(u"Command2_0"_s), Qt::LeftButton);
        QCOMPARE(setup.result() == QDialog::Accepted, accepted);
        QCOMPARE(setup.margins().left, leftTwips);
        QCOMPARE(messages.messages(), accepted ? 0 : 1);
        // After a refusal the dialog stays open with one message and the margin box shows the old
        // value again.
        if (!accepted) {
            QCOMPARE(messages.log.first().text,
                     MessageTexts::text(texts, MessageTexts::MarginRefused));
            QCOMPARE(setup.findChild<QLineEdit *>(u"pagemargin_0"_s)->text(), u"0.07"_s);
            QVERIFY(setup.isVisible());
        }
        // Checked in both cases: the chosen orientation holds even when the margins are refused.
        QCOMPARE(setup.orientation(), PageOrientation::Landscape);
    }

    // The page setup's orientation lays the pages out anew: the count follows.
    void pageSetupRecomputesThePageCount()
    {
        Fixture f(3);
        // Stands in for the modal run of the dialog. The click on the button closes the dialog
        // with its result, which the preview then acts on.
        f.preview->execDialog = [](QDialog &d) {
            d.findChild<QRadioButton *>(u"porientation_1"_s)->setChecked(true);
            d.findChild<QComboBox *>(u"Combo1"_s)->setCurrentIndex(12);
            QTest::mouseClick(d.findChild<QPushButton *>(u"Command2_0"_s), Qt::LeftButton);
            return d.result();
        };
        f.preview->openPageSetup();
        QCOMPARE(f.settings.orientation, PageOrientation::Landscape);
        QCOMPARE(f.job.orientation, PageOrientation::Landscape);
        // A landscape page is less high, so the same 204 rows need more than three pages. The job
        // must carry the new count, as it is read outside the preview too.
        QVERIFY(f.preview->pageCount() > 3);
        QCOMPARE(f.job.pageCount, f.preview->pageCount());
        QCOMPARE(f.job.zoomIndex, 12);
        QCOMPARE(f.preview->paging().perScreen, 4);
    }

    // "drucken" with pages 2 to 3 into a PDF file prints two pages and closes
    // the preview; "Cancel" goes back to it.
    void printPagesToPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"out.pdf"_s);
        Fixture f(5);
        f.preview->show();
        // Captured by reference, so the same hook cancels the first call and accepts the second.
        bool cancel = true;
        f.preview->execDialog = [&](QDialog &d) {
            auto *dialog = qobject_cast<Preview_PrintDlg *>(&d);
            if (!dialog || cancel)
                return int(QDialog::Rejected);
            dialog->printer().setOutputFormat(QPrinter::PdfFormat);
            dialog->printer().setOutputFileName(pdf);
            // The page range is chosen before the numbers are set, because the two boxes are
            // disabled until then.
            QTest::mouseClick(d.findChild<QRadioButton *>(u"Option1_3"_s), Qt::LeftButton);
            d.findChild<QLineEdit *>(u"Text1_0"_s)->setText(u"2"_s);
            d.findChild<QLineEdit *>(u"Text1_1"_s)->setText(u"3"_s);
            return int(QDialog::Accepted);
        };
        f.preview->openPrintDialog();
        QVERIFY(f.preview->isVisible());
        QVERIFY(!QFile::exists(pdf));
        cancel = false;
        f.preview->openPrintDialog();
        QVERIFY(!f.preview->isVisible());
        QCOMPARE(f.messages.messages(), 0);
        // Pages 2 to 3 include both ends, so two of the five pages are printed.
        QCOMPARE(pdfInfo(pdf, u"Pages"_s), u"2"_s);
        QVERIFY(pdfText(pdf).contains(u"69/1"_s)); // the first row of page 2
    }

    // The printer choice offers the PDF file of the last printout again, not
    // its own default path.
    void printerChoiceKeepsTheLastPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"kept.pdf"_s);
        Fixture f(2);
        QString offered;
        // The hook runs twice. The first time the dialog offers no file, so the printer button is
        // clicked and the replaced choosePrinter sets the PDF path; the printout stores that path
        // in the job. The second time the path is already offered, and the hook cancels without
        // printing.
        f.preview->execDialog = [&](QDialog &d) {
            auto *dialog = qobject_cast<Preview_PrintDlg *>(&d);
            if (!dialog)
                return int(QDialog::Rejected);
            offered = dialog->printer().outputFileName();
            dialog->choosePrinter = [&pdf](QPrinter &printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
            };
            if (!offered.isEmpty())
                return int(QDialog::Rejected);
            d.findChild<QPushButton *>(u"Command4"_s)->click();
            return int(QDialog::Accepted);
        };
        f.preview->show();
        f.preview->openPrintDialog();
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(f.job.pdfFile, pdf);
        QVERIFY(offered.isEmpty());
        // The printout has closed the preview, so it is shown again before the second dialog.
        f.preview->show();
        f.preview->openPrintDialog();
        QCOMPARE(offered, pdf);
    }

    // Every control has a name for assistive tools; Tab walks the button bar.
    void keyboardAndAccessibility()
    {
        Fixture f(3);
        f.preview->show();
        QVERIFY(QTest::qWaitForWindowActive(f.preview.get()));
        for (QWidget *w : f.preview->findChildren<QPushButton *>())
            QVERIFY2(!QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty(),
                     qPrintable(w->objectName()));
        QCOMPARE(QApplication::focusWidget(), f.button(u"close"_s));
        // Page Down works from the focused "close" button and moves from page 1 to 2; Return on
        // the focused "next" button then moves to 3.
        QTest::keyClick(f.preview.get(), Qt::Key_PageDown);
        QCOMPARE(f.preview->currentPage(), 2);
        f.button(u"next"_s)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.preview->currentPage(), 3);
        // Tab walks the enabled buttons of the bar in their order ("next"
        // is off on the last page).
        f.button(u"previous"_s)->setFocus();
        // "next" went off on reaching page 3, so Tab from "previous" must skip it and land on
        // "zoom".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.button(u"zoom"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.button(u"print"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f.preview->isVisible());
    }
};

QTEST_MAIN(TestGuiPrintPreview)
#include "tst_gui_print_preview.moc"
