// The apps gallery's log centre: the system log list with a row of each level, event texts with a
// name link, a number link below and above 1000 (the latter plain) and an opening marker alone;
// the detail window in both shapes (names, and files by server or archiving task); and the
// download window with the log's own prompt and with another.

#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/log/LogDetailWin.h"
#include "apps/log/LogDownloadWin.h"
#include "apps/log/LogListWidget.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiStore.h"

namespace LogCentreSectionFile {

const char *kRecords = R"([
  {"id": 1, "type": 1, "crvId": 0, "time": 1798700000, "user_name": "admin", "logLevel": 321912833,
   "desc": "User [admin] signed in from [127.0.0.1]."},
  {"id": 2, "type": 2, "crvId": 0, "time": 1798700600, "user_name": "", "logLevel": 321912850,
   "desc": "Camera [Front Door] was disconnected."},
  {"id": 3, "type": 1, "crvId": 0, "time": 1798701200, "user_name": "admin", "logLevel": 321913212, "detail_id": 501,
   "desc": "User [admin] deleted {^%}3 recordings{%^} of camera [Front Door]."},
  {"id": 4, "type": 3, "crvId": 0, "time": 1798701800, "user_name": "", "logLevel": 321912990,
   "desc": "Recording of camera [Lobby] failed: the volume is full."},
  {"id": 5, "type": 1, "crvId": 0, "time": 1798702400, "user_name": "operator", "logLevel": 321913190, "detail_id": 503,
   "desc": "User [operator] deleted {^%}layouts{%^}."},
  {"id": 6, "type": 1, "crvId": 0, "time": 1798703000, "user_name": "admin", "logLevel": 321912834,
   "desc": "Storage usage reached {^%}1234{%^} GB."},
  {"id": 7, "type": 1, "crvId": 0, "time": 1798703600, "user_name": "admin", "logLevel": 321913182, "detail_id": 504,
   "desc": "User [admin] locked {^%}999{%^} snapshot files."},
  {"id": 8, "type": 2, "crvId": 0, "time": 1798704200, "user_name": "", "logLevel": 321912851,
   "desc": "I/O module [Gate IO] input {^% changed without its closing marker."},
  {"id": 9, "type": 3, "crvId": 0, "time": 1798704800, "user_name": "", "logLevel": 321912992,
   "desc": "Camera [Dock] {^%}motion detection{%^} failed to start, with a text long enough to be cut off at the end of the cell."}])";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// A window shown inside the page.
QWidget *Embedded(QWidget *page, BorvBaseWindow *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page);
    window->setWindowFlags(Qt::Widget);
    window->show();
    return window;
}

QWidget *Titled(const QString &title, QWidget *content, QSize size)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(title));
    if (size.isValid()) {
        content->setFixedSize(size);
    }
    layout->addWidget(content);
    layout->addStretch(1);
    return box;
}

// A detail window of a log type code, shown in the page, filled with a reply (its showing asks
// the server, which the gallery has not: the reply then lifts the mask).
QWidget *Detail(QWidget *page, QStandardItemModel *model, int row, int logType, const char *reply)
{
    model->setData(model->index(row, 4), logType, LogDetailWin::ROLE_LOG_TYPE);
    model->setData(model->index(row, 4), 500 + row, LogDetailWin::ROLE_DETAIL_ID);
    model->setData(model->index(row, 4), QStringLiteral("2026/12/31 09:00:00"), LogDetailWin::ROLE_TIME_TEXT);
    auto *window = new LogDetailWin(model->index(row, 4));
    Embedded(page, window);
    const Json::Value data = Parse(reply);
    // Each showing asks the server and masks the window (the gallery page shows later than it
    // is built): the reply follows every such request.
    QObject::connect(
        window, &LogDetailWin::SigMask, window,
        [window, data] { window->LoadLogDatailCallback(true, data, Json::Value(), QSharedPointer<Destructible>()); },
        Qt::QueuedConnection);
    return window;
}

QWidget *LogCentrePage(QWidget *parent)
{
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    auto *page = new QWidget(parent);
    auto *row = new QHBoxLayout(page);

    auto *list = new LogListWidget(nullptr);
    list->RetranslateUi();
    // Through the store's reader, as a "List" reply arrives.
    Json::Value reply(Json::objectValue);
    reply["log"] = Parse(kRecords);
    reply["total"] = int(reply["log"].size());
    list->GetStore()->LoadData(reply, list->CreateLoadCallback());
    row->addWidget(Titled(QStringLiteral("System log: each level, link parts"), list, QSize(900, 560)));

    auto *column = new QVBoxLayout;
    auto *model = new QStandardItemModel(2, 5, page);
    column->addWidget(Titled(QStringLiteral("Detail: names"),
                             Detail(page, model, 0, 0x13300166,
                                                   R"({"json_detail": "[{\"name\": [\"Entrance\", \"Warehouse 4x4\"]}]"})"),
                             QSize(480, 250)));
    column->addWidget(Titled(QStringLiteral("Detail: files of an archiving task"),
                             Detail(page, model, 1, 0x1330017c,
                                                   R"({"arch_name": "Nightly pull", "json_detail": "[{\"camName\": \"Gate\", \"fileList\": [\"gate-1.mp4\", \"gate-2.mp4\"]}]"})"),
                             QSize(480, 250)));
    column->addWidget(Titled(QStringLiteral("Download: the log's prompt"), Embedded(page, new LogDownloadWin(nullptr, nullptr, QString())),
                             QSize()));
    column->addWidget(Titled(QStringLiteral("Download: another prompt"),
                             Embedded(page, new LogDownloadWin(nullptr, nullptr,
                                                               QStringLiteral("Download the 42 filtered entries?"))),
                             QSize()));
    row->addLayout(column);
    return page;
}

}  // namespace LogCentreSectionFile

static const GallerySection kLogCentre(QStringLiteral("Log centre"), &LogCentreSectionFile::LogCentrePage);
