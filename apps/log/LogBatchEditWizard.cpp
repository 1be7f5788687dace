/*
 * Builds a two-page wizard and turns its answers into one web request. The answers come back
 * through the wizard's named fields crvIds and data, which GetBatchParams gathers when DoFinish
 * runs. DoFinish masks the window and stores the request id; BatchSettingsCallback clears both
 * before it either closes the wizard or shows the error. A non-zero m_reqId is what IsBusy and
 * AbortPending go by.
 */
#include "apps/log/LogBatchEditWizard.h"

#include "apps/log/LogServerSelectPage.h"
#include "apps/log/LogSettingsEditPage.h"
#include "core/JournalSender.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"

namespace LogBatchEditWizardFile {
const char kApi[] = "BORV.Vantory.Log";
constexpr int kSettingsPage = 0;
constexpr int kServerPage = 1;
}  // namespace LogBatchEditWizardFile

LogBatchEditWizard::LogBatchEditWizard()
{
    using namespace LogBatchEditWizardFile;
    setAttribute(Qt::WA_DeleteOnClose);
    SetWizardTitle(StrTable::LoadStr(StrTable::log_batch_title));
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::LOG, SKIN_LOG::LOG_BATCH_EDIT_WIZARD_SIZE));
    setMaximumSize(16777215, 16777215);
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE, true);
    m_serverPage = new LogServerSelectPage(this);
    m_settingsPage = new LogSettingsEditPage(this);
    SetPage(kSettingsPage, m_settingsPage);
    SetPage(kServerPage, m_serverPage);
    SetStartId(kSettingsPage);
}

LogBatchEditWizard::~LogBatchEditWizard()
{
    AbortPending();
}

void LogBatchEditWizard::AbortPending()
{
    // Zero means that no request is out. Resetting the id makes a later call, such as the one from
    // the destructor, do nothing.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
}

void LogBatchEditWizard::SetLogSettingsItemMap(QMap<QString, Json::Value> *records)
{
    m_settingsPage->SetLogSettingsItemMap(records);
}

Json::Value LogBatchEditWizard::GetBatchParams() const
{
    Json::Value params(Json::objectValue);
    params["crvIds"] = Field(QStringLiteral("crvIds")).toString().toStdString();
    // The data array travels as JSON text inside a string member, not as a nested array, so both
    // members of params are strings.
    params["data"] = VTRYJson::Write(VTRYJson::FromQVariant(Field(QStringLiteral("data"))));
    return params;
}

void LogBatchEditWizard::DoFinish()
{
    const Json::Value params = GetBatchParams();
    MaskWithStatus(STATUS_SAVING);
    // The old request has to go before m_reqId is set again, because overwriting the id would
    // leave nothing to abort it by.
    AbortPending();
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_INFO, "Log settings batch edit to servers [%s]", params["crvIds"].asCString());
    m_reqId = SendWebApi(QString::fromLatin1(LogBatchEditWizardFile::kApi), QStringLiteral("BatSetSetting"), 3, 0,
                         params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LogBatchEditWizard>(
                             this, &LogBatchEditWizard::BatchSettingsCallback)));
}

void LogBatchEditWizard::BatchSettingsCallback(bool success, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible>)
{
    m_reqId = 0;
    UnmaskWithClear();
    if (success) {
        // The signal goes out while the window still exists; closing it leads to its deletion.
        emit SigFinished();
        SlotClose();
        return;
    }
    // A failed reply arrives whole ({"success": false, "error": {"code": n}}); a bare error object
    // is taken as it is.
    const Json::Value *error = data.isObject() ? VTRYJson::FindMember(data, "error") : nullptr;
    // Without an error object the code is looked up in data itself: {"code": 7} gives 7, and a
    // reply with no code gives 0.
    const int code = JsonIn(error && error->isObject() ? *error : data, "code", 0);
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Log settings batch edit failed, code %d", code);
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(code))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}
