// Menu field: the text by choice and visibility, no-empty, flags with non-flag ids, the all and
// none entries, the revert protocol on the chosen id list, and entries made with the menu when it
// first opens against the same entries made at once.

#include <QLayout>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenuField.h"

namespace {

// Entries A, B, C with ids 1, 2, 4, added in the order C, A, B so that text order and id order
// differ; 8 is a non-flag entry "D" when asked for.
void Fill(BorvMenuField &field, bool withNonFlag = false)
{
    // Fill makes the menu at once, because each action is built inside the column that GetMenu()
    // returns. With this adding order, choosing ids 1 and 4 puts "C, A" on the field, while
    // GetSelectedActionList gives them back as 1, 4.
    const QList<QPair<int, QString>> entries = {{4, "C"}, {1, "A"}, {2, "B"}};
    for (const auto &entry : entries) {
        auto *action = new BorvAction(field.GetMenu()->GetItemColumn(), StrTable::StringID(0));
        // The caption is a plain literal, so expected names such as "C, A" do not depend on the
        // string table.
        action->SetOriText(entry.second);
        action->RetranslateUi();
        field.AddAction(entry.first, action);
    }
    if (withNonFlag) {
        auto *action = new BorvAction(field.GetMenu()->GetItemColumn(), StrTable::StringID(0));
        action->SetOriText(QStringLiteral("D"));
        action->RetranslateUi();
        // The last argument marks the entry as non-flag: its id stays out of the flags number,
        // although 8 has the form of a single bit.
        field.AddAction(8, action, true);
    }
}


// Entries made with the menu: ids 4, 1, 2 (a suffixed one) and the non-flag 8, in that order.
void AddLateEntries(BorvMenuField &field)
{
    // AddEntry takes an id and a string id but no widget, so these calls leave the menu unmade.
    // entriesMadeWithTheMenu depends on that and checks it with IsMenuMade.
    field.AddEntry(4, StrTable::recording_manual_mode);
    field.AddEntry(1, StrTable::recording_motion_detection_mode);
    field.AddEntry(2, StrTable::vtry_common_common_customize, QStringLiteral(" 1"));
    field.AddEntry(8, StrTable::camera_camera_continuous_recording, QString(), true);
}

// One step a person or the owner takes: "choose 1 4", "hide 2", "show 2", "flags 5 [non-flag
// ids]", "all", "reset", "revert", "commit", "noempty", "noall", "nonone", "alltext",
// "remove 4", "add 16", "click 1" (the user toggles entry 1), "open", "close".
void Step(BorvMenuField &field, const QString &step)
{
    // Word 0 is the verb and the rest are read as numbers: "flags 5 8" gives 5 and 8, and "choose"
    // alone gives an empty list, that is, a choice of nothing. Verbs that read numbers[0] must be
    // written with a number, since indexing an empty list is out of range.
    const QStringList words = step.split(QLatin1Char(' '));
    QList<int> numbers;
    for (int i = 1; i < words.size(); ++i) {
        // toInt gives 0 for a word that is not a number, so a mistyped id arrives as id 0.
        numbers << words[i].toInt();
    }
    const QString &verb = words[0];
    if (verb == QLatin1String("choose")) {
        field.SetSelectedActionList(numbers);
    } else if (verb == QLatin1String("hide") || verb == QLatin1String("show")) {
        field.SetActionVisible(numbers[0], verb == QLatin1String("show"));
    } else if (verb == QLatin1String("flags")) {
        // The first number is the flags value and the others are ids: "flags 5 8" passes 5 and
        // {8}, while "flags 5" passes an empty list.
        field.SetSelectedActionFlags(numbers[0], numbers.mid(1));
    } else if (verb == QLatin1String("all")) {
        field.SelectAllActions();
    } else if (verb == QLatin1String("reset")) {
        field.Reset();
    } else if (verb == QLatin1String("revert")) {
        field.Revert();
    } else if (verb == QLatin1String("commit")) {
        field.CommitChange();
    } else if (verb == QLatin1String("noempty")) {
        field.SetNoEmpty(true);
    } else if (verb == QLatin1String("noall")) {
        field.SetAllActionVisible(false);
    } else if (verb == QLatin1String("nonone")) {
        field.SetNoneActionVisible(false);
    } else if (verb == QLatin1String("alltext")) {
        field.SetAllActionStringId(StrTable::vtry_common_common_ok);
    } else if (verb == QLatin1String("remove")) {
        field.RemoveAction(numbers[0]);
    } else if (verb == QLatin1String("add")) {
        field.AddEntry(numbers[0], StrTable::recording_edge_storage_mode);
    } else if (verb == QLatin1String("click")) {
        // click() takes the user's way in and so emits SigActionToggled, unlike the setters above.
        // It needs the action itself, so a field whose menu is not made yet has to make it here.
        field.GetAction(numbers[0])->click();
    } else if (verb == QLatin1String("open") || verb == QLatin1String("close")) {
        // The checked state of the field is the open state of its menu, so both verbs come down to
        // one setChecked call.
        field.setChecked(verb == QLatin1String("open"));
    } else {
        // QFAIL marks the test as failed and returns from Step only; the caller's loop still goes
        // on to its next step.
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// What the field tells and what its open menu shows, entry by entry in the menu's order.
QStringList Seen(BorvMenuField &field)
{
    // Everything is flattened into strings so that one QCOMPARE covers the whole state and reports
    // the first entry that differs. The text may be elided, while the tooltip holds it whole.
    QStringList seen{field.text(), field.toolTip()};
    QStringList chosen;
    for (int id : field.GetSelectedActionList()) {
        chosen << QString::number(id);
    }
    seen << QStringLiteral("chosen ") + chosen.join(QLatin1Char(','));
    // The flags print as a number and the two bools as 0 or 1, giving a line of the form "flags 5
    // dirty 1 default 0".
    seen << QStringLiteral("flags %1 dirty %2 default %3")
                .arg(field.GetSelectedActionFlags())
                .arg(field.IsDirty())
                .arg(field.IsDefault());
    // Walking the layout, rather than asking for actions by id, also catches a difference in
    // order, in separators or in the all and none entries.
    QLayout *column = field.GetMenu()->GetItemColumn()->layout();
    for (int i = 0; i < column->count(); ++i) {
        QWidget *widget = column->itemAt(i)->widget();
        auto *action = qobject_cast<BorvAction *>(widget);
        // A layout item without a widget gives a null pointer, which the cast passes on, so it is
        // listed as "line" too.
        if (!action) {
            seen << QStringLiteral("line");
            continue;
        }
        // isVisible() is true only while the parents are shown as well, so Seen must be called
        // with the menu open; with it closed, every entry would read "shown 0".
        seen << QStringLiteral("%1 checkable %2 checked %3 shown %4 box %5")
                    .arg(action->GetText())
                    .arg(action->isCheckable())
                    .arg(action->isChecked())
                    .arg(action->isVisible())
                    .arg(action->IsCheckBoxVisible());
    }
    return seen;
}
}  // namespace

// QTest runs each private slot as a test, once per row when a slot of the same name ending in
// _data exists. Every test builds its own fields, so no choice carries over from one to the next.
class TestMenuField : public QObject
{
    Q_OBJECT
private slots:
    // A failure here makes QTest skip all the other tests, so none of them runs without the kit's
    // environment.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void text_data()
    {
        QTest::addColumn<QList<int>>("chosen");
        // 0 means that nothing is hidden, as no entry has that id.
        QTest::addColumn<int>("hidden");
        QTest::addColumn<QString>("text");
        QTest::newRow("two of three, in adding order") << QList<int>{1, 4} << 0 << "C, A";
        QTest::newRow("all") << QList<int>{1, 2, 4} << 0 << "All Modes";
        QTest::newRow("none") << QList<int>{} << 0 << "None";
        // With A hidden, B and C are all that can be seen and both are chosen, so the field reads
        // as all.
        QTest::newRow("hidden entry does not count") << QList<int>{2, 4} << 1 << "All Modes";
        // A is chosen but hidden and C is visible but not chosen, which leaves B as the only name.
        QTest::newRow("hidden chosen entry is not named") << QList<int>{1, 2} << 1 << "B";
    }
    void text()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(int, hidden);
        BorvMenuField field;
        // The width leaves room for the longest expected text, so text() is not elided and must
        // equal the tooltip.
        field.resize(400, 28);
        Fill(field);
        if (hidden) {
            field.SetActionVisible(hidden, false);
        }
        field.SetSelectedActionList(chosen);
        QTEST(field.toolTip(), "text");
        QTEST(field.text(), "text");
    }

    void newEntriesStartChosen()
    {
        BorvMenuField field;
        // With no entries, zero of zero chosen must read as none and not as all.
        QCOMPARE(field.toolTip(), QStringLiteral("None"));
        Fill(field);
        QCOMPARE(field.GetSelectedActionList(), (QList<int>{1, 2, 4}));
        QCOMPARE(field.toolTip(), QStringLiteral("All Modes"));
    }

    void noEmptyRefillsOnLastUncheck()
    {
        BorvMenuField field;
        Fill(field);
        field.SetNoEmpty(true);
        field.SetSelectedActionList({2});
        QSignalSpy toggled(&field, &BorvMenuField::SigActionToggled);
        // This unchecks the only chosen entry; no-empty answers by choosing all three again.
        field.GetAction(2)->click();
        QCOMPARE(field.GetSelectedActionList(), (QList<int>{1, 2, 4}));
        QCOMPARE(field.toolTip(), QStringLiteral("All Modes"));
        // The refill is silent: the click counts once, although entries 1 and 4 changed as well.
        QCOMPARE(toggled.count(), 1);
        // An empty list set from code is refilled in the same way as the user's last uncheck.
        field.SetSelectedActionList({});
        QCOMPARE(field.GetSelectedActionList(), (QList<int>{1, 2, 4}));
        field.SetSelectedActionList({1});
        // Flags 0 behaves differently from an empty list: the choice made before it stays, here
        // {1}, instead of growing to all.
        field.SetSelectedActionFlags(0);
        QCOMPARE(field.GetSelectedActionList(), (QList<int>{1}));
    }

    void programmaticChoiceIsSilent()
    {
        BorvMenuField field;
        Fill(field);
        QSignalSpy toggled(&field, &BorvMenuField::SigActionToggled);
        field.SetSelectedActionList({1});
        // 6 is 2 + 4, so entry 1 loses its check and two others gain one, still without a signal.
        field.SetSelectedActionFlags(6);
        QCOMPARE(toggled.count(), 0);
        field.GetAction(1)->click();
        QCOMPARE(toggled.count(), 1);
    }

    void flags_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QList<int>>("nonFlagIds");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<int>("flagsBack");
        QTest::newRow("5 chooses 1 and 4") << 5 << QList<int>{} << QList<int>{1, 4} << 5;
        // Entry 8 comes in through the id list and is reported in the chosen ids, yet the flags
        // read back are 2 and not 10.
        QTest::newRow("non-flag entry by list") << 2 << QList<int>{8} << QList<int>{2, 8} << 2;
        // The bit for 8 matches only the non-flag entry, so it is dropped and the flags come back
        // as 0.
        QTest::newRow("bit 8 does not choose the non-flag entry") << 8 << QList<int>{} << QList<int>{} << 0;
    }
    void flags()
    {
        QFETCH(int, flags);
        QFETCH(QList<int>, nonFlagIds);
        BorvMenuField field;
        Fill(field, true);
        field.SetSelectedActionFlags(flags, nonFlagIds);
        QTEST(field.GetSelectedActionList(), "chosen");
        QTEST(field.GetSelectedActionFlags(), "flagsBack");
        // The commit has to take in the non-flag id too, or the second row would stay dirty.
        field.CommitChange();
        QVERIFY(!field.IsDirty());
    }

