// Every window, in German and in English, with the grid font at its smallest
// (8 pt) and its largest (12 pt) size: no heading, label, button or cell
// text is cut by the control that shows it.

#include "kit/child_window.h"
#include "shell/ui/program_look.h"
#include "support/clipped_texts.h"
#include "support/record_history_sample.h"
#include "support/started_program.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One window to check. The argument goes through walkArgument() together with the code before
// openWindow() gets it; entries that name none pass 0.
struct Opened
{
    QString code;
    int argument = 0;
};

const QList<Opened> &everyWindow()
{
    static const QList<Opened> all{
        {u"StartMenue"_s},    {u"C04"_s},      {u"C05"_s},        {u"C06"_s},
        {u"C100"_s},          {u"C101"_s},     {u"C200"_s},       {u"C201"_s},
        {u"C202"_s},          {u"C204"_s},     {u"C207"_s},       {u"C208"_s},
        {u"C209"_s},          {u"C210"_s},     {u"C300"_s, 1},    {u"C300"_s, 6},
        {u"C301"_s},          {u"C400"_s, 20}, {u"C501"_s},       {u"InfoPr"_s},
        {u"hotline"_s},       {u"SysInfo"_s},  {u"Opt_Valdis"_s}, {u"FolderHistory"_s},
        {u"RecordHistory"_s},
    };
    return all;
}

} // namespace

class TestGuiTextsFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ApplyProgramLook(); }
    void everyWindow_data();
    void everyWindow();
};

void TestGuiTextsFit::everyWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("fontSize"); // Schriftgroesse: 0 is 8 pt, 2 is 12 pt
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("argument");
    // Two languages, two sizes and 25 entries give 100 rows. The leading :: is needed, since
    // inside the class everyWindow means the test slot. The argument is part of the row name
    // because C300 is listed twice: "C300/1 GER 8pt" and "C300/6 GER 8pt".
    for (const QString &language : {u"GER"_s, u"ENG"_s})
        for (const int size : {0, 2})
            for (const Opened &w : ::everyWindow())
                QTest::newRow(qPrintable(w.code + u'/' + QString::number(w.argument) + u' ' +
                                         language + u' ' + QString::number(size ? 12 : 8) +
                                         u"pt"_s))
                    << language << size << w.code << w.argument;
}

void TestGuiTextsFit::everyWindow()
{
    QFETCH(QString, language);
    QFETCH(int, fontSize);
    QFETCH(QString, code);
    QFETCH(int, argument);
    StartedProgram s;
    s.installDataRoot();
    s.start();
    QApplication::setActiveWindow(s.form.get());
    s.signIn(language);
    s.config.layout.Schriftgroesse = qint16(fontSize);
    // A start menu still open from the sign-in was built before the font size was set. It is
    // closed here so that the StartMenue row measures a newly opened one.
    if (QWidget *menu = s.form->window(WindowCode::StartMenu))
        ChildWindow::close(menu);
    s.form->openWindow(code, walkArgument(code, argument));
    QWidget *window = s.form->window(code);
    QVERIFY(window);
    // Runs the event loop for a moment, so that pending layout and paint events are handled before
    // the texts are measured.
    QTest::qWait(20);
    if (const QString shots = qEnvironmentVariable("FT_SCREENSHOT_DIR"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        // A slash in the row name would be read as a folder, so "C300/1 GER 8pt" is saved as
        // "C300-1 GER 8pt.png".
        s.form->grab().save(QDir(shots).filePath(
            QString::fromLatin1(QTest::currentDataTag()).replace(u'/', u'-') + u".png"_s));
    }
    QStringList faults = clippedTexts(window);
    faults << clippedHeaders(window);
    // Both checks can name the same text; it is told once.
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TestGuiTextsFit)
#include "tst_gui_texts_fit.moc"
