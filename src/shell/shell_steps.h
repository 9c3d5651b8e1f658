#pragma once

#include "store/write_result.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct ShellContext;
struct ProgramState;
class DialogTexts;
struct FolderSettings;

// The widget-free steps of the login and the start menu.

// The data root information of the login: the root, an empty line and
// A01/72; without a data root an empty line and A01/71.
QString PfadInfoText(const QString &dataPath, const DialogTexts &texts);
QString PfadInfoCaption(const DialogTexts &texts);

// Makes the folder of folder.Firmenordner active and reads its basic
// configuration; when the reader asks to fall back, folder 2 is made active
// and read instead (once).
void ActivateAndReadConfig(ShellContext &ctx);

// What follows an accepted password: folder 2 active with its basic
// configuration, the dialog texts read again and the table layout settings;
// a Jet database at one of the folder's database paths is offered for
// conversion.
void CompleteLogin(ShellContext &ctx);

// Start menu: the data folder of list entry (0 = VQ_SAMPLES) becomes active,
// its configuration, the dialog texts and field labels are read; the labels
// in use are those of the folder's file 04 where it holds them. A Jet
// database at one of the folder's database paths is offered for conversion.
void ChooseDataFolder(ShellContext &ctx, int entry);

// Start menu: entry 0 German, 1 English; the folder configuration is written
// and the texts of the language are read; a failed write is told. The labels
// in use stay those of the folder's file 04.
WriteResult ChooseLanguage(ShellContext &ctx, int entry);

// The eleven entries of the folder list (entry = Firmenordner - 1).
QStringList FolderListEntries(const DialogTexts &texts, const FolderSettings &folder);

// One row of the start menu's status grid (grid rows 2 to 10).
struct StatusRow
{
    QString text;
    std::optional<bool> checked;         // empty: the box keeps its state
    std::optional<QColor> rowBackground; // the whole row
    std::optional<QColor> boxBackground; // the check box cell only
};

QList<StatusRow> StartMenuStatusRows(const ShellContext &ctx);

// Help pages of the start menu.
QString StartMenuHelpPage(const ProgramState &program);
QString HelpIndexPage(const ProgramState &program);
