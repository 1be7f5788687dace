/*
 * Shows one server's log rules as grouped check boxes, tracks the toggles and sends them back. A
 * confirmed server choice sends GetSetting, and ApplyReply either rebuilds the rows from the reply
 * or merges it into them. m_records holds the records as loaded or last committed, m_pending the
 * toggles made since, and m_boxes the box of each listed record, all under the keys of RecordKey.
 * A successful save moves the sent toggles into m_records. Switching the server, changing the
 * filter or pressing refresh asks first when toggles are unsaved.
 */
#include "apps/log/LogAdvancedWidget.h"

#include <QHash>
#include <QSet>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cstdlib>

#include "apps/log/LogAdvancedDelegate.h"
#include "apps/log/LogBatchEditWizard.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/Destructible.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

// The owner of a GetSetting request: whether the reply refreshes the rows in place.
class LogAdvancedGetListMod : public Destructible
{
public:
    // The flag travels with the request as its owner object and returns to GetAdvListCallback, so
    // the widget needs no member for it.
    explicit LogAdvancedGetListMod(bool keep) : m_keep(keep) {}
    bool m_keep;
};

namespace LogAdvancedWidgetFile {
const char kApi[] = "BORV.Vantory.Log";
constexpr int kKeyRole = Qt::UserRole;           // 256: the record key of a type row's box
constexpr int kCheckBoxRole = Qt::UserRole + 1;  // 257: the cell is a check box
// Has to equal the number of entries in kTitles, because GetLogCategTitle uses it as the upper
// bound for its index.
constexpr int kLastCateg = 22;

struct CategTitle
{
    int categ;
    StrTable::StringID title;
};

// Looked up by position, not by the categ field: category n must stand at index n - 1, so category
// 9 is read from kTitles[8]. A new entry goes at the end, together with a higher kLastCateg.
const CategTitle kTitles[] = {
    {1, StrTable::vtry_common_system},
    {2, StrTable::vtry_common_common_camera},
    {3, StrTable::vtry_common_common_iomodule},
    {4, StrTable::ip_speaker_ip_speaker_speaker},
    {5, StrTable::vtry_common_common_emap},
    {6, StrTable::vtry_common_common_lmx},
    {7, StrTable::vtry_common_common_central_management},
    {8, StrTable::axis_access_controller_access_control},
    {9, StrTable::camera_recording},
    {10, StrTable::vtry_common_common_user},
    {11, StrTable::camera_rotation},
    {12, StrTable::home_mode_home_mode},
    {13, StrTable::video_analytics_video_analytics},
    {14, StrTable::transactions_transactions},
    {15, StrTable::archive_kestoria},
    {16, StrTable::options_others},
    {17, StrTable::dual_auth_dual_auth},
    {18, StrTable::time_lapse_time_lapse},
    {19, StrTable::youtube_live_youtube_live},
    {20, StrTable::vtry_common_common_liveview},
    {21, StrTable::privilege_timeline},
    {22, StrTable::vtry_common_common_smartsearch},
};

// A member that is no boolean reads as false (an integer 1 is no "enabled").
bool EnableOf(const Json::Value &record)
{
    // Reading a member by name from a JSON value that is neither an object nor null is an error in
    // JsonCpp, so the kind is tested first.
    if (!record.isObject()) {
        return false;
    }
    const Json::Value &value = record["enable"];
    return value.isBool() && value.asBool();
}

int TypeOf(const Json::Value &record)
{
    return JsonIn(record, "VTRYLogType", -1);
}

int CategOf(const Json::Value &record)
{
    return LogAdvancedWidget::GetLogCategByGrp(JsonIn(record, "logGrp", -1));
}

// The string id of a record's type text; -1 when its key is missing or has no text.
int TextIdOf(const Json::Value &record)
{
    const std::string key = JsonIn(record, "logTypeKey", "");
    // A logTypeKey of "abc" is looked up under the name "log_ui_desc_abc".
    return key.empty() ? -1 : StrTable::LookupStrID(QStringLiteral("log_ui_desc_") + QString::fromStdString(key));
}

Json::Value ParseRule(const char *text)
{
    Json::Value rule;
    VTRYJson::Parse(text, rule);
    return rule;
}
}  // namespace LogAdvancedWidgetFile

LogAdvancedWidget::LogAdvancedWidget(QWidget *parent) : QWidget(parent) {}

LogAdvancedWidget::~LogAdvancedWidget()
{
    // The running requests hold callbacks bound to this object, so they are cancelled before it
    // goes.
    AbortPending();
}

