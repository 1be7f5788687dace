// Recording items and their helpers without a server: the roles a record fills (defaults, deleted
// camera names, closing mode, viewer audio, thumbnails kept on refresh, members of other types),
// the media description taken from an item, clipping to a range, download names and extensions,
// one moment for a recording wherever it is shown or named under a clock difference, unique ids,
// playability, bookmark push updates and the playlist model of a reply.

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTimeZone>
#include <QtTest>

#include <ctime>
#include <limits>
#include <memory>

#include <json/json.h>

#include "apps/recording/RecUtils.h"
#include "apps/recording/Bookmark.h"
#include "apps/recording_player/RecPlaylistBuilder.h"
#include "apps/timelapse/TimeLapseRecListWidget.h"
#include "core/VTRYJson.h"
#include "desktop/download/DownloadInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/FisheyeParameter.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "store/sMediaInfo.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

// The audio rows of itemRoles turn on these two privileges: the administrator hears a record that
// has an audio format, while the viewer also needs the camera's audio bit.
constexpr int kAdmin = 1;
constexpr int kViewer = 4;
// 2024-01-01 08:00:00 in Taipei (UTC+8).
constexpr int kStart = 1704067200;

// Takes a QString so that a literal can have its numbers put in with arg() before it is parsed, as
// FullRecord does.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// Gives a picture in the form the snapshot_medium member carries. One flat colour comes through
// JPEG's losses nearly unchanged, so a single pixel later tells which picture an item shows.
QByteArray JpegBase64(const QColor &color)
{
    QImage image(16, 9, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toBase64();
}

// The well-formed record that most tests start from; they patch or overwrite single members of
// their own copy. Its numbers are what itemRoles_data and mediaInfo expect, so a change here has
// to be carried over to those tables.
Json::Value FullRecord()
{
    // The literal needs the J delimiter because the camera name ends in a bracket followed by a
    // quote, which would close a plain raw string. The first arg() fills both %1 places, the start
    // time and the bookmark's timestamp. The stop time lies 3725 seconds later: 1 h 2 min 5 s,
    // shown as 01:02:05.
    Json::Value rec = Parse(QString::fromUtf8(R"J({
        "id": 1532, "crvId": 0, "cameraId": 7, "camera_name": "Gate (10.0.0.5)", "startTime": %1,
        "stopTime": %2, "seekTime": 5, "offsetTime": 3, "audio_format": "AAC", "is_complete": false,
        "closing": false, "blG726LE": true, "reason": 2, "filePrefix": "", "customLabel": 5,
        "bookmarkCount": 1, "bookmark": [{"id": 9, "eventId": 1532, "timestamp": %1, "name": "Door"}],
        "deleted": false, "mountId": 0, "archId": 0, "recordId": "r-1", "mount_type": 1,
        "folder": "/volume1/Gate", "name": "Gate/20240101/Gate-1.mp4", "frameCount": 900, "video_type": 3,
        "eventSize": 12.5, "resoW": 1280, "resoH": 720, "archived": true, "status_flags": 2,
        "markAsDel": true, "update_time": 77, "fisheyeParam": {"fisheyeCenter": "0.5,0.5"}})J")
                                 .arg(kStart)
                                 .arg(kStart + 3725));
    return rec;
}

// Both values go into global stores and outlive the test row that set them; init() puts the
// administrator back before the next one.
void SetUser(int priv, const QString &operations)
{
    GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
}

}  // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills a table, and the slot
// without that ending runs once for each row. init() runs before each of those runs, which matters
// because the user, the session values and the time settings are global and shared by all tests.
class tst_RecUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void itemRoles_data();
    void itemRoles();
    void malformedMembersGiveDefaults();
    void thumbnailKeptOnRefresh();
    void bookmarksKeptOnRefresh();
    void mediaInfo();
    void mediaInfoTimesHeldInRange_data();
    void mediaInfoTimesHeldInRange();
    void confirmRange_data();
    void confirmRange();
    void downloadName_data();
    void downloadName();
    void oneMomentWhereverShown_data();
    void oneMomentWhereverShown();
    void uniqueIds();
    void playable_data();
    void playable();
    void bookmarkUpdates();
    void respToModelKeepsPlayableRows();
};

// Runs once before the tests. The zone table is loaded before a zone is chosen from it by name,
// and the stores are created before anything is read from them.
void tst_RecUtils::initTestCase()
{
    // A failed check returns from this function at once, and Qt Test then runs none of the test
    // functions.
    QVERIFY(InitKitTestEnv(false));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TimeInfo *time = GlobalStore::GetTimeInfo();
    // One entry: a braced single list would be taken for the table itself.
    QVariantList zones;
    // The offset is in minutes: 8 hours are 480.
    zones.append(QVariant(QVariantList{"Taipei", 480, "(GMT+08:00) Taipei"}));
    time->ParseTzOffsetMap(zones);
    time->ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    // With this setting kStart reads as 08:00:00, which the tables count on. Only
    // oneMomentWhereverShown turns it on for a while, and it puts it back.
    time->SetTimeSource(false);
}

