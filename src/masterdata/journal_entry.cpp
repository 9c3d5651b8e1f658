/*
 * Translates a journal entry into JSON and its kind to and from a word. toJson() leaves out what
 * does not apply to an entry, while jsonValue() picks the JSON type from the type the variant
 * holds.
 */
#include "masterdata/journal_entry.h"

#include <QJsonDocument>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace {

struct KindName
{
    JournalEntry::Kind kind;
    const char16_t *name;
};

// Both directions search this table: a kind without a row gets an empty name and cannot be read
// back.
constexpr KindName KindNames[] = {
    {JournalEntry::Kind::Edit, u"edit"},
    {JournalEntry::Kind::NewRecord, u"new"},
    {JournalEntry::Kind::DeletedRecord, u"deleted"},
    {JournalEntry::Kind::Run, u"run"},
    {JournalEntry::Kind::FileSave, u"file"},
};

QJsonValue jsonValue(const QVariant &v)
{
    // Comes before the switch because a NULL from a database still carries a type and would turn
    // into 0 or an empty text.
    if (v.isNull() || !v.isValid())
        return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QByteArray:
        // JSON has no type for bytes, so they travel as Base64 text.
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

} // namespace

QString JournalEntry::kindName(Kind kind)
{
    for (const KindName &k : KindNames)
        if (k.kind == kind)
            return QString::fromUtf16(k.name);
    return {};
}

// Leaves kind untouched when the word is unknown.
bool JournalEntry::kindFromName(const QString &name, Kind &kind)
{
    for (const KindName &k : KindNames) {
        if (name == QStringView(k.name)) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

QJsonObject JournalEntry::toJson() const
{
    QJsonObject o;
    o.insert(u"id"_s, id);
    o.insert(u"at"_s, at.toUTC().toString(Qt::ISODateWithMs));
    o.insert(u"user"_s, user);
    o.insert(u"osUser"_s, osUser);
    o.insert(u"host"_s, host);
    o.insert(u"source"_s, source);
    o.insert(u"kind"_s, kindName(kind));
    if (!table.isEmpty())
        o.insert(u"table"_s, table);
    if (recordId != 0)
        o.insert(u"recordId"_s, recordId);
    if (!recordKey.isEmpty())
        o.insert(u"key"_s, recordKey);
    if (!field.isEmpty())
        o.insert(kind == Kind::FileSave ? u"file"_s : u"field"_s, field);
    // A new or deleted record's values are a JSON object of their own.
    const auto value = [this](const QVariant &v) -> QJsonValue {
        // Text that does not parse as an object falls through and is written as a plain value.
        if (kind == Kind::NewRecord || kind == Kind::DeletedRecord) {
            const QJsonDocument doc = QJsonDocument::fromJson(v.toString().toUtf8());
            if (doc.isObject())
                return doc.object();
        }
        return jsonValue(v);
    };
    // An edit writes both sides even when null: filling an empty field with 5 gives "old": null,
    // "new": 5. Other kinds drop a null side they have no use for.
    if (kind == Kind::Edit || kind == Kind::DeletedRecord || !oldValue.isNull())
        o.insert(u"old"_s, value(oldValue));
    if (kind == Kind::Edit || kind == Kind::NewRecord || !newValue.isNull())
        o.insert(u"new"_s, value(newValue));
    if (runId != 0)
        o.insert(u"run"_s, runId);
    if (!details.isEmpty())
        o.insert(u"details"_s, details);
    return o;
}
