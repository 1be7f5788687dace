#include "webapi/WebSocketNotifier.h"

#include "core/JournalSender.h"
#include "webapi/WebSocketFallbackHandler.h"
#include "webapi/WebSocketHandler.h"

WebSocketNotifier *WebSocketNotifier::s_instance = nullptr;
QMutex WebSocketNotifier::s_mutex;

namespace WebSocketNotifierFile {
WebSocketNotifier::PanelHandler &PanelHandlerSlot()
{
    static WebSocketNotifier::PanelHandler handler;
    return handler;
}
}  // namespace WebSocketNotifierFile

void WebSocketNotifier::CreateInstance()
{
    if (s_instance) {
        return;
    }
    QMutexLocker locker(&s_mutex);
    if (!s_instance) {
        s_instance = new WebSocketNotifier(nullptr, true);
    }
}

WebSocketNotifier *WebSocketNotifier::GetInstance()
{
    if (!s_instance) {
        CreateInstance();
    }
    return s_instance;
}

void WebSocketNotifier::FreeInstance()
{
    QMutexLocker locker(&s_mutex);
    delete s_instance;
    s_instance = nullptr;
}

void WebSocketNotifier::SetPanelHandler(PanelHandler handler)
{
    WebSocketNotifierFile::PanelHandlerSlot() = std::move(handler);
}

WebSocketNotifier::WebSocketNotifier(QObject *parent, bool blShowPanel)
    : QObject(parent), m_blShowPanel(blShowPanel)
{
    qRegisterMetaType<WEBSOCKET_MSG_CMD>("WEBSOCKET_MSG_CMD");
}

WebSocketNotifier::~WebSocketNotifier()
{
    DeActivate();
}

WebSocketHandler *WebSocketNotifier::EnsureHandler()
{
    if (!m_handler) {
        m_handler = new WebSocketHandler(this);
        connect(m_handler, &WebSocketHandler::SigDisconnected, this,
                &WebSocketNotifier::SlotDisconnectHandle);
    }
    return m_handler;
}

void WebSocketNotifier::Activate()
{
    if (m_fallback) {
        m_fallback->Stop();
    }
    EnsureHandler()->Start();
}

void WebSocketNotifier::Activate(const BorvConnectionInfo &info)
{
    m_connection = info;
    if (m_fallback) {
        m_fallback->Stop();
    }
    EnsureHandler()->Start(m_connection);
}

void WebSocketNotifier::DeActivate()
{
    if (m_handler) {
        m_handler->Stop();
    }
    if (m_fallback) {
        m_fallback->Stop();
    }
}

void WebSocketNotifier::HandleWebSocketUpdate(const Json::Value &message)
{
    if (!message.isObject()) {
        return;
    }
    // jsoncpp keeps members in ascending byte order of their names.
    for (auto it = message.begin(); it != message.end(); ++it) {
        EmitUpdate(QString::fromStdString(it.name()), *it);
    }
}

void WebSocketNotifier::HandleUpdate(const Json::Value &list)
{
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &element : list) {
        if (!element.isObject()) {
            continue;
        }
        for (auto it = element.begin(); it != element.end(); ++it) {
            EmitUpdate(QString::fromStdString(it.name()), *it);
        }
    }
}

void WebSocketNotifier::EmitUpdate(QString name, const Json::Value &data)
{
    const WEBSOCKET_MSG_CMD cmd = WebSocketUtils::GetCmdType(name);
    if (m_blShowPanel) {
        const PanelHandler &panel = WebSocketNotifierFile::PanelHandlerSlot();
        if (panel) {
            panel(cmd, data);
        }
    }
    emit SigWebsocketUpdate(cmd, data);
}

void WebSocketNotifier::SendConnectSlaveCrvCmd(QObject *requester, QStringList serverIds)
{
    if (m_handler) {
        m_handler->SendConnectSlaveCrvCmd(requester, serverIds);
    }
}

void WebSocketNotifier::SlotDisconnectHandle()
{
    SlotActivateFallback();
    emit SigChannelLost();
}

void WebSocketNotifier::SlotActivateFallback()
{
    if (!m_fallback) {
        m_fallback = new WebSocketFallbackHandler(this);
    }
    m_fallback->Start();
}
