/*
 * Decides from a source's prefix which record type it belongs to, and maps each type to its table,
 * key field and display name. None stands for a source without a matching prefix and has neither
 * table nor key field.
 */
#include "import/record_type.h"

namespace RecordTypes {

RecordType of(const QString &source, const std::array<QString, 7> &prefixes)
{
    // Slot 0 only fills the place of the unused index 0, so that entry numbers index the array
    // directly.
    static constexpr RecordType byEntry[7] = {RecordType::None,           RecordType::Plastics,
                                              RecordType::Plastics,       RecordType::Plastics,
                                              RecordType::Colours,        RecordType::Packaging,
                                              RecordType::AdditionalParts};
    RecordType type = RecordType::None;
    // Runs on after a match so that the last one wins: with "K" as entry 1 and "KF" as entry 4,
    // "KF12" matches both and becomes Colours.
    for (std::size_t entry = 1; entry <= 6; ++entry) {
        const QString &prefix = prefixes[entry];
        // An empty prefix would match every source, hence the test. The comparison uses the
        // untrimmed prefix, so its blanks count.
        if (!prefix.trimmed().isEmpty() && source.startsWith(prefix))
            type = byEntry[entry];
    }
    return type;
}

QString tableName(RecordType type)
{
    switch (type) {
    case RecordType::Plastics:
        return QStringLiteral("Kunststoffstammdaten");
    case RecordType::Colours:
        return QStringLiteral("Farben");
    case RecordType::Packaging:
        return QStringLiteral("Verpackungskosten");
    case RecordType::AdditionalParts:
        return QStringLiteral("Zusatz_Teile");
    case RecordType::None:
        break;
    }
    return {};
}

QString keyField(RecordType type)
{
    switch (type) {
    case RecordType::Plastics:
        return QStringLiteral("Mat_ID");
    case RecordType::Colours:
        return QStringLiteral("Farbe_ID");
    case RecordType::Packaging:
        return QStringLiteral("Verp_ID_Nummer");
    case RecordType::AdditionalParts:
        return QStringLiteral("Zusatz_ID_Nummer");
    case RecordType::None:
        break;
    }
    return {};
}

QString displayName(RecordType type)
{
    switch (type) {
    case RecordType::Plastics:
        return QStringLiteral("plastics");
    case RecordType::Colours:
        return QStringLiteral("colours");
    case RecordType::Packaging:
        return QStringLiteral("packaging");
    case RecordType::AdditionalParts:
        return QStringLiteral("additional parts");
    case RecordType::None:
        break;
    }
    return QStringLiteral("none");
}

} // namespace RecordTypes
