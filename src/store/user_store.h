#pragma once

#include "store/user_account.h"
#include "store/variant_item.h"
#include "store/write_result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <array>

class MessagePort;

// The user accounts of the configuration module with their access levels per
// data folder, and a few options kept in the same file. Index 0 of the arrays
// is unused.
struct UserStore
{
    static constexpr int MaxAccounts = 100;

    qint16 UserCount = 0; // accounts in use, 1 … 100; only these are stored
    std::array<UserAccount, MaxAccounts + 1> accounts{};
    QString InstallationText;
    std::array<qint16, 3> AccountOption{};  // [1..2]: 1 = on, 0 = off
    VariantItem BenutzerverwaltungAktiv;    // 1 = several accounts in use, else only account 1
    std::array<qint16, 6> SkontoOptionen{}; // [1..5]: 1 = on, 0 = off

    bool userAdministrationActive() const { return BenutzerverwaltungAktiv.toSmallInt() == 1; }
};

// Files of the account store below the data root.
namespace UserStoreFiles {
QString accountFile(const QString &dataPath);  // VQ_INIT\vareno_10.cfg
QString templateFile(const QString &dataPath); // VQ_INIT\vareno_00.cfg
} // namespace UserStoreFiles

// The two files hold the same items in the same order; the template lacks the
// count and the discount options and always holds 100 accounts.
enum class UserStoreFile {
    Accounts, // vareno_10.cfg: UserCount accounts, with the count and SkontoOptionen
    Template, // vareno_00.cfg: exactly 100 accounts, without them
};

enum class MissingAccountFile {
    CreateFromTemplate, // start-up: read the template and write the account file
    ReadTemplateOnly,   // inspection: read the template, write nothing
};

struct UserStoreReadResult
{
    enum class Outcome {
        ReadAccountFile,
        ReadTemplate, // the account file was missing; the store holds the template
        EndProgram,   // the program cannot go on; the user has been told
    };
    Outcome outcome = Outcome::ReadAccountFile;
    QString path;         // native path of the file that was read
    bool complete = true; // false when the file ended before its last item
    bool damaged = false; // an item could not be read; the user has been told
    WriteResult created;  // the account file written from the template
};

// Reads the account file into the store, or, when it does not exist, the
// template with UserCount 100 (and writes the account file from it). A step
// that runs past the end of the file is skipped and leaves its value
// unchanged; a missing template or an account file that cannot be opened
// ends the program after a message.
UserStoreReadResult
ReadUserStore(UserStore &store, const QString &dataPath, MessagePort &port,
              MissingAccountFile missing = MissingAccountFile::CreateFromTemplate);

// Reads the items of one of the two files from its bytes over the store, as
// the file reading does (without the count of 100 a template read gives):
// complete and damaged of result are set, the user told what could not be read.
void ReadUserStoreBytes(UserStore &store, UserStoreFile kind, const QByteArray &bytes,
                        MessagePort &port, UserStoreReadResult &result);

// Writes the store to the account file (a UserCount of 0 becomes 1). A failed
// write leaves the old file whole and is reported to the user.
WriteResult WriteUserStore(UserStore &store, const QString &dataPath, MessagePort &port);

// A template (VQ_INIT\vareno_00.cfg) holding accounts 1 … 100 of the store,
// for installing a new data root. The program itself only reads templates, so
// an existing one is never replaced: the write then fails.
WriteResult WriteAccountTemplate(const UserStore &store, const QString &dataPath);

// A store for a new installation: account 1 "admin" with full access to every
// data folder, user administration off.
UserStore defaultTemplateStore();

// The store with the field names of the file layout; accounts 1 … UserCount.
QJsonObject userStoreToJson(const UserStore &store);
