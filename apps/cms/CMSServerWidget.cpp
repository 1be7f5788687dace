#include "apps/cms/CMSServerWidget.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVarLengthArray>

#include <algorithm>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "apps/cms/CMSAppPanel.h"
#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CMSCategorySortProxyModel.h"
#include "apps/cms/CMSServerDelegate.h"
#include "core/JournalSender.h"
#include "core/JsonMemberIndex.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/CMSDefs.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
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
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvSingleChkMsgBox.h"
#include "widget/window/WindowLookups.h"

namespace CMSServerWidgetFile {

const char kApi[] = "BORV.Vantory.CMS.SlavecrvList";
const char kStatusCateg[] = "recServ";
const char kModelCateg[] = "model";
const QString kSortModule = QStringLiteral("cms_failover");

// Members of a record, by type, with their values when absent.
const char kVolSpace[] = "volSpace";
const char *const kIntMembers[] = {
    "id",          "port",         "connectType",    "status",         "status_flags",
    "max_cam_num", "curr_cam_num", "curr_dev_num",   "max_io_num",     "curr_io_num",
    kVolSpace,     "slave_mode",   "failoverStatus", "failoverReason", "failoverServerSts"};
const char *const kMinusOneMembers[] = {"failover_pair_id", "recoverProgress", "volStatus", "pkgStatus"};
const char *const kBoolMembers[] = {"useHttps", "enable", "cms_locked", "cms_masked", "cms_synctime"};
const char *const kTextMembers[] = {"name", "ip", "farlinkId", "serial_num", "crv_model", "crvm_version",
                                    "vtry_version", "lmd_version", "failoverServer"};

// The members the list store requires of every record (the reader writes them all).
const std::set<std::string> &Fields()
{
    static const std::set<std::string> fields = [] {
        std::set<std::string> names{"checked", "isCheckDisabled"};
        for (const char *name : kIntMembers) {
            names.insert(name);
        }
        for (const char *name : kMinusOneMembers) {
            names.insert(name);
        }
        for (const char *name : kBoolMembers) {
            names.insert(name);
        }
        for (const char *name : kTextMembers) {
            names.insert(name);
        }
        return names;
    }();
    return fields;
}

// How a member of a record is read.
enum class MemberRule
{
    Int,
    RealInt,
    MinusOne,
    Bool,
    Text,
    AlwaysFalse
};

// The record every server's is made from: all its members, named by static strings (the record
// and its copies keep pointers to them, not copies of their own), and the rule of each member
// in the order the record keeps them. A copy of it takes its tree as it is: no member is looked
// for or put in its place, as adding them one by one does.
struct RecordShape
{
    Json::Value record{Json::objectValue};
    std::vector<std::pair<const char *, MemberRule>> members;
};

const RecordShape &Shape()
{
    static const RecordShape shape = [] {
        RecordShape made;
        std::vector<std::pair<const char *, MemberRule>> rules;
        for (const char *name : kIntMembers) {
            // "volSpace" may be a real number of gigabytes.
            rules.emplace_back(name, name == kVolSpace ? MemberRule::RealInt : MemberRule::Int);
        }
        for (const char *name : kMinusOneMembers) {
            rules.emplace_back(name, MemberRule::MinusOne);
        }
        for (const char *name : kBoolMembers) {
            rules.emplace_back(name, MemberRule::Bool);
        }
        for (const char *name : kTextMembers) {
            rules.emplace_back(name, MemberRule::Text);
        }
        rules.emplace_back("checked", MemberRule::AlwaysFalse);
        rules.emplace_back("isCheckDisabled", MemberRule::AlwaysFalse);
        for (const auto &rule : rules) {
            made.record[Json::StaticString(rule.first)] = Json::Value();
        }
        const auto end = made.record.end();
        for (auto it = made.record.begin(); it != end; ++it) {
            const char *name = it.memberName();
            for (const auto &rule : rules) {
                if (std::strcmp(rule.first, name) == 0) {
                    made.members.emplace_back(rule.first, rule.second);
                    break;
                }
            }
        }
        Q_ASSERT(made.members.size() == made.record.size());
        return made;
    }();
    return shape;
}

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

std::string Cut(std::string text)
{
    if (text.size() > size_t(CMSServerWidget::kMaxTextBytes)) {
        size_t end = CMSServerWidget::kMaxTextBytes;
        // Never end inside a UTF-8 sequence.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        text.resize(end);
    }
    return text;
}

QString Text(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

int Rank(const std::string &key)
{
    static const int ranks[] = {1, 2, 6, 3, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 6, 6, 4};
    char *end = nullptr;
    const long value = std::strtol(key.c_str(), &end, 10);
    if (key.empty() || !end || *end != '\0' || value < 0 || value > 18) {
        return 6;
    }
    return ranks[value];
}

long LeadingNumber(const std::string &key)
{
    size_t i = 0;
    while (i < key.size() && std::isspace(static_cast<unsigned char>(key[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < key.size() && (key[i] == '+' || key[i] == '-')) {
        negative = key[i] == '-';
        ++i;
    }
    long value = 0;
    for (; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])) && value < 100000000; ++i) {
        value = value * 10 + (key[i] - '0');
    }
    return negative ? -value : value;
}

using RowValues = CMSServerWidget::RowValues;

// The sort keys of a row, made with its values.
void MakeSortKeys(RowValues &v)
{
    v.sortName = v.name.toCaseFolded();
    v.sortIp = GetIpWithoutDots(v.connectType != 0 ? v.farlink : v.ip);
}

// Calls take(role, value) for every role of a row, in one order.
template <class Take>
void ForEachRole(const RowValues &v, Take &&take)
{
    take(CMS_ROLE_LOCKED, QVariant(v.locked));
    take(CMS_ROLE_MASKED, QVariant(v.masked));
    take(CMS_ROLE_SYNC_TIME, QVariant(v.syncTime));
    take(CMS_ROLE_CONNECT_TYPE, QVariant(v.connectType));
    take(CMS_ROLE_CUR_CAM_NUM, QVariant(v.curCam));
    take(CMS_ROLE_CUR_DEV_NUM, QVariant(v.curDev));
    take(CMS_ROLE_CUR_IO_NUM, QVariant(v.curIo));
    take(CMS_ROLE_LENSMOD_VERSION, QVariant(v.lmdVersion));
    take(CMS_ROLE_CRV_MODEL, QVariant(v.model));
    take(CMS_ROLE_CRVM_VERSION, QVariant(v.crvmVersion));
    take(CMS_ROLE_ENABLE, QVariant(v.enable));
    take(CMS_ROLE_ID, QVariant(v.id));
    take(CMS_ROLE_IP, QVariant(v.ip));
    take(CMS_ROLE_MAX_CAM_NUM, QVariant(v.maxCam));
    take(CMS_ROLE_MAX_IO_NUM, QVariant(v.maxIo));
    take(CMS_ROLE_NAME, QVariant(v.name));
    take(CMS_ROLE_PORT, QVariant(v.port));
    take(CMS_ROLE_FARLINK_ID, QVariant(v.farlink));
    take(CMS_ROLE_SERIAL_NUM, QVariant(v.serial));
    take(CMS_ROLE_VTRY_VERSION, QVariant(v.vtryVersion));
    take(CMS_ROLE_STATUS, QVariant(v.status));
    take(CMS_ROLE_STATUS_FLAGS, QVariant(v.statusFlags));
    take(CMS_ROLE_USE_HTTPS, QVariant(v.https));
    take(CMS_ROLE_VOL_SPACE, QVariant(v.volSpace));
    take(CMS_ROLE_SLAVE_MODE, QVariant(v.slaveMode));
    take(CMS_ROLE_FAILOVER_REASON, QVariant(v.failoverReason));
    take(CMS_ROLE_FAILOVER_STATUS, QVariant(v.failoverStatus));
    take(CMS_ROLE_FAILOVER_SERV_STS, QVariant(v.failoverSts));
    take(CMS_ROLE_FAILOVER_PAIR_ID, QVariant(v.pairId));
    take(CMS_ROLE_RECOVER_PROGRESS, QVariant(v.recover));
    take(CMS_ROLE_VOL_STATUS, QVariant(v.volStatus));
    take(CMS_ROLE_PKG_STATUS, QVariant(v.pkgStatus));
    take(CMS_ROLE_PAIRED_SERV_STS, QVariant(v.failoverSts));
    take(CMS_ROLE_HAS_FAILOVER_SERV, QVariant(v.hasFailoverServ));
    take(BORV_SORT_ROLE_ID, QVariant(v.id));
    take(BORV_SORT_ROLE_NAME, QVariant(v.sortName));
    take(BORV_SORT_ROLE_IP, QVariant(v.sortIp));
    take(BORV_SORT_ROLE_VERSION, QVariant(v.vtryVersion));
}

QMap<int, QVariant> RolesOf(const RowValues &v)
{
    QMap<int, QVariant> roles;
    ForEachRole(v, [&roles](int role, QVariant value) { roles.insert(role, std::move(value)); });
    return roles;
}

// Calls back with the reply itself, shared, so that it can be read on another thread without a
// copy; only while the target lives, on the target's thread.
class SharedReplyCallback : public BorvWebApiCallback
{
public:
    using Fn = std::function<void(bool, QSharedPointer<Json::Value>, QSharedPointer<Destructible>)>;
    SharedReplyCallback(QObject *target, Fn fn) : m_target(target), m_fn(std::move(fn)) {}
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        if (!info || !m_target || m_target->thread() != QThread::currentThread()) {
            return;
        }
        m_fn(ok, info->GetReplyJson(), info->GetOwner());
    }

private:
    QPointer<QObject> m_target;
    Fn m_fn;
};

BorvTickButton *Entry(QObject *receiver, std::function<void()> action)
{
    auto *entry = new BorvTickButton(QString());
    QObject::connect(entry, &QAbstractButton::clicked, receiver, std::move(action));
    return entry;
}

}  // namespace CMSServerWidgetFile

