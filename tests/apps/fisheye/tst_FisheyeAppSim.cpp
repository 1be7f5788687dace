// The fisheye dewarping window and its player widgets. Offscreen, without the simulator: the
// focus border by dewarp type and press position, the focus kept for indices outside the
// region, the fixed aspect ratio by mount and dewarp type, the original view's first-play hook
// run once, the type list by mount, the saved "regions" and the sub-view comparison. Against the
// simulator's fisheye camera 3 ("Loading Dock"): one window per camera, regions added, saved,
// reselected by the returned id and deleted in one request, unique names, the unsaved-changes
// question on row change, add and refresh, a failed save keeping the form, the original view
// opened, closed and reopened, and a wall mount's types and its panorama that never counts as
// changed, and a stored region that cannot be drawn keeping its row.

#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/fisheye/FisheyeApp.h"
#include "apps/fisheye/FisheyeDewarpPlayerWidget.h"
#include "apps/fisheye/FisheyeOriginPlayerWin.h"
#include "apps/fisheye/FisheyeRegionListDelegate.h"
#include "apps/fisheye/FisheyeRegionReader.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::kWaitMs;

// QTest::addColumn() works through the meta-type id of its column type, and
// subviewComparison_data() has a column of this list type.
Q_DECLARE_METATYPE(QList<FisheyeSubregionInfo>)

namespace tst_FisheyeAppSim_ {

// Fills in the default sub-views of the dewarp type, so the number of views matches the type. The
// mount type has no influence on the views here; it is only stored beside them.
FisheyeRegionInfo Region(int mountType, int dewarpType)
{
    FisheyeRegionInfo region;
    region.mountType = mountType;
    region.type = dewarpType;
    region.subregions = FisheyeRegionReader::DefaultSubviews(dewarpType);
    return region;
}

QStringList Items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Takes the display text of the top-level rows in model order, so comparing the result with a list
// also checks the sorting.
QStringList Rows(const QAbstractItemModel *model)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, 0).data().toString();
    return out;
}

// Sends a left press alone, with no release, straight to the given widget. No hit test takes
// place, so a child lying under the point does not receive it first. The position is in the
// widget's own coordinates, and the handler has run when this returns.
void Press(QWidget *widget, QPoint pos)
{
    QMouseEvent press(QEvent::MouseButtonPress, pos, widget->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

}  // namespace tst_FisheyeAppSim_

using namespace tst_FisheyeAppSim_;

// QTest runs the private slots in the order of their declaration, a slot with a _data() partner
// once per row, with init() and cleanup() around each run. The simulator, web API manager, task
// queue and picture threads live for the whole class; the sign-in, main dialog and window manager
// are renewed for each run.
class tst_FisheyeAppSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Player widgets.
    void focusBorderFollowsThePress_data();
    void focusBorderFollowsThePress();
    void focusOutsideTheRegionIgnored_data();
    void focusOutsideTheRegionIgnored();
    void aspectRatioByMountAndType_data();
    void aspectRatioByMountAndType();
    void originViewHookRunsOnce();

    // Window rules.
    void typeListByMount_data();
    void typeListByMount();
    void savedSubviews_data();
    void savedSubviews();
    void subviewComparison_data();
    void subviewComparison();
    void rowIconByTypeAndState_data();
    void rowIconByTypeAndState();

    // Against the simulator.
    void oneWindowPerCamera();
    void regionsAddedSavedReselectedDeleted();
    void namesMustDiffer();
    void unsavedChangesAskFirst();
    void failedSaveKeepsTheForm();
    void originalViewOpenedClosedReopened();
    void panoramaMovesByMount_data();
    void panoramaMovesByMount();
    void undrawableRegionKeepsItsRow();

private:
    FisheyeApp *Open();
    bool Idle();
    QList<Json::Value> Calls(const char *api, const char *method);
    QString Status() const;
    void AddRegion(const QString &name, int dewarpType);
    // Null stands for no box as well as for several, so a QVERIFY on the result catches a missing
    // question and a doubled one.
    BorvMsgWidget *OnlyBox();

    SimServer m_sim;
    // Created by init() and deleted by cleanup(), null in between.
    FakeMainDialog *m_dialog = nullptr;
    // Guarded, because the window deletes itself some time after SlotClose() and also goes when
    // the window manager is freed; the pointer then turns null instead of dangling.
    QPointer<FisheyeApp> m_app;
    bool m_simUp = false;
};

void tst_FisheyeAppSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    m_simUp = true;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    // The players' picture clock and image processing (dewarping, detectors).
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
}

