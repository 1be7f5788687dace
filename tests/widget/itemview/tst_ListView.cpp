// Card rows of the list view on a private X server: row and column geometry by style flags, the
// tracked buttons (press, release inside or outside, another row's press, double clicks with and
// without modifiers, the page bar writing its page), tooltips that stay bound to the rows they
// were painted for, the loading animation that pauses once no row paints it, play clicks on a
// row's icon (plain, with Ctrl, on a row without play button, on a multi-selection), the
// selection and expanded-state backups across a model reset, the cursor, the row menu made
// when first needed, with the entries handed in before, and a click on the scroll bar's track
// jumping the handle there.

#include <QApplication>
#include <QCursor>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolTip>
#include <QtTest>

#include <cstdio>

#include "skin/CursorMgr.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/TestSupport.h"
#include "tests/common/XvfbDisplay.h"
#include "widget/category/BorvCategory.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"

// Runs card rows of a list view through synthetic events, off-screen rendering and a real pointer
// on a private X server. init builds a four-row model and cleanup deletes view and model, while
// MakeView joins a fresh view to a TestDelegate whose answers come from the model's roles. Tests
// of the delegate alone send it events or render the viewport to an image; those about hovering
// show the view and move the pointer first. Several menu tests run the same steps for a menu made
// at once and one made late, then compare what both show and call.
Q_DECLARE_METATYPE(CURSOR_TYPE)

namespace {

// Private roles of the test model. They must not collide with one another or with
// BorvListDelegate::kExpandedRole, which is stored in the same items.
constexpr int PLAYABLE_ROLE = Qt::UserRole + 1;
constexpr int EXPANDABLE_ROLE = Qt::UserRole + 2;
constexpr int LOADING_ROLE = Qt::UserRole + 3;
constexpr int KEY_ROLE = Qt::UserRole + 4;
constexpr int RIGHT_DESC_ROLE = Qt::UserRole + 5;
constexpr int TOTAL_ROLE = Qt::UserRole + 72;
constexpr int PAGE_ROLE = Qt::UserRole + 76;

// A row painter that takes everything from the model and records elided texts as tooltips.
class TestDelegate : public BorvListDelegate
{
public:
    TestDelegate(QObject *parent, int flags, int titleLines = 1, int descLines = 1)
        : BorvListDelegate(parent, flags), m_titleLines(titleLines), m_descLines(descLines)
    {
        // Two table rows make a page, so a total of 5 gives three pages. Total and page are read
        // from the model under these roles, and a turned page is written back there.
        GetTableHelper().SetTotalCntIndexRole(TOTAL_ROLE);
        GetTableHelper().SetCurPageIndexRole(PAGE_ROLE);
        GetTableHelper().SetMaxRow(2);
        // Places the table 68 pixels below the top of its item, which is the height of a
        // single-line card, so the page bar does not cover the card.
        GetTableHelper().SetTopOffsetFun([](const QModelIndex &) { return 68; });
    }
    int GetContentTitleLine(const QModelIndex &) const override { return m_titleLines; }
    int GetContentDescLine(const QModelIndex &) const override { return m_descLines; }
    // This answer and the ones below come from the model, so a test turns a button or the loading
    // icon on or off for one row with setData. A role without data reads as false.
    bool IsShowPlayBtn(const QModelIndex &index) const override { return index.data(PLAYABLE_ROLE).toBool(); }
    bool IsShowExpListBtn(const QModelIndex &index) const override
    {
        return index.data(EXPANDABLE_ROLE).toBool();
    }
    bool IsShowExpList(const QModelIndex &index) const override { return index.data(kExpandedRole).toBool(); }
    bool IsShowLoadingIcon(const QModelIndex &index) const override
    {
        return index.data(LOADING_ROLE).toBool();
    }
    int GetItemHeight(const QModelIndex &index) const override
    {
        // The base height covers the card, and the table below it is added here. Without the sum
        // the next row would be laid over the table.
        return BorvListDelegate::GetItemHeight(index) + GetTableHelper().GetTableHeight(index);
    }

    // Texts as they were drawn, in paint order. The list is mutable because DrawTitle is const,
    // and it keeps growing over repaints, so a test looks for an entry rather than counting them.
    mutable QStringList titles;

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &) const override
    {
        painter->fillRect(rect, Qt::darkGray);
    }
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        const QString text = index.data().toString();
        // DrawText returns a pair whose second part is the text as drawn, cut or not. Handing both
        // texts to SetElideToolTip lets it tell an elided title, which needs a tip, from one that
        // fits, which must get none.
        const QString shown = DrawText(painter, rect, text).second;
        titles.append(shown);
        SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, text, shown);
    }
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &) const override
    {
        DrawText(painter, rect, QStringLiteral("description"));
    }
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &) const override
    {
        DrawText(painter, rect, QStringLiteral("right"));
    }
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        // The text from init is two lines, a and b; tooltipsFollowTheRows expects them joined as
        // "a, b" in the tip.
        const QString text = index.data(RIGHT_DESC_ROLE).toString();
        SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, rect, index, text, DrawText(painter, rect, text).second,
                        true);
    }
    void DrawExpList(QPainter *, const QRect &, const QModelIndex &) const override {}

private:
    int m_titleLines;
    int m_descLines;
};

QMouseEvent MouseAt(QEvent::Type type, QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A move carries no button, not even in a drag, and a release names its button but has none
    // still held. In the drag steps the delegate therefore has to remember the press by itself.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    return QMouseEvent(type, pos, pos, pos, button,
                       type == QEvent::MouseButtonRelease ? Qt::NoButton : button, modifiers);
}

// Records where the pointer last moved over a widget.
class MoveWatcher : public QObject
{
public:
    explicit MoveWatcher(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove) {
            last = static_cast<QMouseEvent *>(event)->pos();
        }
        // Returning false lets the move go on to the widget, whose hover handling is what the
        // tests need.
        return false;
    }
    // Starts outside the widget, so that no target counts as reached before the first move.
    QPoint last{-1, -1};
};

// Moves the real pointer onto a widget point until the widget has seen a move there (a window
// that has just been mapped may miss the first warp).
void PointAt(QWidget *widget, QPoint local)
{
    MoveWatcher watcher(widget);
    const bool seen = QTest::qWaitFor(
        [&] {
            if (watcher.last == local) {
                return true;
            }
            // The pointer goes 2 pixels aside and then onto the point: a warp to where it already
            // stands would make no motion event. The wait repeats both until the watcher has seen
            // the target or kWaitMs runs out.
            QCursor::setPos(widget->mapToGlobal(local - QPoint(2, 0)));
            QCursor::setPos(widget->mapToGlobal(local));
            return false;
        },
        TestSupport::kWaitMs);
    QVERIFY2(seen,
             qPrintable(QStringLiteral("last move at %1,%2").arg(watcher.last.x()).arg(watcher.last.y())));
}

// Counts the calls a menu entry makes.
class HitCounter : public QObject
{
    Q_OBJECT
public:
    int hits = 0;
public slots:
    // Connected by name through SLOT(SlotHit()), so it has to stay a slot of a Q_OBJECT class
    // under this exact name.
    void SlotHit() { ++hits; }
};

