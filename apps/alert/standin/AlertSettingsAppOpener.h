#pragma once
// STAND-IN: the hand-over of the alert settings' Edit to the transactions window
// (TransactionWidget, 44) (the I/O-module and video-analytics windows take their selection
// directly). Replaced by a direct call of its ManualSelect once that window exists. Until then
// the window of the type is fetched or created through the window manager (its placeholder),
// the selection is handed over by the method's name ("ManualSelect", which the real window
// declares Q_INVOKABLE or as a slot with the arguments below, so that it takes it with no change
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

    // "<app type> <arguments>", e.g. "44 31", one per hand-over.
    static QStringList Requests();
    static void ClearRequests();
};
