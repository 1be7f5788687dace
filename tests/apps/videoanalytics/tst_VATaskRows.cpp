// The analytics task list's rows: the status after the name (its colour and alert icon) by the
// task's and its server's state, which tasks count as running and offer play, the alert icon's
// hint, today's event count and the camera name as links (texts, hit areas, clicks), the open
// row's lines and height, names that look like mark-up kept plain in tooltips, and the snapshot
// controller keyed by task.

#include <QtTest>

#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QPainter>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QToolTip>

#include <memory>

#include "apps/videoanalytics/StartHintPanel.h"
#include "apps/videoanalytics/TutorialWizard/TutorialNavigator.h"
#include "apps/videoanalytics/TutorialWizard/TutorialWizard.h"
#include "apps/videoanalytics/VACustomShortcutCreator.h"
#include "apps/videoanalytics/VACustomShortcutLauncher.h"
#include "apps/videoanalytics/VATaskDelegate.h"
#include "apps/videoanalytics/VATaskRoles.h"
#include "apps/videoanalytics/VATaskRules.h"
#include "apps/videoanalytics/VATaskSnapshotController.h"
#include "core/DpiUtils.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/UserSettingMgr.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/itemview/BorvListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvAppWindow.h"

namespace tst_VATaskRows_ {

// The view is resized to this width and Option() forces it onto the row's rectangle, so the
// rectangles noted while painting and the ones the tests ask for afterwards come from the same
// layout.
constexpr int kRowWidth = 900;

// Nothing here checks that the text parsed, so a slip in a fixture literal shows up only in the
// comparisons that read its members.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Server 5 online, server 3 offline; the host's cameras 1 (normal), 2 (disconnected), 4
// (disabled) and server 5's camera 1005.
void SetStores()
{
    // The stores are shared by the whole process and filled once, from initTestCase. Every test
    // reads the same servers and cameras, so changing an id or a status here moves the expected
    // values of statusOfRow, rowOfTaskRecord and streamText as well.
    GlobalStore::GetServerList()->SlotWebSocketUpdate(static_cast<WEBSOCKET_MSG_CMD>(14), Parse(R"(
        {"crvRecord": {"updData": {"data": {"slavecrv": [
            {"id": 5, "name": "Echo", "ip": "127.0.0.5", "port": 5000, "status": 0, "enable": true},
            {"id": 3, "name": "Charlie", "ip": "127.0.0.3", "port": 5000, "status": 3, "enable": true}]}},
         "delData": {"data": []}}})"));
    // Camera 1005 carries two ids: 1005 on the host and 9 on server 5, and the lookups by server
    // and id depend on that pair. Its three streams cover a frame rate, no frame rate and a frame
    // rate of 0, while camera 1 lists no streams at all, which rowOfTaskRecord uses.
    GlobalStore::GetSrcList()->UpdateCamList(Parse(R"({"cameras": [
        {"id": 1, "name": "Lobby <b>cam</b>", "camStatus": 1, "privilege": 11, "isStatusUnrecognized": false},
        {"id": 2, "name": "Dock", "camStatus": 3, "privilege": 11, "isStatusUnrecognized": false},
        {"id": 4, "name": "Roof", "camStatus": 7, "privilege": 11, "isStatusUnrecognized": false},
        {"id": 1005, "name": "Yard", "ownerCrvId": 5, "camIdOnRecServer": 9, "camStatus": 1, "privilege": 11,
         "isStatusUnrecognized": false, "vendor": "Korvix",
         "stm_info": [{"type": 1, "resolution": "2560x1440", "fps": 30}, {"type": 2, "resolution": "1280x720"},
                      {"type": 3, "resolution": "640x360", "fps": 0}]}]})"),
                                             true);
}

// A running task of the host's camera 1; callers change what a case needs.
QStandardItem *TaskItem(int id = 71)
{
    // The item is handed over raw: each caller appends it to a model, which then owns and frees
    // it. The pointer may still be used to change roles for as long as the model keeps the row.
    auto *item = new QStandardItem;
    item->setData(id, VA_ROLE_TASK_ID);
    item->setData(QStringLiteral("Door count"), VA_ROLE_TASK_NAME);
    item->setData(int(IVA_TYPE_PEOPLE_COUNTING_WALL), VA_ROLE_ANALYZE_TYPE);
    // Server id 0 stands for the host itself. For a host camera the id on the host and the id on
    // the recording server are the same, so both are 1 below; tests that use a server's camera
    // have to set them apart.
    item->setData(0, VA_ROLE_CRV_ID);
    item->setData(0, VA_ROLE_OWNER_APP);
    item->setData(1, VA_ROLE_CAM_ID_ON_HOST);
    item->setData(1, VA_ROLE_CAM_ID_ON_REC);
    item->setData(QStringLiteral("1920x1080, 15 FPS"), VA_ROLE_STREAM_TEXT);
    item->setData(false, VA_ROLE_DELETED);
    item->setData(true, VA_ROLE_ENABLED);
    item->setData(true, VA_ROLE_SCHEDULE_ON);
    item->setData(0, VA_ROLE_TODAY_EVT_CNT);
    item->setData(0, VA_ROLE_TRANSIENT_STS);
    // The same 336 ones that FillItem stores for a record without a usable schedule, as
    // rowOfTaskRecord and rowOfHostileRecord check.
    item->setData(QString(336, QLatin1Char('1')), VA_ROLE_SCHEDULE);
    return item;
}

// A list of rows painted by the delegate of an app window of a server.
struct Rows
{
    // Members are built in the order they are declared, not in the order of this list: model and
    // view come first, then the window, and the delegate last because it needs the window's
    // pointer. Moving the delegate's declaration above the window's would pass it a pointer that
    // is not set yet.
    explicit Rows(int appServer = 0)
        : window(new BorvAppWindow(APP_VIDEO_ANALYTICS, appServer, nullptr)),
          delegate(new VATaskDelegate(window.get(), 0))
    {
        view.setModel(&model);
        view.SetItemDelegate(delegate);
        delegate->SetListView(&view);
        view.resize(kRowWidth, 400);
    }
    // The model takes the item over. What comes back is a plain QModelIndex, not a persistent one,
    // so it should be used before any rows are removed or moved.
    QModelIndex Add(QStandardItem *item)
    {
        model.appendRow(item);
        return model.index(model.rowCount() - 1, 0);
    }
    // The row's place as the paint below has it.
    QStyleOptionViewItem Option(const QModelIndex &index) const
    {
        QStyleOptionViewItem option;
        // Every row is placed at the origin, whatever its position in the model, so a second row's
        // coordinates overlap the first's. Only the height comes from sizeHint; the width is
        // overwritten on the next line.
        option.rect = QRect(QPoint(0, 0), delegate->sizeHint(option, index));
        option.rect.setWidth(kRowWidth);
        return option;
    }
    // The picture is thrown away; the call is made for its side effects. Painting is what notes
    // the alert icon's rectangle in the model, so tests paint the row before they ask for places
    // or send mouse events, and paint again after changing the state.
    void Paint(const QModelIndex &index)
    {
        const QStyleOptionViewItem option = Option(index);
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        delegate->paint(&painter, option, index);
    }
    QStandardItemModel model;
    BorvListView view;
    std::unique_ptr<BorvAppWindow> window;
    VATaskDelegate *delegate;
};

// Expected texts looked up here follow the string table, so rewording a string does not break
// these tests. The tests that check the wording itself spell the text out.
QString Str(const char *key)
{
    return StrTable::LoadStr(QString::fromLatin1(key));
}

}  // namespace tst_VATaskRows_

using namespace tst_VATaskRows_;
using TestSupport::ParseJsonOk;

