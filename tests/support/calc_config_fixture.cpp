/*
 * Copies the golden configuration files into a temporary root on construction and lets a test
 * read, change or remove the copies. Files are addressed by number: the number gives a bare file
 * name, which is put behind the golden folder or the test's data folder. Edits therefore reach the
 * copies and not the golden files.
 */
#include "support/calc_config_fixture.h"

#include "calcconfig/calc_config_files.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

QString fileName(int number)
{
    // The relative path is split at backslashes; section -1 takes what follows the last one, or
    // the whole path when it has none.
    return CalcConfigFiles::relativePath(number).section(u'\\', -1);
}

QString relative(int number)
{
    return u"VQ_FIRM01/firmdata/"_s + fileName(number);
}

} // namespace

CalcConfigFixture::CalcConfigFixture()
{
    for (const int number : CalcConfigFiles::Numbers)
        m_root.writeBytes(relative(number), readFileBytes(goldenPath(number)));
}

QString CalcConfigFixture::goldenPath(int number)
{
    return QStringLiteral(FT_TEST_DATA_DIR "/calcconfig/golden/") + fileName(number);
}

DataPaths CalcConfigFixture::paths() const
{
    DataPaths paths;
    paths.DataPath = m_root.dataPath();
    paths.FirmFolder = paths.DataPath + u"VQ_FIRM01"_s;
    return paths;
}

DialogTexts CalcConfigFixture::questionTexts()
{
    DialogTexts texts;
    texts.setText(u"A01"_s, 53, u"Hinweis"_s);
    texts.setText(u"A01"_s, 60, u"Datei fehlt:"_s);
    texts.setText(u"A01"_s, 61, u"Ordner 1 laden?"_s);
    texts.setText(u"A01"_s, 62, u"Ordner fehlt:"_s);
    return texts;
}

QStringList CalcConfigFixture::lines(int number) const
{
    return m_root.readLines(relative(number));
}

void CalcConfigFixture::setLines(int number, const QStringList &lines) const
{
    m_root.writeLines(relative(number), lines);
}

void CalcConfigFixture::setLine(int number, int line, const QString &text) const
{
    QStringList all = lines(number);
    all[line - 1] = text;
    setLines(number, all);
}

void CalcConfigFixture::removeFile(int number) const
{
    QFile::remove(path(number));
}

QString CalcConfigFixture::path(int number) const
{
    return m_root.file(relative(number));
}
