/*
 * Supplies the shared base page with a name and the indices 54 to 62.
 */
#include "apps/camera/standin/RecordProfileEdit.h"

RecordProfileEdit::RecordProfileEdit(QWidget *parent) : CamLeastPageStandIn(parent, "RecordProfileEdit", 54, 62)
{
}
