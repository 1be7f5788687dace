// The apps gallery's transaction playlist rows: a completed transaction with its text on one line,
// a locked canceled one, an incomplete one without video, one still recording, one whose text is
// far longer than its row, and the row that is playing; each with the More link at its right.
// "Transaction history panels": the history's Search panel with every condition on, the device
// tab's delete question for three devices, and the detail window at the first, a middle and the
// last row of those transactions (Previous, Next or both enabled), and a clip's download notice
// (a device name with a blank, one too long for the notice). "Transaction history": the
// history tab's page with its rows, a row selected, the condition bar with the result count, by
// date, by device and by status; below, the same for a user who may not lock, delete or download
// (its action menus closed). The history cells run over a fixture in place of a server: their
// category trees count the transactions and the chosen entry lists its own. "Transaction player":
// the player at a transaction with a recording, at one without (its own clock and placeholder),
// and with two rows the server deleted, the playing one masked.

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QTimeLine>
#include <QTimer>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/notify/TaskQueueAnimatedPanel.h"
#include "apps/log/KeepRecordDialog.h"
#include "apps/transactions/Player/TransDetailWin.h"
#include "apps/transactions/Player/TransPlayListDelegate.h"
#include "apps/transactions/Player/TransactionsPlayerWidget.h"
#include "webapi/WebSocketNotifier.h"
#include <QItemSelectionModel>
#include "apps/transactions/TransHistoryFilter.h"
#include "apps/transactions/TransHistoryPage.h"
#include "store/BorvSessionData.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/category/BorvCategory.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/TransItemRoles.h"
#include "apps/transactions/TransRecord.h"
#include "core/JsonMetaType.h"
#include "core/JsonValuePtr.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/input/BorvComboBox.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/filter/FilterCamList.h"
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

QStandardItemModel *Transactions(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    Json::Value records;
    VTRYJson::Parse(kTransactions, records);
    const QStringList devices = {QStringLiteral("Till 1"), QStringLiteral("Till 2"), QStringLiteral("Bar till")};
    for (const Json::Value &record : records) {
        auto *item = new QStandardItem;
        TransRecord::CvtJsonValToStdItem(item, record);
        item->setData(devices.at(model->rowCount() % devices.size()), TRANS_ROLE_POS_NAME);
        model->appendRow(item);
    }
    return model;
}

QWidget *HistoryPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(
        QStringLiteral("Completed, locked canceled, incomplete without video, recording, long text, playing"), page));
    auto *list = new BorvListView(page);
    QStandardItemModel *model = Transactions(list);
    model->setData(model->index(5, 0), true, TRANS_ROLE_PLAYING);
    auto *delegate = new TransPlayListDelegate(list);
    list->setModel(model);
    list->SetItemDelegate(delegate);
    list->setFixedSize(600, model->rowCount() * 64 + 8);
    column->addWidget(list);
    column->addStretch(1);
    return page;
}

// A window put into the page as a widget, at its own size.
QWidget *Placed(QWidget *page, BorvBaseWindow *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page);
    window->setWindowFlags(Qt::Widget);
    window->show();
    return window;
}

// The notice a clip's download drops in, held still (its fade stopped) in the page.
QWidget *DownloadNotice(QWidget *page, const QString &name)
{
    auto *notice = new TaskQueueAnimatedPanel(FileDownloadMgr::HintTitle(DOWNLOAD_FILE_TRANSACTION_RECORDING), name,
                                              0, TaskQueueAnimatedPanel::TEXT_FILE_NAME);
    for (QTimeLine *line : notice->findChildren<QTimeLine *>())
        line->stop();
    notice->SlotFadeIn(1);
    notice->GetContainer()->setParent(page);
    notice->GetContainer()->show();
    return notice->GetContainer();
}

