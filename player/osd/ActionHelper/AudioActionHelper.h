#pragma once
// Saves a camera's audio settings on the server when the operator changes them on the player's
// on-screen display (the volume button's mute and the volume slider), for the camera of the
// panel's own media description. Changes are collected and sent as one "BORV.Vantory.Camera"
// "SetParameter" v8 request 500 ms after the last change, so dragging the slider sends one
// request carrying the last mute state and volume.
//
// SigAudioSaved follows the server's success. A failure emits SigAudioSaveFailed with the mute
// state and volume the camera kept (the values before the change) and the server's error text,
// so that the panel can put its controls back. Destroying the object while a change waits sends
// it at once. GUI thread.

#include <QObject>
#include <QSharedPointer>
#include <QTimer>

#include <json/json.h>

class Destructible;
struct sMediaInfo;

class AudioActionHelper : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSendDelayMs = 500;

    AudioActionHelper(QObject *parent, const sMediaInfo &mediaInfo);
    ~AudioActionHelper() override;

    // The settings the camera holds, as the player configures them from the camera's status;
    // ignored while a change of the operator waits or is on its way (the player then shows that
    // change, not what the camera holds).
    void SetSavedAudio(bool mute, int volume);
    bool IsSaving() const { return m_sendTimer.isActive() || m_inFlight > 0; }
    QTimer *GetSendTimer() { return &m_sendTimer; }
    Json::Value GetPendingChanges() const { return m_pending; }

public slots:
    void SlotSyncAudioMute(bool mute);
    void SlotSyncAudioVolume(int volume);
    void SlotSendAudioStatus();

signals:
    void SigAudioSaved();
    void SigAudioSaveFailed(bool mute, int volume, const QString &text);

private:
    void SendBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

    const sMediaInfo &m_mediaInfo;
    QTimer m_sendTimer;
    Json::Value m_pending;
    bool m_savedMute = false;
    int m_savedVolume = 100;
    int m_inFlight = 0;
};
