/*
 * Sets up the task window and runs its save and close steps, while the page manager holds the
 * pages and their values. SlotSave checks the input, masks the window and sends; the manager's
 * SigSaveBack then brings the answer to SlotSaveBack, which unmasks and commits or shows the
 * message. Loading uses the same mask through SigMask and SigUnmask.
 */
#include "apps/timelapse/TimeLapseEditor.h"

#include "apps/timelapse/TimeLapseGeneralPage.h"
#include "apps/timelapse/TimeLapsePageMgr.h"
#include "apps/timelapse/TimeLapseSettingPage.h"
#include "apps/timelapse/TimeLapseStoragePage.h"
#include "skin/Skin.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"

TimeLapseEditor::TimeLapseEditor(BorvAppWindow *app, int taskId) : m_taskId(taskId)
{
    // Closing also deletes the window, so nothing may rely on it after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::TIME_LAPSE, SKIN_TIME_LAPSE::EDITOR_MIN_SIZE));
    SetApp(app);
    const int serverId = app ? app->GetCrvId() : 0;
    BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    SetTitle(StrTable::LoadStr(StrTable::time_lapse_edit_task) + QStringLiteral(" - ") +
             (cache ? cache->GetTaskName(serverId, taskId) : QString()));
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The pages are created under the tab widget's page parent, so m_tabs has to exist first.
    m_mgr = new TimeLapsePageMgr(this, m_tabs->GetPageParent(), serverId, taskId);
    m_tabs->AddTab(m_mgr->GetGeneralPage(), StrTable::LoadStr(StrTable::vtry_common_general));
    m_tabs->AddTab(m_mgr->GetSettingPage(), StrTable::LoadStr(StrTable::vtry_common_setting));
    m_tabs->AddTab(m_mgr->GetStoragePage(), StrTable::LoadStr(StrTable::camera_storage));
    m_tabs->setContentsMargins(8, 10, 8, 0);
    AddContent(m_tabs);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &TimeLapseEditor::SlotSave);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &TimeLapseEditor::SlotClose);
    // The title bar's close button takes the same path as Close, so it asks about unsaved edits
    // too.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &TimeLapseEditor::SlotClose);
    connect(m_mgr, &TimeLapsePageMgr::SigMask, this, [this] {
        SlotShowStatus(STATUS_LOADING);
        SlotMask(false);
    });
    connect(m_mgr, &TimeLapsePageMgr::SigUnmask, this, [this] {
        // The status is cleared before the warning is shown, otherwise the warning would be wiped
        // at once.
        SlotClearStatus();
        if (IsMasking()) {
            SlotUnmask();
        }
        if (!m_mgr->HasTask()) {
            SlotShowWarning(StrTable::LoadStr(StrTable::time_lapse_task_gone));
        }
    });
    connect(m_mgr, &TimeLapsePageMgr::SigSaveBack, this, &TimeLapseEditor::SlotSaveBack);

    // Called after the connections, so that a signal sent during the import already reaches the
    // window.
    m_mgr->ImportAllPage(taskId);
    if (!m_mgr->HasTask()) {
        GetButton(BOTTOM_BTN_SAVE)->setEnabled(false);
        SlotShowWarning(StrTable::LoadStr(StrTable::time_lapse_task_gone));
    } else if (m_mgr->IsOneTimeTask()) {
        m_mgr->ApplyOneTimeUi();
    }
}

void TimeLapseEditor::SlotSave()
{
    // Checked again here because the task can disappear after the window was built.
    if (!m_mgr->HasTask()) {
        return;
    }
    // Validity comes before the unchanged test, so an invalid field is pointed out even when
    // nothing was edited.
    if (!m_mgr->IsLegal()) {
        // The first invalid field, on its own tab, focused and named.
        SlotShowWarning(BorvInvalidField::GoTo(m_tabs), BorvStatusWidget::kStatusShowMs);
        return;
    }
    if (!m_mgr->IsDirty()) {
        SlotShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    SlotShowStatus(STATUS_SAVING);
    SlotMask(false);
    m_mgr->SendSaveWebapi();
}

void TimeLapseEditor::SlotSaveBack(bool blSuccess, const QString &strMsg)
{
    SlotClearStatus();
    if (IsMasking()) {
        SlotUnmask();
    }
    if (blSuccess) {
        // Commit makes the saved values the new baseline, so IsDirty no longer reports them and
        // Close doesn't ask. A failed save skips it, and the edits stay unsaved.
        m_mgr->CommitAllPage();
        SlotShowStatus(STATUS_SUCCESS_APPLIED);
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, strMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void TimeLapseEditor::SlotClose()
{
    // Without a task there is nothing that could be saved, so edits are given up without a
    // question.
    if (!m_mgr->HasTask() || !m_mgr->IsDirty()) {
        close();
        return;
    }
    // The box answers later through its signal: Yes closes the window, and any other answer leaves
    // it open with its edits.
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                                       ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
