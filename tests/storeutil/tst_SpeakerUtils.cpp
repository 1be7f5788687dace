// Whether talk and played files go out through an IP speaker: speaker items always, cameras
// through their paired speaker unless the camera has an audio output of its own and the
// speaker is not in its normal state.
#include <QtTest>

#include <json/json.h>

#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "storeutil/SpeakerUtils.h"

namespace tst_SpeakerUtils_ {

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
    const QByteArray speakers = speakerKnown
                                    ? QStringLiteral(R"({"ipSpeakers": [{"id": 21, "ownerCrvId": 0,
                                          "pairedCamEnabled": true, "pairedCamId": 7, "status": %1}]})")
                                          .arg(status)
                                          .toUtf8()
                                    : QByteArray(R"({"ipSpeakers": []})");
    sources->UpdateIpSpeakerList(ParseJson(speakers), true);
}

}  // namespace tst_SpeakerUtils_

using namespace tst_SpeakerUtils_;

class tst_SpeakerUtils : public QObject
{
    Q_OBJECT
private slots:
    void playsThroughSpeaker_data();
    void playsThroughSpeaker();
    void speakerItems_data();
    void speakerItems();
    void abnormalStatus_data();
    void abnormalStatus();
};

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

    sMediaInfo info;
    info.deviceType = deviceType;
    info.serverId = 0;
    info.cameraId = 7;
    info.lvInfo.pairedSpeakerEnabled = paired;
    info.lvInfo.speakerId = 21;
    info.lvInfo.speakerIdOnRec = 21;
    info.lvInfo.speakerServerId = 0;
    QTEST(SpeakerUtils::IsPlayAudioOutFromSpeaker(info), "expected");
}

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

QTEST_GUILESS_MAIN(tst_SpeakerUtils)
#include "tst_SpeakerUtils.moc"
