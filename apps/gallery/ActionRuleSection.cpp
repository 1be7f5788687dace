// The apps gallery's action rules: the rule list with rows normal, disabled, invalid and partly
// invalid, collapsed and expanded (a triggered and a scheduled rule) and a name cut short; the
// empty list with its link; the history with an entry of every level and result, and the empty
// history; and the advanced tab with the history rotation.

#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/actionrule/ActRuleAdvWidget.h"
#include "apps/actionrule/ActRuleHistWidget.h"
#include "apps/actionrule/ActRuleListWidget.h"
#include "apps/log/LogArchiveFieldSet.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"

namespace ActionRuleSectionFile {

// Shows the rule list, the history and the advanced tab side by side, filled from canned replies
// through the same ApplyListReply a caller would use for a server's answer. Parse turns the texts
// into JSON, Titled wraps each widget in a captioned box of fixed size, and ActionRulePage
// arranges the boxes. Each widget is retranslated before its data goes in. The user privilege is
// set in the shared GlobalStore and is not put back, so it also holds for sections built later.
const char *kRules = R"({"total": 6, "actRule": [
  {"name": "Lobby motion snapshot", "ruleType": 0, "actType": 0, "multiEvtSetting": 1,
   "actSchedule": "111111111111111111111111111111111111111111111111000000000000000000000000000000000000000000000000111111111111111111111111111111111111111111111111000000000000000000000000000000000000000000000000111111111111111111111111111111111111111111111111000000000000000000000000000000000000000000000000111111111111111111111111111111111111111111111111",
   "events": [{"evtSrc": 0, "evtId": 5, "evtDevName": "Lobby Entrance", "evtStatus": 1, "evtDevEnable": true},
              {"evtSrc": 0, "evtId": 8, "evtDevName": "Parking <East>", "evtStatus": 1, "evtDevEnable": true, "evtTrig": 1}],
   "actions": [{"id": 11, "actSrc": 0, "actId": 4, "actDevName": "Lobby Entrance", "actDevEnable": true, "actTimes": 3,
                "actTimeDur": 5, "actTimeUnit": 1},
               {"id": 12, "actSrc": 4, "actId": 22}]},
  {"name": "Weekend patrol", "ruleType": 1, "actType": 1,
   "actSchedule": "111111111111111111111111111111111111111111111111000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000111111111111111111111111111111111111111111111111",
   "events": [{"evtSrc": 0, "evtId": 5}],
   "actions": [{"id": 31, "actSrc": 0, "actId": 6, "actDevName": "Yard PTZ", "actDevEnable": true, "actTimeDur": 10,
                "actTimeUnit": 3, "actItem": {"id": 4, "name": "Perimeter"}, "actRetItem": {"id": -2}}]},
  {"name": "Switched-off webhook", "ruleType": 0, "events": [{"evtSrc": 13}],
   "actions": [{"id": 41, "actSrc": 13, "enabled": false, "actTimes": 1, "actTimeUnit": -2}]},
  {"name": "Deleted camera", "ruleType": 0, "events": [{"evtSrc": 0, "evtId": 3, "evtCrvId": 9, "evtDevName": ""}],
   "actions": [{"id": 51, "actSrc": 0, "actId": 3, "actCrvId": 9, "actTimeDur": 20, "actTimeUnit": 1}]},
  {"name": "IFTTT on external event", "ruleType": 0, "multiEvtSetting": 1,
   "events": [{"evtSrc": 1, "evtItem": 4, "evtTrig": 1}, {"evtSrc": 0, "evtId": 7, "evtDevName": "", "evtStatus": 0}],
   "actions": [{"id": 61, "actSrc": 12, "iftttEvent": "gate<open>", "actTimes": 2, "actTimeDur": 15, "actTimeUnit": 1}]},
  {"name": "Home mode lights, with a name long enough to be cut off at the end of the row title", "ruleType": 0,
   "events": [{"evtSrc": 4, "evtId": 20}],
   "actions": [{"id": 71, "actSrc": 7, "actId": 10, "actDevName": "Barrier IO", "actDevEnable": true, "status": 32}, {"id": 72, "actSrc": 6, "actId": 19, "actDevName": "Front door", "actDevEnable": true}]}]})";

