// Developer gallery of the taskbar: a screen's taskbar holding window icons (one checked),
// pinned icons without a window, a loading icon and more icons than fit (overflow button, list
// opened), then every taskbar button in its states (normal, hover, checked, disabled, badges 1
// and 100, the non-recording button's states with their tooltips written beside them), and the
// button panels of the primary and of another screen signed in and out, with the resource
// monitor at each bar colour and each rate unit, and the tray icon's menu signed out and in.
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/taskbar-gallery --screenshot taskbar.png
// Without --screenshot the windows stay open until closed.

#include <QApplication>
#include <QCommandLineParser>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include "core/DpiInfo.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/BorvSystemTrayIcon.h"
#include "desktop/ScreenBase.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskbar/CmsLockBtn.h"
#include "desktop/taskbar/CpuProgressBarWidget.h"
#include "desktop/taskbar/DividerBtn.h"
#include "desktop/taskbar/DownloadBtn.h"
#include "desktop/taskbar/DownloadSpeedDigitWidget.h"
#include "desktop/taskbar/FullScreenBtn.h"
#include "desktop/taskbar/IconPlaceHolder.h"
#include "desktop/taskbar/MainMenuBtn.h"
#include "desktop/taskbar/NonRecBtn.h"
#include "desktop/taskbar/NotifyBtn.h"
#include "desktop/taskbar/OverflowIconMenu.h"
#include "desktop/taskbar/RamProgressBarWidget.h"
#include "desktop/taskbar/ResourceMonitor.h"
#include "desktop/taskbar/ShowDesktopBtn.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskbar/TaskbarBtnPanel.h"
#include "desktop/taskbar/TaskbarIcon.h"
#include "desktop/taskbar/UploadSpeedDigitWidget.h"
#include "desktop/taskbar/VtrycSettingBtn.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/UiEnvironment.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

namespace {
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 420;

QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setMaximumWidth(360);
    return label;
}

// One row of the buttons page: the button in the taskbar's colour, then its caption.
void AddRow(QGridLayout *grid, const QString &caption, TaskbarBaseBtn *button)
{
    auto *strip = new QWidget(grid->parentWidget());
    strip->setObjectName(QStringLiteral("Strip"));
    strip->setFixedSize(120, 40);
    button->setParent(strip);
    button->setFixedHeight(40);
    button->move(0, 0);
    button->show();
    const int row = grid->rowCount();
    grid->addWidget(strip, row, 0);
    grid->addWidget(Caption(caption, grid->parentWidget()), row, 1);
}

