/*
 * Writes the configuration set in three steps: it puts the fixed and corrected values into calc,
 * encodes every file in memory, and then hands the whole set to FileSetWriter. No file is touched
 * before all six are encoded. The substitutions are made in the caller's object and remain there
 * after the call.
 */
#include "calcconfig/write_calc_config.h"

#include "calcconfig/calc_config_files.h"
#include "calcconfig/calc_config_layouts.h"
#include "store/legacy_text_file.h"

using namespace Qt::StringLiterals;

void applyCalcConfigWriteSubstitutions(CalcConfig &c)
{
    if (c.Kalkulationsbasis == 0)
        c.Kalkulationsbasis = 100;
    // Starts at 1: element 0 is left as it is, here and in the next loop.
    for (int i = 1; i < int(c.KalkulationsverwaltungFlag.size()); ++i)
        c.KalkulationsverwaltungFlag[i] = 1;
    for (int j = 1; j < int(c.BaugruppenverwaltungFlag.size()); ++j)
        c.BaugruppenverwaltungFlag[j] = 1;
    c.VersandkostenAnzahl = 15;
    c.IndividualDialog[0] = u"-"_s;
    // The counts say how many label lines file 04 holds: keep them within the tables.
    for (int n = 1; n <= CalcLabels::MasterTableCount; ++n)
        c.TableFieldLabelCount[n] = qint16(CalcConfigLayouts::File04::labelCount(c, n));
    // The result table lies outside 1 to MasterTableCount, so the loop above does not reach it.
    c.TableFieldLabelCount[CalcLabels::ResultTable] =
        qint16(CalcConfigLayouts::File04::labelCount(c, CalcLabels::ResultTable));
}

CalcConfigWriteResult WriteCalcConfig(CalcConfig &calc, const QString &firmFolder,
                                      FileSetWriter::Fault fault)
{
    CalcConfig &c = calc;
    applyCalcConfigWriteSubstitutions(c);

    CalcConfigWriteResult result;
    FileSetWriter set;
    for (const int number : CalcConfigFiles::Numbers) {
        // Needs the counts already cut, because the layout of file 04 takes its length from them.
        const QStringList lines = LineLayout::write(CalcConfigLayouts::forFile(number, c));
        QString unencodable;
        set.add(CalcConfigFiles::path(firmFolder, number),
                LegacyTextWriter::encodeLines(lines, &unencodable));
        // Lists a character once for the whole set, even if several files contain it.
        for (const QChar ch : std::as_const(unencodable))
            if (!result.unencodable.contains(ch))
                result.unencodable += ch;
    }
    set.injectFault(fault);
    const FileSetWriter::Result written = set.write();
    // Path and reason are added together, which keeps both lists at the same index for
    // reportCalcConfigWrite.
    for (const WriteResult &file : written.files) {
        if (!file.ok) {
            result.failedFiles << file.path;
            result.errors << file.error;
        }
    }
    // On success both lists stay empty, so a filled replacedFiles marks a set that stopped part
    // way.
    if (!written.ok()) {
        result.replacedFiles = written.replaced();
        result.keptFiles = written.kept();
    }
    return result;
}
