// The apps gallery's home-mode tab ("Home mode"): the bound mobile devices window with three
// devices (an unknown system among them, a long name, the second row selected) and without any
// device (both buttons disabled); the home-mode app's overview on with bound devices and off
// without one (the geofence guide); its schedule page on the one-time tab with an enter and a
// leave at the same minute (both fields marked); the geofence editor where the map cannot be
// shown, a latitude out of range marked; the profile's notification tab filled (a type without a
// title left out, the second group folded) and its stream tab with three profiles chosen; the
// action-rule tab with every rule on (each box checked and locked; a disabled, an invalid and a
// partly invalid rule, a long name) and the recording tab with the stored weekly schedule.

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/homemode/GeofenceEditWin.h"
#include "apps/homemode/HomeModeBindingDevWin.h"
#include "apps/homemode/HomeModeOverviewWidget.h"
#include "apps/homemode/HomeModeProfileActRule.h"
#include "apps/homemode/HomeModeProfileNotify.h"
#include "apps/homemode/HomeModeProfileRec.h"
#include "apps/homemode/HomeModeProfileStm.h"
#include "apps/homemode/HomeModeScheduleWidget.h"
#include "apps/homemode/OneTimeTabWidget.h"
#include "apps/log/DateHrMinSecField.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/tab/BorvTabWidget.h"
#include "core/VTRYJson.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvMultiSelectTable.h"

namespace HomeModeSectionFile {

const char kDevices[] = R"({"on": true, "reason": 2, "geo_lat": 25.0478, "geo_lng": 121.5319, "geo_radius": 100,
    "geo_delay_time": 120, "wifi_ssid": "HomeNet", "geo_mobiles": [
    {"mobile_id": 7, "name": "Phone of Ana", "os_type": 1, "glancer_version": "2.4.1", "user_name": "admin"},
    {"mobile_id": 9, "name": "Phone of Ben", "os_type": 2, "glancer_version": "2.3.0", "user_name": "operator",
     "bind_wifi": true},
    {"mobile_id": 12, "name": "The reception desk's shared tablet by the front door", "os_type": 5,
     "glancer_version": "2.4.1", "user_name": "night-shift"}]})";

void Stored(const char *json)
{
    Json::Value info;
    VTRYJson::Parse(json, info);
    HomeModeInfo *store = GlobalStore::GetHomeModeInfo();
    // Each window reads the store when made; later windows' records reach no earlier one.
    const bool blocked = store->blockSignals(true);
    store->LoadCallback(true, info, Json::Value(), {});
    store->blockSignals(blocked);
}

void Cell(QWidget *page, QGridLayout *grid, int column, const QString &label, QWidget *content, int row = 0)
{
    auto *cell = new QWidget(page);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(label, cell));
    content->setParent(cell);
    layout->addWidget(content);
    layout->addStretch();
    grid->addWidget(cell, row, column);
    content->setVisible(true);
}

