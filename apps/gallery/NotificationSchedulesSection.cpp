// The apps gallery's notification schedules: the schedule editor per kind of event (a camera
// application event with its device and application rows, an action-rule event, a system event
// with the grid alone, a camera event whose server lists no camera), the batch wizard's event,
// camera ("all" rows ticked), speaker and schedule pages, and the status icons with their tool
// tips per object type and state. Replies are handed to the windows; nothing is asked of a server.

#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/notification/NotifyCameraPage.h"
#include "apps/notification/NotifyEventListPage.h"
#include "apps/notification/NotifySchedulePage.h"
#include "apps/notification/NotifySettingsEditSchedule.h"
#include "apps/notification/NotifySpeakerPage.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "storeutil/NotifyUtils.h"
#include "widget/input/BorvComboBox.h"

namespace NotificationSchedulesSectionFile {

// Any text that parses can stand in for a server reply, so the pages below hand its result
// straight to the reply callbacks.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Both numbers travel as text and the category is the same for each event. The type given here is
// repeated as an integer for the schedule, as in Event("2", "13") with Office(13), so change the
// two together.
NotifySettingsEvent Event(const char *group, const char *type)
{
    NotifySettingsEvent event(NS_CATEGORY_VNT);
    event.group = QString::fromLatin1(group);
    event.name = QString::fromLatin1(type);
    return event;
}

// Serves both camera editors. Camera 1 lists its applications in the idx order 4, 2, 3, so the
// sample is not sorted; total has to follow the number of cameras.
const char kCameras[] = R"({"cameras":[
  {"id":1,"name":"Lobby","ownerCrvId":0,"application":true,"AppList":[
    {"idx":4,"vendor":"AXIS","application":"Motion","asEvent":true},
    {"idx":2,"vendor":"AXIS","application":"Line crossing","asEvent":true},
    {"idx":3,"vendor":"AXIS","application":"Loitering","asEvent":true}]},
  {"id":2,"name":"Parking Lot","ownerCrvId":0,"application":true,"AppList":[
    {"idx":5,"vendor":"AXIS","application":"Queue","asEvent":true}]}],"total":2})";
// Two rules carry actId 22 and one carries 4, so the list mixes actions; total counts all three.
const char kRules[] = R"({"actRule":[{"ruleId":4,"name":"Door forced: notify","actId":22},
  {"ruleId":5,"name":"Night motion: notify","actId":22},{"ruleId":6,"name":"Siren","actId":4}],"total":3})";

// Weekdays 8:00 to 18:00 allowed, the rest not.
Json::Value Office(int type)
{
    // Seven days of 48 half hours each, written as 1 for allowed and 0 for not. Days 0 and 6 stay
    // at 0 throughout.
    Json::Value days(Json::arrayValue);
    for (int day = 0; day < 7; ++day) {
        Json::Value halves(Json::arrayValue);
        for (int half = 0; half < 48; ++half) {
            // A half hour starts at half * 30 minutes: 16 is 8:00, and 35, the last one allowed,
            // runs from 17:30 to 18:00. That makes 20 ones on each of days 1 to 5.
            halves.append(day > 0 && day < 6 && half >= 16 && half < 36 ? 1 : 0);
        }
        days.append(halves);
    }
    Json::Value entry(Json::objectValue);
    entry["eventType"] = type;
    entry["schedule"] = days;
    Json::Value reply(Json::objectValue);
    // The list member does not exist yet; append turns the null value into an array, so the reply
    // ends up with a one-entry list.
    reply["list"].append(entry);
    return reply;
}

// Builds one labelled editor and starts its loading, but hands over no data. The caller passes the
// replies to the returned editor afterwards, so each editor on the page can get a different set.
NotifySettingsEditSchedule *Editor(QWidget *parent, QGridLayout *grid, int row, int column, const QString &label,
                                   const NotifySettingsEvent &event)
{
    auto *cell = new QWidget(parent);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(label, cell));
    auto *editor = new NotifySettingsEditSchedule(event);
    // With this attribute set, closing the editor would delete it; cleared, closing only hides it
    // and the cell remains its owner.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    // Reparenting resets the window flags, so the editor becomes a plain child of the cell instead
    // of a window of its own. It also hides the widget, hence the explicit setVisible below.
    editor->setParent(cell);
    editor->setFixedSize(760, 470);
    layout->addWidget(editor);
    grid->addWidget(cell, row, column);
    editor->setVisible(true);
    // Comes before any reply is handed in, which keeps the usual order of request first and answer
    // second.
    editor->Load();
    return editor;
}

QWidget *EditorsPage(QWidget *parent)
{
    using namespace NotificationSchedulesSectionFile;
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    NotifySettingsEditSchedule *camera =
        Editor(page, grid, 0, 0, QStringLiteral("Camera application event"), Event("2", "13"));
    // The camera list goes in before the schedule, and the rule editor below keeps the same order
    // with its rules.
    camera->LoadCamIomListBack(true, Parse(kCameras), Json::Value(), nullptr);
    camera->LoadScheduleBack(true, Office(13), Json::Value(), nullptr);
    NotifySettingsEditSchedule *rule = Editor(page, grid, 0, 1, QStringLiteral("Action rule"), Event("12", "90"));
    rule->LoadActRuleCallBack(true, Parse(kRules), Json::Value(), nullptr);
    rule->LoadScheduleBack(true, Office(90), Json::Value(), nullptr);
    // Gets a schedule but no list of objects, as this event has neither cameras nor rules to
    // choose from.
    NotifySettingsEditSchedule *system = Editor(page, grid, 1, 0, QStringLiteral("System event"), Event("1", "54"));
    system->LoadScheduleBack(true, Office(54), Json::Value(), nullptr);
    NotifySettingsEditSchedule *empty =
        Editor(page, grid, 1, 1, QStringLiteral("Camera event, no camera"), Event("2", "10"));
    // No schedule reply follows here, so this editor stays as the list alone leaves it.
    empty->LoadCamIomListBack(true, Parse(kCameras), Json::Value(), nullptr);
    // Row 2 and column 2 hold nothing; their stretch takes the spare room and keeps the fixed-size
    // cells together at the top left.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// Takes a page created without a parent and gives it to the cell, which then deletes it together
// with the gallery page.
QWidget *Framed(QWidget *parent, QGridLayout *grid, int row, int column, const QString &label, QWidget *content)
{
    auto *cell = new QWidget(parent);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(label, cell));
    content->setParent(cell);
    content->setFixedSize(620, 360);
    layout->addWidget(content);
    grid->addWidget(cell, row, column);
    return content;
}

