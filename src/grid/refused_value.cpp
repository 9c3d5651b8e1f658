#include "grid/refused_value.h"

#include "grid/cell_value.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"

using namespace Qt::StringLiterals;

namespace {

// The number of a typed text when it is one, whatever its range.
std::optional<double> typedNumber(const CellType &type, const QString &typed)
{
    if (!type.isNumeric() || typed.trimmed().isEmpty())
        return std::nullopt;
    return CellValue::parseNumber(typed.trimmed(), type.effectiveDecimalChar(),
                                  type.effectiveThousandsChar(),
                                  type.kind == CellKind::Integer ? 0 : type.decimals);
}

} // namespace

RefusedValueMessage refusedValueMessage(const DialogTexts *texts, const CellType &type,
                                        const QString &typed)
{
    // The machine cost window's entries for a value that is no number.
    QString title = texts ? texts->text(u"C301"_s, 59) : QString();
    QString text = texts ? texts->text(u"C301"_s, 60) : QString();
    if (title.isEmpty())
        title = u"Wert ungültig - Invalid value"_s;
    if (text.isEmpty())
        text = u"Bitte eine Zahl eingeben. - Please enter a number."_s;
    if (const auto n = typedNumber(type, typed); n && (*n < type.minimum || *n > type.maximum)) {
        const int decimals = type.kind == CellKind::Integer ? 0 : type.decimals;
        const auto bound = [&](double v) {
            return CellValue::formatNumber(v, decimals, type.effectiveDecimalChar(),
                                           type.effectiveThousandsChar());
        };
        const QString range = texts ? MessageTexts::text(*texts, MessageTexts::OutsideRange)
                                    : MessageTexts::builtIn(MessageTexts::OutsideRange, {});
        return {range.arg(bound(type.minimum), bound(type.maximum)), title};
    }
    if (type.isNumeric()) {
        const bool integer = type.kind == CellKind::Integer;
        const QString sample = CellValue::formatNumber(
            integer ? 1234.0 : 1234.56, integer ? 0 : qMax(1, type.decimals),
            type.effectiveDecimalChar(), type.effectiveThousandsChar());
        text += u" ("_s + sample + u')';
    }
    return {text, title};
}
