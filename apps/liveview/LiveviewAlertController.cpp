/*
 * Drives the alerts of a live view window from one stored JSON setting, which is read through
 * LiveviewAlertUtils::ReadAdvSetting wherever a value is needed. A fetched reply and ApplyAdvanced
 * both replace its values and then bring the beep agent, the pop-up limit, the window's agent and
 * the preview timer into line. Previews and analytics triggers collect between timer ticks, and
 * ShowPreviews and SendTriggers empty them. Task alerts take another path: RegisterVATasks
 * connects the streams of enabled tasks to OnVAAlert, which updates the agent and signals the
 * reload of the alert panel.
 */
#include "apps/liveview/LiveviewAlertController.h"

#include <QDateTime>
#include <QWidget>

#include <algorithm>

#include "apps/alert/AlertCtrlAgent.h"
#include "apps/alert/BeepCtrlAgent.h"
#include "apps/liveview/LiveviewAlertUtils.h"
#include "apps/liveview/LiveviewWidget.h"
#include "core/TextBitwiseUtil.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/VAWebSocketHandler.h"
#include "desktop/VAWebSocketNotifier.h"
#include "player/preview/AlertPreviewPlayerWidget.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/analytics/VAUtils.h"
#include "widget/window/WindowLookups.h"

// The timers get their intervals here but do not run yet: Start sets the trigger timer going,
// SetupPreviewTimer the preview timer once the setting allows pop-ups.
LiveviewAlertController::LiveviewAlertController(QWidget *window, AlertCtrlAgent &agent)
    : QObject(window), m_Window(window), m_Agent(agent)
{
    m_TriggerTimer.setInterval(LiveviewWidget::kAnalyticsTriggerMs);
    connect(&m_TriggerTimer, &QTimer::timeout, this, &LiveviewAlertController::SendTriggers);
    m_PreviewTimer.setInterval(LiveviewWidget::kAlertPreviewMs);
    connect(&m_PreviewTimer, &QTimer::timeout, this, &LiveviewAlertController::ShowPreviews);
}

// The beep agent is the window's child, as the window's own was.
LiveviewAlertController::~LiveviewAlertController() = default;

void LiveviewAlertController::Start()
{
    // With zero as the last reload time, the first triggered alert after activation forces a
    // reload.
    m_LastReloadTime = 0;
    m_TriggerTimer.start();
}

void LiveviewAlertController::Stop()
{
    // This also drops the queued previews, while triggers not yet sent stay in m_Triggers and go
    // out at the first tick after the next Start.
    SetupPreviewTimer(true);
    m_TriggerTimer.stop();
}

void LiveviewAlertController::AbortRequest()
{
    if (m_ReqId > 0) {
        AbortReq(m_ReqId);
    }
    m_ReqId = 0;
}

// ---- The advanced setting ----

void LiveviewAlertController::Fetch()
{
    // An id above 0 means a reply is still awaited. Aborting it first keeps an older reply from
    // overwriting the setting after the newer one.
    if (m_ReqId > 0) {
        AbortReq(m_ReqId);
        m_ReqId = 0;
    }
    m_ReqId = SendWebApi(QStringLiteral("BORV.Vantory.Alert.Setting"), QStringLiteral("GetAdvSetting"), 1, 0,
                         Json::Value(Json::objectValue), QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LiveviewAlertController>(
                             this, &LiveviewAlertController::OnFetched)),
                         nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void LiveviewAlertController::OnFetched(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    // The request is over whatever its result, so the id is cleared before the failure check;
    // otherwise AbortRequest would later abort a finished request.
    m_ReqId = 0;
    // On failure the earlier setting, agents and preview timer stay as they were.
    if (!ok) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "Failed to fetch alert adv setting.");
        return;
    }
    if (BorvGlobalInfo *global = GlobalStore::GetGlobalInfo()) {
        global->SetEmapTraverse(JsonIn(data, "enableEmapTraversing", false));
    }
    m_AdvSetting = LiveviewAlertUtils::CopyAdvSetting(data);
    AlertPreviewPlayerWidget::SetPopoutMaxCnt(LiveviewAlertUtils::ReadAdvSetting(m_AdvSetting).maxPopout);
    CheckBeepSetting();
    RestartAgent();
    SetupPreviewTimer(false);
}

void LiveviewAlertController::ApplyAdvanced(bool emapTraverse, bool enableBeep, bool flashIcon, int frameType,
                                            int popoutCnt, int beepDuration)
{
    // The old value has to be read before the members are overwritten, as it decides below between
    // a restart and a rebuild.
    const bool wasTraversing = LiveviewAlertUtils::ReadAdvSetting(m_AdvSetting).emapTraversing;
    // After Forget, or before the first reply, the setting is null rather than an object.
    if (!m_AdvSetting.isObject()) {
        m_AdvSetting = Json::Value(Json::objectValue);
    }
    m_AdvSetting["enableEmapTraversing"] = emapTraverse;
    m_AdvSetting["enableBeep"] = enableBeep;
    m_AdvSetting["beepDuration"] = beepDuration;
    m_AdvSetting["enableIconFlash"] = flashIcon;
    m_AdvSetting["frameType"] = frameType;
    m_AdvSetting["maxPopout"] = popoutCnt;
    CheckBeepSetting();
    AlertPreviewPlayerWidget::SetPopoutMaxCnt(popoutCnt);
    if (wasTraversing == emapTraverse) {
        RestartAgent();
    } else {
        // The new value goes to the global info before the signal, so that a directly connected
        // slot already finds it there. On this branch the agent is not restarted here.
        if (BorvGlobalInfo *global = GlobalStore::GetGlobalInfo()) {
            global->SetEmapTraverse(emapTraverse);
        }
        emit SigRebuildNeeded();
    }
    SetupPreviewTimer(false);
}

