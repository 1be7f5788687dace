// Tree combo box pop-up list made when first asked for: after the same steps (rows added one by
// one and in bulk, texts, tips, enabling, headers in tree mode, icon size, geometry, current row
// by row, key, next and default, commit, selection of the current row, clearing), a selector
// whose list is made late reads and shows as one whose list was made with it; the late list,
// once made, holds the same rows, looks and choice, and follows later changes the same way.

#include <QListWidgetItem>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/selector/BorvTreeComboBox.h"
#include "widget/selector/ExcludePopupViewComboBox.h"
#include "widget/selector/TreeCmbItem.h"
#include "widget/selector/TreeComboBoxListWidget.h"
#include "widget/selector/TreeComboRoles.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// A selector that tells whether its list exists yet.
class LateListProbeCombo : public BorvTreeComboBox
{
public:
    using BorvTreeComboBox::BorvTreeComboBox;
    // Asks through HasList because GetListWidget makes the list when there is none, so a check
    // built on that would change what it measures.
    bool ListMade() const { return HasList(); }
};

// A selector whose list is made with it.
class AtOnceListCombo : public LateListProbeCombo
{
public:
    // The result of List() is dropped: the call is made only so that the list exists before any
    // row or setting arrives, and each later step then acts on a real list.
    explicit AtOnceListCombo(QWidget *parent) : LateListProbeCombo(parent) { List(); }
};

// One fixture per test run. Selectors are created with host as parent, so they are destroyed with
// the dialog when the fixture goes out of scope and need no delete.
struct LateListFixture
{
    LateListFixture() : dialog({QRect(0, 0, 900, 700)}, 0)
    {
        host = new QWidget(&dialog);
        host->setGeometry(0, 0, 900, 700);
        // Shown after host is made, so host becomes visible along with it; a child added to an
        // already visible parent stays hidden until shown itself. The isVisible check on the list
        // needs that whole chain of parents visible.
        dialog.show();
    }
    FakeMainDialog dialog;
    QWidget *host = nullptr;
};

// The values travel through the int column of the data table. A new one needs both a case in
// RunLateListSteps and a row in the _data slot; without the case the run ends in QFAIL.
enum LateListSteps {
    StepsPlainByKey,
    StepsTreeInBulk,
    StepsTextsTipsAndEnabling,
    StepsClearedAndRefilled,
    StepsCurrentDeselected,
    StepsRowBeyondCount,
    StepsCustomDefaultReset,
    StepsHeaderWithIconCurrent,
    StepsBlockedChanges,
};

