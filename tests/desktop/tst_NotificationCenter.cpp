// The notification centre: merging task-queue replies and pushed queues into rows (order by
// numeric key, removal of unlisted rows, read marks, the 100-row limit), the badge, marking read
// when the panel opens, a few rows at their own height at the top of the panel, clear all and its
// failure against the simulator, pop-ups for pushed messages only, the newest notice alone
// showing where notices of two heights meet, and the message of what a rule that the simulator
// runs on a fired event changed, pushed into the centre.

#include <algorithm>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeLine>
#include <QtTest>

#include "common/WebApiIdle.h"
#include "desktop/notify/NotificationCenter.h"
#include "desktop/notify/TaskQueueAnimatedPanel.h"
#include "desktop/taskqueue/TaskBasePanel.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

namespace {
// The longest wait in milliseconds for an answer from the simulator. The QTRY macros return as
// soon as their condition holds, so only a failing check takes this long.
const int kWaitMs = 15000;

// Builds one entry of a "msgqueue" array. The default log key is one that raises no pop-up in
// group 2, so tests about rows and read marks are not disturbed by notices. "p1" is the parameter
// that popupsForPushedMessagesOnly() looks for as "[p1]" in a notice's text.
Json::Value Message(int id, qint64 time, bool read, int group = 2,
                    const char *logKey = "msg_cam_setting_change")
{
    Json::Value msg;
    msg["id"] = id;
    // qint64 and Json::Int64 can be different 64-bit types on some platforms. The cast names the
    // Json::Value constructor, which would otherwise be ambiguous there.
    msg["time"] = Json::Int64(time);
    msg["crvId"] = 0;
    msg["logKey"] = logKey;
    msg["hasRead"] = read;
    msg["grpType"] = group;
    msg["param1"] = "p1";
    return msg;
}

// A step: "R" (task-queue reply) or "P" (push), then messages "id/time/r|u", e.g. "R 9/5/u 10/5/r";
// "a..b/time/u" lists ids a to b in that order.
JsonValuePtr Step(const QString &text, bool *push)
{
    // The text needs at least its leading letter, since parts[0] is read unchecked. The letter
    // alone is valid and gives an empty queue, which popupsForPushedMessagesOnly() fills itself.
    const QStringList parts = text.split(' ', Qt::SkipEmptyParts);
    *push = parts[0] == "P";
    auto data = JsonValuePtr::create(Json::objectValue);
    // Only a reply carries the flags next to the queue; a push holds nothing but "msgqueue".
    if (!*push) {
        (*data)["blCMSLosthost"] = false;
        (*data)["localCamCnt"] = 1;
        (*data)["nonRecMode"] = false;
        (*data)["recServerMask"] = false;
    }
    (*data)["msgqueue"] = Json::Value(Json::arrayValue);
    for (int i = 1; i < parts.size(); ++i) {
        const QStringList f = parts[i].split('/');
        // A plain id such as "9" has no "..", so the list has one element, first() and last() are
        // the same, and the loop below runs once.
        const QStringList range = f[0].split(QStringLiteral(".."));
        const int from = range.first().toInt();
        const int to = range.last().toInt();
        // The loop has no condition: it appends first and leaves after the message with id "to",
        // so both ends are included. The step's sign follows the range, so "3..1" gives 3, 2, 1
        // and "1..3" gives 1, 2, 3.
        for (int id = from;; id += from <= to ? 1 : -1) {
            (*data)["msgqueue"].append(Message(id, f[1].toLongLong(), f[2] == "r"));
            if (id == to) {
                break;
            }
        }
    }
    return data;
}

// Joins the row keys in the order the centre returns them, as "id-time" separated by spaces. One
// string comparison then checks content and order together, e.g. "10-400 9-500".
QString Keys(NotificationCenter *center)
{
    QStringList keys;
    for (const TaskQueueMsgKey &key : center->GetRowKeys()) {
        keys << key.ToString();
    }
    return keys.join(' ');
}

// With VANTORY_SCREENSHOT_DIR set, the dialog is saved there (for looking at the look).
void SaveShot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        // Lets pending layout and show events take effect first, so the picture has the final
        // geometry.
        QCoreApplication::processEvents();
        widget->grab().save(dir + QLatin1Char('/') + name);
    }
}

