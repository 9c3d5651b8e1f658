#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// Per-user and workstation settings file shared with the calculation program
// (VQ_INIT\USER\<user>.cfi). Dialogsprache and Firmenordner live in
// FolderSettings, the font size, edit mode, colour switch, window arrangement and
// PDF viewer path in TableLayoutSettings; the file holds them too. The values
// here are those of a new user's file. Index 0 of the arrays is unused, except
// for DBLayout[0], the column sizing mode held in memory only.
struct UserSettings
{
    static constexpr int FolderCount = 11;       // Firmenordner 1..11
    static constexpr int ProjectFieldCount = 30; // ProjektDBEingabe per folder
    static constexpr int SammelSpaltenCount = 6;

    double BenutzerKalkulationsbasis = 100;
    qint16 Wissenbasis = 1;
    qint16 AnzeigeKopfzeile = 0;
    qint16 FlagSchussProStunde = 0; // 1 = shots per hour, 0 = cycle time
    std::array<QString, 3> Firmenkopfzeile{QString(), QStringLiteral("Firma"),
                                           QStringLiteral("Abteilung")};
    QString ZuletztBearbeitetesProjekt;
    qint16 Toolbarsize30 = 1; // 1 = 30 x 30 toolbar pictures
    QString WordPfad =
        QStringLiteral("C:\\Program Files (x86)\\Microsoft Office\\root\\Office16\\winword.exe");
    QString ExcelPfad =
        QStringLiteral("C:\\Program Files (x86)\\Microsoft Office\\root\\Office16\\excel.exe");
    QString PowerPointPfad =
        QStringLiteral("C:\\Program Files (x86)\\Microsoft Office\\root\\Office16\\powerpnt.exe");
    QString OutlookPfad =
        QStringLiteral("C:\\Program Files (x86)\\Microsoft Office\\root\\Office16\\outlook.exe");
    QString TrennzeichenWordSteuersatz = QStringLiteral(",");

    std::array<qint16, 41> LayoutFlagsErgebnis = filled<41>(1);
    std::array<qint16, 41> LayoutFlagsErgebnis2 = filled<41>(1);
    std::array<qint16, 21> ComponentsOptions = filled<21>(1);
    std::array<qint16, 21> LayoutFlagsGesamt = filled<21>(1);
    std::array<qint16, 21> LayoutFlagsBaugruppen = filled<21>(1);
    qint32 ZuletztGeoeffneteBaugruppe = 0;
    std::array<qint16, 21> DBLayout{}; // [0]: column sizing of the master data grids

    // The project folder blocks, one per Firmenordner.
    std::array<QString, FolderCount + 1> ProjektVerzeichnis{};
    std::array<QString, FolderCount + 1> ZuletztGeoeffnetesProjekt{};
    std::array<QString, FolderCount + 1> Kopfinfo{};
    std::array<QString, FolderCount + 1> LetzteProjektnummer{};
    std::array<std::array<QString, ProjectFieldCount + 1>, FolderCount + 1> ProjektDBEingabe{};

    std::array<qint16, 15> EinBlattLayout = filled<15>(1);

    // Sammelkalkulation: font size, alignment and column choice of the summary print.
    qint16 SammelkalkulationSchriftgroesse = 8;
    qint16 SammelkalkulationSchalter1 = 0;
    qint16 SammelkalkulationSchalter2 = 0;
    qint16 SammelkalkulationAusrichtung = 3;
    std::array<qint16, SammelSpaltenCount + 1> SammelkalkulationSpalte{0, 8, 9, 10, 11, 12, 13};
    qint32 SammelkalkulationGroesse1 = 10600;
    qint32 SammelkalkulationGroesse2 = 14800;
    qint16 SammelkalkulationAuswahl = 1;

    QString EndungWordSteuersatz = QStringLiteral(".dotx");
    QString LPProjektbild;
    QString LPProjektbildZusatz;

    // Not in the file: the block of the active folder, taken over after reading.
    QString AktuellesProjektverzeichnis;
    QString AktuellesProjekt;
    QString AktuelleKopfinfo;

private:
    template<std::size_t N> static constexpr std::array<qint16, N> filled(qint16 value)
    {
        std::array<qint16, N> a{};
        for (std::size_t i = 1; i < N; ++i)
            a[i] = value;
        return a;
    }
};
