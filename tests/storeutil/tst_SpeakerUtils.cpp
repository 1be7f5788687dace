// Whether talk and played files go out through an IP speaker: speaker items always, cameras
// through their paired speaker unless the camera has an audio output of its own and the
// speaker is not in its normal state. The status mappings, the source store's name and group
// lists, and the media description filled from a paired camera's record, also for a speaker's
// layout item.
#include <QtTest>

#include <json/json.h>

#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "skin/Skin.h"
#include "store/BorvIpSpeakerInfo.h"
#include "store/sMediaInfo.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/SpeakerUtils.h"
#include "strings/StrTable.h"
#include "webapi/Destructible.h"

namespace tst_SpeakerUtils_ {

// The parser takes the text up to its terminating zero, which QByteArray supplies after its data.
// Callers pass complete JSON documents.
Json::Value ParseJson(const QByteArray &text)
{
    Json::Value value;
    Json::Reader().parse(text.constData(), value);
    return value;
}

// The host's camera 7, paired with speaker 21, and (when known) that speaker in `status`.
void SetSources(bool paired, bool cameraAudioOut, bool speakerKnown, int status)
{
    BorvSrcList *sources = GlobalStore::GetSrcList();
    sources->UpdateCamList(ParseJson(QStringLiteral(R"({"cameras": [{"id": 7, "name": "Gate",
        "isStatusUnrecognized": false, "pairedSpeakerEnabled": %1, "pairedSpeakerId": 21,
        "audioOut": %2}]})")
                                         .arg(paired ? "true" : "false", cameraAudioOut ? "true" : "false")
                                         .toUtf8()),
                           true);
    // An unknown speaker is sent as an empty list instead of leaving the call out: the store is
    // shared by the whole process and would otherwise still hold speaker 21 from an earlier row.
    const QByteArray speakers = speakerKnown
                                    ? QStringLiteral(R"({"ipSpeakers": [{"id": 21, "ownerCrvId": 0,
                                          "pairedCamEnabled": true, "pairedCamId": 7, "status": %1}]})")
                                          .arg(status)
                                          .toUtf8()
                                    : QByteArray(R"({"ipSpeakers": []})");
    sources->UpdateIpSpeakerList(ParseJson(speakers), true);
}

// The source list's speakers: one record per JSON text.
void SetSpeakers(const QStringList &records)
{
    // The records are joined unchanged, so each has to be a complete JSON object with its own
    // braces.
    const QByteArray text = "{\"ipSpeakers\": [" + records.join(QLatin1Char(',')).toUtf8() + "]}";
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(ParseJson(text), true);
}

// The host's camera 7 with the given members (a whole record of the camera list).
void SetCamera(const QByteArray &members)
{
    // The members are the inside of a JSON object, without braces. The id and the status flag are
    // written after parsing, so they win over the same keys in the given text.
    Json::Value list;
    Json::Value camera = ParseJson("{" + members + "}");
    camera["id"] = 7;
    camera["isStatusUnrecognized"] = false;
    // The list starts as a null value; jsoncpp turns it into an object on the key access and the
    // new member into an array on append.
    list["cameras"].append(camera);
    GlobalStore::GetSrcList()->UpdateCamList(list, true);
}

}  // namespace tst_SpeakerUtils_

using namespace tst_SpeakerUtils_;

// Tests that depend on cameras or speakers load them into the global source store before they call
// the helper, because whatever an earlier slot stored is still there. QtTest runs the slots in the
// order declared here and pairs a slot with its _data function by name. The order matters for
// groupedInfoList, which expects that no speaker groups have been read yet, so a slot that loads
// groups cannot be placed ahead of it.
class tst_SpeakerUtils : public QObject
{
    Q_OBJECT
private slots:
    // The error message test compares English text and the status test compares icon paths, so the
    // strings, the translation and the skin have to be in place before either runs. A failed check
    // here makes QtTest skip the test functions.
    void initTestCase()
    {
        StrTable::InitStrTable();
        QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
        QCoreApplication::installTranslator(&m_english);
        GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                    QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                    QStringLiteral(":/skin/vtryc/vtryc_image.json"));
    }
    void playsThroughSpeaker_data();
    void playsThroughSpeaker();
    void speakerItems_data();
    void speakerItems();
    void abnormalStatus_data();
    void abnormalStatus();
    void statusMappings_data();
    void statusMappings();
    void audioOutErrorMsg_data();
    void audioOutErrorMsg();
    void osdButtonSets();
    void speakerNameList_data();
    void speakerNameList();
    void groupedInfoList();
    void streamProfiles_data();
    void streamProfiles();
    void cameraMembers();
    void unknownCamera();
    void speakerLayoutItem_data();
    void speakerLayoutItem();

