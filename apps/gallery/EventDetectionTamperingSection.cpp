// Gallery section "Event detection tampering page": the event detection tab's tampering sub-page
// for each detection source (disabled, by the camera), with the camera's own settings kept, with a
// camera that takes no trigger duration, and with a duration out of range typed in (the field
// marked).

#include <QGridLayout>

#include "EventDetectionGallery.h"
#include "GallerySection.h"

namespace EventDetectionTamperingSectionFile {

QWidget *TamperingPages(QWidget *parent)
{
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    const QString record = QStringLiteral(
        R"({"source":%1,"keep":%2,"triggerMotion":true,"duration":{"value":10,"minValue":1,"maxValue":60,"cap":%3}})");
    const auto cases =
        EventDetectionGallery::SensorCases(record, QStringLiteral("a camera without a settable duration"),
                                           QStringLiteral("a duration out of range"));
    for (int index = 0; index < cases.size(); ++index) {
        const EventDetectionGallery::SensorCase &c = cases.at(index);
        QWidget *tab =
            EventDetectionGallery::SensorTab(root, EventDetectionTab::TAB_TAMPERING,
                                             QStringLiteral(R"({"id":1,"type":3,"MDCap":4,"TDCap":4})"),
                                             c.record, c.typed ? QStringLiteral("900") : QString());
        grid->addWidget(EventDetectionGallery::Cell(root, QStringLiteral("Tampering, %1").arg(c.title), tab),
                        index / 2, index % 2);
    }
    return root;
}

}  // namespace EventDetectionTamperingSectionFile

static const GallerySection kEventDetectionTampering(QStringLiteral("Event detection tampering page"),
                                                     &EventDetectionTamperingSectionFile::TamperingPages);
