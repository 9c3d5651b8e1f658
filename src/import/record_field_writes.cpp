/*
 * Builds, for each record type, the list of field writes an import row leads to, and hands it out
 * by reference. Small helpers turn a field name, a row index and a fill text into one
 * RecordFieldWrite; one builder per type strings them together. With the extra fields on, more
 * values come from the row; with them off, most of those fields only get a fill value where none
 * is stored. The lists are built on the first call of RecordFieldWrites::of and stay unchanged
 * afterwards.
 */
#include "import/record_field_writes.h"

using namespace Qt::StringLiterals;

namespace {

using From = RecordFieldWrite::From;
using Fill = RecordFieldWrite::Fill;

RecordFieldWrite key(const QString &field)
{
    return {field, From::Key, 0, Fill::Never, {}};
}
RecordFieldWrite trimmed(const QString &field, int index)
{
    return {field, From::FieldTrimmed, index, Fill::Never, {}};
}
RecordFieldWrite asRead(const QString &field, int index)
{
    return {field, From::Field, index, Fill::Never, {}};
}
// Unlike orWhenEmpty, this also replaces a value of blanks only: "  " becomes the fill text here
// and stays as it is there.
RecordFieldWrite orWhenBlank(const QString &field, int index, const QString &fill)
{
    return {field, From::Field, index, Fill::Blank, fill};
}
RecordFieldWrite orWhenEmpty(const QString &field, int index, const QString &fill)
{
    return {field, From::Field, index, Fill::Empty, fill};
}
// Takes nothing from the row, so a value already stored in the record survives the import.
RecordFieldWrite whenNull(const QString &field, const QString &fill)
{
    return {field, From::Nothing, 0, Fill::Null, fill};
}
RecordFieldWrite costBasis(const QString &field)
{
    return {field, From::CostBasis, 5, Fill::Blank, u"1"_s};
}

QList<RecordFieldWrite> plastics(bool extra)
{
    // Each Staffel field takes the index just above that of its Menge field: Staffel1 reads 6 and
    // Menge1 reads 5.
    QList<RecordFieldWrite> w{
        key(u"Mat_ID"_s),
        trimmed(u"Handelsname"_s, 2),
        trimmed(u"Mat_Datum"_s, 3),
        asRead(u"Lieferant"_s, 4),
        orWhenBlank(u"Staffel1"_s, 6, u"0"_s),
        orWhenBlank(u"Menge1"_s, 5, u"0"_s),
        orWhenBlank(u"Staffel2"_s, 8, u"0"_s),
        orWhenBlank(u"Menge2"_s, 7, u"0"_s),
        orWhenBlank(u"Staffel3"_s, 10, u"0"_s),
        orWhenBlank(u"Menge3"_s, 9, u"0"_s),
        whenNull(u"Farbe_Bezeichnung"_s, u"-"_s),
        whenNull(u"Farbe_ID"_s, u"-"_s),
        whenNull(u"Farbe_Hersteller"_s, u"-"_s),
        whenNull(u"Farbe_Lieferant"_s, u"-"_s),
        whenNull(u"Farbe_Anteil_%"_s, u"0"_s),
        whenNull(u"Farbe_Kosten_/kg"_s, u"0"_s),
    };
    if (extra)
        w << orWhenBlank(u"Typ"_s, 11, u"-"_s) << orWhenBlank(u"Fuellstoff"_s, 12, u"-"_s)
          << orWhenBlank(u"Dichte"_s, 13, u"0"_s) << orWhenEmpty(u"Schuettfaktor"_s, 14, u"0"_s)
          << orWhenBlank(u"Lieferform"_s, 15, u"-"_s);
    else
        w << whenNull(u"Typ"_s, u"-"_s) << whenNull(u"Fuellstoff"_s, u"-"_s)
          << whenNull(u"Dichte"_s, u"0"_s) << whenNull(u"Schuettfaktor"_s, u"0"_s)
          << whenNull(u"Lieferform"_s, u"-"_s);
    return w;
}

QList<RecordFieldWrite> colours(bool extra)
{
    QList<RecordFieldWrite> w{
        key(u"Farbe_ID"_s),
        trimmed(u"Farbe_Bezeichnung"_s, 2),
        orWhenBlank(u"Farbe_Kosten_/kg"_s, 6, u"0"_s),
    };
    // An index has its meaning only within a record type: 17 is Farbe_Anteil_% here but Laenge in
    // packaging().
    if (extra)
        w << orWhenBlank(u"Farbe_Hersteller"_s, 16, u"-"_s) << asRead(u"Farbe_Lieferant"_s, 4)
          << orWhenBlank(u"Farbe_Anteil_%"_s, 17, u"0"_s);
    else
        w << whenNull(u"Farbe_Hersteller"_s, u"-"_s) << whenNull(u"Farbe_Lieferant"_s, u"-"_s)
          << whenNull(u"Farbe_Anteil_%"_s, u"0"_s);
    return w;
}

// The order matters: packaging() gives these names consecutive row indexes, so moving a name would
// make it read another column.
const QStringList packagingSizes{
    u"Laenge"_s,       u"Breite"_s,      u"Hoehe"_s,       u"Faktor_Schuettgut"_s,
    u"AussenLaenge"_s, u"AussenHoehe"_s, u"AussenBreite"_s};

QList<RecordFieldWrite> packaging(bool extra)
{
    QList<RecordFieldWrite> w{
        key(u"Verp_ID_Nummer"_s),
        trimmed(u"Verpackung_Beschreibung"_s, 2),
        costBasis(u"Kosten_Basis"_s),
        orWhenBlank(u"Kosten"_s, 6, u"0"_s),
    };
    if (extra) {
        // The seven sizes take 17 to 23, which leaves index at 24 for Max_Gewicht.
        int index = 17;
        for (const QString &field : packagingSizes)
            w << orWhenBlank(field, index++, u"0"_s);
        w << orWhenBlank(u"Max_Gewicht"_s, index, u"0"_s);
    } else {
        for (const QString &field : packagingSizes)
            w << whenNull(field, u"0"_s);
    }
    return w;
}

QList<RecordFieldWrite> additionalParts(bool extra)
{
    QList<RecordFieldWrite> w{
        key(u"Zusatz_ID_Nummer"_s),
        trimmed(u"Bezeichnung"_s, 2),
        costBasis(u"Kosten_Basis"_s),
        orWhenBlank(u"Kosten"_s, 6, u"0"_s),
    };
    if (extra)
        w << orWhenBlank(u"Gewicht"_s, 24, u"0"_s) << asRead(u"Lieferant"_s, 4)
          << orWhenBlank(u"Ausschuss"_s, 25, u"0"_s) << orWhenBlank(u"GK"_s, 26, u"0"_s);
    else
        w << whenNull(u"Gewicht"_s, u"0"_s) << whenNull(u"Lieferant"_s, u"-"_s)
          << whenNull(u"Ausschuss"_s, u"0"_s) << whenNull(u"GK"_s, u"0"_s);
    return w;
}

} // namespace

namespace RecordFieldWrites {

const QList<RecordFieldWrite> &of(RecordType type, bool extraFields)
{
    // The second index is the enumerator's value, from None 0 to AdditionalParts 4, so a change to
    // the order of RecordType must be repeated here. None gets an empty list. Because the builders
    // use packagingSizes, the first call must not come from the static initialisation of another
    // source file.
    static const QList<RecordFieldWrite> tables[2][5] = {
        {{}, plastics(false), colours(false), packaging(false), additionalParts(false)},
        {{}, plastics(true), colours(true), packaging(true), additionalParts(true)},
    };
    return tables[extraFields ? 1 : 0][int(type)];
}

} // namespace RecordFieldWrites
