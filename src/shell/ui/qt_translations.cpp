/*
 * Switches Qt's own texts by installing or removing a single translator. The guarded pointer to it
 * is the only state: null means English, set means German.
 */
#include "shell/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace QtTranslations {

namespace {

// The translator installed for German, owned by the application.
QPointer<QTranslator> &installed()
{
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

bool follow(const QString &dialogsprache)
{
    const bool english = dialogsprache == QLatin1String(".ENG");
    QPointer<QTranslator> &current = installed();
    if (english) {
        if (current) {
            // Deleting also nulls the guarded pointer, so a later switch to German loads the
            // translation afresh.
            QCoreApplication::removeTranslator(current);
            delete current;
        }
        return true;
    }
    if (current)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    // qtbase_de.qm of the Debian package qt6-translations-l10n.
    if (!translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        // Nothing is remembered after a failed load, so the next call for German tries again.
        return false;
    }
    QCoreApplication::installTranslator(translator);
    current = translator;
    return true;
}

} // namespace QtTranslations
