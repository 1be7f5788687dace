// The microphone upload: the talk and pattern paths in their plain and redirect forms (through a
// paired IP speaker too), and the uploads as the simulator receives and decodes them: the byte
// rate of 8000 Hz stereo mu-law from microphones of other formats, the mu-law values, silence
// and full-scale levels, a broken upload opened again, an unreachable server, and one upload
// per start.
#include <QTcpServer>
#include <QUrlQuery>
#include <QtTest>

#include "PcmTone.h"
#include "RecordingAudioDevice.h"
#include "media/EngineInit.h"
#include "media/MediaUtils.h"
#include "media/audio/AudioDispatcherHttp.h"
#include "media/audio/AudioIn.h"
#include "media/audio/AudioUploadWorker.h"
#include "media/audio/MulawEncoder.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"

namespace tst_AudioIn_ {

constexpr int kUploadBytesPerSec = 16000;  // 8000 Hz, two channels, one byte a sample

// The microphone of a test: any format, chunks handed in by the test.
class TestMic : public RecordingAudioDevice
{
public:
    void SetMic(int rate, int channels)
    {
        m_aiFormat.sampleRate = rate;
        m_aiFormat.channelCount = channels;
    }
};

// Camera 5, paired with speaker 21 (its id on server `speakerServer`). The source list knows
// no audio output of the camera's own, so its sound goes out through the speaker.
sMediaInfo Camera(int port, int serverId, int speakerServer = -1)
{
    sMediaInfo media;
    media.serverAddress = QStringLiteral("127.0.0.1");
    media.serverPort = port;
    media.serverId = serverId;
    media.cameraId = 5;
    if (speakerServer >= 0) {
        media.lvInfo.pairedSpeakerEnabled = true;
        media.lvInfo.speakerId = 40;
        media.lvInfo.speakerIdOnRec = 21;
        media.lvInfo.speakerServerId = speakerServer;
    }
    return media;
}

QByteArray Base64(const Json::Value &value)
{
    return QByteArray::fromBase64(QByteArray::fromStdString(value.asString()));
}

}  // namespace tst_AudioIn_

using namespace tst_AudioIn_;

class tst_AudioIn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void uploadPaths_data();
    void uploadPaths();
    void uploadForms_data();
    void uploadForms();
    void soundDecodedByServer_data();
    void soundDecodedByServer();
    void muLawValuesAsEncoded();
    void levels_data();
    void levels();
    void brokenUploadOpensAgain();
    void unreachableServerIsTold();
    void oneUploadPerStart();

private:
    Json::Value Uploads();
    // Hands `pcm` to the microphone callbacks in 20 ms chunks, in bursts of 200 ms that the
    // simulator has taken before the next (a microphone delivers no faster than real time).
    bool Feed(const QByteArray &pcm, int upload);
    int UploadSize(int upload);
    SimServer m_sim;
    TestMic *m_mic = nullptr;
};

void tst_AudioIn::initTestCase()
{
    UTIL_Init();
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    m_mic = new TestMic;
    AudioDeviceBase::SetInstance(m_mic);
}

void tst_AudioIn::init()
{
    QVERIFY(m_sim.Reset());
    Json::Value account(Json::objectValue);
    account["account"] = "admin";
    const QString sid = QString::fromStdString(
        m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    QVERIFY(!sid.isEmpty());
    GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false,
                                                    QString(), QString());
    m_mic->SetMic(8000, 1);
}

void tst_AudioIn::cleanup()
{
    QCOMPARE(m_mic->GetAiOwnerCount(), 0);
    // Stopping does not wait for the network; the upload threads end soon after.
    QTRY_COMPARE(AudioUploadWorker::RunningCount(), 0);
}

void tst_AudioIn::cleanupTestCase()
{
    AudioDeviceBase::FreeInstance();
    m_sim.Stop();
}

Json::Value tst_AudioIn::Uploads()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/audio/uploads"))["data"]["uploads"];
}

