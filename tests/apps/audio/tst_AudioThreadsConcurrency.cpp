// The two audio stream threads against the simulator, over the recording device and the real
// mixer (also run under ThreadSanitizer): the pattern thread's request paths, header skip,
// played durations and stop rules, the alert thread's flush marker, reconnects and a sign-out
// that ends a blocked read, and starts and stops racing the workers.
//
// The device plays 8000 Hz stereo in periods of one frame, so that everything the mixer was
// given reaches it and the played time is its byte count over 32 bytes a millisecond.

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>
#include <json/json.h>

#include "RecordingAudioDevice.h"
#include "apps/audio/AudioAlertThread.h"
#include "apps/audio/AudioPatternThread.h"
#include "core/VTRYJson.h"
#include "media/audio/AudioMixerThread.h"
#include "media/audio/MulawPartDecoder.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "widget/window/BorvBaseWindow.h"

namespace tst_AudioThreadsConcurrency_ {

constexpr int kWaitMs = 20000;
constexpr int kBytesPerMs = 32;  // 8000 Hz, 2 channels, 16 bits
constexpr int kSoundBytesPerMs = 16;  // mu-law, 2 channels

// The speaker of these tests: the streamed form itself, so nothing is converted.
class SpeakerDevice : public RecordingAudioDevice
{
public:
    SpeakerDevice() : RecordingAudioDevice(4) { m_aoFormat.sampleRate = 8000; }
};

AudioPatternInfo Pattern(int id, const QString &file, int length, bool isDefault, int serverId = 0)
{
    AudioPatternInfo info;
    info.id = id;
    info.fileName = file;
    info.length = length;
    info.isDefault = isDefault;
    info.serverId = serverId;
    return info;
}

}  // namespace tst_AudioThreadsConcurrency_

using namespace tst_AudioThreadsConcurrency_;

class tst_AudioThreadsConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void requestPaths_data();
    void requestPaths();
    void flushMarker_data();
    void flushMarker();

    void playedDuration_data();
    void playedDuration();
    void streamEndStopsPlayback();
    void stopTimerEndsPlayback();
    void stopRules_data();
    void stopRules();
    void unreachableServerStops();

    void alertPlaysAndFlushes();
    void alertCutMidTone();
    void alertSurvivesBadParts_data();
    void alertSurvivesBadParts();
    void alertSignOutEndsBlockedRead();

    void patternStartStopRaces();
    void alertStartDestroyRaces();

private:
    bool Set(const Json::Value &body);
    bool Alert(const char *name, const Json::Value &value);
    int AlertsOpen();
    void PlayAndWaitStop(const AudioPatternInfo &pattern, QWidget *requester);

    SimServer m_sim;
    SpeakerDevice *m_device = nullptr;
};

void tst_AudioThreadsConcurrency::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    GlobalStore::InitGlobalStore();
    m_device = new SpeakerDevice();
    AudioDeviceBase::SetInstance(m_device);
    AudioMixerThread::CreateInstance();
    AudioMixerThread::GetInstance()->Start();
    AudioPatternThread::CreateInstance();
    AudioAlertThread::CreateInstance();
}

void tst_AudioThreadsConcurrency::cleanupTestCase()
{
    AudioAlertThread::FreeInstance();
    AudioPatternThread::FreeInstance();
    AudioMixerThread::GetInstance()->Stop();
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
    m_sim.Stop();
}

void tst_AudioThreadsConcurrency::init()
{
    QVERIFY(m_sim.Reset());
    Json::Value account(Json::objectValue);
    account["account"] = "admin";
    const QString sid = QString::fromStdString(
        m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    QVERIFY(!sid.isEmpty());
    GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false, QString(),
                                                    QString());
    GlobalStore::GetServerList()->SetLocalhostConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false);
    AudioAlertThread::GetInstance()->SetWaits(100, 100);
}

void tst_AudioThreadsConcurrency::cleanup()
{
    AudioPatternThread::GetInstance()->Stop(nullptr);
    AudioAlertThread::GetInstance()->Destroy();
    QVERIFY(!AudioPatternThread::GetInstance()->isRunning());
    QVERIFY(!AudioAlertThread::GetInstance()->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(AudioMixerThread::GetInstance()->GetOwner(MIXER_INPUT_PATTERN),
                              static_cast<const void *>(nullptr), kWaitMs);
}

bool tst_AudioThreadsConcurrency::Set(const Json::Value &body)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/audio_pattern/set"), body)["success"].asBool();
}

