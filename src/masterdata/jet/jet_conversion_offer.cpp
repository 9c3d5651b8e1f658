/*
 * Goes through the master, project and document database paths in turn, and finishes asking,
 * converting and reporting for one before it looks at the next. JetConversion::convert() does the
 * work; its report is turned into the success message by convertedText(), and on failure its
 * message is shown instead. A refusal or failure for one kind leaves the remaining kinds to be
 * offered.
 */
#include "masterdata/jet/jet_conversion_offer.h"

#include "masterdata/database_connection.h"
#include "masterdata/jet/jet_conversion.h"
#include "store/data_paths.h"
#include "store/legacy_path.h"
#include "store/message_port.h"
#include "store/message_texts.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace JetConversionOffer {

namespace {

// Values listed in the message; the command line lists them all.
constexpr int ProblemsShown = 20;

QString convertedText(const DialogTexts &texts, const JetConversion::Report &report)
{
    QStringList lines{MessageTexts::text(texts, MessageTexts::JetConverted)
                          .arg(report.tables.size())
                          .arg(report.rows()),
                      report.original};
    for (const JetConversion::TableReport &t : report.tables)
        lines.append(u"%1: %2"_s.arg(t.name).arg(t.rows));
    if (report.problemCount > 0) {
        lines.append(QString());
        lines.append(MessageTexts::text(texts, MessageTexts::JetValuesNotConverted)
                         .arg(report.problemCount));
        // A value problem reads "Parts, 7, Price = abc: reason"; a row left out whole has no
        // column, so its line is "Parts, 7: reason".
        for (const JetConversion::ValueProblem &p : report.problems.mid(0, ProblemsShown)) {
            QString where = u"%1, %2"_s.arg(p.table).arg(p.row);
            if (!p.column.isEmpty())
                where += u", "_s + p.column + u" = "_s + p.value;
            lines.append(where + u": "_s + p.problem);
        }
        // Compared with the full count, not the length of the list: 20 problems get no dots, 21
        // do.
        if (report.problemCount > ProblemsShown)
            lines.append(u"..."_s);
    }
    return lines.join(u"\n"_s);
}

} // namespace

int offer(const DataPaths &paths, MessagePort &port, const DialogTexts &texts,
          const JetReaderLaunch &launch)
{
    int converted = 0;
    const QString title = MessageTexts::text(texts, MessageTexts::JetConversionTitle);
    for (DatabaseKind kind :
         {DatabaseKind::Master, DatabaseKind::Project, DatabaseKind::Document}) {
        const QString legacy = DatabaseConnection::databasePath(paths, kind);
        if (legacy.isEmpty())
            continue;
        const QString native = LegacyPath::resolve(legacy);
        // A path that was converted now holds an SQLite file, so a later call passes over it
        // without asking.
        if (JetConversion::classify(native) != JetConversion::FileKind::Jet)
            continue;
        const QString question = MessageTexts::text(texts, MessageTexts::JetDatabaseFound)
                                     .arg(native, JetConversion::originalPath(native));
        // A refusal is not recorded here, so the next call asks again.
        if (port.ask(question, title, MessagePort::Icon::Question, MessagePort::Answer::Yes) !=
            MessagePort::Answer::Yes)
            continue;
        // convert() takes the legacy path, unlike classify() and originalPath(), which take the
        // native one.
        const JetConversion::Result result = JetConversion::convert(legacy, kind, launch);
        if (result.ok()) {
            ++converted;
            // Values with problems change only the icon; the database still counts as converted.
            port.tell(convertedText(texts, result.report), title,
                      result.report.problemCount > 0 ? MessagePort::Icon::Exclamation
                                                     : MessagePort::Icon::Information);
        } else {
            port.tell(MessageTexts::text(texts, MessageTexts::JetNotConverted).arg(native) +
                          u"\n"_s + result.message,
                      title, MessagePort::Icon::Critical);
        }
    }
    return converted;
}

} // namespace JetConversionOffer