private:
    // QCoreApplication does not take ownership of an installed translator, so it is kept as a
    // member that lives as long as the test object.
    QTranslator m_english;
};

// The table spells out one decision. Device type 512 is a speaker and answers true without any
// pairing. For a camera, no pairing means false; with pairing the result is true if the camera has
// no audio output or the speaker's status is 0. Status 2 therefore changes the outcome only in the
// rows where the camera has an output of its own.
void tst_SpeakerUtils::playsThroughSpeaker_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<bool>("paired");
    QTest::addColumn<bool>("cameraAudioOut");
    QTest::addColumn<bool>("speakerKnown");
    QTest::addColumn<int>("speakerStatus");
    QTest::addColumn<bool>("expected");
    QTest::newRow("speaker item") << 512 << false << false << false << 0 << true;
    QTest::newRow("camera without a paired speaker") << 1 << false << true << true << 0 << false;
    QTest::newRow("paired, camera without audio output, speaker normal")
        << 1 << true << false << true << 0 << true;
    QTest::newRow("paired, camera without audio output, speaker down")
        << 1 << true << false << true << 2 << true;
    QTest::newRow("paired, camera with audio output, speaker normal")
        << 1 << true << true << true << 0 << true;
    QTest::newRow("paired, camera with audio output, speaker down: the camera")
        << 1 << true << true << true << 2 << false;
    // The status 0 in this row is not stored, since the speaker is left out of the list. A speaker
    // that cannot be found must not pass for one in the normal state.
    QTest::newRow("paired, camera with audio output, speaker unknown: the camera")
        << 1 << true << true << false << 0 << false;
}

void tst_SpeakerUtils::playsThroughSpeaker()
{
    QFETCH(int, deviceType);
    QFETCH(bool, paired);
    QFETCH(bool, cameraAudioOut);
    QFETCH(bool, speakerKnown);
    QFETCH(int, speakerStatus);
    SetSources(paired, cameraAudioOut, speakerKnown, speakerStatus);

    // The media description repeats the pairing that SetSources put in the store, so both sources
    // agree. The speaker belongs to the host (server 0), which is why its id and its id on the
    // recording server are both 21.
    sMediaInfo info;
    info.deviceType = deviceType;
    info.serverId = 0;
    info.cameraId = 7;
    info.lvInfo.pairedSpeakerEnabled = paired;
    info.lvInfo.speakerId = 21;
    info.lvInfo.speakerIdOnRec = 21;
    info.lvInfo.speakerServerId = 0;
    // QTEST fetches the named column itself, so "expected" needs no QFETCH.
    QTEST(SpeakerUtils::IsPlayAudioOutFromSpeaker(info), "expected");
}

// The enumerators are cast because QtTest checks that a streamed value has exactly the column's
// type, here int. Single speakers and speaker groups both count; an unset item does not.
void tst_SpeakerUtils::speakerItems_data()
{
    QTest::addColumn<int>("itemType");
    QTest::addColumn<bool>("expected");
    QTest::newRow("camera") << int(LAYOUT_ITEM_CAMERA) << false;
    QTest::newRow("speaker") << int(LAYOUT_ITEM_IPSPEAKER) << true;
    QTest::newRow("speaker group") << int(LAYOUT_ITEM_IPSPEAKER_GRP) << true;
    QTest::newRow("analytics task") << int(LAYOUT_ITEM_IVA_TASK) << false;
    QTest::newRow("unset") << int(LAYOUT_ITEM_UNSET) << false;
}

void tst_SpeakerUtils::speakerItems()
{
    QFETCH(int, itemType);
    QTEST(SpeakerUtils::IsSpeakerAndSpeakerGrpLayoutItem(itemType), "expected");
}