// Teardown runs from the sources of work to the objects that serve it: first the notifier, then
// the running jobs, then the singletons, and the simulator last.
void tst_FisheyeAppSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    // The jobs are awaited before the posted events are sent, so whatever a finishing job has
    // posted is still delivered while the picture timer, thread pool and web API manager exist.
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Client stores and simulator are both put back before signing in, since the sign-in fills the
// stores from the simulator. The dialog and the window manager's apps follow once a user is there.
void tst_FisheyeAppSim::init()
{
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    // Tests compare exact request counts, such as one GetInfo after Open(). These hold only when
    // the log carries no requests of the windows of an earlier test.
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

// Boxes and queued tasks go first, then the windows, then the mask manager and the dialog they
// were shown over.
void tst_FisheyeAppSim::cleanup()
{
    DropMsgBoxes();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // deleteLater() needs an event loop to take effect. Sending the DeferredDelete events here
    // destroys this test's windows now, rather than in the middle of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns the matching log entries that the simulator answered, in log order, so first() and
// last() pick out particular requests. A request with another outcome is left out. The log is read
// anew on each call, which is why the QTRY macros can poll this.
QList<Json::Value> tst_FisheyeAppSim::Calls(const char *api, const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method &&
            entry["outcome"].asString() == "answered")
            out << entry;
    }
    return out;
}

// An empty result means that no status is on display, even if the hidden widget still holds an old
// text. The complete text is taken because the label may show it elided.
QString tst_FisheyeAppSim::Status() const
{
    BorvStatusWidget *status = m_app->GetBottomBar()->GetStatusWidget();
    return status->isVisible() ? status->GetTextLabel()->GetCompleteText() : QString();
}

// Waits for the window's loading mask to go. It returns false on a timeout, and also when the
// window has been destroyed, as the guarded pointer then stays null until the time is up.
bool tst_FisheyeAppSim::Idle()
{
    return QTest::qWaitFor([this] { return m_app && !m_app->IsMasking(); }, kWaitMs);
}

BorvMsgWidget *tst_FisheyeAppSim::OnlyBox()
{
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    return boxes.size() == 1 ? boxes.first() : nullptr;
}

// Opens the window for camera 3 and returns it once its first load is over, or null if any stage
// fails. The wait for an answered Load relies on a log without earlier ones, so this is meant to
// be called once per test.
FisheyeApp *tst_FisheyeAppSim::Open()
{
    FisheyeApp::OpenFisheyeApp(m_dialog, 0, 3, 3, QStringLiteral("Loading Dock"));
    m_app = FisheyeApp::GetFisheyeApp(3);
    if (!m_app)
        return nullptr;
    // An absent mask alone would not prove that the regions have been asked for, so the answered
    // request is awaited first and the mask after it.
    if (!QTest::qWaitFor([this] { return !Calls("BORV.Vantory.Fisheye", "Load").isEmpty(); }, kWaitMs))
        return nullptr;
    return Idle() ? m_app.data() : nullptr;
}

// Fills the form for a new region but leaves saving to the caller. The form must be unchanged
// beforehand: with unsaved edits SlotConfirmAdd() puts its question first, and the name and type
// would land in the region still shown.
void tst_FisheyeAppSim::AddRegion(const QString &name, int dewarpType)
{
    m_app->SlotConfirmAdd();
    m_app->GetNameEdit()->setText(name);
    m_app->GetTypeBox()->SelectByData(dewarpType, 0);
}

// ---- Player widgets ----

void tst_FisheyeAppSim::focusBorderFollowsThePress_data()
{
    // The dewarp types by number, here and in the tests below: 0 region, 1 panorama, 2 double
    // panorama, 3 triple view, 4 quad view. The focus counts sub-views from 0, in a quad view row
    // by row: upper right is 1 and lower right is 3.
    QTest::addColumn<int>("dewarpType");
    QTest::addColumn<QPointF>("press");  // fractions of the player
    QTest::addColumn<int>("focus");
    QTest::addColumn<bool>("border");
    QTest::newRow("quad view, lower right") << 4 << QPointF(0.8, 0.8) << 3 << true;
    QTest::newRow("quad view, upper right") << 4 << QPointF(0.8, 0.2) << 1 << true;
    QTest::newRow("double panorama, lower half") << 2 << QPointF(0.5, 0.8) << 1 << true;
    QTest::newRow("triple view, bottom strip") << 3 << QPointF(0.3, 0.8) << 2 << true;
    QTest::newRow("region: one view, no border") << 0 << QPointF(0.8, 0.8) << 0 << false;
    QTest::newRow("panorama: one view, no border") << 1 << QPointF(0.8, 0.8) << 0 << false;
}

void tst_FisheyeAppSim::focusBorderFollowsThePress()
{
    QFETCH(int, dewarpType);
    QFETCH(QPointF, press);
    QFETCH(int, focus);
    QFETCH(bool, border);
    QWidget host;
    host.resize(402, 302);
    auto *widget = new FisheyeDewarpPlayerWidget(&host);
    widget->setGeometry(0, 0, 402, 302);
    host.show();
    // The border's isVisible() is true only if its parents are shown too, so the host must really
    // be on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    widget->UpdateRegionInfo(Region(0, dewarpType));
    // Starts from sub-view 0, so a focus of 1, 2 or 3 can only come from the press.
    widget->ChangeFocusView(0);
    BorvPlayer *player = widget->GetPlayer();
    // The picture area gets its size after the widget is shown. Until then, the sub-view
    // rectangles that the press is matched against would not be the final ones.
    QTRY_VERIFY_WITH_TIMEOUT(player->GetVoWidget()->width() > 100, kWaitMs);
    // The fractions become whole pixels of the player: in a player of 400 by 300, (0.8, 0.2) gives
    // (320, 60), which lies in the upper right quarter.
    const QPoint inPlayer(int(player->width() * press.x()), int(player->height() * press.y()));
    // The press goes to the surrounding widget, not to the player, so the point is converted into
    // that widget's coordinates.
    Press(widget, player->mapTo(widget, inPlayer));
    QCOMPARE(widget->GetCurFocusIdx(), focus);
    QCOMPARE(widget->GetFocusBorder()->isVisible(), border);
    if (border)
        QCOMPARE(widget->GetFocusBorder()->geometry(), player->GetFisheyeSubregionRect(focus));
}

