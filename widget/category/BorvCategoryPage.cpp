/*
 * Switches one place of a list app between the app's list and the hint for an empty list, and
 * passes paging and tab calls on to the bar or panel the constructor built, if any. m_emptyAsked
 * holds what the app last asked for and m_emptyShown what is in effect; a refused load can make
 * them differ. SetGridWidget has to come before EnablePageless, which hooks the list's scroll bar.
 * From then on a scroll to the end emits SigPagelessLoad, and SlotPagelessLoadDone hides the
 * loading strip again.
 */
#include "widget/category/BorvCategoryPage.h"

#include <QListView>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/category/BorvCategoryTabPanel.h"
#include "widget/label/ListCutNote.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/progress/BorvLoadingWidget.h"

// The tab panel wins when both blTabPanel and blPageBar are set, so at most one of m_tabPanel and
// m_pageBar is non-null; the methods below test the pointer they need.
BorvCategoryPage::BorvCategoryPage(QWidget *parent, bool blTabPanel, bool blPageless, bool blPageBar)
    : QWidget(parent), m_emptyMsgId(StrTable::vtry_common_categ_no_items)
{
    const Skin *skin = GetSkinInstance();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The empty-state hint, the stack's first page, is made when first shown or asked for.
    m_stack = new QStackedLayout();
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    layout->addLayout(m_stack);

    if (blPageless) {
        m_loadingStrip = new QWidget(this);
        m_loadingStrip->hide();
        m_loading = new BorvLoadingWidget(m_loadingStrip);
        m_loading->RetranslateUi();
        const int margin = skin->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::PAGE_PAGELESS_MARGIN);
        auto *strip = new QVBoxLayout(m_loadingStrip);
        strip->setContentsMargins(0, margin, 0, margin);
        strip->setSpacing(0);
        strip->addWidget(m_loading, 0, Qt::AlignCenter);
        layout->addWidget(m_loadingStrip, 0, Qt::AlignHCenter);
    }
    if (blTabPanel) {
        auto *border = new QWidget(this);
        border->setFixedHeight(
            skin->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::PAGE_TAB_PANEL_TOP_PADDING_HEIGHT));
        border->setStyleSheet(QStringLiteral("QWidget{background-color: transparent; border: 1px solid ") +
                              skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORDER_TOP_COLOR) +
                              QStringLiteral("; border-width: 1px 0px 0px 0px;}"));
        layout->addWidget(border);
        m_tabPanel = new BorvCategoryTabPanel(this);
        layout->addWidget(m_tabPanel);
    } else if (blPageBar) {
        m_pageBar = new BorvCategoryPageBar(this);
        layout->addWidget(m_pageBar);
        layout->addSpacing(
            skin->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::PAGE_BAR_PADDING_BOTTOM));
        connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this,
                &BorvCategoryPage::SigPageBtnClicked);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BorvCategoryPage::SetGridWidget(QWidget *widget)
{
    if (!widget) {
        return;
    }
    const int at = m_emptyHint ? 1 : 0;
    if (m_grid) {
        // Read before the removal, since removing the current widget changes the stack's current
        // page. The old widget is only taken out of the stack, not deleted.
        const bool shown = m_stack->currentWidget() == m_grid;
        if (m_listView == m_grid) {
            m_listView = nullptr;
        }
        m_stack->removeWidget(m_grid);
        m_stack->insertWidget(at, widget);
        if (shown) {
            m_stack->setCurrentWidget(widget);
        }
    } else {
        m_stack->insertWidget(at, widget);
    }
    m_grid = widget;
    // While the hint is not made, the list stays hidden in its place.
    if (m_emptyShown && !m_emptyHint) {
        // The first widget put into an empty QStackedLayout becomes its current page, so without
        // this the list would appear with the page although m_emptyShown is set.
        widget->hide();
    }
    if (auto *list = qobject_cast<QListView *>(widget)) {
        m_listView = list;
    }
}

// Answers from m_emptyShown and not from the stack, whose own index for the list is 0 while the
// hint is unmade: a shown list reports 1 either way.
int BorvCategoryPage::GetStackIndex() const
{
    return m_emptyShown ? 0 : 1;
}

