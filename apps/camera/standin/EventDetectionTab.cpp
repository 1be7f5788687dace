/*
 * Passes on an empty index range; the editor argument is ignored.
 */
#include "apps/camera/standin/EventDetectionTab.h"

EventDetectionTab::EventDetectionTab(QWidget *parent, FullCameraEdit *)
    : CamLeastPageStandIn(parent, "EventDetectionTab", 0, -1)
{
}