CMSServerWidget::CMSServerWidget(QWidget *parent) : QWidget(parent)
{
    m_isAdmin = PrivUtils::IsAdmin();
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(kReloadMs);
    connect(m_reloadTimer, &QTimer::timeout, this, &CMSServerWidget::SlotReloadData);
    InitButtonBar();
    m_container = new QWidget(this);
    m_stack = new QStackedLayout(m_container);
    InitStore();
    InitCategory();
    InitList();
    m_emptyHint = new BorvHintPanel(m_container);
    m_emptyHint->SetIcon(ICON_TYPE_EXCLAMATION);
    connect(m_emptyHint, &BorvHintPanel::SigLinkActivated, this, &CMSServerWidget::SlotAddServer);
    m_failedHint = new BorvHintPanel(m_container);
    m_failedHint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_stack->addWidget(m_category);
    m_stack->addWidget(m_emptyHint);
    m_stack->addWidget(m_failedHint);
    m_stack->setCurrentWidget(m_category);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    m_cutNote = new ListCutNote(this);
    column->addWidget(m_cutNote);
    column->addWidget(m_container, 1);
    RetranslateUi();
    SendLoadWebapi();
}

CMSServerWidget::~CMSServerWidget()
{
    m_reloadTimer->stop();
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
    }
}

// ---- Building ------------------------------------------------------------------------------------

void CMSServerWidget::InitButtonBar()
{
    m_buttonBar = new BorvButtonBar(this);
    InitActionButtons();
    m_filterBar = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    connect(m_filterBar, &QLineEdit::textChanged, this, &CMSServerWidget::SlotFilterKeyword);
    m_buttonBar->AddRightButton(m_filterBar);
    m_viewMenu = new BorvMenuButton(m_buttonBar);
    m_viewMenu->setFixedWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::DROP_DOWN_ICON_SUGGESTED_WIDTH));
    using CMSServerWidgetFile::Entry;
    m_entries["status"] = Entry(this, [this] { SetCurrentCateg(QString::fromLatin1(CMSServerWidgetFile::kStatusCateg)); });
    m_entries["model"] = Entry(this, [this] { SetCurrentCateg(QString::fromLatin1(CMSServerWidgetFile::kModelCateg)); });
    m_entries["status"]->setChecked(true);
    m_categMenu = new BorvRightMenuButton;
    m_categMenu->UpdateBtnList({m_entries["status"], m_entries["model"]});
    m_entries["name"] = Entry(this, [this] { SetSortRole(BORV_SORT_ROLE_NAME); });
    m_entries["ip"] = Entry(this, [this] { SetSortRole(BORV_SORT_ROLE_IP); });
    m_entries["id"] = Entry(this, [this] { SetSortRole(BORV_SORT_ROLE_ID); });
    m_entries["version"] = Entry(this, [this] { SetSortRole(BORV_SORT_ROLE_VERSION); });
    m_entries["asc"] = Entry(this, [this] { SetSortOrder(Qt::AscendingOrder); });
    m_entries["desc"] = Entry(this, [this] { SetSortOrder(Qt::DescendingOrder); });
    m_entries["id"]->setChecked(true);
    m_entries["desc"]->setChecked(true);
    m_sortMenu = new BorvRightMenuButton;
    m_sortMenu->UpdateBtnList({m_entries["name"], m_entries["ip"], m_entries["id"], m_entries["version"], nullptr,
                               m_entries["asc"], m_entries["desc"]});
    m_viewMenu->UpdateBtnList({m_categMenu, nullptr, m_sortMenu});
    m_viewMenu->SetDropDownType(1);
    m_buttonBar->AddRightButton(m_viewMenu);
}

QPushButton *CMSServerWidget::AddEntry(const QString &name, void (CMSServerWidget::*slot)())
{
    auto *entry = new QPushButton;
    entry->setObjectName(QStringLiteral("cms_") + name);
    if (slot) {
        connect(entry, &QAbstractButton::clicked, this, slot);
    }
    m_actions.insert(name, entry);
    return entry;
}

void CMSServerWidget::InitActionButtons()
{
    auto *add = new BorvMenuButton(m_buttonBar);
    add->setObjectName(QStringLiteral("cms_add"));
    m_actions.insert(QStringLiteral("add"), add);
    add->UpdateBtnList({AddEntry(QStringLiteral("addServer"), &CMSServerWidget::SlotAddServer),
                        AddEntry(QStringLiteral("addBatch"), &CMSServerWidget::SlotAddBatch)});
    m_addBtn = m_actions.value(QStringLiteral("addServer"));
    m_addBatchBtn = m_actions.value(QStringLiteral("addBatch"));
    auto *del = new BorvButton(QString(), m_buttonBar);
    del->setObjectName(QStringLiteral("cms_delete"));
    connect(del, &QAbstractButton::clicked, this, &CMSServerWidget::SlotDelete);
    m_actions.insert(QStringLiteral("delete"), del);
    auto *edit = new BorvButton(QString(), m_buttonBar);
    edit->setObjectName(QStringLiteral("cms_edit"));
    connect(edit, &QAbstractButton::clicked, this, &CMSServerWidget::SlotEdit);
    m_actions.insert(QStringLiteral("edit"), edit);
    auto *enable = new BorvMenuButton(m_buttonBar);
    enable->setObjectName(QStringLiteral("cms_enableBtn"));
    m_actions.insert(QStringLiteral("enableBtn"), enable);
    enable->UpdateBtnList({AddEntry(QStringLiteral("enable"), &CMSServerWidget::SlotEnable),
                           AddEntry(QStringLiteral("disable"), &CMSServerWidget::SlotDisable)});
    auto *lock = new BorvMenuButton(m_buttonBar);
    lock->setObjectName(QStringLiteral("cms_lockBtn"));
    m_actions.insert(QStringLiteral("lockBtn"), lock);
    auto *lockMenu = new BorvRightMenuButton;
    lockMenu->setObjectName(QStringLiteral("cms_lock"));
    m_actions.insert(QStringLiteral("lock"), lockMenu);
    lockMenu->UpdateBtnList({AddEntry(QStringLiteral("lockSelected"), &CMSServerWidget::SlotLockSelected),
                             AddEntry(QStringLiteral("lockAll"), &CMSServerWidget::SlotLockAll)});
    auto *unlockMenu = new BorvRightMenuButton;
    unlockMenu->setObjectName(QStringLiteral("cms_unlock"));
    m_actions.insert(QStringLiteral("unlock"), unlockMenu);
    unlockMenu->UpdateBtnList({AddEntry(QStringLiteral("unlockSelected"), &CMSServerWidget::SlotUnlockSelected),
                               AddEntry(QStringLiteral("unlockAll"), &CMSServerWidget::SlotUnlockAll)});
    lock->UpdateBtnList({lockMenu, unlockMenu});
    auto *advanced = new BorvMenuButton(m_buttonBar);
    advanced->setObjectName(QStringLiteral("cms_advanced"));
    m_actions.insert(QStringLiteral("advanced"), advanced);
    advanced->UpdateBtnList({AddEntry(QStringLiteral("startFailover"), &CMSServerWidget::SlotStartFailover),
                             AddEntry(QStringLiteral("stopFailover"), &CMSServerWidget::SlotStopFailover)});
    for (BorvMenuButton *button : {add, enable, lock, advanced}) {
        button->SetDropDownType(0);
    }
    for (QWidget *button : {static_cast<QWidget *>(add), static_cast<QWidget *>(del), static_cast<QWidget *>(edit),
                            static_cast<QWidget *>(enable), static_cast<QWidget *>(lock),
                            static_cast<QWidget *>(advanced)}) {
        // The actions are an administrator's; others see the list only.
        button->setVisible(m_isAdmin);
        m_buttonBar->AddButton(button);
    }
}

void CMSServerWidget::InitContextMenu()
{
    if (!m_isAdmin) {
        return;
    }
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, SLOT(SlotEdit()), m_actions.value("edit"), this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, SLOT(SlotEnable()), m_actions.value("enable"),
                                   this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, SLOT(SlotDisable()),
                                   m_actions.value("disable"), this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDelete()), m_actions.value("delete"),
                                   this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_lock, SLOT(SlotLockSelected()),
                                   m_actions.value("lockSelected"), this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_unlock, SLOT(SlotUnlockSelected()),
                                   m_actions.value("unlockSelected"), this);
    m_listView->AddContextMenuSeparator();
}

