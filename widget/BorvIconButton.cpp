/*
 * Passes false to the base constructor and adds no setup.
 */
#include "widget/BorvIconButton.h"

BorvIconButton::BorvIconButton(QWidget *parent) : BorvBaseButton(parent, false)
{
}