void tst_SpeakerUtils::abnormalStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("expected");
    // The loop goes one step past the known values at both ends. The unknown status -1 is not
    // abnormal, and neither are 3 to 8, although some of those do not map to the normal device
    // status either.
    const QSet<int> abnormal{1, 2, 9, 10, 11};
    for (int status = -1; status <= 12; ++status) {
        QTest::addRow("%d", status) << status << abnormal.contains(status);
    }
}

void tst_SpeakerUtils::abnormalStatus()
{
    QFETCH(int, status);
    QTEST(SpeakerUtils::IsSpeakerStatusAbnormal(status), "expected");
}

// The four mappings group the statuses differently, so one result cannot be derived from another.
// Status 1, for example, gives device status 7, connection status 5, list entry 1 and the disabled
// icon. Status 4 shares list entry 3 with status 9, yet only 9 counts as abnormal. Statuses
// without a case of their own, such as -1, 7 and 12, end up at device status 8, connection status
// 0 and list entry 0.
void tst_SpeakerUtils::statusMappings_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("deviceStatus");
    QTest::addColumn<int>("connectionStatus");
    QTest::addColumn<int>("listEntry");
    QTest::addColumn<int>("treeIcon");
    const int enable = SKIN_IP_SPEAKER::ICON_SPEAKER_ENABLE;
    const int disabled = SKIN_IP_SPEAKER::ICON_SPEAKER_DISABLED;
    const int disconnected = SKIN_IP_SPEAKER::ICON_SPEAKER_DISCONNECTED;
    QTest::newRow("unknown speaker -1") << -1 << 8 << 0 << 0 << disabled;
    QTest::newRow("normal 0") << 0 << 1 << 1 << 0 << enable;
    QTest::newRow("disabled 1") << 1 << 7 << 5 << 1 << disabled;
    QTest::newRow("disconnected 2") << 2 << 3 << 0 << 2 << disconnected;
    // The one row with connection status -1, which is distinct from the 0 that the disconnected
    // and unknown statuses give.
    QTest::newRow("others 3") << 3 << 12 << -1 << 3 << disabled;
    QTest::newRow("4") << 4 << 8 << 0 << 3 << disabled;
    QTest::newRow("activating 5") << 5 << 9 << 8 << 0 << disabled;
    QTest::newRow("6") << 6 << 8 << 0 << 0 << disabled;
    QTest::newRow("7") << 7 << 8 << 0 << 0 << disabled;
    QTest::newRow("stopping 8") << 8 << 8 << 0 << 0 << disabled;
    QTest::newRow("unrecognized 9") << 9 << 8 << 0 << 3 << disabled;
    QTest::newRow("server disconnected 10") << 10 << 10 << 0 << 3 << disconnected;
    // Unlike 2 and 10, this status shows the disabled icon although its row is called disconnected
    // too.
    QTest::newRow("disconnected 11") << 11 << 8 << 0 << 3 << disabled;
    QTest::newRow("12") << 12 << 8 << 0 << 0 << disabled;
}

// Three results are compared directly with their columns. The icon column holds a skin id, so it
// is first turned into a path through the same skin that the helper reads.
void tst_SpeakerUtils::statusMappings()
{
    QFETCH(int, status);
    QFETCH(int, treeIcon);
    QTEST(SpeakerUtils::SpeakerStatus2DeviceStatus(status), "deviceStatus");
    QTEST(SpeakerUtils::SpeakerStatus2ConnectionStatus(status), "connectionStatus");
    QTEST(SpeakerUtils::MapStatusToSpeakerListEntry(status), "listEntry");
    const QString path = SpeakerUtils::GetSpeakerTreeIconPath(status);
    // Two empty paths would compare equal, so a skin that failed to load has to be caught before
    // the comparison.
    QVERIFY(!path.isEmpty());
    QCOMPARE(path, GetSkinInstance()->GetPath(SKIN_MODULE::IP_SPEAKER, treeIcon));
}

