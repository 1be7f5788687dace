/*
 * Runs a QTabWidget whose user switches can be held back, and treats its pages as one unit. The
 * event filter on the tab bar and the two checked switch calls ask HandleTabSwitch first; when
 * that puts up a question, the switch is finished later by SlotConfirmLostChange. A list of
 * revertables, kept parallel to the tabs by tabInserted and tabRemoved, serves the unit calls and
 * the dirty check. The arrow is a child laid over the tab bar and is placed again whenever the
 * current tab, the scroll position or the size changes.
 */
#include "widget/tab/BorvTabWidget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>

#include "skin/Skin.h"
#include "widget/Repolish.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/tab/BorvLazyTabPage.h"
#include "widget/tab/BorvTabBar.h"
#include "widget/window/BorvMsgWidget.h"

BorvTabWidget::BorvTabWidget(QWidget *parent) : QTabWidget(parent)
{
    m_arrow = new QLabel(this);
    m_arrow->setObjectName(QStringLiteral("TabwidgetArrow"));
    m_arrow->setFixedSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::BORV_TAB_WIDGET, SKIN_BORV_TAB_WIDGET::ARROW_SIZE));
    // Needs m_arrow, so it must come after the label is made.
    SetShowPane(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFocusPolicy(Qt::NoFocus);
    auto *bar = new BorvTabBar(this);
    setTabBar(bar);
    // The filter sees a press before the bar does, which is what lets eventFilter stop a switch
    // before it happens.
    bar->installEventFilter(this);
    connect(bar, &BorvTabBar::SigScrollBtnClicked, this, &BorvTabWidget::SlotScrollBtnClicked);
    // Looked up while there are no pages yet, so the stack found is QTabWidget's own and not one
    // inside a page.
    m_pageStack = findChild<QStackedWidget *>();
    connect(this, &QTabWidget::currentChanged, this, &BorvTabWidget::SlotIndexChanged);
}

// Never returns null: pages that are not revertable, and a null page, share the one m_noDirty
// member. The loops over m_revertables can therefore call each entry unchecked. The entries are
// not owned.
BorvRevertable *BorvTabWidget::RevertableOf(QWidget *page)
{
    auto *revertable = dynamic_cast<BorvRevertable *>(page);
    return revertable ? revertable : &m_noDirty;
}

QWidget *BorvTabWidget::GetPageParent() const
{
    // QTabWidget's page stack, which it names so; the tab widget itself when it cannot be found.
    auto *stack =
        findChild<QStackedWidget *>(QStringLiteral("qt_tabwidget_stackedwidget"), Qt::FindDirectChildrenOnly);
    return stack ? static_cast<QWidget *>(stack) : const_cast<BorvTabWidget *>(this);
}

int BorvTabWidget::AddTab(QWidget *page, const QString &title, const QString &key)
{
    return InsertTab(-1, page, title, key);
}

int BorvTabWidget::InsertTab(int index, QWidget *page, const QString &title, const QString &key)
{
    if (!page) {
        return -1;
    }
    if (!key.isEmpty()) {
        // Entered before the tab exists, because inserting the first tab makes it current and a
        // listener may already look up the key. A key used again then points to the newer page.
        m_keyedPages.insert(key, page);
    }
    // The revertable entry is added by tabInserted, at the position the tab really takes.
    return insertTab(index, page, title);
}

int BorvTabWidget::AddLazyTab(const std::function<QWidget *(QWidget *parent)> &build, const QString &title,
                              const QString &key)
{
    return InsertTab(-1, new BorvLazyTabPage(build, GetPageParent()), title, key);
}

QWidget *BorvTabWidget::GetPage(int index)
{
    QWidget *page = widget(index);
    auto *lazy = qobject_cast<BorvLazyTabPage *>(page);
    return lazy ? lazy->GetPage() : page;
}

void BorvTabWidget::tabInserted(int index)
{
    // Clamped to the list: with three entries, index 1 goes between the first and second, 5 goes
    // to the end, and a negative one to the front.
    const auto position = std::min<size_t>(size_t(std::max(index, 0)), m_revertables.size());
    m_revertables.insert(m_revertables.begin() + position, RevertableOf(widget(index)));
    QTabWidget::tabInserted(index);
}

void BorvTabWidget::tabRemoved(int index)
{
    if (index >= 0 && size_t(index) < m_revertables.size()) {
        // Drops the entry by position without calling into it, since its page may be the reason
        // the tab is going.
        m_revertables.erase(m_revertables.begin() + index);
    }
    QTabWidget::tabRemoved(index);
}

