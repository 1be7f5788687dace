#include "apps/client/FirmwareUploadPage.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHttpMultiPart>

#include <json/json.h>

#include "apps/client/FirmwareRules.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/ClientStatusStore.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvFileButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

namespace FirmwareUploadPageFile {

const char kApi[] = "BORV.Vantory.Lumenbox.Install";

QByteArray PartDisposition(const QString &fileName)
{
    QString name = fileName;
    name.replace(QLatin1Char('"'), QStringLiteral("%22"))
        .replace(QLatin1Char('\r'), QStringLiteral("%0D"))
        .replace(QLatin1Char('\n'), QStringLiteral("%0A"));
    return QStringLiteral("form-data; name=\"lmxFirmware\"; filename=\"%1\"").arg(name).toUtf8();
}

QString Text(const Json::Value &record, const char *key)
{
    const QString text = QString::fromStdString(JsonIn(record, key, ""));
    return text.isEmpty() ? QStringLiteral("--") : text;
}

}  // namespace FirmwareUploadPageFile

FirmwareUploadPage::FirmwareUploadPage(QWidget *parent, const Json::Value &record, int connectionId,
                                       int serverId)
    : BorvWizardPage(parent), m_connectionId(connectionId), m_serverId(serverId)
{
    const int type = JsonIn(record, "client_type", 0);
    m_model = ClientStatusStore::GetClientTypeText(type);
    m_version = QString::fromStdString(JsonIn(record, "client_version", ""));
    if (const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        m_minVersion = type == 3 ? info->GetLMX200MinVersion() : info->GetLMX100MinVersion();
    }
    SetPageTitle(StrTable::LoadStr(StrTable::client_fw_upload_title));
    const Skin *skin = GetSkinInstance();
    auto *content = new QWidget(this);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::CLIENT_APP, SKIN_CLIENT_APP::FIRMWARE_WIZARD_UPLOAD_PAGE_MARGIN));
    const int spacing = skin->GetInt(SKIN_MODULE::CLIENT_APP, SKIN_CLIENT_APP::FIRMWARE_UPDATE_SPACING);
    grid->setVerticalSpacing(spacing);
    grid->setHorizontalSpacing(0);
    grid->setColumnMinimumWidth(1, spacing);
    grid->setColumnMinimumWidth(
        3, skin->GetInt(SKIN_MODULE::CLIENT_APP, SKIN_CLIENT_APP::FIRMWARE_UPDATE_UPLOAD_BTN_SPACGIN));
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(5, 1);
    const int labelWidth = skin->GetInt(SKIN_MODULE::CLIENT_APP, SKIN_CLIENT_APP::FIRMWARE_WIZARD_COL_1_W);
    const int valueWidth = skin->GetInt(SKIN_MODULE::CLIENT_APP, SKIN_CLIENT_APP::FIRMWARE_WIZARD_COL_2_W);
    const QList<QPair<StrTable::StringID, QString>> rows = {
        {StrTable::vtry_common_model, m_model},
        {StrTable::vtry_common_ip_address, FirmwareUploadPageFile::Text(record, "ip")},
        {StrTable::client_fw_current_version, FirmwareUploadPageFile::Text(record, "client_version")},
        // The server gives the oldest firmware it works with: the row says so.
        {StrTable::client_fw_min_compatible, m_minVersion.isEmpty() ? QStringLiteral("--") : m_minVersion},
    };
    for (int row = 0; row < rows.size(); ++row) {
        auto *label = new BorvElideLabel(LoadStrColon(rows[row].first), content);
        label->setFixedWidth(labelWidth);
        auto *value = new BorvElideLabel(rows[row].second, content);
        value->setFixedWidth(valueWidth);
        value->setObjectName(QStringLiteral("FirmwareValue%1").arg(row));
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 2);
    }
    auto *location = new BorvElideLabel(LoadStrColon(StrTable::client_fw_location), content);
    location->setFixedWidth(labelWidth);
    m_path = new BorvLineEdit(content, VTYPE_NONE, false, 0);
    m_path->setReadOnly(true);
    // The file's verdict stays on the field until another file is chosen.
    m_path->SetValidateOnFocusOut(false);
    m_path->setFixedWidth(valueWidth);
    m_fileBtn = new BorvFileButton(content, true, false);
    m_fileBtn->setObjectName(QStringLiteral("UploadFirmware"));
    m_fileBtn->setFixedSize(32, 32);
    m_fileBtn->setStyleSheet(
        QStringLiteral("QPushButton#UploadFirmware{border-image:url(%1);background:transparent;}"
                       "QPushButton#UploadFirmware:hover:!pressed{border-image:url(%2);}"
                       "QPushButton#UploadFirmware:pressed{border-image:url(%3);}"
                       "QPushButton#UploadFirmware:disabled{border-image:url(%4);}")
            .arg(skin->GetPath(SKIN_MODULE::ADO_PATTERN, SKIN_ADO_PATTERN::EDITOR_UPLOAD_BTN_NORMAL),
                 skin->GetPath(SKIN_MODULE::ADO_PATTERN, SKIN_ADO_PATTERN::EDITOR_UPLOAD_BTN_HOVER),
                 skin->GetPath(SKIN_MODULE::ADO_PATTERN, SKIN_ADO_PATTERN::EDITOR_UPLOAD_BTN_PRESSED),
                 skin->GetPath(SKIN_MODULE::ADO_PATTERN, SKIN_ADO_PATTERN::EDITOR_UPLOAD_BTN_DISABLED)));
    m_fileBtn->SetFilesType(QStringLiteral("*.pat *.PAT"));
    grid->addWidget(location, 4, 0);
    grid->addWidget(m_path, 4, 2);
    grid->addWidget(m_fileBtn, 4, 4);
    SetPageContent(content);
    connect(m_fileBtn, &BorvFileButton::SigFileSelected, this, &FirmwareUploadPage::SlotFileSelected);
}