// Undoes what a row may have left in the global stores, such as the viewer's privilege from
// itemRoles or the download format from downloadName.
void tst_RecUtils::init()
{
    SetUser(kAdmin, QString(40, QLatin1Char('0')));
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("EVT_DOWNLOAD_FORMAT"), QString());
}

// Each row names a change to FullRecord, the role to read and the value it must hold. The
// privilege comes last in the helper so that rows for the administrator can leave it out.
void tst_RecUtils::itemRoles_data()
{
    QTest::addColumn<QString>("patch");
    QTest::addColumn<int>("priv");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    const auto row = [](const char *name, const char *patch, int role, const QVariant &expected, int priv = kAdmin) {
        QTest::newRow(name) << QString::fromLatin1(patch) << priv << role << expected;
    };
    row("id", "{}", REC_ROLE_ID, 1532);
    // The record says nothing of its source. This row and the direct download row expect the
    // arguments that itemRoles passes to SetItemData, so they change together with that call.
    row("source kind from the caller", "{}", REC_ROLE_SRC_KIND, int(REC_SRC_DOOR));
    row("camera name", "{}", REC_ROLE_CAM_NAME, QStringLiteral("Gate (10.0.0.5)"));
    row("deleted camera: bracket replaced", R"({"deleted": true})", REC_ROLE_CAM_NAME, QStringLiteral("Gate (Deleted)"));
    row("deleted camera: display name too", R"({"deleted": true})", REC_ROLE_DISP_CAM_NAME,
        QStringLiteral("Gate (Deleted)"));
    row("deleted camera without bracket", R"({"deleted": true, "camera_name": "Hall"})", REC_ROLE_CAM_NAME,
        QStringLiteral("Hall"));
    row("deleted camera, last bracket", R"J({"deleted": true, "camera_name": "Hall (old) (x)"})J", REC_ROLE_CAM_NAME,
        QStringLiteral("Hall (old) (Deleted)"));
    row("mode from reason", "{}", REC_ROLE_REC_MODE, 2);
    row("closing: mode -1 whatever the reason", R"({"closing": true, "reason": 5})", REC_ROLE_REC_MODE, -1);
    row("still recording", "{}", REC_ROLE_RECORDING, true);
    // The role is the reverse of is_complete. FullRecord has false there, so the row above expects
    // a running recording; a null is read as complete.
    row("complete by default", R"({"is_complete": null})", REC_ROLE_RECORDING, false);
    row("audio for an administrator", "{}", REC_ROLE_HAS_AUDIO, true);
    // The camera is not in the source list, so its privilege is the default 3 without bit 8.
    row("no audio for a viewer without the camera's audio bit", "{}", REC_ROLE_HAS_AUDIO, false, kViewer);
    // The administrator's privilege does not help here: without a format in the record there is no
    // audio to offer.
    row("no audio format, no audio", R"({"audio_format": ""})", REC_ROLE_HAS_AUDIO, false);
    row("duration text", "{}", REC_ROLE_DURATION_TEXT, QStringLiteral("01:02:05"));
    // The record's filePrefix is empty, so the camera name stands in; the next row shows that a
    // prefix goes first when there is one.
    row("download name from the camera", "{}", REC_ROLE_DOWNLOAD_NAME, QStringLiteral("Gate (10.0.0.5)"));
    row("download name from the prefix", R"({"filePrefix": "clip"})", REC_ROLE_DOWNLOAD_NAME, QStringLiteral("clip"));
    // Not every number is passed through: 12 is turned into 0, while the record's own 3 arrives as
    // 3 in mediaInfo.
    row("video type mapped", R"({"video_type": 12})", REC_ROLE_VIDEO_TYPE, 0);
    row("size in megabytes", "{}", REC_ROLE_SIZE, 12.5);
    row("locked", "{}", REC_ROLE_LOCKED, true);
    row("event type: plain recording", "{}", REC_ROLE_EVENT_TYPE, 0);
    row("custom labels", "{}", REC_ROLE_CUSTOM_LABEL, 5);
    row("bookmark count", "{}", REC_ROLE_BKM_COUNT, 1);
    row("direct download from the caller", "{}", REC_ROLE_DIRECT_DOWNLOAD, true);
    row("G.726 packing", "{}", REC_ROLE_G726_LE, true);
    // The expected value is left empty because itemRoles checks this role in a branch of its own,
    // without fixing how the date is written.
    row("start text with the date", "{}", REC_ROLE_START_TEXT, QVariant());
    row("playable", "{}", REC_ROLE_PLAYABLE, true);
}