bool tst_AudioThreadsConcurrency::Alert(const char *name, const Json::Value &value)
{
    Json::Value body(Json::objectValue);
    body[name] = value;
    return m_sim.Control("POST", QStringLiteral("/__sim/audio_pattern/alert"), body)["success"].asBool();
}

int tst_AudioThreadsConcurrency::AlertsOpen()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/audio_pattern/alerts"))["data"]["open"].asInt();
}

void tst_AudioThreadsConcurrency::PlayAndWaitStop(const AudioPatternInfo &pattern, QWidget *requester)
{
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    thread->Stop(nullptr);
    QSignalSpy stopped(thread, &AudioPatternThread::SigAudioStop);
    thread->SetPatternInfo(requester, pattern);
    thread->Start();
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, kWaitMs);
}

// ---- Request paths ------------------------------------------------------------------------

void tst_AudioThreadsConcurrency::requestPaths_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("serverId");
    QTest::addColumn<bool>("isDefault");

    QTest::newRow("built-in, host") << QStringLiteral("Bell.mp3") << 0 << true;
    QTest::newRow("uploaded, host") << QStringLiteral("Door chime.wav") << 0 << false;
    QTest::newRow("built-in, server 3") << QStringLiteral("Bell.mp3") << 3 << true;
    QTest::newRow("quotes and backslash, server 3") << QStringLiteral("Gate \"B\" \\ notice.wav") << 3 << false;
    QTest::newRow("query characters, host") << QStringLiteral("a&b=c#d%20?e+f.wav") << 0 << false;
    QTest::newRow("query characters, server 3") << QStringLiteral("a&b=c#d%20?e+f.wav") << 3 << false;
    QTest::newRow("non-Latin, server 3") << QStringLiteral("Türklingel \u58f0.wav") << 3 << false;
}

// Whatever the file name holds, the server reads back exactly that name, and the rest of the
// query stays intact.
void tst_AudioThreadsConcurrency::requestPaths()
{
    QFETCH(QString, file);
    QFETCH(int, serverId);
    QFETCH(bool, isDefault);
    const QByteArray path = AudioPatternThread::BuildRequestPath(Pattern(7, file, 1, isDefault, serverId));
    QVERIFY(path.startsWith("/webapi/" + QByteArray(55, '_') + "entry.cgi?"));
    for (char c : path) {
        QVERIFY2(c > ' ' && c != '"' && c != '#' && c != '{' && static_cast<unsigned char>(c) < 0x80, path.constData());
    }
    const QUrlQuery query(QString::fromLatin1(path.mid(path.indexOf('?') + 1)));
    Json::Value call(Json::objectValue);
    if (serverId == 0) {
        QCOMPARE(query.queryItemValue(QStringLiteral("api")), QStringLiteral("BORV.Vantory.AudioPattern"));
        QCOMPARE(query.queryItemValue(QStringLiteral("method")), QStringLiteral("PlayPattern"));
        QCOMPARE(VTRYJson::Parse(query.queryItemValue(QStringLiteral("fileName"), QUrl::FullyDecoded).toStdString(),
                                 call["fileName"]),
                 0);
        call["isDefault"] = query.queryItemValue(QStringLiteral("isDefault")).toInt();
        call["id"] = query.queryItemValue(QStringLiteral("id")).toInt();
    } else {
        QCOMPARE(query.queryItemValue(QStringLiteral("api")), QStringLiteral("BORV.Vantory.CMS"));
        QCOMPARE(query.queryItemValue(QStringLiteral("method")), QStringLiteral("Redirect"));
        QCOMPARE(query.queryItemValue(QStringLiteral("crvId")).toInt(), serverId);
        QCOMPARE(query.queryItemValue(QStringLiteral("isMFStream")), QStringLiteral("true"));
        QCOMPARE(VTRYJson::Parse(query.queryItemValue(QStringLiteral("webAPI"), QUrl::FullyDecoded).toStdString(), call),
                 0);
        QCOMPARE(QString::fromStdString(call["api"].asString()), QStringLiteral("BORV.Vantory.AudioPattern"));
        QCOMPARE(QString::fromStdString(call["method"].asString()), QStringLiteral("PlayPattern"));
        QCOMPARE(call["version"].asInt(), 1);
    }
    QCOMPARE(QString::fromStdString(call["fileName"].asString()), file);
    QCOMPARE(call["isDefault"].asInt(), isDefault ? 1 : 0);
    QCOMPARE(call["id"].asInt(), 7);
}

