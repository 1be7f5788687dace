/*
 * Sets up a door's side panel and keeps its status light in step with the server link. The light
 * is set once at construction and again at each SigLinkChanged. The door id and permitted
 * operations are stored as they are handed in, and ResetPanel returns the panel to its empty look.
 */
#include "player/standin/DoorLogPanel.h"

#include <QStandardItemModel>

#include "core/JournalSender.h"
#include "store/ServerLinkState.h"
#include "storeutil/standin/DoorUtils.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/logpanel/BreathingLight.h"
#include "widget/logpanel/LogPanelTitleBar.h"

DoorLogPanel::DoorLogPanel(QWidget *parent, PANEL_TYPE type) : BorvLogPanel(parent, type)
{
    InitUi();
    ShowEmptyStyle(true);
    connect(ServerLinkState::GetInstance(), &ServerLinkState::SigLinkChanged, this,
            &DoorLogPanel::SlotFollowServerLink);
    // The signal reports later changes, so the present state has to be applied here.
    SlotFollowServerLink();
}

void DoorLogPanel::SlotFollowServerLink()
{
    BreathingLight *light = GetStatusLight();
    if (ServerLinkState::GetInstance()->GetState() != ServerLinkState::STATE_ONLINE) {
        light->UpdateStatus(DOOR_STATUS_DISCONNECTED);
    } else {
        light->UpdateStyle(BREATHING_LIGHT_NORMAL);
        // Drops any text left from an earlier state once the link is back.
        light->setToolTip(QString());
    }
}

void DoorLogPanel::EnableLock(int operationPriv)
{
    m_operationPriv = operationPriv;
    // The bits are independent: 5 (0x1 and 0x4) enables lock and access and disables unlock.
    GetToolButton(BUTTOM_BAR_BUTTON_LOCK)->setEnabled(operationPriv & 0x1);
    GetToolButton(BUTTOM_BAR_BUTTON_UNLOCK)->setEnabled(operationPriv & 0x2);
    GetToolButton(BUTTOM_BAR_BUTTON_ACCESS)->setEnabled(operationPriv & 0x4);
}

void DoorLogPanel::StartPolling(int doorId)
{
    m_doorId = doorId;
}

void DoorLogPanel::ResetPanel()
{
    // The permitted operations and the enabled state of the buttons are left as EnableLock set
    // them.
    m_doorId = 0;
    GetTitleBar()->SetTitle(QString(), QString());
    GetListModel()->removeRows(0, GetListModel()->rowCount());
    SetBtnChecked(OPERATION_NONE);
    ShowEmptyStyle(true);
}

void DoorLogPanel::SlotOperation()
{
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "Door commands are not available yet (door %d)", m_doorId);
}

void DoorLogPanel::SlotOpenLogWindow()
{
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "The door log window is not available yet (door %d)", m_doorId);
}

void DoorLogPanel::SlotPlayRec() {}
