#pragma once

#include <QChar>
#include <QMetaType>
#include <QString>
#include <QStringList>

class QLocale;

// What a grid cell holds and how it is edited. The same description drives the
// grid's own cell model and the delegate, so a grid over a database table can
// give its columns the kinds the settings grids use.
enum class CellKind {
    Text,          // one-line edit, optional maximum length
    Integer,       // whole number
    Number,        // decimal number with its own separator characters
    CheckBox,      // value 0 or 1
    ComboBox,      // fixed items, value = 0-based index of the chosen item
    Button,        // a push button showing the cell's text
    StaticText,    // shown, never edited
    MultiLineText, // edit with line breaks, optional maximum length
};

// The separator characters of number cells. A grid declares them for its
// number cells (GridModel::setNumberSeparators), a cell may set its own; a
// null character stands for the user's (the locale's).
struct NumberSeparators
{
    QChar decimal;
    QChar thousands;

    // The characters of a locale (by default the user's).
    static NumberSeparators of(const QLocale &locale);

    friend bool operator==(const NumberSeparators &, const NumberSeparators &) = default;
};

struct CellType
{
    CellKind kind = CellKind::Text;
    int maxLength = 0;      // Text, MultiLineText: 0 = no limit
    int decimals = 2;       // Number
    bool thousands = false; // Number: show the thousands separator
    QChar decimalChar;      // Number, Integer: null = the grid's
    QChar thousandsChar;    // Number, Integer: null = the grid's
    double minimum = -1e15; // Number, Integer
    double maximum = 1e15;
    // Number, Integer: what the field behind the cell keeps. A field of whole
    // numbers takes no fraction; a single-precision field keeps seven
    // significant digits. A typed value the field would keep otherwise is
    // refused, never stored rounded.
    bool wholeNumbers = false; // Number
    int significantDigits = 0; // 0: what a double keeps
    QStringList items;         // ComboBox

    static CellType text(int maxLength = 0);
    static CellType multiLineText(int maxLength = 0);
    static CellType staticText();
    static CellType integer();
    static CellType number(int decimals, bool thousands = false, QChar decimalChar = {},
                           QChar thousandsChar = {});
    static CellType checkBox();
    // The type limited to what a field of the given kind keeps: its range, and
    // for single precision its seven significant digits.
    CellType forWholeField(double lowest, double highest) const;
    CellType forSingleField() const;
    // Items given as one text, separated by TAB characters.
    static CellType comboBox(const QString &tabSeparatedItems);
    static CellType comboBox(const QStringList &items);
    static CellType button();

    // The type with the given separators where the cell sets none.
    CellType withSeparators(const NumberSeparators &separators) const;
    // The separators in force: the cell's own, or the locale's where unset.
    QChar effectiveDecimalChar() const;
    QChar effectiveThousandsChar() const;

    // Whether the user may change the value (locking aside).
    bool isUserEditable() const { return kind != CellKind::StaticText; }
    bool isNumeric() const { return kind == CellKind::Number || kind == CellKind::Integer; }

    friend bool operator==(const CellType &, const CellType &) = default;
};

Q_DECLARE_METATYPE(CellType)
