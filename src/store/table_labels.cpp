/*
 * Loads the label defaults of one language and turns them into JSON for a dump.
 * ReadTableLabelDefaults finds the file and hands its bytes to ReadTableLabelDefaultsBytes, which
 * walks them strictly forward, since a block can only be found by using up the lines of the one
 * before it. A missing line or a bad count ends the walk, but what was stored until then stays in
 * the defaults; the returned TableLabelsRead tells how far they were filled.
 */
#include "store/table_labels.h"

#include "store/dialog_text_files.h"
#include "store/legacy_number.h"
#include "store/legacy_text_file.h"

#include <QJsonArray>

#include <algorithm>
#include <optional>

namespace {

// The count line of a block: a whole number of 0 or more.
std::optional<qint64> readCount(LegacyTextReader &reader)
{
    const auto item = reader.readItem();
    if (!item)
        return std::nullopt;
    const auto number = LegacyNumber::parseLeading(*item);
    if (!number)
        return std::nullopt;
    const auto whole = LegacyNumber::toInt32(*number);
    // Zero passes: a table block with count 0 still holds its title line.
    if (!whole || *whole < 0)
        return std::nullopt;
    return *whole;
}

} // namespace

TableLabelsRead ReadTableLabelDefaults(const QString &dialogFolder, const QString &dialogsprache,
                                       TableLabelDefaults &defaults)
{
    const QString path =
        DialogTextFiles::filePath(dialogFolder, QStringLiteral("fttable"), dialogsprache);
    // An empty path counts as an unreadable file: opened stays false and the defaults are not
    // touched.
    const auto bytes = path.isEmpty() ? std::nullopt : LegacyTextReader::readWhole(path);
    if (!bytes)
        return {};
    return ReadTableLabelDefaultsBytes(*bytes, defaults);
}

TableLabelsRead ReadTableLabelDefaultsBytes(const QByteArray &bytes, TableLabelDefaults &defaults)
{
    TableLabelsRead read;
    LegacyTextReader reader = LegacyTextReader::fromBytes(bytes);
    read.opened = true;
    reader.readItem(); // header

    for (int t = 1; t <= CalcLabels::MasterTableCount; ++t) {
        if (!reader.readLine()) // comment
            return read;
        const auto count = readCount(reader);
        if (!count)
            return read;
        // Stored before the labels are read, so a file that ends inside the block leaves a count
        // whose last labels are missing; labelsRead then has the number really taken over.
        defaults.DefaultTableFieldLabelCount[t] =
            qint16(std::min<qint64>(*count, CalcLabels::MaxLabels));
        int &kept = read.labelsRead[std::size_t(t)];
        kept = 0;
        // Runs up to and including the count because of the title: a count of 12 takes 13 lines,
        // labels 0 to 12.
        for (qint64 i = 0; i <= *count; ++i) {
            const auto line = reader.readLine();
            if (!line)
                return read;
            if (i <= CalcLabels::MaxLabels) {
                defaults.DefaultTableFieldLabels[t][i] = *line;
                ++kept;
            }
        }
    }

    if (!reader.readLine()) // comment of the result texts
        return read;
    const auto count = readCount(reader);
    if (!count)
        return read;
    defaults.DefaultTableFieldLabelCount[CalcLabels::ResultTable] =
        qint16(std::min<qint64>(*count, CalcLabels::MaxResultTexts));
    read.resultCountRead = true;
    // Starts at 1, unlike the field labels: a count of 12 takes 12 lines here.
    for (qint64 i = 1; i <= *count; ++i) {
        const auto line = reader.readLine();
        if (!line)
            return read;
        if (i <= CalcLabels::MaxResultTexts)
            defaults.DefaultErgebnisText[i] = *line;
    }
    return read;
}

QJsonObject TableLabelsToJson(const TableLabelDefaults &defaults)
{
    const auto &labelCount = defaults.DefaultTableFieldLabelCount;
    QJsonObject counts;
    QJsonObject labels;
    for (int t = 1; t <= CalcLabels::MasterTableCount; ++t) {
        // The clamp keeps the loop inside the array for a negative or too large count; the count
        // itself goes out as stored.
        const int c = std::clamp<int>(labelCount[t], 0, CalcLabels::MaxLabels);
        // Padded to two digits, "01" to "14", so that the sorted keys of a QJsonObject follow the
        // table order.
        counts.insert(QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0')), labelCount[t]);
        QJsonArray table;
        for (int i = 0; i <= c; ++i)
            table.append(defaults.DefaultTableFieldLabels[t][i]);
        labels.insert(QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0')), table);
    }
    const int r = CalcLabels::ResultTable;
    counts.insert(QString::number(r), labelCount[r]); // "22"
    QJsonArray results;
    const int c = std::clamp<int>(labelCount[r], 0, CalcLabels::MaxResultTexts);
    for (int i = 1; i <= c; ++i)
        results.append(defaults.DefaultErgebnisText[i]);

    QJsonObject out;
    out.insert(QStringLiteral("TableFieldLabelCount"), counts);
    out.insert(QStringLiteral("DefaultTableFieldLabels"), labels);
    out.insert(QStringLiteral("DefaultErgebnisText"), results);
    return out;
}
