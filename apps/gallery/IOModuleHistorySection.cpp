// The I/O module app's history and window: the port history's rows of each event and port kind
// (paired with a snapshot, paired with an empty one, unpaired, an unknown kind, a long name cut
// before its event), the empty history, the "Search" panel with every condition on, and the app
// window on each of its tabs. No server answers in the gallery: rows are written from records.
#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/iomodule/IOModuleApp.h"
#include "apps/iomodule/IOModuleHistoryFilter.h"
#include "apps/iomodule/IOModuleHistoryWidget.h"
#include "apps/iomodule/IOModulePortSelectPanel.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "apps/iomodule/IOModuleUtils.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/category/BorvCategoryPage.h"

namespace IOModuleHistorySectionFile {

// Returns the parsed value by itself, so that a literal can be turned into JSON inside a call.
// Whether the text could be parsed is not looked at here, so the literals passed in must be
// well-formed JSON.
Json::Value HsParse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// A small camera picture of our own: a grey yard with a bar, as the JPEG a server sends.
std::string HsSnapshot()
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(96, 112, 120));
    QPainter painter(&image);
    painter.fillRect(QRect(20, 70, 120, 12), QColor(230, 200, 60));
    painter.fillRect(QRect(60, 20, 40, 50), QColor(60, 70, 80));
    // Painting must be finished before the image is saved, as a painter still active on it may
    // hold it.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    // A JSON string holds text, not raw bytes, so the JPEG is written as base64: 4 characters for
    // every 3 bytes.
    return bytes.toBase64().toStdString();
}

// The first record has no snapshot_medium because HsHistory adds it, so the record that is to show
// a picture must stay first. The second has the key with an empty text, and the other four lack
// it. Times fit together: records 1 and 2 are 12 apart, which is the first one's active_time, and
// records 3 and 4 are 60 apart. Read as seconds, 3725 is 1 h 2 min 5 s and 86399 is one second
// short of a day.
const char *const kHsRecords = R"([
  {"id": 1, "iomodule_id": 21, "iomodule_name": "Lobby IO", "port_idx": 0, "port_name": "Door contact",
   "port_type": 3, "type": 3, "timestamp": 1704105000, "active_time": 12, "crvId": 0, "pairedCamCrvId": 0,
   "pairedCamId": 1, "pairedCamIdOnRec": 1},
  {"id": 2, "iomodule_id": 21, "iomodule_name": "Lobby IO", "port_idx": 0, "port_name": "Door contact",
   "port_type": 3, "type": 4, "timestamp": 1704105012, "active_time": 3725, "crvId": 0, "snapshot_medium": "",
   "pairedCamCrvId": 0, "pairedCamId": 1},
  {"id": 3, "iomodule_id": 21, "iomodule_name": "Lobby IO", "port_idx": 1, "port_name": "Siren", "port_type": 1,
   "type": 1, "timestamp": 1704108000, "active_time": 0, "crvId": 0},
  {"id": 4, "iomodule_id": 21, "iomodule_name": "Lobby IO", "port_idx": 1, "port_name": "Siren", "port_type": 1,
   "type": 2, "timestamp": 1704108060, "active_time": 60, "crvId": 0},
  {"id": 5, "iomodule_id": 24, "iomodule_name": "Gate IO", "port_idx": 2, "port_name": "Relay", "port_type": 2,
   "type": 5, "timestamp": 1704110000, "active_time": 9, "crvId": 5},
  {"id": 6, "iomodule_id": 22, "iomodule_name": "Loading dock north entrance module with a long name",
   "port_idx": 0, "port_name": "Gate barrier contact beside the second loading ramp", "port_type": 3, "type": 3,
   "timestamp": 1704120000, "active_time": 86399, "crvId": 3}
])";

// Box and label are made without a parent: the label gets box through its layout, and box gets its
// parent from the layout the caller adds it to. The stretch at the end takes the spare height, so
// title and content stay together at the top.
QWidget *HsTitled(const QString &title, QWidget *content, QSize size)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(title));
    content->setFixedSize(size);
    layout->addWidget(content);
    layout->addStretch(1);
    return box;
}

