/*
 * Builds the line table of the per-user settings file and keeps the value rules that go with it.
 * userSettingsLayout ties each value line to a field of one of three settings objects, so reading
 * through the table fills those objects and writing through it takes their current values. After a
 * read, applyUserSettingsRules replaces unusable values, and takeActiveFolderProject then copies
 * the block of the active folder into the current project fields. That order matters because the
 * rules bring Firmenordner into range first. setUserSettingsDefaults supplies the starting values
 * when there is no file to read.
 */
#include "store/user_settings_layout.h"

#include "store/folder_settings.h"
#include "store/table_layout_settings.h"
#include "store/user_settings.h"

using LineLayout::comment;
using LineLayout::Read;
using LineLayout::Write;

namespace {

// A quoted number line, read as the leading number of its first item.
LineLayout::Line number(const QString &name, LineLayout::FieldRef field, int index = -1,
                        int index2 = -1)
{
    // Both indexes stay at -1 for a value that stands alone; array elements pass their position,
    // and project fields pass folder and field.
    return LineLayout::value(name, field, Write::Quoted, Read::Number, index, index2);
}

// A bare text line read whole, one pair of quotes removed.
LineLayout::Line text(const QString &name, QString *field, int index = -1)
{
    // Suits texts that may stand in quotes, such as the language: a line holding ".GER" in quotes
    // gives the bare .GER that the language rule compares with.
    return LineLayout::value(name, field, Write::BareText, Read::Line, index);
}

// A bare text line read whole, exactly as it stands.
LineLayout::Line rawText(const QString &name, QString *field, int index = -1, int index2 = -1)
{
    // Paths and project texts go this way, so blanks and quotes at the ends stay part of the
    // value. Where blanks must not count, applyUserSettingsRules trims them afterwards.
    return LineLayout::value(name, field, Write::BareText, Read::LineRaw, index, index2);
}

// Appends one line for each of the elements 1 to count. Element 0 never gets a line, so the array
// needs at least count + 1 elements: a count of 20 uses the indexes 1 to 20. A value kept in
// element 0, such as DBLayout[0], therefore stays out of the file.
template<std::size_t N>
void appendNumbers(LineLayout::Layout &layout, const QString &name, std::array<qint16, N> &values,
                   int count)
{
    for (int i = 1; i <= count; ++i)
        layout.append(number(name, &values[std::size_t(i)], i));
}

// Appends the block of one project folder: nine lines of headings and single values, then
// ProjectFieldCount input lines. The block has the same length for each folder, filled or not, so
// the lines after it keep their place.
void appendProjectBlock(LineLayout::Layout &layout, UserSettings &user, int ff)
{
    // The folder number is used directly as the array index, so ff = 1 reads and fills element 1
    // and element 0 has no block.
    const auto f = std::size_t(ff);
    // The folder number is padded to two digits: folder 3 gives "FF=03" and folder 11 gives
    // "FF=11".
    layout.append(comment(QStringLiteral("--------  Zuletzt geöffnetes Projektverzeichnis , FF=") +
                          QStringLiteral("%1").arg(ff, 2, 10, QLatin1Char('0')) +
                          QStringLiteral("-------")));
    layout.append(rawText(QStringLiteral("ProjektVerzeichnis"), &user.ProjektVerzeichnis[f], ff));
    layout.append(comment(QStringLiteral("--------Zuletzt geöffnetes Projekt -------")));
    layout.append(rawText(QStringLiteral("ZuletztGeoeffnetesProjekt"),
                          &user.ZuletztGeoeffnetesProjekt[f], ff));
    layout.append(comment(QStringLiteral("--------Kopfinfo -------")));
    layout.append(rawText(QStringLiteral("Kopfinfo"), &user.Kopfinfo[f], ff));
    layout.append(comment(QStringLiteral("-------- Letzte Projektnummer -------")));
    layout.append(rawText(QStringLiteral("LetzteProjektnummer"), &user.LetzteProjektnummer[f], ff));
    layout.append(
        comment(QStringLiteral("-------- project-DB: fields 2-30, input-content -------")));
    // These lines carry two indexes, first the folder and then the field, because one name covers
    // the fields of all the folders.
    for (int i = 1; i <= UserSettings::ProjectFieldCount; ++i)
        layout.append(rawText(QStringLiteral("ProjektDBEingabe"),
                              &user.ProjektDBEingabe[f][std::size_t(i)], ff, i));
}

} // namespace

