#include "apps/client/RemoteManageCtrler.h"

#include <QStringList>
#include <QWidget>

#include "apps/liveview/LiveviewWidget.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/WindowMgr.h"
#include "desktop/notify/TaskQueueAnimatedPanel.h"
#include "login/LoginController.h"
#include "storeutil/ClientAppUtils.h"
#include "strings/StrTable.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/interface/AppFactoryIf.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/MainDialogBase.h"

namespace RemoteManageCtrlerFile {

RemoteManageCtrler *g_instance = nullptr;

// No client has more screens than this; further elements are not read.
constexpr int kMaxLayoutElements = 8;
// How much of a refused name a notice quotes.
constexpr int kQuotedNameLength = 40;
constexpr int kNoticeMs = 5000;

void ApplyToLiveview(BorvAppWindow *window, const Json::Value &element)
{
    if (auto *liveview = qobject_cast<LiveviewWidget *>(window)) {
        liveview->LaunchAppFromClientMgrConfig(element);
    }
}

void SendLoginInfo()
{
    if (LoginController *login = LoginController::GetInstance()) {
        login->SendSetLoginInfo(Json::Value());
    }
}

QString Quoted(const QString &name)
{
    return name.size() <= kQuotedNameLength ? name : name.left(kQuotedNameLength) + QChar(0x2026);
}

}  // namespace RemoteManageCtrlerFile

void RemoteManageCtrler::CreateInstance()
{
    if (!RemoteManageCtrlerFile::g_instance) {
        RemoteManageCtrlerFile::g_instance = new RemoteManageCtrler();
    }
}

void RemoteManageCtrler::FreeInstance()
{
    delete RemoteManageCtrlerFile::g_instance;
    RemoteManageCtrlerFile::g_instance = nullptr;
}

RemoteManageCtrler *RemoteManageCtrler::GetInstance()
{
    return RemoteManageCtrlerFile::g_instance;
}

RemoteManageCtrler::RemoteManageCtrler()
    : m_applier(&RemoteManageCtrlerFile::ApplyToLiveview),
      m_loginInfoSender(&RemoteManageCtrlerFile::SendLoginInfo)
{
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this,
                &RemoteManageCtrler::SlotWebSocketUpdate);
    }
}

RemoteManageCtrler::~RemoteManageCtrler() = default;

void RemoteManageCtrler::SetConfigApplier(ConfigApplier applier)
{
    m_applier = applier ? std::move(applier) : ConfigApplier(&RemoteManageCtrlerFile::ApplyToLiveview);
}

void RemoteManageCtrler::SetLoginInfoSender(LoginInfoSender sender)
{
    m_loginInfoSender = sender ? std::move(sender) : LoginInfoSender(&RemoteManageCtrlerFile::SendLoginInfo);
}

void RemoteManageCtrler::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD cmd, Json::Value data)
{
    if (cmd != WS_CMD_CLIENT_APP_EDIT || !data.isObject()) {
        return;
    }
    // One notice for the whole edit: a second one would hide the first at once.
    QStringList notices;
    const QString named = TakeName(data);
    if (!named.isEmpty()) {
        notices << named;
    }
    if (LaunchLiveView(data) > 0) {
        notices << StrTable::LoadStr(StrTable::client_remote_edit_liveview);
    }
    if (!notices.isEmpty()) {
        ShowNotice(notices.join(QLatin1Char('\n')));
    }
}

