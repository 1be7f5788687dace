#include "desktop/BorvSystemTrayIcon.h"

#include <QMenu>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/download/DownloadHistoryWidget.h"
#include "storeutil/ServerLookupUtils.h"
#include "strings/StrTable.h"
#include "widget/window/MainDialogBase.h"

namespace BorvSystemTrayIconFile {
constexpr int kMenuMinWidth = 150;
const char *const kIconPath = ":/SystemTray/images/tray_icon.png";

QString StandaloneText(BORV_APP type)
{
    return StrTable::LoadStr(StrTable::vtry_client_tray_menu_open_app)
        .replace(QLatin1String("{0}"), BorvAppFactory::GetAppTitle(type), Qt::CaseSensitive);
}
}  // namespace BorvSystemTrayIconFile

BorvSystemTrayIcon::BorvSystemTrayIcon(QObject *parent) : QSystemTrayIcon(parent)
{
    InitUi();
    RetranslateUi();
    // Made once the sign-in window is up, it may come after a sign-in (one from the command
    // line answered that fast): it starts in the dialog's state.
    MainDialogBase *signedIn = GetMainDialog();
    UpdateButtonsStates(signedIn && signedIn->IsUserSignIn());
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigSignInDone, this, [this]() { UpdateButtonsStates(true); });
        connect(dialog, &MainDialogBase::SigSignOut, this, [this]() { UpdateButtonsStates(false); });
        connect(dialog, &MainDialogBase::SigRetranslateUi, this, &BorvSystemTrayIcon::RetranslateUi);
    }
}

BorvSystemTrayIcon::~BorvSystemTrayIcon()
{
    // The menu has no widget parent to take it.
    delete m_menu;
}

void BorvSystemTrayIcon::InitUi()
{
    m_menu = new QMenu();
    m_menu->setMinimumWidth(BorvSystemTrayIconFile::kMenuMinWidth);
    // The application's colour rule for every widget would paint the disabled logout entry like
    // the others.
    m_menu->setStyleSheet(QStringLiteral("QMenu::item:disabled{color: #A8ABAD;}"));
    m_open = m_menu->addAction(QString());
    QFont bold = m_open->font();
    bold.setWeight(QFont::Bold);
    m_open->setFont(bold);
    m_menu->addSeparator();
    m_liveView = m_menu->addAction(QString());
    m_timeline = m_menu->addAction(QString());
    m_recording = m_menu->addAction(QString());
    m_menu->addSeparator();
    m_settings = m_menu->addAction(QString());
    m_downloadList = m_menu->addAction(QString());
    m_menu->addSeparator();
    m_about = m_menu->addAction(QString());
    m_menu->addSeparator();
    m_logout = m_menu->addAction(QString());
    m_quit = m_menu->addAction(QString());

    connect(m_open, &QAction::triggered, this, []() {
        if (MainDialogBase *dialog = GetMainDialog()) {
            dialog->ShowMainApp();
        }
    });
    connect(m_liveView, &QAction::triggered, this, [this]() { SlotOpenStandaloneApp(APP_LIVEVIEW); });
    connect(m_timeline, &QAction::triggered, this, [this]() { SlotOpenStandaloneApp(APP_TIMELINE); });
    connect(m_recording, &QAction::triggered, this, [this]() { SlotOpenStandaloneApp(APP_EVENT); });
    connect(m_settings, &QAction::triggered, this, &BorvSystemTrayIcon::SlotShowClientSettings);
    connect(m_downloadList, &QAction::triggered, this, &BorvSystemTrayIcon::SlotShowDownloadHistory);
    connect(m_about, &QAction::triggered, this, []() {
        if (MainDialogBase *dialog = GetMainDialog()) {
            dialog->ShowAboutWindow();
        }
    });
    connect(m_logout, &QAction::triggered, this, []() {
        if (MainDialogBase *dialog = GetMainDialog()) {
            dialog->RequestSignOut(true);
        }
    });
    // Through the main window's close, as its own close button: the running downloads are asked
    // about and the session is ended (the windows to reopen saved) before the client exits.
    connect(m_quit, &QAction::triggered, this, []() {
        if (MainDialogBase *dialog = GetMainDialog()) {
            dialog->close();
        }
    });
    setContextMenu(m_menu);
    connect(this, &QSystemTrayIcon::activated, this, &BorvSystemTrayIcon::SlotOpenAppIfClicked);
}

void BorvSystemTrayIcon::ShowInTray()
{
    if (icon().isNull())
        setIcon(QIcon(QString::fromLatin1(BorvSystemTrayIconFile::kIconPath)));
    show();
}

void BorvSystemTrayIcon::RetranslateUi()
{
    setToolTip(StrTable::LoadStr(StrTable::vtry_client_app_name));
    m_open->setText(StrTable::LoadStr(StrTable::vtry_common_common_open));
    m_liveView->setText(BorvSystemTrayIconFile::StandaloneText(APP_LIVEVIEW));
    m_timeline->setText(BorvSystemTrayIconFile::StandaloneText(APP_TIMELINE));
    m_recording->setText(BorvSystemTrayIconFile::StandaloneText(APP_EVENT));
    m_settings->setText(StrTable::LoadStr(StrTable::vtry_client_tray_menu_options));
    m_downloadList->setText(StrTable::LoadStr(StrTable::edge_storage_download_list));
    m_about->setText(StrTable::LoadStr(StrTable::vtry_common_about));
    m_logout->setText(StrTable::LoadStr(StrTable::vtry_common_common_logout));
    m_quit->setText(StrTable::LoadStr(StrTable::vtry_client_tray_menu_exit));
}

void BorvSystemTrayIcon::UpdateButtonsStates(bool signedIn)
{
    m_logout->setEnabled(signedIn);
    m_liveView->setVisible(signedIn);
    m_timeline->setVisible(signedIn);
    m_recording->setVisible(signedIn);
    const QString logout = StrTable::LoadStr(StrTable::vtry_common_common_logout);
    m_logout->setText(signedIn ? QStringLiteral("%1 - %2").arg(logout, GetMasterIp()) : logout);
}

void BorvSystemTrayIcon::SlotOpenAppIfClicked(QSystemTrayIcon::ActivationReason Reason)
{
    // The context request opens the menu through the platform; double and middle clicks do
    // nothing here.
    if (Reason != QSystemTrayIcon::Trigger) {
        return;
    }
    if (MainDialogBase *dialog = GetMainDialog()) {
        dialog->ShowMainApp();
    }
}

void BorvSystemTrayIcon::SlotOpenStandaloneApp(int AppType)
{
    MainDialogBase *dialog = GetMainDialog();
    if (!dialog || !dialog->LaunchStandaloneApp(AppType, QString())) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "App [%d] was not started stand-alone", AppType);
    }
}

void BorvSystemTrayIcon::SlotShowClientSettings()
{
    MainDialogBase *dialog = GetMainDialog();
    QWidget *settings = dialog ? dialog->GetClientSettingsWindow() : nullptr;
    if (!settings) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "No client settings dialog to show");
        return;
    }
    settings->show();
    settings->raise();
}

void BorvSystemTrayIcon::SlotShowDownloadHistory()
{
    DownloadHistoryWidget::ShowAndRaise();
}