void LogAdvancedWidget::AbortPending()
{
    // The loop walks over the members' addresses so that it can write -1 back into them. An id
    // above 0 is taken as a running request.
    for (int *id : {&m_getReqId, &m_setReqId}) {
        if (*id > 0) {
            AbortReq(*id);
        }
        *id = -1;
    }
}

// ---- Vocabulary ---------------------------------------------------------------------------------

int LogAdvancedWidget::GetLogCategByGrp(int logGroup)
{
    // Several log groups fold into one category: 5, 14 and 18 all give 9. A result other than 0
    // must lie between 1 and kLastCateg, since it selects a title and keys the group rows.
    switch (logGroup) {
        case 0:
        case 6:
        case 9:
        case 10:
        case 12:
        case 13:
            return 1;
        case 2:
        case 3:
            return 2;
        case 16:
            return 3;
        case 26:
        case 28:
            return 4;
        case 8:
            return 5;
        case 4:
            return 6;
        case 1:
            return 7;
        case 20:
            return 8;
        case 5:
        case 14:
        case 18:
            return 9;
        case 7:
        case 11:
            return 10;
        case 19:
            return 11;
        case 21:
            return 12;
        case 22:
            return 13;
        case 23:
            return 14;
        case 24:
            return 15;
        case 15:
        case 17:
            return 16;
        case 25:
            return 17;
        case 27:
            return 18;
        case 29:
            return 19;
        case 30:
            return 20;
        case 31:
            return 21;
        case 32:
            return 22;
        default:
            VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_WARNING, "Unhandled log group '%d'", logGroup);
            // 0 means no category. A record without logGrp arrives here as -1, and IsListed then
            // keeps it out of the table.
            return 0;
    }
}

QString LogAdvancedWidget::GetLogCategTitle(int categ)
{
    if (categ >= 1 && categ <= LogAdvancedWidgetFile::kLastCateg) {
        return StrTable::LoadStr(LogAdvancedWidgetFile::kTitles[categ - 1].title);
    }
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_WARNING, "Unhandled log category '%d'", categ);
    return StrTable::LoadStr(StrTable::log_rules_unknown_categ);
}

QString LogAdvancedWidget::GetLogTypeText(const Json::Value &record)
{
    const int id = LogAdvancedWidgetFile::TextIdOf(record);
    return id >= 0 ? StrTable::LoadStr(id) : QStringLiteral("undefined");
}

// A row needs a type, without which GetSaveParams would skip it, a text to show and a known
// category. Records that fail stay in m_records all the same, just without a row or a box.
bool LogAdvancedWidget::IsListed(const Json::Value &record)
{
    using namespace LogAdvancedWidgetFile;
    return TypeOf(record) != -1 && TextIdOf(record) >= 0 && CategOf(record) != 0;
}

// Position 4 of 50 records with category 2 and type 37 gives "004_002_37"; with a total of 1200
// the position takes four digits, "0004_002_37". The zero padding makes the string order of a QMap
// equal the order of the reply. A missing or negative type is written as 0.
QString LogAdvancedWidget::RecordKey(const Json::Value &record, int position, int total)
{
    // Three digits keep the text order of up to 999 records; more records widen the position so
    // the order still holds.
    const int width = qMax(3, QString::number(qMax(total - 1, 0)).size());
    return QStringLiteral("%1_%2_%3")
        .arg(position, width, 10, QLatin1Char('0'))
        .arg(LogAdvancedWidgetFile::CategOf(record), 3, 10, QLatin1Char('0'))
        .arg(qMax(JsonIn(record, "VTRYLogType", 0), 0));
}

QMap<QString, Json::Value> LogAdvancedWidget::ReadRecords(const Json::Value &reply)
{
    QMap<QString, Json::Value> records;
    // The null singleton lives as long as the program, so the reference stays valid when the reply
    // is no object. A missing "data" member fails the array test below as well and gives an empty
    // map.
    const Json::Value &data = reply.isObject() ? reply["data"] : Json::Value::nullSingleton();
    if (!data.isArray()) {
        return records;
    }
    const int total = static_cast<int>(qMin<Json::ArrayIndex>(data.size(), kMaxRecords));
    if (data.size() > static_cast<Json::ArrayIndex>(kMaxRecords)) {
        VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "GetSetting: %u records, reading the first %d", data.size(),
                 kMaxRecords);
    }
    for (int i = 0; i < total; ++i) {
        const Json::Value &record = data[i];
        // An entry that is no object is stored as an empty one, so the readers of its members find
        // their defaults and the positions of the entries after it do not shift.
        records.insert(RecordKey(record, i, total), record.isObject() ? record : Json::Value(Json::objectValue));
    }
    return records;
}

