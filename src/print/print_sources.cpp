/*
 * Holds the fixed table of printable grids and builds the settings a grid starts with.
 * settingsFor() takes a Source from the table, formats date and time in its form, wraps them with
 * the title in header codes for PrintHeader::parse() and, for sources set at the print key,
 * replaces part of the layout at the end.
 */
#include "print/print_sources.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace PrintSources {

namespace {
const QString Setup = u"VARENO®-Software_Setup_"_s;
} // namespace

// The page setup applies margins and orientation to every source, not only to
// the six whose editors took them before: a user who sets a margin sees it.
const QList<Source> &all()
{
    using enum HeaderForm;
    constexpr DateForm fixed = DateForm::Fixed;
    constexpr DateForm system = DateForm::System;
    constexpr PageOrientation portrait = PageOrientation::Portrait;
    constexpr PageOrientation landscape = PageOrientation::Landscape;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. The portrait given for Stammdaten_Maschinen and Stammdaten_Maschinen_Detail does not
    // survive settingsFor(), because their last flag brings landscape.
    static const QList<Source> sources{
        {u"userlist"_s, u"VARENO®-Software"_s, A, fixed, landscape},
        {u"AuftragsDB"_s, u"VARENO_C100_Config_project_data"_s, B, system, portrait},
        {u"BaugruppenDB"_s, u"VARENO_C101_Config_structural_units"_s, B, system, portrait},
        {u"C200_FTConfig_CFG"_s, u"VARENO_C200_Main_Config"_s, B, system, portrait},
        {u"Grunddaten"_s, u"VARENO®-ZUNTAR-FT_SETUP_Variant_description"_s, A, system, portrait},
        {u"Maschinenauswahl"_s, u"VARENO_Config_injection_molding"_s, B, system, portrait},
        {u"Sonderkosten"_s, u"VARENO®-Software"_s, A, fixed, portrait},
        {u"Entwicklung"_s, u"VARENO®-Software"_s, A, fixed, portrait},
        {u"Werkzeug"_s, u"VARENO®-Software"_s, A, fixed, portrait},
        {u"Stammdaten"_s, Setup, C, fixed, landscape, true, true},
        {u"Stammdaten_Maschinen"_s, Setup, C, system, portrait, true, true},
        {u"Stammdaten_Maschinen_Detail"_s, Setup, C, system, portrait, true, true},
        {u"Dialogtexte"_s, u"VARENO®-Software-Individual-Dialog"_s, A, system, portrait},
    };
    return sources;
}

std::optional<Source> find(const QString &key)
{
    for (const Source &s : all()) {
        if (s.key == key)
            return s;
    }
    return std::nullopt;
}

QString dateText(const QDateTime &time, DateForm form)
{
    // MM is the month here, while mm stands for the minutes in timeText().
    if (form == DateForm::Fixed)
        return time.toString(u"MM-dd-yyyy"_s);
    return QLocale::system().toString(time.date(), QLocale::ShortFormat);
}

QString timeText(const QDateTime &time, DateForm form)
{
    if (form == DateForm::Fixed)
        return time.toString(u"HH:mm:ss"_s);
    return QLocale::system().toString(time.time(), QLocale::ShortFormat);
}

QString headerText(HeaderForm form, DateForm dateForm, const HeaderValues &v)
{
    const QString date = dateText(v.time, dateForm);
    const QString time = timeText(v.time, dateForm);
    const QString head = u"/fn\"Arial\" /fz\"12\"/fb1/l"_s;
    // Ends the first line and adds three: a blank one, the title and another blank one. The parser
    // drops the lone space after /l, yet each of these lines keeps 11 points, which is 264 twips.
    // Naming the font again ends the bold set by head.
    const QString tail = u"/rSeite /p"_s + u"/n/fn\"Arial\" /fz\"11\"/l "_s + u"/n"_s + v.title +
                         u"/n/fn\"Arial\" /fz\"11\"/l "_s;
    switch (form) {
    case HeaderForm::A:
        return head + u"VARENO®//ZUNTAR//"_s + v.version + u"// "_s + v.firm + u"  "_s +
               v.department + u" "_s + date + u" // "_s + time + tail;
    case HeaderForm::B:
        return head + u"VARENO®|ZUNTAR-"_s + v.version + u" | "_s + date + u" | "_s + time + tail;
    case HeaderForm::C:
        return head + u"VARENO®//ZUNTAR//"_s + v.version + u"// "_s + date + u" // "_s + time +
               tail;
    }
    return {};
}

PrintSettings settingsFor(const Source &source, const HeaderValues &values,
                          const QString &jobNameSuffix)
{
    PrintSettings s;
    s.jobName = source.jobName + jobNameSuffix;
    s.headerText = headerText(source.form, source.dateForm, values);
    s.orientation = source.orientation;
    // Must follow the orientation above, which it overrides with landscape.
    if (source.setAtPrintKey)
        applyPrintKeyLayout(s);
    return s;
}

void applyPrintKeyLayout(PrintSettings &s)
{
    // The bottom margin is left as it was: 350 twips when called from settingsFor().
    s.margins.top = 288;
    s.margins.left = 288;
    s.margins.right = 288;
    s.orientation = PageOrientation::Landscape;
}

} // namespace PrintSources
