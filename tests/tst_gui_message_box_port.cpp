// The message boxes of the windows: the answer Return gives is the one the
// question presets, Escape always answers No, and the box is wide enough for
// its whole title. With FT_SCREENSHOT_DIR set, every box is saved as a picture.

#include "kit/message_box_port.h"

#include "grid/cell_value.h"
#include "grid/refused_value.h"
#include "shell/ui/qt_translations.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

using Answer = MessagePort::Answer;

// Filled by pressWhenShown while the box is open and read by the test after ask() or tell() has
// returned. The button's text is copied for that reason; the pointer itself is afterwards only
// compared with null.
struct Shown
{
    QPushButton *defaultButton = nullptr;
    QString defaultText;
    int width = 0;
    int titleWidth = 0;
};

// Presses `key` on the box once it is open and notes what it showed.
void pressWhenShown(Qt::Key key, Shown *shown, const QString &shotName)
{
    // Call this before ask() or tell(): those block until the box is answered, and the timer fires
    // inside the box's own event loop. The lambda copies the pointer `shown`, so the object must
    // live until the box has closed.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->adjustSize();
        shown->defaultButton = box->defaultButton();
        shown->defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        shown->width = box->sizeHint().width();
        // As a window manager draws it: bold, at 10 pt at least (openbox and
        // most desktops), not in the box's own 8 pt.
        QFont titleFont = box->font();
        titleFont.setBold(true);
        // A font sized in pixels reports -1 points; the maximum turns that into 10 as well. An 8
        // pt font is measured at 10, a 12 pt font stays at 12.
        titleFont.setPointSizeF(std::max(titleFont.pointSizeF(), 10.0));
        shown->titleWidth = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle());
        const QString dir = qEnvironmentVariable("FT_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            box->grab().save(QDir(dir).filePath(shotName + u".png"_s));
        // The key comes last because it closes the box; sizes, text and picture have to be taken
        // before it.
        QTest::keyClick(box, key);
    });
}

} // namespace

