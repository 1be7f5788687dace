/*
 * Turns the export form into an Export request and walks the user through the outcome. The
 * constructor builds the form, sets its texts, connects the finish button and then asks for the
 * folders. A click validates and sends with the conflict check on; if the reply reports a
 * conflict, a yes in the question box sends the form again with the check off. StartRequest and
 * EndRequest bracket each round trip, and m_exportReq holds the id of the pending request, or 0
 * when there is none.
 */
#include "apps/joystick/JoystickExportWidget.h"

#include <json/json.h>

#include "apps/joystick/JoystickConfigReplies.h"
#include "apps/joystick/JoystickSettingWidget.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvMsgWidget.h"

namespace JoystickExportWidgetFile {

constexpr int kExportFolders = 2;  // "sharePriv": folders the user may write

}  // namespace JoystickExportWidgetFile

JoystickExportWidget::JoystickExportWidget(JoystickSettingWidget *settingWidget)
    : JoystickConfigFileWindow(settingWidget, JoystickExportWidgetFile::kExportFolders)
{
    // InitUi has to come first: RetranslateUi writes to the labels it creates, and TakeShares
    // later needs its folder box.
    InitUi();
    RetranslateUi();
    connect(GetButton(BOTTOM_BTN_FINISH), &QAbstractButton::clicked, this, &JoystickExportWidget::SlotExportCheckConflict);
    LoadFolderSource();
}

JoystickExportWidget::~JoystickExportWidget()
{
    // SlotSaveDone resets the id to 0, so only a request still waiting for its reply is aborted
    // here.
    if (m_exportReq > 0) {
        AbortReq(m_exportReq);
    }
}

void JoystickExportWidget::InitUi()
{
    QWidget *content = GetContent();
    m_nameLabel = new BorvElideLabel(content);
    m_destLabel = new BorvElideLabel(content);
    m_nameEdit = new BorvLineEdit(content, VTYPE_NAME, false);
    m_nameEdit->setObjectName(QStringLiteral("JoystickExportName"));
    MakeFolderBox(QStringLiteral("JoystickExportFolder"));
    // Takes label and field in pairs, name row first. The folder box must exist by now, hence
    // MakeFolderBox above.
    InitFrame(m_nameLabel, m_nameEdit, m_destLabel, m_folderBox);
}

void JoystickExportWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::cam_archiving_wizard_export));
    m_nameLabel->setText(StrTable::LoadStr(StrTable::cam_archiving_export_name) + QLatin1Char(':'));
    m_destLabel->setText(StrTable::LoadStr(StrTable::cam_archiving_export_dest) + QLatin1Char(':'));
}

void JoystickExportWidget::TakeShares(const QList<QVariantMap> &shares, int)
{
    // With no writable folder the box's empty text says so instead of inviting a choice. The index
    // of "public" is not needed, because nothing is requested until the user finishes the form.
    m_folderBox->SetEmptyText(StrTable::LoadStr(shares.isEmpty() ? StrTable::share_folder_no_avaliable_folder
                                                                 : StrTable::vtry_common_common_select));
}

bool JoystickExportWidget::Validate()
{
    // Both fields are validated before the results are combined. Calling the validators inside the
    // && would skip the folder whenever the name is refused.
    m_nameEdit->Validate();
    m_folderBox->ValidateValue();
    return m_nameEdit->IsLegal() && m_folderBox->IsLegal();
}

Json::Value JoystickExportWidget::ExportParams(bool conflictCheck) const
{
    Json::Value params(Json::objectValue);
    // The two-argument arg() fills both places in one pass, so a percent sign in the name
    // survives: "a%2" becomes "a%2.joystick", whereas chained arg() calls would give
    // "ajoystick.joystick".
    params["name"] = QStringLiteral("%1.%2").arg(m_nameEdit->text(), QStringLiteral("joystick")).toStdString();
    params["share"] = m_folderBox->GetCurrentData().toMap().value(QStringLiteral("value")).toString().toStdString();
    const QString product = m_settingWidget ? m_settingWidget->GetProductName() : QString();
    const QString options = m_settingWidget ? m_settingWidget->GetOptionsParam() : QStringLiteral("[]");
    params["optList"] = QStringLiteral("%1:%2").arg(GetJoystickTitleByProductName(product), options).toStdString();
    // Only an existing, unchecked radio button gives speedControl 1; a missing window or button
    // counts as fixed and gives 0. The order of the tests keeps null pointers from being
    // dereferenced.
    const bool fixed = !m_settingWidget || !m_settingWidget->GetFixedRadio() || m_settingWidget->GetFixedRadio()->isChecked();
    params["speedControl"] = fixed ? 0 : 1;
    params["conflictChk"] = conflictCheck;
    return params;
}

void JoystickExportWidget::SendExportWebapi(bool conflictCheck)
{
    StartRequest();
    // The new id overwrites the old one, after which the earlier request could no longer be
    // aborted from here, so it is dropped first.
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
    // The form is validated and read again after the yes, so what is sent is its present content,
    // not a copy of the first request.
    if (Validate()) {
        SendExportWebapi(false);
    }
}

void JoystickExportWidget::SlotSaveDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    // Cleared before any return, so that neither the destructor nor the next send aborts a request
    // that has already been answered.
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
        // The answer arrives later as a signal, with no request pending meanwhile. Only yes is
        // connected here; any other answer leaves the form as it was.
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
