/*
 * Only fixes the help topic passed to the panel base.
 */
#include "apps/notification/standin/NotifyPushWidget.h"

NotifyPushWidget::NotifyPushWidget(QWidget *parent) : NotifyPanelStandIn(parent, QStringLiteral("push_service")) {}
