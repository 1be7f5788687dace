/*
 * Holds the loaded I/O modules and shows those that pass the text filter and belong to the chosen
 * category entry. A load runs from LoadLocalDataCategory through the "Enum" reply to ApplyLoaded,
 * PlanRows and SlotFillStep, which bring the source model up to date in steps. SlotUpdateFilter
 * then gives the counts to the category frame, and LoadLocalDataRecord or UpdateModel decides
 * which ids the proxy lets through. m_keys and m_index follow the positions in m_all, and
 * m_filteredIdx refers to the same positions, so a change of m_all must renew them. Pushes merge
 * into the same list.
 */
#include "apps/iomodule/IOModuleListWidget.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTimer>
#include <QCoreApplication>
#include <QThreadPool>

#include <memory>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>

#include "apps/iomodule/IOModuleAddWizard.h"
#include "apps/iomodule/IOModuleEditor.h"
#include "apps/iomodule/IOModuleEntryProxy.h"
#include "apps/iomodule/IOModuleGlobalInfo.h"
#include "apps/iomodule/IOModuleListDelegate.h"
#include "apps/iomodule/IOModuleReader.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "store/GblStoreUtils.h"
#include "store/PrivUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiInfo.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/label/BorvIconType.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace IOModuleListWidgetFile {

const char *const kApi = "BORV.Vantory.IOModule";
const char *const kAddLink = "#IO_MODULE_LIST_ADD";

// Makes a tick row whose click calls a slot of the list through a member pointer. The receiver is
// the context of the connection, so the lambda, which holds a bare list pointer, is no longer
// called once the receiver is destroyed.
BorvTickButton *Entry(QObject *receiver, void (IOModuleListWidget::*slot)(), IOModuleListWidget *list)
{
    auto *entry = new BorvTickButton(QString());
    QObject::connect(entry, &QAbstractButton::clicked, receiver, [list, slot] { (list->*slot)(); });
    return entry;
}

// CompareStatus and CompareBrand give the two rules the plain function form, with strings by
// value, that GetCompareFunc hands to the category frame.
bool CompareStatus(std::string a, std::string b)
{
    return IOModuleRules::CategoryCompareStatus(std::move(a), std::move(b));
}

bool CompareBrand(std::string a, std::string b)
{
    return IOModuleRules::CategoryCompareBrand(std::move(a), std::move(b));
}

// The records of an "Enum" reply as the parse thread read them, taken whole by the list that
// the reply is delivered to (the pointer is not const: the list swaps the records out).
class EnumRead : public WebApiPrepared
{
public:
    // The records of a list (an empty list for anything else), read in place with their keys.
    explicit EnumRead(Json::Value list) : modules(std::make_shared<Json::Value>(std::move(list)))
    {
        // The keys are made in the same pass as the records and in their order, so ApplyLoaded can
        // take keys.at(i) as the keys of record i without reading the records again.
        keys = std::make_shared<QVector<IOModuleRules::Keys>>(IOModuleRules::TakeModulesWithKeys(*modules));
    }
    // Both members are shared pointers to data that can be changed, so the receiver can swap the
    // contents out even though it holds the EnumRead through a pointer to const. After that the
    // object is empty and must not be read a second time.
    std::shared_ptr<Json::Value> modules;
    std::shared_ptr<QVector<IOModuleRules::Keys>> keys;
};

// The "Enum" callback: the reply is read where it was parsed, its records taken out of it, so
// the GUI thread neither copies, reads nor frees a large reply.
class EnumCallback : public BorvWebApiCallbackAdapter<IOModuleListWidget>
{
public:
    using BorvWebApiCallbackAdapter<IOModuleListWidget>::BorvWebApiCallbackAdapter;
    // Runs before LoadIOModuleListCallback and leaves it an EnumRead. A reply that is no object
    // gets none, and the callback then falls back to ApplyEnumReply. An object without "modules"
    // gives an empty list, which counts as a load of no modules.
    void Prepare(WebApiInfo &info) override
    {
        const QSharedPointer<Json::Value> data = info.GetReplyJson();
        if (!data || !data->isObject()) {
            return;
        }
        // The records are read where they were parsed, in place: none is copied or freed.
        Json::Value modules(Json::arrayValue);
        data->removeMember("modules", &modules);
        info.SetPrepared(std::make_shared<EnumRead>(std::move(modules)));
    }
};

QThreadPool *Reader()
{
    // Apart from the global pool, whose threads player starts may hold for seconds.
    static QThreadPool *pool = [] {
        // One thread means that reads run one after the other in the order they were started. The
        // pool is a child of the application object, not of a list, so several lists share it and
        // it outlives each of them.
        auto *p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(1);
        return p;
    }();
    return pool;
}

}  // namespace IOModuleListWidgetFile

// The order of the Init calls matters: the list's context menu refers to the bar's buttons, the
// category needs the store, and the page needs both the category and the list view. The global
// info takes the model made in InitList. No module is requested here; that waits for the first
// show.
IOModuleListWidget::IOModuleListWidget(QWidget *parent) : QWidget(parent)
{
    m_canAdd = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_ADD_DEL_IOMODULE);
    InitButtonBar();
    InitStore();
    InitCategory();
    InitList();
    InitCategoryPage();
    InitEmptyHint();

    // With no module at all the hint takes the list's place on the category page: the button
    // bar, the tree and the page bar's Refresh stay.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_category, 1);
    UpdateEmptyStyle();

    m_globalInfo = new IOModuleGlobalInfo(this);
    m_globalInfo->SetListModelPtr(m_model);
    m_globalInfo->EnumVendorModel();

    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, &IOModuleListWidget::SlotUpdateWebSocketData);
    }
    RetranslateUi();
    SlotUpdateButtonStatus();
}

// Only the request on its way needs ending here. A read still running on the worker holds a
// QPointer and finds it null when it comes back.
IOModuleListWidget::~IOModuleListWidget()
{
    if (m_enumReqId > 0) {
        AbortReq(m_enumReqId);
    }
}

// ---- Building ------------------------------------------------------------------------------------

void IOModuleListWidget::InitButtonBar()
{
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(m_buttonBar);
    connect(m_addBtn, &QAbstractButton::clicked, this, &IOModuleListWidget::SlotAdd);
    m_buttonBar->AddButton(m_addBtn);
    m_deleteBtn = new BorvButton(m_buttonBar);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &IOModuleListWidget::SlotDelete);
    m_buttonBar->AddButton(m_deleteBtn);
    m_editBtn = new BorvButton(m_buttonBar);
    connect(m_editBtn, &QAbstractButton::clicked, this, &IOModuleListWidget::SlotEdit);
    m_buttonBar->AddButton(m_editBtn);
    m_enableMenu = new BorvMenuButton(m_buttonBar);
    m_enableEntry = new BorvButton;
    m_disableEntry = new BorvButton;
    connect(m_enableEntry, &QAbstractButton::clicked, this, &IOModuleListWidget::SlotSetEnable);
    connect(m_disableEntry, &QAbstractButton::clicked, this, &IOModuleListWidget::SlotSetDisable);
    m_enableMenu->UpdateBtnList({m_enableEntry, m_disableEntry});
    m_buttonBar->AddButton(m_enableMenu);

    m_filterBar = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    // Every change of the text filters at once: counting 2,000 modules fits in a frame.
    connect(m_filterBar, &QLineEdit::textChanged, this, &IOModuleListWidget::SlotUpdateFilter);
    m_buttonBar->AddRightButton(m_filterBar);
    m_viewMenu = new BorvMenuButton(m_buttonBar);
    m_viewMenu->SetDropDownType(1);
    InitViewMenu();
    m_buttonBar->AddRightButton(m_viewMenu);
    // These are starting values from the privileges alone. SlotUpdateButtonStatus sets them again
    // with the selection, except that it can only switch Add off, so m_canAdd is what enables that
    // button.
    m_addBtn->setEnabled(m_canAdd);
    m_deleteBtn->setEnabled(m_canAdd);
    m_editBtn->setEnabled(PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_IOMODULE));
    m_enableMenu->setEnabled(PrivUtils::HasMgrPriv());
}