// Compares as numbers: "9" comes before "10", which text order would reverse. Text that does not
// start with a number counts as 0.
bool LogAdvancedWidget::CategoryCompare(std::string a, std::string b)
{
    return std::atoi(a.c_str()) < std::atoi(b.c_str());
}

// ---- Construction -------------------------------------------------------------------------------

void LogAdvancedWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The widgets are built on the first show. Until then members such as m_model do not exist,
    // which is why other methods test m_initialised as well.
    if (m_initialised) {
        return;
    }
    InitUi();
    InitSignal();
    RetranslateUi();
    // Loading comes last, when InitSignal has already connected the category frame to
    // SigLocalDataCategoryReady, the signal LoadLocalDataCategory answers with.
    m_category->Load(false, false);
}

void LogAdvancedWidget::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new BorvButtonBar(this);
    m_saveBtn = new BorvButton(m_bar);
    m_batchBtn = new BorvButton(m_bar);
    m_filter = new BorvComboBox(m_bar);
    m_filter->setMinimumWidth(210);
    m_filter->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(m_bar);

    m_table = CreateGridBorvTable(this, true);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_delegate = new LogAdvancedDelegate(m_table, m_table);
    m_model = new QStandardItemModel(0, 2, m_table);
    m_filterModel = new BorvGroupFilterModel(m_table);
    InitButtonBar();
    // Has to run before InitCategory, which passes m_store on to the category frame.
    InitWebApiStore();
    InitCategory();
    InitTable();
    layout->addWidget(m_category);
    // Off a CMS host the panel is hidden but not removed, so SelectedServerId can go on reading
    // the current entry from the category frame.
    if (!CmsUtil::IsCmsHost()) {
        m_category->HideLeftPanel();
        m_batchBtn->hide();
    }
    // Set at the end, once everything that the guarded methods touch has been created.
    m_initialised = true;
}

void LogAdvancedWidget::InitButtonBar()
{
    m_bar->AddButton(m_saveBtn);
    m_bar->AddButton(m_batchBtn);
    m_bar->AddRightButton(m_filter);
}

void LogAdvancedWidget::InitWebApiStore()
{
    // The category frame needs a store; the tab's data comes from its own requests.
    m_store.reset(new BorvWebApiStore);
}

void LogAdvancedWidget::InitCategory()
{
    m_category = new BorvCategory(this, CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_page->SetGridWidget(m_table);
    m_page->SetButtonBarVisible(false);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->SetContentWidget(m_page);
    m_category->SetCurrentCateg(QStringLiteral("server"));
    // CreateEmptyCateg puts entry "0" into the tree in every case, so this entry exists even
    // without a source list.
    m_category->SetPreSelectedEntryId(GetEntryId("server", "0", ""));
    m_category->SetCategoryResizable(false);
}

void LogAdvancedWidget::InitTable()
{
    // The table shows the filter model and not m_model, so row numbers of the two can differ.
    // Loops over m_model also reach rows that the filter hides.
    m_filterModel->setSourceModel(m_model);
    m_table->setModel(m_filterModel);
    m_table->setHorizontalHeader(m_header);
    m_table->setItemDelegate(m_delegate);
    m_table->SetSpanGroupRowEnabled(true);
    m_table->SetUnsetCursorOnEmpty(false);
    m_table->SetMouseResizable(true);
    m_table->SetColumnStretch(0, 715);
    m_table->SetColumnStretch(1, 285);
    SetColumnHeaderCheckable(1, m_model, false);
}

void LogAdvancedWidget::InitSignal()
{
    // Queued, so the filter model changes its rows after the delegate's event handler has returned
    // and not in the middle of it.
    connect(m_delegate, &BorvGridDelegate::SigGroupClicked, m_filterModel, &BorvGroupFilterModel::SlotSetGroupExpand,
            Qt::QueuedConnection);
    connect(m_header, &BorvCheckBoxHeaderView::SigToggled, this, &LogAdvancedWidget::SlotCheckAll);
    connect(m_delegate->GetCheckBoxHelper(), &BorvCheckBoxDelegateHelper::SigToggled, this,
            &LogAdvancedWidget::SlotChkBoxToggled);
    connect(m_filter, QOverload<int>::of(&BorvComboBox::currentIndexChanged), this,
            &LogAdvancedWidget::SlotFilterIndexChanged);
    connect(m_saveBtn, &BorvButton::clicked, this, &LogAdvancedWidget::SlotSaveSetting);
    connect(m_batchBtn, &BorvButton::clicked, this, &LogAdvancedWidget::SlotEditBatch);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &LogAdvancedWidget::SlotPageBtnClicked);
    connect(this, &LogAdvancedWidget::SigLocalDataCategoryReady, m_category,
            &BorvCategory::SlotLocalDataCategoryReady);
}

