/*
 * Builds the set of items and servers behind the displayed layout and subscribes the window to
 * them, in one pass that starts by undoing the previous one. Register connects the signals, sets
 * the analytics status, collects the items and then registers servers, client and alert tasks;
 * Unregister is its counterpart and can run alone. The shown configuration is held by reference,
 * so a call works on what the window holds at that moment.
 */
#include "apps/liveview/LiveviewStatusRegistrar.h"

#include "apps/alert/AlertCtrlAgent.h"
#include "apps/liveview/LayoutConf.h"
#include "apps/liveview/LiveviewAlertController.h"
#include "apps/liveview/LiveviewAlertUtils.h"
#include "apps/liveview/LiveviewCellUtils.h"
#include "apps/liveview/LiveviewLayoutController.h"
#include "apps/liveview/LiveviewWidget.h"
#include "desktop/VAWebSocketNotifier.h"
#include "player/camera/CamStatusMgr.h"
#include "store/BorvIvaInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutType.h"
#include "widget/analytics/VAUtils.h"

LiveviewStatusRegistrar::LiveviewStatusRegistrar(LiveviewWidget *window, AlertCtrlAgent &agent, const LayoutConf &shown,
                                                 LiveviewLayoutController *layouts, LiveviewAlertController *alerts)
    : m_Window(window), m_Agent(agent), m_Shown(shown), m_Layouts(layouts), m_Alerts(alerts)
{
}

void LiveviewStatusRegistrar::Register()
{
    // Makes Register repeatable: without it a rebuild would add a second set of the plain
    // connections below, and one signal would run a slot twice.
    Unregister();
    CamStatusMgr *statuses = CamStatusMgr::GetInstance();
    if (!statuses) {
        return;
    }
    QObject::connect(statuses, &CamStatusMgr::SigCamStatusChanged, m_Window, &LiveviewWidget::SlotUpdateCamStatus);
    QObject::connect(statuses, &CamStatusMgr::SigIoModuleStatusChanged, m_Window, &LiveviewWidget::SlotUpdateIoModuleStatus);
    QObject::connect(statuses, &CamStatusMgr::SigAlertDetectTypeChanged, &m_Agent,
            &AlertCtrlAgent::SlotUpdateAlertDetectType);
    QObject::connect(statuses, &CamStatusMgr::SigItemAlertChanged, &m_Agent, &AlertCtrlAgent::SlotUpdateItemAlert);
    QObject::connect(statuses, &CamStatusMgr::SigNeedToReloadAlert, m_Window, &LiveviewWidget::SlotAlertChangedToPanel);
    QObject::connect(m_Window, &LiveviewWidget::SigNeedToReloadVAAlert, m_Window, &LiveviewWidget::SlotAlertChangedToPanel,
            Qt::UniqueConnection);
    UpdateVAStatus();

    // The items of the layout shown (of every member layout of an alert layout), and the alert
    // streams of their analytics tasks.
    const bool alertLayout = m_Layouts->CurrentType() == LAYOUT_TYPE_ALERT;
    // members[i] stays parallel to m_Layouts->Members()[i]; the loop below relies on that to store
    // the items under the right member id.
    QList<LayoutConf> members;
    if (alertLayout) {
        for (int id : m_Layouts->Members()) {
            Json::Value layout = m_Layouts->LayoutRef(id);
            LayoutConf conf;
            LiveviewCellUtils::PrepareLayoutConf(layout, conf);
            members.append(conf);
        }
    }
    // Handed to CollectStatusItems for one member after the other, so a server shared by several
    // members is registered once.
    QSet<int> servers;
    QSet<ItemIdentifier> items;
    if (alertLayout) {
        for (int i = 0; i < m_Layouts->Members().size(); ++i) {
            const QSet<ItemIdentifier> set = LiveviewCellUtils::CollectStatusItems(members[i].channels, servers);
            m_Layouts->SetMemberItems(m_Layouts->Members()[i], set);
            items.unite(set);
        }
    } else {
        items = LiveviewCellUtils::CollectStatusItems(m_Shown.channels, servers);
    }
    for (int server : servers) {
        statuses->RegisterCrvInfo(server);
    }
    // The keys keep type, device and server alone, so items that differ only in another part, such
    // as two ports of one device, become one key.
    QSet<ItemIdentifier> keys;
    for (const ItemIdentifier &item : items) {
        keys.insert(ItemIdentifier(item.GetType(), item.GetDevId(), item.GetCrvId()));
    }
    statuses->RegisterClient(m_Window, keys, nullptr);
    if (!alertLayout) {
        m_Alerts->RegisterVATasks(LiveviewAlertUtils::LayoutVATasks(m_Shown));
        return;
    }
    for (const LayoutConf &conf : qAsConst(members)) {
        m_Alerts->RegisterVATasks(LiveviewAlertUtils::LayoutVATasks(conf));
    }
}

void LiveviewStatusRegistrar::Unregister()
{
    if (CamStatusMgr *statuses = CamStatusMgr::GetInstance()) {
        QObject::disconnect(statuses, nullptr, m_Window, nullptr);
        QObject::disconnect(statuses, nullptr, &m_Agent, nullptr);
        statuses->UnregisterClient(m_Window);
    }
    // This connection runs from the window to itself, so the disconnects above, which name the
    // status manager as sender, do not reach it.
    QObject::disconnect(m_Window, &LiveviewWidget::SigNeedToReloadVAAlert, m_Window, &LiveviewWidget::SlotAlertChangedToPanel);
    if (VAWebSocketNotifier *notifier = VAWebSocketNotifier::GetInstance()) {
        notifier->UnregisterAlertHandler(m_Window);
    }
    m_Layouts->ClearMemberItems();
}

void LiveviewStatusRegistrar::UpdateVAStatus()
{
    const BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    for (const LayoutChnConf &channel : m_Shown.channels) {
        if (channel.itemType != LAYOUT_ITEM_IVA_TASK) {
            continue;
        }
        CameraStatusInfo status(ItemIdentifier(LAYOUT_ITEM_IVA_TASK, channel.lvInfo.itemId, channel.serverId));
        // Without the analytics store a null JSON goes in, so the window still gets a status for
        // the channel.
        status.connStatus = VAUtils::GetVAConnStatus(iva ? iva->GetTaskJson(channel.lvInfo.itemId) : Json::Value());
        m_Window->SlotUpdateCamStatus(status);
    }
}