void IOModuleListWidget::InitViewMenu()
{
    // The category and sort rows, which only the menu shows, are made with it, when it is first
    // opened or asked for.
    m_viewMenu->SetLateRows([this] { BuildViewRows(); });
}

// The rows are made late, so texts and ticks set before this moment had nothing to act on; both
// are applied at the end to catch up with the current language, category and sort order.
void IOModuleListWidget::BuildViewRows()
{
    using IOModuleListWidgetFile::Entry;
    m_statusEntry = Entry(this, &IOModuleListWidget::SlotViewStatus, this);
    m_brandEntry = Entry(this, &IOModuleListWidget::SlotViewBrand, this);
    m_categMenu = new BorvRightMenuButton;
    m_categMenu->UpdateBtnList({m_statusEntry, m_brandEntry});
    m_nameEntry = Entry(this, &IOModuleListWidget::SlotSortByName, this);
    m_ipEntry = Entry(this, &IOModuleListWidget::SlotSortByIp, this);
    m_timeEntry = Entry(this, &IOModuleListWidget::SlotSoryByAddOrder, this);
    m_ascEntry = Entry(this, &IOModuleListWidget::SlotSortAsc, this);
    m_descEntry = Entry(this, &IOModuleListWidget::SlotSortDesc, this);
    m_sortMenu = new BorvRightMenuButton;
    m_sortMenu->UpdateBtnList({m_nameEntry, m_ipEntry, m_timeEntry, nullptr, m_ascEntry, m_descEntry});
    m_viewMenu->UpdateBtnList({m_categMenu, nullptr, m_sortMenu});
    RetranslateViewRows();
    TickViewEntries();
}

void IOModuleListWidget::RetranslateViewRows()
{
    // The rows are made together, so this one pointer tells whether any of them exists yet.
    // RetranslateUi may run long before the menu is first opened.
    if (!m_statusEntry) {
        return;
    }
    m_categMenu->setText(StrTable::LoadStr(StrTable::vtry_common_category));
    m_sortMenu->setText(StrTable::LoadStr(StrTable::vtry_common_sort_by));
    m_statusEntry->setText(StrTable::LoadStr(StrTable::vtry_common_status));
    m_brandEntry->setText(StrTable::LoadStr(StrTable::camera_camera_attr_vendor));
    m_nameEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_name));
    m_ipEntry->setText(StrTable::LoadStr(StrTable::vtry_common_ip_address));
    m_timeEntry->setText(StrTable::LoadStr(StrTable::vtry_common_time_order));
    m_ascEntry->setText(StrTable::LoadStr(StrTable::vtry_common_order_asc));
    m_descEntry->setText(StrTable::LoadStr(StrTable::vtry_common_order_desc));
}

// Sets every tick from the kept state rather than from the click, so exactly the row that matches
// m_categKey, m_sortRole or m_sortOrder ends up ticked in each group.
void IOModuleListWidget::TickViewEntries()
{
    if (!m_statusEntry) {
        return;
    }
    m_statusEntry->setChecked(m_categKey == QLatin1String(IOModuleRules::kStatusCateg));
    m_brandEntry->setChecked(m_categKey == QLatin1String(IOModuleRules::kBrandCateg));
    m_nameEntry->setChecked(m_sortRole == SORT_BY_NAME);
    m_ipEntry->setChecked(m_sortRole == SORT_BY_IP);
    m_timeEntry->setChecked(m_sortRole == SORT_BY_ADD_ORDER);
    m_ascEntry->setChecked(m_sortOrder == SORT_ASC);
    m_descEntry->setChecked(m_sortOrder == SORT_DESC);
}

void IOModuleListWidget::InitEmptyHint()
{
    // The page makes its hint when it first shows it: a list with modules never makes it.
    connect(m_page, &BorvCategoryPage::SigEmptyHintLink, this, [this](const QString &link) {
        if (link == QLatin1String(IOModuleListWidgetFile::kAddLink)) {
            SlotAdd();
        }
    });
}

// Sets the store up for replies with a "modules" array, its total in "localTotalCnt" and records
// told apart by "id". LoadLocalDataRecord builds its answers in this same shape, so a name changed
// here has to change there too.
void IOModuleListWidget::InitStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(IOModuleListWidgetFile::kApi), QStringLiteral("Enum"), 1);
    m_store->SetStructure(QStringLiteral("modules"), QStringLiteral("localTotalCnt"), QStringLiteral("id"));
    m_store->SetFields(IOModuleReader::Fields());
    m_store->SetMaxRecords(int(IOModuleReader::kMaxModules));
    m_store->Setup();
    m_store->SetDropWebResponse(false);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &IOModuleListWidget::SlotLoadEnumData);
}

// The frame's load signals are passed on as the mask and unmask of the window. SigLoad lowers the
// mask only when a load gets that far, which is why a failed request lowers it in ApplyEnumReply.
void IOModuleListWidget::InitCategory()
{
    m_category = new BorvCategory(this, CATEG_ONE_LAYER);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->SetCurrentCateg(m_categKey);
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    connect(m_category, &BorvCategory::SigBeforeLoad, this, &IOModuleListWidget::SigMask);
    connect(m_category, &BorvCategory::SigLoad, this, &IOModuleListWidget::SigUnmask);
    // From here on a tree is on screen, and SlotUpdateFilter may change its counts in place
    // instead of handing over a new set.
    connect(m_category, &BorvCategory::SigCountsApplied, this, [this] { m_countsShown = true; });
    connect(this, &IOModuleListWidget::SigLocalDataCategoryReady, m_category,
            &BorvCategory::SlotLocalDataCategoryReady);
    connect(this, &IOModuleListWidget::SigLocalDataRecordReady, m_category, &BorvCategory::SlotLocalDataRecordReady);
}