void LiveviewAlertController::RestartAgent()
{
    // The agent is stopped while its look changes, so it starts again with the new values.
    m_Agent.Stop();
    SetConfToAgent();
    m_Agent.Start();
}

void LiveviewAlertController::SetConfToAgent()
{
    const LiveviewAlertAdv adv = LiveviewAlertUtils::ReadAdvSetting(m_AdvSetting);
    m_Agent.SetAlertAdv(adv.enableIconFlash, adv.frameType, adv.maxPopout);
}

// Safe to repeat: the agent is created or deleted just when its presence disagrees with the
// setting, so an unchanged setting leaves a running beep alone.
void LiveviewAlertController::CheckBeepSetting()
{
    const bool beep = LiveviewAlertUtils::ReadAdvSetting(m_AdvSetting).enableBeep;
    if (beep && !m_Beep) {
        m_Beep = new BeepCtrlAgent(m_Window);
    } else if (!beep && m_Beep) {
        ResetBeep();
    }
}

void LiveviewAlertController::ResetBeep()
{
    delete m_Beep;
    // A non-null pointer counts as a live agent in CheckBeepSetting and Beep, so it must not
    // outlast the delete.
    m_Beep = nullptr;
}

void LiveviewAlertController::Beep(bool any)
{
    // Bringing the agent into line first means a setting changed since the last call takes effect
    // here, and m_Beep may be null afterwards.
    CheckBeepSetting();
    if (!m_Beep) {
        return;
    }
    if (any) {
        m_Beep->Start();
    } else {
        m_Beep->Stop(LiveviewAlertUtils::ReadAdvSetting(m_AdvSetting).beepDuration);
    }
}

// ---- Previews ----

void LiveviewAlertController::FilterPreviews(const QSet<ItemIdentifier> &alerting)
{
    LiveviewAlertUtils::FilterPreviewList(m_Previews, alerting);
}

void LiveviewAlertController::PushPreview(const ItemIdentifier &item)
{
    LiveviewAlertUtils::PushPreview(m_Previews, item, LiveviewAlertUtils::ReadAdvSetting(m_AdvSetting).maxPopout);
}

void LiveviewAlertController::SetupPreviewTimer(bool stop)
{
    if (stop || LiveviewAlertUtils::ReadAdvSetting(m_AdvSetting).maxPopout <= 0) {
        m_PreviewTimer.stop();
        m_Previews.clear();
        return;
    }
    // Starting a running QTimer begins its interval anew, so repeated calls would keep putting off
    // the next previews.
    if (!m_PreviewTimer.isActive()) {
        m_PreviewTimer.start();
    }
}

void LiveviewAlertController::ShowPreviews()
{
    // The limit may have dropped since the items were queued. With four queued and a limit of 2,
    // the two newest at the front open and the other two are discarded by the clear at the end.
    const int count =
        std::min(LiveviewAlertUtils::ReadAdvSetting(m_AdvSetting).maxPopout, static_cast<int>(m_Previews.size()));
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    QWidget *parent = m_Window;
    for (int i = 0; i < count && sources; ++i) {
        const ItemIdentifier &item = m_Previews[i];
        switch (item.GetType()) {
        case LAYOUT_ITEM_CAMERA:
            for (const BorvDevInfo &camera : sources->GetAllServerSrc().cameras) {
                // The item carries the camera's id on its recording server, which is unique only
                // together with that server, so both are compared. The preview window is given the
                // host id instead.
                if (camera.idOnRec == item.GetDevId() && camera.crvId == item.GetCrvId()) {
                    AlertPreviewPlayerWidget::OpenAlertPreviewerWin(parent, camera.id, camera.name);
                    break;
                }
            }
            break;
        case LAYOUT_ITEM_POS: {
            const BorvPosInfo pos = sources->GetPosInfo(item.GetCrvId(), 0, item.GetDevId());
            // The paired camera is known by its id on the recording server and is translated to
            // the host id for the preview.
            const int camera = sources->GetCamIdOnHost(pos.crvId, pos.pairedCamId);
            AlertPreviewPlayerWidget::OpenPosAlertPreviewerWin(parent, pos.crvId, camera, pos.id, pos.idOnRec,
                                                               pos.name);
            break;
        }
        case LAYOUT_ITEM_IOMODULE: {
            const int module = sources->GetIOModuleIdOnHost(item.GetCrvId(), item.GetDevId());
            const BorvDevInfo record = sources->GetIOModuleInfo(item.GetCrvId(), module, 0);
            // PushPreview has split the module's input mask, so GetDIPortIdx holds the number of a
            // single input here, not a mask.
            const IOPortDevInfo port =
                sources->GetIOPortInfo(true, item.GetDevId(), item.GetCrvId(), item.GetDIPortIdx());
            const QString title = QStringLiteral("%1(%2)").arg(port.name, record.name);
            // An input without an enabled pairing to a camera has no picture to show and opens
            // nothing.
            if (port.pairingEnabled && port.pairedCamId > 0) {
                AlertPreviewPlayerWidget::OpenIOModuleAlertPreviewerWin(parent, port.pairedCamId, module,
                                                                        item.GetDIPortIdx(), title);
            }
            break;
        }
        case LAYOUT_ITEM_IVA_TASK:
            if (iva) {
                AlertPreviewPlayerWidget::OpenVAAlertPreviewerWin(parent, iva->GetTaskJson(item.GetDevId()));
            }
            break;
        default:
            break;
        }
    }
    // The queue is emptied even when the source list is absent and nothing was opened.
    m_Previews.clear();
}