void CMSServerWidget::InitStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(CMSServerWidgetFile::kApi), QStringLiteral("Load"), 1);
    Json::Value base(Json::objectValue);
    base["blNeedStatus"] = true;
    base["blGetSortInfo"] = true;
    m_store->SetBaseParams(base);
    m_store->SetStructure(QStringLiteral("slavecrv"), QStringLiteral("total"), QStringLiteral("id"));
    // The store takes each row's place among the kept records, not a copy of the record.
    m_store->SetFields(std::set<std::string>{"at", "id"});
    m_store->SetCheckTotalProperty(false);
    m_store->SetMaxRecords(kMaxServers);
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &CMSServerWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &CMSServerWidget::SlotLoad);
}

void CMSServerWidget::InitCategory()
{
    m_category = new BorvCategory(m_container, CATEG_ONE_LAYER);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(QString::fromLatin1(CMSServerWidgetFile::kStatusCateg));
    m_category->SetCheckTotalCount(true);
    connect(this, &CMSServerWidget::SigLocalDataCategoryReady, m_category, &BorvCategory::SlotLocalDataCategoryReady);
    connect(this, &CMSServerWidget::SigLocalDataRecordReady, m_category, &BorvCategory::SlotLocalDataRecordReady);
}

void CMSServerWidget::InitList()
{
    m_page = new BorvCategoryPage(m_category, true, false, true);
    // Every server is on one page: the bar shows their number only.
    m_page->SetButtonBarVisible(false);
    m_listView = new BorvMultiSelectListView(m_page);
    m_model = new QStandardItemModel(this);
    m_proxy = new CMSCategorySortProxyModel(m_listView);
    m_proxy->setSourceModel(m_model);
    m_delegate = new CMSServerDelegate(this, true);
    m_delegate->SetIconBorderVisible(false);
    m_listView->setModel(m_proxy);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->SetSelectedBehavior(SLOT(SlotUpdateBtnStatus()), this);
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    connect(m_delegate, &CMSServerDelegate::SigServClicked, this, &CMSServerWidget::SigJumpToFailover);
    connect(m_delegate, &CMSServerDelegate::SigStopFailover, this, &CMSServerWidget::SlotStopFailoverByLink);
    connect(m_listView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && m_isAdmin) {
            SlotEdit();
        }
    });
    InitContextMenu();
    m_page->SetGridWidget(m_listView);
    m_category->SetContentWidget(m_page);
    m_appPanel = new CMSAppPanel(this);
    m_appPanel->InitTabPanel(m_page);
}

void CMSServerWidget::RetranslateUi()
{
    const struct
    {
        const char *name;
        StrTable::StringID text;
    } actionTexts[] = {{"add", StrTable::vtry_common_common_add},
                       {"addServer", StrTable::cms_add_server},
                       {"addBatch", StrTable::cms_add_batch},
                       {"delete", StrTable::vtry_common_common_delete},
                       {"edit", StrTable::vtry_common_common_edit},
                       {"enableBtn", StrTable::vtry_common_common_enable},
                       {"enable", StrTable::vtry_common_common_enable},
                       {"disable", StrTable::vtry_common_common_disable},
                       {"lockBtn", StrTable::vtry_common_common_lock},
                       {"lock", StrTable::vtry_common_common_lock},
                       {"unlock", StrTable::vtry_common_common_unlock},
                       {"lockSelected", StrTable::event_archive_lock_selected},
                       {"lockAll", StrTable::snapshot_lock_all},
                       {"unlockSelected", StrTable::event_archive_unlock_selected},
                       {"unlockAll", StrTable::snapshot_unlock_all},
                       {"advanced", StrTable::vtry_common_advanced},
                       {"startFailover", StrTable::cms_reason_manual},
                       {"stopFailover", StrTable::cms_stop_failover}};
    for (const auto &entry : actionTexts) {
        QWidget *widget = m_actions.value(QString::fromLatin1(entry.name));
        // The kit's buttons size themselves by the text given to their own setText.
        if (auto *kit = qobject_cast<BorvBaseButton *>(widget)) {
            kit->setText(StrTable::LoadStr(entry.text));
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            button->setText(StrTable::LoadStr(entry.text));
        }
    }
    m_categMenu->setText(StrTable::LoadStr(StrTable::vtry_common_category));
    m_sortMenu->setText(StrTable::LoadStr(StrTable::vtry_common_sort_by));
    m_entries["status"]->setText(StrTable::LoadStr(StrTable::vtry_common_status));
    m_entries["model"]->setText(StrTable::LoadStr(StrTable::vtry_common_model));
    m_entries["name"]->setText(StrTable::LoadStr(StrTable::camera_camera_attr_name));
    m_entries["ip"]->setText(StrTable::LoadStr(StrTable::vtry_common_ip_address));
    m_entries["id"]->setText(StrTable::LoadStr(StrTable::vtry_common_time_order));
    m_entries["version"]->setText(StrTable::LoadStr(StrTable::vtry_common_version));
    m_entries["asc"]->setText(StrTable::LoadStr(StrTable::vtry_common_order_asc));
    m_entries["desc"]->setText(StrTable::LoadStr(StrTable::vtry_common_order_desc));
    if (m_isAdmin) {
        m_emptyHint->SetText(FillHyperText(
            StrTable::LoadStr(StrTable::cms_empty_hint), QStringLiteral("#ADD"),
            GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
            QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    } else {
        m_emptyHint->SetText(StrTable::LoadStr(StrTable::vtry_privilege_no_camera_found));
    }
    m_failedHint->SetText(StrTable::LoadStr(StrTable::cms_load_failed));
    m_filterBar->RetranslateUi();
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_listView->RetranslateUi();
}

QString CMSServerWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CMS, QStringLiteral("cms_server"));
}

BorvTickButton *CMSServerWidget::GetMenuEntry(const QString &name) const
{
    return m_entries.value(name);
}

// ---- Records -------------------------------------------------------------------------------------

namespace CMSServerWidgetFile {

// Where each member the roles take sits in a record of the shape.
struct RowSlots
{
    int id, port, connectType, status, statusFlags, maxCam, curCam, curDev, maxIo, curIo, volSpace, slaveMode,
        failoverStatus, failoverReason, failoverSts, pairId, recover, volStatus, pkgStatus, locked, masked,
        syncTime, enable, https, name, ip, farlink, serial, model, crvmVersion, vtryVersion, lmdVersion,
        failoverServ;
};

const RowSlots &Slots()
{
    static const RowSlots positions = [] {
        const RecordShape &shape = Shape();
        const auto at = [&shape](const char *name) {
            for (size_t i = 0; i < shape.members.size(); ++i) {
                if (std::strcmp(shape.members[i].first, name) == 0) {
                    return int(i);
                }
            }
            Q_ASSERT(false);
            return 0;
        };
        return RowSlots{at("id"),           at("port"),           at("connectType"),     at("status"),
                        at("status_flags"), at("max_cam_num"),    at("curr_cam_num"),    at("curr_dev_num"),
                        at("max_io_num"),   at("curr_io_num"),    at(kVolSpace),         at("slave_mode"),
                        at("failoverStatus"), at("failoverReason"), at("failoverServerSts"),
                        at("failover_pair_id"), at("recoverProgress"), at("volStatus"), at("pkgStatus"),
                        at("cms_locked"),   at("cms_masked"),     at("cms_synctime"),    at("enable"),
                        at("useHttps"),     at("name"),           at("ip"),              at("farlinkId"),
                        at("serial_num"),   at("crv_model"),      at("crvm_version"),    at("vtry_version"),
                        at("lmd_version"),  at("failoverServer")};
    }();
    return positions;
}

// The row values of a record of the shape, its members in shape order (all typed).
RowValues ValuesOfTyped(const Json::Value *const *at)
{
    const RowSlots &p = Slots();
    RowValues v;
    v.id = at[p.id]->asInt();
    v.port = at[p.port]->asInt();
    v.connectType = at[p.connectType]->asInt();
    v.status = at[p.status]->asInt();
    v.statusFlags = at[p.statusFlags]->asInt();
    v.maxCam = at[p.maxCam]->asInt();
    v.curCam = at[p.curCam]->asInt();
    v.curDev = at[p.curDev]->asInt();
    v.maxIo = at[p.maxIo]->asInt();
    v.curIo = at[p.curIo]->asInt();
    v.volSpace = at[p.volSpace]->asInt();
    v.slaveMode = at[p.slaveMode]->asInt();
    v.failoverStatus = at[p.failoverStatus]->asInt();
    v.failoverReason = at[p.failoverReason]->asInt();
    v.failoverSts = at[p.failoverSts]->asInt();
    v.pairId = at[p.pairId]->asInt();
    v.recover = at[p.recover]->asInt();
    v.volStatus = at[p.volStatus]->asInt();
    v.pkgStatus = at[p.pkgStatus]->asInt();
    v.locked = at[p.locked]->asBool();
    v.masked = at[p.masked]->asBool();
    v.syncTime = at[p.syncTime]->asBool();
    v.enable = at[p.enable]->asBool();
    v.https = at[p.https]->asBool();
    v.name = JsonTextOf(at[p.name]);
    v.ip = JsonTextOf(at[p.ip]);
    v.farlink = JsonTextOf(at[p.farlink]);
    v.serial = JsonTextOf(at[p.serial]);
    v.model = JsonTextOf(at[p.model]);
    v.crvmVersion = JsonTextOf(at[p.crvmVersion]);
    v.vtryVersion = JsonTextOf(at[p.vtryVersion]);
    v.lmdVersion = JsonTextOf(at[p.lmdVersion]);
    const Json::Value &failoverServ = *at[p.failoverServ];
    const char *begin = nullptr;
    const char *end = nullptr;
    v.hasFailoverServ = failoverServ.getString(&begin, &end) && end != begin;
    MakeSortKeys(v);
    return v;
}

// The records of a reply, read into the shape; each kept record's row values go to values when
// it is given.
Json::Value ReadRecords(const Json::Value &data, std::vector<RowValues> *values)
{
    const RecordShape &shape = Shape();
    Json::Value list(Json::arrayValue);
    const Json::Value *records = VTRYJson::FindMember(data, "slavecrv");
    std::vector<const Json::Value *> at(shape.members.size());
    if (values && records && records->isArray()) {
        values->reserve(std::min(records->size(), Json::ArrayIndex(CMSServerWidget::kMaxServers)));
    }
    if (records && records->isArray()) {
        for (const Json::Value &in : *records) {
            if (!in.isObject()) {
                continue;
            }
            if (list.size() >= unsigned(CMSServerWidget::kMaxServers)) {
                VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_WARNING, "Server list cut at %d servers",
                         CMSServerWidget::kMaxServers);
                break;
            }
            // Each member is asked for once: the index finds it without a walk down the record.
            const JsonMemberIndex members(in);
            Json::Value &out = list.append(shape.record);
            auto rule = shape.members.cbegin();
            size_t slot = 0;
            const auto end = out.end();
            for (auto it = out.begin(); it != end; ++it, ++rule, ++slot) {
                const char *name = rule->first;
                switch (rule->second) {
                    case MemberRule::Int:
                        *it = JsonIn(members, name, 0);
                        break;
                    case MemberRule::RealInt:
                        *it = static_cast<int>(qBound(-2.0e9, JsonIn(members, name, 0.0), 2.0e9));
                        break;
                    case MemberRule::MinusOne:
                        *it = JsonIn(members, name, -1);
                        break;
                    case MemberRule::Bool:
                        *it = JsonIn(members, name, false);
                        break;
                    case MemberRule::Text:
                        *it = Cut(JsonIn(members, name, ""));
                        break;
                    case MemberRule::AlwaysFalse:
                        *it = false;
                        break;
                }
                at[slot] = &*it;
            }
            if (values) {
                values->push_back(ValuesOfTyped(at.data()));
            }
        }
    }
    Json::Value reply(Json::objectValue);
    reply["total"] = list.size();
    reply["slavecrv"] = std::move(list);
    return reply;
}

}  // namespace CMSServerWidgetFile

