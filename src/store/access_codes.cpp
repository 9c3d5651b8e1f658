#include "store/access_codes.h"

#include "store/account_file_messages.h"
#include "store/binary_item_reader.h"
#include "store/binary_item_writer.h"
#include "store/installation_settings.h"
#include "store/legacy_path.h"
#include "store/message_port.h"
#include "store/scramble_text.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace AccountFileMessages;

bool AccessCodeList::acceptsPassword(const QString &password) const
{
    const auto matches = [&password](const QString &code) {
        return !code.isEmpty() && password == code;
    };
    return matches(ConfigurationPassword()) || matches(ServiceCode());
}

namespace AccessCodeFile {

QString path(const QString &dataPath)
{
    // No separator is inserted, so dataPath must be empty or end in a backslash.
    return QString(dataPath + QStringLiteral("VQ_INIT\\vareno_01.cfg"));
}

} // namespace AccessCodeFile

namespace {

void fillNewList(AccessCodeList &list, const InstallationSettings &installation)
{
    // The loop gives entries 50 and 70 decoys too, so the two real codes must be set after it. The
    // upper bound is exclusive: bounded(1, 1000) yields 1 to 999.
    for (int i = 1; i <= AccessCodeList::Size; ++i)
        list.entries[std::size_t(i)] =
            QString(QString::number(QRandomGenerator::global()->bounded(1, 1000)) +
                    installation.DecoySuffix);
    list.ServiceCode() = installation.ServiceCode;
    list.ConfigurationPassword() = installation.ConfigurationPassword;
}

} // namespace

AccessCodeReadResult ReadAccessCodes(AccessCodeList &list, const QString &dataPath,
                                     const InstallationSettings &installation, MessagePort &port,
                                     MissingAccessCodeFile missing)
{
    AccessCodeReadResult result;
    const QString legacyPath = AccessCodeFile::path(dataPath);
    result.path = LegacyPath::resolve(legacyPath);

    // An empty file holds nothing to keep: it is treated like a missing one
    // (a write cut short by a full disk or a crash leaves such files).
    const QFileInfo info(result.path);
    if (!info.isFile() || info.size() == 0) {
        if (missing == MissingAccessCodeFile::LeaveMissing) {
            result.outcome = AccessCodeReadResult::Outcome::NotFound;
            return result;
        }
        fillNewList(list, installation);
        result.outcome = AccessCodeReadResult::Outcome::Created;
        result.created = WriteAccessCodes(list, dataPath, port);
        if (!result.created)
            return result; // the list in memory still lets this session log in
    }

    QFile file(result.path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.damaged = true;
        port.tell(unknownErrorText(FileAccessError), errorTitle(), MessagePort::Icon::None);
        return result;
    }
    ReadAccessCodesBytes(list, file.readAll(), port, result);
    return result;
}

void ReadAccessCodesBytes(AccessCodeList &list, const QByteArray &bytes, MessagePort &port,
                          AccessCodeReadResult &result)
{
    BinaryItemReader reader(bytes);
    for (int i = 1; i <= AccessCodeList::Size; ++i) {
        VariantItem item;
        const BinaryItemReader::Status status = reader.readVariant(item);
        if (status == BinaryItemReader::Status::PastEnd) {
            result.complete = false;
            port.tell(unknownErrorText(PastEndOfFile), errorTitle(), MessagePort::Icon::None);
            break;
        }
        if (status == BinaryItemReader::Status::UnknownType) {
            // Every entry after an unknown item would be read from the wrong place.
            result.damaged = true;
            port.tell(unknownErrorText(UnsupportedType), errorTitle(), MessagePort::Icon::None);
            break;
        }
        const QString stored = item.type == VariantItem::Type::Text
                                   ? item.text
                                   : (item.isEmpty() ? QString() : QString::number(item.number));
        list.entries[std::size_t(i)] =
            ScrambleText(stored, ScrambleAlphabets::CodeCipher, ScrambleAlphabets::CodePlain);
    }
}

WriteResult WriteAccessCodes(const AccessCodeList &list, const QString &dataPath, MessagePort &port)
{
    BinaryItemWriter writer;
    // Entry 0 is not written: the first item in the file is entry 1, which is where the reader
    // starts as well.
    for (int i = 1; i <= AccessCodeList::Size; ++i)
        writer.writeVariant(VariantItem::fromText(ScrambleText(list.entries[std::size_t(i)],
                                                               ScrambleAlphabets::CodePlain,
                                                               ScrambleAlphabets::CodeCipher)));
    const WriteResult result =
        BinaryItemWriter::writeFromStart(AccessCodeFile::path(dataPath), writer.bytes());
    if (!result)
        port.tell(writeFailedText(result), errorTitle(), MessagePort::Icon::None);
    return result;
}
