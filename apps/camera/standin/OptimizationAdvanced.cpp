/*
 * Gives the shared base page its name and the index range 171 to 183.
 */
#include "apps/camera/standin/OptimizationAdvanced.h"

OptimizationAdvanced::OptimizationAdvanced(QWidget *parent) : CamLeastPageStandIn(parent, "OptimizationAdvanced", 171, 183)
{
}
