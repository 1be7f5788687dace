/*
 * Rebuilds the bottom bar to suit the page being shown. Its Apply click runs the base wizard's
 * finish, and its Save click is passed on as SigSave. The apply page's id, supplied through
 * SlotSetApplyPageId, decides the first branch of the rebuild.
 */
#include "apps/videoanalytics/BorvApplyWizard.h"

#include <QAbstractButton>

#include "widget/button/BorvBaseButton.h"

BorvApplyWizard::BorvApplyWizard()
{
    // Close keeps the frame's one connection (its close check): one click, one close handling.
    connect(GetBottomBar()->GetButton(BOTTOM_BTN_APPLY), &QAbstractButton::clicked, this, &BorvApplyWizard::SlotApply);
    connect(GetBottomBar()->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &BorvApplyWizard::SigSave);
}

void BorvApplyWizard::SlotSetApplyPageId(int ApplyPageId)
{
    m_applyPageId = ApplyPageId;
}

bool BorvApplyWizard::IsCurApplyPage() const
{
    const QList<int> history = GetHistory();
    // -1 means that no apply page has been set, so it never matches. With apply id 4, the history
    // 1, 4 gives true and the history 1 alone gives false.
    return m_applyPageId != -1 && !history.isEmpty() && history.last() == m_applyPageId;
}

void BorvApplyWizard::SlotApply()
{
    SlotFinish();
}

void BorvApplyWizard::UpdateButtonArray()
{
    BorvBottomBar *bar = GetBottomBar();
    bar->ClearButtons();
    BorvWizardPage *page = CurrentPage();
    // With no current page the bar stays empty, since it has already been cleared.
    if (!page) {
        return;
    }
    // The buttons are made once and reused: every state is set again on every build.
    for (BOTTOM_BUTTON_ID id : {BOTTOM_BTN_PREVIOUS, BOTTOM_BTN_NEXT, BOTTOM_BTN_CANCEL, BOTTOM_BTN_APPLY,
                                BOTTOM_BTN_CLOSE, BOTTOM_BTN_SAVE}) {
        bar->GetButton(id)->setEnabled(true);
    }
    if (IsCurApplyPage()) {
        bar->AddLeft(BOTTOM_BTN_PREVIOUS);
        bar->AddRight(BOTTOM_BTN_CANCEL);
        bar->AddRight(BOTTOM_BTN_APPLY);
    } else if (IsFirstPage(page)) {
        bar->AddRight(BOTTOM_BTN_CANCEL);
        bar->AddRight(BOTTOM_BTN_NEXT);
    } else if (IsLastPage(page)) {
        bar->AddRight(BOTTOM_BTN_CLOSE);
        bar->AddRight(BOTTOM_BTN_SAVE);
    } else {
        bar->AddLeft(BOTTOM_BTN_PREVIOUS);
        bar->AddRight(BOTTOM_BTN_CANCEL);
        bar->AddRight(BOTTOM_BTN_NEXT);
    }
}