void IOModuleListWidget::InitList()
{
    m_listView = new BorvMultiSelectListView(this);
    m_listView->setObjectName(QStringLiteral("IOModuleList"));
    m_model = new QStandardItemModel(this);
    m_fillTimer = new QTimer(this);
    m_fillTimer->setSingleShot(true);
    // An interval of 0 runs the next step as soon as the event loop gets its turn, so painting and
    // input come in between the steps. Being single shot, the timer runs on only while a step
    // starts it again.
    m_fillTimer->setInterval(0);
    connect(m_fillTimer, &QTimer::timeout, this, &IOModuleListWidget::SlotFillStep);
    m_freeTimer = new QTimer(this);
    m_freeTimer->setSingleShot(true);
    m_freeTimer->setInterval(0);
    connect(m_freeTimer, &QTimer::timeout, this, &IOModuleListWidget::SlotFreeStep);
    m_proxy = new IOModuleEntryProxy(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(m_sortRole);
    // The proxy needs one call of sort() to have a sort column; from then on it also places rows
    // that are inserted later, so the source model can stay in the order the rows were added.
    m_proxy->sort(0, Qt::AscendingOrder);
    m_delegate = new IOModuleListDelegate(this);
    m_listView->setModel(m_proxy);
    m_listView->SetItemDelegate(m_delegate);
    // Every change of the selection, by mouse, keys or a model update, sets the buttons.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &IOModuleListWidget::SlotUpdateButtonStatus);
    m_listView->SetDblClickBehavior(SLOT(SlotEdit()), this);
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, m_editBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, m_enableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, m_disableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);
}

void IOModuleListWidget::InitCategoryPage()
{
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_page->SetButtonBarVisible(false);
    m_page->ShowEmptyStyle(false);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, [this](PAGEBAR_BUTTON) { SlotRefreshPage(); });
    m_page->SetGridWidget(m_listView);
    m_category->SetContentWidget(m_page);
}

void IOModuleListWidget::RetranslateUi()
{
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_enableMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_enableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_disableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    RetranslateViewRows();
    m_filterBar->RetranslateUi();
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_listView->RetranslateUi();
    UpdateEmptyStyle();
}

QString IOModuleListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_IO_MODULE, QStringLiteral("iomodule_settings"));
}

// ---- Loading -------------------------------------------------------------------------------------

void IOModuleListWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show loads. Later shows keep the list, which pushes and the page's Refresh
    // bring up to date.
    if (!m_shown) {
        m_shown = true;
        m_category->Load(false, false);
    }
}

void IOModuleListWidget::SlotRefreshPage(bool blSilent)
{
    m_category->Load(blSilent, false);
}

BorvWebApiStoreCallback *IOModuleListWidget::CreateLoadCallback()
{
    return new BorvWebApiStoreCallback;
}

// Passes on the three members that LoadLocalDataRecord reads back and leaves out the ones the
// entry lacks; there a missing member falls back to 0 or an empty string.
Json::Value IOModuleListWidget::GetFilterParams(const Json::Value &params)
{
    Json::Value out(Json::objectValue);
    for (const char *key : {"category", "entry", "count"}) {
        if (const Json::Value *member = VTRYJson::FindMember(params, key)) {
            out[key] = *member;
        }
    }
    return out;
}

Json::Value IOModuleListWidget::GetJsonCategRule()
{
    return IOModuleRules::GetJsonCategRule();
}

Json::Value IOModuleListWidget::CreateEmptyCateg()
{
    return IOModuleRules::CreateEmptyCateg();
}

BorvCategoryDelegate::CompareFn IOModuleListWidget::GetCompareFunc()
{
    // m_category is still null while the frame is being constructed, so it is tested first. The
    // choice follows the frame's current category, not m_categKey, so the frame must be given a
    // new key before it asks for the function.
    if (m_category && m_category->GetCurrentCateg() == QLatin1String(IOModuleRules::kStatusCateg)) {
        return &IOModuleListWidgetFile::CompareStatus;
    }
    return &IOModuleListWidgetFile::CompareBrand;
}

// Starts the one request that fills both the tree and the list. An earlier request still on its
// way is aborted, so its answer does not arrive after the newer one. m_frameLoading stays set
// until SlotUpdateFilter delivers the counts that end the frame's load.
void IOModuleListWidget::LoadLocalDataCategory(const Json::Value &)
{
    m_frameLoading = true;
    if (m_enumReqId > 0) {
        AbortReq(m_enumReqId);
    }
    Json::Value params(Json::objectValue);
    params["blLoadPortCurrentStatus"] = true;
    m_enumReqId = SendWebApi(QString::fromLatin1(IOModuleListWidgetFile::kApi), QStringLiteral("Enum"), 1, 0, params,
                             MakeEnumCallback());
}

// Takes the records prepared with the reply when there are any; a failure or a reply without them
// goes to ApplyEnumReply. Clearing m_enumReqId first keeps a later load or the destructor from
// aborting a request that is already answered.
void IOModuleListWidget::LoadIOModuleListCallback(bool success, const Json::Value &data, const Json::Value &,
                                                  QSharedPointer<Destructible>)
{
    m_enumReqId = 0;
    const WebApiInfo *delivering = BorvWebApiCallback::Delivering();
    const auto read =
        success && delivering
            ? std::dynamic_pointer_cast<const IOModuleListWidgetFile::EnumRead>(delivering->GetPrepared())
            : nullptr;
    if (read && read->modules) {
        // Read where the reply was parsed: the records are taken, not copied.
        Json::Value taken;
        taken.swap(*read->modules);
        QVector<IOModuleRules::Keys> keys;
        keys.swap(*read->keys);
        // Raising the serial here also makes a read that is still on the worker out of date, so
        // its older records are dropped in ApplyLoaded when they arrive.
        ApplyLoaded(++m_readSerial, std::move(taken), std::move(keys));
        return;
    }
    ApplyEnumReply(success, data);
}

QSharedPointer<BorvWebApiCallback> IOModuleListWidget::MakeEnumCallback()
{
    return QSharedPointer<BorvWebApiCallback>(
        new IOModuleListWidgetFile::EnumCallback(this, &IOModuleListWidget::LoadIOModuleListCallback));
}

// Handles a reply that was not prepared. A failure keeps the modules already shown and reports in
// a message box, or in the empty hint if nothing was ever loaded. Up to kFillStepRows modules are
// read at once on the GUI thread; more go to the worker.
void IOModuleListWidget::ApplyEnumReply(bool success, const Json::Value &data)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_ERROR, "Failed to load lmx list for category.");
        m_loadFailed = true;
        m_loadError = GetErrorMsg(data);
        // The frame's load ends only with counts: the mask is lowered here, and the failure said.
        emit SigUnmask();
        if (m_everLoaded) {
            ShowMessage(BorvMsgWidget::ShowMsgBox(this, m_loadError, ICON_TYPE_NONE, MSG_BTNS_OK));
        }
        UpdateEmptyStyle();
        return;
    }
    const Json::Value *modules = VTRYJson::FindMember(data, "modules");
    if (!modules || !modules->isArray() || int(modules->size()) <= kFillStepRows) {
        ApplyLoaded(++m_readSerial, IOModuleReader::ReadEnumReply(data));
        return;
    }
    // The worker needs a reply of its own: this one is the caller's.
    ReadOnWorker(QSharedPointer<const Json::Value>(new Json::Value(data)));
}

// The shared form lets the worker read the caller's reply without a copy. Small replies and
// failures take the path above, and a null pointer counts as a failure without a text of its own.
void IOModuleListWidget::ApplyEnumReply(bool success, const QSharedPointer<const Json::Value> &data)
{
    if (!data) {
        ApplyEnumReply(false, Json::Value());
        return;
    }
    const Json::Value *modules = success ? VTRYJson::FindMember(*data, "modules") : nullptr;
    if (!modules || !modules->isArray() || int(modules->size()) <= kFillStepRows) {
        ApplyEnumReply(success, *data);
        return;
    }
    ReadOnWorker(data);
}

