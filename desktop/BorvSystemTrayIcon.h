#pragma once
// The client's icon in the desktop's notification area. A single click brings the client to the
// front (the login window while nobody is signed in); its menu opens the client, starts Live
// View, Timeline or Recording as a stand-alone client process signed in with the same login,
// opens the local client settings and the download list, shows the About window, signs out and
// quits, all through the main dialog.
//
// Contract: it starts signed out (the three stand-alone entries hidden, "Logout" disabled) and
// follows the main dialog's SigSignInDone and SigSignOut; while signed in the logout entry reads
// "Logout - <host address>". A language change re-sets every text, the logout entry to the plain
// "Logout" until the next sign-in or sign-out. Quit closes the main window, whose close path asks
// about running downloads and ends the session before the client exits. The application object
// creates the one instance at start-up and shows it (ShowInTray) where the desktop has a tray,
// never in a process that runs one app alone. The icon's picture is read when it is first shown:
// a tray that stays hidden never decodes it. GUI thread only.

#include <QSystemTrayIcon>

class QAction;
class QMenu;

class BorvSystemTrayIcon : public QSystemTrayIcon
{
    Q_OBJECT
public:
    explicit BorvSystemTrayIcon(QObject *parent);
    ~BorvSystemTrayIcon() override;

    QMenu *GetMenu() const { return m_menu; }
    // Shows the icon, giving it its picture the first time.
    void ShowInTray();
    void RetranslateUi();
    void UpdateButtonsStates(bool signedIn);

public slots:
    void SlotOpenAppIfClicked(QSystemTrayIcon::ActivationReason Reason);
    void SlotOpenStandaloneApp(int AppType);
    void SlotShowClientSettings();
    void SlotShowDownloadHistory();

private:
    // Shown through ShowInTray only, which gives the icon its picture first.
    using QSystemTrayIcon::setVisible;
    using QSystemTrayIcon::show;

    void InitUi();

    QMenu *m_menu = nullptr;
    QAction *m_open = nullptr;
    QAction *m_liveView = nullptr;
    QAction *m_timeline = nullptr;
    QAction *m_recording = nullptr;
    QAction *m_settings = nullptr;
    QAction *m_downloadList = nullptr;
    QAction *m_logout = nullptr;
    QAction *m_about = nullptr;
    QAction *m_quit = nullptr;
};
