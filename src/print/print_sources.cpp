/*
 * Builds the print settings of a grid from its source description and the current header values.
 * settingsFor starts from the defaults, has headerText assemble the coded header with date and
 * time in the source's form, and lets the print key layout override last.
 */
#include "print/print_sources.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace PrintSources {

QString dateText(const QDateTime &time, DateForm form)
{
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
    // Ends the first line with the right-aligned page number, then puts the title on a later line.
    // Each new font name also switches off the bold that head turned on.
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
    // Must follow the orientation above, because this layout forces landscape whatever the source
    // says.
    if (source.setAtPrintKey)
        applyPrintKeyLayout(s);
    return s;
}

void applyPrintKeyLayout(PrintSettings &s)
{
    // The bottom margin is left alone, so settings fresh from settingsFor keep their default of
    // 350 twips.
    s.margins.top = 288;
    s.margins.left = 288;
    s.margins.right = 288;
    s.orientation = PageOrientation::Landscape;
}

} // namespace PrintSources
