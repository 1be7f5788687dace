#include "widget/window/BorvWizard.h"

#include <QStackedLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvMsgWidget.h"

BorvWizard::BorvWizard() : BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr)
{
    const Skin *skin = GetSkinInstance();
    QWidget *content = GetContent();
    m_bottomBar = new BorvBottomBar(content);
    m_pageContainer = new QWidget(content);
    m_pageContainer->setObjectName(QStringLiteral("WizardPages"));
    m_pageStack = new QStackedLayout(m_pageContainer);
    setMinimumSize(skin->GetSize(SKIN_MODULE::BORV_WIZARD, SKIN_BORV_WIZARD::WIZARD_MIN_SIZE));
    setMaximumSize(skin->GetSize(SKIN_MODULE::BORV_WIZARD, SKIN_BORV_WIZARD::WIZARD_MAX_SIZE));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    m_pageContainer->setMinimumSize(
        skin->GetSize(SKIN_MODULE::BORV_WIZARD, SKIN_BORV_WIZARD::PAGE_WIDGET_MIN_SIZE));
    m_pageContainer->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    QBoxLayout *layout = GetContentLayout();
    layout->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::BORV_WIZARD, SKIN_BORV_WIZARD::PAGE_WIDGET_CONTENT_MARGIN));
    layout->addWidget(m_pageContainer);
    layout->addWidget(m_bottomBar);

    KeepContentWhole();
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &BorvWizard::SlotCheckClose);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_PREVIOUS), &QAbstractButton::clicked, this,
            &BorvWizard::SlotPrevious);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_NEXT), &QAbstractButton::clicked, this, &BorvWizard::SlotNext);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &BorvWizard::SlotFinish);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_FINISH), &QAbstractButton::clicked, this,
            &BorvWizard::SlotFinish);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this,
            &BorvWizard::SlotCheckClose);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this,
            &BorvWizard::SlotCheckClose);
    connect(this, &BorvWizard::SigShowStatus, m_bottomBar, &BorvBottomBar::SlotShowStatus);
    connect(this, &BorvWizard::SigClearStatus, m_bottomBar, [this]() { m_bottomBar->SlotClearStatus(); });
}

void BorvWizard::SetPage(int id, BorvWizardPage *page)
{
    if (!page) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Page is null");
        return;
    }
    connect(page, &BorvWizardPage::SigFieldChanged, this, &BorvWizard::OnFieldChanged, Qt::UniqueConnection);
    m_pageMap.insert(id, m_pageStack->count());
    m_pageStack->addWidget(page);
    page->SetWizard(this);
    // Once the window shows, its layout places the content: sized to its hint here, the content
    // of a page registered late (made a turn after the window came up) would keep that smaller
    // size, since nothing asks the window's layout again, and the page stack would spill over
    // the button bar and take its clicks.
    if (!isVisible()) {
        GetContent()->adjustSize();
    }
    FitToPages();
}

void BorvWizard::FitToPages()
{
    // A page's least size from the skin would hide from the stack what its layout needs (wider
    // fonts at scale 2, longer texts); a page fills its fields when it shows, so this is asked
    // again then. The window follows (KeepContentWhole), past the skin's largest size if need be.
    for (int i = 0; i < m_pageStack->count(); ++i) {
        QWidget *page = m_pageStack->widget(i);
        if (QLayout *fields = page->layout()) {
            page->setMinimumSize(page->minimumSize().expandedTo(fields->totalMinimumSize()));
        }
    }
    // The container's own least size (the skin's) would hide the pages' from the window too.
    m_pageContainer->setMinimumSize(m_pageContainer->minimumSize().expandedTo(m_pageStack->minimumSize()));
    if (m_pageScroll) {
        // As tall as the pages, or as the window placed in the desktop leaves beside the title
        // and the button bar (the whole desktop while the window is not placed yet).
        int least = m_pageContainer->minimumHeight();
        const QRect desktop = GetScreenDesktop();
        if (desktop.isValid() && layout()) {
            layout()->activate();
            int room = desktop.height();
            int chrome = layout()->totalMinimumSize().height() - m_pageScroll->minimumHeight();
            if (isVisible() && parentWidget()) {
                // Laid out: what the window holds besides the pages is known.
                const int top = parentWidget()->mapTo(window(), pos()).y();
                room = qMin(height(), qBound(0, desktop.bottom() + 1 - qMax(top, desktop.top()), desktop.height()));
                chrome = height() - m_pageScroll->height();
            }
            least = qMin(least, qMax(0, room - chrome));
        }
        m_pageScroll->setMinimumSize(m_pageContainer->minimumWidth(), least);
    }
    updateGeometry();
}

void BorvWizard::ScrollPagesWhenShort()
{
    if (m_pageScroll) {
        return;
    }
    QBoxLayout *layout = GetContentLayout();
    const int index = layout->indexOf(m_pageContainer);
    m_pageScroll = new BorvScrollArea(GetContent());
    m_pageScroll->setWidgetResizable(true);
    m_pageScroll->setFrameShape(QFrame::NoFrame);
    m_pageScroll->setSizePolicy(m_pageContainer->sizePolicy());
    layout->removeWidget(m_pageContainer);
    m_pageScroll->setWidget(m_pageContainer);
    layout->insertWidget(index, m_pageScroll);
    FitToPages();
}