void BorvTabWidget::RemoveTab(int index)
{
    // The keys are cleared first because the page can no longer be found by index once the tab is
    // removed. The whole map is walked, as several keys may name one page. removeTab does not
    // delete the page.
    if (QWidget *page = widget(index)) {
        for (auto it = m_keyedPages.begin(); it != m_keyedPages.end();) {
            it = (it.value() == page) ? m_keyedPages.erase(it) : std::next(it);
        }
    }
    removeTab(index);
}

BorvRevertable *BorvTabWidget::GetPageRevertable(int index) const
{
    return (index >= 0 && size_t(index) < m_revertables.size()) ? m_revertables[size_t(index)] : nullptr;
}

void BorvTabWidget::SwitchTabByJSClassName(const QString &key)
{
    QWidget *page = m_keyedPages.value(key);
    const int index = page ? indexOf(page) : -1;
    // An unknown key gives index -1 and nothing happens. The enabled test comes before
    // HandleTabSwitch, so no question is asked for a tab that cannot be opened.
    if (index < 0 || !isTabEnabled(index) || HandleTabSwitch(index)) {
        return;
    }
    setCurrentIndex(index);
}

int BorvTabWidget::IndexOfPage(QWidget *page) const
{
    if (!page) {
        return -1;
    }
    const int index = indexOf(page);
    if (index >= 0) {
        return index;
    }
    // A page built into the stand-in of a lazy tab.
    for (int tab = 0; tab < count(); ++tab) {
        auto *lazy = qobject_cast<BorvLazyTabPage *>(widget(tab));
        if (lazy && lazy->GetBuiltPage() == page) {
            return tab;
        }
    }
    return -1;
}

void BorvTabWidget::SetCurrentWidget(QWidget *page)
{
    const int index = IndexOfPage(page);
    if (index < 0 || HandleTabSwitch(index)) {
        return;
    }
    setCurrentIndex(index);
}

void BorvTabWidget::EnableDirtyCheck(bool enable)
{
    m_dirtyCheck = enable;
}

void BorvTabWidget::SetShowPane(bool show)
{
    m_showPane = show;
    m_arrow->setVisible(show);
    // ShowPane can be matched by style sheet selectors, which are not evaluated again when a
    // property changes.
    RepolishIfPolished(this);
}

int BorvTabWidget::heightForWidth(int width) const
{
    const int base = QTabWidget::heightForWidth(width);
    // What lies around the pages is known only once the widget is shown and laid out.
    if (!m_pageStack || !m_pageStack->hasHeightForWidth() || !isVisible() || !m_pageStack->isVisible()) {
        return base;
    }
    // The surroundings are measured from the present layout. If the widget is 400 x 300 and its
    // stack 380 x 260, 40 px lie around the pages in height and 20 in width; for width 500 the
    // stack is asked at 480, and an answer of 310 gives 350 unless the base height is larger.
    const int around = height() - m_pageStack->height();
    const int page = m_pageStack->heightForWidth(width - (this->width() - m_pageStack->width()));
    return page < 0 ? base : qMax(base, around + page);
}

void BorvTabWidget::Reset()
{
    for (BorvRevertable *entry : m_revertables) {
        entry->Reset();
    }
}

void BorvTabWidget::Revert()
{
    for (BorvRevertable *entry : m_revertables) {
        entry->Revert();
    }
}

bool BorvTabWidget::IsDirty()
{
    // Stops at the first dirty page, so later pages may not be asked.
    for (BorvRevertable *entry : m_revertables) {
        if (entry->IsDirty()) {
            return true;
        }
    }
    return false;
}

bool BorvTabWidget::IsDefault()
{
    return true;
}

void BorvTabWidget::CommitChange()
{
    for (BorvRevertable *entry : m_revertables) {
        entry->CommitChange();
    }
}

bool BorvTabWidget::IsLocked()
{
    // A nested tab widget answers for its own current page, and so on down.
    auto *lockable = dynamic_cast<BorvLockable *>(currentWidget());
    return lockable && lockable->IsLocked();
}

QString BorvTabWidget::GetHelpIndex()
{
    auto *indexable = dynamic_cast<BorvHelpIndexable *>(currentWidget());
    return indexable ? indexable->GetHelpIndex() : QString();
}

