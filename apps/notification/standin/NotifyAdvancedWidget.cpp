/*
 * Loads the advanced settings with one web request and passes the flags in the reply on as
 * signals. SlotLoad keeps the request id, and LoadBack clears it before filling the boxes and
 * emitting. A nonzero m_reqId means a request is pending.
 */
#include "apps/notification/standin/NotifyAdvancedWidget.h"

#include <QVBoxLayout>

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/BorvCheckBox.h"
#include "widget/WindowLookups.h"

NotifyAdvancedWidget::NotifyAdvancedWidget(QWidget *parent)
    : NotifyPanelStandIn(parent, QStringLiteral("notification_advanced")),
      m_syncBox(new BorvCheckBox(this)),
      m_compactBox(new BorvCheckBox(this))
{
    m_syncBox->setEnabled(false);
    m_compactBox->setEnabled(false);
    // The note is at index 0 and the stretch comes last, so 1 and 2 place the boxes between them.
    Layout()->insertWidget(1, m_syncBox);
    Layout()->insertWidget(2, m_compactBox);
    // The base constructor could set only the note, since the boxes did not exist yet.
    NotifyAdvancedWidget::RetranslateUi();
}

NotifyAdvancedWidget::~NotifyAdvancedWidget()
{
    // The callback was given this widget, so a pending request is cancelled before the widget goes
    // away.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
    }
}

void NotifyAdvancedWidget::RetranslateUi()
{
    NotifyPanelStandIn::RetranslateUi();
    m_syncBox->setText(StrTable::LoadStr(StrTable::notification_adv_sync_crvm));
    m_compactBox->setText(StrTable::LoadStr(StrTable::notification_adv_compact));
}

void NotifyAdvancedWidget::SlotLoad()
{
    NotifyPanelStandIn::SlotLoad();
    // A reload replaces the pending request, so m_reqId refers to the newest one.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
    }
    emit SigMask(false);
    emit SigShowStatus(STATUS_LOADING);
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification advanced settings load");
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Notification"), QStringLiteral("GetAdvSetting"), 7,
                         GetAppCrvId(this), Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifyAdvancedWidget>(
                             this, &NotifyAdvancedWidget::LoadBack)));
}

void NotifyAdvancedWidget::LoadBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_reqId = 0;
    // Mask and status are cleared before the result is checked, so a failed load does not leave
    // the tab covered.
    emit SigUnmask();
    emit SigClearStatus();
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Notification advanced settings load failed");
        return;
    }
    const bool sync = JsonIn(data, "blSyncCRVMNotify", false);
    const bool compact = JsonIn(data, "blCompactMsg", false);
    m_syncBox->setChecked(sync);
    m_compactBox->setChecked(compact);
    emit SigUpdateSyncCrvm(sync);
    emit SigUpdateCompactMsg(compact);
    emit SigUpdateCrvmJoinCms(JsonIn(data, "blCRVMJoinCMS", false));
}

void NotifyAdvancedWidget::SlotChkAttahcSnapshot(bool blChk)
{
    if (blChk) {
        emit SigChkAttachSnapshot();
    }
}
