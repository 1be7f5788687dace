/*
 * Only fixes the help topic passed to the panel base.
 */
#include "apps/notification/standin/NotifyEmailWidget.h"

NotifyEmailWidget::NotifyEmailWidget(QWidget *parent) : NotifyPanelStandIn(parent, QStringLiteral("email_settings")) {}
