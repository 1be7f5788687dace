#include "apps/cms/CMSFailoverServerWidget.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTimer>

#include <cstdlib>

#include "apps/cms/CMSAddWizard.h"
#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CMSCategorySortProxyModel.h"
#include "apps/cms/CMSCustomShortcutCreator.h"
#include "apps/cms/CMSCustomShortcutLauncher.h"
#include "apps/cms/CMSEditWin.h"
#include "apps/cms/CMSServerDelegate.h"
#include "apps/cms/CMSServerWidget.h"
#include "apps/cms/ReplaceServWin.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/CMSDefs.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/ListCutNote.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvSingleChkMsgBox.h"
#include "widget/window/BorvWindow.h"
#include "widget/window/WindowLookups.h"

namespace CMSFailoverServerWidgetFile {
const char kListApi[] = "BORV.Vantory.CMS.SlavecrvList";
const char kFailoverApi[] = "BORV.Vantory.CMS.Failover";
const char kStatusCateg[] = "failover";
const char kModelCateg[] = "model";
const int kEveryFailover = -2;

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

int Rank(const std::string &key)
{
    static const int ranks[] = {1, 3, 6, 4, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 6, 6, 2};
    char *end = nullptr;
    const long value = std::strtol(key.c_str(), &end, 10);
    if (key.empty() || !end || *end != '\0' || value < 0 || value > 18) {
        return 6;
    }
    return ranks[value];
}

BorvTickButton *Entry(QObject *receiver, std::function<void()> action)
{
    auto *entry = new BorvTickButton(QString());
    QObject::connect(entry, &QAbstractButton::clicked, receiver, std::move(action));
    return entry;
}
}  // namespace CMSFailoverServerWidgetFile

CMSFailoverServerWidget::CMSFailoverServerWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("failoverServer"));
    m_isAdmin = PrivUtils::IsAdmin();
    m_creator = new CMSCustomShortcutCreator(this, false);
    m_launcher = new CMSCustomShortcutLauncher(this, false);
    m_launcher->SetCategSwitcher([this](const QString &categ) { SetCurrentCateg(categ); });
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(kReloadMs);
    connect(m_reloadTimer, &QTimer::timeout, this, &CMSFailoverServerWidget::SlotReloadData);
    InitButtonBar();
    m_container = new QWidget(this);
    m_stack = new QStackedLayout(m_container);
    InitStore();
    InitCategory();
    InitList();
    m_emptyHint = new BorvHintPanel(m_container);
    m_emptyHint->SetIcon(ICON_TYPE_EXCLAMATION);
    connect(m_emptyHint, &BorvHintPanel::SigLinkActivated, this, &CMSFailoverServerWidget::SlotAddServer);
    m_stack->addWidget(m_category);
    m_stack->addWidget(m_emptyHint);
    m_stack->setCurrentWidget(m_category);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    m_cutNote = new ListCutNote(this);
    column->addWidget(m_cutNote);
    column->addWidget(m_container, 1);
    RetranslateUi();
    SlotUpdateBtnStatus();
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    if (apps && apps->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER)) {
        SendLoadWebapi();
    }
}

CMSFailoverServerWidget::~CMSFailoverServerWidget()
{
    m_reloadTimer->stop();
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
    }
}

// ---- Building ------------------------------------------------------------------------------------

void CMSFailoverServerWidget::InitButtonBar()
{
    using CMSFailoverServerWidgetFile::Entry;
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvMenuButton(m_buttonBar);
    m_entries["addServer"] = Entry(this, [this] { SlotAddServer(); });
    m_addBtn->UpdateBtnList({m_entries["addServer"]});
    m_delBtn = new BorvButton(m_buttonBar);
    connect(m_delBtn, &QAbstractButton::clicked, this, &CMSFailoverServerWidget::SlotDelete);
    m_editBtn = new BorvButton(m_buttonBar);
    connect(m_editBtn, &QAbstractButton::clicked, this, &CMSFailoverServerWidget::SlotEdit);
    m_enableBtn = new BorvMenuButton(m_buttonBar);
    m_entries["enable"] = Entry(this, [this] { SlotEnable(); });
    m_entries["disable"] = Entry(this, [this] { SlotDisable(); });
    m_enableBtn->UpdateBtnList({m_entries["enable"], m_entries["disable"]});
    m_advBtn = new BorvMenuButton(m_buttonBar);
    m_entries["stopRecover"] = Entry(this, [this] { SlotStopRecover(); });
    m_entries["replace"] = Entry(this, [this] { SlotReplaceServ(); });
    m_advBtn->UpdateBtnList({m_entries["stopRecover"], m_entries["replace"]});
    for (QWidget *button : {static_cast<QWidget *>(m_addBtn), static_cast<QWidget *>(m_delBtn),
                            static_cast<QWidget *>(m_editBtn), static_cast<QWidget *>(m_enableBtn),
                            static_cast<QWidget *>(m_advBtn)}) {
        button->setVisible(m_isAdmin);
        m_buttonBar->AddButton(button);
    }
    m_filterBar = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    connect(m_filterBar, &QLineEdit::textChanged, this, &CMSFailoverServerWidget::SlotFilterKeyword);
    m_buttonBar->AddRightButton(m_filterBar);
    m_viewMenu = new BorvMenuButton(m_buttonBar);
    m_viewMenu->setFixedWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::DROP_DOWN_ICON_SUGGESTED_WIDTH));
    m_entries["status"] = Entry(this, [this] { SetCurrentCateg(QString::fromLatin1(CMSFailoverServerWidgetFile::kStatusCateg)); });
    m_entries["model"] = Entry(this, [this] { SetCurrentCateg(QString::fromLatin1(CMSFailoverServerWidgetFile::kModelCateg)); });
    m_entries["status"]->setChecked(true);
    m_viewMenu->UpdateBtnList({m_entries["status"], m_entries["model"]});
    m_viewMenu->SetDropDownType(1);
    m_buttonBar->AddRightButton(m_viewMenu);
}

