/*
 * Hands the fixed key "sms_settings" to the base, which does everything else.
 */
#include "apps/notification/standin/NotifySmsWidget.h"

NotifySmsWidget::NotifySmsWidget(QWidget *parent) : NotifyPanelStandIn(parent, QStringLiteral("sms_settings")) {}
