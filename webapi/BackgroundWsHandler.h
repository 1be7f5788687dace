#pragma once
// Process-wide listener of the push command "popCamPreview": for every camera named in
// the command it asks for an action-rule preview window (SigOpenPreview, connected by the
// player subsystem to its preview window opener). GUI thread only.

#include <QObject>

#include <json/json.h>

#include "webapi/WebSocketUtils.h"

class BackgroundWsHandler : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance();
    static BackgroundWsHandler *GetInstance() { return m_pWsHandler; }
    static void FreeInstance();

    BackgroundWsHandler(QObject *parent = nullptr);
    void Init();

signals:
    // One preview window of camera camId of the signed-in host, without parent.
    void SigOpenPreview(int camId);

public slots:
    void SlotPopCamPreview(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);

private:
    static BackgroundWsHandler *m_pWsHandler;
};