// The table holds pointers to the fields and no copies of them. The three settings objects must
// therefore stay alive and in place for as long as the returned layout is used.
LineLayout::Layout userSettingsLayout(UserSettings &user, FolderSettings &folder,
                                      TableLayoutSettings &layout)
{
    UserSettings &u = user;
    TableLayoutSettings &t = layout;
    FolderSettings &f = folder;

    LineLayout::Layout l;
    // This only sets aside room for the expected number of lines; the length of the table comes
    // from the lines appended below.
    l.reserve(675);
    // The order of this chain is the order of the lines in the file. Inserting, removing or moving
    // an entry shifts the lines after it, and existing files would no longer match the table.
    l << comment(QStringLiteral("VARENO®/ Benutzer- /Arbeitsplatzkonfiguration"))
      << comment(QStringLiteral("VARENO®/ User and workstation pre settings"))
      << comment(QStringLiteral("Version 05_11_2022"))
      << comment(QStringLiteral("-------- Dialogsprache / dialog language"))
      << text(QStringLiteral("Dialogsprache"), &f.Dialogsprache)
      << comment(QStringLiteral(
             "-------- Kalkulationsbasis (z.B. EUR/100Teile) / calc base (EUR/100 parts)"))
      << number(QStringLiteral("BenutzerKalkulationsbasis"), &u.BenutzerKalkulationsbasis)
      << comment(QStringLiteral("-------- Wissenbasis"))
      << number(QStringLiteral("Wissenbasis"), &u.Wissenbasis)
      << comment(QStringLiteral("-------- Schriftgroesse / font size"))
      << number(QStringLiteral("Schriftgroesse"), &t.Schriftgroesse)
      << comment(QStringLiteral("-------- Tabellen-EditierMode"))
      << number(QStringLiteral("TabellenEditierMode"), &t.TabellenEditierMode)
      << comment(QStringLiteral("-------- Anzeige in der Kopfzeile / description in headline"))
      << number(QStringLiteral("AnzeigeKopfzeile"), &u.AnzeigeKopfzeile)
      << comment(QStringLiteral("-------- Flag: Firmenordner (1=VQ_SAMPLES, 2=VQ_FIRM01 ..11) / "
                                "Flag: connection to firm folder"))
      << number(QStringLiteral("Firmenordner"), &f.Firmenordner)
      << comment(QStringLiteral(
             "-------- Flag: Schuß/Std.=1 oder Zykluszeit=0 / flag: shot/h=1 or Cycle time=0 "))
      << number(QStringLiteral("FlagSchussProStunde"), &u.FlagSchussProStunde)
      << comment(QStringLiteral("-------- Drucker: Firmenkopfzeilen / printer: firm headlines"))
      << text(QStringLiteral("Firmenkopfzeile"), &u.Firmenkopfzeile[1], 1)
      << text(QStringLiteral("Firmenkopfzeile"), &u.Firmenkopfzeile[2], 2)
      << comment(QStringLiteral("-------- Zuletzt bearbeitetes Projekt / last project"))
      << text(QStringLiteral("ZuletztBearbeitetesProjekt"), &u.ZuletztBearbeitetesProjekt)
      << comment(QStringLiteral("-------- Hintergrundfarbe ein=1/aus(grau)=0"))
      << number(QStringLiteral("Hintergrundfarbe"), &t.Hintergrundfarbe)
      << comment(QStringLiteral("-------- Fensteranordnung aus=0/oben links=1/maximal=2"))
      << number(QStringLiteral("Fensteranordnung"), &t.Fensteranordnung)
      << comment(QStringLiteral("-------- Toolbarsize30 aus=0 (20x20)/ein=1 (30x30)"))
      << number(QStringLiteral("Toolbarsize30"), &u.Toolbarsize30)
      << comment(QStringLiteral("-------- Acrobat-Pfad / path"))
      << rawText(QStringLiteral("AcrobatPfad"), &t.AcrobatPfad)
      << comment(QStringLiteral("-------- MS-Word-Pfad / path"))
      << rawText(QStringLiteral("WordPfad"), &u.WordPfad)
      << comment(QStringLiteral("-------- MS-EXCEL-Pfad / path"))
      << rawText(QStringLiteral("ExcelPfad"), &u.ExcelPfad)
      << comment(QStringLiteral("-------- MS-PowerPoint-Pfad / path"))
      << rawText(QStringLiteral("PowerPointPfad"), &u.PowerPointPfad)
      << comment(QStringLiteral("-------- MS-Outlook-Pfad / path"))
      << rawText(QStringLiteral("OutlookPfad"), &u.OutlookPfad)
      << comment(QStringLiteral("-------- Trennzeichen für Word-Steuersatz --------"))
      << rawText(QStringLiteral("TrennzeichenWordSteuersatz"), &u.TrennzeichenWordSteuersatz)
      << comment(QStringLiteral("-------- Layout-Flags (Ergebnis-Tabelle) / (result table)"));
    // Both groups of 40 flags stand under the one heading above them, so no comment line separates
    // the first group from the second.
    appendNumbers(l, QStringLiteral("LayoutFlagsErgebnis"), u.LayoutFlagsErgebnis, 40);
    appendNumbers(l, QStringLiteral("LayoutFlagsErgebnis2"), u.LayoutFlagsErgebnis2, 40);
    l << comment(QStringLiteral("-------- components options"));
    appendNumbers(l, QStringLiteral("ComponentsOptions"), u.ComponentsOptions, 20);
    l << comment(QStringLiteral("-------- Layout-Flags (Gesamt-Tabelle)"));
    appendNumbers(l, QStringLiteral("LayoutFlagsGesamt"), u.LayoutFlagsGesamt, 20);
    l << comment(QStringLiteral("-------- Layout-Flags (Baugruppen-Tabelle)"));
    appendNumbers(l, QStringLiteral("LayoutFlagsBaugruppen"), u.LayoutFlagsBaugruppen, 20);
    // The CAD zoom factor is not kept: always an empty quoted text, discarded on reading.
    l << comment(QStringLiteral("--------  CAD: Zoom-Faktor -------"))
      << LineLayout::fixed(QStringLiteral("\"\""))
      << comment(QStringLiteral("--------  Zuletzt geöffnete Baugruppe -------"))
      << number(QStringLiteral("ZuletztGeoeffneteBaugruppe"), &u.ZuletztGeoeffneteBaugruppe)
      << comment(QStringLiteral("--------  DB-Layout -------"));
    appendNumbers(l, QStringLiteral("DBLayout"), u.DBLayout, 20);
    // Blocks are appended for all the folders, not just the active one, so the last project of
    // each folder is kept when the user changes folders.
    for (int ff = 1; ff <= UserSettings::FolderCount; ++ff)
        appendProjectBlock(l, u, ff);
    l << comment(QStringLiteral("--------  1-Blatt -Layout -------"));
    appendNumbers(l, QStringLiteral("EinBlattLayout"), u.EinBlattLayout, 14);
    l << comment(QStringLiteral("--------  Sammelkalkulation: Schriftgoesse & Ausrichtung & "
                                "Spaltenauswahl -------"))
      << number(QStringLiteral("SammelkalkulationSchriftgroesse"),
                &u.SammelkalkulationSchriftgroesse)
      << number(QStringLiteral("SammelkalkulationSchalter1"), &u.SammelkalkulationSchalter1)
      << number(QStringLiteral("SammelkalkulationSchalter2"), &u.SammelkalkulationSchalter2)
      << number(QStringLiteral("SammelkalkulationAusrichtung"), &u.SammelkalkulationAusrichtung);
    // The column values continue directly after the four numbers above and are followed by three
    // more, all under one heading.
    appendNumbers(l, QStringLiteral("SammelkalkulationSpalte"), u.SammelkalkulationSpalte,
                  UserSettings::SammelSpaltenCount);
    l << number(QStringLiteral("SammelkalkulationGroesse1"), &u.SammelkalkulationGroesse1)
      << number(QStringLiteral("SammelkalkulationGroesse2"), &u.SammelkalkulationGroesse2)
      << number(QStringLiteral("SammelkalkulationAuswahl"), &u.SammelkalkulationAuswahl)
      << comment(QStringLiteral("-------- Endung für Word-Steuersatz --------"))
      << rawText(QStringLiteral("EndungWordSteuersatz"), &u.EndungWordSteuersatz)
      << comment(QStringLiteral("-------- LP: Projektbild das zuletzt verwendet wurde --------"))
      << rawText(QStringLiteral("LPProjektbild"), &u.LPProjektbild)
      << rawText(QStringLiteral("LPProjektbildZusatz"), &u.LPProjektbildZusatz)
      << comment(QStringLiteral("--------End-----------------------------"));
    return l;
}

