#include "player/standin/IntercomLogPanel.h"

#include <QStandardItemModel>

#include "core/JournalSender.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/logpanel/BreathingLight.h"
#include "widget/logpanel/LogPanelTitleBar.h"

IntercomLogPanel::IntercomLogPanel(QWidget *parent, PANEL_TYPE type) : BorvLogPanel(parent, type)
{
    InitUi();
    ShowEmptyStyle(true);
}

void IntercomLogPanel::EnableLock(int operationPriv)
{
    GetToolButton(BUTTOM_BAR_BUTTON_LOCK)->setEnabled(operationPriv & 0x1);
    GetToolButton(BUTTOM_BAR_BUTTON_UNLOCK)->setEnabled(operationPriv & 0x2);
    GetToolButton(BUTTOM_BAR_BUTTON_ACCESS)->setEnabled(operationPriv & 0x4);
}

void IntercomLogPanel::StartPolling(int serverId, int cameraId, const QString &cameraName)
{
    m_serverId = serverId;
    m_cameraId = cameraId;
    m_cameraName = cameraName;
    GetTitleBar()->SetTitle(cameraName, cameraName);
}

void IntercomLogPanel::ResetPanel()
{
    m_serverId = 0;
    m_cameraId = 0;
    m_cameraName.clear();
    GetTitleBar()->SetTitle(QString(), QString());
    GetListModel()->removeRows(0, GetListModel()->rowCount());
    SetBtnChecked(OPERATION_NONE);
    ShowEmptyStyle(true);
}

void IntercomLogPanel::UpdateCamStatus(int connStatus)
{
    m_camStatus = connStatus;
    BreathingLight *light = GetStatusLight();
    if (connStatus == 1) {
        light->UpdateStyle(BREATHING_LIGHT_NORMAL);
    } else if (connStatus == 7) {
        light->UpdateStyle(BREATHING_LIGHT_DISABLED);
    } else {
        light->UpdateStyle(BREATHING_LIGHT_ERROR);
    }
    light->setToolTip(QString::number(connStatus));
}

void IntercomLogPanel::SlotOperation()
{
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "Intercom door commands are not available yet (camera %d)", m_cameraId);
}

void IntercomLogPanel::SlotOpenLogWindow()
{
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "The intercom log window is not available yet (camera %d)", m_cameraId);
}

void IntercomLogPanel::SlotPlayRec() {}
