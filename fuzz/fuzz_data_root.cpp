/*
 * Gives the fuzz targets one temporary folder per process, with a backslash-ended root for the
 * readers and native paths for writing the inputs.
 */
#include "fuzz_data_root.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir &rootDir()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort(); // a fuzzer without its files would only test refusals
    return dir;
}

} // namespace

namespace FuzzDataRoot {

const QString &dataPath()
{
    static const QString path = rootDir().path() + QLatin1Char('\\');
    return path;
}

QString file(const QString &relative)
{
    QString native = relative;
    // "VQ_INIT\folder.cfg" becomes VQ_INIT/folder.cfg below the root.
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    native = rootDir().path() + QLatin1Char('/') + native;
    QDir().mkpath(QFileInfo(native).absolutePath());
    return native;
}

void write(const QString &nativePath, const uint8_t *data, size_t size)
{
    // Truncating keeps the tail of a longer earlier input out; a short write aborts rather than
    // let a reader see part of the input.
    QFile f(nativePath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
}

void remove(const QString &nativePath)
{
    QFile::remove(nativePath);
}

} // namespace FuzzDataRoot