void tst_RecUtils::itemRoles()
{
    QFETCH(QString, patch);
    QFETCH(int, priv);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    // The user has to be set before the item is filled: the audio answer is worked out then and
    // stored in the item, so a later change of privilege would not alter it.
    SetUser(priv, QString(40, QLatin1Char('0')));
    // Members in the patch win over those of the full record, and members it does not name stay.
    const Json::Value rec = VTRYJson::Apply(FullRecord(), Parse(patch), true);
    QStandardItem item;
    // The flags after the record are: start text with the time alone, direct download, then the
    // source kind, and last whether bookmarks already in the item are kept.
    RecUtils::SetItemData(&item, rec, false, true, REC_SRC_DOOR, false);
    if (role == REC_ROLE_START_TEXT) {
        // Dated unless the caller asks for the time alone.
        QVERIFY(item.data(role).toString().endsWith(QStringLiteral("08:00:00")));
        // "08:00:00" has 8 characters, so a longer text proves that something stands before the
        // time, whatever the date format.
        QVERIFY(item.data(role).toString().size() > 8);
        QStandardItem timeOnly;
        RecUtils::SetItemData(&timeOnly, rec, true, false, REC_SRC_RECORDING, false);
        QCOMPARE(timeOnly.data(role).toString(), QStringLiteral("08:00:00"));
        return;
    }
    QCOMPARE(item.data(role), expected);
}

// Members of the wrong type must count as missing and must not be converted: the id "12" gives 0
// and not 12, and the camera name 5 gives an empty text and not "5".
void tst_RecUtils::malformedMembersGiveDefaults()
{
    // The texts "no" and "yes" are not read as booleans. With is_complete "no" the item still
    // counts as complete, and with closing "yes" the mode is 0 and not -1. The last number is 2 to
    // the power of 32 and does not fit an int.
    const Json::Value rec = Parse(QString::fromUtf8(R"({"id": "12", "crvId": [], "cameraId": 2.5,
        "camera_name": 5, "startTime": "x", "eventSize": "12.5", "is_complete": "no", "closing": "yes",
        "reason": "1", "bookmark": {"x": 1}, "bookmarkCount": "3", "snapshot_medium": 17,
        "fisheyeParam": "text", "archived": "yes", "status_flags": 4294967296})"));
    QStandardItem item;
    RecUtils::SetItemData(&item, rec, false, false, REC_SRC_RECORDING, false);
    QCOMPARE(item.data(REC_ROLE_ID).toInt(), 0);
    QCOMPARE(item.data(REC_ROLE_CRV_ID).toInt(), 0);
    QCOMPARE(item.data(REC_ROLE_CAM_NAME).toString(), QString());
    QCOMPARE(item.data(REC_ROLE_SIZE).toDouble(), 0.0);
    QCOMPARE(item.data(REC_ROLE_RECORDING).toBool(), false);
    QCOMPARE(item.data(REC_ROLE_REC_MODE).toInt(), 0);
    QCOMPARE(item.data(REC_ROLE_BKM_COUNT).toInt(), 0);
    QVERIFY(item.data(REC_ROLE_BKM_LIST).toList().isEmpty());
    QCOMPARE(item.data(REC_ROLE_STATUS_FLAGS).toInt(), 0);
    // The role must be unset altogether; an empty pixmap stored there would still be a valid
    // variant and fail this check.
    QVERIFY(!item.data(Qt::DecorationRole).isValid());
    QVERIFY(item.data(REC_ROLE_FISHEYE_PARAM).value<FisheyeParameter>() == FisheyeParameter());
    // Not even an object: every role at its default.
    QStandardItem fromArray;
    // Looking up a member by name in an array is an error in jsoncpp, so getting through this call
    // is part of the test.
    RecUtils::SetItemData(&fromArray, Parse(QStringLiteral("[1]")), false, false, REC_SRC_RECORDING, false);
    QCOMPARE(fromArray.data(REC_ROLE_PLAYABLE).toBool(), true);
    QCOMPARE(fromArray.data(REC_ROLE_DURATION_TEXT).toString(), QStringLiteral("00:00:00"));
}

