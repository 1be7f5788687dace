/*
 * Lays out a filter toggle and a text box side by side, passes their signals on as its own, and
 * places itself against the right edge of its parent. Sizes and the vertical offset come from the
 * skin.
 */
#include "widget/filter/BorvTabFilterTextBar.h"

#include <QHBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/filter/BorvDevFilterButton.h"
#include "widget/filter/BorvFilterTextBar.h"

BorvTabFilterTextBar::BorvTabFilterTextBar(QWidget *parent, bool showFilterButton) : BorvFloatable(parent)
{
    const Skin *skin = GetSkinInstance();
    setFixedSize(skin->GetInt(SKIN_MODULE::BORV_FILTER_TEXT_BAR, SKIN_BORV_FILTER_TEXT_BAR::TEXTBAR_WIDTH),
                 skin->GetInt(SKIN_MODULE::BORV_FILTER_TEXT_BAR, SKIN_BORV_FILTER_TEXT_BAR::TEXTBAR_HEIGHT));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Once the layout is active it fixes the bar to its own size hint, so the bar's width follows
    // the visible children.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_filterButton = new BorvDevFilterButton(this);
    m_textBar = new BorvFilterTextBar(this, false, VTYPE_NONE);
    layout->addWidget(m_filterButton);
    layout->addWidget(m_textBar);
    // The toggle is created and connected even when hidden, so GetFilterButton() is not null;
    // hidden, it takes no room in the layout.
    m_filterButton->setVisible(showFilterButton);
    connect(m_filterButton, &QAbstractButton::toggled, this, &BorvTabFilterTextBar::SigToggleFilterDev);
    connect(m_textBar, &QLineEdit::textChanged, this, &BorvTabFilterTextBar::SigTextChanged);
}

void BorvTabFilterTextBar::Reposition()
{
    QWidget *parent = parentWidget();
    if (!parent) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Parent widget is null");
        return;
    }
    const int y = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_FILTER_TEXT_BAR,
                                            SKIN_BORV_FILTER_TEXT_BAR::TAB_FILTER_Y_OFFSET);
    // Aligns the right edges: a parent 800 wide and a bar 200 wide give x = 600. The current
    // width() counts, so a changed width needs another call.
    move(parent->width() - width(), y);
}
