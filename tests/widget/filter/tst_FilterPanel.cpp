// Filter panel: OK commits and closes, Cancel and every other close revert, OK is refused while
// a ticked line-edit condition is invalid, the condition buttons of the committed rows (default
// captions, ticked boxes, the "None" device values), closing a button resetting its condition
// with the signal order the owners rely on, the column layout, placement (in a window and on the
// screens of a main dialog), and the two grouped list predicates.

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtTest>

#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/filter/BorvCheckBoxPreviewFilter.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvConditionButton.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/filter/BorvKeyMultiConditionButton.h"
#include "widget/filter/BorvKeywordFilter.h"
#include "widget/filter/FilterCamList.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// Drives a filter panel through its public methods, simulated clicks and key presses, then checks
// visibility, signals, editor values and geometry. PanelFixture builds the window, button, panel
// and two editors shared by the cases on committing, reverting, condition buttons and placement in
// a window; the other cases build a smaller set of their own. FillCameras seeds the device list
// and commits it as the starting point, SetTick makes an uncommitted edit, and ButtonTexts reads a
// condition bar back. A typical case edits, then commits or closes, then compares the fixture's
// signal log and the values. A function ending in _data feeds the test function of the same name,
// which runs once per row.
void FillCameras(FilterCamList *list)
{
    QStandardItemModel *model = list->GetItemModel();
    const QStringList names{"Gate", "Lobby", "Yard"};
    for (int i = 0; i < names.size(); ++i) {
        auto *check = new QStandardItem();
        // The tick is a bool under Qt::DisplayRole, not a Qt::CheckStateRole value, so SetTick has
        // to write the same role.
        check->setData(true, Qt::DisplayRole);
        // Keys start at 1, not 0: Gate gets 1, Lobby 2 and Yard 3.
        check->setData(i + 1, FILTER_CAM_ROLE_FIRST_KEY);
        model->appendRow({check, new QStandardItem(names[i])});
    }
    // Three ticked rows become the committed state; everyCloseReverts expects exactly these names
    // back and expects the panel to call them the default.
    list->CommitChange();
}

// Writes column 0, the check cell, through the list's own model(). The change stays uncommitted,
// so a case must press OK or call ProcCommitChange() to keep it.
void SetTick(FilterCamList *list, int row, bool ticked)
{
    list->model()->setData(list->model()->index(row, 0), ticked, Qt::DisplayRole);
}

// A window with a filter button at its top right and a panel of two rows: the device list under
// a caption (a root condition) and a number field under a check box.
struct PanelFixture
{
    // Held by value, so it goes with the fixture and deletes the button, which is created as its
    // child.
    QWidget window;
    BorvFilterButton *button = nullptr;
    BorvFilterWidget *panel = nullptr;
    FilterCamList *cameras = nullptr;
    BorvLineEdit *number = nullptr;
    // Short signal names in the order of emission. Cases that need some set-up first clear it, so
    // that only the step under test is compared.
    QStringList signalsSeen;

    // The default rectangle ends at x = 779 and y = 49 in a window of 1000 by 700, which leaves
    // the panel room below the button.
    explicit PanelFixture(QRect buttonRect = QRect(700, 20, 80, 30))
    {
        window.resize(1000, 700);
        button = new BorvFilterButton(&window);
        button->setGeometry(buttonRect);
        panel = new BorvFilterWidget(button, false);
        cameras = new FilterCamList();
        FillCameras(cameras);
        number = new BorvLineEdit(nullptr, VTYPE_NUMBER, false);
        // Commits the blank text, so a revert brings the field back to empty.
        number->CommitChange();
        // The first argument is the column; the last one chooses a plain caption (false) or a
        // check box (true). The order of the two calls matters: closingButtonResetsCondition takes
        // condition button 0 for the device list and 1 for the number field.
        panel->AddFilterWidget(0, StrTable::menu_menu_device, cameras, false);
        panel->AddFilterWidget(1, StrTable::vtry_common_common_none, number, true);
        // The log is connected after the rows are added, so nothing emitted while the panel is
        // being built gets into it.
        QObject::connect(panel, &BorvFilterWidget::SigUpdateCommittedParams,
                         [this] { signalsSeen << QStringLiteral("update"); });
        QObject::connect(panel, &BorvFilterWidget::SigFilterChanged,
                         [this] { signalsSeen << QStringLiteral("changed"); });
        QObject::connect(panel, &BorvFilterWidget::SigFilterClear,
                         [this] { signalsSeen << QStringLiteral("clear"); });
        // isVisible() on a child widget is true only while its ancestors are shown, so the window
        // has to be up before a case checks the panel.
        window.show();
    }
    BorvCheckBox *NumberBox() const { return panel->GetFilterCheckbox(number); }
    // SlotShowHide() toggles, so calling this on an open panel would close it and fail the check.
    // A failed QVERIFY returns from this helper only: the test is marked as failed, but the caller
    // carries on.
    void Open()
    {
        panel->SlotShowHide();
        QVERIFY(panel->isVisible());
    }
};

