/*
 * Builds the tab column, the page stack and the bottom bar, and guards page changes made with the
 * mouse. A BorvListener on each button reports a press to SlotTabButtonClicked, which finds the
 * button's id and asks HandleChangePage; a true answer makes the listener intercept the event. A
 * press let through ends in the button group's click signal, which calls the derived class's
 * SlotChangePage. If unsaved changes raise a question, the press is stopped and
 * SlotConfirmLostChange makes the change after a Yes. Revertable members are looked up by page
 * index, so they must be added in page order.
 */
#include "widget/tab/BorvLeftTabBase.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/mixin/BorvListener.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

namespace BorvLeftTabBaseFile {

// Room the column keeps beside a tab's text besides its paddings.
constexpr int kTextSlack = 30;

// The page area: a stack of pages that can be sized by the one shown.
class PageStack : public QStackedWidget
{
public:
    explicit PageStack(QWidget *parent) : QStackedWidget(parent)
    {
        // When the hint follows the shown page, it changes with each page, and the surrounding
        // layout must be told to ask again. In the default mode the hint does not depend on the
        // current page.
        connect(this, &QStackedWidget::currentChanged, this, [this]() {
            if (byShownPage)
                updateGeometry();
        });
    }

    QSize sizeHint() const override
    {
        QWidget *shown = currentWidget();
        if (!byShownPage || !shown)
            return QStackedWidget::sizeHint();
        // The preferred size is first raised to the page's least size, then held between the
        // minimum and maximum set on the page.
        return Bounded(shown, shown->sizeHint().expandedTo(MinimumOf(shown)));
    }

    QSize minimumSizeHint() const override
    {
        QWidget *shown = currentWidget();
        if (!byShownPage || !shown)
            return QStackedWidget::minimumSizeHint();
        return Bounded(shown, MinimumOf(shown));
    }

    // While false, the hints are those of QStackedWidget, which take every page into account.
    // Whoever changes it must also call updateGeometry, as SetSizedByShownPage does.
    bool byShownPage = false;

private:
    // A page's least size as a layout takes it: its own minimum where set, else its hint.
    static QSize MinimumOf(const QWidget *page)
    {
        // A widget without a layout can report an invalid hint of -1 by -1, so it is raised to
        // zero first. A minimum set on the page then replaces the hint on its axis alone: a hint
        // of 200 by 100 with a set minimum of 300 by 0 gives 300 by 100.
        QSize least = page->minimumSizeHint().expandedTo(QSize(0, 0));
        const QSize given = page->minimumSize();
        if (given.width() > 0)
            least.setWidth(given.width());
        if (given.height() > 0)
            least.setHeight(given.height());
        // An Ignored policy means the hint must not count on that axis, so the set minimum is used
        // even when it is zero: the hint of 200 by 100 with no minimum set and an ignored width
        // gives 0 by 100.
        const QSizePolicy policy = page->sizePolicy();
        if (policy.horizontalPolicy() == QSizePolicy::Ignored)
            least.setWidth(given.width());
        if (policy.verticalPolicy() == QSizePolicy::Ignored)
            least.setHeight(given.height());
        return least;
    }

    static QSize Bounded(const QWidget *page, const QSize &size)
    {
        return size.boundedTo(page->maximumSize()).expandedTo(page->minimumSize());
    }
};

}  // namespace BorvLeftTabBaseFile

