// The apps gallery's event log and the log centre's fields for other apps: the event list with a
// camera, an I/O module, an analytics task, another kind of device and a long description; the
// filter grid all, partly and not ticked, disabled and with a long text; the date and time-of-day
// field with and without seconds and illegal; the keep-records dialog with the transactions' and
// the analytics tasks' texts.

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/log/DateHrMinSecField.h"
#include "apps/log/FilterGrid.h"
#include "apps/log/KeepRecordDialog.h"
#include "apps/log/LogEventLogWidget.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiStore.h"

namespace LogEventsSectionFile {

// Only the array itself, which EventLogPage stores under "event" in the reply it builds. Records 1
// and 5 share device_type 1 and differ in the length of their texts; the others each bring a
// device_type of their own. Record 3 alone has a non-zero paired_cam_id.
const char *kEvents = R"([
  {"id": 1, "crvId": 0, "description": "Motion detected", "device_id": 2, "device_item_id": 0,
   "device_name": "Parking Lot", "device_type": 1, "start_time": 1798700000, "paired_cam_id": 0, "paired_cam_crvid": 0},
  {"id": 2, "crvId": 0, "description": "Digital input 1 triggered", "device_id": 21, "device_item_id": 0,
   "device_name": "Lobby IO", "device_type": 16, "start_time": 1798700600, "paired_cam_id": 0, "paired_cam_crvid": 0},
  {"id": 3, "crvId": 0, "description": "People counted", "device_id": 71, "device_item_id": 0,
   "device_name": "Door count", "device_type": 1024, "start_time": 1798701200, "paired_cam_id": 1, "paired_cam_crvid": 0},
  {"id": 4, "crvId": 0, "description": "Card accepted", "device_id": 9, "device_item_id": 0,
   "device_name": "Door reader", "device_type": 8, "start_time": 1798701800, "paired_cam_id": 0, "paired_cam_crvid": 0},
  {"id": 5, "crvId": 0, "description": "Intrusion detected along the whole northern fence line, with a text long enough to be cut off",
   "device_id": 3, "device_item_id": 0, "device_name": "Loading Dock with a rather long camera name", "device_type": 1,
   "start_time": 1798702400, "paired_cam_id": 0, "paired_cam_crvid": 0}])";

// Adding the content to the layout moves it out of whatever parent it had and into the box, so
// callers may pass a widget with no parent or one made on the page. The box itself has no parent
// until the caller's layout takes it.
QWidget *Titled(const QString &title, QWidget *content, QSize size)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(title));
    // A default QSize() is invalid (-1 by -1) and leaves the content at the size its layout gives
    // it.
    if (size.isValid()) {
        content->setFixedSize(size);
    }
    layout->addWidget(content);
    // The stretch takes the spare height, so title and content stay together at the top of a
    // taller cell.
    layout->addStretch(1);
    return box;
}

QWidget *EventLogPage(QWidget *parent)
{
    // This writes to the shared global info, not to the page: the value stays set for everything
    // that reads it afterwards.
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    auto *list = new LogEventLogWidget(nullptr);
    list->RetranslateUi();
    Json::Value reply(Json::objectValue);
    // The index operator creates the "event" member, and the parser fills it in place. The total
    // must be read after this: it is counted from the parsed array, 5 for the records above, so a
    // record added to the fixture needs no second edit.
    VTRYJson::Parse(kEvents, reply["event"]);
    reply["total"] = int(reply["event"].size());
    // Through the store's reader, as a "ListEvent" reply arrives.
    list->GetStore()->LoadData(reply, list->CreateLoadCallback());
    column->addWidget(Titled(QStringLiteral("Event log: each kind of device, a long description"), list,
                             QSize(1000, 420)));
    column->addStretch(1);
    return page;
}

// Makes one row for each tick, so the length of the list sets the number of rows: {true, false,
// true} gives ids 71, 72 and 73 with the middle one not ticked. The rows are committed together
// once all are added, and only then is the grid enabled or disabled.
FilterGrid *Grid(const QList<bool> &ticks, bool enabled)
{
    auto *grid = new FilterGrid(nullptr);
    grid->SetTextColHeaderStr(StrTable::LoadStr(StrTable::log_task_name));
    const QStringList names{QStringLiteral("Door count"), QStringLiteral("Yard intrusion"),
                            QStringLiteral("Loitering at the loading bay during the night shift, a long task name")};
    for (int i = 0; i < ticks.size(); ++i) {
        // The names wrap around: a fourth tick would get id 74 and "Door count" again, rather than
        // reading past the three names.
        grid->AddRow(ticks.at(i), 71 + i, names.at(i % names.size()));
    }
    grid->CommitChange();
    grid->setEnabled(enabled);
    return grid;
}

