/*
 * A scroll bar that installs its own BorvScrollBarStyle instance on construction.
 */
#include "widget/scroll/BorvScrollBar.h"

#include "widget/scroll/BorvScrollBarStyle.h"

BorvScrollBar::BorvScrollBar(QWidget *parent) : QScrollBar(parent)
{
    BorvScrollBarStyle::SetStyle(this);
}