// Qt Test runs initTestCase once before all other slots. A slot with a matching _data slot then
// runs once for each row of that table, with a fresh Rows where it makes one, while the stores
// filled at the start stay shared between all of them.
class TestVATaskRows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The order matters: the environment comes first, then the store objects, then their
        // content, because SetStores goes straight through the pointers the store getters return.
        // If this check fails, Qt Test runs none of the other test functions.
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        SetStores();
    }

    void statusOfRow_data();
    void statusOfRow();
    void alertIconHint_data();
    void alertIconHint();
    void eventCountLink_data();
    void eventCountLink();
    void cameraNameLink();
    void openRowLines_data();
    void openRowLines();
    void namesStayPlainInTooltips_data();
    void namesStayPlainInTooltips();
    void snapshotsKeyedByTask();
    void rowOfTaskRecord();
    void rowOfHostileRecord();
    void streamText_data();
    void streamText();
    void buttonStates_data();
    void buttonStates();
    void activeTaskLimit_data();
    void activeTaskLimit();
    void shortcutRecords_data();
    void shortcutRecords();
    void shortcutLaunchedWhileLoading();
    void groupsLeftTooSmall_data();
    void groupsLeftTooSmall();
    void actionErrorText_data();
    void actionErrorText();
    void startHintSignals();
    void tutorialPages();
    void tutorialOncePerUser();
};

// Each row starts from the running task of TaskItem and changes what its name says. The "normal"
// and "play" columns differ only in the last two rows: a task may count as running although its
// camera is disconnected or unknown, but then it offers no play button.
void TestVATaskRows::statusOfRow_data()
{
    QTest::addColumn<int>("appServer");
    QTest::addColumn<int>("camera");
    QTest::addColumn<int>("ownerApp");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("scheduleOn");
    QTest::addColumn<int>("transient");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colour");  // key of the general module
    QTest::addColumn<bool>("alert");
    QTest::addColumn<bool>("normal");
    QTest::addColumn<bool>("play");

    // Qt Test requires the streamed value to have exactly the column's type, so the enumerators
    // are turned into int here and in the rows that cast them in place.
    const int red = SKIN_GENERAL::STATUS_TEXT_RED_COLOR;
    const int orange = SKIN_GENERAL::ABNORMAL_ORANGE_COLOR;
    const int grey = SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR;
    QTest::newRow("running") << 0 << 1 << 0 << false << true << true << 0 << QString()
                             << int(SKIN_GENERAL::SECONDARY_TEXT_COLOR) << false << true << true;
    // The server's state wins over the task's own: this task is enabled and within its schedule,
    // yet with server 3 offline its status is unknown, and it neither counts as running nor offers
    // play.
    QTest::newRow("server offline") << 3 << 1 << 0 << false << true << true << 0
                                    << Str("vtry_common_status_unknown") << red << false << false << false;
    QTest::newRow("server online") << 5 << 1005 << 0 << false << true << true << 0 << QString()
                                   << int(SKIN_GENERAL::SECONDARY_TEXT_COLOR) << false << true << true;
    QTest::newRow("added by system") << 0 << 1 << 1 << false << true << true << 0
                                     << Str("video_analytics_task_added_by_system") << orange << false << true << true;
    // Deleted wins over enabled and scheduled, which are both still set on this row.
    QTest::newRow("deleted") << 0 << 1 << 0 << true << true << true << 0 << Str("vtry_common_status_deleted") << grey
                             << false << false << false;
    // Transient state 3 is adjusting. Such a task counts as running and can be played although it
    // is stored as disabled, as long as the schedule is on; the next row switches the schedule off
    // and keeps the text and colour but loses both.
    QTest::newRow("disabled, adjusting") << 0 << 1 << 0 << false << false << true << 3
                                         << Str("video_analytics_status_simulating") << orange << false << true << true;
    QTest::newRow("adjusting out of schedule") << 0 << 1 << 0 << false << false << false << 3
                                               << Str("video_analytics_status_simulating") << orange << false << false
                                               << false;
    QTest::newRow("disabled") << 0 << 1 << 0 << false << false << true << 0 << Str("vtry_common_common_disabled")
                              << grey << false << false << false;
    QTest::newRow("pending due to schedule") << 0 << 1 << 0 << false << true << false << 0
                                             << Str("archive_pending_dueto_schedule") << grey << false << false << false;
    // Transient states 1 and 2 give the same red text, and the task still counts as running and
    // playable. Only the alert icon's hint tells the two apart, which alertIconHint checks.
    QTest::newRow("low camera frame rate") << 0 << 1 << 0 << false << true << true << 1
                                           << Str("video_analytics_defective") << red << true << true << true;
    QTest::newRow("unstable connection") << 0 << 1 << 0 << false << true << true << 2
                                         << Str("video_analytics_defective") << red << true << true << true;
    QTest::newRow("camera disconnected: no play") << 0 << 2 << 0 << false << true << true << 0 << QString()
                                                  << int(SKIN_GENERAL::SECONDARY_TEXT_COLOR) << false << true << false;
    // No camera 77 was put in the store. The missing camera changes nothing in the status text; it
    // only takes the play button away.
    QTest::newRow("camera not in the store") << 0 << 77 << 0 << false << true << true << 0 << QString()
                                             << int(SKIN_GENERAL::SECONDARY_TEXT_COLOR) << false << true << false;
}

void TestVATaskRows::statusOfRow()
{
    QFETCH(int, appServer);
    QFETCH(int, camera);
    QFETCH(int, ownerApp);
    QFETCH(bool, deleted);
    QFETCH(bool, enabled);
    QFETCH(bool, scheduleOn);
    QFETCH(int, transient);
    QFETCH(QString, text);
    QFETCH(int, colour);
    QFETCH(bool, alert);
    QFETCH(bool, normal);
    QFETCH(bool, play);
    Rows rows(appServer);
    QStandardItem *item = TaskItem();
    // The same id goes to the window and to the row, so the task always belongs to the server
    // whose window lists it.
    item->setData(appServer, VA_ROLE_CRV_ID);
    item->setData(camera, VA_ROLE_CAM_ID_ON_HOST);
    item->setData(ownerApp, VA_ROLE_OWNER_APP);
    item->setData(deleted, VA_ROLE_DELETED);
    item->setData(enabled, VA_ROLE_ENABLED);
    item->setData(scheduleOn, VA_ROLE_SCHEDULE_ON);
    item->setData(transient, VA_ROLE_TRANSIENT_STS);
    const QModelIndex index = rows.Add(item);
    // The status, running and play answers are asked for before anything is painted, so they have
    // to come from the row's roles and the stores alone.
    const VATaskDelegate::StatusInfo status = rows.delegate->GetStatusStringColorPair(index);
    QCOMPARE(status.text, text);
    QCOMPARE(status.colour, GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, colour));
    QCOMPARE(status.alert, alert);
    QCOMPARE(rows.delegate->IsTaskNormal(index), normal);
    QCOMPARE(rows.delegate->IsShowPlayBtn(index), play);
    // The alert icon's place is noted only while the icon shows.
    rows.Paint(index);
    // For a role that holds nothing, data() returns an invalid QVariant. A row without an alert
    // must therefore leave no rectangle behind, or the hint would answer at a spot where no icon
    // is drawn.
    QCOMPARE(index.data(VA_ROLE_ALERT_RECT).isValid(), alert);
}

void TestVATaskRows::alertIconHint_data()
{
    QTest::addColumn<int>("transient");
    QTest::addColumn<QString>("hint");
    // The template has two places to fill: the analytics type's display name and a frame rate,
    // expected to be 20 for the type that TaskItem sets. Only this hint needs filling; the one for
    // an unstable connection is used as it stands.
    QString lowFps = Str("video_analytics_low_cam_fps_hint");
    lowFps.replace(QStringLiteral("{0}"), VAUtils::AnalyticsType2Str(IVA_TYPE_PEOPLE_COUNTING_WALL))
        .replace(QStringLiteral("{1}"), QStringLiteral("20"));
    QTest::newRow("low camera frame rate") << 1 << lowFps;
    QTest::newRow("unstable connection") << 2 << Str("video_analytics_low_fetch_fps_hint");
}

