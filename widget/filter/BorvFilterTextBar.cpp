/*
 * Turns a line edit into a search box that reports its text after a pause in typing. Each text
 * change restarts one timer, and its timeout emits the text as it stands then. The icon is painted
 * on top after the edit has drawn itself.
 */
#include "widget/filter/BorvFilterTextBar.h"

#include <QPainter>
#include <QStyle>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/Repolish.h"
#include "widget/WidgetUtils.h"
#include "widget/filter/BorvFilterButton.h"

BorvFilterTextBar::BorvFilterTextBar(QWidget *parent, bool stretch, LineEditVType type)
    : BorvLineEdit(parent, type, true, -1)
{
    m_delayTimer.setSingleShot(true);
    InitFilterWidget(stretch);
    RetranslateUi();
    // start() on a running timer begins the wait anew: changes at 0, 60 and 120 ms give a single
    // report at about 220 ms.
    connect(this, &QLineEdit::textChanged, this, [this]() { m_delayTimer.start(kDelayMs); });
    connect(&m_delayTimer, &QTimer::timeout, this, [this]() { emit SigDelayTextChanged(text()); });
}

void BorvFilterTextBar::InitFilterWidget(bool stretch)
{
    SetCleanBtnEnabled(true);
    setFocusPolicy(Qt::ClickFocus);
    const Skin *skin = GetSkinInstance();
    setFixedHeight(skin->GetInt(SKIN_MODULE::BORV_FILTER_TEXT_BAR, SKIN_BORV_FILTER_TEXT_BAR::TEXTBAR_HEIGHT));
    if (stretch) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(skin->GetInt(SKIN_MODULE::BORV_FILTER_TEXT_BAR, SKIN_BORV_FILTER_TEXT_BAR::TEXTBAR_WIDTH));
    }
}

void BorvFilterTextBar::RetranslateUi()
{
    setPlaceholderText(StrTable::LoadStr(StrTable::vtry_common_common_search));
}

bool BorvFilterTextBar::IsBorderLess() const
{
    return m_borderLess;
}

void BorvFilterTextBar::SetBorderLess(bool borderLess)
{
    m_borderLess = borderLess;
    // Style sheet rules that select on a property are matched when the widget is polished, so a
    // changed flag needs a new polish to show.
    RepolishIfPolished(this);
}

void BorvFilterTextBar::focusInEvent(QFocusEvent *event)
{
    BorvLineEdit::focusInEvent(event);
    emit SigFocusIn();
}

void BorvFilterTextBar::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    const QPixmap icon = BorvFilterButton::SearchIcon();
    if (icon.isNull()) {
        return;
    }
    const QSize size = LogicalSize(icon);
    const int left =
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_FILTER_TEXT_BAR, SKIN_BORV_FILTER_TEXT_BAR::ICON_PADDING_LEFT);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centred vertically: a 16 pixel icon in a 28 pixel bar starts at 6.
    painter.drawPixmap(QRect(QPoint(left, (height() - size.height()) / 2), size), icon);
}