BorvLeftTabBase::BorvLeftTabBase(QWidget *parent, int tabBarWidth)
    : QWidget(parent), m_tabBarWidth(tabBarWidth)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    Skin *skin = GetSkinInstance();

    auto *scroll = new BorvScrollArea(this, true);
    scroll->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    scroll->setFixedWidth(tabBarWidth);
    auto *content = new QWidget();
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    content->setFixedWidth(tabBarWidth);
    auto *layers = new QStackedLayout(content);
    // StackAll keeps both layers visible in the same rectangle, so the shadow runs behind the
    // buttons instead of taking width from them.
    layers->setStackingMode(QStackedLayout::StackAll);
    layers->setContentsMargins(0, 0, 0, 0);
    layers->setSpacing(0);

    auto *shadowLayer = new QWidget(content);
    shadowLayer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    shadowLayer->setFixedWidth(tabBarWidth);
    // The shadow layer covers the same area as the buttons, so it must not take their mouse
    // events.
    shadowLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *shadowRow = new QHBoxLayout(shadowLayer);
    shadowRow->setContentsMargins(0, 0, 0, 0);
    shadowRow->setSpacing(0);
    // The stretch pushes the strip to the right edge, next to the pages.
    shadowRow->addStretch();
    auto *strip = new QWidget(shadowLayer);
    strip->setFixedWidth(4);
    strip->setStyleSheet(QStringLiteral("QWidget{background: transparent url(") +
                         skin->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::SHADOW_LEFT) +
                         QStringLiteral("); background-repeat: repeat-y; background-position: right;}"));
    shadowRow->addWidget(strip);

    m_column = new QWidget(content);
    m_column->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_column->setFixedWidth(tabBarWidth);
    m_column->setFocusPolicy(Qt::NoFocus);
    m_column->setStyleSheet(BorvTabButton::ColumnStyleSheet());
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_columnLayout->setSpacing(0);
    m_columnLayout->setAlignment(Qt::AlignTop);
    layers->addWidget(shadowLayer);
    layers->addWidget(m_column);
    // The buttons lie above the shadow.
    m_column->raise();
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);

    m_group = new QButtonGroup(this);
    // The slot is pure virtual here, so the derived class decides what a click does. Only clicks
    // arrive this way: setChecked emits no buttonClicked, so code that checks a button must call
    // SlotChangePage itself.
    connect(m_group, QOverload<int>::of(&QButtonGroup::buttonClicked), this,
            &BorvLeftTabBase::SlotChangePage);

    m_stack = new BorvLeftTabBaseFile::PageStack(this);
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_bottomBar = new BorvBottomBar(this);
    auto *pageColumn = new QVBoxLayout();
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    pageColumn->addWidget(m_stack);
    pageColumn->addWidget(m_bottomBar);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll);
    layout->addSpacing(skin->GetInt(SKIN_MODULE::BORV_LEFT_TAB_WIDGET,
                                    SKIN_BORV_LEFT_TAB_WIDGET::LEFT_TAB_SHADOW_CONTECT_SPACING));
    layout->addLayout(pageColumn);
}

void BorvLeftTabBase::SetSizedByShownPage(bool byShownPage)
{
    // The cast holds because the constructor puts a PageStack into m_stack and nothing assigns it
    // again.
    auto *stack = static_cast<BorvLeftTabBaseFile::PageStack *>(m_stack);
    if (stack->byShownPage == byShownPage)
        return;
    stack->byShownPage = byShownPage;
    stack->updateGeometry();
}

BorvTabButton *BorvLeftTabBase::AddTabBtn(QString iconName, StrTable::StringID textId)
{
    // Ids follow the order of adding: 0, 1, 2 and so on. The count is taken before the button is
    // created, because the new button is a child of the column and would be counted too.
    const int id = GetBtnCount();
    auto *button = new BorvTabButton(iconName, textId, m_column);
    auto *listener = new BorvListener(button);
    button->adjustSize();
    AdjustBtnText(button);
    connect(listener, &BorvListener::SigMouseLeftPressed, this, &BorvLeftTabBase::SlotTabButtonClicked);
    // Qt sends the second press of a double click as a double-click event, so without this
    // connection a quick second click would pass without the check for locked or unsaved pages.
    connect(listener, &BorvListener::SigMouseLeftDoubleClicked, this, &BorvLeftTabBase::SlotTabButtonClicked);
    m_group->addButton(button, id);
    m_columnLayout->addWidget(button);
    // The first tab starts checked, to match the stack, which makes the first page added its
    // current one.
    if (id == 0) {
        button->setChecked(true);
    }
    return button;
}

int BorvLeftTabBase::GetBtnCount() const
{
    // Counts the buttons rather than the layout items, since the column can also hold rows that
    // are not tabs.
    return m_column->findChildren<BorvTabButton *>().size();
}