// Results run from 0 to 5, one per entry, so each has its own row. The fourth entry leaves out
// level on purpose, to show what the widget falls back to. Times are in seconds and lie 60 apart.
// Keep total equal to the number of entries when adding one.
const char *kHistory = R"({"total": 6, "history": [
  {"time": 1798700000, "level": 1, "ruleName": "Lobby motion snapshot", "ruleType": 0, "actResult": 0},
  {"time": 1798700060, "level": 2, "ruleName": "Weekend patrol", "ruleType": 1, "actResult": 1},
  {"time": 1798700120, "level": 3, "ruleName": "Deleted camera", "ruleType": 0, "actResult": 2},
  {"time": 1798700180, "ruleName": "Switched-off webhook", "ruleType": 0, "actResult": 3},
  {"time": 1798700240, "level": 2, "ruleName": "IFTTT on external event", "ruleType": 0, "actResult": 4},
  {"time": 1798700300, "level": 3, "ruleName": "Home mode lights", "ruleType": 0, "actResult": 5}]})";

// The value starts as null and the caller is not told whether the text could be parsed.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Nothing gets a parent by hand: the box's layout adopts the label and the content, and the box
// itself is adopted when the caller adds it to a layout that belongs to the page. The stretch
// keeps caption and content together at the top.
QWidget *Titled(const QString &title, QWidget *content, QSize size)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(title));
    content->setFixedSize(size);
    layout->addWidget(content);
    layout->addStretch(1);
    return box;
}

QWidget *ActionRulePage(QWidget *parent)
{
    using namespace ActionRuleSectionFile;
    // Comes before any widget is made, so those that read the privilege while being built or
    // filled find it set.
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    auto *page = new QWidget(parent);
    auto *row = new QHBoxLayout(page);

    auto *list = new ActRuleListWidget(nullptr);
    auto *listBox = Titled(QStringLiteral("Rules (expanded: the first two)"), list, QSize(760, 860));
    list->RetranslateUi();
    // The rows differ through their records. The third rule's only action has enabled set to
    // false, the fourth names a device without marking it enabled, and the fifth pairs an external
    // event with a camera event of status 0, which makes it only partly invalid.
    list->ApplyListReply(true, Parse(kRules));
    // Expanding needs the rows in the model, so it follows the reply; on an empty model index(0,
    // 0) would be invalid. These two are the only rules with a schedule, one of each ruleType. The
    // slot toggles, so calling it again for a row would collapse it.
    list->SlotToggleExpList(list->GetModel()->index(0, 0));
    list->SlotToggleExpList(list->GetModel()->index(1, 0));
    row->addWidget(listBox);

    // This layout has no parent yet. The boxes added to it become children of the page only when
    // addLayout puts the column into the row at the end.
    auto *column = new QVBoxLayout;
    auto *empty = new ActRuleListWidget(nullptr);
    empty->RetranslateUi();
    // The reply is passed as successful with zero rules, so what shows is the empty list and not a
    // failed load.
    empty->ApplyListReply(true, Parse(R"({"total": 0, "actRule": []})"));
    column->addWidget(Titled(QStringLiteral("No rules"), empty, QSize(560, 150)));
    auto *history = new ActRuleHistWidget;
    history->RetranslateUi();
    history->ApplyListReply(true, Parse(kHistory));
    column->addWidget(Titled(QStringLiteral("History"), history, QSize(560, 300)));
    auto *emptyHistory = new ActRuleHistWidget;
    emptyHistory->RetranslateUi();
    emptyHistory->ApplyListReply(true, Parse(R"({"total": 0, "history": []})"));
    column->addWidget(Titled(QStringLiteral("No history"), emptyHistory, QSize(560, 150)));
    auto *advanced = new ActRuleAdvWidget(nullptr);
    advanced->RetranslateUi();
    // The values go straight into the field set inside the tab. Size limiting is switched on here,
    // so that the 64 MB limit applies next to the 90 days.
    advanced->GetFieldSet()->Import(
        Parse(R"({"kept_days": 90, "limit_by_size": true, "size_limit_mb": 64})"));
    column->addWidget(Titled(QStringLiteral("Advanced"), advanced, QSize(560, 200)));
    row->addLayout(column);
    return page;
}

}  // namespace ActionRuleSectionFile

// No code here uses this object by name; constructing it is what adds the page, so it must stay
// although it looks unreferenced.
static const GallerySection kActionRules(QStringLiteral("Action rules"),
                                         &ActionRuleSectionFile::ActionRulePage);