QWidget *ButtonsPage()
{
    auto *page = new QWidget();
    page->setObjectName(QStringLiteral("ButtonsPage"));
    page->setStyleSheet(
        QStringLiteral("QWidget#ButtonsPage{background: #F2F4F5;} QWidget#Strip{background: #1F2A33;}"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(12);
    auto *normal = new VtrycSettingBtn(page);
    AddRow(grid, QStringLiteral("Client settings, normal"), normal);
    auto *hover = new VtrycSettingBtn(page);
    hover->setAttribute(Qt::WA_UnderMouse);
    AddRow(grid, QStringLiteral("hover"), hover);
    auto *checked = new VtrycSettingBtn(page);
    checked->setChecked(true);
    AddRow(grid, QStringLiteral("checked"), checked);
    auto *disabled = new VtrycSettingBtn(page);
    disabled->setEnabled(false);
    AddRow(grid, QStringLiteral("disabled"), disabled);
    auto *dot = new VtrycSettingBtn(page);
    dot->SlotSetSettingMenuNewUpdate(true);
    AddRow(grid, QStringLiteral("update available (icon ") + dot->GetIconName() + QLatin1Char(')'), dot);
    auto *one = new NotifyBtn(page);
    one->SlotUpdateBadge(1);
    AddRow(grid, QStringLiteral("Notifications, badge 1"), one);
    auto *hundred = new NotifyBtn(page);
    hundred->SlotUpdateBadge(100);
    AddRow(grid, QStringLiteral("Notifications, badge 100 (250 reported)"), hundred);
    hundred->SlotUpdateBadge(250);
    auto *mode = new NonRecBtn(page);
    mode->SlotNonRecModeChanged(true);
    AddRow(grid, QStringLiteral("Non-recording mode (disabled): ") + mode->toolTip(), mode);
    auto *count = new NonRecBtn(page);
    count->SlotNonRecCamCntChanged(3);
    AddRow(grid, QStringLiteral("Cameras not recording: ") + count->toolTip(), count);
    auto *fullScreen = new FullScreenBtn(page);
    AddRow(grid, QStringLiteral("Full screen, off"), fullScreen);
    auto *fullScreenOn = new FullScreenBtn(page);
    fullScreenOn->setChecked(true);
    AddRow(grid, QStringLiteral("Full screen, on"), fullScreenOn);
    auto *download = new DownloadBtn(page);
    download->Start();
    AddRow(grid, QStringLiteral("Download, running"), download);
    AddRow(grid, QStringLiteral("Show desktop"), new ShowDesktopBtn(page));
    AddRow(grid, QStringLiteral("Divider"), new DividerBtn(page));
    return page;
}

// The panels and monitors page: rows of a taskbar-coloured strip and a caption.
class PanelPage : public QWidget
{
public:
    PanelPage()
    {
        setObjectName(QStringLiteral("PanelPage"));
        setStyleSheet(
            QStringLiteral("QWidget#PanelPage{background: #F2F4F5;} QWidget#Strip{background: #1F2A33;}"));
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(12, 12, 12, 12);
        m_grid->setHorizontalSpacing(12);
    }
    // Panels made now follow the sign-in signals from their start in the signed-out state.
    void AddPanels(const QString &state)
    {
        for (bool primary : {true, false}) {
            auto *panel = new TaskbarBtnPanel(nullptr, primary);
            AddRow(panel, (primary ? QStringLiteral("Button panel, primary screen, ")
                                   : QStringLiteral("Button panel, other screen, ")) +
                              state);
        }
    }
    void AddMonitors()
    {
        struct Load
        {
            int cpu;
            int ram;
            float upload;
            float download;
            const char *caption;
        };
        const Load loads[] = {
            {45, 30, 7.0f, 512.0f, "Monitor: CPU 45% and RAM 30% blue; 7 KB/s up, 512 KB/s down"},
            {80, 71, 1536.0f, 12595.2f, "Monitor: CPU 80% and RAM 71% yellow; 1.5 MB/s up, 12.3 MB/s down"},
            {95, 100, 1048576.0f * 256.5f, 1073741824.0f * 2.0f,
             "Monitor: CPU 95% and RAM 100% red; 256.5 GB/s up, 2.0 TB/s down"},
            {0, 0, 1000.0f, 1024000.0f,
             "Monitor: nothing measured (0 of 0); 1000 KB/s and 1000 MB/s at the top of their rows"},
        };
        for (const Load &load : loads) {
            auto *monitor = new ResourceMonitor(nullptr);
            monitor->GetCpuBar()->SetProgress(load.cpu, load.cpu == 0 ? 0 : 100);
            monitor->GetRamBar()->SetProgress(load.ram, load.ram == 0 ? 0 : 100);
            monitor->GetUploadRate()->SetSpeed(load.upload);
            monitor->GetDownloadRate()->SetSpeed(load.download);
            AddRow(monitor, QString::fromLatin1(load.caption) + QStringLiteral(" (") +
                                monitor->GetUploadRate()->toolTip() + QStringLiteral(", ") +
                                monitor->GetDownloadRate()->toolTip() + QLatin1Char(')'));
        }
    }

    // The tray icon's menu as it pops up, signed out and signed in to 192.0.2.10.
    void AddTrayMenus()
    {
        GlobalStore::GetServerList()->SetLocalhostConnectionInfo(QStringLiteral("192.0.2.10"), 5000, QString(), true);
        auto *menus = new QWidget(this);
        auto *row = new QHBoxLayout(menus);
        row->setContentsMargins(0, 0, 0, 0);
        for (bool signedIn : {false, true}) {
            BorvSystemTrayIcon tray(nullptr);
            tray.UpdateButtonsStates(signedIn);
            QMenu *menu = tray.GetMenu();
            menu->ensurePolished();
            menu->resize(menu->sizeHint());
            auto *shot = new QLabel(menus);
            shot->setPixmap(menu->grab());
            row->addWidget(shot, 0, Qt::AlignTop);
        }
        row->addStretch();
        const int at = m_grid->rowCount();
        m_grid->addWidget(menus, at, 0);
        m_grid->addWidget(Caption(QStringLiteral("Tray menu, signed out and signed in"), this), at, 1, Qt::AlignTop);
    }

private:
    void AddRow(QWidget *content, const QString &caption)
    {
        auto *strip = new QWidget(this);
        strip->setObjectName(QStringLiteral("Strip"));
        strip->setFixedSize(600, 40);
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 8, 0);
        row->addStretch();
        content->setParent(strip);
        content->setFixedHeight(40);
        row->addWidget(content);
        const int at = m_grid->rowCount();
        m_grid->addWidget(strip, at, 0);
        m_grid->addWidget(Caption(caption, this), at, 1);
    }

    QGridLayout *m_grid = nullptr;
};
}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QStringLiteral("Save a screenshot to <file> and quit."),
                                  QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.process(app);

    UiEnvironment::Init();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    FileDownloadMgr::CreateInstance();

    FakeMainDialog dialog({QRect(0, 0, kScreenWidth, kScreenHeight)}, 40);
    dialog.resize(kScreenWidth, kScreenHeight);
    dialog.show();
    dialog.SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
    BorvAppFactory::Install();
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    ScreenBase screen(ScreenInfo(0, 0, QPoint(0, 0), QSize(kScreenWidth, kScreenHeight)), &dialog);
    screen.Init();
    screen.show();
    screen.raise();
    auto *panels = new PanelPage();
    panels->AddPanels(QStringLiteral("signed in"));
    emit dialog.SigSignInDone();
    panels->AddPanels(QStringLiteral("signed out"));
    panels->AddMonitors();
    panels->AddTrayMenus();
    TaskbarBase *taskbar = screen.GetTaskBar();
    taskbar->NotifySignInDone();

    // Window icons (the last one opened is active), pinned icons, a loading icon, and enough
    // pinned icons that the row overflows.
    taskbar->CreatePinnedAppIcon(APP_EVENT);
    const QList<BORV_APP> open{APP_LOG, APP_CAMERA};
    for (BORV_APP type : open) {
        if (auto *window = qobject_cast<BorvAppWindow *>(windows->CreateApp(&screen, type, 0, nullptr))) {
            window->Show(nullptr);
            window->resize(420, 260);
        }
    }
    taskbar->CreateLoadingAppIcon(APP_LIVEVIEW);
    const QList<BORV_APP> more{APP_TIMELINE,    APP_ARCHIVING, APP_IP_SPEAKER, APP_CMS,
                               APP_USER,        APP_SYSTEM,    APP_SNAPSHOT,   APP_EMAP,
                               APP_ACTION_RULE, APP_HOME_MODE, APP_IO_MODULE};
    for (BORV_APP type : more) {
        taskbar->CreatePinnedAppIcon(type);
    }
    emit TaskQueueMgr::GetInstance()->SigNonRecCamCntChanged(2);
    if (auto *notify = taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_NOTIFY)) {
        notify->SlotUpdateBadge(7);
    }
    QWidget *buttons = ButtonsPage();
    buttons->show();
    panels->show();

    int result = 0;
    QTimer::singleShot(300, &app, [&]() {
        // The overflow list opens under its button.
        if (QPushButton *moreBtn = taskbar->GetIconPlaceHolder()->GetOverflowButton()) {
            if (!moreBtn->isHidden()) {
                moreBtn->click();
            }
        }
    });
    if (parser.isSet(screenshot)) {
        const QString path = parser.value(screenshot);
        QTimer::singleShot(800, &app, [&]() {
            const QPixmap desk = dialog.grab();
            const QPixmap page = buttons->grab();
            const QPixmap panelPage = panels->grab();
            const qreal dpr = desk.devicePixelRatio();
            QPixmap out(QSize(qMax(desk.width(), page.width() + panelPage.width()),
                              desk.height() + qMax(page.height(), panelPage.height())));
            out.setDevicePixelRatio(dpr);
            out.fill(Qt::white);
            QPainter painter(&out);
            painter.drawPixmap(QPointF(0, 0), desk);
            painter.drawPixmap(QPointF(0, desk.height() / dpr), page);
            painter.drawPixmap(QPointF(page.width() / dpr, desk.height() / dpr), panelPage);
            painter.end();
            result = out.save(path) ? 0 : 1;
            app.quit();
        });
        app.exec();
    } else {
        result = app.exec();
    }
    windows->CloseAllApp({});
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete buttons;
    delete panels;
    DpiInfo::FreeInstance();
    return result;
}
