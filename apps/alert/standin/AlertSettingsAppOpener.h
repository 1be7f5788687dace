#pragma once
// STAND-IN: the hand-over of the alert settings' Edit to the transactions (TransactionWidget,
// 44) and video-analytics (VideoAnalyticsAppWidget, 45) windows. Replaced by direct calls of their ManualSelect once those windows exist. Until then
// the window of the type is fetched or created through the window manager (its placeholder),
// the selection is handed over by the method's name ("ManualSelect", which the real windows
// declare Q_INVOKABLE or as a slot with the arguments below, so that they take it with no change
// here) and the window is shown. Every hand-over is recorded (oldest first) for the callers'
// tests. GUI thread only.

#include <QString>
#include <QStringList>

class QWidget;

class AlertSettingsAppOpener
{
public:
    // TransactionWidget::ManualSelect(int deviceId).
    static QWidget *OpenTransactionApp(QWidget *from, int deviceId);
    // VideoAnalyticsAppWidget::ManualSelect(int taskId).
    static QWidget *OpenVideoAnalyticsApp(QWidget *from, int taskId);

    // "<app type> <arguments>", e.g. "44 31", one per hand-over.
    static QStringList Requests();
    static void ClearRequests();
};
