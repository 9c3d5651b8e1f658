#pragma once

#include "print/print_settings.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The printable grids by their print key: job name, header form and date
// form. The editors give the title line, which comes from the dialog texts.
namespace PrintSources {

// A: product, version, firm and department; B: product and version with
// bars; C: product and version without the firm.
enum class HeaderForm { A, B, C };
// Fixed: mm-dd-yyyy and hh:mm:ss (24 h); System: the system's short forms.
enum class DateForm { Fixed, System };

struct Source
{
    QString key;
    QString jobName; // the master-data sources add their table's name
    HeaderForm form;
    DateForm dateForm;
    PageOrientation orientation;
    // The page setup's margins and orientation apply (all sources do, see
    // the comment in print_sources.cpp).
    bool takesPageSetup = true;
    // Job name and header are given at the print key, with margins top, left
    // and right of 288 twips and landscape (the master-data sources).
    bool setAtPrintKey = false;
};

const QList<Source> &all();
std::optional<Source> find(const QString &key);

// What a header shows besides its title.
struct HeaderValues
{
    QString version; // "CFG 2.99.10"
    QString firm;    // first firm header line of the user settings
    QString department;
    QString title;
    QDateTime time;
};

QString dateText(const QDateTime &time, DateForm form);
QString timeText(const QDateTime &time, DateForm form);
// The header text in the header codes of a form.
QString headerText(HeaderForm form, DateForm dateForm, const HeaderValues &values);

// The print settings a grid of that source gets when it is built: defaults,
// job name and header (abortMessage overrides the default where the source
// has its own, as the user list does).
PrintSettings settingsFor(const Source &source, const HeaderValues &values,
                          const QString &jobNameSuffix = {});

// The master-data sources' layout at the print key.
void applyPrintKeyLayout(PrintSettings &settings);

} // namespace PrintSources
