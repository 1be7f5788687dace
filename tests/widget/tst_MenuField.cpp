// Menu field: the text by choice and visibility, no-empty, flags with non-flag ids, the all and
// none entries, and the revert protocol on the chosen id list.

#include <QSignalSpy>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/BorvAction.h"
#include "widget/BorvContextMenu.h"
#include "widget/BorvMenuField.h"

namespace {

// Entries A, B, C with ids 1, 2, 4, added in the order C, A, B so that text order and id order
// differ; 8 is a non-flag entry "D" when asked for.
void Fill(BorvMenuField &field, bool withNonFlag = false)
{
    const QList<QPair<int, QString>> entries = {{4, "C"}, {1, "A"}, {2, "B"}};
    for (const auto &entry : entries) {
        auto *action = new BorvAction(field.GetMenu()->GetItemColumn(), StrTable::StringID(0));
        action->SetOriText(entry.second);
        action->RetranslateUi();
        field.AddAction(entry.first, action);
    }
    if (withNonFlag) {
        auto *action = new BorvAction(field.GetMenu()->GetItemColumn(), StrTable::StringID(0));
        action->SetOriText(QStringLiteral("D"));
        action->RetranslateUi();
        // The last argument sets this id apart from the flag ids: 8 can be chosen through an id
        // list, but it takes no part in the flags value in either direction.
        field.AddAction(8, action, true);
    }
}

}  // namespace