// A quad view has the indices 0 to 3, which makes 4 the first one past the end.
void tst_FisheyeAppSim::focusOutsideTheRegionIgnored_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    QTest::newRow("the count") << 4;
    QTest::newRow("far beyond") << 99;
}

void tst_FisheyeAppSim::focusOutsideTheRegionIgnored()
{
    QFETCH(int, index);
    FisheyeDewarpPlayerWidget widget(nullptr);
    widget.resize(402, 302);
    widget.UpdateRegionInfo(Region(0, 4));
    // Focus 2 rather than 0, so that falling back to the first view would fail the test just as
    // taking the bad index would.
    widget.ChangeFocusView(2);
    widget.ChangeFocusView(index);
    QCOMPARE(widget.GetCurFocusIdx(), 2);
}

// The mount types by number: 0 ceiling, 1 wall, 2 floor. Among these rows the ratio is fixed only
// for a panorama, and then not on a wall.
void tst_FisheyeAppSim::aspectRatioByMountAndType_data()
{
    QTest::addColumn<int>("mountType");
    QTest::addColumn<int>("dewarpType");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("ceiling panorama") << 0 << 1 << true;
    QTest::newRow("floor panorama") << 2 << 1 << true;
    QTest::newRow("wall panorama") << 1 << 1 << false;
    QTest::newRow("ceiling region") << 0 << 0 << false;
    QTest::newRow("floor quad view") << 2 << 4 << false;
    QTest::newRow("ceiling double panorama") << 0 << 2 << false;
}

void tst_FisheyeAppSim::aspectRatioByMountAndType()
{
    QFETCH(int, mountType);
    QFETCH(int, dewarpType);
    QFETCH(bool, fixed);
    FisheyeDewarpPlayerWidget widget(nullptr);
    // From the other state, so that a rule that never changes it is caught.
    widget.UpdateRegionInfo(Region(fixed ? 1 : 0, fixed ? 0 : 1));
    // When a fixed ratio is expected, the start is a wall camera's region view (1, 0), which is
    // free. Otherwise it is a ceiling panorama (0, 1), which is fixed. This line proves the start
    // state before the real change.
    QCOMPARE(widget.IsFixedAspectRatio(), !fixed);
    widget.UpdateRegionInfo(Region(mountType, dewarpType));
    QCOMPARE(widget.IsFixedAspectRatio(), fixed);
    QCOMPARE(widget.GetRegionInfo().type, dewarpType);
    QCOMPARE(widget.GetDewarpRegionNum(), FisheyeRegionReader::DefaultSubviews(dewarpType).size());
}

// Covers the hook's whole life: setting it runs nothing, the first finished play uses it up, and
// later plays, good or failed, find none until another is set.
void tst_FisheyeAppSim::originViewHookRunsOnce()
{
    FisheyeOriginPlayerWin window;
    QCOMPARE(window.GetHeader()->GetTitle(), QStringLiteral("Open Original View"));
    QCOMPARE(window.size(), QSize(FisheyeOriginPlayerWin::kWidth, FisheyeOriginPlayerWin::kHeight));
    int runs = 0;
    window.CallOnShowVideo([&runs] { ++runs; });
    QCOMPARE(runs, 0);
    emit window.GetPlayer()->SigPlayVideoDone(true);
    emit window.GetPlayer()->SigPlayVideoDone(true);
    // Gets rid of anything the first play left for deferred deletion, so the failed play after it
    // meets the state a running event loop would have produced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    emit window.GetPlayer()->SigPlayVideoDone(false);
    QCOMPARE(runs, 1);
    // A later call arms it again for the next play only.
    window.CallOnShowVideo([&runs] { runs += 10; });
    emit window.GetPlayer()->SigPlayVideoDone(true);
    emit window.GetPlayer()->SigPlayVideoDone(true);
    // One run of the first hook and one of the second give 1 + 10 = 11. A second hook that ran on
    // both plays would give 21.
    QCOMPARE(runs, 11);
}

// ---- Window rules ----

void tst_FisheyeAppSim::typeListByMount_data()
{
    // A wall mount has no double panorama and no triple view, which leaves three types instead of
    // five. panoramaMovesByMount() expects the same counts in the window's type box.
    QTest::addColumn<int>("mountType");
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("ceiling") << 0 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("wall") << 1 << QList<int>{0, 1, 4};
    QTest::newRow("floor") << 2 << QList<int>{0, 1, 2, 3, 4};
}

