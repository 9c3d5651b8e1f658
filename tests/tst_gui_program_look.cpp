// The program's picture and the look every window shares: the icon the
// program shows is the one its drawing makes, pixel for pixel, in each size,
// and the menu bar stays inside the main window.

#include "shell/ui/program_look.h"
#include "support/started_program.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QTest>

class TestGuiProgramLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ApplyProgramLook(); }

    void iconShowsTheDrawnPicture_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : kProgramIconSizes)
            QTest::addRow("%dpx", size) << size;
    }

    void iconShowsTheDrawnPicture()
    {
        QFETCH(int, size);
        const QImage shown = ProgramIcon()
                                 .pixmap(QSize(size, size))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage drawn =
            DrawProgramIcon(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown.size(), QSize(size, size));
        QCOMPARE(shown, drawn);
        // The letters are there: white pixels inside the dark square.
        int white = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                white += qRed(shown.pixel(x, y)) > 0xC0 && qAlpha(shown.pixel(x, y)) == 0xFF;
        QVERIFY2(white >= size, qPrintable(QStringLiteral("%1 white pixels").arg(white)));
        QCOMPARE(QColor(shown.pixel(1, size / 2)), QColor(0x1F, 0x3A, 0x60));
    }

    void applicationIconHasEverySize()
    {
        QList<QSize> expected;
        for (const int size : kProgramIconSizes)
            expected << QSize(size, size);
        QCOMPARE(QApplication::windowIcon().availableSizes(), expected);
    }

    void menuBarStaysInTheMainWindow()
    {
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
        StartedProgram started;
        started.installDataRoot();
        started.start();
        QMenuBar *bar = started.form->menuBar();
        QVERIFY(!bar->isNativeMenuBar());
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->window(), started.form.get());
        QVERIFY(bar->height() > 0);
    }
};

QTEST_MAIN(TestGuiProgramLook)
#include "tst_gui_program_look.moc"