int tst_AudioIn::UploadSize(int upload)
{
    const Json::Value uploads = Uploads();
    return static_cast<int>(uploads.size()) > upload ? uploads[upload]["size"].asInt() : -1;
}

bool tst_AudioIn::Feed(const QByteArray &pcm, int upload)
{
    const PcmFormat mic = m_mic->GetAiPcmFormat();
    const int chunk = mic.sampleRate / 50 * mic.channelCount * 2;
    const int burst = chunk * 10;
    for (int at = 0; at < pcm.size(); at += burst) {
        const int before = qMax(0, UploadSize(upload));
        for (int c = at; c < qMin(at + burst, pcm.size()); c += chunk)
            m_mic->SlotAiCallback(pcm.mid(c, chunk));
        // Most of the burst (the resampler keeps a few frames back).
        const int expected = before + qMin(burst, pcm.size() - at) / (mic.channelCount * 2) * 8000 /
                                          mic.sampleRate * 2 * 9 / 10;
        if (!QTest::qWaitFor([&] { return UploadSize(upload) >= expected; }, 10000))
            return false;
    }
    return true;
}

void tst_AudioIn::uploadPaths_data()
{
    QTest::addColumn<int>("serverId");
    QTest::addColumn<int>("speakerServer");  // -1: no paired speaker
    QTest::addColumn<bool>("liveview");
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("inner");  // the redirect's inner call, decoded
    const QByteArray redirect = "/webapi/" + QByteArray(55, '_') + "entry.cgi?";
    QTest::newRow("talk, host camera")
        << 0 << -1 << true << 123456
        << QByteArray(
               "/webapi/entry.cgi?api=BORV.Vantory.AudioOut&version=2&method=SetupChannel&devId=5&devType=1"
               "&msgQueueKey=123456&isLiveview=true")
        << QByteArray();
    QTest::newRow("talk, a negative key as an int")
        << 0 << -1 << true << -2147483647 - 1
        << QByteArray(
               "/webapi/entry.cgi?api=BORV.Vantory.AudioOut&version=2&method=SetupChannel&devId=5&devType=1"
               "&msgQueueKey=-2147483648&isLiveview=true")
        << QByteArray();
    QTest::newRow("talk through the paired speaker")
        << 0 << 0 << true << 7
        << QByteArray(
               "/webapi/entry.cgi?api=BORV.Vantory.AudioOut&version=2&method=SetupChannel&devId=21"
               "&devType=512&msgQueueKey=7&isLiveview=true")
        << QByteArray();
    QTest::newRow("pattern, host")
        << 0 << -1 << false << 7
        << QByteArray(
               "/webapi/entry.cgi?api=BORV.Vantory.AudioPattern&version=1&method=SetupRecChannel"
               "&time=1700000000123")
        << QByteArray();
    QTest::newRow("talk, recording server 4")
        << 4 << -1 << true << -9 << redirect
        << QByteArray(
               "{\"api\":\"BORV.Vantory.AudioOut\",\"version\":2,\"method\":\"SetupChannel\",\"devId\":5,"
               "\"devType\":1,\"msgQueueKey\":\"-9\",\"isLiveview\":\"true\"}");
    QTest::newRow("talk, speaker on recording server 6")
        << 0 << 6 << true << 9 << redirect
        << QByteArray(
               "{\"api\":\"BORV.Vantory.AudioOut\",\"version\":2,\"method\":\"SetupChannel\",\"devId\":21,"
               "\"devType\":512,\"msgQueueKey\":\"9\",\"isLiveview\":\"true\"}");
    QTest::newRow("pattern, recording server 4")
        << 4 << -1 << false << 9 << redirect
        << QByteArray(
               "{\"api\":\"BORV.Vantory.AudioPattern\",\"version\":1,\"method\":\"SetupRecChannel\","
               "\"time\":1700000000123}");
}

