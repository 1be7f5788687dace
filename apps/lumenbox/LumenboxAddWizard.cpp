/*
 * Builds the wizard's three pages, gathers their input into one "Add" request and handles its
 * reply. DoFinish masks the window and sets m_adding, which stays set until TakeAddReply accepts
 * the answer. That flag limits the wizard to one request at a time and makes TakeAddReply ignore a
 * reply nobody is waiting for. AddLmxDone only forwards to TakeAddReply, where the outcome is
 * decided.
 */
#include "apps/lumenbox/LumenboxAddWizard.h"

#include "apps/lumenbox/LumenboxController.h"
#include "apps/lumenbox/LumenboxInfoPage.h"
#include "apps/lumenbox/LumenboxLayoutPage.h"
#include "apps/lumenbox/LumenboxSystemPage.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace LumenboxAddWizardFile {

const char kLmxApi[] = "BORV.Vantory.Lumenbox";
constexpr int kVersion = 1;

}  // namespace LumenboxAddWizardFile

LumenboxAddWizard::LumenboxAddWizard(LumenboxController *controller) : m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetWizardTitle(StrTable::LoadStr(StrTable::lumenbox_add_wizard));
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE, true);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::LUMENBOX, SKIN_LUMENBOX::WIZARD_MIN_SIZE));
    // 16777215 is Qt's own widget size limit, so the window has no upper bound of its own and can
    // be maximized.
    setMaximumSize(16777215, 16777215);
    SetLoadingMaskText(BorvStatusWidget::StatusText(STATUS_SAVING));
    m_info = new LumenboxInfoPage(controller);
    m_system = new LumenboxSystemPage(controller);
    m_layout = new LumenboxLayoutPage();
    SetPage(PAGE_INFO, m_info);
    SetPage(PAGE_SYSTEM, m_system);
    SetPage(PAGE_LAYOUT, m_layout);
    SetStartId(PAGE_INFO);
}

void LumenboxAddWizard::DoFinish()
{
    using namespace LumenboxAddWizardFile;
    if (m_adding) {
        return;
    }
    MaskWithStatus(STATUS_LOADING);
    Json::Value data(Json::objectValue);
    data["crvId"] = 0;
    m_info->GetJsonData(data);
    m_system->GetJsonData(data);
    m_layout->GetJsonData(data);
    // Kept as a member because the reply arrives later and a failure logs the request that caused
    // it.
    m_sent = Json::Value(Json::objectValue);
    m_sent["data"] = data;
    // Set before sending, because TakeAddReply drops a reply that finds it false.
    m_adding = true;
    SendWebApi(QString::fromLatin1(kLmxApi), QStringLiteral("Add"), kVersion,
               m_controller ? m_controller->GetCrvId() : 0, m_sent,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<LumenboxAddWizard>(this, &LumenboxAddWizard::AddLmxDone)));
}

void LumenboxAddWizard::AddLmxDone(bool ok, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    TakeAddReply(ok, data);
}

void LumenboxAddWizard::TakeAddReply(bool ok, const Json::Value &data)
{
    if (!m_adding) {
        return;
    }
    m_adding = false;
    UnmaskWithClear();
    if (ok) {
        // Emitted before closing, since WA_DeleteOnClose ends the wizard's life once it closes.
        emit SigFinished();
        SlotClose();
        return;
    }
    Json::StreamWriterBuilder writer;
    // An empty indentation makes jsoncpp write the request on one line of the log.
    writer["indentation"] = "";
    VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_ERROR, "Failed to add lmx: [%s]",
             Json::writeString(writer, m_sent).c_str());
    m_message = BorvMsgWidget::ShowErrorMsgBox(this, data);
}

BorvMsgWidget *LumenboxAddWizard::GetLastMessage() const
{
    return m_message.data();
}
