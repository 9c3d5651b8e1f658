#include "store/table_labels.h"

#include "shell/program_state.h"
#include "store/config_state.h"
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
    if (!whole || *whole < 0)
        return std::nullopt;
    return *whole;
}

} // namespace

bool ReadTableLabels(const QString &dialogFolder, const QString &dialogsprache,
                     TableLabelDefaults &defaults, CalcConfig &calc)
{
    const QString path =
        DialogTextFiles::filePath(dialogFolder, QStringLiteral("fttable"), dialogsprache);
    LegacyTextReader reader;
    if (path.isEmpty() || !reader.open(path))
        return false;
    reader.readItem(); // header

    for (int t = 1; t <= CalcLabels::MasterTableCount; ++t) {
        if (!reader.readLine()) // comment
            return true;
        const auto count = readCount(reader);
        if (!count)
            return true;
        calc.TableFieldLabelCount[t] = qint16(std::min<qint64>(*count, CalcLabels::MaxLabels));
        for (qint64 i = 0; i <= *count; ++i) {
            const auto line = reader.readLine();
            if (!line)
                return true;
            if (i <= CalcLabels::MaxLabels) {
                defaults.DefaultTableFieldLabels[t][i] = *line;
                calc.TableFieldLabels[t][i] = *line;
            }
        }
    }

    if (!reader.readLine()) // comment of the result texts
        return true;
    const auto count = readCount(reader);
    if (!count)
        return true;
    calc.TableFieldLabelCount[CalcLabels::ResultTable] =
        qint16(std::min<qint64>(*count, CalcLabels::MaxResultTexts));
    for (qint64 i = 1; i <= *count; ++i) {
        const auto line = reader.readLine();
        if (!line)
            return true;
        if (i <= CalcLabels::MaxResultTexts)
            defaults.DefaultErgebnisText[i] = *line;
    }
    return true;
}

bool ReadTableLabels(const ProgramState &program, ConfigState &config)
{
    return ReadTableLabels(program.DialogFolder, config.folder.Dialogsprache, config.tableLabels,
                           config.calc);
}

QJsonObject TableLabelsToJson(const TableLabelDefaults &defaults, const CalcConfig &calc)
{
    QJsonObject counts;
    QJsonObject labels;
    for (int t = 1; t <= CalcLabels::MasterTableCount; ++t) {
        const int c = std::clamp<int>(calc.TableFieldLabelCount[t], 0, CalcLabels::MaxLabels);
        counts.insert(QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0')),
                      calc.TableFieldLabelCount[t]);
        QJsonArray table;
        for (int i = 0; i <= c; ++i)
            table.append(defaults.DefaultTableFieldLabels[t][i]);
        labels.insert(QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0')), table);
    }
    const int r = CalcLabels::ResultTable;
    counts.insert(QString::number(r), calc.TableFieldLabelCount[r]); // "22"
    QJsonArray results;
    const int c = std::clamp<int>(calc.TableFieldLabelCount[r], 0, CalcLabels::MaxResultTexts);
    for (int i = 1; i <= c; ++i)
        results.append(defaults.DefaultErgebnisText[i]);

    QJsonObject out;
    out.insert(QStringLiteral("TableFieldLabelCount"), counts);
    out.insert(QStringLiteral("DefaultTableFieldLabels"), labels);
    out.insert(QStringLiteral("DefaultErgebnisText"), results);
    return out;
}
