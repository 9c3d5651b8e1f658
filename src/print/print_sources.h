#pragma once

#include "print/print_settings.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What a printable grid's print key stands for: job name, header form and
// date form. Each window declares its keys beside its grids; the editors give
// the title line, which comes from the dialog texts.
namespace PrintSources {

// A: product, version, firm and department; B: product and version with
// bars; C: product and version without the firm.
enum class HeaderForm { A, B, C };
// Fixed: mm-dd-yyyy and hh:mm:ss (24 h); System: the system's short forms.
enum class DateForm { Fixed, System };

// The job name the master-data sources share; they add their table's name.
inline const QString SetupJobName = QStringLiteral("VARENO®-Software_Setup_");

struct Source
{
    QString key;
    QString jobName; // the master-data sources add their table's name
    HeaderForm form;
    DateForm dateForm;
    PageOrientation orientation;
    // The page setup's margins and orientation apply. Every source takes
    // them, not only the six whose editors took them before: a user who sets
    // a margin sees it.
    bool takesPageSetup = true;
    // Job name and header are given at the print key, with margins top, left
    // and right of 288 twips and landscape (the master-data sources).
    bool setAtPrintKey = false;
    // The window prints in normal state at the top left with this width and
    // is maximised again afterwards (the user list, the order and assembly
    // data editors); 0 = as it stands.
    int printWidthTwips = 0;
    // ... keeping its own height (the user list) instead of the work area's.
    bool printKeepsHeight = false;
};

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
