#pragma once
// The application object of the client: prepares everything that must exist before any
// window (thread name, Qt parameters, string table, DPI information, skin, style sheet),
// creates the process-wide services in Init, in one fixed order that ends with the main
// dialog's start (the apps layer's five once the apps are there, see EnsureApps), and frees them
// in Release, in another fixed order. Once Init has finished,
// every event passes the main dialog's global hook before it reaches its receiver; the hook
// observes and never consumes. GUI thread only (the signal handlers only write to a pipe).

#include <QApplication>
#include <QStringList>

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
    bool IsInitialised() const { return m_initialised; }

    // The process-wide services in the order Init creates them and in the order Release frees
    // them, and whether one exists now.
    static QStringList CreationOrder();
    static QStringList ReleaseOrder();
    static bool ServiceExists(const QString &name);

    // The program's first steps, run by its entry's static constructor once the libraries are
    // set up and before main: the heap's settings (ProcessMemory::Configure, before any thread)
    // and fontconfig's configuration read on a thread of its own (FontConfigWarmUp), the longest
    // of the warm-ups, which the first font waits for. That thread holds the termination signals
    // from its start, as the threads started after HoldTerminationSignals do; the caller's mask
    // is left as it was. An exit before the application object waits for that thread first
    // (EndBeforeApplication).
    static void PrepareProcess();
    // Returns code once the thread PrepareProcess started has ended: the program's static
    // objects are not destroyed while it reads.
    static int EndBeforeApplication(int code);
    // Starts on threads of their own what the start-up needs soon after the application object
    // is made and nothing made before it does, to run while the program prepares and makes the
    // object: the style sheet and the sign-in window's rules of it (SignInSheet), which the
    // object takes at the end of its making; the skin (UiEnvironment::LoadDefaultSkinInBackground,
    // the values the build took from its files), which the first reader of the skin waits
    // for; and fontconfig's configuration when PrepareProcess has not started it. Called before
    // the object is made, after the termination signals are held and once no early exit can
    // follow.
    static void StartWarmUps();
    // Blocks the termination signals until the application object routes them (called at
    // the start of the program, so a signal arriving early is held, not fatal).
    static void HoldTerminationSignals();
    // Until the start-up's sign-in window has shown its first frame, the application style
    // sheet holds only the rules that window's widgets need (parsing the whole sheet takes about
    // as long as building the window). This sets the whole sheet, once: the main dialog calls it
    // before it builds the screens, and the application object itself before any other window
    // is shown. Every widget polished so far is polished again. The first call also starts
    // loading the image format plug-ins on a pool thread, for the sheet's images.
    static void ApplyWholeStyleSheet();
    // The apps layer, mapped (AppsModule) and set up at the first call: its window factories
    // replace the placeholders, once per process, and its five services (alert sounds, sound
    // patterns, the joystick's thread and controller, snapshot settings) are made in their order
    // of CreationOrder, once Init has made the shell's (else by Init, after them). The main
    // dialog calls it once the sign-in window has shown its first frame, before it builds the
    // screens and at a sign-in; the app registry before its first look-up of a window factory.
    // Release frees the five in their places of ReleaseOrder.
    static void EnsureApps();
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
    // Sets the sheet (the sign-in window's rules first when they are fewer), its image set
    // resolved; the whole sheet kept for later is resolved when it is set.
    void ApplyStyleSheet(QString sheet, QString signIn);
    void InitAppUserModelId();
    void InitSystemTray();

    bool m_initialised = false;
    // The whole application style sheet as read, while only the sign-in window's rules are set.
    QString m_wholeSheet;
    QSocketNotifier *m_termNotifier = nullptr;
    QSocketNotifier *m_logNotifier = nullptr;
};