void CMSFailoverServerWidget::InitStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(CMSFailoverServerWidgetFile::kListApi), QStringLiteral("Load"), 1);
    m_store->SetStructure(QStringLiteral("slavecrv"), QStringLiteral("total"), QStringLiteral("id"));
    // The recording-server list's members but the partner's status, which no failover server has.
    std::set<std::string> fields = CMSServerWidget::RecordFields();
    fields.erase("failoverServerSts");
    m_store->SetFields(fields);
    m_store->SetCheckTotalProperty(false);
    m_store->SetMaxRecords(CMSServerWidget::kMaxServers);
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &CMSFailoverServerWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &CMSFailoverServerWidget::SlotLoad);
}

void CMSFailoverServerWidget::InitCategory()
{
    m_category = new BorvCategory(m_container, CATEG_ONE_LAYER);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(QString::fromLatin1(CMSFailoverServerWidgetFile::kStatusCateg));
    m_category->SetCheckTotalCount(true);
    connect(this, &CMSFailoverServerWidget::SigLocalDataCategoryReady, m_category,
            &BorvCategory::SlotLocalDataCategoryReady);
    connect(this, &CMSFailoverServerWidget::SigLocalDataRecordReady, m_category,
            &BorvCategory::SlotLocalDataRecordReady);
    m_creator->SetCategory(m_category);
    m_launcher->SetCategory(m_category);
    m_category->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddCategItemShortcut()),
                                   nullptr, m_creator);
}

void CMSFailoverServerWidget::InitList()
{
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_page->SetButtonBarVisible(false);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, [this] { SlotRefresh(); });
    m_listView = new BorvMultiSelectListView(m_page);
    m_model = new QStandardItemModel(this);
    m_proxy = new CMSCategorySortProxyModel(m_listView);
    m_proxy->setSourceModel(m_model);
    m_delegate = new CMSServerDelegate(this, false);
    m_delegate->SetIconBorderVisible(false);
    m_listView->setModel(m_proxy);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->SetSelectedBehavior(SLOT(SlotUpdateBtnStatus()), this);
    // Every change of the selection, by mouse, keyboard or a rebuild, recomputes the buttons.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CMSFailoverServerWidget::SlotUpdateBtnStatus);
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    connect(m_delegate, &CMSServerDelegate::SigServClicked, this, &CMSFailoverServerWidget::SigJumpToRec);
    connect(m_delegate, &CMSServerDelegate::SigStopFailover, this, &CMSFailoverServerWidget::SlotStopFailoverByLink);
    m_creator->SetAbstractItemView(m_listView);
    m_launcher->SetAbstractItemView(m_listView);
    if (m_isAdmin) {
        m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, SLOT(SlotEdit()), m_editBtn, this);
        m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, SLOT(SlotEnable()), m_entries["enable"], this);
        m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, SLOT(SlotDisable()), m_entries["disable"],
                                       this);
        m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDelete()), m_delBtn, this);
        m_listView->AddContextMenuSeparator();
    }
    m_listView->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddListItemShortcut()),
                                   std::function<bool()>([this] { return !SelectedIndexes().isEmpty(); }), m_creator);
    m_page->SetGridWidget(m_listView);
    m_category->SetContentWidget(m_page);
}

