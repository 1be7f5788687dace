/*
 * Shows the page position and total of a list and turns clicks into a new page number, counted
 * from 0 inside and from 1 on the label. A click ends in SlotPageBtnClicked, which settles
 * m_currentPage, refreshes the bar through Update and then emits SigPageBtnClicked; the bar loads
 * nothing itself. When a total is reported, UpdatePageCount derives the page count from
 * m_pageSize, so the size has to be set first, and pulls a page past the end back into range.
 */
#include "widget/category/BorvCategoryPageBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvBaseButton.h"

namespace BorvCategoryPageBarFile {

int BarGeo(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

}  // namespace BorvCategoryPageBarFile

using BorvCategoryPageBarFile::BarGeo;

BorvCategoryPageBar::BorvCategoryPageBar(QWidget *parent)
    : QWidget(parent),
      m_firstBtn(new BorvBaseButton),
      m_prevBtn(new BorvBaseButton),
      m_pageLabel(new QLabel),
      m_nextBtn(new BorvBaseButton),
      m_lastBtn(new BorvBaseButton),
      m_totalLabel(new QLabel),
      m_refreshBtn(new BorvBaseButton),
      m_leftPart(new QWidget),
      m_rightPart(new QWidget)
{
    using namespace BorvCategoryPageBarFile;
    setObjectName(QStringLiteral("PageBar"));
    const Skin *skin = GetSkinInstance();
    const int buttonSize =
        skin->GetSize(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::PAGE_BAR_BUTTON_SIZE).width();
    const int labelFont = BarGeo(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::PAGE_BAR_LABEL_FONT_SIZE);
    // The bar, its labels, separator and buttons take their looks from the application style
    // sheet by object name (the buttons' images in every state): no sheet of their own, which
    // Qt would parse and match for every bar, its children and their children.
    m_leftPart->setParent(this);
    m_rightPart->setParent(this);
    // The casts give the braced list one element type; with buttons and a label mixed it could not
    // be deduced.
    for (QWidget *part : {static_cast<QWidget *>(m_firstBtn), static_cast<QWidget *>(m_prevBtn),
                          static_cast<QWidget *>(m_pageLabel), static_cast<QWidget *>(m_nextBtn),
                          static_cast<QWidget *>(m_lastBtn)}) {
        part->setParent(m_leftPart);
    }
    m_totalLabel->setParent(m_rightPart);
    m_refreshBtn->setParent(m_rightPart);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::PAGE_BAR_MARGIN));
    grid->setSpacing(0);
    // Three equally stretched columns with the first left empty: it balances the right part, so
    // the navigation sits in the middle of the bar.
    for (int column = 0; column < 3; ++column) {
        grid->setColumnStretch(column, 1);
    }
    grid->addWidget(m_leftPart, 0, 1);
    grid->addWidget(m_rightPart, 0, 2);

    m_leftPart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *left = new QHBoxLayout(m_leftPart);
    left->setAlignment(Qt::AlignCenter);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(BarGeo(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::PAGE_BAR_BUTTON_SPACING));
    const QList<QPair<BorvBaseButton *, QString>> navigation{{m_firstBtn, QStringLiteral("PageBarFirst")},
                                                             {m_prevBtn, QStringLiteral("PageBarPrevious")},
                                                             {m_nextBtn, QStringLiteral("PageBarNext")},
                                                             {m_lastBtn, QStringLiteral("PageBarLast")}};
    for (const auto &button : navigation) {
        button.first->setObjectName(button.second);
        button.first->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button.first->setFixedSize(buttonSize, buttonSize);
    }
    SetFont(m_pageLabel, labelFont);
    m_pageLabel->setObjectName(QStringLiteral("PageBarPage"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setFixedHeight(buttonSize);
    left->addWidget(m_firstBtn);
    left->addWidget(m_prevBtn);
    left->addWidget(m_pageLabel);
    left->addWidget(m_nextBtn);
    left->addWidget(m_lastBtn);

    m_rightPart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *right = new QHBoxLayout(m_rightPart);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    SetFont(m_totalLabel, labelFont);
    m_totalLabel->setObjectName(QStringLiteral("PageBarTotal"));
    m_totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_totalLabel->setFixedHeight(buttonSize);
    auto *separator = new QWidget(m_rightPart);
    separator->setFixedSize(1, 21);
    separator->setObjectName(QStringLiteral("PageBarSeparator"));
    m_refreshBtn->setObjectName(QStringLiteral("PageBarRefresh"));
    m_refreshBtn->setFixedSize(buttonSize, buttonSize);
    m_refreshBtn->setCursor(GetCursor(CURSOR_POINTING_HAND));
    right->addWidget(m_totalLabel);
    right->addSpacing(BarGeo(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::PAGE_BAR_SPACER_LEFT_SPACING));
    right->addWidget(separator);
    right->addSpacing(BarGeo(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::PAGE_BAR_SPACER_RIGHT_SPACING));
    right->addWidget(m_refreshBtn);

    setFixedHeight(BarGeo(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::PAGE_BAR_HEIGHT));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SetButtonToolTip();
    for (BorvBaseButton *button : {m_firstBtn, m_prevBtn, m_nextBtn, m_lastBtn, m_refreshBtn}) {
        connect(button, &QPushButton::clicked, this, &BorvCategoryPageBar::SlotPageBtnClicked);
    }
    Update();
}

// Null for a value outside the enumeration. Without a default label a compiler can warn about an
// enumerator not handled here.
BorvBaseButton *BorvCategoryPageBar::GetButton(PAGEBAR_BUTTON button) const
{
    switch (button) {
        case PAGEBAR_BTN_FIRST:
            return m_firstBtn;
        case PAGEBAR_BTN_PREV:
            return m_prevBtn;
        case PAGEBAR_BTN_NEXT:
            return m_nextBtn;
        case PAGEBAR_BTN_LAST:
            return m_lastBtn;
        case PAGEBAR_BTN_REFRESH:
            return m_refreshBtn;
    }
    return nullptr;
}

// Rounds up: with 50 per page, 100 items give 149 / 50 = 2 pages and 101 give 150 / 50 = 3. A
// total or page size of 0 or less gives 0 pages, which also avoids a division by zero. The
// quotient is never above total, so the cast back to int fits.
void BorvCategoryPageBar::UpdatePageCount(int total)
{
    // In 64 bits: a server's total near the top of the int range must not wrap to a negative count.
    m_pageCount = m_pageSize > 0 && total > 0 ? static_cast<int>((qint64(total) + m_pageSize - 1) / m_pageSize) : 0;
    // When records go away the current page can lie past the end: page index 4 in a list now 3
    // pages long becomes 2, the last. The change emits no signal, and a count of 0 leaves the page
    // as it was.
    if (m_pageCount > 0 && m_currentPage >= m_pageCount) {
        m_currentPage = m_pageCount - 1;
    }
    m_total = total;
    Update();
}

void BorvCategoryPageBar::Update()
{
    // On page 0 an empty list reads "1/1" although m_pageCount is 0, and all four navigation
    // buttons are off: shown is 1, and 1 < 0 fails.
    const int shown = m_currentPage + 1;
    UpdateTableText(shown, m_pageCount == 0 ? 1 : m_pageCount, m_total);
    m_firstBtn->setEnabled(shown != 1);
    m_prevBtn->setEnabled(shown != 1);
    m_nextBtn->setEnabled(shown < m_pageCount);
    m_lastBtn->setEnabled(shown < m_pageCount);
}

void BorvCategoryPageBar::UpdateTableText(int page, int pageCount, int total)
{
    m_pageLabel->setText(QStringLiteral("%1/%2").arg(page).arg(pageCount));
    m_pageLabel->adjustSize();
    m_totalLabel->setText(
        QStringLiteral("%1 %2").arg(total).arg(StrTable::LoadStr(StrTable::vtry_common_items)));
}

// Hides the navigation alone; the total and the refresh button are in the right part and stay.
// BorvCategoryPage::EnablePageless uses this for a list that grows by scrolling.
void BorvCategoryPageBar::SetLeftPartVisible(bool visible)
{
    m_leftPart->setVisible(visible);
}

void BorvCategoryPageBar::SetButtonToolTip()
{
    m_firstBtn->setToolTip(StrTable::LoadStr(StrTable::extlang_firstpage));
    m_prevBtn->setToolTip(StrTable::LoadStr(StrTable::extlang_prevpage));
    m_nextBtn->setToolTip(StrTable::LoadStr(StrTable::extlang_nextpage));
    m_lastBtn->setToolTip(StrTable::LoadStr(StrTable::extlang_lastpage));
    m_refreshBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_refresh));
}