void tst_FisheyeAppSim::typeListByMount()
{
    QFETCH(int, mountType);
    QFETCH(QList<int>, types);
    QCOMPARE(FisheyeApp::DewarpTypesFor(mountType), types);
    QStringList texts;
    for (int type : types)
        texts << FisheyeApp::DewarpTypeText(type);
    const QStringList all{"Region", "Panorama", "Double Panorama", "Triple View", "Quad View"};
    for (const QString &text : texts)
        QVERIFY(all.contains(text));
    // Region heads the list for each mount; it is also the type the window shows for a camera
    // without regions.
    QCOMPARE(texts.first(), QStringLiteral("Region"));
}

// The id follows the number of views. An unsaved region (id 0) writes none, a saved one with a
// single view writes its own id, and a saved one with several views writes 0 in each. The type
// written is the sub-view's own: both views of a double panorama, dewarp type 2, carry 6.
void tst_FisheyeAppSim::savedSubviews_data()
{
    QTest::addColumn<int>("regionId");
    QTest::addColumn<int>("dewarpType");
    QTest::addColumn<QString>("json");
    QTest::newRow("new region: no ids") << 0 << 0
                                        << R"([{"camId":3,"posX":500,"posY":500,"type":0,"zoom":25}])";
    QTest::newRow("saved single view: its id") << 7 << 1
                                               << R"([{"camId":3,"id":7,"posX":500,"posY":250,"type":1,"zoom":25}])";
    QTest::newRow("saved double panorama: id 0 each")
        << 7 << 2
        << R"([{"camId":3,"id":0,"posX":500,"posY":250,"type":6,"zoom":25},)"
           R"({"camId":3,"id":0,"posX":500,"posY":750,"type":6,"zoom":25}])";
}

void tst_FisheyeAppSim::savedSubviews()
{
    QFETCH(int, regionId);
    QFETCH(int, dewarpType);
    QFETCH(QString, json);
    const Json::Value out = FisheyeApp::SaveSubviews(regionId, 3, FisheyeRegionReader::DefaultSubviews(dewarpType));
    // Comparing whole strings works because jsoncpp keeps the members of an object sorted by key,
    // whatever order they were set in.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(out, true)), json);
}

void tst_FisheyeAppSim::subviewComparison_data()
{
    QTest::addColumn<QList<FisheyeSubregionInfo>>("other");
    QTest::addColumn<bool>("equal");
    // The lists below are copies that detach on their first write, so each row differs from the
    // default quad view in just one respect.
    const QList<FisheyeSubregionInfo> quad = FisheyeRegionReader::DefaultSubviews(4);
    QList<FisheyeSubregionInfo> moved = quad;
    // A step of 1 is the smallest possible move, so the comparison can have no tolerance for
    // positions.
    moved[2].posX += 1;
    QList<FisheyeSubregionInfo> zoomed = quad;
    zoomed[3].zoom = 30;
    QList<FisheyeSubregionInfo> retyped = quad;
    retyped[0].type = 0;
    QTest::newRow("same") << quad << true;
    QTest::newRow("one moved") << moved << false;
    QTest::newRow("one zoomed") << zoomed << false;
    QTest::newRow("fewer") << quad.mid(0, 3) << false;
    // The sub-view's type takes no part in the comparison; only the other fields and the number of
    // views can make two lists differ.
    QTest::newRow("another sub-view type only") << retyped << true;
}

void tst_FisheyeAppSim::subviewComparison()
{
    QFETCH(QList<FisheyeSubregionInfo>, other);
    QFETCH(bool, equal);
    QCOMPARE(FisheyeApp::IsSubrgnListEqual(FisheyeRegionReader::DefaultSubviews(4), other), equal);
}

// Hovering wins over selection when a row is both. A type without an icon yields an empty name, to
// which no state is added.
void tst_FisheyeAppSim::rowIconByTypeAndState_data()
{
    QTest::addColumn<int>("dewarpType");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("icon");
    QTest::newRow("region normal") << 0 << false << false << "region_normal";
    QTest::newRow("panorama selected") << 1 << false << true << "panorama_pressed";
    QTest::newRow("quad view hovered and selected") << 4 << true << true << "quad_view_hover";
    QTest::newRow("triple view hovered") << 3 << true << false << "triple_view_hover";
    QTest::newRow("unknown type: none") << 5 << false << false << "";
}

void tst_FisheyeAppSim::rowIconByTypeAndState()
{
    QFETCH(int, dewarpType);
    QFETCH(bool, hovered);
    QFETCH(bool, selected);
    QFETCH(QString, icon);
    const QString name = FisheyeRegionListDelegate::IconName(dewarpType);
    QCOMPARE(name.isEmpty() ? QString() : name + QLatin1Char('_') + FisheyeRegionListDelegate::IconState(hovered, selected),
             icon);
    FisheyeRegionListDelegate delegate;
    const QRect row(0, 0, 240, 40);
    // The icon is centred in the 40 pixel row: (40 - 28) / 2 = 6 from the top, and 8 from the
    // left.
    QCOMPARE(delegate.GetIconRect(row), QRect(8, 6, 28, 28));
    // The name begins 8 pixels after the icon: 8 + 28 + 8 = 44.
    QCOMPARE(delegate.GetNameRect(row).left(), 44);
    // QRect::right() is left + width - 1, so 239 for this row, and the name ends at 231.
    QCOMPARE(delegate.GetNameRect(row).right(), row.right() - 8);
}