QWidget *HomeModePage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    // Every operation allowed: the buttons as an administrator sees them.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(64, QLatin1Char('0')));
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    Stored(kDevices);
    auto *devices = new HomeModeBindingDevWin(0, nullptr);
    devices->GetTable()->selectRow(1);
    Cell(page, grid, 0, QStringLiteral("Three bound devices, the second selected"), devices);
    Stored(R"({"on": false, "geo_mobiles": []})");
    Cell(page, grid, 1, QStringLiteral("No bound device"), new HomeModeBindingDevWin(0, nullptr));

    const QSize overviewSize(900, 420);
    Stored(kDevices);
    auto *on = new HomeModeOverviewWidget(page);
    on->SlotUpdateUi(0);
    on->setFixedSize(overviewSize);
    Cell(page, grid, 0, QStringLiteral("Overview: on, bound devices"), on, 1);
    Stored(R"({"on": false, "reason": 1, "geo_mobiles": []})");
    auto *off = new HomeModeOverviewWidget(page);
    off->SlotUpdateUi(0);
    off->setFixedSize(overviewSize.width(), 560);
    Cell(page, grid, 1, QStringLiteral("Overview: off, no bound device"), off, 1);
    auto *schedule = new HomeModeScheduleWidget(page);
    schedule->UpdateUi();
    schedule->GetTabWidget()->setCurrentIndex(1);
    OneTimeTabWidget *oneTime = schedule->GetOneTimeTab();
    oneTime->GetEnterBox()->setChecked(true);
    oneTime->GetLeaveBox()->setChecked(true);
    oneTime->GetLeaveField()->SetTime(int(oneTime->GetEnterField()->GetUtcTimestamp(true)));
    oneTime->IsValid();
    schedule->setFixedSize(900, 300);
    Cell(page, grid, 0, QStringLiteral("Schedule: enter and leave at one minute"), schedule, 2);
    Stored(kDevices);
    auto *editor = new GeofenceEditWin(0);
    editor->UpdateUi();
    editor->GetLatitude()->setText(QStringLiteral("91.5"));
    editor->GetButton(BOTTOM_BTN_OK)->click();
    Cell(page, grid, 1, QStringLiteral("Geofence editor: no map, a latitude out of range"), editor, 2);
    Stored(R"({"notify_on": true, "streaming_on": true, "stream_profile": "0,1,2,0,0,1", "notify_event_list": [
        {"eventGroupType": 2, "eventType": 10, "filter": 1}, {"eventGroupType": 2, "eventType": 3, "filter": 5},
        {"eventGroupType": 1, "eventType": 54, "filter": 0}, {"eventGroupType": 1, "eventType": 22, "filter": 7},
        {"eventGroupType": 2, "eventType": 95, "filter": 6}, {"eventGroupType": 8, "eventType": 35, "filter": 4}]})");
    auto *notify = new HomeModeProfileNotify(page);
    notify->SlotUpdateUi(0);
    notify->GetProxy()->SlotSetGroupExpand(QStringLiteral("8"), false);
    notify->setFixedSize(700, 400);
    Cell(page, grid, 0, QStringLiteral("Notification tab: three groups, the last folded"), notify, 3);
    auto *stream = new HomeModeProfileStm(page);
    stream->SlotUpdateUi(0);
    stream->setFixedSize(700, 400);
    Cell(page, grid, 1, QStringLiteral("Stream profile tab: high quality, balanced, low bandwidth"), stream, 3);
    std::string week;
    for (int day = 0; day < 7; ++day) {
        week += day == 0 || day == 6 ? std::string(48, '2')
                                     : std::string(16, '0') + std::string(20, '1') + std::string(6, '3') + std::string(6, '4');
    }
    Stored((R"({"actrule_on": true, "actrules": "-1", "rec_schedule_on": true, "custom1_det": 1, "rec_schedule": ")" +
            week + R"("})").c_str());
    auto *rules = new HomeModeProfileActRule(page);
    Json::Value list;
    VTRYJson::Parse(R"({"actRule": [
        {"ruleId": 1, "name": "Lobby motion snapshot", "ruleType": 0, "events": [{"evtSrc": 0}],
         "actions": [{"actSrc": 0, "actId": 4, "actDevId": 1, "actDevEnable": true, "enabled": true}]},
        {"ruleId": 2, "name": "Weekend patrol", "ruleType": 1, "events": [],
         "actions": [{"actSrc": 0, "actId": 4, "actDevId": 1, "actDevEnable": true, "enabled": false}]},
        {"ruleId": 3, "name": "Deleted camera", "ruleType": 0, "events": [{"evtSrc": 0}], "actions": "none"},
        {"ruleId": 4, "name": "Home mode lights, with a name long enough to be cut off before its status word at the end",
         "ruleType": 0, "events": [{"evtSrc": 0}], "actions": [
         {"actSrc": 0, "actId": 4, "actDevId": 1, "actDevEnable": true, "enabled": true},
         {"actSrc": 0, "actId": 4, "actDevId": 0, "actDevEnable": false, "enabled": true}]}]})",
                    list);
    rules->ApplyListReply(true, list);
    rules->setFixedSize(700, 400);
    Cell(page, grid, 0, QStringLiteral("Action rule tab: every rule on"), rules, 4);
    auto *rec = new HomeModeProfileRec(page);
    rec->SlotUpdateUi(0);
    rec->setFixedSize(900, 420);
    Cell(page, grid, 1, QStringLiteral("Recording tab: the weekly schedule"), rec, 4);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace HomeModeSectionFile

const GallerySection kHomeMode(QStringLiteral("Home mode"), &HomeModeSectionFile::HomeModePage);