void TestVATaskRows::alertIconHint()
{
    QFETCH(int, transient);
    QFETCH(QString, hint);
    // Guards the expected text itself: if the template gained another placeholder, the hint built
    // above would still hold a brace and the test stops here with a clear reason.
    QVERIFY(!hint.contains(QLatin1Char('{')));
    Rows rows;
    QStandardItem *item = TaskItem();
    item->setData(transient, VA_ROLE_TRANSIENT_STS);
    const QModelIndex index = rows.Add(item);
    rows.Paint(index);
    const QRect icon = index.data(VA_ROLE_ALERT_RECT).toRect();
    QVERIFY(icon.isValid());
    QVERIFY(rows.delegate->IsShowCustomTip(index, icon.center()));
    // The hint is escaped and then wrapped in a tag, so Qt takes it for rich text and turns the
    // escapes back into the characters they stand for.
    QCOMPARE(rows.delegate->GetCustomTip(index, icon.center()), QStringLiteral("<a>%1</a>").arg(hint.toHtmlEscaped()));
    // bottomRight() of a QRect is the last pixel inside it, so three pixels further on both axes
    // is clearly outside. There the delegate must refuse the tip and also return an empty text for
    // it.
    QVERIFY(!rows.delegate->IsShowCustomTip(index, icon.bottomRight() + QPoint(3, 3)));
    QCOMPARE(rows.delegate->GetCustomTip(index, icon.bottomRight() + QPoint(3, 3)), QString());

    // The task recovers: no icon, no hint where it was.
    item->setData(0, VA_ROLE_TRANSIENT_STS);
    // Painting the recovered row has to drop the rectangle noted by the earlier paint. The check
    // below uses the old icon's centre for that reason.
    rows.Paint(index);
    QVERIFY(!rows.delegate->IsShowCustomTip(index, icon.center()));
}

void TestVATaskRows::eventCountLink_data()
{
    // Zero is a case of its own with no link at all. The other two counts differ in length, one
    // digit against five, so a link of fixed width could not pass both.
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("five") << 5;
    QTest::newRow("many") << 12345;
}

void TestVATaskRows::eventCountLink()
{
    QFETCH(int, count);
    Rows rows;
    QStandardItem *item = TaskItem(73);
    item->setData(count, VA_ROLE_TODAY_EVT_CNT);
    const QModelIndex index = rows.Add(item);
    rows.Paint(index);
    QSignalSpy clicked(rows.delegate, &VATaskDelegate::SigTodayEvtCntClicked);
    const QRect link = rows.delegate->GetEvtCntRect(index);
    // With no events the text holds no number, the link rectangle is empty, and a release in the
    // middle of the column where the count would stand must not emit anything. The rest of the
    // test is about counts above zero, hence the early return.
    if (count == 0) {
        QCOMPARE(VATaskDelegate::GetEvtCntText(count), Str("video_analytics_no_evt_today"));
        QVERIFY(link.isEmpty());
        const QRect right = rows.delegate->GetDescRightRect(rows.Option(index), index);
        rows.delegate->HandleCustomBtn(QEvent::MouseButtonRelease, index, right.center());
        QCOMPARE(clicked.count(), 0);
        return;
    }
    const QString digits = QString::number(count);
    QCOMPARE(VATaskDelegate::GetEvtCntText(count), Str("video_analytics_evt_cnt_today").replace("{0}", digits));
    const QString html = VATaskDelegate::GetEvtCntHtml(count);
    const QString linkColour =
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR).name();
    // Only the digits may sit inside the coloured, underlined span. For 12345 the span holds
    // "12345" and the remaining words of the sentence stay outside it.
    QVERIFY2(html.contains(QStringLiteral("<span style='color:%1;text-decoration: underline;'>%2</span>")
                               .arg(linkColour, digits)),
             qPrintable(html));
    // Only the digits answer: as wide as the count, at the text's start (no words before it).
    QVERIFY(link.isValid());
    // The width is measured here independently of the delegate, so the font must have the pixel
    // size the delegate draws with. Another size would change the advance and the exact comparison
    // below would fail.
    QFont font;
    font.setPixelSize(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    QCOMPARE(link.width(), QFontMetrics(font).horizontalAdvance(digits));
    // Moving over the link switches the hand cursor on but is no click.
    rows.delegate->HandleCustomBtn(QEvent::MouseMove, index, link.center());
    QVERIFY(rows.delegate->IsShowHandCursor());
    QCOMPARE(clicked.count(), 0);
    // A press neither emits nor keeps the hand cursor; the signal comes with the release.
    // IsShowHandCursor() thus tells the outcome of the last event handled, and has to be read
    // right after the event in question.
    rows.delegate->HandleCustomBtn(QEvent::MouseButtonPress, index, link.center());
    QVERIFY(!rows.delegate->IsShowHandCursor());
    QCOMPARE(clicked.count(), 0);
    rows.delegate->HandleCustomBtn(QEvent::MouseButtonRelease, index, link.center());
    QCOMPARE(clicked.count(), 1);
    // The signal carries the task's id. The item was made with 73 rather than the default 71, so
    // the value can only come from this row.
    QCOMPARE(clicked.first().first().toInt(), 73);
    // Just after the digits: the words, not the link.
    rows.delegate->HandleCustomBtn(QEvent::MouseButtonRelease, index, QPoint(link.right() + 3, link.center().y()));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!rows.delegate->IsShowHandCursor());
}

// The camera name stands at the right end of the title line and answers only where its text is.
// The test first clicks on and beside a known camera's name, then repeats it on a row whose camera
// cannot be found.
void TestVATaskRows::cameraNameLink()
{
    Rows rows;
    const QModelIndex index = rows.Add(TaskItem());
    rows.Paint(index);
    QSignalSpy clicked(rows.delegate, &VATaskDelegate::SigCameraNameClicked);
    const QRect link = rows.delegate->GetCameraNameRect(index);
    const QRect column = rows.delegate->GetTitleRightRect(rows.Option(index), index);
    QVERIFY(link.isValid());
    // The name is aligned to the right: its link ends one pixel before the column's last pixel
    // and, being narrower than the column, leaves free space on its left that must not react.
    QCOMPARE(link.right(), column.right() - 1);
    QVERIFY(link.width() < column.width());
    rows.delegate->HandleCustomBtn(QEvent::MouseMove, index, link.center());
    QVERIFY(rows.delegate->IsShowHandCursor());
    QCOMPARE(clicked.count(), 0);
    rows.delegate->HandleCustomBtn(QEvent::MouseButtonRelease, index, link.center());
    QCOMPARE(clicked.count(), 1);
    // This signal passes the model index, unlike the event count's signal, which passes the task
    // id.
    QCOMPARE(clicked.first().first().toModelIndex(), index);
    // Left of the name, in the same column: nothing.
    rows.delegate->HandleCustomBtn(QEvent::MouseButtonRelease, index, QPoint(link.left() - 3, link.center().y()));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!rows.delegate->IsShowHandCursor());
    // A camera the client does not hold (another server's): "--" and no link.
    QStandardItem *foreign = TaskItem(75);
    foreign->setData(3, VA_ROLE_CRV_ID);
    foreign->setData(404, VA_ROLE_CAM_ID_ON_HOST);
    const QModelIndex other = rows.Add(foreign);
    rows.Paint(other);
    QVERIFY(!rows.delegate->GetCameraNameRect(other).isValid());
    // A point near the right end of the column, where a name would have been drawn. The x of the
    // first row can be reused because Option() gives both rows the same origin and width.
    const QPoint end(column.right() - 4, rows.delegate->GetTitleRightRect(rows.Option(other), other).center().y());
    rows.delegate->HandleCustomBtn(QEvent::MouseMove, other, end);
    QVERIFY(!rows.delegate->IsShowHandCursor());
    rows.delegate->HandleCustomBtn(QEvent::MouseButtonRelease, other, end);
    // Still the one click from the first row; the spy has been counting since the start of the
    // test.
    QCOMPARE(clicked.count(), 1);
}

