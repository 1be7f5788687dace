// Tree combo box: grouping (headers, members, default row), collapsing groups by a press routed
// through the main dialog, the editable filter, selection by key (sources by kind and ids),
// revert and commit, the pop-up's height and placement on its screen, an outside press closing
// the pop-up, the pop-up
// list surviving the main dialog's destruction, and a list styled at its first showing looking
// as one styled with the selector; an editable selector's box made editable by its line edit
// alone, without a pop-up list of its own.

#include <QAbstractItemView>
#include <QCursor>
#include <QListWidgetItem>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "skin/Skin.h"
#include "store/BorvSrcInfo.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/selector/BorvTreeComboBox.h"
#include "widget/selector/ExcludePopupViewComboBox.h"
#include "widget/selector/TreeComboBoxListWidget.h"
#include "widget/selector/TreeComboRoles.h"
#include "widget/shadow/BorvShadow.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// Sizes are read from the skin, so the expected heights below follow it and hold no pixel numbers
// of their own.
int BoxInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_TREE_COMBO_BOX, key);
}

// Counts the hook calls a closing pop-up makes.
class CountingCombo : public BorvTreeComboBox
{
public:
    using BorvTreeComboBox::BorvTreeComboBox;
    // Both overrides count without calling the base class, so a CountingCombo neither stores nor
    // restores a row through these hooks.
    void RevertSelection() override { ++reverts; }
    void StoreSelection() override { ++stores; }
    int reverts = 0;
    int stores = 0;
};

// A main dialog with one screen, hooked into the event dispatch, and a host widget on it.
struct Fixture
{
    // The event hook lets the dialog see presses made on other widgets. Folding a group and
    // closing the pop-up by an outside press depend on it.
    Fixture() : dialog({QRect(0, 0, 900, 700)}, 0)
    {
        dialog.InstallEventHook();
        host = new QWidget(&dialog);
        host->setGeometry(0, 0, 900, 700);
        dialog.show();
    }
    FakeMainDialog dialog;
    // Owned by the dialog as its child. Tests put their selectors on the stack with this as
    // parent, so a selector must be declared after the Fixture: it is then destroyed first and
    // leaves the host, which would otherwise delete a stack object.
    QWidget *host = nullptr;
};

// Two groups: "Fruit" (Apple, banana) and "Tools" (Axe, saw), keys 1..4, headers key 0.
void FillGroups(BorvTreeComboBox &box)
{
    // The third argument false makes a row a header, provided tree mode was switched on
    // beforehand. Rows and keys drift apart at each header: Apple is row 1 with key 1, but Axe is
    // row 4 with key 3 and saw row 5 with key 4.
    box.AddItem(QStringLiteral("Fruit"), QVariant(0), false, true);
    box.AddItem(QStringLiteral("Apple"), QVariant(1), true, true);
    box.AddItem(QStringLiteral("banana"), QVariant(2), true, true);
    box.AddItem(QStringLiteral("Tools"), QVariant(0), false, true);
    box.AddItem(QStringLiteral("Axe"), QVariant(3), true, true);
    box.AddItem(QStringLiteral("saw"), QVariant(4), true, true);
}

// Folding a group takes its rows out of the list, so they are missing here. Rows hidden by the
// filter stay in the list and are still returned; ShownTexts leaves those out.
QStringList RowTexts(const BorvTreeComboBox &box)
{
    QStringList texts;
    for (int row = 0; row < box.GetCount(); ++row) {
        texts << box.GetItemTextByIdx(row);
    }
    return texts;
}

QStringList ShownTexts(const BorvTreeComboBox &box)
{
    QStringList texts;
    for (int row = 0; row < box.GetCount(); ++row) {
        if (!box.GetListWidget()->item(row)->isHidden()) {
            texts << box.GetItemTextByIdx(row);
        }
    }
    return texts;
}

// The position is in the widget's own coordinates; for a list row that means its viewport's.
void PressOn(QWidget *widget, QPoint pos)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

// Styles its list with the selector, the way every list was styled before it opened.
template <typename Base>
class EagerCombo : public Base
{
public:
    // Runs before any row is added, so the rows are filled into a list that already has its look.
    // The this-> is required because Base is a template parameter and its members are not looked
    // up otherwise.
    explicit EagerCombo(QWidget *parent) : Base(parent) { this->StyleListWidget(); }
};

// An editable selector whose inner box has its own pop-up list, as when the box was made
// editable before it got its line edit.
class BoxListCombo : public BorvEditableTreeComboBox
{
public:
    // QComboBox creates its pop-up list when view() is first asked for. That call is what makes
    // this box differ from a plain BorvEditableTreeComboBox.
    explicit BoxListCombo(QWidget *parent) : BorvEditableTreeComboBox(parent)
    {
        GetComboBox()->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
};

// How the list shows its rows: text, flags, weight, colour and selection, row by row.
QStringList ListLook(const BorvTreeComboBox &box)
{
    // A header in tree mode reads "Fruit|0|1|", then its colour, then "|0|0": no item flags, bold,
    // neither selected nor hidden. Comparing these strings shows at once which row and which
    // property differ.
    QStringList rows;
    const QListWidget *list = box.GetListWidget();
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(item->text())
                    .arg(int(item->flags()))
                    .arg(item->font().bold())
                    .arg(item->foreground().color().name())
                    .arg(item->isSelected())
                    .arg(item->isHidden());
    }
    return rows;
}

// The shadow is looked for below the widget's parent, so the widget must have one. Shadows of
// other widgets turn up in the same search and are left out by comparing the shadowed widget.
int ShadowsOf(const QWidget *widget)
{
    int count = 0;
    for (const BorvShadow *shadow : widget->parentWidget()->findChildren<BorvShadow *>()) {
        count += shadow->GetShadowedWidget() == widget ? 1 : 0;
    }
    return count;
}

