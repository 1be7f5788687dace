// Every list app's empty state against the simulator, one row per app: its list call answers an
// empty list, and the app keeps its frame. The category page shows the hint in the list's place,
// the command bar stays with the commands that need a row disabled, and the page bar's Refresh
// stays usable: a click asks the server again.
#include <QtTest>

#include <QAbstractButton>
#include <QPointer>

#include <json/json.h>

#include <functional>
#include <memory>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/actionrule/ActRuleHistWidget.h"
#include "apps/actionrule/ActRuleWidget.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleListTab.h"
#include "apps/door/DoorAppWidget.h"
#include "apps/ipspeaker/IpSpeakerBroadcastWidget.h"
#include "apps/ipspeaker/IpSpeakerWidget.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/FunctionBase.h"
#include "store/GlobalStore.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

using TestSupport::kWaitMs;

namespace ListEmptyStateSimFile {

using Prepare = std::function<void(BorvAppWindow *)>;

// One table row. The row travels through QtTest's data table as a QVariant, so the type must stay
// copyable and default-constructible. The rows fill it by position, so a new field belongs at the
// end or every row needs changing.
struct ListApp
{
    BORV_APP appType = APP_CLIENT;
    // The api and method pair is used twice: to script the simulator's empty reply and to count
    // the matching log entries. A misspelt name would therefore fail the wait for the first call.
    QString api;
    QString method;
    // The data of the list call's empty answer.
    QString emptyData;
    // The commands that need a row (their button texts).
    QStringList rowCommands;
    // Brings the list to the front (a tab), when the app does not open on it.
    Prepare prepare;
};

}  // namespace ListEmptyStateSimFile

using ListEmptyStateSimFile::ListApp;
// Needed by addColumn and QFETCH. The macro specialises a Qt template, so it stands at global
// scope, outside the namespace, and before the first use of the type as a column.
Q_DECLARE_METATYPE(ListEmptyStateSimFile::ListApp)

class tst_ListEmptyStateSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void emptyListKeepsFrame_data();
    void emptyListKeepsFrame();

private:
    int Calls(const QString &api, const QString &method);
    void Close();

    SimServer m_sim;
    // Owned by the test and deleted in Close(). Null means that no desktop is up, which Close()
    // uses to tell whether there is anything to tear down.
    FakeMainDialog *m_dialog = nullptr;
    // Turns null by itself when the window is destroyed, so nothing dangles between two rows.
    QPointer<BorvAppWindow> m_window;
};

// Sets up what all rows share. The dialog, the mask manager and the app factory are built anew by
// each row instead. A failed check here makes QtTest skip all the rows.
void tst_ListEmptyStateSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

// QtTest calls this after each row, also when a failed QVERIFY left the test function early, so
// the teardown lives here and not at the end of the test.
void tst_ListEmptyStateSim::cleanup()
{
    Close();
}

void tst_ListEmptyStateSim::cleanupTestCase()
{
    Close();
    WebSocketNotifier::GetInstance()->DeActivate();
    // The web API manager goes before the simulator stops, so the client side is gone before its
    // server is.
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Undoes what one row built, in an order that matters: windows first, then running jobs, then
// deferred deletions, then the managers, and the dialog last. Calling it twice is harmless, since
// the second call finds m_dialog null.
void tst_ListEmptyStateSim::Close()
{
    if (!m_dialog) {
        return;
    }
    // Closes every app window that exists, not just m_window.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget)) {
            app->close();
        }
    }
    FunctionBase::WaitForAllJobs();
    // Objects released with deleteLater() normally wait for the event loop. Asking for
    // DeferredDelete events by type destroys them now, while the managers freed below still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

// Counts over everything the log returns, not just since some moment. To detect a new call, take
// the count beforehand and compare, as the Refresh step does.
int tst_ListEmptyStateSim::Calls(const QString &api, const QString &method)
{
    int count = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api.toStdString() && entry["api_method"].asString() == method.toStdString()) {
            ++count;
        }
    }
    return count;
}

