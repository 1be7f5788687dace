/*
 * Gives the scroll bar a BorvScrollBarStyle of its own when constructed.
 */
#include "widget/BorvScrollBar.h"

#include "widget/BorvScrollBarStyle.h"

BorvScrollBar::BorvScrollBar(QWidget *parent) : QScrollBar(parent)
{
    BorvScrollBarStyle::SetStyle(this);
}
