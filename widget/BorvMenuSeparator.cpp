/*
 * Being disabled it takes no clicks; it stretches sideways while its height stays fixed.
 */
#include "widget/BorvMenuSeparator.h"

BorvMenuSeparator::BorvMenuSeparator(QWidget *parent) : BorvBaseButton(parent)
{
    setEnabled(false);
    setFixedHeight(5);
    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}
