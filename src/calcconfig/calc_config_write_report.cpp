#include "calcconfig/calc_config_write_report.h"

#include "calcconfig/write_calc_config.h"
#include "store/message_port.h"
#include "store/message_texts.h"

using namespace Qt::StringLiterals;

void reportCalcConfigWrite(const CalcConfigWriteResult &result, const DialogTexts &texts,
                           MessagePort &port)
{
    if (!result.unencodable.isEmpty())
        port.tell(MessageTexts::text(texts, MessageTexts::CharactersReplaced) + u" "_s +
                      result.unencodable,
                  u"VARENO-Hinweis"_s, MessagePort::Icon::Warning);
    if (!result.ok()) {
        QString text = MessageTexts::text(texts, MessageTexts::CalcConfigNotWritten);
        for (qsizetype i = 0; i < result.failedFiles.size(); ++i)
            text += u"\n"_s + result.failedFiles.at(i) + u" ("_s + result.errors.at(i) + u')';
        port.tell(text, u"VARENO-Error"_s, MessagePort::Icon::Critical);
    }
}
