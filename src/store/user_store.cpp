/*
 * Moves the account store between memory and its two binary files, and also renders it as JSON.
 * Both directions pass through one walk over the items, so the reading and the writing class only
 * decide what happens to each item, not which comes next. The reader carries two states along, an
 * end met too early and a stop on an unusable item, and these end up in the read result. A read
 * tries the account file first and falls back to the template, from which it may write a new
 * account file. Bytes to be written are collected in memory before a file is touched.
 */
#include "store/user_store.h"

#include "store/account_file_messages.h"
#include "store/binary_item_reader.h"
#include "store/binary_item_writer.h"
#include "store/legacy_path.h"
#include "store/legacy_text_file.h"
#include "store/message_port.h"
#include "store/scramble_text.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

namespace {

using namespace AccountFileMessages;

using FileKind = UserStoreFile;

// Selects the alphabets a text is scrambled with: the three texts of an account use one pair, the
// installation text the other.
enum class Pair { Account, Code };

// The item order of both files, written once. The reader and the writer are
// the two kinds of Items walked through it.
template<typename Items> void walkItems(UserStore &store, FileKind kind, Items &items)
{
    // When reading, this call fills UserCount, which the next statement takes as its loop limit,
    // so it has to run first. The template has no such item, and asking for one would shift
    // everything after it.
    if (kind == FileKind::Accounts)
        items.count(store.UserCount); // 1
    // The arrays have 101 elements with index 0 unused, and the clamp keeps the loops inside them
    // for whatever UserCount the store holds: 150 gives 100, and -1 gives 0, which means no
    // account items at all.
    const int accounts = kind == FileKind::Accounts
                             ? std::clamp<int>(store.UserCount, 0, UserStore::MaxAccounts)
                             : UserStore::MaxAccounts;
    // The access levels of all accounts precede the first account text. Merging this loop with the
    // next would change the file order.
    for (int i = 1; i <= accounts; ++i) // 2
        for (int k = 1; k <= UserAccount::FolderCount; ++k)
            items.variant(store.accounts[std::size_t(i)].FolderAccess[std::size_t(k)]);
    for (int i = 1; i <= accounts; ++i) { // 3
        UserAccount &account = store.accounts[std::size_t(i)];
        items.text(account.AccountText1, Pair::Account);
        items.text(account.AccountText2, Pair::Account);
        items.text(account.UserName, Pair::Account);
    }
    items.text(store.InstallationText, Pair::Code); // 4
    // Keeps its place in the order without a field in the store: a read discards the item, a write
    // puts an empty one there.
    items.reserved();                               // 5
    items.integer(store.AccountOption[1]);          // 6
    items.integer(store.AccountOption[2]);
    items.variant(store.BenutzerverwaltungAktiv); // 7
    if (kind == FileKind::Accounts)
        for (int j = 1; j <= 5; ++j) // 8
            items.integer(store.SkontoOptionen[std::size_t(j)]);
}

// Writing passes the plain alphabet first and the cipher alphabet second; reading passes the same
// two the other way round.
int plainOf(Pair pair)
{
    return pair == Pair::Account ? ScrambleAlphabets::AccountPlain : ScrambleAlphabets::CodePlain;
}
int cipherOf(Pair pair)
{
    return pair == Pair::Account ? ScrambleAlphabets::AccountCipher : ScrambleAlphabets::CodeCipher;
}

// The text of a stored item: numbers as their decimal text, empty as "".
QString itemText(const VariantItem &item)
{
    // Stored numbers take the default branch, so an Integer 12 gives "12" and a Flag holding -1
    // gives "-1".
    switch (item.type) {
    case VariantItem::Type::Text:
        return item.text;
    case VariantItem::Type::Empty:
        return {};
    default:
        return QString::number(item.number);
    }
}

// The writing kind of Items: turns each value into file bytes held in memory. It takes values as
// they are, so limits such as that of UserCount must be settled before the walk.
class ItemWriting
{
public:
    // The count is stored as scrambled text and not as a number; ItemReading::count undoes this
    // with the alphabets swapped.
    void count(qint16 userCount)
    {
        m_out.writeVariant(VariantItem::fromText(ScrambleText(
            userCount, ScrambleAlphabets::AccountPlain, ScrambleAlphabets::AccountCipher)));
    }
    void variant(const VariantItem &value) { m_out.writeVariant(value); }
    void text(const QString &value, Pair pair)
    {
        m_out.writeVariant(
            VariantItem::fromText(ScrambleText(value, plainOf(pair), cipherOf(pair))));
    }
    void reserved() { m_out.writeVariant(VariantItem::empty()); }
    void integer(qint16 value) { m_out.writeInteger(value); }

    const QByteArray &bytes() const { return m_out.bytes(); }

private:
    BinaryItemWriter m_out;
};

// Reads items in order. A step past the end of the file is skipped; an item of
// an unknown type is reported once and ends the reading, because every item
// after it would be read from the wrong place.
class ItemReading
{
public:
    ItemReading(QByteArray bytes, MessagePort &port)
        : m_in(std::move(bytes))
        , m_port(port)
    {
    }