// Fills a selector as a row of lateListMatchesEager asks: groups, a disabled row and a separator.
void FillKind(BorvTreeComboBox &box, int kind)
{
    // Kind 0 is three plain leaves, kind 1 the folding groups, and any other value the list with a
    // disabled row. In that last list the separator takes row 2, so "Later" is row 3.
    if (kind == 0) {
        box.AddItem(QStringLiteral("One"), QVariant(1));
        box.AddItem(QStringLiteral("Two"), QVariant(2));
        box.AddItem(QStringLiteral("Three"), QVariant(3));
        return;
    }
    if (kind == 1) {
        // Tree mode has to be on before the rows are added, otherwise "Fruit" and "Tools" would
        // become ordinary leaves.
        box.SetUsedTree(true, true);
        FillGroups(box);
        return;
    }
    box.AddItem(QStringLiteral("On"), QVariant(1));
    box.AddItem(QStringLiteral("Off, not offered"), QVariant(2), true, false);
    box.AddSeparator();
    box.AddItem(QStringLiteral("Later"), QVariant(3));
}

BorvSrcInfo Src(int kind, int id, int subId, const QString &name)
{
    BorvSrcInfo src(name);
    src.kind = kind;
    src.id = id;
    src.subId = subId;
    return src;
}

}  // namespace