void BorvWizard::SetWizardTitle(const QString &title)
{
    SetTitle(title);
}

BorvWizardPage *BorvWizard::CurrentPage() const
{
    return qobject_cast<BorvWizardPage *>(m_pageStack->currentWidget());
}

BorvWizardPage *BorvWizard::GetPage(int id) const
{
    const auto it = m_pageMap.constFind(id);
    return it == m_pageMap.constEnd() ? nullptr
                                      : qobject_cast<BorvWizardPage *>(m_pageStack->widget(it.value()));
}

bool BorvWizard::IsLastPage(BorvWizardPage *page) const
{
    return page && page->NextId() == -1;
}

bool BorvWizard::IsFirstPage(BorvWizardPage *page) const
{
    // An unregistered start id stands for the first page of the stack; asking does not
    // register it.
    return page && m_pageStack->indexOf(page) == m_pageMap.value(m_startId, 0);
}

QVariant BorvWizard::Field(const QString &name, const QVariant &defaultValue) const
{
    return m_fields.value(name, defaultValue);
}

void BorvWizard::OnFieldChanged(QString Field, QVariant Value)
{
    m_fields.insert(Field, Value);
}

void BorvWizard::ClearField()
{
    m_fields.clear();
}

bool BorvWizard::CheckFieldValidInt(const QString &name) const
{
    const QVariant value = m_fields.value(name);
    return !value.isNull() && value.canConvert<int>();
}

bool BorvWizard::CheckFieldValidString(const QString &name) const
{
    const QVariant value = m_fields.value(name);
    return !value.isNull() && value.canConvert<QString>();
}

BorvBaseButton *BorvWizard::GetBottomBarButton(BOTTOM_BUTTON_ID id)
{
    return m_bottomBar->GetButton(id);
}

void BorvWizard::ShowLeftMargin(bool show)
{
    const QMargins margins =
        GetSkinInstance()->GetMargins(SKIN_MODULE::BORV_WIZARD, SKIN_BORV_WIZARD::PAGE_WIDGET_CONTENT_MARGIN);
    if (show) {
        m_bottomBar->SetLeftMargin(0);
        GetContentLayout()->setContentsMargins(margins);
    } else {
        m_bottomBar->SetLeftMargin(margins.left());
        GetContentLayout()->setContentsMargins(0, 0, margins.right(), 0);
    }
}

void BorvWizard::MaskWithStatus(WIDGET_STATUS_ID id)
{
    SlotMask(false);
    m_bottomBar->SlotShowStatus(id);
}

void BorvWizard::UnmaskWithClear()
{
    ClearStatusNow();
    SlotUnmask();
}

void BorvWizard::ClearStatusNow()
{
    m_bottomBar->SlotClearStatus(0);
}

void BorvWizard::CreatePage(int)
{
}

void BorvWizard::UpdateButtonArray()
{
    m_bottomBar->ClearButtons();
    BorvWizardPage *page = CurrentPage();
    if (!page) {
        return;
    }
    const bool last = IsLastPage(page);
    const bool first = IsFirstPage(page);
    // The buttons are made once and reused: every state is set again on every build.
    for (BOTTOM_BUTTON_ID id :
         {BOTTOM_BTN_PREVIOUS, BOTTOM_BTN_NEXT, BOTTOM_BTN_OK, BOTTOM_BTN_FINISH, BOTTOM_BTN_CANCEL}) {
        m_bottomBar->GetButton(id)->setEnabled(true);
    }
    if (!first && !(last && m_blHideBackOnLastPage)) {
        m_bottomBar->AddLeft(BOTTOM_BTN_PREVIOUS);
    }
    m_bottomBar->AddRight(BOTTOM_BTN_CANCEL);
    if (last) {
        m_bottomBar->AddRight(first ? BOTTOM_BTN_OK : BOTTOM_BTN_FINISH);
        if (!first && m_blDisableCancelOnLastPage) {
            m_bottomBar->GetButton(BOTTOM_BTN_CANCEL)->setEnabled(false);
        }
    } else {
        m_bottomBar->AddRight(BOTTOM_BTN_NEXT);
    }
}

void BorvWizard::ShowPageAt(int index)
{
    m_pageStack->setCurrentIndex(index);
    FitToPages();
}

void BorvWizard::showEvent(QShowEvent *event)
{
    BorvBaseWindow::showEvent(event);
    if (!m_pageMap.contains(m_startId)) {
        CreatePage(m_startId);
    }
    if (m_pageStack->count() == 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "No wizard page is added to wizard");
        return;
    }
    adjustSize();
    if (m_history.isEmpty()) {
        m_history.append(m_startId);
        ShowPageAt(m_pageMap.value(m_startId, 0));
        if (BorvWizardPage *page = CurrentPage()) {
            page->InitializePage();
            EnterPage(page);
        }
    }
    UpdateButtonArray();
    FitToPages();
}

