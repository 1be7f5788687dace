#pragma once
// The part of the client's one top-level window (the main dialog) that the lower layers see.
// The main dialog itself lives in the application shell and derives from this class; the kit,
// the desktop and the sign-in layers reach it through GetMainDialog() and the virtual calls
// here, never by naming the shell. Until a main dialog exists GetMainDialog() returns null and
// every caller falls back (a widget's own top-level window, no screens).
//
// Contract: exactly one instance is registered at a time (the constructor registers it, the
// destructor unregisters it). The signals are the dialog's own: the shell emits them. All calls
// on the GUI thread.
//
// It also keeps the list of shown floating menus: a menu registers itself when it shows and
// unregisters when it hides. Every mouse press of the application reaches HandleEvent (from the
// application's event dispatch), which hands it to each registered menu so that a press outside
// a menu closes it; a subclass that overrides HandleEvent calls this one. Escape, whichever
// widget has the keyboard, closes the menu shown last and goes no further (TakeEscape, called by
// the same dispatch before the event is delivered). A resize of the dialog closes every menu.

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class ScreenBaseIf;
class BorvBaseWindow;
class BorvLanguage;
class DragDropManagerIf;
class BorvFloatMenu;
class BorvTreeComboBox;
class QEvent;

class MainDialogBase : public QWidget
{
    Q_OBJECT
public:
    explicit MainDialogBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainDialogBase() override;

    // The registered main dialog, or null.
    static MainDialogBase *GetInstance();

    // Screens. The defaults describe a dialog without screens.
    virtual ScreenBaseIf *GetScreen(int id);
    // The screens in ascending id order; with visibleOnly only those not hidden.
    virtual QList<ScreenBaseIf *> GetScreenList(bool visibleOnly);
    // The client screen whose area holds a global position; null (logged) when none does.
    virtual ScreenBaseIf *GetScreenByGlbPos(const QPoint &globalPos);
    // rect moved (and shrunk where needed) into the visible desktop area of screen; with bound
    // true it is kept on that one screen.
    virtual QRect GetNonClippedRect(QRect rect, ScreenBaseIf *screen, bool bound);
    // The placing rule every main dialog (and its test stand-in) applies, on one screen's desktop
    // area: rect moved below the area's top, and fitted into it (with margin 10 and shrink 20
    // when it overlaps another screen; exactly when bound and not yet inside; else unchanged).
    // A rectangle larger than the area comes out as large as the area.
    static QRect FitNonClippedRect(QRect rect, const QRect &desktop, bool overlapsOtherScreen, bool bound);
    // The screen under the cursor; with highlight true it is highlighted when it is not the
    // window's own screen (every other highlight removed); false removes all highlights.
    virtual ScreenBaseIf *HighlightScreen(bool highlight, BorvBaseWindow *window);
    // Whether the points 150 px left of, above, right of and below the cursor lie on a screen.
    virtual QList<bool> HasAdjacentScreen();
    virtual void ShowFullScreen(bool on);
    virtual bool IsUserSignIn() const;

    // The application-wide event hook, called for every event before normal delivery. A mouse
    // press delivered to a widget goes to every registered floating menu.
    virtual void HandleEvent(QObject *receiver, QEvent *event);
    // Whether the event is an Escape that closes a shown floating menu, the one shown last: it
    // then goes to nobody else (its shortcut override is accepted, so no shortcut takes it; the
    // press closes the menu; the release that follows is taken too, so that no window acts on
    // it). A menu never has the keyboard focus, so the key reaches whatever widget has it.
    bool TakeEscape(QEvent *event);

    // The UI language in force; null before the dialog has set one.
    virtual BorvLanguage *GetLanguage() const;
    // Ends the session (when signed in) and then calls receiver's slot (SLOT() form), always
    // from the event loop, never synchronously. The default only schedules the slot.
    virtual void BeforeShutdown(QObject *receiver, const char *slot);
    // The non-recording mode flag; safe from any thread. The setter emits
    // SigNonRecModeChanged.
    virtual bool IsNonRecMode() const;
    virtual void SetNonRecMode(bool on);
    // Signs the user out: byUser as if chosen from the menu (with its confirmation where the
    // dialog asks one), else at once. The default does nothing (no session to end).
    virtual void RequestSignOut(bool byUser) { Q_UNUSED(byUser); }
    // Starts a second client process that shows one app alone with launchParam; false (the
    // default) when none was started.
    virtual bool LaunchStandaloneApp(int appType, const QString &launchParam)
    {
        Q_UNUSED(appType);
        Q_UNUSED(launchParam);
        return false;
    }
    // The desktop's drag-and-drop manager; null (the default) while there is none.
    virtual DragDropManagerIf *GetDragDropManagerIf() { return nullptr; }
    // The user was idle too long: the shell shows message and signs out once it is confirmed.
    // The default does nothing (no session without the shell).
    virtual void AutoLogout(const QString &message) { Q_UNUSED(message) }
    // Rebuilds the signed-in state without a new login (the user's document is read again); with
    // ignoreRestoreParam the windows open at the time are not reopened. The default does nothing.
    virtual void FakeReSignIn(bool ignoreRestoreParam) { Q_UNUSED(ignoreRestoreParam) }
    // The client settings dialog (made on demand), for the login window; null when none exists.
    virtual QWidget *GetClientSettingsWindow() { return nullptr; }
    // Opens the About window, or raises the open one. The default does nothing.
    virtual void ShowAboutWindow() {}
    // Brings the client to the front: the login window while nobody is signed in, else the main
    // window (restored when minimised). The default does nothing.
    virtual void ShowMainApp() {}

    // Floating-menu registry: SetFloatMenu appends a guarded entry (no duplicate check),
    // RemoveFloatMenu drops every entry of the menu, HideFloatMenu closes every menu that still
    // exists.
    void SetFloatMenu(BorvFloatMenu *menu);
    void RemoveFloatMenu(BorvFloatMenu *menu);
    void HideFloatMenu();
    // The registered menus that still exist.
    QList<BorvFloatMenu *> GetFloatMenus() const;

    // Shown tree combo boxes: a selector registers when it shows and unregisters when it hides
    // (or dies), so that the dialog can hand it every mouse press (a press elsewhere closes its
    // pop-up). The defaults keep no list: without a dialog that routes presses, pop-ups close
    // only through their own box.
    virtual void SetTreeCmb(BorvTreeComboBox *) {}
    virtual void RemoveTreeCmb(BorvTreeComboBox *) {}

signals:
    void SigResized();
    void SigRetranslateUi();
    void SigSignIn();
    void SigSignInDone();
    void SigSignOut();
    void SigNonRecModeChanged(bool nonRecMode);
    // The list of video-output formats may have changed (DisplayUtils::CheckVoDevFmt).
    void SigVoDevFmtListChanged();
    // The screen settings changed (the masked output channels of the view containers follow).
    // This client cannot change them, so nothing emits it yet.
    void SigScreenSettingChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QPointer<BorvFloatMenu>> m_floatMenus;
    // An Escape press closed a menu: its release goes to nobody.
    bool m_escapeTaken = false;
};

// The registered main dialog, or null.
MainDialogBase *GetMainDialog();