Json::Value CMSServerWidget::ReadServerList(const Json::Value &data)
{
    return CMSServerWidgetFile::ReadRecords(data, nullptr);
}

QSharedPointer<const CMSServerWidget::ListRead> CMSServerWidget::ReadList(const Json::Value &data,
                                                                          QSharedPointer<const Json::Value> previous,
                                                                          bool byStatus, const QString &filter)
{
    using namespace CMSServerWidgetFile;
    QSharedPointer<ListRead> read(new ListRead);
    auto kept = QSharedPointer<Json::Value>::create(ReadRecords(data, &read->rows));
    QSet<int> twice;
    read->rowOf.reserve(int(read->rows.size()));
    for (size_t row = 0; row < read->rows.size(); ++row) {
        const int id = read->rows[row].id;
        if (read->rowOf.contains(id)) {
            twice.insert(id);
        } else {
            read->rowOf.insert(id, int(row));
        }
    }
    // Records of one id may differ: their rows take the roles of their own records.
    for (int id : twice) {
        read->rowOf.remove(id);
    }
    read->samePrevious = previous && *previous == *kept;
    read->countsByStatus = byStatus;
    read->countsFilter = filter;
    read->counts = CountCategories((*kept)["slavecrv"], byStatus, filter);
    const Json::Value *records = VTRYJson::FindMember(data, "slavecrv");
    read->listed = records && records->isArray() ? records->size() : 0;
    read->cut = (*kept)["slavecrv"].size() >= unsigned(kMaxServers) && read->listed > unsigned(kMaxServers);
    read->kept = std::move(kept);
    return read;
}

const std::set<std::string> &CMSServerWidget::RecordFields()
{
    return CMSServerWidgetFile::Fields();
}

QVariant CMSServerWidget::PartnerList(const QString &failoverServer)
{
    if (failoverServer.isEmpty()) {
        return QVariant();
    }
    QStringList ids;
    if (failoverServer == QLatin1String("-2")) {
        for (int id : CMSAppUtil::FailoverServerIds()) {
            ids.append(QString::number(id));
        }
    } else {
        ids = failoverServer.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    QVariantList partners;
    for (const QString &text : ids) {
        bool number = false;
        const int id = text.trimmed().toInt(&number);
        if (!number) {
            continue;
        }
        partners.append(CMSAppUtil::PartnerEntry(id));
        if (partners.size() >= kMaxServers) {
            break;
        }
    }
    return partners;
}

QMap<int, QVariant> CMSServerWidget::ItemRoles(const Json::Value &record)
{
    // About 35 members of one record: each found through the index, each text read from the
    // member's own bytes.
    const JsonMemberIndex members(record);
    auto text = [&members](const char *key) { return JsonTextIn(members, key); };
    RowValues v;
    v.id = JsonIn(members, "id", 0);
    v.port = JsonIn(members, "port", 0);
    v.connectType = JsonIn(members, "connectType", 0);
    v.status = JsonIn(members, "status", 0);
    v.statusFlags = JsonIn(members, "status_flags", 0);
    v.maxCam = JsonIn(members, "max_cam_num", 0);
    v.curCam = JsonIn(members, "curr_cam_num", 0);
    v.curDev = JsonIn(members, "curr_dev_num", 0);
    v.maxIo = JsonIn(members, "max_io_num", 0);
    v.curIo = JsonIn(members, "curr_io_num", 0);
    v.volSpace = JsonIn(members, "volSpace", 0);
    v.slaveMode = JsonIn(members, "slave_mode", 0);
    v.failoverStatus = JsonIn(members, "failoverStatus", 0);
    v.failoverReason = JsonIn(members, "failoverReason", 0);
    v.failoverSts = JsonIn(members, "failoverServerSts", 0);
    v.pairId = JsonIn(members, "failover_pair_id", -1);
    v.recover = JsonIn(members, "recoverProgress", -1);
    v.volStatus = JsonIn(members, "volStatus", -1);
    v.pkgStatus = JsonIn(members, "pkgStatus", -1);
    v.locked = JsonIn(members, "cms_locked", false);
    v.masked = JsonIn(members, "cms_masked", false);
    v.syncTime = JsonIn(members, "cms_synctime", false);
    v.enable = JsonIn(members, "enable", false);
    v.https = JsonIn(members, "useHttps", false);
    v.name = text("name");
    v.ip = text("ip");
    v.farlink = text("farlinkId");
    v.serial = text("serial_num");
    v.model = text("crv_model");
    v.crvmVersion = text("crvm_version");
    v.vtryVersion = text("vtry_version");
    v.lmdVersion = text("lmd_version");
    v.hasFailoverServ = !text("failoverServer").isEmpty();
    CMSServerWidgetFile::MakeSortKeys(v);
    return RolesOfRow(v);
}

QMap<int, QVariant> CMSServerWidget::RolesOfRow(const RowValues &values)
{
    return CMSServerWidgetFile::RolesOf(values);
}

std::string CMSServerWidget::StatusEntryOf(const Json::Value &record)
{
    const int status = JsonIn(record, "status", 0);
    if (CMSAppUtil::IsFailoverNormalStatus(JsonIn(record, "failoverStatus", 0))) {
        return "18";
    }
    if (CMSAppUtil::IsOthersServerStatus(status, JsonIn(record, "pkgStatus", -1), JsonIn(record, "volStatus", -1))) {
        return "22";
    }
    switch (status) {
        case 0:
            return "0";
        case 1:
            return "1";
        case 3:
        case 19:
            return "3";
        case 15:
            return "15";
        default:
            return "22";
    }
}

bool CMSServerWidget::IsServNameIpContainsFilter(const QString &name, const QString &ip, const QString &keyword)
{
    return keyword.isEmpty() || name.contains(keyword, Qt::CaseInsensitive) || ip.contains(keyword, Qt::CaseInsensitive);
}

Json::Value CMSServerWidget::CountCategories(const Json::Value &records, bool byStatus, const QString &filter)
{
    using CMSServerWidgetFile::Text;
    Json::Value counts(Json::objectValue);
    if (byStatus) {
        for (const char *key : {"-1", "0", "1", "3", "18", "15", "22"}) {
            counts[key] = 0;
        }
    } else {
        counts["-1"] = 0;
    }
    if (records.isArray()) {
        for (const Json::Value &record : records) {
            // Without a filter every record counts: its name and address are not even read.
            if (!filter.isEmpty() &&
                !IsServNameIpContainsFilter(Text(record, "name"), Text(record, "ip"), filter)) {
                continue;
            }
            counts["-1"] = JsonIn(counts, "-1", 0) + 1;
            const std::string key = byStatus ? StatusEntryOf(record) : JsonIn(record, "crv_model", "");
            counts[key] = JsonIn(counts, key.c_str(), 0) + 1;
        }
    }
    Json::Value result(Json::objectValue);
    result[byStatus ? CMSServerWidgetFile::kStatusCateg : CMSServerWidgetFile::kModelCateg] = std::move(counts);
    return result;
}

namespace CMSServerWidgetFile {

// Calls take(place, record) for each record of the entry params names, in order.
template <class Take>
void ForEachOfEntry(const Json::Value &records, bool byStatus, const Json::Value &params, Take &&take)
{
    const int status = JsonIn(params, "status", 0);
    const std::string model = JsonIn(params, "model", "");
    const std::string statusKey = std::to_string(status);
    if (records.isArray()) {
        Json::ArrayIndex place = 0;
        for (const Json::Value &record : records) {
            const bool in = byStatus ? (status == -1 || CMSServerWidget::StatusEntryOf(record) == statusKey)
                                     : (model == "-1" || JsonIn(record, "crv_model", "") == model);
            if (in) {
                take(place, record);
            }
            ++place;
        }
    }
}

}  // namespace CMSServerWidgetFile

Json::Value CMSServerWidget::RecordsOfEntry(const Json::Value &records, bool byStatus, const Json::Value &params,
                                            const QString &sortText)
{
    Json::Value list(Json::arrayValue);
    CMSServerWidgetFile::ForEachOfEntry(records, byStatus, params,
                                        [&list](Json::ArrayIndex, const Json::Value &record) { list.append(record); });
    Json::Value result(Json::objectValue);
    result["slavecrv"] = std::move(list);
    result["sortInfo"] = sortText.toStdString();
    return result;
}

Json::Value CMSServerWidget::PlacesOfEntry(const Json::Value &records, bool byStatus, const Json::Value &params,
                                           const QString &sortText)
{
    Json::Value list(Json::arrayValue);
    CMSServerWidgetFile::ForEachOfEntry(records, byStatus, params,
                                        [&list](Json::ArrayIndex place, const Json::Value &record) {
                                            Json::Value &row = list.append(Json::Value(Json::objectValue));
                                            row[Json::StaticString("at")] = place;
                                            row[Json::StaticString("id")] = JsonIn(record, "id", 0);
                                        });
    Json::Value result(Json::objectValue);
    result["slavecrv"] = std::move(list);
    result["sortInfo"] = sortText.toStdString();
    return result;
}

bool CMSServerWidget::CompareStatusKey(std::string a, std::string b)
{
    return CMSServerWidgetFile::Rank(a) < CMSServerWidgetFile::Rank(b);
}

bool CMSServerWidget::CompareModelKey(std::string a, std::string b)
{
    return CMSServerWidgetFile::LeadingNumber(a) < CMSServerWidgetFile::LeadingNumber(b);
}

// ---- Loading -------------------------------------------------------------------------------------

void CMSServerWidget::SendLoadWebapi()
{
    // Only the latest load counts: an older reply arriving late would show an older list.
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
    }
    m_reloadTimer->stop();
    Json::Value params(Json::objectValue);
    params["blNeedStatus"] = true;
    params["blGetSortInfo"] = true;
    params["blRuntimeInfo"] = false;
    params["slaveMode"] = 0;
    ++m_loadSeq;
    m_reading = false;
    QSharedPointer<BorvWebApiCallback> callback(new CMSServerWidgetFile::SharedReplyCallback(
        this, [this](bool success, QSharedPointer<Json::Value> data, QSharedPointer<Destructible> owner) {
            const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
            if (!holder || holder->GetId() != m_loadSeq) {
                return;
            }
            m_loadReqId = 0;
            m_loadCut = ListReplyCut::OfDelivering(success);
            if (success && data) {
                ReadOffThread(data, m_loadSeq);
            } else {
                static const Json::Value kNull;
                LoadCallback(success, data ? *data : kNull, kNull, owner);
            }
        }));
    m_loadReqId = SendWebApi(QString::fromLatin1(CMSServerWidgetFile::kApi), QStringLiteral("Load"), 1, 0, params,
                             QSharedPointer<Destructible>(new IdHolder(m_loadSeq)), callback, nullptr,
                             BorvWebApi::REDIRECT_NONE, false, false);
}