void tst_SpeakerUtils::audioOutErrorMsg_data()
{
    QTest::addColumn<int>("itemType");
    QTest::addColumn<QString>("start");
    QTest::newRow("speaker") << int(LAYOUT_ITEM_IPSPEAKER)
                             << QStringLiteral("Connection abnormalities occurred on paired speaker.");
    QTest::newRow("speaker group") << int(LAYOUT_ITEM_IPSPEAKER_GRP)
                                   << QStringLiteral("Connection abnormalities occurred on speaker group.");
    QTest::newRow("camera: error 402") << int(LAYOUT_ITEM_CAMERA)
                                       << QStringLiteral("Operation failed because the camera is disabled.");
}

void tst_SpeakerUtils::audioOutErrorMsg()
{
    QFETCH(int, itemType);
    QFETCH(QString, start);
    const QString text = SpeakerUtils::GetAudioOutErrorMsg(itemType);
    // Only the beginning is compared because the text goes on after it; on failure the whole
    // message is printed.
    QVERIFY2(text.startsWith(start), qPrintable(text));
    // The link markers stay in the speaker texts for the live view's link.
    QCOMPARE(text.contains(QLatin1String("{0}")) && text.contains(QLatin1String("{1}")),
             itemType != int(LAYOUT_ITEM_CAMERA));
}

// The button lists are sets, so their order does not count. A speaker group offers just the
// microphone, while a single speaker also has edit, split, pause and volume.
void tst_SpeakerUtils::osdButtonSets()
{
    const QSet<OSD_BUTTON_TYPE> speaker{OSD_BTN_SPEAKER_EDIT, OSD_BTN_SPLIT, OSD_BTN_PAUSE, OSD_BTN_VOLUME,
                                        OSD_BTN_MICROPHONE};
    QCOMPARE(SpeakerUtils::GetSpeakerAloneViewOsdBtnSupportTypes(), speaker);
    QCOMPARE(SpeakerUtils::GetSpeakerGrpAloneViewOsdBtnSupportTypes(), QSet<OSD_BUTTON_TYPE>{OSD_BTN_MICROPHONE});
    // These two pin the numeric values, which would shift if an enumerator were inserted ahead of
    // them.
    QCOMPARE(int(OSD_BTN_SPEAKER_EDIT), 3);
    QCOMPARE(int(OSD_BTN_MICROPHONE), 22);
}

// Names come back in record order, not sorted, and duplicates are kept. Leaving a name out is an
// exact, case-sensitive match against the name alone: "Hall" removes both speakers called that, on
// whichever server they are, while "Gate" does not remove "gate".
void tst_SpeakerUtils::speakerNameList_data()
{
    QTest::addColumn<QStringList>("leaveOut");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing left out, the shared name twice")
        << QStringList() << QStringList{"Hall", "Yard", "Hall", "gate"};
    QTest::newRow("a shared name left out both times") << QStringList{"Hall"} << QStringList{"Yard", "gate"};
    QTest::newRow("case counts") << QStringList{"Gate", "yard"} << QStringList{"Hall", "Yard", "Hall", "gate"};
    QTest::newRow("a name no speaker has") << QStringList{"Roof"} << QStringList{"Hall", "Yard", "Hall", "gate"};
}

void tst_SpeakerUtils::speakerNameList()
{
    QFETCH(QStringList, leaveOut);
    // Speakers 1 and 3 share a name but belong to different servers. The statuses differ as well,
    // and the expected lists show that a speaker that is down or disabled is still named.
    SetSpeakers({R"({"id": 1, "name": "Hall", "status": 0})", R"({"id": 2, "name": "Yard", "status": 2})",
                 R"({"id": 3, "name": "Hall", "ownerCrvId": 5, "idOnRecServer": 9, "status": 0})",
                 R"({"id": 4, "name": "gate", "status": 1})"});
    QTEST(SpeakerUtils::GetSpeakerNameList(leaveOut), "expected");
}