void CMSFailoverServerWidget::RetranslateUi()
{
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_entries["addServer"]->setText(StrTable::LoadStr(StrTable::cms_add_server));
    m_delBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_enableBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_entries["enable"]->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_entries["disable"]->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    m_advBtn->setText(StrTable::LoadStr(StrTable::vtry_common_advanced));
    m_entries["stopRecover"]->setText(StrTable::LoadStr(StrTable::cms_stop_restoration));
    m_entries["replace"]->setText(StrTable::LoadStr(StrTable::cms_replace_protected_server));
    m_entries["status"]->setText(StrTable::LoadStr(StrTable::vtry_common_status));
    m_entries["model"]->setText(StrTable::LoadStr(StrTable::vtry_common_model));
    if (m_isAdmin) {
        m_emptyHint->SetText(FillHyperText(
            StrTable::LoadStr(StrTable::cms_empty_hint), QStringLiteral("#ADD"),
            GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
            QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    } else {
        m_emptyHint->SetText(StrTable::LoadStr(StrTable::vtry_privilege_no_camera_found));
    }
    m_filterBar->RetranslateUi();
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_listView->RetranslateUi();
}

QString CMSFailoverServerWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CMS, QStringLiteral("cms_failover_server"));
}

QWidget *CMSFailoverServerWidget::GetButton(const QString &name) const
{
    if (name == QLatin1String("add")) {
        return m_addBtn;
    }
    if (name == QLatin1String("delete")) {
        return m_delBtn;
    }
    if (name == QLatin1String("edit")) {
        return m_editBtn;
    }
    if (name == QLatin1String("enableBtn")) {
        return m_enableBtn;
    }
    if (name == QLatin1String("advanced")) {
        return m_advBtn;
    }
    return m_entries.value(name);
}

// ---- Protected servers and categories ------------------------------------------------------------

CMSFailoverServerWidget::ProtectedIndex CMSFailoverServerWidget::ProtectedMap(const Json::Value &recServData)
{
    ProtectedIndex index;
    const Json::Value *records = VTRYJson::FindMember(recServData, "slavecrv");
    if (!records || !records->isArray()) {
        return index;
    }
    for (const Json::Value &record : *records) {
        const QString text = QString::fromStdString(JsonIn(record, "failoverServer", ""));
        const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (parts.isEmpty()) {
            continue;
        }
        QList<int> failoverIds;
        for (const QString &part : parts) {
            bool number = false;
            const int failoverId = part.trimmed().toInt(&number);
            // A part that is no id names no failover server.
            if (number && failoverId > 0 && !failoverIds.contains(failoverId)) {
                failoverIds.append(failoverId);
            }
        }
        const bool every = text == QLatin1String("-2");
        if (!every && failoverIds.isEmpty()) {
            continue;
        }
        const int id = JsonIn(record, "id", 0);
        const QVariantMap entry = CMSAppUtil::PartnerEntry(id);
        const int position = index.entries.size();
        index.entries.append(entry);
        if (every) {
            index.every.append(position);
        }
        for (int failoverId : failoverIds) {
            index.byId[failoverId].append(position);
        }
    }
    return index;
}

QVariantList CMSFailoverServerWidget::ProtectedList(const ProtectedIndex &index, int failoverId)
{
    // Both position lists ascend: merge them to keep the order of the recording-server data.
    const QVector<int> own = index.byId.value(failoverId);
    const QVector<int> &every = index.every;
    QVariantList list;
    list.reserve(own.size() + every.size());
    int i = 0;
    int j = 0;
    while (i < own.size() || j < every.size()) {
        if (j >= every.size() || (i < own.size() && own[i] < every[j])) {
            list.append(index.entries[own[i++]]);
        } else {
            list.append(index.entries[every[j++]]);
        }
    }
    return list;
}

Json::Value CMSFailoverServerWidget::CountCategories(const Json::Value &records, bool byStatus, const QString &filter)
{
    if (!byStatus) {
        // The model counts are those of every record, whatever the filter text.
        return CMSServerWidget::CountCategories(records, false, QString());
    }
    Json::Value counts = CMSServerWidget::CountCategories(records, true, filter);
    Json::Value result(Json::objectValue);
    result[CMSFailoverServerWidgetFile::kStatusCateg] = counts["recServ"];
    return result;
}

bool CMSFailoverServerWidget::CompareStatusKey(std::string a, std::string b)
{
    return CMSFailoverServerWidgetFile::Rank(a) < CMSFailoverServerWidgetFile::Rank(b);
}

CMSFailoverServerWidget::Buttons CMSFailoverServerWidget::ButtonsFor(const QList<Row> &rows)
{
    Buttons b;
    bool canEnable = false;
    bool canDisable = false;
    for (const Row &row : rows) {
        if (!row.busy) {
            canEnable = canEnable || !row.enabled;
            canDisable = canDisable || row.enabled;
        }
    }
    if (rows.isEmpty()) {
        return b;
    }
    b.del = true;
    b.enableBtn = canEnable || canDisable;
    b.enable = canEnable;
    b.disable = canDisable;
    if (rows.size() == 1 && !rows.first().busy) {
        const int s = rows.first().failoverStatus;
        b.edit = true;
        b.advanced = CMSAppUtil::IsFailoverNormalStatus(s);
        b.stopRecover = s == FAILOVER_STS_RESTORING;
        b.replace = CMSAppUtil::IsUnderFailoverSts(s);
    }
    return b;
}

