/*
 * Turns a WriteResult into at most one message on the port. Failure is tested first, so replaced
 * characters are mentioned only for a file that was written. Both messages name the path; the
 * failure also gives the error text.
 */
#include "store/settings_write_report.h"

#include "store/message_port.h"
#include "store/message_texts.h"

using namespace Qt::StringLiterals;

void reportSettingsWrite(const WriteResult &result, const DialogTexts &texts, MessagePort &port)
{
    if (!result.ok)
        port.tell(MessageTexts::text(texts, MessageTexts::FileNotWritten) + u"\n"_s + result.path +
                      u"\n"_s + result.error,
                  u"VARENO-Error"_s, MessagePort::Icon::Critical);
    else if (!result.unencodable.isEmpty())
        port.tell(MessageTexts::text(texts, MessageTexts::CharactersReplaced) + u" "_s +
                      result.unencodable + u"\n\n"_s + result.path,
                  u"VARENO-Hinweis"_s, MessagePort::Icon::Warning);
}