// Fills the same item twice with different pictures. The first one stays, so a refresh does not
// swap a thumbnail that is already shown.
void tst_RecUtils::thumbnailKeptOnRefresh()
{
    Json::Value rec = FullRecord();
    rec["snapshot_medium"] = JpegBase64(Qt::red).toStdString();
    QStandardItem item;
    RecUtils::SetItemData(&item, rec, false, false, REC_SRC_RECORDING, false);
    const QPixmap first = item.data(Qt::DecorationRole).value<QPixmap>();
    QVERIFY(!first.isNull());
    QCOMPARE(first.size(), QSize(16, 9));
    rec["snapshot_medium"] = JpegBase64(Qt::blue).toStdString();
    RecUtils::SetItemData(&item, rec, false, false, REC_SRC_RECORDING, false);
    const QImage kept = item.data(Qt::DecorationRole).value<QPixmap>().toImage();
    // The pixel is near the middle of the 16 by 9 picture. JPEG may shift the colour a little, so
    // the check is for strong red and not for exactly 255; the blue picture would give almost
    // none.
    QVERIFY(qRed(kept.pixel(8, 4)) > 200);
    // Not Base64 of a JPEG: no thumbnail, nothing else disturbed.
    rec["snapshot_medium"] = "not a picture";
    // A new item is needed, as the first one would go on showing its red picture.
    QStandardItem broken;
    RecUtils::SetItemData(&broken, rec, false, false, REC_SRC_RECORDING, false);
    QVERIFY(!broken.data(Qt::DecorationRole).isValid());
    QCOMPARE(broken.data(REC_ROLE_ID).toInt(), 1532);
}

// The same emptied record is applied twice. With the last argument true the item keeps its count
// and list; with false the record's count of 0 takes over.
void tst_RecUtils::bookmarksKeptOnRefresh()
{
    QStandardItem item;
    RecUtils::SetItemData(&item, FullRecord(), false, false, REC_SRC_RECORDING, false);
    Json::Value refreshed = FullRecord();
    refreshed["bookmarkCount"] = 0;
    refreshed["bookmark"] = Json::Value(Json::arrayValue);
    RecUtils::SetItemData(&item, refreshed, false, false, REC_SRC_RECORDING, true);
    QCOMPARE(item.data(REC_ROLE_BKM_COUNT).toInt(), 1);
    // value(0) on an empty list gives an invalid variant instead of an assertion, so a lost
    // bookmark shows up as a failed comparison of names.
    QCOMPARE(item.data(REC_ROLE_BKM_LIST).toList().value(0).value<Bookmark>().name, QStringLiteral("Door"));
    RecUtils::SetItemData(&item, refreshed, false, false, REC_SRC_RECORDING, false);
    QCOMPARE(item.data(REC_ROLE_BKM_COUNT).toInt(), 0);
}

void tst_RecUtils::mediaInfo()
{
    Json::Value rec = FullRecord();
    // FullRecord has 0 for all three ids. Different values make it visible if two of them are
    // mixed up on the way to the media description.
    rec["crvId"] = 3;
    rec["mountId"] = 6;
    rec["archId"] = 8;
    QStandardItem item;
    RecUtils::SetItemData(&item, rec, false, false, REC_SRC_RECORDING, false);
    // Set after filling so that the two name roles differ: cameraName has to come from the display
    // name, and name from the camera's own name.
    item.setData(QStringLiteral("Shown"), REC_ROLE_DISP_CAM_NAME);
    sMediaInfo info;
    RecUtils::FillMediaInfo(info, &item);
    QCOMPARE(info.serverId, 3);
    QCOMPARE(info.mountId, 6);
    QCOMPARE(info.archId, 8);
    QCOMPARE(info.cameraName, QStringLiteral("Shown"));
    QCOMPARE(info.name, QStringLiteral("Gate (10.0.0.5)"));
    QCOMPARE(int(info.videoType), 3);
    QVERIFY(info.hasAudio);
    QVERIFY(info.g726LE);
    QCOMPARE(info.fisheyeRegion.mountType, 1);
    QCOMPARE(info.recInfo.recordingId, 1532);
    QCOMPARE(info.recInfo.folder, QStringLiteral("/volume1/Gate"));
    QCOMPARE(info.recInfo.fileName, QStringLiteral("Gate/20240101/Gate-1.mp4"));
    QCOMPARE(info.recInfo.startTime, kStart);
    QCOMPARE(info.recInfo.stopTime, kStart + 3725);
    // The record holds seconds and the description milliseconds: 5 becomes 5000, and the offset 3
    // becomes 3000.
    QCOMPARE(info.recInfo.seekMs, 5000);
    QCOMPARE(info.recInfo.offsetMs, 3000);
    QCOMPARE(info.recInfo.frameCount, 900);
    QCOMPARE(info.recInfo.recEvtType, 0);
    QCOMPARE(info.streamInfo.stmType, 0);
    QCOMPARE(int(info.streamInfo.profile), 1);
    // The fallback of -1 is needed because the expected stream is 0, which value() would also
    // return for a missing entry.
    QCOMPARE(info.streamInfo.profileToStm.value(CAM_PROFILE_BALANCED, -1), 0);
    QCOMPARE(info.streamInfo.stmProfiles.value(0).width, 1280);
    QCOMPARE(info.streamInfo.stmProfiles.value(0).height, 720);
    QVERIFY(info.websocket);
    QCOMPARE(int(info.itemType), 0);
    QCOMPARE(int(info.dropFrameMode), 2);
    // A role that holds no fisheye record gives the default one.
    item.setData(QStringLiteral("junk"), REC_ROLE_FISHEYE_PARAM);
    RecUtils::FillMediaInfo(info, &item);
    QVERIFY(info.fisheyeRegion.param == FisheyeParameter());
}