void LogAdvancedWidget::RetranslateUi()
{
    // A call before the first show has nothing to label and can be dropped, since showEvent calls
    // this again after building the widgets.
    if (!m_initialised) {
        return;
    }
    m_saveBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_save));
    m_batchBtn->setText(StrTable::LoadStr(StrTable::vtry_common_batch_edit));
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_log_log_desc), Qt::EditRole);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_model->setHeaderData(1, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_enable), Qt::EditRole);
}

QString LogAdvancedWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_LOG, QStringLiteral("log_rules"));
}

// ---- The server tree ----------------------------------------------------------------------------

BorvWebApiStoreCallback *LogAdvancedWidget::CreateLoadCallback()
{
    return new BorvWebApiStoreCallback;
}

Json::Value LogAdvancedWidget::GetFilterParams(const Json::Value &entry)
{
    Json::Value params(Json::objectValue);
    params["crvId"] = JsonIn(entry, "entry", "0");
    return params;
}

Json::Value LogAdvancedWidget::GetJsonCategRule()
{
    // Describes the shape that LoadLocalDataCategory builds: an object "server" with at least the
    // member "0" and possibly further ids, each with an integer.
    return LogAdvancedWidgetFile::ParseRule(
        R"({"type": "object", "required": {"server": {"type": "object", "required": {"0": "int"},
            "optional": {"*": {"type": "int"}}}}})");
}

Json::Value LogAdvancedWidget::CreateEmptyCateg()
{
    Json::Value categ(Json::objectValue);
    categ["server"]["0"] = -1;
    return categ;
}

void LogAdvancedWidget::LoadLocalDataCategory(const Json::Value &params)
{
    // Starts from server 0 and adds one member for each source id. An id of 0 in the source map
    // merely writes the same member again.
    Json::Value data = CreateEmptyCateg();
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        for (auto it = sources->GetRecSrcMap().cbegin(); it != sources->GetRecSrcMap().cend(); ++it) {
            data["server"][std::to_string(it.key())] = -1;
        }
    }
    // Both values are copied to the heap, so the receiver depends neither on this local nor on the
    // caller's params.
    emit SigLocalDataCategoryReady(JsonValuePtr(new Json::Value(data)), JsonValuePtr(new Json::Value(params)));
}

void LogAdvancedWidget::LoadLocalDataRecord(const Json::Value &params)
{
    const int crvId = QString::fromStdString(JsonIn(params, "crvId", "0")).toInt();
    // Selecting the server that is already shown loads nothing, which also covers the way back to
    // it after a refused switch.
    if (crvId != m_serverId) {
        UpdateCurCategPage();
    }
}

int LogAdvancedWidget::SelectedServerId() const
{
    return QString::fromStdString(JsonIn(m_category->GetCurrentEntry(), "entry", "0")).toInt();
}

// A server that is not in normal status sends the selection back at once; otherwise unsaved
// toggles lead to a question, and without them the switch goes ahead. m_serverId keeps naming the
// old server all this time, which SlotDenyUpdateCateg needs to return to it.
void LogAdvancedWidget::UpdateCurCategPage()
{
    const int id = SelectedServerId();
    const BorvServerList *servers = GlobalStore::GetServerList();
    if (servers && !BorvServerList::IsNormalStatus(servers->GetServerInfo(id).GetStatus())) {
        SlotDenyUpdateCateg();
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_centralized_msg_connect_failed),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    if (IsDirty()) {
        if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE)) {
            connect(box, &BorvMsgWidget::SigYesClicked, this, &LogAdvancedWidget::SlotConfirmUpdateCateg);
            connect(box, &BorvMsgWidget::SigNoClicked, this, &LogAdvancedWidget::SlotDenyUpdateCateg);
        }
        return;
    }
    SlotConfirmUpdateCateg();
}

void LogAdvancedWidget::SlotConfirmUpdateCateg()
{
    const int id = SelectedServerId();
    // The status is tested a second time because the server may have dropped out while the
    // question was open. The id, too, is read afresh from the selection.
    const BorvServerList *servers = GlobalStore::GetServerList();
    if (servers && !BorvServerList::IsNormalStatus(servers->GetServerInfo(id).GetStatus())) {
        SlotDenyUpdateCateg();
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_centralized_msg_connect_failed),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // Has to be set before the request, which is addressed to m_serverId. The load then asks for a
    // rebuild, as another server's rows are no base for a merge.
    m_serverId = id;
    GetAdvListWebAPI(false);
}