void IOModuleListWidget::ReadOnWorker(const QSharedPointer<const Json::Value> &reply)
{
    // A large reply is read on a worker; the list stays as it is until it is back.
    const int serial = ++m_readSerial;
    // The QPointer is tested only in the second lambda, which runs on the GUI thread where the
    // list is destroyed; between the test and the use the list can't go away. The worker itself
    // touches only the reply and its own result.
    QPointer<IOModuleListWidget> self(this);
    ++m_readsRunning;
    IOModuleListWidgetFile::Reader()->start([=] {
        auto read = std::make_shared<IOModuleListWidgetFile::EnumRead>(VTRYJson::MemberOrNull(*reply, "modules"));
        // The result is posted to the application object, so it is delivered on the GUI thread and
        // the count of running reads is lowered there too. The records travel in a shared pointer,
        // which keeps the lambda cheap to copy.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [=] {
                if (!self) {
                    return;
                }
                --self->m_readsRunning;
                Json::Value taken;
                taken.swap(*read->modules);
                QVector<IOModuleRules::Keys> keys;
                keys.swap(*read->keys);
                self->ApplyLoaded(serial, std::move(taken), std::move(keys));
            },
            Qt::QueuedConnection);
    });
}

// Replaces the kept list with a new one and finds out what changed. A revision is a number from a
// counter that only goes up. If modules 1, 2 and 3 have revisions 5, 6 and 7 and only 2 differs in
// the reply, 2 gets 8 and the others keep theirs; PlanRows then finds the row of 2 written at 6
// and queues that one alone.
void IOModuleListWidget::ApplyLoaded(int serial, Json::Value loaded, QVector<IOModuleRules::Keys> keys)
{
    if (serial != m_readSerial) {
        return;  // a later reply is being read
    }
    m_loadFailed = false;
    m_everLoaded = true;
    // A module whose record is as before keeps its revision: its row is not written again. The
    // ids are those the read keyed, when it did; with no module before, every one is new.
    QHash<int, quint64> revisions;
    revisions.reserve(int(loaded.size()));
    // Keys count only if there is one for each record; otherwise the id is read from the record
    // here and the keys are made by Reindex below.
    const bool keyed = keys.size() == int(loaded.size());
    int at = 0;
    for (auto it = loaded.begin(); it != loaded.end(); ++it, ++at) {
        const int id = keyed ? keys.at(at).id : JsonIn(*it, "id", 0);
        if (m_index.isEmpty()) {
            revisions.insert(id, ++m_revCounter);
            continue;
        }
        const auto before = m_index.constFind(id);
        const bool same = before != m_index.constEnd() && m_all[before.value()] == *it;
        revisions.insert(id, same ? m_recordRev.value(id) : ++m_revCounter);
    }
    // Swapped only after the loop, which compares with the old records through the old m_index.
    // From here until the index is rebuilt, positions in m_index belong to the list that was
    // replaced and must not be used.
    m_all.swap(loaded);
    if (loaded.size() > Json::ArrayIndex(kFillStepRows)) {
        // Taking 2,000 records apart is a turn's work: they go kFillStepRows a turn.
        m_goneRecords.emplace_back();
        m_goneRecords.back().swap(loaded);
        m_freeTimer->start();
    }
    // The new table holds just the ids of this load, so the revisions of modules that are gone
    // disappear with the old one.
    m_recordRev.swap(revisions);
    if (keys.size() == int(m_all.size())) {
        // Made with the read: only the positions are noted here.
        m_keys.swap(keys);
        if (keys.size() > kFillStepRows) {
            // The keys before go with the records before, in steps.
            m_goneKeys.append(QVector<IOModuleRules::Keys>());
            m_goneKeys.last().swap(keys);
            m_freeTimer->start();
        }
        m_index.clear();
        m_index.reserve(m_keys.size());
        for (int at = 0; at < m_keys.size(); ++at) {
            m_index.insert(m_keys.at(at).id, Json::ArrayIndex(at));
        }
    } else {
        Reindex();
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG, "I/O modules loaded: %u", m_all.size());
    }
    PlanRows();
}

// Rebuilds the keys and the index from m_all after a change that may have moved, added or removed
// records. Records 7 and 3 in this order give m_index 7 -> 0 and 3 -> 1. m_filteredIdx is not
// touched and stays out of date until SlotUpdateFilter runs.
void IOModuleListWidget::Reindex()
{
    m_index.clear();
    m_index.reserve(int(m_all.size()));
    m_keys.clear();
    m_keys.reserve(int(m_all.size()));
    for (Json::ArrayIndex i = 0; i < m_all.size(); ++i) {
        m_keys.append(IOModuleRules::KeysOf(m_all[i]));
        m_index.insert(m_keys.last().id, i);
    }
}

int IOModuleListWidget::NextCountStamp()
{
    // Never 0, the stamp of a tree the frame builds: the entries the new counts leave out (a
    // brand no module of the filter has) keep an older stamp and go, and the rest stand in the
    // counts' order.
    m_countStamp = m_countStamp == std::numeric_limits<int>::max() ? 1 : m_countStamp + 1;
    return m_countStamp;
}

// Filters the kept keys by the text and shows the result. It serves typing, the end of a load and
// changes by pushes, and it is the place where a frame's load gets its counts. With a tree
// standing it works in place; otherwise the frame receives the counts by signal and asks for the
// entry's records itself.
void IOModuleListWidget::SlotUpdateFilter()
{
    m_filteredIdx = IOModuleRules::FilterKeys(m_keys, m_filterBar->text(), &IOModuleRules::ServerName);
    emit SigRecounted();
    // Updating in place needs counts already on screen, no load of the frame waiting for its
    // answer, and a frame that shows the same category type as m_categKey. If a load were waiting,
    // this path would return without ever ending it.
    if (m_countsShown && !m_frameLoading && m_categKey == m_category->GetCurrentCateg()) {
        // The tree stands: its counts change in place and the chosen entry's rows are set here,
        // without a new tree or a round of the entry's records through the store.
        if (m_category->UpdateCateg(IOModuleRules::CountKeys(m_keys, m_filteredIdx), NextCountStamp())) {
            return;  // the chosen entry went: the frame chose another and loads its rows
        }
        const std::string entry = JsonIn(m_category->GetCurrentEntry(), "entry", "-1");
        // Positions are turned into ids, since the proxy filters rows by module id and the rows
        // stand in another order than the records.
        QSet<int> shown;
        for (int at : IOModuleRules::EntryOfKeys(m_keys, m_filteredIdx, m_categKey.toStdString(), entry)) {
            shown.insert(m_keys.at(at).id);
        }
        UpdateModel(shown);
        return;
    }
    // The frame's load (or the first count) ends with these counts.
    m_frameLoading = false;
    // The chosen entry is noted before the new counts go out, so that the frame can choose it
    // again in the tree it builds from them.
    m_category->SetPreSelectedEntryId(QString::fromStdString(JsonIn(m_category->GetCurrentEntry(), "entry", "-1")));
    emit SigLocalDataCategoryReady(JsonValuePtr(new Json::Value(IOModuleRules::CountKeys(m_keys, m_filteredIdx))),
                                   JsonValuePtr(new Json::Value(Json::objectValue)));
}