void TestVATaskRows::openRowLines_data()
{
    // Rows with empty label lists mean "the type's usual lines", which openRowLines then works out
    // itself. Only the first row spells its lines out, because there the sensitivity is split in
    // two.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("regionType");
    QTest::addColumn<int>("regions");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("values");
    const QString stream = Str("video_analytics_stream_profile");
    const QString sensitivity = Str("liveview_analytics_sensitivity");
    // The split needs all three conditions: motion detection, region type 0 and two regions. Then
    // the sensitivity appears once for the centre and once for the border, each with its own
    // role's text. With one zone, or with region type 1, the usual single line stays, as the next
    // two rows check.
    QTest::newRow("motion, two inclusive zones")
        << int(IVA_TYPE_DEEP_MOTION) << 0 << 2
        << QStringList{stream, QStringLiteral("%1 (%2)").arg(sensitivity, Str("video_analytics_common_central")),
                       QStringLiteral("%1 (%2)").arg(sensitivity, Str("video_analytics_common_border"))}
        << QStringList{"1920x1080, 15 FPS", "sens", "border"};
    QTest::newRow("motion, one zone") << int(IVA_TYPE_DEEP_MOTION) << 0 << 1 << QStringList() << QStringList();
    QTest::newRow("motion, two exclusive zones") << int(IVA_TYPE_DEEP_MOTION) << 1 << 2 << QStringList() << QStringList();
    QTest::newRow("intrusion") << int(IVA_TYPE_INTRUSION) << 0 << 1 << QStringList() << QStringList();
    QTest::newRow("people counting") << int(IVA_TYPE_PEOPLE_COUNTING_CEILING) << 0 << 1 << QStringList() << QStringList();
}

void TestVATaskRows::openRowLines()
{
    QFETCH(int, type);
    QFETCH(int, regionType);
    QFETCH(int, regions);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, values);
    Rows rows;
    QStandardItem *item = TaskItem();
    item->setData(type, VA_ROLE_ANALYZE_TYPE);
    item->setData(regionType, VA_ROLE_REGION_TYPE);
    item->setData(regions, VA_ROLE_REGION_COUNT);
    // Each parameter's text is its role's number, so a line shows whose text it took.
    for (int role = VA_ROLE_PARAM_SENSITIVITY; role <= VA_ROLE_PARAM_TAMPERING; ++role) {
        item->setData(QString::number(role), role);
    }
    item->setData(QStringLiteral("sens"), VA_ROLE_PARAM_SENSITIVITY);
    item->setData(QStringLiteral("border"), VA_ROLE_PARAM_SENSITIVITY_BORDER);
    const QModelIndex index = rows.Add(item);
    if (labels.isEmpty()) {
        // One line per parameter of the type, in display order, each with its role's text.
        labels << Str("video_analytics_stream_profile");
        values << QStringLiteral("1920x1080, 15 FPS");
        // The type's parameters are a set of bits. Going through GetOrder and testing each bit
        // gives the display order, which need not be the order of the bits. Sensitivity is the
        // exception in the loop because its text was set to "sens" above.
        const int flags = VAUtils::GetAnalyzeParameterFlag(type);
        for (VA_ANALYZE_PARAMETER p : VAUtils::GetOrder<VA_ANALYZE_PARAMETER>()) {
            if (flags & p) {
                labels << VAUtils::Type2Str(p);
                values << (p == VA_PARAM_SENSITIVITY ? QStringLiteral("sens")
                                                     : QString::number(VATaskDelegate::VaType2RoleEnum(p)));
            }
        }
        // One more than the parameter count because of the stream line on top: a type with three
        // parameters has four lines. It also ties GetAnalyzeParameterCount to the flags, which
        // matters because the row's height is worked out from that count.
        QCOMPARE(labels.size(), VAUtils::GetAnalyzeParameterCount(type) + 1);
    }
    const QPair<QStringList, QStringList> lines = VATaskDelegate::GetExpListRows(index);
    QCOMPARE(lines.first, labels);
    QCOMPARE(lines.second, values);
    // The expected values go through the same VaType2RoleEnum mapping as the rows, so a parameter
    // without a role of its own might match on both sides. This check rules that out.
    QVERIFY(!lines.second.contains(QString::number(VA_ROLE_PARAM_NONE)));

    // The open row is taller by its parameter lines and the schedule.
    const QStyleOptionViewItem option;
    const int closed = rows.delegate->sizeHint(option, index).height();
    QCOMPARE(closed, GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_HEIGHT));
    // Whether a row is open is kept in the model under this role, not in the delegate, so the same
    // sizeHint call gives another height after it.
    rows.model.setData(index, true, BorvListDelegate::kExpandedRole);
    QVERIFY(rows.delegate->IsShowExpList(index));
    const int line = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    // The height goes by the type's parameter count plus the stream line, not by the lines
    // GetExpListRows returned. With three parameters the open row is the closed height, four text
    // lines and a fixed 266 pixels.
    QCOMPARE(rows.delegate->sizeHint(option, index).height(),
             closed + (VAUtils::GetAnalyzeParameterCount(type) + 1) * line + 266);
    // Nothing is compared here; it only makes sure that painting an open row of each type runs
    // through.
    rows.Paint(index);
}

void TestVATaskRows::namesStayPlainInTooltips_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("mark-up") << QStringLiteral("<b>Door</b> count");
    // This name already contains something that looks escaped. It has to be escaped once more, or
    // the tooltip would show a bare ampersand instead of the characters the user typed.
    QTest::newRow("ampersand") << QStringLiteral("R&D &amp; lab");
}

void TestVATaskRows::namesStayPlainInTooltips()
{
    QFETCH(QString, name);
    Rows rows;
    QStandardItem *item = TaskItem();
    item->setData(name, VA_ROLE_TASK_NAME);
    const QModelIndex index = rows.Add(item);
    rows.Paint(index);
    // The tooltip over the name shows the name's characters as they are.
    const QString tip = VATaskDelegate::PlainTip(name);
    // The tip must be recognised as rich text. If Qt took it for plain text it would show the
    // escapes themselves; as rich text it decodes them, and the round trip through QTextDocument
    // gives back exactly the name.
    QVERIFY(Qt::mightBeRichText(tip));
    QTextDocument shown;
    shown.setHtml(tip);
    QCOMPARE(shown.toPlainText(), name);
    rows.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rows.view));
    QStyleOptionViewItem option = rows.Option(index);
    // The event's position is in the viewport's coordinates, so the row's real place in the shown
    // view replaces the rectangle at the origin that Option() gives.
    option.rect = rows.view.visualRect(index);
    const QRect title = rows.delegate->GetTitleRect(option, index);
    // Two pixels in from the left edge and halfway down the title, which lies on the name's first
    // letter rather than on the status drawn after it.
    QHelpEvent help(QEvent::ToolTip, title.topLeft() + QPoint(2, title.height() / 2),
                    rows.view.viewport()->mapToGlobal(title.topLeft()));
    QVERIFY(rows.delegate->helpEvent(&help, &rows.view, option, index));
    QTextDocument tooltip;
    tooltip.setHtml(QToolTip::text());
    QCOMPARE(tooltip.toPlainText(), name);
    // QToolTip keeps one text for the whole application, so it is cleared before the next data row
    // reads it.
    QToolTip::hideText();
}

void TestVATaskRows::snapshotsKeyedByTask()
{
    QStandardItemModel model;
    QStandardItem *item = TaskItem(81);
    item->setData(5, VA_ROLE_CRV_ID);
    item->setData(1005, VA_ROLE_CAM_ID_ON_HOST);
    item->setData(9, VA_ROLE_CAM_ID_ON_REC);
    model.appendRow(item);
    VATaskSnapshotController controller;
    const QModelIndex index = model.index(0, 0);
    // The device id is the task's id, 81, not the camera's. Two tasks that watch the same camera
    // therefore have different keys and do not share a snapshot. The two camera ids stay apart as
    // well: 1005 on the host and 9 on server 5.
    QCOMPARE((QList<int>{controller.GetDevId(index), controller.GetCrvId(index), controller.GetCamIdOnHost(index),
                         controller.GetCamIdOnRec(index)}),
             (QList<int>{81, 5, 1005, 9}));
    // An invalid index must give zeros from all four getters instead of being read.
    const QModelIndex none;
    QCOMPARE((QList<int>{controller.GetDevId(none), controller.GetCrvId(none), controller.GetCamIdOnHost(none),
                         controller.GetCamIdOnRec(none)}),
             (QList<int>{0, 0, 0, 0}));
}

