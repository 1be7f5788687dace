// Gallery sections of the event detection tab: "Event detection level bar", the level bar at
// several scores and heights, triggered or not; and "Event detection motion page", the tab's
// motion page per detection source (by the server with its fields and the short-lived row, by the
// camera keeping its settings, by the camera with its own mode from the mode list, disabled), with
// the related-event footnote, and the detection area overlay over a picture.

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <json/json.h>

#include "EventDetectionGallery.h"
#include "GallerySection.h"
#include "apps/camera/detection/EventDetectionMotion.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/detection/LevelBar.h"
#include "apps/camera/detection/EventDetectionTampering.h"
#include "apps/camera/detection/mdarea/MDAreaSelectMask.h"
#include "core/VTRYJson.h"

namespace EventDetectionSectionFile {

// Lays all bars in one grid row. Each height takes 14 columns (7 scores, first untriggered, then
// triggered) and one spacer, so height 28 fills columns 0 to 13, column 14 is the gap and height
// 29 starts at column 15.
QWidget *LevelBars(QWidget *parent)
{
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    // Covers both ends of the 0 to 100 range, values between them, and 130 to show a score above
    // 100.
    const int scores[] = {0, 10, 37, 50, 75, 100, 130};
    const int heights[] = {28, 29, 120, 240};
    int column = 0;
    for (int height : heights) {
        for (bool triggered : {false, true}) {
            for (int score : scores) {
                auto *cell = new QWidget(root);
                auto *layout = new QVBoxLayout(cell);
                auto *bar = new LevelBar(cell);
                bar->setFixedHeight(height);
                bar->SlotUpdateLevelBar(score, triggered);
                layout->addWidget(bar, 0, Qt::AlignHCenter | Qt::AlignBottom);
                // The caption is the score, with "!" added for a triggered bar: 37 reads "37" or
                // "37!".
                layout->addWidget(new QLabel(QStringLiteral("%1%2").arg(score).arg(triggered ? QStringLiteral("!") : QString()),
                                             cell),
                                  0, Qt::AlignHCenter);
                // Bottom alignment puts bars of different heights on a common base line. The
                // column counter runs on across all three loops, so no two cells share a column.
                grid->addWidget(cell, 0, column++, Qt::AlignBottom);
            }
        }
        grid->setColumnMinimumWidth(column++, 24);
    }
    return root;
}

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Only the members of a JSON object, without braces, so that MotionPages can put a different
// source and mode in front of them. The capability flags vary on purpose: sensitivity has both
// camCap and ssCap, threshold and percentage only camCap, history and objectSize only ssCap.
const char *const kFields = R"("sensitivity":{"value":60,"minValue":1,"maxValue":99,"camCap":true,"ssCap":true},
    "threshold":{"value":5,"minValue":1,"maxValue":99,"camCap":true,"ssCap":false},
    "history":{"value":70,"minValue":1,"maxValue":99,"camCap":false,"ssCap":true},
    "objectSize":{"value":30,"minValue":1,"maxValue":100,"camCap":false,"ssCap":true},
    "percentage":{"value":20,"minValue":1,"maxValue":100,"camCap":true,"ssCap":false},
    "shortLiveSecond":{"value":3},"enhanceMDWithPD":{"value":true})";

// The editor stays hidden; its event detection tab is shown in the gallery's cell.
QWidget *MotionTab(QWidget *parent, const char *record, const QString &md, bool related)
{
    EventDetectionTab *tab =
        EventDetectionGallery::CameraTab(parent, EventDetectionTab::TAB_MOTION, QString::fromUtf8(record));
    Json::Value motion(Json::objectValue);
    motion["MDParam"] = Parse(md.toUtf8().constData());
    // CameraTab has already delivered the camera record, so the motion page gets its own record
    // second, as SensorTab does for the other pages.
    tab->GetEventDetectionMotion()->RequestMDEnumDone(true, motion, Json::Value(), {});
    // The related-event footnote needs another detection that triggers motion, so the tampering
    // page is answered with triggerMotion set. Without related, that page gets no reply here.
    if (related) {
        if (auto *tampering = qobject_cast<EventDetectionTampering *>(tab->GetPage(EventDetectionTab::TAB_TAMPERING)))
            tampering->RequestTDEnumDone(true, Parse(R"({"TDParam":{"source":0,"triggerMotion":true}})"), Json::Value(), {});
    }
    // Must follow both replies, since it tells the tab that the data of its pages is complete.
    tab->SlotRequestPageDataDone();
    tab->setMinimumSize(760, 420);
    return tab;
}