// Answers the frame's question for an entry's records from memory, without a request. For an entry
// with modules 4, 7 and 9 and a count of 3 it sends three records that hold just these ids and a
// "localTotalCnt" of 3. They pass through the store and come back in SlotLoadEnumData.
void IOModuleListWidget::LoadLocalDataRecord(const Json::Value &params)
{
    const int count = JsonIn(params, "count", 0);
    const std::string categ = JsonIn(params, "category", "");
    const std::string entry = JsonIn(params, "entry", "");
    // The records name their module only; the rows read it from the kept list.
    Json::Value modules(Json::arrayValue);
    for (int at : IOModuleRules::EntryOfKeys(m_keys, m_filteredIdx, categ, entry)) {
        Json::Value named(Json::objectValue);
        named["id"] = m_keys.at(at).id;
        modules.append(std::move(named));
    }
    const bool many = modules.size() > Json::ArrayIndex(kFillStepRows);
    JsonValuePtr records(new Json::Value(Json::objectValue));
    (*records)["modules"].swap(modules);
    (*records)["localTotalCnt"] = count;
    // The parameters are copied because the queued call runs after this function has returned,
    // when the caller's reference may no longer be valid.
    const JsonValuePtr asked(new Json::Value(params));
    if (many) {
        // The store checks thousands of records: in a turn of its own, after the counts'.
        QMetaObject::invokeMethod(
            this, [this, records, asked] { emit SigLocalDataRecordReady(records, asked); }, Qt::QueuedConnection);
        return;
    }
    emit SigLocalDataRecordReady(records, asked);
}

// ---- Rows ----------------------------------------------------------------------------------------

void IOModuleListWidget::SlotLoadEnumData(const BorvWebApiStore *, const RecordPtrList &Records)
{
    QSet<int> shown;
    shown.reserve(Records.size());
    for (const QSharedPointer<Record> &record : Records) {
        if (record) {
            shown.insert(JsonIn(record->data, "id", 0));
        }
    }
    UpdateModel(shown);
}

// Compares the model's rows with the kept list and queues the work: ids without a row to be added,
// and ids whose row was written at another revision to be rewritten. Rows of gone modules are not
// queued; FinishRows finds them. A queue of at most kFillStepRows is worked off at once, a longer
// one by the timer. Calling it during a fill replaces the old queue.
void IOModuleListWidget::PlanRows()
{
    QVector<int> changed;
    QVector<int> added;
    if (m_itemOfId.isEmpty() && m_keys.size() == m_index.size()) {
        // No row yet, each id once: every module is added, without a look-up per id.
        added.reserve(m_keys.size());
        for (const IOModuleRules::Keys &keys : qAsConst(m_keys)) {
            added.append(keys.id);
        }
    } else {
        for (auto it = m_index.constBegin(); it != m_index.constEnd(); ++it) {
            const int id = it.key();
            if (!m_itemOfId.contains(id)) {
                added.append(id);
            } else if (m_rowRev.value(id) != m_recordRev.value(id)) {
                changed.append(id);
            }
        }
    }
    // A QHash gives its keys in no fixed order, so the ids are sorted to add rows in the same
    // order on each run.
    std::sort(added.begin(), added.end());
    if (changed.isEmpty()) {
        m_fillQueue.swap(added);
    } else {
        m_fillQueue = changed + added;
    }
    m_fillNext = 0;
    m_filling = true;
    // The round tells a step that is in the middle of an insertion that its queue has been
    // replaced; see the test after insertRows.
    ++m_fillRound;
    m_fillTimer->stop();
    m_countedAtPlan = false;
    m_countPending = false;
    if (m_fillQueue.size() > kFillStepRows) {
        // The load's own turn has read and keyed the records; the next counts them, and the
        // chosen entry shows its rows as they go in from the one after, a step a turn.
        m_countedAtPlan = true;
        m_countPending = true;
        UpdateEmptyStyle();
        m_fillTimer->start();
        return;
    }
    SlotFillStep();
}

// Rewrites an existing row only if its revision differs from the record's, so repeated calls cost
// a look-up and raise no change signals. An id without a record or without a row is passed over.
void IOModuleListWidget::WriteRow(int id)
{
    const auto at = m_index.constFind(id);
    QStandardItem *item = m_itemOfId.value(id);
    if (at == m_index.constEnd() || !item) {
        return;
    }
    const quint64 revision = m_recordRev.value(id);
    if (m_rowRev.value(id) != revision) {
        IOModuleReader::CvtJsonValToStdItem(m_all[at.value()], item);
        m_rowRev.insert(id, revision);
    }
}

// Does one turn of the load. For a long queue the first turn only counts, the next ones add or
// rewrite up to kFillStepRows rows each, and a last one calls FinishRows. A queue of two and a
// half steps thus takes one turn for the counts, three for the rows and at least one to finish.
void IOModuleListWidget::SlotFillStep()
{
    if (!m_filling) {
        return;
    }
    if (m_countPending) {
        m_countPending = false;
        SlotUpdateFilter();
        // Giving out the counts runs the handlers of other objects, so the state is read again
        // before the timer is started.
        if (m_filling) {
            m_fillTimer->start();
        }
        return;
    }
    const int round = m_fillRound;
    const int begin = m_fillNext;
    const int end = qMin(m_fillNext + kFillStepRows, m_fillQueue.size());
    QList<QStandardItem *> items;
    for (int i = m_fillNext; i < end; ++i) {
        const int id = m_fillQueue.at(i);
        const auto at = m_index.constFind(id);
        // A queued id may have lost its record since the queue was made; it is skipped.
        if (at == m_index.constEnd()) {
            continue;
        }
        if (m_itemOfId.contains(id)) {
            WriteRow(id);
            continue;
        }
        auto *item = new QStandardItem;
        item->setEditable(false);
        IOModuleReader::CvtJsonValToStdItem(m_all[at.value()], item);
        // The revision and the item are noted before the rows go in, so a load started by the
        // insertion sees these modules as present and does not add them a second time. The model
        // owns the items from the insertion on; m_itemOfId only points to them.
        m_rowRev.insert(id, m_recordRev.value(id));
        m_itemOfId.insert(id, item);
        items.append(item);
    }
    // Taken before they go in: a view answering the insertion may start another load.
    m_fillNext = end;
    if (!items.isEmpty()) {
        // One insertion per step: the view lays its rows out once for them.
        m_model->invisibleRootItem()->insertRows(m_model->rowCount(), items);
        if (round != m_fillRound) {
            // That load goes on with its own rows.
            return;
        }
        if (m_countedAtPlan) {
            // The chosen entry's rows among them are shown as they come.
            UpdateEmptyStyle();
        }
    }
    // A load of many steps ends in a turn of its own: the counts and the shown rows after its last
    // rows would make one turn two steps' work.
    if (m_fillNext < m_fillQueue.size() || (end > begin && m_fillQueue.size() > kFillStepRows)) {
        m_fillTimer->start();
        return;
    }
    FinishRows();
}

