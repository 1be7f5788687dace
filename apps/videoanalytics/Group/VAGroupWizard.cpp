#include "apps/videoanalytics/Group/VAGroupWizard.h"

#include "apps/videoanalytics/Group/VAGroupApi.h"
#include "apps/videoanalytics/Group/VAGroupGeneralWidget.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/Destructible.h"
#include "widget/window/BorvMsgWidget.h"

VAGroupWizardImpl::VAGroupWizardImpl(VAGroupWizard *wizard) : QObject(wizard), m_wizard(wizard)
{
}

Json::Value VAGroupWizardImpl::CreateParams() const
{
    Json::Value params = m_wizard->GetSettingsPage()->Export();
    params["enable"] = true;
    return params;
}

void VAGroupWizardImpl::Add()
{
    const Json::Value params = CreateParams();
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "%s", VTRYJson::Write(params, false).c_str());
    VAGroupApi::Send(m_wizard, "Create", params,
                     QSharedPointer<BorvWebApiCallback>(
                         new BorvWebApiCallbackAdapter<VAGroupWizardImpl>(this, &VAGroupWizardImpl::AddBack)));
}

void VAGroupWizardImpl::AddBack(bool success, const Json::Value &data, const Json::Value &,
                                QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "%s", VTRYJson::Write(data, false).c_str());
    if (!success) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Failed to add qva group task");
        emit SigAddDone(false);
        return;
    }
    VAGroupApi::ReloadThen(m_wizard, this, [this] { emit SigAddDone(true); });
}

VAGroupWizard::VAGroupWizard()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::GRP_WIZARD_SIZE));
    SetWizardTitle(StrTable::LoadStr(StrTable::video_analytics_merged_counting_add_wizard));
    m_impl = new VAGroupWizardImpl(this);
    m_page = new VAGroupGeneralWizardPage(this);
    SetPage(0, m_page);
    SetStartId(0);
    connect(m_impl, &VAGroupWizardImpl::SigAddDone, this, &VAGroupWizard::SlotAddBack);
}

void VAGroupWizard::DoFinish()
{
    if (m_saving) {
        return;
    }
    m_lastMsg = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::video_analytics_merged_counting_add_hint),
                                          ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (m_lastMsg) {
        connect(m_lastMsg.data(), &BorvMsgWidget::SigYesClicked, this, [this] {
            if (m_saving) {
                return;
            }
            m_saving = true;
            m_impl->Add();
            MaskWithStatus(STATUS_SAVING);
        });
    }
}

void VAGroupWizard::SlotAddBack(bool blSuccess)
{
    m_saving = false;
    if (blSuccess) {
        emit SigAddAndRefreshDone();
        SlotClose();
        return;
    }
    UnmaskWithClear();
    m_lastMsg = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                          MSG_BTNS_OK);
}

BorvMsgWidget *VAGroupWizard::GetLastMessage() const
{
    return m_lastMsg.data();
}