void BorvWizard::EnterPage(BorvWizardPage *page)
{
    // The first entry fills the page: what it shows then is no change of the operator's. A
    // page entered again (after Previous) keeps what was typed on it.
    if (!m_entered.contains(page)) {
        page->CommitEntry();
        m_entered.append(page);
    }
}

bool BorvWizard::HoldsChange() const
{
    BorvWizardPage *page = CurrentPage();
    if (page && IsLastPage(page) && !IsFirstPage(page) && m_blDisableCancelOnLastPage) {
        return false;
    }
    bool changed = false;
    for (BorvWizardPage *entered : m_entered) {
        changed = entered->HoldsChange() || changed;
    }
    return changed;
}

void BorvWizard::SlotNext()
{
    BorvWizardPage *page = CurrentPage();
    if (!page) {
        return;
    }
    switch (page->ValidatePage()) {
        case VALIDATE_PASS:
            GoNext();
            break;
        case VALIDATE_INVALID:
            RefuseInvalidPage(page);
            break;
        case VALIDATE_STAY:
        case VALIDATE_PENDING:
            break;
        default:
            ClearStatusNow();
            break;
    }
}

void BorvWizard::RefuseInvalidPage(BorvWizardPage *page)
{
    // The page has just run its checks: the fields it refused say so through "Legal".
    QWidget *field = BorvInvalidField::FirstField(page);
    if (field) {
        BorvInvalidField::Reveal(field);
    }
    m_bottomBar->SlotShowWarning(BorvInvalidField::Message(field), BorvStatusWidget::kStatusShowMs);
}

void BorvWizard::GoNext()
{
    BorvWizardPage *page = CurrentPage();
    // A closed wizard has no history: a late answer of a check started before closing must not
    // move the wizard that starts over.
    if (m_history.isEmpty() || !page) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Go next on a wizard that is not running");
        return;
    }
    const int next = page->NextId();
    if (next == -1) {
        DoFinish();
        return;
    }
    if (!m_pageMap.contains(next)) {
        CreatePage(next);
    }
    if (!m_pageMap.contains(next)) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Next page id '%d' not in the mapping table", next);
        PrintMapping();
        return;
    }
    const int index = m_pageMap.value(next);
    if (!m_pageStack->widget(index)) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Page id '%d' not found at index id '%d'", next, index);
        return;
    }
    ShowPageAt(index);
    m_history.append(next);
    UpdateButtonArray();
    ClearStatusNow();
    if (BorvWizardPage *current = CurrentPage()) {
        current->InitializePage();
        EnterPage(current);
    }
}

void BorvWizard::SlotPrevious()
{
    // On the first page there is nowhere to go back to: the page and the history stay as they
    // are (an emptied history would read as a closed wizard and refuse every later Next).
    if (m_history.size() < 2) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "No previous page index found");
        return;
    }
    ClearStatusNow();
    if (BorvWizardPage *page = CurrentPage()) {
        page->CleanupPage();
    }
    m_history.removeLast();
    ShowPageAt(m_pageMap.value(m_history.last(), 0));
    UpdateButtonArray();
    if (BorvWizardPage *page = CurrentPage()) {
        page->InitializePage();
    }
}

void BorvWizard::SlotFinish()
{
    BorvWizardPage *page = CurrentPage();
    if (!page) {
        return;
    }
    const WIZARD_VALIDATE_RESULT result = page->ValidatePage();
    switch (result) {
        case VALIDATE_PASS:
            ClearStatusNow();
            DoFinish();
            break;
        case VALIDATE_INVALID:
            RefuseInvalidPage(page);
            break;
        case VALIDATE_ERROR_SHOWN:
            ClearStatusNow();
            break;
        case VALIDATE_STAY:
        case VALIDATE_PENDING:
            break;
        default:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Unahandled validate result from validate page [%d]",
                     int(result));
            break;
    }
}

void BorvWizard::SlotCheckClose()
{
    if (!HoldsChange()) {
        SlotClose();
        return;
    }
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE)) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &BorvWizard::SlotClose);
    }
}

void BorvWizard::SlotClose()
{
    m_history.clear();
    m_entered.clear();
    m_fields.clear();
    for (int i = 0; i < m_pageStack->count(); ++i) {
        if (auto *page = qobject_cast<BorvWizardPage *>(m_pageStack->widget(i))) {
            page->AbortPendingCheck();
        }
    }
    // A page that was waiting for its check masked the wizard; the wizard shown again must not
    // start masked.
    UnmaskWithClear();
    close();
}

void BorvWizard::PrintMapping() const
{
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "===== page to layout item mapping =====");
    for (auto it = m_pageMap.constBegin(); it != m_pageMap.constEnd(); ++it) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "(page id, layout item index) = (%d, %d)", it.key(),
                 it.value());
    }
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "===== page to layout item mapping =====");
}
