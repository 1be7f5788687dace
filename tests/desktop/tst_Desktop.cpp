// The primary screen's desktop against the simulator: the default and saved shortcuts and where
// they stand, re-ordering, grouping and drags from the main menu (each ending in the saved list
// that reaches the server), the context menu's entries by launch parameters, the banners and the
// lock panel by user class and failover state, custom icons (inline, fetched, refused, failed),
// the report-bug address check, the drag-and-drop manager, and the desktop layer's wallpaper and logo.

#include <QBuffer>
#include <QDesktopServices>
#include <QDrag>
#include <QMimeData>
#include <QNetworkReply>
#include <QPainter>
#include <QtTest>

#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/PlaceholderAppWindow.h"
#include "desktop/ScreenBase.h"
#include "desktop/Shortcut/CustomShortcutCreator.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/desk/CmsRecServerLockWidget.h"
#include "desktop/desk/DesktopAlertWidget.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/desk/DesktopHighlighter.h"
#include "desktop/desk/DesktopLayer.h"
#include "desktop/desk/DragDropManager.h"
#include "desktop/desk/ReportBugWidget.h"
#include "desktop/desk/ShortcutIcon.h"
#include "desktop/drag/BorvDragIcon.h"
#include "desktop/icon/AppIconImage.h"
#include "desktop/icon/TwoLineLabel.h"
#include "desktop/shortcutgroup/ShortcutGroupIcon.h"
#include "desktop/shortcutgroup/ShortcutGroupWidget.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

namespace {
// Upper limit for one wait on a server round trip. The QTRY waits end as soon as their condition
// holds, so the length costs time only when a test is about to fail.
const int kWaitMs = 15000;
// Folder the custom icon rows fetch from. It ends in a slash because the rows append a file name
// to it, and because Requested matches by prefix: the bare folder stands for any file below it.
const char kIcons[] = "/webman/3rdparty/Vantory/shortcut_icons/";

// Turns a JSON literal of a test into a value. The parser's result code is not looked at here,
// unlike in Control, so the text has to be well formed.
Json::Value Parse(const QByteArray &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// The JSON of an app's plain shortcut, taken from the factory instead of a literal. SavedTypes
// goes the other way, from the saved JSON back to the app type, so both directions are covered
// when a list makes the round trip.
Json::Value Shortcut(BORV_APP type)
{
    return BorvAppFactory::GetAppClassNameJson(type);
}

// The main dialog as far as the desktop meets it: one screen, the drag manager, and the calls
// that leave the desktop layer (sign-out, stand-alone launch) recorded.
class DeskMain : public MainDialogBase
{
public:
    DeskMain()
    {
        // The same size as the screen that init makes. With the taskbar's 40 px taken off the 560,
        // the desktop is 520 px high, and defaultShortcutsColumnFirst counts its icons per column
        // from that.
        resize(1280, 560);
        manager = new DragDropManager(this);
    }
    // Screen 0 is the one screen there is; another id gets null. Until init has assigned the
    // member, id 0 gets null as well.
    ScreenBaseIf *GetScreen(int id) override { return id == 0 ? screen : nullptr; }
    QList<ScreenBaseIf *> GetScreenList(bool) override { return {screen}; }
    ScreenBaseIf *GetScreenByGlbPos(const QPoint &) override { return screen; }
    DragDropManagerIf *GetDragDropManagerIf() override { return manager; }
    // Records the flag in place of signing out, so the screen and its desktop stay up after the
    // call. The dual-authorisation banner is expected to pass true here and the lock panel false.
    void RequestSignOut(bool byUser) override { signOuts << byUser; }
    bool IsUserSignIn() const override { return true; }
    // Reports success without starting anything. The pair keeps the app type and the parameter
    // text, which openInNewWindowCarriesJsonOnly parses back as JSON.
    bool LaunchStandaloneApp(int type, const QString &param) override
    {
        launches << qMakePair(type, param);
        return true;
    }

    // Set by init after construction, since the screen needs the dialog to be there first. The
    // getters above hand it out as it is.
    ScreenBase *screen = nullptr;
    DragDropManager *manager = nullptr;
    QList<bool> signOuts;
    QList<QPair<int, QString>> launches;
};

// A drag icon with its size fixed at 64, so that dragManager has to give nothing but the parent,
// the part that decides there whether the manager deletes the item.
class TestDragItem : public BorvDragIcon
{
public:
    explicit TestDragItem(QWidget *parent) : BorvDragIcon(parent, 64) {}
};

// Encodes a red picture of 6 by 4 pixels in the format named by the argument, "JPG" as well as
// "PNG". The size matters to customIcons, which takes a width above 1 as the sign that the picture
// itself was decoded.
QByteArray PngBytes(const char *format)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Takes the place of the system's browser while its slot is registered with QDesktopServices, and
// keeps the addresses in the order they were opened.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Found by its name "Open" at run time through setUrlHandler, so it has to stay a slot with
    // that name and a single QUrl argument.
    void Open(const QUrl &url) { opened << url; }
};
}  // namespace

