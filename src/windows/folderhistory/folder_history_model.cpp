/*
 * Serves the journal to a grid as rows read on demand. open, setFilter and reload go through
 * resetRows, which loads page 0 and leaves the count open when that page is full. data reaches an
 * entry through entryAt and loadPage, which keeps a small cache of pages. countNow later replaces
 * the provisional row count by the real one and signals it. A failed page read gives empty cells
 * and a queued signal.
 */
#include "windows/folderhistory/folder_history_model.h"

#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "store/data_paths.h"

#include <limits>

using namespace Qt::StringLiterals;

FolderHistoryModel::FolderHistoryModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

FolderHistoryModel::~FolderHistoryModel()
{
    close();
}

void FolderHistoryModel::setTexts(const Texts &texts)
{
    m_texts = texts;
    m_shown.recordAdded = texts.recordAdded;
    m_shown.recordDeleted = texts.recordDeleted;
    m_shown.run = texts.run;
    // Without rows there is no last index to name, so only the headings are announced.
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, ColumnCount - 1));
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

QString FolderHistoryModel::open(const DataPaths &paths)
{
    beginResetModel();
    // The old journal was built on the old connection, so it goes before the next line replaces
    // that connection.
    m_journal.reset();
    m_db = std::make_unique<DatabaseConnection>(paths, DatabaseKind::Master,
                                                DatabaseConnection::Access::ReadOnly);
    QString error;
    if (!m_db->isOpen()) {
        error = m_db->error().message;
        m_db.reset();
    } else {
        m_journal = std::make_unique<ChangeJournal>(*m_db);
        // A failure drops both objects, so isOpen() is false and resetRows leaves an empty table.
        if (const DbError e = m_journal->open(false); !e.ok()) {
            error = e.message;
            m_journal.reset();
            m_db.reset();
        }
    }
    resetRows();
    endResetModel();
    return error;
}

void FolderHistoryModel::close()
{
    // A second close, such as the destructor's after the window has closed the model, signals no
    // further reset.
    if (!m_journal && !m_db)
        return;
    beginResetModel();
    m_journal.reset();
    m_db.reset();
    m_pages.clear();
    m_rows = 0;
    m_countKnown = true;
    m_count = 0;
    endResetModel();
}

void FolderHistoryModel::setFilter(const Filter &filter)
{
    beginResetModel();
    // Set before resetRows, which already reads page 0 with this filter.
    m_filter = filter;
    resetRows();
    endResetModel();
}

void FolderHistoryModel::reload()
{
    beginResetModel();
    resetRows();
    endResetModel();
}

JournalFilter FolderHistoryModel::journalFilter() const
{
    JournalFilter f;
    f.table = m_filter.table;
    f.key = m_filter.key;
    f.user = m_filter.user;
    f.since = m_filter.since;
    return f;
}

// The first page tells whether there is more: a full page leaves the count
// open, to be made when first asked.
void FolderHistoryModel::resetRows()
{
    // The callers hold a model reset open around this, so m_rows may change here without insert or
    // remove signals. Cached pages belong to the previous filter or state and must go.
    m_pages.clear();
    m_rows = 0;
    m_count = 0;
    m_countKnown = true;
    if (!m_journal || !m_journal->exists())
        return;
    m_countKnown = false;
    const Page *first = loadPage(0);
    m_rows = first ? int(first->entries.size()) : 0;
    // 200 entries leave the count open; 199 are the whole list. A failed read gives no rows and a
    // known count of 0.
    if (m_rows < PageSize) {
        m_countKnown = true;
        m_count = m_rows;
    }
}

// Moves the row count to the journal's total by adding or removing rows at the end. With 200 rows
// shown and a total of 1350, rows 200 to 1349 are inserted, and their pages are read when a cell
// asks for them.
void FolderHistoryModel::countNow()
{
    if (m_countKnown || !m_journal)
        return;
    qint64 count = m_rows;
    JournalFilter f = journalFilter();
    // A failed count falls back to the rows already shown. It then stands as known and is not
    // tried again until the next reset.
    if (const DbError e = m_journal->count(f, count); !e.ok())
        count = m_rows;
    // The grid counts rows in int; a longer journal shows its newest rows.
    count = qMin<qint64>(count, std::numeric_limits<int>::max());
    // Set before the row signals below: a view that asks for more rows while handling them finds
    // the count settled and does not start it again.
    m_countKnown = true;
    m_count = count;
    if (count > m_rows) {
        beginInsertRows({}, m_rows, int(count) - 1);
        m_rows = int(count);
        endInsertRows();
    } else if (count < m_rows) {
        beginRemoveRows({}, int(count), m_rows - 1);
        m_rows = int(count);
        endRemoveRows();
    }
    Q_EMIT countChanged(m_count);
}

