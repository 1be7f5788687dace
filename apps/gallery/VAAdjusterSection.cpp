// The apps gallery's analytics adjuster kit: the play/pause panel with its progress bar while
// playing, paused, done and for a recording too short (the bar's time tip shown over the played
// one), play lists empty and filled (one row still recording, one playing), and the play-again
// mask over a finished recording's last picture; the object-size editor over a recording (paused
// part way, its bar and strip under the picture).

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/recording/RecUtils.h"
#include "apps/videoanalytics/RecordingComponent/PlayAgainFadeOutMask.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackControlPanel.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackProgressTracker.h"
#include "apps/videoanalytics/RecordingComponent/RecordingPlayList.h"
#include "apps/videoanalytics/RecordingComponent/RecordingSlider.h"
#include "apps/videoanalytics/RecordingComponent/ShowPlayMaskHandle.h"
#include "apps/videoanalytics/VAObjectSizeEditWindow.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "widget/BorvProgressSlider.h"
#include "widget/BorvWindow.h"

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
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

}  // namespace VAAdjusterSectionFile

static const GallerySection kVAAdjuster(QStringLiteral("Video analytics adjuster"),
                                        &VAAdjusterSectionFile::AdjusterPage);
