// The import window: the definition it shows and stores, the test run into
// the preview, the import with its options, progress and cancel, lists that
// are not what their format says, and the window opened from the menu of the
// installed program, importing the shipped lists as the command-line tool
// does. With FT_SCREENSHOT_DIR set, the window is saved as a picture in
// both languages.
#include "import/import_run.h"
#include "kit/cancellable_progress.h"
#include "kit/child_window.h"
#include "kit/editor_toolbar.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_setup.h"
#include "masterdata/table_records.h"
#include "shell/ui/program_look.h"
#include "shell/ui/start_menu.h"
#include "store/legacy_path.h"
#include "store/message_texts.h"
#include "support/cli_run.h"
#include "support/clipped_texts.h"
#include "support/editor_fixture.h"
#include "support/started_program.h"
#include "windows/c400/ui/c400_configtexte.h"
#include "windows/c501/article_preview_model.h"
#include "windows/c501/import_definition_grids.h"
#include "windows/c501/ui/c501_datenschnittstelle.h"
#include "windows/window_list.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace Grids = ImportDefinitionGrids;

namespace {

DialogTexts c501Texts()
{
    DialogTexts texts;
    for (int n = 1; n <= 33; ++n)
        texts.setText(u"C501"_s, n, u"C501-%1"_s.arg(n));
    texts.setText(u"C501"_s, 14, u"Menge"_s);
    texts.setText(u"C501"_s, 15, u"Preis"_s);
    // The captions of the options and keys, which take mnemonics.
    texts.setText(u"C501"_s, 1, u"feste Breite"_s);
    texts.setText(u"C501"_s, 2, u"Sortierzeichen"_s);
    texts.setText(u"C501"_s, 4, u"Kostenbasis"_s);
    texts.setText(u"C501"_s, 26, u"Testen"_s);
    texts.setText(u"C501"_s, 31, u"Arbeitsmappe"_s);
    texts.setText(u"C501"_s, 32, u"Zusatzfelder"_s);
    return texts;
}

// The golden file 05 cuts ten-character fields 1-10 … 81-90 (the tenth has
// no borders after a start) and has the prefixes K, L, M, F, V and an empty
// sixth entry.
QString listLine(const QStringList &fields)
{
    QString text;
    for (const QString &f : fields)
        text += f.leftJustified(10, u' ', true);
    return text;
}

QStringList manyLines(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int n = 1; n <= count; ++n)
        lines.append(listLine({u"K%1"_s.arg(n), u"Name %1"_s.arg(n), u"01.03.2024"_s, u"Lief"_s,
                               u"25"_s, u"3,45"_s}));
    return lines;
}

using Base = EditorFixture<C501_Datenschnittstelle>;

// An open import window on the golden configuration with an empty master
// database in VQ_FIRM01.
struct Fixture : Base
{
    Fixture()
        : Base(c501Texts())
    {
        program.StartDirectory = files.root().path();
        program.MasterDatabasePath = program.FirmFolder + u"\\ZUNTARFT_FIRM01.MDB"_s;
        DatabaseSetup::createDatabase(program.MasterDatabasePath, DatabaseKind::Master);
        host.openable << u"C400"_s << EditorChain::StartMenu;
    }

    C501_Datenschnittstelle *c501() const { return editor(); }

    void writeList(const QStringList &lines) const
    {
        files.root().writeLines(u"VQ_MATDAT/ARTLIST.TXT"_s, lines);
    }
    void placeWorkbook(const QString &name) const
    {
        files.root().writeBytes(u"VQ_matdat/"_s + name,
                                readFileBytes(QStringLiteral(FT_TEST_DATA_DIR "/import/") + name));
    }
    QString databaseFile() const { return LegacyPath::resolve(program.MasterDatabasePath); }

