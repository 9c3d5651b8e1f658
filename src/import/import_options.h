#pragma once

#include <QDate>
#include <QString>

// The switches of one import run, as the import window sets them.
class DialogTexts;

struct ImportOptions
{
    bool removeSortCharacter = false;          // the key loses its first character
    bool costBasisOverride = false;            // packaging and additional parts take costBasis
    QString costBasis = QStringLiteral("100"); // the cost basis given for them
    bool extraFields = false;                  // long workbook with fields 11 to 27
    QDate today = QDate::currentDate();        // the date of a workbook row without one
    // The texts the import report is written in (the dialog language of the
    // window); none: the built-in English ones.
    const DialogTexts *reportTexts = nullptr;
};
