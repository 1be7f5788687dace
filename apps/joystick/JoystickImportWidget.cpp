/*
 * Imports a button map in two steps: choosing a folder requests the list of its files, and
 * finishing with a file chosen requests the import itself. The folders reach TakeShares, which
 * starts the first listing and connects the folder box to SlotLoadName for later changes.
 * LoadNameDone fills the file box, SlotLoadImport sends the choice, and LoadImportDone hands the
 * parsed setting to the settings window. Listing and import keep separate request ids, 0 when
 * idle, so each can be replaced or aborted on its own.
 */
#include "apps/joystick/JoystickImportWidget.h"

#include <QIcon>

#include <json/json.h>

#include "apps/joystick/JoystickConfigReplies.h"
#include "apps/joystick/JoystickSettingWidget.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/window/BorvMsgWidget.h"

namespace JoystickImportWidgetFile {

constexpr int kImportFolders = 3;  // "sharePriv": folders the user may read

}  // namespace JoystickImportWidgetFile

JoystickImportWidget::JoystickImportWidget(JoystickSettingWidget *settingWidget)
    : JoystickConfigFileWindow(settingWidget, JoystickImportWidgetFile::kImportFolders)
{
    InitUi();
    RetranslateUi();
    connect(GetButton(BOTTOM_BTN_FINISH), &QAbstractButton::clicked, this, &JoystickImportWidget::SlotLoadImport);
    LoadFolderSource();
}

JoystickImportWidget::~JoystickImportWidget()
{
    // Either request can be pending when the window goes, so both ids are checked; the reply
    // handlers set them back to 0.
    for (int req : {m_fileReq, m_importReq}) {
        if (req > 0) {
            AbortReq(req);
        }
    }
}

void JoystickImportWidget::InitUi()
{
    QWidget *content = GetContent();
    m_sourceLabel = new BorvElideLabel(content);
    m_nameLabel = new BorvElideLabel(content);
    MakeFolderBox(QStringLiteral("JoystickImportFolder"));
    m_fileBox = new BorvComboBox(content);
    m_fileBox->setObjectName(QStringLiteral("JoystickImportFile"));
    // Stays disabled until a reply lists at least one file, see LoadNameDone.
    m_fileBox->setEnabled(false);
    InitFrame(m_sourceLabel, m_folderBox, m_nameLabel, m_fileBox);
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
    // Both requests carry this title, so the files are listed for the same model they are imported
    // for. Without a settings window the lookup gets an empty product name.
    return GetJoystickTitleByProductName(m_settingWidget ? m_settingWidget->GetProductName() : QString());
}

void JoystickImportWidget::TakeShares(const QList<QVariantMap> &, int publicIndex)
{
    m_folderBox->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_common_select));
    // A negative index means there is no "public" folder, and nothing is listed until the user
    // picks one. Otherwise its files are requested directly, because on the first call the change
    // signal is not connected until the statement below.
    if (publicIndex >= 0) {
        SlotLoadName(QStringLiteral("public"));
    }
    // Qt::UniqueConnection keeps a repeated call from connecting the slot twice, which would send
    // two list requests for each change of folder.
    connect(m_folderBox, QOverload<const QString &>::of(&QComboBox::currentIndexChanged), this,
            &JoystickImportWidget::SlotLoadName, Qt::UniqueConnection);
}

void JoystickImportWidget::SlotLoadName(const QString &strShareName)
{
    // With no folder selected there is nothing to list, and the file box is left as it is.
    if (m_folderBox->currentIndex() < 0) {
        return;
    }
    StartRequest();
    {
        BorvSignalBlocker block(m_fileBox);
        // Emptied before the request goes out, so a file of the previous folder cannot be
        // submitted together with the new folder's name. The blocker's scope covers just this
        // change.
        m_fileBox->clear();
    }
    // LoadNameDone appends to the box without clearing it. If folder A's request were left alive
    // after a switch to B, the files of both could end up in one list.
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
    // An unreadable reply adds nothing: the box remains empty from SlotLoadName, and Validate goes
    // on refusing the form.
    if (!JoystickConfigReplies::ReadFiles(jsonResp, files)) {
        return;
    }
    m_fileBox->setUpdatesEnabled(false);
    {
        BorvSignalBlocker block(m_fileBox);
        for (const QVariantMap &file : files) {
            // The item shows "display" but carries the whole map, from which SlotLoadImport later
            // takes "value" as the archive name.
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
    // The file box is judged by its index alone: an empty list has index -1 and is refused even
    // when the folder is legal.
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
    // The folder's shown text serves as the share name, the same text the change signal passes to
    // SlotLoadName, so listing and import name the same folder.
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
    // The settings window is tested as well, since it is the only receiver of the result; without
    // it the setting is dropped and no success message appears.
    if (!JoystickConfigReplies::ReadImport(jsonResp, setting) || !m_settingWidget) {
        return;
    }
    // Updates the settings window before the message is shown. This handler sends no save request
    // itself.
    m_settingWidget->UpdateOptions(setting);
    m_lastMessage = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::joystick_import_done), ICON_TYPE_NONE,
                                              MSG_BTNS_OK);
    if (m_lastMessage) {
        connect(m_lastMessage, &BorvMsgWidget::SigOkClicked, this, &QWidget::close);
    }
}
