#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// Every caption, label, tooltip and message, addressed by section and entry
// ("A01", 53). Looking up an entry that was not read gives an empty text.
//
// Sections are named after their file ("C00", "A01", "layout", ...), with
// these names for the lists of the files that hold more than one list:
//   "FTConfig", "FTConfig2" ... "FTConfig5"    the five item lists of FTConfig
//   "ftdial_1"                                 first list of ftdial_1 (1 ... 24)
//   "ftdial_1_2" ... "ftdial_1_7"              its lists 2 to 7
//   "ftdial_2", "ftdial_2_2" ... "ftdial_2_8"  the eight lists of ftdial_2
//   "ftdial_2_order_1" / "ftdial_2_order_2"    first and second lines of the 28
//                                              default text pairs of the order data fields
//   "ftdial_2_assembly_1" / "_2"               the same for the 19 assembly data pairs
//   "layout_38_53", "layout_75_84"             copies of layout/38 ... /53 and
//                                              layout/75 ... /84 as lists from entry 1
//   "R210_search"                              the four fixed search texts, 1 ... 4
// The two-index sections E150_Info_2 and E150_Info_4 are tables of cells.
class DialogTexts
{
public:
    QString text(const QString &section, int entry) const;
    void setText(const QString &section, int entry, const QString &text);
    bool contains(const QString &section, int entry) const;

    // Cells of the two-index sections; cell (row, column).
    QString cellText(const QString &section, int row, int column) const;
    void setCellText(const QString &section, int row, int column, const QString &text);

    // Entries first ... last of a section as a list (missing entries empty).
    QStringList list(const QString &section, int first, int last) const;

    struct TextPair
    {
        QString first;
        QString second;
    };
    // Default text pair i (1 ... 28) of the order data fields.
    TextPair orderDataDefault(int i) const;
    // Default text pair j (1 ... 19) of the assembly data fields.
    TextPair assemblyDataDefault(int j) const;

    // The entry numbers of a section, ascending; the cells of a two-index
    // section as (row, column), ascending.
    QList<int> entries(const QString &section) const;
    QList<QPair<int, int>> cells(const QString &section) const;

    // Names of the sections that hold at least one entry or cell, sorted.
    QStringList sections() const;
    void clear();

    // {"C00": {"1": "...", ...}, "E150_Info_2": {"row,column": "...", ...}, ...}
    QJsonObject toJson() const;

private:
    QHash<QString, QHash<int, QString>> m_sections;
    QHash<QString, QHash<QPair<int, int>, QString>> m_cells;
};
