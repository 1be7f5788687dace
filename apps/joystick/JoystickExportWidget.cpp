#include "apps/joystick/JoystickExportWidget.h"

#include <QGridLayout>

#include <json/json.h>

#include "apps/joystick/JoystickConfigReplies.h"
#include "apps/joystick/JoystickSettingWidget.h"
#include "apps/joystick/JoystickShareBox.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvMsgWidget.h"

namespace JoystickExportWidgetFile {

constexpr int kExportFolders = 2;  // "sharePriv": folders the user may write

int Geometry(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::JOYSTICK, key);
}

}  // namespace JoystickExportWidgetFile

JoystickExportWidget::JoystickExportWidget(JoystickSettingWidget *settingWidget) : m_settingWidget(settingWidget)
{
    setAttribute(Qt::WA_DeleteOnClose, true);
    InitUi();
    RetranslateUi();
    InitSignal();
    LoadFolderSource();
}

JoystickExportWidget::~JoystickExportWidget()
{
    if (m_folderReq > 0) {
        AbortReq(m_folderReq);
    }
    if (m_exportReq > 0) {
        AbortReq(m_exportReq);
    }
}

void JoystickExportWidget::InitUi()
{
    using namespace JoystickExportWidgetFile;
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::JOYSTICK, SKIN_JOYSTICK::WIZARD_SZ));
    QWidget *content = GetContent();
    m_nameLabel = new BorvElideLabel(content);
    m_destLabel = new BorvElideLabel(content);
    m_nameEdit = new BorvLineEdit(content, VTYPE_NAME, false);
    m_nameEdit->setObjectName(QStringLiteral("JoystickExportName"));
    m_folderBox = new BorvComboBox(content);
    m_folderBox->setObjectName(QStringLiteral("JoystickExportFolder"));
    m_folderBox->setCurrentIndex(-1);
    m_folderBox->SetInvalidIndex(-1, true);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(GetSkinInstance()->GetMargins(SKIN_MODULE::JOYSTICK, SKIN_JOYSTICK::WIZARD_MARGIN));
    grid->setSpacing(Geometry(SKIN_JOYSTICK::WIZARD_SPACING));
    grid->setColumnMinimumWidth(0, Geometry(SKIN_JOYSTICK::WIZARD_COL_0_W));
    grid->setColumnMinimumWidth(1, Geometry(SKIN_JOYSTICK::WIZARD_COL_1_W));
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(m_destLabel, 1, 0);
    grid->addWidget(m_folderBox, 1, 1);
    grid->setRowStretch(2, 1);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_FINISH);
}

void JoystickExportWidget::InitSignal()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_FINISH), &QAbstractButton::clicked, this, &JoystickExportWidget::SlotExportCheckConflict);
}

void JoystickExportWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::cam_archiving_wizard_export));
    m_nameLabel->setText(StrTable::LoadStr(StrTable::cam_archiving_export_name) + QLatin1Char(':'));
    m_destLabel->setText(StrTable::LoadStr(StrTable::cam_archiving_export_dest) + QLatin1Char(':'));
}

void JoystickExportWidget::StartRequest()
{
    SlotMask(true);
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading));
}

void JoystickExportWidget::EndRequest()
{
    SlotUnmask();
    SlotClearStatus();
}

void JoystickExportWidget::LoadFolderSource()
{
    StartRequest();
    Json::Value params(Json::objectValue);
    params["sharePriv"] = JoystickExportWidgetFile::kExportFolders;
    m_folderReq = SendWebApi(QStringLiteral("BORV.Vantory.Share"), QStringLiteral("List"), 1, 0, params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<JoystickExportWidget>(
                                 this, &JoystickExportWidget::LoadFolderSourceDone)));
}

void JoystickExportWidget::LoadFolderSourceDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    m_folderReq = 0;
    EndRequest();
    if (!blSuccess) {
        ShowFailure(jsonResp);
        return;
    }
    QList<QVariantMap> shares;
    if (!JoystickConfigReplies::ReadShares(jsonResp, shares)) {
        return;
    }
    JoystickShareBox::Fill(m_folderBox, shares);
    m_folderBox->SetEmptyText(StrTable::LoadStr(shares.isEmpty() ? StrTable::share_folder_no_avaliable_folder
                                                                 : StrTable::vtry_common_common_select));
    m_folderBox->SetLegal(true);
}

void JoystickExportWidget::ShowFailure(const Json::Value &reply)
{
    // The server's reason in the bottom bar; the window stays for another try.
    SlotShowWarning(GetErrorMsg(reply));
}

bool JoystickExportWidget::Validate()
{
    m_nameEdit->Validate();
    m_folderBox->ValidateValue();
    return m_nameEdit->IsLegal() && m_folderBox->IsLegal();
}

Json::Value JoystickExportWidget::ExportParams(bool conflictCheck) const
{
    Json::Value params(Json::objectValue);
    params["name"] = QStringLiteral("%1.%2").arg(m_nameEdit->text(), QStringLiteral("joystick")).toStdString();
    params["share"] = m_folderBox->GetCurrentData().toMap().value(QStringLiteral("value")).toString().toStdString();
    const QString product = m_settingWidget ? m_settingWidget->GetProductName() : QString();
    const QString options = m_settingWidget ? m_settingWidget->GetOptionsParam() : QStringLiteral("[]");
    params["optList"] = QStringLiteral("%1:%2").arg(GetJoystickTitleByProductName(product), options).toStdString();
    const bool fixed = !m_settingWidget || !m_settingWidget->GetFixedRadio() || m_settingWidget->GetFixedRadio()->isChecked();
    params["speedControl"] = fixed ? 0 : 1;
    params["conflictChk"] = conflictCheck;
    return params;
}

void JoystickExportWidget::SendExportWebapi(bool conflictCheck)
{
    StartRequest();
    if (m_exportReq > 0) {
        AbortReq(m_exportReq);
    }
    m_exportReq = SendWebApi(QStringLiteral("BORV.Vantory.JoystickSetting"), QStringLiteral("Export"), 1, 0,
                             ExportParams(conflictCheck),
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<JoystickExportWidget>(
                                 this, &JoystickExportWidget::SlotSaveDone)));
}

void JoystickExportWidget::SlotExportCheckConflict()
{
    if (!Validate()) {
        // The refused field (the name first) takes the focus with its rule beside it.
        QWidget *field = BorvInvalidField::FirstField(GetContent());
        if (field) {
            BorvInvalidField::Reveal(field);
        }
        SlotShowWarning(BorvInvalidField::Message(field), kWarningMs);
        return;
    }
    SendExportWebapi(true);
}

void JoystickExportWidget::SlotExportNotCheckConflict()
{
    if (Validate()) {
        SendExportWebapi(false);
    }
}

void JoystickExportWidget::SlotSaveDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    m_exportReq = 0;
    EndRequest();
    if (!blSuccess) {
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_ERROR, "Failed to saving export");
        ShowFailure(jsonResp);
        return;
    }
    if (JoystickConfigReplies::ReadConflict(jsonResp) == 1) {
        m_lastMessage = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::joystick_export_name_in_use),
                                                  ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        if (m_lastMessage) {
            connect(m_lastMessage, &BorvMsgWidget::SigYesClicked, this, &JoystickExportWidget::SlotExportNotCheckConflict);
        }
        return;
    }
    m_lastMessage = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::joystick_export_done), ICON_TYPE_NONE,
                                              MSG_BTNS_OK);
    if (m_lastMessage) {
        connect(m_lastMessage, &BorvMsgWidget::SigOkClicked, this, &QWidget::close);
    }
}