// Works in place on the values just read. Some rules test only one end of a range, so a value
// beyond the other end passes unchanged. Each replacement satisfies its own rule, so applying the
// rules again changes nothing more.
void applyUserSettingsRules(UserSettings &user, FolderSettings &folder, TableLayoutSettings &layout)
{
    UserSettings &u = user;
    TableLayoutSettings &t = layout;
    FolderSettings &f = folder;

    // The comparison is exact, including the leading dot and the capitals; ".eng" or an empty text
    // becomes ".GER".
    if (f.Dialogsprache != QLatin1String(".GER") && f.Dialogsprache != QLatin1String(".ENG"))
        f.Dialogsprache = QStringLiteral(".GER");
    // Only zero counts as not set here and in the next rule; other numbers are kept as read.
    if (u.BenutzerKalkulationsbasis == 0)
        u.BenutzerKalkulationsbasis = 100;
    if (u.Wissenbasis == 0)
        u.Wissenbasis = 1;
    // The edit mode is fixed, whatever the file says; the same holds for Toolbarsize30 below.
    t.TabellenEditierMode = 2;
    // An unusable folder number becomes 2, while a new user starts with folder 1 in
    // setUserSettingsDefaults. Later code uses this number as an array index, so it has to lie
    // between 1 and FolderCount.
    if (f.Firmenordner < 1 || f.Firmenordner > UserSettings::FolderCount)
        f.Firmenordner = 2;
    u.Toolbarsize30 = 1;
    // Trimming comes before the cut, so " ;x" gives ";" and not a blank. A text of blanks only
    // ends up empty.
    u.TrennzeichenWordSteuersatz = u.TrennzeichenWordSteuersatz.trimmed().left(1);

    // Starts at 1 because element 0 has no line in the file.
    for (std::size_t i = 1; i < u.EinBlattLayout.size(); ++i)
        if (u.EinBlattLayout[i] != 0 && u.EinBlattLayout[i] != 1)
            u.EinBlattLayout[i] = 0;

    // Values out of range do not go to the nearest limit: 0 becomes 8 and 15 becomes 12, while 1
    // and 14 are kept.
    if (u.SammelkalkulationSchriftgroesse < 1)
        u.SammelkalkulationSchriftgroesse = 8;
    else if (u.SammelkalkulationSchriftgroesse > 14)
        u.SammelkalkulationSchriftgroesse = 12;
    if (u.SammelkalkulationSchalter1 > 1)
        u.SammelkalkulationSchalter1 = 0;
    if (u.SammelkalkulationSchalter2 > 1)
        u.SammelkalkulationSchalter2 = 0;
    // Too large an alignment is cut to the highest value, unlike the two switches above, which
    // fall back to 0.
    if (u.SammelkalkulationAusrichtung > 3)
        u.SammelkalkulationAusrichtung = 3;
    // A column value of 7 or more falls back to the column's own number, so a 9 in column 3
    // becomes 3. Smaller values stay, even when two columns hold the same one.
    for (std::size_t k = 1; k < u.SammelkalkulationSpalte.size(); ++k)
        if (u.SammelkalkulationSpalte[k] >= 7)
            u.SammelkalkulationSpalte[k] = qint16(k);
    // The limit itself is accepted: 100 is kept and 99 becomes 10600. The second size works alike
    // with its own default.
    if (u.SammelkalkulationGroesse1 < 100)
        u.SammelkalkulationGroesse1 = 10600;
    if (u.SammelkalkulationGroesse2 < 100)
        u.SammelkalkulationGroesse2 = 14800;
    if (u.SammelkalkulationAuswahl < 0 || u.SammelkalkulationAuswahl > 3)
        u.SammelkalkulationAuswahl = 1;

    // These three were read as raw lines, so blanks around them are removed only here.
    u.EndungWordSteuersatz = u.EndungWordSteuersatz.trimmed();
    u.LPProjektbild = u.LPProjektbild.trimmed();
    u.LPProjektbildZusatz = u.LPProjektbildZusatz.trimmed();
}

