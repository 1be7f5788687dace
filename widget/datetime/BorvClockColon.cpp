/*
 * Takes its fixed size from the skin and lets the style paint it.
 */
#include "widget/datetime/BorvClockColon.h"

#include <QPainter>
#include <QStyleOption>

#include "skin/Skin.h"

BorvClockColon::BorvClockColon(QWidget *parent) : QWidget(parent)
{
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_DIGITAL_CLOCK,
                                            SKIN_BORV_DIGITAL_CLOCK::CLOCK_COLON_SIZE));
}

void BorvClockColon::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass does not draw its style sheet background by itself; PE_Widget does it.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