// ---- Loading -------------------------------------------------------------------------------------

void CMSFailoverServerWidget::SendLoadWebapi()
{
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
    }
    m_reloadTimer->stop();
    Json::Value params(Json::objectValue);
    params["blNeedStatus"] = true;
    params["blGetSortInfo"] = true;
    params["blRuntimeInfo"] = false;
    params["slaveMode"] = 1;
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSFailoverServerWidget>(this, &CMSFailoverServerWidget::LoadCallback));
    m_loadReqId = SendWebApi(QString::fromLatin1(CMSFailoverServerWidgetFile::kListApi), QStringLiteral("Load"), 1, 0,
                             params, callback);
}

void CMSFailoverServerWidget::SlotReloadData()
{
    if (m_openWin) {
        // An action's window is open: its ids stay those it was opened for.
        m_reloadHeld = true;
        return;
    }
    SendLoadWebapi();
}

void CMSFailoverServerWidget::SlotRecServDataChanged(QSharedPointer<const Json::Value> recServData)
{
    m_recData = recServData ? std::move(recServData) : QSharedPointer<const Json::Value>(new Json::Value);
    // Rows shown before this data (the two lists load apart) or with older data take their
    // protected servers from it now rather than at their next reload.
    if (m_items.isEmpty()) {
        return;
    }
    const ProtectedIndex protectedMap = ProtectedMap(*m_recData);
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
        const QVariantList protectedList = ProtectedList(protectedMap, it.key());
        const QVariant listed = protectedList.isEmpty() ? QVariant() : QVariant(protectedList);
        QStandardItem *item = it.value();
        if (item->data(CMS_ROLE_PROTECTED_SERV_LIST) != listed) {
            item->setData(protectedList.size(), CMS_ROLE_PROTECTED_SERV_CNT);
            item->setData(listed, CMS_ROLE_PROTECTED_SERV_LIST);
        }
    }
}

void CMSFailoverServerWidget::LoadCallback(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    m_loadReqId = 0;
    m_loadCut = ListReplyCut::OfDelivering(success);
    ApplyLoadReply(success, data);
}

void CMSFailoverServerWidget::RestartReload(int ms)
{
    m_reloadTimer->start(ms);
}

void CMSFailoverServerWidget::ApplyLoadReply(bool success, const Json::Value &data)
{
    const ListReplyCut cut = m_loadCut;
    m_loadCut = ListReplyCut();
    const bool refused = !success && cut.GetState() == ListReplyCut::Refused;
    if (!success && !refused) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to load server");
        // The cycle keeps going: the list recovers by itself when the host answers again.
        m_cutNote->Show(ListReplyCut(), 0);
        emit SigUnmaskAll();
        RestartReload(kReloadMs);
        return;
    }
    if (refused) {
        // More servers than the client reads: the list shows none of those it showed before, and
        // says why.
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failover server list refused as too large");
    }
    m_kept = CMSServerWidget::ReadServerList(refused ? Json::Value(Json::objectValue) : data);
    const Json::Value *listed = refused ? nullptr : VTRYJson::FindMember(data, "slavecrv");
    const size_t shown = m_kept["slavecrv"].size();
    m_cutNote->Show(cut.KeptOf(listed && listed->isArray() ? listed->size() : shown, shown), int(shown));
    m_category->Load(false, false);
    emit SigUnmaskAll();
    m_categReady = true;
    emit SigCategDataReady();
    if (!m_reloadTimer->isActive()) {
        UpdateEmptyStyle();
        RestartReload(kReloadMs);
    }
}

bool CMSFailoverServerWidget::IsByStatus() const
{
    return m_entries.value("status")->isChecked();
}

void CMSFailoverServerWidget::LoadLocalDataCategory(const Json::Value &params)
{
    emit SigLocalDataCategoryReady(
        JsonValuePtr(new Json::Value(CountCategories(m_kept["slavecrv"], IsByStatus(), m_filter))),
        JsonValuePtr(new Json::Value(params)));
}

void CMSFailoverServerWidget::LoadLocalDataRecord(const Json::Value &params)
{
    emit SigLocalDataRecordReady(JsonValuePtr(new Json::Value(CMSServerWidget::RecordsOfEntry(
                                     m_kept["slavecrv"], IsByStatus(), params, m_sortInfo.GetString()))),
                                 JsonValuePtr(new Json::Value(params)));
}