void tst_AudioIn::uploadPaths()
{
    QFETCH(int, serverId);
    QFETCH(int, speakerServer);
    QFETCH(bool, liveview);
    QFETCH(int, key);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, inner);
    const QByteArray built =
        AudioDispatcherHttp::UploadPath(Camera(1, serverId, speakerServer), key, liveview, 1700000000123LL);
    if (inner.isEmpty()) {
        QCOMPARE(built, path);
        return;
    }
    QVERIFY2(built.startsWith(path), built.constData());
    const QByteArray rawQuery = built.mid(path.size());
    // Nothing of the JSON reads as URL syntax.
    for (const char c : QByteArray("{}\" "))
        QVERIFY2(!rawQuery.contains(c), rawQuery.constData());
    const QUrlQuery query(QString::fromLatin1(rawQuery));
    QCOMPARE(query.queryItemValue(QStringLiteral("api")), QStringLiteral("BORV.Vantory.CMS"));
    QCOMPARE(query.queryItemValue(QStringLiteral("method")), QStringLiteral("RedirectUpload"));
    QCOMPARE(query.queryItemValue(QStringLiteral("version")), QStringLiteral("1"));
    QCOMPARE(query.queryItemValue(QStringLiteral("crvId")),
             QString::number(serverId ? serverId : speakerServer));
    QCOMPARE(query.queryItemValue(QStringLiteral("isUpload")), QStringLiteral("true"));
    QCOMPARE(query.queryItemValue(QStringLiteral("webAPI"), QUrl::FullyDecoded).toLatin1(), inner);
    // The head of a redirect upload ends with one more line break.
    QVERIFY(built.contains("method=Redirect"));
}

void tst_AudioIn::uploadForms_data()
{
    QTest::addColumn<int>("serverId");
    QTest::addColumn<int>("speakerServer");
    QTest::addColumn<bool>("liveview");
    QTest::addColumn<QString>("api");
    QTest::addColumn<int>("crvId");  // 0: no redirect
    QTest::addColumn<int>("devId");
    QTest::addColumn<int>("devType");
    QTest::newRow("talk") << 0 << -1 << true << "BORV.Vantory.AudioOut" << 0 << 5 << 1;
    QTest::newRow("talk through the paired speaker")
        << 0 << 0 << true << "BORV.Vantory.AudioOut" << 0 << 21 << 512;
    QTest::newRow("pattern") << 0 << -1 << false << "BORV.Vantory.AudioPattern" << 0 << 0 << 0;
    QTest::newRow("talk, redirect") << 4 << -1 << true << "BORV.Vantory.AudioOut" << 4 << 5 << 1;
    QTest::newRow("talk through a speaker, redirect")
        << 0 << 6 << true << "BORV.Vantory.AudioOut" << 6 << 21 << 512;
    QTest::newRow("pattern, redirect") << 4 << -1 << false << "BORV.Vantory.AudioPattern" << 4 << 0 << 0;
}

