#include "calcconfig/calc_config_json.h"

#include "calcconfig/calc_config.h"
#include "calcconfig/calc_config_files.h"
#include "calcconfig/calc_config_layouts.h"

#include <QJsonArray>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QJsonArray fromOne(const auto &array)
{
    QJsonArray out;
    for (std::size_t i = 1; i < array.size(); ++i)
        out.append(array[i]);
    return out;
}

} // namespace

QJsonObject calcConfigToJson(const CalcConfig &c)
{
    // The layouts point into the settings they describe; the copy is large, so on the heap.
    const auto copy = std::make_unique<CalcConfig>(c);
    QJsonObject out;
    for (const int number : CalcConfigFiles::Numbers) {
        const QJsonObject file = LineLayout::toJson(CalcConfigLayouts::forFile(number, *copy));
        for (auto it = file.begin(); it != file.end(); ++it)
            out.insert(it.key(), it.value());
    }
    // All counts, the fixed ones of the project tables included: [1..22].
    QJsonArray counts;
    for (int n = 1; n < CalcLabels::TableCount; ++n)
        counts.append(int(c.TableFieldLabelCount[n]));
    out.insert(u"TableFieldLabelCount"_s, counts);
    out.insert(u"WaehrungsAnzeige"_s, c.WaehrungsAnzeige);
    out.insert(u"ZusatzDialogName"_s, fromOne(c.ZusatzDialogName));
    out.insert(u"ZusatzDialogText"_s, fromOne(c.ZusatzDialogText));
    out.insert(u"InitFolderPath"_s, c.InitFolderPath);
    out.insert(u"ConfigFallbackFlag"_s, int(c.ConfigFallbackFlag));
    return out;
}
