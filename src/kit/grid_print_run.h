#pragma once

#include <QList>

class DialogTexts;
class MessagePort;
class PagePlan;
class QAbstractItemModel;
class QPrinter;
class QWidget;

// Prints the pages of a plan on the chosen printer, or into a PDF file when
// the printer choice is PDF, while a cancel window shows the grid's abort
// message; cancelling stops the job. Without a printer installed it says so
// and asks for a PDF file. Failures are told; gives whether it printed.
namespace GridPrintRun {

bool print(QPrinter &printer, const QAbstractItemModel &grid, const PagePlan &plan,
           const QList<int> &pages, const DialogTexts &texts, MessagePort &messages,
           QWidget *parent);

} // namespace GridPrintRun