BorvWebApiStoreCallback *CMSFailoverServerWidget::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &CMSFailoverServerWidget::SlotLoadCallback);
    return callback;
}

Json::Value CMSFailoverServerWidget::GetFilterParams(const Json::Value &entry)
{
    const std::string categ = JsonIn(entry, "category", "");
    const std::string key = JsonIn(entry, "entry", "-1");
    Json::Value params(Json::objectValue);
    if (categ == CMSFailoverServerWidgetFile::kStatusCateg) {
        params["status"] = QString::fromStdString(key).toInt();
    } else if (categ == CMSFailoverServerWidgetFile::kModelCateg) {
        params["model"] = key;
    }
    params["sortInfo"] = m_sortInfo.GetString().toStdString();
    return params;
}

Json::Value CMSFailoverServerWidget::GetJsonCategRule()
{
    using CMSFailoverServerWidgetFile::Parse;
    if (IsByStatus()) {
        return Parse(R"({"type":"object","required":{"failover":{"type":"object","-1":"int","0":"int","18":"int",
            "1":"int","3":"int","15":"int","22":"int"}}})");
    }
    return Parse(R"({"type":"object","required":{"model":{"type":"object","-1":"int"}}})");
}

Json::Value CMSFailoverServerWidget::CreateEmptyCateg()
{
    return CMSFailoverServerWidgetFile::Parse(R"({"status":{"-1":0},"model":{"-1":0},"total":0})");
}

BorvCategoryDelegate::CompareFn CMSFailoverServerWidget::GetCompareFunc()
{
    return IsByStatus() ? &CMSFailoverServerWidget::CompareStatusKey : &CMSServerWidget::CompareModelKey;
}

void CMSFailoverServerWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
}

void CMSFailoverServerWidget::SlotLoadCallback(const RecordPtrList &, bool)
{
}

void CMSFailoverServerWidget::SetItemData(QStandardItem *item, const Json::Value &record, bool isNew,
                                          const ProtectedIndex &protectedMap)
{
    QMap<int, QVariant> roles = CMSServerWidget::ItemRoles(record);
    const int id = roles.value(CMS_ROLE_ID).toInt();
    const QVariantList protectedList = ProtectedList(protectedMap, id);
    roles[CMS_ROLE_PROTECTED_SERV_CNT] = protectedList.size();
    roles[CMS_ROLE_PROTECTED_SERV_LIST] = protectedList.isEmpty() ? QVariant() : QVariant(protectedList);
    if (isNew) {
        roles[CMS_ROLE_EXPANDED] = false;
        roles[CMS_ROLE_EXP_LIST_PAGE] = 1;
    } else {
        for (int kept : {int(CMS_ROLE_EXPANDED), int(CMS_ROLE_EXP_LIST_PAGE)}) {
            roles[kept] = item->data(kept);
        }
    }
    for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
        item->setData(it.value(), it.key());
    }
    m_items.insert(id, item);
}

void CMSFailoverServerWidget::SlotLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records)
{
    const ProtectedIndex protectedMap = ProtectedMap(*m_recData);
    bool inPlace = Records.size() == m_model->rowCount();
    if (inPlace) {
        for (const QSharedPointer<Record> &record : Records) {
            if (!m_items.contains(JsonIn(record->data, "id", 0))) {
                inPlace = false;
                break;
            }
        }
    }
    bool busy = false;
    if (inPlace) {
        for (const QSharedPointer<Record> &record : Records) {
            SetItemData(m_items.value(JsonIn(record->data, "id", 0)), record->data, false, protectedMap);
        }
    } else {
        m_model->removeRows(0, m_model->rowCount());
        m_items.clear();
        QList<QStandardItem *> items;
        for (const QSharedPointer<Record> &record : Records) {
            auto *item = new QStandardItem;
            item->setEditable(false);
            SetItemData(item, record->data, true, protectedMap);
            busy = busy || JsonIn(record->data, "status_flags", 0) > 0;
            items.append(item);
        }
        m_model->setColumnCount(1);
        if (!items.isEmpty()) {
            m_model->invisibleRootItem()->appendRows(items);
        }
    }
    if (pStore && JsonIn(pStore->GetWebResponse(), "sortInfo", "") != std::string()) {
        m_sortInfo.Parse(QString::fromStdString(JsonIn(pStore->GetWebResponse(), "sortInfo", "")));
    }
    m_model->setSortRole(m_sortInfo.GetRole());
    m_model->sort(0, m_sortInfo.GetOrder());
    if (!inPlace) {
        m_listView->clearSelection();
        if (m_proxy->rowCount() > 0) {
            m_listView->setCurrentIndex(m_proxy->index(0, 0));
        }
    }
    SlotUpdateBtnStatus();
    UpdateEmptyStyle();
    RestartReload(!inPlace && busy ? kBusyReloadMs : kReloadMs);
}

