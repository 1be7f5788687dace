// The apps gallery's analytics adjuster kit: the play/pause panel with its progress bar while
// playing, paused, done and for a recording too short (the bar's time tip shown over the played
// one), play lists empty and filled (one row still recording, one playing), and the play-again
// mask over a finished recording's last picture; the object-size editor over a recording (paused
// part way, its bar and strip under the picture); the adjuster window editing (a recording of
// each list, the too-short one chosen), starting a preview under its mask, and previewing with a
// simulated result drawn over the view.

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardItemModel>
#include <QTimer>

#include <functional>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/recording/RecUtils.h"
#include "apps/videoanalytics/RecordingComponent/PlayAgainFadeOutMask.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackControlPanel.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackCtrler.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackProgressTracker.h"
#include "apps/videoanalytics/RecordingComponent/RecordingPlayList.h"
#include "apps/videoanalytics/RecordingComponent/RecordingSlider.h"
#include "apps/videoanalytics/RecordingComponent/ShowPlayMaskHandle.h"
#include "apps/videoanalytics/VAObjectSizeEditWindow.h"
#include "apps/videoanalytics/RecordingComponent/VARecordingLoader.h"
#include "apps/videoanalytics/VASimulator.h"
#include "apps/videoanalytics/VASimulatorTaskAcquire.h"
#include "core/VTRYJson.h"
#include "player/BorvPlayer.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VAResult.h"
#include "player/view/BorvBaseView.h"
#include "webapi/Destructible.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "widget/slider/BorvProgressSlider.h"
#include "widget/window/BorvWindow.h"

namespace VAAdjusterSectionFile {

constexpr int kWidth = 420;
// Room above the bar for the time tip under the title.
constexpr int kBarY = 84;

// One panel under its bar, as the adjuster lays them out, in a status.
QWidget *Strip(QWidget *parent, const QString &title, int status, int seconds, bool tip)
{
    auto *strip = new QWidget(parent);
    strip->setFixedSize(kWidth, 140);
    auto *label = new QLabel(title, strip);
    label->setGeometry(0, 0, kWidth, 20);
    auto *bar = new RecordingSlider(strip);
    bar->setGeometry(0, kBarY, kWidth, 4);
    auto *panel = new PlayBackControlPanel(strip, 3);
    panel->setGeometry(0, kBarY + 6, kWidth, panel->height());
    panel->UpdateStatus(static_cast<PlayBackControlPanel::RP_STATUS>(status));
    const int duration = 75;
    panel->UpdateProgress(PlayBackProgressTracker::TimeText(seconds, duration));
    BorvProgressSlider *slider = bar->GetSlider();
    slider->setRange(0, duration * 1000);
    slider->setValue(qMax(0, seconds) * 1000);
    slider->setEnabled(status == PlayBackControlPanel::RP_STATUS_PLAYING ||
                       status == PlayBackControlPanel::RP_STATUS_PAUSED);
    if (tip) {
        // The tip as hovering shows it, over the middle of the bar.
        QLabel *timeTip = bar->GetTimeTip();
        QWidget *dash = bar->GetDashLine();
        dash->move(kWidth / 2 - dash->width() / 2, kBarY - dash->height());
        timeTip->move(kWidth / 2 - timeTip->width() / 2, kBarY - dash->height() - timeTip->height() + 4);
        timeTip->setText(QStringLiteral("0:37"));
        dash->show();
        timeTip->show();
        dash->raise();
        timeTip->raise();
    }
    return strip;
}

QStandardItem *Row(int id, int start, int seconds, bool recording)
{
    Json::Value record(Json::objectValue);
    record["id"] = id;
    record["cameraId"] = 1;
    record["camera_name"] = "Lobby";
    record["startTime"] = start;
    record["stopTime"] = start + seconds;
    record["recording"] = recording;
    record["path"] = "gallery";
    auto *item = new QStandardItem;
    RecUtils::SetItemData(item, record, false, false, 1, false);
    item->setData(recording, REC_ROLE_RECORDING);
    return item;
}

QImage LastPicture()
{
    QImage picture(kWidth, 236, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setColorAt(0, QColor(70, 110, 150));
    sky.setColorAt(1, QColor(170, 160, 120));
    painter.fillRect(picture.rect(), sky);
    painter.fillRect(QRect(60, 120, 110, 80), QColor(90, 70, 60));
    return picture;
}

// The object-size editor over a 75 s recording, shown paused at 0:37 as the gallery has no
// server to play it from.
QWidget *ObjectSizeOverRecording(QWidget *page)
{
    sMediaInfo media;
    media.cameraId = 1;
    media.recInfo.recordingId = 1;
    media.recInfo.startTime = 1767258000;
    media.recInfo.stopTime = 1767258075;
    auto *window = new VAObjectSizeEditWindow(media, false, 3.5, false);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page, Qt::Widget);
    // Nothing played: the play-again mask off, the strip and bar as a pause leaves them.
    delete window->GetPlayMaskHandle()->GetMask();
    PlayBackControlPanel *panel = window->GetControlPanel();
    panel->UpdateStatus(PlayBackControlPanel::RP_STATUS_PAUSED);
    panel->UpdateProgress(PlayBackProgressTracker::TimeText(37, 75));
    BorvProgressSlider *slider = window->GetSlider()->GetSlider();
    slider->setRange(0, 75 * 1000);
    slider->setValue(37 * 1000);
    slider->setEnabled(true);
    window->show();
    return window;
}

// An adjuster window in the page with rows in both lists.
VASimulator *Adjuster(QWidget *page, const QString &title, QGridLayout *grid, int row)
{
    Json::Value task;
    VTRYJson::Parse(R"({"id": 71, "name": "Door count", "camera_id": 1, "analyze_type": 1, "region_type": 0,
        "det_region_cnt": 1, "sensitivity": 3, "enable": false, "scheduleOn": true, "people_display_info": 13})",
                    task);
    auto *window = new VASimulator(task, new VARecordingLoader(nullptr), new VARecordingLoader(nullptr),
                                   new VASimulatorTaskAcquire(nullptr, 71, 0, true));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page, Qt::Widget);
    QStandardItemModel *cam = window->GetCamPlayList()->GetBaseModel();
    cam->appendRow(Row(11, 1767258000, 75, false));
    cam->appendRow(Row(12, 1767261600, 9, false));
    window->GetCamPlayList()->UpdateView();
    QStandardItemModel *qva = window->GetQvaPlayList()->GetBaseModel();
    qva->appendRow(Row(21, 1767265200, 40, false));
    window->GetQvaPlayList()->UpdateView();
    grid->addWidget(new QLabel(title, page), row, 0, 1, 3);
    grid->addWidget(window, row + 1, 0, 1, 3);
    window->show();
    return window;
}