void BorvCategoryPage::ShowEmptyStyle(bool empty)
{
    m_emptyAsked = empty;
    // A refused load's note says why the list is empty: the empty list's hint does not stand
    // beside it.
    if (empty && !(m_listRefused && m_grid)) {
        m_emptyShown = true;
        EnsureEmptyHint();
    } else if (m_grid) {
        m_emptyShown = false;
        if (m_emptyHint) {
            m_stack->setCurrentWidget(m_grid);
        } else {
            // The list is the stack's only page and already current, so setCurrentWidget would do
            // nothing; show() undoes the hide() in SetGridWidget.
            m_grid->show();
        }
    }
}

BorvHintPanel *BorvCategoryPage::GetEmptyHint() const
{
    const_cast<BorvCategoryPage *>(this)->EnsureEmptyHint();
    return m_emptyHint;
}

void BorvCategoryPage::EnsureEmptyHint()
{
    if (!m_emptyHint) {
        m_emptyHint = new BorvHintPanel(this);
        m_emptyHint->SetText(EmptyText());
        m_emptyHint->SetIcon(ICON_TYPE_EXCLAMATION);
        m_emptyHint->hide();
        connect(m_emptyHint, &BorvHintPanel::SigLinkActivated, this, &BorvCategoryPage::SigEmptyHintLink);
        if (m_grid && m_stack->currentWidget() == m_grid) {
            // On a page laid out already it takes the list's place before it shows, as the stack
            // would place it only at its next layout.
            m_emptyHint->setGeometry(m_grid->geometry());
        }
        // Inserted ahead of a current list, the hint moves it to index 1 without changing which
        // page shows; the switch below follows only when m_emptyShown is set. GetEmptyHint can
        // therefore make the hint while the list stays visible.
        m_stack->insertWidget(0, m_emptyHint);
    }
    if (m_emptyShown) {
        m_stack->setCurrentWidget(m_emptyHint);
    }
}

// A page that was never told about its list still has m_emptyShown set from construction, so the
// hint is made here at the latest.
void BorvCategoryPage::showEvent(QShowEvent *event)
{
    if (m_emptyShown) {
        EnsureEmptyHint();
    }
    QWidget::showEvent(event);
}

void BorvCategoryPage::SetEmptyStyleMsgId(StrTable::StringID id)
{
    m_emptyMsgId = id;
    if (m_emptyHint) {
        m_emptyHint->SetText(EmptyText());
    }
}

void BorvCategoryPage::SetEmptyText(const QString &text)
{
    m_emptyText = text;
    if (m_emptyHint) {
        m_emptyHint->SetText(EmptyText());
    }
}

QString BorvCategoryPage::EmptyText() const
{
    return m_emptyText.isEmpty() ? StrTable::LoadStr(m_emptyMsgId) : m_emptyText;
}

void BorvCategoryPage::ShowListCut(const ListReplyCut &cut, int shown)
{
    // Once there is a note, a whole reply has to go through as well: it updates the note and
    // clears m_listRefused.
    if (cut.IsWhole() && !m_cutNote) {
        return;
    }
    if (!m_cutNote) {
        m_cutNote = new ListCutNote(this);
        static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_cutNote);
    }
    m_cutShown = shown;
    m_cutNote->Show(cut, shown);
    const bool refused = cut.GetState() == ListReplyCut::Refused;
    // Example with a list set: the app asked for the hint, then a load is refused, and
    // ShowEmptyStyle(true) now shows the list. At the next whole reply m_emptyAsked is still true
    // and the hint returns without a new request.
    if (refused != m_listRefused) {
        m_listRefused = refused;
        ShowEmptyStyle(m_emptyAsked);
    }
}

void BorvCategoryPage::SetPageSize(int size)
{
    if (m_pageBar) {
        m_pageBar->SetPageSize(size);
    }
}

void BorvCategoryPage::SetCurrentPage(int page)
{
    if (m_pageBar) {
        m_pageBar->SetCurrentPage(page);
    }
}

void BorvCategoryPage::UpdatePageCount(int total)
{
    if (m_pageBar) {
        m_pageBar->UpdatePageCount(total);
    }
}

int BorvCategoryPage::GetCurrentPage() const
{
    return m_pageBar ? m_pageBar->GetCurrentPage() : 0;
}