void tst_AudioIn::uploadForms()
{
    QFETCH(int, serverId);
    QFETCH(int, speakerServer);
    QFETCH(bool, liveview);
    QFETCH(QString, api);
    QFETCH(int, crvId);
    QFETCH(int, devId);
    QFETCH(int, devType);
    AudioIn input;
    QSignalSpy status(&input, &AudioIn::SigUploadStatus);
    const qint64 before = UTIL_GetCurrentTimeMS();
    input.StartMicOverHttp(Camera(m_sim.Port(), serverId, speakerServer), liveview, 1700000000123LL);
    const qint64 after = UTIL_GetCurrentTimeMS();
    QTRY_COMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toInt(), int(AudioUploadWorker::UPLOAD_OPEN));
    QVERIFY(Feed(PcmTone::Make(1600, 8000, 1, 440), 0));
    // A stop ends the upload at once, dropping what is still queued: the whole sound is sent
    // before it (Feed returns once most of it is).
    QTRY_COMPARE(UploadSize(0), 1600 * 2);
    input.StopMicOverHttp();
    QTRY_VERIFY(!Uploads()[0]["open"].asBool());

    const Json::Value uploads = Uploads();
    QCOMPARE(uploads.size(), 1u);
    const Json::Value &upload = uploads[0];
    QCOMPARE(QString::fromStdString(upload["api"].asString()), api);
    QCOMPARE(upload["content_type"].asString(),
             std::string("multipart/form-data; boundary=----LMXXXXHDMultiPartBdry"));
    QCOMPARE(upload["part_head"].asString(),
             std::string("------LMXXXXHDMultiPartBdry\r\nContent-Disposition: form-data; name=\"file1\"; "
                         "filename=\"fake.txt\"\r\nContent-Type: application/octet-stream"));
    QCOMPARE(upload["extra_crlf"].asBool(), crvId != 0);
    const Json::Value &params = upload["params"];
    if (liveview) {
        QCOMPARE(params["devId"].asInt(), devId);
        QCOMPARE(params["devType"].asInt(), devType);
        QCOMPARE(params["isLiveview"].asString() == "true" || params["isLiveview"] == Json::Value(true),
                 true);
        // A number in the plain query, a JSON string inside the redirect's call: the low 32
        // bits of the clock in milliseconds when the upload was made, as a signed int.
        const Json::Value &keyValue = params["msgQueueKey"];
        bool ok = true;
        const qint64 key = keyValue.isString()
                               ? QByteArray::fromStdString(keyValue.asString()).toLongLong(&ok)
                               : keyValue.asInt64();
        QVERIFY(ok && key >= INT_MIN && key <= INT_MAX);
        QVERIFY(quint32(quint32(key) - quint32(before)) <= quint32(after - before));
    } else {
        QCOMPARE(params["time"].asInt64(), 1700000000123LL);
    }
    if (crvId) {
        QCOMPARE(upload["redirect"]["crvId"].asInt(), crvId);
        QCOMPARE(upload["redirect"]["isUpload"].asBool(), true);
    } else {
        QVERIFY(upload["redirect"].isNull());
    }
    QCOMPARE(upload["size"].asInt(), 1600 * 2);
}

void tst_AudioIn::soundDecodedByServer_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::newRow("8000 Hz mono (the Qt microphone)") << 8000 << 1;
    QTest::newRow("8000 Hz stereo, as it is") << 8000 << 2;
    QTest::newRow("16000 Hz mono") << 16000 << 1;
    QTest::newRow("48000 Hz stereo") << 48000 << 2;
}

void tst_AudioIn::soundDecodedByServer()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    m_mic->SetMic(rate, channels);
    AudioIn input;
    QSignalSpy status(&input, &AudioIn::SigUploadStatus);
    QSignalSpy pulses(&input, &AudioIn::SigAudioPulse);
    input.StartMicOverHttp(Camera(m_sim.Port(), 0), true, -1);
    QTRY_COMPARE(status.count(), 1);
    const int seconds = 2;
    QVERIFY(Feed(PcmTone::Make(rate * seconds, rate, channels, 440, 8000), 0));
    input.StopMicOverHttp();
    QTRY_VERIFY(!Uploads()[0]["open"].asBool());
    const Json::Value upload = Uploads()[0];

    // 8000 stereo frames a second, one byte a sample; a resampler keeps a few frames back.
    const int size = upload["size"].asInt();
    QVERIFY2(size <= kUploadBytesPerSec * seconds && size >= kUploadBytesPerSec * seconds - 200,
             qPrintable(QString::number(size)));
    // One level a chunk (a resampler may hold all of the first one back).
    QVERIFY(pulses.count() >= seconds * 50 - 1);
    const QByteArray pcm = Base64(upload["pcm_base64"]);
    QCOMPARE(pcm.size(), size * 2);
    const double hz = PcmTone::Frequency(pcm, 8000, 2);
    QVERIFY2(hz > 435 && hz < 445, qPrintable(QString::number(hz)));
    // Both channels alike and the tone's amplitude kept (mu-law steps are about 3 % here); the
    // resampler spreads a mono microphone over both sides as a centre channel, 3 dB down.
    const qint16 *s = reinterpret_cast<const qint16 *>(pcm.constData());
    int peak = 0;
    for (int i = 400; i + 1 < pcm.size() / 2 - 400; i += 2) {
        QCOMPARE(s[i], s[i + 1]);
        peak = qMax(peak, qAbs(int(s[i])));
    }
    const double amplitude = channels == 1 ? 8000 * M_SQRT1_2 : 8000;
    QVERIFY2(qAbs(peak - amplitude) < amplitude * 0.05, qPrintable(QString::number(peak)));
}

