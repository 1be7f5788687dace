/*
 * Registers the page name with the inclusive editor index range 86 to 88.
 */
#include "apps/camera/standin/EdgeRetrieveEdit.h"

EdgeRetrieveEdit::EdgeRetrieveEdit(QWidget *parent) : CamLeastPageStandIn(parent, "EdgeRetrieveEdit", 86, 88)
{
}