void tst_RecUtils::mediaInfoTimesHeldInRange_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("expectedMs");
    // The largest whole second that fits: 2147483000 is below the int limit of 2147483647, and one
    // second more would pass it.
    QTest::newRow("in range") << 2147483 << 2147483000;
    // 4096000 s are 4096000000 ms. Cut down to 32 bits that would become -198967296, a seek to
    // before the start; the limit is expected instead.
    QTest::newRow("a server's figure of 47 days") << 4096000 << std::numeric_limits<int>::max();
    QTest::newRow("negative") << -4096000 << std::numeric_limits<int>::min();
}

// Seek and offset times from the server are seconds; their milliseconds stay within the field.
void tst_RecUtils::mediaInfoTimesHeldInRange()
{
    QFETCH(int, seconds);
    QFETCH(int, expectedMs);
    Json::Value rec = FullRecord();
    rec["seekTime"] = seconds;
    rec["offsetTime"] = seconds;
    QStandardItem item;
    RecUtils::SetItemData(&item, rec, false, false, REC_SRC_RECORDING, false);
    sMediaInfo info;
    RecUtils::FillMediaInfo(info, &item);
    QCOMPARE(info.recInfo.seekMs, expectedMs);
    QCOMPARE(info.recInfo.offsetMs, expectedMs);
}

// Each row gives events, a range in seconds and the keep-all flag. The expected sizes are written
// as 25.0 or 0.0 so that they parse as real numbers, like the computed ones.
void tst_RecUtils::confirmRange_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("keepAll");
    QTest::addColumn<QString>("expected");
    // The start moves from 100 to 150, so the offset is 50 seconds. Half of the 100 seconds
    // remains, and with it half of the size: 50 * 50 / 100 = 25. Members that have no part in
    // this, such as the id, stay.
    QTest::newRow("clipped at the start")
        << R"([{"startTime": 100, "stopTime": 200, "eventSize": 50, "id": 1}])" << 150 << 400 << false
        << R"([{"startTime": 150, "stopTime": 200, "offsetTime": 50, "eventSize": 25.0, "id": 1}])";
    // An event that stops exactly where the range starts shares no time with it and is left out.
    QTest::newRow("touching the end is dropped")
        << R"([{"startTime": 100, "stopTime": 200, "eventSize": 50}])" << 200 << 300 << false << "[]";
    // The result is not sorted by time: the event from 300 stays ahead of the one from 100. The
    // second is cut to 110 with an offset of 10, and a missing size is written as 0.0.
    QTest::newRow("input order kept, outside dropped")
        << R"([{"startTime": 300, "stopTime": 400}, {"startTime": 0, "stopTime": 10}, {"startTime": 100, "stopTime": 350}])"
        << 110 << 500 << false
        << R"([{"startTime": 300, "stopTime": 400, "offsetTime": 0, "eventSize": 0.0},
              {"startTime": 110, "stopTime": 350, "offsetTime": 10, "eventSize": 0.0}])";
    QTest::newRow("size as text reads as none")
        << R"([{"startTime": 100, "stopTime": 200, "eventSize": "50"}])" << 0 << 400 << false
        << R"([{"startTime": 100, "stopTime": 200, "offsetTime": 0, "eventSize": 0.0}])";
    // Keep-all of an event without duration: no division by zero, size 0.
    QTest::newRow("keep all, zero duration")
        << R"([{"startTime": 100, "stopTime": 100, "eventSize": 50}])" << 0 << 400 << true
        << R"([{"startTime": 100, "stopTime": 100, "offsetTime": 0, "eventSize": 0.0}])";
    // A missing start reads as the largest int and a missing stop as the smallest, so the event
    // covers no time. The span between them does not fit an int, and the size must still come out
    // as 0.
    QTest::newRow("keep all, missing times")
        << R"([{"id": 4}])" << 0 << 400 << true
        << R"([{"id": 4, "startTime": 2147483647, "stopTime": -2147483648, "offsetTime": 0, "eventSize": 0.0}])";
    QTest::newRow("not an array") << R"({"startTime": 1})" << 0 << 400 << true << "[]";
}

