/*
 * Turns journal entries into the texts a reader sees: time, person, field, old and new side, and
 * source. oldSide() and newSide() choose by the entry's kind: record values are unpacked from
 * their JSON text, runs show their counts, and edits and file saves pass through typed() and
 * value(). Numbers go through value() in the end, including those inside JSON, so the decimal sign
 * and the digits follow one rule.
 */
#include "masterdata/journal_shown.h"

#include "masterdata/database_schema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace JournalShown {

namespace {

// Null gives an empty text, which members() takes as a sign to leave the field out. Nested arrays
// and objects appear as compact JSON.
QString jsonText(const QJsonValue &v, QChar decimal)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return {};
    case QJsonValue::Bool:
        return v.toBool() ? u"1"_s : u"0"_s;
    case QJsonValue::Double:
        return value(v.toDouble(), decimal);
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Array:
    case QJsonValue::Object:
        return QString::fromUtf8(v.isArray()
                                     ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                     : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

// "Feld: Wert; Feld: Wert" of an object's members, empty values left out.
QString members(const QJsonObject &object, QChar decimal, const QHash<QString, QString> &headings)
{
    QStringList parts;
    // Qt keeps an object's members sorted by key, so the parts follow the field names and not the
    // table's field order.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString text = jsonText(it.value(), decimal);
        if (text.isEmpty())
            continue;
        // A key without a heading is shown as it is.
        parts.append(headings.value(it.key(), it.key()) + u": "_s + text);
    }
    return parts.join(u"; "_s);
}

// The values of a new or deleted record: a JSON object, held as its text.
QString recordValues(const QVariant &stored, QChar decimal, const QHash<QString, QString> &headings)
{
    // Text that is no JSON object is shown unchanged as a plain value.
    const QJsonDocument doc = QJsonDocument::fromJson(stored.toString().toUtf8());
    if (!doc.isObject())
        return value(stored, decimal);
    return members(doc.object(), decimal, headings);
}

// A field's value as the journal gave it, typed as the schema's field: a
// server hands a number back as its text ("12.5"), which shows as a number.
QVariant typed(const JournalEntry &e, const QVariant &stored)
{
    // Values that already have a type of their own need no help from the schema.
    if (stored.typeId() != QMetaType::QString)
        return stored;
    const TableSchema *table = DatabaseSchema::table(e.table);
    const Field *f = table ? table->field(e.field) : nullptr;
    if (!f || (f->type != FieldType::Single && f->type != FieldType::Integer &&
               f->type != FieldType::YesNo && f->type != FieldType::Counter))
        return stored;
    bool ok = false;
    const double number = stored.toString().toDouble(&ok);
    // Text that is not a number, such as "true" in a yes/no field, stays as it came.
    if (!ok)
        return stored;
    // Rounding to single precision first makes value() take its seven-digit branch.
    if (f->type == FieldType::Single)
        return double(float(number));
    return qlonglong(number);
}

} // namespace

QString when(const QDateTime &utc)
{
    return utc.isValid() ? utc.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"_s) : QString();
}

QString who(const JournalEntry &e)
{
    // Without a signed-in user the system user takes the first place and is not repeated in the
    // brackets: "os1 (ws1)" as against "user1 (os1, ws1)".
    const QString user = e.user.isEmpty() ? e.osUser : e.user;
    QStringList more;
    if (!e.user.isEmpty() && !e.osUser.isEmpty() && e.osUser != e.user)
        more.append(e.osUser);
    if (!e.host.isEmpty())
        more.append(e.host);
    return more.isEmpty() ? user : user + u" ("_s + more.join(u", "_s) + u')';
}

QString field(const JournalEntry &e, const Texts &texts, const QHash<QString, QString> &headings)
{
    switch (e.kind) {
    case JournalEntry::Kind::NewRecord:
        return texts.recordAdded;
    case JournalEntry::Kind::DeletedRecord:
        return texts.recordDeleted;
    case JournalEntry::Kind::Run:
        return texts.run.arg(e.id);
    case JournalEntry::Kind::Edit:
    case JournalEntry::Kind::FileSave:
        break;
    }
    // Edits and file saves arrive here; a file name normally has no heading and shows as itself.
    return headings.value(e.field, e.field);
}

QString value(const QVariant &stored, QChar decimal)
{
    if (!stored.isValid() || stored.isNull())
        return {};
    switch (stored.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = stored.toDouble();
        QString text;
        if (!std::isfinite(d))
            text = QString::number(d);
        else if (double(float(d)) == d)
            text = QString::number(d, 'g', 7); // a single's digits
        else
            text = QString::number(d, 'g', QLocale::FloatingPointShortest);
        // Formatting uses a point, so 12.5 becomes "12,5" when decimal is a comma.
        return text.replace(u'.', decimal);
    }
    default:
        return stored.toString();
    }
}

QString oldSide(const JournalEntry &e, QChar decimal, const QHash<QString, QString> &headings)
{
    switch (e.kind) {
    case JournalEntry::Kind::DeletedRecord:
        return recordValues(e.oldValue, decimal, headings);
    case JournalEntry::Kind::NewRecord:
    case JournalEntry::Kind::Run:
        return {};
    case JournalEntry::Kind::Edit:
    case JournalEntry::Kind::FileSave:
        break;
    }
    return value(typed(e, e.oldValue), decimal);
}

QString newSide(const JournalEntry &e, QChar decimal, const QHash<QString, QString> &headings)
{
    switch (e.kind) {
    case JournalEntry::Kind::NewRecord:
        return recordValues(e.newValue, decimal, headings);
    case JournalEntry::Kind::DeletedRecord:
        return {};
    case JournalEntry::Kind::Run: {
        // What ran and what it counted ("bulk-update: updated: 120").
        const QString counts = members(e.details.value(u"counts"_s).toObject(), decimal, {});
        const QString kind = runKind(e);
        return counts.isEmpty() ? kind : kind + u": "_s + counts;
    }
    case JournalEntry::Kind::Edit:
    case JournalEntry::Kind::FileSave:
        break;
    }
    return value(typed(e, e.newValue), decimal);
}

QString runKind(const JournalEntry &e)
{
    return e.details.value(u"run"_s).toString();
}

QString where(const JournalEntry &e, const Texts &texts)
{
    // A run's own entry is left out here because field() already shows its number.
    if (e.runId != 0 && e.kind != JournalEntry::Kind::Run)
        return e.source + u' ' + texts.run.arg(e.runId);
    return e.source;
}

} // namespace JournalShown