    qint64 count(const QString &table) const
    {
        DatabaseConnection db(program, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
        qint64 n = -1;
        TableRecords::count(db, *DatabaseSchema::table(table), n);
        return n;
    }
    TableRecord record(const QString &table, const QString &key) const
    {
        DatabaseConnection db(program, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
        const TableSchema *schema = DatabaseSchema::table(table);
        std::optional<qint64> id;
        TableRecord r;
        if (TableRecords::findFirst(db, *schema, schema->keyField, key, id).ok() && id)
            TableRecords::read(db, *schema, *id, r);
        return r;
    }
};

// The names of the controls the keyboard reaches from the first: Tab, and
// F6 to leave a grid.
QStringList focusWalk(QWidget *first, int steps)
{
    first->setFocus();
    QStringList visited;
    for (int i = 0; i < steps; ++i) {
        QWidget *at = QApplication::focusWidget();
        if (!at)
            break;
        visited << at->objectName();
        QTest::keyClick(at, qobject_cast<GridView *>(at) ? Qt::Key_F6 : Qt::Key_Tab);
    }
    return visited;
}

// The open child window of the program that holds the window of that name.
QMdiSubWindow *childNamed(const StartedProgram &s, const QString &name)
{
    for (QMdiSubWindow *sub : s.form->workspace()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name &&
            ChildWindow::isOpen(sub->widget()))
            return sub;
    return nullptr;
}

} // namespace

class TestGuiC501 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ApplyProgramLook(); }
    void formatOnOpening_data();
    void formatOnOpening();
    void choosingAFormat();
    void extraFieldsAreOffAtEveryOpening();
    void fieldsWithoutBordersAreShown();
    void testRunFillsThePreviewOnly_data();
    void testRunFillsThePreviewOnly();
    void importTakesTheOptions();
    void cancelKeepsTheRowsWrittenSoFar();
    void listNotWhatItsFormatSays_data();
    void listNotWhatItsFormatSays();
    void longPreviewHoldsNoCellObjects();
    void chainKeys();
    void keyboardWalk();
    void samplesImportAsTheCommandLineTool_data();
    void samplesImportAsTheCommandLineTool();
};

void TestGuiC501::formatOnOpening_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("option"); // -1: none chosen
    QTest::addColumn<QString>("format");
    QTest::newRow("fixed width") << u"FixedWidth"_s << 0 << u"FixedWidth"_s;
    QTest::newRow("workbook") << u"EXCEL"_s << 1 << u"EXCEL"_s;
    QTest::newRow("empty is the workbook") << QString() << 1 << u"EXCEL"_s;
    QTest::newRow("another kind") << u"CSV"_s << -1 << u"CSV"_s;
}

void TestGuiC501::formatOnOpening()
{
    QFETCH(QString, stored);
    QFETCH(int, option);
    QFETCH(QString, format);
    Fixture f;
    f.files.setLine(5, 5, stored);
    f.config.calc = f.reread();
    f.open();
    C501_Datenschnittstelle *w = f.c501();

    QCOMPARE(w->windowTitle(), u"C501: C501-30"_s);
    QCOMPARE(f.config.calc.import.DatenFormat, format);
    QCOMPARE(w->Opt1[0]->isChecked(), option == 0);
    QCOMPARE(w->Opt1[1]->isChecked(), option == 1);
    QVERIFY(!w->Check3D3->isChecked());
    QVERIFY(f.grid(Grids::PrefixGrid)->isVisible());
    QCOMPARE(f.grid(Grids::BorderGrid)->isVisible(), option == 0);
    QVERIFY(!w->grid2->isVisible());
    QCOMPARE(f.model(Grids::PrefixGrid)->text(1, Grids::PrefixColumn), u"K"_s);
    QCOMPARE(f.model(Grids::PrefixGrid)->text(1, Grids::LabelColumn), u"C501-7 1"_s);
    QCOMPARE(f.model(Grids::BorderGrid)->text(9, Grids::StartColumn), u"81"_s);
    QCOMPARE(f.model(Grids::BorderGrid)->text(10, Grids::EndColumn), u"0"_s);
    QCOMPARE(f.model(Grids::BorderGrid)->text(10, Grids::LabelColumn), u"Preis 3"_s);
    QVERIFY(f.host.menuLocks.contains(true));
    // A format of another kind: the test run only saves and clears, the
    // import does nothing.
    if (option < 0) {
        f.writeList({listLine({u"K1"_s, u"Eins"_s})});
        w->com3->click();
        QCOMPARE(w->previewModel()->rowCount(), 0);
        w->Com1->click();
        QCOMPARE(f.count(u"Kunststoffstammdaten"_s), 0);
        QVERIFY(!w->lastResult().formatKnown);
    }
}

