// Multi-select field: the field text (all, names, none, empty text, nothing allowed or ticked
// again), SetMode from text (numbers only) and from values, dirty state, commit and revert,
// Reset, condition values, the all/none/custom entries, hidden entries, sorting, opening only
// with mode entries, legal state and its tip, and names escaped in tooltips.

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/button/MultiSelectModeBtn.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/menu/BorvMultiSelectModel.h"

namespace {

// Recording modes 1, 2, 4 ("Continuous", "Motion", "Alarm").
void AddModes(BorvMultiSelectField &field)
{
    // The order of adding is the order of the names in the field text, as in
    // "Continuous,Motion,Alarm", and of the values in GetSelectedModes.
    field.MenuAddMode(1, QStringLiteral("Continuous"));
    field.MenuAddMode(2, QStringLiteral("Motion"));
    field.MenuAddMode(4, QStringLiteral("Alarm"));
}

// Brings one entry to the wanted state by clicking it, so that the field reacts as it does to a
// user, signals included. A click toggles, so an entry already in that state is left alone and
// announces nothing. The mode must have an entry in the menu.
void Tick(BorvMultiSelectField &field, int mode, bool ticked)
{
    MultiSelectModeBtn *button = field.GetMenu()->GetModeBtn(mode);
    if (button->isChecked() != ticked) {
        button->click();
    }
}

// Returns true when a belongs before b, which puts the highest mode first. Equal modes give false
// both ways, as a sort needs from its comparison.
bool ByModeDescending(MultiSelectModeBtn *a, MultiSelectModeBtn *b)
{
    return a->GetMode() > b->GetMode();
}

}  // namespace