// Each case builds its own field, so no choice or menu state passes from one to the next. The
// shared setup is initTestCase; if it fails, QtTest runs none of the cases.
class TestMenuField : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void text_data()
    {
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<int>("hidden");
        QTest::addColumn<QString>("text");
        // The names follow neither id nor alphabet: C (id 4) was added before A (id 1), so the ids
        // {1, 4} read "C, A".
        QTest::newRow("two of three, in adding order") << QList<int>{1, 4} << 0 << "C, A";
        QTest::newRow("all") << QList<int>{1, 2, 4} << 0 << "All Modes";
        QTest::newRow("none") << QList<int>{} << 0 << "None";
        QTest::newRow("hidden entry does not count") << QList<int>{2, 4} << 1 << "All Modes";
        // Entry 4 is visible but not chosen, so this is not the "all" text; of the chosen 1 and 2,
        // only 2 can be seen.
        QTest::newRow("hidden chosen entry is not named") << QList<int>{1, 2} << 1 << "B";
    }
    void text()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(int, hidden);
        BorvMenuField field;
        // Wide enough that the text is not shortened, so the same expected string holds for both
        // the tooltip and the text.
        field.resize(400, 28);
        Fill(field);
        // No entry has the id 0, so 0 stands for "hide nothing".
        if (hidden) {
            field.SetActionVisible(hidden, false);
        }
        field.SetSelectedActionList(chosen);
        QTEST(field.toolTip(), "text");
        QTEST(field.text(), "text");
    }

    // Nothing is chosen by hand here. A field without entries reads "None" rather than "All
    // Modes", and the ids come back in ascending order although they were added as 4, 1, 2.
    void newEntriesStartChosen()
    {
        BorvMenuField field;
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
        // Entry 2 is the only one chosen, so the click would leave nothing. The field chooses all
        // three instead and reports one toggle, not one for each entry it refilled.
        field.GetAction(2)->click();
        QCOMPARE(field.GetSelectedActionList(), (QList<int>{1, 2, 4}));
        QCOMPARE(field.toolTip(), QStringLiteral("All Modes"));
        QCOMPARE(toggled.count(), 1);
        // An empty list set from code is refilled in the same way as the last uncheck.
        field.SetSelectedActionList({});
        QCOMPARE(field.GetSelectedActionList(), (QList<int>{1, 2, 4}));
        field.SetSelectedActionList({1});
        // The flags setter differs from the list setter here: 0 leaves the present choice {1} as
        // it is instead of refilling it.
        field.SetSelectedActionFlags(0);
        QCOMPARE(field.GetSelectedActionList(), (QList<int>{1}));
    }

    void programmaticChoiceIsSilent()
    {
        BorvMenuField field;
        Fill(field);
        QSignalSpy toggled(&field, &BorvMenuField::SigActionToggled);
        field.SetSelectedActionList({1});
        // 6 is 2 + 4, so the choice goes from A to B and C. All three entries change and still no
        // signal is sent.
        field.SetSelectedActionFlags(6);
        QCOMPARE(toggled.count(), 0);
        // The click shows that the spy does receive the signal; without it the count of 0 would
        // prove little.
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
        // The chosen list holds both kinds of entry, while the flags read back are 2 and not 10,
        // since 8 came in through the list.
        QTest::newRow("non-flag entry by list") << 2 << QList<int>{8} << QList<int>{2, 8} << 2;
        // The entries start chosen, so the empty result also shows that setting flags replaces the
        // choice and does not add to it.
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
        // A commit makes the present choice the one to compare with, even when that choice is
        // empty, as in the last row.
        field.CommitChange();
        QVERIFY(!field.IsDirty());
    }

    void allAndNoneKeepMenuOpen()
    {
        QWidget window;
        window.resize(400, 300);
        // The window owns the field and deletes it at the end of the case.
        auto *field = new BorvMenuField(&window);
        field->setGeometry(10, 10, 200, 28);
        Fill(*field);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->click();
        QVERIFY(field->GetMenu()->isVisible());
        field->GetNoneAction()->click();
        QCOMPARE(field->GetSelectedActionList(), QList<int>{});
        QCOMPARE(field->toolTip(), QStringLiteral("None"));
        field->GetAllAction()->click();
        QCOMPARE(field->GetSelectedActionList(), (QList<int>{1, 2, 4}));
        QVERIFY(field->GetMenu()->isVisible());
        // The spy starts after the two entry clicks, so it counts just the closing caused by the
        // second click on the field.
        QSignalSpy hidden(field, &BorvMenuField::SigMenuHiden);
        field->click();
        QVERIFY(!field->GetMenu()->isVisible());
        QCOMPARE(hidden.count(), 1);
    }

    void revertRestoresCommittedChoice()
    {
        BorvMenuField field;
        Fill(field);
        QVERIFY(!field.IsDirty());
        field.SetSelectedActionList({2});
        field.CommitChange();
        // The click adds 1 to the committed {2}, which makes the field dirty.
        field.GetAction(1)->click();
        QVERIFY(field.IsDirty());
        field.Revert();
        // Revert goes back to the last commit, not to the default of all entries; that is why the
        // field is clean but not default below.
        QCOMPARE(field.GetSelectedActionList(), QList<int>{2});
        QCOMPARE(field.toolTip(), QStringLiteral("B"));
        QVERIFY(!field.IsDirty());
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
        // Only the unchosen entry goes. The choice {1, 2} then covers all that remain, so the text
        // must be worked out again on removal.
        field.RemoveAction(4);
        QVERIFY(!field.HasAction(4));
        QCOMPARE(field.toolTip(), QStringLiteral("All Modes"));
        // A new string id shows at once, without a change of the choice.
        field.SetAllActionStringId(StrTable::vtry_common_common_ok);
        QCOMPARE(field.toolTip(), QStringLiteral("OK"));
    }

    void longTextElides()
    {
        BorvMenuField field;
        field.resize(60, 28);
        Fill(field);
        field.SetSelectedActionList({1, 2});
        QCOMPARE(field.toolTip(), QStringLiteral("A, B"));
        field.SetText(QStringLiteral("A very long list of chosen names"));
        // 0x2026 is the ellipsis character. Only the text is cut to the 60 pixel width; the
        // tooltip keeps the whole string.
        QVERIFY(field.text().endsWith(QChar(0x2026)));
        QCOMPARE(field.toolTip(), QStringLiteral("A very long list of chosen names"));
    }
};

QTEST_MAIN(TestMenuField)
#include "tst_MenuField.moc"
