/*
 * Registers the page name with the inclusive editor index range 144 to 150.
 */
#include "apps/camera/standin/IntercomEdit.h"

IntercomEdit::IntercomEdit(QWidget *parent) : CamLeastPageStandIn(parent, "IntercomEdit", 144, 150)
{
}
