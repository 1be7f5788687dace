/*
 * Collects the settings of an export task on three pages and saves them on the server. DoFinish
 * either goes straight to SlotSubmit or first asks about the servers' file service, in which case
 * CheckSamBaCallBack submits, asks the user or shows an error. SubmitCallback then closes the
 * wizard or leaves it open for another try. Both requests share m_reqId, so at most one is tracked
 * at a time, and each callback clears it and lifts the mask before doing anything else.
 */
#include "apps/recording/RecExportWizard.h"

#include <json/json.h>

#include "apps/recording/ExportCamPage.h"
#include "apps/recording/ExportDestPage.h"
#include "apps/recording/ExportPeriodPage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"

namespace RecExportWizardFile {

constexpr int kCmsTurnedOff = 407;

}  // namespace RecExportWizardFile

RecExportWizard::RecExportWizard()
{
    SetWizardTitle(StrTable::LoadStr(StrTable::event_achieving_wizard_export));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    const QSize size = GetSkinInstance()->GetSize(SKIN_MODULE::RECORDING, SKIN_RECORDING::EXPORT_WIZARD_SIZE);
    // Equal minimum and maximum sizes fix the window at the skin's size.
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
    // The first page is needed at once; the others come through CreatePage with their ids.
    CreatePage(PAGE_DEST);
}

RecExportWizard::~RecExportWizard()
{
    Abort();
}

// Harmless when nothing is pending, as the id is then 0; called before each new request and by the
// destructor.
void RecExportWizard::Abort()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
    m_reqId = 0;
}

void RecExportWizard::CreatePage(int id)
{
    // An existing page is kept together with what was entered on it; making a new one would lose
    // that and leave the page pointer on a different object.
    if (GetPage(id)) {
        return;
    }
    switch (id) {
        case PAGE_DEST:
            m_destPage = new ExportDestPage;
            SetPage(id, m_destPage);
            break;
        case PAGE_CAMERA:
            m_camPage = new ExportCamPage;
            SetPage(id, m_camPage);
            break;
        case PAGE_PERIOD:
            m_periodPage = new ExportPeriodPage;
            SetPage(id, m_periodPage);
            break;
        default:
            VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "Unhandle PageId %d", id);
            break;
    }
}

void RecExportWizard::DoFinish()
{
    const int src = Field(QStringLiteral("srcCrvId"), 0).toInt();
    const int dst = Field(QStringLiteral("dstCrvId"), 0).toInt();
    // Server 0 is the signed-in server. When it is both source and destination, the check is
    // skipped.
    if (src == 0 && dst == 0) {
        SlotSubmit();
        return;
    }
    MaskWithStatus(STATUS_SAVING);
    Json::Value params(Json::objectValue);
    // Both ids are sent, even when one is 0: source 0 and destination 3 give "0,3".
    params["crvIdList"] = QStringLiteral("%1,%2").arg(src).arg(dst).toStdString();
    Abort();
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.CMS"), QStringLiteral("BatCheckSambaService"), 1, 0, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RecExportWizard>(
                             this, &RecExportWizard::CheckSamBaCallBack)));
}

void RecExportWizard::CheckSamBaCallBack(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    m_reqId = 0;
    UnmaskWithClear();
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsgFromCode(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // A missing flag reads as false, so in doubt the user is asked rather than the task being
    // saved without a word.
    if (JsonIn(data, "allSambaEnabled", false)) {
        SlotSubmit();
        return;
    }
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_achieving_samba_is_not_enable_warning),
                                  ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        // Yes goes on to the save. With No nothing is sent, and the wizard stays open and unmasked
        // with its entries.
        connect(box, &BorvMsgWidget::SigYesClicked, this, &RecExportWizard::SlotSubmit);
    }
}

Json::Value RecExportWizard::MakeSubmitParams() const
{
    Json::Value params(Json::objectValue);
    // A page that was not reached has no object yet and adds nothing. The pages write into the
    // same object, so their keys must differ, or a later page replaces an earlier one's value.
    if (m_destPage) {
        m_destPage->FillSubmitInfo(params);
    }
    if (m_camPage) {
        m_camPage->FillSubmitInfo(params);
    }
    if (m_periodPage) {
        m_periodPage->FillSubmitInfo(params);
    }
    return params;
}

void RecExportWizard::SlotSubmit()
{
    // Masked again here because the callback of the check has already lifted the mask, and the
    // direct way from DoFinish has not set one.
    MaskWithStatus(STATUS_SAVING);
    const Json::Value params = MakeSubmitParams();
    Abort();
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Recording.Export"), QStringLiteral("Save"), 1, 0, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RecExportWizard>(
                             this, &RecExportWizard::SubmitCallback)));
}

void RecExportWizard::SubmitCallback(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_reqId = 0;
    UnmaskWithClear();
    if (success) {
        // The wizard is deleted later: it still exists to say that the list may reload.
        SlotClose();
        emit SigRefresh();
        return;
    }
    if (GetErrorCodeInt(data) == RecExportWizardFile::kCmsTurnedOff) {
        // Closes without SigRefresh, so the list is not reloaded on this path.
        SlotClose();
        return;
    }
    // The wizard stays open, so the user can correct an entry and finish again.
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsgFromCode(data), ICON_TYPE_NONE, MSG_BTNS_OK);
}