void TestGuiC501::choosingAFormat()
{
    Fixture f;
    f.open();
    C501_Datenschnittstelle *w = f.c501();
    QVERIFY(w->Opt1[0]->isChecked());
    QVERIFY(!w->Check3D3->isEnabled());

    w->Opt1[1]->click();
    QCOMPARE(f.config.calc.import.DatenFormat, u"EXCEL"_s);
    QVERIFY(w->Check3D3->isEnabled());
    QVERIFY(!w->Check3D3->isChecked()); // enabled, not switched on
    QVERIFY(!f.grid(Grids::BorderGrid)->isVisible());
    w->Check3D3->click();

    w->Opt1[0]->click();
    QCOMPARE(f.config.calc.import.DatenFormat, u"FixedWidth"_s);
    QVERIFY(!w->Check3D3->isChecked());
    QVERIFY(!w->Check3D3->isEnabled());
    QVERIFY(f.grid(Grids::BorderGrid)->isVisible());
    QVERIFY(!w->importOptions().extraFields);
}

void TestGuiC501::extraFieldsAreOffAtEveryOpening()
{
    Fixture f;
    f.files.setLine(5, 5, u"EXCEL"_s);
    f.config.calc = f.reread();
    f.open();
    f.c501()->Check3D3->click();
    QVERIFY(f.c501()->importOptions().extraFields);
    f.c501()->handleKey(u"up"_s);
    QTRY_VERIFY(!f.window);

    f.open();
    QVERIFY(!f.c501()->Check3D3->isChecked());
    QVERIFY(!f.c501()->importOptions().extraFields);
}

// File 05 holds nine border pairs: after a start the tenth field has none.
// The window says so, and borders entered hold for the rest of the run
// while the file keeps its nine pairs.
void TestGuiC501::fieldsWithoutBordersAreShown()
{
    Fixture f;
    const QStringList before = f.files.lines(5);
    f.open();
    C501_Datenschnittstelle *w = f.c501();
    QVERIFY(w->BorderNote->isVisible());
    QVERIFY2(w->BorderNote->text().endsWith(u": Preis 3"_s), qPrintable(w->BorderNote->text()));
    const QColor marked = f.model(Grids::BorderGrid)->cell(10, Grids::StartColumn)->background;
    QVERIFY(marked != f.model(Grids::BorderGrid)->cell(9, Grids::StartColumn)->background);

    f.type(Grids::BorderGrid, 10, Grids::StartColumn, u"91"_s);
    f.type(Grids::BorderGrid, 10, Grids::EndColumn, u"100"_s);
    QVERIFY(!w->BorderNote->isVisible());
    QCOMPARE(f.model(Grids::BorderGrid)->cell(10, Grids::StartColumn)->background,
             f.model(Grids::BorderGrid)->cell(9, Grids::StartColumn)->background);
    // Reversed borders read nothing either.
    f.type(Grids::BorderGrid, 3, Grids::EndColumn, u"5"_s);
    QVERIFY(w->BorderNote->isVisible());
    QVERIFY2(w->BorderNote->text().endsWith(u": C501-22"_s), qPrintable(w->BorderNote->text()));
    f.type(Grids::BorderGrid, 3, Grids::EndColumn, u"30"_s);

    f.writeList({listLine({u"K1"_s, u"Eins"_s})});
    w->com3->click(); // saves the definition first
    QCOMPARE(f.files.lines(5).size(), before.size());
    QCOMPARE(f.reread().import.FixedWidthColBorders[10].End, qint16(0));
    QCOMPARE(f.config.calc.import.FixedWidthColBorders[10].Start, 91.0);
    QCOMPARE(f.config.calc.import.FixedWidthColBorders[10].End, qint16(100));
    QCOMPARE(f.reread().import.FixedWidthColBorders[3].End, qint16(30));
}