QWidget *WizardPage(QWidget *parent)
{
    using namespace NotificationSchedulesSectionFile;
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    QList<NotifySettingsEvent> events{Event("1", "54"), Event("1", "22"), Event("2", "3"), Event("2", "4"),
                                      Event("3", "57"), Event("7", "52"), Event("10", "67"), Event("12", "90")};
    auto *eventPage = new NotifyEventListPage(events);
    // The model row is asked of the page instead of being written as a number, so it need not
    // equal the argument 2. The tick is a plain true in column 1.
    eventPage->GetModel()->setData(eventPage->GetModel()->index(eventPage->RowOfEvent(2), 1), true);
    Framed(page, grid, 0, 0, QStringLiteral("Event types"), eventPage);
    auto *cameras = new NotifyCameraPage;
    cameras->UpdateCamData(Parse(R"([
      {"type":2,"objId":0,"groupingId":0},
      {"type":0,"objId":1,"objName":"Lobby","groupingId":0,"status":1},
      {"type":0,"objId":2,"objName":"Parking Lot","groupingId":0,"status":3,"deviceType":8},
      {"type":1,"objId":7,"objName":"Entrance","groupingId":0},
      {"type":2,"objId":0,"groupingId":3},
      {"type":0,"objId":1005,"objName":"Dock","groupingId":3,"status":7},
      {"type":0,"objId":1006,"objName":"Gate","groupingId":3,"status":1,"deviceType":128}])"));
    // These are positions in the array above, not object ids: records 0 and 4 are the two with
    // objId 0, one for groupingId 0 and one for groupingId 3. A record inserted before the second
    // of them moves the 4.
    for (int k : {0, 4}) {
        const QModelIndex all = cameras->GetModel()->index(cameras->RowOfRecord(k), 1);
        cameras->GetModel()->setData(all, true);
        // Writing to the model is not a click, so the slot is called by hand to let the page react
        // as it would to the user's tick.
        cameras->SlotCheckBoxClicked(all);
    }
    Framed(page, grid, 0, 1, QStringLiteral("Cameras, \"all\" rows ticked"), cameras);
    auto *speakers = new NotifySpeakerPage(0);
    // No wizard leads to this page here, so its preparation step has to be called directly.
    speakers->InitializePage();
    Framed(page, grid, 1, 0, QStringLiteral("Speakers"), speakers);
    Framed(page, grid, 1, 1, QStringLiteral("Schedule"), new NotifySchedulePage);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// Lays out one grid row per pair of object and device type, and two columns per status: status
// index s has its icon in column 2 * s and its text in 2 * s + 1, so the last one, s = 4, fills
// columns 8 and 9.
QWidget *IconsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    struct Row
    {
        int objectType;
        int deviceType;
    };
    // Object type 0 appears three times because the device type is varied with it. The eleven
    // entries fill grid rows 0 to 10; a thirteenth would land in row 12, on top of the action
    // icons.
    const Row rows[] = {{0, 0}, {0, 8}, {0, 128}, {1, 0}, {2, 0}, {7, 1}, {8, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}};
    // The inner loop's bound of 5 is written out, so it has to change with this array, and so does
    // the stretch column 10.
    const int statuses[] = {1, 3, 7, 2, 9};
    for (int r = 0; r < int(sizeof(rows) / sizeof(rows[0])); ++r) {
        for (int s = 0; s < 5; ++s) {
            auto *label = new QLabel(page);
            const QPixmap icon = NotifyUtils::GetIcon(rows[r].objectType, statuses[s], rows[r].deviceType);
            label->setPixmap(icon);
            auto *text = new QLabel(NotifyUtils::GetIconToolTip(rows[r].objectType, statuses[s], rows[r].deviceType),
                                    page);
            grid->addWidget(label, r, 2 * s);
            grid->addWidget(text, r, 2 * s + 1);
        }
    }
    // States 0 to 3 of one action go to row 12, below the empty row 11, in the same pairs of
    // columns.
    for (int s = 0; s < 4; ++s) {
        auto *label = new QLabel(page);
        label->setPixmap(NotifyUtils::GetActIcon(18, s));
        grid->addWidget(label, 12, 2 * s);
        grid->addWidget(new QLabel(NotifyUtils::GetActIconToolTip(18, s), page), 12, 2 * s + 1);
    }
    grid->setRowStretch(13, 1);
    grid->setColumnStretch(10, 1);
    return page;
}

// These objects are set up during static initialization, before a QApplication exists, when no
// widget may be created. They therefore take a pointer to the page function and not a finished
// page.
const GallerySection kEditors(QStringLiteral("Notification schedules"), &EditorsPage);
const GallerySection kWizard(QStringLiteral("Notification batch wizard"), &WizardPage);
const GallerySection kIcons(QStringLiteral("Notification status icons"), &IconsPage);

}  // namespace NotificationSchedulesSectionFile
