// The thumbnail grid: columns by width (never fewer than one), cell geometry, the expanded strip
// moving only the later grid rows, hit tests of cells, pictures, the strip and the empty area
// below, selection (plain, Shift range, a miss that clears and collapses), the expanded state
// from the model and across a reset, the cell painter's rectangles, title and page-bar clicks,
// tooltips, borders, the loading animation and preview requests.

#include <QApplication>
#include <QMovie>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolTip>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvThumbnailDelegate.h"
#include "widget/itemview/BorvThumbnailView.h"
#include "widget/interface/PreviewOpenerIf.h"

namespace {

// KEY_ROLE holds 500 + row, a value that identifies an item independently of its position. The
// total and page roles are handed to the delegate's table helper in the TestCells constructor.
constexpr int KEY_ROLE = Qt::UserRole + 1;
constexpr int LOADING_ROLE = Qt::UserRole + 2;
constexpr int TOTAL_ROLE = Qt::UserRole + 72;
constexpr int PAGE_ROLE = Qt::UserRole + 76;

// A delegate with nearly all drawing left empty, so that painted pixels come from the base class
// and the loading icon. The overrides answer the base class's questions in ways a test can steer:
// through the clickable flag, LOADING_ROLE and Tip().
class TestCells : public BorvThumbnailDelegate
{
public:
    explicit TestCells(QObject *parent) : BorvThumbnailDelegate(parent)
    {
        GetTableHelper().SetTotalCntIndexRole(TOTAL_ROLE);
        GetTableHelper().SetCurPageIndexRole(PAGE_ROLE);
        // Two table rows to a page: the five entries that pageBarInTheStrip sets up make three
        // pages, so page 1 has a next one.
        GetTableHelper().SetMaxRow(2);
    }
    bool IsShowPlayBtn(const QModelIndex &) const override { return true; }
    bool IsTitleClickable(const QModelIndex &) const override { return clickable; }
    bool IsShowLoadingIcon(const QModelIndex &index) const override
    {
        return index.data(LOADING_ROLE).toBool();
    }
    // The number of the pointed part becomes the text, so a test can read from the tooltip which
    // part the delegate had in mind, such as "over 2" on the title.
    QString GetMouseOverTip(const QModelIndex &, MOUSEOVER_POS pos) const override
    {
        return QStringLiteral("over %1").arg(int(pos));
    }
    // Registers a tooltip rectangle directly in the base class's map, without painting a strip.
    // Repeated calls for one index append to its list, but the map still has one entry for that
    // index.
    void Tip(const QModelIndex &index, QRect rect)
    {
        m_TipRectMap[index].append({rect, QStringLiteral("strip tip")});
    }
    bool clickable = true;

protected:
    void DrawThumbnail(QPainter *, const QRect &, const QModelIndex &) const override {}
    // DrawLoadingFrame is reached just for rows whose LOADING_ROLE is true.
    // loadingAnimationPausesWithoutCells relies on this to start and stop the demand for frames.
    void DrawIconStatus(QPainter *painter, const QRect &cell, const QModelIndex &index) const override
    {
        if (IsShowLoadingIcon(index)) {
            DrawLoadingFrame(painter, GetIconStatusRect(cell, true), index);
        }
    }
    void DrawTitle(QPainter *, const QRect &, const QModelIndex &, const QColor &) const override {}
    void DrawSubTitle(QPainter *, const QRect &, const QModelIndex &) const override {}
    void DrawExpListBasic(QPainter *, const QRect &, const QModelIndex &) const override {}
};

// Builds events with the state Qt gives them: a release names the left button as its cause but no
// longer lists it as held, and a move has no button at all. The one point serves as local, window
// and screen position, so just the local one is meaningful.
QMouseEvent Mouse(QEvent::Type type, QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    return QMouseEvent(type, pos, pos, pos, button,
                       type == QEvent::MouseButtonRelease ? Qt::NoButton : button, modifiers);
}

// Records the preview requests that reach the installed opener.
class RecordingOpener : public PreviewOpenerIf
{
public:
    struct Request
    {
        int camId;
        QString name;
        bool intercom;
    };
    void OpenCameraPreview(QWidget *, int camIdOnHost, const QString &name, bool intercom) override
    {
        requests.append({camIdOnHost, name, intercom});
    }
    QList<Request> requests;
};

}  // namespace