void TestGuiC501::testRunFillsThePreviewOnly_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("extraFields");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("firstKey");
    QTest::addColumn<QString>("price");  // column 6 of the first data row as shown
    QTest::addColumn<QString>("suffix"); // of the workbooks placed
    // The golden configuration gives the grids its own separators, ',' for decimals.
    QTest::newRow("fixed width") << u"FixedWidth"_s << false << 3 << 10 << u"K100"_s << u"3,45"_s
                                 << u".xls"_s;
    QTest::newRow("short workbook")
        << u"EXCEL"_s << false << 3 << 10 << u"K100"_s << u"3,45"_s << u".xls"_s;
    // The header row of the long workbook shows as the first row.
    QTest::newRow("long workbook")
        << u"EXCEL"_s << true << 4 << 27 << u"K200"_s << u"4,10"_s << u".xls"_s;
    // The same lists as .xlsx workbooks, without the .xls ones.
    QTest::newRow("short .xlsx workbook")
        << u"EXCEL"_s << false << 3 << 10 << u"K100"_s << u"3,45"_s << u".xlsx"_s;
    QTest::newRow("long .xlsx workbook")
        << u"EXCEL"_s << true << 4 << 27 << u"K200"_s << u"4,10"_s << u".xlsx"_s;
}

void TestGuiC501::testRunFillsThePreviewOnly()
{
    QFETCH(QString, format);
    QFETCH(bool, extraFields);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, firstKey);
    QFETCH(QString, price);
    QFETCH(QString, suffix);
    Fixture f;
    f.files.setLine(5, 5, format);
    f.config.calc = f.reread();
    f.writeList(
        {listLine({u"K100"_s, u"Polyamid"_s, u"01.03.2024"_s, u"Lief A"_s, u"25"_s, u"3,45"_s}),
         listLine({u"F200"_s, u"Rot"_s}), u"K300"_s});
    f.placeWorkbook(u"artlist"_s + suffix);
    f.placeWorkbook(u"artlist_long"_s + suffix);
    const QByteArray database = readFileBytes(f.databaseFile());
    f.open();
    C501_Datenschnittstelle *w = f.c501();
    if (extraFields)
        w->Check3D3->click();

    w->com3->click();

    QCOMPARE(f.port.log.size(), 0);
    QVERIFY(w->grid2->isVisible());
    const ArticlePreviewModel *preview = w->previewModel();
    const int header = extraFields ? 1 : 0;
    QCOMPARE(preview->rowCount(), rows + header);
    QCOMPARE(preview->columnCount(), columns);
    QCOMPARE(preview->index(header, 0).data().toString(), firstKey);
    QCOMPARE(preview->index(header, 5).data().toString(), price);
    QCOMPARE(preview->headerData(0, Qt::Horizontal).toString(), u"C501-11"_s);
    QCOMPARE(w->Panel3D1->text(), u"%1/%1"_s.arg(rows));
    QCOMPARE(readFileBytes(f.databaseFile()), database);
    QVERIFY(w->ImportStatus->text().isEmpty());
}

void TestGuiC501::importTakesTheOptions()
{
    Fixture f;
    f.writeList(
        {listLine({u"K100"_s, u"Polyamid"_s, u"01.03.2024"_s, u"Lief A"_s, u"25"_s, u"3,45"_s}),
         listLine({u"V7"_s, u"Karton"_s, u""_s, u""_s, u"50"_s, u"1,2"_s}),
         listLine({u"X1"_s, u"ohne Typ"_s})});
    f.open();
    C501_Datenschnittstelle *w = f.c501();
    w->Check3D1->click();
    w->Check3D2->click();
    w->Text1->setText(u"250"_s);

    w->Com1->click();

    const ImportRunResult &r = w->lastResult();
    QCOMPARE(r.rowsRead, 3);
    QCOMPARE(r.added, 2);
    QCOMPARE(r.skipped.size(), 1);
    QCOMPARE(r.fieldsWithoutBorders, QList<int>{10});
    QCOMPARE(f.record(u"Kunststoffstammdaten"_s, u"100"_s).text(u"Handelsname"_s), u"Polyamid"_s);
    QCOMPARE(f.record(u"Verpackungskosten"_s, u"7"_s).single(u"Kosten_Basis"_s), 250.0f);
    QCOMPARE(w->Panel3D1->text(), u"3/3"_s);
    QCOMPARE(f.port.log.size(), 0);
    QVERIFY(!w->grid2->isVisible()); // the fixed-width import shows no preview
    const QString status = w->ImportStatus->text();
    QVERIFY2(status.contains(MessageTexts::builtIn(MessageTexts::ImportFinished, u".GER"_s)
                                 .arg(3)
                                 .arg(0)
                                 .arg(2)
                                 .arg(1)),
             qPrintable(status));
    QVERIFY2(status.contains(u"artlist_import_report.TXT"_s), qPrintable(status));
}

