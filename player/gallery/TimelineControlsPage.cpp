/*
 * Lays out the timeline, the enhancement panel, the PTZ pads and the analytics overlay in two
 * columns, all with fixed sample data. Each section function returns an unparented group box that
 * the page's layouts adopt. In the timeline, ticks, bars and slider share one pixel scale, so a
 * time falls at the same height in each. In the overlay, frames and paths are given at half the
 * still's width and height and have to follow the shapes drawn there.
 */
#include "player/gallery/TimelineControlsPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "player/BorvAnlysResultWidget.h"
#include "player/BorvPtzRoundPanel.h"
#include "player/BorvScaleBar.h"
#include "player/BorvTimelineBar.h"
#include "player/BorvTimelineSlider.h"
#include "player/ImageEnhancePanel.h"
#include "store/sMediaInfo.h"

namespace TimelineControlsPageFile {

// With 6 hours this makes 60 px an hour, or one pixel a minute.
constexpr int kBarHeight = 360;
constexpr int kHours = 6;

// Seconds after the window's first hour.
int At(double hours)
{
    // The fraction of a second is cut off; At(0.25) is 900 and At(2.5) is 9000.
    return int(hours * 3600);
}

QWidget *Timeline()
{
    auto *box = new QGroupBox(QStringLiteral("Timeline: ticks, summary bar, events over recordings, slider"));
    auto *row = new QHBoxLayout(box);
    auto *area = new QWidget();
    // The extra 20 px leave 10 above and 10 below the bars, where the first and last labels and
    // the slider's ends stick out.
    area->setFixedSize(150, kBarHeight + 20);
    // Hour ticks (large) and half-hour ticks (small) at the left.
    for (int i = 0; i <= kHours * 2; ++i) {
        // Thirteen ticks, 30 px apart: even ones are hours, odd ones half hours. For i = 3 the
        // small tick lies at 10 + 3 * 360 / 12 = 100, which is 9:30.
        auto *tick = new BorvScaleBar(area, i % 2 == 0);
        tick->setFixedSize(i % 2 == 0 ? 12 : 6, 1);
        tick->move(0, 10 + i * kBarHeight / (kHours * 2));
        auto *label = new QLabel(i % 2 == 0 ? QStringLiteral("%1:00").arg(8 + i / 2) : QString(), area);
        label->setStyleSheet(QStringLiteral("font-size: 9px; color: #575D61;"));
        // Starts 6 px above its tick, so that the small text sits about level with the line.
        label->move(14, 4 + i * kBarHeight / (kHours * 2));
    }
    // Both bars get the same spans; only this flag and the x position differ, so any other
    // difference in the picture comes from the flag.
    const struct
    {
        bool onlyIntersect;
        int x;
    } bars[] = {{false, 48}, {true, 78}};
    for (const auto &b : bars) {
        auto *bar = new BorvTimelineBar(area);
        bar->setGeometry(b.x, 10, 24, kBarHeight);
        bar->SetMinMaxTime(0, kHours * 3600);
        // The recordings leave a gap from 2.5 h to 3 h, which the motion span from 2.2 h to 3.4 h
        // crosses. Motion and alarm input overlap from 1.0 h to 1.2 h and from 4.3 h to 4.5 h.
        bar->SetEventInfo(EVENT_REC_CONT, At(0.25), At(2.5), false);
        bar->SetEventInfo(EVENT_REC_CONT, At(3), At(5.5), false);
        bar->SetEventInfo(EVENT_REC_MD, At(0.5), At(1.2), b.onlyIntersect);
        bar->SetEventInfo(EVENT_REC_MD, At(2.2), At(3.4), b.onlyIntersect);
        bar->SetEventInfo(EVENT_REC_IO, At(1.0), At(1.6), b.onlyIntersect);
        bar->SetEventInfo(EVENT_REC_IO, At(4.0), At(4.5), b.onlyIntersect);
        bar->SetEventInfo(EVENT_REC_MD, At(4.3), At(4.8), b.onlyIntersect);
        bar->SetOnlyDrawIntersect(b.onlyIntersect);
    }
    auto *slider = new BorvTimelineSlider(area);
    // A vertical slider has its minimum at the bottom; inverted, time 0 is at the top as on the
    // ticks.
    slider->setInvertedAppearance(true);
    slider->setRange(0, kHours * 3600);
    slider->setPageStep(0);
    slider->setSingleStep(0);
    // Begins half a handle above the bars and is one handle longer, so the handle's centre travels
    // exactly the bar's height. The value 5040 set below puts that centre at 10 + 84 = 94.
    slider->setGeometry(40, 10 - slider->GetSliderHeight() / 2, 70, kBarHeight + slider->GetSliderHeight());
    slider->SetValue(At(1.4));
    row->addWidget(area);
    auto *legend = new QLabel(QStringLiteral("Left bar: every span.\nRight bar: only events over\n"
                                             "recordings (\"Show Events Only\").\nGrey: continuous recording\n"
                                             "Cyan: motion   Dark: alarm input\nHalf and half: both."));
    legend->setStyleSheet(QStringLiteral("color: #36434D;"));
    row->addWidget(legend, 0, Qt::AlignTop);
    return box;
}

QWidget *PtzPads()
{
    auto *box = new QGroupBox(QStringLiteral("PTZ pad: every button; a pan-only camera; no PTZ"));
    auto *row = new QHBoxLayout(box);
    // Capability bits and number of directions, from everything down to nothing; the order follows
    // the box title.
    const struct
    {
        int bits;
        int directions;
    } caps[] = {{0xF, 8}, {0x1, 4}, {0, 0}};
    for (const auto &c : caps) {
        auto *pad = new BorvPtzRoundPanel(nullptr, nullptr);
        LensPtzCap cap;
        cap.ptzCap = c.bits;
        cap.ptzDirection = c.directions;
        pad->SetBtnEnabled(cap);
        row->addWidget(pad);
    }
    return box;
}

QWidget *Enhancement()
{
    auto *box = new QGroupBox(QStringLiteral("Image enhancement panel"));
    auto *row = new QHBoxLayout(box);
    auto *panel = new ImageEnhancePanel();
    panel->SetBrightnessSlider(2);
    panel->SetContrastSlider(-1);
    panel->SetSharpnessSlider(5);
    panel->setFixedWidth(260);
    row->addWidget(panel);
    return box;
}

// A still street scene drawn here: sky, road, two "cars" and a "person".
QImage Still(const QSize &size)
{
    // A new QImage holds undefined pixels; the gradient fill below covers them all.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(120, 170, 220));
    sky.setColorAt(0.55, QColor(200, 220, 235));
    // The two stops almost meet, which makes the horizon a sharp edge: at 300 px high the change
    // takes 3 px.
    sky.setColorAt(0.56, QColor(90, 95, 100));
    sky.setColorAt(1, QColor(60, 62, 66));
    p.fillRect(image.rect(), sky);
    // From here on the positions are fixed pixels that suit a 480 x 300 still; another size would
    // not move the cars or the person.
    p.fillRect(QRect(0, 200, size.width(), 6), QColor(240, 240, 240));
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 40, 40));
    p.drawRoundedRect(QRect(60, 215, 110, 45), 10, 10);
    p.setBrush(QColor(40, 90, 200));
    p.drawRoundedRect(QRect(290, 235, 120, 50), 10, 10);
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QRect(210, 150, 20, 20));
    p.drawRect(QRect(208, 170, 24, 50));
    // A licence plate, blurred as the snapshot editor's blur tool does.
    p.setBrush(Qt::white);
    p.drawRect(QRect(320, 262, 60, 16));
    p.setPen(Qt::black);
    p.drawText(QRect(320, 262, 60, 16), Qt::AlignCenter, QStringLiteral("AB 1234"));
    // The painter has to let go of the image before its pixels are blurred and it is returned.
    p.end();
    // The rectangle is the plate's grown by 4 px on each side, so the plate's edges are blurred
    // too.
    StackBlur(image, QRect(316, 258, 68, 24), 6);
    return image;
}