// True tells the caller to leave the current tab alone, either for good or until the question is
// answered. The lock is tested first and holds even when the dirty check is off.
bool BorvTabWidget::HandleTabSwitch(int targetIndex)
{
    if (IsLocked()) {
        BorvInvalidField::ShowStatus(this, BorvInvalidField::GoToCurrent(currentWidget()));
        return true;
    }
    if (!m_dirtyCheck) {
        return false;
    }
    BorvRevertable *current = GetPageRevertable(currentIndex());
    if (!current || !current->IsDirty()) {
        return false;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (box) {
        // The target travels with the box, because this call returns before the user has answered.
        box->SetCustomData(targetIndex);
        connect(box, &BorvMsgWidget::SigYesClicked, this, &BorvTabWidget::SlotConfirmLostChange);
    }
    return true;
}

void BorvTabWidget::SlotConfirmLostChange()
{
    auto *box = qobject_cast<BorvMsgWidget *>(sender());
    if (!box) {
        return;
    }
    // Reverting has to precede the switch, while currentIndex still names the page being left. The
    // switch then goes straight to setCurrentIndex, since the user has already agreed.
    if (BorvRevertable *current = GetPageRevertable(currentIndex())) {
        current->Revert();
    }
    setCurrentIndex(box->GetCustomData().toInt());
}

bool BorvTabWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != tabBar() || event->type() != QEvent::MouseButtonPress) {
        return QTabWidget::eventFilter(watched, event);
    }
    auto *press = static_cast<QMouseEvent *>(event);
    const int index = tabBar()->tabAt(press->pos());
    // Sent for each press on the bar with any button; the index is -1 when the press is beside the
    // tabs.
    emit SigClickTabButton(int(press->button()), index);
    // A disabled tab is ignored by the tab bar itself: asking about leaving for it would let a
    // Yes switch to a tab the user cannot choose.
    if (press->button() != Qt::LeftButton || index < 0 || index == currentIndex() || !isTabEnabled(index)) {
        return false;
    }
    // Sent before the check, so a listener also hears of switches that are then held back.
    emit SigBeforeTabChange(currentWidget(), widget(index));
    // Returning true swallows the press, and the tab bar never gets to change the tab.
    return HandleTabSwitch(index);
}

void BorvTabWidget::SlotIndexChanged(int Index)
{
    SetTabArrowGeometry(Index);
}

void BorvTabWidget::SlotScrollBtnClicked()
{
    // Scrolling moves the current tab along the bar without changing the index, so currentChanged
    // does not cover it.
    SetTabArrowGeometry(currentIndex());
}

void BorvTabWidget::resizeEvent(QResizeEvent *event)
{
    QTabWidget::resizeEvent(event);
    // The resize that comes with the first show arrives before the tab bar has its own size:
    // asking it for a tab's place then lays all tabs out once more for nothing. showEvent
    // places the arrow once the bar is laid out.
    if (isVisible()) {
        SetTabArrowGeometry(currentIndex());
    }
}

void BorvTabWidget::showEvent(QShowEvent *event)
{
    QTabWidget::showEvent(event);
    SetTabArrowGeometry(currentIndex());
}

void BorvTabWidget::SetTabArrowGeometry(int index)
{
    // No current tab, as when the last one was removed, leaves nothing to point at.
    if (index < 0) {
        m_arrow->hide();
        return;
    }
    // The tab's rectangle is in the bar's coordinates, while the arrow is a child of the tab
    // widget and needs the bar's offset added.
    const QRect r = tabBar()->tabRect(index).translated(tabBar()->mapTo(this, QPoint(0, 0)));
    const int padding = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_TAB_WIDGET,
                                                  SKIN_BORV_TAB_WIDGET::TAB_ARROW_PADDING_HEIGHT);
    // Centres the arrow on the tab: left 100, width 80 and an arrow 10 wide give x 135. QRect's
    // bottom is top + height - 1, so a tab 30 high at 0 has bottom 29, and with padding 2 and
    // arrow height 10 y is 29 - 2 - 5 + 1 = 23.
    const int x = r.left() + (r.width() - m_arrow->width()) / 2;
    const int y = r.bottom() - padding - m_arrow->height() / 2 + 1;
    m_arrow->move(x, y);
    // The arrow overlaps its siblings, the bar and the page stack, and would be hidden behind them
    // if it were not on top.
    m_arrow->raise();
    if (m_arrow->isHidden()) {
        m_arrow->show();
    }
}
