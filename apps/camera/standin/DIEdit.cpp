/*
 * Hands its base constructor the page name and an empty index range.
 */
#include "apps/camera/standin/DIEdit.h"

DIEdit::DIEdit(QWidget *parent) : CamLeastPageStandIn(parent, "DIEdit", 0, -1)
{
}
