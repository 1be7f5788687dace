// The apps gallery's action pages of the rule editor: one action field set per source (a preset
// move with its return position, a webhook POST with content type and body, an IFTTT action, a
// notification with a snapshot camera), their title statuses ("Invalid", "Partial Invalid"), an
// incomplete field set with its error looks, the Test Send states (idle, sending, succeeded);
// the delete window; the schedule page with half-hours other rules hold; the multi-select field
// empty, illegal and summed up.

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/actionrule/ActRuleDelWin.h"
#include "apps/actionrule/ActRuleMultiSelectField.h"
#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/ActionFieldSet.h"
#include "apps/actionrule/SchedulePage.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/progress/BorvSyncPanel.h"

namespace ActionRulePagesSectionFile {

// Builds a scrollable page of action field sets and related widgets, each brought into a fixed
// state by calling its methods directly. Manager fills the page manager with canned replies first,
// and FieldSet then imports one record per action against it. Some cells are pushed further by
// hand, with a test state, a title status or a validation run, before Cell captions them and the
// grid takes them. The delete window is finished later, from the event loop. Record ids must match
// those in Manager's replies, apart from those meant to miss.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Cameras, presets, patrols and audio patterns of the connected host, as the editor caches them.
ActRulePageMgr *Manager(QWidget *holder)
{
    auto *mgr = new ActRulePageMgr(holder, Json::Value(Json::arrayValue), QString());
    auto owner = QSharedPointer<Destructible>();
    // Camera 1 has two presets and camera 2 has none; the error cell further down relies on camera
    // 2 staying that way.
    mgr->CamListBack(true, Parse(R"({"cameras": [
        {"id": 1, "name": "Lobby Entrance", "presetNum": 2, "autoPan": 1, "objTrack": false, "audioOut": true,
         "DONum": 1, "deviceType": 1},
        {"id": 2, "name": "Parking <East>", "presetNum": 0, "autoPan": 0, "objTrack": false, "audioOut": true,
         "DONum": 0, "deviceType": 1}]})"),
                     Json::Value(), owner);
    // This reply names its camera as cameraId, while the patrol reply below uses camId; both mean
    // camera 1. Positions 1 and 2 are the numbers the preset-move record carries in actRetItem and
    // actItem.
    mgr->PresetBack(
        true,
        Parse(
            R"({"cameraId": 1, "presets": [{"name": "Door", "position": 1}, {"name": "Desk", "position": 2}]})"),
        Json::Value(), owner);
    mgr->PatrolBack(true, Parse(R"({"camId": 1, "patrol": [{"name": "Round", "id": 1}]})"), Json::Value(),
                    owner);
    mgr->LocalAdoPatternBack(true, Parse(R"({"audioPattern": [{"id": 1, "name": "Bell", "length": 2}]})"),
                             Json::Value(), owner);
    return mgr;
}

QWidget *Cell(QWidget *parent, const QString &title, QWidget *content)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    column->addWidget(new QLabel(title, cell));
    // Passing Qt::Widget replaces the window flags as well as the parent. The delete window is
    // made without a parent, and this turns it into an ordinary child that can sit in the layout.
    content->setParent(cell, Qt::Widget);
    column->addWidget(content);
    column->addStretch(1);
    return cell;
}

// The order matters: reset, import, then commit, so that it is the imported values that get
// committed. The fixed width keeps the grid columns even whatever the fields hold.
ActionFieldSet *FieldSet(QWidget *parent, ActRulePageMgr *mgr, int idx, const char *record)
{
    auto *fieldSet = new ActionFieldSet(parent, mgr, idx);
    fieldSet->ResetContent();
    fieldSet->Import(Parse(record));
    fieldSet->CommitChange();
    fieldSet->setFixedWidth(700);
    return fieldSet;
}

