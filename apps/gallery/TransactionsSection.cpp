// The apps gallery's POS device rows: a device in every status (normal, disconnected, disabled,
// deleted, others, configuring, activating, stopping, migrating, unknown), each connection (TCP
// with and without an address, serial port, web API) and source, paired with a normal and with a
// disconnected camera and unpaired, one without a name and one with a long name; two rows open
// with their on-screen display details (named values and values the table does not name). Below
// them the device tab's stand-ins for its list: the hint of a host without devices, with the Add
// link and for a user who may not add, and the words of a failed load.

#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/transactions/TransListDelegate.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/TransPosDefs.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/panel/BorvHintPanel.h"

namespace TransactionsSectionFile {

const char *kDevices = R"([
  {"id": 1, "name": "Till 1", "status": 0, "trans_source": 0, "connector": 0, "host": "127.0.0.61", "port": 9100,
   "pairedcam_enable": true, "pairedcam_id": 901, "osd_position": 1, "osd_textalign": 1, "osd_fontsize": 16,
   "osd_fontstyle": 1, "osd_fontcolor": "#00FF00", "osd_bg_color": "#000000", "osd_bg_trans": 40},
  {"id": 2, "name": "Till 2", "status": 0, "trans_source": 1, "connector": 2, "host": "127.0.0.62", "port": 5000,
   "pairedcam_enable": true, "pairedcam_id": 902, "osd_position": 2, "osd_textalign": 3, "osd_fontsize": 13,
   "osd_fontstyle": 2, "osd_fontcolor": "#FFFFFF", "osd_bg_color": "#203040", "osd_bg_trans": 0},
  {"id": 3, "name": "Scanner", "status": 1, "trans_source": 2, "connector": 1},
  {"id": 4, "name": "Till 4", "status": 2, "enable": false, "connector": 0},
  {"id": 5, "name": "Till 5", "status": 3, "connector": 0, "host": "127.0.0.65", "port": 9100},
  {"id": 6, "name": "Till 6", "status": 4, "connector": 0},
  {"id": 7, "name": "Till 7", "status": 5, "connector": 0},
  {"id": 8, "name": "Till 8", "status": 6, "connector": 0},
  {"id": 9, "name": "Till 9", "status": 7, "connector": 0},
  {"id": 10, "name": "Till 10", "status": 8, "connector": 0, "crv_id": 3, "id_on_rec_server": 4},
  {"id": 11, "name": "Till 11", "status": 9, "connector": 0},
  {"id": 12, "name": "", "status": 0, "connector": 0},
  {"id": 13, "name": "A transaction device with a name far longer than its row has room for, cut with an ellipsis",
   "status": 1, "trans_source": 1, "connector": 0, "host": "pos-with-a-long-host-name.local", "port": 9100}
])";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The paired cameras: 901 normal, 902 disconnected.
void SetCameras()
{
    GlobalStore::GetSrcList()->UpdateCamList(Parse(R"({"cameras": [
        {"id": 901, "name": "Lobby camera", "camStatus": 1, "isStatusUnrecognized": false},
        {"id": 902, "name": "Dock camera", "camStatus": 3, "isStatusUnrecognized": false}]})"),
                                             false);
}

QStandardItemModel *Rows(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    for (const Json::Value &record : Parse(kDevices))
        model->appendRow(TransListPage::CreateStandItem(record));
    model->setData(model->index(0, 0), true, POS_IDX_EXPANDED);
    model->setData(model->index(1, 0), true, POS_IDX_EXPANDED);
    return model;
}

QWidget *Hint(QWidget *parent, const QString &text)
{
    auto *hint = new BorvHintPanel(parent);
    hint->SetIcon(ICON_TYPE_EXCLAMATION);
    hint->SetText(text);
    hint->setFixedSize(600, 160);
    return hint;
}

QWidget *TransactionsPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    SetCameras();
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("Every status, connection and source; rows 1 and 2 open"), page));
    auto *list = new BorvListView(page);
    auto *delegate = new TransListDelegate(list);
    QStandardItemModel *model = Rows(list);
    list->setModel(model);
    list->SetItemDelegate(delegate);
    list->setFixedSize(900, model->rowCount() * 64 + 2 * TransListDelegate::ExpandedExtra() + 8);
    column->addWidget(list);
    column->addWidget(new QLabel(QStringLiteral("No device: may add, may not add; a failed load"), page));
    column->addWidget(Hint(page, TransListPage::HintTextFor(true)));
    column->addWidget(Hint(page, TransListPage::HintTextFor(false)));
    column->addWidget(Hint(page, StrTable::LoadStr(StrTable::vtry_common_error_system)));
    column->addStretch(1);
    return page;
}

}  // namespace TransactionsSectionFile

static const GallerySection kTransactions(QStringLiteral("Transaction devices"),
                                          &TransactionsSectionFile::TransactionsPage);