// ---- Against the simulator ----

void tst_FisheyeAppSim::oneWindowPerCamera()
{
    QVERIFY(Open());
    QCOMPARE(m_app->GetAppTitle(), QStringLiteral("Fisheye Dewarping - Loading Dock"));
    const QList<Json::Value> info = Calls("BORV.Vantory.Camera", "GetInfo");
    QCOMPARE(info.size(), 1);
    QCOMPARE(info.first()["params"]["cameraIds"].asInt(), 3);
    QVERIFY(info.first()["params"]["fisheye"].asBool() && info.first()["params"]["blGetSortInfo"].asBool());
    // The region request carries its cameras as text, whereas GetInfo above yields the id as a
    // number.
    QCOMPARE(Calls("BORV.Vantory.Fisheye", "Load").first()["params"]["camIdList"].asString(), std::string("3"));
    // A camera without regions: the default Region view, an empty disabled name.
    QCOMPARE(m_app->GetPanel()->GetRowCnt(), 0);
    QVERIFY(!m_app->GetNameEdit()->isEnabled());
    QCOMPARE(m_app->GetDewarpPlayer()->GetRegionInfo().type, 0);
    QVERIFY(!m_app->GetPanel()->GetDelBtn()->isEnabled());
    // Nothing to name, so Save is not offered (it refused with the general text on a field
    // that could not be entered).
    QAbstractButton *save = m_app->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE);
    QVERIFY(!save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY2(Status() != QStringLiteral("Some of your settings are invalid. Please enter them again."),
             qPrintable(Status()));
    QVERIFY(Calls("BORV.Vantory.Fisheye", "Save").isEmpty());
    // The second opening shows the same window and sends nothing.
    FisheyeApp::OpenFisheyeApp(m_dialog, 0, 3, 3, QStringLiteral("Loading Dock"));
    QCOMPARE(FisheyeApp::GetFisheyeAppList().size(), 1);
    QCOMPARE(Calls("BORV.Vantory.Camera", "GetInfo").size(), 1);
    m_app->SlotClose();
    // SlotClose() leaves the destruction to a deferred event, which has to be delivered before the
    // window can leave the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(FisheyeApp::GetFisheyeAppList().isEmpty(), kWaitMs);
}

