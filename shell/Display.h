#pragma once
// The application object of the client: prepares everything that must exist before any
// window (thread name, Qt parameters, string table, DPI information, skin, style sheet),
// creates the process-wide services in Init and frees them in Release.

#include <QApplication>

class QSocketNotifier;

class Display : public QApplication
{
    Q_OBJECT
public:
    Display(int &argc, char **argv);
    ~Display() override;

    void Init();
    void Release();
    bool notify(QObject *receiver, QEvent *event) override;

    // Blocks the termination signals until the application object routes them (called at
    // the start of the program, so a signal arriving early is held, not fatal).
    static void HoldTerminationSignals();
    // Routes Qt's messages into the journal; a fatal one ends the process with code 1 and a
    // line on stderr. Installed by the program entry before the application object exists,
    // so that a failing toolkit start (no display) is reported, and again by SetParams.
    static void InstallMessageHandler();

    static int SigTermFd[2];
    static int SigLogFd[2];
    static void TerminateHandler(int signal);
    static void LogHandler(int signal);

public slots:
    void SlotTermSig();
    void SlotLogSig();

private:
    void InitCrashReport();
    void SetThreadName();
    void SetParams();
    void SetSigHandler();
    void ApplyStyleSheet();
    void InitAppUserModelId();

    bool m_initialised = false;
    QSocketNotifier *m_termNotifier = nullptr;
    QSocketNotifier *m_logNotifier = nullptr;
};