void tst_RecUtils::confirmRange()
{
    QFETCH(QString, events);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, keepAll);
    QFETCH(QString, expected);
    const Json::Value result = RecUtils::ConfirmRange(Parse(events), from, to, keepAll);
    // Both sides are written by the same writer, so spacing and member order in the table do not
    // matter, and a failure prints the two texts.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(result)), QString::fromStdString(VTRYJson::Write(Parse(expected))));
}

void tst_RecUtils::downloadName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain recording, no format set") << "clip" << "" << 0 << "clip - 20240101 - 080000.mp4";
    // The extension is put into lower case.
    QTest::newRow("the server's format") << "clip" << ".AVI" << 0 << "clip - 20240101 - 080000.avi";
    QTest::newRow("alerts are always mp4") << "clip" << ".avi" << 1 << "clip - 20240101 - 080000.mp4";
    // Names and extensions come from the server: neither may lead out of the download folder.
    QTest::newRow("separators in the name") << "../a/b\\c" << "" << 0 << ".._a_b_c - 20240101 - 080000.mp4";
    QTest::newRow("a format that is no plain extension") << "clip" << "/../x" << 0 << "clip - 20240101 - 080000.mp4";
    // The length of 14 is given because the text holds two null characters, at which it would
    // otherwise end: 4 + 2 + 4 + 1 + 3. Control characters are dropped, not replaced.
    QTest::newRow("control characters in the name")
        << QString::fromUtf8("gate\0\0lane\ttwo", 14) << "" << 0 << "gatelanetwo - 20240101 - 080000.mp4";
}

// Checks both ways to a name against the same expected text: from the separate values, and from a
// list row that holds them in its roles.
void tst_RecUtils::downloadName()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(int, type);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("EVT_DOWNLOAD_FORMAT"), format);
    QTEST(RecUtils::GetDownloadName(name, kStart, REC_EVENT_TYPE(type)), "expected");

    QStandardItemModel model;
    // The second form takes an index, which an item has only inside a model. The model owns the
    // item from appendRow on.
    auto *item = new QStandardItem();
    Json::Value rec = FullRecord();
    rec["filePrefix"] = name.toStdString();
    RecUtils::SetItemData(item, rec, false, false, REC_SRC_RECORDING, false);
    // The record has given the item type 0, so the row's type is written over it once the item is
    // filled.
    item->setData(type, REC_ROLE_EVENT_TYPE);
    model.appendRow(item);
    QTEST(RecUtils::GetDownloadName(model.index(0, 0)), "expected");
}

namespace {

// This computer's clock on the second day after the recording.
qint64 ClockTwoDaysOn()
{
    // The sum is done in 64 bits because milliseconds since 1970 do not fit an int. The extra 250
    // ms put the clock between two seconds, while the server's text holds whole seconds only; the
    // difference must still come out as 90.
    return (qint64(kStart) + 2 * 86400) * 1000 + 250;
}

// The server's clock as its session text, this many seconds behind this computer's.
QString ServerTimeBehind(int seconds)
{
    // With 90 seconds the text says 07:58:30 while this computer's clock stands just past
    // 08:00:00, both in UTC+8.
    return QDateTime::fromMSecsSinceEpoch(ClockTwoDaysOn() - seconds * 1000LL)
        .toTimeZone(QTimeZone(8 * 3600))
        .toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
}

}  // namespace

void tst_RecUtils::oneMomentWhereverShown_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("expected");
    // 08:00:00 as the server stored it, 08:01:30 by this computer's clock.
    QTest::newRow("recording list row") << "list" << "08:01:30";
    QTest::newRow("recording list row of one day") << "list time only" << "08:01:30";
    QTest::newRow("player's playlist") << "playlist" << "08:01:30";
    QTest::newRow("time-lapse list row") << "time-lapse list" << "08:01:30";
    QTest::newRow("player, timeline and download dialog clock") << "player" << "08:01:30";
    QTest::newRow("recording download file") << "download name" << "080130";
    QTest::newRow("time-lapse download file") << "time-lapse download name" << "080130";
}

