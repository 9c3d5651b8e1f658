/*
 * Turns the result of a configuration write into at most two messages: a warning about replaced
 * characters, then an error listing files. The error takes one of two forms, depending on whether
 * a file had already been replaced when the write failed.
 */
#include "calcconfig/calc_config_write_report.h"

#include "calcconfig/write_calc_config.h"
#include "store/message_port.h"
#include "store/message_texts.h"

using namespace Qt::StringLiterals;

void reportCalcConfigWrite(const CalcConfigWriteResult &result, const DialogTexts &texts,
                           MessagePort &port)
{
    // Characters are only reported as saved when some file was replaced.
    if (!result.unencodable.isEmpty() && (result.ok() || !result.replacedFiles.isEmpty()))
        port.tell(MessageTexts::text(texts, MessageTexts::CharactersReplaced) + u" "_s +
                      result.unencodable,
                  u"VARENO-Hinweis"_s, MessagePort::Icon::Warning);
    // Comes after the warning, since a write that succeeded can still have replaced characters.
    if (result.ok())
        return;
    QString text;
    if (result.replacedFiles.isEmpty()) {
        text = MessageTexts::text(texts, MessageTexts::CalcConfigNotWritten);
        // failedFiles and errors run in parallel: entry i of one belongs to entry i of the other,
        // so both need the same length.
        for (qsizetype i = 0; i < result.failedFiles.size(); ++i)
            text += u"\n"_s + result.failedFiles.at(i) + u" ("_s + result.errors.at(i) + u')';
    } else {
        // Replacing stopped part way: say which files are new and which are not.
        text = MessageTexts::text(texts, MessageTexts::CalcConfigPartlyReplaced);
        for (const QString &path : result.replacedFiles)
            text += u"\n"_s + path;
        text += u"\n"_s + MessageTexts::text(texts, MessageTexts::CalcConfigPreviousKept);
        for (const QString &path : result.keptFiles) {
            text += u"\n"_s + path;
            // Only a kept file that itself failed has a reason to show. For the others indexOf
            // gives -1, and they are listed by path alone.
            if (const qsizetype failed = result.failedFiles.indexOf(path); failed >= 0)
                text += u" ("_s + result.errors.at(failed) + u')';
        }
    }
    port.tell(text, u"VARENO-Error"_s, MessagePort::Icon::Critical);
}
