/*
 * Sets up the shared base page with its name and the indices 153 to 168.
 */
#include "apps/camera/standin/OptimizationGeneral.h"

OptimizationGeneral::OptimizationGeneral(QWidget *parent) : CamLeastPageStandIn(parent, "OptimizationGeneral", 153, 168)
{
}