void CMSFailoverServerWidget::UpdateEmptyStyle()
{
    // A refused list's note says why it shows no server: neither the invitation to add servers nor
    // the empty list's hint stands beside it.
    const bool refused = m_cutNote->GetCut().GetState() == ListReplyCut::Refused;
    if (JsonIn(m_kept, "total", 0) > 0 || refused) {
        m_stack->setCurrentWidget(m_category);
        m_page->ShowEmptyStyle(!refused && m_category->GetCurrentEntryCount() == 0);
        m_page->UpdatePageCount(m_proxy->rowCount());
    } else {
        m_stack->setCurrentWidget(m_emptyHint);
    }
}

void CMSFailoverServerWidget::SetCurrentCateg(const QString &categ)
{
    m_entries["status"]->setChecked(categ == QLatin1String(CMSFailoverServerWidgetFile::kStatusCateg));
    m_entries["model"]->setChecked(categ == QLatin1String(CMSFailoverServerWidgetFile::kModelCateg));
    if (categ != m_category->GetCurrentCateg()) {
        m_category->SetCurrentCateg(categ);
        if (m_categReady) {
            m_category->Load(false, false);
        }
    }
}

void CMSFailoverServerWidget::SlotRefresh()
{
    if (m_categReady) {
        m_category->Refresh();
    }
}

void CMSFailoverServerWidget::SlotFilterKeyword(const QString &strKeyword)
{
    m_filter = strKeyword;
    m_proxy->SetFilterText(strKeyword);
    Json::Value params(Json::objectValue);
    params["blOnlyUpdateCount"] = true;
    m_category->SetPreSelectedEntryId(QString::fromStdString(JsonIn(m_category->GetCurrentEntry(), "entry", "-1")));
    LoadLocalDataCategory(params);
    UpdateEmptyStyle();
    SlotUpdateBtnStatus();
}

void CMSFailoverServerWidget::SlotToggleExpList(QModelIndex Index)
{
    if (!Index.isValid()) {
        return;
    }
    m_proxy->setData(Index, !Index.data(CMS_ROLE_EXPANDED).toBool(), CMS_ROLE_EXPANDED);
    m_listView->RelayoutItem();
}

void CMSFailoverServerWidget::SelectServ(int id)
{
    m_category->ManualSelectEntry(QStringLiteral("-1"));
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        const QModelIndex index = m_proxy->index(row, 0);
        if (index.data(CMS_ROLE_ID).toInt() == id) {
            m_listView->setCurrentIndex(index);
            return;
        }
    }
}

void CMSFailoverServerWidget::LaunchCustom(const Json::Value &shortcut)
{
    if (m_categReady) {
        m_launcher->Launch(shortcut);
        return;
    }
    const bool waiting = !m_pendingLaunch.isNull();
    m_pendingLaunch = shortcut;
    if (waiting) {
        return;
    }
    auto connection = QSharedPointer<QMetaObject::Connection>::create();
    *connection = connect(this, &CMSFailoverServerWidget::SigCategDataReady, this, [this, connection] {
        disconnect(*connection);
        const Json::Value launch = m_pendingLaunch;
        m_pendingLaunch = Json::Value();
        m_launcher->Launch(launch);
    });
}

// ---- Buttons and actions -------------------------------------------------------------------------

BorvWindow *CMSFailoverServerWidget::GetOpenWindow() const
{
    return m_openWin.data();
}

QList<QModelIndex> CMSFailoverServerWidget::SelectedIndexes() const
{
    return m_listView->selectionModel() ? m_listView->selectionModel()->selectedIndexes() : QList<QModelIndex>();
}

QList<int> CMSFailoverServerWidget::SelectedIds() const
{
    QList<int> ids;
    for (const QModelIndex &index : SelectedIndexes()) {
        ids.append(index.data(CMS_ROLE_ID).toInt());
    }
    return ids;
}

void CMSFailoverServerWidget::SlotUpdateBtnStatus()
{
    QList<Row> rows;
    for (const QModelIndex &index : SelectedIndexes()) {
        Row row;
        row.busy = CMSAppUtil::IsTransientSts(index);
        row.enabled = index.data(CMS_ROLE_ENABLE).toBool();
        row.failoverStatus = index.data(CMS_ROLE_FAILOVER_STATUS).toInt();
        rows.append(row);
    }
    const Buttons b = ButtonsFor(rows);
    m_delBtn->setEnabled(b.del);
    m_editBtn->setEnabled(b.edit);
    m_enableBtn->setEnabled(b.enableBtn);
    m_entries["enable"]->setEnabled(b.enable);
    m_entries["disable"]->setEnabled(b.disable);
    m_advBtn->setEnabled(b.advanced);
    m_entries["stopRecover"]->setEnabled(b.stopRecover);
    m_entries["replace"]->setEnabled(b.replace);
    m_viewMenu->setEnabled(m_model->rowCount() > 0);
    m_filterBar->setEnabled(JsonIn(m_kept, "total", 0) > 0);
}

