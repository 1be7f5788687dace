#include "apps/appcenter/UploadPage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "apps/appcenter/ManualInstUtils.h"
#include "apps/appcenter/ManualInstWizard.h"
#include "core/VTRYJson.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/button/BorvFileButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/label/BorvStatusWidget.h"

namespace UploadPageFile {

QString Utf8(const std::string &text)
{
    return QString::fromStdString(text);
}

}  // namespace UploadPageFile

UploadPage::UploadPage(ManualInstWizard *wizard) : BorvWizardPage(wizard), m_wizard(wizard)
{
    const Skin *skin = GetSkinInstance();
    SetPageTitle(StrTable::LoadStr(StrTable::addons_manual_file_upload));
    auto *content = new QWidget(this);
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout();
    column->addLayout(row);
    column->addStretch();
    row->setContentsMargins(skin->GetInt(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::MANUAL_INSTALL_CONTENT_MARGIN), 0, 0, 0);
    row->setSpacing(skin->GetInt(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::MANUAL_INSTALL_CONTENT_SPACING));
    auto *label = new BorvElideLabel(StrTable::LoadStr(StrTable::log_file_name), content);
    m_fileEdit = new BorvLineEdit(content);
    m_fileEdit->setReadOnly(true);
    m_fileEdit->setFixedWidth(skin->GetInt(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::MANUAL_INSTALL_FILE_LINEEDIT_WIDTH));
    m_fileEdit->setAccessibleName(StrTable::LoadStr(StrTable::log_file_name));
    m_browse = new BorvFileButton(content, false, false);
    m_browse->setText(StrTable::LoadStr(StrTable::vtry_common_upload_browse));
    m_browse->SetFilesType(StrTable::LoadStr(StrTable::log_cert_all_files));
    row->addWidget(label);
    row->addWidget(m_fileEdit);
    row->addWidget(m_browse);
    row->addStretch();
    SetPageContent(content);
    connect(m_browse, &BorvFileButton::SigFileSelected, this, &UploadPage::SlotFileSelected);
}

void UploadPage::SlotFileSelected(QString strName)
{
    m_path = strName;
    m_fileEdit->setText(strName.mid(strName.lastIndexOf(QLatin1Char('/')) + 1));
    m_fileEdit->SetStatus(true, QString(), false);
}

WIZARD_VALIDATE_RESULT UploadPage::ValidatePage()
{
    if (m_stage == 0) {
        UploadPatch(m_path);
        if (m_path.isEmpty() || m_fileEdit->text().isEmpty()) {
            // The wizard takes the operator to the file field and names it.
            return VALIDATE_INVALID;
        }
        return VALIDATE_PENDING;
    }
    if (m_wizard->CheckFieldValidString(QStringLiteral("version")) ||
        m_wizard->CheckFieldValidString(QStringLiteral("maintainer")) ||
        m_wizard->CheckFieldValidString(QStringLiteral("filePath"))) {
        return VALIDATE_PASS;
    }
    const QString error = m_wizard->Field(QStringLiteral("error_msg")).toString();
    BorvMsgWidget::ShowMsgBox(this, error.isEmpty() ? StrTable::LoadStr(StrTable::vtry_common_error_invalid) : error,
                              ICON_TYPE_NONE, MSG_BTNS_OK);
    m_stage = 0;
    return VALIDATE_ERROR_SHOWN;
}

void UploadPage::UploadPatch(const QString &path)
{
    if (path.isEmpty() || m_fileEdit->text().isEmpty()) {
        // The field's reason, shown beside it when the wizard goes to it.
        m_fileEdit->SetStatus(false, StrTable::LoadStr(StrTable::device_pack_sel_file), false);
        return;
    }
    if (ManualInstUtils::UploadBpkToVnt(false, m_wizard->GetCrvId(), path,
                                        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<UploadPage>(
                                            this, &UploadPage::UploadPatchBack)))) {
        MaskWithStatus(STATUS_UPLOADING);
        m_stage = 1;
    } else {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_invalid), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
    }
}

void UploadPage::UploadPatchBack(bool success, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    // An answer after the wizard closed (or to an attempt given up) is dropped.
    if (m_stage != 1) {
        return;
    }
    if (!success) {
        m_stage = 0;
        UnmaskWithClear();
        // The server's reason when it gives one, else the wizard's own words for a failed upload.
        const QString reason = GetErrorMsg(data);
        BorvMsgWidget::ShowMsgBox(this,
                                  (reason == StrTable::LoadStr(WebApiErrorUtils::GenericStrId())
                                       ? StrTable::LoadStr(StrTable::vtry_common_error_invalid)
                                       : reason)
                                      .toHtmlEscaped(),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    GetPkgInfo(data.isObject() ? data["pkgInfo"] : Json::Value());
}

void UploadPage::GetPkgInfo(const Json::Value &pkgInfo)
{
    m_stage = 2;
    ManualInstUtils::GetPkgInfo(false, m_wizard->GetCrvId(), pkgInfo,
                                QSharedPointer<BorvWebApiCallback>(
                                    new BorvWebApiCallbackAdapter<UploadPage>(this, &UploadPage::GetPkgInfoBack)));
}

QVariantMap UploadPage::FieldsOfPkgInfo(bool success, const Json::Value &data)
{
    using UploadPageFile::Utf8;
    QVariantMap fields;
    if (success) {
        fields.insert(QStringLiteral("version"), Utf8(JsonIn(data, "version", "")));
        fields.insert(QStringLiteral("maintainer"), Utf8(JsonIn(data, "maintainer", "")));
        fields.insert(QStringLiteral("filePath"), Utf8(JsonIn(data, "filePath", "")));
        fields.insert(QStringLiteral("service"), JsonIn(data, "service", 0));
        return fields;
    }
    const Json::Value &error = data.isObject() ? data["error"] : Json::Value::nullSingleton();
    const Json::Value &errors = error.isObject() ? error["errors"] : Json::Value::nullSingleton();
    if (errors.isObject() && errors["errinfo"].isObject()) {
        fields.insert(QStringLiteral("error_msg"), GetErrorMsgFromKey(errors));
    }
    return fields;
}

void UploadPage::GetPkgInfoBack(bool success, const Json::Value &data, const Json::Value &,
                                QSharedPointer<Destructible>)
{
    if (m_stage != 2) {
        return;
    }
    m_wizard->ClearField();
    const QVariantMap fields = FieldsOfPkgInfo(success, data);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        emit SigFieldChanged(it.key(), it.value());
    }
    m_stage = 3;
    UnmaskWithClear();
    const WIZARD_VALIDATE_RESULT result = ValidatePage();
    m_stage = 0;
    if (result == VALIDATE_PASS) {
        m_wizard->GoNext();
    }
}

void UploadPage::AbortPendingCheck()
{
    m_stage = 0;
}