// Puts the area mask over a painted picture. Picture, mask and image size are all 400 x 300, so
// the mask covers the picture exactly and no scaling is involved.
QWidget *AreaOverlay(QWidget *parent)
{
    auto *picture = new QLabel(parent);
    // A new QImage holds undefined pixels; the gradient fill below covers its whole rectangle.
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(90, 120, 150));
    sky.setColorAt(1, QColor(40, 50, 40));
    painter.fillRect(image.rect(), sky);
    // The painter has to finish before the image is converted, because it is still active on the
    // image until then.
    painter.end();
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setFixedSize(400, 300);
    auto *mask = new MDAreaSelectMask(picture, MDAreaSelectMask::STYLE_PREVIEW);
    mask->setFixedSize(400, 300);
    mask->SetImgSize(QSize(400, 300));
    // The region text has 800 characters: 400 zeros, then 400 ones whose first ten are turned back
    // to zeros. replace() binds to the second string alone, so characters 0 to 409 are "0" and the
    // remaining 390 are "1".
    const auto cells = EventDetectionMotion::RegionCells(
        QString(40 * 10, QLatin1Char('0')) + QString(40 * 10, QLatin1Char('1')).replace(0, 10, QString(10, QLatin1Char('0'))));
    mask->SetSelectSegment(cells.data());
    return picture;
}

// Arranges four motion tabs two by two, with the overlay below them in row 2. Every tab gets the
// same kFields, so the differences between them come from source, mode, the camera record and the
// footnote.
QWidget *MotionPages(QWidget *parent)
{
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    const char *h264 = R"({"id":1,"type":3,"MDCap":4,"ADCap":4,"TDCap":4,"MDModeList":[0,1]})";
    // Unlike the first camera, this one lists modes 16 and 17, which the third page needs for its
    // "mode":17.
    const char *pir = R"({"id":1,"type":3,"MDCap":4,"PDCap":4,"PDDepend":1,"MDModeList":[0,1,16,17]})";
    // arg() completes the object: {"source":1,%1} becomes {"source":1,"sensitivity":{...},...}.
    // This is the only page that asks for the footnote.
    grid->addWidget(MotionTab(root, h264, QStringLiteral("{\"source\":1,%1}").arg(QLatin1String(kFields)), true), 0, 0);
    grid->addWidget(MotionTab(root, h264, QStringLiteral("{\"source\":0,\"mode\":0,%1}").arg(QLatin1String(kFields)), false),
                    0, 1);
    grid->addWidget(MotionTab(root, pir, QStringLiteral("{\"source\":0,\"mode\":17,%1}").arg(QLatin1String(kFields)), false),
                    1, 0);
    // Source -1 is the disabled state; the fields are still sent along with it.
    grid->addWidget(MotionTab(root, h264, QStringLiteral("{\"source\":-1,%1}").arg(QLatin1String(kFields)), false), 1, 1);
    grid->addWidget(AreaOverlay(root), 2, 0);
    return root;
}

}  // namespace EventDetectionSectionFile

// Constructing this object at program start only stores the name and the function pointer. The
// widgets are made when the gallery calls LevelBars, so no widget is created during static
// initialization.
static const GallerySection kEventDetectionLevelBar(QStringLiteral("Event detection level bar"),
                                                    &EventDetectionSectionFile::LevelBars);
static const GallerySection kEventDetectionMotion(QStringLiteral("Event detection motion page"),
                                                  &EventDetectionSectionFile::MotionPages);