// The steps must not call GetListWidget on the selector: that would make the late list too early,
// and both selectors would then take the same path.
void RunLateListSteps(BorvTreeComboBox &box, int steps)
{
    switch (steps) {
    case StepsPlainByKey:
        box.AddItem(QStringLiteral("One"), QVariant(1));
        box.AddItem(QStringLiteral("Two"), QVariant(2));
        box.AddItem(QStringLiteral("Three"), QVariant(3));
        box.SetCurIdxByKey(QVariant(2));
        box.SetNext();
        break;
    case StepsTreeInBulk:
        box.SetUsedTree(true, true);
        // Given before there are any rows, so a list made later has to pick the size up from the
        // selector.
        box.SetIconSize(QSize(20, 20));
        box.SetDisplayUnit(4);
        box.AddItemList({{QStringLiteral("Fruit"), QVariant(0), false, true},
                         {QStringLiteral("Apple"), QVariant(1), true, true},
                         {QStringLiteral("Pear"), QVariant(2), true, false},
                         {QStringLiteral("Tools"), QVariant(0), false, true},
                         {QStringLiteral("Axe"), QVariant(3), true, true},
                         {QStringLiteral("Saw"), QVariant(4), true, true}});
        // Replaces the 300 by 28 geometry set by the caller, so the late list has to be placed by
        // the latest geometry and not the first.
        box.SetGeometry(QRect(30, 40, 260, 28));
        // Row 4 is Axe. Above it lie the header Tools at row 3 and Pear at row 2, whose last flag
        // is off, so SetPrevious starts next to rows that differ from plain ones; Apple at row 1
        // is the nearest ordinary row.
        box.SetCurrentIndex(4);
        box.SetPrevious();
        break;
    case StepsTextsTipsAndEnabling:
        box.AddItem(QStringLiteral("On"), QVariant(1));
        box.AddItem(QStringLiteral("Off"), QVariant(2), true, false);
        box.AddItem(QStringLiteral("Later"), QVariant(3));
        box.SetCurrentIndex(0);
        // Commits with row 0 current, while the case ends on row 1, so IsDirty is read with the
        // current row away from the committed one.
        box.CommitChange();
        // Row 0 is current at this point, so the new text concerns the face as well as the row.
        box.SetItemText(0, QStringLiteral("Always on"));
        box.SetItemToolTip(2, QStringLiteral("Some other time"));
        box.UpdateItem(2, false);
        box.SetItem(1, QStringLiteral("Never"), QVariant(7), true, true, false);
        box.SetCurrentIndex(1, true);
        break;
    case StepsClearedAndRefilled:
        box.SetDefaultText(QStringLiteral("Pick one"));
        box.AddItem(QStringLiteral("Gone"), QVariant(1));
        box.SetCurrentIndex(0);
        // Clears while row 0 is current. Nothing picks a row afterwards, so the refilled selector
        // is compared with whatever choice and face text the clearing left.
        box.ClearItem();
        box.AddItem(QStringLiteral("Header"), QVariant(0), false);
        box.AddItem(QStringLiteral("Fresh"), QVariant(5));
        break;
    case StepsCurrentDeselected:
        box.AddItem(QStringLiteral("A"), QVariant(1));
        box.AddItem(QStringLiteral("B"), QVariant(2));
        box.SetCurrentIndex(1);
        // ListOut reads isSelected and currentRow separately, so a row that is current yet not
        // selected is told apart from one that is both.
        box.SetCurItemSelected(false);
        break;
    case StepsRowBeyondCount:
        box.AddItem(QStringLiteral("A"), QVariant(1));
        box.SetCurrentIndex(0);
        // With one row the only valid index is 0. It is chosen first, so the effect of index 9 on
        // an existing choice is compared too.
        box.SetListWidgetIndex(9);
        break;
    case StepsCustomDefaultReset:
        box.AddItem(QStringLiteral("A"), QVariant(1));
        box.AddItem(QStringLiteral("B"), QVariant(2));
        box.AddItem(QStringLiteral("C"), QVariant(3));
        box.SetCustmDefIdx(2);
        box.Reset();
        // Moves off custom default 2 after the reset, so IsDefault and GetDefaultIndex are read
        // with another row current.
        box.SetCurrentIndex(0);
        break;
    case StepsHeaderWithIconCurrent:
        // A folding header carries an arrow: as the current row it puts an icon on the face,
        // at the list's icon size.
        box.SetUsedTree(true, true);
        box.AddItem(QStringLiteral("Group"), QVariant(0), false);
        box.AddItem(QStringLiteral("Member"), QVariant(1));
        box.SetListWidgetIndex(0);
        break;
    case StepsBlockedChanges:
        box.AddItem(QStringLiteral("A"), QVariant(1));
        box.SetCurrentIndex(0);
        box.BlockItemChangeSignal(true);
        box.UpdateItem(0, false);
        // Lifted before the tool tip is set, so one change to the current row falls inside the
        // block and one outside it.
        box.BlockItemChangeSignal(false);
        box.SetItemToolTip(0, QStringLiteral("tip"));
        break;
    default:
        // QFAIL records the failure and returns from this function only; the calling test carries
        // on.
        QFAIL("unknown steps");
    }
}

// What the selector tells and shows without its list.
QStringList ReadOut(const BorvTreeComboBox &box)
{
    QStringList out;
    out << QString::number(box.GetCount()) << QString::number(box.GetCurrentIndex()) << box.GetCurrentText()
        << box.GetCurrentKey().toString() << QString::number(box.GetDefaultIndex())
        << box.GetConditionValue().join(QLatin1Char(','));
    auto &self = const_cast<BorvTreeComboBox &>(box);
    out << QString::number(self.IsDirty()) << QString::number(self.IsDefault());
    // Runs one past the last row on purpose: with 3 rows it reads 0 to 3, so the answers for an
    // index out of range are compared as well.
    for (int row = 0; row <= box.GetCount(); ++row) {
        out << box.GetItemTextByIdx(row) + QLatin1Char('=') + box.GetItemKeyByIdx(row).toString();
    }
    const ExcludePopupViewComboBox *face = box.GetComboBox();
    out << face->currentText() << face->toolTip() << QString::number(face->itemIcon(0).isNull())
        << QStringLiteral("%1x%2").arg(face->iconSize().width()).arg(face->iconSize().height())
        << QString::number(box.GetStyle());
    return out;
}

// The list's rows, looks and choice.
QStringList ListOut(const BorvTreeComboBox &box)
{
    QStringList out;
    // This call makes a missing list, so anything meant to be read without one must be read before
    // ListOut.
    const TreeComboBoxListWidget *list = box.GetListWidget();
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        // Passing all strings to one arg call replaces the markers in a single pass, so a percent
        // sign and digit inside a row's text is not expanded again. Icons are compared only as
        // null or not, since QIcon has no equality operator.
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                   .arg(item->text(), QString::number(int(item->flags())), item->font().toString(),
                        item->foreground().color().name(), QString::number(item->isSelected()),
                        item->toolTip(), item->data(TREE_CMB_ROLE_KEY).toString(),
                        item->data(TREE_CMB_ROLE_UNDER_HEADER).toString(), QString::number(item->icon().isNull()))
            << QStringLiteral("%1x%2").arg(item->sizeHint().width()).arg(item->sizeHint().height());
    }
    out << QString::number(list->currentRow()) << QString::number(list->isHidden())
        << QStringLiteral("%1x%2").arg(list->iconSize().width()).arg(list->iconSize().height())
        << QStringLiteral("%1x%2").arg(list->width()).arg(list->height())
        << QStringLiteral("%1,%2").arg(list->pos().x()).arg(list->pos().y())
        << QString::number(list->parentWidget() != nullptr) << list->font().toString();
    return out;
}

}  // namespace

