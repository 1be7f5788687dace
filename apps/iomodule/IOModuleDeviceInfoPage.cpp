/*
 * Runs one wizard step that lets the user go on only after the device has answered a connection
 * test. ValidatePage checks the form, starts the test and returns a pending result, so the
 * wizard's move is made later by SlotTestConnPostProc. The flag m_checking ties the two together:
 * it is set when a test starts, and an answer that finds it cleared is dropped. The two parameter
 * builders read the live form, not the stored wizard field.
 */
#include "apps/iomodule/IOModuleDeviceInfoPage.h"

#include "apps/iomodule/IOModuleDeviceInfo.h"
#include "apps/iomodule/IOModuleEditorRules.h"
#include "strings/StrTable.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

namespace IOModuleDeviceInfoPageFile {

const char *const kField = "DevInfo";

}  // namespace IOModuleDeviceInfoPageFile

IOModuleDeviceInfoPage::IOModuleDeviceInfoPage(IOModuleGlobalInfo *info) : BorvWizardPage(nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::action_rule_information));
    m_content = new IOModuleDeviceInfo(this, info, 0);
    SetPageContent(m_content);
    connect(m_content, &IOModuleDeviceInfo::SigTestConnFinished, this, &IOModuleDeviceInfoPage::SlotTestConnPostProc);
}

void IOModuleDeviceInfoPage::InitializePage()
{
    // The server chosen on the first page (none: the host) owns the new module: the name is
    // refused when one of its modules has it, before the server is asked.
    m_content->SetNewModuleServer(Field(QStringLiteral("ServerId")).toInt());
    // An invalid QVariant replaces whatever an earlier pass stored, so going back and entering
    // again cannot leave old device values behind.
    emit SigFieldChanged(QString::fromLatin1(IOModuleDeviceInfoPageFile::kField), QVariant());
}

WIZARD_VALIDATE_RESULT IOModuleDeviceInfoPage::ValidatePage()
{
    if (!m_content->IsLegal()) {
        return VALIDATE_INVALID;
    }
    MaskWithStatus(STATUS_LOADING);
    // Set before TestConn, so that an answer emitted from inside that call is still accepted.
    m_checking = true;
    m_content->TestConn();
    return VALIDATE_PENDING;
}

void IOModuleDeviceInfoPage::SlotTestConnPostProc(bool blSuccess)
{
    if (!m_checking) {
        return;  // the wizard was closed meanwhile
    }
    m_checking = false;
    if (!blSuccess) {
        UnmaskWithClear();
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_conn_test_fail_msg), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    // Stored before GoNext, so that a page reading "DevInfo" as it is entered finds the tested
    // values.
    emit SigFieldChanged(QString::fromLatin1(IOModuleDeviceInfoPageFile::kField), GetFieldData());
    if (BorvWizard *wizard = GetWizard()) {
        wizard->GoNext();
    }
    emit SigDataValidated();
}

QVariantMap IOModuleDeviceInfoPage::GetFieldData() const
{
    QVariantMap data;
    data.insert(QStringLiteral("name"), m_content->GetName());
    data.insert(QStringLiteral("ip"), m_content->GetIp());
    data.insert(QStringLiteral("port"), m_content->GetPort());
    data.insert(QStringLiteral("vendor"), m_content->GetVendor());
    data.insert(QStringLiteral("model"), m_content->GetModel());
    data.insert(QStringLiteral("userName"), m_content->GetAccount());
    data.insert(QStringLiteral("passWord"), m_content->GetPassword());
    return data;
}

Json::Value IOModuleDeviceInfoPage::GetEnumPortWebapiParams() const
{
    return IOModuleEditorRules::EnumPortParams(m_content->GetDevice());
}

Json::Value IOModuleDeviceInfoPage::GetCamPairingWebapiParams() const
{
    return IOModuleEditorRules::CamPairingParams(m_content->GetDevice());
}