    void allAndNoneKeepMenuOpen()
    {
        QWidget window;
        window.resize(400, 300);
        auto *field = new BorvMenuField(&window);
        field->setGeometry(10, 10, 200, 28);
        Fill(*field);
        window.show();
        // The window has to be on screen first, since the checks below are about what is really
        // visible.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->click();
        QVERIFY(field->GetMenu()->isVisible());
        // Neither this click nor the one on the all entry may close the menu; the visibility check
        // after both covers them.
        field->GetNoneAction()->click();
        QCOMPARE(field->GetSelectedActionList(), QList<int>{});
        QCOMPARE(field->toolTip(), QStringLiteral("None"));
        field->GetAllAction()->click();
        QCOMPARE(field->GetSelectedActionList(), (QList<int>{1, 2, 4}));
        QVERIFY(field->GetMenu()->isVisible());
        // The spy starts only now, so its count of 1 belongs to the closing click alone.
        QSignalSpy hidden(field, &BorvMenuField::SigMenuHiden);
        field->click();
        QVERIFY(!field->GetMenu()->isVisible());
        QCOMPARE(hidden.count(), 1);
    }

    void revertRestoresCommittedChoice()
    {
        BorvMenuField field;
        Fill(field);
        // Entries choose themselves as they are added, and that must not count as a change.
        QVERIFY(!field.IsDirty());
        field.SetSelectedActionList({2});
        field.CommitChange();
        // The click makes the choice {1, 2} against the committed {2}, hence dirty.
        field.GetAction(1)->click();
        QVERIFY(field.IsDirty());
        field.Revert();
        QCOMPARE(field.GetSelectedActionList(), QList<int>{2});
        QCOMPARE(field.toolTip(), QStringLiteral("B"));
        QVERIFY(!field.IsDirty());
        // Clean and default are separate questions: {2} is what was committed, but the default is
        // all entries chosen.
        QVERIFY(!field.IsDefault());
        field.Reset();
        QVERIFY(field.IsDefault());
        QCOMPARE(field.GetSelectedActionList(), (QList<int>{1, 2, 4}));
    }