void CMSServerWidget::SlotReloadData()
{
    // A question is open: the reload would rebuild the rows behind it.
    if (m_holdCount > 0) {
        m_reloadDue = true;
        return;
    }
    SendLoadWebapi();
}

void CMSServerWidget::LoadCallback(bool success, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible> owner)
{
    const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
    if (!holder || holder->GetId() != m_loadSeq) {
        return;
    }
    m_loadReqId = 0;
    ShowLoadReply(success, data);
}

void CMSServerWidget::ReadLoadReply(QSharedPointer<const Json::Value> data)
{
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
        m_loadReqId = 0;
    }
    ++m_loadSeq;
    ReadOffThread(std::move(data), m_loadSeq);
}

void CMSServerWidget::ReadOffThread(QSharedPointer<const Json::Value> data, int seq)
{
    // The reply is the web API's own, read by nobody else once handed over: the pool thread
    // reads it and what it makes, the GUI thread only what is handed back. The list, its model
    // and widgets stay the GUI thread's.
    m_reading = true;
    QPointer<CMSServerWidget> list(this);
    QSharedPointer<const Json::Value> previous = m_kept;
    const int keptGen = m_keptGen;
    const bool byStatus = IsByStatus();
    const QString filter = m_filter;
    QThreadPool::globalInstance()->start([list, seq, data, previous, keptGen, byStatus, filter]() mutable {
        QSharedPointer<const ListRead> read = ReadList(*data, previous, byStatus, filter);
        // The reply's tree and the records before are let go of here, not on the GUI thread.
        data.reset();
        previous.reset();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [list, seq, read, keptGen] {
                // A newer load, or the list gone: the read is stale.
                if (!list || list->m_loadSeq != seq || !list->m_reading) {
                    return;
                }
                list->m_reading = false;
                list->ShowListRead(read, keptGen);
            },
            Qt::QueuedConnection);
    });
}

void CMSServerWidget::ApplyLoadReply(bool success, const Json::Value &data)
{
    // It replaces whatever load is under way.
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
        m_loadReqId = 0;
    }
    ++m_loadSeq;
    m_reading = false;
    ShowLoadReply(success, data);
}

void CMSServerWidget::ShowLoadReply(bool success, const Json::Value &data)
{
    if (!success && m_loadCut.GetState() == ListReplyCut::Refused) {
        // More servers than the client reads: the list shows none of those it showed before, and
        // says why.
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Server list refused as too large");
        ShowListRead(ReadList(Json::Value(Json::objectValue), m_kept, IsByStatus(), m_filter), m_keptGen);
        return;
    }
    if (!success) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to load server");
        m_cutNote->Show(ListReplyCut(), 0);
        m_loadCut = ListReplyCut();
        m_loadFailed = true;
        UpdateEmptyStyle();
        emit SigUnmaskAll();
        m_reloadTimer->start(kReloadMs);
        return;
    }
    ShowListRead(ReadList(data, m_kept, IsByStatus(), m_filter), m_keptGen);
}

void CMSServerWidget::ShowListRead(QSharedPointer<const ListRead> read, int keptGen)
{
    m_loadFailed = false;
    const size_t shown = (*read->kept)["slavecrv"].size();
    m_cutNote->Show(m_loadCut.KeptOf(read->listed, read->cut ? shown : read->listed), int(shown));
    m_loadCut = ListReplyCut();
    // The kept records changed meanwhile (a row marked busy): compare with them as they are now.
    const bool same = keptGen == m_keptGen ? read->samePrevious : *read->kept == *m_kept;
    m_read = read;
    if (!same) {
        m_kept = read->kept;
        ++m_keptGen;
        emit SigRecServDataChanged(m_kept);
    }
    const Json::Value entry = m_category->GetCurrentEntry();
    const QString first = m_firstEntry;
    m_firstEntry.clear();
    if (!entry.isNull() && first.isEmpty()) {
        m_category->SetPreSelectedEntryId(QString::fromStdString(JsonIn(entry, "entry", "-1")));
    }
    m_category->Load(false, false);
    if (!first.isEmpty()) {
        // An entry asked for before the first load ("Failed Over" when the window opens).
        m_category->ManualSelectEntry(first);
    }
    m_categReady = true;
    emit SigCategDataReady();
    // A load the frame did not show (no records to hand over) still ends the cycle's wait.
    if (!m_reloadTimer->isActive()) {
        UpdateEmptyStyle();
        m_reloadTimer->start(kReloadMs);
    }
}

bool CMSServerWidget::IsByStatus() const
{
    return m_entries.value("status")->isChecked();
}

void CMSServerWidget::LoadLocalDataCategory(const Json::Value &params)
{
    // The counts the read made, when they are of this view (m_read is of the kept records).
    const bool counted = m_read && m_read->countsByStatus == IsByStatus() &&
                         m_read->countsFilter == m_filter;
    emit SigLocalDataCategoryReady(
        JsonValuePtr(new Json::Value(counted ? m_read->counts
                                             : CountCategories((*m_kept)["slavecrv"], IsByStatus(), m_filter))),
        JsonValuePtr(new Json::Value(params)));
}