// What a row menu shows and does once its entries' visibility is worked out, in column order:
// "<text>:<shown>" per entry, "-:<shown>" per separator.
QStringList MenuFace(BorvContextMenu *menu)
{
    // Entries first, then separators: which separators are of use depends on the entries shown
    // next to them.
    menu->UpdateActions();
    menu->UpdateSeparatorVisible();
    QStringList face;
    QLayout *column = menu->GetItemColumn()->layout();
    for (int i = 0; i < column->count(); ++i) {
        QWidget *item = column->itemAt(i)->widget();
        if (!item) {
            continue;
        }
        // isHidden rather than isVisible: the menu itself is not on screen here, so isVisible
        // would be false for its entries whatever their own state.
        const QString shown = item->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown");
        auto *button = qobject_cast<QAbstractButton *>(item);
        const bool separator = item->inherits("BorvMenuSeparator");
        face << (separator || !button ? QStringLiteral("-") : button->text()) + QLatin1Char(':') + shown;
    }
    return face;
}

void ClickEntries(BorvContextMenu *menu)
{
    // Hidden entries are clicked too, as click() does not look at visibility; on a disabled button
    // it does nothing. Comparing two menus this way also covers the connections of entries that a
    // user would not see.
    QLayout *column = menu->GetItemColumn()->layout();
    for (int i = 0; i < column->count(); ++i) {
        if (auto *button = qobject_cast<QAbstractButton *>(column->itemAt(i)->widget())) {
            button->click();
        }
    }
}

}  // namespace

