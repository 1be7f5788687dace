/*
 * Decides whether the wizard may leave the general step. Local checks answer at once, while a
 * one-time task also sends a request and leaves the wizard waiting until TestRecordingExitBack
 * moves it on or shows the error. m_reqId links the two halves: it is set when the request goes
 * out and returns to 0 on an abort or an answer.
 */
#include "apps/timelapse/TimeLapseGeneralWizardPage.h"

#include "apps/timelapse/TimeLapseGeneralPage.h"
#include "apps/timelapse/TimeLapsePageMgr.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

TimeLapseGeneralWizardPage::TimeLapseGeneralWizardPage(QWidget *parent, TimeLapsePageMgr *mgr)
    : BorvWizardPage(parent), m_serverId(mgr ? mgr->GetCrvId() : 0)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_general));
    m_page = new TimeLapseGeneralPage(this, mgr);
    SetPageContent(m_page);
}

WIZARD_VALIDATE_RESULT TimeLapseGeneralWizardPage::ValidatePage()
{
    // The end of the range is the field a range refusal marks; each Next judges it anew.
    BorvDateField *endField = m_page->GetToField()->GetDateField();
    endField->SetLegal(true);
    if (m_page->IsLocked()) {
        return VALIDATE_INVALID;
    }
    if (m_page->IsScheduleTask()) {
        return VALIDATE_PASS;
    }
    const int start = m_page->GetRecStartTime();
    const int end = m_page->GetRecEndTime();
    // Equal times are refused as well: a range from 10:00 to 10:00 holds nothing.
    if (start >= end) {
        // Said in the status line and beside the end of the range, which the wizard goes to.
        const QString reason = StrTable::LoadStr(StrTable::event_achieving_export_msg_invalid_range);
        endField->setProperty("RefusalText", reason);
        endField->setProperty("InvalidText", reason);
        endField->SetLegal(false);
        return VALIDATE_INVALID;
    }
    AbortPendingCheck();
    Json::Value params(Json::objectValue);
    // Start and end are the values compared above, not read again, so the server is asked about
    // exactly the range that passed.
    params["cameraId"] = m_page->GetCamId();
    params["recStartTime"] = start;
    params["recEndTime"] = end;
    params["schedule"] = m_page->GetSchedule().toStdString();
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.TimeLapse"), QStringLiteral("TestRecordingExist"), 1,
                         m_serverId, params, QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TimeLapseGeneralWizardPage>(
                             this, &TimeLapseGeneralWizardPage::TestRecordingExitBack)),
                         nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    // The mask stays until the answer arrives and is removed in TestRecordingExitBack.
    MaskWithStatus(STATUS_LOADING);
    return VALIDATE_PENDING;
}

void TimeLapseGeneralWizardPage::AbortPendingCheck()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
}

void TimeLapseGeneralWizardPage::TestRecordingExitBack(bool success, const Json::Value &data, const Json::Value &,
                                                       QSharedPointer<Destructible>)
{
    // An answer that arrives after the check was aborted finds 0 here and must not move the
    // wizard.
    if (m_reqId == 0) {
        return;
    }
    m_reqId = 0;
    // Unmasking comes before the result is looked at, so the page is usable again after a refusal
    // too.
    UnmaskWithClear();
    if (success) {
        if (BorvWizard *wizard = GetWizard()) {
            wizard->GoNext();
        }
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
}
