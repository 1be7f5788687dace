// Whether talk and played files go out through an IP speaker: speaker items always, cameras
// through their paired speaker unless the camera has an audio output of its own and the
// speaker is not in its normal state.
#include <QtTest>

#include "store/sMediaInfo.h"
#include "storeutil/SourceStoreBridge.h"
#include "storeutil/SpeakerUtils.h"

namespace tst_SpeakerUtils_ {

// One camera (server 3, id 7) and at most one speaker (server 3, id 21 on its server).
class OneCameraStores : public SourceStoreBridge
{
public:
    BridgeCamRecord camera;
    BridgeSpeakerRecord speaker;
    bool hasSpeaker = false;

    BridgeCamRecord GetCamInfo(int serverId, int cameraId) const override
    {
        return serverId == 3 && cameraId == 7 ? camera : BridgeCamRecord();
    }
    BridgeSpeakerRecord GetIpSpeakerInfo(int serverId, int idOnHost, int idOnRec) const override
    {
        if (hasSpeaker && serverId == 3 && idOnHost == 0 && idOnRec == 21)
            return speaker;
        return BridgeSpeakerRecord();
    }
};

}  // namespace tst_SpeakerUtils_

using namespace tst_SpeakerUtils_;

class tst_SpeakerUtils : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { SourceStoreBridge::Install(nullptr); }
    void playsThroughSpeaker_data();
    void playsThroughSpeaker();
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
    OneCameraStores stores;
    stores.camera.id = 7;
    stores.camera.pairedSpeakerEnabled = paired;
    stores.camera.pairedSpeakerId = 21;
    stores.camera.audioOut = cameraAudioOut;
    stores.hasSpeaker = speakerKnown;
    stores.speaker.id = 40;
    stores.speaker.idOnRec = 21;
    stores.speaker.ownerServerId = 3;
    stores.speaker.status = speakerStatus;
    SourceStoreBridge::Install(&stores);

    sMediaInfo info;
    info.deviceType = deviceType;
    info.serverId = 3;
    info.cameraId = 7;
    info.lvInfo.pairedSpeakerEnabled = paired;
    info.lvInfo.speakerId = 40;
    info.lvInfo.speakerIdOnRec = 21;
    info.lvInfo.speakerServerId = 3;
    QTEST(SpeakerUtils::IsPlayAudioOutFromSpeaker(info), "expected");
}

QTEST_GUILESS_MAIN(tst_SpeakerUtils)
#include "tst_SpeakerUtils.moc"
