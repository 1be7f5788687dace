// Developer gallery of the desktop: shortcut icons (plain, custom, failed, in a group, with
// badges), the banner at one and two lines, the recording-server lock panel, the report-bug
// button, the highlight frame, and a signed-in screen with its wallpaper, shortcuts and a banner.
//   xvfb-run -a -s "-screen 0 1600x1400x24" build/bin/desktop-gallery --screenshot desktop.png
// With --wallpaper <grid|my|default|folder|video> the image grid's cells or the wallpaper chooser
// on that page is shot. With --update the user menu and the update dialogs' pages are shot. With --downloads only the download list is shot (a row in every status). With --screen only the signed-in screen is shot (with --no-tutorial without its tutorial, with
// --group its shortcut group's pop-up open); --step <1..5> picks the tutorial step shown beside
// the desktop lock panel; --menu <filter> opens the main menu on it ("-": unfiltered);
// --settings <tab> shoots the client settings dialog on that tab; --shortcuts the page of group
// icons, group strips, drag visuals and search panels. Without --screenshot the page stays open.

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "MainMenuSection.h"
#include "ShortcutsSection.h"
#include "DownloadsSection.h"
#include "TutorialSection.h"
#include "UpdateSection.h"
#include "WallpaperSection.h"
#include "desktop/download/FileDownloadMgr.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/desk/CmsRecServerLockWidget.h"
#include "desktop/desk/DesktopAlertWidget.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/desk/DesktopHighlighter.h"
#include "desktop/desk/DesktopLayer.h"
#include "desktop/desk/ReportBugWidget.h"
#include "desktop/desk/ShortcutIcon.h"
#include "desktop/shortcutgroup/ShortcutGroupIcon.h"
#include "desktop/mainmenu/MainMenu.h"
#include "desktop/taskbar/MainMenuBtn.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskbar/TaskbarBaseBtn.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/UiEnvironment.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
QGroupBox *Section(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    return box;
}

// A dark strip like the desktop behind the icons.
QWidget *Backdrop(QWidget *parent)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("Backdrop"));
    // The name selector keeps the colour on the strip itself; a bare background rule would also
    // reach the icons inside it.
    strip->setStyleSheet(QStringLiteral("QWidget#Backdrop { background: #0079BC; }"));
    strip->setAttribute(Qt::WA_StyledBackground);
    return strip;
}