// The cancel key of the progress stops the import where it next asks: the
// rows written so far are kept (past a batch commit too), the window says
// where it stopped.
void TestGuiC501::cancelKeepsTheRowsWrittenSoFar()
{
    Fixture f;
    f.writeList(manyLines(25000));
    f.open();
    C501_Datenschnittstelle *w = f.c501();
    qint64 lastStep = 0;
    connect(w, &C501_Datenschnittstelle::importStarted, w, [&lastStep](CancellableProgress *p) {
        QVERIFY(p->dialog());
        QCOMPARE(p->dialog()->findChild<QPushButton *>()->text(),
                 MessageTexts::builtIn(MessageTexts::CancelCaption, u".GER"_s));
        connect(p, &CancellableProgress::stepped, p, [p, &lastStep](qint64 done, qint64) {
            lastStep = done;
            if (done >= 12000)
                p->dialog()->findChild<QPushButton *>()->click();
        });
    });

    w->Com1->click();

    const ImportRunResult &r = w->lastResult();
    QVERIFY(r.cancelled);
    QCOMPARE(r.rowsRead, 25000);
    QCOMPARE(r.rowsDone, int(lastStep));
    QVERIFY(r.rowsDone >= 12000 && r.rowsDone < 25000);
    QCOMPARE(f.count(u"Kunststoffstammdaten"_s), qint64(r.rowsDone));
    QCOMPARE(f.port.log.size(), 1);
    QCOMPARE(f.port.log.at(0).text, ImportRun::cancelledText(r, f.texts));
    QCOMPARE(w->Panel3D1->text(), u"%1/25000"_s.arg(r.rowsDone));
    // The window's report is written in its dialog language.
    const QString report = QString::fromLatin1(readFileBytes(r.reportPath));
    QVERIFY2(
        report.contains(
            MessageTexts::text(f.texts, MessageTexts::ReportCancelled).arg(r.rowsDone).arg(25000)),
        qPrintable(report));
}

void TestGuiC501::listNotWhatItsFormatSays_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("entry"); // 0: the workbook message
    const QByteArray workbook =
        readFileBytes(QStringLiteral(FT_TEST_DATA_DIR "/import/artlist.xls"));
    QTest::newRow("a workbook named as the text list")
        << u"FixedWidth"_s << u"VQ_MATDAT/ARTLIST.TXT"_s << workbook
        << int(MessageTexts::ArticleListNotText);
    QTest::newRow("no text list") << u"FixedWidth"_s << QString() << QByteArray()
                                  << int(MessageTexts::ArticleListMissing);
    QTest::newRow("a text file named as the workbook")
        << u"EXCEL"_s << u"VQ_matdat/artlist.xls"_s << QByteArray("K100      Polyamid\r\n") << 0;
}

// A clear message, once, for the test run and for the import alike; the
// database keeps every byte.
void TestGuiC501::listNotWhatItsFormatSays()
{
    QFETCH(QString, format);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(int, entry);
    Fixture f;
    f.files.setLine(5, 5, format);
    f.config.calc = f.reread();
    if (!file.isEmpty())
        f.files.root().writeBytes(file, content);
    const QByteArray database = readFileBytes(f.databaseFile());
    f.open();
    C501_Datenschnittstelle *w = f.c501();
    const QString expected =
        entry == 0 ? u"File is not an Excel file or is locked and cannot be imported."_s
                   : MessageTexts::text(f.texts, MessageTexts::Entry(entry));

    for (QPushButton *key : {w->com3, w->Com1}) {
        f.port.log.clear();
        key->click();
        QCOMPARE(f.port.log.size(), 1);
        const QString told = f.port.log.at(0).text;
        if (entry == 0)
            QCOMPARE(told, expected);
        else
            QVERIFY2(told.startsWith(expected.section(u"%1"_s, 0, 0)), qPrintable(told));
        QCOMPARE(w->previewModel()->rowCount(), 0);
    }
    QCOMPARE(readFileBytes(f.databaseFile()), database);
}

