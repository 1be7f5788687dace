#pragma once
// The joystick's plug reports for the layers below the apps (the taskbar's joystick button, the
// player cells): the joystick layer's worker reports to the link's slots, and the link passes the
// reports on as its own signals and keeps whether a joystick is plugged. Receivers connect
// through ConnectToWorker with the worker's signal names, so they need not know which side
// emits; with no joystick layer running nothing is reported and nothing is plugged.
//
// Threads: GUI thread only (the worker's reports arrive queued).

#include <QObject>
#include <QString>

class JoystickLink : public QObject
{
    Q_OBJECT
public:
    static JoystickLink *GetInstance();

    // signal: SIGNAL(SigUpdateJoystickNotify(bool, QString)) or SIGNAL(SigShowJoystickPlugged(bool));
    // connected once however often it is asked.
    static void ConnectToWorker(const char *signal, const QObject *receiver, const char *slot);
    static void DisconnectFromWorker(const char *signal, const QObject *receiver, const char *slot);

    bool IsJoystickPlugged() const { return m_plugged; }

public slots:
    void SlotUpdateJoystickNotify(bool blPlugged, const QString &strProductName);
    void SlotShowJoystickPlugged(bool blShow);

signals:
    void SigUpdateJoystickNotify(bool blPlugged, const QString &strProductName);
    void SigShowJoystickPlugged(bool blShow);

private:
    JoystickLink() = default;
    bool m_plugged = false;
};