void BorvCategoryPage::SetButtonBarVisible(bool visible)
{
    if (m_pageBar) {
        m_pageBar->SetLeftPartVisible(visible);
    }
}

// Works only after SetGridWidget was given a QListView; before that even the page buttons keep
// their state. The connection belongs to this list's scroll bar, so a list set later needs its own
// call.
void BorvCategoryPage::EnablePageless(bool enable)
{
    if (!m_listView) {
        return;
    }
    if (m_pageBar) {
        m_pageBar->SetLeftPartVisible(!enable);
    }
    QScrollBar *bar = m_listView->verticalScrollBar();
    if (enable) {
        // UniqueConnection keeps a repeated enable from connecting twice, which would emit
        // SigPagelessLoad twice for one scroll to the end.
        connect(bar, &QScrollBar::valueChanged, this, &BorvCategoryPage::SlotScrollChanged,
                Qt::UniqueConnection);
    } else {
        disconnect(bar, &QScrollBar::valueChanged, this, &BorvCategoryPage::SlotScrollChanged);
    }
}

void BorvCategoryPage::SetPglLoadingVisible(bool visible)
{
    if (m_loadingStrip) {
        m_loadingStrip->setVisible(visible);
    }
}

void BorvCategoryPage::SlotPagelessLoadDone()
{
    SetPglLoadingVisible(false);
}

void BorvCategoryPage::SlotScrollChanged(int ScrollValue)
{
    if (!m_listView || !m_pageBar || !m_listView->model()) {
        return;
    }
    // With 100 rows of 250 the end of the scroll range asks for more; with 250 of 250 it does not.
    // A page without a page bar has no total to compare and never asks.
    if (m_listView->model()->rowCount() == m_pageBar->GetTotalCount()) {
        return;
    }
    // A list that fits its view has a maximum of 0; the test for a positive value keeps it from
    // asking.
    if (ScrollValue > 0 && ScrollValue == m_listView->verticalScrollBar()->maximum()) {
        SetPglLoadingVisible(true);
        emit SigPagelessLoad();
    }
}

bool BorvCategoryPage::HasTabPanel(const char *call) const
{
    if (!m_tabPanel) {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_WARNING, "%s on a page without tab panel", call);
        return false;
    }
    return true;
}

// Null on a page without a tab panel, and no log line is written for it, so the caller has to
// check the result.
QWidget *BorvCategoryPage::CreateTab(int stringId)
{
    return m_tabPanel ? m_tabPanel->CreateTab(stringId) : nullptr;
}

void BorvCategoryPage::AddContentToTab(QWidget *widget, int stringId)
{
    if (m_tabPanel) {
        m_tabPanel->AddContentToTab(widget, stringId);
    }
}

void BorvCategoryPage::SetTabHeight(int height)
{
    if (HasTabPanel("SetTabHeight")) {
        m_tabPanel->SetTabHeight(height);
    }
}

void BorvCategoryPage::SetTabCollapse(bool collapse)
{
    if (HasTabPanel("SetTabCollapse")) {
        m_tabPanel->SetTabCollapse(collapse);
    }
}

void BorvCategoryPage::ShowTabEmptyStyle(bool empty)
{
    if (HasTabPanel("ShowTabEmptyStyle")) {
        m_tabPanel->ShowEmptyStyle(empty);
    }
}

void BorvCategoryPage::RestoreTabCollapsed()
{
    if (HasTabPanel("RestoreTabCollapsed")) {
        m_tabPanel->RestoreTabCollapsed();
    }
}

void BorvCategoryPage::RetranslateUi()
{
    if (m_pageBar) {
        m_pageBar->Update();
        m_pageBar->SetButtonToolTip();
    }
    if (m_tabPanel) {
        m_tabPanel->RetranslateUi();
    }
    if (m_loading) {
        m_loading->RetranslateUi();
    }
    // Text given by SetEmptyText comes back unchanged here; only the message behind m_emptyMsgId
    // is looked up again.
    if (m_emptyHint) {
        m_emptyHint->SetText(EmptyText());
    }
    if (m_cutNote) {
        m_cutNote->Show(m_cutNote->GetCut(), m_cutShown);
    }
}