QWidget *PanelsPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    Json::Value devices;
    VTRYJson::Parse(R"([{"id": 31, "crv_id": 0, "id_on_rec_server": 31, "name": "Till 1"},
        {"id": 32, "crv_id": 0, "id_on_rec_server": 32, "name": "Till 2"},
        {"id": 33, "crv_id": 0, "id_on_rec_server": 33, "name": "Bar till"}])",
                    devices);
    GlobalStore::GetSrcList()->UpdatePosList(devices);
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);

    // The Search panel as its button drops it, every condition on, one device unchecked.
    auto *frame = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
    frame->setParent(page);
    frame->SetTitle(QStringLiteral("Transactions - Search"));
    frame->setFixedSize(760, 520);
    auto *button = new BorvFilterButton(frame->GetContent());
    button->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    button->setFixedWidth(200);
    auto *filter = new TransHistoryFilter(button);
    for (QWidget *field : {static_cast<QWidget *>(filter->GetFromField()), static_cast<QWidget *>(filter->GetToField()),
                           static_cast<QWidget *>(filter->GetStatusField()),
                           static_cast<QWidget *>(filter->GetKeywordField()),
                           static_cast<QWidget *>(filter->GetDeviceList())}) {
        filter->SetConditionOn(field, true);
    }
    filter->GetStatusField()->setCurrentIndex(1);
    filter->GetKeywordField()->setText(QStringLiteral("Refund"));
    frame->setVisible(true);
    grid->addWidget(frame, 0, 0, 1, 2, Qt::AlignTop);
    QTimer::singleShot(0, frame, [frame, filter, button] {
        filter->setParent(frame);
        button->setChecked(true);
        filter->AdjustPos();
        filter->show();
    });

    // The device tab's delete question.
    auto *question = new KeepRecordDialog(TransListPage::DeleteQuestion(3),
                                          StrTable::LoadStr(StrTable::camera_camera_del_remove_event),
                                          StrTable::LoadStr(StrTable::camera_camera_del_keep_event));
    grid->addWidget(Placed(page, question), 0, 2, Qt::AlignTop);

    // The detail window at the first, a middle and the last row.
    QStandardItemModel *model = Transactions(page);
    int column = 0;
    for (int row : {0, 2, model->rowCount() - 1}) {
        auto *detail = new TransDetailWin;
        detail->SetContent(model->index(row, 0));
        grid->addWidget(Placed(page, detail), 1, column++, Qt::AlignTop);
    }

    // The download notice of a clip: a device name with a blank, and one too long for the notice.
    auto *notices = new QVBoxLayout;
    notices->addWidget(DownloadNotice(page, QStringLiteral("Till 1-20260101-100130-100232.zip")));
    notices->addWidget(DownloadNotice(
        page, QStringLiteral("Front counter till by the north entrance of the station-20260101-100130-100232.zip")));
    notices->addStretch(1);
    grid->addLayout(notices, 0, 3, Qt::AlignTop);
    return page;
}