class tst_TreeComboBoxLateList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void lateListMatchesOneMadeAtOnce_data()
    {
        QTest::addColumn<int>("steps");
        QTest::newRow("plain rows, current by key then next") << int(StepsPlainByKey);
        QTest::newRow("tree rows in bulk, icon size, geometry, previous") << int(StepsTreeInBulk);
        QTest::newRow("texts, tips, enabling after commit") << int(StepsTextsTipsAndEnabling);
        QTest::newRow("cleared and refilled with a header") << int(StepsClearedAndRefilled);
        QTest::newRow("current row deselected") << int(StepsCurrentDeselected);
        QTest::newRow("row beyond the count") << int(StepsRowBeyondCount);
        QTest::newRow("custom default and reset") << int(StepsCustomDefaultReset);
        QTest::newRow("header with its arrow as current row") << int(StepsHeaderWithIconCurrent);
        QTest::newRow("changes while the hand-off is blocked") << int(StepsBlockedChanges);
    }
    void lateListMatchesOneMadeAtOnce()
    {
        QFETCH(int, steps);
        LateListFixture f;
        auto *late = new LateListProbeCombo(f.host);
        auto *atOnce = new AtOnceListCombo(f.host);
        QVERIFY(!late->ListMade());
        QVERIFY(atOnce->ListMade());
        // Both spies are set before the steps, so the later comparison covers the number, order
        // and arguments of the signals sent while they ran.
        QSignalSpy lateActive(late, &BorvTreeComboBox::SigActive);
        QSignalSpy atOnceActive(atOnce, &BorvTreeComboBox::SigActive);
        // The casts give both pointers one type, without which the braced list could not be
        // deduced.
        for (BorvTreeComboBox *box : {static_cast<BorvTreeComboBox *>(late), static_cast<BorvTreeComboBox *>(atOnce)}) {
            box->setGeometry(20, 20, 300, 28);
            RunLateListSteps(*box, steps);
        }
        if (steps != StepsHeaderWithIconCurrent) {
            // The face's icon size is the one thing that asks a list with no size given.
            QVERIFY(!late->ListMade());
        }
        QCOMPARE(ReadOut(*late), ReadOut(*atOnce));
        QCOMPARE(lateActive, atOnceActive);

        // Made now, the late list holds what the other one does.
        QCOMPARE(ListOut(*late), ListOut(*atOnce));
        QVERIFY(late->ListMade());

        // Once made, it follows changes as the other: a row's text changed through the list
        // reaches the face, and opening shows both alike.
        for (BorvTreeComboBox *box : {static_cast<BorvTreeComboBox *>(late), static_cast<BorvTreeComboBox *>(atOnce)}) {
            // With no current row this is null; the text change is then skipped and only the
            // opening is compared.
            if (QListWidgetItem *current = box->GetListWidget()->currentItem()) {
                current->setText(QStringLiteral("Changed"));
            }
            box->show();
            box->SlotPressed();
        }
        QCOMPARE(ReadOut(*late), ReadOut(*atOnce));
        QCOMPARE(ListOut(*late), ListOut(*atOnce));
        QCOMPARE(late->GetListWidget()->styleSheet(), atOnce->GetListWidget()->styleSheet());
    }

    void openingMakesTheList()
    {
        LateListFixture f;
        auto *box = new LateListProbeCombo(f.host);
        box->setGeometry(20, 20, 300, 28);
        box->AddItem(QStringLiteral("A"), QVariant(1));
        box->AddItem(QStringLiteral("B"), QVariant(2));
        box->SetCurrentIndex(1);
        box->show();
        // Showing the selector alone must not make the list; only the press that follows may.
        QVERIFY(!box->ListMade());
        box->SlotPressed();
        QVERIFY(box->ListMade());
        QVERIFY(box->GetListWidget()->isVisible());
        QCOMPARE(box->GetListWidget()->count(), 2);
        // Row 1 was chosen before the list existed, so this proves the choice was carried over.
        QCOMPARE(box->GetListWidget()->currentRow(), 1);
        // A click on a row of the made list chooses it.
        QSignalSpy active(box, &BorvTreeComboBox::SigActive);
        QListWidget *list = box->GetListWidget();
        // visualItemRect answers in viewport coordinates, which is why the click goes to the
        // viewport and not to the list itself.
        const QRect rowRect = list->visualItemRect(list->item(0));
        // The spy is already listening here, so the count of 1 below covers this move from row 1
        // to row 0 and the click together.
        list->setCurrentRow(0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowRect.center());
        QCOMPARE(active.count(), 1);
        QCOMPARE(box->GetComboBox()->currentText(), QStringLiteral("A"));
        QVERIFY(list->isHidden());
    }
};

QTEST_MAIN(tst_TreeComboBoxLateList)
#include "tst_TreeComboBoxLateList.moc"