// 20,000 rows in the preview are answered from the rows read, not held as
// a cell object each.
void TestGuiC501::longPreviewHoldsNoCellObjects()
{
    Fixture f;
    f.writeList(manyLines(20000));
    f.open();
    C501_Datenschnittstelle *w = f.c501();
    const qsizetype objectsBefore = w->findChildren<QObject *>().size();

    w->com3->click();

    QCOMPARE(w->previewModel()->rowCount(), 20000);
    QCOMPARE(w->grid2->model(), w->previewModel());
    QCOMPARE(w->previewModel()->index(19999, 0).data().toString(), u"K20000"_s);
    QCOMPARE(w->previewModel()->index(19999, 0).data(Qt::EditRole).toString(), u"K20000    "_s);
    QVERIFY(w->findChildren<QObject *>().size() < objectsBefore + 20);
    w->grid2->scrollToBottom();
    QTest::qWait(20);
    QVERIFY(w->findChildren<QObject *>().size() < objectsBefore + 20);
}

void TestGuiC501::chainKeys()
{
    Fixture f;
    f.open();
    C501_Datenschnittstelle *w = f.c501();
    // The special option window is not part of this program yet.
    QVERIFY(!w->toolbar()->button(u"next"_s)->isEnabled());
    QVERIFY(w->toolbar()->button(u"back"_s)->isEnabled());
    QCOMPARE(w->toolbar()->button(u"back"_s)->toolTip(),
             u"C501-23 ("_s +
                 QKeySequence(Qt::ALT | Qt::Key_Left).toString(QKeySequence::NativeText) + u')');
    QCOMPARE(w->Com1->toolTip(), u"C501-28"_s);
    f.type(Grids::PrefixGrid, 6, Grids::PrefixColumn, u"Z"_s);

    w->handleKey(u"back"_s);

    QTRY_VERIFY(!f.window);
    QCOMPARE(f.host.opened, (QList<RecordingWindowHost::Opened>{{u"C400"_s, 20}}));
    QCOMPARE(f.host.menuLocks.constLast(), false);
    QCOMPARE(f.reread().import.Zuordnung[6], u"Z"_s);
}

// Tab moves in a grid; Ctrl+Tab leaves it. The keys on the toolbar take the
// keyboard too; Alt with a caption's letter presses it.
void TestGuiC501::keyboardWalk()
{
    Fixture f;
    f.open();
    C501_Datenschnittstelle *w = f.c501();
    QCOMPARE(QApplication::focusWidget(), f.grid(Grids::PrefixGrid));
    QCOMPARE(f.grid(Grids::PrefixGrid)->activeRow(), 1);
    QCOMPARE(f.grid(Grids::PrefixGrid)->activeColumn(), 2);
    QTest::keyClick(f.grid(Grids::PrefixGrid), Qt::Key_Tab);
    QCOMPARE(f.grid(Grids::PrefixGrid)->activeRow(), 2);

    QCOMPARE(focusWalk(f.grid(Grids::PrefixGrid), 9),
             (QStringList{u"grid1"_s, u"grid3"_s, u"Opt1_1"_s, u"Check3D1"_s, u"Check3D2"_s,
                          u"Text1"_s, u"com3"_s, u"Com1"_s, u"grid1"_s}));
    // Backwards from the import key.
    w->Com1->setFocus();
    QTest::keyClick(w->Com1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w->com3);

    // The format options answer the arrow keys.
    w->Opt1[0]->setFocus();
    QTest::keyClick(w->Opt1[0], Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), w->Opt1[1]);
    QCOMPARE(f.config.calc.import.DatenFormat, u"EXCEL"_s);
    QVERIFY(w->Check3D3->isEnabled());

    // Every control has a name for the accessibility tools.
    for (QWidget *control : QList<QWidget *>{f.grid(Grids::PrefixGrid), f.grid(Grids::BorderGrid),
                                             w->grid2, w->Text1, w->Panel3D1})
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    for (QAbstractButton *button : QList<QAbstractButton *>{
             w->Opt1[0], w->Opt1[1], w->Check3D1, w->Check3D2, w->Check3D3, w->com3, w->Com1})
        QVERIFY2(button->text().contains(u'&'), qPrintable(button->objectName()));

    // Space on a focused key presses it.
    f.writeList({listLine({u"K1"_s, u"Eins"_s})});
    w->Opt1[0]->click();
    w->com3->setFocus();
    QTest::keyClick(w->com3, Qt::Key_Space);
    QCOMPARE(w->previewModel()->rowCount(), 1);
}

