// Desktop shortcuts end to end against the simulator (the central-management host of the
// fixture): a camera put on the desktop from the camera list is saved with the user's desktop,
// comes back after a sign-out and a sign-in and opens the camera list at its row; a shortcut to
// a camera that is gone answers with its message; a group made by dropping one shortcut on
// another is renamed and reordered in its strip and comes back so after the next sign-in; the
// taskbar search opens the recording app on the tab a result names, and an emptied field
// leaves a slow answer unshown.

#include <QDrag>
#include <QMimeData>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTextDocumentFragment>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/camera/list/CamCustomShortcutCreator.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListWidget.h"
#include "apps/downloads/DownloadHistoryApp.h"
#include "apps/recording/RecWidget.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/desk/DragDropManager.h"
#include "desktop/desk/ShortcutIcon.h"
#include "desktop/search/SearchBox.h"
#include "desktop/shortcutgroup/ShortcutGroupIcon.h"
#include "desktop/shortcutgroup/ShortcutGroupWidget.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/category/BorvCategory.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJson;
using TestSupport::ParseJsonOk;

namespace {

// The main dialog as the desktop meets it: one client screen and the drag manager.
class DeskMain : public MainDialogBase
{
public:
    DeskMain()
    {
        // The dialog has the same 1400 by 900 as its single screen, so positions on the screen and
        // in the dialog agree. The drag manager and the screen both get the dialog as parent and
        // are deleted with it.
        resize(1400, 900);
        manager = new DragDropManager(this);
        screen = new ScreenBase(ScreenInfo(0, 0, QPoint(0, 0), QSize(1400, 900)), this);
    }
    // Only id 0 has a screen; another id gives null. The two functions below ignore their
    // arguments, so any global position resolves to this one screen.
    ScreenBaseIf *GetScreen(int id) override { return id == 0 ? screen : nullptr; }
    QList<ScreenBaseIf *> GetScreenList(bool) override { return {screen}; }
    ScreenBaseIf *GetScreenByGlbPos(const QPoint &) override { return screen; }
    DragDropManagerIf *GetDragDropManagerIf() override { return manager; }
    // Fixed to true: the tests sign out and in through the screen's notifications, and this answer
    // does not follow them.
    bool IsUserSignIn() const override { return true; }

    ScreenBase *screen = nullptr;
    DragDropManager *manager = nullptr;
};

// Gathers the texts of the message boxes now on screen, so a test can check for one exact message
// or, with an empty list, that none appeared.
QStringList BoxTexts()
{
    QStringList texts;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QList<BorvMsgWidget *> boxes = top->findChildren<BorvMsgWidget *>();
        // findChildren leaves out the widget it is called on, so a box that is itself a top-level
        // window has to be added separately.
        if (auto *box = qobject_cast<BorvMsgWidget *>(top)) {
            boxes << box;
        }
        for (BorvMsgWidget *box : boxes) {
            if (box->isVisible()) {
                // The label's text may hold HTML; turning it into plain text lets the tests
                // compare just the words.
                texts << QTextDocumentFragment::fromHtml(box->GetMsgLabel()->text()).toPlainText();
            }
        }
    }
    return texts;
}

}  // namespace

