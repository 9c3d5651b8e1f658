#pragma once

#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "support/temp_root.h"

#include <QStringList>

// A data folder VQ_FIRM01 below a temporary root holding the golden
// configuration set, with helpers to change single lines before reading.
class CalcConfigFixture
{
public:
    CalcConfigFixture();

    const TempRoot &root() const { return m_root; }
    DataPaths paths() const;
    // Texts of the missing-file question: A01/53, A01/60, A01/61, A01/62.
    static DialogTexts questionTexts();

    // Lines of file n as it stands in the folder.
    QStringList lines(int number) const;
    void setLines(int number, const QStringList &lines) const;
    // Replaces line `line` (1-based) of file n.
    void setLine(int number, int line, const QString &text) const;
    void removeFile(int number) const;
    // The native path of file n.
    QString path(int number) const;
    static QString goldenPath(int number);

private:
    TempRoot m_root;
};