// The source of the answer changes in mid-test. Until the groups have been read, the speaker's own
// flag decides; afterwards group membership does, and the flags no longer count. The speaker
// records are stored once at the start, so later differences come from the group updates alone.
void tst_SpeakerUtils::groupedInfoList()
{
    BorvSrcList *list = GlobalStore::GetSrcList();
    SetSpeakers({R"({"id": 1, "name": "Hall", "grouped": true})", R"({"id": 2, "name": "Yard", "grouped": false})",
                 R"({"id": 3, "name": "Roof", "grouped": "yes"})", R"({"id": 4, "name": "Gate", "grouped": true})",
                 R"({"id": 5, "name": "Dock", "ownerCrvId": 3, "idOnRecServer": 2, "grouped": false})"});
    // Reduces the result to ids but keeps its order, which follows the speaker list: group 2 is
    // sent first below, and still speaker 1 comes before 2 and 5.
    const auto grouped = [] {
        QList<int> ids;
        for (const BorvIpSpeakerInfo &speaker : SpeakerUtils::GetGroupedInfoList()) {
            ids.append(speaker.id);
        }
        return ids;
    };
    // Before the groups are read: the speakers' own flag (one of another type is no flag).
    QVERIFY(!list->HasIpSpeakerGrpList());
    QCOMPARE(grouped(), (QList<int>{1, 4}));
    // Read: the groups' members are the grouped speakers, a recording server's by its server.
    list->UpdateIpSpeakerGrpBack(
        true, ParseJson(R"({"ipSpeakerGrps": [{"id": 1, "name": "Front", "grpIpSpeakers": [
            {"crvId": 0, "ipSpeakerId": 1}, {"crvId": 0, "ipSpeakerId": 4}]}]})"),
        Json::Value(), QSharedPointer<Destructible>());
    QVERIFY(list->HasIpSpeakerGrpList());
    // The ids are the same as before but now come from the members of group 1, so flags and groups
    // agree at this point.
    QCOMPARE(grouped(), (QList<int>{1, 4}));
    // A group pushed in groups its speakers though their records, flag and all, are as before;
    // a speaker another group lets go of is free again.
    list->UpdateIpSpeakerGrpList(ParseJson(R"({"ipSpeakerGrps": [{"id": 2, "name": "Yard", "grpIpSpeakers": [
        {"crvId": 0, "ipSpeakerId": 2}, {"crvId": 3, "ipSpeakerId": 5, "ipSpeakerIdOnRec": 2}]},
        {"id": 1, "name": "Front", "grpIpSpeakers": [{"crvId": 0, "ipSpeakerId": 1}]}]})"),
                                 false);
    // Speaker 4 drops out although its flag is still true, because group 1 now names only speaker
    // 1. Speakers 2 and 5 come in with their flags false, and 5 is matched through server 3, its
    // owner.
    QCOMPARE(grouped(), (QList<int>{1, 2, 5}));
    // A member of a server's id that is not the speaker's server groups nothing.
    list->UpdateIpSpeakerGrpList(
        ParseJson(R"({"ipSpeakerGrps": [{"id": 3, "name": "Odd", "grpIpSpeakers": [{"crvId": 5, "ipSpeakerId": 3}]}]})"),
        false);
    // Speaker 3's record names no owning server, so a member on server 5 does not match it. The
    // update mentions only group 3, and the members of groups 1 and 2 stay grouped.
    QCOMPARE(grouped(), (QList<int>{1, 2, 5}));
}

