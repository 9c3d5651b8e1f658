/*
 * Supplies the fixed wording of the program information and hotline windows. One language test
 * chooses between English and German, and a shared contact block closes both the information text
 * and the hotline text, so a changed number or address is edited in one place. No state is kept:
 * the results depend on nothing but the language passed in.
 */
#include "help/info_texts.h"

using namespace Qt::StringLiterals;

namespace InfoTexts {

namespace {

// Looks at the last three characters without regard to case. A shorter text is compared whole, so
// an empty setting falls through to German.
bool isEnglish(const QString &dialogsprache)
{
    return dialogsprache.right(3).compare(u"ENG"_s, Qt::CaseInsensitive) == 0;
}

// Ends without a line break, so text put after it would run on in the same line.
const QString Contact = u"VARENO Software-Service\r\nHotline: +49 (0)000 000000-0\r\n"
                        u"E-Mail: hotline@vareno.example\r\nInternet: www.vareno.example"_s;

} // namespace

QString information(const QString &dialogsprache)
{
    if (isEnglish(dialogsprache))
        return u"VARENO\u00AE/ZUNTAR-FT Config\r\n\r\n"
               u"Configuration of the cost calculation for injection-moulded plastic parts: "
               u"basic settings, master data, machine hour rates, users and folders.\r\n\r\n"
               u"All rights reserved. Copying or passing on this program or its documentation, "
               u"in whole or in part, needs the maker's written consent.\r\n\r\n"_s +
               Contact;
    return u"VARENO\u00AE/ZUNTAR-FT Config\r\n\r\n"
           u"Konfiguration der Kostenkalkulation für Kunststoff-Spritzgießteile: "
           u"Grundeinstellungen, Stammdaten, Maschinenstundensätze, Benutzer und "
           u"Verzeichnisse.\r\n\r\n"
           u"Alle Rechte vorbehalten. Vervielfältigung oder Weitergabe des Programms oder "
           u"seiner Dokumentation, auch in Teilen, nur mit schriftlicher Zustimmung des "
           u"Herstellers.\r\n\r\n"_s +
           Contact;
}

QStringList projectFirms(const QString &dialogsprache)
{
    // The heading must stay the first entry, because the information window selects index 0 and
    // takes its accessible name from there.
    QStringList lines{isEnglish(dialogsprache) ? u"Firms of the development project"_s
                                               : u"Firmen des Entwicklungsprojekts"_s};
    lines << u"Kunststofftechnik Nord GmbH"_s << u"Formenbau Südwest KG"_s
          << u"Spritzguss Rhein-Main GmbH"_s << u"Präzisionsteile Ost AG"_s
          << u"Technische Formteile Weser GmbH"_s << u"Kunststoffverarbeitung Alb GmbH"_s
          << u"Polymer Engineering Lausitz GmbH"_s << u"Werkzeugbau Harz GmbH & Co. KG"_s
          << u"Medizintechnik Kunststoff Bodensee GmbH"_s << u"Automotive Parts Saar GmbH"_s
          << u"Verpackungstechnik Elbe GmbH"_s << u"Elektroteile Franken GmbH"_s
          << u"Institut für Kunststoffkalkulation e. V."_s
          << u"Hochschule für Technik, "
             u"Fachgebiet Kunststofftechnik"_s;
    return lines;
}

QString hotline()
{
    return u"Information and hotline\r\n"_s + Contact;
}

} // namespace InfoTexts
