// The apps gallery's transaction playlist rows: a completed transaction with its text on one line,
// a locked canceled one, an incomplete one without video, one still recording, one whose text is
// far longer than its row, and the row that is playing; each with the More link at its right.

#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/transactions/Player/TransPlayListDelegate.h"
#include "apps/transactions/TransItemRoles.h"
#include "apps/transactions/TransRecord.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvListView.h"

namespace TransHistorySectionFile {

const char *kTransactions = R"([
  {"id": 1, "status": 1, "begin_tmstmp": 1767258000, "eventId": 11, "startOffset": 10, "customEndTime": 317,
   "content": [{"content": "\u0002Coffee 2.50\r\n"}, {"content": "Bagel\t3.00\r\n"}, {"content": "Total 5.50\r\n"}]},
  {"id": 2, "status": 2, "lock": true, "begin_tmstmp": 1767261600, "eventId": 12, "startOffset": 10,
   "customEndTime": 3733, "content": [{"content": "Refund 4.00\n"}, {"content": "Void\r"}]},
  {"id": 3, "status": 3, "begin_tmstmp": 1767265200, "content": [{"content": "Beer 6.00\r\n"}]},
  {"id": 4, "status": 1, "recording": true, "begin_tmstmp": 1767268800, "eventId": 14, "startOffset": 5,
   "customEndTime": 65, "content": [{"content": "Tea 1.20\r\n"}]},
  {"id": 5, "status": 1, "lock": true, "begin_tmstmp": 1767272400, "eventId": 15, "startOffset": 0,
   "customEndTime": 43200, "content": [{"content": "Wine glass glass glass glass glass glass glass glass glass glass glass glass glass glass glass glass glass glass glass glass glass glass 9.00\r\n"}]},
  {"id": 6, "status": 1, "begin_tmstmp": 1767276000, "content": []}
])";

QWidget *HistoryPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(
        QStringLiteral("Completed, locked canceled, incomplete without video, recording, long text, playing"), page));
    auto *list = new BorvListView(page);
    auto *model = new QStandardItemModel(list);
    Json::Value records;
    VTRYJson::Parse(kTransactions, records);
    const QStringList devices = {QStringLiteral("Till 1"), QStringLiteral("Till 2"), QStringLiteral("Bar till")};
    for (const Json::Value &record : records) {
        auto *item = new QStandardItem;
        TransRecord::CvtJsonValToStdItem(item, record);
        item->setData(devices.at(model->rowCount() % devices.size()), TRANS_ROLE_POS_NAME);
        model->appendRow(item);
    }
    model->setData(model->index(5, 0), true, TRANS_ROLE_PLAYING);
    auto *delegate = new TransPlayListDelegate(list);
    list->setModel(model);
    list->SetItemDelegate(delegate);
    list->setFixedSize(600, model->rowCount() * 64 + 8);
    column->addWidget(list);
    column->addStretch(1);
    return page;
}

}  // namespace TransHistorySectionFile

static const GallerySection kTransHistory(QStringLiteral("Transaction playlist rows"),
                                          &TransHistorySectionFile::HistoryPage);