void CMSServerWidget::LoadLocalDataRecord(const Json::Value &params)
{
    emit SigLocalDataRecordReady(
        JsonValuePtr(new Json::Value(PlacesOfEntry((*m_kept)["slavecrv"], IsByStatus(), params, m_sortInfo.GetString()))),
        JsonValuePtr(new Json::Value(params)));
}

BorvWebApiStoreCallback *CMSServerWidget::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &CMSServerWidget::SlotLoadCallback);
    return callback;
}

Json::Value CMSServerWidget::GetFilterParams(const Json::Value &entry)
{
    const std::string categ = JsonIn(entry, "category", "");
    const std::string key = JsonIn(entry, "entry", "-1");
    Json::Value params(Json::objectValue);
    if (categ == CMSServerWidgetFile::kStatusCateg) {
        params["status"] = QString::fromStdString(key).toInt();
    } else if (categ == CMSServerWidgetFile::kModelCateg) {
        params["model"] = key;
    }
    params["sortInfo"] = m_sortInfo.GetString().toStdString();
    return params;
}

Json::Value CMSServerWidget::GetJsonCategRule()
{
    using CMSServerWidgetFile::Parse;
    if (IsByStatus()) {
        return Parse(R"({"type":"object","required":{"recServ":{"type":"object","-1":"int","0":"int","1":"int",
            "3":"int","18":"int","15":"int","22":"int"}}})");
    }
    return Parse(R"({"type":"object","required":{"model":{"type":"object","-1":"int"}}})");
}

Json::Value CMSServerWidget::CreateEmptyCateg()
{
    return CMSServerWidgetFile::Parse(R"({"status":{"-1":0},"model":{"-1":0},"total":0})");
}

BorvCategoryDelegate::CompareFn CMSServerWidget::GetCompareFunc()
{
    return IsByStatus() ? &CMSServerWidget::CompareStatusKey : &CMSServerWidget::CompareModelKey;
}

void CMSServerWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
    emit SigMaskAll();
}

void CMSServerWidget::SlotLoadCallback(const RecordPtrList &, bool)
{
}

bool CMSServerWidget::SetItemData(QStandardItem *item, const Json::Value &record, bool isNew)
{
    const int id = JsonIn(record, "id", 0);
    // The values the read made on the pool thread, when it has them for this record.
    const RowValues *values = nullptr;
    if (m_read) {
        const auto found = m_read->rowOf.constFind(id);
        if (found != m_read->rowOf.constEnd()) {
            values = &m_read->rows[size_t(found.value())];
        }
    }
    bool changed = false;
    // New rows are not in the model yet; rows updated in place are while the model's signals are
    // held (SlotLoad tells the views once): each role is set alone, only when it changed.
    const auto set = [item, isNew, &changed](int role, const QVariant &value) {
        // A new row takes every role, even one whose value compares equal to none.
        if (isNew || item->data(role) != value) {
            item->setData(value, role);
            changed = true;
        }
    };
    if (values) {
        CMSServerWidgetFile::ForEachRole(*values, set);
    } else {
        // ItemRoles's own reading of the record.
        const QMap<int, QVariant> roles = ItemRoles(record);
        for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
            set(it.key(), it.value());
        }
    }
    const QVariant partners = PartnerList(CMSServerWidgetFile::Text(record, "failoverServer"));
    set(CMS_ROLE_FAILOVER_SERV_CNT, partners.toList().size());
    if (partners.isValid()) {
        set(CMS_ROLE_FAILOVER_SERV_LIST, partners);
    } else if (!isNew && item->data(CMS_ROLE_FAILOVER_SERV_LIST).isValid()) {
        item->setData(QVariant(), CMS_ROLE_FAILOVER_SERV_LIST);
        changed = true;
    }
    if (isNew) {
        item->setData(false, CMS_ROLE_EXPANDED);
        item->setData(1, CMS_ROLE_EXP_LIST_PAGE);
    }
    m_items.insert(id, item);
    return changed;
}

void CMSServerWidget::SetListRead(QSharedPointer<const ListRead> read)
{
    m_kept = read ? read->kept : QSharedPointer<const Json::Value>(new Json::Value);
    m_read = std::move(read);
    ++m_keptGen;
}

const Json::Value &CMSServerWidget::KeptRecord(const Json::Value &row) const
{
    // A row of PlacesOfEntry names its record among the kept ones; any other row is the record.
    const Json::Value *place = VTRYJson::FindMember(row, "at");
    if (place && place->isUInt()) {
        const Json::Value &at = *place;
        const Json::Value &records = (*m_kept)["slavecrv"];
        if (records.isArray() && at.asUInt() < records.size()) {
            const Json::Value &record = records[Json::ArrayIndex(at.asUInt())];
            if (JsonIn(record, "id", 0) == JsonIn(row, "id", 0)) {
                return record;
            }
        }
    }
    return row;
}

void CMSServerWidget::SlotLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records)
{
    bool inPlace = Records.size() == m_model->rowCount();
    if (inPlace) {
        int first = m_model->rowCount();
        int last = -1;
        {
            // One change signal for the rows changed, not one for each row (or role).
            const QSignalBlocker hold(m_model);
            for (const QSharedPointer<Record> &row : Records) {
                const Json::Value &record = KeptRecord(row->data);
                QStandardItem *item = m_items.value(JsonIn(record, "id", 0));
                if (!item) {
                    inPlace = false;
                    break;
                }
                if (SetItemData(item, record, false)) {
                    first = qMin(first, item->row());
                    last = qMax(last, item->row());
                }
            }
        }
        if (last >= 0) {
            emit m_model->dataChanged(m_model->index(first, 0), m_model->index(last, 0));
        }
    }
    bool busy = false;
    if (!inPlace) {
        m_model->removeRows(0, m_model->rowCount());
        m_items.clear();
        QList<QStandardItem *> items;
        for (const QSharedPointer<Record> &row : Records) {
            const Json::Value &record = KeptRecord(row->data);
            auto *item = new QStandardItem;
            item->setEditable(false);
            SetItemData(item, record, true);
            busy = busy || JsonIn(record, "status_flags", 0) > 0;
            items.append(item);
        }
        m_model->setColumnCount(1);
        if (!items.isEmpty()) {
            m_model->invisibleRootItem()->appendRows(items);
        }
    }
    m_lastInPlace = inPlace;
    // The local records carry the list's own sort setting; a response without it keeps the setting.
    if (pStore && JsonIn(pStore->GetWebResponse(), "sortInfo", "") != std::string()) {
        m_sortInfo.Parse(QString::fromStdString(JsonIn(pStore->GetWebResponse(), "sortInfo", "")));
    }
    for (const char *name : {"name", "ip", "id", "version"}) {
        m_entries[name]->setChecked(BorvSortInfo(QString::fromLatin1(name) + QStringLiteral(",asc")).GetRole() ==
                                    m_sortInfo.GetRole());
    }
    m_entries["asc"]->setChecked(m_sortInfo.GetOrder() == Qt::AscendingOrder);
    m_entries["desc"]->setChecked(m_sortInfo.GetOrder() == Qt::DescendingOrder);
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
    m_reloadTimer->start(!inPlace && busy ? kBusyReloadMs : kReloadMs);
    emit SigUnmaskAll();
}

// ---- Views, sorting, filtering -------------------------------------------------------------------

void CMSServerWidget::UpdateEmptyStyle()
{
    if (m_loadFailed) {
        m_stack->setCurrentWidget(m_failedHint);
        return;
    }
    // A refused list's note says why it shows no server: neither the invitation to add servers nor
    // the empty list's hint stands beside it.
    const bool refused = m_cutNote->GetCut().GetState() == ListReplyCut::Refused;
    if (JsonIn(*m_kept, "total", 0) > 0 || refused) {
        m_stack->setCurrentWidget(m_category);
        m_page->ShowEmptyStyle(!refused && m_category->GetCurrentEntryCount() == 0);
        m_page->UpdatePageCount(m_proxy->rowCount());
    } else {
        m_stack->setCurrentWidget(m_emptyHint);
    }
}

QString CMSServerWidget::GetShownPage() const
{
    QWidget *shown = m_stack->currentWidget();
    return shown == m_failedHint ? QStringLiteral("failed")
           : shown == m_emptyHint ? QStringLiteral("empty")
                                  : QStringLiteral("list");
}

QString CMSServerWidget::GetEmptyHintText() const
{
    return m_isAdmin ? StrTable::LoadStr(StrTable::cms_empty_hint) : StrTable::LoadStr(StrTable::vtry_privilege_no_camera_found);
}

void CMSServerWidget::SetCurrentCateg(const QString &categ)
{
    m_entries["status"]->setChecked(categ == QLatin1String(CMSServerWidgetFile::kStatusCateg));
    m_entries["model"]->setChecked(categ == QLatin1String(CMSServerWidgetFile::kModelCateg));
    if (categ != m_category->GetCurrentCateg()) {
        m_category->SetCurrentCateg(categ);
        if (m_categReady) {
            m_category->Load(false, false);
        }
    }
}