// Both expected columns are compact texts. An entry of profileMap is "type:stream number", and an
// entry of streams is "stream number:width x height". So "0:1 1:2" with "1:1920x1080 2:1280x720"
// says that type 0 uses stream 1 at 1920x1080 and type 1 uses stream 2 at 1280x720.
void tst_SpeakerUtils::streamProfiles_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QString>("profileMap");
    QTest::addColumn<QString>("streams");
    // Four elements go in and two come out: without the third stream, types 2 and 3 leave neither
    // a mapping nor a profile behind.
    QTest::newRow("types 0 to 3, no third stream")
        << QByteArray(R"("blThirdStream": false, "stm_info": [{"type": 0, "stmNo": 1, "resolution": "1920x1080"},
            {"type": 1, "stmNo": 2, "resolution": "1280x720"}, {"type": 2, "stmNo": 3, "resolution": "640x360"},
            {"type": 3, "stmNo": 4, "resolution": "320x180"}])")
        << "0:1 1:2" << "1:1920x1080 2:1280x720";
    // The separator in the resolution may also be a capital X; 640X360 is read as 640 by 360.
    QTest::newRow("third stream kept")
        << QByteArray(R"("blThirdStream": true, "stm_info": [{"type": 2, "stmNo": 3, "resolution": "640X360"}])")
        << "2:3" << "3:640x360";
    // Mappings are keyed by type and profiles by stream number, so the second element overwrites
    // the mapping of type 1, while stream 1 stays as a profile that no type points to.
    QTest::newRow("a later element of a type wins, both streams kept")
        << QByteArray(R"("stm_info": [{"type": 1, "stmNo": 1, "resolution": "800x600"},
            {"type": 1, "stmNo": 2, "resolution": "1280x720"}])")
        << "1:2" << "1:800x600 2:1280x720";
    // The camera reports the unrotated size, so 1280x720 has to end up as 720x1280.
    QTest::newRow("rotation 1 swaps width and height")
        << QByteArray(R"("video_rotation": 1, "stm_info": [{"type": 0, "stmNo": 1, "resolution": "1280x720"}])")
        << "0:1" << "1:720x1280";
    QTest::newRow("rotation 3 too")
        << QByteArray(R"("video_rotation": 3, "stm_info": [{"type": 0, "stmNo": 1, "resolution": "1280x720"}])")
        << "0:1" << "1:720x1280";
    // The number 7 and the element whose type is a string are skipped. The third element has a
    // usable type, so it is kept: its string stream number is read as 0 and its numeric resolution
    // as 0x0, which gives "1:0" and "0:0x0".
    QTest::newRow("hostile elements: wrong types and no array")
        << QByteArray(R"("stm_info": [7, {"type": "0", "stmNo": 1}, {"type": 1, "stmNo": "2", "resolution": 5}])")
        << "1:0" << "0:0x0";
    // An object in place of the array counts as no streams, and both containers come out empty.
    QTest::newRow("no stm_info") << QByteArray(R"("stm_info": {"type": 0})") << "" << "";
}

void tst_SpeakerUtils::streamProfiles()
{
    QFETCH(QByteArray, members);
    SetCamera(members);
    sMediaInfo info;
    // What an earlier camera left is reset.
    info.streamInfo.stmProfiles[9] = StreamProfile();
    // If the build only added entries, these leftovers would show up in the texts and fail the
    // last row, which expects both to be empty.
    info.streamInfo.profileToStm[CAM_PROFILE_LOW] = 9;
    SpeakerUtils::BuildMediaInfoFromSrcList(7, info);
    QStringList profileMap;
    // The expected texts list types and stream numbers in ascending order, so both containers have
    // to be iterated in key order.
    for (auto it = info.streamInfo.profileToStm.cbegin(); it != info.streamInfo.profileToStm.cend(); ++it) {
        profileMap << QStringLiteral("%1:%2").arg(int(it.key())).arg(it.value());
    }
    QStringList streams;
    // The number printed is the one stored in the profile, not the map's key, so this also checks
    // that the profile itself was filled in.
    for (const StreamProfile &profile : info.streamInfo.stmProfiles) {
        streams << QStringLiteral("%1:%2x%3").arg(profile.stmNo).arg(profile.width).arg(profile.height);
    }
    QTEST(profileMap.join(QLatin1Char(' ')), "profileMap");
    QTEST(streams.join(QLatin1Char(' ')), "streams");
}

