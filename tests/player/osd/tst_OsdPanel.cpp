// A player's on-screen display panel on a real player without a stream: the control right among the
// input processors (priorities, blocked holders, an open child panel, a disabled new head), the
// rebuilds of the processor list after every switch, the wheel chain while zoomed and unzoomed,
// right-button handling, and the wiring to the player and the action helpers.

#include <QtTest>

#include <QLabel>
#include <QMovie>
#include <QTimer>
#include <QWheelEvent>

#include "player/BorvPlayer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/osd/ActionHelper/AudioActionHelper.h"
#include "player/osd/ActionHelper/PtzActionHelper.h"
#include "player/osd/BorvOsdAnlysPanel.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdDewarpPanel.h"
#include "player/osd/BorvOsdIndicatorPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/OsdPaintGate.h"
#include "player/osd/PlayerOsdVideoLabel.h"
#include "player/osd/VAElementBase.h"
#include "player/osd/processor/BorvOsdAbsPosProcessor.h"
#include "player/osd/processor/BorvOsdDefaultProcessor.h"
#include "player/osd/processor/BorvOsdDigitalZoomProcessor.h"
#include "player/osd/processor/BorvOsdOpticalZoomProcessor.h"
#include "player/osd/processor/BorvOsdPtzProcessor.h"
#include "tests/common/JournalCapture.h"
#include "tests/player/osd/OsdTestPlayer.h"
#include "webapi/WebApiErrorUtils.h"

