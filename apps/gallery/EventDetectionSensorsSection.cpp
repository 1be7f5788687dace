// Gallery section "Event detection PIR and audio pages": the event detection tab's PIR and audio
// sub-pages for each detection source (disabled, by the camera), with the camera's own settings
// kept, without the sensitivity or level capability, and with an invalid number typed in (the
// field marked and the page's warning).

#include <QGridLayout>

#include "EventDetectionGallery.h"
#include "GallerySection.h"

namespace EventDetectionSensorsSectionFile {

QWidget *SensorPages(QWidget *parent)
{
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    const QString camera = QStringLiteral(R"({"id":1,"type":3,"MDCap":4,"ADCap":4,"TDCap":4,"PDCap":4})");
    const QString pirRecord = QStringLiteral(
        R"({"source":%1,"keep":%2,"triggerMotion":true,"sensitivity":{"value":70,"minValue":1,"maxValue":100,"cap":%3}})");
    const QString audioRecord = QStringLiteral(
        R"({"source":%1,"keep":%2,"triggerMotion":false,"level":{"value":40,"minValue":0,"maxValue":100,"cap":%3}})");
    const QString noCap = QStringLiteral("without the capability");
    const QString typed = QStringLiteral("an invalid number");
    for (bool pir : {true, false}) {
        const auto cases = EventDetectionGallery::SensorCases(pir ? pirRecord : audioRecord, noCap, typed);
        for (int row = 0; row < cases.size(); ++row) {
            const EventDetectionGallery::SensorCase &c = cases.at(row);
            QWidget *tab = EventDetectionGallery::SensorTab(
                root, pir ? EventDetectionTab::TAB_PIR : EventDetectionTab::TAB_AUDIO, camera, c.record,
                c.typed ? QStringLiteral("250") : QString());
            const QString kind = pir ? QStringLiteral("PIR") : QStringLiteral("Audio");
            const QString title = QStringLiteral("%1, %2").arg(kind, c.title);
            grid->addWidget(EventDetectionGallery::Cell(root, title, tab), row, pir ? 0 : 1);
        }
    }
    return root;
}

}  // namespace EventDetectionSensorsSectionFile

static const GallerySection kEventDetectionSensors(QStringLiteral("Event detection PIR and audio pages"),
                                                   &EventDetectionSensorsSectionFile::SensorPages);