// The tests do not build on one another: each makes its own dialog or window with its own
// selectors. QtTest runs a function once for every row of its _data partner.
class tst_TreeComboBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void grouping()
    {
        Fixture f;
        BorvTreeComboBox box(f.host);
        box.SetUsedTree(true, false);
        FillGroups(box);
        QCOMPARE(box.GetCount(), 6);
        QListWidget *list = box.GetListWidget();
        // Having no flags at all, a header is neither enabled nor selectable, so the list view
        // itself ignores clicks on it. The weight 75 is QFont::Bold on the scale from 0 to 99.
        for (int row : {0, 3}) {
            QCOMPARE(list->item(row)->flags(), Qt::NoItemFlags);
            QCOMPARE(list->item(row)->font().weight(), 75);
        }
        for (int row : {1, 2, 4, 5}) {
            QVERIFY(list->item(row)->flags() & Qt::ItemIsSelectable);
            QVERIFY(list->item(row)->data(TREE_CMB_ROLE_UNDER_HEADER).toBool());
        }
        // The first choosable row is the default and the committed row.
        QCOMPARE(box.GetDefaultIndex(), 1);
        // Choosing a row does not commit it. Row 1 stays the committed one, which makes the box
        // dirty and is where Revert returns to.
        box.SetCurrentIndex(4);
        QVERIFY(box.IsDirty());
        box.Revert();
        QCOMPARE(box.GetCurrentIndex(), 1);
        // The inner combo box shows the text of the current row, so it has to follow a revert as
        // well as a choice.
        QCOMPARE(box.GetComboBox()->currentText(), QStringLiteral("Apple"));
        QVERIFY(!box.IsDirty());
        QVERIFY(box.IsDefault());

        // Without tree mode a row added as not selectable stays a leaf.
        BorvTreeComboBox flat(f.host);
        flat.AddItem(QStringLiteral("Header"), QVariant(0), false, true);
        flat.AddItem(QStringLiteral("Leaf"), QVariant(1), true, true);
        QVERIFY(flat.GetListWidget()->item(0)->flags() & Qt::ItemIsSelectable);
        QCOMPARE(flat.GetDefaultIndex(), 0);
    }

    void allHeadersHaveNoDefault()
    {
        Fixture f;
        BorvTreeComboBox box(f.host);
        box.SetUsedTree(true, false);
        box.AddItem(QStringLiteral("A"), QVariant(0), false, true);
        box.AddItem(QStringLiteral("B"), QVariant(0), false, true);
        // With nothing to choose, the default is the row count, here 2, one past the last row.
        // Reset turns that into no selection at all: index -1, key -1 and an empty text.
        QCOMPARE(box.GetDefaultIndex(), 2);
        box.Reset();
        QCOMPARE(box.GetCurrentIndex(), -1);
        QCOMPARE(box.GetCurrentKey(), QVariant(-1));
        QCOMPARE(box.GetCurrentText(), QString());
    }

    void selectByKey_data()
    {
        QTest::addColumn<QVariant>("key");
        // A value of -1 means that no custom default row is set.
        QTest::addColumn<int>("customDefault");
        QTest::addColumn<int>("expectedRow");
        // Key 3 belongs to "Axe", which is row 4 because both headers take a row.
        QTest::newRow("int key") << QVariant(3) << -1 << 4;
        QTest::newRow("unknown key: first choosable row") << QVariant(99) << -1 << 1;
        // The custom default is a row number, not a key: 5 is "saw". It replaces the first
        // choosable row as the place to go when the key is not found.
        QTest::newRow("unknown key: custom default") << QVariant(99) << 5 << 5;
        // Sources match by kind and ids, whatever their names and lists.
        QTest::newRow("same source, other name")
            << QVariant::fromValue(Src(BorvSrcInfo::KIND_GROUP, 7, 0, QStringLiteral("renamed"))) << -1 << 7;
        QTest::newRow("other sub-id")
            << QVariant::fromValue(Src(BorvSrcInfo::KIND_GROUP, 7, 1, QStringLiteral("Lobby"))) << -1 << 1;
        QTest::newRow("other kind, same id")
            << QVariant::fromValue(Src(BorvSrcInfo::KIND_MOUNT, 7, 0, QStringLiteral("Lobby"))) << -1 << 1;
    }
    // FillGroups takes rows 0 to 5 and the "Groups" header row 6, so the source keyed (KIND_GROUP,
    // 7, 0) is row 7.
    void selectByKey()
    {
        QFETCH(QVariant, key);
        QFETCH(int, customDefault);
        QFETCH(int, expectedRow);
        Fixture f;
        BorvTreeComboBox box(f.host);
        box.SetUsedTree(true, false);
        FillGroups(box);
        box.AddItem(QStringLiteral("Groups"), QVariant(0), false, true);
        box.AddItem(QStringLiteral("Lobby"),
                    QVariant::fromValue(Src(BorvSrcInfo::KIND_GROUP, 7, 0, "Lobby")));
        box.SetCustmDefIdx(customDefault);
        QSignalSpy active(&box, &BorvTreeComboBox::SigActive);
        box.SetCurIdxByKey(key);
        QCOMPARE(box.GetCurrentIndex(), expectedRow);
        QCOMPARE(box.GetComboBox()->currentText(), box.GetItemTextByIdx(expectedRow));
        // The fall-back is reported just like a match, once and with the row that was really
        // chosen, so a listener learns where an unknown key ended up.
        QCOMPARE(active.count(), 1);
        QCOMPARE(active.at(0).at(0).toInt(), expectedRow);

        // With true as second argument the row changes without a signal, and the count stays at 1.
        box.SetCurIdxByKey(QVariant(2), true);
        QCOMPARE(box.GetCurrentIndex(), 2);
        QCOMPARE(active.count(), 1);
    }

    // Stepping goes by rows and does not skip headers. From row 5, the last of six, the next one
    // is row 0, "Fruit": it becomes current and is shown, but SigActive stays quiet because a
    // header is no choice. Stepping back from row 0 wraps to row 5, which is reported.
    void nextWrapsOntoHeaderSilently()
    {
        Fixture f;
        BorvTreeComboBox box(f.host);
        box.SetUsedTree(true, false);
        FillGroups(box);
        box.SetCurrentIndex(5);
        QSignalSpy active(&box, &BorvTreeComboBox::SigActive);
        box.SetNext();
        QCOMPARE(box.GetCurrentIndex(), 0);
        QCOMPARE(box.GetComboBox()->currentText(), QStringLiteral("Fruit"));
        QCOMPARE(active.count(), 0);
        box.SetPrevious();
        QCOMPARE(box.GetCurrentIndex(), 5);
        QCOMPARE(active.count(), 1);
        // A disabled selector ignores the step and keeps its row.
        box.setEnabled(false);
        box.SetNext();
        QCOMPARE(box.GetCurrentIndex(), 5);
    }

    void commitAndRevert()
    {
        Fixture f;
        BorvTreeComboBox box(f.host);
        // Tree mode is off here, so "Fruit" and "Tools" are ordinary rows. The positions are
        // unchanged, and key 4 is still row 5.
        FillGroups(box);
        QSignalSpy active(&box, &BorvTreeComboBox::SigActive);
        box.SetCurIdxByKey(QVariant(4));
        box.CommitChange();
        QVERIFY(!box.IsDirty());
        box.SetCurIdxByKey(QVariant(2));
        QVERIFY(box.IsDirty());
        box.Revert();
        // Revert goes to the row committed last, "saw", and not to the default row.
        QCOMPARE(box.GetCurrentKey(), QVariant(4));
        QCOMPARE(box.GetConditionValue(), QStringList{QStringLiteral("saw")});
        // Clearing keeps the committed row; the box shows the default text.
        box.SetDefaultText(QStringLiteral("--"));
        box.ClearItem();
        QCOMPARE(box.GetComboBox()->currentText(), QStringLiteral("--"));
        FillGroups(box);
        box.Revert();
        // The committed row is kept as a number: the same six rows were filled in again, so row 5
        // is "saw" as before.
        QCOMPARE(box.GetCurrentIndex(), 5);
        // Once the default is switched off, even a freshly reset box does not count as standing on
        // its default, and it is not dirty either.
        box.SetNoDefault(true);
        box.Reset();
        QVERIFY(!box.IsDefault());
        QVERIFY(!box.IsDirty());
    }

    // The unit limits rows and separators together. Separators are all counted, and the rows get
    // what remains, though not less than 0: with 10 rows, 2 separators and unit 10 the height
    // covers 2 separators and 8 rows; with 4 separators and unit 2 it covers 4 and 0. An empty
    // list keeps its frame.
    void popupHeight_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("separators");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("shownSeparators");
        QTest::addColumn<int>("shownRows");
        QTest::newRow("12 rows, 2 separators, unit 10") << 10 << 2 << 10 << 2 << 8;
        QTest::newRow("3 rows") << 3 << 0 << 10 << 0 << 3;
        QTest::newRow("more separators than the unit") << 0 << 4 << 2 << 4 << 0;
        QTest::newRow("empty") << 0 << 0 << 10 << 0 << 0;
    }
    void popupHeight()
    {
        QFETCH(int, rows);
        QFETCH(int, separators);
        QFETCH(int, unit);
        QFETCH(int, shownSeparators);
        QFETCH(int, shownRows);
        Fixture f;
        BorvTreeComboBox box(f.host);
        box.SetDisplayUnit(unit);
        for (int i = 0; i < rows; ++i) {
            box.AddItem(QString::number(i), QVariant(i));
        }
        for (int i = 0; i < separators; ++i) {
            box.AddSeparator();
        }
        box.SetDisplayUnit(unit);
        // Border and padding occur at the top and at the bottom, hence the factor 2.
        const int frame = 2 * (BoxInt(SKIN_BORV_TREE_COMBO_BOX::BOX_BORDER) +
                               BoxInt(SKIN_BORV_TREE_COMBO_BOX::BOX_PADDING));
        QCOMPARE(box.GetListWidget()->height(),
                 shownSeparators * BoxInt(SKIN_BORV_TREE_COMBO_BOX::SEPERATOR_HEIGHT) +
                     shownRows * BoxInt(SKIN_BORV_TREE_COMBO_BOX::BOX_TEXT_H) + frame);
    }

    // The pop-up's scroll bar shows its handle as the darker part, at the end the list stands at:
    // the toolkit's white handle in a grey groove read as a handle at the other end (smart
    // search's camera box at its top rows seemed scrolled to its bottom).
    void popupScrollBarHandle_data()
    {
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("top rows") << false;
        QTest::newRow("last rows") << true;
    }
    void popupScrollBarHandle()
    {
        QFETCH(bool, atEnd);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
        BorvTreeComboBox box(f.host);
        box.setGeometry(20, 40, 240, 28);
        // Forty rows against a unit of ten make the scroll bar necessary.
        for (int i = 0; i < 40; ++i) {
            box.AddItem(QStringLiteral("Camera %1").arg(i), QVariant(i));
        }
        box.SetDisplayUnit(10);
        box.show();
        box.SlotPressed();
        TreeComboBoxListWidget *list = box.GetListWidget();
        QVERIFY(list->isVisible());
        QScrollBar *bar = list->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        bar->setValue(atEnd ? bar->maximum() : bar->minimum());
        // The bar over the list's own ground.
        const QImage picture = list->grab(QRect(bar->mapTo(list, QPoint(0, 0)), bar->size())).toImage();
        // Gives the mean lightness, 0 for black and 1 for white, of a horizontal band whose limits
        // are fractions of the picture's height. A band without pixels gives 0 instead of a
        // division by zero.
        const auto lightness = [&](double from, double to) {
            double sum = 0;
            int count = 0;
            for (int y = int(picture.height() * from); y < int(picture.height() * to); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    sum += picture.pixelColor(x, y).lightnessF();
                    ++count;
                }
            }
            return count ? sum / count : 0.0;
        };
        // The bands leave out the outermost 5 percent at both ends. With 10 of 40 rows in view the
        // handle takes roughly a quarter of the bar, so at either end position it fills much of
        // one band and stays clear of the other.
        const double top = lightness(0.05, 0.25);
        const double bottom = lightness(0.75, 0.95);
        QVERIFY2(atEnd ? bottom < top : top < bottom,
                 qPrintable(QStringLiteral("top %1, bottom %2").arg(top).arg(bottom)));
    }

    void popupPlacement_data()
    {
        QTest::addColumn<QRect>("screen");  // the dialog's one screen, its taskbar 40 px
        QTest::addColumn<int>("boxY");
        QTest::addColumn<QString>("side");  // "below", "above" or "over" (fits neither way)
        // The 700 px screen less its taskbar leaves 660 px. A box at 100 ends at 128 and has
        // plenty of room below; one at 640 ends at 668, beyond the desktop, so the list has to go
        // above.
        QTest::newRow("room below") << QRect(0, 0, 900, 700) << 100 << QStringLiteral("below");
        QTest::newRow("low on the screen") << QRect(0, 0, 900, 700) << 640 << QStringLiteral("above");
        // Here 340 px remain and the box covers 150 to 178. Neither side has room for ten rows,
        // yet the list is shorter than the desktop, so it fits once it may cover the box.
        QTest::newRow("short screen, box half way") << QRect(0, 0, 900, 380) << 150 << QStringLiteral("over");
    }
    void popupPlacement()
    {
        QFETCH(QRect, screen);
        QFETCH(int, boxY);
        QFETCH(QString, side);
        FakeMainDialog dialog({screen}, 40);
        dialog.resize(900, 700);
        QWidget *host = new QWidget(&dialog);
        host->setGeometry(0, 0, 900, 700);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        BorvTreeComboBox box(host);
        box.setGeometry(20, boxY, 240, 28);
        for (int i = 0; i < 12; ++i) {
            box.AddItem(QString::number(i), QVariant(i));
        }
        box.SetDisplayUnit(10);
        box.show();
        // The cursor stands on the box, as it does when a user presses it. The check after it
        // makes sure the platform really moved the cursor before the pop-up opens.
        QCursor::setPos(box.mapToGlobal(box.rect().center()));
        QCOMPARE(QCursor::pos(), box.mapToGlobal(box.rect().center()));
        box.SlotPressed();
        TreeComboBoxListWidget *list = box.GetListWidget();
        QVERIFY(list->isVisible());
        // Mapped into the dialog's coordinates, the same ones the desktop rectangle uses. The host
        // starts at the dialog's origin, so boxY can be compared without another mapping.
        const QRect shown(dialog.mapFromGlobal(list->mapToGlobal(QPoint(0, 0))), list->size());
        const QRect desktop = dialog.GetScreen(0)->GetDesktopRect();
        // A list taller than the desktop could not lie inside it, so this precondition of the next
        // check is tested on its own.
        QVERIFY2(shown.height() < desktop.height(), qPrintable(QString::number(shown.height())));
        QVERIFY2(desktop.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                         .arg(shown.x())
                                                         .arg(shown.y())
                                                         .arg(shown.width())
                                                         .arg(shown.height())));
        if (side == QLatin1String("below")) {
            QVERIFY(shown.top() >= boxY + box.height());
        } else if (side == QLatin1String("above")) {
            // QRect::bottom is the last row of pixels inside the rectangle, so "less than boxY"
            // means that the list ends above the box without covering any of it.
            QVERIFY(shown.bottom() < boxY);
        } else {
            // Two vertical ranges overlap when each begins before the other ends, which is what
            // these two conditions say of list and box.
            QVERIFY(shown.top() < boxY + box.height() && shown.bottom() >= boxY);
        }
    }

    void collapseByRoutedPress()
    {
        Fixture f;
        BorvTreeComboBox box(f.host);
        box.setGeometry(20, 20, 240, 28);
        box.SetUsedTree(true, true);
        FillGroups(box);
        box.show();
        // Showing the selector enters it in the dialog's list of tree combos, the ones the dialog
        // hands its presses to.
        QCOMPARE(f.dialog.GetTreeCmbs(), QList<BorvTreeComboBox *>{&box});
        box.SlotPressed();
        TreeComboBoxListWidget *list = box.GetListWidget();
        QVERIFY(list->isVisible());
        // As a child of the dialog the list can reach beyond the selector's own rectangle.
        QCOMPARE(list->parentWidget(), &f.dialog);
        const int openHeight = list->height();

        QSignalSpy active(&box, &BorvTreeComboBox::SigActive);
        // The header has no item flags, so the list view does nothing with this press; it is the
        // dialog that routes it to the selector. The two members leave the list, the pop-up
        // shrinks by two rows and stays open, and no choice is reported.
        PressOn(list->viewport(), list->visualItemRect(list->item(0)).center());
        QCOMPARE(RowTexts(box), (QStringList{"Fruit", "Tools", "Axe", "saw"}));
        QVERIFY(list->item(0)->data(TREE_CMB_ROLE_COLLAPSED).toBool());
        QCOMPARE(list->height(), openHeight - 2 * BoxInt(SKIN_BORV_TREE_COMBO_BOX::BOX_TEXT_H));
        QVERIFY(list->isVisible());
        QCOMPARE(active.count(), 0);

        // The second press puts the members back between their header and the next group, in their
        // old order.
        PressOn(list->viewport(), list->visualItemRect(list->item(0)).center());
        QCOMPARE(RowTexts(box), (QStringList{"Fruit", "Apple", "banana", "Tools", "Axe", "saw"}));
        QCOMPARE(list->height(), openHeight);

        // A click on a member chooses it and closes the pop-up.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(2)).center());
        QCOMPARE(active.count(), 1);
        QCOMPARE(active.at(0).at(0).toInt(), 2);
        QVERIFY(list->isHidden());
        QCOMPARE(box.GetComboBox()->currentText(), QStringLiteral("banana"));

        // Folded rows go with a clear and never come back.
        box.SlotPressed();
        PressOn(list->viewport(), list->visualItemRect(list->item(3)).center());
        // Folding "Tools" takes out "Axe" and "saw", so 4 of the 6 rows are left.
        QCOMPARE(box.GetCount(), 4);
        box.ClearItem();
        QCOMPARE(box.GetCount(), 0);
        box.AddItem(QStringLiteral("Only"), QVariant(9));
        QCOMPARE(RowTexts(box), QStringList{QStringLiteral("Only")});
    }

    void outsidePressClosesPopup()
    {
        Fixture f;
        auto *other = new QWidget(f.host);
        other->setGeometry(500, 400, 100, 100);
        other->show();
        CountingCombo box(f.host);
        box.setGeometry(20, 20, 240, 28);
        FillGroups(box);
        box.show();

        // Pressing the closed box toggles the pop-up.
        QSignalSpy pressed(&box, &BorvTreeComboBox::SigPressed);
        // QComboBox calls showPopup when its box is pressed, so this stands for a press. The
        // selector opens its list the first time and closes it the second time. Opening stores the
        // selection, closing without a choice reverts it, and SigPressed comes both times.
        box.GetComboBox()->showPopup();
        QVERIFY(box.GetListWidget()->isVisible());
        QCOMPARE(box.stores, 1);
        box.GetComboBox()->showPopup();
        QVERIFY(box.GetListWidget()->isHidden());
        QCOMPARE(box.reverts, 1);
        QCOMPARE(pressed.count(), 2);

        box.SlotPressed();
        // The press lands on an unrelated widget and reaches the selector by way of the dialog's
        // event hook.
        PressOn(other, QPoint(5, 5));
        QVERIFY(box.GetListWidget()->isHidden());
        QCOMPARE(box.reverts, 2);
        // A press while it is closed asks nothing of it.
        PressOn(other, QPoint(5, 5));
        QCOMPARE(box.reverts, 2);

        // A hidden selector is no longer handed presses.
        box.SlotPressed();
        box.hide();
        QVERIFY(f.dialog.GetTreeCmbs().isEmpty());
        // The list is a child of the dialog and not of the selector, so it is hidden separately
        // here before the selector is shown again.
        box.GetListWidget()->hide();
        box.show();
        QCOMPARE(f.dialog.GetTreeCmbs().size(), 1);
    }

    // The press is still reported although there is nothing to open, which leaves a listener the
    // chance to react to it.
    void emptySelectorOpensNothing()
    {
        Fixture f;
        BorvTreeComboBox box(f.host);
        box.SetDefaultText(QStringLiteral("None"));
        box.ClearItem();
        QSignalSpy pressed(&box, &BorvTreeComboBox::SigPressed);
        box.SlotPressed();
        QCOMPARE(pressed.count(), 1);
        QVERIFY(box.GetListWidget()->isHidden());
        QCOMPARE(box.GetComboBox()->currentText(), QStringLiteral("None"));
    }

    // The filter looks for the typed text anywhere in a row, ignoring case. An "o" occurs in
    // "Tools", but that is a header, so nothing is shown. The first match is highlighted; an empty
    // filter highlights the current row instead, here "banana".
    void editableFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("highlighted");
        QTest::newRow("a, any case") << "a" << QStringList{"Apple", "banana", "Axe", "saw"} << "Apple";
        QTest::newRow("headers never match") << "o" << QStringList{} << "";
        QTest::newRow("one row") << "SA" << QStringList{"saw"} << "saw";
        QTest::newRow("empty shows all")
            << "" << QStringList{"Fruit", "Apple", "banana", "Tools", "Axe", "saw"} << "banana";
    }
    void editableFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        QFETCH(QString, highlighted);
        Fixture f;
        BorvEditableTreeComboBox box(f.host);
        box.SetUsedTree(true, false);
        FillGroups(box);
        // Makes "banana" the current row, which the last data row expects to find highlighted.
        box.SetCurrentIndex(2);
        box.UpdateVisibleItems(filter);
        QCOMPARE(ShownTexts(box), shown);
        QCOMPARE(box.GetVisiableItemCount(), shown.size());
        const QList<QListWidgetItem *> selected = box.GetListWidget()->selectedItems();
        // Without a match nothing is selected, which the data row writes as an empty text.
        QCOMPARE(selected.isEmpty() ? QString() : selected.first()->text(), highlighted);
        QVERIFY(selected.size() <= 1);
        const int frame = 2 * (BoxInt(SKIN_BORV_TREE_COMBO_BOX::BOX_BORDER) +
                               BoxInt(SKIN_BORV_TREE_COMBO_BOX::BOX_PADDING));
        // The pop-up follows the number of matches: one row plus the frame for "SA", the frame
        // alone for "o".
        QCOMPARE(box.GetListWidget()->height(),
                 shown.size() * BoxInt(SKIN_BORV_TREE_COMBO_BOX::BOX_TEXT_H) + frame);
        box.ResetFilterResult();
        QCOMPARE(box.GetVisiableItemCount(), 6);
        QCOMPARE(ShownTexts(box).size(), 6);
    }

    void typingOpensAndClosesPopup()
    {
        Fixture f;
        BorvEditableTreeComboBox box(f.host);
        box.setGeometry(20, 20, 300, 28);
        box.SetUsedTree(true, false);
        FillGroups(box);
        box.show();
        f.dialog.activateWindow();
        // Keyboard focus is given only to widgets of the active window, so the focus checks below
        // would time out without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
        // The box shows "Apple": the first letter typed stays one letter and filters.
        box.SetCurrentIndex(1, true);
        QCOMPARE(box.GetLineEdit()->text(), QStringLiteral("Apple"));
        box.GetComboBox()->setFocus();
        QTRY_VERIFY(box.GetComboBox()->hasFocus());
        // With the whole text selected, the first key replaces "Apple" instead of being appended
        // to it.
        box.GetLineEdit()->selectAll();
        QTest::keyClicks(box.GetLineEdit(), QStringLiteral("a"));
        QCOMPARE(box.GetLineEdit()->text(), QStringLiteral("a"));
        QCOMPARE(ShownTexts(box), (QStringList{"Apple", "banana", "Axe", "saw"}));
        QTest::keyClicks(box.GetLineEdit(), QStringLiteral("x"));
        QVERIFY(box.GetListWidget()->isVisible());
        QCOMPARE(ShownTexts(box), QStringList{QStringLiteral("Axe")});
        // Selecting while the user types reports the row but keeps the typed text.
        QSignalSpy active(&box, &BorvTreeComboBox::SigActive);
        // The row changes to "saw" while "ax" remains in the line edit, so from here on the text
        // and the current row differ until the focus leaves.
        box.SetCurrentIndex(5);
        QCOMPARE(active.count(), 1);
        QCOMPARE(box.GetLineEdit()->text(), QStringLiteral("ax"));
        // The text is now "axq", which no row contains; a list without matches is closed, not
        // shown empty.
        QTest::keyClicks(box.GetLineEdit(), QStringLiteral("q"));
        QVERIFY(box.GetListWidget()->isHidden());
        // Leaving the box puts the current row's text back.
        box.GetComboBox()->clearFocus();
        QCOMPARE(box.GetLineEdit()->text(), QStringLiteral("saw"));
    }

    // Row 1 is current at the start, so "picked" 1 stands for no change. For "SA" the only match
    // is "saw", row 5.
    void returnPicksTheHighlightedMatch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("picked");
        QTest::addColumn<QString>("face");
        QTest::newRow("the single match") << "SA" << 5 << "saw";
        QTest::newRow("several: the first, highlighted") << "b" << 2 << "banana";
        QTest::newRow("nothing matches: nothing picked") << "q" << 1 << "Apple";
    }
    void returnPicksTheHighlightedMatch()
    {
        QFETCH(QString, typed);
        QFETCH(int, picked);
        QFETCH(QString, face);
        Fixture f;
        BorvEditableTreeComboBox box(f.host);
        box.setGeometry(20, 20, 300, 28);
        box.SetUsedTree(true, false);
        FillGroups(box);
        box.SetCurrentIndex(1, true);
        box.show();
        f.dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
        box.GetComboBox()->setFocus();
        QTRY_VERIFY(box.GetComboBox()->hasFocus());
        box.GetLineEdit()->selectAll();
        QTest::keyClicks(box.GetLineEdit(), typed);
        // Created after the typing, so it counts just what the Return key causes.
        QSignalSpy active(&box, &BorvTreeComboBox::SigActive);
        QTest::keyClick(box.GetLineEdit(), Qt::Key_Return);
        QCOMPARE(box.GetCurrentIndex(), picked);
        // Return without a match must not report the row that was current anyway.
        QCOMPARE(active.count(), picked == 1 ? 0 : 1);
        if (picked != 1) {
            QCOMPARE(active.first().first().toInt(), picked);
            QVERIFY(box.GetListWidget()->isHidden());
            QCOMPARE(box.GetLineEdit()->text(), face);
            // Opened again, every row is there.
            box.SlotPressed();
            QCOMPARE(ShownTexts(box).size(), 6);
        }
    }

    // A whole name typed picks that row, also where an earlier row contains it (Live View's
    // "Sixteen" after "Mixed sixteen").
    void returnPicksTheRowNamedAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("face");
        QTest::newRow("the whole name") << "sixteen" << "Sixteen";
        QTest::newRow("part of names: the first") << "sixt" << "Mixed sixteen";
        QTest::newRow("the earlier whole name") << "Mixed Sixteen" << "Mixed sixteen";
    }
    void returnPicksTheRowNamedAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, face);
        Fixture f;
        BorvEditableTreeComboBox box(f.host);
        box.setGeometry(20, 20, 300, 28);
        box.AddItem(QStringLiteral("Lobby"), QVariant(11), true, true);
        box.AddItem(QStringLiteral("Mixed sixteen"), QVariant(26), true, true);
        box.AddItem(QStringLiteral("Sixteen"), QVariant(19), true, true);
        box.SetCurrentIndex(0, true);
        box.show();
        f.dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
        box.GetComboBox()->setFocus();
        QTRY_VERIFY(box.GetComboBox()->hasFocus());
        box.GetLineEdit()->selectAll();
        QTest::keyClicks(box.GetLineEdit(), typed);
        // The list must offer at least one match, otherwise Return would have nothing to pick.
        QVERIFY(box.GetVisiableItemCount() >= 1);
        QTest::keyClick(box.GetLineEdit(), Qt::Key_Return);
        QVERIFY(box.GetListWidget()->isHidden());
        QCOMPARE(box.GetLineEdit()->text(), face);
        // The text shown and the current row are checked apart, since the line edit can hold text
        // that is not the current row's.
        QCOMPARE(box.GetItemTextByIdx(box.GetCurrentIndex()), face);
    }

    void typingInTheOpenListReplacesTheName()
    {
        Fixture f;
        BorvEditableTreeComboBox box(f.host);
        box.setGeometry(20, 20, 300, 28);
        box.SetUsedTree(true, false);
        FillGroups(box);
        box.SetCurrentIndex(2, true);
        box.show();
        f.dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
        // The arrow opens the rows; what is typed then is a search, not an edit of "banana".
        QComboBox *inner = box.GetComboBox();
        // Five pixels from the right edge, at half the height, lies on the box's arrow and not in
        // the line edit.
        PressOn(inner, QPoint(inner->width() - 5, inner->height() / 2));
        QVERIFY(box.GetListWidget()->isVisible());
        QTRY_VERIFY(inner->hasFocus());
        // Nothing is selected by the test this time. Opening has to leave the old name ready to be
        // replaced, otherwise the text would become "banana" with "ax" typed into it.
        QTest::keyClicks(box.GetLineEdit(), QStringLiteral("ax"));
        QCOMPARE(box.GetLineEdit()->text(), QStringLiteral("ax"));
        QCOMPARE(ShownTexts(box), QStringList{QStringLiteral("Axe")});
        // Filtering moves the highlight but does not choose: "banana" stays current until the user
        // picks a row.
        QCOMPARE(box.GetCurrentIndex(), 2);
    }

    // "kind" is the argument of FillKind and "current" a row of that list. An empty "typed" opens
    // the list by a press, any other text by typing it. With "pointerFirst" the box gets an Enter
    // event before it opens.
    void lateListMatchesEager_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("pointerFirst");
        QTest::addColumn<QString>("typed");
        QTest::newRow("plain list, middle row") << false << 0 << 1 << false << QString();
        QTest::newRow("folding groups, a member") << false << 1 << 4 << false << QString();
        QTest::newRow("disabled row and separator") << false << 2 << 3 << false << QString();
        QTest::newRow("pointer on the box before the first opening") << false << 0 << 2 << true << QString();
        QTest::newRow("editable, opened by a click") << true << 1 << 2 << false << QString();
        QTest::newRow("editable, opened by typing") << true << 1 << 2 << true << QStringLiteral("a");
    }
    void lateListMatchesEager()
    {
        QFETCH(bool, editable);
        QFETCH(int, kind);
        QFETCH(int, current);
        QFETCH(bool, pointerFirst);
        QFETCH(QString, typed);
        Fixture f;
        BorvTreeComboBox *late = editable ? new BorvEditableTreeComboBox(f.host) : new BorvTreeComboBox(f.host);
        // The two EagerCombo types are unrelated pointers to the compiler, so one branch is cast
        // to the common base to give the expression a type.
        BorvTreeComboBox *eager = editable ? static_cast<BorvTreeComboBox *>(new EagerCombo<BorvEditableTreeComboBox>(f.host))
                                           : new EagerCombo<BorvTreeComboBox>(f.host);
        int y = 20;
        for (BorvTreeComboBox *box : {late, eager}) {
            // Both boxes have the same size and the same rows; they differ in when their list is
            // styled, which is what the comparisons below are about.
            box->setGeometry(20, y, 300, 28);
            y += 200;
            FillKind(*box, kind);
            box->SetCurrentIndex(current, true);
            box->show();
        }
        // Nothing of the late list's look is made before it opens, and a closed box without a
        // line edit makes no hidden list of its own.
        if (!editable) {
            QVERIFY(late->GetComboBox()->findChildren<QAbstractItemView *>().isEmpty());
        }
        QVERIFY(late->GetListWidget()->styleSheet().isEmpty());
        QCOMPARE(ShadowsOf(late->GetListWidget()), 0);
        QVERIFY(!eager->GetListWidget()->styleSheet().isEmpty());
        QCOMPARE(ShadowsOf(eager->GetListWidget()), 1);
        f.dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));

        QStringList faces;
        for (BorvTreeComboBox *box : {late, eager}) {
            if (pointerFirst) {
                // The event is sent by hand because a real pointer could not stand on both boxes
                // in the same way.
                QEvent enter(QEvent::Enter);
                QCoreApplication::sendEvent(box->GetComboBox(), &enter);
            }
            if (typed.isEmpty()) {
                box->SlotPressed();
            } else {
                auto *edit = static_cast<BorvEditableTreeComboBox *>(box)->GetLineEdit();
                box->GetComboBox()->setFocus();
                QTRY_VERIFY(box->GetComboBox()->hasFocus());
                edit->selectAll();
                QTest::keyClicks(edit, typed);
            }
            QVERIFY(box->GetListWidget()->isVisible());
            // The text is taken right after the opening, so it shows what the user sees at that
            // moment, typed text included.
            faces << box->GetComboBox()->currentText();
        }
        QCOMPARE(faces.first(), faces.last());
        const QListWidget *lateList = late->GetListWidget();
        const QListWidget *eagerList = eager->GetListWidget();
        // The late list had no sheet and no shadow before it opened. From here on it must match
        // the eager one in sheet, rows, size, font and palette, and have exactly one shadow.
        QCOMPARE(lateList->styleSheet(), eagerList->styleSheet());
        QCOMPARE(ShadowsOf(lateList), 1);
        QCOMPARE(ListLook(*late), ListLook(*eager));
        QCOMPARE(late->GetCurrentIndex(), eager->GetCurrentIndex());
        QCOMPARE(late->GetCurrentText(), eager->GetCurrentText());
        QCOMPARE(lateList->size(), eagerList->size());
        QCOMPARE(lateList->font(), eagerList->font());
        QCOMPARE(lateList->viewport()->palette(), eagerList->viewport()->palette());
        // The pointer on the open list leaves only the hover highlight, on both alike.
        for (BorvTreeComboBox *box : {late, eager}) {
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(box->GetListWidget(), &enter);
        }
        QCOMPARE(lateList->styleSheet(), eagerList->styleSheet());
        QCOMPARE(ListLook(*late), ListLook(*eager));
        // Opened again, both take the full look again.
        for (BorvTreeComboBox *box : {late, eager}) {
            // The list is closed first, so that SlotPressed opens it anew and the look is applied
            // a second time.
            box->HideListWidget();
            box->SlotPressed();
        }
        QCOMPARE(lateList->styleSheet(), eagerList->styleSheet());
        QCOMPARE(ListLook(*late), ListLook(*eager));
    }

    // A font size of 0 leaves the box's font alone. The 24 px row checks that geometry and size
    // hints also agree when the font changes.
    void editableBoxWithoutBoxList_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("fontPx");
        QTest::newRow("a member shown") << 2 << QString() << 0;
        QTest::newRow("typing filters") << 1 << QStringLiteral("a") << 0;
        QTest::newRow("larger font") << 5 << QString() << 24;
    }
    void editableBoxWithoutBoxList()
    {
        QFETCH(int, current);
        QFETCH(QString, typed);
        QFETCH(int, fontPx);
        Fixture f;
        auto *late = new BorvEditableTreeComboBox(f.host);
        // The reference: an editable selector whose inner box does own a list, against which the
        // one without is measured.
        BorvEditableTreeComboBox *made = new BoxListCombo(f.host);
        int y = 20;
        for (BorvEditableTreeComboBox *box : {late, made}) {
            box->setGeometry(20, y, 300, 28);
            y += 200;
            box->SetUsedTree(true, false);
            FillGroups(*box);
            box->SetCurrentIndex(current, true);
            if (fontPx > 0) {
                QFont big = box->GetComboBox()->font();
                big.setPixelSize(fontPx);
                box->GetComboBox()->setFont(big);
            }
            box->show();
        }
        f.dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
        // Checked after the boxes were filled, given a font and shown, since each of these steps
        // could have made QComboBox create its list.
        QVERIFY(late->GetComboBox()->findChildren<QAbstractItemView *>().isEmpty());
        QStringList shown;
        for (BorvEditableTreeComboBox *box : {late, made}) {
            QComboBox *inner = box->GetComboBox();
            QVERIFY(inner->isEditable());
            // QCOMPARE needs both sides to have the same type, hence the cast to the plain line
            // edit.
            QCOMPARE(inner->lineEdit(), static_cast<QLineEdit *>(box->GetLineEdit()));
            // A completer would extend a typed letter to a whole name, and the filter would then
            // search for that name.
            QVERIFY(!inner->completer());
            // Under NoInsert the Return key does not add the typed text to the box as a new item.
            QCOMPARE(inner->insertPolicy(), QComboBox::NoInsert);
            // Focus given to the line edit goes to the box. That is why the tests set and check
            // the focus on the inner box although they type into the line edit.
            QCOMPARE(box->GetLineEdit()->focusProxy(), static_cast<QWidget *>(inner));
            if (!typed.isEmpty()) {
                inner->setFocus();
                QTRY_VERIFY(inner->hasFocus());
                box->GetLineEdit()->selectAll();
                QTest::keyClicks(box->GetLineEdit(), typed);
                QVERIFY(box->GetListWidget()->isVisible());
                shown << ShownTexts(*box).join(QLatin1Char('|'));
                // Closed before the other selector takes the focus and its own turn at typing.
                box->HideListWidget();
            }
        }
        // When nothing was typed the list is empty, and value() gives an empty string for both
        // sides.
        QCOMPARE(shown.value(0), shown.value(1));
        QCOMPARE(late->GetLineEdit()->text(), made->GetLineEdit()->text());
        QCOMPARE(late->GetLineEdit()->geometry(), made->GetLineEdit()->geometry());
        QCOMPARE(late->GetLineEdit()->hasFrame(), made->GetLineEdit()->hasFrame());
        QCOMPARE(late->GetComboBox()->sizeHint(), made->GetComboBox()->sizeHint());
        QCOMPARE(late->GetComboBox()->minimumSizeHint(), made->GetComboBox()->minimumSizeHint());
        QCOMPARE(late->GetCurrentText(), made->GetCurrentText());
    }

    void closedBoxMakesNoListOfItsOwn_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<bool>("font");
        QTest::newRow("style sheet") << true << false;
        QTest::newRow("font") << false << true;
        QTest::newRow("both") << true << true;
    }
    // A closed box that has made no list must still answer the same size hints as one that has,
    // also under a style sheet or a larger font.
    void closedBoxMakesNoListOfItsOwn()
    {
        QFETCH(bool, sheet);
        QFETCH(bool, font);
        QWidget window;
        auto *lazy = new ExcludePopupViewComboBox(&window);
        auto *made = new ExcludePopupViewComboBox(&window);
        // Asking for the view makes the list at once, which turns this box into the reference.
        made->view();
        for (ExcludePopupViewComboBox *box : {lazy, made}) {
            box->addItem(QStringLiteral("Camera with a long name"));
            box->addItem(QStringLiteral("B"));
            if (sheet) {
                // The uneven padding changes the size hint, so a hint that ignored the style sheet
                // would differ.
                box->setStyleSheet(QStringLiteral("QComboBox { padding: 2px 40px 2px 30px; }"));
            }
            if (font) {
                QFont big = box->font();
                big.setPixelSize(26);
                box->setFont(big);
            }
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Filling, styling and showing the box must not have created the list by now.
        QVERIFY(lazy->findChildren<QAbstractItemView *>().isEmpty());
        QCOMPARE(lazy->sizeHint(), made->sizeHint());
        QCOMPARE(lazy->minimumSizeHint(), made->minimumSizeHint());
        // Hints asked, a later change reaches them as QComboBox's own answer does.
        for (ExcludePopupViewComboBox *box : {lazy, made}) {
            QFont bigger = box->font();
            bigger.setPixelSize(34);
            box->setFont(bigger);
        }
        QCOMPARE(lazy->sizeHint(), made->sizeHint());
    }

    // The list lives under the main dialog while that exists, but it belongs to the selector: when
    // the dialog goes the list returns to the selector, and it is deleted together with it.
    void listOutlivesMainDialog()
    {
        // A QPointer turns null when its object is deleted, so it tells a surviving list from a
        // destroyed one.
        QPointer<QListWidget> list;
        auto *dialog = new FakeMainDialog({QRect(0, 0, 400, 300)}, 0);
        // The selector gets no parent, so it survives the dialog. Its list still attaches to the
        // main dialog, which for that reason has to be created first.
        auto *box = new BorvTreeComboBox(nullptr);
        list = box->GetListWidget();
        QCOMPARE(list->parentWidget(), dialog);
        // Qt deletes a widget's children along with it, so the list has to be moved out of the
        // dialog before that happens.
        delete dialog;
        QVERIFY(list);
        QCOMPARE(list->parentWidget(), box);
        delete box;
        QVERIFY(!list);
    }
};

QTEST_MAIN(tst_TreeComboBox)
#include "tst_TreeComboBox.moc"
