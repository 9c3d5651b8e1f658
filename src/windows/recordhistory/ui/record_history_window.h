#pragma once

#include "grid/editor_grid.h"
#include "kit/record_history_request.h"
#include "print/print_settings.h"
#include "windows/recordhistory/record_history_grid.h"

#include <QWidget>

#include <memory>

struct PrintSource;
struct WindowContext;
class GridView;
class QLabel;
class QMdiArea;
class QPushButton;

// The changes the journal holds of one record, newest first: when (local
// time), who, the field, the old and the new value, the window or command.
// Opened from the master table windows on their current record; the print
// key prints the list the window shows.
class RecordHistoryWindow : public QWidget
{
    Q_OBJECT

public:
    RecordHistoryWindow(WindowContext &context, const RecordHistoryRequest &request,
                        QWidget *parent = nullptr);

    // Opens the window on the record a master table window left under the
    // number (RecordHistoryRequests); null for a number not known.
    static QWidget *open(QMdiArea *area, WindowContext &context, int number);

    GridView *grid() const { return m_grid; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *closeButton() const { return m_close; }
    const QList<RecordHistory::Line> &lines() const { return *m_lines; }

    // What the print key hands to printing.
    PrintSource printSource() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();

    WindowContext &m_context;
    RecordHistoryRequest m_request;
    std::shared_ptr<QList<RecordHistory::Line>> m_lines;
    EditorGrid m_declaration;
    QLabel *m_note;
    GridView *m_grid;
    QPushButton *m_print;
    QPushButton *m_close;
    mutable PrintSettings m_printSettings;
};