void tst_AudioIn::muLawValuesAsEncoded()
{
    // A microphone already at 8000 Hz stereo: every sample becomes exactly its mu-law byte.
    m_mic->SetMic(8000, 2);
    QByteArray pcm(8000 * 2, '\0');
    qint16 *s = reinterpret_cast<qint16 *>(pcm.data());
    for (int i = 0; i < pcm.size() / 2; ++i)
        s[i] = static_cast<qint16>((i * 7919) % 65536 - 32768);  // every region of the scale
    QByteArray expected;
    for (int i = 0; i < pcm.size() / 2; ++i)
        expected.append(static_cast<char>(MulawEncoder::Linear2Ulaw(s[i])));
    AudioIn input;
    QSignalSpy status(&input, &AudioIn::SigUploadStatus);
    input.StartMicOverHttp(Camera(m_sim.Port(), 0), true, -1);
    QTRY_COMPARE(status.count(), 1);
    QVERIFY(Feed(pcm, 0));
    QTRY_COMPARE(UploadSize(0), expected.size());
    QCOMPARE(Base64(Uploads()[0]["data_base64"]), expected);
    input.StopMicOverHttp();
}

void tst_AudioIn::levels_data()
{
    QTest::addColumn<QByteArray>("pcm");  // 20 ms at 8000 Hz stereo
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("decodedPeak");
    QByteArray square(640, '\0');
    qint16 *s = reinterpret_cast<qint16 *>(square.data());
    for (int i = 0; i < 320; ++i)
        s[i] = (i / 8) % 2 ? qint16(-32768) : qint16(32767);
    QTest::newRow("silence") << QByteArray(640, '\0') << 0 << 0;
    QTest::newRow("full-scale square") << square << 30 << 32124;
    QTest::newRow("quiet tone") << PcmTone::Make(160, 8000, 2, 400, 1000) << 4 << 1000;
}

void tst_AudioIn::levels()
{
    QFETCH(QByteArray, pcm);
    QFETCH(int, level);
    QFETCH(int, decodedPeak);
    m_mic->SetMic(8000, 2);
    AudioIn input;
    QSignalSpy status(&input, &AudioIn::SigUploadStatus);
    QSignalSpy pulses(&input, &AudioIn::SigAudioPulse);
    input.StartMicOverHttp(Camera(m_sim.Port(), 0), false, 5);
    QTRY_COMPARE(status.count(), 1);
    QVERIFY(Feed(pcm + pcm, 0));
    QTRY_COMPARE(UploadSize(0), pcm.size());
    input.StopMicOverHttp();
    QCOMPARE(pulses.count(), 2);
    QCOMPARE(pulses.at(0).at(0).toInt(), level);
    const QByteArray decoded = Base64(Uploads()[0]["pcm_base64"]);
    int peak = 0;
    for (int i = 0; i < decoded.size() / 2; ++i)
        peak = qMax(peak, qAbs(int(reinterpret_cast<const qint16 *>(decoded.constData())[i])));
    QVERIFY2(qAbs(peak - decodedPeak) <= decodedPeak / 30, qPrintable(QString::number(peak)));
}