// Turns the dialog into an ordinary child widget of the page. The texts go in as message, remove,
// keep, and the callers must hold to that order.
KeepRecordDialog *Dialog(QWidget *page, StrTable::StringID message, StrTable::StringID remove, StrTable::StringID keep)
{
    auto *dialog = new KeepRecordDialog(StrTable::LoadStr(message), StrTable::LoadStr(remove), StrTable::LoadStr(keep));
    // Closing the dialog now only hides it, so the page's layout never loses the widget.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setParent(page);
    // Changing the parent or the window flags hides a widget, so show() has to come after both.
    dialog->setWindowFlags(Qt::Widget);
    dialog->show();
    return dialog;
}

QWidget *LogFieldsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    const QSize gridSize(300, 150);
    grid->addWidget(Titled(QStringLiteral("Filter grid: all ticked"), Grid({true, true, true}, true), gridSize), 0, 0);
    grid->addWidget(Titled(QStringLiteral("Filter grid: partly ticked"), Grid({true, false, true}, true), gridSize), 0, 1);
    grid->addWidget(Titled(QStringLiteral("Filter grid: none ticked"), Grid({false, false, false}, true), gridSize), 0, 2);
    grid->addWidget(Titled(QStringLiteral("Filter grid: disabled (all ticked)"), Grid({false, true, false}, false),
                           gridSize),
                    0, 3);

    // All three fields get the same time, so what differs between them comes from the
    // constructor's number and from the legal flag. The time is 35 above a multiple of 60, which
    // keeps its seconds part from being zero.
    auto *minutes = new DateHrMinSecField(nullptr, 7);
    minutes->SetTime(1798700135);
    auto *seconds = new DateHrMinSecField(nullptr, 15);
    seconds->SetTime(1798700135);
    auto *illegal = new DateHrMinSecField(nullptr, 15);
    illegal->SetTime(1798700135);
    // The illegal state is set by hand here: the time is the one the field above shows as legal.
    illegal->SetLegal(false);
    illegal->SetInvalidTooltip(QStringLiteral("The end must be later than the start."));
    const QSize fieldSize(420, 40);
    // The grid has four columns, one for each filter grid in row 0; the wider fields and dialogs
    // span two each.
    grid->addWidget(Titled(QStringLiteral("Date field: hour and minute"), minutes, fieldSize), 1, 0, 1, 2);
    grid->addWidget(Titled(QStringLiteral("Date field: with seconds"), seconds, fieldSize), 1, 2, 1, 2);
    grid->addWidget(Titled(QStringLiteral("Date field: illegal"), illegal, fieldSize), 2, 0, 1, 2);

    grid->addWidget(Titled(QStringLiteral("Keep records: transactions"),
                           Dialog(page, StrTable::transactions_del_confirm, StrTable::camera_camera_del_remove_event,
                                  StrTable::camera_camera_del_keep_event),
                           QSize(580, 220)),
                    3, 0, 1, 2);
    grid->addWidget(Titled(QStringLiteral("Keep records: analytics tasks"),
                           Dialog(page, StrTable::video_analytics_task_del_deleted_task,
                                  StrTable::video_analytics_task_del_remove_detection_results,
                                  StrTable::video_analytics_task_del_keep_detection_results),
                           QSize(580, 220)),
                    3, 2, 1, 2);
    // Row 4 holds nothing and takes the spare height, so the rows above keep their own.
    grid->setRowStretch(4, 1);
    return page;
}

}  // namespace LogEventsSectionFile

// Runs during static initialisation, before a QApplication exists, so it hands over the page
// function's address and no widget. Within this file the sections are constructed in the order
// written, "Event log" first.
static const GallerySection kEventLog(QStringLiteral("Event log"), &LogEventsSectionFile::EventLogPage);
static const GallerySection kLogFields(QStringLiteral("Log fields"), &LogEventsSectionFile::LogFieldsPage);