void tst_SpeakerUtils::cameraMembers()
{
    SetCamera(R"("port": 5000, "privilege": 11, "audioType": 2, "camVideoType": "H.265", "camStatus": 1,
        "camLiveMode": 1, "presetNum": 4, "ptzCap": 7, "blThirdStream": true, "defLiveProfile": 2,
        "enableAdvLive": true, "advLiveTrigAuto": false, "advLiveProfile": 0, "advLiveTrigEvt": "motion",
        "advLiveMinDuration": 30,
        "stm_info": [{"type": 0, "stmNo": 1, "resolution": "1280x720", "fps": 25, "camPath": "cnRzcDovL2NhbQBqdW5r"}])");
    sMediaInfo info;
    // The speaker id and item type are set before the build so that the later checks can tell
    // whether the camera's record has overwritten them. Nothing in the record contains the value
    // 41.
    info.lvInfo.speakerId = 41;
    info.itemType = LAYOUT_ITEM_IPSPEAKER;
    SpeakerUtils::BuildMediaInfoFromSrcList(7, info);
    QCOMPARE(info.cameraId, 7);
    // The camera record names no owning server, which makes it the host's own and gives server id
    // 0.
    QCOMPARE(info.serverId, 0);
    QVERIFY(!info.serverAddress.isEmpty());
    QCOMPARE(info.serverPort, 5000);
    QCOMPARE(int(info.videoType), 6);
    QCOMPARE(info.privilege, 11);
    // Sound needs an audio type and the privilege bit 8 together; 11 is 8 + 2 + 1, so the bit is
    // set.
    QVERIFY(info.hasAudio);
    QCOMPARE(info.lvInfo.status, 1);
    QVERIFY(info.lvInfo.liveFromCam);
    QCOMPARE(info.presetNum, 4);
    QCOMPARE(info.ptzCap, 7);
    QVERIFY(info.streamInfo.thirdStream);
    QCOMPARE(info.streamInfo.defLiveProfile, 2);
    // The mode is derived from two flags: advanced live is enabled and the automatic trigger is
    // off, which gives 2. With neither member in the record it is 0, as the end of this test
    // shows.
    QCOMPARE(info.streamInfo.advLiveMode, 2);
    QCOMPARE(info.streamInfo.advLiveProfile, 0);
    QCOMPARE(info.streamInfo.advLiveTrigEvt, QStringLiteral("motion"));
    QCOMPARE(info.streamInfo.advLiveMinDuration, 30);
    const StreamProfile profile = info.streamInfo.stmProfiles.value(1);
    QCOMPARE(profile.fps, 25);
    // The camera path ends at its first zero byte.
    QCOMPARE(profile.camPath, QStringLiteral("rtsp://cam"));
    // The speaker fields stay the caller's.
    QCOMPARE(info.lvInfo.speakerId, 41);
    QCOMPARE(int(info.itemType), int(LAYOUT_ITEM_IPSPEAKER));

    // Without the audio privilege (bit 8) there is no sound, whatever the audio type.
    SetCamera(R"("privilege": 3, "audioType": 2)");
    // The same description is reused on purpose of the check: it still has sound and mode 2 from
    // the first build, so both must be actively reset. Privilege 3 is 2 + 1 and lacks bit 8.
    SpeakerUtils::BuildMediaInfoFromSrcList(7, info);
    QVERIFY(!info.hasAudio);
    QCOMPARE(info.streamInfo.advLiveMode, 0);
}

// A camera id that is not in the list must give a clean description instead of leaving the
// caller's old values in place. The ids 99 and 3 are there to be overwritten with 0.
void tst_SpeakerUtils::unknownCamera()
{
    SetCamera(R"("port": 5000)");
    sMediaInfo info;
    info.cameraId = 99;
    info.serverId = 3;
    SpeakerUtils::BuildMediaInfoFromSrcList(1234, info);
    QCOMPARE(info.cameraId, 0);
    QCOMPARE(info.serverId, 0);
    // The host's address is filled in even without a camera, whereas the port comes from a camera
    // record. The 5000 of camera 7 must not appear here.
    QVERIFY(!info.serverAddress.isEmpty());
    QCOMPARE(info.serverPort, 0);
    QVERIFY(info.streamInfo.stmProfiles.isEmpty());
    QVERIFY(info.streamInfo.profileToStm.isEmpty());
}