void tst_FisheyeAppSim::regionsAddedSavedReselectedDeleted()
{
    QVERIFY(Open());
    QAbstractButton *saveBtn = m_app->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE);
    QVERIFY(!saveBtn->isEnabled());
    // After Add, Save without a name reports the form invalid and focuses the name.
    m_app->SlotConfirmAdd();
    // Id 0 marks a region that the server does not know yet.
    QCOMPARE(m_app->GetCurRegionId(), 0);
    QVERIFY(m_app->GetNameEdit()->isEnabled());
    QVERIFY(saveBtn->isEnabled());
    m_app->SlotSave();
    QCOMPARE(Status(), QStringLiteral("Some of your settings are invalid. Please enter them again."));
    QCOMPARE(ShownReasonField(m_app), static_cast<QWidget *>(m_app->GetNameEdit()));
    QVERIFY2(RefusalNamed(m_app, BorvInvalidField::NameOf(m_app->GetNameEdit())), qPrintable(RefusalShown(m_app)));
    QCOMPARE(m_app->focusWidget(), static_cast<QWidget *>(m_app->GetNameEdit()));
    // A named quad view is saved as a new region and shown again by its returned id.
    m_app->GetNameEdit()->setText(QStringLiteral("Gate"));
    m_app->GetTypeBox()->SelectByData(4, 0);
    QCOMPARE(m_app->GetDewarpPlayer()->GetDewarpRegionNum(), 4);
    m_app->SlotSave();
    // A successful save is followed by a reload, so the number of answered Loads tells when it is
    // through: one from opening, the second from this save.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Fisheye", "Load").size(), 2, kWaitMs);
    QVERIFY(Idle());
    const Json::Value save = Calls("BORV.Vantory.Fisheye", "Save").first()["params"];
    // The id 0 goes to the server unchanged, and the server assigns the real one that is checked
    // further down.
    QCOMPARE(save["id"].asInt(), 0);
    QCOMPARE(save["name"].asString(), std::string("Gate"));
    QCOMPARE(save["type"].asInt(), 4);
    QCOMPARE(save["camId"].asInt(), 3);
    Json::Value views = save["regions"];
    // The sub-views may arrive as an array or as text holding one; both are brought to an array
    // before the checks.
    if (views.isString()) {
        // The text is copied out first, because Parse() writes its result into the very value that
        // holds it.
        const std::string text = views.asString();
        QVERIFY2(VTRYJson::Parse(text, views) == 0, text.c_str());
    }
    QCOMPARE(views.size(), 4u);
    QVERIFY(!views[0u].isMember("id"));
    QCOMPARE(views[3u]["posX"].asInt(), 750);
    const int gateId = m_app->GetCurRegionId();
    QVERIFY(gateId > 0);
    QCOMPARE(m_app->GetNameEdit()->text(), QStringLiteral("Gate"));
    QCOMPARE(Status(), QStringLiteral("Setting applied."));
    QVERIFY(!m_app->IsDirty());
    // Saving an unchanged form must not reload either: the next save expects the Load count to be
    // exactly 3.
    m_app->SlotSave();
    QCOMPARE(Status(), QStringLiteral("No settings were changed."));

    // A second one, sorted by name before it; the saved one is shown by its id.
    AddRegion(QStringLiteral("Aisle"), 0);
    QVERIFY(m_app->IsDirty());
    m_app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Fisheye", "Load").size(), 3, kWaitMs);
    QVERIFY(Idle());
    QCOMPARE(Rows(m_app->GetPanel()->GetListView()->model()), (QStringList{"Aisle", "Gate"}));
    QCOMPARE(m_app->GetNameEdit()->text(), QStringLiteral("Aisle"));
    const int aisleId = m_app->GetCurRegionId();
    QVERIFY(aisleId != gateId);
    // Pressing the other row shows its region; pressing it again changes nothing.
    BorvAddDelGridPanel *panel = m_app->GetPanel();
    // Row 1 is the gate, since the list is sorted by name and the aisle took row 0.
    panel->SetSelectItem(1);
    QCOMPARE(m_app->GetCurRegionId(), gateId);
    QCOMPARE(m_app->GetTypeBox()->currentData().toInt(), 4);
    QCOMPARE(m_app->GetDewarpPlayer()->GetDewarpRegionNum(), 4);

    // Both deleted in one request; the default region is shown again.
    QAbstractItemView *view = panel->GetListView();
    view->selectAll();
    m_app->SlotConfirmDelete();
    BorvMsgWidget *box = OnlyBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(QStringLiteral("Are you sure you want to delete the selected region(s)?")));
    // The answer is given by emitting the box's signal, which stands for a click on Yes.
    emit box->SigYesClicked();
    // The fourth Load follows the deletion, after those of the opening and the two saves.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Fisheye", "Load").size(), 4, kWaitMs);
    QVERIFY(Idle());
    const QList<Json::Value> deletes = Calls("BORV.Vantory.Fisheye", "Delete");
    QCOMPARE(deletes.size(), 1);
    // The ids travel as one comma-separated text. Their order is of no concern, so both lists are
    // sorted before they are compared.
    QStringList ids = QString::fromStdString(deletes.first()["params"]["id"].asString()).split(QLatin1Char(','));
    ids.sort();
    QStringList expected{QString::number(aisleId), QString::number(gateId)};
    expected.sort();
    QCOMPARE(ids, expected);
    QCOMPARE(panel->GetRowCnt(), 0);
    QCOMPARE(m_app->GetDewarpPlayer()->GetRegionInfo().type, 0);
    QVERIFY(!m_app->GetNameEdit()->isEnabled());
    QVERIFY(!saveBtn->isEnabled());
}

void tst_FisheyeAppSim::namesMustDiffer()
{
    QVERIFY(Open());
    AddRegion(QStringLiteral("Gate"), 4);
    m_app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Fisheye", "Load").size(), 2, kWaitMs);
    QVERIFY(Idle());
    // The exact name is refused; another case is another name; its own name is allowed.
    AddRegion(QStringLiteral("Gate"), 0);
    m_app->SlotSave();
    QCOMPARE(Status(), QStringLiteral("Some of your settings are invalid. Please enter them again."));
    QCOMPARE(m_app->GetNameEdit()->toolTip(), QStringLiteral("This name has been used. Please enter another one."));
    // The count stays at the first save: a name already in use is refused in the window and no
    // request goes out.
    QCOMPARE(Calls("BORV.Vantory.Fisheye", "Save").size(), 1);
    m_app->GetNameEdit()->setText(QStringLiteral("gate"));
    m_app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Fisheye", "Load").size(), 3, kWaitMs);
    QVERIFY(Idle());
    QCOMPARE(m_app->GetNameEdit()->text(), QStringLiteral("gate"));
    // Only the type changes here. Without some change the save would end with the notice that
    // nothing was changed, and the check against the region's own name would not be reached.
    m_app->GetTypeBox()->SelectByData(1, 0);
    m_app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Fisheye", "Save").size(), 3, kWaitMs);
    QCOMPARE(Calls("BORV.Vantory.Fisheye", "Save").last()["params"]["name"].asString(), std::string("gate"));
}

