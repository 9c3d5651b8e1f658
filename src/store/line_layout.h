#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

class LegacyTextReader;

// A fixed line layout of a shared text file, written once as data: each
// descriptor is one line of the file, saying what is written there and how it
// is read back. One reader and one writer walk every layout.
namespace LineLayout {

enum class Write {
    Fixed,      // the descriptor's text as it stands (comment lines, constant lines)
    Quoted,     // the value's text in double quotes
    BareText,   // the text exactly as held
    BareNumber, // the number's text without quotes
};

enum class Read {
    Skip,    // read the line and discard it
    Line,    // the whole line, one pair of surrounding quotes removed
    LineRaw, // the whole line exactly as it stands
    Item,    // the first item; a number setting keeps its value when it holds none
    Number,  // the first item's leading number; no number reads as 0
    NotRead, // the reader stops before this line (closing lines never read)
};

// The setting a line belongs to. The number type decides how it is written
// (15 significant digits for double, 7 for single) and read (integers round
// half to even and keep their value when out of range).
using FieldRef = std::variant<std::monostate, QString *, double *, float *, qint16 *, qint32 *>;

struct Line
{
    QString text;     // Fixed lines: the text written
    FieldRef field{}; // value lines: the setting
    Write write = Write::Fixed;
    Read read = Read::Skip;
    QString name;    // setting name for dumps, "" for comment lines
    int index = -1;  // first index of an indexed setting, -1 when scalar
    int index2 = -1; // second index of a two-index setting
    // Value lines: text written before the value ("folder 01: "). The reader
    // drops as many leading characters, whatever they are; a line shorter
    // than the prefix is read whole.
    QString prefix;
};

using Layout = QList<Line>;

// Helpers that read like the layout tables.
Line comment(const QString &text);
Line fixed(const QString &text, Read read = Read::Skip);
Line value(const QString &name, FieldRef field, Write write, Read read, int index = -1,
           int index2 = -1);

// The text written for one line.
QString lineText(const Line &line);
QStringList write(const Layout &layout);

// Reads every line of the layout from the reader. A failing step keeps its
// setting and reading goes on; a file that ends early leaves the rest unchanged.
void read(LegacyTextReader &reader, const Layout &layout);
void readLine(const Line &line, const QString *text);

// Every named setting of the layout, arrays for indexed ones.
QJsonObject toJson(const Layout &layout);

} // namespace LineLayout
