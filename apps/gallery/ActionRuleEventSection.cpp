// The apps gallery's event page of the action-rule editor: one event field set per source
// (cameras with the digital-input, application and intercom rows, a door with its access rule,
// an external event with its command button, a webhook with its URL, an analytics task and a
// task group), a title marked invalid, and the page holding five field sets.

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/EventFieldSet.h"
#include "apps/actionrule/EventPage.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "webapi/Destructible.h"
#include "widget/input/BorvComboBox.h"

namespace ActionRuleEventSectionFile {

// Builds one gallery page out of canned JSON, with no server involved. Manager hands made-up
// replies to the page manager's own reply handlers, then FieldSet makes each field set against
// that manager and imports one entry, and Cell puts it under a caption in the grid. The entries
// refer to devices by the ids in those replies, so the two must be changed together. The service
// status and server model are set in the shared GlobalStore and are not put back afterwards. The
// static object at the end hands the page function to the gallery.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Each call makes a new holder of id 0, the same id the camera and module replies carry as their
// owner.
QSharedPointer<Destructible> Host()
{
    return QSharedPointer<Destructible>(new IdHolder(0));
}

// A page manager with the host's cameras, devices, doors and access rules, as phase one files
// them.
ActRulePageMgr *Manager(QWidget *holder)
{
    // Set before the manager and the field sets exist, so whatever they read from the store while
    // being built already finds these services on.
    for (int service : {5, 7, 9, 16}) {
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(service), true);
    }
    // A deep-learning model: the analytics source is offered.
    GlobalStore::GetServerList()->SetLocalhostModel(QStringLiteral("NV-DL8"));
    auto *mgr = new ActRulePageMgr(holder, Json::Value(Json::arrayValue), QString());
    // Both cameras list the Loitering application of one vendor, but under idx 2 and idx 4, so idx
    // alone does not pair them. The angle brackets in the second name would be taken for a tag if
    // it were shown as rich text without escaping.
    mgr->CamListBack(true, Parse(R"({"cameras": [
        {"id": 1, "name": "Lobby Entrance", "ownerCrvId": 0, "camIdOnRecServer": 1, "DINum": 2, "multiDI": true,
         "TDCap": 1, "ADCap": 1, "PDCap": 1, "PDDepend": 0, "application": true, "deviceType": 128,
         "AppList": [{"vendor": "AXIS", "idx": 0, "application": "VMD"},
                     {"vendor": "Acme", "idx": 2, "application": "Loitering", "asEvent": true}]},
        {"id": 2, "name": "Parking <East>", "ownerCrvId": 0, "camIdOnRecServer": 2, "DINum": 2, "multiDI": true,
         "TDCap": 1, "ADCap": 0, "PDCap": 0, "PDDepend": 0, "application": true, "deviceType": 1,
         "AppList": [{"vendor": "Acme", "idx": 4, "application": "Loitering", "asEvent": true}]}]})"),
                     Json::Value(), Host());
    mgr->IOModuleBack(true, Parse(R"({"modules": [{"id": 8, "name": "Barrier IO", "owner_crv_id": 0,
        "id_on_rec_server": 8, "io_list": [{"idx": 0, "io_type": 3, "name": "Gate contact"},
                                           {"idx": 1, "io_type": 3, "name": "Push button"}]}]})"),
                      Json::Value(), Host());
    mgr->AcsCtrlerBack(true, Parse(R"({"total": 1, "data": [{"id": 61, "name": "Main controller"}]})"), Json::Value(),
                       Host());
    // The door reply is a bare array, while the other replies here wrap their list in an object.
    mgr->DoorBack(true, Parse(R"([{"id": 3, "name": "Front door"}, {"id": 4, "name": "Back door"}])"), Json::Value(),
                  Host());
    mgr->AcsRuleBack(true, Parse(R"({"data": [{"id": 4, "name": "Staff hours"}]})"), Json::Value(), Host());
    // Task 5 here and group 2 below are the ids that the two analytics entries of the page name.
    mgr->QvaTaskBack(true, Parse(R"({"task": [{"id": 5, "name": "Entrance count", "analyze_type": 1, "deleted": false}]})"),
                     Json::Value(), Host());
    mgr->QvaGrpBack(true, Parse(R"({"groups": [{"id": 2, "name": "Entrances"}]})"), Json::Value(), Host());
    return mgr;
}

// The content was made under the hidden holder, and moving it into the cell is what brings it into
// the page. The stretch takes the spare height, so a short field set stays at the top when its
// neighbour in the row is taller.
QWidget *Cell(QWidget *parent, const QString &title, QWidget *content, int width)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    column->addWidget(new QLabel(title, cell));
    content->setParent(cell);
    content->setFixedWidth(width);
    column->addWidget(content);
    column->addStretch(1);
    return cell;
}

// The reset comes before the import, so the entry goes into freshly reset fields. The number
// counts from 1, which is why callers pass index + 1.
EventFieldSet *FieldSet(ActRulePageMgr *mgr, QWidget *holder, int number, const char *entry)
{
    auto *set = new EventFieldSet(holder, mgr, number);
    set->ResetContent();
    set->Import(Parse(entry));
    return set;
}

