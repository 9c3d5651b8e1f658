#pragma once

#include <QString>

// What poppler's pdftotext and pdfinfo read from a PDF file (empty when the
// tool failed).
QString pdfText(const QString &pdf, bool layout = true);
// The value of a pdfinfo line ("Pages", "Page size").
QString pdfInfo(const QString &pdf, const QString &field);
