/*
 * Leads the user through three pages and saves the result as a new task. The page manager supplies
 * the pages and sends the save from DoFinish; its SigSaveBack brings the answer to SlotSaveBack,
 * which lifts the mask and either shows the refusal or closes.
 */
#include "apps/timelapse/TimeLapseWizard.h"

#include "apps/timelapse/TimeLapseGeneralWizardPage.h"
#include "apps/timelapse/TimeLapsePageMgr.h"
#include "apps/timelapse/TimeLapseSettingWizardPage.h"
#include "apps/timelapse/TimeLapseStorageWizardPage.h"
#include "skin/Skin.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"

TimeLapseWizard::TimeLapseWizard(BorvAppWindow *app)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::TIME_LAPSE, SKIN_TIME_LAPSE::WIZARD_MIN_SIZE));
    SetApp(app);
    SetWizardTitle(StrTable::LoadStr(StrTable::time_lapse_add_wizard));
    // Without an app window the manager works on server 0.
    m_mgr = new TimeLapsePageMgr(this, GetPageContainer(), app ? app->GetCrvId() : 0, 0);
    SetPage(0, m_mgr->GetGeneralWizardPage());
    SetPage(1, m_mgr->GetSettingWizardPage());
    SetPage(2, m_mgr->GetStorageWizardPage());
    SetStartId(0);
    connect(m_mgr, &TimeLapsePageMgr::SigSaveBack, this, &TimeLapseWizard::SlotSaveBack);
}

void TimeLapseWizard::DoFinish()
{
    m_mgr->SendSaveWebapi();
    MaskWithStatus(STATUS_SAVING);
}

void TimeLapseWizard::SlotSaveBack(bool blSuccess, const QString &strMsg)
{
    UnmaskWithClear();
    if (!blSuccess) {
        BorvMsgWidget::ShowMsgBox(this, strMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // For server 0 no reload is asked for here.
    if (m_mgr->GetCrvId() > 0) {
        if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
            cache->Load(m_mgr->GetCrvId());
        }
    }
    // Closing comes last because WA_DeleteOnClose makes it the end of this object.
    SlotClose();
}
