// Condition bar: chip texts and eliding, tooltips of outside names, closing chips and the bar,
// root chips, overflow (shortening newest first, later chips hidden until cleared) and the
// result summary.

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvConditionButton.h"
#include "widget/filter/BorvKeyMultiConditionButton.h"

// Every slot builds its own chip or bar on the stack, so apart from the one-time setup no state
// passes from test to test. Qt Test runs initTestCase() first and skips the rest if it fails. A
// slot whose name ends in _data is not a test itself: it supplies the rows for the slot of the
// same name.
class TestConditionBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void oneValueChip()
    {
        // The capture has to exist before the refused Elide() below, or the message would be
        // logged with nobody listening.
        JournalCapture journal;
        BorvConditionButton chip;
        // A one-value chip keeps just the first entry of the list, so "ignored" must show up
        // neither in the text nor in GetValueList().
        chip.SetKeyValue(QStringLiteral("Status"), {QStringLiteral("Normal"), QStringLiteral("ignored")});
        QCOMPARE(chip.text(), QStringLiteral("Status:Normal"));
        QCOMPARE(chip.GetValueList(), QStringList{"Normal"});
        QCOMPARE(chip.toolTip(), QStringLiteral("Status:Normal"));
        // With one value there is a single step: the whole text, key included, becomes "...". The
        // tooltip still carries the full condition.
        chip.Elide();
        QCOMPARE(chip.text(), QStringLiteral("..."));
        QCOMPARE(chip.toolTip(), QStringLiteral("Status:Normal"));
        QVERIFY(!chip.IsElidable());
        chip.Elide();
        QCOMPARE(chip.text(), QStringLiteral("..."));
        QVERIFY(journal.Contains(QStringLiteral("ERROR: try to elide an already elided button")));
    }

    void multiValueEliding_data()
    {
        // Number of Elide() calls, the text they must leave, and whether another call could still
        // shorten it. Column names and types must match the QFETCH and QTEST uses below.
        QTest::addColumn<int>("elisions");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("elidable");
        // Each step hides one more value from the end while the key stays. Three values therefore
        // allow three steps, ending in "Status:..." and not in the bare "..." of a one-value chip;
        // a fourth step changes nothing.
        QTest::newRow("none") << 0 << "Status:Normal, Disabled, Error" << true;
        QTest::newRow("one") << 1 << "Status:Normal, Disabled, ..." << true;
        QTest::newRow("three") << 3 << "Status:..." << false;
        QTest::newRow("four: refused") << 4 << "Status:..." << false;
    }
    void multiValueEliding()
    {
        QFETCH(int, elisions);
        BorvKeyMultiConditionButton chip;
        chip.SetConditionKey(QStringLiteral("Status"));
        for (const char *value : {"Normal", "Disabled", "Error"}) {
            chip.AddConditionValue(QString::fromLatin1(value));
        }
        for (int i = 0; i < elisions; ++i) {
            chip.Elide();
        }
        QTEST(chip.text(), "text");
        QTEST(chip.IsElidable(), "elidable");
        // The tooltip and the unelided text list every value whatever the number of steps. They
        // differ in the separator: the tooltip puts each value on a line of its own.
        QCOMPARE(chip.toolTip(), QStringLiteral("Status:Normal,\nDisabled,\nError"));
        QCOMPARE(chip.GetUnelidedText(), QStringLiteral("Status:Normal, Disabled, Error"));
    }

    void valueAddedAfterElidingStaysHidden()
    {
        BorvKeyMultiConditionButton chip;
        chip.SetConditionKey(QStringLiteral("Camera"));
        chip.AddConditionValue(QStringLiteral("Gate"));
        chip.AddConditionValue(QStringLiteral("Hall"));
        chip.Elide();
        // What counts after eliding is how many values are shown, here one of two. If the chip
        // remembered the number hidden instead, adding Yard would bring Hall back as "Camera:Gate,
        // Hall, ...".
        chip.AddConditionValue(QStringLiteral("Yard"));
        QCOMPARE(chip.text(), QStringLiteral("Camera:Gate, ..."));
        QVERIFY(chip.toolTip().contains(QStringLiteral("Yard")));
    }

    void serverNamesShowAsWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ampersand") << "R&D";
        QTest::newRow("markup") << "<b>Lobby</b>";
    }
    void serverNamesShowAsWritten()
    {
        QFETCH(QString, name);
        BorvConditionButton chip;
        chip.SetKeyValue(QStringLiteral("Name"), {name});
        // GetText() returns the name untouched, while text() may hold a doubled "&", since Qt
        // buttons read a single one as a mnemonic marker. "Name:R&&D" is folded back to "Name:R&D"
        // before comparing.
        QCOMPARE(chip.GetText(), QStringLiteral("Name:") + name);
        // No mnemonic eats the "&", and the tooltip shows the markup as text.
        QCOMPARE(QString(chip.text()).replace(QStringLiteral("&&"), QStringLiteral("&")),
                 QStringLiteral("Name:") + name);
        // Qt renders a tooltip that looks like markup as rich text, so the comparison is made on
        // the shown form and not on the raw string.
        QCOMPARE(ShownToolTip(chip.toolTip()), QStringLiteral("Name:") + name);
    }

    void closingLastChipClosesBar()
    {
        BorvConditionBar bar;
        bar.resize(800, 34);
        bar.show();
        BorvConditionButton *chip =
            bar.AddConditionButton(QStringLiteral("Status"), {QStringLiteral("Normal")}, true);
        QList<int> order;
        // The numbers record the order of the signals: the chip reports its closing before the bar
        // reports its own.
        connect(&bar, &BorvConditionBar::SigButtonClosed, [&order]() { order << 1; });
        connect(&bar, &BorvConditionBar::SigConditionBarClosed, [&order]() { order << 2; });
        // click() delivers to these direct connections before it returns, so the checks need no
        // event loop.
        chip->GetCloseButton()->click();
        QCOMPARE(order, (QList<int>{1, 2}));
        QVERIFY(bar.isHidden());
        QVERIFY(bar.IsEmpty());
    }

    void rootChipClosableOnlyWhenAlone()
    {
        BorvConditionBar bar;
        bar.resize(800, 34);
        bar.show();
        // The false flag makes this a root condition, as checked below. The call returns the base
        // type, so the cast also proves that two values gave a multi-value chip.
        auto *root = qobject_cast<BorvKeyMultiConditionButton *>(bar.AddConditionButton(
            QStringLiteral("Type"), {QStringLiteral("A"), QStringLiteral("B")}, false));
        QVERIFY(root);
        QVERIFY(root->IsRootCondition());
        // isHidden() looks at the button's own state, whereas isVisible() would also depend on its
        // parents being shown.
        QVERIFY(!root->GetCloseButton()->isHidden());
        QVERIFY(root->IsCloseBtnStyle());
        BorvConditionButton *other =
            bar.AddConditionButton(QStringLiteral("Name"), {QStringLiteral("x")}, true);
        // A second chip takes the close button away from the root chip. The button and the style
        // flag must change together, and the button must return once the other chip is gone.
        QVERIFY(root->GetCloseButton()->isHidden());
        QVERIFY(!root->IsCloseBtnStyle());
        other->GetCloseButton()->click();
        QCOMPARE(bar.GetConditionButtonCount(), 1);
        QVERIFY(!root->GetCloseButton()->isHidden());
        // A closed root chip is the owner's business: the bar keeps it.
        QSignalSpy closed(&bar, &BorvConditionBar::SigButtonClosed);
        root->GetCloseButton()->click();
        // The spy was attached after the other chip had closed, so that earlier signal is not
        // counted here.
        QCOMPARE(closed.count(), 0);
        QCOMPARE(bar.GetConditionButtonCount(), 1);
    }

    void overflowShortensNewestFirstThenHides()
    {
        BorvConditionBar bar;
        bar.resize(420, 34);
        bar.show();
        // Positions are compared further down, so the bar has to be really on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QList<BorvConditionButton *> chips;
        // Adding stops at the first overflow, which makes the last entry the chip that caused it.
        // The limit of 12 lets a bar that never overflows fail the next check instead of looping
        // on.
        for (int i = 0; i < 12 && !bar.IsOverflowed(); ++i) {
            chips << bar.AddConditionButton(QStringLiteral("Key%1").arg(i),
                                            {QStringLiteral("Value number %1").arg(i)}, true);
        }
        QVERIFY(bar.IsOverflowed());
        // Elided chips form a tail: once one is "...", every later one is too.
        bool seenElided = false;
        for (BorvConditionButton *chip : chips) {
            if (chip->isHidden()) {
                continue;
            }
            const bool elided = chip->text() == QStringLiteral("...");
            // Full, full, "...", "..." passes; full, "...", full fails, and the message names the
            // chip that broke the order.
            QVERIFY2(!seenElided || elided, qPrintable(chip->GetToolTipString()));
            seenElided = seenElided || elided;
        }
        QVERIFY(seenElided);
        QVERIFY(chips.last()->isHidden() || chips.last()->text() == QStringLiteral("..."));
        // Once the bar has overflowed, even a short new chip stays hidden.
        BorvConditionButton *late =
            bar.AddConditionButton(QStringLiteral("Late"), {QStringLiteral("one")}, true);
        QVERIFY(late->isHidden());
        // The shown chips never reach the clear button.
        for (BorvConditionButton *chip : bar.GetConditionButtons()) {
            if (!chip->isHidden()) {
                // QRect::right() is left + width - 1, so a chip at 0 with width 100 ends at 99 and
                // may touch a button starting at 100, but not overlap it.
                QVERIFY(chip->geometry().right() < bar.GetClearButton()->geometry().left());
            }
        }
        // The chips collected above belong to the bar's old content, and nothing below uses those
        // pointers again.
        bar.ClearConditionButtons();
        QVERIFY(!bar.IsOverflowed());
        // Clearing must drop the overflow state as well as the chips, or this one would start out
        // hidden or shortened.
        BorvConditionButton *fresh =
            bar.AddConditionButton(QStringLiteral("Fresh"), {QStringLiteral("one")}, true);
        QVERIFY(!fresh->isHidden());
        QCOMPARE(fresh->text(), QStringLiteral("Fresh:one"));
    }

    void addingRunsNoEventsInBetween()
    {
        // A timer that would rebuild the bar must not fire in the middle of an add.
        BorvConditionBar bar;
        bar.resize(300, 34);
        bar.show();
        bool fired = false;
        // A zero timer is due at once but fires only when events are processed, which this test
        // never does itself. If an add processed them, the flag would be set and the chips added
        // so far cleared, leaving fewer than 8. With the bar as context, a pending call is dropped
        // when the bar is destroyed.
        QTimer::singleShot(0, &bar, [&]() {
            fired = true;
            bar.ClearConditionButtons();
        });
        for (int i = 0; i < 8; ++i) {
            bar.AddConditionButton(QStringLiteral("K%1").arg(i), {QStringLiteral("V")}, true);
        }
        QVERIFY(!fired);
        QCOMPARE(bar.GetConditionButtonCount(), 8);
    }

    void summaryShowsCount()
    {
        BorvConditionBar bar;
        // Zero is a real result and must be shown as a number; only Reset() leaves the label
        // empty. The raw text pins the markup, the second check what a user reads.
        bar.SetResultNumber(0);
        QCOMPARE(bar.GetSummaryLabel()->text(),
                 QStringLiteral("<font color=#00AAFF><b>0</b></font> search results"));
        QCOMPARE(ShownRichText(bar.GetSummaryLabel()->text()), QStringLiteral("0 search results"));
        bar.Reset();
        QVERIFY(bar.GetSummaryLabel()->text().isEmpty());
        QCOMPARE(bar.GetClearButton()->toolTip(), QStringLiteral("Cancel"));
    }

    void misuseIsLogged()
    {
        JournalCapture journal;
        BorvConditionBar bar;
        bar.AddConditionButton(nullptr);
        // Never added to the bar, so the removal finds no match. It lives on the stack, so the
        // refused call must not delete it.
        BorvConditionButton stranger;
        bar.RemoveConditionButton(&stranger);
        QVERIFY(journal.Contains(QStringLiteral("Invalid argument pAddingButton")));
        QVERIFY(journal.Contains(QStringLiteral("Filter button to remove not found")));
    }
};

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(TestConditionBar)
#include "tst_ConditionBar.moc"
