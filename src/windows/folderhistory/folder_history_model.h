#pragma once

#include "masterdata/journal_entry.h"
#include "masterdata/journal_shown.h"

#include <QAbstractTableModel>
#include <QChar>
#include <QColor>
#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>

class ChangeJournal;
class DatabaseConnection;
struct DataPaths;

// The journal of a data folder as a table for the folder history window:
// newest first, read in pages as the grid asks for rows, at most a few pages
// kept, the number of entries counted when first asked. A journal of a
// million entries opens with its first page.
class FolderHistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int PageSize = 200;
    static constexpr int MaxCachedPages = 24;

    enum Column { When, Who, Table, Key, Field, OldValue, NewValue, Where, ColumnCount };

    struct Texts
    {
        QStringList headings; // per column
        QString recordAdded;
        QString recordDeleted;
        QString run;
    };

    // What the filters leave; empty parts do not filter.
    struct Filter
    {
        QString table;
        QString key;
        QString user;
        QDateTime since; // UTC
    };

    explicit FolderHistoryModel(QObject *parent = nullptr);
    ~FolderHistoryModel() override;

    void setTexts(const Texts &texts);
    void setDecimal(QChar decimal) { m_decimal = decimal; }
    // The headings the windows show for the fields, per table (field names
    // where a table has none).
    void setHeadings(const QHash<QString, QHash<QString, QString>> &headings)
    {
        m_headings = headings;
    }
    // The colour of cells that never take input (the label colour).
    void setBackground(const QColor &colour) { m_background = colour; }

    // Opens the journal of the active data folder and reads the first page;
    // the reason when it cannot be read (a folder without a journal yet has
    // no entries, which is no failure).
    QString open(const DataPaths &paths);
    void close();
    bool isOpen() const { return m_journal != nullptr; }

    void setFilter(const Filter &filter);
    const Filter &filter() const { return m_filter; }
    // Reads the entries again (after an undo, which adds its own).
    void reload();

    // The entries the filter leaves; counted when first asked.
    qint64 entryCount();
    bool countKnown() const { return m_countKnown; }
    int cachedPages() const { return int(m_pages.size()); }

    // The entry of a row; empty when it does not exist.
    std::optional<JournalEntry> entryAt(int row) const;
    // The run the entry of a row belongs to; empty for an entry of no run.
    std::optional<qint64> runOf(int row) const;
    // What a row's entry ran with its window or command ("bulk-update
    // (C301)"), and its time as the list shows it.
    QString whereOf(int row) const;
    QString timeShownOf(int row) const;

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

Q_SIGNALS:
    // The number of entries became known.
    void countChanged(qint64 count);
    // A page of entries could not be read (its rows stay empty); sent once
    // per reason, after the read.
    void readFailed(const QString &reason);

private:
    struct Page
    {
        QList<JournalEntry> entries;
        quint64 used = 0;
    };

    JournalFilter journalFilter() const;
    const Page *loadPage(int page) const;
    void resetRows();
    void countNow();
    QString text(const JournalEntry &entry, int column) const;

    std::unique_ptr<DatabaseConnection> m_db;
    std::unique_ptr<ChangeJournal> m_journal;
    Texts m_texts;
    JournalShown::Texts m_shown;
    QChar m_decimal = QLatin1Char(',');
    QColor m_background;
    QHash<QString, QHash<QString, QString>> m_headings; // table -> field -> heading
    Filter m_filter;
    int m_rows = 0;
    bool m_countKnown = false;
    qint64 m_count = 0;
    mutable QString m_error; // the last reason told
    mutable QHash<int, Page> m_pages;
    mutable quint64 m_useClock = 0;
};