// Each test fills a field of its own with entries and calls Setup before using it. Two states
// matter throughout: the ticks, read with GetSelectedModes, and the committed selection, read with
// GetOriginModes on the menu. Clicks change the ticks alone; Setup, SetMode, CommitChange and
// Reset leave both in step, and Revert goes back to the committed selection. IsDirty tells whether
// the two differ.
class tst_MultiSelect : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void fieldText_data()
    {
        QTest::addColumn<bool>("withAll");
        QTest::addColumn<bool>("withNone");
        QTest::addColumn<QString>("emptyText");
        QTest::addColumn<bool>("allowNoSelect");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("after");  // the ticks after the refresh
        const QList<int> all{1, 2, 4};
        QTest::newRow("all ticked, all entry") << true << false << QString() << false << all << "All" << all;
        // Without an all entry the full selection is spelled out name by name, although the same
        // ticks read "All" in the row above.
        QTest::newRow("all ticked, no all entry")
            << false << false << QString() << false << all << "Continuous,Motion,Alarm" << all;
        QTest::newRow("two ticked") << true << false << QString() << false << QList<int>{1, 4}
                                    << "Continuous,Alarm" << QList<int>{1, 4};
        QTest::newRow("none ticked, none entry")
            << true << true << QString() << false << QList<int>() << "None" << QList<int>();
        // The none entry is present here too, so this row shows that the empty text takes
        // precedence over it.
        QTest::newRow("none ticked, empty text") << false << true << QStringLiteral("No mode") << false
                                                 << QList<int>() << "No mode" << QList<int>();
        // With no none entry, no empty text and no permission to select nothing, the refresh ticks
        // every entry again. The text is then "All" even though there is no all entry.
        QTest::newRow("none ticked: ticked again")
            << false << false << QString() << false << QList<int>() << "All" << all;
        // When an empty selection is allowed it stays empty, and so does the text.
        QTest::newRow("none ticked, allowed")
            << false << false << QString() << true << QList<int>() << QString() << QList<int>();
    }
    void fieldText()
    {
        QFETCH(bool, withAll);
        QFETCH(bool, withNone);
        QFETCH(QString, emptyText);
        QFETCH(bool, allowNoSelect);
        QFETCH(QList<int>, ticked);
        QFETCH(QString, text);
        QFETCH(QList<int>, after);
        BorvMultiSelectField field;
        field.resize(400, 28);
        if (withAll) {
            field.MenuAddModeAll(StrTable::vtry_common_common_all);
        }
        if (withNone) {
            field.MenuAddModeNone(StrTable::vtry_common_common_none);
        }
        AddModes(field);
        field.SetEmptyText(emptyText);
        field.AllowNoSelect(allowNoSelect);
        // Setup starts with every entry ticked and commits that, which is why the field is clean
        // here and why the committed list is still 1, 2, 4 at the end.
        field.Setup();
        QVERIFY(!field.IsDirty());
        QSignalSpy activated(&field, &BorvMultiSelectField::SigActivated);
        for (int mode : {1, 2, 4}) {
            // The modes are visited in entry order. In the rows with nothing ticked, 1 and 2 go
            // first and the click on 4 empties the selection; as it is the last click, what the
            // refresh then does to the ticks is still there to be checked.
            Tick(field, mode, ticked.contains(mode));
        }
        QCOMPARE(field.GetCompleteText(), text);
        QCOMPARE(field.GetSelectedModes(), after);
        // Each tick the user changed is announced.
        QCOMPARE(activated.count() > 0, ticked != QList<int>({1, 2, 4}));
        // The committed selection is untouched by the refresh.
        QCOMPARE(field.GetMenu()->GetOriginModes(), (QList<int>{1, 2, 4}));
    }

    void setModeFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("committed");
        QTest::addColumn<QList<int>>("ticked");
        QTest::newRow("two values") << QStringLiteral("1,4") << QList<int>{1, 4} << QList<int>{1, 4};
        // The committed list keeps the order of the text, 4 then 1, while the ticks are read in
        // entry order, 1 then 4.
        QTest::newRow("empty and non-number parts skipped")
            << QStringLiteral("4,,x,1") << QList<int>{4, 1} << QList<int>{1, 4};
        // No entry has the value 8, so nothing can be ticked for it, but it survives in the
        // committed list. The field must still count as clean, as the test checks for each row.
        QTest::newRow("a value without entry is kept")
            << QStringLiteral("2,8") << QList<int>{2, 8} << QList<int>{2};
        QTest::newRow("spaces and signs") << QStringLiteral(" 2,+4") << QList<int>{2, 4} << QList<int>{2, 4};
    }
    void setModeFromText()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, committed);
        QFETCH(QList<int>, ticked);
        BorvMultiSelectField field;
        // An entry with mode 0 is needed here: a part such as "x" or an empty one, if converted to
        // 0 instead of skipped, would tick it and show up in the result.
        field.MenuAddMode(0, QStringLiteral("Off"));
        AddModes(field);
        field.Setup();
        QSignalSpy activated(&field, &BorvMultiSelectField::SigActivated);
        field.SetMode(text);
        QCOMPARE(field.GetMenu()->GetOriginModes(), committed);
        QCOMPARE(field.GetSelectedModes(), ticked);
        // One SetMode call is announced once, however many ticks it changes.
        QCOMPARE(activated.count(), 1);
        QVERIFY(!field.IsDirty());
        // The expected text is built from the ticks, not from the committed list, so "2,8" gives
        // "2".
        QCOMPARE(field.GetSelectedModesNumStr(), [&] {
            QStringList n;
            for (int v : ticked) {
                n << QString::number(v);
            }
            return n.join(',');
        }());
    }

    void dirtyCommitRevertReset()
    {
        BorvMultiSelectField field;
        AddModes(field);
        // Leaves the committed list empty, unlike Setup, so the field starts out changed until
        // SetMode commits a selection.
        field.SetupWithoutCommit();
        // Nothing committed yet: every tick counts as a change.
        QVERIFY(field.IsDirty());
        field.SetMode(QList<int>{2});
        QVERIFY(!field.IsDirty());
        Tick(field, 4, true);
        QVERIFY(field.IsDirty());
        // The tick on 4 was not committed, so going back leaves the 2 set by SetMode.
        field.Revert();
        QCOMPARE(field.GetSelectedModes(), QList<int>{2});
        Tick(field, 1, true);
        field.CommitChange();
        QVERIFY(!field.IsDirty());
        QCOMPARE(field.GetMenu()->GetOriginModes(), (QList<int>{1, 2}));
        // A hidden entry still counts for dirty state.
        field.GetMenu()->SetModeBtnVisible(4, false);
        Tick(field, 4, true);
        QVERIFY(field.IsDirty());
        // Ticks every entry, the hidden one included, and commits the result, so the field is both
        // clean and at its default.
        field.Reset();
        QCOMPARE(field.GetSelectedModes(), (QList<int>{1, 2, 4}));
        QVERIFY(!field.IsDirty());
        QVERIFY(field.IsDefault());
    }

    void conditionValue_data()
    {
        QTest::addColumn<bool>("withNone");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QStringList>("condition");
        // The field has no all entry in this row; the condition still gives the single word "All"
        // instead of three names.
        QTest::newRow("all") << false << QList<int>{1, 2, 4} << QStringList{"All"};
        QTest::newRow("some") << false << QList<int>{2} << QStringList{"Motion"};
        QTest::newRow("none with none entry") << true << QList<int>() << QStringList{"None"};
    }
    void conditionValue()
    {
        QFETCH(bool, withNone);
        QFETCH(QList<int>, ticked);
        QFETCH(QStringList, condition);
        BorvMultiSelectField field;
        if (withNone) {
            field.MenuAddModeNone(StrTable::vtry_common_common_none);
        }
        AddModes(field);
        field.Setup();
        // An empty list is a valid selection here because the none entry exists, so the entries
        // are not ticked again.
        field.SetMode(ticked);
        QCOMPARE(field.GetConditionValue(), condition);
        // A field without entries, and without Setup, counts as having everything selected, so a
        // condition built from it reads "All".
        BorvMultiSelectField empty;
        QCOMPARE(empty.GetConditionValue(), QStringList{"All"});
        QVERIFY(empty.IsSelectAll());
        QCOMPARE(empty.GetCompleteText(), QStringLiteral("All"));
    }

    void entriesAllNoneCustom()
    {
        BorvMultiSelectField field;
        field.resize(300, 28);
        field.MenuAddModeAll(StrTable::vtry_common_common_all);
        field.MenuAddModeNone(StrTable::vtry_common_common_none);
        // The text is borrowed from the all entry, as the test looks at the effect of the click
        // and not at the label: it must tick exactly 2 and 4.
        field.MenuAddModeCustom(StrTable::vtry_common_common_all, {2, 4});
        field.MenuAddSeparator();
        AddModes(field);
        field.Setup();
        // Counts the entries that stand for a mode; the all, none and custom entries and the
        // separator are left out.
        QCOMPARE(field.GetModeCount(), 3);
        BorvMultiSelectMenu *menu = field.GetMenu();
        QSignalSpy activated(&field, &BorvMultiSelectField::SigActivated);
        menu->GetNoneAction()->click();
        QCOMPARE(field.GetSelectedModes(), QList<int>());
        // Three ticks went off with this click, but the field announces it once. The custom and
        // all entries below behave the same way.
        QCOMPARE(activated.count(), 1);
        QCOMPARE(field.GetCompleteText(), QStringLiteral("None"));
        // The custom entry is found by its position in the column: all is 0, none is 1, custom is
        // 2. Changing the order of the MenuAdd calls above means changing this index.
        auto *custom = qobject_cast<BorvAction *>(menu->GetItemColumn()->layout()->itemAt(2)->widget());
        QVERIFY(custom);
        custom->click();
        QCOMPARE(field.GetSelectedModes(), (QList<int>{2, 4}));
        QCOMPARE(activated.count(), 2);
        menu->GetAllAction()->click();
        QVERIFY(field.IsSelectAll());
        QCOMPARE(field.GetCompleteText(), QStringLiteral("All"));
        QCOMPARE(activated.count(), 3);
        // A second Setup connects nothing twice.
        field.Setup();
        Tick(field, 1, false);
        // The count was 3 before the second Setup, so 4 means that Setup announced nothing and the
        // one tick was heard once. A doubled connection would give 5.
        QCOMPARE(activated.count(), 4);
    }

    // Two entries of one text told apart by their suffix (or prefix): the menu shows what the
    // field's text says, whether the text is the entry's own or the string table's.
    void entryPrefixAndSuffix_data()
    {
        QTest::addColumn<bool>("ownText");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("own text, suffix") << true << QString() << QStringLiteral(" 1");
        QTest::newRow("own text, prefix") << true << QStringLiteral("1 ") << QString();
        QTest::newRow("string table, suffix") << false << QString() << QStringLiteral(" 1");
    }
    void entryPrefixAndSuffix()
    {
        QFETCH(bool, ownText);
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        // Read from the string table, so that the expected names match the table entries in
        // whatever language is loaded.
        const QString text = StrTable::LoadStr(StrTable::vtry_common_common_customize);
        QString other = suffix;
        // Turns " 1" into " 2" for the second entry. An empty prefix or suffix stays empty, so in
        // each row the two names differ in one place.
        other.replace(QLatin1Char('1'), QLatin1Char('2'));
        QString otherPrefix = prefix;
        otherPrefix.replace(QLatin1Char('1'), QLatin1Char('2'));
        BorvMultiSelectField field;
        field.resize(400, 28);
        if (ownText) {
            field.MenuAddMode(3, text, prefix, suffix);
            field.MenuAddMode(4, text, otherPrefix, other);
        } else {
            field.MenuAddMode(3, StrTable::vtry_common_common_customize, prefix, suffix);
            field.MenuAddMode(4, StrTable::vtry_common_common_customize, otherPrefix, other);
        }
        field.Setup();
        const QString first = prefix + text + suffix;
        const QString second = otherPrefix + text + other;
        QCOMPARE(field.GetMenu()->GetModeBtn(3)->text(), first);
        QCOMPARE(field.GetMenu()->GetModeBtn(4)->text(), second);
        // Leaves 3 as the one ticked entry, so the field text is a single name and must carry the
        // prefix and suffix too.
        Tick(field, 4, false);
        QCOMPARE(field.GetCompleteText(), first);
        // A change of language keeps them apart.
        field.GetMenu()->GetModeBtn(3)->RetranslateUi();
        QCOMPARE(field.GetMenu()->GetModeBtn(3)->text(), first);
    }

    void hiddenEntries()
    {
        // With true as second argument hidden entries drop out of the selection. In
        // dirtyCommitRevertReset, where the default is used, a hidden entry is still reported.
        BorvMultiSelectField field(nullptr, true);
        AddModes(field);
        field.Setup();
        field.GetMenu()->SetModeBtnVisible(4, false);
        QCOMPARE(field.GetAllModeCnt(), 2);
        Tick(field, 1, false);
        QCOMPARE(field.GetSelectedModes(), QList<int>{2});
        QCOMPARE(field.GetCompleteText(), QStringLiteral("Motion"));
        // With no entry left to count, the selection is empty and yet counts as complete, just as
        // for a field that has no entries at all.
        field.GetMenu()->HideModeBtn();
        QVERIFY(field.IsSelectAll());
        QVERIFY(field.GetSelectedModes().isEmpty());
        field.GetMenu()->SetModeBtnVisible(99, false);  // no entry: ignored
    }

    void sortAndDuplicates()
    {
        BorvMultiSelectField field;
        AddModes(field);
        field.MenuAddMode(2, QStringLiteral("Motion again"));
        field.Setup();
        // A second entry with the same mode is added beside the first, not in its place.
        QCOMPARE(field.GetModeCount(), 4);
        // Looking up a mode that two entries share gives the one added last.
        QCOMPARE(field.GetMenu()->GetModeBtn(2)->GetModeStr(), QStringLiteral("Motion again"));
        // Selecting 2 ticks both entries that carry it, which is why three names come out at the
        // end for two modes.
        field.SetMode(QList<int>{1, 2});
        field.GetMenu()->SortMode(ByModeDescending);
        QList<int> order;
        for (MultiSelectModeBtn *button : field.GetMenu()->GetChkBtnList()) {
            order.append(button->GetMode());
        }
        QCOMPARE(order.first(), 4);
        QCOMPARE(order.last(), 1);
        // The names follow the sorted menu, highest mode first. The two entries with mode 2
        // compare as equal and keep the order in which they were added.
        QCOMPARE(field.GetSelectedModesStr(), QStringLiteral("Motion,Motion again,Continuous"));
    }

    void opensOnlyWithModes()
    {
        QWidget window;
        window.resize(400, 300);
        auto *field = new BorvMultiSelectField(&window);
        field->setGeometry(10, 10, 200, 28);
        field->MenuAddModeAll(StrTable::vtry_common_common_all);
        field->Setup();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(field, Qt::LeftButton);
        // The all entry alone does not count as something to choose from, so the click must not
        // open the menu.
        QVERIFY(field->GetMenu()->isHidden());
        field->MenuAddMode(1, QStringLiteral("Continuous"));
        field->Setup();
        // Makes the next click start from the unchecked state, whatever the refused click left
        // behind.
        field->setChecked(false);
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->GetMenu()->isVisible());
        // The menu takes its width from the field, which setGeometry made 200 wide.
        QCOMPARE(field->GetMenu()->width(), 200);
        // Created once the menu is open, so it counts just the closing below.
        QSignalSpy hidden(field, &BorvMultiSelectField::SigFloatMenuHide);
        // Ticking keeps the menu open; pressing the field again closes it.
        Tick(*field, 1, false);
        QVERIFY(field->GetMenu()->isVisible());
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->GetMenu()->isHidden());
        // A press on the field while the menu is open must close it once and not open it again
        // straight away.
        QCOMPARE(hidden.count(), 1);
    }

    // A window that goes while the field's list is open (closed by a push, a sign-out) takes the
    // field and its list with it; the list's hiding must not reach the field being deleted.
    void deletedWhileOpen_data()
    {
        QTest::addColumn<bool>("asRows");
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("entries") << false << false;
        QTest::newRow("rows of a model") << true << false;
        QTest::newRow("entries, the field a window of its own") << false << true;
        QTest::newRow("rows of a model, the field a window of its own") << true << true;
    }

    void deletedWhileOpen()
    {
        QFETCH(bool, asRows);
        QFETCH(bool, ownWindow);
        // Without a window the field is itself the top-level widget, and deleting it directly
        // takes another path than being deleted as a child.
        auto *window = ownWindow ? nullptr : new QWidget;
        auto *field = new BorvMultiSelectField(window);
        if (window) {
            window->resize(400, 300);
            field->setGeometry(10, 10, 200, 28);
        } else {
            field->setFixedWidth(200);
        }
        field->MenuAddModeAll(StrTable::vtry_common_common_all);
        if (asRows) {
            // The field is the parent of the model, so the model goes in the same deletion as the
            // field.
            auto *model = new BorvMultiSelectModel(field);
            model->SetEntries({{1, QStringLiteral("Lobby")}, {2, QStringLiteral("Dock")}});
            field->GetMenu()->SetModeModel(model);
        } else {
            AddModes(*field);
        }
        field->Setup();
        QWidget *top = window ? window : field;
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top));
        QTest::mouseClick(field, Qt::LeftButton);
        // The pointer clears itself if the menu is deleted, so the last check can accept either
        // outcome: the menu is gone, or it exists and is hidden.
        QPointer<BorvMultiSelectMenu> menu = field->GetMenu();
        QVERIFY(menu && menu->isVisible());
        delete top;
        // Deferred deletions have to be asked for by type, because processEvents does not carry
        // them out. A menu released with deleteLater is destroyed here, inside the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(!menu || menu->isHidden());
    }

    void legalAndEscapedNames()
    {
        BorvMultiSelectField field;
        field.resize(120, 28);
        field.MenuAddMode(1, QStringLiteral("<b>Server</b> & more"));
        field.MenuAddMode(2, QStringLiteral("Other"));
        field.Setup();
        // Leaves the entry with markup in its name as the one selected, so the tooltip is about
        // that name.
        Tick(field, 2, false);
        // The name shows as text and is escaped in the rich tooltip.
        QVERIFY(field.toolTip().contains(QStringLiteral("&lt;b&gt;Server&lt;/b&gt; &amp; more")));
        QVERIFY(!field.toolTip().contains(QStringLiteral("<b>")));
        field.SetInvalidTip(QStringLiteral("Choose one mode"));
        field.SetLegal(false);
        // Read as a property, which is the form a style sheet selector can match.
        QVERIFY(!field.property("Legal").toBool());
        QCOMPARE(field.toolTip(), QStringLiteral("Choose one mode"));
        field.SetLegal(true);
        // Becoming legal again does not restore the tooltip at once; the invalid tip stays until
        // the text is next refreshed, which the slot call below does.
        QCOMPARE(field.toolTip(), QStringLiteral("Choose one mode"));
        field.SlotUpdateMultiSelectText();
        QVERIFY(field.toolTip().contains(QStringLiteral("Server")));
    }

    void clearModes()
    {
        BorvMultiSelectField field;
        // The all entry is given the text for none on purpose: reading "None" with everything
        // ticked shows that the field uses the entry's own text and not a fixed word.
        field.MenuAddModeAll(StrTable::vtry_common_common_none);
        AddModes(field);
        field.Setup();
        QCOMPARE(field.GetCompleteText(), QStringLiteral("None"));
        QPointer<BorvMultiSelectMenu> old(field.GetMenu());
        field.ClearModes();
        // Waits, because the menu may be released through the event loop and not within
        // ClearModes. A menu pointer fetched before ClearModes must not be used after it.
        QTRY_VERIFY(old.isNull());
        QCOMPARE(field.GetModeCount(), 0);
        field.Setup();
        // The relabelled all entry went with the other entries, so the text falls back to the
        // plain "All".
        QCOMPARE(field.GetCompleteText(), QStringLiteral("All"));
    }
};

QTEST_MAIN(tst_MultiSelect)
#include "tst_MultiSelect.moc"