// Update is needed here as well as the tooltips because the total label ends in a translated word.
void BorvCategoryPageBar::RetranslateUi()
{
    Update();
    SetButtonToolTip();
}

// Tells the buttons apart by sender(), so it has to run from one of their signals; with another
// sender or none it does nothing.
void BorvCategoryPageBar::SlotPageBtnClicked(bool blToggled)
{
    Q_UNUSED(blToggled)
    QObject *button = sender();
    PAGEBAR_BUTTON clicked;
    int page = m_currentPage;
    if (button == m_firstBtn) {
        if (m_currentPage == 0) {
            return;
        }
        clicked = PAGEBAR_BTN_FIRST;
        page = 0;
    } else if (button == m_prevBtn) {
        if (m_currentPage <= 0) {
            return;
        }
        clicked = PAGEBAR_BTN_PREV;
        // A current page past the count goes to the last page instead of one back: with 3 pages,
        // index 7 becomes 2, while 2 becomes 1. qMax keeps the result at 0 when there are no
        // pages.
        page = qMax(0, m_currentPage <= m_pageCount ? m_currentPage - 1 : m_pageCount - 1);
    } else if (button == m_nextBtn) {
        // With no pages the bound is -1, so page 0 already counts as the end and nothing is
        // emitted.
        if (m_currentPage >= m_pageCount - 1) {
            return;
        }
        clicked = PAGEBAR_BTN_NEXT;
        page = m_currentPage + 1;
    } else if (button == m_lastBtn) {
        if (m_currentPage == m_pageCount - 1) {
            return;
        }
        clicked = PAGEBAR_BTN_LAST;
        page = qMax(0, m_pageCount - 1);
    } else if (button == m_refreshBtn) {
        // Refresh also goes back to the first page and, unlike the navigation, has no early
        // return: it emits even on page 0.
        clicked = PAGEBAR_BTN_REFRESH;
        page = 0;
    } else {
        return;
    }
    // The page is stored and shown before the signal goes out, so a handler that asks for the
    // current page gets the one to load.
    m_currentPage = page;
    Update();
    emit SigPageBtnClicked(clicked);
}

// A QWidget subclass does not paint a style sheet's background or border by itself; drawing
// PE_Widget lets the application sheet's rules for this bar take effect.
void BorvCategoryPageBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