void tst_AudioThreadsConcurrency::flushMarker_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("marker");
    QTest::newRow("marker") << QByteArray("VTRYWebClientAO") << true;
    QTest::newRow("marker and NUL") << QByteArray("VTRYWebClientAO", 16) << true;
    QTest::newRow("marker, NUL, more") << QByteArray("VTRYWebClientAO\0xy", 18) << true;
    QTest::newRow("marker and more") << QByteArray("VTRYWebClientAOx") << false;
    QTest::newRow("shorter") << QByteArray("VTRYWebClient") << false;
    QTest::newRow("sound") << QByteArray(64, '\x7f') << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_AudioThreadsConcurrency::flushMarker()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, marker);
    QCOMPARE(AudioAlertThread::IsFlushMarker(reinterpret_cast<const unsigned char *>(content.constData()),
                                             static_cast<unsigned>(content.size())),
             marker);
}

// ---- Pattern playback ----------------------------------------------------------------------

void tst_AudioThreadsConcurrency::playedDuration_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<int>("serverId");
    QTest::addColumn<int>("partBytes");
    QTest::addColumn<int>("soundMs");

    // A built-in pattern skips 58 bytes of its file, an uploaded one 44; a first part shorter
    // than the header has the rest skipped from the parts that follow.
    QTest::newRow("built-in") << 4 << QStringLiteral("Bell.mp3") << true << 0 << 1600 << 400;
    QTest::newRow("uploaded") << 101 << QStringLiteral("Door chime.wav") << false << 0 << 1600 << 400;
    QTest::newRow("built-in, short parts") << 4 << QStringLiteral("Bell.mp3") << true << 0 << 20 << 100;
    QTest::newRow("uploaded, one part") << 101 << QStringLiteral("Door chime.wav") << false << 0 << 65536 << 300;
    QTest::newRow("server 3, quoted name") << 201 << QStringLiteral("Gate \"B\" notice.wav") << false << 3 << 1600
                                           << 300;
}

void tst_AudioThreadsConcurrency::playedDuration()
{
    QFETCH(int, id);
    QFETCH(QString, file);
    QFETCH(bool, isDefault);
    QFETCH(int, serverId);
    QFETCH(int, partBytes);
    QFETCH(int, soundMs);
    Json::Value set(Json::objectValue);
    set["sound_ms"] = soundMs;
    set["part_bytes"] = partBytes;
    QVERIFY(Set(set));
    QWidget requester;
    const qint64 before = m_device->BytesWritten();
    PlayAndWaitStop(Pattern(id, file, 30, isDefault, serverId), &requester);
    const Json::Value plays = m_sim.Control("GET", QStringLiteral("/__sim/audio_pattern/plays"))["data"];
    QCOMPARE(plays["plays"].size(), 1u);
    QCOMPARE(plays["plays"][0]["crvId"].asInt(), serverId);
    QCOMPARE(QString::fromStdString(plays["plays"][0]["fileName"].asString()), file);
    QCOMPARE(plays["sound_bytes"].asInt(), soundMs * kSoundBytesPerMs);
    // Every sound byte and nothing of the header reached the speaker.
    QCOMPARE(m_device->BytesWritten() - before, qint64(soundMs) * kBytesPerMs);
}

// The server ends the stream after the sound: the playback ends once that has played, not when
// the pattern's length has passed, and the pattern is not requested again.
void tst_AudioThreadsConcurrency::streamEndStopsPlayback()
{
    Json::Value set(Json::objectValue);
    set["sound_ms"] = 300;
    QVERIFY(Set(set));
    QWidget requester;
    QElapsedTimer clock;
    clock.start();
    PlayAndWaitStop(Pattern(4, QStringLiteral("Bell.mp3"), 20, true), &requester);
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/audio_pattern/plays"))["data"]["plays"].size(), 1u);
    QVERIFY(!AudioPatternThread::GetInstance()->IsStopTimerActive());
}