// The history page over the gallery's transactions instead of a server: its category frame
// counts them by the current category and lists those of the chosen entry (its status, device
// or day), as a server's "CountByCategory" and "Enum" would answer.
class FixtureHistory : public TransHistoryPage
{
public:
    explicit FixtureHistory(QWidget *parent) : TransHistoryPage(parent)
    {
        VTRYJson::Parse(kTransactions, m_records);
        for (Json::Value &record : m_records) {
            record["pos_id"] = 31 + record["id"].asInt() % 3;
            record["transaction_id"] = 100 + record["id"].asInt();
        }
    }
    bool IsFromLocalData() override { return true; }
    void LoadLocalDataCategory(const Json::Value &params) override
    {
        Json::Value shown(Json::arrayValue);
        for (const Json::Value &record : m_records) {
            if (Matches(record, params))
                shown.append(record);
        }
        Json::Value counts(Json::objectValue);
        counts["server"]["-1"] = int(shown.size());
        counts["server"]["0"] = int(shown.size());
        counts["date"]["-1"] = int(shown.size());
        counts["pos_device"]["-1"] = int(shown.size());
        counts["trans_status"]["-1"] = int(shown.size());
        for (const char *status : {"1", "2", "3"})
            counts["trans_status"][status] = 0;
        const QStringList names = {QStringLiteral("Bar till"), QStringLiteral("Till 1"), QStringLiteral("Till 2")};
        for (const Json::Value &record : shown) {
            const QDateTime when = QDateTime::fromSecsSinceEpoch(record["begin_tmstmp"].asInt(), Qt::UTC);
            Json::Value &day = counts["date"][when.toString(QStringLiteral("yyyy/MM/dd")).toStdString()];
            for (const char *half : {"-1", "am", "pm"})
                day[half] = day[half].asInt() + (std::string(half) == "-1" || (when.time().hour() < 12) == (half[0] == 'a'));
            const std::string device =
                QStringLiteral("%1-%2").arg(record["pos_id"].asInt()).arg(names.at(record["id"].asInt() % 3)).toStdString();
            counts["pos_device"][device] = counts["pos_device"][device].asInt() + 1;
            const std::string status = std::to_string(record["status"].asInt());
            counts["trans_status"][status] = counts["trans_status"][status].asInt() + 1;
        }
        counts["total"] = int(shown.size());
        const JsonValuePtr data(new Json::Value(counts));
        const JsonValuePtr asked(new Json::Value(params));
        GetCategory()->SlotLocalDataCategoryReady(data, asked);
    }
    void LoadLocalDataRecord(const Json::Value &params) override
    {
        Json::Value reply(Json::objectValue);
        reply["data"] = Json::Value(Json::arrayValue);
        for (const Json::Value &record : m_records) {
            if (Matches(record, params))
                reply["data"].append(record);
        }
        // The rows go to the page as a load of the store brings them.
        RecordPtrList list;
        for (const Json::Value &record : reply["data"]) {
            QSharedPointer<Record> made(new Record);
            made->data = record;
            list.append(made);
        }
        GetStore()->SetTotalCount(list.size());
        SlotUpdateEnumData(nullptr, list);
    }

private:
    // Whether a record passes the conditions of a count or list request, as the server sees them.
    static bool Matches(const Json::Value &record, const Json::Value &params)
    {
        const int status = JsonIn(params, "filterStatus", 0);
        const int from = JsonIn(params, "filterTimeFrom", 0);
        const int to = JsonIn(params, "filterTimeTo", 0);
        Json::Value devices;
        VTRYJson::Parse(JsonIn(params, "filterIds", ""), devices);
        const int begin = record["begin_tmstmp"].asInt();
        if ((status && record["status"].asInt() != status) || (from && begin < from) || (to && begin > to))
            return false;
        if (devices.isArray() && devices.size() > 0 && devices[0]["pos_id"].asInt() != record["pos_id"].asInt())
            return false;
        const std::string keyword = JsonIn(params, "filterKeyword", "");
        bool found = keyword.empty();
        for (const Json::Value &line : record["content"])
            found = found || JsonIn(line, "content", "").find(keyword) != std::string::npos;
        return found;
    }

    Json::Value m_records;
};

// A history page as the fixture fills it, in a window frame.
QWidget *History(QWidget *parent, const QString &title, const QString &category, bool conditions)
{
    auto *frame = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
    frame->setParent(parent);
    frame->SetTitle(title);
    frame->setFixedSize(820, 420);
    auto *page = new FixtureHistory(frame->GetContent());
    frame->AddContent(page);
    page->GetCategory()->SetCurrentCateg(category);
    if (conditions) {
        page->GetFilter()->SetConditionOn(page->GetFilter()->GetKeywordField(), true);
        page->GetFilter()->GetKeywordField()->setText(QStringLiteral("Refund"));
        page->GetFilter()->SlotUpdateCommittedParams();
    }
    // The fixture answers at once: the rows are there when the load returns; the second chosen.
    page->SlotRefreshPage();
    page->GetListView()->selectionModel()->select(page->GetModel()->index(1, 0), QItemSelectionModel::Select);
    page->SlotUpdateButtonStatus();
    if (conditions) {
        page->GetConditionBar()->SetResultNumber(page->GetModel()->rowCount());
        page->GetConditionBar()->show();
        QTimer::singleShot(0, page, [page] { page->GetFilter()->SetConditionButtons(page->GetConditionBar()); });
    }
    frame->setVisible(true);
    return frame;
}

QWidget *HistoryTabPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->addWidget(History(page, QStringLiteral("By date, with conditions"), QStringLiteral("date"), true), 0, 0);
    grid->addWidget(History(page, QStringLiteral("By device"), QStringLiteral("pos_device"), false), 0, 1);
    grid->addWidget(History(page, QStringLiteral("By status"), QStringLiteral("trans_status"), false), 1, 0);
    // A user who may not lock (55), delete (56) or download (57).
    const QString before = GlobalStore::GetSession()->GetStrData(QStringLiteral("INA_OPER"), QString());
    QString denied = before.leftJustified(58, QLatin1Char('0'));
    for (int oper : {55, 56, 57})
        denied[oper] = QLatin1Char('1');
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), denied);
    grid->addWidget(History(page, QStringLiteral("Without the lock, delete and download rights"), QStringLiteral("date"),
                            false),
                    1, 1);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), before);
    return page;
}