QWidget *EventPageSection(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // The field sets and the manager are made against this hidden child of the page, so nothing
    // left in it shows up in the picture. The page owns it, so it lives as long as the page does.
    auto *holder = new QWidget(page);
    holder->hide();
    ActRulePageMgr *mgr = Manager(holder);
    const int width = 720;
    struct Row
    {
        const char *title;
        const char *entry;
    };
    // Camera entries name their devices in the text evtDevIds, "1,2" for two cameras, where the
    // door and module entries use the number evtDevId. In the door entry, device 3 is "Front door"
    // and item 4 is the access rule "Staff hours", not the door that also has id 4. The webhook
    // token holds characters with a meaning of their own in a URL query, so the cell shows how the
    // field treats them.
    const Row rows[] = {
        {"Camera: digital input of two cameras",
         R"({"evtSrc": 0, "evtDevIds": "1,2", "evtId": 6, "evtItem": -1, "evtTrig": 1, "evtStatus": 1, "evtDevEnable": true})"},
        {"Camera: application", R"({"evtSrc": 0, "evtDevIds": "1", "evtId": 17, "evtItem": 3, "evtStatus": 1, "evtDevEnable": true})"},
        {"Camera: intercom", R"({"evtSrc": 0, "evtDevIds": "1", "evtId": 29, "evtItem": 1, "evtStatus": 1, "evtDevEnable": true})"},
        {"Camera: live view analytics (tip)", R"({"evtSrc": 0, "evtDevIds": "1", "evtId": 15, "evtStatus": 1, "evtDevEnable": true})"},
        {"Door: access granted with its rule",
         R"({"evtSrc": 2, "evtDevId": 3, "evtId": 9, "evtItem": 4, "evtStatus": 1, "evtDevEnable": true})"},
        {"External event: command button", R"({"evtSrc": 1, "evtDevId": -1, "evtId": -1, "evtItem": 3, "evtStatus": 1})"},
        {"Webhook: URL", R"({"evtSrc": 13, "evtDevId": -1, "evtId": 0, "evtWebhookToken": "tok+0001/00=a&b==", "evtStatus": 1})"},
        {"I/O module input", R"({"evtSrc": 7, "evtDevId": 8, "evtId": 6, "evtItem": 2, "evtStatus": 1, "evtDevEnable": true})"},
        {"Title marked invalid (deleted camera)",
         R"({"evtSrc": 0, "evtDevIds": "", "evtId": 5, "evtStatus": 0, "evtDevEnable": false})"},
    };
    int index = 0;
    for (const Row &row : rows) {
        EventFieldSet *set = FieldSet(mgr, holder, index + 1, row.entry);
        // Fills two columns row by row: index 5 goes to row 2, column 1.
        grid->addWidget(Cell(page, QString::fromUtf8(row.title), set, width), index / 2, index % 2);
        ++index;
    }
    // An analytics task and a task group, where the server offers analytics.
    EventFieldSet *task = FieldSet(mgr, holder, index + 1, R"({"evtSrc": 11, "evtDevId": 5, "evtId": 22, "evtStatus": 1, "evtDevEnable": true})");
    grid->addWidget(Cell(page, QStringLiteral("Analytics: a task"), task, width), index / 2, index % 2);
    ++index;
    EventFieldSet *group = FieldSet(mgr, holder, index + 1, R"({"evtSrc": 11, "evtDevId": 2, "evtId": 33, "evtStatus": 1, "evtDevEnable": true})");
    // Picks the last device in the list after the import. An empty list gives -1 and the selection
    // is left alone.
    const int groupIndex = group->GetCmbDevice()->count() - 1;
    if (groupIndex >= 0) {
        group->GetCmbDevice()->setCurrentIndex(groupIndex);
    }
    grid->addWidget(Cell(page, QStringLiteral("Analytics: a task group"), group, width), index / 2, index % 2);
    ++index;

    // The page with five field sets.
    EventPage *events = mgr->GetEventPage();
    events->Init();
    events->Import(Parse(R"({"multiEvtSetting": 1, "evtMinIntvl": 30, "events": [
        {"evtSrc": 0, "evtDevIds": "1", "evtId": 5, "evtStatus": 1, "evtDevEnable": true},
        {"evtSrc": 7, "evtDevId": 8, "evtId": 18, "evtItem": -1, "evtStatus": 1, "evtDevEnable": true},
        {"evtSrc": 2, "evtDevId": 4, "evtId": 11, "evtStatus": 1, "evtDevEnable": true},
        {"evtSrc": 1, "evtId": -1, "evtItem": 1, "evtStatus": 1},
        {"evtSrc": 4, "evtId": 20, "evtStatus": 1}]})"));
    events->setFixedHeight(900);
    // Takes the third column beside all the pairs. After eleven cells index is 11, and (11 + 1) /
    // 2 gives 6 rows, 0 to 5; rounding up counts the half-filled last row.
    grid->addWidget(Cell(page, QStringLiteral("Event page, five field sets"), events, width), 0, 2,
                    (index + 1) / 2, 1);
    return page;
}

}  // namespace ActionRuleEventSectionFile

// Only the function's address is passed here, because widgets cannot be made during static
// initialisation, before a QApplication exists.
static const GallerySection kActionRuleEventSection(QStringLiteral("Action rule events"),
                                                    &ActionRuleEventSectionFile::EventPageSection);