// A recording server's task: the camera found by its id on that server, the stream of the task's
// profile, the parameter texts.
void TestVATaskRows::rowOfTaskRecord()
{
    QStandardItem item;
    // The last argument is the server whose list the record came from. Together with "camera_id" 9
    // it leads to host camera 1005, whose vendor and streams then fill the row. The item belongs
    // to no model and lives on the stack.
    VATaskRules::FillItem(&item, Parse(R"({"id": 31, "name": "Yard motion", "analyze_type": 8, "owner_app": 1,
        "camera_id": 9, "stream_profile": 1, "deleted": false, "enable": false, "scheduleOn": true,
        "todayEvtCnt": 4, "region_type": 0, "det_region_cnt": 2, "transientSts": 2,
        "sensitivity": 3, "sensitivity_custom_value": 4, "sensitivity_2": 0, "det_fg_obj": 0,
        "min_obj_size_option": true, "min_obj_size": 2.5, "enable_tampering": true})"),
                          5);
    // The creation order is sorted by the task id, hence the second 31 at the end of the list.
    QCOMPARE((QList<int>{item.data(VA_ROLE_TASK_ID).toInt(), item.data(VA_ROLE_ANALYZE_TYPE).toInt(),
                         item.data(VA_ROLE_CRV_ID).toInt(), item.data(VA_ROLE_OWNER_APP).toInt(),
                         item.data(VA_ROLE_CAM_ID_ON_HOST).toInt(), item.data(VA_ROLE_CAM_ID_ON_REC).toInt(),
                         item.data(VA_ROLE_TODAY_EVT_CNT).toInt(), item.data(VA_ROLE_REGION_COUNT).toInt(),
                         item.data(VA_ROLE_TRANSIENT_STS).toInt(), item.data(VATaskRules::kSortRoleCreation).toInt()}),
             (QList<int>{31, 8, 5, 1, 1005, 9, 4, 2, 2, 31}));
    QCOMPARE(item.data(VA_ROLE_TASK_NAME).toString(), QStringLiteral("Yard motion"));
    QCOMPARE(item.data(VATaskRules::kSortRoleName).toString(), QStringLiteral("Yard motion"));
    QCOMPARE(item.data(VA_ROLE_CAM_VENDOR).toString(), QStringLiteral("Korvix"));
    QCOMPARE(item.data(VA_ROLE_STREAM_TEXT).toString(), QStringLiteral("2560x1440, 30FPS"));
    QVERIFY(!item.data(VA_ROLE_ENABLED).toBool());
    QVERIFY(item.data(VA_ROLE_SCHEDULE_ON).toBool());
    // The record has no "schedule" member, so the row gets the default of 336 ones.
    QCOMPARE(item.data(VA_ROLE_SCHEDULE).toString(), QString(336, QLatin1Char('1')));
    // Sensitivity 3 is the custom level and shows its value after a dash, converted from the
    // stored 4 to the scale of the user interface. The border's sensitivity, 0, is a named level
    // and shows the name alone.
    QCOMPARE(item.data(VA_ROLE_PARAM_SENSITIVITY).toString(),
             VAUtils::Type2Str(VA_SENSITIVITY_CUSTOM) + QStringLiteral(" - ") + QString::number(VAUtils::SensitivityDb2Ui(4)));
    QCOMPARE(item.data(VA_ROLE_PARAM_SENSITIVITY_BORDER).toString(), VAUtils::Type2Str(VA_SENSITIVITY_HIGH));
    QCOMPARE(item.data(VA_ROLE_PARAM_OBJECTS).toString(), Str("video_analytics_all_objects"));
    QCOMPARE(item.data(VA_ROLE_PARAM_OBJECT_SIZE).toString(),
             VAUtils::GetOnOffString(true, VAUtils::GetPercentString(2.5, QStringLiteral(" (%)"))));
    QCOMPARE(item.data(VA_ROLE_PARAM_TAMPERING).toString(), VAUtils::GetOnOffString(true));

    // An intrusion task with chosen objects names them; a host task finds its camera by host id.
    QStandardItem host;
    VATaskRules::FillItem(&host, Parse(R"({"id": 71, "name": "Door", "analyze_type": 8, "camera_id": 1,
        "det_fg_obj": 1, "stream_profile": 2})"),
                          0);
    // "det_fg_obj" is a set of object bits. Zero, as in the record above, means all objects; 1
    // names the chosen kind in brackets.
    QCOMPARE(host.data(VA_ROLE_PARAM_OBJECTS).toString(),
             QStringLiteral("%1 (%2)").arg(Str("video_analytics_specific_objects"),
                                           VAUtils::GetNamesByFlag<VA_OBJECT_TYPE>(1)));
    QCOMPARE((QList<int>{host.data(VA_ROLE_CAM_ID_ON_HOST).toInt(), host.data(VA_ROLE_CAM_ID_ON_REC).toInt()}),
             (QList<int>{1, 1}));
    QCOMPARE(host.data(VA_ROLE_STREAM_TEXT).toString(), QString());  // camera 1 lists no stream

    // A host task of a recording server's camera ("owner_crv_id" 5, camera 9 there) finds that
    // camera by its id on the server: its host id for the link and the snapshot.
    QStandardItem remote;
    // The list's server is 0 here, but the record names its camera's owner. That owner decides
    // where camera 9 is looked up; searching the host's own cameras for id 9 would find nothing.
    VATaskRules::FillItem(&remote, Parse(R"({"id": 72, "name": "Yard", "analyze_type": 3, "camera_id": 9,
        "owner_crv_id": 5, "stream_profile": 1})"),
                          0);
    QCOMPARE((QList<int>{remote.data(VA_ROLE_CAM_ID_ON_HOST).toInt(), remote.data(VA_ROLE_CAM_ID_ON_REC).toInt()}),
             (QList<int>{1005, 9}));
    QCOMPARE(remote.data(VA_ROLE_CAM_VENDOR).toString(), QStringLiteral("Korvix"));
}

// Members of other types than they should be are missing values: the defaults.
void TestVATaskRows::rowOfHostileRecord()
{
    QStandardItem item;
    // The defaults are not all "off": a task whose "enable" cannot be read counts as enabled,
    // while "scheduleOn" and "deleted" fall back to false and the type to -1. The camera id given
    // as text is not converted either, so no camera is found although server 5 has a camera 9.
    VATaskRules::FillItem(&item, Parse(R"({"id": "31", "name": 5, "analyze_type": [1], "deleted": "yes",
        "enable": "no", "scheduleOn": {}, "schedule": 7, "todayEvtCnt": 1.5, "camera_id": "9"})"),
                          5);
    QCOMPARE(item.data(VA_ROLE_TASK_ID).toInt(), 0);
    QCOMPARE(item.data(VA_ROLE_TASK_NAME).toString(), QString());
    QCOMPARE(item.data(VA_ROLE_ANALYZE_TYPE).toInt(), -1);
    QVERIFY(!item.data(VA_ROLE_DELETED).toBool());
    QVERIFY(item.data(VA_ROLE_ENABLED).toBool());
    QVERIFY(!item.data(VA_ROLE_SCHEDULE_ON).toBool());
    QCOMPARE(item.data(VA_ROLE_SCHEDULE).toString(), QString(336, QLatin1Char('1')));
    QCOMPARE(item.data(VA_ROLE_CAM_ID_ON_HOST).toInt(), 0);
    QStandardItem notObject;
    // A record that is a list instead of an object must give an empty row rather than fail on the
    // member lookups.
    VATaskRules::FillItem(&notObject, Parse("[1, 2]"), 0);
    QCOMPARE(notObject.data(VA_ROLE_TASK_ID).toInt(), 0);

    // A 30 MB name is kept as its first 64 KB: the row (and each copy the list makes of it)
    // costs that, not 30 MB, and so does every other text of the record.
    Json::Value big(Json::objectValue);
    big["id"] = 3;
    big["name"] = std::string(30 * 1024 * 1024, 'n');
    big["schedule"] = std::string(30 * 1024 * 1024, '1');
    QStandardItem bigItem;
    VATaskRules::FillItem(&bigItem, big, 0);
    // The name is plain ASCII, so bytes and characters agree and the cut length can be compared
    // exactly. For the schedule only the upper bound is checked, which leaves open whether an
    // overlong one is cut or replaced by the default.
    QCOMPARE(bigItem.data(VA_ROLE_TASK_NAME).toString().size(), int(VTRYJson::kMaxTextBytes));
    QVERIFY(bigItem.data(VA_ROLE_SCHEDULE).toString().size() <= int(VTRYJson::kMaxTextBytes));
}

