// Gallery section "Event detection tampering page": the event detection tab's tampering sub-page
// for each detection source (disabled, by the camera), with the camera's own settings kept, with a
// camera that takes no trigger duration, and with a duration out of range typed in (the field
// marked).

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/detection/EventDetectionTampering.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "core/VTRYJson.h"
#include "widget/input/BorvLineEdit.h"

namespace EventDetectionTamperingSectionFile {

Json::Value ParseTampering(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// One tab of a hidden editor showing the tampering page with the record given; invalid types a
// duration out of range.
QWidget *TamperingTab(QWidget *parent, const QString &record, bool invalid)
{
    auto *editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    editor->setParent(parent, Qt::Window);
    editor->hide();
    EventDetectionTab *tab = editor->GetEventDetectionTab();
    tab->setParent(parent);
    tab->SetCamData(1, EventDetectionTab::TAB_TAMPERING);
    Json::Value reply(Json::objectValue);
    reply["cameras"].append(ParseTampering(QStringLiteral(R"({"id":1,"type":3,"MDCap":4,"TDCap":4})")));
    tab->RequestMediaInfoDone(true, reply, Json::Value(), {});
    auto *page = qobject_cast<EventDetectionTampering *>(tab->GetPage(EventDetectionTab::TAB_TAMPERING));
    Json::Value data(Json::objectValue);
    data["TDParam"] = ParseTampering(record);
    page->RequestTDEnumDone(true, data, Json::Value(), {});
    tab->SlotRequestPageDataDone();
    tab->SwitchToTab(EventDetectionTab::TAB_TAMPERING);
    if (invalid) {
        page->Form().field->setText(QStringLiteral("900"));
        page->Form().field->Validate();
    }
    tab->setMinimumSize(760, 360);
    return tab;
}

QWidget *TamperingCell(QWidget *parent, const QString &title, QWidget *content)
{
    auto *cell = new QWidget(parent);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(title, cell));
    content->setParent(cell);
    layout->addWidget(content, 1);
    return cell;
}

QWidget *TamperingPages(QWidget *parent)
{
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    const QString record = QStringLiteral(
        R"({"source":%1,"keep":%2,"triggerMotion":true,"duration":{"value":10,"minValue":1,"maxValue":60,"cap":%3}})");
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
                          {"a camera without a settable duration", "0", "false", "false", false},
                          {"a duration out of range", "0", "false", "true", true}};
    int index = 0;
    for (const Case &c : cases) {
        const QString text = record.arg(QLatin1String(c.source), QLatin1String(c.keep), QLatin1String(c.cap));
        grid->addWidget(TamperingCell(root, QStringLiteral("Tampering, %1").arg(QLatin1String(c.title)),
                                      TamperingTab(root, text, c.invalid)),
                        index / 2, index % 2);
        ++index;
    }
    return root;
}

}  // namespace EventDetectionTamperingSectionFile

static const GallerySection kEventDetectionTampering(QStringLiteral("Event detection tampering page"),
                                                     &EventDetectionTamperingSectionFile::TamperingPages);
