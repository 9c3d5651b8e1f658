#pragma once

// The output of the Jet reader program (ftconfig-jetread), which reads a Jet
// (Access) database with libmdb in a process of its own, so that a damaged
// file cannot take the program down. Shared by the reader and the core's
// parser; plain C++ so that the reader needs no Qt.
//
// The output is a sequence of records, each
//     TAG LENGTH ':' PAYLOAD '\n'
// with a one-letter tag, the payload's length in decimal digits and exactly
// that many payload bytes. The records come in this order:
//     Header                      payload Version
//     Database                    "<jet version> <code page> <page size> <file size>"
//     then per user table:
//       Table                     its name in UTF-8
//       Column ...                "<type> <size> <precision> <scale> <name>"
//       Row value... ...          one Row per record, then one value per column
//       TableEnd                  "<rows read> <rows the table definition counts>"
//     LibraryMessage ...          what the library wrote to standard error
//     End                         payload a status word
// Only the status Read comes after tables. Text is UTF-8, converted by the
// library from the file's code page (Jet 3) or from Unicode (Jet 4 and later).
namespace JetReaderFormat {

inline constexpr char Version[] = "ftconfig-jetread 1";

inline constexpr char Header = 'F';
inline constexpr char Database = 'J';
inline constexpr char Table = 'T';
inline constexpr char Column = 'C';
inline constexpr char Row = 'R';
inline constexpr char TableEnd = 'E';
inline constexpr char LibraryMessage = 'L';
inline constexpr char End = 'Z';

// Values, by the column's type.
inline constexpr char NullValue = 'n'; // no payload (an empty text reads as null too)
inline constexpr char BoolValue = 'b'; // "1" yes, "0" no
inline constexpr char IntValue = 'i';  // decimal digits with an optional '-'
inline constexpr char MoneyValue =
    'm'; // whole ten-thousandths, decimal digits with an optional '-'
inline constexpr char SingleValue = 'f';  // shortest text that reads back as the same float
inline constexpr char DoubleValue = 'd';  // shortest text that reads back as the same double
inline constexpr char DateValue = 't';    // the stored double: days since 1899-12-30, as 'd'
inline constexpr char TextValue = 's';    // UTF-8
inline constexpr char CutTextValue = 'c'; // UTF-8, cut at the reader's buffer size
inline constexpr char BytesValue = 'x';   // the bytes as stored (binary and OLE objects)
inline constexpr char OtherValue = 'o';   // the library's text form (decimal, replication id)
inline constexpr char BadValue = 'e';     // a value the reader could not take; payload why

// Column types as libmdb numbers them.
enum ColumnType : int {
    Bool = 0x01,
    Byte = 0x02,
    Int = 0x03,
    LongInt = 0x04,
    Money = 0x05,
    Float = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0a,
    Ole = 0x0b,
    Memo = 0x0c,
    RepId = 0x0f,
    Numeric = 0x10,
    Complex = 0x12,
};

// The status words of the End record.
inline constexpr char StatusRead[] = "read";
inline constexpr char StatusNotJet[] = "not-jet";        // not a file the library reads
inline constexpr char StatusUnreadable[] = "unreadable"; // cannot be opened for reading
inline constexpr char StatusNoCatalog[] = "no-catalog";  // the table list cannot be read

// Arguments: the database's path.
inline constexpr int ArgumentCount = 1;

} // namespace JetReaderFormat