void TestVATaskRows::streamText_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("text");
    QTest::newRow("with frame rate") << 1 << "2560x1440, 30FPS";
    QTest::newRow("without frame rate") << 2 << "1280x720";
    // A frame rate of 0 reads like a missing one: just the resolution, with no "0FPS" after it.
    QTest::newRow("frame rate 0") << 3 << "640x360";
    QTest::newRow("no such profile") << 4 << "";
}

void TestVATaskRows::streamText()
{
    QFETCH(int, profile);
    QFETCH(QString, text);
    // Server 5's camera with id 9 there, which is host camera 1005 with the three streams from
    // SetStores.
    const BorvDevInfo camera = GlobalStore::GetSrcList()->GetCamInfo(5, 0, 9, 0);
    QCOMPARE(VATaskRules::StreamText(camera.addon.streamInfo, profile), text);
    // A single stream object in place of the list gives an empty text, even though its type
    // matches the profile asked for.
    QCOMPARE(VATaskRules::StreamText(Parse(R"({"type": 1})"), 1), QString());
}

void TestVATaskRows::buttonStates_data()
{
    // Rows: "e" enabled, "d" disabled, "x" deleted, "a" adjusting (disabled), "s" added by the
    // system (enabled), "p" people counting (enabled).
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("op30");
    QTest::addColumn<bool>("op31");
    QTest::addColumn<QString>("enabled");  // add del edit enable disable menu reset system
    // Add does not depend on the selection, so it is the only button left when nothing is
    // selected.
    QTest::newRow("nothing selected") << "" << true << true << "add";
    QTest::newRow("one enabled") << "e" << true << true << "add del edit disable menu";
    QTest::newRow("one people counting") << "p" << true << true << "add del edit disable menu reset";
    // Edit and reset need exactly one task, and reset also needs it to be a people counting one.
    // Delete and the enable menu work on several.
    QTest::newRow("two people counting") << "pp" << true << true << "add del disable menu";
    // Enable and disable both show for a mixed selection: each is offered as soon as one selected
    // task could change that way.
    QTest::newRow("enabled and disabled") << "ed" << true << true << "add del enable disable menu";
    // One adjusting task blocks everything but add and delete. The next two rows expect the same
    // for a deleted task, first or last, so the result must not depend on which row is looked at
    // first.
    QTest::newRow("adjusting among them") << "eda" << true << true << "add del";
    QTest::newRow("deleted first") << "xe" << true << true << "add del";
    QTest::newRow("deleted last") << "ex" << true << true << "add del";
    QTest::newRow("system task") << "s" << true << true << "add del edit disable menu system";
    QTest::newRow("system task after a deleted") << "xs" << true << true << "add del";
    // op30 guards edit, enable, disable and reset; op31 guards add and delete. The rows from here
    // on take away one of them, then the other, then both.
    QTest::newRow("no edit privilege") << "pd" << false << true << "add del";
    QTest::newRow("no add privilege") << "p" << true << false << "edit disable menu reset";
    QTest::newRow("viewer") << "ed" << false << false << "";
}

void TestVATaskRows::buttonStates()
{
    QFETCH(QString, rows);
    QFETCH(bool, op30);
    QFETCH(bool, op31);
    QFETCH(QString, enabled);
    QList<VATaskRules::Row> selected;
    for (QChar c : rows) {
        VATaskRules::Row row;
        // A row for "x" stays enabled while being deleted, so those cases show that the deleted
        // flag is what removes the buttons.
        row.enabled = c != QLatin1Char('d') && c != QLatin1Char('a');
        row.deleted = c == QLatin1Char('x');
        row.transient = c == QLatin1Char('a') ? 3 : 0;
        row.ownerApp = c == QLatin1Char('s') ? 1 : 0;
        row.analyzeType = c == QLatin1Char('p') ? int(IVA_TYPE_PEOPLE_COUNTING_WALL) : int(IVA_TYPE_DEEP_MOTION);
        selected << row;
    }
    const VATaskRules::ButtonStates s = VATaskRules::GetButtonStates(selected, op30, op31);
    QStringList on;
    // The words must stand in the same order as in the data table, because the two sides are
    // compared as one joined string.
    const QList<QPair<bool, const char *>> names{{s.add, "add"},         {s.del, "del"},       {s.edit, "edit"},
                                                 {s.enable, "enable"},   {s.disable, "disable"},
                                                 {s.enableMenu, "menu"}, {s.reset, "reset"},   {s.systemTask, "system"}};
    for (const auto &name : names) {
        if (name.first) {
            on << QString::fromLatin1(name.second);
        }
    }
    QCOMPARE(on.join(QLatin1Char(' ')), enabled);
}

void TestVATaskRows::activeTaskLimit_data()
{
    // Rows: "e" enabled, "d" disabled, "a" adjusting, "X" deleted but stored as enabled.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("added");
    QTest::addColumn<bool>("exceeded");
    // The limit is four, and only going past it counts as exceeded. Four plus one makes five: too
    // many. Two enabled plus two makes four: allowed. In the next row the adjusting task takes a
    // place although it is stored as disabled, so three, one and one make five again.
    QTest::newRow("four enabled, add one") << "eeee" << 1 << true;
    QTest::newRow("three enabled and one adjusting") << "eeead" << 1 << true;
    QTest::newRow("three enabled, enable two") << "eeedd" << 2 << true;
    QTest::newRow("two enabled, enable two") << "eedd" << 2 << false;
    QTest::newRow("three enabled, add one") << "eeed" << 1 << false;
    // Counting the stored enabled flags alone would give five here, and six with the added task.
    // Without the deleted rows it is three plus one, which still fits.
    QTest::newRow("deleted rows take no place") << "eeeXX" << 1 << false;
    // With nothing added the full list of four is not over the limit.
    QTest::newRow("nothing added") << "eeee" << 0 << false;
}

void TestVATaskRows::activeTaskLimit()
{
    QFETCH(QString, rows);
    QFETCH(int, added);
    QFETCH(bool, exceeded);
    QList<VATaskRules::Row> list;
    for (QChar c : rows) {
        VATaskRules::Row row;
        row.enabled = c == QLatin1Char('e') || c == QLatin1Char('X');
        row.deleted = c == QLatin1Char('X');
        row.transient = c == QLatin1Char('a') ? 3 : 0;
        list << row;
    }
    QCOMPARE(VATaskRules::IsExceedEnabledLimitAfterOper(list, added), exceeded);
    const QString message = VATaskRules::GetMaxTaskMsgString();
    // The message takes its number from the limit, so raising the limit means changing this digit
    // along with the cases above.
    QVERIFY(message.contains(QLatin1Char('4')));
    QVERIFY(!message.contains(QStringLiteral("{0}")));
}

void TestVATaskRows::shortcutRecords_data()
{
    QTest::addColumn<int>("server");
    QTest::newRow("the host's tasks") << 0;
    QTest::newRow("a recording server's tasks") << 5;
}