class tst_ThumbnailView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void init()
    {
        m_model = new QStandardItemModel(this);
        for (int row = 0; row < 10; ++row) {
            auto *item = new QStandardItem(QStringLiteral("camera %1").arg(row));
            item->setData(500 + row, KEY_ROLE);
            m_model->appendRow(item);
        }
        m_view = new BorvThumbnailView();
        m_view->SetModel(m_model);
        // The view and the delegate need each other: the view paints and sends events through the
        // delegate, and the delegate is told its view two lines below. The view is also passed as
        // the delegate's parent.
        m_cells = new TestCells(m_view);
        m_view->SetItemDelegate(m_cells);
        m_cells->SetThumbnailView(m_view);
        m_view->SetExpListBaseHeight(100);
        m_view->resize(540, 600);  // 504 pixels of grid: three columns of 168
    }
    // The opener installed by previewRequests is a local object of that test. Uninstalling here,
    // which also happens when the test returns early on a failed check, keeps later tests from
    // sending requests to an object that is gone.
    void cleanup()
    {
        delete m_view;
        delete m_model;
        PreviewOpenerIf::Install(nullptr);
    }

    void columnsByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("minColumns");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QRect>("fifthCell");
        // The grid is 36 pixels narrower than the view: 700 leaves 664, which is 4 columns of 166,
        // so the fifth item starts the second grid row at y 180. With five columns the width is
        // 664 / 5 = 132, rounded down, and the fifth item stays in the first row at x 4 * 132 =
        // 528.
        QTest::newRow("700 pixels") << 700 << 3 << 4 << QRect(0, 180, 166, 180);
        QTest::newRow("700 pixels, at least five") << 700 << 5 << 5 << QRect(528, 0, 132, 180);
        // 200 - 36 = 164 pixels shared by three columns gives 54 each. Item 4 is then second in
        // the second grid row, at (54, 180).
        QTest::newRow("narrow keeps the minimum") << 200 << 3 << 3 << QRect(54, 180, 54, 180);
        // A minimum of zero on a narrow view still gives one column.
        QTest::newRow("minimum zero, narrow") << 100 << 0 << 1 << QRect(0, 720, 64, 180);
    }
    void columnsByWidth()
    {
        QFETCH(int, width);
        QFETCH(int, minColumns);
        m_view->SetMinColCnt(minColumns);
        m_view->resize(width, 600);
        // Qt holds back the resize event of a widget that is not shown, so the columns are
        // recomputed by a direct call.
        m_view->ResizeColumns();
        QTEST(m_view->GetColCnt(), "columns");
        QTEST(m_view->visualRect(m_model->index(4, 0)), "fifthCell");
        QCOMPARE(m_view->GetCellHeight(), 180);
    }

    void stripMovesLaterRowsOnly()
    {
        QCOMPARE(m_view->GetColCnt(), 3);
        // The rectangles of the collapsed grid are the reference for all later comparisons, so
        // they must be taken before the strip opens.
        QList<QRect> before;
        for (int row = 0; row < 10; ++row) {
            before.append(m_view->visualRect(m_model->index(row, 0)));
        }
        m_view->SlotToggleExpList(m_model->index(5, 0));
        QCOMPARE(m_view->GetExpandedRow(), 5);
        QVERIFY(m_model->index(5, 0).data(BorvThumbnailView::kExpandedRole).toBool());
        for (int row = 0; row < 10; ++row) {
            const QRect moved = m_view->visualRect(m_model->index(row, 0));
            // With three columns, item 5 ends the second grid row (items 3 to 5). The 100 pixel
            // strip opens below that row, so items 6 to 9 move down by 100 and items 0 to 5 stay.
            QCOMPARE(moved, row >= 6 ? before[row].translated(0, 100) : before[row]);
        }
        // The strip belongs to the expanded item; below the grid is the empty region.
        const QRect strip = m_view->GetExpListRect();
        // QRect::bottom() is top + height - 1. The second grid row covers y 180 to 359, so the
        // strip begins at 359, on the last pixel line of the cells.
        QCOMPARE(strip.top(), before[5].bottom());
        QCOMPARE(m_view->indexAt(strip.center()), m_model->index(5, 0));
        QCOMPARE(m_view->GetSelectedIndex(strip.center()), m_model->index(5, 0));
        // Item 9 is alone in the fourth grid row, whose bottom line is 719 when collapsed and 819
        // with the strip open. The points at 818 and 820 lie on either side of that edge.
        QVERIFY(!m_view->IsOverLastRowRegion(QPoint(10, before[9].bottom() + 99)));
        QVERIFY(m_view->IsOverLastRowRegion(QPoint(10, before[9].bottom() + 101)));

        // Toggling the expanded item again collapses it.
        m_view->SlotToggleExpList(m_model->index(5, 0));
        QVERIFY(!m_view->IsExpListExpanded());
        QVERIFY(!m_model->index(5, 0).data(BorvThumbnailView::kExpandedRole).toBool());
        QCOMPARE(m_view->visualRect(m_model->index(7, 0)), before[7]);
    }

    void extraStripHeightByRole()
    {
        // The extra height is added for an item whose role is true: item 1 gets 100 + 40, while
        // item 2, without the flag, keeps the base height.
        m_view->SetExpListExtraHeight(LOADING_ROLE, 40);
        m_model->item(1)->setData(true, LOADING_ROLE);
        QCOMPARE(m_view->GetExpListHeight(m_model->index(1, 0)), 140);
        QCOMPARE(m_view->GetExpListHeight(m_model->index(2, 0)), 100);
    }

    void expandedFlagFromTheModel()
    {
        m_model->item(4)->setData(true, BorvThumbnailView::kExpandedRole);
        m_view->UpdateExpListIdx();  // as every paint does
        QCOMPARE(m_view->GetExpandedRow(), 4);
        m_view->SetExpandStatusBackupRole(KEY_ROLE);
        // The backup remembers the expanded item by its key, here 504 for row 4. The next two
        // lines move the flag to row 7, as a refreshed model might, and the restore must put it
        // back on the item with key 504 and clear the other one.
        m_view->BackupExpandStatus();
        m_model->item(4)->setData(false, BorvThumbnailView::kExpandedRole);
        m_model->item(7)->setData(true, BorvThumbnailView::kExpandedRole);
        m_view->RestoreExpandStatus();
        QVERIFY(m_model->index(4, 0).data(BorvThumbnailView::kExpandedRole).toBool());
        QVERIFY(!m_model->index(7, 0).data(BorvThumbnailView::kExpandedRole).toBool());
    }

    void hitAreaIsThePicture()
    {
        const QRect cell = m_view->visualRect(m_model->index(1, 0));  // x 168..335
        // The picture is 160 wide and centred in a 168 pixel cell, which leaves a margin of 4 on
        // each side. Six pixels in is on the picture, two pixels in is on the margin, and a point
        // 8 below the cell's top is above the picture. indexAt takes the whole cell, so it still
        // finds the item there.
        QCOMPARE(m_view->GetSelectedIndex(QPoint(cell.left() + 4 + 2, cell.top() + 20)),
                 m_model->index(1, 0));
        QVERIFY(!m_view->GetSelectedIndex(QPoint(cell.left() + 2, cell.top() + 20)).isValid());
        QVERIFY(!m_view->GetSelectedIndex(QPoint(cell.left() + 50, cell.top() + 8)).isValid());
        QCOMPARE(m_view->indexAt(QPoint(cell.left() + 2, cell.top() + 8)), m_model->index(1, 0));
        // The painter's picture is exactly the hit area's upper part.
        const QRect picture = m_cells->GetThumbnailRect(cell);
        QCOMPARE(picture.left(), cell.left() + 4);
        QCOMPARE(m_view->GetSelectedIndex(picture.topLeft()), m_model->index(1, 0));
        QCOMPARE(m_view->GetSelectedIndex(picture.topRight()), m_model->index(1, 0));
        // QRect::topRight() is the last pixel inside the rectangle, so one pixel further right is
        // the first miss.
        QVERIFY(!m_view->GetSelectedIndex(picture.topRight() + QPoint(1, 0)).isValid());
    }

    void selectionByClicks()
    {
        m_view->resize(540, 900);  // room below the four grid rows and a strip
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
        QWidget *viewport = m_view->viewport();
        // The rectangle is looked up at each call, because an open strip or a resize moves the
        // cells.
        const auto picture = [this](int row) {
            return m_cells->GetThumbnailRect(m_view->visualRect(m_model->index(row, 0))).center();
        };
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, picture(2));
        QCOMPARE(m_view->selectionModel()->selectedIndexes(), QModelIndexList{m_model->index(2, 0)});
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, picture(7));
        QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
        // selectedIndexes() promises no order, so the list is sorted before its ends are compared.
        // Shift extends from the item clicked before, 2, to 7: six items.
        std::sort(selected.begin(), selected.end());
        QCOMPARE(selected.size(), 6);
        QCOMPARE(selected.first(), m_model->index(2, 0));
        QCOMPARE(selected.last(), m_model->index(7, 0));

        // A click below the last grid row keeps the selection.
        m_view->SlotToggleExpList(m_model->index(1, 0));
        // Four grid rows of 180 and the strip of 100 end at 820, so y 880 is in the empty area and
        // still inside the 900 pixel view.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(10, 880));
        QCOMPARE(m_view->selectionModel()->selectedIndexes().size(), 6);
        QVERIFY(m_view->IsExpListExpanded());
        // A click in a cell outside its picture and texts clears the selection and the strip.
        const QRect cell = m_view->visualRect(m_model->index(0, 0));
        // One pixel in and five down is left of and above the picture. Item 0 shares the first
        // grid row with the expanded item 1, so the strip has not moved it.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cell.topLeft() + QPoint(1, 5));
        QVERIFY(m_view->selectionModel()->selectedIndexes().isEmpty());
        QVERIFY(!m_view->IsExpListExpanded());
    }

    void cellGeometry()
    {
        const QRect cell(0, 0, 166, 180);
        // The picture is centred across the cell, (166 - 160) / 2 = 3. The play button is centred
        // in the picture: 3 + (160 - 48) / 2 = 59 and 16 + (120 - 48) / 2 = 52. The title starts 3
        // pixels below the picture's end at 136, and the subtitle follows 20 lower. The status
        // icon keeps 3 pixels from the picture's left and lower edges.
        QCOMPARE(m_cells->GetThumbnailRect(cell), QRect(3, 16, 160, 120));
        QCOMPARE(m_cells->GetPlayBtnRect(cell), QRect(59, 52, 48, 48));
        QCOMPARE(m_cells->GetTitleHoverRect(cell), QRect(3, 139, 160, 20));
        QCOMPARE(m_cells->GetSubTitleRect(cell), QRect(3, 159, 160, 20));
        QCOMPARE(m_cells->GetExpBtnRect(cell), QRect(138, 139, 24, 24));
        QCOMPARE(m_cells->GetIconStatusRect(cell, true), QRect(6, 113, 20, 20));
    }

    void titleClicks_data()
    {
        QTest::addColumn<bool>("clickable");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("toggles");
        QTest::newRow("clickable") << true << 0 << 1;
        QTest::newRow("not clickable") << false << 0 << 0;
        QTest::newRow("with Shift") << true << int(Qt::ShiftModifier) << 0;
    }
    void titleClicks()
    {
        QFETCH(bool, clickable);
        QFETCH(int, modifiers);
        m_cells->clickable = clickable;
        QSignalSpy toggles(m_cells, &BorvThumbnailDelegate::SigToggleExpList);
        QSignalSpy plays(m_cells, &BorvThumbnailDelegate::SigPlay);
        const QModelIndex index = m_model->index(0, 0);
        QStyleOptionViewItem option;
        option.rect = m_view->visualRect(index);
        const QPoint title = m_cells->GetTitleHoverRect(option.rect).center();
        // A release alone is sent, without a press before it: the title and the play button act on
        // the release.
        QMouseEvent release = Mouse(QEvent::MouseButtonRelease, title, Qt::KeyboardModifiers(modifiers));
        m_cells->editorEvent(&release, m_model, option, index);
        QTEST(int(toggles.count()), "toggles");
        QCOMPARE(m_cells->GetMouseOverPos(), MOUSEOVER_TITLE);
        // The hover state depends on whether the title is clickable, not on the modifier: with
        // Shift the title is still marked as hovered although the strip is not toggled.
        QCOMPARE(m_cells->GetMouseOverState(), clickable ? int(QStyle::State_MouseOver) : 0);
        // The play button has to work in all three data rows, whatever the title does.
        QMouseEvent play = Mouse(QEvent::MouseButtonRelease, m_cells->GetPlayBtnRect(option.rect).center());
        m_cells->editorEvent(&play, m_model, option, index);
        QCOMPARE(plays.count(), 1);
    }

    void pageBarInTheStrip()
    {
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
        QStandardItem *item = m_model->item(0);
        item->setData(5, TOTAL_ROLE);
        item->setData(1, PAGE_ROLE);
        m_view->SlotToggleExpList(item->index());
        m_view->SetExpListBaseHeight(300);
        const QModelIndex index = item->index();
        QStyleOptionViewItem option;
        option.rect = m_view->visualRect(index);
        // The panel and the button rectangle are computed after the strip has been opened and
        // given its final height, since they are derived from that geometry.
        const QRect panel = m_cells->GetExpListPanelRect(option.rect, index);
        const QRect next = m_cells->GetTableHelper().GetPageBarElementRect(index, PAGE_BAR_NEXT, panel);
        QVERIFY(!next.isEmpty());
        QSignalSpy pages(m_cells, &BorvThumbnailDelegate::SigPageBarBtnClicked);
        // Calling editorEvent directly runs the delegate's handling at once, so the states can be
        // compared right after each event without waiting.
        const auto send = [&](QEvent::Type type, QPoint at) {
            QMouseEvent event = Mouse(type, at);
            m_cells->editorEvent(&event, m_model, option, index);
        };
        // Pressed, released elsewhere: nothing, and the button is normal again.
        send(QEvent::MouseButtonPress, next.center());
        QCOMPARE(m_cells->GetPageBarState(PAGE_BAR_NEXT), int(QStyle::State_On));
        send(QEvent::MouseButtonRelease, panel.topLeft() + QPoint(2, 2));
        QCOMPARE(pages.count(), 0);
        QCOMPARE(m_cells->GetPageBarState(PAGE_BAR_NEXT), int(QStyle::State_Off));
        send(QEvent::MouseButtonPress, next.center());
        send(QEvent::MouseButtonRelease, next.center());
        QCOMPARE(pages.count(), 1);
        // The delegate itself writes the new page to the model, so page 1 has become 2 by the time
        // the click is over.
        QCOMPARE(index.data(PAGE_ROLE).toInt(), 2);
        // Previous is disabled on page 1 only.
        QCOMPARE(m_cells->GetPageBarState(PAGE_BAR_PREVIOUS), int(QStyle::State_Off));
    }

    void tooltipFromThePointedPart()
    {
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
        const QModelIndex index = m_model->index(0, 0);
        QStyleOptionViewItem option;
        option.rect = m_view->visualRect(index);
        const QPoint title = m_cells->GetTitleHoverRect(option.rect).center();
        // This rectangle lies under the title too. Getting "over 2" below therefore shows that the
        // text of the pointed part takes precedence over a registered rectangle.
        m_cells->Tip(index, QRect(title - QPoint(5, 5), QSize(10, 10)));
        QMouseEvent move = Mouse(QEvent::MouseMove, title);
        // The move must come before the help event: it records which part the pointer is over, and
        // the tooltip text is chosen from that.
        m_cells->editorEvent(&move, m_model, option, index);
        QHelpEvent help(QEvent::ToolTip, title, m_view->viewport()->mapToGlobal(title));
        QVERIFY(m_cells->helpEvent(&help, m_view, option, index));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("over 2"));
        // Off every part: the registered rectangle gives the text.
        const QPoint off(option.rect.left() + 1, option.rect.top() + 1);
        QMouseEvent away = Mouse(QEvent::MouseMove, off);
        m_cells->editorEvent(&away, m_model, option, index);
        m_cells->Tip(index, QRect(off, QSize(3, 3)));
        QHelpEvent second(QEvent::ToolTip, off, m_view->viewport()->mapToGlobal(off));
        m_cells->helpEvent(&second, m_view, option, index);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("strip tip"));
    }

    // The strip's tooltip rectangles are keyed by indexes that a change of the rows makes stale:
    // such a change empties them, so that they neither grow for ever nor answer for another row.
    void tooltipRectanglesLeaveWithTheirRows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("reset") << "reset";
        QTest::newRow("row removed") << "remove";
        QTest::newRow("row inserted") << "insert";
        QTest::newRow("sorted") << "sort";
        QTest::newRow("another model") << "model";
    }
    void tooltipRectanglesLeaveWithTheirRows()
    {
        QFETCH(QString, change);
        for (int row = 0; row < 3; ++row) {
            m_cells->Tip(m_model->index(row, 0), QRect(0, 0, 5, 5));
        }
        QCOMPARE(m_cells->GetTooltipEntryCount(), 3);
        // Declared outside the branch that fills it, because the view uses this model until the
        // branch hands m_model back. By the time it is destroyed the view no longer refers to it.
        QStandardItemModel other;
        if (change == "reset") {
            m_model->clear();
        } else if (change == "remove") {
            m_model->removeRow(1);
        } else if (change == "insert") {
            m_model->insertRow(0, new QStandardItem(QStringLiteral("new")));
        } else if (change == "sort") {
            m_model->sort(0, Qt::DescendingOrder);
        } else {
            // The view takes another model after the delegate was set up: painting one of its
            // cells rebinds the delegate.
            m_view->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_view));
            other.appendRow(new QStandardItem(QStringLiteral("x")));
            m_view->SetModel(&other);
            // repaint() paints before it returns, so the delegate has met the other model's cell
            // when the entries are counted. A call to update() would leave the painting for the
            // event loop.
            m_view->viewport()->repaint();
            QCOMPARE(m_cells->GetTooltipEntryCount(), 0);
            m_view->SetModel(m_model);
        }
        QCOMPARE(m_cells->GetTooltipEntryCount(), 0);
    }

    void selectionBorderWinsOverHighlight()
    {
        const QModelIndex index = m_model->index(0, 0);
        m_cells->SetHighlightIndex(index);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 166, 180);
        // Paints one cell into an image and returns a pixel of its border: x 3 is the left edge of
        // the picture and y 60 is well between its top at 16 and its end at 136. As DrawThumbnail
        // is empty here, no picture covers that pixel.
        const auto borderAt = [&](QStyle::State state) {
            option.state = state;
            QImage image(166, 180, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            m_cells->paint(&painter, option, index);
            return image.pixelColor(3, 60);
        };
        // The highlight is set on this very index, and the selection colour still wins. Without
        // the selected state the highlight colour shows, and once the highlight is cleared the
        // plain border is back.
        QCOMPARE(borderAt(QStyle::State_Selected), QColor(0x00, 0x9E, 0xF6));
        QCOMPARE(borderAt(QStyle::State_None), QColor(0xFA, 0x4B, 0x4B));
        m_cells->SlotClearHighlightIndex();
        QCOMPARE(borderAt(QStyle::State_None), QColor(0xB1, 0xBF, 0xC1));
    }

    void loadingAnimationPausesWithoutCells()
    {
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
        m_cells->EnableLoadingAnimation(true);
        QMovie *movie = m_cells->GetLoadingMovie();
        QVERIFY(movie->isValid());
        // Nothing paints the animation: the next frame pauses it.
        QTRY_COMPARE(movie->state(), QMovie::Paused);
        m_model->item(3)->setData(true, LOADING_ROLE);
        m_view->viewport()->repaint();
        // The state is checked straight after the synchronous repaint: painting the loading cell
        // is what resumes the movie. Item 3 is in the second grid row, inside the 600 pixel view,
        // so it is really painted.
        QCOMPARE(movie->state(), QMovie::Running);
        m_model->item(3)->setData(false, LOADING_ROLE);
        QTRY_COMPARE(movie->state(), QMovie::Paused);
    }

    void previewRequests()
    {
        // Without an installed opener a request does nothing.
        emit m_cells->SigPreview(11, QStringLiteral("Hall"), false);
        RecordingOpener opener;
        PreviewOpenerIf::Install(&opener);
        emit m_cells->SigPreview(12, QStringLiteral("Door"), true);
        emit m_cells->SigPreview(13, QStringLiteral("Yard"), false);
        // Two requests, not three: the one sent before the opener was installed is dropped rather
        // than kept for later delivery.
        QCOMPARE(opener.requests.size(), 2);
        QCOMPARE(opener.requests[0].camId, 12);
        QCOMPARE(opener.requests[0].name, QStringLiteral("Door"));
        QVERIFY(opener.requests[0].intercom);
        QCOMPARE(opener.requests[1].camId, 13);
        QVERIFY(!opener.requests[1].intercom);
    }

private:
    QStandardItemModel *m_model = nullptr;
    BorvThumbnailView *m_view = nullptr;
    TestCells *m_cells = nullptr;
};

QTEST_MAIN(tst_ThumbnailView)
#include "tst_ThumbnailView.moc"