// Returns the texts in the bar's order, which the callers compare as well. Multi-value buttons are
// read through GetUnelidedText(), so the result does not hang on text shortened for display.
QStringList ButtonTexts(BorvConditionBar &bar)
{
    QStringList texts;
    for (BorvConditionButton *button : bar.GetConditionButtons()) {
        auto *multi = qobject_cast<BorvKeyMultiConditionButton *>(button);
        texts << (multi ? multi->GetUnelidedText() : button->GetText());
    }
    return texts;
}

}  // namespace

// Qt Test runs the private slots in order of declaration. Each case builds its own widgets, so an
// edit made in one does not reach the next.
class tst_FilterPanel : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots; if it fails, Qt Test does not run them.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // Edits both rows, one through the list's model and one through its check box and text, so
    // that a single OK has to commit two kinds of editor.
    void okCommitsAndCloses()
    {
        PanelFixture f;
        f.Open();
        QVERIFY(f.button->isChecked());
        SetTick(f.cameras, 1, false);
        f.NumberBox()->setChecked(true);
        f.number->setText(QStringLiteral("42"));
        // Must hold before the click, or the later check that the panel is not dirty would pass
        // even if OK committed nothing.
        QVERIFY(f.panel->IsDirty());

        QTest::mouseClick(f.panel->GetOkButton(), Qt::LeftButton);
        QVERIFY(!f.panel->isVisible());
        QVERIFY(!f.button->isChecked());
        // Compares the whole list, so a repeated signal or the reverse order fails too.
        QCOMPARE(f.signalsSeen, (QStringList{"update", "changed"}));
        QVERIFY(!f.panel->IsDirty());
        // True once non-default values are committed; resetEmitsUpdateOnly and emptyPanelStates
        // expect false for default ones.
        QVERIFY(f.panel->IsApply());
        QCOMPARE(f.cameras->GetConditionValue(), (QStringList{"Gate", "Yard"}));
        QCOMPARE(f.number->text(), QStringLiteral("42"));
        QVERIFY(f.NumberBox()->isChecked());
    }

    void everyCloseReverts_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("button") << "button";
        QTest::newRow("button hidden") << "hide";
    }
    // Makes the same edits for each way of closing and expects the same result, so a new way of
    // closing needs only another data row and a branch here.
    void everyCloseReverts()
    {
        QFETCH(QString, how);
        PanelFixture f;
        f.Open();
        SetTick(f.cameras, 0, false);
        f.NumberBox()->setChecked(true);
        f.number->setText(QStringLiteral("7"));
        if (how == QLatin1String("cancel")) {
            QTest::mouseClick(f.panel->GetCancelButton(), Qt::LeftButton);
        } else if (how == QLatin1String("button")) {
            // The button's checked state drives the panel: unchecking it closes the panel without
            // a click on either of the panel's own buttons.
            f.button->setChecked(false);
        } else {
            // Hiding the button has to take the panel with it, or the panel would stay open with
            // nothing left to toggle it.
            f.button->hide();
        }
        QVERIFY(!f.panel->isVisible());
        // The committed values have not changed, so a revert is silent and owners have nothing to
        // reload.
        QVERIFY(f.signalsSeen.isEmpty());
        QVERIFY(!f.panel->IsDirty());
        QVERIFY(f.panel->IsDefault());
        QCOMPARE(f.cameras->GetConditionValue(), (QStringList{"Gate", "Lobby", "Yard"}));
        QVERIFY(!f.NumberBox()->isChecked());
        // Reverting the tick also disables the editor again, since a check-box row is enabled only
        // while it is ticked.
        QVERIFY(!f.number->isEnabled());
        QVERIFY(f.number->text().isEmpty());
    }

    void okRefusedWhileTickedRowInvalid_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ticked and blank") << true << "" << false;
        QTest::newRow("ticked and valid") << true << "12" << true;
        QTest::newRow("unticked and blank") << false << "" << true;
    }
    // Checks that validity counts only for a ticked row: the same blank number field blocks OK
    // when ticked and is ignored when unticked.
    void okRefusedWhileTickedRowInvalid()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        PanelFixture f;
        f.Open();
        f.NumberBox()->setChecked(ticked);
        f.number->setText(text);
        QTest::mouseClick(f.panel->GetOkButton(), Qt::LeftButton);
        QCOMPARE(f.panel->isVisible(), !accepted);
        // A refused OK emits nothing, while an accepted one always emits. In the unticked row
        // nothing was edited, and OK still has to report.
        QCOMPARE(f.signalsSeen.isEmpty(), !accepted);
        if (!accepted) {
            QVERIFY(!f.number->IsLegal());
            // Closing and opening again starts with the field shown legal.
            f.panel->SlotShowHide();
            f.panel->SlotShowHide();
            QVERIFY(f.number->IsLegal());
        }
    }

    void conditionButtons_data()
    {
        QTest::addColumn<QList<int>>("untick");
        QTest::addColumn<bool>("numberTicked");
        QTest::addColumn<bool>("irrelevant");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("defaults: no buttons") << QList<int>{} << false << false << QStringList{};
        // A ticked box gives its button even when the value is the default (empty).
        QTest::newRow("ticked box at default") << QList<int>{} << true << false << QStringList{"None:"};
        // Row 2 is Yard, so Gate and Lobby remain and are joined after the caption.
        QTest::newRow("one camera off")
            << QList<int>{2} << false << false << QStringList{"Device:Gate, Lobby"};
        // Unticking everything is a condition of its own and differs from the default, where all
        // three are ticked and no button appears.
        QTest::newRow("no camera: None")
            << QList<int>{0, 1, 2} << false << false << QStringList{"Device:None"};
        QTest::newRow("no camera: device-irrelevant")
            << QList<int>{0, 1, 2} << false << true << QStringList{"Non-device-related"};
        // The flag changes the text only when no camera is ticked. With row 1 (Lobby) off, the
        // device button lists the other two as usual.
        QTest::newRow("irrelevant flag with cameras")
            << QList<int>{1} << true << true << QStringList{"Device:Gate, Yard", "None:"};
    }
    // Commits without opening the panel, then reads the buttons built from the committed rows. The
    // order is that of the rows: the device list first, then the number field.
    void conditionButtons()
    {
        QFETCH(QList<int>, untick);
        QFETCH(bool, numberTicked);
        QFETCH(bool, irrelevant);
        QFETCH(QStringList, texts);
        PanelFixture f;
        f.panel->SetShowCamIrrelative(irrelevant);
        for (int row : untick) {
            SetTick(f.cameras, row, false);
        }
        f.NumberBox()->setChecked(numberTicked);
        // Commits directly, with no OK click and so without that click's validity check; the
        // "ticked box at default" row needs this, because OK would refuse its blank number.
        f.panel->ProcCommitChange();
        BorvConditionBar bar;
        f.panel->SetConditionButtons(&bar);
        QCOMPARE(ButtonTexts(bar), texts);
        // Building the bar again replaces its buttons.
        f.panel->SetConditionButtons(&bar);
        QCOMPARE(ButtonTexts(bar), texts);
        // A null bar has to be accepted too.
        f.panel->SetConditionButtons(nullptr);
    }

    // A disabled editor still gives its button unless SetCompCheckEnable() was turned on for it.
    // The counts run 1 (disabled, not gated), 0 (disabled, gated) and 1 (enabled, gated).
    void gatedDisabledEditorGivesNoButton()
    {
        QWidget window;
        auto *panel = new BorvFilterWidget(&window, false);
        auto *name = new BorvLineEdit();
        name->CommitChange();
        panel->AddFilterWidget(0, StrTable::menu_menu_device, name, false);
        // No commit follows, yet the button below shows "Gate".
        name->setText(QStringLiteral("Gate"));
        name->setEnabled(false);
        BorvConditionBar bar;
        panel->SetConditionButtons(&bar);
        QCOMPARE(ButtonTexts(bar), QStringList{"Device:Gate"});
        panel->SetCompCheckEnable(name, true);
        panel->SetConditionButtons(&bar);
        QCOMPARE(bar.GetConditionButtonCount(), 0);
        name->setEnabled(true);
        panel->SetConditionButtons(&bar);
        QCOMPARE(bar.GetConditionButtonCount(), 1);
    }

    void closingButtonResetsCondition_data()
    {
        QTest::addColumn<bool>("root");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("caption row: root") << true << QStringList{"update", "clear"};
        QTest::newRow("check-box row") << false << QStringList{"update", "changed"};
    }
    // Closes one of two condition buttons and checks that only its own row goes back to the
    // default, while the other keeps its committed value.
    void closingButtonResetsCondition()
    {
        QFETCH(bool, root);
        QFETCH(QStringList, expected);
        PanelFixture f;
        SetTick(f.cameras, 0, false);
        f.NumberBox()->setChecked(true);
        f.number->setText(QStringLiteral("5"));
        f.panel->ProcCommitChange();
        // Drops what the commit above emitted, so the comparison below sees only the signals
        // caused by closing the button.
        f.signalsSeen.clear();
        BorvConditionBar bar;
        f.panel->SetConditionButtons(&bar);
        QCOMPARE(bar.GetConditionButtonCount(), 2);
        BorvConditionButton *button = bar.GetConditionButtons().at(root ? 0 : 1);
        QCOMPARE(button->IsRootCondition(), root);

        // Emits the button's signal directly instead of clicking it; SetConditionButtons() must
        // already have connected the panel to it.
        emit button->SigConditionButtonClosed(button);
        // "update" comes first in both rows, so owners have the new values before they react. The
        // second signal tells the cases apart: "clear" for the root condition, "changed" for
        // another.
        QCOMPARE(f.signalsSeen, expected);
        if (root) {
            QVERIFY(f.cameras->IsDefault());
            QVERIFY(f.NumberBox()->isChecked());
        } else {
            QVERIFY(!f.NumberBox()->isChecked());
            QCOMPARE(f.cameras->GetConditionValue(), (QStringList{"Lobby", "Yard"}));
        }
        // The reset is the committed state: the next close of the panel keeps it.
        QVERIFY(!f.panel->IsDirty());
    }

    // The edits are never committed here. Reset() still has to bring both rows to the default and
    // commit that, and it sends neither "changed" nor "clear", so a caller that wants a reload
    // must start it itself.
    void resetEmitsUpdateOnly()
    {
        PanelFixture f;
        SetTick(f.cameras, 0, false);
        f.NumberBox()->setChecked(true);
        f.panel->Reset();
        QCOMPARE(f.signalsSeen, QStringList{"update"});
        QVERIFY(f.panel->IsDefault());
        QVERIFY(!f.panel->IsDirty());
        QVERIFY(!f.panel->IsApply());
    }

    // With no rows the panel counts as default and valid, so its state can be queried before the
    // first AddFilterWidget().
    void emptyPanelStates()
    {
        QWidget window;
        // A local with a parent must be declared after that parent: it is then destroyed first and
        // leaves the parent's child list, so the window does not delete an object on the stack.
        BorvFilterWidget panel(&window, false);
        QVERIFY(panel.IsDefault());
        QVERIFY(!panel.IsDirty());
        QVERIFY(!panel.IsApply());
        QVERIFY(panel.IsFilterValid());
        QCOMPARE(panel.GetOkButton()->text(), QStringLiteral("OK"));
        QCOMPARE(panel.GetCancelButton()->text(), QStringLiteral("Cancel"));
    }

    void columnsAndRowSpacing()
    {
        QWidget window;
        BorvFilterWidget panel(&window, false);
        auto *first = new QLabel();
        auto *second = new QLabel();
        // Using column 2 first also creates columns 0 and 1, which hold a single layout item each.
        panel.AddFilterWidget(2, StrTable::menu_menu_device, first, false);
        QCOMPARE(panel.GetColumnCount(), 3);
        QCOMPARE(panel.GetColumnLayout(0)->count(), 1);
        QCOMPARE(panel.GetColumnLayout(1)->count(), 1);
        QVBoxLayout *column = panel.GetColumnLayout(2);
        // Header, editor, trailing stretch: no gap above the first row.
        QCOMPARE(column->count(), 3);
        // The last argument marks the final row of the column, the one before it asks for a check
        // box.
        panel.AddFilterWidget(2, StrTable::menu_menu_device, second, true, true);
        // Gap of 9, header, editor; the stretch is gone for the last row.
        QCOMPARE(column->count(), 5);
        // The items now run: 0 header, 1 editor, 2 gap, 3 header, 4 editor.
        QSpacerItem *gap = column->itemAt(2)->spacerItem();
        QVERIFY(gap);
        QCOMPARE(gap->sizeHint().height(), 9);
        QCOMPARE(column->itemAt(4)->widget(), second);
        QVERIFY(qobject_cast<BorvCheckBox *>(column->itemAt(3)->widget()));
        // The new row's box starts unticked, so its editor starts disabled.
        QVERIFY(!second->isEnabled());
        QCOMPARE(panel.GetComponentSets().size(), 2);
        // Component sets keep the order in which the rows were added.
        QCOMPARE(panel.GetComponentSets().at(1).widget, second);
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("buttonRect");
        QTest::addColumn<bool>("above");
        QTest::addColumn<bool>("atLeftEdge");
        QTest::newRow("below, right-aligned") << QRect(700, 20, 80, 30) << false << false;
        // The button ends at y = 689 in a window 700 high. Only 10 pixels remain below it, so the
        // panel has to go above.
        QTest::newRow("above near the bottom") << QRect(700, 660, 80, 30) << true << false;
        // The button's right edge is at x = 39. A wider panel aligned to it would start left of
        // the window, so it is moved to x = 0 and gives up the alignment.
        QTest::newRow("pushed to the left edge") << QRect(0, 20, 40, 30) << false << true;
    }
    void placement()
    {
        QFETCH(QRect, buttonRect);
        QFETCH(bool, above);
        QFETCH(bool, atLeftEdge);
        PanelFixture f(buttonRect);
        f.Open();
        const QRect panel = f.panel->geometry();
        // Guards the premise of the data: there are 650 pixels below a button at y = 20 and 660
        // above one at y = 660, so a panel under 600 fits on the expected side.
        QVERIFY(panel.height() < 600);
        if (above) {
            // Strict, because QRect::bottom() is the last row covered; equal values would mean an
            // overlap of one pixel.
            QVERIFY(panel.bottom() < buttonRect.top());
        } else {
            QVERIFY(panel.top() > buttonRect.bottom());
        }
        if (atLeftEdge) {
            QCOMPARE(panel.left(), 0);
        } else {
            QCOMPARE(panel.right(), buttonRect.right());
        }
    }

    void placementOnScreen_data()
    {
        QTest::addColumn<QList<QRect>>("screens");  // in the dialog's coordinates
        QTest::addColumn<QRect>("buttonRect");
        QTest::addColumn<QString>("side");  // "below", "above" or "over" (fits neither way)
        const QList<QRect> one{QRect(0, 0, 1920, 1080)};
        const QList<QRect> stacked{QRect(0, 0, 960, 540), QRect(0, 540, 960, 540)};
        const QList<QRect> sideBySide{QRect(0, 0, 960, 1080), QRect(960, 0, 960, 1080)};
        QTest::newRow("room below") << one << QRect(1800, 100, 80, 30) << QStringLiteral("below");
        QTest::newRow("low on the screen") << one << QRect(1800, 1000, 80, 30) << QStringLiteral("above");
        // The upper screen is 540 high. The button covers 200 to 229, which leaves 200 pixels
        // above and 310 below, both too few for the column of 380.
        QTest::newRow("short screen, button half way") << stacked << QRect(850, 200, 80, 30)
                                                       << QStringLiteral("over");
        // The lower screen starts at y = 540, so only 60 pixels lie above the button. The 450
        // below shrink by the taskbar, and the panel with its header and buttons no longer fits.
        QTest::newRow("lower screen, button near its top") << stacked << QRect(850, 600, 80, 30)
                                                           << QStringLiteral("over");
        // The button ends at y = 1029 on a screen ending at 1079, so the panel goes above, and it
        // has to stay right of x = 960.
        QTest::newRow("right-hand screen, low") << sideBySide << QRect(1800, 1000, 80, 30)
                                                << QStringLiteral("above");
    }
    void placementOnScreen()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, buttonRect);
        QFETCH(QString, side);
        FakeMainDialog dialog(screens, 40);
        dialog.resize(1920, 1080);
        dialog.show();
        // mapToGlobal() below needs the window's real position, which is settled only once it is
        // on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *button = new BorvFilterButton(&dialog);
        button->setGeometry(buttonRect);
        button->show();
        BorvFilterWidget panel(button, false);
        // A column 380 px tall, about as the log's event filter with its source, category, dates,
        // keyword and item list is.
        auto *tall = new QWidget();
        tall->setFixedSize(300, 380);
        panel.AddFilterWidget(0, StrTable::menu_menu_device, tall, false);
        // The screen is looked up from the cursor position further down, so the cursor goes onto
        // the button as it would for a real click.
        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        // A platform may ignore setPos(); this stops the case here rather than in a misleading
        // placement check.
        QCOMPARE(QCursor::pos(), button->mapToGlobal(button->rect().center()));
        panel.SlotShowHide();
        QVERIFY(panel.isVisible());
        // As a child of the dialog the panel has its geometry in dialog coordinates, the same as
        // buttonRect and the screen rectangles.
        QCOMPARE(panel.parentWidget(), static_cast<QWidget *>(&dialog));
        const QRect shown = panel.geometry();
        // Confirms that the header and buttons add to the column's 380 pixels, on which the "over"
        // rows depend.
        QVERIFY2(shown.height() > 380, qPrintable(QString::number(shown.height())));
        // The whole panel on the desktop of the button's screen, under its taskbar.
        ScreenBaseIf *screen = dialog.GetScreenByGlbPos(QCursor::pos());
        QVERIFY(screen);
        const QRect desktop = screen->GetDesktopRect();
        QVERIFY2(desktop.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                         .arg(shown.x())
                                                         .arg(shown.y())
                                                         .arg(shown.width())
                                                         .arg(shown.height())));
        QCOMPARE(shown.right(), buttonRect.right());
        if (side == QLatin1String("below")) {
            QVERIFY(shown.top() > buttonRect.bottom());
        } else if (side == QLatin1String("above")) {
            QVERIFY(shown.bottom() < buttonRect.top());
        } else {
            // Two vertical ranges overlap exactly when each starts no later than the other ends.
            QVERIFY(shown.top() <= buttonRect.bottom() && shown.bottom() >= buttonRect.top());
        }
    }

    // The button looks like a search field: text typed at it goes to the panel's keyword row
    // (opened, ticked, focused, the text added; nothing committed), the panel made first where
    // it is made on first use. A button that takes no focus is clicked, and what is typed next
    // goes to the row the same way. Space works the button; Ctrl shortcuts and a panel without a
    // keyword row take no text.
    void typingAtTheButton_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("keywordRow");
        QTest::addColumn<bool>("madeOnUse");
        QTest::addColumn<bool>("noFocus");
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "Lob" << Qt::KeyboardModifiers() << true << false << false << "Lob";
        // The space within "Gate 2" must land in the keyword field: by then the focus has left the
        // button, which would take a space as a press.
        QTest::newRow("letters, the panel made on use") << "Gate 2" << Qt::KeyboardModifiers() << true << true
                                                        << false << "Gate 2";
        QTest::newRow("a button without focus, clicked") << "Gate 2" << Qt::KeyboardModifiers() << true << false
                                                         << true << "Gate 2";
        QTest::newRow("space opens the panel only") << " " << Qt::KeyboardModifiers() << true << false << false << "";
        QTest::newRow("a Ctrl shortcut") << "a" << Qt::KeyboardModifiers(Qt::ControlModifier) << true << false
                                         << false << "";
        QTest::newRow("no keyword row") << "a" << Qt::KeyboardModifiers() << false << false << false << "";
        QTest::newRow("no keyword row, a button without focus") << "a" << Qt::KeyboardModifiers() << false
                                                                << false << true << "";
    }
    void typingAtTheButton()
    {
        QFETCH(QString, keys);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, keywordRow);
        QFETCH(bool, madeOnUse);
        QFETCH(bool, noFocus);
        QFETCH(QString, typed);
        QWidget window;
        window.resize(800, 600);
        auto *button = new BorvFilterButton(&window);
        button->setGeometry(500, 20, 200, 30);
        BorvFilterWidget *panel = nullptr;
        BorvLineEdit *keyword = nullptr;
        // Captures by reference and fills panel and keyword when it runs, either at once below or
        // later from the button. Until then both are null.
        const auto make = [&] {
            panel = new BorvFilterWidget(button, false);
            keyword = new BorvLineEdit(nullptr, VTYPE_NONE, false);
            keyword->CommitChange();
            panel->AddFilterWidget(0, StrTable::vtry_common_keyword, keyword, true);
            if (keywordRow) {
                // Without this call the panel still has the row, but typing at the button finds no
                // field to go to.
                panel->SetKeywordField(keyword);
            }
        };
        if (madeOnUse) {
            button->SetPanelMaker(make);
        } else {
            make();
        }
        // Where the focus was before the click.
        auto *list = new QLineEdit(&window);
        list->setGeometry(20, 20, 200, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the key loop relies on it.
        QApplication::setActiveWindow(&window);
        if (noFocus) {
            button->setFocusPolicy(Qt::NoFocus);
            // Puts the focus in another field first, so that keys which fail to move to the panel
            // would show up there.
            list->setFocus(Qt::OtherFocusReason);
            QTest::mouseClick(button, Qt::LeftButton);
            // No data row combines noFocus with madeOnUse, so panel is already set here.
            QVERIFY(panel->isVisible());
        } else {
            button->setFocus(Qt::TabFocusReason);
        }
        // Each key where the focus is, as an operator types on.
        for (const QChar key : keys) {
            // Asked again for each key because the focus moves on the way. For "Lob", L goes to
            // the button, which opens the panel and focuses the field; o and b go straight to the
            // field.
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : button, key.toLatin1(), modifiers);
        }
        QVERIFY(panel);
        QCOMPARE(keyword->text(), typed);
        QCOMPARE(panel->GetFilterCheckbox(keyword)->isChecked(), !typed.isEmpty());
        // Open after a click, a space or accepted text. A Ctrl shortcut, or a letter with no
        // keyword row, leaves it closed.
        QCOMPARE(panel->isVisible(), noFocus || keys == QStringLiteral(" ") || !typed.isEmpty());
        if (noFocus && keywordRow) {
            // Checked only with a keyword row; without one, the case does not say where the
            // letters end up.
            QCOMPARE(list->text(), QString());
        }
        if (typed.isEmpty()) {
            return;
        }
        QCOMPARE(QApplication::focusWidget(), keyword);
        QVERIFY(keyword->IsDirty());
        // Nothing committed before OK; Cancel takes the text away again.
        panel->GetCancelButton()->click();
        QVERIFY(!panel->isVisible());
        QCOMPARE(keyword->text(), QString());
    }

    void keywordFilter_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("dependence");
        QTest::addColumn<bool>("accepted");
        // Row 0: group "Outdoor"; row 1: item "Gate" with "Front" in its second cell; row 2:
        // item "Lobby" (its check cell unticked).
        QTest::newRow("group title") << "door" << 0 << false << true;
        // Rows are judged one by one: the item "Gate" in the next row does not make its group
        // heading match.
        QTest::newRow("group title lacks it") << "gate" << 0 << false << false;
        QTest::newRow("item first cell, any case") << "GA" << 1 << false << true;
        QTest::newRow("item later cell") << "front" << 1 << false << true;
        QTest::newRow("item lacks it") << "yard" << 2 << false << false;
        QTest::newRow("empty keyword") << "" << 2 << false << true;
        QTest::newRow("dependence rejects unticked item") << "" << 2 << true << false;
        QTest::newRow("dependence keeps ticked item") << "" << 1 << true << true;
        QTest::newRow("dependence not on groups") << "" << 0 << true << true;
    }
    // Builds one group and two items as flat rows and tests a single row. The row must then pass
    // once the keyword and the dependence are both removed, which shows that neither leaves
    // anything behind.
    void keywordFilter()
    {
        QFETCH(QString, keyword);
        QFETCH(int, row);
        QFETCH(bool, dependence);
        QFETCH(bool, accepted);
        QStandardItemModel model(0, 2);
        // BorvCheckBoxPreviewFilter finds the ticks through this mark; without it, it rejects even
        // a ticked row, as previewFilterNeedsCheckColumn shows.
        SetColumnHeaderCheckable(1, &model);
        QStandardItem *group = MakeGroupItem(QStringLiteral("outdoor"), true);
        group->setData(QStringLiteral("Outdoor"), KEYWORD_ROLE_GROUP_TITLE);
        model.appendRow({group, new QStandardItem()});
        auto item = [&](const QString &name, const QString &second, bool ticked) {
            auto *first = new QStandardItem(name);
            first->setData(name, KEYWORD_ROLE_ITEM_NAME);
            auto *cell = new QStandardItem();
            // The second cell holds both the tick and a searchable name under different roles, so
            // the keyword and the dependence read the same cell independently.
            cell->setData(ticked, Qt::DisplayRole);
            cell->setData(second, KEYWORD_ROLE_ITEM_NAME);
            model.appendRow({first, cell});
        };
        item(QStringLiteral("Gate"), QStringLiteral("Front"), true);
        item(QStringLiteral("Lobby"), QString(), false);

        BorvKeywordFilter filter(keyword);
        if (dependence) {
            // The two flags say whether the dependence covers groups and items. With false and
            // true, "Outdoor" passes unchecked while "Lobby" is rejected for its empty tick.
            filter.SetDependenceFilter(QSharedPointer<BorvGroupCustomFilter>(new BorvCheckBoxPreviewFilter()),
                                       false, true);
        }
        QCOMPARE(filter.Accept(model.index(row, 0)), accepted);
        // A null filter switches the dependence off even though both flags are true.
        filter.SetDependenceFilter(nullptr, true, true);
        filter.SetKeyword(QString());
        QVERIFY(filter.Accept(model.index(row, 0)));
    }

    void previewFilterNeedsCheckColumn()
    {
        QStandardItemModel model(1, 2);
        // setData() without a role writes Qt::EditRole, which a standard item keeps together with
        // Qt::DisplayRole, so this is an ordinary tick.
        model.setData(model.index(0, 1), true);
        BorvCheckBoxPreviewFilter filter;
        QVERIFY(!filter.Accept(model.index(0, 0)));
        SetColumnHeaderCheckable(1, &model);
        QVERIFY(filter.Accept(model.index(0, 0)));
        // Any cell of the row may be passed: the verdict depends on the check column, not on the
        // index's own column.
        QVERIFY(filter.Accept(model.index(0, 1)));
        model.setData(model.index(0, 1), false);
        QVERIFY(!filter.Accept(model.index(0, 0)));
    }
};

// Supplies main() with an application object. The .moc include below is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_FilterPanel)
#include "tst_FilterPanel.moc"
