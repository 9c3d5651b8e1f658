/*
 * Runs one print job for the chosen pages, to a printer or to a PDF file, behind a progress dialog
 * that can cancel it. The variable pdf picks the route: a file name leads to writePdf, an empty
 * one to the printer. The result is true only when the output was completed; an empty page list, a
 * dismissed file dialog, a cancel and an error all give false.
 */
#include "kit/grid_print_run.h"

#include "print/page_plan.h"
#include "print/print_output.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/message_texts.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

namespace GridPrintRun {

bool print(QPrinter &printer, const QAbstractItemModel &grid, const PagePlan &plan,
           const QList<int> &pages, const DialogTexts &texts, MessagePort &messages,
           QWidget *parent)
{
    const QString title = u"VARENO-Hinweis"_s;
    if (pages.isEmpty()) {
        messages.tell(MessageTexts::text(texts, MessageTexts::NoPageInRange), title,
                      MessagePort::Icon::Exclamation);
        return false;
    }
    QString pdf;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        pdf = printer.outputFileName();
    } else if (QPrinterInfo::availablePrinters().isEmpty()) {
        messages.tell(MessageTexts::text(texts, MessageTexts::NoPrinter), title,
                      MessagePort::Icon::Information);
        pdf = QFileDialog::getSaveFileName(parent, texts.text(u"layout"_s, 29),
                                           plan.settings().jobName + u".pdf"_s, u"PDF (*.pdf)"_s);
        if (pdf.isEmpty())
            return false;
    }

    QProgressDialog progress(plan.settings().abortMessage, texts.text(u"layout"_s, 24), 0,
                             int(pages.size()), parent);
    progress.setObjectName(u"printCancel"_s);
    progress.setWindowTitle(plan.settings().jobName);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    // Reports progress during the output. processEvents lets the dialog repaint and take a click
    // on its button while this function is still busy; a return of false passes the cancel on.
    const PrintOutput::Progress step = [&progress](int done, int) {
        progress.setValue(done);
        QApplication::processEvents();
        return !progress.wasCanceled();
    };

    PrintOutput::Result result;
    if (!pdf.isEmpty()) {
        result = PrintOutput::writePdf(pdf, grid, plan, pages, step);
    } else {
        // Name and page setup come before printPages, because Qt expects them before painting on
        // the printer begins.
        printer.setDocName(plan.settings().jobName);
        printer.setFullPage(true);
        printer.setPageLayout(PrintOutput::pageLayout(plan));
        result = PrintOutput::printPages(printer, grid, plan, pages, step);
        if (result.cancelled || !result.ok)
            printer.abort();
    }
    progress.reset();
    // Tested before ok, so that a cancel ends without the failure message.
    if (result.cancelled)
        return false;
    if (!result.ok) {
        messages.tell(MessageTexts::text(texts, MessageTexts::PrintFailed) + u"\n"_s + result.error,
                      title, MessagePort::Icon::Critical);
        return false;
    }
    return true;
}

} // namespace GridPrintRun
