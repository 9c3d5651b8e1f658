/*
 * Keeps the dialog texts in memory in two hashes, one from section and entry number to text, the
 * other from section and (row, column) to text. Setters create a section on first use and replace
 * an existing text; lookups create nothing and return an empty text when the key is missing.
 * Hashes have no fixed order, so the listing methods sort what they return.
 */
#include "store/dialog_texts.h"

#include <QSet>

#include <algorithm>

QString DialogTexts::text(const QString &section, int entry) const
{
    return m_sections.value(section).value(entry);
}

void DialogTexts::setText(const QString &section, int entry, const QString &text)
{
    m_sections[section].insert(entry, text);
}

// Tells an entry stored with an empty text from one that was never set, which text() cannot do.
bool DialogTexts::contains(const QString &section, int entry) const
{
    const auto it = m_sections.constFind(section);
    return it != m_sections.cend() && it->contains(entry);
}

QString DialogTexts::cellText(const QString &section, int row, int column) const
{
    return m_cells.value(section).value(qMakePair(row, column));
}

void DialogTexts::setCellText(const QString &section, int row, int column, const QString &text)
{
    m_cells[section].insert(qMakePair(row, column), text);
}

// Position 0 of the result is entry first, so 38 to 40 gives three texts, gaps included. If first
// is greater than last, the list is empty.
QStringList DialogTexts::list(const QString &section, int first, int last) const
{
    QStringList out;
    const QHash<int, QString> entries = m_sections.value(section);
    for (int i = first; i <= last; ++i)
        out.append(entries.value(i));
    return out;
}

// The index is not checked; one without entries gives a pair of empty texts.
DialogTexts::TextPair DialogTexts::orderDataDefault(int i) const
{
    return {text(QStringLiteral("ftdial_2_order_1"), i),
            text(QStringLiteral("ftdial_2_order_2"), i)};
}

DialogTexts::TextPair DialogTexts::assemblyDataDefault(int j) const
{
    return {text(QStringLiteral("ftdial_2_assembly_1"), j),
            text(QStringLiteral("ftdial_2_assembly_2"), j)};
}

QList<int> DialogTexts::entries(const QString &section) const
{
    QList<int> keys = m_sections.value(section).keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Pairs compare by row and then by column, so (1, 9) comes before (2, 0).
QList<QPair<int, int>> DialogTexts::cells(const QString &section) const
{
    QList<QPair<int, int>> keys = m_cells.value(section).keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The set keeps a name that occurs in both hashes from being listed twice.
QStringList DialogTexts::sections() const
{
    QSet<QString> names;
    for (auto it = m_sections.cbegin(); it != m_sections.cend(); ++it)
        if (!it->isEmpty())
            names.insert(it.key());
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (!it->isEmpty())
            names.insert(it.key());
    QStringList out(names.cbegin(), names.cend());
    out.sort();
    return out;
}

void DialogTexts::clear()
{
    m_sections.clear();
    m_cells.clear();
}

// Entry 5 gets the key "005" and cell (12, 3) the key "12,03". Sections without content are left
// out.
QJsonObject DialogTexts::toJson() const
{
    QJsonObject out;
    for (auto it = m_sections.cbegin(); it != m_sections.cend(); ++it) {
        if (it->isEmpty())
            continue;
        QList<int> keys = it->keys();
        std::sort(keys.begin(), keys.end());
        QJsonObject entries;
        // JSON objects sort their keys as text; the numbers are zero-padded
        // so that the dump lists the entries in their order.
        for (int key : keys)
            entries.insert(QStringLiteral("%1").arg(key, 3, 10, QLatin1Char('0')), it->value(key));
        out.insert(it.key(), entries);
    }
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        if (it->isEmpty())
            continue;
        QJsonObject cells;
        for (auto c = it->cbegin(); c != it->cend(); ++c)
            cells.insert(QStringLiteral("%1,%2")
                             .arg(c.key().first, 2, 10, QLatin1Char('0'))
                             .arg(c.key().second, 2, 10, QLatin1Char('0')),
                         c.value());
        out.insert(it.key(), cells);
    }
    return out;
}
