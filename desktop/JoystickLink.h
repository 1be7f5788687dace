#pragma once
// The joystick's plug reports for the layers below the apps (the taskbar's joystick button, the
// player cells): the joystick layer's worker reports to the link's slots, and the link passes the
// reports on as its own signals and keeps whether a joystick is plugged. Receivers connect
// through ConnectToWorker with the worker's signal names, so they need not know which side
// emits; with no joystick layer running nothing is reported and nothing is plugged.
//
// The joystick layer also installs its Control at start-up: the preview player registers its
// cell there and the taskbar's joystick button opens and finds the settings window through it.
// Without one installed GetControl is null.
//
// Threads: GUI thread only (the worker's reports arrive queued).

#include <QObject>
#include <QString>

class QWidget;
class ScreenBaseIf;

class JoystickLink : public QObject
{
    Q_OBJECT
public:
    class Control
    {
    public:
        virtual ~Control() = default;
        // The cell under joystick control (a live-view cell), as the controller takes it.
        virtual void SetActiveView(QWidget *view, bool ptzViewMode) = 0;
        virtual void ReloadActiveView(QWidget *view) = 0;
        virtual void RemoveActiveView(QWidget *view) = 0;
        // The open settings window, or null.
        virtual QWidget *GetCurSettingWidget() = 0;
        // Opens the settings window for a product; null when one is open already or none could
        // be made.
        virtual QWidget *ShowSettingWidget(const QString &productName) = 0;
        // The pop-up of the taskbar's joystick button (a BorvFloatMenu bound to the button).
        virtual QWidget *MakeMenu(QWidget *taskbarButton, ScreenBaseIf *screen) = 0;
    };

    static JoystickLink *GetInstance();

    // Null uninstalls; the installer keeps ownership.
    static void InstallControl(Control *control);
    static Control *GetControl();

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
