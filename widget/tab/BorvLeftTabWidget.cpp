/*
 * Keeps a column of tab buttons and a stack of pages in step, tied together by position and by a
 * hash from page to button. AddTab fills both sides; the hide, show and switch calls find their
 * button through GetTabBtn, which also accepts a widget nested in a page. SlotChangePage is the
 * one place here that emits SigLeftTabChanged, while SetTabChecked moves the stack directly and
 * stays silent.
 */
#include "widget/tab/BorvLeftTabWidget.h"

#include <QButtonGroup>
#include <QStackedWidget>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/tab/BorvTabButton.h"

BorvLeftTabWidget::BorvLeftTabWidget(QWidget *parent)
    : BorvLeftTabBase(parent, GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LEFT_TAB_WIDGET,
                                                        SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_PANEL_WIDTH))
{
}

BorvTabButton *BorvLeftTabWidget::AddTab(QString iconName, StrTable::StringID textId, QWidget *page)
{
    // Pages are addressed by index, so buttons and pages must be equal in number before another
    // pair is added. A mismatch is only logged with both lists; the tab is still added.
    if (GetBtnCount() != GetTabWidgetContent()->count()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Btn number not equal to page number");
        PrintBtnList();
        PrintPageList();
    }
    BorvTabButton *button = AddTabBtn(iconName, textId);
    m_pageButtons.insert(page, button);
    GetTabWidgetContent()->addWidget(page);
    return button;
}

BorvTabButton *BorvLeftTabWidget::GetTabBtn(QWidget *page) const
{
    if (!page) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "tab for hiding is null");
        return nullptr;
    }
    // The page itself is tried first, then its ancestors, nearest first, up to the page stack. For
    // a label in a group box on page P, the label and the box miss and P's button is returned.
    auto it = m_pageButtons.constFind(page);
    // A widget on a page (a page's own tabs made in it) stands for that page.
    for (QWidget *up = page->parentWidget(); it == m_pageButtons.constEnd() && up && up != GetTabWidgetContent();
         up = up->parentWidget())
        it = m_pageButtons.constFind(up);
    if (it == m_pageButtons.constEnd()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "page for hiding '%p' not found in page -> tab button map",
                 static_cast<void *>(page));
        PrintPageList();
        for (auto entry = m_pageButtons.constBegin(); entry != m_pageButtons.constEnd(); ++entry) {
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "page = '%p' -> btn = '%p'",
                     static_cast<void *>(entry.key()), static_cast<void *>(entry.value()));
        }
        return nullptr;
    }
    return it.value();
}

void BorvLeftTabWidget::HideTab(QWidget *page)
{
    if (BorvTabButton *button = GetTabBtn(page)) {
        button->hide();
    }
}

void BorvLeftTabWidget::ShowTab(QWidget *page)
{
    if (BorvTabButton *button = GetTabBtn(page)) {
        button->show();
    }
}

// Goes through a button click, as if the user had pressed the tab, so a disabled button makes this
// do nothing.
void BorvLeftTabWidget::SwitchTab(QWidget *page)
{
    if (BorvTabButton *button = GetTabBtn(page)) {
        button->click();
    }
}

void BorvLeftTabWidget::SetTabChecked(int index)
{
    // QStackedWidget ignores an index out of range, so the tab checked below is then that of the
    // page already shown.
    GetTabWidgetContent()->setCurrentIndex(index);
    if (BorvTabButton *button = m_pageButtons.value(GetCurrentPage())) {
        button->setChecked(true);
    }
}

void BorvLeftTabWidget::SlotChangePage(int NextPageIdx)
{
    // Choosing the tab that is already open must not report a page change.
    if (NextPageIdx == GetCurrentPageIndex()) {
        return;
    }
    GetTabWidgetContent()->setCurrentIndex(NextPageIdx);
    emit SigLeftTabChanged(NextPageIdx);
}

QString BorvLeftTabWidget::GetHelpIndex()
{
    // The cast gives null both for an empty stack and for a page without help, and either yields
    // an empty string.
    auto *indexable = dynamic_cast<BorvHelpIndexable *>(GetCurrentPage());
    return indexable ? indexable->GetHelpIndex() : QString();
}
