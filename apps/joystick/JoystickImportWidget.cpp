#include "apps/joystick/JoystickImportWidget.h"

#include <QGridLayout>
#include <QIcon>

#include <json/json.h>

#include "apps/joystick/JoystickConfigReplies.h"
#include "apps/joystick/JoystickSettingWidget.h"
#include "apps/joystick/JoystickShareBox.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/window/BorvMsgWidget.h"

namespace JoystickImportWidgetFile {

constexpr int kImportFolders = 3;  // "sharePriv": folders the user may read

int Geometry(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::JOYSTICK, key);
}

}  // namespace JoystickImportWidgetFile

JoystickImportWidget::JoystickImportWidget(JoystickSettingWidget *settingWidget) : m_settingWidget(settingWidget)
{
    setAttribute(Qt::WA_DeleteOnClose, true);
    InitUi();
    RetranslateUi();
    InitSignal();
    LoadFolderSource();
}

JoystickImportWidget::~JoystickImportWidget()
{
    for (int req : {m_folderReq, m_fileReq, m_importReq}) {
        if (req > 0) {
            AbortReq(req);
        }
    }
}

void JoystickImportWidget::InitUi()
{
    using namespace JoystickImportWidgetFile;
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::JOYSTICK, SKIN_JOYSTICK::WIZARD_SZ));
    QWidget *content = GetContent();
    m_sourceLabel = new BorvElideLabel(content);
    m_nameLabel = new BorvElideLabel(content);
    m_folderBox = new BorvComboBox(content);
    m_folderBox->setObjectName(QStringLiteral("JoystickImportFolder"));
    m_folderBox->setCurrentIndex(-1);
    m_folderBox->SetInvalidIndex(-1, true);
    m_fileBox = new BorvComboBox(content);
    m_fileBox->setObjectName(QStringLiteral("JoystickImportFile"));
    m_fileBox->setEnabled(false);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(GetSkinInstance()->GetMargins(SKIN_MODULE::JOYSTICK, SKIN_JOYSTICK::WIZARD_MARGIN));
    grid->setSpacing(Geometry(SKIN_JOYSTICK::WIZARD_SPACING));
    grid->setColumnMinimumWidth(0, Geometry(SKIN_JOYSTICK::WIZARD_COL_0_W));
    grid->setColumnMinimumWidth(1, Geometry(SKIN_JOYSTICK::WIZARD_COL_1_W));
    grid->addWidget(m_sourceLabel, 0, 0);
    grid->addWidget(m_folderBox, 0, 1);
    grid->addWidget(m_nameLabel, 1, 0);
    grid->addWidget(m_fileBox, 1, 1);
    grid->setRowStretch(2, 1);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_FINISH);
}

void JoystickImportWidget::InitSignal()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_FINISH), &QAbstractButton::clicked, this, &JoystickImportWidget::SlotLoadImport);
}

void JoystickImportWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::cam_archiving_wizard_import));
    m_sourceLabel->setText(StrTable::LoadStr(StrTable::cam_archiving_import_src) + QLatin1Char(':'));
    m_nameLabel->setText(StrTable::LoadStr(StrTable::cam_archiving_import_name) + QLatin1Char(':'));
    m_folderBox->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_common_select));
    m_fileBox->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_common_select));
}

QString JoystickImportWidget::ModelTitle() const
{
    return GetJoystickTitleByProductName(m_settingWidget ? m_settingWidget->GetProductName() : QString());
}

void JoystickImportWidget::StartRequest()
{
    SlotMask(true);
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading));
}

void JoystickImportWidget::EndRequest()
{
    SlotUnmask();
    SlotClearStatus();
}

void JoystickImportWidget::LoadFolderSource()
{
    StartRequest();
    Json::Value params(Json::objectValue);
    params["sharePriv"] = JoystickImportWidgetFile::kImportFolders;
    m_folderReq = SendWebApi(QStringLiteral("BORV.Vantory.Share"), QStringLiteral("List"), 1, 0, params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<JoystickImportWidget>(
                                 this, &JoystickImportWidget::LoadFolderSourceDone)));
}