void CMSServerWidget::SetSortRole(int role)
{
    for (const char *name : {"name", "ip", "id", "version"}) {
        m_entries[name]->setChecked(BorvSortInfo(QString::fromLatin1(name) + QStringLiteral(",asc")).GetRole() == role);
    }
    if (role == m_sortInfo.GetRole()) {
        return;
    }
    m_sortInfo = BorvSortInfo(role, m_sortInfo.GetOrder());
    SlotRefresh();
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        info->SetSortInfo(0, CMSServerWidgetFile::kSortModule, m_sortInfo);
    }
}

void CMSServerWidget::SetSortOrder(Qt::SortOrder order)
{
    m_entries["asc"]->setChecked(order == Qt::AscendingOrder);
    m_entries["desc"]->setChecked(order == Qt::DescendingOrder);
    if (order == m_sortInfo.GetOrder()) {
        return;
    }
    m_sortInfo = BorvSortInfo(m_sortInfo.GetRole(), order);
    SlotRefresh();
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        info->SetSortInfo(0, CMSServerWidgetFile::kSortModule, m_sortInfo);
    }
}

void CMSServerWidget::SlotRefresh()
{
    if (isVisible() && m_categReady) {
        m_category->Refresh();
    }
}

void CMSServerWidget::SlotFilterKeyword(const QString &strKeyword)
{
    m_filter = strKeyword;
    m_proxy->SetFilterText(strKeyword);
    Json::Value params(Json::objectValue);
    params["blOnlyUpdateCount"] = true;
    m_category->SetPreSelectedEntryId(
        QString::fromStdString(JsonIn(m_category->GetCurrentEntry(), "entry", "-1")));
    LoadLocalDataCategory(params);
    UpdateEmptyStyle();
    SlotUpdateBtnStatus();
}

void CMSServerWidget::SlotToggleExpList(QModelIndex Index)
{
    if (!Index.isValid()) {
        return;
    }
    m_proxy->setData(Index, !Index.data(CMS_ROLE_EXPANDED).toBool(), CMS_ROLE_EXPANDED);
    m_listView->RelayoutItem();
}


void CMSServerWidget::SelectServ(int id)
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

void CMSServerWidget::SelectFailoverCateg()
{
    SetCurrentCateg(QString::fromLatin1(CMSServerWidgetFile::kStatusCateg));
    if (m_categReady) {
        m_category->ManualSelectEntry(QStringLiteral("18"));
    } else {
        m_firstEntry = QStringLiteral("18");
    }
}

void CMSServerWidget::LaunchCustom(const Json::Value &shortcut)
{
    if (!m_launcher) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_WARNING, "No shortcut launcher for the server list");
        return;
    }
    if (m_categReady) {
        m_launcher(shortcut);
        return;
    }
    const bool waiting = !m_pendingLaunch.isNull();
    m_pendingLaunch = shortcut;
    if (waiting) {
        return;
    }
    auto connection = QSharedPointer<QMetaObject::Connection>::create();
    *connection = connect(this, &CMSServerWidget::SigCategDataReady, this, [this, connection] {
        disconnect(*connection);
        const Json::Value launch = m_pendingLaunch;
        m_pendingLaunch = Json::Value();
        if (m_launcher) {
            m_launcher(launch);
        }
    });
}

// ---- Actions -------------------------------------------------------------------------------------

QList<QModelIndex> CMSServerWidget::SelectedIndexes() const
{
    return m_listView->selectionModel() ? m_listView->selectionModel()->selectedIndexes() : QList<QModelIndex>();
}

QList<int> CMSServerWidget::SelectedIds() const
{
    QList<int> ids;
    for (const QModelIndex &index : SelectedIndexes()) {
        ids.append(index.data(CMS_ROLE_ID).toInt());
    }
    return ids;
}

void CMSServerWidget::SlotUpdateBtnStatus()
{
    const auto busy = [](const QModelIndex &index) { return CMSAppUtil::IsTransientSts(index); };
    const auto online = [](const QModelIndex &index) { return IsCrvOnlineSts(index.data(CMS_ROLE_STATUS).toInt()); };
    const auto enabled = [](const QModelIndex &index) { return index.data(CMS_ROLE_ENABLE).toBool(); };
    const auto locked = [](const QModelIndex &index) { return index.data(CMS_ROLE_LOCKED).toBool(); };
    bool someUsable = false;
    for (int row = 0; row < m_proxy->rowCount() && !someUsable; ++row) {
        const QModelIndex index = m_proxy->index(row, 0);
        someUsable = enabled(index) && !busy(index) && online(index);
    }
    const QList<QModelIndex> selected = SelectedIndexes();
    bool canEnable = false;
    bool canDisable = false;
    bool canLock = false;
    bool canUnlock = false;
    for (const QModelIndex &index : selected) {
        if (busy(index)) {
            continue;
        }
        canEnable = canEnable || !enabled(index);
        canDisable = canDisable || enabled(index);
        canLock = canLock || (enabled(index) && online(index) && !locked(index));
        canUnlock = canUnlock || (enabled(index) && online(index) && locked(index));
    }
    bool canStart = false;
    bool canStop = false;
    const bool single = selected.size() == 1 && !busy(selected.first());
    if (single) {
        const QModelIndex index = selected.first();
        canStart = !CMSAppUtil::IsFailoverNormalStatus(index.data(CMS_ROLE_FAILOVER_STATUS).toInt());
        canStop = index.data(CMS_ROLE_FAILOVER_REASON).toInt() == FAILOVER_REASON_MANUAL ||
                  index.data(CMS_ROLE_FAILOVER_STATUS).toInt() == FAILOVER_STS_MANUAL;
    }
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    const bool failover = apps && apps->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER);
    const auto set = [this](const char *name, bool on) {
        if (QWidget *button = m_actions.value(QString::fromLatin1(name))) {
            button->setEnabled(on);
        }
    };
    set("lock", someUsable);
    set("unlock", someUsable);
    for (const char *always : {"lockBtn", "lockAll", "unlockAll", "add", "addServer", "addBatch"}) {
        set(always, true);
    }
    set("delete", !selected.isEmpty());
    set("enableBtn", !selected.isEmpty() && (canEnable || canDisable));
    set("edit", single);
    set("startFailover", canStart && failover);
    set("stopFailover", canStop && failover);
    set("advanced", (canStart || canStop) && failover);
    set("enable", canEnable);
    set("disable", canDisable);
    set("lockSelected", canLock);
    set("unlockSelected", canUnlock);
    m_viewMenu->setEnabled(m_proxy->rowCount() > 0);
    m_filterBar->setEnabled(JsonIn(*m_kept, "total", 0) > 0);
    UpdateCategPageTab();
}

void CMSServerWidget::UpdateCategPageTab()
{
    if (m_appPanel) {
        m_appPanel->Update(SelectedIndexes());
    }
}

void CMSServerWidget::SlotAddServer()
{
    emit SigAddServer();
}

void CMSServerWidget::SlotAddBatch()
{
    emit SigAddBatch();
}

void CMSServerWidget::SlotEdit()
{
    const QList<QModelIndex> selected = SelectedIndexes();
    if (selected.isEmpty() || CMSAppUtil::IsTransientSts(selected.first())) {
        return;
    }
    emit SigEditServer(selected.first().data(CMS_ROLE_ID).toInt(), selected.first().data(CMS_ROLE_NAME).toString());
}

bool CMSServerWidget::CheckCrvCompatible(const QString &method, const QList<QModelIndex> &rows)
{
    if (method == QLatin1String("Delete") || method == QLatin1String("Enable")) {
        return true;
    }
    for (const QModelIndex &index : rows) {
        if (index.data(CMS_ROLE_STATUS).toInt() == CMS_CRV_STATUS_INCOMPATIBLE) {
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_centralized_upgrade_required),
                                      ICON_TYPE_NONE, MSG_BTNS_OK);
            return false;
        }
    }
    return true;
}

void CMSServerWidget::SendCmsWebApi(const QString &method, const QList<int> &ids, int busyBit)
{
    const bool all = method == QLatin1String("LockAll") || method == QLatin1String("UnlockAll");
    QList<QModelIndex> rows;
    if (all) {
        for (int row = 0; row < m_proxy->rowCount(); ++row) {
            rows.append(m_proxy->index(row, 0));
        }
    } else {
        for (int id : ids) {
            if (QStandardItem *item = m_items.value(id)) {
                rows.append(item->index());
            }
        }
    }
    if (!all && ids.isEmpty()) {
        return;
    }
    if (!CheckCrvCompatible(method, rows)) {
        return;
    }
    Json::Value params(Json::objectValue);
    if (!all) {
        QStringList texts;
        for (int id : ids) {
            texts.append(QString::number(id));
        }
        params["slavecrvlist"] = texts.join(QLatin1Char(',')).toStdString();
    }
    for (const QModelIndex &index : rows) {
        const int flags = index.data(CMS_ROLE_STATUS_FLAGS).toInt();
        const_cast<QAbstractItemModel *>(index.model())->setData(index, flags | busyBit, CMS_ROLE_STATUS_FLAGS);
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSServerWidget>(this, &CMSServerWidget::CmsWebApiCallback));
    SendWebApi(QString::fromLatin1(CMSServerWidgetFile::kApi), method, 1, 0, params, callback);
    SlotUpdateBtnStatus();
}