// A stream longer than the pattern: the stop timer (its length, from the first sound) ends it.
void tst_AudioThreadsConcurrency::stopTimerEndsPlayback()
{
    Json::Value set(Json::objectValue);
    set["sound_ms"] = 6000;
    QVERIFY(Set(set));
    QWidget requester;
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    thread->Stop(nullptr);
    QSignalSpy started(thread, &AudioPatternThread::SigAudioStart);
    QSignalSpy stopped(thread, &AudioPatternThread::SigAudioStop);
    const qint64 before = m_device->BytesWritten();
    thread->SetPatternInfo(&requester, Pattern(101, QStringLiteral("Door chime.wav"), 1, false));
    QCOMPARE(thread->StopTimerInterval(), 1000);
    thread->Start();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(thread->IsStopTimerActive(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, kWaitMs);
    QVERIFY(!thread->isRunning());
    const qint64 played = (m_device->BytesWritten() - before) / kBytesPerMs;
    QVERIFY2(played < 4000, qPrintable(QString::number(played)));
}

void tst_AudioThreadsConcurrency::stopRules_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("stops");
    QTest::newRow("another widget") << QStringLiteral("other") << false;
    QTest::newRow("the requester") << QStringLiteral("self") << true;
    QTest::newRow("anybody (null)") << QStringLiteral("null") << true;
    QTest::newRow("requester destroyed") << QStringLiteral("destroy") << true;
    QTest::newRow("window closed") << QStringLiteral("close") << true;
}

void tst_AudioThreadsConcurrency::stopRules()
{
    QFETCH(QString, how);
    QFETCH(bool, stops);
    Json::Value set(Json::objectValue);
    set["sound_ms"] = 8000;
    QVERIFY(Set(set));
    auto *window = new BorvBaseWindow();
    auto *requester = new QWidget(window->GetContent());
    QWidget other;
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    thread->Stop(nullptr);
    QSignalSpy started(thread, &AudioPatternThread::SigAudioStart);
    QSignalSpy stopped(thread, &AudioPatternThread::SigAudioStop);
    thread->SetPatternInfo(requester, Pattern(4, QStringLiteral("Bell.mp3"), 30, true));
    thread->Start();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kWaitMs);
    if (how == QLatin1String("other")) {
        thread->Stop(&other);
    } else if (how == QLatin1String("self")) {
        thread->Stop(requester);
    } else if (how == QLatin1String("null")) {
        thread->Stop(nullptr);
    } else if (how == QLatin1String("destroy")) {
        delete requester;
        requester = nullptr;
    } else {
        emit window->SigClose(window);
    }
    if (stops) {
        QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, kWaitMs);
        QVERIFY(!thread->isRunning());
        QCOMPARE(thread->GetRequester(), static_cast<QWidget *>(nullptr));
    } else {
        // The playback goes on: more sound reaches the speaker, and nothing queued stops it.
        const qint64 before = m_device->BytesWritten();
        QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() > before, kWaitMs);
        QCoreApplication::processEvents();
        QCOMPARE(stopped.count(), 0);
        QVERIFY(thread->isRunning());
        thread->Stop(requester);
        QCOMPARE(stopped.count(), 1);
    }
    // A second stop of the same playback says nothing more.
    thread->Stop(nullptr);
    QCOMPARE(stopped.count(), 1);
    delete window;
}

void tst_AudioThreadsConcurrency::unreachableServerStops()
{
    GlobalStore::GetServerList()->SetLocalhostConnectionInfo(QStringLiteral("127.0.0.1"), 1, QString(), false);
    QWidget requester;
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    thread->Stop(nullptr);
    QSignalSpy started(thread, &AudioPatternThread::SigAudioStart);
    PlayAndWaitStop(Pattern(4, QStringLiteral("Bell.mp3"), 5, true), &requester);
    QCOMPARE(started.count(), 0);
    QVERIFY(!thread->isRunning());
}

// ---- Alert audio ---------------------------------------------------------------------------

