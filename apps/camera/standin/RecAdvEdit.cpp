/*
 * Passes a name and the indices 108 to 114 to the shared base page.
 */
#include "apps/camera/standin/RecAdvEdit.h"

RecAdvEdit::RecAdvEdit(QWidget *parent) : CamLeastPageStandIn(parent, "RecAdvEdit", 108, 114)
{
}