// Each test builds a fresh desktop in init(), loads the user's document from the simulator with
// SignInWithServerDocument() and works through icons, lists or the search box. Results are checked
// on the widgets and, for saved changes, in the document the simulator holds. Answers arrive
// through the event loop, so most checks poll for up to kWaitMs. A sign-out followed by a second
// load shows what was really stored and not just kept in memory.
class tst_DesktopShortcutsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        TaskQueueMgr::CreateInstance();
    }
    void cleanupTestCase()
    {
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    void init()
    {
        // The client stores, CMSInfo and the simulator are cleared before the sign-in fills them
        // again, so settings saved by one test do not reach the next.
        GlobalStore::Reset();
        CMSInfo::GetInstance()->Reset();
        QVERIFY(m_sim.Reset());
        QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        BorvScreenMaskMgr::CreateInstance();
        // The app factory and its registrations are in place before the screen is built, and
        // cleanup() removes them only after the dialog is gone.
        BorvAppFactory::Install();
        AppRegistrar::RegisterAll();
        UserSettingMgr::CreateInstance();
        m_main = new DeskMain;
        m_main->screen->Init();
        m_main->screen->show();
        m_main->show();
        WindowMgr::GetInstance()->SlotActivatePendingApp();
    }
    void cleanup()
    {
        // goneCameraAnswersWithItsMessage ends with its box still open. Closing such boxes here
        // keeps them out of the next test's BoxTexts().
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<BorvMsgWidget *>(top)) {
                box->close();
            }
        }
        // The drag runner is static and may hold a function that refers to a test's local
        // variables. cleanup() also runs after a failed check, so the runner is cleared even when
        // a test stopped halfway.
        AppIconBase::SetDragRunner({});
        TaskQueueMgr::GetInstance()->SlotStop();
        // The apps were opened on the dialog's screen, so they are closed before the dialog is
        // deleted.
        WindowMgr::GetInstance()->CloseAllApp({});
        WindowMgr::FreeInstance();
        delete m_main;
        m_main = nullptr;
        // Saving runs through the event loop. The manager is freed only once it has no unsaved
        // keys, so no pending change is lost or reaches the simulator during the next test.
        QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);
        UserSettingMgr::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
    }

    void cameraShortcutKeptOverSignInAndOpenedAtItsRow()
    {
        SignInWithServerDocument();
        auto *list = OpenCameraList();
        QVERIFY(list);
        // Camera 4 ("Gate") of recording server 3, put on the desktop by the list's action.
        QAbstractItemView *view = list->GetCurrentView();
        // The action works on the list's selection, so anything selected when the list opened is
        // dropped first and camera 4 is the only one put on the desktop.
        view->clearSelection();
        view->selectionModel()->select(Row(list, 4), QItemSelectionModel::Select);
        list->GetShortcutCreator()->SlotAddListItemShortcut();
        // Looks in the simulator's document and not at the desktop, so it passes only when the
        // shortcut has been stored on the server.
        QTRY_VERIFY_WITH_TIMEOUT(SavedTitles().contains(QStringLiteral("Gate")), kWaitMs);
        list->close();
        // The next sign-in reads the document back from the simulator. Leaving before the last key
        // is saved could bring back an older one.
        QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);

        // Signed out and in again: the shortcut comes back from the server's document.
        m_main->screen->NotifySignOut();
        // With the desktop empty after the sign-out, the icon found next can only come from the
        // document.
        QVERIFY(Desk()->GetShortcutIcons().isEmpty());
        SignInWithServerDocument();
        ShortcutIcon *gate = Shortcut(QStringLiteral("Gate"));
        QVERIFY(gate);
        QVERIFY(gate->IsCustomShortcut());
        gate->SlotClick();
        CamListWidget *opened = nullptr;
        // The app opens some time after the click, so the lookup repeats. value(0) gives null for
        // an empty list and qobject_cast passes null on, so the condition stays false until the
        // window exists.
        QTRY_VERIFY_WITH_TIMEOUT((opened = qobject_cast<CamListWidget *>(
                                      WindowMgr::GetInstance()->RetrieveAppListByType(APP_CAMERA, 0).value(0))) != nullptr,
                                 kWaitMs);
        // The server is asked, the category switches to the camera's server, its row is chosen.
        QTRY_VERIFY_WITH_TIMEOUT(opened->GetCategoryKey() == QLatin1String("server") &&
                                     opened->GetCurrentView()->currentIndex().data(CAM_ROLE_ID).toInt() == 4,
                                 kWaitMs);
        // The row is looked up again in the opened list, because an index belongs to the model it
        // came from and the first list has been closed.
        QVERIFY(opened->GetCurrentView()->selectionModel()->isSelected(Row(opened, 4)));
        QCOMPARE(CamListWidget::EntryKey(opened->GetCategory()->GetCurrentEntry()), QStringLiteral("3"));
        QVERIFY(BoxTexts().isEmpty());
    }

    void goneCameraAnswersWithItsMessage()
    {
        SignInWithServerDocument();
        Json::Value shortcut = ParseJsonOk(R"({"className": "BORV.VTRY.App.Camera.Instance", "param": {}})");
        // Host id 6 and recording-server id 2006 stand for a camera the simulator does not have,
        // so the shortcut can be created but its target is not found.
        CamCustomShortcutCreator::FillCameraShortcut(shortcut, 6, 2006, QStringLiteral("Old door"), 0,
                                                     QStringLiteral("Ambrel"), true);
        Desk()->CreateShortcut(shortcut);
        ShortcutIcon *icon = Shortcut(QStringLiteral("Old door"));
        QVERIFY(icon);
        icon->SlotClick();
        // The whole list is compared, so a second box or a different text would fail as well.
        QTRY_COMPARE_WITH_TIMEOUT(BoxTexts(), QStringList{QStringLiteral("The item this shortcut refers to no longer exists.")},
                                  kWaitMs);
    }

    void groupMadeRenamedReorderedAndRestored()
    {
        Json::Value document(Json::objectValue);
        // The order of the document decides the order of the icons: live view at 0, timeline at 1
        // and the recording app at 2. The indices used below depend on it.
        for (BORV_APP type : {APP_LIVEVIEW, APP_TIMELINE, APP_EVENT}) {
            document["Desktop"]["ShortcutItems"].append(BorvAppFactory::GetAppClassNameJson(type));
        }
        SetServerDocument(document);
        SignInWithServerDocument();
        QCOMPARE(Desk()->GetShortcutIcons().size(), 3);
        // The recording app's shortcut dropped on the timeline's picture: a new group of the two.
        const QPoint picture = Desk()->GetShortcutIcons()[1]->geometry().center();
        // The runner stands in for the platform's drag loop, which would wait for a real mouse. It
        // sends the desktop the events a drag produces, in their order: enter, move, drop. The
        // target is the centre of the timeline icon, and MoveAction is returned as the result of
        // an accepted drag.
        AppIconBase::SetDragRunner([&](QDrag *drag) -> Qt::DropAction {
            QDragEnterEvent enter(picture, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Desk(), &enter);
            QDragMoveEvent move(picture, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Desk(), &move);
            QDropEvent drop(picture, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Desk(), &drop);
            return Qt::MoveAction;
        });
        // The mouse events are sent synchronously, so the runner has finished and the group exists
        // when Pull() returns.
        Pull(Desk()->GetShortcutIcons()[2]);
        // The function above captures local variables by reference and must not stay installed
        // after they are gone.
        AppIconBase::SetDragRunner({});
        ShortcutGroupIcon *group = Group();
        QVERIFY(group);
        QCOMPARE(group->toolTip(), QStringLiteral("New Group"));
        // Renamed and reordered in its strip; saved when the strip closes.
        group->SlotClick();
        ShortcutGroupWidget *strip = Desk()->GetGroupWidget();
        QTRY_VERIFY(strip->isVisible());
        strip->GetNameField()->setText(QStringLiteral("Playback"));
        // The group starts as timeline, then recording app, in the order the drop joined them.
        // Moving position 1 to 0 gives the recording app first, which the member list at the end
        // confirms.
        QVERIFY(strip->GetFlowLayout()->MoveItem(1, 0));
        strip->SetVisible(false);
        // Without a group ServerGroup() returns a null value, whose title reads as an empty
        // string, so polling before the save arrives is harmless.
        QTRY_VERIFY_WITH_TIMEOUT(ServerGroup()["title"].asString() == "Playback", kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);

        m_main->screen->NotifySignOut();
        SignInWithServerDocument();
        group = Group();
        QVERIFY(group);
        QCOMPARE(group->toolTip(), QStringLiteral("Playback"));
        QCOMPARE(group->GetMemberTypes(), (QList<BORV_APP>{APP_EVENT, APP_TIMELINE}));
        // Two icons remain: live view and the group that took in the other two.
        QCOMPARE(Desk()->GetShortcutIcons().size(), 2);
    }

    void searchOpensTheAppOnItsTab()
    {
        SignInWithServerDocument();
        SearchBox box(nullptr, m_main->screen);
        box.GetSearchField()->setText(QStringLiteral("EXPORT"));
        QTRY_COMPARE_WITH_TIMEOUT(box.GetModel()->rowCount(), 2, kWaitMs);
        const Json::Value queries = SearchQueries();
        // Setting the text at once leads to a single query. It carries the text as typed, in
        // capitals, and still finds "Export", so the search ignores case.
        QCOMPARE(queries.size(), 1u);
        QCOMPARE(queries[0]["query"].asString(), std::string("EXPORT"));
        QCOMPARE(queries[0]["lang"].asString(), std::string("enu"));
        QCOMPARE(box.GetModel()->item(1)->text(), QStringLiteral("Export"));
        // Clicks the second of the two rows, the "Export" result whose text was checked above.
        box.SlotItemClick(box.GetModel()->index(1, 0));
        RecWidget *app = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((app = qobject_cast<RecWidget *>(
                                      WindowMgr::GetInstance()->RetrieveAppListByType(APP_EVENT, 0).value(0))) != nullptr,
                                 kWaitMs);
        // Opening the app is not enough: its current tab must be the second, index 1, which is the
        // page the result names.
        QCOMPARE(app->GetTabWidget()->currentIndex(), 1);

        // "record": the app, its two pages; the unknown app and the switched-off one left out.
        box.GetSearchField()->setText(QStringLiteral("record"));
        QTRY_COMPARE_WITH_TIMEOUT(box.GetModel()->rowCount(), 4, kWaitMs);
    }

    // The download list has no main-menu entry: the search is the way back to it (and to the
    // downloads a sign-out paused).
    void searchOpensTheDownloadList()
    {
        SignInWithServerDocument();
        SearchBox box(nullptr, m_main->screen);
        box.GetSearchField()->setText(QStringLiteral("download"));
        QTRY_COMPARE_WITH_TIMEOUT(box.GetModel()->rowCount(), 2, kWaitMs);
        QCOMPARE(box.GetModel()->item(1)->text(), QStringLiteral("Download List"));
        // As in the export test, the result to click is the second row; the window it opens is
        // found by its app type.
        box.SlotItemClick(box.GetModel()->index(1, 0));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<DownloadHistoryApp *>(
                                     WindowMgr::GetInstance()->RetrieveAppListByType(APP_DOWNLOAD_HISTORY, 0).value(0)),
                                 kWaitMs);
    }

    void emptiedFieldLeavesASlowAnswerUnshown()
    {
        SignInWithServerDocument();
        Json::Value delay(Json::objectValue);
        // The answer is held back for 1500 ms, long enough to empty the field while the query is
        // under way.
        delay["delay_ms"] = 1500;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/global_search"), delay)["success"].asBool());
        SearchBox box(nullptr, m_main->screen);
        QSignalSpy loaded(box.GetStore(), &BorvWebApiStore::SigLoad);
        box.GetSearchField()->setText(QStringLiteral("log"));
        // The field is cleared only after the simulator has received the query. Cleared earlier,
        // the request might not have been sent, and nothing would test a late answer.
        QTRY_COMPARE_WITH_TIMEOUT(SearchQueries().size(), 1u, kWaitMs);
        box.GetSearchField()->clear();
        QVERIFY(box.GetContentStack()->isHidden());
        // Longer than the answer takes: it never reaches the panel.
        QVERIFY(!loaded.wait(2500));
        QVERIFY(box.GetContentStack()->isHidden());
        QCOMPARE(box.GetModel()->rowCount(), 0);
    }