void tst_ListEmptyStateSim::emptyListKeepsFrame_data()
{
    QTest::addColumn<ListApp>("app");
    QTest::newRow("client management") << ListApp{APP_CLIENT,
                                                  "BORV.Vantory.Info",
                                                  "GetLoginInfo",
                                                  R"({"loginList": []})",
                                                  {"Kill Connection", "Update Firmware", "Edit"},
                                                  {}};
    QTest::newRow("I/O modules") << ListApp{APP_IO_MODULE,
                                            "BORV.Vantory.IOModule",
                                            "Enum",
                                            R"({"modules": [], "total": 0})",
                                            {"Delete", "Edit", "Enable"},
                                            {}};
    // The access rules sit on a tab that is not in front at opening, so this row has to bring it
    // forward.
    QTest::newRow("access rules") << ListApp{APP_AXIS_ACS_CTRLER,
                                             "BORV.Vantory.AxisAcsCtrler",
                                             "EnumAccessRule",
                                             R"({"data": [], "total": 0})",
                                             {"Delete", "Edit"},
                                             [](BorvAppWindow *window) {
                                                 // The window opens on the cardholders once it
                                                 // knows its controllers.
                                                 auto *door = qobject_cast<DoorAppWidget *>(window);
                                                 // The wait keeps the event loop running so that the
                                                 // replies can arrive. Switching the tab earlier
                                                 // could be undone when the window moves to the
                                                 // cardholders.
                                                 QVERIFY(QTest::qWaitFor([door] { return door->IsControllerKnown(); },
                                                                         kWaitMs));
                                                 door->GetTabs()->SetCurrentWidget(door->GetAccessRuleTab());
                                             }};
    QTest::newRow("action rules") << ListApp{APP_ACTION_RULE,
                                             "BORV.Vantory.ActionRule",
                                             "List",
                                             R"({"actRule": [], "total": 0})",
                                             {"Delete", "Edit"},
                                             {}};
    // Same app as the row before, but another tab with its own list call, so it needs its own
    // scripted reply and its own commands.
    QTest::newRow("action rule history") << ListApp{APP_ACTION_RULE,
                                                    "BORV.Vantory.ActionRule",
                                                    "ListHistory",
                                                    R"({"history": [], "total": 0})",
                                                    {"Clear", "Download"},
                                                    [](BorvAppWindow *window) {
                                                        auto *rules = qobject_cast<ActRuleWidget *>(window);
                                                        rules->GetTabWidget()->SetCurrentWidget(rules->GetHistoryTab());
                                                    }};
    QTest::newRow("e-maps") << ListApp{APP_EMAP,
                                       "BORV.Vantory.Emap",
                                       "List",
                                       R"({"emap": [], "total": 0})",
                                       {"Delete", "Edit", "Download"},
                                       {}};
    QTest::newRow("speaker broadcasts")
        << ListApp{APP_IP_SPEAKER,
                   "BORV.Vantory.IPSpeaker.Broadcast",
                   "Enum",
                   R"({"ipSpeakerBroadcast": []})",
                   {"Delete", "Edit"},
                   [](BorvAppWindow *window) {
                       auto *speakers = qobject_cast<IpSpeakerWidget *>(window);
                       speakers->GetTabs()->SetCurrentWidget(speakers->GetIpSpeakerBroadcastWidget());
                   }};
    QTest::newRow("decoder devices") << ListApp{APP_LMX,
                                                "BORV.Vantory.Lumenbox",
                                                "Enum",
                                                R"({"LMX": [], "total": 0})",
                                                {"Delete", "Edit", "Enable", "Lock"},
                                                {}};
}

void tst_ListEmptyStateSim::emptyListKeepsFrame()
{
    QFETCH(ListApp, app);
    RecSimSession::SignIn(m_sim, "admin", false);
    // A failed check inside a helper only returns from that helper, so the row has to ask whether
    // it failed and stop here itself.
    QVERIFY(!QTest::currentTestFailed());
    // The reply is scripted before the window is created, so that the very first load already gets
    // the empty list.
    Json::Value script;
    script["match"]["api"] = app.api.toStdString();
    script["match"]["method"] = app.method.toStdString();
    script["count"] = 1000;
    script["reply"]["success"] = true;
    script["reply"]["data"] = ParseJsonOk(app.emptyData);
    QVERIFY(m_sim.Script(script));

    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    // The cast gives null when no window was made or when it is of another type, and the check
    // below stops the row in both cases.
    m_window = qobject_cast<BorvAppWindow *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), app.appType, 0, nullptr));
    QVERIFY(m_window);
    m_window->Show(nullptr);
    // An empty std::function tests false, so rows that give {} skip this. It runs after Show(),
    // when the window is already on screen.
    if (app.prepare) {
        app.prepare(m_window);
    }
    // Searches afresh on each call and returns null while no page qualifies. isVisible() also
    // takes the parents into account, so pages on tabs behind the front one are passed over.
    const auto shownPage = [this]() -> BorvCategoryPage * {
        for (BorvCategoryPage *page : m_window->findChildren<BorvCategoryPage *>()) {
            if (page->isVisible() && page->GetStackIndex() == 0 && page->GetEmptyHint()->isVisible()) {
                return page;
            }
        }
        return nullptr;
    };
    // Both conditions are needed: the hint alone would not prove that the list was ever asked for.
    QTRY_VERIFY_WITH_TIMEOUT(shownPage() && Calls(app.api, app.method) > 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    // Looked up again because the waits above ran the event loop, and the page in front may have
    // changed meanwhile.
    BorvCategoryPage *page = shownPage();
    QVERIFY(page);
    QVERIFY(!page->GetEmptyHint()->GetText().trimmed().isEmpty());

    // The frame stays: the command bar above, its commands that need a row disabled.
    QStringList seen;
    // The search covers the whole window, so one text can turn up more than once. Each visible
    // match must be disabled, and hidden ones are skipped.
    for (QAbstractButton *button : m_window->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || !app.rowCommands.contains(button->text())) {
            continue;
        }
        seen << button->text();
        QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
    }
    seen.removeDuplicates();
    // Without this second pass a missing button would go unnoticed. If the history tab showed only
    // "Clear", seen would hold that one text and the row would fail with "Download not in sight".
    for (const QString &command : qAsConst(app.rowCommands)) {
        QVERIFY2(seen.contains(command), qPrintable(command + QStringLiteral(" not in sight")));
    }

    // Refresh stays in sight and asks the server again.
    BorvCategoryPageBar *bar = page->GetPageBar();
    QVERIFY(bar && bar->isVisible());
    BorvBaseButton *refresh = bar->GetButton(PAGEBAR_BTN_REFRESH);
    QVERIFY(refresh->isVisible());
    QVERIFY(refresh->isEnabled());
    // Taken right before the click: with 1 call logged so far, the wait below needs at least 2.
    const int before = Calls(app.api, app.method);
    QTest::mouseClick(refresh, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Calls(app.api, app.method) > before, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    // After the reload the hint must be showing again, and on the very same page object.
    QVERIFY(shownPage() == page);
}

// Generates main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_ListEmptyStateSim)
#include "tst_ListEmptyStateSim.moc"
