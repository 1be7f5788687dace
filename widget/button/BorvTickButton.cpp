/*
 * A checkable base button; the text constructor delegates to the plain one.
 */
#include "widget/button/BorvTickButton.h"

BorvTickButton::BorvTickButton(QWidget *parent) : BorvBaseButton(parent, false)
{
    setCheckable(true);
}

BorvTickButton::BorvTickButton(QString text, QWidget *parent) : BorvTickButton(parent)
{
    setText(text);
}
