/*
 * Narrows the notifier's websocket messages to one command and emits a signal for each usable
 * camera id in it; CreateInstance makes the single object and has Init connect it.
 */
#include "webapi/BackgroundWsHandler.h"

#include "core/VTRYJson.h"
#include "webapi/WebSocketNotifier.h"

BackgroundWsHandler *BackgroundWsHandler::m_pWsHandler = nullptr;

void BackgroundWsHandler::CreateInstance()
{
    if (!m_pWsHandler) {
        m_pWsHandler = new BackgroundWsHandler(nullptr);
        m_pWsHandler->Init();
    }
}

void BackgroundWsHandler::FreeInstance()
{
    delete m_pWsHandler;
    m_pWsHandler = nullptr;
}

BackgroundWsHandler::BackgroundWsHandler(QObject *parent) : QObject(parent)
{
}

void BackgroundWsHandler::Init()
{
    // A unique connection keeps a repeated Init from opening each preview twice.
    connect(WebSocketNotifier::GetInstance(), &WebSocketNotifier::SigWebsocketUpdate, this,
            &BackgroundWsHandler::SlotPopCamPreview, Qt::UniqueConnection);
}

void BackgroundWsHandler::SlotPopCamPreview(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    if (CmdType != WS_CMD_POP_CAM_PREVIEW || !jsonData.isObject()) {
        return;
    }
    const Json::Value &list = jsonData["popCamPreview"];
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &element : list) {
        // A missing id reads as 0 and is skipped: ids 3, 0 and 7 emit twice.
        const int camId = JsonIn(element, "camId", 0);
        if (camId > 0) {
            emit SigOpenPreview(camId);
        }
    }
}