// Qt Test runs the private slots as tests, in the order they are declared, and feeds a test once
// per row of the function with the same name plus _data. The helpers stand in the plain private
// section further down, so they are not taken for tests. GlobalStore lives through the whole run,
// while the settings manager, main dialog and screen are made anew for each test and row.
class TestDesktop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failed check in this function keeps Qt Test from running any of the tests, so without
        // the environment or the simulator the run ends here instead of failing test by test.
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        BorvAppFactory::Install();
        AppSignaler::CreateInstance();
        TaskQueueMgr::CreateInstance();
    }
    // Takes the singletons down in the reverse order of their creation and stops the simulator
    // last, so the server is still there while its users go.
    void cleanupTestCase()
    {
        TaskQueueMgr::FreeInstance();
        AppSignaler::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    // Runs before each test and also before each data row, so a row does not see the icons,
    // settings or recorded calls of the row before it.
    void init()
    {
        // Tests such as dragReorder expect no saved list at all until they cause one, and others
        // count the saves from zero. Saves of an earlier test must therefore be gone from the
        // simulator's log.
        QVERIFY(m_sim.Reset());
        Json::Value data;
        // Opens a session on the simulator directly, without the sign-in dialog. The session id
        // from the reply goes into the connection info below, so a failure here stops the test
        // before it sends requests without a session.
        QVERIFY(Control("/__sim/stores/signin", R"({"account":"admin"})", &data));
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(),
                                                        QString::fromStdString(data["sid"].asString()), false,
                                                        QString(), QString());
        // The class the data rows call administrator. failoverBannerByUserClass and lockPanelTexts
        // put other classes into the shared store and do not put this one back, so it is set again
        // for each test.
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        // These session values and the host model sit in the shared store too. bannersBySession
        // turns two of the flags on and defaultShortcutsColumnFirst sets the model; the tests that
        // follow rely on both being back at their plain values.
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString());
        GlobalStore::GetSession()->SetVarData(QStringLiteral("IS_BETA"), false);
        GlobalStore::GetSession()->SetVarData(QStringLiteral("IS_DUAL_AUTH"), false);
        GlobalStore::GetServerList()->SetLocalhostModel(QString());
        // Has to exist before the first SignInWith, which hands it the settings document. Its
        // partner is FreeInstance in cleanup, so no unsaved key passes from one test to the next.
        UserSettingMgr::CreateInstance();
        m_main = new DeskMain;
        // The pointer is assigned before Init is called, so GetScreen(0) already answers with this
        // screen when Init or anything it starts asks the dialog for it. Inside the constructor
        // the answer is still null.
        m_main->screen = new ScreenBase(ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 560)), m_main);
        m_main->screen->Init();
        m_main->screen->show();
        m_main->show();
    }
    void cleanup()
    {
        // A runner is a lambda that holds references to locals of the test that set it.
        // dragLeavesAndEndsElsewhere leaves its runner in place, and a test that fails half-way
        // may do so too, so it is dropped here before a later pull could call it.
        AppIconBase::SetDragRunner({});
        delete m_main;
        m_main = nullptr;
        // Waits until the settings manager has sent what it still holds. A save that is late would
        // otherwise land in the log after the next init has reset the simulator, and spoil that
        // test's counts. The manager is freed only after this wait.
        QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);
        UserSettingMgr::FreeInstance();
    }

    // Shortcuts ---------------------------------------------------------------------------

    void defaultShortcutsColumnFirst_data()
    {
        // The types are listed in the order the icons should appear, down the first column and on
        // into the second.
        QTest::addColumn<QString>("model");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("plain host") << QString()
                                    << QList<int>{APP_LIVEVIEW, APP_TIMELINE,   APP_CAMERA,
                                                  APP_EVENT,    APP_APP_CENTER, APP_HELP_BROWSER};
        // The model adds one entry, video analytics, between events and the app centre; the order
        // of the others stays as it is.
        QTest::newRow("analytics host")
            << QStringLiteral("NV-DL8")
            << QList<int>{APP_LIVEVIEW,        APP_TIMELINE,   APP_CAMERA,      APP_EVENT,
                          APP_VIDEO_ANALYTICS, APP_APP_CENTER, APP_HELP_BROWSER};
    }
    void defaultShortcutsColumnFirst()
    {
        QFETCH(QString, model);
        QFETCH(QList<int>, types);
        // Set before signing in, because the default list is made during the sign-in and depends
        // on the host's model.
        GlobalStore::GetServerList()->SetLocalhostModel(model);
        // A document without a "Desktop" entry means that nothing was saved, which brings up the
        // defaults. SignInWithApps differs here: it writes a list even when it has no types to put
        // in it.
        SignInWith(Json::Value(Json::objectValue));
        const QList<AppIconBase *> icons = Desk()->GetShortcutIcons();
        QList<int> shown;
        for (AppIconBase *icon : icons) {
            shown << int(icon->GetAppType());
        }
        // An app the user may not open is left out of the defaults.
        QList<int> expected;
        // Uses the same check as the desktop is expected to use, so the row stays right if the
        // test user may open fewer apps. Filtering keeps the order of the row.
        for (int type : types) {
            if (AppUtils::IsValidApp(BORV_APP(type))) {
                expected << type;
            }
        }
        QCOMPARE(shown, expected);
        // The position checks below read icons 0 and 1 and the first icon of the second column, so
        // a nearly empty desktop must stop the test here.
        QVERIFY(icons.size() >= 4);
        // With the animation on, the icons would still be on their way when their geometry is
        // read. Setting the geometry lays them out over the full desktop at once.
        Desk()->GetShortcutLayout()->SetAnimationDisabled(true);
        Desk()->GetShortcutLayout()->setGeometry(Desk()->rect());
        // 520 px of desktop below the taskbar hold four 116-px icons a column.
        const int perColumn = (Desk()->height() - 40 + 1) / 117;
        // The icons repeat every 117 px, and 20 px stay free above and below: (520 - 40 + 1) / 117
        // = 4. The 1 is added because the last icon needs no gap after it: four icons take 4 * 117
        // - 1 = 467 px. A second column exists only from the fifth icon on, hence the upper bound.
        QVERIFY(perColumn >= 1 && perColumn < icons.size());
        QCOMPARE(icons[0]->geometry().topLeft(), QPoint(20, 20));
        QCOMPARE(icons[1]->x(), 20);
        QCOMPARE(icons[1]->y(), 20 + 117);
        // The first icon past a full column starts again at the top, at x = 20 + 136 + 8 = 164, so
        // the columns repeat every 144 px.
        QCOMPARE(icons[perColumn]->geometry().topLeft(), QPoint(20 + 136 + 8, 20));
    }

    // A shortcut's caption, as wide as the icon, stands inside it: a long name is centred and
    // wraps, never cut at the icon's right edge.
    void captionsStayInsideTheirIcon()
    {
        // Signed in through the normal path, so the captions are measured with the font and the
        // width they have on the desktop and not in a bare label.
        SignInWithApps({APP_APP_CENTER, APP_LIVEVIEW});
        for (AppIconBase *icon : Desk()->GetShortcutIcons()) {
            auto *caption = icon->findChild<TwoLineLabel *>();
            QVERIFY(caption);
            QVERIFY2(icon->rect().contains(caption->geometry()),
                     qPrintable(QStringLiteral("%1: caption at %2, width %3 in %4")
                                    .arg(caption->GetText())
                                    .arg(caption->x())
                                    .arg(caption->width())
                                    .arg(icon->width())));
            // A label cuts off what does not fit, without any sign in its text. The advance of the
            // text in the label's own font is therefore compared with the label's width.
            for (QLabel *line : {caption->GetFirstLine(), caption->GetSecondLine()}) {
                QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) <= line->width(),
                         qPrintable(line->text()));
                QVERIFY(caption->rect().contains(line->geometry()));
            }
        }
    }

    void savedShortcutsAndGroups()
    {
        Json::Value doc = Parse(R"({"Desktop":{"ShortcutItems":[
            {"className":"BORV.BQX.VirtualGroup","title":"Mine","subItems":[{"className":"nothing"}]},
            {"className":"BORV.BQX.VirtualGroup","title":"Work","subItems":[
                {"className":"BORV.VTRY.App.Event.Instance"}]}]}})");
        // Inserted at the front, so the saved list reads timeline, "Mine", "Work". "Mine" has one
        // member of an unknown class and goes, which moves "Work" from index 2 to index 1 on the
        // desktop.
        doc["Desktop"]["ShortcutItems"].insert(0, Shortcut(APP_TIMELINE));
        SignInWith(doc);
        const QList<AppIconBase *> icons = Desk()->GetShortcutIcons();
        // A group without any valid member is dropped.
        QCOMPARE(icons.size(), 2);
        QCOMPARE(int(icons[0]->GetAppType()), int(APP_TIMELINE));
        // The cast gives null for a plain shortcut, so this also proves that the second icon was
        // made as a group.
        QVERIFY(qobject_cast<ShortcutGroupIcon *>(icons[1]));
    }

    // Both numbers are positions in the starting order L, T, E. The band says which edge of the
    // target the drag rests near, and rest whether the desktop's timer gets to run out before the
    // drop.
    void dragReorder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("band");
        QTest::addColumn<bool>("rest");
        QTest::addColumn<QList<int>>("order");
        const int L = APP_LIVEVIEW, T = APP_TIMELINE, E = APP_EVENT;
        // L is pulled from place 0 onto the lower edge of E and goes behind it: T, E, L.
        QTest::newRow("after, label band") << 0 << 2 << "label" << true << QList<int>{T, E, L};
        QTest::newRow("before, top band") << 2 << 0 << "top" << true << QList<int>{E, L, T};
        // The same pull onto E's upper edge puts L in front of E instead. Taking L out shifts T
        // and E up by one, so the result is T, L, E and not the starting order.
        QTest::newRow("before, top band forward") << 0 << 2 << "top" << true << QList<int>{T, L, E};
        // Without the rest the drop alone changes no order, although the point is the same as in
        // the first row.
        QTest::newRow("no rest, no move") << 0 << 2 << "label" << false << QList<int>{L, T, E};
    }
    void dragReorder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, band);
        QFETCH(bool, rest);
        QFETCH(QList<int>, order);
        SignInWithApps({APP_LIVEVIEW, APP_TIMELINE, APP_EVENT});
        // Copied before the drag, because the icons change places while it runs and the target
        // would no longer stand where the row means it.
        const QRect target = Desk()->GetShortcutIcons()[to]->geometry();
        // The points lie 4 px below the upper edge and 8 px above the lower one, both on the
        // icon's centre line. dropOnPictureMakesGroup uses the centre itself, which merges instead
        // of moving.
        const QPoint pos = band == QLatin1String("top") ? QPoint(target.center().x(), target.top() + 4)
                                                        : QPoint(target.center().x(), target.bottom() - 8);
        DragIcon(from, {pos}, rest);
        QCOMPARE(Types(), order);
        // Decides between two proofs: a changed order has to reach the server, an unchanged one
        // must send nothing.
        const bool changed = order != QList<int>{APP_LIVEVIEW, APP_TIMELINE, APP_EVENT};
        if (changed) {
            QTRY_VERIFY_WITH_TIMEOUT(SavedTypes() == order, kWaitMs);
        } else {
            // That something was not sent can only be judged once the running requests are done.
            // Looking at the log straight away would pass even with a save still on its way.
            QVERIFY(WebApiIdle::Wait());
            QVERIFY(SavedShortcutLists().isEmpty());
        }
    }

    void dropOnPictureMakesGroup()
    {
        SignInWithApps({APP_LIVEVIEW, APP_TIMELINE, APP_EVENT});
        // The centre of T's icon lies in the picture, between the two bands that dragReorder uses.
        const QRect target = Desk()->GetShortcutIcons()[1]->geometry();
        // Dropped at once, without the rest: the drop itself merges.
        DragIcon(2, {target.center()}, false);
        const QList<AppIconBase *> icons = Desk()->GetShortcutIcons();
        QCOMPARE(icons.size(), 2);
        // E was dropped on T, so L, T, E becomes L, group. The group takes T's place at index 1.
        auto *group = qobject_cast<ShortcutGroupIcon *>(icons[1]);
        QVERIFY(group);
        const Json::Value json = group->GetShortcutJsonParam();
        QCOMPARE(json["title"].asString(), std::string("New Group"));
        // The icon that was dropped on comes first in the new group and the dragged one second, so
        // the members read T, E.
        QCOMPARE(json["subItems"].size(), 2u);
        QCOMPARE(int(BorvAppFactory::GetAppTypeByShortcutInfo(json["subItems"][0])), int(APP_TIMELINE));
        QCOMPARE(int(BorvAppFactory::GetAppTypeByShortcutInfo(json["subItems"][1])), int(APP_EVENT));
        // The group's save (a late save of the previous desktop may arrive around it).
        auto groupSaved = [this] {
            for (const Json::Value &saved : SavedShortcutLists()) {
                // Looks for the group at its place in a list of two. A save of the earlier three
                // icons fails the size test and is passed over, wherever it stands in the log.
                if (saved.size() == 2u && saved[1]["className"].asString() == "BORV.BQX.VirtualGroup") {
                    return saved[1]["subItems"].size() == 2u;
                }
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(groupSaved(), kWaitMs);
        // The merged shortcuts leave at once and are deleted after ten seconds.
        QVERIFY(Desk()->GetDeleteUnusedTimer()->isActive());
        // The delay is checked by the timer's interval, so the test does not have to sit through
        // the ten seconds.
        QCOMPARE(Desk()->GetDeleteUnusedTimer()->interval(), 10000);
    }

    void restOverGroupAddsToIt()
    {
        Json::Value doc = Parse(R"({"Desktop":{"ShortcutItems":[
            {"className":"BORV.BQX.VirtualGroup","title":"Work","subItems":[
                {"className":"BORV.VTRY.App.Event.Instance"}]}]}})");
        doc["Desktop"]["ShortcutItems"].append(Shortcut(APP_LIVEVIEW));
        SignInWith(doc);
        // The document puts the group first and L second, so index 0 is the target and index 1 the
        // icon that is pulled.
        const QRect group = Desk()->GetShortcutIcons()[0]->geometry();
        bool popupTimerStarted = false;
        // The callback runs between the rest and the drop. The timer has to be read at that
        // moment, since the state after DragIcon returns is that of a finished drag.
        DragIcon(1, {group.center()}, true,
                 [&]() { popupTimerStarted = Desk()->GetGroupShowTimer()->isActive(); });
        QVERIFY(popupTimerStarted);
        QCOMPARE(Desk()->GetGroupShowTimer()->interval(), 300);
        // Under load the server may see a save of the state before the rest first: the test
        // waits for the save that holds the merge.
        auto merged = [this]() {
            const QList<Json::Value> lists = SavedShortcutLists();
            // Two icons have become one: the list shrinks from two entries to one, and the group
            // grows from one member to two.
            return !lists.isEmpty() && lists.last().size() == 1u && lists.last()[0]["subItems"].size() == 2u;
        };
        QTRY_VERIFY_WITH_TIMEOUT(merged(), kWaitMs);
    }

    // The reverse of the test above: here the group itself is pulled onto a plain shortcut. A
    // group may not become a member, so the dragged item shows the ban sign and both icons stay.
    void groupDraggedIsNotMerged()
    {
        Json::Value doc = Parse(R"({"Desktop":{"ShortcutItems":[
            {"className":"BORV.BQX.VirtualGroup","title":"Work","subItems":[
                {"className":"BORV.VTRY.App.Event.Instance"}]}]}})");
        doc["Desktop"]["ShortcutItems"].append(Shortcut(APP_LIVEVIEW));
        SignInWith(doc);
        const QRect target = Desk()->GetShortcutIcons()[1]->geometry();
        // The value -1 stands for "no drag icon seen", so a missing item is not mistaken for one
        // of the states.
        int status = -1;
        // The manager's drag item is asked for before the drop, while the drag is still running
        // and the item exists.
        DragIcon(0, {target.center()}, true, [&]() {
            auto *icon = qobject_cast<BorvDragIcon *>(m_main->manager->GetDragItem());
            status = icon ? int(icon->GetCurDragStatus()) : -1;
        });
        QCOMPARE(status, int(DRAG_STATUS_BAN));
        QCOMPARE(Desk()->GetShortcutIcons().size(), 2);
    }

    void dragInFromMainMenu()
    {
        SignInWithApps({APP_LIVEVIEW, APP_TIMELINE});
        QMimeData data;
        // The format's name alone marks where the drag comes from, its data is empty. The app type
        // travels beside it as decimal text.
        data.setData(QStringLiteral("DragShortcutFromMainMenu"), QByteArray());
        data.setData(QStringLiteral("ShortcutAppType"), QByteArray::number(int(APP_EVENT)));
        auto *dragIcon = new BorvDragIcon(m_main, 64);
        m_main->manager->SetDragMode(1);
        m_main->manager->SetDragItem(dragIcon);
        // Far to the right of the two icons, which stand in the first column, so the drag meets no
        // icon and the new shortcut goes to the end.
        const QPoint pos(600, 300);
        QDragEnterEvent enter(pos, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Entering already puts the new shortcut on the desktop, at index 2 behind L and T, and
        // that index becomes the one being dragged. The drop then confirms an icon that is already
        // there.
        QApplication::sendEvent(Desk(), &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(Desk()->GetShortcutIcons().size(), 3);
        AppIconBase *added = Desk()->GetShortcutIcons().last();
        QCOMPARE(int(added->GetAppType()), int(APP_EVENT));
        QCOMPARE(Desk()->GetDragIndex(), 2);
        QDragMoveEvent move(pos, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Desk(), &move);
        QVERIFY(move.isAccepted());
        // Up to the drop the new icon is a preview. The requests are given time to finish first,
        // so the empty log really means that entering and moving saved nothing.
        QVERIFY(WebApiIdle::Wait());
        QVERIFY(SavedShortcutLists().isEmpty());
        QDropEvent drop(pos, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Desk(), &drop);
        QVERIFY(drop.isAccepted());
        // No QDrag runs in this test, so the end of the drag, which normally brings the manager's
        // reset, is played by hand after the drop.
        m_main->manager->Reset();
        QTRY_VERIFY_WITH_TIMEOUT(SavedTypes() == (QList<int>{APP_LIVEVIEW, APP_TIMELINE, APP_EVENT}),
                                 kWaitMs);
    }

    void invalidAppShortcutsRemoved()
    {
        SignInWithApps({APP_LIVEVIEW, APP_EVENT, APP_TIMELINE});
        Json::Value data(Json::objectValue);
        // The status is keyed by the app's name, not by its number, so the name is looked up
        // through the factory.
        data["appsStatus"][BorvAppFactory::GetAppNameByType(APP_EVENT).toStdString()] = false;
        GlobalStore::GetAppsStatus()->UpdateAppStatus(data);
        // The slot is called directly in place of waiting for whatever signal normally leads to
        // it. It removes the shortcut of the app just switched off and leaves its neighbours in
        // order.
        WindowMgr::GetInstance()->SlotRemoveInvalidApp();
        // The status lives in the shared store, so it is switched on again for the tests that
        // follow. This comes before the checks because a failing check returns at once. The last
        // check also shows that the removed shortcut does not come back with the app.
        data["appsStatus"][BorvAppFactory::GetAppNameByType(APP_EVENT).toStdString()] = true;
        GlobalStore::GetAppsStatus()->UpdateAppStatus(data);
        QTRY_VERIFY_WITH_TIMEOUT(SavedTypes() == (QList<int>{APP_LIVEVIEW, APP_TIMELINE}), kWaitMs);
        QCOMPARE(Types(), (QList<int>{APP_LIVEVIEW, APP_TIMELINE}));
    }

    // Creator and group strip --------------------------------------------------------------

    // Three selected rows of an app's list make three shortcuts at the desktop's end and one save.
    void creatorPutsSelectedRowsOnTheDesktop()
    {
        SignInWithApps({APP_LIVEVIEW});
        // The creator finds out which app its shortcuts belong to without being told by the test:
        // the view it gets is inside a camera window, and the class name checked below is the
        // camera's.
        auto *window = new PlaceholderAppWindow(APP_CAMERA, 0, m_main->screen);
        auto *view = new QListView(window->GetContent());
        QStandardItemModel model;
        for (int id : {4, 5, 6, 7}) {
            auto *item = new QStandardItem(QStringLiteral("Cam %1").arg(id));
            // The id is kept in a role of its own, apart from the caption, because RowCreator
            // reads the two separately.
            item->setData(id, Qt::UserRole + 1);
            model.appendRow(item);
        }
        view->setModel(&model);
        view->setSelectionMode(QAbstractItemView::MultiSelection);
        // Picked out of row order on purpose. Rows 3, 0 and 2 carry the ids 7, 4 and 6, and the
        // check at the end expects exactly that order, so the shortcuts follow the selection and
        // not the list.
        for (int row : {3, 0, 2}) {
            view->selectionModel()->select(model.index(row, 0), QItemSelectionModel::Select);
        }
        // Fills in what depends on the row: title and item id. The class name and the description
        // checked further down are not set here, so they have to come from the base class.
        struct RowCreator : CustomShortcutCreator
        {
            using CustomShortcutCreator::CustomShortcutCreator;
            void GetListItemShortcutParam(Json::Value &json, const QModelIndex &index) override
            {
                json["title"] = index.data().toString().toStdString();
                json["param"]["itemId"] = index.data(Qt::UserRole + 1).toInt();
            }
        };
        auto *creator = new RowCreator(view);
        creator->SetAbstractItemView(view);
        creator->SlotAddListItemShortcut();
        // One save for three new shortcuts. A save per shortcut would leave three lists in the log
        // and the count would not hold.
        QTRY_VERIFY_WITH_TIMEOUT(SavedShortcutLists().size() == 1, kWaitMs);
        const Json::Value saved = SavedShortcutLists().first();
        QCOMPARE(saved.size(), 4u);
        QList<int> ids;
        // Index 0 is the live view shortcut that was there before; the new ones follow at 1 to 3.
        for (Json::ArrayIndex i = 1; i < saved.size(); ++i) {
            QCOMPARE(saved[i]["className"].asString(), BorvAppFactory::GetAppClassName(APP_CAMERA).toStdString());
            QCOMPARE(saved[i]["desc"].asString(), std::string("camera:ip_camera"));
            ids << saved[i]["param"]["itemId"].asInt();
        }
        QCOMPARE(ids, (QList<int>{7, 4, 6}));
        QCOMPARE(Desk()->GetShortcutIcons().size(), 4);
        // No selection: nothing made, nothing saved.
        view->clearSelection();
        creator->SlotAddListItemShortcut();
        creator->SlotAddCategItemShortcut();
        // Both slots have been called without a selection by now. Once the requests are done, the
        // log must still hold the one save from before.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(SavedShortcutLists().size(), 1);
        // Removed while the model, a local that the view inside the window shows, still exists.
        delete window;
    }

    void stripShowsValidMembersWithTheirBadges()
    {
        // Four saved members, of which the second is of an unknown app and the fourth is an Event
        // shortcut with a parameter of its own. The badges are sent after the sign-in but before
        // the strip opens, so the strip has to show states that were reported before its members
        // were on view.
        ShortcutGroupWidget *strip = OpenGroup(R"([{"className":"BORV.VTRY.App.Event.Instance"},
            {"className":"BORV.VTRY.App.Nothing.Instance"},
            {"className":"BORV.VTRY.App.Liveview.Instance"},
            {"className":"BORV.VTRY.App.Event.Instance","title":"Yard","param":{"itemId":2}}])",
                                              [] {
                                                  emit TaskQueueMgr::GetInstance()->SigSetBadgeNum(APP_EVENT, 5);
                                                  emit TaskQueueMgr::GetInstance()->SigSetBadgeWarning(APP_LIVEVIEW, true);
                                              });
        const QList<ShortcutIcon *> members = strip->GetMemberIcons();
        QCOMPARE(members.size(), 3);
        QCOMPARE(int(members[0]->GetAppType()), int(APP_EVENT));
        QCOMPARE(members[0]->GetBadgeNum(), 5);
        QVERIFY(members[1]->IsWarnBadge());
        // A list shortcut shows no badge of its app.
        QCOMPARE(members[2]->GetBadgeNum(), 0);
        // The strip's members announce themselves under a mark of their own, the one the desktop
        // refuses in groupWidgetDragRefused.
        QCOMPARE(members[0]->GetMimeType(), QStringLiteral("DragShortcutFromGroupWidget"));
        QVERIFY(Layer()->IsMaskShown());
        // Closed with the order unchanged: the member of an unknown app stays in the group.
        strip->SetVisible(false);
        QVERIFY(!Layer()->IsMaskShown());
        QCOMPARE(Group()->GetShortcutJsonParam()["subItems"].size(), 4u);
        // Written back after a change, the group keeps only what it shows.
        Group()->SlotClick();
        QTRY_VERIFY(strip->isVisible());
        // Swapping the first two members is the smallest change that makes the strip write its
        // members back. The unknown one is not among them, so four saved entries become three.
        strip->GetFlowLayout()->MoveItem(0, 1);
        strip->SetVisible(false);
        QCOMPARE(Group()->GetShortcutJsonParam()["subItems"].size(), 3u);
    }

    void renameSavesOnceOnClose()
    {
        ShortcutGroupWidget *strip = OpenGroup(R"([{"className":"BORV.VTRY.App.Event.Instance"}])");
        // The first showing puts the group's name in the empty field: that counts as a rename.
        strip->SetVisible(false);
        // This save has to be out of the way first. Left on its way, it would be counted as the
        // save of the rename below.
        QTRY_VERIFY_WITH_TIMEOUT(SavedShortcutLists().size() == 1, kWaitMs);
        Group()->SlotClick();
        QTRY_VERIFY(strip->isVisible());
        strip->GetNameField()->setText(QStringLiteral("Night shift"));
        // The icon follows at once; the list is saved when the strip closes.
        QCOMPARE(Group()->toolTip(), QStringLiteral("Night shift"));
        // The rename is on the icon by now, so a save made too early would have been sent already.
        // The count still has to be 1 after the requests have come to rest.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(SavedShortcutLists().size(), 1);
        strip->SetVisible(false);
        // Closing the strip is what sends the new name, and it sends it once: the count goes from
        // 1 to 2 whatever happened in the field meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(SavedShortcutLists().size() == 2, kWaitMs);
        QCOMPARE(SavedShortcutLists().last()[0]["title"].asString(), std::string("Night shift"));
        // Opened and closed again without a change: no further save.
        Group()->SlotClick();
        QTRY_VERIFY(strip->isVisible());
        strip->SetVisible(false);
        // Now the field already holds the group's name when the strip opens, so opening it no
        // longer counts as a change, unlike the first time.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(SavedShortcutLists().size(), 2);
    }

    void stripReorderZones_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("over");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QList<int>>("order");
        const int E = APP_EVENT, L = APP_LIVEVIEW, T = APP_TIMELINE, G = APP_LOG;
        // Starting from E, L, T, G, the right half means "behind the one below the pointer": E
        // goes behind T, giving L, T, E, G. The left half in the next row means "in front of it",
        // giving L, E, T, G.
        QTest::newRow("0 over the right half of 2") << 0 << 2 << "right" << QList<int>{L, T, E, G};
        QTest::newRow("0 over the left half of 2") << 0 << 2 << "left" << QList<int>{L, E, T, G};
        // Pulled backwards the halves mean the same: G lands in front of L here and behind it in
        // the next row.
        QTest::newRow("3 over the left half of 1") << 3 << 1 << "left" << QList<int>{E, G, L, T};
        QTest::newRow("3 over the right half of 1") << 3 << 1 << "right" << QList<int>{E, L, G, T};
        QTest::newRow("over itself") << 1 << 1 << "left" << QList<int>{E, L, T, G};
    }
    void stripReorderZones()
    {
        QFETCH(int, from);
        QFETCH(int, over);
        QFETCH(QString, zone);
        QFETCH(QList<int>, order);
        ShortcutGroupWidget *strip = OpenGroup(R"([{"className":"BORV.VTRY.App.Event.Instance"},
            {"className":"BORV.VTRY.App.Liveview.Instance"},{"className":"BORV.VTRY.App.Timeline.Instance"},
            {"className":"BORV.VTRY.App.Log.Instance"}])");
        // Taken before the drag starts, in the strip's coordinates, since the drag events are sent
        // to the strip and not to the member.
        const QRect target = InStrip(strip, strip->GetFlowIcons()[over]);
        // Five pixels inside the edge, clearly in one half of the member and away from the line
        // between the halves.
        const QPoint point = zone == QLatin1String("left") ? QPoint(target.left() + 5, target.center().y())
                                                           : QPoint(target.right() - 5, target.center().y());
        DragMember(strip, from, [&](const QMimeData *data) {
            SendMove(strip, point, data);
            QDropEvent drop(point, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(strip, &drop);
            // A failing check inside the lambda leaves the lambda and not the test. The failure is
            // recorded all the same, and the checks after the drag still run.
            QVERIFY(drop.isAccepted());
        });
        QCOMPARE(StripTypes(strip), order);
        strip->SetVisible(false);
        // The row that moves nothing gets its save too, because the first opening of a strip
        // counts as a rename (see renameSavesOnceOnClose). That makes the count 1 in all rows.
        QTRY_VERIFY_WITH_TIMEOUT(SavedShortcutLists().size() == 1, kWaitMs);
        const Json::Value items = SavedShortcutLists().last()[0]["subItems"];
        QList<int> saved;
        for (const Json::Value &item : items) {
            saved << int(BorvAppFactory::GetAppTypeByShortcutInfo(item));
        }
        QCOMPARE(saved, order);
    }

    void stripScrollBands()
    {
        // Nine equal members are more than the strip shows at once, so there is something to
        // scroll. The check that the maximum is above 0 guards the rest of the test, which would
        // prove nothing with a bar that cannot move.
        QString members = QStringLiteral("[");
        for (int i = 0; i < 9; ++i) {
            members += QStringLiteral("%1{\"className\":\"BORV.VTRY.App.Event.Instance\"}").arg(i ? "," : "");
        }
        ShortcutGroupWidget *strip = OpenGroup((members + QStringLiteral("]")).toUtf8());
        QCOMPARE(strip->GetMemberIcons().size(), 9);
        QScrollBar *bar = strip->GetScrollArea()->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QVERIFY(bar->maximum() > 0);
        // What can be scrolled is the part of the content that does not fit. The check also shows
        // that UpdateScrollBar, called in OpenGroup, worked with the final height of the content.
        QCOMPARE(bar->maximum(), strip->GetScrollArea()->widget()->height() - strip->GetScrollArea()->height());
        // The width of the bands comes from the skin, so the points are derived from it. Half a
        // band from the edge is inside the band for any skin.
        const int band = GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_SCROLL_AREA_RANGE);
        // The scroll area in the strip's coordinates, because the moves go to the strip.
        const QRect area(strip->GetScrollArea()->mapTo(strip, QPoint(0, 0)), strip->GetScrollArea()->size());
        DragMember(strip, 0, [&](const QMimeData *data) {
            // The bottom band scrolls down 20 pixels a tick; no member moves meanwhile.
            SendMove(strip, QPoint(area.center().x(), area.bottom() - band / 2), data);
            QVERIFY(strip->GetScrollTimer()->isActive());
            QCOMPARE(strip->GetScrollTimer()->interval(), 50);
            QVERIFY(!strip->IsScrollingUp());
            // The test plays the ticks itself. Nothing between the moves waits for the timer, so a
            // call is exactly one step and the position can be checked to the pixel.
            strip->SlotMoveScrollBar();
            // With less than 20 px to scroll, the first step already ends at the bottom, hence the
            // smaller of the two.
            QCOMPARE(bar->value(), qMin(20, bar->maximum()));
            QCOMPARE(strip->GetDragIndex(), 0);
            // The top band scrolls up, clamped at the top.
            SendMove(strip, QPoint(area.center().x(), area.top() + band / 2), data);
            QVERIFY(strip->IsScrollingUp());
            // The bar stands at 20 or less, so the first step up reaches 0 and the second has to
            // stay there and not go below it.
            strip->SlotMoveScrollBar();
            strip->SlotMoveScrollBar();
            QCOMPARE(bar->value(), 0);
            // Out of the bands the timer stops.
            SendMove(strip, area.center(), data);
            QVERIFY(!strip->GetScrollTimer()->isActive());
            QDropEvent drop(area.center(), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(strip, &drop);
        });
        // The timer must also be still after the drop, or the strip would go on scrolling with no
        // drag under way.
        QVERIFY(!strip->GetScrollTimer()->isActive());
    }

    void memberDraggedOutAndBack_data()
    {
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("members");
        QTest::newRow("out to the desktop") << false << 2;
        QTest::newRow("out and back in") << true << 2;
        QTest::newRow("the last member out") << false << 1;
    }
    void memberDraggedOutAndBack()
    {
        QFETCH(bool, back);
        QFETCH(int, members);
        // The member that is pulled is the last one in both documents. Its "extra" entry means
        // nothing to the desktop; it shows later that the JSON is passed on whole and not built
        // anew from the app type.
        ShortcutGroupWidget *strip =
            OpenGroup(members == 1 ? QByteArray(R"([{"className":"BORV.VTRY.App.Log.Instance","extra":7}])")
                                   : QByteArray(R"([{"className":"BORV.VTRY.App.Event.Instance"},
                                                    {"className":"BORV.VTRY.App.Log.Instance","extra":7}])"));
        const int index = members - 1;
        const QPoint inside = InStrip(strip, strip->GetFlowIcons()[index]).center();
        DragMember(strip, index, [&](const QMimeData *data) {
            SendMove(strip, inside, data);
            // The order is that of a real drag: a move inside the strip, then the leave. Leaving
            // is enough to make the member a desktop shortcut, which the add sign on the dragged
            // icon tells the user.
            QDragLeaveEvent leave;
            QApplication::sendEvent(strip, &leave);
            QVERIFY(strip->GetDraggedOut());
            auto *icon = qobject_cast<BorvDragIcon *>(m_main->manager->GetDragItem());
            QVERIFY(icon && icon->GetCurDragStatus() == DRAG_STATUS_ADD);
            if (back) {
                // Coming back undoes the leave: the strip takes the member in again and the drop
                // ends the drag inside it. Without this, the drag ends with no drop on the strip.
                QDragEnterEvent enter(inside, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(strip, &enter);
                QVERIFY(!strip->GetDraggedOut());
                QDropEvent drop(inside, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(strip, &drop);
            }
        });
        if (back) {
            // Nothing has changed hands: the strip has its members and the desktop its two icons,
            // the group and the timeline.
            QCOMPARE(strip->GetMemberIcons().size(), members);
            QCOMPARE(Desk()->GetShortcutIcons().size(), 2);
            return;
        }
        // The member is a desktop shortcut with the same JSON, saved at once.
        QTRY_VERIFY_WITH_TIMEOUT(!SavedShortcutLists().isEmpty(), kWaitMs);
        const Json::Value saved = SavedShortcutLists().last();
        // Refers into the copy held by saved, which lives to the end of the test. New shortcuts go
        // to the end of the list, so the last entry is the member that was pulled out.
        const Json::Value &last = saved[saved.size() - 1];
        QCOMPARE(last["className"].asString(), std::string("BORV.VTRY.App.Log.Instance"));
        QCOMPARE(last["extra"].asInt(), 7);
        QCOMPARE(strip->GetMemberIcons().size(), members - 1);
        if (members == 1) {
            // The group went with its last member.
            QTRY_COMPARE(Desk()->GetShortcutIcons().size(), 2);
            // Two icons again, but different ones: the group's place is taken by the timeline,
            // followed by the member that was pulled out.
            QVERIFY(!qobject_cast<ShortcutGroupIcon *>(Desk()->GetShortcutIcons()[0]));
            QVERIFY(strip->isHidden());
            QCOMPARE(saved.size(), 2u);
        } else {
            QCOMPARE(Group()->GetShortcutJsonParam()["subItems"].size(), 1u);
            // Group, timeline and the new shortcut, with the group down to one member in the same
            // save. The member is thus not lost or doubled between two saves.
            QCOMPARE(saved.size(), 3u);
            QCOMPARE(saved[0]["subItems"].size(), 1u);
        }
        // The carried icon waits for the clean-up, which deletes it once it is out of the strip.
        QCOMPARE(strip->GetKeptCount(), 1);
        QVERIFY(strip->GetCleanupTimer()->isActive());
        QCOMPARE(strip->GetCleanupTimer()->interval(), 10000);
        // Called directly in place of waiting for the ten seconds. The icon was kept until now
        // because it is the source of the drag and has to outlive it.
        strip->SlotDeleteUnusedShortcut();
        QCOMPARE(strip->GetKeptCount(), 0);
    }

    void removingTheLastMemberRemovesTheGroup()
    {
        ShortcutGroupWidget *strip = OpenGroup(R"([{"className":"BORV.VTRY.App.Event.Instance"},
            {"className":"BORV.VTRY.App.Log.Instance"}])");
        for (int left = 1; left >= 0; --left) {
            // The right click picks the icon that the remove slot then works on, as that slot
            // takes no argument. The two calls belong together in this order, and the member list
            // is asked for again each time because the first member changes.
            Desk()->SlotShortcutRightClicked(strip->GetMemberIcons().first(), QPoint(200, 200));
            Desk()->SlotRemoveAppShortcut();
            QCOMPARE(strip->GetMemberIcons().size(), left);
        }
        // Taking out the last member removes the group as well, so of the two icons the timeline
        // is left. Waited for, since the group does not have to be gone the moment the slot
        // returns.
        QTRY_VERIFY(Desk()->GetShortcutIcons().size() == 1);
        QVERIFY(strip->isHidden());
        // Saves with two entries may come first: the group with one member still stands in them.
        // The test waits for the newest list to hold just the timeline.
        QTRY_VERIFY_WITH_TIMEOUT(!SavedShortcutLists().isEmpty() && SavedShortcutLists().last().size() == 1u, kWaitMs);
        QCOMPARE(SavedShortcutLists().last()[0]["className"].asString(), BorvAppFactory::GetAppClassName(APP_TIMELINE).toStdString());
    }

    void groupWidgetDragRefused()
    {
        SignInWithApps({APP_LIVEVIEW});
        QMimeData data;
        // The mark of a strip member. A member reaches the desktop by leaving its strip, as in
        // memberDraggedOutAndBack, so the desktop itself does not accept the drag and puts no icon
        // of its own for it.
        data.setData(QStringLiteral("DragShortcutFromGroupWidget"), QByteArray());
        data.setData(QStringLiteral("ShortcutAppType"), QByteArray::number(int(APP_EVENT)));
        QDragEnterEvent enter(QPoint(300, 300), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Desk(), &enter);
        QVERIFY(!enter.isAccepted());
        QCOMPARE(Desk()->GetShortcutIcons().size(), 1);
    }

    void dragLeavesAndEndsElsewhere()
    {
        SignInWithApps({APP_LIVEVIEW, APP_TIMELINE, APP_EVENT});
        const QRect target = Desk()->GetShortcutIcons()[2]->geometry();
        // Plays a drag in which the order changes and the pointer then leaves the desktop. There
        // is no drop, and the drag reports that nobody took it.
        AppIconBase::SetDragRunner([&](QDrag *drag) -> Qt::DropAction {
            QDragEnterEvent enter(QPoint(60, 60), Qt::MoveAction, drag->mimeData(), Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(Desk(), &enter);
            const QPoint pos(target.center().x(), target.bottom() - 8);
            QDragMoveEvent move(pos, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Desk(), &move);
            // Stands for the rest running out: L moves behind E, so the order is T, E, L before
            // the pointer leaves. The leave must not undo it.
            Desk()->SlotStartDragMove();
            QDragLeaveEvent leave;
            QApplication::sendEvent(Desk(), &leave);
            return Qt::IgnoreAction;
        });
        PressAndPull(0);
        // The drag manager's reset after the drag ends the desktop's drag and saves the order.
        QTRY_VERIFY_WITH_TIMEOUT(SavedTypes() == (QList<int>{APP_TIMELINE, APP_EVENT, APP_LIVEVIEW}),
                                 kWaitMs);
        // The value -1 means that no icon is being dragged.
        QCOMPARE(Desk()->GetDragIndex(), -1);
    }

    // Context menu ------------------------------------------------------------------------

    void contextMenuByLaunchParams_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("shown");
        // A launch entry such as "camera:camera_preview" brings up the menu entry whose string key
        // is "camera_camera_preview": the colon becomes an underscore. The remove entry is there
        // in all rows.
        QTest::newRow("camera preview")
            << QByteArray(R"({"className":"BORV.VTRY.App.Event.Instance","title":"Cam","param":{},
                              "launchParams":{"camera:camera_preview":{"camId":3}}})")
            << QStringList{"camera_camera_preview", "desktop_remove_shortcut"};
        QTest::newRow("recording and player")
            << QByteArray(R"({"className":"BORV.VTRY.App.Event.Instance","title":"Cam","param":{},
                              "launchParams":{"menu:menu_recording":{},"event:event_player":{}}})")
            << QStringList{"menu_menu_recording", "event_event_player", "desktop_remove_shortcut"};
        // Being allowed to stand alone adds the entry for a new window on top of the one from the
        // launch parameters.
        QTest::newRow("custom allowed alone")
            << QByteArray(R"({"className":"BORV.VTRY.App.Event.Instance","title":"Cam","param":{},
                              "allowStandalone":true,"launchParams":{"snapshot:snapshot_editor":{}}})")
            << QStringList{"snapshot_snapshot_editor", "desktop_open_in_new_window",
                           "desktop_remove_shortcut"};
        // An array in place of an object names no launch targets. It has to be passed over without
        // adding an entry and without breaking the menu.
        QTest::newRow("launch params of another kind")
            << QByteArray(R"({"className":"BORV.VTRY.App.Event.Instance","title":"Cam","param":{},
                              "launchParams":[1,2]})")
            << QStringList{"desktop_remove_shortcut"};
    }
    void contextMenuByLaunchParams()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, shown);
        Json::Value doc(Json::objectValue);
        doc["Desktop"]["ShortcutItems"].append(Parse(json));
        SignInWith(doc);
        QCOMPARE(Desk()->GetShortcutIcons().size(), 1);
        Desk()->SlotShortcutRightClicked(Desk()->GetShortcutIcons()[0], QPoint(50, 50));
        // The first half guards against a menu that has not been made yet; asking a null pointer
        // whether it is visible would crash the test instead of failing it.
        QTRY_VERIFY(Desk()->GetContextMenu() && Desk()->GetContextMenu()->isVisible());
        QStringList visible;
        for (BorvAction *action : Desk()->GetContextMenu()->findChildren<BorvAction *>()) {
            // The menu keeps entries that do not apply and hides them, so finding an entry among
            // its children is not enough. The question is put relative to the menu and thus does
            // not depend on the windows around it.
            if (action->isVisibleTo(Desk()->GetContextMenu())) {
                visible << StringKey(action->GetStrId());
            }
        }
        // The row lists which entries show, not where they stand, so both lists are sorted before
        // they are compared.
        visible.sort();
        shown.sort();
        QCOMPARE(visible, shown);
        Desk()->GetContextMenu()->hide();
    }

    void groupMenuShowsOnlyRemove()
    {
        SignInWith(Parse(R"({"Desktop":{"ShortcutItems":[{"className":"BORV.BQX.VirtualGroup","title":"G",
            "subItems":[{"className":"BORV.VTRY.App.Event.Instance"}]}]}})"));
        Desk()->SlotShortcutRightClicked(Desk()->GetShortcutIcons()[0], QPoint(50, 50));
        QTRY_VERIFY(Desk()->GetContextMenu() && Desk()->GetContextMenu()->isVisible());
        int visible = 0;
        for (BorvAction *action : Desk()->GetContextMenu()->findChildren<BorvAction *>()) {
            if (action->isVisibleTo(Desk()->GetContextMenu())) {
                ++visible;
                // Compared entry by entry, so that an unexpected one is reported by its id and not
                // just by the count at the end.
                QCOMPARE(int(action->GetStrId()), int(StrTable::desktop_remove_shortcut));
            }
        }
        QCOMPARE(visible, 1);
        Desk()->SlotRemoveAppShortcut();
        QTRY_VERIFY_WITH_TIMEOUT(!SavedShortcutLists().isEmpty(), kWaitMs);
        // Removing the last shortcut saves an empty list. That differs from having no list at all,
        // which would bring the defaults back at the next sign-in.
        QCOMPARE(SavedShortcutLists().last().size(), 0u);
    }

    void openInNewWindowCarriesJsonOnly()
    {
        SignInWith(
            Parse(R"({"Desktop":{"ShortcutItems":[{"className":"BORV.VTRY.App.Event.Instance","title":"Cam",
            "param":{},"allowStandalone":true}]}})"));
        // Picks the icon that the slot below opens, in the same way as for the remove slot.
        Desk()->SlotShortcutRightClicked(Desk()->GetShortcutIcons()[0], QPoint(50, 50));
        Desk()->SlotOpenStandaloneApp();
        QCOMPARE(m_main->launches.size(), 1);
        QCOMPARE(m_main->launches[0].first, int(APP_EVENT));
        // The window gets the shortcut as JSON text beside the app's number, so parsing it back
        // has to give the title that was saved.
        QCOMPARE(Parse(m_main->launches[0].second.toUtf8())["title"].asString(), std::string("Cam"));
    }

    // Banners, lock panel, report bug -----------------------------------------------------

    void bannersBySession_data()
    {
        QTest::addColumn<bool>("beta");
        QTest::addColumn<bool>("dualAuth");
        QTest::newRow("plain") << false << false;
        QTest::newRow("beta") << true << false;
        QTest::newRow("dual authorisation") << false << true;
    }
    void bannersBySession()
    {
        QFETCH(bool, beta);
        QFETCH(bool, dualAuth);
        // Set before signing in, since the banners are shown or left hidden as part of the
        // sign-in.
        GlobalStore::GetSession()->SetVarData(QStringLiteral("IS_BETA"), beta);
        GlobalStore::GetSession()->SetVarData(QStringLiteral("IS_DUAL_AUTH"), dualAuth);
        SignInWithApps({APP_LIVEVIEW});
        QCOMPARE(Desk()->GetReportBugWidget()->isVisible(), beta);
        QCOMPARE(Desk()->GetDualAuthAlert()->isVisible(), dualAuth);
        if (beta) {
            QCOMPARE(Desk()->GetReportBugWidget()->GetReportUrl(),
                     GlobalStore::GetGlobalInfo()->GetReportUrl());
        }
        // The banner has its text even in the rows where it is hidden, so the link is checked and
        // followed in all three.
        QVERIFY(Desk()->GetDualAuthAlert()->GetHtml().contains(QStringLiteral("href=\"Logout\"")));
        Desk()->GetDualAuthAlert()->SlotLinkActivated(QStringLiteral("Logout"));
        // The value true says that the user asked for the sign-out. The dialog of this test just
        // notes the call, so the screen is told about the sign-out separately below.
        QCOMPARE(m_main->signOuts, QList<bool>{true});
        m_main->screen->NotifySignOut();
        QVERIFY(!Desk()->GetReportBugWidget()->isVisible() || beta);
        QVERIFY(!Desk()->GetDualAuthAlert()->isVisible());
        QVERIFY(Desk()->GetShortcutIcons().isEmpty());
    }

    void failoverBannerByUserClass_data()
    {
        QTest::addColumn<int>("priv");
        QTest::addColumn<bool>("link");
        QTest::newRow("administrator") << 1 << true;
        QTest::newRow("viewer") << 4 << false;
    }
    void failoverBannerByUserClass()
    {
        QFETCH(int, priv);
        QFETCH(bool, link);
        SignInWithApps({APP_LIVEVIEW});
        // The class changes after the sign-in, so the link has to follow the class in force when
        // the server list arrives and not the one the desktop was started with.
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(priv));
        QVERIFY(Control("/__sim/stores/crv", R"({"update":{"id":3,"failoverStatus":1}})"));
        GlobalStore::GetGlobalInfo()->SetUid(1024);
        // Listening starts before the list is asked for, so the signal cannot slip through between
        // the two.
        QSignalSpy loaded(GlobalStore::GetServerList(), &BorvServerList::SigServerLoadDone);
        GlobalStore::GetServerList()->LoadServerList();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kWaitMs);
        // The signal's argument tells whether the list was loaded. Without this check a failed
        // load would look like a banner that does not show.
        QVERIFY(loaded.at(0).at(0).toBool());
        QCOMPARE(GlobalStore::GetServerList()->GetInProgRecCrvCnt(), 1);
        QVERIFY(Desk()->GetFailoverAlert()->isVisible());
        QCOMPARE(Desk()->GetFailoverAlert()->GetHtml().contains(QStringLiteral("href=\"CMS_failover\"")),
                 link);
        // The same server goes back to normal, and a second load has to take the banner away
        // again; it is not enough that it comes.
        QVERIFY(Control("/__sim/stores/crv", R"({"update":{"id":3,"failoverStatus":0}})"));
        GlobalStore::GetServerList()->LoadServerList();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, kWaitMs);
        QVERIFY(!Desk()->GetFailoverAlert()->isVisible());
        // The server list belongs to the shared store and would take the simulator's servers into
        // the tests that follow.
        GlobalStore::GetServerList()->Reset();
    }

    void bannerHeight_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("height");
        QTest::newRow("one line") << 3 << 28;
        // Four hundred words need far more than two lines at a width of 600, so 56 = 2 * 28 also
        // shows that the height stops growing at two lines.
        QTest::newRow("two lines") << 400 << 56;
    }
    void bannerHeight()
    {
        QFETCH(int, words);
        QFETCH(int, height);
        // Declared before the banner, which is its child on the stack. The banner is destroyed
        // first and takes itself off the parent; the other way round the parent would delete a
        // local variable.
        QWidget parent;
        parent.resize(600, 300);
        parent.show();
        DesktopAlertWidget banner(&parent, true);
        banner.resize(600, 28);
        banner.SetText(QStringLiteral("<b>word</b> ").repeated(words));
        QCOMPARE(banner.height(), height);
        // The parent's resize recomputes it.
        parent.resize(100000, 300);
        // At this width even the long text fits on one line. The banner itself is not touched, so
        // the new height has to come from its following the parent. The short text stays at 28 in
        // any case.
        QTRY_COMPARE(banner.height(), 28);
    }

    void closedBannerStaysHidden()
    {
        QWidget parent;
        parent.resize(600, 300);
        parent.show();
        DesktopAlertWidget banner(&parent, true);
        banner.SetVisible(true);
        QVERIFY(banner.isVisible());
        // Asks the user before closing. The call returns while the message box is still open,
        // which is why the test can look for its buttons afterwards.
        banner.SlotWarnClosed();
        QList<QPushButton *> buttons = MsgBoxButtons();
        QVERIFY(!buttons.isEmpty());
        // The first button is the one that agrees. Until it is pressed, the banner does not count
        // as closed by the user.
        buttons.first()->click();
        QTRY_VERIFY(banner.IsClosedByUser());
        // Goes through the banner's own SetVisible, which heeds the user's choice and leaves the
        // banner hidden until Reset forgets that choice.
        banner.SetVisible(true);
        QVERIFY(!banner.isVisible());
        banner.Reset();
        banner.SetVisible(true);
        QVERIFY(banner.isVisible());
    }

    void lockPanelTexts_data()
    {
        QTest::addColumn<int>("priv");
        QTest::addColumn<bool>("standalone");
        QTest::addColumn<bool>("cmsLink");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("failoverReason");  // -1: not failed over
        QTest::addColumn<QString>("text");        // what the body says, when not empty
        QTest::newRow("administrator") << 1 << false << true << "LOGOUT" << -1 << QString();
        QTest::newRow("viewer") << 4 << false << false << "LOGOUT" << -1 << QString();
        QTest::newRow("one app alone") << 1 << true << false << "CLOSE" << -1 << QString();
        // A paired recording server that is failed over: the failover text (with the reason of the
        // reason table where the text names one) and the warning icon, no link into the app.
        const QString failedOver = QStringLiteral("The server is failed over. Please check the issue as soon as possible.");
        // The two failover rows differ in reason and user class and still give the same text
        // without a link: the failover state comes before the class, which would give the
        // administrator a link otherwise.
        QTest::newRow("failed over, volume crashed") << 1 << false << false << "LOGOUT" << 2 << failedOver;
        QTest::newRow("failed over by hand, viewer") << 4 << false << false << "LOGOUT" << 4 << failedOver;
    }
    void lockPanelTexts()
    {
        QFETCH(int, priv);
        QFETCH(bool, standalone);
        QFETCH(bool, cmsLink);
        QFETCH(QString, action);
        QFETCH(int, failoverReason);
        QFETCH(QString, text);
        CMSInfo *cms = CMSInfo::GetInstance();
        // The rows without failover leave the shared status as it is; the others let the simulator
        // report it, so the panel gets it by the same path as in use.
        if (failoverReason >= 0) {
            const QByteArray body = QStringLiteral(R"({"central_mode": 2, "central_failover_status": 1, )"
                                                   R"("central_failover_reason": %1})")
                                        .arg(failoverReason)
                                        .toUtf8();
            QVERIFY(Control("/__sim/desktop/cms", body));
            // Connected before the refresh, so that wait sees the change the refresh brings.
            // Waiting keeps the event loop running, which the reply needs.
            QSignalSpy changed(cms, &CMSInfo::SigCmsStatusChanged);
            cms->Refresh();
            QVERIFY(changed.wait(kWaitMs));
            QVERIFY(cms->IsCmsRecServer());
            QCOMPARE(cms->GetFailoverReason(), failoverReason);
        }
        // Puts the shared status back on whatever way the test is left. A failing check returns at
        // once, so a plain call at the end would be skipped and the next test would find a
        // failed-over server.
        struct Forget
        {
            CMSInfo *cms;
            ~Forget() { cms->Reset(); }
        } forget{cms};
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(priv));
        // The panel decides between signing out and closing while it is being built. The store
        // needs the value just for that moment and gets it back right after the constructor,
        // before a check can leave the test.
        GlobalStore::GetGlobalInfo()->SetStandaloneAppType(standalone ? APP_EVENT : APP_INVALID);
        CmsRecServerLockWidget panel(m_main);
        GlobalStore::GetGlobalInfo()->SetStandaloneAppType(APP_INVALID);
        if (!text.isEmpty()) {
            QCOMPARE(panel.GetBodyText(), text);
        }
        // A place left unfilled in the translated text would show up as "{0}".
        QVERIFY(!panel.GetBodyText().contains(QStringLiteral("{0}")));
        QCOMPARE(panel.GetIconPath().contains(QStringLiteral("warn")), failoverReason >= 0);
        QCOMPARE(panel.GetBodyText().contains(QStringLiteral("href=\"CMS\"")), cmsLink);
        QVERIFY(panel.GetActionText().contains(QStringLiteral("href=\"%1\"").arg(action)));
        QVERIFY(!panel.GetTitleText().isEmpty());
        // The row with one app alone has a close link instead, so there is no sign-out to follow.
        if (action == QLatin1String("LOGOUT")) {
            panel.SlotLinkActivated(action);
            // The value false sets this sign-out apart from the one the dual-authorisation banner
            // asks for.
            QCOMPARE(m_main->signOuts, QList<bool>{false});
        }
    }

    void reportUrlSchemes_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://feedback.example/report?x=1" << true;
        QTest::newRow("http") << "http://feedback.example/report" << true;
        // Addresses of other kinds than http and https must not reach the system, where they could
        // open a local file or run a script.
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void reportUrlSchemes()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        UrlCatcher catcher;
        // The refused kinds are caught too. If the button let one through, it would end up in the
        // catcher and fail the count, and not start a program on the machine that runs the test.
        for (const char *scheme : {"http", "https", "file", "javascript"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "Open");
        }
        ReportBugWidget button(nullptr);
        button.SetReportUrl(url);
        button.click();
        // Taken back before the checks, which may return early: the catcher is a local, and a
        // handler left behind would call an object that is gone.
        for (const char *scheme : {"http", "https", "file", "javascript"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
        QCOMPARE(catcher.opened.size(), opened ? 1 : 0);
        if (opened) {
            // The whole address is compared, so the query of the first row has to arrive
            // unchanged.
            QCOMPARE(catcher.opened[0], QUrl(url));
        }
    }

    // Custom icons ------------------------------------------------------------------------

    void customIcons_data()
    {
        // A row gives the picture's address, the user's right to it, the request that should
        // result, and which of three pictures ends up on the icon: the one asked for, the error
        // picture, or the app's own.
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("hasPriv");
        QTest::addColumn<QString>("requested");  // path the simulator must see, empty: nothing asked
        QTest::addColumn<QString>("result");     // "custom", "error", "app"
        QTest::newRow("inline jpeg") << "data:image/jpeg;base64," +
                                            QString::fromLatin1(PngBytes("JPG").toBase64())
                                     << true << ""
                                     << "custom";
        // The picture is a valid one, yet the png prefix is not taken off, so its data cannot be
        // read and the error picture shows.
        QTest::newRow("inline png keeps prefix")
            << "data:image/png;base64," + QString::fromLatin1(PngBytes("PNG").toBase64()) << true << ""
            << "error";
        QTest::newRow("fetched") << QString::fromLatin1(kIcons) + "a.png" << true
                                 << QString::fromLatin1(kIcons) + "a.png"
                                 << "custom";
        // The server answers, but what it sends is no picture: the error picture. In the next row
        // the fetch itself fails, and then the app's own icon stays.
        QTest::newRow("fetched no image") << QString::fromLatin1(kIcons) + "broken.png" << true
                                          << QString::fromLatin1(kIcons) + "broken.png"
                                          << "error";
        QTest::newRow("fetch fails") << QString::fromLatin1(kIcons) + "missing.png" << true
                                     << QString::fromLatin1(kIcons) + "missing.png"
                                     << "app";
        // Put straight behind the server's address this would read host:port@other/x.png, and a
        // URL parser takes what stands before the @ as user name and password. The request would
        // go to the other host.
        QTest::newRow("other host") << "@127.0.0.2/x.png" << true << ""
                                    << "error";
        QTest::newRow("scheme-relative") << "//127.0.0.2/x.png" << true << ""
                                         << "error";
        // The path is one that works in an earlier row, so the refusal comes from the missing
        // right alone.
        QTest::newRow("no privilege") << QString::fromLatin1(kIcons) + "a.png" << false << ""
                                      << "error";
    }
    void customIcons()
    {
        QFETCH(QString, icon);
        QFETCH(bool, hasPriv);
        QFETCH(QString, requested);
        QFETCH(QString, result);
        // Starts as an Event shortcut, so the app's own icon is there to fall back on. The fields
        // below turn it into a custom shortcut with a picture.
        Json::Value json = Shortcut(APP_EVENT);
        json["title"] = "Lobby";
        json["icon"] = icon.toStdString();
        json["param"]["blIconPathInModule"] = false;
        json["param"]["blHasPriv"] = hasPriv;
        json["param"]["iconError"]["SZ_1X"] = "/x/user/icon_shortcut_user_error.png";
        ShortcutIcon shortcut(nullptr, APP_EVENT, nullptr, json, false);
        auto *image = shortcut.findChild<AppIconImage *>();
        QVERIFY(image);
        // The fetch is the icon's own reply: made at construction, gone once its answer is read.
        if (!requested.isEmpty()) {
            // First the request has to show in the log, then the reply has to go. Only after the
            // second step is the icon's picture final and worth comparing.
            QTRY_VERIFY_WITH_TIMEOUT(Requested(requested), kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(!shortcut.findChild<QNetworkReply *>(), kWaitMs);
        } else {
            // Since the fetch starts in the constructor, a missing reply right after it means that
            // none was started. The log is asked as well: the icon folder covers the row without
            // the right, and the bare file name the two rows with another host.
            QVERIFY(!shortcut.findChild<QNetworkReply *>());
            QVERIFY(!Requested(QString::fromLatin1(kIcons)));
            QVERIFY(!Requested(QStringLiteral("/x.png")));
        }
        if (result == QLatin1String("app")) {
            QVERIFY(!image->HasCustomImage());
        } else if (result == QLatin1String("custom")) {
            QTRY_VERIFY(image->HasCustomImage());
            QVERIFY(image->GetCustomImage().width() > 1);
        } else {
            QVERIFY(image->HasCustomImage());
            // There is a picture, but not the red one from the row. For the inline png this shows
            // that its data was not used.
            QVERIFY(image->GetCustomImage() != QImage::fromData(PngBytes("PNG")));
        }
    }

    void iconUrlResolution_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "/a/b.png"
                               << "http://10.0.0.1:5000/a/b.png";
        // An empty address means "refused": the caller gets nothing to fetch.
        QTest::newRow("user info") << "@evil.example/x"
                                   << "";
        QTest::newRow("scheme relative") << "//evil.example/x"
                                         << "";
        // Without a slash in front, the text would run into the port number of the server's
        // address.
        QTest::newRow("no slash") << "x.png"
                                  << "";
        // One slash in front makes all the rest a path on the own server, even if it looks like an
        // address. It is strange but stays on the same host, so it is let through.
        QTest::newRow("absolute") << "/http://evil.example/x"
                                  << "http://10.0.0.1:5000/http://evil.example/x";
    }
    void iconUrlResolution()
    {
        QFETCH(QString, path);
        QFETCH(QString, url);
        QCOMPARE(ShortcutIcon::ResolveIconUrl(QStringLiteral("http://10.0.0.1:5000"), path).toString(), url);
    }

    void customCaption_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plain title") << QByteArray(R"({"title":"Lobby","param":{}})") << "Lobby";
        // The place {0} takes the text that the string key stands for, here
        // "vtry_common:category".
        QTest::newRow("entry") << QByteArray(R"({"title":"{0}","param":{"blCategItem":true,
                                   "categInfo":{"entryValLocalStr":"vtry_common:category"}}})")
                               << "Category";
        // With no entry named, {0} falls back to "Category", and {1} takes the text of the type:
        // "{0}-{1}" becomes "Category-Close".
        QTest::newRow("type") << QByteArray(R"({"title":"{0}-{1}","param":{"blCategItem":true,
                                  "categInfo":{"typeLocalStr":"vtry_common:close"}}})")
                              << "Category-Close";
    }
    void customCaption()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, caption);
        ShortcutIcon shortcut(nullptr, APP_EVENT, nullptr, Parse(json), false);
        // None of these documents has a class name; title and parameters are enough to make the
        // shortcut a custom one.
        QVERIFY(shortcut.IsCustomShortcut());
        QCOMPARE(shortcut.findChild<TwoLineLabel *>()->GetText(), caption);
    }

    // Drag-and-drop manager ---------------------------------------------------------------

    void dragManager()
    {
        DragDropManager *manager = m_main->manager;
        QSignalSpy deleting(manager, &DragDropManager::SigBeforeDragItemDelete);
        // With no item there is nothing to announce, so deleting must stay silent.
        manager->DeleteDragItem();
        QCOMPARE(deleting.count(), 0);

        // Watched through a QPointer, which turns null when the item is deleted. A plain pointer
        // would not show that.
        QPointer<TestDragItem> item = new TestDragItem(m_main);
        manager->SetDragItem(item);
        // Setting the item it already holds must not count as a replacement, or the manager would
        // delete the very item it is to keep.
        manager->SetDragItem(item);
        QCOMPARE(deleting.count(), 0);
        QCOMPARE(manager->GetDragItem(), item.data());

        // Mode 0 marks the item invalid on entering the bare main dialog.
        QMimeData data;
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        manager->HandleDragEnterEvent(&enter);
        QCOMPARE(int(item->GetCurDragStatus()), int(DRAG_STATUS_BAN));
        manager->SetDragItemValid(true);
        QCOMPARE(int(item->GetCurDragStatus()), int(DRAG_STATUS_NORMAL));
        manager->Reset();
        QCOMPARE(deleting.count(), 1);
        // The signal comes during Reset, while the deletion may follow from the event loop.
        // Receivers can thus still use the item when they are told.
        QTRY_VERIFY(!item);

        // An item held elsewhere is forgotten but not deleted.
        QWidget other;
        QPointer<TestDragItem> kept = new TestDragItem(&other);
        manager->SetDragItem(kept);
        // Set once more after the item was handed over, so that its parent is certainly not the
        // main dialog when the manager comes to delete it.
        kept->setParent(&other);
        manager->DeleteDragItem();
        // Carries out deletions that were put off. Without this, the item would still be there in
        // the next line even if the manager had scheduled it for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kept);
        QVERIFY(!manager->GetDragItem());

        QDragMoveEvent move(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The manager has no item any more, so the move belongs to no drag it knows and is not
        // accepted.
        manager->HandleDragMoveEvent(&move);
        QVERIFY(!move.isAccepted());
    }

    void externFileDropRefused()
    {
        QTemporaryFile file;
        // Opening creates the file on disk, so the address below names a file that really exists
        // and the refusal is not due to a missing one.
        QVERIFY(file.open());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file.fileName())});
        DragDropManager *manager = m_main->manager;
        QSignalSpy started(manager, &DragDropManager::SigExternDragStarted);
        QSignalSpy ended(manager, &DragDropManager::SigExternDragEnded);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Files in the data and no item of the manager's own make this a drag from outside. It is
        // announced once on entering.
        manager->HandleDragEnterEvent(&enter);
        QCOMPARE(started.count(), 1);
        QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        manager->HandleDropEvent(&drop);
        // Refused, and still ended properly: the end has to be announced for a refused drop too,
        // or receivers would go on waiting for a drag that is over.
        QVERIFY(!drop.isAccepted());
        QCOMPARE(ended.count(), 1);
        QVERIFY(!manager->IsExternDrag());
    }

    // Desktop layer -----------------------------------------------------------------------

    void wallpaperModes_data()
    {
        QTest::addColumn<QString>("pos");
        QTest::addColumn<qreal>("pictureDpr");
        QTest::addColumn<QRect>("covered");  // canvas area painted with the picture
        // The picture of 10 by 10 stands in the middle of the 100 by 50 canvas: (100 - 10) / 2 =
        // 45 and (50 - 10) / 2 = 20.
        QTest::newRow("center") << "center" << 1.0 << QRect(45, 20, 10, 10);
        QTest::newRow("unknown like center") << "middle" << 1.0 << QRect(45, 20, 10, 10);
        QTest::newRow("stretch") << "stretch" << 1.0 << QRect(0, 0, 100, 50);
        // The smaller of the factors 100 / 10 and 50 / 10 applies, so the picture grows to 50 by
        // 50 and leaves (100 - 50) / 2 = 25 px of background on either side.
        QTest::newRow("fit") << "fit" << 1.0 << QRect(25, 0, 50, 50);
        // The larger factor, 10, makes it 100 by 100. That covers the canvas, and what stands out
        // above and below is cut off.
        QTest::newRow("fill") << "fill" << 1.0 << QRect(0, 0, 100, 50);
        QTest::newRow("tile") << "tile" << 1.0 << QRect(0, 0, 100, 50);
        // At a ratio of 2 the picture counts as 5 by 5. The middle falls on 47.5 and 22.5, and the
        // halves are dropped: 47 and 22.
        QTest::newRow("center dpr 2") << "center" << 2.0 << QRect(47, 22, 5, 5);
    }
    void wallpaperModes()
    {
        QFETCH(QString, pos);
        QFETCH(qreal, pictureDpr);
        QFETCH(QRect, covered);
        QPixmap picture(10, 10);
        picture.fill(Qt::red);
        picture.setDevicePixelRatio(pictureDpr);
        QPixmap canvas(100, 50);
        DesktopLayer::PaintWallpaper(canvas, Qt::blue, picture, pos, true);
        const QImage image = canvas.toImage();
        // Checks the whole canvas, outside the covered area as well. Both colours are flat, so
        // scaling leaves no mixed pixels and an exact comparison works.
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 100; ++x) {
                const QColor expected = covered.contains(x, y) ? QColor(Qt::red) : QColor(Qt::blue);
                if (image.pixelColor(x, y) != expected) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
                }
            }
        }
    }

    void layerLook()
    {
        DesktopLayer layer(nullptr, true);
        layer.resize(40, 20);
        layer.show();
        // Remembered rather than written into the test, so the check for its return further down
        // holds for any default.
        const QColor defaultColor = layer.GetBgColor();
        layer.SlotEnableCustColor(true, QString(), QStringLiteral("#102030"));
        QCOMPARE(layer.GetBgColor(), QColor(QStringLiteral("#102030")));
        // A custom colour without custom wallpaper shows the plain colour.
        QCOMPARE(layer.GetCanvas().toImage().pixelColor(10, 10), QColor(QStringLiteral("#102030")));
        // Text that is no colour leaves the current one in place and does not turn the background
        // black or back to the default.
        layer.SlotChangeBgColor(QStringLiteral("no colour"));
        QCOMPARE(layer.GetBgColor(), QColor(QStringLiteral("#102030")));
        // Switched off, the setting no longer counts, even though the same colour is passed along.
        layer.SlotEnableCustColor(false, QString(), QStringLiteral("#102030"));
        QCOMPARE(layer.GetBgColor(), defaultColor);
        layer.SlotChangeWallpaperPos(QStringLiteral("tile"));
        // The position belongs to a custom wallpaper. The default picture is in use here, so it
        // keeps filling the layer.
        QCOMPARE(layer.GetWallpaperPos(), QStringLiteral("fill"));
    }

    void watermarkRequest()
    {
        // Holds the characters that have a meaning in a query. Pasted in as it is, the & would
        // start a second parameter and the # would cut off the rest; escaped properly, the server
        // gets one parameter with the full text, as the two checks on the query show.
        GlobalStore::GetGlobalInfo()->SetVntVersion(QStringLiteral("9.1 & x=#y"));
        DesktopLayer layer(nullptr, true);
        layer.resize(300, 200);
        layer.NotifySignInDone();
        QTRY_VERIFY_WITH_TIMEOUT(!layer.GetWatermark().isNull(), kWaitMs);
        Json::Value entry;
        // Goes through the whole log and keeps the newest request for the logo, in case there was
        // more than one.
        for (const Json::Value &logged : m_sim.Log()) {
            if (QString::fromStdString(logged["path"].asString())
                    .endsWith(QStringLiteral("watermark_logo.png"))) {
                entry = logged;
            }
        }
        QCOMPARE(entry["path"].asString(),
                 std::string("/webman/3rdparty/Vantory/resources/images/1x/desktop/watermark_logo.png"));
        QCOMPARE(entry["query"]["v"].asString(), std::string("9.1 & x=#y"));
        QCOMPARE(entry["query"].size(), 1u);
        // A custom wallpaper hides the logo; turning it off brings the default picture back.
        layer.SlotEnableCustWallpaper(true, QPixmap(), QStringLiteral("center"));
        QVERIFY(layer.IsCustomWallpaper());
        layer.SlotEnableCustWallpaper(false, QPixmap(), QStringLiteral("center"));
        // The position passed along is ignored when the custom wallpaper is switched off: it
        // returns to that of the default picture.
        QCOMPARE(layer.GetWallpaperPos(), QStringLiteral("fill"));
    }

    // The server's logo in the bottom-right corner moves up above the banners along the bottom
    // edge (the failover banner's close button sits there) and back down when they go.
    void watermarkKeepsClearOfTheBanners()
    {
        SignInWith(Json::Value(Json::objectValue));
        DesktopLayer *layer = m_main->screen->GetDesktopLayer();
        layer->NotifySignInDone();
        QTRY_VERIFY_WITH_TIMEOUT(!layer->GetWatermark().isNull(), kWaitMs);
        const QRect alone = layer->GetWatermarkRect();
        // QRect::bottom is the last row inside the rectangle, so height() - 1 means flush with the
        // lower edge.
        QCOMPARE(alone.bottom(), layer->height() - 1);
        DesktopAlertWidget *banner = Desk()->GetFailoverAlert();
        banner->SetText(QStringLiteral("Some recording servers were failed over."));
        banner->SetVisible(true);
        QTRY_VERIFY(banner->isVisible() && banner->height() > 0);
        // Brought into the layer's coordinates, in which the logo's rectangle is given. Comparing
        // the two directly would set different origins against each other.
        const QRect bannerRect(banner->mapTo(layer, QPoint(0, 0)), banner->size());
        QTRY_VERIFY2(!layer->GetWatermarkRect().intersects(bannerRect),
                     qPrintable(QStringLiteral("logo bottom %1, banner top %2")
                                    .arg(layer->GetWatermarkRect().bottom())
                                    .arg(bannerRect.top())));
        // The logo stands right on the banner. With a layer 560 high and a banner of 28 at its
        // lower edge, the banner starts at row 532 and the logo ends at 531 instead of 559.
        QCOMPARE(layer->GetWatermarkRect().bottom(), bannerRect.top() - 1);
        banner->SetVisible(false);
        QTRY_COMPARE(layer->GetWatermarkRect(), alone);
    }

    void highlighterRepaintsOnChange()
    {
        DesktopHighlighter frame(nullptr);
        frame.resize(50, 40);
        frame.SetHighlight(true);
        QImage image(50, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Drawn without the window background, so pixels the frame does not paint stay transparent
        // and can be told from painted ones.
        frame.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(image.pixelColor(0, 20), QColor(QStringLiteral("#DFC53D")));
        // The frame covers the columns 0 to 5, six pixels, and column 6 is already free. The last
        // check takes the far corner, where a frame drawn one pixel short would show.
        QCOMPARE(image.pixelColor(5, 20), QColor(QStringLiteral("#DFC53D")));
        QCOMPARE(image.pixelColor(6, 20).alpha(), 0);
        QCOMPARE(image.pixelColor(49, 39), QColor(QStringLiteral("#DFC53D")));
    }

private:
    // Asked from the screen on each call and not kept, because init makes a new screen for each
    // test and row.
    DesktopBase *Desk() const { return m_main->screen->GetDesktop(); }

    DesktopLayer *Layer() const { return m_main->screen->GetDesktopLayer(); }
    // The first group on the desktop, or null when there is none, which OpenGroup tests for.
    // Looked up anew each time, since a group goes away with its last member.
    ShortcutGroupIcon *Group() const
    {
        for (AppIconBase *icon : Desk()->GetShortcutIcons()) {
            if (auto *group = qobject_cast<ShortcutGroupIcon *>(icon)) {
                return group;
            }
        }
        return nullptr;
    }
    // Signs in with one group of the members (a JSON array) and a timeline shortcut after it, and
    // opens the group's strip by a click on its icon (after beforeOpen).
    ShortcutGroupWidget *OpenGroup(const QByteArray &members, std::function<void()> beforeOpen = {})
    {
        Json::Value doc(Json::objectValue);
        Json::Value group = Parse(R"({"className":"BORV.BQX.VirtualGroup","title":"Work"})");
        group["subItems"] = Parse(members);
        doc["Desktop"]["ShortcutItems"].append(group);
        doc["Desktop"]["ShortcutItems"].append(Shortcut(APP_TIMELINE));
        SignInWith(doc);
        if (beforeOpen) {
            // The sign-in is done and the strip still closed at this point, so what happens here
            // reaches the strip before its first showing.
            beforeOpen();
        }
        ShortcutGroupWidget *strip = Desk()->GetGroupWidget();
        // Without a group there is nothing to click. The strip is handed back unopened, and the
        // test fails at its own checks and not on a null pointer.
        if (!Group()) {
            return strip;
        }
        Group()->SlotClick();
        // From here the steps build on each other: the layout places the members at once, the
        // content takes its size from the layout, and the scroll bar its range from the content.
        // The tests then read final positions.
        strip->GetFlowLayout()->SetAnimationDisabled(true);
        strip->GetFlowLayout()->activate();
        strip->GetScrollArea()->widget()->adjustSize();
        strip->UpdateScrollBar();
        return strip;
    }
    // Where an icon stands as seen from the strip. The icon sits deeper, inside the scroll area,
    // so its own geometry would be relative to another widget.
    static QRect InStrip(ShortcutGroupWidget *strip, QWidget *icon)
    {
        return QRect(icon->mapTo(strip, QPoint(0, 0)), icon->size());
    }
    // The members in the order the layout shows them, which is what a reordering drag changes.
    static QList<int> StripTypes(ShortcutGroupWidget *strip)
    {
        QList<int> types;
        for (AppIconBase *icon : strip->GetFlowIcons()) {
            types << int(icon->GetAppType());
        }
        return types;
    }
    static void SendMove(QWidget *target, const QPoint &point, const QMimeData *data)
    {
        QDragMoveEvent move(point, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    // Pulls the strip's member at index as the user does; during the drag (entered into the
    // strip at the member) the steps run, then the drag ends.
    void DragMember(ShortcutGroupWidget *strip, int index, std::function<void(const QMimeData *)> steps)
    {
        // The runner stands in for the blocking part of a drag, so everything up to the drag's end
        // has happened when this function returns. The steps see the data the member really put
        // into its drag.
        AppIconBase *icon = strip->GetFlowIcons()[index];
        const QPoint at = InStrip(strip, icon).center();
        AppIconBase::SetDragRunner([&](QDrag *drag) -> Qt::DropAction {
            QDragEnterEvent enter(at, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(strip, &enter);
            // If the strip refuses its own member, the steps are not played, since they assume a
            // drag that has entered.
            if (enter.isAccepted()) {
                steps(drag->mimeData());
            }
            return Qt::MoveAction;
        });
        // Press and move lie 20 px apart in both directions, enough to count as the start of a
        // drag and not as a click. The move names no button as its cause but the left one as held
        // down.
        QTest::mousePress(icon, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        QMouseEvent move(QEvent::MouseMove, QPoint(60, 60), icon->mapToGlobal(QPoint(60, 60)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(icon, &move);
        // The runner refers to locals of this function, so it has to go before they do.
        AppIconBase::SetDragRunner({});
    }

    void SignInWith(const Json::Value &document)
    {
        // The document has to be in place first, because the desktop reads its shortcuts when it
        // is told of the sign-in.
        UserSettingMgr::GetInstance()->SetUserSetting(document);
        m_main->screen->NotifySignInDone();
        // Icons would otherwise glide to their places, and the tests would aim their drags at
        // positions that are still changing. Setting the same geometry again lays them out at
        // once.
        Desk()->GetShortcutLayout()->SetAnimationDisabled(true);
        Desk()->GetShortcutLayout()->setGeometry(Desk()->GetShortcutLayout()->geometry());
        QCoreApplication::processEvents();
        // Deferred deletions are not carried out by processEvents here, so they are sent on their
        // own. Icons replaced during the sign-in are thus gone before a test looks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void SignInWithApps(const QList<BORV_APP> &types)
    {
        Json::Value doc(Json::objectValue);
        // Makes the list exist even without any types, so that the desktop shows what was saved
        // and not its defaults.
        doc["Desktop"]["ShortcutItems"] = Json::Value(Json::arrayValue);
        for (BORV_APP type : types) {
            doc["Desktop"]["ShortcutItems"].append(Shortcut(type));
        }
        SignInWith(doc);
        // An app the test user may not open would be missing and shift the indexes the tests use.
        // A failure here leaves this helper alone: it is recorded, and the calling test goes on.
        QCOMPARE(Desk()->GetShortcutIcons().size(), types.size());
    }

    QList<int> Types() const
    {
        QList<int> types;
        for (AppIconBase *icon : Desk()->GetShortcutIcons()) {
            types << int(icon->GetAppType());
        }
        return types;
    }

    // Presses on the icon and moves far enough to start a drag. The runner has to be set
    // beforehand: the drag runs inside the move event, so it is over when this returns.
    void PressAndPull(int index)
    {
        AppIconBase *icon = Desk()->GetShortcutIcons()[index];
        QTest::mousePress(icon, Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
        const QPoint to(80, 60);
        QMouseEvent move(QEvent::MouseMove, to, icon->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(icon, &move);
    }

    // Drags the shortcut at index over the points (desktop coordinates); with rest the 400 ms
    // rest passes at the last point; the drop follows at the last point.
    void DragIcon(int index, const QList<QPoint> &points, bool rest, std::function<void()> beforeDrop = {})
    {
        bool restTimerRunning = false;
        AppIconBase::SetDragRunner([&](QDrag *drag) -> Qt::DropAction {
            const QMimeData *data = drag->mimeData();
            QDragEnterEvent enter(points.first(), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Desk(), &enter);
            // The desktop gets a move for each point in turn, so the state at the rest is that of
            // the last one, the same point the drop uses.
            for (const QPoint &point : points) {
                QDragMoveEvent move(point, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(Desk(), &move);
            }
            if (rest) {
                // The 400 ms rest runs on the desktop's timer; the test plays its timeout.
                restTimerRunning =
                    Desk()->GetDragMoveTimer()->isActive() && Desk()->GetDragMoveTimer()->interval() == 400;
                // Stopped before the slot is called, so that the timer cannot run out a second
                // time for the same rest.
                Desk()->GetDragMoveTimer()->stop();
                Desk()->SlotStartDragMove();
            }
            if (beforeDrop) {
                // The last moment at which the state during the drag can be seen, after the rest
                // and before the drop.
                beforeDrop();
            }
            QDropEvent drop(points.last(), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Desk(), &drop);
            return Qt::MoveAction;
        });
        PressAndPull(index);
        AppIconBase::SetDragRunner({});
        // Checked out here because a failing check inside the runner would have to return a drop
        // action. Without rest, the timer's state does not matter.
        QVERIFY(!rest || restTimerRunning);
    }

    // The shortcut lists that reached the server, oldest first, so last() is the newest. Read from
    // the simulator's log and not from the client, which is what makes it a proof that a list was
    // sent.
    QList<Json::Value> SavedShortcutLists()
    {
        QList<Json::Value> lists;
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api"].asString() == "BORV.Vantory.PersonalSettings.Image" &&
                entry["api_method"].asString() == "Save") {
                const Json::Value data = entry["params"]["data"];
                // Other settings are saved through the same call. Those without a shortcut list
                // are left out, so they do not disturb the counts.
                if (data.isObject() && data.isMember("Desktop") &&
                    data["Desktop"].isMember("ShortcutItems")) {
                    lists << data["Desktop"]["ShortcutItems"];
                }
            }
        }
        return lists;
    }

    QList<int> SavedTypes()
    {
        const QList<Json::Value> lists = SavedShortcutLists();
        QList<int> types;
        if (lists.isEmpty()) {
            // Tells "nothing saved yet" from "an empty list was saved", which gives an empty
            // result. A wait for a certain order thus goes on until a list has arrived.
            return {-2};
        }
        for (const Json::Value &item : lists.last()) {
            types << int(BorvAppFactory::GetAppTypeByShortcutInfo(item));
        }
        return types;
    }

    // Compares the beginning of the path, so a folder matches any file in it and a full path
    // matches that file.
    bool Requested(const QString &path)
    {
        for (const Json::Value &entry : m_sim.Log()) {
            if (QString::fromStdString(entry["path"].asString()).startsWith(path)) {
                return true;
            }
        }
        return false;
    }

    // Finds the key for a string id by looking the known keys up one after the other, so a failed
    // comparison names the menu entries. An id outside the list comes back as a number and cannot
    // match a row.
    static QString StringKey(int id)
    {
        for (const char *key :
             {"camera_camera_preview", "menu_menu_recording", "event_event_player", "emap_emap_viewer",
              "snapshot_snapshot_editor", "desktop_open_in_new_window", "desktop_remove_shortcut"}) {
            if (StrTable::LookupStrID(QString::fromLatin1(key)) == id) {
                return QString::fromLatin1(key);
            }
        }
        return QString::number(id);
    }

    static QList<QPushButton *> MsgBoxButtons();

    // Sends a command to the simulator itself. It succeeds only if the call went through, the
    // status is 200 and the reply is valid JSON; otherwise data is left untouched.
    bool Control(const char *path, const QByteArray &body, Json::Value *data = nullptr)
    {
        int status = 0;
        QByteArray reply;
        Json::Value json;
        if (!m_sim.Call("POST", QString::fromLatin1(path), body, &status, &reply) || status != 200 ||
            VTRYJson::Parse(reply.toStdString(), json) != 0) {
            return false;
        }
        if (data) {
            *data = json["data"];
        }
        return true;
    }

    // One simulator serves the whole run: started once, and brought back to its first state before
    // each test by init.
    SimServer m_sim;
    DeskMain *m_main = nullptr;
};

// Goes through all widgets of the application because the message box is not handed out by the
// code that opens it. The result is empty when no box exists, so callers check that before they
// take the first button.
QList<QPushButton *> TestDesktop::MsgBoxButtons()
{
    QList<QPushButton *> buttons;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            for (BorvBaseButton *button : BoxButtons(box)) {
                buttons << button;
            }
        }
    }
    return buttons;
}

// Supplies main with a QApplication, which the widgets need. The include after it brings in the
// meta-object code for the Q_OBJECT classes of this source file; without it they would not link.
QTEST_MAIN(TestDesktop)
#include "tst_Desktop.moc"