    // Works without a look at m_stopped because it is the first item of the walk. On each failure
    // UserCount keeps its former value, and the walk then uses that as its limit.
    void count(qint16 &userCount)
    {
        VariantItem item;
        if (!accept(m_in.readVariant(item)))
            return;
        bool ok = false;
        const QString digits = ScrambleText(itemText(item), ScrambleAlphabets::AccountCipher,
                                            ScrambleAlphabets::AccountPlain)
                                   .trimmed();
        // Spaces around the digits are trimmed off beforehand, so " 12" reads as 12. A text that
        // is no whole number stops the reading.
        const int value = digits.toInt(&ok);
        if (!ok)
            return fail(TypeMismatch);
        // 0 is accepted and gives a walk without account items, while 101 stops the reading, since
        // the array has no such account.
        if (value < 0 || value > UserStore::MaxAccounts)
            return fail(SubscriptOutOfRange);
        userCount = qint16(value);
    }
    void variant(VariantItem &value)
    {
        if (!m_stopped)
            accept(m_in.readVariant(value));
    }
    void text(QString &value, Pair pair)
    {
        // Read into a local item first, so that a failed read leaves the text in the store
        // untouched.
        VariantItem item;
        if (!m_stopped && accept(m_in.readVariant(item)))
            value = ScrambleText(itemText(item), cipherOf(pair), plainOf(pair));
    }
    void reserved()
    {
        VariantItem ignored;
        variant(ignored);
    }
    void integer(qint16 &value)
    {
        if (!m_stopped)
            accept(m_in.readInteger(value));
    }

    // The two states are independent: a stop on an unknown type does not set m_pastEnd, so a
    // damaged file can still report complete. Callers need to look at both.
    bool complete() const { return !m_pastEnd; }
    bool damaged() const { return m_stopped; }

private:
    bool accept(BinaryItemReader::Status status)
    {
        switch (status) {
        case BinaryItemReader::Status::Ok:
            return true;
        case BinaryItemReader::Status::PastEnd:
            // No stop and no message here: the following items are still tried, and the caller
            // learns of the early end through complete().
            m_pastEnd = true;
            return false;
        case BinaryItemReader::Status::UnknownType:
            fail(UnsupportedType);
            return false;
        }
        return false;
    }
    // Once m_stopped is set, the other item functions return before they touch the input, which is
    // why the user sees one message and not one for each remaining item.
    void fail(int error)
    {
        m_stopped = true;
        m_port.tell(unknownErrorText(error), errorTitle(), MessagePort::Icon::None);
    }

    BinaryItemReader m_in;
    MessagePort &m_port;
    bool m_pastEnd = false;
    bool m_stopped = false;
};

// Reads one of the two files. False (after the message) when it cannot be opened.
bool readFile(UserStore &store, FileKind kind, const QString &native, MessagePort &port,
              UserStoreReadResult &result)
{
    result.path = native;
    QFile file(native);
    if (!file.open(QIODevice::ReadOnly)) {
        // The file may exist and still refuse to open, for instance for lack of rights, and the
        // message tells this apart from a missing file.
        const int error = file.exists() ? FileAccessError : FileNotFound;
        port.tell(filesMissingText(error), errorTitle(), MessagePort::Icon::None);
        result.outcome = UserStoreReadResult::Outcome::EndProgram;
        return false;
    }
    // The result of true says only that the file was opened; the reading may still have set
    // damaged or cleared complete. The outcome stays as the caller set it.
    ReadUserStoreBytes(store, kind, file.readAll(), port, result);
    return true;
}

} // namespace

// The store is changed in place, item by item, so values read before a stop stay in it beside the
// former values of the items not reached.
void ReadUserStoreBytes(UserStore &store, UserStoreFile kind, const QByteArray &bytes,
                        MessagePort &port, UserStoreReadResult &result)
{
    ItemReading reading(bytes, port);
    walkItems(store, kind, reading);
    result.complete = reading.complete();
    result.damaged = reading.damaged();
}

namespace UserStoreFiles {

QString accountFile(const QString &dataPath)
{
    return QString(dataPath + QStringLiteral("VQ_INIT\\vareno_10.cfg"));
}

QString templateFile(const QString &dataPath)
{
    return QString(dataPath + QStringLiteral("VQ_INIT\\vareno_00.cfg"));
}

} // namespace UserStoreFiles