// Three selected tasks make three shortcuts, each titled with its task and naming its server.
void TestVATaskRows::shortcutRecords()
{
    QFETCH(int, server);
    Rows rows(server);
    const QStringList names{QStringLiteral("Door count"), QStringLiteral("Yard <b>fence</b>"), QStringLiteral("Dock")};
    for (int i = 0; i < names.size(); ++i) {
        QStandardItem *item = TaskItem(71 + i);
        item->setData(names[i], VA_ROLE_TASK_NAME);
        item->setData(server, VA_ROLE_CRV_ID);
        item->setData(server ? 1005 : 1, VA_ROLE_CAM_ID_ON_HOST);
        rows.Add(item);
    }
    VACustomShortcutCreator creator(rows.window.get());
    creator.SetAbstractItemView(&rows.view);
    // The creator works from the view's selection, so the rows must be selected before the
    // shortcuts are asked for. The range covers all three rows.
    rows.view.selectionModel()->select(QItemSelection(rows.model.index(0, 0), rows.model.index(2, 0)),
                                       QItemSelectionModel::Select);
    const QList<Json::Value> shortcuts = creator.MakeListItemShortcuts();
    QCOMPARE(shortcuts.size(), 3);
    for (int i = 0; i < shortcuts.size(); ++i) {
        const Json::Value &shortcut = shortcuts[i];
        // The title is the task's name unchanged, tags included; escaping is left to whatever
        // displays it.
        QCOMPARE(QString::fromStdString(shortcut["title"].asString()), names[i]);
        const Json::Value &param = shortcut["param"];
        QCOMPARE(QString::fromStdString(param["className"].asString()),
                 QStringLiteral("BORV.VTRY.App.VideoAnalytics.Instance"));
        QCOMPARE(param["itemId"].asInt(), 71 + i);
        QCOMPARE(param["crvId"].asInt(), server);
        // True for any server but the host: false with server 0, true with server 5.
        QCOMPARE(param["blCmsApp"].asBool(), server != 0);
        QCOMPARE(param["tabIndex"].asInt(), 0);
        QVERIFY(param["blIconPathInModule"].asBool());
        // The framework's default "param" is replaced: no privilege member (read as true).
        QVERIFY(!param.isMember("blHasPriv"));
        const Json::Value &interaction = param["interactionData"];
        QCOMPARE(QString::fromStdString(interaction["type"].asString()),
                 QStringLiteral("BORV.VTRY.Interaction.ItemType.CAMERA"));
        // Although the type says camera, "id" holds the task's id; the camera's host id is in
        // "camId".
        QCOMPARE((QList<int>{interaction["crvId"].asInt(), interaction["id"].asInt(), interaction["camId"].asInt()}),
                 (QList<int>{server, 71 + i, server ? 1005 : 1}));
    }
}

// A shortcut opened while the list loads selects its task once the list has loaded; one whose
// task is gone selects nothing.
void TestVATaskRows::shortcutLaunchedWhileLoading()
{
    Rows rows;
    VACustomShortcutLauncher launcher(rows.window.get());
    launcher.SetAbstractItemView(&rows.view);
    QCOMPARE(launcher.GetItemIdRole(), int(VA_ROLE_TASK_ID));
    Json::Value shortcut;
    shortcut["param"]["itemId"] = 72;
    // The loading flag has to be set before Launch, so that the request is kept instead of being
    // looked up in a list that is still empty.
    launcher.SetListLoading(true);
    launcher.Launch(shortcut);
    rows.Add(TaskItem(71));
    rows.Add(TaskItem(72));
    // Adding the rows does not select anything yet; the end of loading is the trigger. Task 72 is
    // the second row, hence index 1 below.
    QVERIFY(rows.view.selectionModel()->selectedRows().isEmpty());
    launcher.SetListLoading(false);
    QCOMPARE(rows.view.selectionModel()->selectedRows(), (QModelIndexList{rows.model.index(1, 0)}));

    // Without this the selection of task 72 would remain and hide what the next launch does. The
    // list is no longer loading, so that launch is answered at once, and finds no task 99.
    rows.view.selectionModel()->clearSelection();
    shortcut["param"]["itemId"] = 99;
    launcher.Launch(shortcut);
    QVERIFY(rows.view.selectionModel()->selectedRows().isEmpty());
}

// The merge-counting groups a delete leaves with fewer than two tasks, named before the delete:
// only those that lose a member here, over groups of 0, 1, 2 and 3 members with and without it.
void TestVATaskRows::groupsLeftTooSmall_data()
{
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QStringList>("deleted");
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QString>("asked");
    const QString groups = QStringLiteral(R"([{"id": 1, "name": "Pair", "task_ids": "71,72"},
        {"id": 2, "name": "Three", "task_ids": "72,73,74"}, {"id": 3, "name": "Other", "task_ids": "75,76"}])");
    // Groups with 0, 1, 2 and 3 members. "Empty" has fewer than two tasks from the start but can
    // lose none, so it is never named.
    const QString sizes = QStringLiteral(R"([{"id": 1, "name": "Empty", "task_ids": ""},
        {"id": 2, "name": "Alone", "task_ids": "80"}, {"id": 3, "name": "Entrances", "task_ids": "81,82"},
        {"id": 4, "name": "Lobby", "task_ids": "83,84,85"}])");
    QTest::newRow("0 to 3 members, none with the task") << sizes << QStringList{"90"} << QStringList{} << QString();
    QTest::newRow("1 member, with the task") << sizes << QStringList{"80"} << QStringList{"Alone"}
                                             << QStringLiteral("Alone");
    QTest::newRow("2 members, with the task") << sizes << QStringList{"82"} << QStringList{"Entrances"}
                                              << QStringLiteral("Entrances");
    // Three members less one leaves two, which is still enough. In the next row the same group
    // loses two, keeps one, and is named.
    QTest::newRow("3 members, with the task") << sizes << QStringList{"84"} << QStringList{} << QString();
    QTest::newRow("3 members, two of them") << sizes << QStringList{"83", "85"} << QStringList{"Lobby"}
                                            << QStringLiteral("Lobby");
    QTest::newRow("2 and 3 members, each losing two")
        << sizes << QStringList{"81", "82", "83", "84"} << QStringList{"Entrances", "Lobby"}
        << QStringLiteral("Entrances, Lobby");
    QTest::newRow("one of a pair: the pair") << groups << QStringList{"71"} << QStringList{"Pair"}
                                             << QStringLiteral("Pair");
    QTest::newRow("both of a pair: the pair") << groups << QStringList{"71", "72"} << QStringList{"Pair"}
                                              << QStringLiteral("Pair");
    // Task 72 is in both groups: "Pair" goes from two to one and "Three", which also loses 73,
    // from three to one. Each group has to be counted on its own.
    QTest::newRow("two of three and one of a pair") << groups << QStringList{"72", "73"}
                                                    << QStringList{"Pair", "Three"} << QStringLiteral("Pair, Three");
    QTest::newRow("a task in no group") << groups << QStringList{"77"} << QStringList{} << QString();
    QTest::newRow("groups without a task list lose nobody")
        << QStringLiteral(R"([{"id": 2, "name": "Entrances"}, {"id": 4, "name": 5, "task_ids": 7}])")
        << QStringList{"77"} << QStringList{} << QString();
}

void TestVATaskRows::groupsLeftTooSmall()
{
    QFETCH(QString, groups);
    QFETCH(QStringList, deleted);
    QFETCH(QStringList, named);
    // The map is sorted by group id, which is what puts the names in the order the data table
    // expects.
    QMap<int, Json::Value> map;
    for (const Json::Value &group : ParseJsonOk(groups)) {
        map.insert(JsonIn(group, "id", 0), group);
    }
    const QStringList names = VATaskRules::GroupsLeftTooSmall(map, deleted);
    QCOMPARE(names, named);
    QFETCH(QString, asked);
    QCOMPARE(VATaskRules::NamesForReading(names), asked);
}

