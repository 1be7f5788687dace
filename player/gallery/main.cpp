// Developer gallery of the player layer: how a camera's state looks in the lists, for every
// camera status, status flag kind, recording storage state and device type, with the speaker and
// POS status texts and the icons of a privilege profile's camera list:
//   xvfb-run -a -s "-screen 0 1600x1400x24" build/bin/player-gallery --screenshot status.png
// With --osd the page shows the players' on-screen display (button bars, child panels, sliders,
// paging) instead; with --cells the player cells: the info bar and every mask kind; with --layout
// the layout panel of an irregular layout with its focus frame and the focus frame's four types;
// with --va-overlay the analytics overlay (people counting edited and viewed, bounding boxes)
// and the task settings form of every analyze type;
// with --small-widgets the indicator strip and the manual recording confirmations; with
// --timeline the timeline, the PTZ pad, the enhancement panel and the analytics overlay; with
// --indicators the cell indicators, time labels and the alert frame; with
// --emap the e-map and analytics task cells; with --outlines the fisheye subregion outlines; with
// --osd-indicators the display's zoom, loading, snapshot, label and manual-recording indicators;
// with --gl-video a still YUV picture drawn by the OpenGL renderer at several enhancement levels.
// (QT_SCALE_FACTOR=2 for the double-density images). Without --screenshot the page stays open.

#include <QApplication>
#include <QCommandLineParser>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

#include "core/DpiInfo.h"
#include "player/BorvVideoOutTimer.h"
#include "player/camera/CameraUtils.h"
#include "player/gallery/AcapRegionPage.h"
#include "player/gallery/CellIndicatorsPage.h"
#include "player/gallery/EmapCellsPage.h"
#include "player/gallery/FisheyeOutlinesPage.h"
#include "player/gallery/OsdGalleryPage.h"
#include "player/gallery/OsdIndicatorsPage.h"
#include "player/gallery/LayoutPanelPage.h"
#include "player/gallery/PlayerCellsPage.h"
#include "player/gallery/PreviewWindowsPage.h"
#include "player/gallery/SmallWidgetsPage.h"
#include "player/gallery/TimelineControlsPage.h"
#include "player/gallery/TransOverlayPage.h"
#include "player/gallery/VAEditorsPage.h"
#include "player/gallery/VAOverlayPage.h"
#include "player/gallery/VideoOutGlPage.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "skin/UiEnvironment.h"
#include "storeutil/CamStatusUtils.h"
#include "storeutil/SpeakerUtils.h"
#include "storeutil/TransUtils.h"