void JoystickImportWidget::LoadFolderSourceDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &,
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
    const int publicIndex = JoystickShareBox::Fill(m_folderBox, shares);
    m_folderBox->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_common_select));
    if (publicIndex >= 0) {
        SlotLoadName(QStringLiteral("public"));
    }
    connect(m_folderBox, QOverload<const QString &>::of(&QComboBox::currentIndexChanged), this,
            &JoystickImportWidget::SlotLoadName, Qt::UniqueConnection);
    m_folderBox->SetLegal(true);
}

void JoystickImportWidget::ShowFailure(const Json::Value &reply)
{
    // The server's reason in the bottom bar; the window stays for another try.
    SlotShowWarning(GetErrorMsg(reply));
}

void JoystickImportWidget::SlotLoadName(const QString &strShareName)
{
    if (m_folderBox->currentIndex() < 0) {
        return;
    }
    StartRequest();
    {
        BorvSignalBlocker block(m_fileBox);
        m_fileBox->clear();
    }
    if (m_fileReq > 0) {
        AbortReq(m_fileReq);
    }
    Json::Value params(Json::objectValue);
    params["shareName"] = strShareName.toStdString();
    params["modelName"] = ModelTitle().toStdString();
    m_fileReq = SendWebApi(QStringLiteral("BORV.Vantory.JoystickSetting"), QStringLiteral("ArchiveEnum"), 1, 0, params,
                           QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<JoystickImportWidget>(
                               this, &JoystickImportWidget::LoadNameDone)));
}

void JoystickImportWidget::LoadNameDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                                        QSharedPointer<Destructible>)
{
    m_fileReq = 0;
    EndRequest();
    if (!blSuccess) {
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_ERROR, "Failed load import files from '%s'",
                 JsonIn(params, "shareName", "").c_str());
        ShowFailure(jsonResp);
        return;
    }
    QList<QVariantMap> files;
    if (!JoystickConfigReplies::ReadFiles(jsonResp, files)) {
        return;
    }
    m_fileBox->setUpdatesEnabled(false);
    {
        BorvSignalBlocker block(m_fileBox);
        for (const QVariantMap &file : files) {
            m_fileBox->addItem(QIcon(), file.value(QStringLiteral("display")).toString(), file);
        }
    }
    m_fileBox->setUpdatesEnabled(true);
    m_fileBox->setEnabled(!files.isEmpty());
    if (files.isEmpty()) {
        m_lastMessage = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::joystick_import_no_file),
                                                  ICON_TYPE_NONE, MSG_BTNS_OK);
    }
}

bool JoystickImportWidget::Validate()
{
    m_folderBox->ValidateValue();
    return m_folderBox->IsLegal() && m_fileBox->currentIndex() >= 0;
}

void JoystickImportWidget::SlotLoadImport()
{
    if (!Validate()) {
        m_lastMessage = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::joystick_import_select_file),
                                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    StartRequest();
    if (m_importReq > 0) {
        AbortReq(m_importReq);
    }
    Json::Value params(Json::objectValue);
    params["shareName"] = m_folderBox->currentText().toStdString();
    params["archiveName"] = m_fileBox->GetCurrentData().toMap().value(QStringLiteral("value")).toString().toStdString();
    params["modelName"] = ModelTitle().toStdString();
    m_importReq = SendWebApi(QStringLiteral("BORV.Vantory.JoystickSetting"), QStringLiteral("Import"), 2, 0, params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<JoystickImportWidget>(
                                 this, &JoystickImportWidget::LoadImportDone)));
}

void JoystickImportWidget::LoadImportDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    m_importReq = 0;
    EndRequest();
    if (!blSuccess) {
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_ERROR, "Failed to load import");
        ShowFailure(jsonResp);
        return;
    }
    JoystickSetting setting;
    if (!JoystickConfigReplies::ReadImport(jsonResp, setting) || !m_settingWidget) {
        return;
    }
    m_settingWidget->UpdateOptions(setting);
    m_lastMessage = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::joystick_import_done), ICON_TYPE_NONE,
                                              MSG_BTNS_OK);
    if (m_lastMessage) {
        connect(m_lastMessage, &BorvMsgWidget::SigOkClicked, this, &QWidget::close);
    }
}
