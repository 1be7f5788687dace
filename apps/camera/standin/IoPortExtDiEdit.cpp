/*
 * Registers the page name with the inclusive editor index range 186 to 188.
 */
#include "apps/camera/standin/IoPortExtDiEdit.h"

IoPortExtDiEdit::IoPortExtDiEdit(QWidget *parent) : CamLeastPageStandIn(parent, "IoPortExtDiEdit", 186, 188)
{
}
