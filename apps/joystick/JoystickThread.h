#pragma once
// The joystick thread ("JoystickThread", low priority, 2 MiB stack) and its JoystickWorker, one
// per process. Start runs the thread with the main dialog's services and Stop ends it; polling
// itself follows the app states the server reports (the joystick settings app enabled: poll)
// and stops at sign-out. Other objects reach the worker's signals only through ConnectToWorker,
// queued to receivers on other threads; the plug reports also go to JoystickLink for the layers
// below the apps.
//
// Threads: everything here on the GUI thread; the worker lives on the joystick thread.

#include <QObject>
#include <QThread>

#include <mutex>

#include "apps/joystick/JoystickInputBase.h"

class JoystickWorker;

class JoystickThread : public QObject
{
    Q_OBJECT
public:
    static constexpr unsigned int kStackBytes = 2u * 1024u * 1024u;

    // Creates the mouse emulation first, then the thread's singleton, once.
    static void CreateInstance();
    static JoystickThread *GetInstance();
    static void FreeInstance();

    void Start();
    void Stop();
    bool IsRunning() const { return m_thread.isRunning(); }
    JoystickWorker *GetWorker() const { return m_worker; }
    bool IsJoystickPlugged() const;
    JOYSTICK_MODE GetMode(const QString &productName) const;

    static void ConnectToWorker(const char *signal, const QObject *receiver, const char *slot);
    static void DisconnectFromWorker(const char *signal, const QObject *receiver, const char *slot);

    JoystickThread();
    ~JoystickThread() override;

signals:
    void SigStartWorker();
    void SigStopWorker();

public slots:
    void SlotUpdateJoystickAppEnabled();

private:
    QThread m_thread;
    JoystickWorker *m_worker = nullptr;
    bool m_started = false;
    static std::mutex s_lock;
    static JoystickThread *s_instance;
};