void tst_FisheyeAppSim::unsavedChangesAskFirst()
{
    QVERIFY(Open());
    AddRegion(QStringLiteral("Aisle"), 0);
    m_app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Fisheye", "Load").size(), 2, kWaitMs);
    QVERIFY(Idle());
    AddRegion(QStringLiteral("Gate"), 4);
    m_app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Fisheye", "Load").size(), 3, kWaitMs);
    QVERIFY(Idle());
    BorvAddDelGridPanel *panel = m_app->GetPanel();
    BorvAddDelListView *view = panel->GetListView();
    panel->SetSelectItem(0);
    const int aisleId = m_app->GetCurRegionId();
    m_app->GetNameEdit()->setText(QStringLiteral("Aisle 2"));
    QVERIFY(m_app->IsDirty());

    // Another row pressed: the question, the selection kept; No keeps the region.
    const QPoint other = view->visualRect(view->model()->index(1, 0)).center();
    // An item view handles the mouse in its viewport, and visualRect() is given in the viewport's
    // coordinates too.
    Press(view->viewport(), other);
    BorvMsgWidget *box = OnlyBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(QStringLiteral("Changes are not saved. Are you sure you want to leave?")));
    QCOMPARE(view->currentIndex().row(), 0);
    // The pressed row's region id is held here while the question is open; -1 means that no
    // selection is waiting.
    QVERIFY(m_app->GetPendingSelectId() > 0);
    emit box->SigNoClicked();
    // The answered box is removed, so that OnlyBox() counts only the next question.
    DropMsgBoxes();
    QCOMPARE(m_app->GetPendingSelectId(), -1);
    QCOMPARE(m_app->GetCurRegionId(), aisleId);
    QCOMPARE(m_app->GetNameEdit()->text(), QStringLiteral("Aisle 2"));
    // Yes shows the pressed row.
    Press(view->viewport(), other);
    box = OnlyBox();
    QVERIFY(box);
    emit box->SigYesClicked();
    DropMsgBoxes();
    QCOMPARE(m_app->GetNameEdit()->text(), QStringLiteral("Gate"));
    QVERIFY(!m_app->IsDirty());

    // Add while changed asks; Yes adds.
    m_app->GetTypeBox()->SelectByData(0, 0);
    QVERIFY(m_app->IsDirty());
    m_app->SlotConfirmAdd();
    box = OnlyBox();
    QVERIFY(box);
    // A stored region is still shown: adding waits for the answer, and the id turns to 0 only
    // after Yes.
    QVERIFY(m_app->GetCurRegionId() > 0);
    emit box->SigYesClicked();
    DropMsgBoxes();
    QCOMPARE(m_app->GetCurRegionId(), 0);
    QVERIFY(m_app->GetNameEdit()->text().isEmpty());

    // Refresh while changed asks; No loads nothing, Yes loads again.
    m_app->GetNameEdit()->setText(QStringLiteral("Dock"));
    // Taken as a base, so that only the request caused by the confirmed refresh is counted.
    const int loads = Calls("BORV.Vantory.Camera", "GetInfo").size();
    m_app->SlotRefresh();
    box = OnlyBox();
    QVERIFY(box);
    emit box->SigNoClicked();
    DropMsgBoxes();
    QCOMPARE(m_app->GetNameEdit()->text(), QStringLiteral("Dock"));
    m_app->SlotRefresh();
    box = OnlyBox();
    QVERIFY(box);
    emit box->SigYesClicked();
    DropMsgBoxes();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Camera", "GetInfo").size(), loads + 1, kWaitMs);
    QVERIFY(Idle());
    // The form held a new region with id 0 before the refresh. The reload drops it and shows a
    // stored region again.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetCurRegionId() > 0, kWaitMs);
    QVERIFY(!m_app->IsDirty());
}

void tst_FisheyeAppSim::failedSaveKeepsTheForm()
{
    QVERIFY(Open());
    Json::Value fail(Json::objectValue);
    // Makes the simulator answer the Save method with error 117 from here on.
    fail["fail"]["Save"] = 117;
    m_sim.Control("POST", QStringLiteral("/__sim/fisheye/switch"), fail);
    AddRegion(QStringLiteral("Gate"), 4);
    const int loads = Calls("BORV.Vantory.Fisheye", "Load").size();
    m_app->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(OnlyBox(), kWaitMs);
    QVERIFY(!OnlyBox()->GetMsgLabel()->text().isEmpty());
    QVERIFY(Idle());
    // No status is shown, so the failure is told by the box alone and is not taken for an applied
    // setting.
    QCOMPARE(Status(), QString());
    QCOMPARE(m_app->GetNameEdit()->text(), QStringLiteral("Gate"));
    QCOMPARE(m_app->GetTypeBox()->currentData().toInt(), 4);
    QCOMPARE(m_app->GetCurRegionId(), 0);
    // A reload would replace the form with the stored regions and lose the user's input, so none
    // may follow a failed save.
    QCOMPARE(Calls("BORV.Vantory.Fisheye", "Load").size(), loads);
}