    void removeAndRetranslate()
    {
        BorvMenuField field;
        Fill(field);
        field.SetSelectedActionList({1, 2});
        field.RemoveAction(4);
        QVERIFY(!field.HasAction(4));
        // The choice is still {1, 2}, but with C gone that is every entry, so the text must change
        // without a new choice.
        QCOMPARE(field.toolTip(), QStringLiteral("All Modes"));
        field.SetAllActionStringId(StrTable::vtry_common_common_ok);
        QCOMPARE(field.toolTip(), QStringLiteral("OK"));
    }

    void entriesMadeWithTheMenu_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("as added") << QStringList{};
        QTest::newRow("a choice") << QStringList{"choose 1 4"};
        // Entry 2 is chosen while hidden, so the choice has to survive until it is shown again.
        QTest::newRow("hidden, chosen, shown again") << QStringList{"hide 2", "choose 2 4", "show 2"};
        QTest::newRow("flags with a non-flag id") << QStringList{"flags 5 8"};
        QTest::newRow("committed, changed, reverted") << QStringList{"choose 1", "commit", "choose 2 4", "revert"};
        // The bare "choose" asks for no entries, which no-empty has to refuse.
        QTest::newRow("no-empty refuses none, reset") << QStringList{"noempty", "choose", "choose 4", "reset"};
        QTest::newRow("all and none hidden, all renamed")
            << QStringList{"noall", "nonone", "alltext", "choose 1 2 4 8"};
        QTest::newRow("removed and added before the menu") << QStringList{"remove 4", "add 16", "choose 16"};
        // The click makes the late field's menu halfway, so the added entry and the hiding must
        // reach a menu that already exists.
        QTest::newRow("a user toggle, then an entry added")
            << QStringList{"choose 1 2", "click 1", "add 16", "hide 8"};
        QTest::newRow("opened, closed, chosen again") << QStringList{"open", "close", "choose 8"};
    }
    void entriesMadeWithTheMenu()
    {
        QFETCH(QStringList, steps);
        // One field makes its menu right after its entries are added, the other when a step or
        // the last opening needs it; after the same steps both tell and show the same.
        QWidget window;
        window.resize(900, 300);
        auto &atOnce = *new BorvMenuField(&window);
        auto &late = *new BorvMenuField(&window);
        // Both spies are in place before any entry is added, so a signal sent while adding would
        // be counted as well.
        QSignalSpy atOnceToggles(&atOnce, &BorvMenuField::SigActionToggled);
        QSignalSpy lateToggles(&late, &BorvMenuField::SigActionToggled);
        atOnce.setGeometry(10, 10, 400, 28);
        late.setGeometry(450, 10, 400, 28);
        for (BorvMenuField *field : {&atOnce, &late}) {
            AddLateEntries(*field);
        }
        // GetMenu makes the menu if needed, which is all that sets this field apart from the
        // other.
        QVERIFY(atOnce.GetMenu());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // IsMenuMade asks without making anything; calling GetMenu here would undo the difference
        // under test.
        QVERIFY(!late.IsMenuMade());
        bool needsMenu = false;
        for (const QString &step : qAsConst(steps)) {
            Step(atOnce, step);
            Step(late, step);
            // Only a click and an opening need the actions themselves. Any other step that made
            // the menu would fail the comparison after the loop.
            needsMenu = needsMenu || step.startsWith(QLatin1String("click")) || step == QLatin1String("open");
        }
        QCOMPARE(late.IsMenuMade(), needsMenu);
        // Compared before the late menu is opened, so in rows without a click or an opening the
        // text comes from entries that have no widgets yet.
        QCOMPARE(late.text(), atOnce.text());
        QCOMPARE(lateToggles.count(), atOnceToggles.count());
        // Each menu open in turn (an open menu closes when another widget takes the press).
        late.setChecked(true);
        QVERIFY(late.GetMenu()->isVisible());
        // The result is kept as strings because this menu must be closed before the other one
        // opens.
        const QStringList lateSeen = Seen(late);
        late.setChecked(false);
        atOnce.setChecked(true);
        QVERIFY(atOnce.GetMenu()->isVisible());
        QCOMPARE(lateSeen, Seen(atOnce));
    }

    void longTextElides()
    {
        BorvMenuField field;
        field.resize(60, 28);
        Fill(field);
        field.SetSelectedActionList({1, 2});
        QCOMPARE(field.toolTip(), QStringLiteral("A, B"));
        field.SetText(QStringLiteral("A very long list of chosen names"));
        // U+2026 is the ellipsis that ends a shortened text; the tooltip must still give the full
        // one.
        QVERIFY(field.text().endsWith(QChar(0x2026)));
        QCOMPARE(field.toolTip(), QStringLiteral("A very long list of chosen names"));
    }

    void textFollowsTheWidth_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("whole");
        // A field filled before its layout gives it its width (as the timeline's filter).
        QTest::newRow("widened") << 60 << 400 << true;
        QTest::newRow("narrowed") << 400 << 60 << false;
    }
    // The text is elided to the field's width of the moment, not the width it had when set.
    void textFollowsTheWidth()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, whole);
        const QString text = QStringLiteral("A list of chosen names");
        BorvMenuField field;
        field.resize(from, 28);
        field.SetText(text);
        // Nothing sets the text again after this, so the field itself must elide it anew from the
        // full string. Qt holds back the resize event of a hidden widget until it is shown, hence
        // the show() that follows.
        field.resize(to, 28);
        field.show();
        if (whole) {
            QCOMPARE(field.text(), text);
        } else {
            QVERIFY(field.text().endsWith(QChar(0x2026)));
        }
        QCOMPARE(field.toolTip(), text);
    }
};

QTEST_MAIN(TestMenuField)
#include "tst_MenuField.moc"