void tst_AudioThreadsConcurrency::alertPlaysAndFlushes()
{
    AudioAlertThread *thread = AudioAlertThread::GetInstance();
    AudioMixerThread *mixer = AudioMixerThread::GetInstance();
    thread->Start();
    QTRY_COMPARE_WITH_TIMEOUT(AlertsOpen(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(mixer->GetOwner(MIXER_INPUT_ALERT), static_cast<const void *>(thread), kWaitMs);
    QCOMPARE(mixer->GetVolume(MIXER_INPUT_ALERT), AudioAlertThread::kVolume);
    qint64 before = m_device->BytesWritten();
    QVERIFY(Alert("tone_ms", 250));
    QTRY_COMPARE_WITH_TIMEOUT(m_device->BytesWritten() - before, qint64(250) * kBytesPerMs, kWaitMs);

    // Held at the speaker, the sound stays in the mixer until the marker discards it.
    m_device->SetGated(true);
    QVERIFY(Alert("tone_ms", 2000));
    QTRY_VERIFY_WITH_TIMEOUT(mixer->GetBufferedBytes(MIXER_INPUT_ALERT) > 0, kWaitMs);
    QVERIFY(Alert("flush_nul", true));
    QTRY_COMPARE_WITH_TIMEOUT(mixer->GetBufferedBytes(MIXER_INPUT_ALERT), 0, kWaitMs);
    // The period held at the gate (one frame) goes out with the next sound.
    before = m_device->BytesWritten();
    m_device->SetGated(false);
    QVERIFY(Alert("tone_ms", 100));
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - before >= qint64(100) * kBytesPerMs, kWaitMs);
    // A last sound comes after anything left of the ones before (one stream, one mixer input):
    // once it is out, nothing more than that one period has.
    QVERIFY(Alert("tone_ms", 50));
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - before >= qint64(150) * kBytesPerMs, kWaitMs);
    QVERIFY(m_device->BytesWritten() - before <= qint64(150) * kBytesPerMs + 4);
}

// A marker that comes while a long tone is still being written cuts it there: it is read at
// once, not after the tone, and nothing more of the tone reaches the speaker.
void tst_AudioThreadsConcurrency::alertCutMidTone()
{
    AudioAlertThread *thread = AudioAlertThread::GetInstance();
    AudioMixerThread *mixer = AudioMixerThread::GetInstance();
    thread->Start();
    QTRY_COMPARE_WITH_TIMEOUT(AlertsOpen(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(mixer->GetOwner(MIXER_INPUT_ALERT), static_cast<const void *>(thread), kWaitMs);
    // Held at the speaker: the 5 s tone is being written while the marker comes.
    m_device->SetGated(true);
    QVERIFY(Alert("tone_ms", 5000));
    QTRY_VERIFY_WITH_TIMEOUT(mixer->GetBufferedBytes(MIXER_INPUT_ALERT) > 0, kWaitMs);
    QVERIFY(Alert("flush", true));
    // Well before the tone would have been written out.
    QTRY_COMPARE_WITH_TIMEOUT(mixer->GetBufferedBytes(MIXER_INPUT_ALERT), 0, 1500);
    const qint64 before = m_device->BytesWritten();
    m_device->SetGated(false);
    QVERIFY(Alert("tone_ms", 100));
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - before >= qint64(100) * kBytesPerMs, kWaitMs);
    QVERIFY(Alert("tone_ms", 50));
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - before >= qint64(150) * kBytesPerMs, kWaitMs);
    // Only the two later tones and the period held at the gate: nothing of the cut tone.
    QVERIFY2(m_device->BytesWritten() - before <= qint64(150) * kBytesPerMs + 4,
             qPrintable(QString::number(m_device->BytesWritten() - before)));
}

void tst_AudioThreadsConcurrency::alertSurvivesBadParts_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("reconnects");
    QTest::newRow("empty part") << QStringLiteral("empty") << false;
    QTest::newRow("dropped connection") << QStringLiteral("drop") << true;
    QTest::newRow("part above the bound") << QStringLiteral("part_bytes") << true;
}