void LogAdvancedWidget::SlotDenyUpdateCateg()
{
    // A negative id means there is no earlier server whose entry could be selected again.
    if (m_serverId >= 0) {
        m_category->ManualSelectEntry(GetEntryId("server", std::to_string(m_serverId), ""));
    }
}

// ---- Loading ------------------------------------------------------------------------------------

void LogAdvancedWidget::GetAdvListWebAPI(bool keep)
{
    // Each SigMaskAll needs its SigUnmaskAll. The replaced request is unmasked here, because after
    // the abort its own callback is not counted on to do it.
    if (m_getReqId > 0) {
        AbortReq(m_getReqId);
        emit SigUnmaskAll();
    }
    emit SigMaskAll();
    m_getReqId = SendWebApi(QString::fromLatin1(LogAdvancedWidgetFile::kApi), QStringLiteral("GetSetting"), 3,
                            m_serverId, Json::Value(), QSharedPointer<Destructible>(new LogAdvancedGetListMod(keep)),
                            QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LogAdvancedWidget>(
                                this, &LogAdvancedWidget::GetAdvListCallback)),
                            nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void LogAdvancedWidget::GetAdvListCallback(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible> owner)
{
    // Released before any return. Left above 0, the id would make the next load abort a finished
    // request and unmask once too often.
    m_getReqId = -1;
    auto *mod = dynamic_cast<LogAdvancedGetListMod *>(owner.data());
    if (!mod) {
        VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Failed to cast DestructiblePtr to LogAdvancedGetListMod");
        emit SigUnmaskAll();
        return;
    }
    // A failed request leaves the rows, the records and the pending toggles as they were and just
    // lifts the mask.
    if (success) {
        ApplyReply(data, mod->m_keep);
    }
    emit SigUnmaskAll();
}

void LogAdvancedWidget::ApplyReply(const Json::Value &reply, bool keep)
{
    if (!m_initialised) {
        return;
    }
    // Merging keeps the rows and the chosen filter, while rebuilding starts over with all groups.
    // Both ways drop the pending toggles.
    if (keep) {
        m_pending.clear();
        UpdateAdvList(ReadRecords(reply));
    } else {
        m_groupRows.clear();
        m_pending.clear();
        m_records = ReadRecords(reply);
        CreateAdvList();
    }
    m_page->UpdatePageCount(m_filterModel->GetRowCount(false, true));
    m_page->ShowEmptyStyle(false);
}

void LogAdvancedWidget::CreateAdvList()
{
    {
        // Without the blocker, clearing and refilling the combo box would run
        // SlotFilterIndexChanged in the middle of the rebuild.
        const QSignalBlocker blocker(m_filter);
        m_filter->clear();
        m_filter->addItem(StrTable::LoadStr(StrTable::vtry_common_common_all), QStringLiteral("0"));
    }
    m_filter->Reset();
    m_filterModel->ClearFilterGroup();
    // Both maps hold plain pointers to items owned by the model, so they are emptied before
    // removeRows deletes those items.
    m_groupRows.clear();
    m_boxes.clear();
    m_table->setUpdatesEnabled(false);
    m_model->removeRows(0, m_model->rowCount());
    // The groups in the order of their first records, each followed by all of its records in key
    // order: a record filed after another group's first record still stands under its own group
    // (under the other group's row it would show that group open while its arrow says closed).
    QList<int> order;
    // A QHash has no dependable order, so the list above records the sequence of the groups.
    // Records of categories 2, 1 and 2 give the order 2, 1 and the rows: group 2, its two records,
    // group 1, its one record.
    QHash<int, QList<QList<QStandardItem *>>> grouped;
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
        if (!IsListed(it.value())) {
            continue;
        }
        const int categ = LogAdvancedWidgetFile::CategOf(it.value());
        // The first listed record of a category creates both its group row and its filter entry,
        // so a category without listed records appears in neither place.
        if (!m_groupRows.contains(categ)) {
            const QString title = GetLogCategTitle(categ);
            QStandardItem *group = MakeGroupItem<int>(categ, true);
            group->setText(title);
            grouped[categ].append(QList<QStandardItem *>{group, new QStandardItem()});
            order.append(categ);
            m_groupRows.insert(categ, group);
            const QSignalBlocker blocker(m_filter);
            m_filter->addItem(title, categ);
        }
        const QString text = GetLogTypeText(it.value());
        auto *name = new QStandardItem(text);
        name->setToolTip(text);
        SetGroupInfo(name, categ);
        // The box cell carries what toggling needs: the state under the display role, the mark
        // that makes the delegate draw a box, and the key that leads back to the record.
        auto *box = new QStandardItem();
        box->setData(LogAdvancedWidgetFile::EnableOf(it.value()), Qt::DisplayRole);
        box->setData(true, LogAdvancedWidgetFile::kCheckBoxRole);
        box->setData(it.key(), LogAdvancedWidgetFile::kKeyRole);
        m_boxes.insert(it.key(), box);
        grouped[categ].append(QList<QStandardItem *>{name, box});
    }
    QList<QList<QStandardItem *>> rows;
    rows.reserve(m_records.size() + order.size());
    for (int categ : qAsConst(order)) {
        for (QList<QStandardItem *> &row : grouped[categ]) {
            if (row.first()->data(GROUP_ROLE_KIND).toInt() != GROUP_ITEM_MARKER) {
                // rows.size() is the row this record is about to take. The first record below the
                // first group gets 1, because the group itself stands in row 0.
                SetItemInfo(row.first(), rows.size());
            }
            rows.append(row);
        }
    }
    // The proxy sees the new rows at once (one reset) instead of filtering row by row.
    m_filterModel->setSourceModel(nullptr);
    // appendRow hands the items to the model, which deletes them from then on; the pointers in
    // m_groupRows and m_boxes are just borrowed.
    for (QList<QStandardItem *> &row : rows) {
        m_model->appendRow(row);
    }
    m_filterModel->setSourceModel(m_model);
    ResetGroupsExpandStatus();
    m_header->SlotUpdateCheckStat(m_model->index(0, 1), m_model->index(0, 1));
    m_table->setUpdatesEnabled(true);
}

