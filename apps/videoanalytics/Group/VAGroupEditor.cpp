/*
 * Lets the user change one stored group and sends the result to the server. The window builds its
 * page on the first show and guards closing and saving, while its helper object composes the
 * request, receives the answer and reports the outcome by signal. A save runs from SlotSave
 * through Edit and EditBack to SlotEditBack. On success a cache reload comes before that last
 * step, so listeners can rebuild from the cache.
 */
#include "apps/videoanalytics/Group/VAGroupEditor.h"

#include "apps/videoanalytics/Group/VAGroupApi.h"
#include "apps/videoanalytics/Group/VAGroupGeneralWidget.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/Destructible.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"

VAGroupEditorImpl::VAGroupEditorImpl(VAGroupEditor *editor) : QObject(editor), m_editor(editor)
{
}

// The form's Export writes neither the id nor the enabled state, so both are added here. A cached
// record without "enable" counts as disabled; without a group cache the member is left out of the
// request.
Json::Value VAGroupEditorImpl::EditParams() const
{
    Json::Value params = m_editor->GetSettingsPage()->Export();
    params["id"] = m_editor->GetGroupId();
    if (const VAGrpData *groups = VAUtils::GetAppGrpStore(m_editor)) {
        params["enable"] = JsonIn(groups->GetJson(m_editor->GetGroupId()), "enable", false);
    }
    return params;
}

void VAGroupEditorImpl::Edit()
{
    const Json::Value params = EditParams();
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "%s", VTRYJson::Write(params, false).c_str());
    VAGroupApi::Send(m_editor, "Edit", params,
                     QSharedPointer<BorvWebApiCallback>(
                         new BorvWebApiCallbackAdapter<VAGroupEditorImpl>(this, &VAGroupEditorImpl::EditBack)));
}

void VAGroupEditorImpl::EditBack(bool success, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "%s", VTRYJson::Write(data, false).c_str());
    if (!success) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Failed to edit qva group task id [%d]",
                 m_editor->GetGroupId());
        emit SigEditDone(false);
        return;
    }
    // Success is signalled only after the cache has answered, because the list window rebuilds its
    // table from that cache on the signal that follows.
    VAGroupApi::ReloadThen(m_editor, this, [this] { emit SigEditDone(true); });
}

VAGroupEditor::VAGroupEditor(int id, const QString &name) : m_id(id)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::GRP_WIZARD_SIZE));
    SetTitle(QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::video_analytics_edit_merged_counting), name));
    m_impl = new VAGroupEditorImpl(this);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &VAGroupEditor::SlotCheckClose);
    connect(m_impl, &VAGroupEditorImpl::SigEditDone, this, &VAGroupEditor::SlotEditBack);
}

void VAGroupEditor::InitUi()
{
    m_page = new VAGroupGeneralWizardPage(this);
    AddContent(m_page);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &VAGroupEditor::SlotCheckClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &VAGroupEditor::SlotSave);
}

void VAGroupEditor::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    // m_firstShow is true once the first show has been handled. A later show must not build a
    // second page or overwrite the user's edits with the cached record.
    if (m_firstShow) {
        return;
    }
    m_firstShow = true;
    InitUi();
    // The choices come before the values: UpdateOption empties the task and display fields, so
    // running it after Import would drop what was just loaded.
    m_page->UpdateOption(m_id);
    if (const VAGrpData *groups = VAUtils::GetAppGrpStore(this)) {
        m_page->Import(m_id, groups->GetJson(m_id));
        // Makes the loaded values the unchanged state, so that SlotCheckClose compares later edits
        // with the stored record.
        m_page->CommitChange();
    }
}

void VAGroupEditor::SlotCheckClose()
{
    // Before the first show there is no page and so nothing to lose.
    if (!m_page || !m_page->IsDirty()) {
        close();
        return;
    }
    m_lastMsg = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                          ICON_TYPE_NONE, MSG_BTNS_YES_NO);
    if (m_lastMsg) {
        connect(m_lastMsg.data(), &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}

void VAGroupEditor::SlotSave()
{
    // m_saving drops further clicks while a request is under way, so one edit is not sent twice.
    if (!m_page || m_saving) {
        return;
    }
    if (!m_page->Validate()) {
        // The first invalid field takes the focus and is named in the status line.
        QWidget *field = BorvInvalidField::FirstField(m_page);
        if (field) {
            BorvInvalidField::Reveal(field);
        }
        SlotShowWarning(BorvInvalidField::Message(field), BorvStatusWidget::kStatusShowMs);
        return;
    }
    m_saving = true;
    m_impl->Edit();
    SlotShowStatus(STATUS_SAVING);
}

void VAGroupEditor::SlotEditBack(bool blSuccess)
{
    // Cleared on both outcomes, so that Save works again after a refusal.
    m_saving = false;
    SlotClearStatus();
    if (blSuccess) {
        emit SigEditAndRefreshDone();
        // Closes directly instead of through SlotCheckClose: the page has not been committed since
        // the edit, so the check would ask about changes that are already saved.
        close();
        return;
    }
    m_lastMsg = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                          MSG_BTNS_OK);
}

BorvMsgWidget *VAGroupEditor::GetLastMessage() const
{
    return m_lastMsg.data();
}