// Copies values one way, from the block to the current fields; later changes to the current fields
// do not reach the block through this function.
void takeActiveFolderProject(UserSettings &user, const FolderSettings &folder)
{
    UserSettings &u = user;
    const qint16 ff = folder.Firmenordner;
    // With a folder number out of range nothing is copied and the previous current project stays.
    if (ff < 1 || ff > UserSettings::FolderCount)
        return;
    const auto i = std::size_t(ff);
    u.AktuellesProjektverzeichnis = u.ProjektVerzeichnis[i];
    u.AktuellesProjekt = u.ZuletztGeoeffnetesProjekt[i];
    u.AktuelleKopfinfo = u.Kopfinfo[i];
    // This replaces the value read from the file's single line for the last project, so the number
    // of the active folder wins.
    u.ZuletztBearbeitetesProjekt = u.LetzteProjektnummer[i];
}

// Resets the user settings completely, but in the other two objects only the fields that this file
// stores. Their remaining fields belong to other files and must keep their values.
void setUserSettingsDefaults(UserSettings &user, FolderSettings &folder,
                             TableLayoutSettings &layout)
{
    // The mode has to be saved before the assignment below replaces the whole object, and put back
    // after it.
    const qint16 sizingMode = user.DBLayout[0]; // held in memory only
    user = UserSettings{};
    user.DBLayout[0] = sizingMode;
    // A newly built object supplies the defaults, so they are defined in one place, with the type
    // itself.
    const TableLayoutSettings fresh;
    layout.Schriftgroesse = fresh.Schriftgroesse;
    layout.TabellenEditierMode = fresh.TabellenEditierMode;
    layout.Hintergrundfarbe = fresh.Hintergrundfarbe;
    layout.Fensteranordnung = fresh.Fensteranordnung;
    layout.AcrobatPfad = fresh.AcrobatPfad;
    folder.Firmenordner = 1;
}