void LogAdvancedWidget::UpdateAdvList(const QMap<QString, Json::Value> &records)
{
    // A record left out of the reply moves every later record to another position, so a key
    // that the reply lacks is looked up by its category and type (the key without the position)
    // when exactly one new record has them.
    QHash<QString, QString> bySuffix;
    QSet<QString> ambiguous;
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        if (LogAdvancedWidgetFile::TypeOf(it.value()) == -1) {
            continue;
        }
        // Cuts off the position: "004_002_37" becomes "002_37".
        const QString suffix = it.key().section(QLatin1Char('_'), 1);
        // A second record with the same category and type rules the suffix out, since nothing
        // tells which of the two is meant. Such records are matched by their full key alone.
        if (bySuffix.contains(suffix)) {
            ambiguous.insert(suffix);
        }
        bySuffix.insert(suffix, it.key());
    }
    // The header's update is suspended during the loop and requested once afterwards, not for each
    // box that changes.
    m_header->SetUpdateCheckStatEnabled(false);
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        auto fresh = records.constFind(it.key());
        // A stored record without a type is kept out of this lookup: its key ends in 0, and that
        // suffix could belong to a different record whose type really is 0.
        if (fresh == records.cend() && LogAdvancedWidgetFile::TypeOf(it.value()) != -1) {
            const QString suffix = it.key().section(QLatin1Char('_'), 1);
            if (!ambiguous.contains(suffix) && bySuffix.contains(suffix)) {
                fresh = records.constFind(bySuffix.value(suffix));
            }
        }
        if (fresh == records.cend()) {
            // Nothing for this record in the reply: the stored record and its shown state stay.
            continue;
        }
        const bool enable = LogAdvancedWidgetFile::EnableOf(fresh.value());
        QStandardItem *box = CheckItemOf(it.key());
        const bool shown = box && box->data(Qt::DisplayRole).toBool();
        // Two comparisons are needed, because the box may still show a toggle whose pending entry
        // ApplyReply has just cleared, even though stored and new value agree. A box that already
        // matches is not written.
        if (enable != LogAdvancedWidgetFile::EnableOf(it.value()) || enable != shown) {
            if (box) {
                box->setData(enable, Qt::DisplayRole);
            }
            // Just the value is replaced. The old key stays even if the new record came at another
            // position, because m_boxes and the box's key role refer to it.
            it.value() = fresh.value();
        }
    }
    m_header->SetUpdateCheckStatEnabled(true);
    m_header->SlotUpdateCheckStat(m_model->index(0, 1), m_model->index(0, 1));
}

QStandardItem *LogAdvancedWidget::CheckItemOf(const QString &key) const
{
    // Null for a record without a row, such as one refused by IsListed, so callers have to test
    // the result.
    return m_boxes.value(key, nullptr);
}