QWidget *BorvLeftTabBase::GetCurrentPage() const
{
    return m_stack->currentWidget();
}

int BorvLeftTabBase::GetCurrentPageIndex() const
{
    return m_stack->currentIndex();
}

QList<QWidget *> BorvLeftTabBase::GetPageList() const
{
    QList<QWidget *> pages;
    for (int i = 0; i < m_stack->count(); ++i) {
        pages.append(m_stack->widget(i));
    }
    return pages;
}

void BorvLeftTabBase::HideBottomBar()
{
    m_bottomBar->hide();
}

bool BorvLeftTabBase::HandleLockablePage() const
{
    // With no page, or with a page that is not a BorvLockable, the cast gives null and the page
    // counts as unlocked.
    auto *lockable = dynamic_cast<BorvLockable *>(GetCurrentPage());
    return lockable && lockable->IsLocked();
}

bool BorvLeftTabBase::RefuseLockedPage()
{
    if (!HandleLockablePage()) {
        return false;
    }
    BorvInvalidField::ShowStatus(this, BorvInvalidField::GoToCurrent(GetCurrentPage()));
    return true;
}

// True means the current page stays for now, either because it is locked or because the question
// has been raised and its answer is still to come. No page or button has changed at that point, so
// a No needs no handling here, while a Yes continues in SlotConfirmLostChange.
bool BorvLeftTabBase::HandleChangePage(int nextPageIdx)
{
    if (RefuseLockedPage()) {
        return true;
    }
    if (GetRevertableCount() == 0) {
        return false;
    }
    // A page beyond the members has nothing to lose.
    BorvRevertable *member = GetRevertable(GetCurrentPageIndex());
    if (!member || !member->IsDirty()) {
        return false;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (box) {
        // The target index travels with the box, so the slot can read it back from its sender and
        // no member has to hold it.
        box->SetCustomData(nextPageIdx);
        connect(box, &BorvMsgWidget::SigYesClicked, this, &BorvLeftTabBase::SlotConfirmLostChange);
    }
    return true;
}

void BorvLeftTabBase::SlotTabButtonClicked(QWidget *pTabBtn)
{
    // The listener that reported the press is needed to stop it. Called directly, without a
    // signal, the slot has no sender and only logs an error.
    auto *listener = qobject_cast<BorvListener *>(sender());
    if (!listener) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Sender of button clicked signal is not BorvListener");
        return;
    }
    auto *button = qobject_cast<BorvTabButton *>(pTabBtn);
    if (!button) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Click detected widget is no a tab button");
        return;
    }
    const int id = m_group->id(button);
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Next page id = '%d'", id);
    // QButtonGroup gives -1 for a button it does not hold, and that must not go on as a page
    // index.
    if (id < 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Tab button '%p' not found in button group",
                 static_cast<void *>(button));
        return;
    }
    // A refused press has to be stopped at the listener: if the button still handled it, the tab
    // would become checked and the click signal would change the page despite the refusal.
    if (HandleChangePage(id)) {
        listener->SetInterceptEvent(true);
    }
}

void BorvLeftTabBase::SlotConfirmLostChange()
{
    auto *box = qobject_cast<BorvMsgWidget *>(sender());
    if (!box) {
        return;
    }
    // Noted before the change, because the current index can move with SlotChangePage. Leaving
    // page 1 for page 3 gives left = 1 and next = 3, and it is member 1 that is reverted at the
    // end.
    const int left = GetCurrentPageIndex();
    const int next = box->GetCustomData().toInt();
    // Reported like a click, so that owners following the tabs see this change too.
    if (QAbstractButton *button = m_group->button(next)) {
        button->setChecked(true);
    }
    // Checking the button emits no click signal, so the page change has to be started here.
    SlotChangePage(next);
    if (BorvRevertable *member = GetRevertable(left)) {
        member->Revert();
    }
}

void BorvLeftTabBase::RetranslateUi()
{
    for (BorvTabButton *button : m_column->findChildren<BorvTabButton *>()) {
        button->RetranslateUi();
    }
    m_bottomBar->RetranslateUi();
}