// A refused command shows the server's text; only the limit's "{0}" is the limit.
void TestVATaskRows::actionErrorText_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("shown");
    // Code 543 is the active task limit, and the one case where the placeholder is filled, with 4.
    // These texts are spelled out because the wording the user sees is what is checked.
    QTest::newRow("the limit: 4 filled")
        << R"({"success": false, "error": {"code": 543}})"
        << "Neuravue currently supports 4 active tasks. To add or enable tasks, please disable active tasks first.";
    // The placeholder in this text does not stand for the task limit, so filling it with 4 would
    // tell the user something untrue. It is left as it is.
    QTest::newRow("another text's {0} stays")
        << R"({"success": false, "error": {"code": 525}})"
        << "{0} archive task(s) are currently corresponding to this recording storage. Please modify storage "
           "settings or delete the corresponding tasks in the Hoardline application.";
    // The code is compared as a number only. "543" as text is treated like an unknown error and
    // gives the general system message.
    QTest::newRow("a code as text is no limit")
        << R"({"success": false, "error": {"code": "543"}})" << StrTable::LoadStr(StrTable::vtry_common_error_system);
}

void TestVATaskRows::actionErrorText()
{
    QFETCH(QString, reply);
    QFETCH(QString, shown);
    QCOMPARE(VATaskRules::ActionErrorText(ParseJsonOk(reply)), shown);
}

// The start hint: its link (whatever its target) asks for the tutorial, its button for Create,
// once each; its width stays the skin's.
void TestVATaskRows::startHintSignals()
{
    QWidget page;
    page.resize(1200, 700);
    // The panel is a child of the page but lives on the stack. It is declared after the page and
    // so destroyed first, which keeps the page from deleting it a second time.
    StartHintPanel hint(&page, StartHintPanel::HINT_APP_VIDEO_ANALYTICS);
    QSignalSpy tutorial(&hint, &StartHintPanel::SigTutorial);
    QSignalSpy create(&hint, &StartHintPanel::SigCreateClicked);
    QVERIFY(hint.GetTextLabel()->text().contains(QStringLiteral("href=\"#TUTORIAL\"")));
    QCOMPARE(ShownRichText(hint.GetTextLabel()->text()),
             QStringLiteral("With powerful deep learning technology, Neuravue delivers accurate visual analyses. You "
                            "can find more information here."));
    // The signal is emitted directly with a target that does not occur in the text, so the panel
    // must react to the link itself and not compare its target.
    emit hint.GetTextLabel()->linkActivated(QStringLiteral("#other"));
    QCOMPARE(tutorial.count(), 1);
    QCOMPARE(create.count(), 0);
    hint.GetCreateButton()->click();
    QCOMPARE(create.count(), 1);
    QCOMPARE(tutorial.count(), 1);
    QCOMPARE(hint.GetCreateButton()->text(), QStringLiteral("Create"));
    const int width = GetSkinInstance()->GetInt(SKIN_MODULE::START_HINT_PANEL, SKIN_START_HINT_PANEL::WIDTH);
    // The width is fixed by the skin, so asking for 900 changes nothing.
    hint.resize(900, 600);
    QCOMPARE(hint.width(), width);
    // The picture is in the resources.
    QVERIFY(QFile::exists(GetSkinInstance()->GetPath(SKIN_MODULE::START_HINT_PANEL, SKIN_START_HINT_PANEL::QVA_HINT)));
}

// The tutorial's four pages and its navigator; every picture exists at both ratios.
void TestVATaskRows::tutorialPages()
{
    // Made with new because the wizard deletes itself when it is closed; the QPointer turns null
    // at that moment, which the end of the test relies on.
    auto *wizard = new TutorialWizard(TutorialWizard::STYLE_VIDEO_ANALYTICS);
    QPointer<TutorialWizard> alive(wizard);
    TutorialNavigator *nav = wizard->GetNavigator();
    QCOMPARE(wizard->GetPages().size(), 4);
    for (const TutorialPageData &page : wizard->GetPages()) {
        // The path holds a placeholder folder for the pixel ratio: "/%x/" becomes "/1x/" or
        // "/2x/". Both files must exist, or the picture would be missing on one kind of screen.
        QVERIFY(page.image.contains(QStringLiteral("/%x/")));
        for (int ratio : {1, 2}) {
            const QString path = DpiUtils::GetImageDprReplacedPath(page.image, ratio);
            QVERIFY2(path.contains(QStringLiteral("/%1x/").arg(ratio)) && QFile::exists(path), qPrintable(path));
        }
    }
    // Page 1.
    QCOMPARE(nav->GetCurPage(), 1);
    QVERIFY(!nav->GetPrevButton()->isEnabled());
    QCOMPARE(nav->GetPageLabel()->text(), QStringLiteral("1/4"));
    // isHidden() is used because the wizard has not been shown yet: isVisible() would be false for
    // every child, while isHidden() tells only what was hidden on purpose.
    QVERIFY(!nav->GetNextButton()->isHidden() && !nav->GetPageLabel()->isHidden() && nav->GetOkButton()->isHidden());
    QCOMPARE(ShownRichText(wizard->GetTitleLabel()->text()), QStringLiteral("Deep Motion Detection"));
    QVERIFY(wizard->GetShownImage().endsWith(QStringLiteral("/1x/tutorial/motion_detection.png")));
    // To page 3, then 4 and back to 3.
    nav->GetNextButton()->click();
    nav->GetNextButton()->click();
    QCOMPARE(ShownRichText(wizard->GetTitleLabel()->text()), QStringLiteral("Intrusion Detection"));
    // Kept so that coming back from page 4 can be compared with the first visit: picture and text
    // must both be restored, not just the page number.
    const QString third = wizard->GetShownImage();
    const QString thirdText = wizard->GetDescLabel()->text();
    nav->GetNextButton()->click();
    QCOMPARE(nav->GetCurPage(), 4);
    QVERIFY(nav->GetNextButton()->isHidden() && nav->GetPageLabel()->isHidden() && !nav->GetOkButton()->isHidden());
    QVERIFY(nav->GetPrevButton()->isEnabled());
    QCOMPARE(ShownRichText(wizard->GetTitleLabel()->text()), QStringLiteral("No-Idle Zone"));
    nav->GetPrevButton()->click();
    QCOMPARE(nav->GetCurPage(), 3);
    QCOMPARE(wizard->GetShownImage(), third);
    QCOMPARE(wizard->GetDescLabel()->text(), thirdText);
    // OK on the last page closes and frees it.
    nav->GetNextButton()->click();
    wizard->show();
    nav->GetOkButton()->click();
    // The wizard is freed through a deferred delete event, which waits for an event loop that does
    // not run here. Sending those events by hand makes the deletion happen now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
    // A style without content shows no page.
    auto *none = new TutorialWizard(static_cast<TutorialWizard::STYLE>(7));
    QVERIFY(none->GetPages().isEmpty());
    QVERIFY(TutorialWizard::StyleToTutoriaKey(static_cast<TutorialWizard::STYLE>(7)).isEmpty());
    delete none;
}

// The tutorial is offered once per user: making it records it as seen.
void TestVATaskRows::tutorialOncePerUser()
{
    UserSettingMgr::CreateInstance();
    // QVERIFY leaves the function when it fails, so the guard frees the settings on every way out.
    // It needs a name: an unnamed guard would run at the end of this statement and free the
    // instance before it is used.
    const auto free = qScopeGuard([] { UserSettingMgr::FreeInstance(); });
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    QVERIFY(settings);
    QVERIFY(settings->IsShowTutorial(QStringLiteral("VideoAnalytics")));
    // Building the wizard is enough to record it as seen; it is never shown here. That is why the
    // check above must come first.
    delete new TutorialWizard(TutorialWizard::STYLE_VIDEO_ANALYTICS);
    QVERIFY(!settings->IsShowTutorial(QStringLiteral("VideoAnalytics")));
    // The record is kept per application, so another application's tutorial is still offered.
    QVERIFY(settings->IsShowTutorial(QStringLiteral("Desktop")));
}

// Provides main() and the application object the widgets need. The moc include below belongs to
// it: a Q_OBJECT class declared in a source file needs its generated code included there.
QTEST_MAIN(TestVATaskRows)
#include "tst_VATaskRows.moc"