// A transaction player over a playlist of the transactions, put into the page as a widget: the
// row at `current` chosen and played (no server answers: a row with a recording shows how its
// start goes, one without runs on the player's own clock, its text over the placeholder).
QWidget *Player(QWidget *page, QStandardItemModel *model, int current, const QString &title)
{
    auto *player = new TransactionsPlayerWidget(0, nullptr);
    player->setAttribute(Qt::WA_DeleteOnClose, false);
    player->setParent(page);
    player->setWindowFlags(Qt::Widget);
    player->setFixedSize(760, 440);
    player->SetManualClock(true);
    player->InitExpandPanel(false);
    auto *selection = new QItemSelectionModel(model, player);
    selection->select(model->index(current, 0), QItemSelectionModel::Select);
    player->SetPlaylistModel(selection);
    player->SetPlayListItemDeletable(false);
    player->ShowPlaylist();
    // Showing the playlist raises the window's minimum size to the video's plus the list's, past
    // the fixed size above: the grid then laid the cells out smaller than they draw, and the
    // last row's control bar fell off the page. The cell keeps the size the window needs.
    player->setFixedSize(player->minimumSize().expandedTo(player->size()));
    player->SetTitle(title);
    player->show();
    return player;
}

QWidget *PlayerPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    QStandardItemModel *model = Transactions(page);
    // The third row (incomplete, no recording) lines its text up a second apart.
    Json::Value lines;
    VTRYJson::Parse(R"([{"content": "Beer 6.00\r\n", "tmstmp": 1767265200},
                        {"content": "Crisps 1.50\r\n", "tmstmp": 1767265201},
                        {"content": "Total 7.50\r\n", "tmstmp": 1767265202}])",
                    lines);
    model->setData(model->index(2, 0), QVariant::fromValue(lines), TRANS_ROLE_CONTENT);
    model->setData(model->index(2, 0), 1767265200, TRANS_ROLE_START_TIME);
    model->setData(model->index(2, 0), 1767265203, TRANS_ROLE_STOP_TIME);
    grid->addWidget(Player(page, model, 0, QStringLiteral("With a recording")), 0, 0);
    grid->addWidget(Player(page, model, 2, QStringLiteral("Without a recording")), 0, 1);
    // Two rows the server deleted, one of them the playing one: both marked, the playing one
    // masked as deleted.
    auto *deleted = Player(page, Transactions(page), 2, QStringLiteral("Deleted on the server"));
    QTimer::singleShot(0, deleted, [deleted] {
        Json::Value push(Json::objectValue);
        Json::Value gone(Json::arrayValue);
        for (int row : {1, 2}) {
            const QModelIndex index = static_cast<TransactionsPlayerWidget *>(deleted)->GetPlaylistModel()->index(row, 0);
            Json::Value key(Json::objectValue);
            key["pos_id"] = index.data(TRANS_ROLE_POS_ID).toInt();
            key["transaction_id"] = index.data(TRANS_ROLE_TRANSACTION_ID).toInt();
            gone.append(key);
        }
        push["delData"] = gone;
        static_cast<TransactionsPlayerWidget *>(deleted)->SlotTransLogUpdate(WS_CMD_TRANSACTIONS_LOG_UPDATE, push);
    });
    grid->addWidget(deleted, 1, 0);
    return page;
}

}  // namespace TransHistorySectionFile

static const GallerySection kTransHistory(QStringLiteral("Transaction playlist rows"),
                                          &TransHistorySectionFile::HistoryPage);
static const GallerySection kTransHistoryTab(QStringLiteral("Transaction history"),
                                             &TransHistorySectionFile::HistoryTabPage);
static const GallerySection kTransPlayer(QStringLiteral("Transaction player"), &TransHistorySectionFile::PlayerPage);
static const GallerySection kTransHistoryPanels(QStringLiteral("Transaction history panels"),
                                                &TransHistorySectionFile::PanelsPage);