void LogAdvancedWidget::ResetGroupsExpandStatus()
{
    for (QStandardItem *group : qAsConst(m_groupRows)) {
        group->setData(false, GROUP_ROLE_EXPANDED);
    }
    // Covers every category from 1 to kLastCateg, with or without rows, and marks category 1 alone
    // as open. The keys are the numbers as text, the form SetFilterGroup also gets.
    QMap<QString, bool> expand;
    for (int categ = 1; categ <= LogAdvancedWidgetFile::kLastCateg; ++categ) {
        expand.insert(QString::number(categ), categ == 1);
    }
    m_filterModel->SetGroupExpandMap(expand);
}

// ---- Check tracking -----------------------------------------------------------------------------

void LogAdvancedWidget::SlotChkBoxToggled(QModelIndex Index)
{
    const QString key = Index.data(LogAdvancedWidgetFile::kKeyRole).toString();
    if (!key.isEmpty()) {
        // The state is noted even when it equals the record's, as after toggling a box twice. For
        // that reason IsDirty compares values and does not stop at a filled map.
        m_pending.insert(key, Index.data(Qt::DisplayRole).toBool());
    }
}

// Walks the source model, so boxes in closed or filtered groups are included. Group rows have no
// key and are passed over. A box that is back at its record's value loses its pending entry.
void LogAdvancedWidget::SlotCheckAll()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *box = m_model->item(row, 1);
        const QString key = box ? box->data(LogAdvancedWidgetFile::kKeyRole).toString() : QString();
        if (key.isEmpty() || !m_records.contains(key)) {
            continue;
        }
        const bool shown = box->data(Qt::DisplayRole).toBool();
        if (shown != LogAdvancedWidgetFile::EnableOf(m_records.value(key))) {
            m_pending.insert(key, shown);
        } else {
            m_pending.remove(key);
        }
    }
}

bool LogAdvancedWidget::IsDirty()
{
    if (!m_initialised || m_model->rowCount() == 0 || m_pending.isEmpty()) {
        return false;
    }
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        // A pending key without a record is compared with a null value, which EnableOf reads as
        // false.
        if (it.value() != LogAdvancedWidgetFile::EnableOf(m_records.value(it.key()))) {
            return true;
        }
    }
    return false;
}

bool LogAdvancedWidget::IsDefault()
{
    // Stricter than IsDirty: an entry equal to its record is enough to make this false.
    return m_pending.isEmpty();
}

void LogAdvancedWidget::Reset() {}

void LogAdvancedWidget::CommitChange()
{
    if (!m_initialised || m_model->rowCount() == 0 || m_pending.isEmpty()) {
        return;
    }
    // Nothing is sent here. The toggles are written into the records, which makes them the
    // baseline for IsDirty and Revert.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        auto record = m_records.find(it.key());
        if (record != m_records.end()) {
            record.value()["enable"] = it.value();
        }
    }
    m_pending.clear();
}

void LogAdvancedWidget::Revert()
{
    if (!m_initialised) {
        return;
    }
    // Toggles go to m_pending and leave the record alone until a commit, so the earlier state of
    // each box can be read back from m_records.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (QStandardItem *box = CheckItemOf(it.key())) {
            box->setData(LogAdvancedWidgetFile::EnableOf(m_records.value(it.key())), Qt::DisplayRole);
        }
    }
    m_pending.clear();
}

// ---- Saving -------------------------------------------------------------------------------------

Json::Value LogAdvancedWidget::GetSaveParams() const
{
    Json::Value data(Json::arrayValue);
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        const int type = LogAdvancedWidgetFile::TypeOf(m_records.value(it.key()));
        if (type == -1) {
            continue;
        }
        Json::Value item(Json::objectValue);
        item["VTRYLogType"] = type;
        item["enable"] = it.value();
        data.append(item);
    }
    Json::Value params(Json::objectValue);
    // The list is passed as text, not as a nested array. One pending box of type 37 switched on
    // gives a list with one object: VTRYLogType 37 and enable true.
    params["data"] = VTRYJson::Write(data);
    return params;
}

void LogAdvancedWidget::SlotSaveSetting()
{
    if (!IsDirty()) {
        BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_NO_CHANGE);
        return;
    }
    SetAdvListWebAPI();
}

void LogAdvancedWidget::SetAdvListWebAPI()
{
    // The same pairing as in GetAdvListWebAPI: the replaced save gives up its mask before the new
    // one sets another.
    if (m_setReqId > 0) {
        AbortReq(m_setReqId);
        emit SigUnmaskAll();
    }
    emit SigMaskAll();
    // m_pending can change before the reply comes, and the callback must know which values were
    // sent. GetSaveParams reads the same map just below, so copy and request agree.
    m_saving = m_pending;
    m_setReqId = SendWebApi(QString::fromLatin1(LogAdvancedWidgetFile::kApi), QStringLiteral("SetSetting"), 3,
                            m_serverId, GetSaveParams(),
                            QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LogAdvancedWidget>(
                                this, &LogAdvancedWidget::SetAdvListCallback)));
}