FirmwareUploadPage::~FirmwareUploadPage()
{
    AbortPendingCheck();
}

void FirmwareUploadPage::AbortPendingCheck()
{
    if (m_reqId != 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
}

void FirmwareUploadPage::SlotFileSelected(const QString &path)
{
    m_localPath = path;
    m_path->setText(FirmwareRules::FileName(path));
    m_path->Validate();
}

void FirmwareUploadPage::ShowBox(const QString &text)
{
    m_box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void FirmwareUploadPage::ClearFile()
{
    m_localPath.clear();
    m_path->clear();
    emit SigFieldChanged(QStringLiteral("FilePath"), QString());
}

WIZARD_VALIDATE_RESULT FirmwareUploadPage::ValidatePage()
{
    if (m_reqId != 0) {
        return VALIDATE_STAY;
    }
    if (m_path->Validate() != REASON_NONE || m_localPath.isEmpty()) {
        m_path->SetStatus(false, StrTable::LoadStr(StrTable::device_pack_sel_file), false);
        return VALIDATE_INVALID;
    }
    const FirmwareRules::Check check =
        FirmwareRules::CheckFile(FirmwareRules::FileName(m_localPath), m_model, m_minVersion, m_version);
    const QString refusal = FirmwareRules::RefusalText(check);
    if (!refusal.isEmpty()) {
        ShowBox(refusal);
        m_path->SetStatus(false, refusal, true);
        return VALIDATE_INVALID;
    }
    m_question = FirmwareRules::StartQuestion(check);
    SlotUploadFile();
    return VALIDATE_PENDING;
}

void FirmwareUploadPage::SlotUploadFile()
{
    auto *file = new QFile(m_localPath);
    if (!QFileInfo(m_localPath).isFile() || !file->open(QIODevice::ReadOnly)) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_ERROR, "Can not open file [%s]", qUtf8Printable(m_localPath));
        delete file;
        ShowBox(StrTable::LoadStr(StrTable::client_fw_unreadable)
                    .replace(QLatin1String("{0}"), FirmwareRules::FileName(m_localPath).toHtmlEscaped()));
        ClearFile();
        return;
    }
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setRawHeader("Content-Disposition",
                      FirmwareUploadPageFile::PartDisposition(FirmwareRules::FileName(m_localPath)));
    part.setRawHeader("Content-Type", QByteArrayLiteral("application/octet-stream"));
    part.setBodyDevice(file);
    file->setParent(body);
    body->append(part);
    AbortPendingCheck();
    m_reqId = SendWebApi(QString::fromLatin1(FirmwareUploadPageFile::kApi), QStringLiteral("Upload"), 1,
                         m_serverId, Json::Value(), QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<FirmwareUploadPage>(
                             this, &FirmwareUploadPage::UploadBack)),
                         body, BorvWebApi::REDIRECT_NONE, false, false);
    MaskWithStatus(STATUS_UPLOADING);
}

void FirmwareUploadPage::UploadBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_reqId = 0;
    UnmaskWithClear();
    const QString path = FirmwareRules::UploadedPath(data);
    if (!success || path.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_WARNING, "Upload failed");
        if (!success) {
            m_box = BorvMsgWidget::ShowErrorMsgBox(this, data);
        } else {
            ShowBox(BorvStatusWidget::StatusText(STATUS_WARN_OPERATION_FAILED));
        }
        ClearFile();
        return;
    }
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_INFO, "Upload success");
    emit SigFieldChanged(QStringLiteral("FilePath"), path);
    m_box = BorvMsgWidget::ShowMsgBox(this, m_question, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (m_box) {
        connect(m_box.data(), &BorvMsgWidget::SigYesClicked, this, &FirmwareUploadPage::StartUpdate);
    }
}

void FirmwareUploadPage::StartUpdate()
{
    Json::Value params(Json::objectValue);
    params["filePath"] = Field(QStringLiteral("FilePath")).toString().toStdString();
    params["connectionId"] = m_connectionId;
    AbortPendingCheck();
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_NOTICE, "Firmware upgrade of connection %d starts", m_connectionId);
    m_reqId = SendWebApi(QString::fromLatin1(FirmwareUploadPageFile::kApi), QStringLiteral("Start"), 1,
                         m_serverId, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<FirmwareUploadPage>(
                             this, &FirmwareUploadPage::StartBack)));
    MaskWithStatus(STATUS_LOADING);
}

void FirmwareUploadPage::StartBack(bool success, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    m_reqId = 0;
    UnmaskWithClear();
    const int pid = FirmwareRules::TaskId(data);
    if (!success || pid < 0) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_WARNING, "Firmware upgrade start failed");
        ShowBox(success ? BorvStatusWidget::StatusText(STATUS_WARN_OPERATION_FAILED) : GetErrorMsg(data));
        return;
    }
    emit SigFieldChanged(QStringLiteral("pid"), pid);
    if (BorvWizard *wizard = GetWizard()) {
        wizard->GoNext();
    }
}