namespace {
// A processor that counts what the panel tells it.
class ProbeProcessor : public BorvOsdProcessorBase
{
public:
    ProbeProcessor(BorvOsdPanel *panel, const QString &name, OSD_CTRL_PRIO priority) : BorvOsdProcessorBase(panel, name)
    {
        SetPriority(priority);
        SetSupported(true);
        SetFocus(true);
    }
    void HandleEvent(QEvent *) override { ++events; }
    void Activate() override { ++activations; }
    void Deactivate() override { ++deactivations; }
    int events = 0;
    int activations = 0;
    int deactivations = 0;
};

QString Names(const QList<BorvOsdProcessorBase *> &list)
{
    QStringList names;
    for (const BorvOsdProcessorBase *p : list) {
        names << (p ? p->GetFeatureName() : QStringLiteral("null"));
    }
    return names.join(QLatin1Char(','));
}

sMediaInfo Camera(int ptzCap, bool fisheye = false)
{
    sMediaInfo info;
    info.videoType = VIDEO_TYPE_H264;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.cameraId = 7;
    info.ptzCap = ptzCap;
    info.fisheyeRegion.param.valid = fisheye;
    return info;
}

// A shown live player of the camera, focused (saved), at item size B.
struct LivePlayer
{
    explicit LivePlayer(const sMediaInfo &info) : cell(VIEW_TYPE_LIVEVIEW, info), panel(cell.panel)
    {
        panel->SetFocus(true, true);
    }
    OsdTestPlayer cell;
    BorvOsdPanel *panel;
};

QSharedPointer<VideoFrameQt> Frame()
{
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
    frame->m_image = QImage(64, 36, QImage::Format_RGB32);
    frame->m_image.fill(Qt::darkGreen);
    frame->m_valid = true;
    return frame;
}

void SendWheel(QWidget *target, int delta)
{
    QWheelEvent wheel(QPointF(10, 10), QPointF(target->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

void SendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button)
{
    QMouseEvent event(type, QPointF(10, 10), QPointF(target->mapToGlobal(QPoint(10, 10))), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
// Counts the paint events each watched widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(const QList<QWidget *> &widgets)
    {
        for (QWidget *widget : widgets) {
            widget->installEventFilter(this);
            m_counts.insert(widget, 0);
        }
    }
    int Of(QWidget *widget) const { return m_counts.value(widget); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto it = m_counts.find(static_cast<QWidget *>(watched));
            if (it != m_counts.end()) {
                ++it.value();
            }
        }
        return false;
    }

private:
    QHash<QWidget *, int> m_counts;
};
} // namespace

class TestOsdPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitOsdTestEnv()); }
    void cleanupTestCase() { FreeOsdTestEnv(); }

    // The list and the holder after the switches a player sets.
    void rebuildAfterSwitches_data()
    {
        QTest::addColumn<int>("ptzCap");
        QTest::addColumn<bool>("fisheye");
        QTest::addColumn<int>("disabled");
        QTest::addColumn<bool>("focus");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("holder");
        QTest::newRow("PTZ camera, focus saved: PTZ holds")
            << 0x1F << false << 0 << true << true << "Ptz,Default,Abs,Optical,DigitalZoom,DragZoom" << "Ptz";
        QTest::newRow("PTZ camera, focus not saved: default holds")
            << 0x1F << false << 0 << true << false << "Ptz,Default,Abs,Optical,DigitalZoom,DragZoom" << "Default";
        QTest::newRow("optical zoom only among the PTZ family")
            << 0x04 << false << 0 << true << true << "Default,Optical,DigitalZoom,DragZoom" << "Default";
        QTest::newRow("fisheye camera: dewarp holds")
            << 0 << true << 0 << true << true << "Dewarp,Default,DigitalZoom,DragZoom" << "Dewarp";
        QTest::newRow("masked but bar kept: only the default processor")
            << 0x1F << false << 62 << true << true << "Default" << "Default";
        QTest::newRow("no focus") << 0x1F << false << 0 << false << true << "Default" << "Default";
    }
    void rebuildAfterSwitches()
    {
        QFETCH(int, ptzCap);
        QFETCH(bool, fisheye);
        QFETCH(int, disabled);
        QFETCH(bool, focus);
        QFETCH(bool, save);
        OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW, Camera(ptzCap, fisheye));
        BorvOsdPanel *panel = cell.panel;
        panel->SetDisabledFlag(disabled);
        panel->SetFocus(focus, save);
        QTEST(Names(panel->GetProcessorList()), "list");
        QTEST(panel->GetControlRightHolder()->GetFeatureName(), "holder");
        QVERIFY(panel->GetControlRightHolder()->HasControlRight());
        QCOMPARE(panel->IsEnabled(), focus);
        // The bar keeps working under a mask that leaves it (62), and without focus it is off.
        QCOMPARE(panel->GetBtnPanel()->IsEnabled(), focus && !(disabled & 1));
    }

    void blockedHolderQueuesLesserProcessors()
    {
        LivePlayer live(Camera(0x1F));
        BorvOsdPanel *panel = live.panel;
        QSignalSpy absPos(panel->GetBtnPanel(), &BorvOsdButtonPanel::SigAbsPos);
        panel->SetBtnChecked(OSD_BTN_ABS_POS, true, false);  // as the user clicks it
        QCOMPARE(absPos.count(), 1);
        BorvOsdAbsPosProcessor *abs = panel->GetAbsPosProcessor();
        QCOMPARE(panel->GetControlRightHolder(), abs);
        QVERIFY(abs->IsBlockedProcessor());

        // The digital zoom (priority 0) is queued right behind the head and told no.
        BorvOsdDigitalZoomProcessor *zoom = panel->GetDigitalZoom();
        QVERIFY(!zoom->TakeControlRight(false));
        QCOMPARE(panel->GetProcessorList().at(1), zoom);
        QCOMPARE(panel->GetControlRightHolder(), abs);
        QVERIFY(!zoom->HasControlRight());

        // The PTZ processor (priority 1) wins, and the blocked holder is told it lost.
        BorvOsdPtzProcessor *ptz = panel->GetPtzProcessor();
        QVERIFY(ptz->TakeControlRight(false));
        QCOMPARE(panel->GetControlRightHolder(), ptz);
        QCOMPARE(panel->GetProcessorList().first(), ptz);
        QVERIFY(!abs->HasControlRight());

        // A rebuild while the button is checked: the absolute-position processor asks again.
        // The PTZ processor is not blocked, so it gets the right back blocked.
        panel->UpdateProcessorList();
        QCOMPARE(panel->GetControlRightHolder(), abs);
    }

    // A repaint of the video under the display: the control panel, which only takes the mouse
    // input over the video, is not painted with it, nor the button panel of a focused cell while
    // its bar is hidden; input still reaches the holder of an operated cell.
    void videoRepaintLeavesTheControlPanelOut_data()
    {
        QTest::addColumn<bool>("focus");
        QTest::newRow("cell not operated") << false;
        QTest::newRow("operated cell, its bar shown") << true;
    }
    void videoRepaintLeavesTheControlPanelOut()
    {
        QFETCH(bool, focus);
        OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW, Camera(0));
        BorvOsdPanel *panel = cell.panel;
        panel->SetFocus(focus, true);
        auto *probe = new ProbeProcessor(panel, QStringLiteral("Probe"), OSD_CTRL_PRIO_NORMAL);
        panel->SetToProcessorListTail(probe);
        QVERIFY(probe->TakeControlRight(false));
        QWidget *control = panel->GetControlPanel();
        QWidget *bar = panel->GetBtnPanel();
        QCOMPARE(bar->isVisible(), focus);
        BorvVideoOutWidget *video = cell.player->GetVoWidget();
        QVERIFY(QTest::qWaitForWindowExposed(cell.view.get()));
        PaintCounter paints({video, control, bar});
        video->repaint();
        video->repaint();
        QCOMPARE(paints.Of(video), 2);
        QCOMPARE(paints.Of(control), 0);
        // Shown, the button panel holds its bar hidden until the mouse comes: it draws nothing,
        // and the whole OSD panel is left out of painting.
        QCOMPARE(paints.Of(bar), 0);
        const int events = probe->events;
        SendMouse(control, QEvent::MouseButtonPress, Qt::LeftButton);
        SendMouse(control, QEvent::MouseButtonRelease, Qt::LeftButton);
        QCOMPARE(probe->events > events, focus);
    }

    // The analytics layer over the video: left out of the video's repaints while none of its
    // elements shows (after the first, which finds nothing to draw), painted with every one
    // again once an element shows, and left out again when none does.
    void analyticsLayerPaintedWhileItShows()
    {
        OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW, Camera(0));
        BorvOsdVideoAnalysisPanel *layer = cell.panel->GetVAPanel();
        layer->UpdateVibilityByShow(true);
        layer->UpdateVibilityByZoom(true);
        QVERIFY(QTest::qWaitForWindowExposed(cell.view.get()));
        QVERIFY(layer->isVisible());
        BorvVideoOutWidget *video = cell.player->GetVoWidget();
        auto repaints = [&](int times) {
            PaintCounter paints({video, layer});
            for (int i = 0; i < times; ++i) {
                video->repaint();
                QCoreApplication::processEvents();
            }
            return qMakePair(paints.Of(video), paints.Of(layer));
        };
        QCOMPARE(repaints(3), qMakePair(3, 1));
        layer->UpdateVAElementVisibility(8, false);
        QVERIFY(layer->GetElements().at(2)->IsVisible());
        QCOMPARE(repaints(3), qMakePair(3, 3));
        layer->SetPanelMode(VA_PANEL_MODE_NONE);
        QCOMPARE(repaints(3), qMakePair(3, 1));
    }

    void controlRightRules()
    {
        LivePlayer live(Camera(0));
        BorvOsdPanel *panel = live.panel;
        auto *low = new ProbeProcessor(panel, QStringLiteral("Low"), OSD_CTRL_PRIO_LOW);
        auto *normal = new ProbeProcessor(panel, QStringLiteral("Normal"), OSD_CTRL_PRIO_NORMAL);

        // Not in the list: refused, nothing changes.
        QVERIFY(!low->TakeControlRight(false));
        QCOMPARE(low->activations, 0);
        panel->SetToProcessorListTail(low);
        panel->SetToProcessorListTail(normal);

        // Taking the right again: deactivated and activated once more, still the holder.
        QVERIFY(low->TakeControlRight(false));
        QVERIFY(low->TakeControlRight(false));
        QCOMPARE(low->activations, 2);
        QCOMPARE(low->deactivations, 1);
        QCOMPARE(panel->GetControlRightHolder(), low);

        // Blocked, it refuses an equal priority, and even itself: queued behind the head, still
        // believing it holds.
        QVERIFY(low->TakeControlRight(true));
        QVERIFY(low->IsBlockedProcessor());
        auto *low2 = new ProbeProcessor(panel, QStringLiteral("Low2"), OSD_CTRL_PRIO_LOW);
        panel->SetToProcessorListTail(low2);
        QVERIFY(!low2->TakeControlRight(false));
        QCOMPARE(panel->GetProcessorList().at(1), low2);
        QVERIFY(!low->TakeControlRight(true));
        QCOMPARE(panel->GetProcessorList().at(1), low);
        QVERIFY(low->HasControlRight());
        QCOMPARE(panel->GetControlRightHolder(), low);

        // A higher priority takes it; the old holder is told.
        const int deactivations = low->deactivations;
        QVERIFY(normal->TakeControlRight(false));
        QCOMPARE(low->deactivations, deactivations + 1);
        QVERIFY(!low->HasControlRight());
        QCOMPARE(panel->GetProcessorList().first(), normal);

        // Giving up at priority 1 swaps the head down one place; the new head takes over.
        normal->LoseControlRight();
        QCOMPARE(panel->GetProcessorList().at(1), normal);
        QCOMPARE(panel->GetControlRightHolder(), panel->GetProcessorList().first());
        QVERIFY(panel->GetControlRightHolder()->HasControlRight());

        // Giving up at priority 0 goes to the tail.
        QVERIFY(low2->TakeControlRight(false));
        QCOMPARE(panel->GetProcessorList().first(), low2);
        low2->LoseControlRight();
        QCOMPARE(panel->GetProcessorList().last(), low2);
        QVERIFY(!low2->HasControlRight());

        // A disabled new head hands the right to the default processor.
        panel->InsertToProcessorList(0, low);
        panel->InsertToProcessorList(0, normal);
        QVERIFY(normal->TakeControlRight(false));
        low->SetDisabled(true);
        const int before = low->activations;
        normal->LoseControlRight();
        QCOMPARE(panel->GetProcessorList().first(), low);
        QCOMPARE(panel->GetControlRightHolder(), panel->GetDefaultProcessor());
        QCOMPARE(low->activations, before);
        QVERIFY(panel->GetDefaultProcessor()->HasControlRight());

        // A disabled processor is refused.
        QVERIFY(!low->TakeControlRight(false));
    }

    void childPanelQueuesAtTheHead()
    {
        LivePlayer live(Camera(0x04));
        BorvOsdPanel *panel = live.panel;
        panel->GetBtnPanel()->SlotShowPanel();
        panel->GetOsdButton(OSD_BTN_ZOOM)->click();
        QVERIFY(panel->GetBtnPanel()->IsChildBtnPanelVisible());
        auto *probe = new ProbeProcessor(panel, QStringLiteral("Probe"), OSD_CTRL_PRIO_LOW);
        panel->SetToProcessorListTail(probe);
        // The default processor keeps the events; the probe waits at the head, believing it holds.
        QVERIFY(probe->TakeControlRight(false));
        QCOMPARE(panel->GetProcessorList().first(), probe);
        QCOMPARE(panel->GetControlRightHolder(), panel->GetDefaultProcessor());
        QVERIFY(probe->HasControlRight());
        // Events go to the default processor: a press closes the child panel.
        SendMouse(panel->GetControlPanel(), QEvent::MouseButtonPress, Qt::LeftButton);
        QVERIFY(!panel->GetBtnPanel()->IsChildBtnPanelVisible());
        QCOMPARE(probe->events, 0);
        // When the default processor gives up, the probe gets the events.
        panel->GetDefaultProcessor()->LoseControlRight();
        QCOMPARE(panel->GetControlRightHolder(), probe);
        SendMouse(panel->GetControlPanel(), QEvent::MouseMove, Qt::NoButton);
        QCOMPARE(probe->events, 1);
    }

    // The zoom sub-panel closed by something else than a press on the picture (here the bar
    // hiding): a press right after is meant for the "+" that was there, so neither it nor its
    // release reaches the processor waiting for the right (a PTZ camera's would move the camera
    // and stop its auto-pan); a press after the guard's time does.
    void pressRightAfterTheZoomPanelHid_data()
    {
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("events");
        QTest::newRow("at once") << 0 << 0;
        QTest::newRow("within the guard") << BorvOsdDefaultProcessor::kPressGuardMs - 1 << 0;
        QTest::newRow("after it") << BorvOsdDefaultProcessor::kPressGuardMs << 2;
    }
    void pressRightAfterTheZoomPanelHid()
    {
        QFETCH(int, after);
        QFETCH(int, events);
        static qint64 now = 0;
        now = 1000;
        BorvOsdDefaultProcessor::SetClock([] { return now; });
        LivePlayer live(Camera(0xff));
        BorvOsdPanel *panel = live.panel;
        panel->GetBtnPanel()->SlotShowPanel();
        panel->GetOsdButton(OSD_BTN_ZOOM)->click();
        QVERIFY(panel->GetBtnPanel()->IsChildBtnPanelVisible());
        auto *probe = new ProbeProcessor(panel, QStringLiteral("Probe"), OSD_CTRL_PRIO_LOW);
        panel->SetToProcessorListTail(probe);
        QVERIFY(probe->TakeControlRight(false));
        panel->GetBtnPanel()->SlotHidePanel();
        QVERIFY(!panel->GetBtnPanel()->IsChildBtnPanelVisible());
        QVERIFY(panel->GetDefaultProcessor()->IsGuardingPress());
        now += after;
        SendMouse(panel->GetControlPanel(), QEvent::MouseButtonPress, Qt::LeftButton);
        SendMouse(panel->GetControlPanel(), QEvent::MouseButtonRelease, Qt::LeftButton);
        QCOMPARE(probe->events, events);
        // The guard is over either way: the next press is the waiting processor's.
        QCOMPARE(panel->GetControlRightHolder(), probe);
        SendMouse(panel->GetControlPanel(), QEvent::MouseButtonPress, Qt::LeftButton);
        QCOMPARE(probe->events, events + 1);
        BorvOsdDefaultProcessor::SetClock(nullptr);
    }

    // A leave while the pointer is still over the cell (a grab, a tool tip over the bar) keeps
    // the bar and its open sub-panel for the pointer on its way to them; a real leave hides them.
    void leaveOverTheCellKeepsTheZoomPanel()
    {
        LivePlayer live(Camera(0xff));
        BorvOsdPanel *panel = live.panel;
        panel->GetBtnPanel()->SlotShowPanel();
        panel->GetOsdButton(OSD_BTN_ZOOM)->click();
        QVERIFY(panel->GetBtnPanel()->IsChildBtnPanelVisible());
        QEvent leave(QEvent::Leave);
        QCursor::setPos(panel->mapToGlobal(panel->rect().center()));
        QApplication::sendEvent(panel, &leave);
        QVERIFY(panel->GetBtnPanel()->IsChildBtnPanelVisible());
        QCursor::setPos(panel->mapToGlobal(QPoint(-20, -20)));
        QApplication::sendEvent(panel, &leave);
        QVERIFY(!panel->GetBtnPanel()->IsChildBtnPanelVisible());
    }

    void shortListSwapDoesNothing()
    {
        OsdTestPlayer cell(VIEW_TYPE_NONE, sMediaInfo(), QSize());
        BorvOsdPanel *panel = cell.panel;
        QCOMPARE(Names(panel->GetProcessorList()), QStringLiteral("Default"));
        panel->SetHeadProcessorToLower();
        QCOMPARE(Names(panel->GetProcessorList()), QStringLiteral("Default"));
        panel->InsertToProcessorList(5, nullptr);  // beyond the end: appended
        QCOMPARE(Names(panel->GetProcessorList()), QStringLiteral("Default,null"));
        // The dump lists every entry between two rules, the empty one by name.
        JournalCapture journal;
        journal.TakeNewLines();
        panel->DumpProcessorList();
        QStringList dump;
        for (const QString &line : journal.TakeNewLines()) {
            if (line.contains(QLatin1String("-----")) || line.contains(QLatin1String("Default[")) ||
                line.contains(QLatin1String("nullptr"))) {
                dump << line;
            }
        }
        const BorvOsdProcessorBase *def = panel->GetDefaultProcessor();
        const QString entry = QStringLiteral("Default[E: %1][L:%2][C:%3]")
                                  .arg(int(def->IsEnabled()))
                                  .arg(int(def->IsBlockedProcessor()))
                                  .arg(int(def->HasControlRight()));
        QCOMPARE(dump.size(), 4);
        QVERIFY2(dump.at(0).endsWith(QLatin1String("-------------------------")), qPrintable(dump.at(0)));
        QVERIFY2(dump.at(1).endsWith(entry), qPrintable(dump.at(1) + QLatin1String(" / ") + entry));
        QVERIFY2(dump.at(2).endsWith(QLatin1String("nullptr")), qPrintable(dump.at(2)));
        QVERIFY2(dump.at(3).endsWith(QLatin1String("-------------------------")), qPrintable(dump.at(3)));
    }

    // One wheel step zooms once: the chain stops at the first taker; the digital zoom comes
    // first while zoomed, the optical zoom of a zooming camera takes it unzoomed, and an open
    // child panel sends the wheel to the holder instead.
    void wheelChain_data()
    {
        QTest::addColumn<bool>("fisheye");
        QTest::addColumn<bool>("zoomed");
        QTest::addColumn<bool>("childOpen");
        QTest::addColumn<int>("support");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("optical");
        QTest::newRow("plain camera, unzoomed") << false << false << false << 31 << 0 << 1;
        QTest::newRow("plain camera, zoomed") << false << true << false << 31 << 1 << 0;
        QTest::newRow("fisheye, zoomed") << true << true << false << 31 << 1 << 0;
        QTest::newRow("fisheye, unzoomed") << true << false << false << 31 << 0 << 1;
        QTest::newRow("child panel open") << false << false << true << 31 << 0 << 0;
        QTest::newRow("digital zoom not supported") << false << true << false << 7 << 0 << 1;
        QTest::newRow("PTZ not supported, unzoomed") << false << false << false << 29 << 1 << 0;
    }
    void wheelChain()
    {
        QFETCH(bool, fisheye);
        QFETCH(bool, zoomed);
        QFETCH(bool, childOpen);
        QFETCH(int, support);
        OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW, Camera(0x04, fisheye));
        BorvPlayer &player = *cell.player;
        BorvOsdPanel *panel = cell.panel;
        panel->SetSupportedFlag(support);
        panel->SetFocus(true, true);
        panel->SetBtnVisible(OSD_BTN_ZOOM_RESET, zoomed);
        if (childOpen) {
            panel->GetBtnPanel()->SlotShowPanel();
            panel->GetOsdButton(OSD_BTN_ZOOM)->click();
        }
        QSignalSpy requests(panel->GetDigitalZoom(), &BorvOsdDigitalZoomProcessor::SigZoomRequest);
        QSignalSpy optical(panel->GetOpticalZoom(), &BorvOsdOpticalZoomProcessor::SigZoom);
        SendWheel(panel->GetControlPanel(), 120);
        QTEST(int(requests.count()), "requests");
        QTEST(int(optical.count()) / 2, "optical");
        if (requests.count() == 1) {
            QCOMPARE(requests.at(0).at(0).toBool(), true);
            QCOMPARE(player.GetZoomLevel(), 5);
        }
    }

    void rightButton()
    {
        LivePlayer live(Camera(0x14));
        BorvOsdPanel *panel = live.panel;
        QSignalSpy absPos(panel->GetBtnPanel(), &BorvOsdButtonPanel::SigAbsPos);
        QWidget *control = panel->GetControlPanel();
        // A press or a double click does nothing; not even the bar shows.
        SendMouse(control, QEvent::MouseButtonPress, Qt::RightButton);
        SendMouse(control, QEvent::MouseButtonDblClick, Qt::RightButton);
        QCOMPARE(absPos.count(), 0);
        QVERIFY(panel->GetBtnPanel()->GetBarWidget()->isHidden());
        // The release toggles absolute positioning.
        SendMouse(control, QEvent::MouseButtonRelease, Qt::RightButton);
        QCOMPARE(absPos.count(), 1);
        QCOMPARE(absPos.at(0).at(0).toBool(), true);
        QCOMPARE(panel->GetControlRightHolder(), panel->GetAbsPosProcessor());
        SendMouse(control, QEvent::MouseButtonRelease, Qt::RightButton);
        QCOMPARE(absPos.count(), 2);
        QCOMPARE(absPos.at(1).at(0).toBool(), false);
        QVERIFY(!panel->GetAbsPosProcessor()->HasControlRight());
        // With a child panel open the release leaves it alone.
        panel->GetBtnPanel()->SlotShowPanel();
        panel->GetOsdButton(OSD_BTN_ZOOM)->click();
        SendMouse(control, QEvent::MouseButtonRelease, Qt::RightButton);
        QCOMPARE(absPos.count(), 2);
        // Without focus nothing reaches the filter's work.
        panel->GetBtnPanel()->SlotHideChildPanel();
        panel->SetFocus(false, true);
        SendMouse(control, QEvent::MouseButtonRelease, Qt::RightButton);
        QCOMPARE(absPos.count(), 2);
    }

    void supportedFlagResetsZoomAndPanel()
    {
        OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW);
        BorvPlayer &player = *cell.player;
        BorvOsdPanel *panel = cell.panel;
        player.SlotDigitalZoom(true);
        player.SlotDigitalZoom(true);
        QCOMPARE(player.GetZoomLevel(), 6);
        panel->SetBtnVisible(OSD_BTN_ZOOM_RESET, true);
        QVERIFY(!panel->GetResetZoomBtn()->isHidden());
        QVERIFY(!panel->GetZoomRatioLabel()->isHidden());
        QVERIFY(!panel->GetBtnPanel()->GetVisibleTypes().contains(OSD_BTN_ZOOM_RESET));
        QSignalSpy reset(panel, &BorvOsdPanel::SigResetPanel);
        panel->SetSupportedFlag(31);  // with digital zoom: the zoom stays
        QCOMPARE(reset.count(), 1);
        QCOMPARE(player.GetZoomLevel(), 6);
        QVERIFY(panel->GetResetZoomBtn()->isHidden());
        QVERIFY(panel->GetZoomRatioLabel()->isHidden());
        panel->SetSupportedFlag(7);
        QCOMPARE(reset.count(), 2);
        QCOMPARE(player.GetZoomLevel(), 4);
        // Without digital zoom the player's zoom signal no longer reaches the processor.
        player.SlotDigitalZoom(true);
        QCOMPARE(panel->GetDigitalZoom()->GetZoomLevel(), 4);
        panel->SetSupportedFlag(31);
        player.SlotDigitalZoom(true);
        QCOMPARE(panel->GetDigitalZoom()->GetZoomLevel(), 6);
    }

    // The bar's commands reach the player once however often the flag is set; audio reaches
    // the audio helper only in live and preview views.
    void playerAndAudioWiring_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("audioSaved");
        QTest::newRow("live view") << int(VIEW_TYPE_LIVEVIEW) << 1;
        QTest::newRow("recording view") << int(VIEW_TYPE_TIMELINE) << 0;
    }
    void playerAndAudioWiring()
    {
        QFETCH(int, view);
        sMediaInfo info = Camera(0);
        info.hasAudio = true;
        OsdTestPlayer cell(static_cast<VIEW_TYPE>(view), info);
        BorvPlayer &player = *cell.player;
        BorvOsdPanel *panel = cell.panel;
        panel->SetSupportedFlag(31);
        panel->SetSupportedFlag(31);
        panel->SetFocus(true, true);
        QSignalSpy saved(panel, &BorvOsdPanel::SigAudioSaved);
        emit panel->GetAudioActionHelper()->SigAudioSaved();
        QTEST(int(saved.count()), "audioSaved");

        // The player keeps a 4:3 picture's ratio: the panel over the video narrows with it.
        player.SetReso(QSize(640, 480));
        QCOMPARE(panel->size(), QSize(800, 450));
        QSignalSpy fixed(&player, &BorvPlayer::SigFixedAspectRatio);
        emit panel->GetBtnPanel()->SigFixedAspectRatio(true);
        QCOMPARE(fixed.count(), 1);
        QCOMPARE(panel->size(), QSize(600, 450));
        player.SlotSetAudioMute(false);
        emit panel->GetBtnPanel()->SigAudioMuteChanged(true);
        QVERIFY(player.IsAudioMute());
        // A snapshot of the picture on screen opens the preview.
        player.GetVoWidget()->SlotUpdateRawVideoFrame(Frame());
        QImage picture;
        QTRY_VERIFY(player.GetVoWidget()->GetSnapshotImage(picture, false));
        emit panel->GetBtnPanel()->SigSnapshot();
        QVERIFY(panel->GetSnapshotPreview());
        QCOMPARE(panel->GetSnapshotPreview()->GetCamName(), info.name);
        // The video-information command checks the button silently and switches the label on;
        // it shows once there is video to describe (this player plays nothing).
        QSignalSpy label(panel->GetBtnPanel(), &BorvOsdButtonPanel::SigVideoLabel);
        emit panel->GetBtnPanel()->SigVideoLabel(true);
        QCOMPARE(label.count(), 1);
        QVERIFY(panel->IsBtnChecked(OSD_BTN_VIDEO_INFO));
        QVERIFY(panel->GetVideoLabel()->IsShownByUser());
        QVERIFY(panel->GetVideoLabel()->isHidden());
        // Without the bar supported the preview closes and nothing reaches the player.
        panel->SetSupportedFlag(30);
        QVERIFY(!panel->GetSnapshotPreview());
        emit panel->GetBtnPanel()->SigSnapshot();
        QVERIFY(!panel->GetSnapshotPreview());
    }

    // The video-information box refreshes once a second only while it is switched on and its
    // cell is shown: a hidden or pooled cell, or a box switched off, runs no timer.
    void videoLabelRefreshesOnlyWhileShown()
    {
        OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW, Camera(0x08));
        PlayerOsdVideoLabel *label = cell.panel->GetVideoLabel();
        QVERIFY(!label->IsRefreshing());
        label->SlotSetVisible(true);
        QVERIFY(label->IsRefreshing());
        cell.view->hide();
        QVERIFY(!label->IsRefreshing());
        cell.view->show();
        QVERIFY(label->IsRefreshing());
        label->SlotSetVisible(false);
        QVERIFY(!label->IsRefreshing());
        // Never shown: switched on, it still waits for its cell.
        OsdTestPlayer pooled(VIEW_TYPE_LIVEVIEW, Camera(0x08), QSize());
        pooled.panel->GetVideoLabel()->SlotSetVisible(true);
        QVERIFY(!pooled.panel->GetVideoLabel()->IsRefreshing());
    }

    // The box is made when first switched on or asked for: after the player's switches and
    // resizes, one made late holds the texts, place, shown state and refresh of one made at once.
    void videoLabelMadeLateMatchesOneMadeAtOnce_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("switched off") << QStringList{"off"};
        QTest::newRow("switched on") << QStringList{"on"};
        QTest::newRow("on, then off") << QStringList{"on", "off"};
        QTest::newRow("off, resized") << QStringList{"off", "resize 400 300", "off"};
        QTest::newRow("on, resized small") << QStringList{"on", "resize 120 90"};
        QTest::newRow("on, cell hidden") << QStringList{"on", "hide"};
        QTest::newRow("on by the bar") << QStringList{"bar on"};
    }
    void videoLabelMadeLateMatchesOneMadeAtOnce()
    {
        QFETCH(QStringList, steps);
        OsdTestPlayer atOnce(VIEW_TYPE_LIVEVIEW, Camera(0x08), QSize(800, 450),
                             [](BorvOsdPanel *panel) { panel->GetVideoLabel(); });
        OsdTestPlayer late(VIEW_TYPE_LIVEVIEW, Camera(0x08));
        const bool madeBySteps = steps.contains(QStringLiteral("on")) || steps.contains(QStringLiteral("bar on"));
        for (OsdTestPlayer *cell : {&atOnce, &late}) {
            for (const QString &step : qAsConst(steps)) {
                const QStringList words = step.split(QLatin1Char(' '));
                if (step == QLatin1String("on") || step == QLatin1String("off")) {
                    cell->player->SlotShowVideoLabel(step == QLatin1String("on"));
                } else if (step == QLatin1String("bar on")) {
                    emit cell->panel->GetBtnPanel()->SigVideoLabel(true);
                } else if (words.at(0) == QLatin1String("resize")) {
                    cell->Show(QSize(words.at(1).toInt(), words.at(2).toInt()));
                } else if (step == QLatin1String("hide")) {
                    cell->view->hide();
                }
            }
        }
        QCOMPARE(late.panel->IsVideoLabelMade(), madeBySteps);
        PlayerOsdVideoLabel *made = atOnce.panel->GetVideoLabel();
        PlayerOsdVideoLabel *lateLabel = late.panel->GetVideoLabel();
        QCOMPARE(lateLabel->IsShownByUser(), made->IsShownByUser());
        QCOMPARE(lateLabel->isHidden(), made->isHidden());
        QCOMPARE(lateLabel->IsRefreshing(), made->IsRefreshing());
        // A hidden box's texts are refreshed when it is switched on: what it shows is compared
        // once both are (again) on.
        for (int round = 0; round < 2; ++round) {
            if (made->IsShownByUser()) {
                QCOMPARE(lateLabel->geometry(), made->geometry());
                for (int row = 0; row < 4; ++row) {
                    QCOMPARE(lateLabel->GetLineText(row), made->GetLineText(row));
                }
                QCOMPARE(lateLabel->grab().toImage(), made->grab().toImage());
            }
            atOnce.player->SlotShowVideoLabel(true);
            late.player->SlotShowVideoLabel(true);
            QCOMPARE(lateLabel->isHidden(), made->isHidden());
            QCOMPARE(lateLabel->IsRefreshing(), made->IsRefreshing());
        }
        // It stands where it did among the panel's children: under the reset-zoom button (made
        // when asked for, after the box).
        BorvOsdButton *resetZoom = late.panel->GetResetZoomBtn();
        const QObjectList order = late.panel->children();
        QVERIFY(order.indexOf(lateLabel) < order.indexOf(resetZoom));
    }

    // The parts that start hidden (dewarp, detection-zone and analytics layers, reset-zoom button
    // and zoom ratio, loading icon) are made when they first show or are asked for: after the same
    // steps, the parts of a cell made late stand, look and answer as those of a cell that made
    // them at once, and steps that show none of them leave them unmade.
    void partsMadeLateMatchPartsMadeAtOnce_data()
    {
        // Steps: "resize W H", "zoom in" / "zoom out" (the player's digital zoom), "loading on" /
        // "loading off", "reset" (the panel's reset), "image W H" (the decoded picture's size),
        // "fisheye on" / "fisheye off", "analysis on" / "analysis off", "video" (the first
        // picture shows), "support N", "disable N", "child" (the zoom group's child panel opens),
        // "retranslate".
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("made");
        QTest::newRow("nothing") << QStringList{} << QStringList{};
        QTest::newRow("resized, reset, retranslated")
            << QStringList{"resize 300 200", "reset", "retranslate", "resize 800 450"} << QStringList{};
        QTest::newRow("switches and a picture size")
            << QStringList{"support 13", "disable 4", "image 1280 720", "support 31", "disable 0"}
            << QStringList{};
        QTest::newRow("zoomed in and out")
            << QStringList{"zoom in", "zoom in", "resize 300 200", "zoom out"} << QStringList{"reset zoom"};
        QTest::newRow("zoomed in small")
            << QStringList{"resize 300 200", "zoom in"} << QStringList{"reset zoom"};
        QTest::newRow("loading, then stopped")
            << QStringList{"loading on", "resize 300 200", "loading off"} << QStringList{"loading"};
        QTest::newRow("loading before the first size") << QStringList{"loading on"} << QStringList{"loading"};
        QTest::newRow("fisheye shown after a picture size")
            << QStringList{"image 1280 720", "fisheye on", "resize 640 360"} << QStringList{"dewarp"};
        QTest::newRow("fisheye shown and hidden, reset")
            << QStringList{"fisheye on", "fisheye off", "reset", "image 640 480"} << QStringList{"dewarp"};
        QTest::newRow("detection zones shown, then disabled")
            << QStringList{"analysis on", "disable 16", "analysis off", "analysis on"}
            << QStringList{"analysis"};
        QTest::newRow("first picture") << QStringList{"video"} << QStringList{"va"};
        QTest::newRow("first picture while zoomed")
            << QStringList{"zoom in", "video", "zoom out"} << QStringList{"reset zoom", "va"};
        QTest::newRow("first picture, then reset")
            << QStringList{"video", "reset", "zoom in"} << QStringList{"reset zoom", "va"};
        QTest::newRow("over an open child panel")
            << QStringList{"child", "loading on", "zoom in", "fisheye on", "analysis on", "video"}
            << QStringList{"loading", "reset zoom", "dewarp", "analysis", "va"};
        QTest::newRow("shown in another order")
            << QStringList{"analysis on", "fisheye on", "loading on", "zoom in", "video", "resize 300 200"}
            << QStringList{"loading", "reset zoom", "dewarp", "analysis", "va"};
    }
    void partsMadeLateMatchPartsMadeAtOnce()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, made);
        const auto makeAll = [](BorvOsdPanel *panel) {
            panel->GetVAPanel();
            panel->GetDewarpPanel();
            panel->GetAnlysPanel();
            panel->GetResetZoomBtn();
            panel->GetLoadingIcon();
        };
        OsdTestPlayer atOnce(VIEW_TYPE_LIVEVIEW, Camera(0x04, true), QSize(800, 450), makeAll);
        OsdTestPlayer late(VIEW_TYPE_LIVEVIEW, Camera(0x04, true));
        QVERIFY(!late.panel->IsVAPanelMade());
        {
            // Made at once, the parts stand in the order the panel once made them in, under
            // what the view added since.
            BorvOsdPanel *osd = atOnce.panel;
            const QList<QWidget *> made = {osd->GetControlPanel(), osd->GetVAPanel(),
                                           osd->GetBtnPanel(),     osd->GetDewarpPanel(),
                                           osd->GetAnlysPanel(),   osd->GetResetZoomBtn(),
                                           osd->GetLoadingIcon(),  osd->GetZoomRatioLabel()};
            QList<QWidget *> order;
            for (QObject *child : osd->children()) {
                if (child->isWidgetType()) {
                    order << static_cast<QWidget *>(child);
                }
            }
            QCOMPARE(order.mid(0, made.size()), made);
        }
        for (OsdTestPlayer *cell : {&atOnce, &late}) {
            BorvOsdPanel *panel = cell->panel;
            panel->SetFocus(true, true);
            for (const QString &step : qAsConst(steps)) {
                const QStringList words = step.split(QLatin1Char(' '));
                const QString &word = words.at(0);
                const int a = words.value(1).toInt();
                const int b = words.value(2).toInt();
                if (word == QLatin1String("resize")) {
                    cell->Show(QSize(a, b));
                } else if (step == QLatin1String("zoom in") || step == QLatin1String("zoom out")) {
                    cell->player->SlotDigitalZoom(step == QLatin1String("zoom in"));
                } else if (word == QLatin1String("loading")) {
                    panel->SetLoadingIconVisible(words.at(1) == QLatin1String("on"));
                } else if (word == QLatin1String("reset")) {
                    panel->ResetPanel();
                } else if (word == QLatin1String("image")) {
                    panel->SlotUpdateImageSize(QSize(a, b));
                } else if (step == QLatin1String("fisheye on")) {
                    panel->ShowFisheyeOsd();
                } else if (step == QLatin1String("fisheye off")) {
                    panel->HideFisheyeOsd();
                } else if (step == QLatin1String("analysis on")) {
                    panel->ShowAnlysOsd();
                } else if (step == QLatin1String("analysis off")) {
                    panel->HideAnlysOsd();
                } else if (word == QLatin1String("video")) {
                    cell->player->SlotFrameDisplayed();
                } else if (word == QLatin1String("support")) {
                    panel->SetSupportedFlag(a);
                } else if (word == QLatin1String("disable")) {
                    panel->SetDisabledFlag(a);
                } else if (word == QLatin1String("child")) {
                    panel->GetBtnPanel()->SlotShowPanel();
                    panel->GetOsdButton(OSD_BTN_ZOOM)->click();
                } else if (word == QLatin1String("retranslate")) {
                    panel->RetranslateUi();
                }
            }
        }
        BorvOsdPanel *const first = atOnce.panel;
        BorvOsdPanel *const panel = late.panel;
        QStringList madeBySteps;
        for (const auto &part : {qMakePair(QStringLiteral("loading"), panel->IsLoadingIconMade()),
                                 qMakePair(QStringLiteral("reset zoom"), panel->IsResetZoomMade()),
                                 qMakePair(QStringLiteral("dewarp"), panel->IsDewarpPanelMade()),
                                 qMakePair(QStringLiteral("analysis"), panel->IsAnlysPanelMade()),
                                 qMakePair(QStringLiteral("va"), panel->IsVAPanelMade())}) {
            if (part.second) {
                madeBySteps << part.first;
            }
        }
        QCOMPARE(madeBySteps, made);
        // Answered without making anything.
        QCOMPARE(panel->IsDigitalZoomed(), first->IsDigitalZoomed());
        QCOMPARE(panel->IsLoadingIconHidden(), first->IsLoadingIconHidden());
        QCOMPARE(panel->GetLoadingIconHeight(), first->GetLoadingIconHeight());
        QCOMPARE(panel->IsLoadingIconMade(), made.contains(QStringLiteral("loading")));

        makeAll(panel);
        const QList<QPair<QWidget *, QWidget *>> parts = {
            {panel->GetVAPanel(), first->GetVAPanel()},
            {panel->GetDewarpPanel(), first->GetDewarpPanel()},
            {panel->GetAnlysPanel(), first->GetAnlysPanel()},
            {panel->GetResetZoomBtn(), first->GetResetZoomBtn()},
            {panel->GetZoomRatioLabel(), first->GetZoomRatioLabel()},
            {panel->GetLoadingIcon(), first->GetLoadingIcon()}};
        // Where each part stands among the panel's children, and what it covers.
        const auto stacking = [](BorvOsdPanel *osd, const QList<QWidget *> &known) {
            QStringList order;
            for (QObject *child : osd->children()) {
                if (child->isWidgetType()) {
                    const int index = known.indexOf(static_cast<QWidget *>(child));
                    order << (index >= 0 ? QString::number(index)
                                         : QString::fromLatin1(child->metaObject()->className()));
                }
            }
            return order;
        };
        QList<QWidget *> lateParts;
        QList<QWidget *> firstParts;
        for (const auto &pair : parts) {
            lateParts << pair.first;
            firstParts << pair.second;
            QCOMPARE(pair.first->isHidden(), pair.second->isHidden());
            QCOMPARE(pair.first->geometry(), pair.second->geometry());
            QCOMPARE(pair.first->toolTip(), pair.second->toolTip());
        }
        lateParts << panel->GetControlPanel() << panel->GetBtnPanel();
        firstParts << first->GetControlPanel() << first->GetBtnPanel();
        QCOMPARE(stacking(panel, lateParts), stacking(first, firstParts));

        BorvOsdDewarpPanel *dewarp = panel->GetDewarpPanel();
        QCOMPARE(dewarp->GetImageSize(), first->GetDewarpPanel()->GetImageSize());
        QCOMPARE(dewarp->IsSupported(), first->GetDewarpPanel()->IsSupported());
        QCOMPARE(dewarp->IsEnabled(), first->GetDewarpPanel()->IsEnabled());
        QCOMPARE(dewarp->GetHideTimer()->isActive(), first->GetDewarpPanel()->GetHideTimer()->isActive());
        QCOMPARE(panel->GetAnlysPanel()->IsEnabled(), first->GetAnlysPanel()->IsEnabled());
        QCOMPARE(panel->GetAnlysPanel()->IsSupported(), first->GetAnlysPanel()->IsSupported());
        QCOMPARE(panel->GetVAPanel()->IsShownByView(), first->GetVAPanel()->IsShownByView());
        QCOMPARE(panel->GetVAPanel()->IsSupported(), first->GetVAPanel()->IsSupported());
        QLabel *ratio = panel->GetZoomRatioLabel();
        QCOMPARE(ratio->pixmap() != nullptr, first->GetZoomRatioLabel()->pixmap() != nullptr);
        if (ratio->pixmap()) {
            QCOMPARE(ratio->pixmap()->toImage(), first->GetZoomRatioLabel()->pixmap()->toImage());
        }
        QMovie *movie = panel->GetLoadingIcon()->movie();
        QCOMPARE(movie->fileName(), first->GetLoadingIcon()->movie()->fileName());
        QCOMPARE(movie->state(), first->GetLoadingIcon()->movie()->state());
        // The pictures below are compared at the movie's first frame.
        for (QMovie *running : {movie, first->GetLoadingIcon()->movie()}) {
            if (running->state() == QMovie::Running) {
                running->setPaused(true);
                running->jumpToFrame(0);
            }
        }
        // The reset-zoom button resets the player's zoom as the one made at once does.
        QCOMPARE(late.player->GetZoomLevel(), atOnce.player->GetZoomLevel());
        for (OsdTestPlayer *cell : {&atOnce, &late}) {
            cell->panel->GetResetZoomBtn()->click();
        }
        QCOMPARE(late.player->GetZoomLevel(), atOnce.player->GetZoomLevel());
        QCOMPARE(panel->IsDigitalZoomed(), first->IsDigitalZoomed());
        QCOMPARE(late.view->grab().toImage(), atOnce.view->grab().toImage());
    }

    // The loading icon's movie runs while the icon is on screen. Hidden by the player or with
    // its cell, it stops and holds no open file and no decoder (64 cells kept some 3 MB in
    // stopped movies); shown again, it plays from its first frame on.
    void loadingMovieLetsGoWhenHidden_data()
    {
        QTest::addColumn<bool>("wholeCell");
        QTest::newRow("icon hidden") << false;
        QTest::newRow("cell hidden") << true;
    }
    void loadingMovieLetsGoWhenHidden()
    {
        QFETCH(bool, wholeCell);
        LivePlayer live(Camera(0));
        BorvOsdPanel *panel = live.panel;
        QMovie *movie = panel->GetLoadingIcon()->movie();
        const auto decoding = [movie] { return movie->device() && movie->device()->isOpen(); };
        const auto show = [&](bool on) {
            if (wholeCell) {
                live.cell.view->setVisible(on);
            } else {
                panel->SetLoadingIconVisible(on);
            }
        };
        panel->SetLoadingIconVisible(true);
        QVERIFY(movie->isValid());
        QCOMPARE(movie->state(), QMovie::Running);
        QVERIFY(decoding());
        for (int round = 0; round < 2; ++round) {
            show(false);
            QCOMPARE(movie->state(), QMovie::NotRunning);
            QVERIFY(!decoding());
            show(true);
            QCOMPARE(movie->state(), QMovie::Running);
            QCOMPARE(movie->currentFrameNumber(), 0);
            QVERIFY(decoding());
            QSignalSpy frames(movie, &QMovie::frameChanged);
            QTRY_VERIFY(frames.count() >= 2);
            QVERIFY(!movie->currentPixmap().isNull());
        }
        QVERIFY(!panel->IsLoadingIconHidden());
    }

    void helpersReadTheLatestDescription()
    {
        OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW, Camera(0x08), QSize());
        BorvOsdPanel *panel = cell.panel;
        QCOMPARE(panel->GetPtzControl()->GetMediaInfo().cameraId, 7);
        QCOMPARE(panel->GetMediaInfo().ptzCap, 0x08);
        // The player changes its description without telling the panel (a dewarped region):
        // the panel and its helpers see it at the next update only.
        FisheyeRegionInfo region;
        region.id = 42;
        cell.player->UpdateRegionInfo(region);
        QCOMPARE(panel->GetPtzControl()->GetMediaInfo().fisheyeRegion.id, 0);
        panel->UpdateMediaInfo(false);
        QCOMPARE(panel->GetPtzControl()->GetMediaInfo().fisheyeRegion.id, 42);
        QCOMPARE(panel->GetMediaInfo().cameraId, 7);
    }

    // A player showing a fisheye camera whole follows the region of the player that shows it
    // dewarped, and its dragged region goes back to that player's video; unlinked, neither.
    void dewarpLink()
    {
        OsdTestPlayer whole(VIEW_TYPE_LIVEVIEW, Camera(0, true), QSize());
        OsdTestPlayer dewarped(VIEW_TYPE_LIVEVIEW, Camera(0, true), QSize());
        whole.player->ShowFisheyeOsd(dewarped.player);
        QCOMPARE(whole.player->GetDewarpPlayer(), dewarped.player);
        FisheyeRegionInfo region;
        region.id = 5;
        emit dewarped.player->GetVoWidget()->SigRegionInfoUpdated(region);
        QCOMPARE(whole.panel->GetDewarpPanel()->GetRegionInfo().id, 5);
        region.id = 6;
        emit whole.panel->GetDewarpPanel()->SigRegionOsdDragged(region);
        QCOMPARE(dewarped.player->GetVoWidget()->GetFisheyeRegionInfo().id, 6);

        whole.player->HideFisheyeOsd();
        QVERIFY(!whole.player->GetDewarpPlayer());
        region.id = 7;
        emit dewarped.player->GetVoWidget()->SigRegionInfoUpdated(region);
        QCOMPARE(whole.panel->GetDewarpPanel()->GetRegionInfo().id, 5);
        region.id = 8;
        emit whole.panel->GetDewarpPanel()->SigRegionOsdDragged(region);
        QCOMPARE(dewarped.player->GetVoWidget()->GetFisheyeRegionInfo().id, 6);
    }

    void failedManualRecordingUnchecksSilently()
    {
        OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW);
        BorvOsdPanel *panel = cell.panel;
        panel->SetBtnChecked(OSD_BTN_MANUAL_REC, true, true);
        QSignalSpy recording(panel->GetBtnPanel(), &BorvOsdButtonPanel::SigManualRecording);
        panel->SlotSendManualRecordingBack(true, JsonValuePtr());
        QVERIFY(panel->IsBtnChecked(OSD_BTN_MANUAL_REC));
        JsonValuePtr reply(new Json::Value);
        (*reply)["error"]["code"] = 400;
        panel->SlotSendManualRecordingBack(false, reply);
        QVERIFY(!panel->IsBtnChecked(OSD_BTN_MANUAL_REC));
        QCOMPARE(recording.count(), 0);
        QCOMPARE(panel->GetOsdButton(OSD_BTN_MANUAL_REC)->toolTip(), QStringLiteral("Manual recording"));
    }

    // Device commands that cannot reach a server (here: no request path at all) are told to the
    // operator, never shown as done: the manual-recording button keeps the state the camera gave it.
    void unsentCommandsAreReported_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("checked");
        QTest::newRow("manual recording, off") << int(OSD_BTN_MANUAL_REC) << false;
        QTest::newRow("manual recording, on") << int(OSD_BTN_MANUAL_REC) << true;
        QTest::newRow("wiper on") << int(OSD_BTN_WIPER_ON) << false;
        QTest::newRow("LED off") << int(OSD_BTN_LED_OFF) << false;
        QTest::newRow("speed dry") << int(OSD_BTN_SPEED_DRY) << false;
    }
    void unsentCommandsAreReported()
    {
        QFETCH(int, type);
        QFETCH(bool, checked);
        sMediaInfo info = Camera(0);
        info.lvInfo.wiperCap = true;
        info.lvInfo.ledCap = true;
        info.lvInfo.speedDryCap = true;
        OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW, info);
        const auto button = static_cast<OSD_BUTTON_TYPE>(type);
        cell.panel->SetBtnChecked(button, checked, true);
        DropMsgBoxes();
        QVERIFY(cell.panel->GetOsdButton(button));
        cell.panel->GetOsdButton(button)->click();
        QCOMPARE(cell.panel->IsBtnChecked(button), checked);
        const QList<BorvMsgWidget *> boxes = MsgBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(ShownRichText(boxes.first()->GetMsgLabel()->text()), GetErrorMsg(Json::Value()));
        QVERIFY(!GetErrorMsg(Json::Value()).isEmpty());
        DropMsgBoxes();
    }

    void preClickedButtonsFireOnce()
    {
        OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW, Camera(0));
        BorvOsdPanel *panel = cell.panel;
        QSignalSpy pause(panel, &BorvOsdPanel::SigPause);
        panel->SetPreClickBtnSet({OSD_BTN_PAUSE});
        panel->SetFocus(true, true);
        QCOMPARE(pause.count(), 1);
        QCOMPARE(pause.at(0).at(0).toBool(), true);
        panel->UpdateProcessorList();
        QCOMPARE(pause.count(), 1);
    }

    void itemSizeFollowsThePanel()
    {
        OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW, Camera(0), QSize());
        BorvOsdPanel *panel = cell.panel;
        panel->SetFocus(true, true);
        QSignalSpy size(panel, &BorvOsdPanel::SigOsdItemSizeChanged);
        cell.Show(QSize(800, 450));
        QCOMPARE(int(panel->GetItemSize()), int(OSD_ITEM_SIZE_B));
        QCOMPARE(panel->GetBtnPanel()->geometry(), QRect(0, 450 - 42, 800, 42));
        QCOMPARE(panel->GetControlPanel()->geometry(), QRect(0, 0, 800, 450 - 42));
        cell.Show(QSize(400, 300));
        QCOMPARE(int(panel->GetItemSize()), int(OSD_ITEM_SIZE_A));
        QCOMPARE(panel->GetBtnPanel()->height(), 30);
        QCOMPARE(size.count(), 2);
        QCOMPARE(panel->GetOsdButton(OSD_BTN_SNAPSHOT)->size(), QSize(24, 24));
        // A disabled bar leaves the whole panel to the control area.
        panel->SetDisabledFlag(63);
        QCOMPARE(panel->GetControlPanel()->geometry(), QRect(0, 0, 400, 300));
        QVERIFY(panel->GetBtnPanel()->isHidden());
    }

    // A live cell's panel shows nothing most of the time: it is left out of painting then, and
    // back in it while one of its parts shows (the bar as the mouse comes, the loading icon, the
    // reset-zoom button, an indicator the view added).
    void paintGateFollowsWhatShows_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("button bar") << QStringLiteral("bar");
        QTest::newRow("loading icon") << QStringLiteral("loading");
        QTest::newRow("reset-zoom button") << QStringLiteral("reset zoom");
        QTest::newRow("an indicator of the view") << QStringLiteral("indicator");
    }
    void paintGateFollowsWhatShows()
    {
        QFETCH(QString, part);
        LivePlayer cell(Camera(0));
        BorvOsdPanel *panel = cell.panel;
        OsdPaintGate *gate = panel->GetPaintGate();
        QVERIFY(gate);
        QTRY_VERIFY(gate->IsClosed());
        auto show = [&](bool on) {
            if (part == QLatin1String("bar")) {
                emit panel->SigShowOsdBtnPanel();
                if (!on) {
                    emit panel->SigHideOsdBtnPanel();
                }
            } else if (part == QLatin1String("loading")) {
                panel->SetLoadingIconVisible(on);
            } else if (part == QLatin1String("indicator")) {
                auto *strip = panel->findChild<BorvOsdIndicatorPanel *>();
                QWidget *indicator = strip ? strip->findChild<QWidget *>() : nullptr;
                QVERIFY(indicator);
                indicator->setVisible(on);
            } else {
                panel->SetBtnVisible(OSD_BTN_ZOOM_RESET, on);
            }
        };
        show(true);
        QVERIFY(!gate->IsClosed());
        QVERIFY(panel->updatesEnabled());
        show(false);
        QTRY_VERIFY(gate->IsClosed());
        QVERIFY(!panel->updatesEnabled());
    }
};

QTEST_MAIN(TestOsdPanel)
#include "tst_OsdPanel.moc"