// Frees replaced data from the end, one portion a turn: records first, then keys. A list longer
// than a step is shortened by kFillStepRows, a shorter one is dropped whole. The timer runs on
// until both stores are empty, and lists from several loads may wait here together.
void IOModuleListWidget::SlotFreeStep()
{
    // Freed where they were made (another thread's frees contend with this one's allocations).
    if (!m_goneRecords.empty()) {
        Json::Value &records = m_goneRecords.back();
        const Json::ArrayIndex size = records.isArray() ? records.size() : 0;
        if (size > Json::ArrayIndex(kFillStepRows)) {
            records.resize(size - Json::ArrayIndex(kFillStepRows));
        } else {
            m_goneRecords.pop_back();
        }
    } else if (!m_goneKeys.isEmpty()) {
        QVector<IOModuleRules::Keys> &keys = m_goneKeys.last();
        if (keys.size() > kFillStepRows) {
            keys.resize(keys.size() - kFillStepRows);
        } else {
            m_goneKeys.removeLast();
        }
    }
    if (!m_goneRecords.empty() || !m_goneKeys.isEmpty()) {
        m_freeTimer->start();
    }
}

// Removes the rows whose module is gone and then ends the load. Working from the last row keeps
// the numbers of the rows still to be looked at unchanged. With rows 3 and 4 of 0 to 5 gone, row 5
// stays, first moves from 4 to 2, two rows are removed from 3 on, and the search goes on at row 1.
void IOModuleListWidget::FinishRows()
{
    m_fillQueue.clear();
    m_fillNext = 0;
    // Gone modules: their rows removed from the last, a run of neighbours at once, at most
    // kFillStepRows a turn.
    int removed = 0;
    for (int row = m_model->rowCount() - 1; row >= 0 && removed < kFillStepRows;) {
        int first = row;
        // The run also ends when this turn's allowance is used up. Otherwise first stops at a row
        // that stays, or at -1, which is why the search can continue at first - 1.
        while (first >= 0 && row - first < kFillStepRows - removed &&
               !m_index.contains(m_model->item(first)->data(IOMOD_ROLE_ID).toInt())) {
            const int id = m_model->item(first)->data(IOMOD_ROLE_ID).toInt();
            m_rowRev.remove(id);
            // The pointer is compared so that only the entry for this very item is dropped; an id
            // that has since been given another item keeps it. It is removed before removeRows
            // deletes the item, or it would dangle.
            if (m_itemOfId.value(id) == m_model->item(first)) {
                m_itemOfId.remove(id);
            }
            --first;
        }
        if (first < row) {
            m_model->removeRows(first + 1, row - first);
            removed += row - first;
        }
        row = first - 1;
    }
    // The allowance is spent, so more gone rows may follow. m_filling stays set and the queue is
    // empty, so the next SlotFillStep has nothing to add and comes straight back here.
    if (removed >= kFillStepRows) {
        m_fillTimer->start();
        return;
    }
    m_filling = false;
    if (m_countedAtPlan) {
        // Counted when the load came: its rows are all in now.
        m_countedAtPlan = false;
        SettleRows();
        return;
    }
    UpdateEmptyStyle();
    SlotUpdateFilter();
}

// Brings rows, keys and counts up to date for modules that a push changed, without planning the
// whole list. It relies on each id being in m_index and on unchanged positions in m_all, which
// SlotUpdateWebSocketData checks before it calls.
void IOModuleListWidget::ApplyChangedInPlace(const QList<int> &ids)
{
    const QString filter = m_filterBar->text();
    const IOModuleRules::ServerNameFn serverName = &IOModuleRules::ServerName;
    bool moved = false;
    for (int id : ids) {
        const int at = int(m_index.value(id));
        const IOModuleRules::Keys keys = IOModuleRules::KeysOf(m_all[Json::ArrayIndex(at)]);
        IOModuleRules::Keys &kept = m_keys[at];
        // Only the status entry and the vendor decide where a module stands in the tree. If
        // neither changed for any module, the counts stay as they are and the rows alone are
        // written.
        moved = moved || keys.statusEntry != kept.statusEntry || keys.vendor != kept.vendor;
        kept = keys;
        if (!filter.isEmpty()) {
            // The binary search needs m_filteredIdx in ascending order; a filter rule that
            // returned positions in another order would make modules seem to fail it.
            const bool passed = std::binary_search(m_filteredIdx.constBegin(), m_filteredIdx.constEnd(), at);
            if (passed != IOModuleRules::IsFilterAccepted(m_all[Json::ArrayIndex(at)], filter, serverName)) {
                // It enters or leaves the filter's set: the list is counted again.
                WriteRow(id);
                SlotUpdateFilter();
                return;
            }
        }
        WriteRow(id);
    }
    if (moved) {
        const Json::Value counts = IOModuleRules::CountKeys(m_keys, m_filteredIdx);
        if (m_category->UpdateCateg(counts, NextCountStamp())) {
            // The chosen entry went: the frame chose another and loads its rows.
            return;
        }
        // The chosen entry gains or loses those modules alone.
        const std::string categ = m_categKey.toStdString();
        const std::string entry = JsonIn(m_category->GetCurrentEntry(), "entry", "-1");
        // Starts from the shown ids and moves only the changed ones. A module whose status entry
        // goes from A to B while A is chosen in the status tree leaves the set; with the brand
        // tree chosen it stays. The model is updated only if the set really differs.
        QSet<int> shown = m_proxy->GetShownIds();
        for (int id : ids) {
            const int at = int(m_index.value(id));
            const bool passes = filter.isEmpty() ||
                                std::binary_search(m_filteredIdx.constBegin(), m_filteredIdx.constEnd(), at);
            if (passes && !IOModuleRules::EntryOfKeys(m_keys, QVector<int>{at}, categ, entry).isEmpty()) {
                shown.insert(id);
            } else {
                shown.remove(id);
            }
        }
        if (shown != m_proxy->GetShownIds()) {
            UpdateModel(shown);
            return;
        }
    }
    SlotUpdateButtonStatus();
}

// Changes which rows the proxy lets through. The selection is saved by module id and restored
// afterwards, since row numbers in the proxy change with the set.
void IOModuleListWidget::UpdateModel(const QSet<int> &shownIds)
{
    m_listView->BackupSelection(IOMOD_ROLE_ID);
    m_proxy->SetShownIds(shownIds);
    m_listView->RestoreSelection();
    SettleRows();
}

// Puts the view in order after rows came or went: the selection, open rows, page count, empty text
// and buttons. A name asked for by ManualSelect goes first; without one, the first row is chosen
// if nothing is selected.
void IOModuleListWidget::SettleRows()
{
    // While a load's rows go in, the choice waits for them.
    const bool rowsToCome = m_filling && m_countedAtPlan;
    QItemSelectionModel *selection = m_listView->selectionModel();
    if (m_pendingSelect) {
        bool found = false;
        for (int row = 0; row < m_proxy->rowCount() && !found; ++row) {
            const QModelIndex index = m_proxy->index(row, 0);
            if (index.data(IOMOD_ROLE_NAME).toString() == m_pendingName) {
                m_listView->setCurrentIndex(index);
                m_listView->scrollTo(index, QAbstractItemView::PositionAtTop);
                found = true;
            }
        }
        // A name not found yet is kept only while rows are still to come. When the last rows are
        // in, FinishRows calls this with rowsToCome false, and a name that matches no row is given
        // up.
        m_pendingSelect = !found && rowsToCome;
    } else if (!rowsToCome && !selection->hasSelection() && m_proxy->rowCount() > 0) {
        m_listView->setCurrentIndex(m_proxy->index(0, 0));
    }
    m_listView->UpdateExpList();
    m_page->UpdatePageCount(m_proxy->rowCount());
    UpdateEmptyStyle();
    SlotUpdateButtonStatus();
}

int IOModuleListWidget::GetShownRowCount() const
{
    return m_proxy->rowCount();
}