void CMSFailoverServerWidget::HoldReload(BorvWindow *window)
{
    m_openWin = window;
    connect(window, &QObject::destroyed, this, [this] {
        if (m_reloadHeld) {
            m_reloadHeld = false;
            SendLoadWebapi();
        }
    });
    connect(this, &CMSFailoverServerWidget::SigWebapiBack, window, &QWidget::close);
    OpenModalWin(this, window);
}

void CMSFailoverServerWidget::SlotAddServer()
{
    auto *wizard = new CMSAddWizard(1, m_kept);
    connect(wizard, &CMSAddWizard::SigSaveSuccess, this, &CMSFailoverServerWidget::SlotReloadData);
    OpenModalWin(this, wizard);
}

void CMSFailoverServerWidget::SlotEdit()
{
    const QList<QModelIndex> indexes = SelectedIndexes();
    if (indexes.isEmpty() || CMSAppUtil::IsTransientSts(indexes.first())) {
        return;
    }
    auto *win = new CMSEditWin(1, m_kept, indexes.first().data(CMS_ROLE_ID).toInt(),
                               indexes.first().data(CMS_ROLE_NAME).toString());
    connect(win, &CMSEditWin::SigSaveSuccess, this, &CMSFailoverServerWidget::SlotReloadData);
    OpenModalWin(this, win);
}

void CMSFailoverServerWidget::SendListAction(const QString &method, const QList<int> &ids, int busyBit)
{
    if (ids.isEmpty()) {
        return;
    }
    QStringList texts;
    for (int id : ids) {
        texts.append(QString::number(id));
        if (QStandardItem *item = m_items.value(id)) {
            item->setData(item->data(CMS_ROLE_STATUS_FLAGS).toInt() | busyBit, CMS_ROLE_STATUS_FLAGS);
        }
    }
    Json::Value params(Json::objectValue);
    params["slavecrvlist"] = texts.join(QLatin1Char(',')).toStdString();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSFailoverServerWidget>(this, &CMSFailoverServerWidget::CmsWebApiCallback));
    SendWebApi(QString::fromLatin1(CMSFailoverServerWidgetFile::kListApi), method, 1, 0, params, callback);
    SlotUpdateBtnStatus();
}

void CMSFailoverServerWidget::AskThenAct(const QString &title, const QString &method, int busyBit, bool askPlain)
{
    const QList<int> ids = SelectedIds();
    if (ids.isEmpty()) {
        return;
    }
    if (CMSAppUtil::IsSelectedHasFailovering(SelectedIndexes())) {
        auto *box = new BorvSingleChkMsgBox(title, StrTable::LoadStr(StrTable::cms_confirm_leave_failover),
                                            StrTable::LoadStr(StrTable::cms_confirm_leave_failover_chk),
                                            BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
        connect(box, &BorvSingleChkMsgBox::SigConfirm, this,
                [this, method, ids, busyBit] { SendListAction(method, ids, busyBit); });
        HoldReload(box);
        return;
    }
    // A server migrating cameras or exporting recordings is asked about first; both checks may
    // answer later.
    QPointer<CMSFailoverServerWidget> self(this);
    const auto ask = [self, method, ids, busyBit](const QString &text) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(self, text, ICON_TYPE_NONE, MSG_BTNS_YES_NO);
        if (box) {
            connect(box, &BorvMsgWidget::SigYesClicked, self,
                    [self, method, ids, busyBit] { self->SendListAction(method, ids, busyBit); });
        }
    };
    CMSAppUtil::QuerySelectedServMigrating(this, ids, [self, ask, method, ids, busyBit, askPlain](bool migrating) {
        if (!self) {
            return;
        }
        const QString middle = StrTable::LoadStr(StrTable::cms_in_middle_of);
        if (migrating) {
            ask(QString(middle).replace(QStringLiteral("{0}"), StrTable::LoadStr(StrTable::cms_migration)));
            return;
        }
        CMSAppUtil::QuerySelectedServExporting(ids, [self, ask, middle, method, ids, busyBit, askPlain](bool exporting) {
            if (!self) {
                return;
            }
            if (exporting) {
                ask(QString(middle).replace(QStringLiteral("{0}"),
                                            StrTable::LoadStr(StrTable::event_achieving_export_status_exporting)));
            } else if (askPlain) {
                ask(StrTable::LoadStr(StrTable::cms_delete_server_confirm));
            } else {
                self->SendListAction(method, ids, busyBit);
            }
        });
    });
}