// Encodes a plain green JPEG in memory and returns it as a data URI, so the custom icon needs no
// image file on disk.
QString InlineImage()
{
    QImage image(88, 50, QImage::Format_RGB32);
    image.fill(QColor(QStringLiteral("#2E7D32")));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Each icon is built from a JSON record. The plain ones use the factory's default record for their
// app, while the custom and failed ones start from such a record and override some members.
QWidget *IconsSection(QWidget *parent)
{
    QGroupBox *box = Section(
        QStringLiteral("Shortcut icons: plain with badge, warning, custom, failed, group, in a group"),
        parent);
    auto *row = new QHBoxLayout(box);
    QWidget *strip = Backdrop(box);
    auto *icons = new QHBoxLayout(strip);
    auto *plain =
        new ShortcutIcon(strip, APP_EVENT, nullptr, BorvAppFactory::GetAppClassNameJson(APP_EVENT), false);
    plain->SetBadgeNum(7);
    auto *warn =
        new ShortcutIcon(strip, APP_CAMERA, nullptr, BorvAppFactory::GetAppClassNameJson(APP_CAMERA), false);
    warn->SetBadgeWarning(true);
    Json::Value custom = BorvAppFactory::GetAppClassNameJson(APP_LIVEVIEW);
    custom["title"] = "Lobby camera";
    custom["icon"] = InlineImage().toStdString();
    custom["param"]["blIconPathInModule"] = false;
    auto *customIcon = new ShortcutIcon(strip, APP_LIVEVIEW, nullptr, custom, false);
    // Copied after the custom record is complete, so the failed icon also carries the inline
    // image. Json::Value copies deeply, so the changes below leave the custom record as it was.
    Json::Value failed = custom;
    failed["title"] = "Gone camera";
    failed["param"]["blHasPriv"] = false;
    failed["param"]["iconError"]["SZ_1X"] = "/user/icon_shortcut_user_error.png";
    auto *failedIcon = new ShortcutIcon(strip, APP_LIVEVIEW, nullptr, failed, false);
    Json::Value group(Json::objectValue);
    group["className"] = "BORV.BQX.VirtualGroup";
    group["title"] = "New Group";
    // subItems does not exist yet; append turns the null member into an array.
    group["subItems"].append(BorvAppFactory::GetAppClassNameJson(APP_EVENT));
    auto *groupIcon = new ShortcutGroupIcon(strip, nullptr, group);
    auto *inGroup = new ShortcutIcon(strip, APP_TIMELINE, nullptr,
                                     BorvAppFactory::GetAppClassNameJson(APP_TIMELINE), true);
    inGroup->SetBadgeNum(120);
    // The list is typed by the common base class so that both icon classes fit in one loop; its
    // order is the order from left to right.
    for (QWidget *icon : QList<QWidget *>{plain, warn, customIcon, failedIcon, groupIcon, inGroup}) {
        icons->addWidget(icon);
    }
    icons->addStretch();
    row->addWidget(strip);
    return box;
}

QWidget *BannersSection(QWidget *parent)
{
    QGroupBox *box =
        Section(QStringLiteral("Banners (one line, two lines with close button), report-bug button"), parent);
    auto *column = new QVBoxLayout(box);
    auto *area = new QWidget(box);
    area->setFixedSize(900, 150);
    auto *areaColumn = new QVBoxLayout(area);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    areaColumn->setSpacing(0);
    auto *report = new ReportBugWidget(area);
    // The stretch comes first and takes the spare height, which pushes the button and both banners
    // to the bottom of the fixed area.
    areaColumn->addStretch();
    areaColumn->addWidget(report, 0, Qt::AlignHCenter);
    auto *dual = new DesktopAlertWidget(area, false);
    auto *failover = new DesktopAlertWidget(area, true);
    areaColumn->addWidget(dual);
    areaColumn->addWidget(failover);
    area->setStyleSheet(QStringLiteral("background: #0079BC;"));
    column->addWidget(area);
    // Runs on the first turn of the event loop, after the rest of the page has been built. The
    // pointers are captured by value because this function has returned by then, and area as the
    // context drops the call if it is deleted first.
    QTimer::singleShot(0, area, [area, dual, failover]() {
        dual->setFixedWidth(area->width());
        failover->setFixedWidth(area->width());
        dual->SetText(FillHyperText(StrTable::LoadStr(StrTable::dual_auth_desktop_alert_msg_dual_auth_mode),
                                    QStringLiteral("Logout"), QStringLiteral("#FFFFFF"),
                                    QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
        // The message is repeated three times to make it long enough for the two-line banner at
        // this width.
        failover->SetText(FillHyperText(StrTable::LoadStr(StrTable::failover_desktop_alert_msg).repeated(3),
                                        QStringLiteral("CMS_failover"), QStringLiteral("#FFFFFF"),
                                        QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
        dual->SetVisible(true);
        failover->SetVisible(true);
    });
    return box;
}

QWidget *LockSection(QWidget *parent)
{
    QGroupBox *box =
        Section(QStringLiteral("Recording-server lock panel (administrator), highlight frame"), parent);
    auto *row = new QHBoxLayout(box);
    auto *panel = new CmsRecServerLockWidget(box);
    // Top alignment lets the panel keep its own height instead of being stretched to the row's.
    row->addWidget(panel, 0, Qt::AlignTop);
    auto *frame = new DesktopHighlighter(box);
    frame->setFixedSize(220, 140);
    frame->SetHighlight(true);
    row->addWidget(frame, 0, Qt::AlignTop);
    row->addStretch();
    return box;
}
}  // namespace

// Runs in a fixed order: parse the options, create the stores and managers, build the signed-in
// screen and the gallery page, then build the views asked for. After that it either grabs one
// widget and quits or stays open. The screen and the page are built whichever option is given; the
// options decide what is shown and which widget is grabbed.
int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QStringLiteral("Save a screenshot to <file> and quit."),
                                  QStringLiteral("file"));
    QCommandLineOption screenOnly(QStringLiteral("screen"),
                                  QStringLiteral("Shoot only the signed-in screen."));
    parser.addOption(screenshot);
    parser.addOption(screenOnly);
    // The default of "1" means the value can be read further down without checking whether the
    // option was given.
    QCommandLineOption stepOption(QStringLiteral("step"), QStringLiteral("Tutorial step to show (1 to 5)."),
                                  QStringLiteral("step"), QStringLiteral("1"));
    parser.addOption(stepOption);
    QCommandLineOption plainOption(QStringLiteral("no-tutorial"),
                                   QStringLiteral("The signed-in screen without its tutorial."));
    parser.addOption(plainOption);
    QCommandLineOption groupOption(
        QStringLiteral("group"), QStringLiteral("Open the shortcut group's pop-up on the signed-in screen."));
    parser.addOption(groupOption);
    QCommandLineOption menuOption(QStringLiteral("menu"),
                                  QStringLiteral("Open the main menu on the signed-in screen, filtered by the text."),
                                  QStringLiteral("filter"));
    parser.addOption(menuOption);
    QCommandLineOption settingsOption(QStringLiteral("settings"),
                                      QStringLiteral("Shoot the client settings dialog on this tab (0 to 3)."),
                                      QStringLiteral("tab"));
    parser.addOption(settingsOption);
    QCommandLineOption downloadsOption(QStringLiteral("downloads"),
                                       QStringLiteral("Shoot the download list with a row in every status."));
    parser.addOption(downloadsOption);
    QCommandLineOption updateOption(QStringLiteral("update"),
                                    QStringLiteral("Shoot the user menu and the update dialogs' pages."));
    parser.addOption(updateOption);
    QCommandLineOption wallpaperOption(QStringLiteral("wallpaper"),
                                       QStringLiteral("Shoot the image grid's cells (grid) or the wallpaper chooser on "
                                                      "a page (my, default, folder, video)."),
                                       QStringLiteral("page"));
    parser.addOption(wallpaperOption);
    QCommandLineOption shortcutsOption(QStringLiteral("shortcuts"),
                                       QStringLiteral("Shoot the page of group icons, strips, drag visuals and the search "
                                                      "panel."));
    parser.addOption(shortcutsOption);
    // Exits the program itself for --help or an unknown option, so nothing below runs in those
    // cases.
    parser.process(app);

    UiEnvironment::Init();
    GlobalStore::InitGlobalStore();
    BorvAppFactory::Install();
    // These managers are reached through GetInstance further down, so they have to be created
    // before the screen is set up.
    AppSignaler::CreateInstance();
    TaskQueueMgr::CreateInstance();
    UserSettingMgr::CreateInstance();
    // The privilege and session values are set before the screen and the sections are built, so
    // that all of them start from the same signed-in state.
    GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString());
    GlobalStore::GetSession()->SetVarData(QStringLiteral("IS_DUAL_AUTH"), true);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("IS_BETA"), true);

    // A signed-in screen: default shortcuts plus a group, the default wallpaper, the dual
    // authorisation banner and the report-bug button.
    FakeMainDialog main({QRect(0, 0, 1280, 720)}, 40);
    main.resize(1280, 720);
    // The screen is given a pointer to main. Locals are destroyed in reverse order, so declaring
    // it second makes main outlive it.
    ScreenBase screen(ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 720)), &main);
    screen.Init();
    Json::Value document(Json::objectValue);
    Json::Value items(Json::arrayValue);
    for (BORV_APP type : {APP_LIVEVIEW, APP_TIMELINE, APP_CAMERA, APP_EVENT, APP_SNAPSHOT, APP_LOG,
                          APP_HELP_BROWSER, APP_APP_CENTER}) {
        items.append(BorvAppFactory::GetAppClassNameJson(type));
    }
    // The group goes in as one more entry after the eight app shortcuts, with its three members
    // nested in subItems.
    Json::Value group(Json::objectValue);
    group["className"] = "BORV.BQX.VirtualGroup";
    group["title"] = "New Group";
    for (BORV_APP type : {APP_EVENT, APP_CAMERA, APP_SNAPSHOT}) {
        group["subItems"].append(BorvAppFactory::GetAppClassNameJson(type));
    }
    items.append(group);
    // This stores a copy, so items must be complete by now; later appends to it would not reach
    // the document. The missing "Desktop" object is created by the access itself.
    document["Desktop"]["ShortcutItems"] = items;
    if (parser.isSet(plainOption)) {
        // Marks the tutorial as already shown, which keeps it off the screen. It has to be in the
        // document before the settings are handed over.
        document["TutorialShowed"]["Desktop"] = true;
    }
    // Must come before NotifySignInDone, so that the shortcuts and the tutorial flag are in the
    // settings when the screen learns of the sign-in.
    UserSettingMgr::GetInstance()->SetUserSetting(document);
    screen.NotifySignInDone();
    screen.show();
    main.show();
    // Badges with numbers: 7 add-on updates, 3 unread notifications.
    emit TaskQueueMgr::GetInstance()->SigSetBadgeNum(APP_APP_CENTER, 7);
    // The button may be null, in which case the badge is skipped.
    if (TaskbarBaseBtn *notify = screen.GetTaskBar()->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_NOTIFY)) {
        notify->SlotUpdateBadge(3);
    }
    if (parser.isSet(groupOption)) {
        // The cast gives null for ordinary shortcuts, so the click is scheduled just for the group
        // icon.
        for (AppIconBase *icon : screen.GetDesktop()->GetShortcutIcons()) {
            if (auto *shortcutGroup = qobject_cast<ShortcutGroupIcon *>(icon)) {
                // Once the shortcuts have moved into place (the layout animates).
                QTimer::singleShot(800, shortcutGroup, &ShortcutGroupIcon::SlotClick);
            }
        }
    }

    if (parser.isSet(menuOption)) {
        // The main menu as the taskbar button opens it, with its tip, then filtered.
        MainMenuBtn *button = screen.GetTaskBar()->GetMainMenuBtn();
        // parser and menuOption are captured by reference, which holds because main is still
        // inside app.exec() when this fires. The 300 ms delay puts it ahead of the screenshot at
        // 600 ms.
        QTimer::singleShot(300, button, [button, &parser, &menuOption]() {
            button->click();
            const QString filter = parser.value(menuOption);
            // The option needs a value, so "-" stands for no filter: "--menu -" just opens the
            // menu, while "--menu log" opens it and then filters by "log".
            if (!filter.isEmpty() && filter != QLatin1String("-")) {
                button->SlotSetFilterKeyword(filter);
            }
        });
    }

    auto *page = new QWidget();
    page->setObjectName(QStringLiteral("GalleryPage"));
    page->setStyleSheet(QStringLiteral("QWidget#GalleryPage { background: #F2F4F5; }"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 16);
    column->addWidget(IconsSection(page));
    column->addWidget(BannersSection(page));
    column->addWidget(LockSection(page));
    column->addWidget(DesktopGalleryMainMenu::IconsAndCaptions(page));
    auto *tutorialRow = new QHBoxLayout();
    // A step that is not a number becomes 0 here, because toInt returns 0 on failure.
    tutorialRow->addWidget(DesktopGalleryTutorial::TutorialScreen(page, parser.value(stepOption).toInt()));
    tutorialRow->addWidget(DesktopGalleryTutorial::LockScreen(page));
    column->addLayout(tutorialRow);
    column->addStretch();
    page->setWindowTitle(QStringLiteral("Desktop gallery"));
    // The height comes from the size hint, so this has to follow the last section added to the
    // column.
    page->resize(1100, page->sizeHint().height());
    QWidget *settings = nullptr;
    // With --settings the gallery page is not shown at all; otherwise it is shown unless --screen
    // was given.
    if (parser.isSet(settingsOption)) {
        settings = DesktopGalleryMainMenu::SettingsDialog(parser.value(settingsOption).toInt());
    } else if (!parser.isSet(screenOnly)) {
        page->show();
    }

    QWidget *downloads = nullptr;
    // This block and the three after it are independent, so several views can be open in one run.
    // Each hides the gallery page, which may have been shown just above.
    if (parser.isSet(downloadsOption)) {
        page->hide();
        main.SetUserSignIn(true);
        downloads = DesktopGalleryDownloads::DownloadList();
        downloads->show();
    }

    QWidget *update = nullptr;
    if (parser.isSet(updateOption)) {
        page->hide();
        update = DesktopGalleryUpdate::UpdatePage(nullptr);
        update->show();
    }

    QWidget *wallpaper = nullptr;
    if (parser.isSet(wallpaperOption)) {
        page->hide();
        // Any value other than "grid" goes on to the chooser as a page name. The row of cells
        // comes back hidden and needs the show() below; for the chooser, already visible, that
        // call changes nothing.
        if (parser.value(wallpaperOption) == QLatin1String("grid")) {
            wallpaper = DesktopGalleryWallpaper::GridCells(nullptr);
            wallpaper->setStyleSheet(QStringLiteral("background: #F2F4F5;"));
        } else {
            wallpaper = DesktopGalleryWallpaper::Chooser(parser.value(wallpaperOption));
        }
        wallpaper->show();
    }

    QWidget *shortcuts = nullptr;
    if (parser.isSet(shortcutsOption)) {
        page->hide();
        // Takes the signed-in screen, so it can be built only once that is set up, and it is
        // deleted below while the screen still exists.
        shortcuts = DesktopGalleryShortcuts::ShortcutsPage(&screen);
        shortcuts->show();
    }

    int result = 0;
    if (parser.isSet(screenshot)) {
        const QString path = parser.value(screenshot);
        // The group's pop-up is clicked open at 800 ms, so waiting 1400 ms leaves it about 600 ms
        // to settle, the same wait as the other views get. Capturing by reference works because
        // main stays in app.exec() until this has run.
        QTimer::singleShot(parser.isSet(groupOption) ? 1400 : 600, &app, [&]() {
            // The main dialog: the screen and what floats on it (pop-ups, the tutorial's glow).
            const QPixmap shot = shortcuts   ? shortcuts->grab()
                                 : wallpaper ? wallpaper->grab()
                                 : update    ? update->grab()
                                 : settings  ? settings->grab()
                                 : downloads ? downloads->grab()
                                 : parser.isSet(screenOnly) ? main.grab()
                                                            : page->grab();
            // The file suffix picks the image format. A failed save, such as one to an unknown
            // suffix or a folder that cannot be written, turns into exit code 1.
            result = shot.save(path) ? 0 : 1;
            app.quit();
        });
        // The loop's own return value is not needed here, since the timer has already set result.
        app.exec();
    } else {
        result = app.exec();
    }
    // Views that were not asked for are still null, and deleting null does nothing. The widgets go
    // before the managers are freed, so that their destructors can still reach them.
    delete shortcuts;
    delete settings;
    delete downloads;
    delete update;
    delete wallpaper;
    FileDownloadMgr::FreeInstance();
    // UserSettingMgr, TaskQueueMgr and AppSignaler are freed in the reverse of the order in which
    // they were created.
    UserSettingMgr::FreeInstance();
    TaskQueueMgr::FreeInstance();
    AppSignaler::FreeInstance();
    DpiInfo::FreeInstance();
    return result;
}
