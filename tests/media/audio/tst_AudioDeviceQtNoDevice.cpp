// The Qt Multimedia audio device on a machine without any sound server or card: the speaker
// stays closed, every write is refused at once, and the mixer discards sound as it arrives
// instead of blocking its producers; there is no microphone.
#include <QAudioDeviceInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "PulseServer.h"
#include "media/audio/AudioDeviceQt.h"
#include "media/audio/AudioMixerThread.h"

class tst_AudioDeviceQtNoDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void speakerStaysClosed();
    void mixerDiscardsWithoutBlocking();
    void noMicrophone();

private:
    QTemporaryDir m_dir;
};

void tst_AudioDeviceQtNoDevice::initTestCase()
{
    QVERIFY(m_dir.isValid());
    PulseServer::PointAtNoServer(m_dir.path());
    if (!QAudioDeviceInfo::defaultOutputDevice().isNull())
        QSKIP("this machine has a default output device without a sound server");
}

void tst_AudioDeviceQtNoDevice::speakerStaysClosed()
{
    AudioDeviceQt device;
    device.OpenAoDevice();
    QCOMPARE(device.GetAoBufferSizePerCycle(), 7680);
    QVERIFY(!device.IsDefaultAoDeviceChanged());
    const QByteArray period(7680, '\x01');
    int written = -1;
    QVERIFY(!device.WriteAoData(written, reinterpret_cast<const unsigned char *>(period.constData()),
                                period.size(), false));
    QVERIFY(
        !device.WriteAoData(written, reinterpret_cast<const unsigned char *>(period.constData()), 100, true));
    QCOMPARE(written, -1);
    device.CloseAoDevice();
}

void tst_AudioDeviceQtNoDevice::mixerDiscardsWithoutBlocking()
{
    AudioDeviceBase::SetInstance(new AudioDeviceQt());
    AudioMixerThread::CreateInstance();
    AudioMixerThread *mixer = AudioMixerThread::GetInstance();
    mixer->Start();
    const int owner = 0;
    mixer->SetFocus(&owner, MIXER_INPUT_PLAYER, AudioDeviceBase::GetInstance()->GetAoPcmFormat(), 50);
    // Nine seconds of sound are gone well before they could have been played.
    const QByteArray nine(9 * 192000, '\x01');
    QCOMPARE(mixer->WriteData(&owner, MIXER_INPUT_PLAYER,
                              reinterpret_cast<const unsigned char *>(nine.constData()), nine.size()),
             nine.size());
    QTRY_COMPARE_WITH_TIMEOUT(mixer->GetBufferedBytes(MIXER_INPUT_PLAYER), 0, 4000);
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
}

void tst_AudioDeviceQtNoDevice::noMicrophone()
{
    AudioDeviceQt device;
    int owner = 0;
    int calls = 0;
    device.RegAiDevice(&owner, [&](QByteArray) { ++calls; });
    QCOMPARE(device.GetAiOwnerCount(), 1);
    device.UnregAiDevice(&owner);
    QCOMPARE(calls, 0);
}

QTEST_GUILESS_MAIN(tst_AudioDeviceQtNoDevice)
#include "tst_AudioDeviceQtNoDevice.moc"