// ---- Analytics ----

void LiveviewAlertController::AddTrigger(int crvId, int camId)
{
    // The set keeps a camera once however often its cells raise it between two ticks; the server's
    // entry is created on first use.
    m_Triggers[crvId].insert(camId);
}

void LiveviewAlertController::SendTriggers()
{
    if (m_Triggers.isEmpty()) {
        return;
    }
    for (const auto &batch : LiveviewAlertUtils::TriggerBatches(m_Triggers)) {
        Json::Value params(Json::objectValue);
        params["trigCamIdList"] = batch.second.toStdString();
        // No callback is passed, so results are not looked at, and the triggers are cleared below
        // whether or not the requests succeed.
        SendWebApi(QStringLiteral("BORV.Vantory.Alert"), QStringLiteral("Trigger"), 1, batch.first, params,
                   QSharedPointer<Destructible>(), QSharedPointer<BorvWebApiCallback>(), nullptr,
                   BorvWebApi::REDIRECT_TYPE(0), false, false);
    }
    m_Triggers.clear();
}

void LiveviewAlertController::RegisterVATasks(const QSet<QPair<int, int>> &tasks)
{
    const BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    VAWebSocketNotifier *notifier = VAWebSocketNotifier::GetInstance();
    if (!iva) {
        return;
    }
    // The pair is (server, task): first is the server's id, second the task's.
    for (const QPair<int, int> &task : tasks) {
        if (VAUtils::GetVAConnStatus(iva->GetTaskJson(task.second)) != 1) {
            continue;  // disabled, outside its schedule or gone: no alerts to wait for
        }
        // The agent expects a text of 80 flags. A detect type of 5 sets flag 5 alone, and a
        // negative type leaves them all zero.
        QString flags = TextBitwiseUtil::GetAllZeroText(LiveviewAlertUtils::kFlagLength);
        const int type = iva->GetAlertDetectType(task.second);
        if (type >= 0) {
            TextBitwiseUtil::SetFlag(flags, type);
        }
        if (notifier) {
            VAWebSocketHandler *handler = notifier->RegisterAlertHandler(m_Window, task);
            // Tasks may be registered again for the same window. The unique connection keeps a
            // handler already connected from delivering a message twice.
            connect(handler, &VAWebSocketHandler::SigNewMsg, this, &LiveviewAlertController::OnVAAlert,
                    Qt::UniqueConnection);
        }
        m_Agent.SlotUpdateAlertDetectType(ItemIdentifier(LAYOUT_ITEM_IVA_TASK, task.second, task.first), flags);
    }
}

void LiveviewAlertController::OnVAAlert(const Json::Value &alert)
{
    int task = 0;
    bool triggered = false;
    if (!LiveviewAlertUtils::ParseVAAlert(alert, task, triggered)) {
        return;
    }
    const qint64 now = m_SecondsClock ? m_SecondsClock() : QDateTime::currentSecsSinceEpoch();
    // The agent hears of alerts going off as well as on; just those going on continue to the
    // reload below.
    m_Agent.SlotUpdateItemAlert(ItemIdentifier(LAYOUT_ITEM_IVA_TASK, task, GetAppCrvId(m_Window)),
                                LiveviewAlertUtils::AnalyticsFlags(triggered));
    if (!triggered) {
        return;
    }
    // The clock counts whole seconds, so triggered alerts at 100, 100 and 101 emit true, false and
    // true.
    if (now - m_LastReloadTime > 0) {
        m_LastReloadTime = now;
        emit SigReloadAlerts(true);
    } else {
        emit SigReloadAlerts(false);
    }
}

void LiveviewAlertController::SetClock(std::function<qint64()> clock)
{
    // An empty function brings back the wall clock, since OnVAAlert tests it before the call.
    m_SecondsClock = std::move(clock);
}
