/*
 * Builds event detection tabs that run on canned JSON instead of server replies. Data takes the
 * path of a live load: a camera record goes in as the media info reply, a sensor record as the
 * page's enumerate reply, and then the tab is told that its page data is complete. SensorCases
 * supplies the record texts that callers pass on to SensorTab, and Cell frames the finished tab.
 * Parent widgets own everything built here, including the hidden editors.
 */
#include "EventDetectionGallery.h"

#include <QLabel>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/camera/detection/DetectionSourcePage.h"
#include "apps/camera/detection/EventDetectionAudio.h"
#include "apps/camera/detection/EventDetectionPir.h"
#include "apps/camera/detection/EventDetectionTampering.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "core/VTRYJson.h"
#include "widget/input/BorvLineEdit.h"

namespace EventDetectionGalleryFile {

Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// The enumerate reply of the sensor page with record.
void Answer(QWidget *page, const Json::Value &record)
{
    Json::Value data(Json::objectValue);
    // The casts pick the reply by the page's real class, because each page reads its record under
    // its own key and has its own callback. A null page or one of another class matches no branch
    // and gets no reply.
    if (auto *audio = qobject_cast<EventDetectionAudio *>(page)) {
        data["ADParam"] = record;
        audio->RequestADEnumDone(true, data, Json::Value(), {});
    } else if (auto *pir = qobject_cast<EventDetectionPir *>(page)) {
        data["PDParam"] = record;
        pir->RequestPirEnumDone(true, data, Json::Value(), {});
    } else if (auto *tampering = qobject_cast<EventDetectionTampering *>(page)) {
        data["TDParam"] = record;
        tampering->RequestTDEnumDone(true, data, Json::Value(), {});
    }
}

}  // namespace EventDetectionGalleryFile

EventDetectionTab *EventDetectionGallery::CameraTab(QWidget *parent, EventDetectionTab::TAB sub,
                                                    const QString &camera)
{
    auto *editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    // Qt::Window keeps the editor a separate window although it has a parent, so it takes no space
    // in the gallery page but is still deleted with that parent.
    editor->setParent(parent, Qt::Window);
    editor->hide();
    EventDetectionTab *tab = editor->GetEventDetectionTab();
    // Takes the tab out of the editor's widget tree; as a child of the hidden editor it could not
    // become visible.
    tab->setParent(parent);
    // The camera id 1 agrees with the "id":1 in the camera records that the gallery sections pass
    // in.
    tab->SetCamData(1, sub);
    Json::Value reply(Json::objectValue);
    // The reply wraps the record in a "cameras" array, here with a single element.
    reply["cameras"].append(EventDetectionGalleryFile::Parse(camera));
    tab->RequestMediaInfoDone(true, reply, Json::Value(), {});
    return tab;
}

QWidget *EventDetectionGallery::SensorTab(QWidget *parent, EventDetectionTab::TAB sub, const QString &camera,
                                          const QString &record, const QString &typed)
{
    using namespace EventDetectionGalleryFile;
    EventDetectionTab *tab = CameraTab(parent, sub, camera);
    QWidget *page = tab->GetPage(sub);
    // The order matters: the camera record is already in from CameraTab, the page's record
    // follows, and only then is the tab told that loading is done.
    Answer(page, Parse(record));
    tab->SlotRequestPageDataDone();
    tab->SwitchToTab(sub);
    if (!typed.isEmpty()) {
        if (auto *sensor = qobject_cast<DetectionSourcePage *>(page)) {
            // Typing comes after the record is loaded, so the typed text replaces the record's
            // number. Validate() is called directly because setText() involves no user leaving the
            // field.
            sensor->Form().field->setText(typed);
            sensor->Form().field->Validate();
        }
    }
    tab->setMinimumSize(760, 360);
    return tab;
}

QVector<EventDetectionGallery::SensorCase> EventDetectionGallery::SensorCases(const QString &recordTemplate,
                                                                              const QString &noCapTitle,
                                                                              const QString &typedTitle)
{
    // The strings are JSON literals that go into the template without quotes, so source arrives as
    // a number and keep and cap as booleans.
    struct State
    {
        QString title;
        const char *source;
        const char *keep;
        const char *cap;
        bool typed;
    };
    const State states[] = {{QStringLiteral("disabled"), "-1", "false", "true", false},
                            {QStringLiteral("by camera"), "0", "false", "true", false},
                            {QStringLiteral("by camera, settings kept"), "0", "true", "true", false},
                            {noCapTitle, "0", "false", "false", false},
                            {typedTitle, "0", "false", "true", true}};
    QVector<SensorCase> cases;
    for (const State &state : states) {
        // For the third state a template part "source":%1,"keep":%2 becomes
        // "source":0,"keep":true, and its cap becomes true. Templates must therefore leave %1 to
        // %3 unquoted.
        cases.append({state.title,
                      recordTemplate.arg(QLatin1String(state.source), QLatin1String(state.keep),
                                         QLatin1String(state.cap)),
                      state.typed});
    }
    return cases;
}

QWidget *EventDetectionGallery::Cell(QWidget *parent, const QString &title, QWidget *content)
{
    auto *cell = new QWidget(parent);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(title, cell));
    content->setParent(cell);
    layout->addWidget(content, 1);
    return cell;
}
