// The player layout panel: stretches that keep an irregular layout's proportions, skipped cells,
// the placeholder of an empty layout, key navigation across spanning and overlapping cells,
// one-screen mode, focus rules (re-focus, focus during one-screen mode, the first real cell),
// the mouse, the audio relay of the focused player, e-map focus requests and highlights, the
// image values for playback cells, and the focus frame around the focused cell. The cell kinds
// of the later cell classes are small test cells of the same signals, slots and invokables.

#include <QtTest>

#include <QGridLayout>
#include <memory>

#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "player/BorvFocusWidget.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "tests/common/KitTestEnv.h"

namespace tst_BorvPlayerLayoutPanel_ {

// A live-view cell: it tells the item it shows.
class LiveCell : public BorvBaseView
{
    Q_OBJECT
public:
    explicit LiveCell(int id, VIEW_TYPE type = VIEW_TYPE_LIVEVIEW)
        : BorvBaseView(nullptr, type), item(LAYOUT_ITEM_CAMERA, id, 0)
    {
        PostInitialization();
    }
    Q_INVOKABLE ItemIdentifier GetItemIdentifier() const { return item; }
    ItemIdentifier item;
};

// An e-map cell: asks for focus on a clicked item and marks the item it is told.
class EmapCell : public BorvBaseView
{
    Q_OBJECT
public:
    EmapCell() : BorvBaseView(nullptr, VIEW_TYPE_EMAP) { PostInitialization(); }
    QList<ItemIdentifier> highlighted;
signals:
    void SigSetFocus(const ItemIdentifier &item);
    void SigEmapDataLoadDone();
public slots:
    void SlotHighlightSelect(const ItemIdentifier &item) { highlighted.append(item); }
};

// A playback cell: records the image values it is given.
class PlaybackCell : public BorvBaseView
{
    Q_OBJECT
public:
    PlaybackCell() : BorvBaseView(nullptr, VIEW_TYPE_RECORDING) { PostInitialization(); }
    QStringList values;
public slots:
    void SlotSetBrightness(int v) { values << QStringLiteral("b%1").arg(v); }
    void SlotSetContrast(int v) { values << QStringLiteral("c%1").arg(v); }
    void SlotSetSaturation(int v) { values << QStringLiteral("s%1").arg(v); }
    void SlotSetSharpness(int v) { values << QStringLiteral("h%1").arg(v); }
};

// A panel in a shown window with its owner's list; cells are made from "col,row,colSpan,rowSpan"
// groups separated by ";", each a live cell whose camera id is its index.
struct Fixture
{
    QWidget window;
    QList<BorvBaseView *> views;
    BorvPlayerLayoutPanel *panel;
    QList<BorvBaseView *> cells;

    Fixture() : panel(new BorvPlayerLayoutPanel(&window, views))
    {
        window.resize(600, 600);
        panel->setGeometry(0, 0, 600, 600);
        window.show();
    }
    ~Fixture() { qDeleteAll(cells); }

    QList<LayoutLocationInfo> Cells(const QString &text)
    {
        QList<LayoutLocationInfo> list;
        for (const QString &group : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList n = group.split(QLatin1Char(','));
            auto *view = new LiveCell(cells.size());
            cells.append(view);
            list.append(LayoutLocationInfo(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt(), view));
        }
        return list;
    }
    void Apply(const QString &text) { panel->UpdateLayout(Cells(text)); }
    QRect GeometryOf(int index) const
    {
        panel->GetGrid()->activate();
        return cells.at(index)->geometry();
    }
};

ItemIdentifier Camera(int id)
{
    return ItemIdentifier(LAYOUT_ITEM_CAMERA, id, 0);
}

}  // namespace tst_BorvPlayerLayoutPanel_

using namespace tst_BorvPlayerLayoutPanel_;

class TestBorvPlayerLayoutPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        qRegisterMetaType<ItemIdentifier>();
        qRegisterMetaType<BorvBaseView *>();
        AppSignaler::CreateInstance();
        UserSettingMgr::CreateInstance();
    }
    void cleanupTestCase() { UserSettingMgr::FreeInstance(); }

    void stretches_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("2x2") << "0,0,1,1;1,0,1,1;0,1,1,1;1,1,1,1" << QList<int>{1, 1} << QList<int>{1, 1};
        // Two tall cells above one wide cell: the tall row stands for two units.
        QTest::newRow("tall beside tall over wide")
            << "0,0,1,2;1,0,1,2;0,2,2,1" << QList<int>{2, 0, 1} << QList<int>{1, 1};
        // 1+5: a cell starts inside the big cell's span, so each started line is one unit.
        QTest::newRow("one big and five")
            << "0,0,2,2;2,0,1,1;2,1,1,1;0,2,1,1;1,2,1,1;2,2,1,1" << QList<int>{1, 1, 1} << QList<int>{1, 1, 1};
        QTest::newRow("wide over three")
            << "0,0,3,1;0,1,1,1;1,1,1,1;2,1,1,1" << QList<int>{1, 1} << QList<int>{1, 1, 1};
        // A 3-unit wide cell beside a 1-unit one, both one row: columns 3 : 0 : 0 : 1.
        QTest::newRow("three to one") << "0,0,3,1;3,0,1,1" << QList<int>{1} << QList<int>{3, 0, 0, 1};
    }
    void stretches()
    {
        QFETCH(QString, layout);
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, columns);
        Fixture f;
        f.Apply(layout);
        QCOMPARE(f.panel->GetRowStretches(), rows);
        QCOMPARE(f.panel->GetColumnStretches(), columns);
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(f.panel->GetGrid()->rowStretch(i), rows.at(i));
        }
    }

    // The proportions reach the screen: the tall cells are twice the wide cell's height, and the
    // 3-unit cell three times the 1-unit cell's width (spacing aside).
    void stretchesKeepProportions()
    {
        Fixture f;
        f.Apply("0,0,1,2;1,0,1,2;0,2,2,1");
        const int tall = f.GeometryOf(0).height();
        const int wide = f.GeometryOf(2).height();
        QVERIFY2(qAbs(tall - 2 * wide) <= 10, qPrintable(QStringLiteral("%1 vs %2").arg(tall).arg(wide)));
        QCOMPARE(f.GeometryOf(2).width(), f.GeometryOf(0).width() + f.GeometryOf(1).width() +
                                              f.panel->GetGrid()->horizontalSpacing());
        Fixture g;
        g.Apply("0,0,3,1;3,0,1,1");
        const int big = g.GeometryOf(0).width();
        const int small = g.GeometryOf(1).width();
        QVERIFY2(qAbs(big - 3 * small) <= 10, qPrintable(QStringLiteral("%1 vs %2").arg(big).arg(small)));
    }

    void emptyLayoutShowsPlaceholder()
    {
        Fixture f;
        BorvBaseView *placeholder = f.panel->GetPlaceholderView();
        QCOMPARE(f.views, QList<BorvBaseView *>{placeholder});
        QCOMPARE(f.panel->GetFocusView(), placeholder);
        QVERIFY(placeholder->isVisible());
        QCOMPARE(placeholder->GetViewType(), VIEW_TYPE_NONE);
        QVERIFY(placeholder->IsSingleView());
        f.Apply("0,0,1,1;1,0,1,1");
        QVERIFY(placeholder->isHidden());
        QCOMPARE(f.views.size(), 2);
        QVERIFY(!f.views.contains(placeholder));
        f.panel->UpdateLayout({});
        QCOMPARE(f.views, QList<BorvBaseView *>{placeholder});
        QVERIFY(placeholder->isVisible());
    }

    // A panel started without the empty layout makes no placeholder for a layout of cells; asked
    // for, or for an empty layout, it gets the placeholder a panel made at once has.
    void placeholderMadeWhenNeeded_data()
    {
        QTest::addColumn<bool>("askFirst");
        QTest::newRow("asked for") << true;
        QTest::newRow("for an empty layout") << false;
    }
    void placeholderMadeWhenNeeded()
    {
        QFETCH(bool, askFirst);
        QWidget window;
        QList<BorvBaseView *> views;
        auto *panel = new BorvPlayerLayoutPanel(&window, views, false);
        window.resize(600, 600);
        panel->setGeometry(0, 0, 600, 600);
        window.show();
        QVERIFY(views.isEmpty());
        QVERIFY(panel->findChildren<BorvBaseView *>().isEmpty());
        auto *cell = new LiveCell(1);
        panel->UpdateLayout({LayoutLocationInfo(0, 0, 1, 1, cell)});
        QCOMPARE(views, QList<BorvBaseView *>{cell});
        QCOMPARE(panel->GetFocusView(), cell);
        QCOMPARE(panel->findChildren<BorvBaseView *>(), QList<BorvBaseView *>{cell});
        if (askFirst) {
            BorvBaseView *placeholder = panel->GetPlaceholderView();
            QVERIFY(placeholder->isHidden());
            QCOMPARE(placeholder->GetViewType(), VIEW_TYPE_NONE);
            QCOMPARE(views, QList<BorvBaseView *>{cell});
        }
        panel->UpdateLayout({});
        BorvBaseView *placeholder = panel->GetPlaceholderView();
        QCOMPARE(views, QList<BorvBaseView *>{placeholder});
        QCOMPARE(panel->GetFocusView(), placeholder);
        QVERIFY(placeholder->isVisible());
        QVERIFY(placeholder->IsSingleView());
        QCOMPARE(placeholder->geometry(), panel->rect().marginsRemoved(panel->GetGrid()->contentsMargins()));
        // Under every other child, as the first child of a panel made at once is.
        QCOMPARE(panel->children().first(), placeholder);
        panel->UpdateLayout({LayoutLocationInfo(0, 0, 1, 1, cell)});
        QVERIFY(placeholder->isHidden());
        QCOMPARE(panel->GetPlaceholderView(), placeholder);
    }

    void skippedCells_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("placed");
        QTest::newRow("both spans 0") << "0,0,1,1;1,0,0,0;1,1,1,1" << 2;
        QTest::newRow("negative column") << "0,0,1,1;-1,0,1,1" << 1;
        QTest::newRow("negative span") << "0,0,1,1;1,0,-1,1" << 1;
        QTest::newRow("far beyond any layout") << "0,0,1,1;0,1,1,1000000000" << 1;
        QTest::newRow("overflowing position") << "0,0,1,1;2147483647,0,2,1" << 1;
        QTest::newRow("at the edge") << "0,0,1,1;255,255,1,1" << 2;
        // Nothing placeable: an empty layout.
        QTest::newRow("nothing placeable") << "0,0,0,0;-3,0,1,1" << 0;
    }
    void skippedCells()
    {
        QFETCH(QString, layout);
        QFETCH(int, placed);
        Fixture f;
        QList<LayoutLocationInfo> cells = f.Cells(layout);
        cells.insert(1, LayoutLocationInfo(5, 5, 1, 1, nullptr));
        f.panel->UpdateLayout(cells);
        if (placed == 0) {
            QCOMPARE(f.views, QList<BorvBaseView *>{f.panel->GetPlaceholderView()});
            QCOMPARE(f.panel->GetFocusView(), f.panel->GetPlaceholderView());
            return;
        }
        QCOMPARE(f.views.size(), placed);
        QCOMPARE(f.panel->GetCells().size(), placed);
        QCOMPARE(f.panel->GetGrid()->count(), placed);
        QVERIFY(f.panel->GetGrid()->rowCount() <= BorvPlayerLayoutPanel::kMaxGridUnits);
        QCOMPARE(f.views.first(), f.cells.first());
    }

    // Cells are named by their index; -1 as the expected cell means the focus stays.
    void keyNavigation_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        const QString oneAndFive = "0,0,2,2;2,0,1,1;2,1,1,1;0,2,1,1;1,2,1,1;2,2,1,1";
        QTest::newRow("right of the big cell") << oneAndFive << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("below the big cell") << oneAndFive << 0 << int(Qt::Key_Down) << 3;
        QTest::newRow("left into the big cell") << oneAndFive << 2 << int(Qt::Key_Left) << 0;
        QTest::newRow("up into the big cell") << oneAndFive << 4 << int(Qt::Key_Up) << 0;
        QTest::newRow("up along a column") << oneAndFive << 2 << int(Qt::Key_Up) << 1;
        QTest::newRow("no wrap at the right") << oneAndFive << 1 << int(Qt::Key_Right) << -1;
        QTest::newRow("no wrap at the bottom") << oneAndFive << 5 << int(Qt::Key_Down) << -1;
        QTest::newRow("no wrap at the top") << oneAndFive << 0 << int(Qt::Key_Up) << -1;
        QTest::newRow("another key") << oneAndFive << 0 << int(Qt::Key_A) << -1;
        // A wide cell over (0,0)-(1,0) and a later cell on (1,0): the later one owns (1,0).
        const QString overlap = "0,0,2,1;1,0,1,1;1,1,1,1;0,1,1,1";
        QTest::newRow("overlap: the later cell wins") << overlap << 2 << int(Qt::Key_Up) << 1;
        QTest::newRow("overlap: the earlier keeps the rest") << overlap << 3 << int(Qt::Key_Up) << 0;
        QTest::newRow("overlap: right of the wide cell") << overlap << 0 << int(Qt::Key_Right) << -1;
        // A gap: nothing at the target, the focus stays.
        QTest::newRow("gap") << "0,0,1,1;2,0,1,1" << 0 << int(Qt::Key_Right) << -1;
    }
    void keyNavigation()
    {
        QFETCH(QString, layout);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        Fixture f;
        f.Apply(layout);
        f.panel->SetFocusView(start);
        QCOMPARE(f.panel->GetFocusIdx(), start);
        f.panel->MoveFocus(key);
        QCOMPARE(f.panel->GetFocusIdx(), expected < 0 ? start : expected);
    }

    void oneScreenMode()
    {
        Fixture f;
        f.Apply("0,0,1,2;1,0,1,2;0,2,2,1");
        QSignalSpy modes(f.panel, &BorvPlayerLayoutPanel::SigOneScreenModeChanged);
        const int spacing = f.panel->GetGrid()->spacing();
        QVERIFY(spacing > 0);
        f.panel->SetFocusView(2);
        f.panel->MoveFocus(Qt::Key_Return);
        QVERIFY(f.panel->IsOneScreenMode());
        QCOMPARE(f.panel->GetOneScreenView(), f.cells[2]);
        QCOMPARE(modes.size(), 1);
        QCOMPARE(modes.last().at(0).toBool(), true);
        QVERIFY(f.cells[0]->isHidden() && f.cells[1]->isHidden() && !f.cells[2]->isHidden());
        QVERIFY(f.cells[2]->IsSingleView());
        QVERIFY(!f.cells[0]->IsSingleView());
        QCOMPARE(f.panel->GetGrid()->spacing(), 0);
        QCOMPARE(f.panel->GetGrid()->rowStretch(2), 1);
        QCOMPARE(f.panel->GetGrid()->rowStretch(0), 0);
        QCOMPARE(f.GeometryOf(2).height(), 600 - 6);
        // Arrow keys do nothing while it lasts.
        f.panel->MoveFocus(Qt::Key_Up);
        QCOMPARE(f.panel->GetFocusIdx(), 2);
        // The keypad Enter leaves it: every cell and the saved stretches come back.
        f.panel->MoveFocus(Qt::Key_Enter);
        QVERIFY(!f.panel->IsOneScreenMode());
        QCOMPARE(f.panel->GetOneScreenView(), static_cast<BorvBaseView *>(nullptr));
        QCOMPARE(modes.size(), 2);
        QVERIFY(!f.cells[0]->isHidden() && !f.cells[1]->isHidden());
        QCOMPARE(f.panel->GetGrid()->spacing(), spacing);
        QCOMPARE(f.panel->GetGrid()->rowStretch(0), 2);
        QCOMPARE(f.panel->GetGrid()->rowStretch(2), 1);
        QVERIFY(!f.cells[2]->IsSingleView());
        // The index form: the view at an index; leaving with -1 is forced and always announced.
        f.panel->SetOneScreenMode(true, 1);
        QCOMPARE(f.panel->GetOneScreenView(), f.cells[1]);
        f.panel->SetOneScreenMode(false, -1);
        f.panel->SetOneScreenMode(false, -1);
        QCOMPARE(modes.size(), 5);
        // Not forced, unchanged and the focused view: nothing happens.
        f.panel->SetOneScreenMode(false, f.panel->GetFocusView(), false);
        QCOMPARE(modes.size(), 5);
    }

    // A new layout leaves the grid state, also for cells a one-screen mode had hidden.
    void newLayoutAfterOneScreenShowsEveryCell()
    {
        Fixture f;
        QList<LayoutLocationInfo> cells = f.Cells("0,0,1,1;1,0,1,1");
        f.panel->UpdateLayout(cells);
        f.panel->MoveFocus(Qt::Key_Return);
        QVERIFY(f.cells[1]->isHidden());
        f.panel->UpdateLayout(cells);
        QVERIFY(!f.panel->IsOneScreenMode());
        QVERIFY(!f.cells[0]->isHidden() && !f.cells[1]->isHidden());
        QCOMPARE(f.panel->GetFocusIdx(), 0);
    }

    void focusDuringOneScreenKeepsTheOneScreenCell()
    {
        Fixture f;
        f.Apply("0,0,1,1;1,0,1,1");
        f.panel->MoveFocus(Qt::Key_Return);
        f.panel->SetFocusView(1);
        QCOMPARE(f.panel->GetFocusView(), f.cells[1]);
        QVERIFY(f.cells[0]->IsFocus());
        QVERIFY(!f.cells[1]->IsFocus());
        QCOMPARE(f.panel->GetFocusFrame()->GetSizeTrackingWidget(), f.cells[0]);
        QVERIFY(f.cells[1]->isHidden());
    }

    void refocusReannouncesWithoutChange()
    {
        Fixture f;
        f.Apply("0,0,1,1;1,0,1,1");
        QSignalSpy indexes(f.panel, &BorvPlayerLayoutPanel::SigChangeFocusIdx);
        QSignalSpy changes(f.panel, &BorvPlayerLayoutPanel::SigChangeFocusView);
        QSignalSpy highlights(f.panel, &BorvPlayerLayoutPanel::SigHighlightSelect);
        f.panel->SetFocusView(0);
        QCOMPARE(indexes.size(), 1);
        QCOMPARE(indexes.last().at(0).toInt(), 0);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(highlights.size(), 1);
        QCOMPARE(highlights.last().at(0).value<ItemIdentifier>(), Camera(0));
        f.panel->SetFocusView(1);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.last().at(0).value<BorvBaseView *>(), f.cells[1]);
        QCOMPARE(changes.last().at(1).value<BorvBaseView *>(), f.cells[0]);
        QVERIFY(f.cells[1]->IsFocus() && !f.cells[0]->IsFocus());
        // An index outside the list is ignored.
        f.panel->SetFocusView(7);
        QCOMPARE(f.panel->GetFocusIdx(), 1);
        QCOMPARE(indexes.size(), 2);
    }

    void firstRealCellIsFocused_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<int>("focused");
        QTest::newRow("empty cells only") << QList<int>{0, 0} << 0;
        QTest::newRow("empty cell first") << QList<int>{0, 2, 2} << 1;
        QTest::newRow("live cell first") << QList<int>{2, 0} << 0;
    }
    void firstRealCellIsFocused()
    {
        QFETCH(QList<int>, types);
        QFETCH(int, focused);
        Fixture f;
        QList<LayoutLocationInfo> cells;
        for (int i = 0; i < types.size(); ++i) {
            auto *view = new LiveCell(i, static_cast<VIEW_TYPE>(types[i]));
            f.cells.append(view);
            cells.append(LayoutLocationInfo(i, 0, 1, 1, view));
        }
        f.panel->UpdateLayout(cells);
        QCOMPARE(f.panel->GetFocusIdx(), focused);
        QVERIFY(f.cells[focused]->IsFocus());
    }

    void mouse()
    {
        Fixture f;
        f.Apply("0,0,1,1;1,0,1,1");
        QSignalSpy doubles(f.panel, &BorvPlayerLayoutPanel::SigDoubleClicked);
        QTest::mousePress(f.cells[1], Qt::RightButton);
        QCOMPARE(f.panel->GetFocusIdx(), 0);
        QTest::mousePress(f.cells[1], Qt::LeftButton);
        QCOMPARE(f.panel->GetFocusIdx(), 1);
        QTest::mouseDClick(f.cells[0], Qt::LeftButton);
        QCOMPARE(f.panel->GetFocusIdx(), 0);
        QVERIFY(f.panel->IsOneScreenMode());
        QCOMPARE(doubles.size(), 1);
        QTest::mouseDClick(f.cells[0], Qt::LeftButton);
        QVERIFY(!f.panel->IsOneScreenMode());
        QCOMPARE(doubles.size(), 2);
        // Disabled: the press of the double click focuses, the double click itself does nothing.
        f.panel->SetDoubleClickEnabled(false);
        QTest::mousePress(f.cells[1], Qt::LeftButton);
        QTest::mouseDClick(f.cells[1], Qt::LeftButton);
        QVERIFY(!f.panel->IsOneScreenMode());
        QCOMPARE(doubles.size(), 2);
        QCOMPARE(f.panel->GetFocusIdx(), 1);
    }

    void audioFollowsTheFocus()
    {
        Fixture f;
        f.Apply("0,0,1,1;1,0,1,1");
        QSignalSpy mutes(f.panel, &BorvPlayerLayoutPanel::SigAudioMuteChanged);
        QSignalSpy volumes(f.panel, &BorvPlayerLayoutPanel::SigAudioVolumeChanged);
        emit f.cells[0]->GetPlayer()->SigAudioMuteChanged(true);
        emit f.cells[1]->GetPlayer()->SigAudioVolumeChanged(10);
        QCOMPARE(mutes.size(), 1);
        QCOMPARE(volumes.size(), 0);
        f.panel->SetFocusView(1);
        f.panel->SetFocusView(1, true);
        emit f.cells[0]->GetPlayer()->SigAudioMuteChanged(false);
        emit f.cells[1]->GetPlayer()->SigAudioVolumeChanged(20);
        QCOMPARE(mutes.size(), 1);
        QCOMPARE(volumes.size(), 1);
        QCOMPARE(volumes.last().at(0).toInt(), 20);
        QCOMPARE(f.panel->GetFocusPlayer(), f.cells[1]->GetPlayer());
    }

    void emapFocusRequests()
    {
        Fixture f;
        auto *emap = new EmapCell();
        f.cells.append(emap);
        QList<LayoutLocationInfo> cells = f.Cells("0,0,1,1;1,0,1,1");
        cells.prepend(LayoutLocationInfo(0, 1, 2, 1, emap));
        f.panel->UpdateLayout(cells);
        QCOMPARE(f.panel->GetFocusView(), emap);
        // Focus on the e-map cell: no live item, the unset identifier.
        QCOMPARE(emap->highlighted.last(), ItemIdentifier(LAYOUT_ITEM_NONE, 0, 0));
        // A clicked item that a live cell shows: that cell takes the focus and is marked.
        emit emap->SigSetFocus(Camera(2));
        QCOMPARE(f.panel->GetFocusView(), f.cells[2]);
        QCOMPARE(emap->highlighted.last(), Camera(2));
        // An item no cell shows: the e-map cell takes the focus and marks the item itself.
        emit emap->SigSetFocus(Camera(42));
        QCOMPARE(f.panel->GetFocusView(), emap);
        QCOMPARE(emap->highlighted.last(), Camera(42));
        // The map loaded: the focused cell's item is marked again.
        f.panel->SetFocusView(f.cells[1]);
        emap->highlighted.clear();
        emit emap->SigEmapDataLoadDone();
        QCOMPARE(emap->highlighted, QList<ItemIdentifier>{Camera(1)});
        // A new layout without the map disconnects it.
        f.Apply("0,0,1,1");
        emap->highlighted.clear();
        emit emap->SigSetFocus(Camera(42));
        f.panel->SetFocusView(0);
        QVERIFY(emap->highlighted.isEmpty());
    }

    void imageValuesReachPlaybackCells()
    {
        Fixture f;
        auto *first = new PlaybackCell();
        auto *second = new PlaybackCell();
        f.cells << first << second;
        QList<LayoutLocationInfo> cells = f.Cells("2,0,1,1");
        cells << LayoutLocationInfo(0, 0, 1, 1, first) << LayoutLocationInfo(1, 0, 1, 1, second);
        f.panel->UpdateLayout(cells);
        f.panel->SlotSetBrightness(3);
        f.panel->SlotSetContrast(-2);
        f.panel->SlotSetSaturation(1);
        f.panel->SlotSetSharpness(5);
        const QStringList expected{"b3", "c-2", "s1", "h5"};
        QCOMPARE(first->values, expected);
        QCOMPARE(second->values, expected);
    }

    void focusFrameWrapsTheFocusedCell()
    {
        Fixture f;
        f.Apply("0,0,2,2;2,0,1,1;2,1,1,1");
        const int offset = BorvFocusWidget::GetWrapOffset();
        QCOMPARE(offset, 4);
        BorvFocusWidget *frame = f.panel->GetFocusFrame();
        QCOMPARE(frame->GetFocusType(), FOCUS_TYPE_NORMAL);
        QVERIFY(frame->isVisible());
        const QRect cell = f.GeometryOf(0);
        QCOMPARE(frame->geometry(), cell.adjusted(-offset, -offset, offset, offset));
        f.panel->MoveFocus(Qt::Key_Right);
        const QRect right = f.GeometryOf(1);
        QCOMPARE(frame->geometry(), right.adjusted(-offset, -offset, offset, offset));
        // One-screen mode: the frame follows the cell to its new size.
        f.panel->MoveFocus(Qt::Key_Return);
        const QRect alone = f.GeometryOf(1);
        QVERIFY(alone.width() > right.width());
        QCOMPARE(frame->geometry(), alone.adjusted(-offset, -offset, offset, offset));
        f.panel->SetFocusWidgetVisible(false);
        QVERIFY(!frame->isVisible());
        f.panel->SetFocusWidgetVisible(true);
        QVERIFY(frame->isVisible());
    }

    // An owner that deletes its cells before handing over the next layout leaves no dangling
    // focus behind.
    void cellsDeletedBeforeTheNextLayout()
    {
        Fixture f;
        f.Apply("0,0,1,1;1,0,1,1");
        f.panel->MoveFocus(Qt::Key_Return);
        qDeleteAll(f.cells);
        f.cells.clear();
        f.views.clear();
        f.Apply("0,0,1,1");
        QCOMPARE(f.panel->GetFocusView(), f.cells[0]);
        QVERIFY(!f.panel->IsOneScreenMode());
    }

    void settingsReachEveryCell()
    {
        Fixture f;
        f.Apply("0,0,1,1;1,0,1,1");
        f.panel->ShowInfoBar(true);
        QVERIFY(!f.cells[0]->GetInfoBar()->isHidden() && !f.cells[1]->GetInfoBar()->isHidden());
        f.panel->ShowInfoBar(false);
        QVERIFY(f.cells[0]->GetInfoBar()->isHidden() && f.cells[1]->GetInfoBar()->isHidden());
        f.panel->SetBottomBorderVisible(false);
        QCOMPARE(f.panel->GetGrid()->contentsMargins(), QMargins(3, 3, 3, 0));
        f.panel->SetBottomBorderVisible(true);
        QCOMPARE(f.panel->GetGrid()->contentsMargins(), QMargins(3, 3, 3, 3));
        QSignalSpy layouts(f.panel, &BorvPlayerLayoutPanel::SigChangeLayout);
        QSignalSpy subMaps(f.panel, &BorvPlayerLayoutPanel::SigSubEmapOpen);
        f.panel->NotifyChangeLayout();
        f.panel->NotifySubEmapOpen();
        QCOMPARE(layouts.size(), 1);
        QCOMPARE(subMaps.size(), 1);
    }
};

QTEST_MAIN(TestBorvPlayerLayoutPanel)
#include "tst_BorvPlayerLayoutPanel.moc"
