/*
 * Builds the message for a typed text that a cell refuses and hands it to the message port. The
 * text is read again with the cell type to learn the reason, and that reason picks the wording:
 * the allowed range, the rounded value, the wish for a whole number, or a sample of the accepted
 * form. Numbers in the message are formatted with the cell's own separators.
 */
#include "grid/refused_value.h"

#include "grid/cell_value.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/message_texts.h"

using namespace Qt::StringLiterals;

namespace {

QString entry(const DialogTexts *texts, MessageTexts::Entry e)
{
    return texts ? MessageTexts::text(*texts, e) : MessageTexts::builtIn(e, {});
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
    // A cell that is not numeric gets the plain request, without sample or quoted text.
    if (!type.isNumeric())
        return {text, title};
    const bool integer = type.kind == CellKind::Integer || type.wholeNumbers;
    const int decimals = integer ? 0 : type.decimals;
    const auto shown = [&](double v) {
        return CellValue::formatNumber(v, decimals, type.effectiveDecimalChar(),
                                       type.effectiveThousandsChar());
    };
    // Appended only after the placeholders are filled, so a percent sign in the typed text is not
    // taken for one.
    const QString quoted = u"\n\""_s + typed.trimmed() + u'"';
    switch (CellValue::read(type, typed).refusal) {
    case CellValue::Refusal::OutOfRange:
        return {
            entry(texts, MessageTexts::OutsideRange).arg(shown(type.minimum), shown(type.maximum)) +
                quoted,
            title};
    case CellValue::Refusal::TooManyDigits: {
        const double n = CellValue::parseNumber(typed, type.effectiveDecimalChar(),
                                                type.effectiveThousandsChar())
                             .value_or(0.0);
        // Narrowing to float and then cutting to the significant digits gives the value to show:
        // with 7 digits, 123456789 becomes 123456792 as a float and then 123456800.
        const double kept =
            QString::number(double(float(n)), 'g', type.significantDigits).toDouble();
        const QString keptText = CellValue::formatNumber(
            kept, qMax(decimals, 0), type.effectiveDecimalChar(), type.effectiveThousandsChar());
        // The two texts go into one arg call, so a "%3" within the typed text is not replaced in
        // turn.
        return {entry(texts, MessageTexts::TooManyDigits)
                    .arg(type.significantDigits)
                    .arg(typed.trimmed(), keptText),
                title};
    }
    case CellValue::Refusal::Fraction:
        return {entry(texts, MessageTexts::WholeNumberWanted) + quoted, title};
    case CellValue::Refusal::NotANumber:
    // A text the cell would accept also ends here, so every refusal value leads to a message.
    case CellValue::Refusal::None:
        break;
    }
    // The form the cell reads, with the cell's separators ("1.234,56").
    const QString sample =
        CellValue::formatNumber(integer ? 1234.0 : 1234.56, integer ? 0 : qMax(1, type.decimals),
                                type.effectiveDecimalChar(), type.effectiveThousandsChar());
    // A cell with fractions shows at least one decimal in the sample, even when its type has 0
    // decimals.
    return {text + u" ("_s + sample + u')' + quoted, title};
}

void tellRefusedValue(MessagePort &port, const DialogTexts *texts, const CellType &type,
                      const QString &typed)
{
    const RefusedValueMessage m = refusedValueMessage(texts, type, typed);
    port.tell(m.text, m.title, MessagePort::Icon::Exclamation);
}