// Sorts in the proxy alone: the SORT_BY_TYPE value serves as the role whose data is compared, and
// no request is sent.
void IOModuleListWidget::Sort()
{
    m_proxy->setSortRole(m_sortRole);
    m_proxy->sort(0, m_sortOrder == SORT_ASC ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Chooses between the list, the page's plain empty text and the hint that stands for "no module at
// all". Having no modules is known only after a load has succeeded, while before that a failed
// load shows its error. An unanswered first load shows neither.
void IOModuleListWidget::UpdateEmptyStyle()
{
    if (!m_page) {
        return;
    }
    m_noModules = (m_everLoaded && m_all.empty()) || (!m_everLoaded && m_loadFailed);
    if (!m_noModules) {
        // An entry or a filter that shows none: the page's own "No available items.".
        m_page->SetEmptyText(QString());
        // Rows still to come are not "none".
        m_page->ShowEmptyStyle(m_everLoaded && m_proxy->rowCount() == 0 && !(m_filling && m_countedAtPlan));
        return;
    }
    if (!m_everLoaded && m_loadFailed) {
        // Nothing to list yet: the hint says why.
        m_page->SetEmptyText(m_loadError.toHtmlEscaped());
    } else if (m_canAdd) {
        m_page->SetEmptyText(FillHyperText(
            StrTable::LoadStr(StrTable::iomodule_add_hint), QString::fromLatin1(IOModuleListWidgetFile::kAddLink),
            GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
            QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    } else {
        m_page->SetEmptyText(StrTable::LoadStr(StrTable::iomodule_no_module));
    }
    m_page->ShowEmptyStyle(true);
}

// The page shows its empty side for a filter without matches too; m_noModules tells the hint apart
// from that case.
bool IOModuleListWidget::IsEmptyHintShown() const
{
    return m_noModules && m_page->GetStackIndex() == 0;
}

BorvHintPanel *IOModuleListWidget::GetEmptyHint() const
{
    return m_page->GetEmptyHint();
}

QString IOModuleListWidget::GetEmptyHintText() const
{
    return m_page->GetEmptyHint()->GetText();
}

void IOModuleListWidget::SlotToggleExpList(QModelIndex Index)
{
    // The open state is kept in column 0 of the source item, so the index is brought there from
    // the proxy first. As the proxy only hides rows, a module stays open while a filter leaves it
    // out.
    QModelIndex index = Index.sibling(Index.row(), 0);
    if (index.model() == m_proxy) {
        index = m_proxy->mapToSource(index);
    }
    if (QStandardItem *item = m_model->itemFromIndex(index)) {
        item->setData(!item->data(IOMOD_ROLE_EXPANDED).toBool(), IOMOD_ROLE_EXPANDED);
    }
    m_listView->UpdateExpList();
}

QList<int> IOModuleListWidget::GetSelectedIds() const
{
    QList<int> ids;
    for (const QModelIndex &index : m_listView->selectionModel()->selectedIndexes()) {
        // selectedIndexes() lists every selected column, so taking column 0 alone gives each
        // module once.
        if (index.column() == 0) {
            ids.append(index.data(IOMOD_ROLE_ID).toInt());
        }
    }
    return ids;
}

QModelIndex IOModuleListWidget::IndexOfId(int id) const
{
    const QStandardItem *item = m_itemOfId.value(id);
    return item ? item->index() : QModelIndex();
}

// Returns false both for an unknown id and for a module that the current filter or entry hides,
// since neither has an index in the proxy.
bool IOModuleListWidget::SelectModule(int id)
{
    const QModelIndex index = m_proxy->mapFromSource(IndexOfId(id));
    if (!index.isValid()) {
        return false;
    }
    m_listView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    m_listView->setCurrentIndex(index);
    return true;
}

// Chooses an entry and then a module by name. The name is looked for in the rows shown now and
// also kept as pending, because the entry's own rows may be set only later; SettleRows then looks
// for it again.
void IOModuleListWidget::ManualSelect(const QString &entry, const QString &name)
{
    m_category->ManualSelectEntry(entry);
    m_pendingSelect = true;
    m_pendingName = name;
    for (int row = m_proxy->rowCount() - 1; row >= 0; --row) {
        const QModelIndex index = m_proxy->index(row, 0);
        if (index.data(IOMOD_ROLE_NAME).toString() == name) {
            m_listView->setCurrentIndex(index);
            m_listView->scrollTo(index, QAbstractItemView::PositionAtTop);
            break;
        }
    }
}

// ---- Commands ------------------------------------------------------------------------------------

IOModuleRules::Privileges IOModuleListWidget::Privileges() const
{
    IOModuleRules::Privileges privileges;
    privileges.addDel = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_ADD_DEL_IOMODULE);
    privileges.edit = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_IOMODULE);
    privileges.manager = PrivUtils::HasMgrPriv();
    return privileges;
}

void IOModuleListWidget::SlotUpdateButtonStatus()
{
    const QModelIndexList rows =
        m_listView->selectionModel() ? m_listView->selectionModel()->selectedIndexes() : QModelIndexList();
    const IOModuleRules::ButtonStates states = IOModuleRules::ButtonRule(Privileges(), IOModuleRules::SelectedOf(rows));
    if (!states.add) {
        m_addBtn->setEnabled(false);
    }
    m_deleteBtn->setEnabled(states.del);
    m_editBtn->setEnabled(states.edit);
    m_enableMenu->setEnabled(states.enableMenu);
    m_enableEntry->setEnabled(states.enable);
    m_disableEntry->setEnabled(states.disable);
}

BorvMsgWidget *IOModuleListWidget::GetLastMessage() const
{
    return m_lastMsg.data();
}

void IOModuleListWidget::ShowMessage(BorvMsgWidget *box)
{
    if (box) {
        m_lastMsg = box;
    }
}

void IOModuleListWidget::SlotAdd()
{
    // Tested here as well as at the button, because the link in the empty hint calls this slot
    // without passing the button.
    if (!PrivUtils::IsOperAllow(Privilege::PRIV_OPER_ADD_DEL_IOMODULE)) {
        return;
    }
    auto *wizard = new IOModuleAddWizard(m_globalInfo);
    connect(wizard, &IOModuleAddWizard::SigFinished, this, [this] { SlotRefreshPage(); });
    m_lastWizard = wizard;
    OpenModalWin(this, wizard);
}

void IOModuleListWidget::SlotEdit()
{
    // A double click on a row calls this slot directly, so the button's state, which holds the
    // privilege and the selection rule, is asked here.
    if (!m_editBtn->isEnabled()) {
        return;
    }
    const QModelIndex index = m_listView->currentIndex();
    if (!index.isValid()) {
        return;
    }
    // A module whose server is disconnected gets a message with the server's name instead of the
    // editor.
    if (index.data(IOMOD_ROLE_STATUS).toInt() == IOMOD_STATUS_SERVER_DISCONNECTED) {
        QString text = StrTable::LoadStr(StrTable::vtry_common_sever_conn_failed);
        text.replace(QStringLiteral("{0}"), IOModuleRules::ServerName(index.data(IOMOD_ROLE_OWNER_CRV_ID).toInt()));
        ShowMessage(BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK));
        return;
    }
    const QModelIndex row = index.model() == m_proxy ? m_proxy->mapToSource(index.sibling(index.row(), 0)) : index;
    // The editor receives a persistent index into the source model, which follows its row when
    // others are added or removed while it is open and does not depend on the proxy's order or
    // filter.
    auto *editor = new IOModuleEditor(QPersistentModelIndex(row), m_globalInfo);
    connect(editor, &IOModuleEditor::SigFinished, this, [this] { SlotRefreshPage(true); });
    m_lastEditor = editor;
    OpenModalWin(this, editor);
}

IOModuleAddWizard *IOModuleListWidget::GetLastWizard() const
{
    return m_lastWizard.data();
}

IOModuleEditor *IOModuleListWidget::GetLastEditor() const
{
    return m_lastEditor.data();
}

void IOModuleListWidget::SlotSetEnable()
{
    if (PrivUtils::HasMgrPriv()) {
        DoSendWebapi(QStringLiteral("Enable"));
    }
}

void IOModuleListWidget::SlotSetDisable()
{
    if (PrivUtils::HasMgrPriv()) {
        DoSendWebapi(QStringLiteral("Disable"));
    }
}

// Only asks the question; the request goes out from SlotDoDelete after a Yes.
void IOModuleListWidget::SlotDelete()
{
    if (!PrivUtils::IsOperAllow(Privilege::PRIV_OPER_ADD_DEL_IOMODULE)) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::iomodule_delete_confirm),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, SIGNAL(SigYesClicked()), this, SLOT(SlotDoDelete()));
    }
    ShowMessage(box);
}

