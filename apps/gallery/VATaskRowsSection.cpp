// The apps gallery's video analytics task rows: a row in every state a task shows (running with
// today's events as a link, running without events, added by the system, deleted, adjusting,
// disabled, pending due to its schedule, needing attention for a low camera frame rate and for an
// unstable connection with the alert icon, a disconnected camera, a long name), and two rows
// open: deep motion detection with a central and a border zone, and
// intrusion detection with its parameters.

#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/videoanalytics/VATaskDelegate.h"
#include "apps/videoanalytics/VATaskRoles.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/analytics/VAUtils.h"
#include "widget/itemview/BorvListView.h"

namespace VATaskRowsSectionFile {

struct RowState
{
    const char *name;
    int type;
    int camera;
    int ownerApp;
    bool deleted;
    bool enabled;
    bool scheduleOn;
    int transient;
    int events;
};

const RowState kRows[] = {
    {"Door count", IVA_TYPE_PEOPLE_COUNTING_WALL, 1, 0, false, true, true, 0, 5},
    {"Lobby motion", IVA_TYPE_DEEP_MOTION, 1, 0, false, true, true, 0, 0},
    {"Camera motion task", IVA_TYPE_DEEP_MOTION, 1, 1, false, true, true, 0, 0},
    {"Old dock count", IVA_TYPE_PEOPLE_COUNTING_CEILING, 1, 0, true, true, true, 0, 0},
    {"Fence under test", IVA_TYPE_INTRUSION, 1, 0, false, false, true, 3, 0},
    {"Loading zone", IVA_TYPE_NO_IDLE_ZONE, 1, 0, false, false, true, 0, 0},
    {"Night watch", IVA_TYPE_INTRUSION, 1, 0, false, true, false, 0, 0},
    {"Yard intrusion", IVA_TYPE_INTRUSION, 1, 0, false, true, true, 1, 12},
    {"Entrance count", IVA_TYPE_PEOPLE_COUNTING_CEILING, 1, 0, false, true, true, 2, 0},
    {"Dock motion", IVA_TYPE_DEEP_MOTION, 2, 0, false, true, true, 0, 3},
    {"A task with a name far longer than its row has room for, cut with an ellipsis", IVA_TYPE_DEEP_MOTION, 1, 0,
     false, true, true, 2, 1234},
};

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Camera 1 normal, camera 2 disconnected.
void SetCameras()
{
    GlobalStore::GetSrcList()->UpdateCamList(Parse(R"({"cameras": [
        {"id": 1, "name": "Lobby", "camStatus": 1, "isStatusUnrecognized": false},
        {"id": 2, "name": "Loading Dock", "camStatus": 3, "isStatusUnrecognized": false}]})"),
                                             false);
}

QStandardItemModel *Rows(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    int id = 71;
    for (const RowState &state : kRows) {
        auto *item = new QStandardItem;
        item->setData(id++, VA_ROLE_TASK_ID);
        item->setData(QString::fromUtf8(state.name), VA_ROLE_TASK_NAME);
        item->setData(state.type, VA_ROLE_ANALYZE_TYPE);
        item->setData(0, VA_ROLE_CRV_ID);
        item->setData(state.ownerApp, VA_ROLE_OWNER_APP);
        item->setData(state.camera, VA_ROLE_CAM_ID_ON_HOST);
        item->setData(state.camera, VA_ROLE_CAM_ID_ON_REC);
        item->setData(QStringLiteral("1920x1080, 15 FPS"), VA_ROLE_STREAM_TEXT);
        item->setData(state.deleted, VA_ROLE_DELETED);
        item->setData(state.enabled, VA_ROLE_ENABLED);
        item->setData(state.scheduleOn, VA_ROLE_SCHEDULE_ON);
        item->setData(state.transient, VA_ROLE_TRANSIENT_STS);
        item->setData(state.events, VA_ROLE_TODAY_EVT_CNT);
        // Weekdays 8:00 to 18:00, in half hours.
        QString week;
        for (int day = 0; day < 7; ++day) {
            for (int slot = 0; slot < 48; ++slot) {
                week += (day > 0 && day < 6 && slot >= 16 && slot < 36) ? QLatin1Char('1') : QLatin1Char('0');
            }
        }
        item->setData(week, VA_ROLE_SCHEDULE);
        item->setData(QStringLiteral("Medium"), VA_ROLE_PARAM_SENSITIVITY);
        item->setData(QStringLiteral("High"), VA_ROLE_PARAM_SENSITIVITY_BORDER);
        item->setData(QStringLiteral("People, Transportation"), VA_ROLE_PARAM_OBJECTS);
        item->setData(QStringLiteral("Disable"), VA_ROLE_PARAM_CROWD);
        item->setData(QStringLiteral("2.5%"), VA_ROLE_PARAM_OBJECT_SIZE);
        item->setData(QStringLiteral("Rain and snow, Light change"), VA_ROLE_PARAM_BG_EVENTS);
        item->setData(QStringLiteral("3 sec"), VA_ROLE_PARAM_MIN_DURATION);
        item->setData(QStringLiteral("Enable"), VA_ROLE_PARAM_TAMPERING);
        model->appendRow(item);
    }
    // Deep motion detection with a central and a border zone, open; the intrusion task open.
    model->setData(model->index(1, 0), 0, VA_ROLE_REGION_TYPE);
    model->setData(model->index(1, 0), 2, VA_ROLE_REGION_COUNT);
    model->setData(model->index(1, 0), true, BorvListDelegate::kExpandedRole);
    model->setData(model->index(7, 0), true, BorvListDelegate::kExpandedRole);
    return model;
}

QWidget *VATaskRowsPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    SetCameras();
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("Every state; rows 2 and 8 open"), page));
    auto *list = new BorvListView(page);
    auto *delegate = new VATaskDelegate(list, 0);
    delegate->SetIconBorderVisible(false);
    QStandardItemModel *model = Rows(list);
    list->setModel(model);
    list->SetItemDelegate(delegate);
    int height = 8;
    for (int row = 0; row < model->rowCount(); ++row) {
        height += delegate->sizeHint(QStyleOptionViewItem(), model->index(row, 0)).height();
    }
    list->setFixedSize(900, height);
    column->addWidget(list);
    column->addStretch(1);
    return page;
}

}  // namespace VATaskRowsSectionFile

static const GallerySection kVATaskRows(QStringLiteral("Video analytics rows"), &VATaskRowsSectionFile::VATaskRowsPage);