void tst_AudioIn::brokenUploadOpensAgain()
{
    Json::Value cut(Json::objectValue);
    cut["close_after"] = 3200;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/audio/switch"), cut)["success"].asBool());
    AudioIn input;
    QSignalSpy status(&input, &AudioIn::SigUploadStatus);
    input.StartMicOverHttp(Camera(m_sim.Port(), 0), true, -1);
    QTRY_COMPARE(status.count(), 1);
    const QByteArray tone = PcmTone::Make(160, 8000, 1, 440);
    // The server cuts the upload after 3200 bytes; the writes after it fail, the upload is
    // opened again and the sound goes on into the new one. A chunk a look (each look asks the
    // simulator), until the new upload has sound.
    QVERIFY(QTest::qWaitFor(
        [&] {
            m_mic->SlotAiCallback(tone);
            return Uploads().size() == 2 && Uploads()[1]["size"].asInt() > 0;
        },
        20000));
    input.StopMicOverHttp();
    QTRY_COMPARE(status.count(), 3);
    QCOMPARE(status.at(1).at(0).toInt(), int(AudioUploadWorker::UPLOAD_BROKEN));
    QCOMPARE(status.at(2).at(0).toInt(), int(AudioUploadWorker::UPLOAD_OPEN));
    const Json::Value uploads = Uploads();
    QVERIFY(uploads[0]["closed_by_switch"].asBool());
    QCOMPARE(uploads[0]["size"].asInt(), 3200);
    QCOMPARE(uploads[1]["params"]["msgQueueKey"], uploads[0]["params"]["msgQueueKey"]);
}

void tst_AudioIn::unreachableServerIsTold()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const int port = closed.serverPort();
    closed.close();
    AudioIn input;
    QSignalSpy status(&input, &AudioIn::SigUploadStatus);
    QSignalSpy pulses(&input, &AudioIn::SigAudioPulse);
    input.StartMicOverHttp(Camera(port, 0), true, -1);
    QTRY_COMPARE_WITH_TIMEOUT(status.count(), 1, 20000);
    QCOMPARE(status.at(0).at(0).toInt(), int(AudioUploadWorker::UPLOAD_OPEN_FAILED));
    // The meter still moves; nothing blocks.
    m_mic->SlotAiCallback(PcmTone::Make(160, 8000, 1, 440));
    QCOMPARE(pulses.count(), 1);
    input.StopMicOverHttp();
}

void tst_AudioIn::oneUploadPerStart()
{
    AudioIn input;
    QSignalSpy started(&input, &AudioIn::SigAudioInStart);
    QSignalSpy stopped(&input, &AudioIn::SigAudioInStop);
    QSignalSpy status(&input, &AudioIn::SigUploadStatus);
    input.StartMicOverHttp(Camera(m_sim.Port(), 0), true, -1);
    input.StartMicOverHttp(Camera(m_sim.Port(), 4), true, -1);
    QCOMPARE(started.count(), 1);
    QCOMPARE(m_mic->GetAiOwnerCount(), 1);
    QTRY_COMPARE(status.count(), 1);
    QVERIFY(Feed(PcmTone::Make(800, 8000, 1, 440), 0));
    input.StopMicOverHttp();
    input.StopMicOverHttp();
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(m_mic->GetAiOwnerCount(), 0);
    QTRY_VERIFY(!Uploads()[0]["open"].asBool());
    QCOMPARE(Uploads().size(), 1u);
    QVERIFY(Uploads()[0]["redirect"].isNull());
    // Chunks after the stop go nowhere.
    m_mic->SlotAiCallback(PcmTone::Make(160, 8000, 1, 440));
    QCOMPARE(Uploads()[0]["size"].asInt(), 1600);
}

QTEST_MAIN(tst_AudioIn)
#include "tst_AudioIn.moc"
