// Run by the build: draws the program's picture in each of its sizes and
// writes the pixels as a C++ header that the program shows as they are, so
// that starting it paints nothing and needs no fonts for its icon.
//
//   ftconfig-icon-pictures OUTPUT.h
#include "shell/ui/program_look.h"

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The build has no display; fonts come from fontconfig all the same.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ftconfig-icon-pictures OUTPUT.h\n");
        return 2;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "ftconfig-icon-pictures: %s cannot be written\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Made by ftconfig-icon-pictures from DrawProgramIcon: do not edit.\n"
           "#pragma once\n\n#include <cstdint>\n\n";
    QStringList names;
    for (const int size : kProgramIconSizes) {
        const QImage picture =
            DrawProgramIcon(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QString name = QStringLiteral("kProgramIconPixels%1").arg(size);
        names << name;
        out << "static const std::uint32_t " << name << "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
            out << "\n   ";
            for (int x = 0; x < size; ++x)
                out << " 0x" << QString::number(line[x], 16).rightJustified(8, u'0') << ',';
        }
        out << "\n};\n";
    }
    out << "\n// In the order of kProgramIconSizes.\nstatic const std::uint32_t *const "
           "kProgramIconPixels[] = {"
        << names.join(u", ") << "};\n";
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit()) {
        std::fprintf(stderr, "ftconfig-icon-pictures: %s could not be written whole\n", argv[1]);
        return 1;
    }
    return 0;
}
