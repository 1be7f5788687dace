/*
 * Turns button slots into server requests and their answers into signals. Wiper, LED and speed dry
 * share one path: SendDeviceReq stores the request id in the field it is pointed at, and the
 * matching Back method hands that same field to DeviceBack. Manual recording has its own path,
 * because its start carries an owner object that opens the window after a successful answer. An id
 * field above 0 means a request is on its way.
 */
#include "player/osd/ActionHelper/OsdActionHelper.h"

#include <QWidget>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "player/osd/ActionHelper/ManualRecWin.h"
#include "player/osd/ActionHelper/ObjectActionHolder.h"
#include "store/sMediaInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/WindowLookups.h"

// Keeps a reference to mediaInfo, not a copy, so the description must outlive this object.
OsdActionHelper::OsdActionHelper(QWidget *parent, const sMediaInfo &mediaInfo)
    : QObject(parent), m_parentWidget(parent), m_mediaInfo(mediaInfo)
{
}

ManualRecWin *OsdActionHelper::GetManualRecWin() const
{
    // Null before the first successful start and again once the window is destroyed, since m_win
    // is a QPointer.
    return m_win.data();
}

// pending must point at one of the three device id fields: it tells which earlier request to abort
// and which reply method to use, and it receives the new id.
void OsdActionHelper::SendDeviceReq(OSD_BUTTON_TYPE type, int *pending, const QString &api, const QString &method,
                                    int version, const Json::Value &params)
{
    // DeviceBack clears the field without comparing ids, so the earlier request is aborted before
    // its field is reused.
    if (*pending > 0) {
        AbortReq(*pending);
        *pending = 0;
    }
    typedef BorvWebApiCallbackAdapter<OsdActionHelper> Adapter;
    // Speed dry is the fallback; a further kind of command needs its own branch here, or its reply
    // would clear the speed-dry field.
    Adapter::Member member = &OsdActionHelper::SendSpeedDryBack;
    if (pending == &m_wiperReq) {
        member = &OsdActionHelper::SendWiperBack;
    } else if (pending == &m_ledReq) {
        member = &OsdActionHelper::SendLedBack;
    }
    *pending = SendWebApi(api, method, version, m_mediaInfo.serverId, params,
                          QSharedPointer<BorvWebApiCallback>(new Adapter(this, member)));
    if (*pending <= 0) {
        *pending = 0;
        emit SigNotSent(type);
    }
}

void OsdActionHelper::SlotSendWiper(bool activate)
{
    Json::Value params(Json::objectValue);
    // Wiper and LED name the camera "camId", while speed dry and recording use "cameraId".
    params["camId"] = m_mediaInfo.cameraId;
    params["blActivate"] = activate;
    SendDeviceReq(OSD_BTN_WIPER, &m_wiperReq, QStringLiteral("BORV.Vantory.DigitalOutput"), QStringLiteral("CtrlWiper"), 1, params);
}

void OsdActionHelper::SlotSendLed(int value)
{
    Json::Value params(Json::objectValue);
    params["camId"] = m_mediaInfo.cameraId;
    params["ctrlVal"] = value;
    SendDeviceReq(OSD_BTN_LED, &m_ledReq, QStringLiteral("BORV.Vantory.DigitalOutput"), QStringLiteral("CtrlLED"), 1, params);
}

void OsdActionHelper::SlotSendSpeedDry()
{
    Json::Value params(Json::objectValue);
    params["cameraId"] = m_mediaInfo.cameraId;
    SendDeviceReq(OSD_BTN_SPEED_DRY, &m_speedDryReq, QStringLiteral("BORV.Vantory.PTZ"), QStringLiteral("SpeedDry"), 5, params);
}

void OsdActionHelper::SendWiperBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    DeviceBack(&m_wiperReq, success, data);
}

void OsdActionHelper::SendLedBack(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    DeviceBack(&m_ledReq, success, data);
}

void OsdActionHelper::SendSpeedDryBack(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    DeviceBack(&m_speedDryReq, success, data);
}

// The id is cleared before the signal, so a slot that answers a failure with a new command does
// not abort a finished request.
void OsdActionHelper::DeviceBack(int *pending, bool success, const Json::Value &data)
{
    *pending = 0;
    if (success) {
        return;
    }
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Device command of cam [%d] failed, code [%d]",
             m_mediaInfo.cameraId, GetErrorCodeInt(data));
    emit SigActionFailed(GetErrorMsg(data));
}

void OsdActionHelper::SlotStartManualRecording(bool start)
{
    Json::Value params(Json::objectValue);
    params["cameraId"] = m_mediaInfo.cameraId;
    params["action"] = start ? "start" : "stop";
    // Called directly, so the id it leaves in m_manualRecReq tells at once whether the request was
    // queued.
    SlotSendManualRecordingWebApi(params);
    if (m_manualRecReq <= 0) {
        m_manualRecReq = 0;
        emit SigNotSent(OSD_BTN_MANUAL_REC);
    }
}

void OsdActionHelper::SlotSendManualRecordingWebApi(const Json::Value &params)
{
    // Looking up a key in a value such as a number or array is an error in JsonCpp, hence the type
    // check; params without a text "action" count as no start.
    const Json::Value &action = params.isObject() ? params["action"] : Json::Value::nullSingleton();
    const bool start = action.isString() && action.asString() == "start";
    if (m_manualRecReq > 0) {
        AbortReq(m_manualRecReq);
        m_manualRecReq = 0;
    }
    QSharedPointer<Destructible> owner;
    // Only a start gets an owner, so the answer to a stop, including one sent by the window, opens
    // no second window.
    if (start) {
        owner.reset(new ObjectActionHolder<OsdActionHelper>(this, &OsdActionHelper::OpenManualRecWin));
    }
    m_manualRecReq = SendWebApi(
        QStringLiteral("BORV.Vantory.ExternalRecording"), QStringLiteral("Record"), 1, m_mediaInfo.serverId, params,
        owner,
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<OsdActionHelper>(this, &OsdActionHelper::SendManualRecordingBack)),
        nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void OsdActionHelper::SendManualRecordingBack(bool success, const Json::Value &data,
                                              const Json::Value &params, QSharedPointer<Destructible> owner)
{
    // Cleared before the signals, so that a slot which sends a new recording request from them
    // keeps its id.
    m_manualRecReq = 0;
    emit SigSendManualRecordingBack(success, JsonValuePtr(new Json::Value(data)));
    if (!success) {
        return;
    }
    // What the camera does now: a start, or a stop that ends it later, leaves it recording; a
    // stop without a delay (the window's Cancel) ends it.
    const Json::Value &action = params.isObject() ? params["action"] : Json::Value::nullSingleton();
    const bool start = action.isString() && action.asString() == "start";
    emit SigManualRecordingState(start || (params.isObject() && params.isMember("delayTime")));
    if (auto *holder = dynamic_cast<ActionHolderBase *>(owner.data())) {
        holder->DoAction();
    }
}

void OsdActionHelper::OpenManualRecWin()
{
    auto *win = new ManualRecWin(m_mediaInfo);
    m_win = win;
    // Requests from the window use the same slot as the button, so they too replace a pending
    // recording request.
    connect(win, &ManualRecWin::SigSendManualRecWebApi, this, &OsdActionHelper::SlotSendManualRecordingWebApi);
    if (GetBaseWindow(m_parentWidget)) {
        OpenModalWin(m_parentWidget, win);
    } else {
        // A player outside any window (a developer gallery): the window stands on its own.
        win->show();
    }
}