// Searches all descendants of the main dialog, so it also finds notices that a test made without
// keeping a pointer, and notices that are hidden but not yet deleted.
QList<TaskQueueAnimatedPanel *> Popups()
{
    return GetMainDialog()->findChildren<TaskQueueAnimatedPanel *>();
}
}  // namespace

// One simulator, one dialog and one set of singletons serve the whole run, and init() brings them
// back to a known state before each data row. Most tests emit SigGetTaskQueueMsg on the manager
// themselves, so the centre merges exactly the given messages with no server involved. Two tests
// start the real worker with SlotStart() instead, and must stop it again. The panel is opened and
// closed through m_button, the widget the centre depends on.
class TestNotificationCenter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        m_dialog = new MainDialogBase();
        m_dialog->resize(1280, 720);
        m_dialog->show();
        TaskQueueMgr::CreateInstance();
        m_button = new QPushButton(m_dialog);
        // The tests open the panel with setChecked(true) and close it with setChecked(false),
        // which has an effect only on a checkable button.
        m_button->setCheckable(true);
        m_button->setGeometry(1200, 0, 40, 40);
        Center()->SetDependentWidget(m_button);
    }
    // Tears down in the reverse order of initTestCase(): the centre before the manager whose
    // signals it receives, the web API manager after everything that may send requests, and the
    // simulator last.
    void cleanupTestCase()
    {
        NotificationCenter::FreeInstance();
        TaskQueueMgr::FreeInstance();
        delete m_dialog;
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    // Runs before each test function and each data row, not once per function.
    void init()
    {
        // Scripts and log entries of an earlier row must not carry over: openingMarksRead()
        // expects exactly one entry in the log, and the rows with a scripted failure must not
        // spoil their successors.
        QVERIFY(m_sim.Reset());
        Json::Value account;
        account["account"] = "admin";
        // Signs in on the simulator after the reset and uses the session id it hands out, so that
        // the requests of this row belong to a session the simulator knows.
        const QString sid = QString::fromStdString(
            m_sim.Control("POST", "/__sim/stores/signin", account)["data"]["sid"].asString());
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false,
                                                        QString(), QString());
        // The centre lives through the whole run. Hiding it and signing it out drops the previous
        // row's messages; otherwise the first step of a merge would start from old rows.
        Center()->SetVisible(false);
        Center()->SlotSignOut();
        qDeleteAll(Popups());
        // Objects released with deleteLater() are still found by findChildren() until their
        // deferred delete is delivered. Sending those events here keeps Popups() from counting
        // leftovers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void merge_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("unread");
        // Rows stand newest first, and the id decides before the time: 10-400 comes before 9-500
        // although its time is lower. Compared as text, "9" would sort above "10".
        QTest::newRow("numeric order across a digit roll-over")
            << QStringList{"R 9/500/u 10/400/u"} << "10-400 9-500" << 2;
        // Written without a separator, both keys would read "123". They must stay two rows, with
        // only 1-23 unread.
        QTest::newRow("keys that would collide as text")
            << QStringList{"R 1/23/u 12/3/r"} << "12-3 1-23" << 1;
        QTest::newRow("reply removes rows it does not list")
            << QStringList{"R 1/1/u 2/2/u", "R 2/2/u"} << "2-2" << 1;
        // Unlike a reply, a push leaves the rows it does not list: 1-1 and 2-2 stay when only 3-3
        // arrives.
        QTest::newRow("push only adds") << QStringList{"R 1/1/r 2/2/r", "P 3/3/u"} << "3-3 2-2 1-1" << 1;
        // Read marks go one way. This push turns 1-1 read and leaves one unread row; the next case
        // pushes a read row as unread, and the count stays 0.
        QTest::newRow("push marks read") << QStringList{"R 1/1/u 2/2/u", "P 1/1/r"} << "2-2 1-1" << 1;
        QTest::newRow("push unread leaves read row") << QStringList{"R 1/1/r", "P 1/1/u"} << "1-1" << 0;
        QTest::newRow("text never changes, same key kept once")
            << QStringList{"P 5/5/u", "P 5/5/u"} << "5-5" << 1;
    }
    void merge()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, keys);
        QFETCH(int, unread);
        // Created after init(), so the badge signals of the sign-out there are not counted.
        QSignalSpy badge(Center(), &NotificationCenter::SigUpdateTaskQueueBadge);
        for (const QString &step : steps) {
            bool push = false;
            const JsonValuePtr data = Step(step, &push);
            // The results are checked right after the loop without a wait, so the centre has to
            // handle this signal synchronously.
            emit TaskQueueMgr::GetInstance()->SigGetTaskQueueMsg(data, push);
        }
        QCOMPARE(Keys(Center()), keys);
        QCOMPARE(Center()->GetUnreadCnt(), unread);
        // One badge signal is due for each step, even when the number stays the same, as with the
        // second "P 5/5/u".
        QCOMPARE(badge.count(), steps.size());
        QCOMPARE(badge.last()[0].toInt(), unread);
    }

    // A malformed reply is refused as a whole. Had it been merged, 2-2 would have been added and
    // 1-1, which it does not list, removed; the key check covers both.
    void invalidReplyKeepsRows()
    {
        bool push = false;
        emit TaskQueueMgr::GetInstance()->SigGetTaskQueueMsg(Step("R 1/1/u", &push), false);
        JsonValuePtr broken = Step("R 2/2/u", &push);
        (*broken)["msgqueue"][0]["logKey"] = 7;
        emit TaskQueueMgr::GetInstance()->SigGetTaskQueueMsg(broken, false);
        QCOMPARE(Keys(Center()), QStringLiteral("1-1"));
        // A push without a queue is ignored too.
        emit TaskQueueMgr::GetInstance()->SigGetTaskQueueMsg(JsonValuePtr::create(Json::objectValue), true);
        QCOMPARE(Center()->GetTaskCnt(), 1);
    }

    void keepsTheNewestHundred_data()
    {
        // All messages share the time 1000, so the id alone orders them. Of ids 1 to 150 the
        // newest hundred are 51 to 150, in whichever order they arrive.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("newest");
        QTest::addColumn<int>("oldest");
        QTest::addColumn<int>("missing");  // an id inside the range without a row, 0 for none
        QTest::newRow("push of 150") << QStringList{"P 1..150/1000/u"} << 150 << 51 << 0;
        QTest::newRow("reply of 150, oldest first") << QStringList{"R 1..150/1000/u"} << 150 << 51 << 0;
        QTest::newRow("reply of 150, newest first") << QStringList{"R 150..1/1000/u"} << 150 << 51 << 0;
        // The row the reply drops must not count towards the full list: the next older message
        // takes its place.
        QTest::newRow("full list, the reply drops a shown row")
            << QStringList{"R 51..150/1000/u", "R 1..99/1000/u 101..150/1000/u"} << 150 << 50 << 100;
        // The list is already full with 51 to 150. Of the pushed ids, 51 to 99 have rows and 1 to
        // 50 are older than all of them, so nothing changes.
        QTest::newRow("pushes never drop rows")
            << QStringList{"R 51..150/1000/u", "P 1..99/1000/u"} << 150 << 51 << 0;
    }
    // In the case of the dropped row, the second reply lists 149 messages without id 100. That
    // leaves 99 of the shown rows, so id 50 fills the hundredth place and becomes the oldest.
    void keepsTheNewestHundred()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, newest);
        QFETCH(int, oldest);
        QFETCH(int, missing);
        for (const QString &step : steps) {
            bool push = false;
            const JsonValuePtr data = Step(step, &push);
            emit TaskQueueMgr::GetInstance()->SigGetTaskQueueMsg(data, push);
        }
        QCOMPARE(Center()->GetTaskCnt(), NotificationCenter::kMaxRows);
        const QList<TaskQueueMsgKey> keys = Center()->GetRowKeys();
        QCOMPARE(keys.first().id, qint64(newest));
        QCOMPARE(keys.last().id, qint64(oldest));
        for (const TaskQueueMsgKey &key : keys) {
            // No message has the id 0, so in the cases with 0 for "missing" this holds for every
            // row.
            QVERIFY(key.id != missing);
        }
        // Every message is unread, so the count must equal the rows shown. Counting messages cut
        // off by the limit would give 150 in the first cases.
        QCOMPARE(Center()->GetUnreadCnt(), NotificationCenter::kMaxRows);
    }

    void openingMarksRead_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("server confirms") << false;
        QTest::newRow("server fails") << true;
    }
    void openingMarksRead()
    {
        QFETCH(bool, fail);
        if (fail) {
            // Makes the simulator refuse a List call. The end of the test needs a later List to
            // succeed, so the refusal must cover the first one only.
            Json::Value script;
            script["match"]["api"] = "BORV.Vantory.TaskQueue";
            script["match"]["method"] = "List";
            script["reply"]["success"] = false;
            script["reply"]["error"]["code"] = 117;
            QVERIFY(m_sim.Script(script));
        }
        bool push = false;
        emit TaskQueueMgr::GetInstance()->SigGetTaskQueueMsg(Step("R 1/1/u 2/2/u 3/3/r", &push), false);
        QCOMPARE(Center()->GetUnreadCnt(), 2);
        // Placed after the first merge, so that only signals caused by opening the panel are
        // counted: none if the server fails, one if it confirms.
        QSignalSpy badge(Center(), &NotificationCenter::SigUpdateTaskQueueBadge);
        m_button->setChecked(true);
        QVERIFY(Center()->isVisible());
        SaveShot(m_dialog, QStringLiteral("notification-centre.png"));
        // Opening the panel sends a single request. It is a List with "isReading" set, which both
        // reads the queue and marks it read.
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.Log().size(), 1u, kWaitMs);
        const Json::Value sent = m_sim.Log()[0];
        QCOMPARE(sent["api_method"].asString(), std::string("List"));
        QCOMPARE(sent["params"]["isReading"].asBool(), true);
        if (fail) {
            // Waits until the failed reply has been handled. Without this, the checks that nothing
            // changed would pass merely because no answer had come yet.
            QVERIFY(WebApiIdle::Wait());
            QCOMPARE(Center()->GetUnreadCnt(), 2);
            QCOMPARE(badge.count(), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(badge.count(), 1, kWaitMs);
            QCOMPARE(badge[0][0].toInt(), 0);
            QCOMPARE(Center()->GetUnreadCnt(), 0);
            // The server marked its messages read.
            const Json::Value state = m_sim.Control("GET", "/__sim/taskqueue/state");
            QCOMPARE(state["data"]["messages"][0]["hasRead"].asBool(), true);
        }
        // A pushed message while open is reported read at once (a failed mark retries here).
        emit TaskQueueMgr::GetInstance()->SigGetTaskQueueMsg(Step("P 4/4/u", &push), true);
        // If the server failed before, three rows are unread at this point, 1-1, 2-2 and the new
        // 4-4, and the one request must clear them all. Otherwise only 4-4 is.
        QTRY_COMPARE_WITH_TIMEOUT(Center()->GetUnreadCnt(), 0, kWaitMs);
        // Setting an already checked button to checked emits no signal, so the button is released
        // here for the next test's opening to be a change.
        m_button->setChecked(false);
    }

    void rowsKeepTheirHeightInATallPanel_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("one row") << "R 1/1/u";
        QTest::newRow("two rows") << "R 1/1/u 2/2/u";
    }
    void rowsKeepTheirHeightInATallPanel()
    {
        // A few rows stand at the top, each as tall as its texts, the room below them empty
        // (they shared the panel's height with the room below and stood apart by half of it).
        QFETCH(QString, step);
        bool push = false;
        emit TaskQueueMgr::GetInstance()->SigGetTaskQueueMsg(Step(step, &push), false);
        m_button->setChecked(true);
        QVERIFY(Center()->isVisible());
        // Layouts are recalculated through posted LayoutRequest events. Delivering them now gives
        // the rows their final geometry without running the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QList<const QWidget *> rows;
        for (const TaskQueueMsgKey &key : Center()->GetRowKeys()) {
            rows << Center()->GetRow(key);
            QVERIFY(rows.last());
        }
        // Sorted by position, so the check below is about gaps and heights and does not depend on
        // the order of the keys.
        std::sort(rows.begin(), rows.end(), [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
        int top = 0;
        for (const QWidget *row : rows) {
            // "top" is the sum of the heights so far: the first row must start at 0 and the second
            // exactly where the first ends. A gap fails this line, a stretched row the next one.
            QCOMPARE(row->y(), top);
            QCOMPARE(row->height(), row->sizeHint().height());
            top += row->height();
        }
        QVERIFY(top > 0);
        // Makes sure there really is room below the rows. In a panel they fill completely, the
        // checks above could not show a stretched row.
        QVERIFY(top < rows.first()->parentWidget()->height());
        m_button->setChecked(false);
    }

    void textsStayInsideTheList_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("room for every row") << "R 1/1/u" << false;
        QTest::newRow("more rows than room") << "R 1..12/1/u" << true;
    }
    void textsStayInsideTheList()
    {
        // With the list's scroll bar shown a row's text wraps to the room left beside it (it ran
        // under the bar, its last letters cut off).
        QFETCH(QString, step);
        QFETCH(bool, scrolls);
        bool push = false;
        emit TaskQueueMgr::GetInstance()->SigGetTaskQueueMsg(Step(step, &push), false);
        m_button->setChecked(true);
        QVERIFY(Center()->isVisible());
        // Showing the scroll bar narrows the viewport, which makes the rows wrap again. The
        // requests are delivered first, then the events that follow from them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        const TaskBasePanel *first = Center()->GetRow(Center()->GetRowKeys().first());
        QVERIFY(first);
        // A QScrollArea keeps its content inside a viewport, so the way up from a row is content,
        // viewport, scroll area. With another nesting the cast gives null and the next line stops
        // the test.
        const auto *scroll = qobject_cast<const QScrollArea *>(first->parentWidget()->parentWidget()->parentWidget());
        QVERIFY(scroll);
        // Checks the premise of each case: twelve rows must need the bar and one must not, or the
        // widths below would be measured in the wrong situation.
        QCOMPARE(scroll->verticalScrollBar()->isVisible(), scrolls);
        for (const TaskQueueMsgKey &key : Center()->GetRowKeys()) {
            const QLabel *text = Center()->GetRow(key)->GetMsgLabel();
            const QRect shown(text->mapTo(scroll->viewport(), QPoint(0, 0)), text->size());
            // QRect::right() is x + width - 1, the last column inside, hence the strict
            // comparison: a label at x 10 with width 290 ends at 299 and just fits a viewport 300
            // wide.
            QVERIFY2(shown.right() < scroll->viewport()->width(),
                     qPrintable(QStringLiteral("%1 past %2").arg(shown.right()).arg(scroll->viewport()->width())));
            // The label must be exactly as tall as its wrapped text needs at its present width.
            // heightForWidth() gives -1 for a label that does not wrap; that becomes 0 here, which
            // a label with a visible height cannot match.
            QCOMPARE(text->height(), qMax(text->heightForWidth(text->width()), 0));
        }
        m_button->setChecked(false);
    }

    void clearAll_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("cleared") << false;
        QTest::newRow("server refuses") << true;
    }
    void clearAll()
    {
        QFETCH(bool, fail);
        if (fail) {
            Json::Value script;
            script["match"]["api"] = "BORV.Vantory.TaskQueue";
            script["match"]["method"] = "Clear";
            script["reply"]["success"] = false;
            script["reply"]["error"]["code"] = 105;
            QVERIFY(m_sim.Script(script));
        }
        bool push = false;
        emit TaskQueueMgr::GetInstance()->SigGetTaskQueueMsg(Step("R 1/1/u 2/2/u", &push), false);
        QSignalSpy after(Center(), &NotificationCenter::SigAfterClearAll);
        QSignalSpy badge(Center(), &NotificationCenter::SigUpdateTaskQueueBadge);
        m_button->setChecked(true);
        Center()->GetClearAllButton()->click();
        // Checked without a wait: the panel closes on the click itself, before the server has
        // answered and whatever the answer will be.
        QVERIFY(!Center()->isVisible());
        if (fail) {
            // The message box shows that the refusal has arrived. Only then does it mean something
            // that both rows are still there and SigAfterClearAll was not emitted.
            QTRY_VERIFY_WITH_TIMEOUT(!VisibleChildren<BorvMsgWidget>(m_dialog).isEmpty(), kWaitMs);
            QCOMPARE(Center()->GetTaskCnt(), 2);
            QCOMPARE(after.count(), 0);
            // init() removes pop-ups but not message boxes, so this one is deleted here to keep it
            // out of the following tests.
            qDeleteAll(VisibleChildren<BorvMsgWidget>(m_dialog));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(after.count(), 1, kWaitMs);
            QCOMPARE(Center()->GetTaskCnt(), 0);
            QCOMPARE(badge.last()[0].toInt(), 0);
            // The rows being gone is not enough; the simulator's own queue must be empty too, or
            // the next list would bring them back.
            const Json::Value state = m_sim.Control("GET", "/__sim/taskqueue/state");
            QCOMPARE(state["data"]["messages"].size(), 0u);
        }
    }

    // Clear all while the first task-queue list of a sign-in is still out (here it never
    // answers): that list is dropped and the forced query that follows takes its place, so the
    // tasks pushed meanwhile, held for the first list, pass on.
    void clearAllWhileTheFirstListIsOut()
    {
        QVERIFY(m_sim.Script(TestSupport::ParseJsonOk(
            R"({"match": {"api": "BORV.Vantory.TaskQueue", "method": "List"}, "hang": true})")));
        // Signed in to a recording server, whose task queue is listed.
        GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
        TaskQueueMgr *tasks = TaskQueueMgr::GetInstance();
        TaskWorker *worker = tasks->GetWorker();
        QSignalSpy events(worker, &TaskWorker::SigEventTask);
        tasks->SlotStart();
        // The first list is on the server (which holds it), not only queued here.
        const auto listsOnServer = [this] {
            // Fetches the log anew on each call and counts only List entries, so the Clear request
            // sent later does not disturb the numbers.
            int lists = 0;
            for (const Json::Value &entry : m_sim.Log()) {
                lists += entry["api_method"].asString() == "List";
            }
            return lists;
        };
        QTRY_COMPARE_WITH_TIMEOUT(listsOnServer(), 1, kWaitMs);
        // A request id other than 0 shows that the worker still waits for its first list, which is
        // the state this test is about.
        QVERIFY(worker->GetPendingTaskQueueReq() != 0);
        Json::Value push;
        push["taskqueue"].append(Json::Value(Json::objectValue));
        push["taskqueue"][0]["id"] = 43;  // the fixture's queue ends at 42
        push["taskqueue"][0]["type"] = 6;
        // Calls the worker's slot directly, as if the socket had delivered the update, so no push
        // connection is needed.
        worker->SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE, push);
        QCOMPARE(events.count(), 0);
        // click() works on an enabled button even while its panel is hidden, so the panel need not
        // be opened, which would send a List of its own.
        Center()->GetClearAllButton()->click();
        // The held task comes out once, with the type 6 it was pushed with. It can pass only
        // because a second List was sent: the first one stays unanswered.
        QTRY_COMPARE_WITH_TIMEOUT(events.count(), 1, kWaitMs);
        QCOMPARE(events[0][0].toInt(), 6);
        QCOMPARE(listsOnServer(), 2);
        tasks->SlotStop();
    }

    void popupsForPushedMessagesOnly_data()
    {
        QTest::addColumn<bool>("push");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("logKey");
        QTest::addColumn<bool>("panelOpen");
        QTest::addColumn<int>("popups");
        // A pop-up needs a push, a closed panel, and a log key together with its own group. The
        // two cases with a pop-up meet all of this; each later one breaks a single condition.
        QTest::newRow("pushed camera restart") << true << 2 << "msg_cam_restart" << false << 1;
        QTest::newRow("pushed broadcast loss")
            << true << 29 << "live_broadcast_conn_lost_since_rtmp" << false << 1;
        QTest::newRow("same in a reply") << false << 2 << "msg_cam_restart" << false << 0;
        QTest::newRow("panel open") << true << 2 << "msg_cam_restart" << true << 0;
        QTest::newRow("other message") << true << 2 << "msg_cam_setting_change" << false << 0;
        QTest::newRow("restart key in another group") << true << 3 << "msg_cam_restart" << false << 0;
    }
    void popupsForPushedMessagesOnly()
    {
        QFETCH(bool, push);
        QFETCH(int, group);
        QFETCH(QString, logKey);
        QFETCH(bool, panelOpen);
        QFETCH(int, popups);
        // Set before the message arrives, because whether the panel is open is decided at that
        // moment.
        m_button->setChecked(panelOpen);
        bool unused = false;
        // A step of only its letter gives the envelope with an empty queue, to which the one
        // message with the chosen group and key is added. Step() sets "unused" to the value "push"
        // already has.
        JsonValuePtr data = Step(push ? "P" : "R", &unused);
        (*data)["msgqueue"].append(Message(7, 70, false, group, logKey.toLatin1().constData()));
        emit TaskQueueMgr::GetInstance()->SigGetTaskQueueMsg(data, push);
        QCOMPARE(Popups().size(), popups);
        if (popups) {
            QCOMPARE(Popups().first()->GetTitleLabel()->text(), GetTaskTitle(group));
            // The body says what happened, with the message's parameter.
            const QString body = Popups().first()->GetTextLabel()->text();
            // "[p1]" has four characters, so a body longer than 12 must hold at least nine others,
            // that is, words around the parameter.
            QVERIFY2(body.contains(QStringLiteral("[p1]")) && body.size() > 12, qPrintable(body));
        }
        m_button->setChecked(false);
    }

    // Notices take one place; once settled, no edge or text of an earlier notice shows beside
    // the newest, whichever of the two is the taller, and the newest is the one that reads.
    void newestNoticeAloneShows_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const QString wrapped = QStringLiteral("Loading bay-20261217-1130.mp4");
        const QString oneLine = QStringLiteral("Parking.mp4");
        QTest::newRow("a shorter notice over a taller one") << wrapped << oneLine;
        QTest::newRow("a taller notice over a shorter one") << oneLine << wrapped;
        QTest::newRow("two of one height") << oneLine << QStringLiteral("Lobby.mp4");
    }
    void newestNoticeAloneShows()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        // No pointer is kept: Popups() finds the notice under the main dialog, and the next init()
        // deletes it.
        new TaskQueueAnimatedPanel(QStringLiteral("Recording"), first, 0);
        auto *newest = new TaskQueueAnimatedPanel(QStringLiteral("Recording"), second, 0);
        QWidget *top = newest->GetContainer();
        // Settled: its fade-in has ended (a notice shown until closed never fades out).
        const auto settled = [newest] {
            // A fade that has not ended leaves its time line in a state other than NotRunning;
            // checking the geometry during it would judge a passing state.
            for (QTimeLine *line : newest->findChildren<QTimeLine *>()) {
                if (line->state() != QTimeLine::NotRunning)
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(settled());
        SaveShot(m_dialog, QStringLiteral("notices-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY(top->isVisible());
        // Both notices must still exist. The loop below is then known to look at the earlier one
        // and not merely at the newest.
        QCOMPARE(Popups().size(), 2);
        for (TaskQueueAnimatedPanel *panel : Popups()) {
            QWidget *container = panel->GetContainer();
            if (container == top || !container->isVisible())
                continue;
            // An earlier notice may be hidden or lie fully behind the newest. Shared edges count
            // as contained, so two notices of one height pass, while a taller earlier one left
            // visible would stick out and fail. Both rectangles are relative to their parent
            // widget, so the containers need a common parent.
            QVERIFY2(top->geometry().contains(container->geometry()),
                     qPrintable(panel->GetTextLabel()->text() + QStringLiteral(" shows beside the newest")));
        }
    }

    // A fired event runs a rule whose action changes what the server tells desktop clients of:
    // the message it queues is pushed and the centre shows it under its group's title, in words.
    void firedRuleShowsWhatItChanged_data()
    {
        QTest::addColumn<int>("actSrc");
        QTest::addColumn<int>("actId");
        QTest::addColumn<int>("actDevId");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("text");
        QTest::newRow("enter home mode") << 4 << 15 << 0 << 21
                                         << QStringLiteral("Home mode was switched on by [Front gate opens].");
        QTest::newRow("disable a camera") << 0 << 2 << 2 << 2 << QStringLiteral("Camera [%1] was disabled.");
    }
    void firedRuleShowsWhatItChanged()
    {
        QFETCH(int, actSrc);
        QFETCH(int, actId);
        QFETCH(int, actDevId);
        QFETCH(int, group);
        QFETCH(QString, text);
        QString cameraName;
        const Json::Value listed = m_sim.Control("GET", "/__sim/camlist/state");
        // Looks up the camera's name by id, so the expected text follows the simulator's data
        // instead of repeating a name here.
        for (const Json::Value &camera : listed["data"]["cameras"]) {
            if (camera["id"].asInt() == actDevId)
                cameraName = QString::fromStdString(camera["name"].asString());
        }
        if (text.contains(QLatin1String("%1"))) {
            // A camera that is not found fails here at once, instead of as a timeout while waiting
            // for a text with an empty name.
            QVERIFY(!cameraName.isEmpty());
            text = text.arg(cameraName);
        }
        WebSocketNotifier::CreateInstance();
        WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
        // The connection must be open before the rule fires; a message queued earlier would not
        // reach the centre as a push.
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.Control("GET", "/__sim/push/state")["data"]["open"].asInt(), 1, kWaitMs);
        // The worker reads the queue once (the fixture's two messages), then follows the pushes.
        TaskQueueMgr::GetInstance()->SlotStart();
        QTRY_COMPARE_WITH_TIMEOUT(Center()->GetTaskCnt(), 2, kWaitMs);

        Json::Value rule;
        rule["add"]["name"] = "Front gate opens";
        // The same object becomes the rule's trigger and, further down, the fired event, so the
        // two match by construction.
        Json::Value event;
        event["evtSrc"] = 0;
        event["evtId"] = 6;
        event["evtCrvId"] = 0;
        event["evtDevId"] = 1;
        event["evtItem"] = 1;
        rule["add"]["events"].append(event);
        Json::Value action;
        action["id"] = 1;
        action["actSrc"] = actSrc;
        action["actId"] = actId;
        action["actCrvId"] = 0;
        action["actDevId"] = actDevId;
        action["actItemId"] = -1;
        action["enabled"] = true;
        rule["add"]["actions"].append(action);
        const Json::Value added = m_sim.Control("POST", "/__sim/actionrule", rule);
        QVERIFY(added["success"].asBool());
        Json::Value rules(Json::arrayValue);
        rules.append(added["data"]["ruleId"]);
        // Firing returns the ids of the rules that ran. The whole array is compared, so the new
        // rule must be the only one.
        QCOMPARE(m_sim.Control("POST", "/__sim/ruleengine/fire", event)["data"]["rules"], rules);

        // Finds the row by its exact text and returns null until it arrives. It searches anew on
        // each call, so no pointer is kept to a row that a later merge might remove.
        const auto shown = [&]() -> TaskBasePanel * {
            for (const TaskQueueMsgKey &key : Center()->GetRowKeys()) {
                TaskBasePanel *row = Center()->GetRow(key);
                if (row && row->GetMsgLabel()->text() == text)
                    return row;
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shown() != nullptr, kWaitMs);
        QCOMPARE(shown()->GetTypeLabel()->text(), GetTaskTitle(group));
        // The two rows from the start plus one: the action must queue a single message.
        QCOMPARE(Center()->GetTaskCnt(), 3);
        QCOMPARE(Center()->GetUnreadCnt(), 2);  // the fixture's unread message and the new one
        m_button->setChecked(true);
        SaveShot(m_dialog, QStringLiteral("notification-rule-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
        m_button->setChecked(false);

        // The worker and the notifier are ended here, since init() does not stop them and their
        // pushes would mix with the messages of later tests.
        TaskQueueMgr::GetInstance()->SlotStop();
        WebSocketNotifier::FreeInstance();
    }

private:
    static NotificationCenter *Center() { return NotificationCenter::GetInstance(); }

    SimServer m_sim;
    // Owned by the test and deleted in cleanupTestCase().
    MainDialogBase *m_dialog = nullptr;
    // A child of the dialog and deleted with it, so it is never deleted on its own.
    QPushButton *m_button = nullptr;
};

QTEST_MAIN(TestNotificationCenter)
#include "tst_NotificationCenter.moc"