void tst_AudioThreadsConcurrency::alertSurvivesBadParts()
{
    QFETCH(QString, fault);
    QFETCH(bool, reconnects);
    AudioAlertThread *thread = AudioAlertThread::GetInstance();
    thread->Start();
    QTRY_COMPARE_WITH_TIMEOUT(AlertsOpen(), 1, kWaitMs);
    const QByteArray name = fault.toLatin1();
    if (fault == QLatin1String("part_bytes")) {
        QVERIFY(Alert(name.constData(), int(MulawPartDecoder::kMaxPartBytes) + 1));
    } else {
        QVERIFY(Alert(name.constData(), true));
    }
    if (reconnects) {
        QTRY_COMPARE_WITH_TIMEOUT(
            m_sim.Control("GET", QStringLiteral("/__sim/audio_pattern/alerts"))["data"]["opened"].asInt(), 2, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(AlertsOpen(), 1, kWaitMs);
    }
    const qint64 before = m_device->BytesWritten();
    QVERIFY(Alert("tone_ms", 200));
    QTRY_COMPARE_WITH_TIMEOUT(m_device->BytesWritten() - before, qint64(200) * kBytesPerMs, kWaitMs);
}

// Signing out while the server sends nothing: the blocked read is aborted and the thread ends
// at once; the next sign-in starts it again.
void tst_AudioThreadsConcurrency::alertSignOutEndsBlockedRead()
{
    AudioAlertThread *thread = AudioAlertThread::GetInstance();
    thread->Start();
    QTRY_COMPARE_WITH_TIMEOUT(AlertsOpen(), 1, kWaitMs);
    // A sound through the stream: the thread is past its connection, reading the parts.
    const qint64 before = m_device->BytesWritten();
    QVERIFY(Alert("tone_ms", 20));
    QTRY_COMPARE_WITH_TIMEOUT(m_device->BytesWritten() - before, qint64(20) * kBytesPerMs, kWaitMs);
    QElapsedTimer clock;
    clock.start();
    thread->Destroy();
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!thread->isRunning());
    QCOMPARE(AudioMixerThread::GetInstance()->GetOwner(MIXER_INPUT_ALERT), static_cast<const void *>(nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(AlertsOpen(), 0, kWaitMs);
    thread->Start();
    QTRY_COMPARE_WITH_TIMEOUT(AlertsOpen(), 1, kWaitMs);
}

// ---- Races ---------------------------------------------------------------------------------

// Every start is answered by exactly one stop notice, whether the stop comes before the worker
// ran, after the pending events, once the worker has started (its notice still queued), or once
// that notice has started the stop timer; a notice of an earlier playback never ends a later.
void tst_AudioThreadsConcurrency::patternStartStopRaces()
{
    Json::Value set(Json::objectValue);
    set["sound_ms"] = 2000;
    QVERIFY(Set(set));
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    thread->Stop(nullptr);
    QWidget requester;
    QSignalSpy started(thread, &AudioPatternThread::SigAudioStart);
    QSignalSpy stopped(thread, &AudioPatternThread::SigAudioStop);
    const int rounds = 24;
    for (int i = 0; i < rounds; ++i) {
        thread->Stop(nullptr);
        started.clear();
        stopped.clear();
        thread->SetPatternInfo(&requester, Pattern(4, QStringLiteral("Bell.mp3"), 30, true));
        thread->Start();
        if (i % 4 == 1) {
            QCoreApplication::processEvents();
        } else if (i % 4 == 2) {
            QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kWaitMs);
        } else if (i % 4 == 3) {
            QTRY_VERIFY_WITH_TIMEOUT(thread->IsStopTimerActive(), kWaitMs);
        }
        thread->Stop(&requester);
        QCOMPARE(stopped.count(), 1);
        QVERIFY(!thread->isRunning());
    }
    // The last playback, left alone, still plays: queued notices of the ones before are stale.
    stopped.clear();
    thread->SetPatternInfo(&requester, Pattern(4, QStringLiteral("Bell.mp3"), 30, true));
    thread->Start();
    // Its own started notice is delivered after every notice queued before it.
    QTRY_VERIFY_WITH_TIMEOUT(thread->IsStopTimerActive(), kWaitMs);
    QCOMPARE(stopped.count(), 0);
    QVERIFY(thread->isRunning());
    thread->Stop(nullptr);
    QCOMPARE(stopped.count(), 1);
}

void tst_AudioThreadsConcurrency::alertStartDestroyRaces()
{
    AudioAlertThread *thread = AudioAlertThread::GetInstance();
    for (int i = 0; i < 20; ++i) {
        thread->Start();
        thread->Start();  // only logs while it runs
        // Destroyed at once or after the pending events (in its connection delay), or past the
        // delay (the mixer input taken) with a sound on its way.
        if (i % 4 == 1) {
            QCoreApplication::processEvents();
        } else if (i % 4 == 3) {
            QTRY_COMPARE_WITH_TIMEOUT(AudioMixerThread::GetInstance()->GetOwner(MIXER_INPUT_ALERT),
                                      static_cast<const void *>(thread), kWaitMs);
            Alert("tone_ms", 20);
        }
        thread->Destroy();
        QVERIFY(!thread->isRunning());
    }
    QTRY_COMPARE_WITH_TIMEOUT(AlertsOpen(), 0, kWaitMs);
    QCOMPARE(AudioMixerThread::GetInstance()->GetOwner(MIXER_INPUT_ALERT), static_cast<const void *>(nullptr));
}

QTEST_MAIN(tst_AudioThreadsConcurrency)
#include "tst_AudioThreadsConcurrency.moc"
