// Gallery section "Event detection PIR and audio pages": the event detection tab's PIR and audio
// sub-pages for each detection source (disabled, by the camera), with the camera's own settings
// kept, without the sensitivity or level capability, and with an invalid number typed in (the
// field marked and the page's warning).

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/camera/detection/EventDetectionAudio.h"
#include "apps/camera/detection/EventDetectionPir.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "core/VTRYJson.h"
#include "widget/input/BorvLineEdit.h"

namespace EventDetectionSensorsSectionFile {

Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// One tab of a hidden editor showing the PIR (pir true) or audio page with the record given;
// invalid types a number out of range.
QWidget *SensorTab(QWidget *parent, bool pir, const QString &record, bool invalid)
{
    auto *editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    editor->setParent(parent, Qt::Window);
    editor->hide();
    EventDetectionTab *tab = editor->GetEventDetectionTab();
    tab->setParent(parent);
    const EventDetectionTab::TAB sub = pir ? EventDetectionTab::TAB_PIR : EventDetectionTab::TAB_AUDIO;
    tab->SetCamData(1, sub);
    Json::Value reply(Json::objectValue);
    reply["cameras"].append(Parse(QStringLiteral(R"({"id":1,"type":3,"MDCap":4,"ADCap":4,"TDCap":4,"PDCap":4})")));
    tab->RequestMediaInfoDone(true, reply, Json::Value(), {});
    Json::Value data(Json::objectValue);
    const DetectionSourceForm *form = nullptr;
    if (pir) {
        auto *page = qobject_cast<EventDetectionPir *>(tab->GetPage(sub));
        data["PDParam"] = Parse(record);
        page->RequestPirEnumDone(true, data, Json::Value(), {});
        form = &page->Form();
    } else {
        auto *page = qobject_cast<EventDetectionAudio *>(tab->GetPage(sub));
        data["ADParam"] = Parse(record);
        page->RequestADEnumDone(true, data, Json::Value(), {});
        form = &page->Form();
    }
    tab->SlotRequestPageDataDone();
    tab->SwitchToTab(sub);
    if (invalid) {
        form->field->setText(QStringLiteral("250"));
        form->field->Validate();
    }
    tab->setMinimumSize(760, 360);
    return tab;
}

QWidget *Cell(QWidget *parent, const QString &title, QWidget *content)
{
    auto *cell = new QWidget(parent);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(title, cell));
    content->setParent(cell);
    layout->addWidget(content, 1);
    return cell;
}

QWidget *SensorPages(QWidget *parent)
{
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    const QString pirRecord = QStringLiteral(
        R"({"source":%1,"keep":%2,"triggerMotion":true,"sensitivity":{"value":70,"minValue":1,"maxValue":100,"cap":%3}})");
    const QString audioRecord = QStringLiteral(
        R"({"source":%1,"keep":%2,"triggerMotion":false,"level":{"value":40,"minValue":0,"maxValue":100,"cap":%3}})");
    struct Case
    {
        const char *title;
        const char *source;
        const char *keep;
        const char *cap;
        bool invalid;
    };
    const Case cases[] = {{"disabled", "-1", "false", "true", false},
                          {"by camera", "0", "false", "true", false},
                          {"by camera, settings kept", "0", "true", "true", false},
                          {"without the capability", "0", "false", "false", false},
                          {"an invalid number", "0", "false", "true", true}};
    int row = 0;
    for (const Case &c : cases) {
        for (bool pir : {true, false}) {
            const QString record = (pir ? pirRecord : audioRecord)
                                       .arg(QLatin1String(c.source), QLatin1String(c.keep), QLatin1String(c.cap));
            const QString title = QStringLiteral("%1, %2").arg(pir ? QStringLiteral("PIR") : QStringLiteral("Audio"),
                                                               QLatin1String(c.title));
            grid->addWidget(Cell(root, title, SensorTab(root, pir, record, c.invalid)), row, pir ? 0 : 1);
        }
        ++row;
    }
    return root;
}

}  // namespace EventDetectionSensorsSectionFile

static const GallerySection kEventDetectionSensors(QStringLiteral("Event detection PIR and audio pages"),
                                                   &EventDetectionSensorsSectionFile::SensorPages);
