/*
 * Passes false to the base constructor and adds no setup.
 */
#include "widget/BorvFlatButton.h"

BorvFlatButton::BorvFlatButton(QWidget *parent) : BorvBaseButton(parent, false)
{
}
