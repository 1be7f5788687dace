/*
 * Configures the shared base page with a name and the indices 39 to 51.
 */
#include "apps/camera/standin/RecordEdit.h"

RecordEdit::RecordEdit(QWidget *parent) : CamLeastPageStandIn(parent, "RecordEdit", 39, 51)
{
}