void CMSFailoverServerWidget::SlotDelete()
{
    AskThenAct(StrTable::LoadStr(StrTable::cms_delete_server), QStringLiteral("Delete"), 0x4, true);
}

void CMSFailoverServerWidget::SlotEnable()
{
    SendListAction(QStringLiteral("Enable"), SelectedIds(), 0x1);
}

void CMSFailoverServerWidget::SlotDisable()
{
    AskThenAct(StrTable::LoadStr(StrTable::cms_disable_server), QStringLiteral("Disable"), 0x2, false);
}

void CMSFailoverServerWidget::ShowRefusal(const Json::Value &data)
{
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to update status [%d]", GetErrorCodeInt(data));
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(GetErrorCode(data))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void CMSFailoverServerWidget::CmsWebApiCallback(bool success, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    emit SigWebapiBack();
    // The cover of a stop-restoration call comes off with its reply, whatever it is.
    emit SigUnmaskAll();
    if (success) {
        SendLoadWebapi();
        return;
    }
    ShowRefusal(data);
}

void CMSFailoverServerWidget::SlotStopRecover()
{
    const QList<QModelIndex> indexes = SelectedIndexes();
    if (indexes.size() != 1 || CMSAppUtil::IsTransientSts(indexes.first()) ||
        indexes.first().data(CMS_ROLE_FAILOVER_STATUS).toInt() != FAILOVER_STS_RESTORING) {
        return;
    }
    const int id = indexes.first().data(CMS_ROLE_ID).toInt();
    auto *box = new BorvSingleChkMsgBox(StrTable::LoadStr(StrTable::cms_stop_restoration), QString(),
                                        StrTable::LoadStr(StrTable::cms_confirm_leave_failover_chk),
                                        BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
    connect(box, &BorvSingleChkMsgBox::SigConfirm, this, [this, id] {
        emit SigMaskAll();
        Json::Value params(Json::objectValue);
        params["CrvId"] = id;
        QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<CMSFailoverServerWidget>(
            this, &CMSFailoverServerWidget::CmsWebApiCallback));
        SendWebApi(QString::fromLatin1(CMSFailoverServerWidgetFile::kFailoverApi), QStringLiteral("StopRecovering"),
                   1, 0, params, callback);
    });
    HoldReload(box);
}

void CMSFailoverServerWidget::SlotReplaceServ()
{
    const QList<QModelIndex> indexes = SelectedIndexes();
    if (indexes.size() != 1) {
        return;
    }
    const QModelIndex index = indexes.first();
    const int id = index.data(CMS_ROLE_ID).toInt();
    auto *picker = new ReplaceServWin(id, QString::number(index.data(CMS_ROLE_CUR_DEV_NUM).toInt()),
                                      QString::number(index.data(CMS_ROLE_MAX_CAM_NUM).toInt()));
    connect(picker, &ReplaceServWin::SigConfirmReplace, this, [this, id](int target) {
        emit SigMaskAll();
        Json::Value params(Json::objectValue);
        params["failoverCrvId"] = id;
        params["targetCrvId"] = target;
        QSharedPointer<BorvWebApiCallback> callback(
            new BorvWebApiCallbackAdapter<CMSFailoverServerWidget>(this, &CMSFailoverServerWidget::ReplaceBack));
        SendWebApi(QString::fromLatin1(CMSFailoverServerWidgetFile::kFailoverApi), QStringLiteral("ReplaceServer"),
                   1, 0, params, callback);
    });
    HoldReload(picker);
}

void CMSFailoverServerWidget::ReplaceBack(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    emit SigWebapiBack();
    emit SigUnmaskAll();
    if (success) {
        SendLoadWebapi();
        return;
    }
    ShowRefusal(data);
}

void CMSFailoverServerWidget::SlotStopFailoverByLink(int CrvId)
{
    auto *box = new BorvSingleChkMsgBox(StrTable::LoadStr(StrTable::cms_stop_failover),
                                        StrTable::LoadStr(StrTable::cms_stop_failover_msg),
                                        StrTable::LoadStr(StrTable::cms_ack_irreversible),
                                        BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
    connect(box, &BorvSingleChkMsgBox::SigConfirm, this, [this, CrvId] {
        Json::Value params(Json::objectValue);
        params["CrvId"] = CrvId;
        // Answered like the other failover calls: a refusal shows, a success reloads.
        QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<CMSFailoverServerWidget>(
            this, &CMSFailoverServerWidget::CmsWebApiCallback));
        SendWebApi(QString::fromLatin1(CMSFailoverServerWidgetFile::kFailoverApi), QStringLiteral("ManualRestore"), 1,
                   0, params, callback);
    });
    HoldReload(box);
}
