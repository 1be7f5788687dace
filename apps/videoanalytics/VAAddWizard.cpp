/*
 * Collects a new task over three pages, creates it with one web API call and then goes on editing
 * the same record. Save masks the window and sends m_task merged with what the existing pages
 * export; SaveBack removes the mask and chooses the next step by the operation that travelled with
 * the request. The reply to the first successful save fills m_task, so later saves start from a
 * record that has the id. Pages are built on demand and held in QPointers, so they are checked for
 * null before use.
 */
#include "apps/videoanalytics/VAAddWizard.h"

#include <QTimer>

#include "apps/videoanalytics/VAParamPage.h"
#include "apps/videoanalytics/VAWizardInfoPage.h"
#include "apps/videoanalytics/VAWizardParamPage.h"
#include "apps/videoanalytics/VAWizardSettingsPage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace VAAddWizardFile {
enum PAGE_ID : int
{
    PAGE_INFO = 0,
    PAGE_SETTINGS = 1,
    PAGE_PARAM = 2,
};
}  // namespace VAAddWizardFile

VAAddWizard::VAAddWizard() : BorvViewContainer(this)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The Parameters page holds the form beside the live picture, as the edit window does.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::EDIT_WINDOW_SIZE));
    SetWizardTitle(StrTable::LoadStr(StrTable::video_analytics_add_video_analytics_wizard));
    SlotSetApplyPageId(VAAddWizardFile::PAGE_SETTINGS);
    connect(this, &BorvApplyWizard::SigSave, this, &VAAddWizard::SlotSave);
}

// Like the two getters below, returns null until CreatePage has built the page, and null again
// once the page is destroyed.
VAWizardInfoPage *VAAddWizard::GetInfoPage() const
{
    return m_infoPage.data();
}

VAWizardSettingsPage *VAAddWizard::GetSettingsPage() const
{
    return m_settingsPage.data();
}

VAWizardParamPage *VAAddWizard::GetParamPage() const
{
    return m_paramPage.data();
}

// May be called again for a page that exists, which is then kept; DoFinish relies on this when
// Apply is repeated after a refusal.
void VAAddWizard::CreatePage(int id)
{
    using namespace VAAddWizardFile;
    if (m_pageMap.contains(id)) {
        return;
    }
    switch (id) {
    case PAGE_INFO:
        m_infoPage = new VAWizardInfoPage(GetPageContainer());
        SetPage(id, m_infoPage);
        break;
    case PAGE_SETTINGS:
        m_settingsPage = new VAWizardSettingsPage(GetPageContainer());
        SetPage(id, m_settingsPage);
        break;
    case PAGE_PARAM:
        m_paramPage = new VAWizardParamPage(GetPageContainer());
        SetPage(id, m_paramPage);
        connect(m_paramPage, &VAWizardParamPage::SigBtnPreviewClicked, this, &VAAddWizard::SlotBtnPreviewClicked);
        // The new page takes over the window's present stacking and focus, because
        // UpdateViewZOrder and UpdateViewFocus skip the page as long as it does not exist.
        m_paramPage->GetParamPage()->UpdateViewZOrder(GetZorder());
        m_paramPage->GetParamPage()->UpdateViewFocus(isActiveWindow());
        break;
    default:
        break;
    }
}

// DoFinish builds the Parameters page while Settings is still shown, so the preview button can
// exist too early. It therefore joins the bottom bar only on Parameters and is hidden on the other
// pages.
void VAAddWizard::UpdateButtonArray()
{
    BorvApplyWizard::UpdateButtonArray();
    if (m_paramPage) {
        const bool last = CurrentPage() == m_paramPage.data();
        if (last) {
            GetBottomBar()->AddCustRight(m_paramPage->GetBtnPreview());
        }
        m_paramPage->GetBtnPreview()->setVisible(last);
    }
}

void VAAddWizard::DoFinish()
{
    // The parameters go out with the task: the page is built (not yet shown) for the chosen
    // camera and type, so the task is created with that type's defaults.
    CreatePage(VAAddWizardFile::PAGE_PARAM);
    // Runs on each Apply, also when the page is left over from a refused one, so it is set up
    // again before its values are sent.
    if (m_paramPage) {
        m_paramPage->InitializePage();
    }
    Save(SAVE_APPLY);
}