QWidget *AdjusterPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->addWidget(Strip(page, QStringLiteral("Playing, the time tip over the bar"), 2, 37, true), 0, 0);
    grid->addWidget(Strip(page, QStringLiteral("Paused"), 3, 52, false), 1, 0);
    grid->addWidget(Strip(page, QStringLiteral("Played to its end"), 4, 75, false), 2, 0);
    grid->addWidget(Strip(page, QStringLiteral("Too short (nothing played)"), 5, -1, false), 3, 0);

    auto *lists = new QWidget(page);
    auto *column = new QVBoxLayout(lists);
    column->addWidget(new QLabel(QStringLiteral("Play lists: empty, filled"), lists));
    auto *empty = new RecordingPlayList(lists);
    empty->setFixedSize(300, 160);
    column->addWidget(empty);
    auto *filled = new RecordingPlayList(lists);
    filled->setFixedSize(300, 260);
    QStandardItemModel *model = filled->GetBaseModel();
    model->appendRow(Row(1, 1767258000, 75, false));
    model->appendRow(Row(2, 1767261600, 9, false));
    model->appendRow(Row(3, 1767265200, 600, true));
    filled->UpdateView();
    filled->SlotPlayItem(model->index(0, 0));
    column->addWidget(filled);
    column->addStretch(1);
    grid->addWidget(lists, 0, 1, 3, 1);

    auto *cell = new QWidget(page);
    cell->setFixedSize(kWidth, 236);
    auto *mask = new PlayAgainFadeOutMask(cell);
    mask->SetFadeOutImg(LastPicture());
    mask->setGeometry(cell->rect());
    mask->Start();
    auto *maskBox = new QWidget(page);
    auto *maskColumn = new QVBoxLayout(maskBox);
    maskColumn->addWidget(new QLabel(QStringLiteral("Play again over the last picture"), maskBox));
    maskColumn->addWidget(cell);
    grid->addWidget(maskBox, 3, 1, 2, 1);
    auto *editorBox = new QWidget(page);
    auto *editorColumn = new QVBoxLayout(editorBox);
    editorColumn->addWidget(new QLabel(QStringLiteral("Object size over a recording"), editorBox));
    editorColumn->addWidget(ObjectSizeOverRecording(editorBox));
    editorColumn->addStretch(1);
    grid->addWidget(editorBox, 0, 2, 5, 1);

    // Each state is set once the window's own first play (of its first row) has run.
    const auto once = [](VASimulator *window, const std::function<void(VASimulator *)> &then) {
        auto *ready = new QTimer(window);
        ready->setInterval(20);
        QObject::connect(ready, &QTimer::timeout, window, [window, ready, then]() {
            if (window->GetCtrler()->GetStatus() == PlayBackControlPanel::RP_STATUS_NONE) {
                return;
            }
            ready->stop();
            then(window);
        });
        ready->start();
    };
    once(Adjuster(page, QStringLiteral("Adjuster, editing (a recording too short chosen)"), grid, 5),
         [](VASimulator *window) {
             window->GetCamPlayList()->SlotPlayItem(window->GetCamPlayList()->GetBaseModel()->index(1, 0));
         });
    once(Adjuster(page, QStringLiteral("Adjuster, starting a preview"), grid, 7),
         [](VASimulator *window) { window->SlotBtnPreviewClicked(true); });
    once(Adjuster(page, QStringLiteral("Adjuster, previewing with results"), grid, 9), [](VASimulator *window) {
        window->SlotBtnPreviewClicked(true);
        window->AddSimulateDone(true, Json::Value(Json::objectValue), Json::Value(), QSharedPointer<Destructible>());
        Json::Value result;
        VTRYJson::Parse(R"({"taskId": 71, "frameId": 3040, "result": [{"type": 0, "x": 0.35, "y": 0.3,
            "width": 0.2, "height": 0.35, "colorId": 1}]})",
                        result);
        window->GetOverlay()->AddReulstFromWebSocket(result);
        window->SlotResultPacing();
        // Nothing plays in the gallery: the done check would end the preview at once.
        window->GetCtrler()->GetCheckTimer()->stop();
        window->GetOverlay()->UpdateOsdInfo(VAResult(3040, result["result"]));
        // No video decodes here: the player's mask off and the overlay shown, as a playing
        // recording has them, so the drawn result is seen.
        window->GetView()->GetPlayer()->HideMask();
        window->GetOverlay()->UpdateVibilityByShow(true);
        window->GetOverlay()->raise();
    });
    grid->setRowStretch(11, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

}  // namespace VAAdjusterSectionFile

static const GallerySection kVAAdjuster(QStringLiteral("Video analytics adjuster"),
                                        &VAAdjusterSectionFile::AdjusterPage);