// Fills the widget's own model directly instead of asking for a page of history. The widget has no
// parent yet; HsTitled gives it one.
IOModuleHistoryWidget *HsHistory(bool withRows)
{
    auto *history = new IOModuleHistoryWidget(nullptr);
    history->RetranslateUi();
    QStandardItemModel *model = history->GetModel();
    if (withRows) {
        Json::Value records = HsParse(kHsRecords);
        // Goes into the parsed copy, not into kHsRecords, so every call starts from the same
        // records.
        records[0]["snapshot_medium"] = HsSnapshot();
        for (const Json::Value &record : records) {
            auto *item = new QStandardItem;
            // The item gets its data before it joins the model, so views hear of a complete row at
            // once. From appendRow on the model owns the item.
            IOModuleUtils::SetHistoryItemData(item, record);
            model->appendRow(item);
        }
        history->GetPage()->UpdatePageCount(int(records.size()));
    }
    // Called for both cases, with the flag turned round: no rows means the empty style is on. The
    // button status follows last, when the model has its final rows.
    history->GetPage()->ShowEmptyStyle(!withRows);
    history->SlotUpdateButtonStatus();
    return history;
}

QWidget *HistoryPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    // Set before the widgets below are made, so they find the privilege in the store from the
    // start.
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    auto *page = new QWidget(parent);
    auto *row = new QHBoxLayout(page);
    row->addWidget(HsTitled(QStringLiteral("Rows: paired (snapshot, empty snapshot), unpaired, unknown kinds, a long name"),
                            HsHistory(true), QSize(900, 640)));
    auto *column = new QVBoxLayout;
    column->addWidget(HsTitled(QStringLiteral("No history"), HsHistory(false), QSize(700, 300)));
    IOModuleHistoryWidget *filtered = HsHistory(true);
    IOModuleHistoryFilter *filter = filtered->GetFilter();
    // The casts give the braced list one element type, QWidget *, without which the loop could not
    // deduce it from fields of different classes.
    for (QWidget *field : {static_cast<QWidget *>(filter->GetPortPanel()), static_cast<QWidget *>(filter->GetEventField()),
                           static_cast<QWidget *>(filter->GetFromField()), static_cast<QWidget *>(filter->GetToField()),
                           static_cast<QWidget *>(filter->GetKeywordField())}) {
        filter->SetConditionOn(field, true);
    }
    column->addWidget(HsTitled(QStringLiteral("The Search panel, every condition on"), filtered, QSize(900, 480)));
    filter->Show();
    column->addStretch(1);
    // The column was built without a parent. Adding it here hands its boxes to page, which then
    // owns and deletes them.
    row->addLayout(column);
    return page;
}

// Repeats the store setup of HistoryPage, so neither page depends on the other having been opened
// before. A separate app window is made for each tab, since one window can show just one tab at a
// time.
QWidget *AppPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    auto *page = new QWidget(parent);
    auto *row = new QHBoxLayout(page);
    for (int tab : {IOModuleApp::kListTab, IOModuleApp::kHistoryTab, IOModuleApp::kArchiveTab}) {
        auto *window = new IOModuleApp(0, nullptr);
        window->GetTabWidget()->setCurrentIndex(tab);
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        window->setParent(holder);
        // Qt::Widget drops the window flags, so the app window is laid out as an ordinary child
        // inside holder. With no margins set on the layout, it gets the whole 620 by 520 area that
        // HsTitled fixes for holder.
        window->setWindowFlags(Qt::Widget);
        layout->addWidget(window);
        row->addWidget(HsTitled(QStringLiteral("Tab %1").arg(tab), holder, QSize(620, 520)));
    }
    return page;
}

}  // namespace IOModuleHistorySectionFile

// Constructed at program start, when no QApplication exists and no widget may be made. It is
// therefore handed the address of the page function and not a page.
static const GallerySection kIOModuleHistory(QStringLiteral("I/O module history"),
                                             &IOModuleHistorySectionFile::HistoryPage);
static const GallerySection kIOModuleApp(QStringLiteral("I/O module app window"), &IOModuleHistorySectionFile::AppPage);
