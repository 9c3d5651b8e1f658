#pragma once

#include <QString>

// The preview's zoom list: fixed percentages, page width, page height, whole
// page and the several-pages views. The index is PrintJob's zoomIndex.
namespace PreviewZoom {

enum class Mode { Percent, PageWidth, PageHeight, WholePage, SeveralPages };

struct Entry
{
    Mode mode = Mode::Percent;
    int percent = 100;
    int across = 1; // pages side by side
    int down = 1;

    int pagesPerScreen() const { return across * down; }
};

inline constexpr int Count = 14;
inline constexpr int HundredPercent = 2;
inline constexpr int WholePage = 9;

// Index 0 … 13; another index gives nothing (the display stays).
bool isValid(int index);
Entry entry(int index);
// The list text: "200%" … "10%" for the percentages, else the dialog text
// layout/86 … layout/92 handed in as layoutText(n).
QString text(int index, const QString &layoutText);
// layout/n of the entries that have a dialog text; 0 for the percentages.
int layoutEntry(int index);

} // namespace PreviewZoom