void LogAdvancedWidget::SetAdvListCallback(bool success, const Json::Value &, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    m_setReqId = -1;
    emit SigUnmaskAll();
    if (!success) {
        // The server lacks the changes: they stay pending and the tab dirty.
        m_saving.clear();
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    // Commit what was sent; a box toggled again while the request ran stays pending.
    for (auto it = m_saving.cbegin(); it != m_saving.cend(); ++it) {
        // A reload during the save may have replaced the records, so the key is searched for;
        // operator[] would create a record for a key that is gone.
        auto record = m_records.find(it.key());
        if (record != m_records.end()) {
            record.value()["enable"] = it.value();
        }
        // A box sent as on and switched off during the request ends with its record on and its
        // pending entry off, so the tab is still dirty.
        const auto now = m_pending.constFind(it.key());
        if (now != m_pending.cend() && now.value() == it.value()) {
            m_pending.remove(it.key());
        }
    }
    m_saving.clear();
    emit SigSaved();
}

// ---- Category filter, refresh and batch edit ----------------------------------------------------

void LogAdvancedWidget::SlotFilterIndexChanged()
{
    // An index below 0 means no selection. A combo box that is not dirty stands on its committed
    // choice, so there is nothing to apply.
    if (m_filter->currentIndex() < 0 || !m_filter->IsDirty()) {
        return;
    }
    if (!IsDirty()) {
        SlotSetFilterGroup();
        return;
    }
    // The combo box already shows the new choice while the question is open. Yes applies it to the
    // table, and No puts the earlier choice back.
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE)) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &LogAdvancedWidget::SlotSetFilterGroup);
        connect(box, &BorvMsgWidget::SigNoClicked, this, &LogAdvancedWidget::SlotRevertCmbFilter);
    }
}

void LogAdvancedWidget::SlotRevertCmbFilter()
{
    // Blocked, because the restored index would otherwise run SlotFilterIndexChanged once more.
    const QSignalBlocker blocker(m_filter);
    m_filter->Revert();
}

void LogAdvancedWidget::SlotSetFilterGroup()
{
    // Index 0 is the "all" entry, which CreateAdvList adds ahead of the categories.
    const bool all = m_filter->currentIndex() == 0;
    // With unsaved toggles this point is reached after the user agreed to lose them. Otherwise it
    // merely clears entries that equal their records.
    Revert();
    // Makes the new choice the one that SlotRevertCmbFilter returns to.
    m_filter->CommitChange();
    if (!all) {
        const int categ = m_filter->currentData().toInt();
        if (QStandardItem *group = m_groupRows.value(categ, nullptr)) {
            // Groups start out closed, so the chosen one is marked as open to have its records
            // shown.
            group->setData(true, GROUP_ROLE_EXPANDED);
        }
        m_filterModel->SetFilterGroup(QString::number(categ));
    } else {
        m_filterModel->ClearFilterGroup();
        ResetGroupsExpandStatus();
    }
    m_page->UpdatePageCount(m_filterModel->GetRowCount(false, all));
}

void LogAdvancedWidget::SlotPageBtnClicked(PAGEBAR_BUTTON Button)
{
    if (Button != PAGEBAR_BTN_REFRESH) {
        return;
    }
    if (IsDirty()) {
        if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE)) {
            // No is left unconnected: rows and toggles then simply stay as they are.
            connect(box, &BorvMsgWidget::SigYesClicked, this, &LogAdvancedWidget::SlotRefresh);
        }
        return;
    }
    // The server is unchanged, so the reply is merged and the groups and the filter stay as the
    // user set them.
    GetAdvListWebAPI(true);
}

void LogAdvancedWidget::SlotRefresh()
{
    GetAdvListWebAPI(true);
}

void LogAdvancedWidget::SlotEditBatch()
{
    // The wizard deletes itself when closed; the tab keeps no pointer to it.
    auto *wizard = new LogBatchEditWizard;
    // The wizard gets the address of the map and no copy, so m_records must stay in place while
    // the wizard uses it.
    wizard->SetLogSettingsItemMap(&m_records);
    // Finishing the wizard reloads without a question, and the merge in ApplyReply drops toggles
    // still pending in the tab.
    connect(wizard, &LogBatchEditWizard::SigFinished, this, &LogAdvancedWidget::SlotRefresh);
    wizard->ShowAsModalWindow(GetBaseWindow(this));
}
