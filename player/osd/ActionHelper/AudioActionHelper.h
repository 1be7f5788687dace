#pragma once
// The audio settings of one player's on-screen display: mute and volume changes of the button
// bar, to be saved for the camera of the panel's own media description. This is its frame: the
// slots the bar reaches and the saved signal; saving to the server comes with the audio actions.
// GUI thread.

#include <QObject>

struct sMediaInfo;

class AudioActionHelper : public QObject
{
    Q_OBJECT
public:
    AudioActionHelper(QObject *parent, const sMediaInfo &mediaInfo);

public slots:
    void SlotSyncAudioMute(bool mute);
    void SlotSyncAudioVolume(int volume);

signals:
    void SigAudioSaved();

private:
    const sMediaInfo &m_mediaInfo;
};
