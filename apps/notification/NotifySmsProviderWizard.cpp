/*
 * Collects a provider's name, sample URL and parameter categories on two pages and sends them as
 * one create or set request. DoFinish has the parameter page build the template first and
 * SaveParams then reads both pages; that order is what makes the template and separator current.
 * The source flag and the mode together choose the API, the method and the parameter names.
 * SaveCallBack records the saved name, then signals, then closes, so a listener can still query
 * the wizard while it handles the signal.
 */
#include "apps/notification/NotifySmsProviderWizard.h"

#include <json/json.h>

#include "apps/notification/NotifySmsProviderMainPage.h"
#include "apps/notification/NotifySmsProviderParamPage.h"
#include "apps/notification/NotifySmsUrlTemplate.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace NotifySmsProviderWizardFile {

const char kVntApi[] = "BORV.Vantory.Notification.SMS.ServiceProvider";
const char kCrvmApi[] = "BORV.Core.Notification.SMS.Provider";
constexpr int kVersion = 1;

std::string Utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

}  // namespace NotifySmsProviderWizardFile

NotifySmsProviderWizard::NotifySmsProviderWizard(QStringList names, const NotifySmsProviderInfo &provider,
                                                 ProviderMode mode, bool blSyncCrvm)
    : m_blSyncCrvm(blSyncCrvm), m_mode(mode), m_provider(provider)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (mode == PROVIDER_MODE_EDIT) {
        SetWizardTitle(StrTable::LoadStr(StrTable::notification_sms_prov_edit));
        // names is the constructor's own copy, so dropping the edited provider's name leaves the
        // caller's list as it was.
        names.removeAll(provider.name);
    } else {
        SetWizardTitle(StrTable::LoadStr(StrTable::notification_sms_prov_add));
    }
    m_mainPage = new NotifySmsProviderMainPage(mode, names, provider, this);
    m_paramPage = new NotifySmsProviderParamPage(mode, provider, this);
    SetPage(PAGE_MAIN, m_mainPage);
    SetPage(PAGE_PARAM, m_paramPage);
    SetStartId(PAGE_MAIN);
}

// Codes without a case here, RESULT_OK among them, give an empty string, which PrintErrorMsg takes
// as nothing to show. A bad URL and a message value without a separator share one text.
QString NotifySmsProviderWizard::ErrorText(int code)
{
    switch (code) {
        case NotifySmsUrlTemplate::RESULT_CATEGORY_TWICE:
            return StrTable::LoadStr(StrTable::notification_sms_err_once);
        case NotifySmsUrlTemplate::RESULT_TOO_MANY:
            return StrTable::LoadStr(StrTable::notification_sms_err_many);
        case NotifySmsUrlTemplate::RESULT_TOO_FEW:
            return StrTable::LoadStr(StrTable::notification_sms_err_few);
        case NotifySmsUrlTemplate::RESULT_BAD_URL:
        case NotifySmsUrlTemplate::RESULT_NO_SEPARATOR:
            return StrTable::LoadStr(StrTable::notification_sms_err_param);
        default:
            return QString();
    }
}

void NotifySmsProviderWizard::PrintErrorMsg(int code)
{
    const QString text = ErrorText(code);
    if (!text.isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
    }
}

// Asks the main page alone: the parameter page's IsLegal is constantly true, and unsuitable
// category choices come to light when DoFinish builds the template.
bool NotifySmsProviderWizard::IsLegal() const
{
    return m_mainPage->IsLegal();
}

bool NotifySmsProviderWizard::IsDirty() const
{
    return m_mainPage->IsDirty() || m_paramPage->IsDirty();
}

QString NotifySmsProviderWizard::SaveApi() const
{
    using namespace NotifySmsProviderWizardFile;
    return QString::fromLatin1(m_blSyncCrvm ? kCrvmApi : kVntApi);
}

// The two APIs spell their methods differently: adding a provider gives "create" for the CRVM and
// "Create" for the recording server.
QString NotifySmsProviderWizard::SaveMethod() const
{
    const bool edit = m_mode == PROVIDER_MODE_EDIT;
    if (m_blSyncCrvm) {
        return edit ? QStringLiteral("set") : QStringLiteral("create");
    }
    return edit ? QStringLiteral("Set") : QStringLiteral("Create");
}

// Takes the template, separator, port and TLS flag as the parameter page last computed them, so
// CreateTemplate has to succeed before the result is sent. The CRVM branch carries no port or TLS
// member.
Json::Value NotifySmsProviderWizard::SaveParams() const
{
    using namespace NotifySmsProviderWizardFile;
    const bool edit = m_mode == PROVIDER_MODE_EDIT;
    Json::Value params(Json::objectValue);
    if (m_blSyncCrvm) {
        params["provider_name"] = Utf8(m_mainPage->GetProviderName());
        params["url"] = Utf8(m_mainPage->GetFullUrl());
        params["template"] = Utf8(m_paramPage->GetTemplate());
        params["sep_char"] = Utf8(m_paramPage->GetProviderSepChar());
        if (edit) {
            // The stored id goes along because the name above may have been changed in the wizard;
            // the other branch sends the old name for the same reason.
            params["provider_id"] = Utf8(m_provider.id);
        }
        return params;
    }
    params["providerName"] = Utf8(m_mainPage->GetProviderName());
    params["providerPort"] = m_paramPage->GetPort();
    params["providerUrl"] = Utf8(m_mainPage->GetFullUrl());
    params["providerTemplate"] = Utf8(m_paramPage->GetTemplate());
    params["providerSepChar"] = Utf8(m_paramPage->GetProviderSepChar());
    params["providerNeedSSL"] = m_paramPage->IsSSLNeeded();
    if (edit) {
        params["providerOldName"] = Utf8(m_provider.name);
    }
    return params;
}

void NotifySmsProviderWizard::DoFinish()
{
    // Runs before the window is masked, so an error return leaves both pages open for correction.
    const int code = m_paramPage->CreateTemplate();
    if (code != NotifySmsUrlTemplate::RESULT_OK) {
        PrintErrorMsg(code);
        return;
    }
    MaskWithStatus(STATUS_SAVING);
    // 0 means that no request is pending. Without the abort, a reply to the earlier request could
    // still reach SaveCallBack and close the wizard before the new one is answered.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    // The sample URL is the user's text and may hold the provider account: only the method is
    // journalled.
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "SMS service provider %s",
             SaveMethod().toLatin1().constData());
    m_reqId = SendWebApi(SaveApi(), SaveMethod(), NotifySmsProviderWizardFile::kVersion, GetAppCrvId(this),
                         SaveParams(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySmsProviderWizard>(
                             this, &NotifySmsProviderWizard::SaveCallBack)));
}

void NotifySmsProviderWizard::SaveCallBack(bool success, const Json::Value &, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    m_reqId = 0;
    UnmaskWithClear();
    // Set before the signal because NotifySmsWidget::SlotWizardFinished reads it from there to
    // choose the selected provider. After a failure it is empty and the tab keeps its own
    // selection.
    m_savedName = success ? m_mainPage->GetProviderName() : QString();
    emit SigCallbackFinished();
    if (success) {
        SlotClose();
        return;
    }
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "SMS service provider save failed");
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}