void TestGuiC501::samplesImportAsTheCommandLineTool_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("extraFields");
    QTest::newRow("German, fixed width") << u"GER"_s << u"FixedWidth"_s << false;
    QTest::newRow("English, fixed width") << u"ENG"_s << u"FixedWidth"_s << false;
    QTest::newRow("German, workbook") << u"GER"_s << u"EXCEL"_s << false;
    QTest::newRow("English, long workbook") << u"ENG"_s << u"EXCEL"_s << true;
}

// The menu entry opens the window on the installed folder; its texts fit;
// the shipped lists import with the counts the command-line tool gives on a
// data root of its own.
void TestGuiC501::samplesImportAsTheCommandLineTool()
{
    QFETCH(QString, language);
    QFETCH(QString, format);
    QFETCH(bool, extraFields);
    StartedProgram s;
    s.installDataRoot();
    s.start();
    s.signIn(language);
    qobject_cast<StartMenu *>(s.form->window(WindowCode::StartMenu))->Com0_Click(1);
    QAction *entry = s.form->menuEntry(u"MDatenSchnittstelle"_s);
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();
    QMdiSubWindow *child = childNamed(s, u"C501_Datenschnittstelle"_s);
    QVERIFY(child);
    auto *w = qobject_cast<C501_Datenschnittstelle *>(child->widget());
    QVERIFY(w->windowTitle().startsWith(u"C501: "_s));
    QVERIFY(s.form->menusLocked());
    w->Opt1[format == u"FixedWidth"_s ? 0 : 1]->click();
    if (extraFields)
        w->Check3D3->click();

    w->com3->click();
    QTest::qWait(50);
    if (const QString dir = qEnvironmentVariable("FT_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        s.form->grab().save(QDir(dir).filePath(u"c501-"_s + language + u'-' + format +
                                               (extraFields ? u"-long"_s : u""_s) + u".png"_s));
    }
    QStringList faults = clippedTexts(child);
    faults << clippedHeaders(child);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n")));
    const int previewRows = w->previewModel()->rowCount() - (extraFields ? 1 : 0);
    w->Com1->click();
    const ImportRunResult r = w->lastResult();
    QVERIFY2(s.messages.log.isEmpty(), qPrintable(s.messages.log.value(0).text));
    QVERIFY(r.sourceRead);
    QVERIFY(r.rowsRead > 0);
    QCOMPARE(previewRows, r.rowsRead);

    // The command-line tool on a data root of its own, the same format in file 05.
    TempRoot other;
    QVERIFY(
        DataRootSetup::InitDataRoot(other.path(), QStringLiteral(FT_SOURCE_DIR "/data"), false).ok);
    const QString file05 = u"VQ_FIRM01/firmdata/ZUNTAR20_CFG_05.cfg"_s;
    QStringList lines = other.readLines(file05);
    lines[4] = format;
    other.writeLines(file05, lines);
    QStringList args{u"--data-root"_s, other.path(), u"import"_s, u"--folder"_s, u"2"_s};
    if (extraFields)
        args << u"--extra-fields"_s;
    const CliRun cli = runCli(args, other.path());
    QCOMPARE(cli.exitCode, 0);
    const QJsonObject json = cli.json();
    QCOMPARE(r.rowsRead, json.value(u"rowsRead"_s).toInt());
    QCOMPARE(r.added, json.value(u"added"_s).toInt());
    QCOMPARE(r.updated, json.value(u"updated"_s).toInt());
    QCOMPARE(r.skipped.size(), json.value(u"skipped"_s).toArray().size());

    // The chain: back to the dialog texts on group 20, and on to this window again.
    w->handleKey(u"back"_s);
    QTRY_VERIFY(childNamed(s, u"C400_ConfigTexte"_s));
    auto *c400 = qobject_cast<C400_ConfigTexte *>(childNamed(s, u"C400_ConfigTexte"_s)->widget());
    QCOMPARE(c400->group(), 20);
    c400->handleKey(u"next"_s);
    QTRY_VERIFY(childNamed(s, u"C501_Datenschnittstelle"_s));
    QVERIFY(!childNamed(s, u"C400_ConfigTexte"_s));
    childNamed(s, u"C501_Datenschnittstelle"_s)->close();
    QTRY_VERIFY(!s.form->menusLocked());
}

QTEST_MAIN(TestGuiC501)
#include "tst_gui_c501.moc"