class tst_ListView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A signal spy can record a CURSOR_TYPE argument once the type is registered, so this has
        // to come before the first spy on SigCursorStyle.
        qRegisterMetaType<CURSOR_TYPE>();
        QVERIFY(InitKitTestEnv());
    }
    void init()
    {
        // Parks the pointer in the screen corner, away from the view that ShowView puts at (100,
        // 100); otherwise hover state from one test could reach into the next.
        QCursor::setPos(0, 0);
        m_model = new QStandardItemModel(this);
        for (int row = 0; row < 4; ++row) {
            auto *item = new QStandardItem(QStringLiteral("camera %1").arg(row));
            // Rows 0 and 2 are playable, rows 1 and 3 are not, and the keys run from 100 to 103.
            // Tests count on these values, so a change here also changes what they should expect.
            item->setData(row % 2 == 0, PLAYABLE_ROLE);
            item->setData(true, EXPANDABLE_ROLE);
            item->setData(100 + row, KEY_ROLE);
            item->setData(QStringLiteral("a\nb"), RIGHT_DESC_ROLE);
            m_model->appendRow(item);
        }
    }
    void cleanup()
    {
        // The view goes first, while its model still exists, and takes its delegate along as its
        // child. The pointer is then set to null, so that the delete does nothing after a test
        // that makes no view.
        delete m_view;
        m_view = nullptr;
        delete m_model;
        QCursor::setPos(0, 0);
    }

    void rowGeometry_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("titleLines");
        QTest::addColumn<int>("descLines");
        QTest::addColumn<QRect>("title");
        QTest::addColumn<QRect>("desc");
        QTest::addColumn<QRect>("rightTitle");
        QTest::addColumn<int>("height");
        // 600 - 84 - 48 = 468 pixels remain for the text. The left column gets 0.7 x 468 - 10 =
        // 317.6, cut to 317, and the right one 0.3 x 468 = 140.4, cut to 140, starting at 84 + 317
        // = 401. The height is 10 + 22 + 4 + 22 + 10 = 68.
        QTest::newRow("default") << 0 << 1 << 1 << QRect(84, 10, 317, 22) << QRect(84, 36, 317, 22)
                                 << QRect(401, 10, 140, 22) << 68;
        // The text takes the whole 468 pixels. The right rectangle is still reported at its
        // default place, so a caller has to go by the flag and not wait for an empty rectangle.
        QTest::newRow("no right column")
            << int(LIST_STYLE_NO_RIGHT_COLUMN) << 1 << 1 << QRect(84, 10, 468, 22) << QRect(84, 36, 468, 22)
            << QRect(401, 10, 140, 22) << 68;
        // 600 - 84 - 28 = 488: 0.7 x 488 - 10 = 331.6, 0.3 x 488 = 146.4.
        QTest::newRow("small right padding")
            << int(LIST_STYLE_PADDING_RIGHT_SMALL) << 1 << 1 << QRect(84, 10, 331, 22)
            << QRect(84, 36, 331, 22) << QRect(415, 10, 146, 22) << 68;
        // 600 - 84 - 10 = 506: 0.85 x 506 - 10 = 420.1, 0.15 x 506 = 75.9.
        QTest::newRow("no right padding")
            << int(LIST_STYLE_PADDING_RIGHT_NONE) << 1 << 1 << QRect(84, 10, 420, 22)
            << QRect(84, 36, 420, 22) << QRect(504, 10, 75, 22) << 68;
        // The wide right column wins over the shares of "no right padding".
        QTest::newRow("wide right column")
            << int(LIST_STYLE_WIDE_RIGHT_COLUMN | LIST_STYLE_PADDING_RIGHT_NONE) << 1 << 1
            << QRect(84, 10, 293, 22) << QRect(84, 36, 293, 22) << QRect(377, 10, 202, 22) << 68;
        QTest::newRow("multi-line") << int(LIST_STYLE_MULTI_LINE) << 2 << 3 << QRect(84, 10, 317, 48)
                                    << QRect(84, 62, 317, 74) << QRect(401, 10, 140, 22) << 146;
        // Without the flag the row height stays at 68, while the title and description rectangles
        // still follow the line counts.
        QTest::newRow("line counts ignored without multi-line")
            << 0 << 2 << 3 << QRect(84, 10, 317, 48) << QRect(84, 62, 317, 74) << QRect(401, 10, 140, 22)
            << 68;
    }
    void rowGeometry()
    {
        QFETCH(int, flags);
        QFETCH(int, titleLines);
        QFETCH(int, descLines);
        TestDelegate delegate(nullptr, flags, titleLines, descLines);
        const QModelIndex index = m_model->index(0, 0);
        QStyleOptionViewItem option;
        // The expected rectangles are worked out from this width of 600. For the wide right column
        // that is 600 - 84 - 10 = 506, then 0.6 x 506 - 10 = 293.6 and 0.4 x 506 = 202.4, both cut
        // to whole pixels.
        option.rect = QRect(0, 0, 600, 68);
        QTEST(delegate.GetTitleRect(option, index), "title");
        QTEST(delegate.GetDescRect(option, index), "desc");
        QTEST(delegate.GetTitleRightRect(option, index), "rightTitle");
        QTEST(delegate.GetItemHeight(index), "height");
        // The view lays its rows out by sizeHint, so the hint has to agree with GetItemHeight.
        QTEST(delegate.sizeHint(option, index).height(), "height");
    }

    void fixedRectangles()
    {
        TestDelegate delegate(nullptr, 0);
        const QModelIndex index = m_model->index(0, 0);
        QStyleOptionViewItem option;
        // The row starts at 136, where row 2 lies at 68 pixels a row, so a rectangle worked out
        // from the top of the view instead of the row would fail.
        option.rect = QRect(0, 136, 600, 68);
        QCOMPARE(delegate.GetIconRect(option, index), QRect(10, 146, 64, 48));
        QCOMPARE(delegate.GetExpBtnSenseRect(option, index), QRect(560, 146, 36, 48));
        // An 8 pixel square centred in the row's height: 136 + (68 - 8) / 2 = 166. It lies inside
        // the expand button's area, which is why trackedButtons presses the delete button on rows
        // without an expand button.
        QCOMPARE(delegate.GetDelItemBtnSenseRect(option, index), QRect(577, 166, 8, 8));
        // The status picture sits in the lower left corner of the icon: the 20 pixel one 3 pixels
        // in, at 147 + 46 - 20 - 3 = 170, and the 16 pixel one 2 pixels in, at 147 + 46 - 16 - 2 =
        // 175.
        QCOMPARE(delegate.GetIconStatusRect(QRect(11, 147, 62, 46), index, true), QRect(14, 170, 20, 20));
        QCOMPARE(delegate.GetIconStatusRect(QRect(11, 147, 62, 46), index, false), QRect(13, 175, 16, 16));
    }

    void trackedButtons_data()
    {
        // Each step: event type, row, point relative to the row's top-left corner, modifiers.
        QTest::addColumn<QList<QList<int>>>("steps");
        QTest::addColumn<int>("toggles");
        QTest::addColumn<int>("deletes");
        QTest::addColumn<int>("doubleClicks");
        QTest::addColumn<int>("expandState");
        const int press = QEvent::MouseButtonPress, release = QEvent::MouseButtonRelease;
        const int dbl = QEvent::MouseButtonDblClick, move = QEvent::MouseMove;
        const int ctrl = int(Qt::ControlModifier), none = 0;
        // Points inside a row: 565 is in the expand area, which starts at 560, but left of the
        // delete button at 577; 580 is in both; the body point is in neither.
        const QList<int> expand{565, 20}, del{580, 33}, body{200, 34};
        // After the click the pointer still rests on the button, hence the hover state at the end
        // and not off.
        QTest::newRow("expand clicked") << QList<QList<int>>{{press, 0, expand[0], expand[1], none},
                                                             {release, 0, expand[0], expand[1], none}}
                                        << 1 << 0 << 0 << int(QStyle::State_MouseOver);
        QTest::newRow("expand released outside")
            << QList<QList<int>>{{press, 0, expand[0], expand[1], none}, {release, 0, body[0], body[1], none}}
            << 0 << 0 << 0 << int(QStyle::State_Off);
        // The button stays pressed with the pointer off it as long as the pointer keeps to the
        // same row; the case that moves to another row drops the press.
        QTest::newRow("pressed expand stays pressed while dragged off")
            << QList<QList<int>>{{press, 0, expand[0], expand[1], none}, {move, 0, body[0], body[1], none}}
            << 0 << 0 << 0 << int(QStyle::State_On);
        QTest::newRow("hover over expand") << QList<QList<int>>{{move, 0, expand[0], expand[1], none}} << 0
                                           << 0 << 0 << int(QStyle::State_MouseOver);
        QTest::newRow("moving to another row resets")
            << QList<QList<int>>{{press, 0, expand[0], expand[1], none}, {move, 1, body[0], body[1], none}}
            << 0 << 0 << 0 << int(QStyle::State_Off);
        QTest::newRow("delete clicked")
            << QList<QList<int>>{{press, 1, del[0], del[1], none}, {release, 1, del[0], del[1], none}} << 0
            << 1 << 0 << int(QStyle::State_Off);
        // A click needs press and release on the button of one row. The same place on row 2 is a
        // different button, so nothing is deleted.
        QTest::newRow("delete released on another row's button")
            << QList<QList<int>>{{press, 1, del[0], del[1], none}, {release, 2, del[0], del[1], none}} << 0
            << 0 << 0 << int(QStyle::State_Off);
        QTest::newRow("double click on the body")
            << QList<QList<int>>{{dbl, 0, body[0], body[1], none}} << 0 << 0 << 1 << int(QStyle::State_Off);
        // A double click on the button counts as a press of it and not as a double click on the
        // row, so the state is on and the row's signal stays away.
        QTest::newRow("double click on expand") << QList<QList<int>>{{dbl, 0, expand[0], expand[1], none}}
                                                << 0 << 0 << 0 << int(QStyle::State_On);
        QTest::newRow("double click with Ctrl")
            << QList<QList<int>>{{dbl, 0, body[0], body[1], ctrl}} << 0 << 0 << 0 << int(QStyle::State_Off);
    }
    void trackedButtons()
    {
        QFETCH(QList<QList<int>>, steps);
        MakeView(new TestDelegate(nullptr, LIST_STYLE_NO_RIGHT_COLUMN));
        // The expand button and the delete button overlap at the right edge: the delete button
        // sits on the rows of this list instead of the expand button where steps need it.
        m_delegate->SetDeleteItemEnable(true);
        for (int row = 1; row < 4; ++row) {
            m_model->item(row)->setData(false, EXPANDABLE_ROLE);
        }
        QSignalSpy toggles(m_delegate, &BorvListDelegate::SigToggleExpList);
        QSignalSpy deletes(m_delegate, &BorvListDelegate::SigDelItemClicked);
        QSignalSpy doubles(m_delegate, &BorvListDelegate::SigDoubleClicked);
        for (const QList<int> &step : steps) {
            SendToDelegate(QEvent::Type(step[0]), step[1], QPoint(step[2], step[3]),
                           Qt::KeyboardModifiers(step[4]));
        }
        QTEST(int(toggles.count()), "toggles");
        QTEST(int(deletes.count()), "deletes");
        QTEST(int(doubles.count()), "doubleClicks");
        QTEST(m_delegate->GetTrackedBtnState(LIST_BTN_EXPAND), "expandState");
        if (!toggles.isEmpty()) {
            QCOMPARE(toggles.first().first().toModelIndex(), m_model->index(0, 0));
        }
        if (!deletes.isEmpty()) {
            QCOMPARE(deletes.first().first().toModelIndex(), m_model->index(1, 0));
        }
    }

    void pageBarButtonsTurnPages()
    {
        MakeView(new TestDelegate(nullptr, 0));
        QStandardItem *item = m_model->item(1);
        item->setData(5, TOTAL_ROLE);  // three pages of two
        item->setData(1, PAGE_ROLE);
        const QModelIndex index = item->index();
        QStyleOptionViewItem option;
        // Taken once: the buttons are looked up before the first click and the same points are
        // used after each turn, so the bar has to stay in place while pages change.
        option.rect = m_view->visualRect(index);
        const QRect next =
            m_delegate->GetTableHelper().GetPageBarElementRect(index, PAGE_BAR_NEXT, option.rect);
        const QRect first =
            m_delegate->GetTableHelper().GetPageBarElementRect(index, PAGE_BAR_FIRST, option.rect);
        QSignalSpy pages(m_delegate, &BorvListDelegate::SigPageBarBtnClicked);
        ClickDelegate(1, next.center() - option.rect.topLeft());
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.first().at(1).value<PAGE_BAR_ELEMENT>(), PAGE_BAR_NEXT);
        // The new page is written into the model, which counts from 1: it goes to 2, then 3, and
        // the button for the first page takes it back to 1. The click on the disabled button must
        // neither signal nor write, so the spy stays at 2 there.
        QCOMPARE(index.data(PAGE_ROLE).toInt(), 2);
        ClickDelegate(1, next.center() - option.rect.topLeft());
        QCOMPARE(index.data(PAGE_ROLE).toInt(), 3);
        // On the last page next is disabled: the click does nothing.
        ClickDelegate(1, next.center() - option.rect.topLeft());
        QCOMPARE(pages.count(), 2);
        QCOMPARE(m_delegate->GetPageBarStatus(PAGE_BAR_NEXT, index), QStyle::State_Off);
        ClickDelegate(1, first.center() - option.rect.topLeft());
        QCOMPARE(index.data(PAGE_ROLE).toInt(), 1);
    }

    void cursorFollowsButtons()
    {
        MakeView(new TestDelegate(nullptr, 0));
        QSignalSpy cursor(m_delegate, &BorvListDelegate::SigCursorStyle);
        SendToDelegate(QEvent::MouseMove, 0, QPoint(578, 34));
        QCOMPARE(cursor.last().first().value<CURSOR_TYPE>(), CURSOR_POINTING_HAND);
        SendToDelegate(QEvent::MouseMove, 0, QPoint(200, 34));
        QCOMPARE(cursor.last().first().value<CURSOR_TYPE>(), CURSOR_ARROW);
    }

    void tooltipsFollowTheRows()
    {
        MakeView(new TestDelegate(nullptr, 0));
        // 200 letters do not fit into the 317 pixel title, so the painted text is cut and a tip is
        // recorded. The short title of row 1 fits and has none.
        m_model->item(0)->setText(QString(200, QLatin1Char('x')));
        m_view->resize(600, 400);
        // Tips are recorded while rows are painted, so a render has to come before the first
        // question.
        Render();
        const QModelIndex first = m_model->index(0, 0);
        QStyleOptionViewItem option;
        option.rect = m_view->visualRect(first);
        // The right-hand description shows its lines joined; the elided title its full text.
        QCOMPARE(TooltipAt(first, option, QPoint(420, 46)), QStringLiteral("a, b"));
        QCOMPARE(TooltipAt(first, option, QPoint(100, 20)), QString(200, QLatin1Char('x')));
        QVERIFY(TooltipAt(m_model->index(1, 0), option, QPoint(100, 20)).isEmpty());
        // After a reset the old rows' tooltips are gone and the record does not grow.
        const int entries = m_delegate->GetTooltipEntryCount();
        // With nothing recorded, the limit in the loop below would be met by an empty record and
        // prove nothing.
        QVERIFY(entries > 0);
        // Row 0 is replaced 20 times by one with a short title. If entries of removed rows stayed,
        // the record would grow with the rounds and pass the first count.
        for (int round = 0; round < 20; ++round) {
            m_model->removeRow(0);
            m_model->insertRow(0, new QStandardItem(QStringLiteral("again")));
            Render();
            QVERIFY(m_delegate->GetTooltipEntryCount() <= entries);
        }
        QVERIFY(TooltipAt(first, option, QPoint(100, 20)).isEmpty());
        // clear() resets the model and leaves no row that a tip could belong to, so the record has
        // to be empty at once, without another paint.
        m_model->clear();
        QCOMPARE(m_delegate->GetTooltipEntryCount(), 0);
    }

    void loadingAnimationPausesWithoutRows()
    {
        MakeView(new TestDelegate(nullptr, 0));
        // Row 2 is the one row that asks for the animation, so clearing its role leaves no row
        // that paints it.
        m_model->item(2)->setData(true, LOADING_ROLE);
        Render();
        QMovie *movie = m_delegate->GetLoadingMovie();
        QVERIFY(movie->isValid());
        QCOMPARE(movie->state(), QMovie::Running);
        m_model->item(2)->setData(false, LOADING_ROLE);
        // The next frames find no row that painted the animation: it pauses.
        QTRY_COMPARE(movie->state(), QMovie::Paused);
        m_model->item(3)->setData(true, LOADING_ROLE);
        // This paint alone has to wake the movie again; the test makes no other call that could
        // start it.
        Render();
        QCOMPARE(movie->state(), QMovie::Running);
    }

    void timeFormatWithoutCategoryTree()
    {
        TestDelegate delegate(nullptr, 0);
        delegate.SetSingleDayDisplay(true);
        BorvCategory category(nullptr, CATEG_ONE_LAYER);
        delegate.UpdateTimeFormateByEntry(&category);
        QVERIFY(!delegate.IsSingleDayDisplay());
    }

    void emptyTitleDrawsDashes()
    {
        MakeView(new TestDelegate(nullptr, 0));
        m_model->item(1)->setText(QString());
        Render();
        // DrawTitle passes the empty text on as it is. The two dashes come back from DrawText as
        // the text drawn, which is how they get into titles.
        QVERIFY(m_delegate->titles.contains(QStringLiteral("--")));
    }

    void selectionAndExpandBackups()
    {
        MakeView(new TestDelegate(nullptr, 0));
        // With the keys from init the saved selection is key 102 and the saved open rows are 101
        // and 103. Rows are found again by key, as their indexes do not survive the reset.
        m_view->setCurrentIndex(m_model->index(2, 0));
        m_model->item(1)->setData(true, BorvListDelegate::kExpandedRole);
        m_model->item(3)->setData(true, BorvListDelegate::kExpandedRole);
        m_view->BackupSelection(KEY_ROLE);
        // The expanded states have a key role of their own, set ahead of their backup; the
        // selection gets its role with the call itself.
        m_view->SetExpandStatusBackupRole(KEY_ROLE);
        m_view->BackupExpandStatus();

        // Reload: the rows come back in another order, one of them gone, one new and expanded.
        m_model->clear();
        for (int key : {103, 102, 101, 200}) {
            auto *item = new QStandardItem(QString::number(key));
            item->setData(key, KEY_ROLE);
            item->setData(key == 200, BorvListDelegate::kExpandedRole);
            m_model->appendRow(item);
        }
        // The new order is 103, 102, 101, 200, so key 102 is now row 1. Rows 0 and 2 open again
        // for 103 and 101, while 200 ends up closed although it came in expanded: restoring also
        // sets rows that the backup does not know.
        m_view->RestoreSelection();
        m_view->RestoreExpandStatus();
        QCOMPARE(m_view->selectionModel()->selectedIndexes(), QModelIndexList{m_model->index(1, 0)});
        QList<bool> expanded;
        for (int row = 0; row < 4; ++row) {
            expanded.append(m_model->index(row, 0).data(BorvListDelegate::kExpandedRole).toBool());
        }
        QCOMPARE(expanded, (QList<bool>{true, false, true, false}));

        // Every saved key lost: the first row becomes current.
        m_model->clear();
        m_model->appendRow(new QStandardItem(QStringLiteral("new")));
        m_model->appendRow(new QStandardItem(QStringLiteral("newer")));
        // The new items carry no key at all, so the saved one is not found and the view falls back
        // to row 0.
        m_view->RestoreSelection();
        QCOMPARE(m_view->currentIndex(), m_model->index(0, 0));
    }

    void behavioursNeedTheDelegate()
    {
        m_view = new BorvListView();
        QObject receiver;
        m_view->SetExpListBehavior(SLOT(deleteLater()), &receiver);  // logged, nothing connected
        // Made without a parent, unlike the second delegate, so it is the view that has to delete
        // it on replacement. The QPointer turns null at that moment, which shows the deletion
        // without touching freed memory.
        auto *delegate = new TestDelegate(nullptr, 0);
        QPointer<TestDelegate> first(delegate);
        m_view->SetItemDelegate(delegate);
        m_view->SetItemDelegate(new TestDelegate(m_view, 0));
        QVERIFY(!first);  // the delegate installed before is deleted
        QCOMPARE(m_view->GetItemDelegate()->GetListView(), m_view);
    }

    // ---- under the pointer ----

    void clickOnIconPlays_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("plays");
        QTest::newRow("playable row") << 0 << 0 << 1;
        QTest::newRow("with Ctrl") << 0 << int(Qt::ControlModifier) << 0;
        QTest::newRow("no play button") << 1 << 0 << 0;
    }
    void clickOnIconPlays()
    {
        QFETCH(int, row);
        QFETCH(int, modifiers);
        MakeView(new TestDelegate(nullptr, 0));
        ShowView();
        // Row 3 is made current first, so the click on row 0 or 1 has to move the current index
        // for the check at the end to pass.
        m_view->setCurrentIndex(m_model->index(3, 0));
        QSignalSpy plays(m_view, &BorvListView::SigPlay);
        const QModelIndex index = m_model->index(row, 0);
        // 40 and 30 pixels into the row is inside the icon, which spans 10 to 73 across and 10 to
        // 57 down.
        const QPoint icon = m_view->visualRect(index).topLeft() + QPoint(40, 30);
        PointAt(m_view->viewport(), icon);
        // Waits until the delegate knows the hovered row. The move reaches it as an event, and a
        // click sent too early would find no hovered icon.
        QTRY_COMPARE(m_delegate->GetHoverIconRow(), row);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers), icon);
        QTEST(int(plays.count()), "plays");
        if (!plays.isEmpty()) {
            QCOMPARE(plays.first().first().toModelIndex(), index);
        }
        if (!modifiers) {
            QCOMPARE(m_view->currentIndex(), index);
        }
    }

    void multiSelectionPlaysAndKeepsSelection()
    {
        m_view = new BorvMultiSelectListView();
        m_view->setModel(m_model);
        m_delegate = new TestDelegate(m_view, LIST_STYLE_MULTI_PLAY);
        m_view->SetItemDelegate(m_delegate);
        for (int row : {0, 1, 2}) {
            m_model->item(row)->setData(true, PLAYABLE_ROLE);
        }
        ShowView();
        for (int row : {0, 1, 2}) {
            // Select adds a row to the selection instead of replacing it, so three rows are
            // selected before the click.
            m_view->selectionModel()->select(m_model->index(row, 0), QItemSelectionModel::Select);
        }
        QSignalSpy plays(m_view, &BorvListView::SigPlay);
        const QModelIndex index = m_model->index(1, 0);
        const QPoint icon = m_view->visualRect(index).topLeft() + QPoint(40, 30);
        PointAt(m_view->viewport(), icon);
        QTRY_VERIFY(m_delegate->IsWithinMultiPlaySelArea());
        QTRY_COMPARE(m_delegate->GetHoverIconRow(), 1);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, icon);
        // One signal for the whole selection, carrying the clicked row, and not one for each of
        // the three selected rows.
        QCOMPARE(plays.count(), 1);
        QCOMPARE(plays.first().first().toModelIndex(), index);
        QCOMPARE(m_view->selectionModel()->selectedIndexes().size(), 3);

        // A plain click on a row's body selects that row alone.
        const QPoint body = m_view->visualRect(m_model->index(2, 0)).topLeft() + QPoint(300, 30);
        PointAt(m_view->viewport(), body);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, body);
        QCOMPARE(m_view->selectionModel()->selectedIndexes(), QModelIndexList{m_model->index(2, 0)});
        QCOMPARE(plays.count(), 1);
    }

    void cursorResetsOffTheRows()
    {
        MakeView(new TestDelegate(nullptr, 0));
        ShowView();
        const QPoint expand = m_view->visualRect(m_model->index(0, 0)).topLeft() + QPoint(578, 34);
        PointAt(m_view->viewport(), expand);
        QTRY_COMPARE(m_view->cursor().shape(), Qt::PointingHandCursor);
        // Four rows of 68 pixels end at 272, so no row lies under this point and no delegate gets
        // the move. The view itself has to bring the arrow back.
        PointAt(m_view->viewport(), QPoint(300, 350));  // below the last row
        QTRY_COMPARE(m_view->cursor().shape(), Qt::ArrowCursor);
    }

    void rightDoubleClickIsDropped()
    {
        MakeView(new TestDelegate(nullptr, 0));
        ShowView();
        QSignalSpy doubles(m_view, &QAbstractItemView::doubleClicked);
        QSignalSpy delegateDoubles(m_delegate, &BorvListDelegate::SigDoubleClicked);
        // Right runs before left because the spies keep counting through both rounds: 0 after the
        // right button, then 1 in total after the left.
        for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                      QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
                const QPoint at(200, 30);
                // The events go in by hand, in the order of a real double click: press, release,
                // double click, release. Once released, no button is reported as held.
                QMouseEvent event(type, at, m_view->viewport()->mapToGlobal(at), button,
                                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
                QApplication::sendEvent(m_view->viewport(), &event);
            }
            QCOMPARE(doubles.count(), button == Qt::RightButton ? 0 : 1);
            QCOMPARE(delegateDoubles.count(), button == Qt::RightButton ? 0 : 1);
        }
    }

    // The row menu is made when first needed (a right press on a row, the getter); an entry
    // (alone or followed by a left press), a left press or a right press beside the rows makes
    // none, and a menu set to none stays none. An entry maker given first makes no menu; the menu
    // made later holds its entry, first.
    void contextMenuMadeWhenNeeded_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("made");
        QTest::addColumn<bool>("maker");
        QTest::newRow("nothing") << "none" << 0 << false;
        QTest::newRow("left press on a row") << "left" << 0 << false;
        QTest::newRow("right press beside the rows") << "right beside" << 0 << false;
        QTest::newRow("right press on a row") << "right" << 1 << false;
        QTest::newRow("entry added, then a right press") << "entry" << 1 << false;
        QTest::newRow("entry added alone") << "entry only" << 0 << false;
        QTest::newRow("entry added, then a left press") << "entry left" << 0 << false;
        QTest::newRow("set to none, then a right press") << "set none" << 0 << false;
        QTest::newRow("maker, nothing") << "none" << 0 << true;
        QTest::newRow("maker, right press on a row") << "right" << 1 << true;
        QTest::newRow("maker, entry added, then a right press") << "entry" << 1 << true;
        QTest::newRow("maker, entry added alone") << "entry only" << 0 << true;
        QTest::newRow("maker, set to none") << "set none" << 0 << true;
    }
    void contextMenuMadeWhenNeeded()
    {
        QFETCH(QString, step);
        QFETCH(int, made);
        QFETCH(bool, maker);
        // Counts the menus of the whole application. Others may exist already, so the test
        // compares with the count taken before its view was made.
        auto menus = [] {
            int count = 0;
            for (QWidget *widget : QApplication::allWidgets()) {
                count += qobject_cast<BorvContextMenu *>(widget) != nullptr;
            }
            return count;
        };
        const int before = menus();
        MakeView(new TestDelegate(nullptr, 0));
        int makerRuns = 0;
        if (maker) {
            // The maker asks for the menu while that menu is being made, so the getter has to
            // return the one under construction instead of starting over; makerRuns then ends at
            // 1.
            m_view->SetContextMenuEntryMaker([this, &makerRuns] {
                ++makerRuns;
                m_view->GetContextMenu()->AddAction(StrTable::vtry_common_common_search, nullptr);
            });
        }
        ShowView();
        QCOMPARE(menus(), before);
        QPushButton entry;
        if (step.startsWith(QLatin1String("entry"))) {
            m_view->AddContextMenuItem(StrTable::vtry_common_common_reset, &entry);
        } else if (step == QLatin1String("set none")) {
            m_view->SetContextMenu(nullptr);
        }
        // The steps "left" and "entry left" end this way; the other steps that press at all use
        // the right button.
        const bool right = !step.endsWith(QLatin1String("left"));
        // A height of 395 is below the four rows, which end at 272, yet inside the 400 pixel view;
        // 30 is on row 0. The check that follows makes sure the point lies where the step needs
        // it.
        const QPoint at(200, step == QLatin1String("right beside") ? 395 : 30);
        QVERIFY(m_view->indexAt(at).isValid() != (step == QLatin1String("right beside")));
        QMouseEvent press(QEvent::MouseButtonPress, at, m_view->viewport()->mapToGlobal(at),
                          right ? Qt::RightButton : Qt::LeftButton, right ? Qt::RightButton : Qt::LeftButton,
                          Qt::NoModifier);
        if (step != QLatin1String("none") && step != QLatin1String("entry only")) {
            QApplication::sendEvent(m_view->viewport(), &press);
        }
        // Counted before the getter is called, because the getter would make a menu by itself.
        QCOMPARE(menus() - before, made);
        // A menu set to none is final: the getter returns null and makes nothing, so the checks on
        // a menu further down do not apply.
        if (step == QLatin1String("set none")) {
            QVERIFY(!m_view->GetContextMenu());
            QCOMPARE(menus(), before);
            return;
        }
        BorvContextMenu *menu = m_view->GetContextMenu();
        QVERIFY(menu);
        QCOMPARE(m_view->GetContextMenu(), menu);
        QCOMPARE(menus() - before, 1);
        if (maker) {
            QLayout *column = menu->GetItemColumn()->layout();
            // The maker's entry stands first, then the one added by the step: 2 entries for steps
            // beginning with "entry", otherwise 1.
            QCOMPARE(column->count(), step.startsWith(QLatin1String("entry")) ? 2 : 1);
            auto *first = qobject_cast<BorvAction *>(column->itemAt(0)->widget());
            QVERIFY(first);
            QCOMPARE(first->GetStrId(), StrTable::vtry_common_common_search);
            QCOMPARE(makerRuns, 1);
        }
    }

    // Entries asked for before the menu exists are made on it when it is: the menu then holds
    // what a menu made with the first entry holds after the same steps, and its entries act alike.
    void contextMenuEntriesMadeLateMatchMenuMadeAtOnce_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("one button entry") << QStringList{"button"};
        QTest::newRow("entries and a separator") << QStringList{"button", "separator", "predicate on"};
        QTest::newRow("renamed entry") << QStringList{"button", "rename"};
        QTest::newRow("button disabled after") << QStringList{"button", "disable"};
        QTest::newRow("button disabled before") << QStringList{"disable", "button", "predicate on"};
        QTest::newRow("predicate says no") << QStringList{"predicate off", "separator", "button"};
        QTest::newRow("menu replaced") << QStringList{"button", "replace", "predicate on"};
    }
    void contextMenuEntriesMadeLateMatchMenuMadeAtOnce()
    {
        QFETCH(QStringList, steps);
        struct Side
        {
            BorvListView view;
            QPushButton button;
            int clicks = 0;
        };
        Side late;
        Side atOnce;
        // Asking for the menu before the steps is the one difference between the sides: this view
        // has a menu to put its entries into, while the other has to keep them until the menu is
        // made.
        QVERIFY(atOnce.view.GetContextMenu());
        for (Side *side : {&late, &atOnce}) {
            QObject::connect(&side->button, &QPushButton::clicked, [side] { ++side->clicks; });
            for (const QString &step : qAsConst(steps)) {
                BorvListView &view = side->view;
                if (step == QLatin1String("button")) {
                    view.AddContextMenuItem(StrTable::vtry_common_common_edit, &side->button);
                } else if (step == QLatin1String("separator")) {
                    view.AddContextMenuSeparator();
                } else if (step.startsWith(QLatin1String("predicate"))) {
                    const bool on = step.endsWith(QLatin1String("on"));
                    // The predicate captures its answer by value, since it is called again after
                    // this round of the loop has ended.
                    view.AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(click()), [on] { return on; },
                                            &side->button);
                } else if (step == QLatin1String("rename")) {
                    view.ChangeContextMenuItemText(StrTable::vtry_common_common_edit,
                                                   StrTable::vtry_common_common_reset);
                } else if (step == QLatin1String("disable")) {
                    // Changes the button and not the menu, so the case shows whether a late entry
                    // picks up the state just as one made at once does.
                    side->button.setEnabled(false);
                } else if (step == QLatin1String("replace")) {
                    view.SetContextMenu(new BorvContextMenu(&view));
                }
            }
        }
        auto describe = [](BorvContextMenu *menu) {
            menu->UpdateActions();
            menu->UpdateSeparatorVisible();
            QStringList lines;
            // Direct children alone, so that widgets inside an entry are not listed as entries of
            // their own.
            for (QWidget *entry : menu->GetItemColumn()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                const auto *button = qobject_cast<QAbstractButton *>(entry);
                lines << QStringLiteral("%1 '%2' hidden=%3 enabled=%4")
                             .arg(QLatin1String(entry->metaObject()->className()), button ? button->text() : QString())
                             .arg(entry->isHidden())
                             .arg(entry->isEnabled());
            }
            return lines;
        };
        QCOMPARE(describe(late.view.GetContextMenu()), describe(atOnce.view.GetContextMenu()));
        // Every entry shown clicks through to its receiver alike.
        for (Side *side : {&late, &atOnce}) {
            // click() does nothing on a disabled button, so both are enabled first; otherwise
            // equal counts of zero would say nothing about the connections.
            side->button.setEnabled(true);
            for (QAbstractButton *entry : side->view.GetContextMenu()->GetItemColumn()->findChildren<QAbstractButton *>()) {
                entry->click();
            }
        }
        QCOMPARE(late.clicks, atOnce.clicks);
    }

    // Entries added before the menu exists: the menu made at the first need shows, hides and
    // calls exactly as a menu given the same entries at once, whatever happened to their buttons
    // and receivers in between.
    void lateMenuMatchesOneMadeAtOnce_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("buttons, enabled and not") << QStringList{"button", "disabled button", "button"};
        QTest::newRow("a button deleted before the menu") << QStringList{"button", "deleted button", "button"};
        QTest::newRow("a button disabled before the menu") << QStringList{"button", "disable later"};
        QTest::newRow("predicates") << QStringList{"yes", "no", "yes"};
        QTest::newRow("a receiver deleted before the menu") << QStringList{"yes", "deleted receiver", "slot"};
        QTest::newRow("separators between and around hidden ones")
            << QStringList{"separator", "button", "separator", "no", "separator", "yes", "separator"};
    }
    void lateMenuMatchesOneMadeAtOnce()
    {
        QFETCH(QStringList, steps);
        QWidget owner;
        struct Side
        {
            QList<QPushButton *> buttons;
            QList<HitCounter *> counters;
            QList<int> clicks;
        };
        // Applies the steps through add, made by the view for the late menu and by hand for the
        // one made at once (as the view would have added them).
        auto run = [&](Side &side, auto addReference, auto addPredicate, auto addSeparator) {
            // Seven ids, taken in turn by step, separators included. The longest case has seven
            // steps, so no two entries of a menu share an id.
            const StrTable::StringID ids[] = {StrTable::vtry_common_common_add, StrTable::vtry_common_common_delete,
                                              StrTable::vtry_common_common_edit, StrTable::vtry_common_common_enable,
                                              StrTable::vtry_common_common_disable, StrTable::vtry_common_common_reset,
                                              StrTable::vtry_common_common_name};
            int next = 0;
            for (const QString &step : steps) {
                const StrTable::StringID id = ids[next++ % 7];
                if (step.endsWith(QLatin1String("button")) || step == QLatin1String("disable later")) {
                    auto *button = new QPushButton(&owner);
                    side.buttons << button;
                    side.clicks << 0;
                    const int index = side.clicks.size() - 1;
                    // The index is copied and the list is reached through side, as the list may
                    // move its numbers when it grows. Both Side objects live until the end of the
                    // test.
                    connect(button, &QAbstractButton::clicked, &owner, [&side, index] { ++side.clicks[index]; });
                    button->setEnabled(step != QLatin1String("disabled button"));
                    addReference(id, button);
                } else if (step == QLatin1String("yes") || step == QLatin1String("no") ||
                           step == QLatin1String("deleted receiver") || step == QLatin1String("slot")) {
                    auto *counter = new HitCounter;
                    side.counters << counter;
                    const bool answer = step != QLatin1String("no");
                    addPredicate(id, SLOT(SlotHit()), [answer] { return answer; }, counter);
                } else {
                    addSeparator();
                }
            }
        };
        // What happens between adding and the first need.
        auto between = [&](Side &side) {
            // Walks the same steps again and counts buttons and counters as run did, which finds
            // the object behind a step: in "button", "deleted button", "button" the second step is
            // buttons[1].
            int button = 0;
            int counter = 0;
            for (const QString &step : steps) {
                if (step.endsWith(QLatin1String("button")) || step == QLatin1String("disable later")) {
                    if (step == QLatin1String("deleted button")) {
                        delete side.buttons[button];
                        side.buttons[button] = nullptr;
                    } else if (step == QLatin1String("disable later")) {
                        side.buttons[button]->setEnabled(false);
                    }
                    ++button;
                } else if (step == QLatin1String("yes") || step == QLatin1String("no") ||
                           step == QLatin1String("deleted receiver") || step == QLatin1String("slot")) {
                    if (step == QLatin1String("deleted receiver")) {
                        delete side.counters[counter];
                        // Null tells hits to write -1 for this counter, and the final qDeleteAll
                        // passes over it.
                        side.counters[counter] = nullptr;
                    }
                    ++counter;
                }
            }
        };
        auto hits = [&](const Side &side) {
            QList<int> all = side.clicks;
            for (HitCounter *counter : side.counters) {
                // For "yes", "deleted receiver", "slot" this gives three numbers with -1 in the
                // middle, so a deleted receiver can be told from one that got no call.
                all << (counter ? counter->hits : -1);
            }
            return all;
        };

        // Made at once, as the view made it before.
        Side eager;
        auto *view = new BorvListView(&owner);
        // A local whose parent is the view: it is destroyed before owner takes the view down, and
        // a destroyed child leaves its parent's list by itself.
        BorvContextMenu atOnce(view, ITEM_FIT_CONTENT);
        run(
            eager,
            [&](StrTable::StringID id, QPushButton *button) {
                // The 2 is the code that Qt's SIGNAL macro puts before a signature, so the entry
                // is joined to the button's clicked signal and not to a slot.
                atOnce.AddAction(id, "2clicked()", static_cast<QWidget *>(button), button);
            },
            [&](StrTable::StringID id, const char *slot, std::function<bool()> enabled, QObject *receiver) {
                atOnce.AddAction(id, slot, std::move(enabled), receiver);
            },
            [&] { atOnce.AddSeparator(); });
        // The late side gets the same treatment at the same point: after its entries are added and
        // before its menu is first looked at.
        between(eager);
        const QStringList eagerFace = MenuFace(&atOnce);
        ClickEntries(&atOnce);
        const QList<int> eagerHits = hits(eager);

        // Made late by a second view.
        Side late;
        auto *lateView = new BorvListView(&owner);
        run(
            late,
            [&](StrTable::StringID id, QPushButton *button) { lateView->AddContextMenuItem(id, button); },
            [&](StrTable::StringID id, const char *slot, std::function<bool()> enabled, QObject *receiver) {
                lateView->AddContextMenuItem(id, slot, std::move(enabled), receiver);
            },
            [&] { lateView->AddContextMenuSeparator(); });
        // Adding the entries must not have made a menu; otherwise the test would compare two menus
        // that were both made at once.
        QVERIFY(!lateView->findChild<BorvContextMenu *>());
        between(late);
        BorvContextMenu *made = lateView->GetContextMenu();
        QVERIFY(made);
        QCOMPARE(MenuFace(made), eagerFace);
        ClickEntries(made);
        QCOMPARE(hits(late), eagerHits);
        qDeleteAll(eager.counters);
        qDeleteAll(late.counters);
    }

    // Entries handed in before the menu is made are put in when it is: the same entries, order,
    // texts and shown state, and the same clicks, as in a menu made before them.
    void contextMenuEntriesPutInLate_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("entries as added") << "";
        QTest::newRow("a reference disabled") << "disable";
        QTest::newRow("a reference gone") << "delete";
        QTest::newRow("a receiver gone") << "receiver";
        QTest::newRow("an entry's text changed") << "text";
        QTest::newRow("set to none after the entries") << "none";
    }
    void contextMenuEntriesPutInLate()
    {
        QFETCH(QString, change);
        QStringList seen[2];
        // Run 0 asks for the menu before the entries, run 1 leaves that to the getter after the
        // change. Nothing else differs, so the two records have to be equal.
        for (int run = 0; run < 2; ++run) {
            const bool atOnce = run == 0;
            BorvListView view;
            if (atOnce) {
                QVERIFY(view.GetContextMenu());
            }
            auto *reference = new QPushButton;
            auto *receiver = new QPushButton;
            QSignalSpy referenceClicks(reference, &QAbstractButton::clicked);
            QSignalSpy receiverClicks(receiver, &QAbstractButton::clicked);
            view.AddContextMenuItem(StrTable::vtry_common_common_reset, reference);
            view.AddContextMenuSeparator();
            view.AddContextMenuItem(StrTable::vtry_common_common_edit, SLOT(click()), nullptr, receiver);
            view.AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(click()),
                                    std::function<bool()>([] { return false; }), receiver);
            if (change == QLatin1String("disable")) {
                reference->setEnabled(false);
            } else if (change == QLatin1String("delete")) {
                delete reference;
            } else if (change == QLatin1String("receiver")) {
                delete receiver;
            } else if (change == QLatin1String("text")) {
                view.ChangeContextMenuItemText(StrTable::vtry_common_common_edit, StrTable::vtry_common_common_enable);
            } else if (change == QLatin1String("none")) {
                view.SetContextMenu(nullptr);
            }
            // In run 1 this call makes the menu, after the change has happened. For "none" it has
            // to return null in both runs.
            QCOMPARE(view.GetContextMenu() != nullptr, change != QLatin1String("none"));
            QStringList &record = seen[run];
            if (BorvContextMenu *menu = view.GetContextMenu()) {
                menu->UpdateActions();
                menu->UpdateSeparatorVisible();
                QLayout *column = menu->GetItemColumn()->layout();
                for (int i = 0; i < column->count(); ++i) {
                    QWidget *item = column->itemAt(i)->widget();
                    if (!item) {
                        continue;
                    }
                    auto *button = qobject_cast<QAbstractButton *>(item);
                    record << QStringLiteral("%1 '%2' hidden %3")
                                  .arg(QString::fromLatin1(item->metaObject()->className()),
                                       button ? button->text() : QString())
                                  .arg(item->isHidden());
                    if (button) {
                        // Hidden entries are clicked as well, so the counts also cover the entry
                        // whose predicate says no.
                        button->click();
                    }
                }
            }
            record << QStringLiteral("reference clicks %1").arg(referenceClicks.count());
            record << QStringLiteral("receiver clicks %1").arg(receiverClicks.count());
            if (change != QLatin1String("delete")) {
                delete reference;
            }
            if (change != QLatin1String("receiver")) {
                delete receiver;
            }
            // Carries out deletions that were put off with deleteLater before the next round, so
            // that leftovers of one run do not reach the other.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(seen[1], seen[0]);
        // The two lines with click counts are written even when there is no menu, so fewer would
        // mean that nothing was recorded.
        QVERIFY(seen[0].size() >= 2);
    }

    // A left click on the track puts the handle's middle there, rather than stepping a page,
    // whether the bar had rows to scroll when the view first showed or only later.
    void trackClickJumpsTheHandle_data()
    {
        QTest::addColumn<bool>("rowsBeforeShow");
        QTest::addColumn<double>("at");  // where on the bar, from its top
        QTest::newRow("rows before, low on the track") << true << 0.8;
        QTest::newRow("rows before, mid track") << true << 0.5;
        QTest::newRow("rows added later, low on the track") << false << 0.8;
        QTest::newRow("rows added later, mid track") << false << 0.5;
    }
    void trackClickJumpsTheHandle()
    {
        QFETCH(bool, rowsBeforeShow);
        QFETCH(double, at);
        const auto addRows = [this]() {
            // 60 rows on top of the four from init, enough for a range of more than four pages,
            // which the test waits for before it clicks.
            for (int row = 0; row < 60; ++row) {
                m_model->appendRow(new QStandardItem(QStringLiteral("more %1").arg(row)));
            }
        };
        if (rowsBeforeShow) {
            addRows();
        }
        MakeView(new TestDelegate(nullptr, 0));
        ShowView();
        QScrollBar *bar = m_view->verticalScrollBar();
        if (!rowsBeforeShow) {
            // The four rows take 272 of the 400 pixels, so there is no bar yet, and the added rows
            // have to bring it up in a view already on screen.
            QVERIFY(!bar->isVisible());
            addRows();
        }
        QTRY_VERIFY(bar->isVisible());
        QTRY_VERIFY(bar->maximum() > 4 * bar->pageStep());
        QCOMPARE(bar->value(), 0);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          QPoint(bar->width() / 2, int(bar->height() * at)));
        // A page step would have gone to exactly one page.
        QVERIFY2(bar->value() > 2 * bar->pageStep(), qPrintable(QString::number(bar->value())));
        const int span = bar->maximum() - bar->minimum();
        // The bar is hit at a share of its height and should land near that share of the range.
        // The margin leaves room for the handle's length: for 0.8 the value may lie between 0.6
        // and 1.0 of the span.
        QVERIFY2(qAbs(bar->value() - at * span) < 0.2 * span, qPrintable(QString::number(bar->value())));
    }