void IOModuleListWidget::SlotDoDelete()
{
    DoSendWebapi(QStringLiteral("Delete"));
}

// Sends one command for all selected modules. The ids are read at the moment of sending, so for a
// deletion that is after the question was answered. With nothing selected no request is made.
void IOModuleListWidget::DoSendWebapi(const QString &method)
{
    const QList<int> ids = GetSelectedIds();
    if (ids.isEmpty()) {
        return;
    }
    m_listView->BackupSelection(IOMOD_ROLE_ID);
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IOModuleListWidget>(this, &IOModuleListWidget::ActionCallback));
    SendWebApi(QString::fromLatin1(IOModuleListWidgetFile::kApi), method, 1, 0, IOModuleRules::CommandParams(ids),
               callback);
}

void IOModuleListWidget::ActionCallback(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_ERROR, "I/O module command refused");
        ShowMessage(BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK));
    }
    // The list is loaded again after a refusal as well, so it shows what the server holds rather
    // than what the command was meant to do.
    m_category->Load(false, false);
}

// ---- Pushes --------------------------------------------------------------------------------------

void IOModuleListWidget::SlotUpdateWebSocketData(WEBSOCKET_MSG_CMD CmdType, Json::Value jsonData)
{
    if (CmdType != WS_CMD_IOMOD_UPDATE) {
        return;
    }
    const Json::Value *group = VTRYJson::FindMember(jsonData, "iomodRecord");
    if (!group || !group->isObject()) {
        return;
    }
    // The pushed records are read as a load's are before they are merged.
    Json::Value updList;
    Json::Value delList;
    GblStoreUtils::TakeLists(*group, "modules", updList, delList);
    QList<int> updated;
    QList<int> deleted;
    const Json::ArrayIndex before = m_all.size();
    GblStoreUtils::MergeUpdateData(m_all, updated, deleted, IOModuleReader::ReadModules(updList), delList, "id");
    // Kept modules changed only: their rows and their counts, not the whole list's.
    bool inPlace = !m_filling && deleted.isEmpty() && m_all.size() == before && m_keys.size() == int(before);
    for (int id : updated) {
        inPlace = inPlace && m_index.contains(id);
    }
    if (m_all.size() > IOModuleReader::kMaxModules) {
        m_all.resize(IOModuleReader::kMaxModules);
    }
    // The push replaced these records without a comparison, so each gets a new revision; without
    // it WriteRow would take the row as up to date.
    for (int id : updated) {
        m_recordRev.insert(id, ++m_revCounter);
    }
    for (int id : deleted) {
        m_recordRev.remove(id);
    }
    if (inPlace) {
        ApplyChangedInPlace(updated);
        return;
    }
    Reindex();
    // Modules that arrive by push before any load has succeeded count as a list, so the hint about
    // a failed load gives way to them.
    m_everLoaded = m_everLoaded || !m_all.empty();
    PlanRows();
}

// ---- View menu -----------------------------------------------------------------------------------

BorvTickButton *IOModuleListWidget::GetMenuEntry(const QString &name) const
{
    // Asking for the menu has its late rows built; before that the entry pointers below are null.
    // A name that matches no row gives null.
    m_viewMenu->GetMenu();
    if (name == QLatin1String("status")) {
        return m_statusEntry;
    }
    if (name == QLatin1String("brand")) {
        return m_brandEntry;
    }
    if (name == QLatin1String("name")) {
        return m_nameEntry;
    }
    if (name == QLatin1String("ip")) {
        return m_ipEntry;
    }
    if (name == QLatin1String("time")) {
        return m_timeEntry;
    }
    if (name == QLatin1String("asc")) {
        return m_ascEntry;
    }
    return name == QLatin1String("desc") ? m_descEntry : nullptr;
}

void IOModuleListWidget::SlotViewStatus()
{
    SetCategType(QString::fromLatin1(IOModuleRules::kStatusCateg));
}

void IOModuleListWidget::SlotViewBrand()
{
    SetCategType(QString::fromLatin1(IOModuleRules::kBrandCateg));
}

void IOModuleListWidget::SetCategType(const QString &key)
{
    const bool same = key == m_categKey;
    m_categKey = key;
    // Ticked before the test for no change, so a click on the row already chosen leaves it ticked.
    TickViewEntries();
    if (same) {
        return;
    }
    // The key goes to the frame before the rule is renewed and the load starts, because
    // GetCompareFunc answers by the frame's current category.
    m_category->SetCurrentCateg(key);
    m_category->UpdateJsonRuleByDelegate();
    m_category->Load(false, false);
}

void IOModuleListWidget::SlotSortByName()
{
    SetSortTypeParam(SORT_BY_NAME);
}

void IOModuleListWidget::SlotSortByIp()
{
    SetSortTypeParam(SORT_BY_IP);
}

void IOModuleListWidget::SlotSoryByAddOrder()
{
    SetSortTypeParam(SORT_BY_ADD_ORDER);
}

void IOModuleListWidget::SlotSortAsc()
{
    SetSortOrderParam(SORT_ASC);
}

void IOModuleListWidget::SlotSortDesc()
{
    SetSortOrderParam(SORT_DESC);
}

// A new sort key only rearranges the rows in the proxy; the counts, the chosen entry and the
// loaded records stay as they are. Choosing the same key again does no more than set the ticks.
void IOModuleListWidget::SetSortTypeParam(SORT_BY_TYPE role)
{
    const bool same = role == m_sortRole;
    m_sortRole = role;
    TickViewEntries();
    if (same) {
        return;
    }
    m_category->SetCurrentCateg(m_categKey);
    Sort();
}

void IOModuleListWidget::SetSortOrderParam(SORT_ORDER order)
{
    const bool same = order == m_sortOrder;
    m_sortOrder = order;
    TickViewEntries();
    if (same) {
        return;
    }
    m_category->SetCurrentCateg(m_categKey);
    Sort();
}