// Sends one record for all three operations. The saving state and the mask set here last until
// SaveBack.
void VAAddWizard::Save(int operation)
{
    SlotMask(false);
    m_saving = true;
    if (operation == SAVE_APPLY) {
        // The status is shown on the next pass of the event loop. If the reply has been handled by
        // then, m_saving is false and nothing is shown; otherwise the configuring status would
        // stay after SaveBack had cleared it.
        QTimer::singleShot(0, this, [this]() {
            if (m_saving) {
                GetBottomBar()->UpdateStatusWidgetWidth();
                emit SigShowStatus(STATUS_CONFIGURING);
            }
        });
    } else {
        emit SigShowStatus(STATUS_SAVING);
    }
    // Before the first successful Apply there is no stored task, so the record starts empty and
    // carries no id from m_task.
    Json::Value params = m_task.isObject() ? m_task : Json::Value(Json::objectValue);
    if (m_infoPage) {
        VTRYJson::ApplyTo(params, m_infoPage->Export(), true);
    }
    if (m_settingsPage) {
        VTRYJson::ApplyTo(params, m_settingsPage->Export(), true);
    }
    if (m_paramPage) {
        VTRYJson::ApplyTo(params, m_paramPage->Export(), true);
    }
    // Removed after the merge, so the member is not sent whether it came from m_task or from a
    // page.
    params.removeMember("trigger_alert");
    // The operation travels in the IdHolder and comes back as the owner argument of SaveBack, so
    // the reply is handled by what was sent and not by the page shown at that time.
    SendWebApi(QStringLiteral("BORV.Vantory.IVA"), QStringLiteral("SaveTask"), 1, GetAppCrvId(this), params,
               QSharedPointer<Destructible>(new IdHolder(operation)),
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<VAAddWizard>(this, &VAAddWizard::SaveBack)),
               nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// The busy state ends first, for success and failure alike. After a failure m_task and the current
// page stay as they are, so the user can correct the input and try again.
void VAAddWizard::SaveBack(bool success, const Json::Value &data, const Json::Value &,
                           QSharedPointer<Destructible> owner)
{
    using namespace VAAddWizardFile;
    m_saving = false;
    SlotUnmask();
    emit SigClearStatus();
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, SaveErrorText(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // Comes before the switch because SAVE_SAVE ends in SlotClose, which asks about lost changes
    // when this page is dirty.
    if (m_paramPage) {
        m_paramPage->CommitChange();
    }
    const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
    if (!holder) {
        return;
    }
    switch (holder->GetId()) {
    case SAVE_APPLY: {
        const Json::Value created = CreatedTask(data);
        // Without an id later saves could not name the task, and staying on Settings would let
        // another Apply create a second one, so the wizard closes.
        if (created.isNull()) {
            VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "The created task has no id");
            SlotClose();
            return;
        }
        m_task = created;
        // Only now, with the task on the server, does the wizard move on.
        GoNext();
        // Both texts go into one arg() call, so a task name that contains %2 is shown as typed.
        SetWizardTitle(QStringLiteral("%1 - %2")
                           .arg(StrTable::LoadStr(StrTable::video_analytics_edit_video_analytics_task),
                                Field(QStringLiteral("name")).toString()));
        // The page was set up before the task existed; now it takes over the record from the
        // server's reply.
        if (m_paramPage && CurrentPage() == m_paramPage.data()) {
            m_paramPage->Import(m_task);
            m_paramPage->UpdateBtnPreview();
            // The preview needs the task in the app's task list, which the server's push brings.
            if (VATaskData *tasks = VAUtils::GetAppStore(this)) {
                connect(tasks, &VATaskData::SigRefreshDone, m_paramPage.data(),
                        [page = m_paramPage.data()](bool) { page->UpdateBtnPreview(); }, Qt::UniqueConnection);
            }
        }
        emit SigShowStatus(STATUS_SUCCESS_APPLIED);
        break;
    }
    case SAVE_SAVE:
        // Sent before closing, because the window deletes itself on close.
        emit SigEventFinish(data);
        SlotClose();
        break;
    case SAVE_PREVIEW:
        // The preview shows what the server analyses: it starts once the save succeeded.
        if (m_paramPage && m_paramPage->GetParamPage()->IsEditMode()) {
            m_paramPage->ToggleAnlysViewMode();
        }
        if (m_paramPage) {
            m_paramPage->UpdateBtnPreview();
        }
        break;
    default:
        break;
    }
}

Json::Value VAAddWizard::CreatedTask(const Json::Value &data)
{
    // JsonIn falls back to 0, so a missing id and an id of 0 both give null, while a reply with id
    // 7 comes back as a copy with the edit flag added.
    if (!data.isObject() || JsonIn(data, "id", 0) == 0) {
        return Json::Value();
    }
    Json::Value task = data;
    task["blEditMode"] = true;
    return task;
}

QString VAAddWizard::SaveErrorText(const Json::Value &data)
{
    QString text = GetErrorMsg(data);
    text.replace(QStringLiteral("{0}"), QStringLiteral("4"));
    return text;
}

// Acts only while Parameters is the current page. An unchanged page sends no request and only
// shows a status.
void VAAddWizard::SlotSave()
{
    if (!m_paramPage || CurrentPage() != m_paramPage.data()) {
        return;
    }
    switch (m_paramPage->ValidatePage()) {
    case VALIDATE_PASS:
        Save(SAVE_SAVE);
        break;
    case VALIDATE_INVALID:
        RefuseParams();
        break;
    case VALIDATE_STAY:
        emit SigShowStatus(STATUS_WARN_NO_CHANGE);
        break;
    default:
        break;
    }
}

// A refused Save or Preview on Parameters: the first refused field gets the focus and its reason
// beside it (a zone that crosses itself shows at the form's zone field).
void VAAddWizard::RefuseParams()
{
    QWidget *field = BorvInvalidField::FirstField(m_paramPage);
    if (field) {
        BorvInvalidField::Reveal(field);
    }
    BorvInvalidField::ShowStatus(this, BorvInvalidField::Message(field));
}

// The flag tells the mode at the click: true asks for the preview, which needs a save first, and
// false leaves the preview, which needs none.
void VAAddWizard::SlotBtnPreviewClicked(bool blEditMode)
{
    if (!m_paramPage) {
        return;
    }
    if (blEditMode) {
        switch (m_paramPage->ValidatePage()) {
        case VALIDATE_PASS:
        // Unlike in SlotSave, an unchanged page is saved as well, because the reply to that save
        // is what starts the preview.
        case VALIDATE_STAY:
            emit SigClearStatus();
            Save(SAVE_PREVIEW);
            break;
        case VALIDATE_INVALID:
            RefuseParams();
            break;
        default:
            break;
        }
    } else {
        m_paramPage->ToggleAnlysViewMode();
    }
    // After a Save the mode has not changed yet, so SaveBack updates the button once more when the
    // preview has started.
    m_paramPage->UpdateBtnPreview();
}

bool VAAddWizard::HoldsChange() const
{
    // On Parameters the task exists: only that page's own changes are asked about (SlotClose).
    if (m_paramPage && CurrentPage() == m_paramPage.data()) {
        return false;
    }
    return BorvApplyWizard::HoldsChange();
}

void VAAddWizard::SlotClose()
{
    if (m_paramPage && CurrentPage() == m_paramPage.data() && m_paramPage->GetParamPage()->IsDirty()) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        // Yes calls the base class directly; this override would find the page still dirty and ask
        // again.
        connect(box, &BorvMsgWidget::SigYesClicked, this, [this]() { BorvApplyWizard::SlotClose(); });
        return;
    }
    BorvApplyWizard::SlotClose();
}

void VAAddWizard::ShowDirtyStatus()
{
    emit SigShowStatus(STATUS_WARN_NO_CHANGE);
}

// Before the Parameters page exists there is nothing to pass the order on to; CreatePage hands
// over the current value when it builds the page. UpdateViewFocus works the same way.
void VAAddWizard::UpdateViewZOrder(int zOrder)
{
    if (m_paramPage) {
        m_paramPage->GetParamPage()->UpdateViewZOrder(zOrder);
    }
}

void VAAddWizard::UpdateViewFocus(bool focus)
{
    if (m_paramPage) {
        m_paramPage->GetParamPage()->UpdateViewFocus(focus);
    }
}