// The streams text differs from the one in streamProfiles: a mapping is followed directly by the
// profile it points to. "0:1 1:1280x720" reads as type 0 using stream 1, then stream 1 at
// 1280x720.
void tst_SpeakerUtils::speakerLayoutItem_data()
{
    QTest::addColumn<QByteArray>("speaker");
    QTest::addColumn<int>("cameraId");
    QTest::addColumn<int>("serverId");
    QTest::addColumn<QString>("streams");
    QTest::addColumn<bool>("speakerOnly");
    QTest::newRow("host speaker, paired camera's streams")
        << QByteArray(R"({"id": 21, "ownerCrvId": 0, "pairedCamEnabled": true, "pairedCamId": 7})") << 7 << 0
        << "0:1 1:1280x720 1:2 2:640x360" << false;
    // Its camera 2 is server 3's (31 on the host), not the host's own camera 2.
    QTest::newRow("recording-server speaker, its server's camera")
        << QByteArray(R"({"id": 22, "ownerCrvId": 3, "idOnRecServer": 4, "pairedCamEnabled": true,
                          "pairedCamId": 2})")
        << 2 << 3 << "0:1 1:800x600" << false;
    // With no camera to describe, the camera id takes the value 5, which is the speaker's
    // idOnRecServer and not its id 23. The server id is 0 even though the speaker belongs to
    // server 3.
    QTest::newRow("no paired camera: the speaker alone, no streams")
        << QByteArray(R"({"id": 23, "ownerCrvId": 3, "idOnRecServer": 5, "pairedCamEnabled": false,
                          "pairedCamId": 0})")
        << 5 << 0 << "" << true;
}

// Goes through the layout item's JSON instead of calling the builder directly. Cameras and
// speakers have to be stored first, since the item carries just a speaker id and the pairing is
// looked up from there. Two cameras answer to id 2, the host's own at 320x240 and server 3's at
// 800x600, so the resolution in the result reveals which one was picked.
void tst_SpeakerUtils::speakerLayoutItem()
{
    QFETCH(QByteArray, speaker);
    GlobalStore::GetSrcList()->UpdateCamList(ParseJson(R"({"cameras": [
        {"id": 7, "name": "Gate", "isStatusUnrecognized": false, "stm_info": [
            {"type": 0, "stmNo": 1, "resolution": "1280x720"}, {"type": 1, "stmNo": 2, "resolution": "640x360"}]},
        {"id": 2, "name": "Lobby", "isStatusUnrecognized": false, "stm_info": [
            {"type": 0, "stmNo": 1, "resolution": "320x240"}]},
        {"id": 31, "name": "Dock", "ownerCrvId": 3, "camIdOnRecServer": 2, "isStatusUnrecognized": false,
         "stm_info": [{"type": 0, "stmNo": 1, "resolution": "800x600"}]}]})"),
                                            true);
    SetSpeakers({QString::fromUtf8(speaker)});
    // Taken from the record itself, so the item below refers to the speaker that was just stored.
    // This is the id on the host, such as 22, not idOnRecServer 4.
    const int speakerId = ParseJson(speaker)["id"].asInt();
    sMediaInfo media;
    // Item type 8 is the speaker type, as the last comparison confirms. The call must also report
    // success for a speaker without a paired camera.
    QVERIFY(FillMediaInfoByJson(0, media,
                                ParseJson(QStringLiteral(R"({"id": 0, "itemType": 8, "itemId": %1})")
                                              .arg(speakerId)
                                              .toUtf8())));
    QStringList streams;
    const StreamInfo &info = media.streamInfo;
    for (auto it = info.profileToStm.cbegin(); it != info.profileToStm.cend(); ++it) {
        streams << QStringLiteral("%1:%2").arg(int(it.key())).arg(it.value());
        // Looked up by the mapped stream number, so a mapping that points to a missing profile
        // would show in the text.
        const StreamProfile profile = info.stmProfiles.value(it.value());
        streams << QStringLiteral("%1:%2x%3").arg(profile.stmNo).arg(profile.width).arg(profile.height);
    }
    QTEST(streams.join(QLatin1Char(' ')), "streams");
    // For a recording server's camera these are the id on that server and the server's id: 2 and
    // 3, not the 31 under which the host lists it.
    QTEST(media.cameraId, "cameraId");
    QTEST(media.serverId, "serverId");
    QTEST(media.lvInfo.speakerOnly, "speakerOnly");
    QCOMPARE(media.lvInfo.speakerId, speakerId);
    QCOMPARE(int(media.itemType), int(LAYOUT_ITEM_IPSPEAKER));
}

// The application object is created before the test object runs, which installTranslator in
// initTestCase depends on.
QTEST_GUILESS_MAIN(tst_SpeakerUtils)
#include "tst_SpeakerUtils.moc"