QWidget *Overlay()
{
    auto *box = new QGroupBox(QStringLiteral("Analytics overlay over a still (frames, paths, zone; plate blurred)"));
    auto *row = new QHBoxLayout(box);
    const QSize size(480, 300);
    auto *still = new QLabel();
    still->setFixedSize(size);
    still->setPixmap(QPixmap::fromImage(Still(size)));
    auto *overlay = new BorvAnlysResultWidget(still);
    overlay->setGeometry(QRect(QPoint(0, 0), size));
    overlay->SetRenderConfig(true, true, true);
    // The analysed picture is a quarter of the still.
    overlay->SetAnalyzedImgSize(QSize(240, 150));
    // Doubled, the first frame is (56, 212) with size 116 x 52, a few pixels around the red car at
    // (60, 215) with 110 x 45. Moving a shape in Still means moving its frame and path here.
    overlay->SetDetectionFrame({QRect(28, 106, 58, 26), QRect(143, 116, 64, 28), QRect(102, 73, 16, 38)});
    BlobResult car;
    car.pathColour[0] = 255;
    car.pathColour[1] = 80;
    car.pathColour[2] = 80;
    // Runs in the same halved coordinates and ends at (57, 119), which is (114, 238) on the still:
    // the middle of the red car.
    car.path = {QPoint(5, 122), QPoint(20, 121), QPoint(40, 119), QPoint(57, 119)};
    BlobResult person;
    person.pathColour[0] = 255;
    person.pathColour[1] = 220;
    person.pathColour[2] = 0;
    person.path = {QPoint(140, 140), QPoint(128, 128), QPoint(118, 115), QPoint(110, 100)};
    overlay->SetPathTracking({car, person});
    DetectionQuad zone;
    // Four corners as x, y pairs; these are not pixels, as the still is only 480 wide.
    zone.values = {{3500, 4500, 9500, 5000, 9800, 9500, 2500, 9500}};
    overlay->SetVirtualZone(zone, true);
    row->addWidget(still);
    return box;
}

}  // namespace TimelineControlsPageFile
using namespace TimelineControlsPageFile;

QWidget *MakeTimelineControlsPage()
{
    auto *page = new QWidget();
    auto *columns = new QHBoxLayout(page);
    auto *left = new QVBoxLayout();
    auto *right = new QVBoxLayout();
    columns->addLayout(left);
    columns->addLayout(right);
    left->addWidget(Timeline());
    left->addWidget(Enhancement());
    left->addStretch();
    right->addWidget(PtzPads());
    right->addWidget(Overlay());
    right->addStretch();
    return page;
}
