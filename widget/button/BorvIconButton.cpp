/*
 * Adds only a constructor, which passes alwaysTooltip as false to BorvBaseButton.
 */
#include "widget/button/BorvIconButton.h"

BorvIconButton::BorvIconButton(QWidget *parent) : BorvBaseButton(parent, false)
{
}