void CMSServerWidget::CmsWebApiCallback(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    emit SigWebapiBack();
    if (success) {
        SendLoadWebapi();
        return;
    }
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to update status [%d]", GetErrorCodeInt(data));
}

void CMSServerWidget::HoldReload(QWidget *window, bool closeOnBack)
{
    ++m_holdCount;
    connect(window, &QObject::destroyed, this, &CMSServerWidget::ReleaseReload);
    if (closeOnBack) {
        connect(this, &CMSServerWidget::SigWebapiBack, window, &QWidget::close);
    }
    emit SigQuestionOpened(window);
}

void CMSServerWidget::ReleaseReload()
{
    if (m_holdCount > 0 && --m_holdCount == 0 && m_reloadDue) {
        m_reloadDue = false;
        SendLoadWebapi();
    }
}

void CMSServerWidget::AskThenAct(const QString &method, int busyBit)
{
    const QList<int> ids = SelectedIds();
    if (ids.isEmpty()) {
        return;
    }
    const bool del = method == QLatin1String("Delete");
    const QString title = StrTable::LoadStr(del ? StrTable::cms_delete_server : StrTable::cms_disable_server);
    if (CMSAppUtil::IsSelectedHasFailovering(SelectedIndexes())) {
        auto *box = new BorvSingleChkMsgBox(title, StrTable::LoadStr(StrTable::cms_confirm_leave_failover),
                                            StrTable::LoadStr(StrTable::cms_confirm_leave_failover_chk),
                                            BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
        connect(box, &BorvSingleChkMsgBox::SigConfirm, this,
                [this, method, ids, busyBit] { SendCmsWebApi(method, ids, busyBit); });
        HoldReload(box, true);
        OpenModalWin(this, box);
        return;
    }
    // The checks may answer later: the reload waits with them.
    ++m_holdCount;
    QPointer<CMSServerWidget> self(this);
    CMSAppUtil::QuerySelectedServMigrating(this, ids, [self, method, ids, busyBit](bool migrating) {
        if (!self) {
            return;
        }
        if (migrating) {
            self->AskInMiddleOf(method, busyBit, ids, StrTable::LoadStr(StrTable::cms_migration));
            self->ReleaseReload();
            return;
        }
        CMSAppUtil::QuerySelectedServExporting(ids, [self, method, ids, busyBit](bool exporting) {
            if (!self) {
                return;
            }
            if (exporting) {
                self->AskInMiddleOf(method, busyBit, ids,
                                    StrTable::LoadStr(StrTable::event_achieving_export_status_exporting));
            } else if (method == QLatin1String("Delete")) {
                self->AskInMiddleOf(method, busyBit, ids, QString());
            } else {
                self->SendCmsWebApi(method, ids, busyBit);
            }
            self->ReleaseReload();
        });
    });
}

void CMSServerWidget::AskInMiddleOf(const QString &method, int busyBit, const QList<int> &ids, const QString &work)
{
    const QString text = work.isEmpty()
                             ? StrTable::LoadStr(StrTable::cms_delete_server_confirm)
                             : StrTable::LoadStr(StrTable::cms_in_middle_of).replace(QStringLiteral("{0}"), work);
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (!box) {
        return;
    }
    connect(box, &BorvMsgWidget::SigYesClicked, this,
            [this, method, ids, busyBit] { SendCmsWebApi(method, ids, busyBit); });
    HoldReload(box, false);
}

void CMSServerWidget::SlotDelete()
{
    AskThenAct(QStringLiteral("Delete"), CMS_FLAG_DELETING);
}

void CMSServerWidget::SlotDisable()
{
    AskThenAct(QStringLiteral("Disable"), CMS_FLAG_DISABLING);
}

void CMSServerWidget::SlotEnable()
{
    SendCmsWebApi(QStringLiteral("Enable"), SelectedIds(), CMS_FLAG_ENABLING);
}

void CMSServerWidget::SlotLockSelected()
{
    SendCmsWebApi(QStringLiteral("Lock"), SelectedIds(), CMS_FLAG_LOCKING);
}

void CMSServerWidget::SlotLockAll()
{
    SendCmsWebApi(QStringLiteral("LockAll"), {}, CMS_FLAG_LOCKING);
}

void CMSServerWidget::SlotUnlockSelected()
{
    SendCmsWebApi(QStringLiteral("Unlock"), SelectedIds(), CMS_FLAG_UNLOCKING);
}

void CMSServerWidget::SlotUnlockAll()
{
    SendCmsWebApi(QStringLiteral("UnlockAll"), {}, CMS_FLAG_UNLOCKING);
}

void CMSServerWidget::SendFailoverWebApi(const QString &method, int crvId)
{
    Json::Value params(Json::objectValue);
    params["CrvId"] = crvId;
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSServerWidget>(this, &CMSServerWidget::FailoverWebApiBack));
    SendWebApi(QStringLiteral("BORV.Vantory.CMS.Failover"), method, 1, 0, params, callback);
    if (QStandardItem *item = m_items.value(crvId)) {
        item->setData(int(CMS_FLAG_CONFIGURING), CMS_ROLE_STATUS_FLAGS);
    }
    if (m_kept->isObject() && m_kept->isMember("slavecrv") && (*m_kept)["slavecrv"].isArray()) {
        // The kept records are shared with reads under way: the marked ones are a copy.
        auto marked = QSharedPointer<Json::Value>::create(*m_kept);
        for (Json::Value &record : (*marked)["slavecrv"]) {
            if (JsonIn(record, "id", -1) == crvId) {
                record["status_flags"] = int(CMS_FLAG_CONFIGURING);
            }
        }
        m_kept = marked;
        ++m_keptGen;
        // The read's roles and counts are of the records before.
        m_read.reset();
    }
    SlotUpdateBtnStatus();
}

void CMSServerWidget::FailoverWebApiBack(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    emit SigWebapiBack();
    if (success) {
        return;
    }
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failover call refused [%d]", GetErrorCodeInt(data));
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(GetErrorCode(data))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
    SendLoadWebapi();
}

void CMSServerWidget::SlotStartFailover()
{
    const QList<int> ids = SelectedIds();
    if (ids.isEmpty()) {
        return;
    }
    // The cameras of the server move to a failover server: asked like the other moves.
    const int id = ids.first();
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::cms_manual_failover_confirm),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (!box) {
        return;
    }
    connect(box, &BorvMsgWidget::SigYesClicked, this,
            [this, id] { SendFailoverWebApi(QStringLiteral("ManualFailover"), id); });
    HoldReload(box, false);
}

void CMSServerWidget::SlotStopFailover()
{
    const QList<QModelIndex> selected = SelectedIndexes();
    if (selected.size() != 1) {
        return;
    }
    const QModelIndex index = selected.first();
    const int id = index.data(CMS_ROLE_ID).toInt();
    if (index.data(CMS_ROLE_STATUS).toInt() != CMS_CRV_STATUS_DISCONNECTED) {
        auto *box = new BorvSingleChkMsgBox(StrTable::LoadStr(StrTable::cms_stop_failover),
                                            StrTable::LoadStr(StrTable::cms_stop_failover_msg),
                                            StrTable::LoadStr(StrTable::cms_ack_irreversible),
                                            BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
        QPointer<BorvSingleChkMsgBox> guard(box);
        connect(box, &BorvSingleChkMsgBox::SigConfirm, this, [this, id, guard] {
            SendFailoverWebApi(QStringLiteral("ManualRestore"), id);
            if (guard) {
                guard->close();
            }
        });
        HoldReload(box, false);
        OpenModalWin(this, box);
        return;
    }
    const int pkg = index.data(CMS_ROLE_PKG_STATUS).toInt();
    const StrTable::StringID message = CMSAppUtil::IsPkgDisabled(pkg)      ? StrTable::cms_stop_pkg_stopped
                                       : CMSAppUtil::IsPkgUpgrating(pkg)   ? StrTable::cms_stop_pkg_updating
                                       : CMSAppUtil::IsPkgUninstalled(pkg) ? StrTable::cms_stop_pkg_uninstalled
                                                                           : StrTable::cms_stop_disconnected;
    auto *box = new BorvSingleChkMsgBox(StrTable::LoadStr(StrTable::cms_stop_manual_failover),
                                        StrTable::LoadStr(message),
                                        StrTable::LoadStr(StrTable::cms_confirm_leave_failover_chk),
                                        BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
    connect(box, &BorvSingleChkMsgBox::SigConfirm, this,
            [this, id] { SendFailoverWebApi(QStringLiteral("ManualRestore"), id); });
    HoldReload(box, true);
    OpenModalWin(this, box);
}

void CMSServerWidget::SlotStopFailoverByLink(int CrvId)
{
    // The link names its own row's server: that one stops, whatever is selected.
    auto *box = new BorvSingleChkMsgBox(StrTable::LoadStr(StrTable::cms_stop_failover),
                                        StrTable::LoadStr(StrTable::cms_stop_failover_msg),
                                        StrTable::LoadStr(StrTable::cms_ack_irreversible),
                                        BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
    connect(box, &BorvSingleChkMsgBox::SigConfirm, this,
            [this, CrvId] { SendFailoverWebApi(QStringLiteral("ManualRestore"), CrvId); });
    HoldReload(box, true);
    OpenModalWin(this, box);
}
