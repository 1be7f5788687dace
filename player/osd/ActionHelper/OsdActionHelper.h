#pragma once
// The device commands of one player's on-screen display for the camera of the panel's own media
// description (read at each request): wiper on or off and LED on or off ("BORV.Vantory.
// DigitalOutput"), speed dry ("BORV.Vantory.PTZ" "SpeedDry") and manual recording
// ("BORV.Vantory.ExternalRecording" "Record" v1).
//
// Each kind keeps at most one request on its way: a new command of a kind aborts the previous
// one of the same kind. A failed wiper, LED or speed-dry command is reported with the server's
// error text (SigActionFailed). A manual-recording answer is reported as
// SigSendManualRecordingBack; a command that cannot be queued at all is reported as SigNotSent.
// A successful start then opens the manual-recording window over the
// parent widget, in which the operator chooses how the recording ends (its requests come back
// through SlotSendManualRecordingWebApi). GUI thread.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include "core/JsonValuePtr.h"
#include "store/OsdButtonType.h"

class Destructible;
class ManualRecWin;
class QWidget;
struct sMediaInfo;

class OsdActionHelper : public QObject
{
    Q_OBJECT
public:
    OsdActionHelper(QWidget *parent, const sMediaInfo &mediaInfo);

    int GetPendingManualRecReq() const { return m_manualRecReq; }
    int GetPendingWiperReq() const { return m_wiperReq; }
    int GetPendingLedReq() const { return m_ledReq; }
    int GetPendingSpeedDryReq() const { return m_speedDryReq; }
    // The window opened by the last successful start, while it is open.
    ManualRecWin *GetManualRecWin() const;

public slots:
    void SlotStartManualRecording(bool start);
    void SlotSendManualRecordingWebApi(const Json::Value &params);
    void SlotSendSpeedDry();
    void SlotSendWiper(bool activate);
    void SlotSendLed(int value);
    void OpenManualRecWin();

signals:
    // The server answered a manual-recording request; reply is a copy of its answer.
    void SigSendManualRecordingBack(bool success, JsonValuePtr reply);
    // A manual-recording request succeeded: whether the camera records by hand now.
    void SigManualRecordingState(bool recording);
    // A wiper, LED or speed-dry command failed; text is the server's error text.
    void SigActionFailed(const QString &text);
    // The command of the button could not even be queued (no server connection): nothing was
    // asked of the server.
    void SigNotSent(OSD_BUTTON_TYPE type);

private:
    void SendDeviceReq(OSD_BUTTON_TYPE type, int *pending, const QString &api, const QString &method, int version,
                       const Json::Value &params);
    void SendWiperBack(bool success, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);
    void SendLedBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);
    void SendSpeedDryBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void SendManualRecordingBack(bool success, const Json::Value &data, const Json::Value &params,
                                 QSharedPointer<Destructible> owner);
    void DeviceBack(int *pending, bool success, const Json::Value &data);

    QWidget *m_parentWidget;
    const sMediaInfo &m_mediaInfo;
    int m_manualRecReq = 0;
    int m_wiperReq = 0;
    int m_ledReq = 0;
    int m_speedDryReq = 0;
    QPointer<ManualRecWin> m_win;
};
