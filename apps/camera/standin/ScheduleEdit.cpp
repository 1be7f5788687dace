/*
 * Hands the shared base page a name and the indices 65 to 70.
 */
#include "apps/camera/standin/ScheduleEdit.h"

ScheduleEdit::ScheduleEdit(QWidget *parent) : CamLeastPageStandIn(parent, "ScheduleEdit", 65, 70)
{
}
