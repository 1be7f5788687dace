/*
 * Decides whether a press on a left tab may leave the current group of pages. HandleChangePage
 * returns true to hold the change back and false to let it go ahead. When it raises the question,
 * it stores the target index and the group asked about, and the two message box slots finish the
 * job later: Yes checks the requested button, changes the page and reverts the stored group, while
 * No forgets both. The pending pair therefore has meaning only between the question and its
 * answer.
 */
#include "widget/tab/BorvGroupedLeftTabWidget.h"

#include <QStackedWidget>

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/mixin/BorvGroupable.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

BorvGroupedLeftTabWidget::BorvGroupedLeftTabWidget(BorvGroupable *groupable, QWidget *parent)
    : BorvLeftTabWidget(parent), m_groupable(groupable)
{
    if (!groupable) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "grouped left tab widget get null groupable");
    }
}

bool BorvGroupedLeftTabWidget::HandleChangePage(int NextPageIdx)
{
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "NextPageIdx = '%d'", NextPageIdx);
    if (!m_groupable) {
        return BorvLeftTabWidget::HandleChangePage(NextPageIdx);
    }
    // The lock is tested before the groups are compared, so a locked page holds back even a move
    // within its own group.
    if (RefuseLockedPage()) {
        return true;
    }
    QWidget *current = GetCurrentPage();
    m_nextPage = GetTabWidgetContent()->widget(NextPageIdx);
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Change page [%d] to [%d]", GetCurrentPageIndex(), NextPageIdx);
    if (m_groupable->IsSameGroup(current, m_nextPage)) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Page [%d] [%d] is same group", GetCurrentPageIndex(),
                 NextPageIdx);
        return false;
    }
    m_groupRevertable = m_groupable->GetGroupRevertable(current);
    if (!m_groupRevertable) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Group revertable gotten is null");
        return false;
    }
    if (!m_groupRevertable->IsDirty()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Group is not dirty");
        return false;
    }
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Group is dirty");
    m_pendingIndex = NextPageIdx;
    // Kept apart from m_groupRevertable, which IsCurrentGroupDirty and RevertCurrentGroup
    // overwrite if they are called while the question is open.
    m_pendingRevertable = m_groupRevertable;
    BorvMsgWidget *box = GetDirtyMsgBox();
    // The cast can cross from the groupable side of the owner to its window side. An owner that is
    // not a BorvBaseWindow gives null, and the window is then looked up from this widget.
    BorvBaseWindow *masked = dynamic_cast<BorvBaseWindow *>(m_groupable);
    if (!masked) {
        masked = GetBaseWindow(this);
    }
    if (masked) {
        box->ShowAsModalWindow(masked);
    } else {
        // Nothing to be modal over: the question is shown above the screen mask, so that it can
        // still be answered.
        box->SetWindowFlag(WINDOW_FLAG_SCREEN_MASK, true);
        box->SetParam(ICON_TYPE_QUESTION, MSG_BTNS_YES_NO,
                      StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                      SCREEN_MASK_PRIORITY_FEATURE);
        box->Show(nullptr);
    }
    return true;
}

bool BorvGroupedLeftTabWidget::IsCurrentGroupDirty()
{
    m_groupRevertable = m_groupable ? m_groupable->GetGroupRevertable(GetCurrentPage()) : nullptr;
    return m_groupRevertable && m_groupRevertable->IsDirty();
}

bool BorvGroupedLeftTabWidget::IsAnyGroupDirty()
{
    // Pages can share a group, so the groups already asked are remembered: with pages 0 and 1 in
    // one group and page 2 in another, IsDirty runs at most twice.
    QList<BorvRevertable *> asked;
    for (QWidget *page : GetPageList()) {
        BorvTabButton *button = GetTabBtn(page);
        BorvRevertable *group = m_groupable ? m_groupable->GetGroupRevertable(page)
                                            : dynamic_cast<BorvRevertable *>(page);
        // isVisibleTo tells whether the tab would show if this widget were shown, so a tab hidden
        // on its own is skipped, while a hidden window does not make every tab look hidden.
        if (!group || (button && !button->isVisibleTo(this)) || asked.contains(group)) {
            continue;
        }
        asked.append(group);
        if (group->IsDirty()) {
            return true;
        }
    }
    return false;
}

void BorvGroupedLeftTabWidget::RevertCurrentGroup()
{
    m_groupRevertable = m_groupable ? m_groupable->GetGroupRevertable(GetCurrentPage()) : nullptr;
    if (m_groupRevertable) {
        m_groupRevertable->Revert();
    }
}

BorvMsgWidget *BorvGroupedLeftTabWidget::GetDirtyMsgBox()
{
    // The QPointer reads null once the box has been deleted, and a new one is then built.
    // Otherwise the same box is reused, which keeps each signal connected once.
    if (!m_box) {
        m_box = new BorvMsgWidget(this);
        m_box->SetParam(ICON_TYPE_QUESTION, MSG_BTNS_YES_NO,
                        StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                        SCREEN_MASK_PRIORITY_NONE);
        connect(m_box, &BorvMsgWidget::SigYesClicked, this, &BorvGroupedLeftTabWidget::SlotMsgBoxAccept);
        connect(m_box, &BorvMsgWidget::SigNoClicked, this, &BorvGroupedLeftTabWidget::SlotMsgBoxDecline);
    }
    return m_box;
}

void BorvGroupedLeftTabWidget::SlotMsgBoxAccept()
{
    if (m_box) {
        m_box->close();
    }
    // Both values are taken and cleared before the page changes, so code that runs from
    // SlotChangePage finds no pending question.
    const int next = m_pendingIndex;
    BorvRevertable *left = m_pendingRevertable;
    m_pendingIndex = -1;
    m_pendingRevertable = nullptr;
    if (QWidget *page = GetTabWidgetContent()->widget(next)) {
        if (BorvTabButton *button = GetTabBtn(page)) {
            button->setChecked(true);
        }
    }
    SlotChangePage(next);
    // Reverted through the pointer saved with the question, because asking for the group of the
    // current page could by now name the group just entered.
    if (left) {
        left->Revert();
    }
}

void BorvGroupedLeftTabWidget::SlotMsgBoxDecline()
{
    if (m_box) {
        m_box->close();
    }
    m_pendingIndex = -1;
    m_pendingRevertable = nullptr;
}