// Sets up a server 90 seconds behind this computer, then reads the time of one recording from the
// place the row names. Every place has to add the same 90 seconds to kStart.
void tst_RecUtils::oneMomentWhereverShown()
{
    QFETCH(QString, place);
    QFETCH(QString, expected);
    TimeInfo *time = GlobalStore::GetTimeInfo();
    const QByteArray oldZone = qgetenv("TZ");
    // A variable that was unset has to be told from an empty one, so that it can be removed again
    // and not set to an empty text.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // Made before the first change, so the settings are put back even when a failed check leaves
    // the function early.
    auto restore = qScopeGuard([&] {
        if (hadZone) {
            qputenv("TZ", oldZone);
        } else {
            qunsetenv("TZ");
        }
        tzset();
        // Has to come before the real clock returns: the text is built from the fixed clock, and
        // only against that clock is the difference 0.
        time->ParseTimeDiff(ServerTimeBehind(0));
        TimeInfo::SetClock(nullptr);
        time->SetTimeSource(false);
    });
    qputenv("TZ", "Asia/Taipei");
    // The C library takes up a changed TZ for certain only after this call.
    tzset();
    // The clock is replaced before the server's text is parsed, since the difference is taken
    // against it.
    TimeInfo::SetClock(&ClockTwoDaysOn);
    time->SetTimeSource(true);
    time->ParseTimeDiff(ServerTimeBehind(90));
    // Checks the setup itself, so that a wrong difference is not mistaken for a fault of the place
    // shown.
    QCOMPARE(time->GetTimeDiff(), 90);

    const Json::Value rec = FullRecord();
    QStandardItemModel model;
    auto *row = new QStandardItem();
    RecUtils::SetItemData(row, rec, place == QLatin1String("list time only"), false, REC_SRC_RECORDING, false);
    model.appendRow(row);
    QString shown;
    if (place == QLatin1String("list") || place == QLatin1String("list time only")) {
        // Takes what follows the last space. A text with the time alone has no space and is
        // returned whole, so one line serves both kinds of row.
        shown = row->data(REC_ROLE_START_TEXT).toString().section(QLatin1Char(' '), -1);
    } else if (place == QLatin1String("playlist")) {
        // The builder hands over a new item that belongs to no model, so it is freed here.
        std::unique_ptr<QStandardItem> item(RecPlaylistBuilder::GetPlayableItem(row->index()));
        QVERIFY(item);
        shown = item->data(REC_ROLE_START_TEXT).toString().section(QLatin1Char(' '), -1);
    } else if (place == QLatin1String("player")) {
        shown = time->GetDateTimeFromUtc(kStart, true).toString(QStringLiteral("hh:mm:ss"));
    } else if (place == QLatin1String("download name")) {
        shown = RecUtils::GetDownloadName(row->index()).section(QStringLiteral(" - "), 2, 2).left(6);
    } else {
        Json::Value lapse(Json::objectValue);
        lapse["id"] = 3;
        lapse["cameraId"] = 7;
        lapse["camera_name"] = "Gate";
        lapse["startTime"] = kStart;
        lapse["stopTime"] = kStart + 600;
        auto *item = new QStandardItem();
        TimeLapseRecListWidget::FillItem(item, lapse, 0);
        // The item needs a place in the model before its index is used for the download.
        model.appendRow(item);
        shown = place == QLatin1String("time-lapse list")
                    ? item->data(REC_ROLE_START_TEXT).toString().section(QLatin1Char(' '), -1)
                    : TimeLapseRecListWidget::DownloadOf(item->index())
                          .m_FileName.section(QStringLiteral(" - "), 2, 2)
                          .left(6);
    }
    QCOMPARE(shown, expected);
}

// The id joins server, recording and archive ids in that order. bookmarkUpdates looks items up by
// this text, so a change of order or separator breaks the match with pushes.
void tst_RecUtils::uniqueIds()
{
    QCOMPARE(RecUtils::GetRecUniqueId(0, 1532, 0), QStringLiteral("0_1532_0"));
    QCOMPARE(RecUtils::GetRecUniqueId(-1, 7, 81), QStringLiteral("-1_7_81"));
    QStandardItemModel model;
    auto *item = new QStandardItem();
    Json::Value rec = FullRecord();
    rec["crvId"] = 3;
    rec["archId"] = 81;
    RecUtils::SetItemData(item, rec, false, false, REC_SRC_RECORDING, false);
    model.appendRow(item);
    QCOMPARE(RecUtils::GetRecUniqueId(item), QStringLiteral("3_1532_81"));
    QCOMPARE(RecUtils::GetRecUniqueId(model.index(0, 0)), QStringLiteral("3_1532_81"));
    // The cast picks the form that takes an item. No item gives an empty id.
    QCOMPARE(RecUtils::GetRecUniqueId(static_cast<const QStandardItem *>(nullptr)), QString());
}

// The answer depends on the source kind, the event type and the playable role together. Type 2
// plays from a transaction or recording list but not from analytics, where type 0 does; a
// transaction list in turn refuses type 0.
void tst_RecUtils::playable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<bool>("playableRole");
    QTest::addColumn<bool>("expected");
    QTest::newRow("recording list") << int(REC_SRC_RECORDING) << 0 << true << true;
    QTest::newRow("playable role false") << int(REC_SRC_RECORDING) << 0 << false << false;
    QTest::newRow("intercom") << int(REC_SRC_INTERCOM) << 0 << true << true;
    QTest::newRow("analytics") << int(REC_SRC_ANALYTICS) << 0 << true << true;
    QTest::newRow("I/O module") << int(REC_SRC_IOMODULE) << 0 << true << false;
    QTest::newRow("door") << int(REC_SRC_DOOR) << 0 << true << false;
    QTest::newRow("transaction of a plain event") << int(REC_SRC_TRANSACTION) << 0 << true << false;
    QTest::newRow("transaction event") << int(REC_SRC_TRANSACTION) << 2 << true << true;
    QTest::newRow("transaction event in a recording list") << int(REC_SRC_RECORDING) << 2 << true << true;
    QTest::newRow("transaction event from analytics") << int(REC_SRC_ANALYTICS) << 2 << true << false;
}

