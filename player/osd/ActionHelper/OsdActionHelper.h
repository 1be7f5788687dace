#pragma once
// The device commands of one player's on-screen display (manual recording, wiper, LED, speed
// dry) for the camera of the panel's own media description. This is its frame: the slots the
// panel's buttons reach and the answer of a manual-recording request; the requests to the
// server come with the device actions. Until then no command reaches the server: each slot
// logs the command and answers at once with SigNotAvailable, so that the panel tells the
// operator instead of showing a command as done. GUI thread.

#include <QObject>

#include "core/JsonValuePtr.h"
#include "store/OsdButtonType.h"

struct sMediaInfo;

class OsdActionHelper : public QObject
{
    Q_OBJECT
public:
    OsdActionHelper(QObject *parent, const sMediaInfo &mediaInfo);

public slots:
    void SlotStartManualRecording(bool start);
    void SlotSendSpeedDry();
    void SlotSendWiper(bool on);
    void SlotSendLed(int on);

signals:
    // ok false carries the server's reply (its "error"."code").
    void SigSendManualRecordingBack(bool ok, JsonValuePtr reply);
    // The command of the button was not sent: this client cannot send it yet.
    void SigNotAvailable(OSD_BUTTON_TYPE type);

private:
    const sMediaInfo &m_mediaInfo;
};
