#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// Table layout and view settings of the configuration module (VQ_INIT\USER\config.cfi):
// grid font size, edit mode, colours, window arrangement, PDF viewer, column
// layouts of the master data tables and the bulk update defaults. The first five
// fields are also written to the per-user settings file. Index 0 of the arrays is unused.
struct TableLayoutSettings
{
    static constexpr int SlotCount = 16; // 1..15 master data tables, 16 machine cost list
    static constexpr int MachineCostSlot = 16;
    static constexpr int ColumnCount = 30; // columns per slot
    // The master data windows keep the widths of their first 29 columns;
    // the 30th place of a slot stays as read.
    static constexpr int StoredWidthColumns = 29;
    static constexpr int AutowertCount = 15;

    qint16 Schriftgroesse = 1;      // grid font: 0 = 8 pt, 1 = 10 pt, 2 = 12 pt
    qint16 TabellenEditierMode = 2; // always 2 after reading
    qint16 Hintergrundfarbe = 1;    // 1 = colours on, 0 = base colour only
    qint16 Fensteranordnung = 2;    // 0 off, 1 top left, 2 maximal
    QString AcrobatPfad =
        QStringLiteral("C:\\Program Files (x86)\\Adobe\\Acrobat Reader DC\\Reader\\AcroRd32.exe");

    std::array<double, SlotCount + 1> TabellenLayoutSplitter{};
    std::array<std::array<double, ColumnCount + 1>, SlotCount + 1> TabellenLayoutBreite{};
    std::array<std::array<qint16, ColumnCount + 1>, SlotCount + 1> TabellenLayoutPosition{};

    // Bulk update defaults; a value read as 0 takes its default.
    static constexpr std::array<float, AutowertCount + 1> C310Defaults{
        0, 12, 8, 6, 4, 2, 1700, 3400, 5100, 6000, 7000, 8.5f, 3.5f, 3.1f, 0.09f, 3.4f};
    std::array<float, AutowertCount + 1> C310Autowerte = C310Defaults;
};