private:
    // Joins view, model and delegate without showing them. The delegate becomes a child of the
    // view, so it ends with the view in cleanup, and m_delegate must not be used until a test has
    // set it again.
    void MakeView(TestDelegate *delegate)
    {
        m_view = new BorvListView();
        m_view->setModel(m_model);
        m_delegate = delegate;
        delegate->setParent(m_view);
        m_view->SetItemDelegate(delegate);
        m_view->resize(600, 400);
    }
    void ShowView()
    {
        // A fixed place away from the corner where init parks the pointer, so no row is hovered
        // until a test moves the pointer there.
        m_view->setGeometry(100, 100, 600, 400);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
    }
    void Render()
    {
        // A view that is not shown may not have laid out its rows yet, so the layout is forced
        // before the viewport is painted. The image is not looked at: the paint is wanted for what
        // the delegate records on the way.
        m_view->doItemsLayout();
        QImage image(m_view->viewport()->size(), QImage::Format_ARGB32);
        m_view->viewport()->render(&image);
    }
    void SendToDelegate(QEvent::Type type, int row, QPoint inRow,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QModelIndex index = m_model->index(row, 0);
        QStyleOptionViewItem option;
        option.rect = m_view->visualRect(index);
        QMouseEvent event = MouseAt(type, option.rect.topLeft() + inRow, modifiers);
        // Goes to the delegate directly, past the view, so the selection and the view's own mouse
        // handling stay out of the result.
        m_delegate->editorEvent(&event, m_model, option, index);
        if (type == QEvent::MouseButtonRelease) {
            m_delegate->ClearTrackedBtnPressStatus();  // as the view does after every release
        }
    }
    void ClickDelegate(int row, QPoint inRow)
    {
        SendToDelegate(QEvent::MouseButtonPress, row, inRow);
        SendToDelegate(QEvent::MouseButtonRelease, row, inRow);
    }
    QString TooltipAt(const QModelIndex &index, QStyleOptionViewItem option, QPoint inRow)
    {
        option.rect = m_view->visualRect(index);
        const QPoint pos = option.rect.topLeft() + inRow;
        QHelpEvent event(QEvent::ToolTip, pos, m_view->viewport()->mapToGlobal(pos));
        // QToolTip is shared by the whole application, so the tip of an earlier question is hidden
        // first; it could be taken for the answer to this one.
        QToolTip::hideText();
        // The tip hides on a timer of its own.
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, TestSupport::kWaitMs)) {
            // No row has this text, so the comparison fails with the cause in its message instead
            // of passing by chance on an empty string.
            return QStringLiteral("(the earlier tip stays)");
        }
        m_delegate->helpEvent(&event, m_view, option, index);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    QStandardItemModel *m_model = nullptr;
    BorvListView *m_view = nullptr;
    TestDelegate *m_delegate = nullptr;
};

static int RunListView(int argc, char **argv)
{
    // The display server has to run before QApplication connects to it. Locals are destroyed in
    // reverse, so the application lets go of the display before the object that started it ends.
    XvfbDisplay display;
    if (!display.Start()) {
        std::fprintf(stderr, "tst_ListView: Xvfb could not be started\n");
        return 1;
    }
    QApplication app(argc, argv);
    tst_ListView test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunListView)

#include "tst_ListView.moc"
