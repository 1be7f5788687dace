/*
 * Registers the page name with the inclusive editor index range 73 to 83.
 */
#include "apps/camera/standin/EdgeStorageEdit.h"

EdgeStorageEdit::EdgeStorageEdit(QWidget *parent) : CamLeastPageStandIn(parent, "EdgeStorageEdit", 73, 83)
{
}
