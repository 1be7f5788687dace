/*
 * Gives the base constructor its page name and the empty range 0 to -1.
 */
#include "apps/camera/standin/DOEdit.h"

DOEdit::DOEdit(QWidget *parent) : CamLeastPageStandIn(parent, "DOEdit", 0, -1)
{
}