private:
    DesktopBase *Desk() const { return m_main->screen->GetDesktop(); }

    // The same address reads and writes: with just the account it returns the stored document, and
    // with a "settings" member, as in SetServerDocument(), it replaces it.
    Json::Value ServerDocument()
    {
        Json::Value body(Json::objectValue);
        body["account"] = "admin";
        return m_sim.Control("POST", QStringLiteral("/__sim/personal/settings"), body)["data"];
    }
    void SetServerDocument(const Json::Value &document)
    {
        Json::Value body(Json::objectValue);
        body["account"] = "admin";
        body["settings"] = document;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/personal/settings"), body)["success"].asBool());
    }
    // What a sign-in does for the desktop: the user's document from the server, then the icons.
    void SignInWithServerDocument()
    {
        Json::Value document = ServerDocument();
        // A user without saved settings may have no object here. Starting from an empty one lets
        // the two members below be set, which jsoncpp refuses on values such as strings or arrays.
        if (!document.isObject()) {
            document = Json::Value(Json::objectValue);
        }
        document["TutorialShowed"]["Desktop"] = true;
        // Help would open over the desktop by itself (its page view is another test's).
        document["Desktop"]["helpOnLaunch"] = false;
        UserSettingMgr::GetInstance()->SetUserSetting(document);
        m_main->screen->NotifySignInDone();
        // Without animation, and with its own geometry applied again, the layout puts the icons in
        // their final places now. groupMadeRenamedReorderedAndRestored reads an icon's position to
        // aim its drop.
        Desk()->GetShortcutLayout()->SetAnimationDisabled(true);
        Desk()->GetShortcutLayout()->setGeometry(Desk()->GetShortcutLayout()->geometry());
        // Lets the events already queued by the sign-in be handled before the test goes on.
        QTest::qWait(0);
    }
    // Lists the titles in the simulator's document; a missing list gives an empty result, so
    // callers can poll before anything is saved.
    QStringList SavedTitles()
    {
        QStringList titles;
        const Json::Value items = ServerDocument()["Desktop"]["ShortcutItems"];
        for (const Json::Value &item : items) {
            titles << QString::fromStdString(JsonIn(item, "title", ""));
        }
        return titles;
    }
    // Returns the first saved shortcut whose class name marks it as a group, or a null value when
    // there is none.
    Json::Value ServerGroup()
    {
        const Json::Value items = ServerDocument()["Desktop"]["ShortcutItems"];
        for (const Json::Value &item : items) {
            if (JsonIn(item, "className", "") == std::string("BORV.BQX.VirtualGroup")) {
                return item;
            }
        }
        return Json::Value();
    }
    // The queries the simulator has received since its last reset, oldest first as the tests read
    // them with index 0. It shows what was sent, whether or not an answer has come back.
    Json::Value SearchQueries()
    {
        int status = 0;
        QByteArray reply;
        m_sim.Call("GET", QStringLiteral("/__sim/global_search"), QByteArray(), &status, &reply);
        return ParseJson(reply)["data"]["queries"];
    }
    // Finds an icon by the title in its saved parameters, not by the text drawn on it. Groups fail
    // the cast and are passed over; null means that no shortcut has this title.
    ShortcutIcon *Shortcut(const QString &title) const
    {
        for (AppIconBase *icon : Desk()->GetShortcutIcons()) {
            auto *shortcut = qobject_cast<ShortcutIcon *>(icon);
            if (shortcut && JsonIn(shortcut->GetJsonParam(), "title", "") == title.toStdString()) {
                return shortcut;
            }
        }
        return nullptr;
    }
    ShortcutGroupIcon *Group() const
    {
        for (AppIconBase *icon : Desk()->GetShortcutIcons()) {
            if (auto *group = qobject_cast<ShortcutGroupIcon *>(icon)) {
                return group;
            }
        }
        return nullptr;
    }
    CamListWidget *OpenCameraList()
    {
        auto *list = qobject_cast<CamListWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_main->screen, APP_CAMERA, 0, nullptr));
        if (!list) {
            return nullptr;
        }
        list->Show(nullptr);
        // Rows alone are not enough: the category on the side loads separately, and a test that
        // selects or switches servers needs both. A timeout gives null, as does a window that is
        // not a camera list.
        if (!QTest::qWaitFor([list] { return list->GetModel()->rowCount() > 0 && !list->GetCategory()->IsLoading(); },
                             kWaitMs)) {
            return nullptr;
        }
        return list;
    }
    // Searches the model of the view currently shown, so the index fits that view's selection
    // model. An unknown camera gives an invalid index.
    static QModelIndex Row(CamListWidget *list, int camId)
    {
        QAbstractItemModel *model = list->GetCurrentView()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(CAM_ROLE_ID).toInt() == camId) {
                return model->index(row, 0);
            }
        }
        return QModelIndex();
    }
    static void Pull(AppIconBase *icon)
    {
        // Starts a drag as a user would: press, then move with the left button held. From (60, 40)
        // to (80, 60) is 20 pixels each way, 40 in all, well past Qt's default drag distance of
        // 10, so the move is not taken for a click.
        QTest::mousePress(icon, Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
        QMouseEvent move(QEvent::MouseMove, QPoint(80, 60), icon->mapToGlobal(QPoint(80, 60)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(icon, &move);
    }

    SimServer m_sim;
    // Created in init() and deleted in cleanup(), so it is valid only while a test runs.
    DeskMain *m_main = nullptr;
};

QTEST_MAIN(tst_DesktopShortcutsSim)
#include "tst_DesktopShortcutsSim.moc"