void tst_RecUtils::playable()
{
    QFETCH(int, kind);
    QFETCH(int, eventType);
    QFETCH(bool, playableRole);
    QStandardItem item;
    RecUtils::SetItemData(&item, FullRecord(), false, false, kind, false);
    // Written after filling, because SetItemData sets both roles from the record, which would give
    // type 0 and playable in every row.
    item.setData(eventType, REC_ROLE_EVENT_TYPE);
    item.setData(playableRole, REC_ROLE_PLAYABLE);
    QTEST(RecUtils::IsItemPlayable(&item), "expected");
}

void tst_RecUtils::bookmarkUpdates()
{
    QStandardItem a;
    QStandardItem b;
    RecUtils::SetItemData(&a, FullRecord(), false, false, REC_SRC_RECORDING, false);
    Json::Value other = FullRecord();
    other["id"] = 1533;
    other["crvId"] = 3;
    RecUtils::SetItemData(&b, other, false, false, REC_SRC_RECORDING, false);
    // The table only points to the two items on the stack; updates are written straight into them.
    QHash<QString, QStandardItem *> items{{RecUtils::GetRecUniqueId(&a), &a}, {RecUtils::GetRecUniqueId(&b), &b}};
    // Entries are matched by their own ids and not by the key they stand under: the one under "5"
    // names server 3 and reaches 3_1533_0. The entry for 1533 without a server id and the one for
    // server 4 match no item, and a group that is no array is skipped.
    const Json::Value push = Parse(QString::fromUtf8(R"({"bookmark": {
        "0": [{"crvId": 0, "eventId": 1532, "archId": 0, "bookmarkCount": 2,
               "bookmark": [{"id": 2, "timestamp": 20, "name": "Later"}, {"id": 1, "timestamp": 10, "name": "Early"}]},
              {"eventId": 1533, "bookmarkCount": 9},
              {"crvId": 4, "eventId": 1, "bookmarkCount": 9}],
        "3": "not an array",
        "5": [{"crvId": 3, "eventId": 1533, "bookmarkCount": "7"}]}})"));
    const QList<QString> updated = RecUtils::UpdateRecBkmList(push, items);
    // The second item is reported as updated although its count could not be read.
    QCOMPARE(updated, (QList<QString>{QStringLiteral("0_1532_0"), QStringLiteral("3_1533_0")}));
    QCOMPARE(a.data(REC_ROLE_BKM_COUNT).toInt(), 2);
    const QVariantList list = a.data(REC_ROLE_BKM_LIST).toList();
    QCOMPARE(list.size(), 2);
    // The push lists "Later" with timestamp 20 first; the item must hold "Early" with timestamp 10
    // ahead of it.
    QCOMPARE(list.at(0).value<Bookmark>().name, QStringLiteral("Early"));
    // A count of another type is a missing one.
    QCOMPARE(b.data(REC_ROLE_BKM_COUNT).toInt(), 0);
    QVERIFY(RecUtils::UpdateRecBkmList(Parse(QString::fromUtf8(R"({"bookmark": 5})")), items).isEmpty());
}

void tst_RecUtils::respToModelKeepsPlayableRows()
{
    QStandardItemModel model;
    const Json::Value reply = Parse(QString::fromUtf8(R"({"events": [{"id": 1, "startTime": 5}, "junk", {"id": 2}]})"));
    QCOMPARE(RecUtils::ParseRespToModel(reply, model), 3);
    // Every record (even one that is no object) makes a playable recording-list item.
    QCOMPARE(model.rowCount(), 3);
    // The third row holds the third event, so the text in the middle took a row and did not shift
    // the order.
    QCOMPARE(model.index(2, 0).data(REC_ROLE_ID).toInt(), 2);
    // An events member that is no array adds nothing, and the rows from the earlier reply stay in
    // the model.
    QCOMPARE(RecUtils::ParseRespToModel(Parse(QString::fromUtf8(R"({"events": {}})")), model), 0);
    QCOMPARE(model.rowCount(), 3);
}

// Creates the application object before the tests run; the pixmaps in the thumbnail tests need a
// GUI application. The moc output is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(tst_RecUtils)
#include "tst_RecUtils.moc"