namespace {

// One row: an icon (may be null), a caption and a status text in its colour.
void AddRow(QGridLayout *grid, const QPixmap &icon, const QString &caption, const QString &text, const QColor &color)
{
    const int row = grid->rowCount();
    auto *picture = new QLabel();
    picture->setPixmap(icon);
    picture->setFixedWidth(24);
    grid->addWidget(picture, row, 0);
    grid->addWidget(new QLabel(caption), row, 1);
    auto *status = new QLabel(text);
    status->setWordWrap(true);
    status->setMaximumWidth(360);
    // The style sheet of the client wins over a palette: the colour goes in the label's own sheet.
    if (color.isValid())
        status->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    grid->addWidget(status, row, 2);
}

QGroupBox *Section(const QString &title, QGridLayout **grid)
{
    auto *box = new QGroupBox(title);
    *grid = new QGridLayout(box);
    (*grid)->setHorizontalSpacing(12);
    return box;
}

// The common device status a camera status shows as in the device lists.
int DeviceStatus(int status)
{
    if (status == 1 || status == 11 || status == 13)
        return 1;
    if (status == 2 || status == 7 || status == 8)
        return 7;
    return 3;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save the page and quit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    const QCommandLineOption osd(QStringLiteral("osd"), QStringLiteral("Show the on-screen display page."));
    parser.addOption(osd);
    const QCommandLineOption cells(QStringLiteral("cells"), QStringLiteral("Show the player cells page."));
    parser.addOption(cells);
    const QCommandLineOption smallWidgets(QStringLiteral("small-widgets"),
                                          QStringLiteral("Show the indicator strip and the confirmation windows."));
    parser.addOption(smallWidgets);
    const QCommandLineOption timeline(QStringLiteral("timeline"),
                                      QStringLiteral("Show the timeline, PTZ pad, enhancement panel and overlay."));
    parser.addOption(timeline);
    const QCommandLineOption layoutPanel(QStringLiteral("layout"), QStringLiteral("Show the layout panel page."));
    parser.addOption(layoutPanel);
    const QCommandLineOption indicators(QStringLiteral("indicators"),
                                       QStringLiteral("Show the cell indicators, time labels and alert frame."));
    parser.addOption(indicators);
    const QCommandLineOption emap(QStringLiteral("emap"), QStringLiteral("Show the e-map and analytics task cells."));
    parser.addOption(emap);
    const QCommandLineOption outlines(QStringLiteral("outlines"), QStringLiteral("Show the fisheye subregion outlines."));
    parser.addOption(outlines);
    const QCommandLineOption vaOverlay(QStringLiteral("va-overlay"), QStringLiteral("Show the analytics overlay page."));
    parser.addOption(vaOverlay);
    const QCommandLineOption vaEditors(QStringLiteral("va-editors"), QStringLiteral("Show the analytics shape editors."));
    parser.addOption(vaEditors);
    const QCommandLineOption osdIndicators(QStringLiteral("osd-indicators"),
                                           QStringLiteral("Show the zoom, loading, snapshot, label and recording indicators."));
    parser.addOption(osdIndicators);
    const QCommandLineOption transactions(QStringLiteral("transactions"),
                                          QStringLiteral("Show the transaction text overlay page."));
    parser.addOption(transactions);
    const QCommandLineOption glVideo(QStringLiteral("gl-video"),
                                     QStringLiteral("Show a still picture drawn by the OpenGL renderer."));
    parser.addOption(glVideo);
    const QCommandLineOption previews(QStringLiteral("previews"),
                                      QStringLiteral("Show the preview windows and the patrol button."));
    parser.addOption(previews);
    parser.addHelpOption();
    parser.process(app);

    UiEnvironment::Init();
    if (parser.isSet(osd)) {
        BorvVideoOutTimer::CreateInstance();
        BorvImgProcThreadPool::CreateInstance(2);
        QWidget *page = CreateOsdGalleryPage();
        page->setWindowTitle(QStringLiteral("Player gallery: on-screen display"));
        page->show();
        int result = 0;
        if (parser.isSet(screenshot)) {
            const QString path = parser.value(screenshot);
            // The still pictures reach the screen through the image pool and the repaint timer.
            QTimer::singleShot(2000, &app, [&]() {
                result = page->grab().save(path) ? 0 : 1;
                app.quit();
            });
            app.exec();
        } else {
            result = app.exec();
        }
        delete page;
        BorvImgProcThreadPool::FreeInstance();
        BorvVideoOutTimer::FreeInstance();
        DpiInfo::FreeInstance();
        return result;
    }

    QScrollArea scroll;
    auto *page = new QWidget();
    page->setObjectName(QStringLiteral("GalleryPage"));
    page->setStyleSheet(QStringLiteral("QWidget#GalleryPage { background: #FFFFFF; }"));
    auto *columns = new QHBoxLayout(page);
    auto *left = new QVBoxLayout();
    auto *right = new QVBoxLayout();
    columns->addLayout(left);
    columns->addLayout(right);

    QGridLayout *grid = nullptr;
    left->addWidget(Section(QStringLiteral("Camera statuses (camera list)"), &grid));
    for (int status : {1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 19}) {
        const CamConnStatusInfo info = GetCamConnStatus(status, 0, 0, false, status == 2, status != 7);
        QString caption = QStringLiteral("%1").arg(status);
        if (IsCamDisconnectSts(status))
            caption += QStringLiteral(" (disconnected)");
        AddRow(grid, QPixmap(GetCameraIconPath(DeviceStatus(status), 0)), caption, info.text, info.color);
    }
    left->addWidget(Section(QStringLiteral("Status flags over a normal camera"), &grid));
    for (int flags : {0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x84}) {
        const CamConnStatusInfo info = GetCamConnStatus(1, flags, 0, false, false, true);
        AddRow(grid, QPixmap(), QStringLiteral("flags 0x%1").arg(flags, 2, 16, QLatin1Char('0')), info.text,
               info.color);
    }
    left->addWidget(Section(QStringLiteral("Recording of a normal camera"), &grid));
    const struct
    {
        const char *caption;
        int storage;
        bool disabled;
    } recordings[] = {{"recording disabled", 0, true}, {"storage unavailable", 1, false}, {"storage migrating", 2, false}};
    for (const auto &recording : recordings) {
        const CamConnStatusInfo info = GetCamConnStatus(1, 0, recording.storage, recording.disabled, false, true);
        AddRow(grid, QPixmap(), QLatin1String(recording.caption), info.text, info.color);
    }
    left->addStretch();

    right->addWidget(Section(QStringLiteral("Icons by device type and state"), &grid));
    const struct
    {
        const char *caption;
        int deviceType;
    } devices[] = {{"camera", 0}, {"fisheye", 8}, {"intercom", 128}};
    for (const auto &device : devices) {
        for (int status : {1, 7, 3}) {
            const QString state = status == 1 ? QStringLiteral("normal")
                                              : status == 7 ? QStringLiteral("disabled") : QStringLiteral("unavailable");
            AddRow(grid, QPixmap(GetCameraIconPath(status, device.deviceType)),
                   QStringLiteral("%1, %2").arg(QLatin1String(device.caption), state), QString(), QColor());
        }
    }
    right->addWidget(Section(QStringLiteral("Privilege profile entries"), &grid));
    AddRow(grid, GetCamPixmap(1, 0, 1), QStringLiteral("camera group"), QString(), QColor());
    AddRow(grid, GetCamPixmap(2, 0, 1), QStringLiteral("all cameras"), QString(), QColor());
    AddRow(grid, GetCamPixmap(0, 0, 16), QStringLiteral("camera 16"), GetCamIconToolTip(0, 0, 16), QColor());
    right->addWidget(Section(QStringLiteral("Disconnected camera tooltips"), &grid));
    for (int status : {8, 15, 16, 17, 18}) {
        QString tip = GetDisconnectedStatusTip(status);
        tip.remove(QStringLiteral("<a>")).remove(QStringLiteral("</a>"));
        AddRow(grid, QPixmap(), QString::number(status), tip, QColor());
    }
    right->addWidget(Section(QStringLiteral("IP speaker and POS statuses"), &grid));
    for (int status : {0, 1, 2, 3, 5, 8, 9, 10})
        AddRow(grid, QPixmap(), QStringLiteral("speaker %1").arg(status), SpeakerUtils::GetSpeakerStatusStr(status),
               QColor());
    for (int status = 0; status <= 9; ++status)
        AddRow(grid, QPixmap(), QStringLiteral("POS %1").arg(status), TransUtils::GetPosStatusStr(status), QColor());
    right->addWidget(Section(QStringLiteral("Camera application regions"), &grid));
    grid->addWidget(MakeAcapRegionPage(page), 0, 0, 1, 3);
    right->addStretch();

    // A page option replaces the status page by its own page.
    const std::pair<const QCommandLineOption *, QWidget *(*)()> pages[] = {
        {&cells, MakePlayerCellsPage},
        {&smallWidgets, MakeSmallWidgetsPage},
        {&timeline, MakeTimelineControlsPage},
        {&layoutPanel, MakeLayoutPanelPage},
        {&indicators, MakeCellIndicatorsPage},
        {&emap, MakeEmapCellsPage},
        {&outlines, MakeFisheyeOutlinesPage},
        {&vaOverlay, MakeVAOverlayPage},
        {&vaEditors, MakeVAEditorsPage},
        {&osdIndicators, MakeOsdIndicatorsPage},
        {&glVideo, MakeVideoOutGlPage},
        {&previews, MakePreviewWindowsPage},
        {&transactions, MakeTransOverlayPage},
    };
    for (const auto &entry : pages) {
        if (parser.isSet(*entry.first)) {
            delete page;
            page = entry.second();
            page->setObjectName(QStringLiteral("GalleryPage"));
            page->setStyleSheet(QStringLiteral("QWidget#GalleryPage { background: #FFFFFF; }"));
            break;
        }
    }
    scroll.setWidget(page);
    scroll.setWidgetResizable(true);
    scroll.setWindowTitle(QStringLiteral("Player gallery"));
    scroll.resize(page->sizeHint().width() + 30, qMin(page->sizeHint().height() + 10, 1350));
    scroll.show();

    int result = 0;
    if (parser.isSet(screenshot)) {
        const QString path = parser.value(screenshot);
        QTimer::singleShot(300, &app, [&]() {
            result = page->grab().save(path) ? 0 : 1;
            app.quit();
        });
        app.exec();
    } else {
        result = app.exec();
    }
    DpiInfo::FreeInstance();
    return result;
}
