/*
 * Builds the message for a value a cell did not accept. Title and text fall back separately to
 * bilingual wording, so missing texts or a null pointer still give a full message.
 */
#include "editors/framework/refused_value.h"

#include "editors/framework/cell_value.h"
#include "store/dialog_texts.h"

using namespace Qt::StringLiterals;

RefusedValueMessage refusedValueMessage(const DialogTexts *texts, const CellType &type)
{
    // The machine cost window's entries for a value that is no number.
    QString title = texts ? texts->text(u"C301"_s, 59) : QString();
    QString text = texts ? texts->text(u"C301"_s, 60) : QString();
    if (title.isEmpty())
        title = u"Wert ungültig - Invalid value"_s;
    if (text.isEmpty())
        text = u"Bitte eine Zahl eingeben. - Please enter a number."_s;
    if (type.isNumeric()) {
        const bool integer = type.kind == CellKind::Integer;
        // The sample is formatted with the cell's own separators, so the user sees which
        // characters it expects. An integer cell shows 1234 without decimals, another numeric cell
        // 1234.56 with at least one.
        const QString sample = CellValue::formatNumber(
            integer ? 1234.0 : 1234.56, integer ? 0 : qMax(1, type.decimals),
            type.effectiveDecimalChar(), type.effectiveThousandsChar());
        text += u" ("_s + sample + u')';
    }
    return {text, title};
}