QWidget *PagesPage(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    auto *page = new QWidget(scroll);
    auto *grid = new QGridLayout(page);
    auto *holder = new QWidget(page);
    holder->hide();
    ActRulePageMgr *mgr = Manager(holder);

    grid->addWidget(
        Cell(page, QStringLiteral("Camera: move to preset, return position"),
             FieldSet(page, mgr, 1, R"({"actSrc": 0, "actDevId": 1, "actId": 5, "actItem": {"id": 2},
                             "actRetItem": {"id": 1}, "actTimeUnit": 2, "actTimeDur": 3, "actDevEnable": true})")),
        0, 0);
    // The body is JSON inside a JSON string, so its quotes carry a backslash; after parsing it
    // reads {"on": 1}.
    ActionFieldSet *webhook =
        FieldSet(page, mgr, 2, R"({"actSrc": 1, "actId": -1, "extUrl": "http://10.1.2.3/cgi?on=1",
        "userName": "admin", "password": "secret", "webhookReqMethod": 2, "httpContentType": 1,
        "httpBody": "{\"on\": 1}", "actTimes": 2, "actTimeUnit": 1, "actTimeDur": 10})");
    // The state is set on the panel directly, without going through the Test Send button.
    webhook->GetTestPanel()->SetSyncState(BorvSyncPanel::SYNC_SUCCESS);
    grid->addWidget(Cell(page, QStringLiteral("Webhook POST, test succeeded"), webhook), 0, 1);
    ActionFieldSet *ifttt =
        FieldSet(page, mgr, 3, R"({"actSrc": 12, "actId": -2, "iftttKey": "k3y", "iftttEvent": "door_open",
        "param1": "a", "param2": "b", "param3": "c", "actTimes": 1, "actTimeUnit": 1, "actTimeDur": 30})");
    ifttt->GetTestPanel()->SetSyncState(BorvSyncPanel::SYNC_SYNCING);
    grid->addWidget(Cell(page, QStringLiteral("IFTTT, test sending"), ifttt), 1, 0);
    ActionFieldSet *noti = FieldSet(page, mgr, 4, R"({"actSrc": 4, "actId": 22, "actDevId": 2})");
    // The title status is worked out from a second record, not the imported one. The fields keep
    // camera 2, while this record names camera 9, which is not in the list, and marks the device
    // as not enabled.
    noti->UpdateTitleStatus(Parse(R"({"actSrc": 4, "actId": 22, "actDevId": 9, "actDevEnable": false})"));
    grid->addWidget(
        Cell(page, QStringLiteral("Send notification with a snapshot camera, Partial Invalid"), noti), 1, 1);
    ActionFieldSet *invalid = FieldSet(page, mgr, 5, R"({"actSrc": 0, "actDevId": 2, "actId": 5})");
    invalid->UpdateTitleStatus(Parse(R"({"actSrc": 0, "actId": 5, "actDevEnable": false})"));
    // The answer is dropped, as the call is made for the look it leaves on the fields; the same
    // goes for the webhook without a URL below.
    invalid->IsLocked();
    invalid->ValidateSelection();
    grid->addWidget(Cell(page, QStringLiteral("Camera without presets: Invalid, error look"), invalid), 2, 0);
    // No sync state is set here, so the test panel stays as it was built, which is the idle state.
    ActionFieldSet *empty =
        FieldSet(page, mgr, 1,
                 R"({"actSrc": 1, "actId": -1, "webhookReqMethod": 0, "actTimes": 3, "actTimeUnit": 1})");
    empty->IsLocked();
    grid->addWidget(Cell(page, QStringLiteral("Webhook Auto, empty URL, test idle"), empty), 2, 1);

    auto *schedule = new SchedulePage(page, mgr);
    schedule->Init();
    Json::Value rule(Json::objectValue);
    // The text has one character per half-hour of a week: 20 + 16 + 300 = 336 = 7 * 48. The '5'
    // run covers characters 20 to 35, which is 10:00 to 18:00 when counted from midnight of the
    // first day. If one run changes length, another must make up for it.
    rule["actSchedule"] =
        (QString(20, QLatin1Char('0')) + QString(16, QLatin1Char('5')) + QString(300, QLatin1Char('1')))
            .toStdString();
    schedule->Import(rule);
    schedule->SetNoteVisible(true);
    schedule->setFixedSize(700, 330);
    grid->addWidget(Cell(page, QStringLiteral("Schedule page, half-hours other rules hold"), schedule), 3, 0);

    auto *fields = new QWidget(page);
    auto *column = new QVBoxLayout(fields);
    // Modes are added before Setup and the selection is set after it, so the selection refers to
    // modes that exist. The text update and the validation come last, to reflect that selection.
    // Camera modes count from 1, so {1, 2, 4, 6} out of 6 gives the "4 of 6" field.
    auto addField = [fields, column](const QString &title, int modes, QList<int> selected, bool none) {
        auto *field = new ActRuleMultiSelectField(fields);
        if (none) {
            field->MenuAddModeNone(StrTable::vtry_common_common_none);
        }
        for (int i = 1; i <= modes; ++i) {
            field->MenuAddMode(i, QStringLiteral("Camera %1").arg(i));
        }
        field->AllowNoSelect(true);
        field->Setup();
        field->SetMode(selected);
        field->SlotUpdateMultiSelectText();
        field->ValidateValue();
        field->setFixedWidth(300);
        column->addWidget(new QLabel(title, fields));
        column->addWidget(field);
    };
    addField(QStringLiteral("Multi-select: empty"), 0, {}, false);
    addField(QStringLiteral("Multi-select: none chosen (illegal)"), 3, {}, true);
    addField(QStringLiteral("Multi-select: 4 of 6, summed up"), 6, {1, 2, 4, 6}, false);
    column->addStretch(1);
    grid->addWidget(Cell(page, QStringLiteral("Multi-select fields"), fields), 3, 1);

    auto *win = new ActRuleDelWin(3, StrTable::LoadStr(StrTable::action_rule_action));
    // Closing the window must not delete it, because the cell's layout and the timer below still
    // refer to it.
    win->setAttribute(Qt::WA_DeleteOnClose, false);
    grid->addWidget(Cell(page, QStringLiteral("Delete window, Action 2 ticked"), win), 4, 0);
    // Runs once the event loop is reached, after the whole page has been put together. With page
    // as the context, the call is dropped if the page is destroyed first, so win is not used after
    // its owner is gone.
    QTimer::singleShot(0, page, [win] {
        win->show();
        // Model rows count from 0, so row 1 is "Action 2". The tick is stored as a bool under the
        // display role of column 0.
        win->GetModel()->setData(win->GetModel()->index(1, 0), true, Qt::DisplayRole);
    });
    // Set last, when the page already has its layout and cells, as QScrollArea requires for the
    // widget to show. The scroll area then owns the page.
    scroll->setWidget(page);
    return scroll;
}

}  // namespace ActionRulePagesSectionFile

// Static objects in different source files are initialised in no fixed order, so no section may
// count on another being registered before it.
static const GallerySection kActionRulePages(QStringLiteral("Action rule pages"),
                                             &ActionRulePagesSectionFile::PagesPage);
