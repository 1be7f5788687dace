/*
 * Edits one device in two tabs and saves both forms with a single "Edit" request. InitData fills
 * the forms from a list row; SlotSave then refuses unchanged or invalid input, masks the window
 * and sends; TakeSaveReply lifts the mask and either shows the error or commits the forms. The tab
 * widget's dirty state links these steps: it decides whether there is anything to save and whether
 * closing needs a question, and only a successful save resets it.
 */
#include "apps/lumenbox/LumenboxEditSettings.h"

#include <QVBoxLayout>

#include "apps/lumenbox/LumenboxController.h"
#include "apps/lumenbox/LumenboxDefs.h"
#include "apps/lumenbox/LumenboxInfoForm.h"
#include "apps/lumenbox/LumenboxSystemForm.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace LumenboxEditSettingsFile {

const char kLmxApi[] = "BORV.Vantory.Lumenbox";
constexpr int kVersion = 1;
// Used for the "no change" warning and the success notice; the invalid-form warning is shown
// without a time.
constexpr int kStatusMs = 5000;

}  // namespace LumenboxEditSettingsFile

LumenboxEditSettings::LumenboxEditSettings(LumenboxController *controller) : m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::LUMENBOX, SKIN_LUMENBOX::EDIT_SETTINGS_SIZE));
    SetTitle(StrTable::LoadStr(StrTable::lumenbox_edit_settings));
    // The header's close control and the Close button share this slot, so both ask before changes
    // are lost.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &LumenboxEditSettings::SlotConfirmClose);
    auto *page = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(page);
    const int side = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    layout->setContentsMargins(side, 0, side, 0);
    layout->setSpacing(0);
    m_tabs = new BorvTabWidget(page);
    m_tabs->EnableDirtyCheck(false);
    m_info = new LumenboxInfoForm(m_tabs->GetPageParent(), controller);
    m_system = new LumenboxSystemForm(m_tabs->GetPageParent(), controller);
    m_tabs->AddTab(m_info, StrTable::LoadStr(StrTable::lumenbox_detail_info));
    m_tabs->AddTab(m_system, StrTable::LoadStr(StrTable::lumenbox_system_settings));
    layout->addWidget(m_tabs);
    AddContent(page);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &LumenboxEditSettings::SlotConfirmClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &LumenboxEditSettings::SlotSave);
}

void LumenboxEditSettings::SetTitleFrom(const QString &name)
{
    m_title = QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::lumenbox_edit_settings), name);
    SetTitle(m_title);
}

void LumenboxEditSettings::InitData(const QModelIndex &index)
{
    SetTitleFrom(index.data(LMX_ROLE_NAME).toString());
    // The forms get a persistent index, which Qt keeps on the same row when rows are inserted,
    // removed or moved while the window is open. A plain QModelIndex could end up pointing at
    // another device.
    m_info->InitData(QPersistentModelIndex(index));
    m_system->InitData(QPersistentModelIndex(index));
}

void LumenboxEditSettings::SlotSave()
{
    using namespace LumenboxEditSettingsFile;
    // A second press while a request is under way is ignored, so one edit is not sent twice.
    if (m_saving) {
        return;
    }
    if (!m_tabs->IsDirty()) {
        SlotShowWarning(STATUS_WARN_NO_CHANGE, kStatusMs);
        return;
    }
    // Each form is asked (each marks its own invalid fields); the first with invalid input is shown.
    const bool infoLocked = m_info->IsLocked();
    // Asked in a statement of its own, because a direct || would skip this form whenever the first
    // one is locked.
    const bool systemLocked = m_system->IsLocked();
    if (infoLocked || systemLocked) {
        // The kit's rule: the first invalid field, on its own tab, takes the focus and shows its
        // reason (a taken name, the range) beside it at once.
        if (!BorvInvalidField::RefuseSave(m_tabs)) {
            // Reached when RefuseSave reports no field to focus. The information tab wins if both
            // forms are locked, and the status line gives a general warning instead of a field's
            // reason.
            m_tabs->setCurrentWidget(infoLocked ? static_cast<QWidget *>(m_info) : m_system);
            SlotShowWarning(STATUS_WARN_FORM_INVALID);
        }
        return;
    }
    // Both forms write into the same object, the system form second, so the server gets all
    // settings in one request.
    Json::Value data(Json::objectValue);
    m_info->GetJsonData(data);
    m_system->GetJsonData(data);
    Json::Value params(Json::objectValue);
    params["data"] = data;
    m_saving = true;
    SlotMask(false);
    SlotShowStatus(STATUS_SAVING);
    SendWebApi(QString::fromLatin1(kLmxApi), QStringLiteral("Edit"), kVersion,
               m_controller ? m_controller->GetCrvId() : 0, params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<LumenboxEditSettings>(this, &LumenboxEditSettings::SaveDone)));
}

void LumenboxEditSettings::SaveDone(bool ok, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    TakeSaveReply(ok, data);
}

void LumenboxEditSettings::TakeSaveReply(bool ok, const Json::Value &data)
{
    using namespace LumenboxEditSettingsFile;
    // The saving state, the mask and the status are cleared before the result is looked at, so a
    // failed save leaves the window usable with its input intact and still dirty, ready for
    // another try.
    m_saving = false;
    SlotUnmask();
    SlotClearStatus(0);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_ERROR, "Failed to save lmx.");
        m_message = BorvMsgWidget::ShowErrorMsgBox(this, data);
        return;
    }
    emit SigSaveDone();
    SlotShowSuccess(BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED), kStatusMs);
    // Makes the saved values the new baseline: without it an immediate close would still ask about
    // lost changes, and Save would send the same data again.
    m_tabs->CommitChange();
    // Taken from the form, not from the row, which may still hold the old name until the list is
    // loaded again.
    SetTitleFrom(m_info->GetName());
}

// Closes at once when nothing changed. Otherwise only the Yes button closes the window, through
// the connection below; No leaves it open with the edits kept.
void LumenboxEditSettings::SlotConfirmClose()
{
    if (!m_tabs->IsDirty()) {
        close();
        return;
    }
    m_message = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                          ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(m_message.data(), &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
}

// Null when no box has been shown yet or the last one has been destroyed.
BorvMsgWidget *LumenboxEditSettings::GetLastMessage() const
{
    return m_message.data();
}