class TestMessageBoxPort : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void returnGivesThePreset_data()
    {
        QTest::addColumn<Answer>("preset");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Answer>("expected");
        QTest::newRow("No, Return") << Answer::No << Qt::Key_Return << Answer::No;
        QTest::newRow("Yes, Return") << Answer::Yes << Qt::Key_Return << Answer::Yes;
        QTest::newRow("No, Escape") << Answer::No << Qt::Key_Escape << Answer::No;
        // This row tells the two keys apart: with Yes preset, Return gives Yes but Escape still
        // gives No.
        QTest::newRow("Yes, Escape") << Answer::Yes << Qt::Key_Escape << Answer::No;
    }
    void returnGivesThePreset()
    {
        QFETCH(Answer, preset);
        QFETCH(Qt::Key, key);
        QFETCH(Answer, expected);
        MessageBoxPort port;
        Shown shown;
        // The data tag becomes a file name without comma or blank: "No, Return" gives
        // question_No_Return.
        pressWhenShown(key, &shown,
                       u"question_%1"_s.arg(QTest::currentDataTag()).replace(u", "_s, u"_"_s));
        const Answer answer =
            port.ask(u"Aktueller Datensatz wird gelöscht ?"_s, u"VARENO-Warnhinweis"_s,
                     MessagePort::Icon::Question, preset);
        QCOMPARE(answer, expected);
        QVERIFY(shown.defaultButton);
        // Button texts can carry an & that marks the shortcut letter, so it is removed before
        // comparing. The English words hold because no translation is active in this test.
        QCOMPARE(shown.defaultText.remove(u'&'), preset == Answer::Yes ? u"Yes"_s : u"No"_s);
    }

    // A short text under a long title: the window manager would cut the title.
    void boxHoldsItsWholeTitle_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("title");
        QTest::newRow("question") << true << u"VARENO-Warnhinweis"_s;
        QTest::newRow("message") << false << u"VARENO-Maschinenstundensatzberechnung"_s;
    }
    void boxHoldsItsWholeTitle()
    {
        QFETCH(bool, question);
        QFETCH(QString, title);
        MessageBoxPort port;
        Shown shown;
        // Escape answers the question with No, while Return confirms the plain message.
        pressWhenShown(question ? Qt::Key_Escape : Qt::Key_Return, &shown,
                       u"title_%1"_s.arg(QTest::currentDataTag()));
        if (question)
            port.ask(u"Ja?"_s, title, MessagePort::Icon::Question, Answer::No);
        else
            port.tell(u"OK."_s, title, MessagePort::Icon::Information);
        // The box must exceed its title by more than 80 pixels: a title of 200 needs a box of at
        // least 281. Both widths are printed on failure.
        QVERIFY2(shown.width > shown.titleWidth + 80,
                 qPrintable(u"box %1 px, title %2 px"_s.arg(shown.width).arg(shown.titleWidth)));
    }

    // The questions and messages the windows show about edits, in both
    // languages: every question presets No, every box holds its title.
    void questionsAndMessagesInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << u".GER"_s;
        QTest::newRow("English") << u".ENG"_s;
    }
    void questionsAndMessagesInBothLanguages()
    {
        QFETCH(QString, language);
        DialogTexts texts;
        // The built-in texts of the chosen language are copied into `texts`, from which the
        // lookups below and refusedValueMessage take their wording.
        for (const MessageTexts::Entry e : MessageTexts::entries())
            texts.setText(MessageTexts::section(), e, MessageTexts::builtIn(e, language));
        // Drops the leading dot, so the pictures end in _GER or _ENG.
        const QString lang = language.mid(1);
        // The buttons in the language, as the program shows them.
        const bool translated = QtTranslations::follow(language);
        // The guard restores English however the function is left, even after a failed check;
        // returnGivesThePreset relies on the English button texts.
        const auto english = qScopeGuard([] { QtTranslations::follow(u".ENG"_s); });
        // If the German translation could not be activated, the buttons stay English and "No" is
        // expected.
        const QString no = language == u".GER"_s && translated ? u"Nein"_s : u"No"_s;
        MessageBoxPort port;
        // A failed check returns from this lambda only, so the boxes after it are still shown and
        // tested.
        const auto question = [&](const QString &name, const QString &text, const QString &title) {
            Shown shown;
            pressWhenShown(Qt::Key_Return, &shown, name + u"_"_s + lang);
            // Return is pressed on a box that presets No, so the answer No also proves that the
            // preset took effect.
            QCOMPARE(port.ask(text, title, MessagePort::Icon::Question, Answer::No), Answer::No);
            QCOMPARE(shown.defaultText.remove(u'&'), no);
            QVERIFY(shown.width > shown.titleWidth);
        };
        const auto message = [&](const QString &name, const RefusedValueMessage &m) {
            Shown shown;
            pressWhenShown(Qt::Key_Return, &shown, name + u"_"_s + lang);
            port.tell(m.text, m.title, MessagePort::Icon::Exclamation);
            QVERIFY(shown.width > shown.titleWidth);
        };
        question(u"discard_edits"_s, MessageTexts::text(texts, MessageTexts::DiscardEdits),
                 MessageTexts::text(texts, MessageTexts::DiscardEditsTitle));
        question(u"delete_record"_s, u"Aktueller Datensatz wird gelöscht ?"_s,
                 u"VARENO-Warnhinweis"_s);
        // Comma for decimals and point for thousands, in which "1.234.567,89" and "2,5" below are
        // written.
        CellType german = CellType::number(2, true, u',', u'.');
        message(u"refused_form"_s, refusedValueMessage(&texts, german, u"1e40"_s));
        message(u"refused_digits"_s,
                refusedValueMessage(&texts, german.forSingleField(), u"1.234.567,89"_s));
        // 99999999999 is well formed but lies above the upper limit 2147483647, so the range is
        // what refuses it.
        message(u"refused_range"_s,
                refusedValueMessage(&texts,
                                    CellType::integer()
                                        .withSeparators({u',', u'.'})
                                        .forWholeField(-2147483648.0, 2147483647.0),
                                    u"99999999999"_s));
        // 2,5 lies within 0 to 10, so its fraction is the reason for the refusal, not the range.
        message(u"refused_fraction"_s,
                refusedValueMessage(&texts, german.forWholeField(0, 10), u"2,5"_s));
        // This message has no refused value behind it, so its text and title are put together
        // here.
        message(u"separators_alike"_s,
                {MessageTexts::text(texts, MessageTexts::SeparatorsAlike), u"VARENO-Hinweis"_s});
    }
};

// QTEST_MAIN creates the QApplication that the message boxes need.
QTEST_MAIN(TestMessageBoxPort)
#include "tst_gui_message_box_port.moc"
