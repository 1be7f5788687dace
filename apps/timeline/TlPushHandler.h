#pragma once
// What the timeline hears from the rest of the client while its window is active, said in the
// window's terms: the layout store's timeline layouts changed (SigLayoutsUpdated), a recording
// server or camera of the shown layout changed (SigShownLayoutChanged), an archiving task was
// deleted (SigArchivingDeleted), the server link changed (SigServerLinkChanged) and, from the
// first month reply on, a pushed recording change asks for a reload of the calendar and the day
// (SigRecordingsChanged; TlRecData::IsReloadPush decides).
//
// Contract: Connect makes the connections of an active window, ListenToRecordings the push
// connection once, Disconnect cuts them all, so that a pooled window hears nothing. The
// handler decides and says; the window acts. GUI thread only.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <json/json.h>

#include "webapi/WebSocketUtils.h"

class TlLayoutController;

class TlPushHandler : public QObject
{
    Q_OBJECT
public:
    TlPushHandler(const TlLayoutController *layouts, QObject *parent);

    void Connect();
    void ListenToRecordings();
    void Disconnect();

    void OnWebSocketUpdate(WEBSOCKET_MSG_CMD cmd, const Json::Value &data);
    void OnCrvUpdated(const QList<int> &crvIds);
    void OnCamUpdated(const QString &camIds);

signals:
    void SigLayoutsUpdated();
    void SigShownLayoutChanged();
    void SigArchivingDeleted(int archId);
    void SigServerLinkChanged();
    void SigRecordingsChanged();

private:
    const TlLayoutController *m_Layouts;
    QList<QMetaObject::Connection> m_Connections;
    QMetaObject::Connection m_PushConnection;
};
