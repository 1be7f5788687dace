/*
 * Builds a BorvBaseButton with alwaysTooltip off and adds nothing more.
 */
#include "widget/button/BorvFlatButton.h"

BorvFlatButton::BorvFlatButton(QWidget *parent) : BorvBaseButton(parent, false)
{
}