QString RemoteManageCtrler::TakeName(const Json::Value &data)
{
    const QString name = QString::fromStdString(JsonIn(data, "client_name", ""));
    if (name.isEmpty()) {
        return QString();
    }
    const QString current = ClientAppUtils::GetName(true);
    if (!ClientAppUtils::IsValidName(name)) {
        const QString quoted = RemoteManageCtrlerFile::Quoted(name);
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_WARNING, "Remote rename to [%s] refused; the name stays [%s]",
                 qPrintable(quoted), qPrintable(current));
        return StrTable::LoadStr(StrTable::client_remote_edit_refused)
            .replace(QLatin1String("{0}"), quoted)
            .replace(QLatin1String("{1}"), current);
    }
    if (name == current) {
        return QString();
    }
    ClientAppUtils::SetName(name);
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_NOTICE, "Renamed remotely from [%s] to [%s]", qPrintable(current),
             qPrintable(name));
    m_loginInfoSender();
    return StrTable::LoadStr(StrTable::client_remote_edit_renamed).replace(QLatin1String("{0}"), name);
}

int RemoteManageCtrler::LaunchLiveView(const Json::Value &data)
{
    const Json::Value &layouts = VTRYJson::MemberOrNull(data, "layoutConf");
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    MainDialogBase *dialog = MainDialogBase::GetInstance();
    if (!layouts.isArray() || layouts.empty() || !windows || !dialog) {
        return 0;
    }
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_LIVEVIEW, 0);
    const int maxWindows = AppFactoryIf::GetInstance()->GetMaxInstance(APP_LIVEVIEW);
    int applied = 0;
    const int count = std::min(int(layouts.size()), RemoteManageCtrlerFile::kMaxLayoutElements);
    for (int i = 0; i < count; ++i) {
        const Json::Value &element = layouts[i];
        if (!element.isObject()) {
            continue;
        }
        // An element that keeps every setting as it is (a save that changed nothing of this
        // screen) opens and raises nothing.
        if (JsonIn(element, "layoutId", -1) == -1 && JsonIn(element, "fullscreen", -1) == -1 &&
            JsonIn(element, "alertPanel", -1) == -1) {
            continue;
        }
        const int screenId = JsonIn(element, "monitor", -1);
        ScreenBaseIf *screen = dialog->GetScreen(screenId);
        if (!screen || !screen->AsWidget()->isVisible()) {
            continue;
        }
        BorvAppWindow *window = nullptr;
        for (BorvAppWindow *candidate : open) {
            ScreenBaseIf *on = candidate->GetScreen();
            if (on && on->GetScreenId() == screenId) {
                window = candidate;
                break;
            }
        }
        if (!window && open.size() >= maxWindows) {
            for (BorvAppWindow *candidate : open) {
                if (!candidate->IsFullScreen()) {
                    window = candidate;
                    window->SetScreen(screen);
                    window->FitInScreen(window->geometry(), screen, true);
                    break;
                }
            }
        } else if (!window) {
            window = qobject_cast<BorvAppWindow *>(windows->CreateApp(screen, APP_LIVEVIEW, 0, nullptr));
        }
        if (!window) {
            VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_WARNING, "No live view window for screen [%d]", screenId);
            continue;
        }
        // Shown first, then set: showing places a window, which would undo a full screen set
        // before.
        if (auto *manager = dynamic_cast<WindowMgr *>(windows)) {
            manager->ShowAppWithoutInitPos(window);
        } else {
            windows->ShowApp(window);
        }
        m_applier(window, element);
        if (JsonIn(element, "fullscreen", -1) == 1 && !window->IsFullScreen()) {
            VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_WARNING, "Remote full screen on screen [%d] was not taken", screenId);
        }
        ++applied;
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_NOTICE,
                 "Remote live view settings on screen [%d]: layout [%d], full screen [%d], alert panel [%d]",
                 screenId, JsonIn(element, "layoutId", -1), JsonIn(element, "fullscreen", -1),
                 JsonIn(element, "alertPanel", -1));
    }
    return applied;
}

void RemoteManageCtrler::ShowNotice(const QString &text)
{
    if (MainDialogBase::GetInstance()) {
        new TaskQueueAnimatedPanel(StrTable::LoadStr(StrTable::client_remote_edit_title), text,
                                   RemoteManageCtrlerFile::kNoticeMs);
    }
}
