#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads rich-text (RTF) pages, as the help pages are written, into a text
// document: paragraphs and their alignment, indents and spacing; bold, italic,
// underline, strike-out, font names and sizes, text and highlight colours;
// Windows-1252 bytes (\'xx), unicode characters (\uN with \ucN replacement
// skipping), tabs, line breaks and the common typographic symbols. Groups the
// reader does not show (font and style tables, document information,
// pictures, objects, fields' instructions, headers and footers, and every
// {\* ...} group) are skipped.
//
// Any input is safe: broken nesting, cut-off files and random bytes give some
// text or none, never a crash or a hang; reading time grows linearly with the
// input.
namespace RtfReader {

// Replaces the document's content with the page. Gives false, leaving the
// document as it was, when the data does not begin with "{\rtf".
bool read(const QByteArray &rtf, QTextDocument &document);

// Reads a page file by its local path; false (document unchanged) when the
// file cannot be read or is no RTF.
bool readFile(const QString &localPath, QTextDocument &document);

} // namespace RtfReader