qint64 FolderHistoryModel::entryCount()
{
    countNow();
    return m_count;
}

// Gives the page from the cache or reads it, and stamps it with a rising clock. The pointer leads
// into the hash, so use it before the next load, which may drop or move pages.
const FolderHistoryModel::Page *FolderHistoryModel::loadPage(int page) const
{
    if (auto it = m_pages.find(page); it != m_pages.end()) {
        it->used = ++m_useClock;
        return &*it;
    }
    if (!m_journal)
        return nullptr;
    JournalFilter f = journalFilter();
    f.offset = qint64(page) * PageSize;
    f.limit = PageSize;
    Page p;
    if (const DbError e = m_journal->entries(f, p.entries); !e.ok()) {
        // A failed page is not cached, so the grid's cells ask for it again and again; comparing
        // with the last reason keeps that to one signal.
        if (e.message != m_error) {
            m_error = e.message;
            // Told after the read: the grid may be painting now.
            auto *self = const_cast<FolderHistoryModel *>(this);
            QMetaObject::invokeMethod(
                self, [self, reason = e.message] { Q_EMIT self->readFailed(reason); },
                Qt::QueuedConnection);
        }
        return nullptr;
    }
    // The page with the smallest stamp, the one longest unused, makes room. At most 24 pages, or
    // 4800 entries, are held.
    if (m_pages.size() >= MaxCachedPages) {
        auto oldest = m_pages.begin();
        for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        m_pages.erase(oldest);
    }
    p.used = ++m_useClock;
    return &*m_pages.insert(page, p);
}

std::optional<JournalEntry> FolderHistoryModel::entryAt(int row) const
{
    if (row < 0 || row >= m_rows)
        return std::nullopt;
    // Row 437 is index 37 of page 2. The page may hold fewer entries than the row count promised,
    // so the index is checked as well.
    const Page *p = loadPage(row / PageSize);
    const int i = row % PageSize;
    if (!p || i >= p->entries.size())
        return std::nullopt;
    return p->entries.at(i);
}

std::optional<qint64> FolderHistoryModel::runOf(int row) const
{
    const std::optional<JournalEntry> e = entryAt(row);
    if (!e || e->runId == 0)
        return std::nullopt;
    return e->runId;
}

QString FolderHistoryModel::whereOf(int row) const
{
    const std::optional<JournalEntry> e = entryAt(row);
    if (!e)
        return {};
    const QString kind = JournalShown::runKind(*e);
    return kind.isEmpty() ? e->source : kind + u" ("_s + e->source + u')';
}

QString FolderHistoryModel::timeShownOf(int row) const
{
    const std::optional<JournalEntry> e = entryAt(row);
    return e ? JournalShown::when(e->at) : QString();
}

QString FolderHistoryModel::text(const JournalEntry &e, int column) const
{
    switch (column) {
    case When:
        return JournalShown::when(e.at);
    case Who:
        return JournalShown::who(e);
    case Table:
        return e.table;
    case Key:
        return e.recordKey;
    case Field:
        return JournalShown::field(e, m_shown, m_headings.value(e.table));
    case OldValue:
        return JournalShown::oldSide(e, m_decimal, m_headings.value(e.table));
    case NewValue:
        return JournalShown::newSide(e, m_decimal, m_headings.value(e.table));
    case Where:
        return JournalShown::where(e, m_shown);
    default:
        return {};
    }
}

int FolderHistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int FolderHistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FolderHistoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Every cell only shows: it is drawn as the cells that never take input.
    if (role == Qt::BackgroundRole)
        return m_background.isValid() ? QVariant(m_background) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
        return {};
    const std::optional<JournalEntry> e = entryAt(index.row());
    if (!e)
        return {};
    const QString shown = text(*e, index.column());
    // A cell shows one line (the lines a file save changed, a memo's
    // lines, one after the other); its tooltip the text as it is.
    if (role == Qt::ToolTipRole)
        return shown;
    return QString(shown).replace(u'\n', u"; "_s);
}

QVariant FolderHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < m_texts.headings.size() ? m_texts.headings.at(section)
                                                             : QVariant();
}

bool FolderHistoryModel::canFetchMore(const QModelIndex &parent) const
{
    // More rows are on offer while the count is open. fetchMore settles the whole count at once
    // and does not add page by page.
    return !parent.isValid() && m_journal && !m_countKnown;
}

void FolderHistoryModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        countNow();
}
