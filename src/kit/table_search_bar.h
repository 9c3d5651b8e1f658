#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QTimer;

// The search line of a table window: a text and the column to look in (or
// all). It reports a search a moment after the typing stops, or at once on
// Enter; Escape empties it.
class TableSearchBar : public QWidget
{
    Q_OBJECT

public:
    TableSearchBar(const QString &label, const QString &allColumns, const QString &tooltip,
                   QWidget *parent = nullptr);

    // The headings of the columns to choose from; the search starts over.
    void setColumns(const QStringList &headings);
    QString text() const;
    // -1 for all columns.
    int column() const;
    QLineEdit *lineEdit() const { return m_edit; }
    void clear();

Q_SIGNALS:
    void searchChanged(const QString &text, int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void emitNow();

    QLineEdit *m_edit;
    QComboBox *m_columns;
    QTimer *m_delay;
    QString m_allColumns;
};