void BorvLeftTabBase::PrintBtnList() const
{
    if (!m_columnLayout) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ALARM, "category button layout is null");
        return;
    }
    for (int i = 0; i < m_columnLayout->count(); ++i) {
        QLayoutItem *item = m_columnLayout->itemAt(i);
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "index: %d, layoutitem: %p, widget: %p", i,
                 static_cast<void *>(item), static_cast<void *>(item->widget()));
    }
}

void BorvLeftTabBase::PrintPageList() const
{
    if (!m_stack) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ALARM, "stacked widget is null");
        return;
    }
    for (int i = 0; i < m_stack->count(); ++i) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "index: %d, widget: %p", i,
                 static_cast<void *>(m_stack->widget(i)));
    }
}

// Fits a caption to the column in stages. Text that fits on one line is left alone, text with no
// place to break gets the small font, and text that wraps to more than two lines gets the small
// font and is wrapped again.
void BorvLeftTabBase::AdjustBtnText(BorvTabButton *button)
{
    // With a column of 200, a left padding of 40 and a right padding of 10, this leaves 200 - 30 -
    // 40 - 10 = 120 pixels for the text.
    const int available = m_tabBarWidth - BorvLeftTabBaseFile::kTextSlack - button->GetTextLeftPadding() -
                          button->GetTextRightPadding();
    const QString text = button->text();
    if (button->fontMetrics().horizontalAdvance(text) <= available) {
        return;
    }
    QString wrapped = WrapButtonText(button, available);
    const int small = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LEFT_TAB_WIDGET,
                                                SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_TEXT_FONT_SMALL);
    if (wrapped == text) {
        button->SetTextPixelSize(small);
        return;
    }
    // One line break means two lines, which are accepted at the normal size; two or more breaks
    // mean at least three lines.
    if (wrapped.count(QLatin1Char('\n')) > 1) {
        button->SetTextPixelSize(small);
        // Wrapping depends on the font, so the earlier breaks no longer apply. The button still
        // holds the unwrapped caption here, since setText comes last.
        wrapped = WrapButtonText(button, available);
    }
    button->setText(wrapped);
}

QString BorvLeftTabBase::WrapButtonText(const QWidget *button, int width)
{
    // A widget that is not a button gives an empty text, which has no place to break and is
    // returned unchanged below.
    QString text = qobject_cast<const QAbstractButton *>(button)
                       ? static_cast<const QAbstractButton *>(button)->text()
                       : QString();
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Wrap button text, button text = '%s', wrap width = '%d'",
             qPrintable(text), width);
    // Bold text usually runs wider than regular text, so lines measured in bold normally fit in
    // either weight. The change is made on a copy, and the button keeps its font.
    QFont bold = button->font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics metrics(bold);
    const bool noSpaces = !text.contains(QLatin1Char(' '));
    if (noSpaces && !text.contains(QLatin1Char('-'))) {
        return text;
    }
    // A caption without spaces can break after its hyphens: a space is added after each one for
    // the split, and the spaces left are removed at the end. "Audio-Video" is split as "Audio-
    // Video" and comes back on two lines, or unchanged if both parts fit on one. A caption that
    // has spaces breaks only at those.
    if (noSpaces) {
        text.replace(QStringLiteral("-"), QStringLiteral("- "));
    }
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int wordWidth = metrics.horizontalAdvance(word);
        // A word as wide as the limit closes the line so far and takes a line of its own; it is
        // left too long rather than cut.
        if (wordWidth >= width) {
            if (!line.isEmpty()) {
                lines.append(line);
            }
            lines.append(word);
            line.clear();
            continue;
        }
        // Reaching the limit already counts as too wide: at a width of 120, a line of 70 and a
        // word of 50 make 120, so the word starts the next line.
        if (!line.isEmpty() && metrics.horizontalAdvance(line) + wordWidth >= width) {
            lines.append(line);
            line = word;
            continue;
        }
        line = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    }
    lines.append(line);
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Wrap text line count = '%d'", lines.size());
    QString result = lines.join(QLatin1Char('\n'));
    if (noSpaces) {
        result.remove(QLatin1Char(' '));
    }
    return result;
}
