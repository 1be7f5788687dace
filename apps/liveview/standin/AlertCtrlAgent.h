#pragma once
// Stand-in: the live view's alert controller, least form. Replaced by the alert controller of
// "Live view: outputs, alerts, analytics, joystick" (blinking of alerting items, beeps, alert
// previews); until then it takes the signals the live view connects to it, keeps whether it was
// stopped, and emits nothing. GUI thread only.

#include <QObject>
#include <QString>

#include "store/ItemIdentifier.h"

class AlertCtrlAgent : public QObject
{
    Q_OBJECT
public:
    explicit AlertCtrlAgent(QObject *parent = nullptr) : QObject(parent) {}

    void Start() { m_stopped = false; }
    void Stop() { m_stopped = true; }
    bool IsStopped() const { return m_stopped; }

public slots:
    void SlotRepeat() { m_stopped = false; }
    void SlotUpdateAlertDetectTypeByDva(const ItemIdentifier &, int) {}
    void SlotUpdateItemAlert(ItemIdentifier, QString) {}
    void SlotUpdateAlertDetectType(ItemIdentifier, QString) {}

private:
    bool m_stopped = true;
};
