#pragma once
// Stand-in: the live view's alert settings window, least form. Replaced by the alert window of
// "Live view: outputs, alerts, analytics, joystick"; until then the live view only creates and
// retranslates it. GUI thread only.

#include <QWidget>

class LiveviewAlertWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LiveviewAlertWidget(QWidget *parent = nullptr) : QWidget(parent) { hide(); }
    void RetranslateUi() {}
};