UserStoreReadResult ReadUserStore(UserStore &store, const QString &dataPath, MessagePort &port,
                                  MissingAccountFile missing)
{
    UserStoreReadResult result;
    const QString accountPath = UserStoreFiles::accountFile(dataPath);
    if (LegacyPath::fileExists(accountPath)) {
        readFile(store, FileKind::Accounts, LegacyPath::resolve(accountPath), port, result);
        return result;
    }

    const QString templatePath = UserStoreFiles::templateFile(dataPath);
    // Set before the read because readFile changes the outcome only when opening fails, and then
    // to EndProgram.
    result.outcome = UserStoreReadResult::Outcome::ReadTemplate;
    if (!LegacyPath::fileExists(templatePath)) {
        result.path = LegacyPath::resolve(templatePath);
        port.tell(templateMissingText(), noticeTitle(), MessagePort::Icon::None);
        result.outcome = UserStoreReadResult::Outcome::EndProgram;
        return result;
    }
    if (!readFile(store, FileKind::Template, LegacyPath::resolve(templatePath), port, result))
        return result;
    // The template carries no count, so UserCount would otherwise keep what the store held before,
    // and the account file written next would hold that many accounts.
    store.UserCount = UserStore::MaxAccounts;
    if (missing == MissingAccountFile::CreateFromTemplate)
        result.created = WriteUserStore(store, dataPath, port);
    return result;
}

// Corrects UserCount in the caller's store and not just in the file: 0 or less becomes 1, more
// than 100 becomes 100. The count item and the number of accounts written therefore agree.
WriteResult WriteUserStore(UserStore &store, const QString &dataPath, MessagePort &port)
{
    if (store.UserCount <= 0)
        store.UserCount = 1;
    if (store.UserCount > UserStore::MaxAccounts)
        store.UserCount = UserStore::MaxAccounts;
    ItemWriting writing;
    walkItems(store, FileKind::Accounts, writing);
    const WriteResult result =
        BinaryItemWriter::writeFromStart(UserStoreFiles::accountFile(dataPath), writing.bytes());
    if (!result)
        port.tell(writeFailedText(result), errorTitle(), MessagePort::Icon::None);
    return result;
}

// UserCount plays no part here, as the walk for a template covers 100 accounts whatever it says. A
// refusal comes back in the result only; there is no message port to tell the user.
WriteResult WriteAccountTemplate(const UserStore &store, const QString &dataPath)
{
    const QString path = UserStoreFiles::templateFile(dataPath);
    if (QFileInfo::exists(LegacyPath::resolve(path))) {
        WriteResult refused;
        refused.ok = false;
        refused.path = LegacyPath::resolve(path);
        refused.error = QStringLiteral("a template exists already and is never replaced");
        return refused;
    }
    // walkItems takes a store it may change, because reading shares it; the copy lets the
    // parameter stay const.
    UserStore copy = store;
    ItemWriting writing;
    walkItems(copy, FileKind::Template, writing);
    return LegacyTextWriter::writeBytes(path, writing.bytes());
}

// UserCount stays 0, which a template ignores and WriteUserStore would raise to 1. Accounts 2 to
// 100 keep empty names and empty access items.
UserStore defaultTemplateStore()
{
    UserStore store;
    UserAccount &admin = store.accounts[1];
    admin.UserName = QStringLiteral("admin");
    for (int k = 1; k <= UserAccount::FolderCount; ++k)
        admin.FolderAccess[std::size_t(k)] = VariantItem::integer(3);
    store.BenutzerverwaltungAktiv = VariantItem::integer(0);
    return store;
}

namespace {

// Keeps the kind of value visible: empty becomes null, a Flag of -1 becomes true, and the numeric
// types become JSON numbers.
QJsonValue variantToJson(const VariantItem &item)
{
    switch (item.type) {
    case VariantItem::Type::Empty:
        return QJsonValue(QJsonValue::Null);
    case VariantItem::Type::Text:
        return item.text;
    case VariantItem::Type::Flag:
        return item.number != 0;
    default:
        return item.number;
    }
}

} // namespace

QJsonObject userStoreToJson(const UserStore &store)
{
    QJsonArray accounts;
    // The limit protects the array access only; the UserCount in the output is the unclamped
    // value, so the two can differ.
    const int count = std::clamp<int>(store.UserCount, 0, UserStore::MaxAccounts);
    for (int i = 1; i <= count; ++i) {
        const UserAccount &account = store.accounts[std::size_t(i)];
        QJsonArray access;
        for (int k = 1; k <= UserAccount::FolderCount; ++k)
            access.append(variantToJson(account.FolderAccess[std::size_t(k)]));
        // JSON arrays start at 0, so account 1 becomes element 0, and likewise access level 1
        // within it.
        accounts.append(QJsonObject{
            {QStringLiteral("AccountText1"), account.AccountText1},
            {QStringLiteral("AccountText2"), account.AccountText2},
            {QStringLiteral("UserName"), account.UserName},
            {QStringLiteral("FolderAccess"), access},
        });
    }
    return QJsonObject{
        {QStringLiteral("UserCount"), store.UserCount},
        {QStringLiteral("accounts"), accounts},
        {QStringLiteral("InstallationText"), store.InstallationText},
        {QStringLiteral("AccountOption"),
         QJsonArray{store.AccountOption[1], store.AccountOption[2]}},
        {QStringLiteral("BenutzerverwaltungAktiv"), variantToJson(store.BenutzerverwaltungAktiv)},
        {QStringLiteral("SkontoOptionen"),
         QJsonArray{store.SkontoOptionen[1], store.SkontoOptionen[2], store.SkontoOptionen[3],
                    store.SkontoOptionen[4], store.SkontoOptionen[5]}},
    };
}