void tst_FisheyeAppSim::originalViewOpenedClosedReopened()
{
    QVERIFY(Open());
    // The window is not created with the app but on the first use of the toggle.
    QVERIFY(!m_app->GetOriginPlayerWin());
    m_app->GetOriginButton()->setChecked(true);
    QPointer<FisheyeOriginPlayerWin> window = m_app->GetOriginPlayerWin();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->GetView()->GetMediaInfo().cameraId, 3);
    // The dewarp types start at 0, so -1 requests the camera's picture without dewarping.
    QCOMPARE(window->GetView()->GetMediaInfo().fisheyeRegion.type, -1);
    // Its close button hides it and unchecks the toggle.
    emit window->SigCloseClicked();
    QVERIFY(!m_app->GetOriginButton()->isChecked());
    QVERIFY(!window->isVisible());
    // Opening it again shows the same window.
    m_app->GetOriginButton()->setChecked(true);
    // Closing only hid the window, so the pointer taken at the first opening still matches.
    QCOMPARE(m_app->GetOriginPlayerWin(), window.data());
    QVERIFY(window->isVisible());
    m_app->GetOriginButton()->setChecked(false);
    QVERIFY(!window->isVisible());
    // It goes with the app.
    m_app->SlotClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
}

void tst_FisheyeAppSim::panoramaMovesByMount_data()
{
    QTest::addColumn<int>("mountType");
    QTest::addColumn<int>("typeCount");
    QTest::addColumn<bool>("dirty");
    QTest::newRow("ceiling: a moved panorama is a change") << 0 << 5 << true;
    QTest::newRow("wall: never") << 1 << 3 << false;
    QTest::newRow("floor: a moved panorama is a change") << 2 << 5 << true;
}

void tst_FisheyeAppSim::panoramaMovesByMount()
{
    QFETCH(int, mountType);
    QFETCH(int, typeCount);
    QFETCH(bool, dirty);
    Json::Value mount(Json::objectValue);
    mount["id"] = 3;
    mount["camMountType"] = mountType;
    // The mount type has to be in place before Open(), since the window builds its type list from
    // the camera information it loads then.
    m_sim.Control("POST", QStringLiteral("/__sim/camera_info/set"), mount);
    QVERIFY(Open());
    QCOMPARE(m_app->GetTypeBox()->count(), typeCount);
    AddRegion(QStringLiteral("Yard"), 1);
    // Saving first gives a stored panorama as the base, so that IsDirty() below answers for the
    // move alone and not for a new region.
    m_app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Fisheye", "Load").size(), 2, kWaitMs);
    QVERIFY(Idle());
    QVERIFY(!m_app->IsDirty());
    QCOMPARE(m_app->GetDewarpPlayer()->IsFixedAspectRatio(), mountType != 1);
    // The dewarp controls move and zoom the panorama.
    FisheyeRegionInfo moved = m_app->GetDewarpPlayer()->GetRegionInfo();
    moved.subregions[0].posX += 40;
    moved.subregions[0].zoom += 5;
    // The change is handed to the inner player directly, past the widget around it, so IsDirty()
    // has to notice a move it was not told about.
    m_app->GetDewarpPlayer()->GetPlayer()->UpdateRegionInfo(moved);
    // On a wall mount the answer stays false, although the position is off by 40 and the zoom by
    // 5.
    QCOMPARE(m_app->IsDirty(), dirty);
    // A name change counts everywhere.
    m_app->GetNameEdit()->setText(QStringLiteral("Yard 2"));
    QVERIFY(m_app->IsDirty());
}

void tst_FisheyeAppSim::undrawableRegionKeepsItsRow()
{
    // Camera 1's stored "Quad" region holds panorama sub-views a quad view is not made of: the
    // row stays and shows as the empty view of its type.
    FisheyeApp::OpenFisheyeApp(m_dialog, 0, 1, 1, QStringLiteral("Lobby"));
    // Open() is bound to camera 3, so its steps are repeated here for camera 1: the window, the
    // answered Load, then the mask.
    m_app = FisheyeApp::GetFisheyeApp(1);
    QVERIFY(m_app);
    QTRY_VERIFY_WITH_TIMEOUT(!Calls("BORV.Vantory.Fisheye", "Load").isEmpty(), kWaitMs);
    QVERIFY(Idle());
    QCOMPARE(Rows(m_app->GetPanel()->GetListView()->model()), QStringList{"Quad"});
    QCOMPARE(m_app->GetCurRegionId(), 1);
    QCOMPARE(m_app->GetTypeBox()->currentData().toInt(), 4);
    // The stored type 4 is kept while the sub-views that do not fit it are dropped, which leaves a
    // quad view of no views and no border to draw.
    QCOMPARE(m_app->GetDewarpPlayer()->GetDewarpRegionNum(), 0);
    QVERIFY(!m_app->GetDewarpPlayer()->GetFocusBorder()->isVisible());
    // Choosing its type again gives it the type's own views.
    m_app->GetTypeBox()->SelectByData(0, 0);
    // A combo box reports a change only when its current entry becomes another one, hence the
    // detour through type 0 before quad view is chosen again.
    m_app->GetTypeBox()->SelectByData(4, 0);
    QCOMPARE(m_app->GetDewarpPlayer()->GetDewarpRegionNum(), 4);
    // Four default views now stand against a stored region without usable ones, which counts as a
    // change that can be saved.
    QVERIFY(m_app->IsDirty());
}

QTEST_MAIN(tst_FisheyeAppSim)
#include "tst_FisheyeAppSim.moc"
