/*
 * Shows the entry tree of a list beside its content and keeps the counts in it current. Load asks
 * for the counts; CountBack checks the reply, has SetCateg make a new tree and select an entry,
 * and the selected entry decides what the store loads. After that the same tree is changed in
 * place, by UpdateCateg with polled counts and by UpdateCategWithWsData with pushed records. Store
 * and delegate have to be set before Load, which does nothing without them, and the auto update
 * and store signals are wired to the store held when they are set up.
 */
#include "widget/category/BorvCategory.h"

#include <QShowEvent>
#include <QResizeEvent>
#include <QMoveEvent>
#include <QHideEvent>
#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMetaMethod>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/TimeInfo.h"
#include "storeutil/TimeStrUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/ListReplyCut.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/category/BorvAutoUpdateDelegate.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/category/CategoryResizePanel.h"
#include "widget/category/WebApiAutoUpdate.h"
#include "widget/category/WebSocketAutoUpdate.h"
#include "widget/interface/UserSettingMgrIf.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvPendingMenuEntries.h"
#include "widget/mixin/BorvListener.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace BorvCategoryFile {

int FrameGeo(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

// JsonCpp's operator[] by name may not be used on a string, number or array, so any value that is
// not an object gives the shared null here. The result is a reference into value: the caller keeps
// value alive while using it and does not pass a temporary.
const Json::Value &FrameMember(const Json::Value &value, const std::string &name)
{
    static const Json::Value kNull;
    return value.isObject() ? value[name] : kNull;
}

}  // namespace BorvCategoryFile

using BorvCategoryFile::FrameGeo;
using BorvCategoryFile::FrameMember;

BorvCategory::BorvCategory(QWidget *parent, CATEG_MULTI_LAYER_MODE mode) : QWidget(parent), m_mode(mode)
{
    m_panel = new CategoryResizePanel(this);
    m_treeContainer = new QWidget(m_panel);
    m_panel->RestoreWidth(UserSettingMgrIf::GetInstance()->GetAppCategWidth(GetAppWindow(this)));

    // The button back to the servers, above the tree, is made when first shown or asked for
    // (GetGoBackButton): only a central host's second layer shows it.
    m_containerLayout = new QVBoxLayout(m_treeContainer);
    m_containerLayout->setContentsMargins(0, 0, 0, 0);
    m_containerLayout->setSpacing(0);
    auto *stack = new QStackedLayout();
    // StackAll keeps both layers visible: the shadow fills the panel and the tree container, made
    // current, lies over it.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(GetCategShadowLayer(m_panel));
    stack->addWidget(m_treeContainer);
    stack->setCurrentWidget(m_treeContainer);
    auto *panelLayout = new QHBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addLayout(stack);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(FrameGeo(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_CONTENT_LEFT_SPACING));
    row->addWidget(m_panel, 0);

    // The entries' menu is made when first opened or asked for: a hidden menu is polished with its
    // window at every show.
    m_menuParent = parentWidget();
    m_pendingMenu.reset(new BorvPendingMenuEntries);
    // One adapter serves every count request; CountBack tells the requests apart by the params and
    // the owner that come back with the reply.
    m_countCallback.reset(new BorvWebApiCallbackAdapter<BorvCategory>(this, &BorvCategory::CountBack));
}

BorvCategory::~BorvCategory()
{
    // Passing false drops the store's request as well as the count request.
    AbortWebapi(false);
    // An empty server list takes back what SlotEntrySelected registered with the notifier for this
    // widget.
    if (m_wsUpdate) {
        if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
            notifier->SendConnectSlaveCrvCmd(this, QStringList());
        }
    }
}

void BorvCategory::SetWebApiStore(QSharedPointer<BorvWebApiStore> store)
{
    m_store = std::move(store);
}

void BorvCategory::SetDelegate(BorvCategoryDelegate *delegate)
{
    m_delegate = delegate;
    UpdateJsonRuleByDelegate();
}

// Called again at each change of category, so a delegate may give a different rule for each one.
void BorvCategory::UpdateJsonRuleByDelegate()
{
    if (m_delegate) {
        m_rule = m_delegate->GetJsonCategRule();
    }
}

void BorvCategory::SetCountMethod(QString method)
{
    m_countMethod = std::move(method);
}

// Sets only the name and the rules that go with it. The tree keeps its old entries until the next
// Load, and a name that the reply does not hold is replaced in CountBack.
void BorvCategory::SetCurrentCateg(QString categ)
{
    m_categ = categ.toUtf8().toStdString();
    UpdateCategoryWidth();
    UpdateJsonRuleByDelegate();
    // The polling rule is renewed after the category has changed, so that it is worked out for the
    // new one.
    if (m_autoUpdate) {
        m_autoUpdate->UpdateAutoUpdateJsonRule();
    }
}

QString BorvCategory::GetCurrentCateg() const
{
    return QString::fromUtf8(m_categ.c_str());
}

void BorvCategory::SetCheckTotalCount(bool check)
{
    m_checkTotal = check;
}

void BorvCategory::SetPreSelectedEntryId(QString id)
{
    m_preSelectedId = std::move(id);
}

// The map is kept as well as handed on, because each full load makes a new tree and CreateTree has
// to give it the map again.
void BorvCategory::SetEntryTextMap(const QMap<QString, QMap<QString, QString>> &map)
{
    m_entryTextMap = map;
    if (m_tree) {
        m_tree->SetEntryTextMap(map);
    }
}

void BorvCategory::SetTreeWidgetLockable(QObject *lockable)
{
    m_lockable = lockable;
    if (m_tree) {
        m_tree->SetLockable(lockable);
    }
}

void BorvCategory::SetContentWidget(QWidget *widget)
{
    // The cast holds because the constructor gives this widget a QHBoxLayout. The content has
    // stretch 1 and the panel 0, so extra width goes to the content.
    static_cast<QHBoxLayout *>(layout())->addWidget(widget, 1);
}

void BorvCategory::SetCategoryResizable(bool resizable)
{
    m_panel->SetResizable(resizable);
}

void BorvCategory::HideLeftPanel()
{
    m_panel->hide();
}

void BorvCategory::ShowLeftPanel()
{
    m_panel->show();
}

// Makes the menu at the first call and moves the entries collected so far into it. From then on
// AddContextMenuItem and AddContextMenuSeparator write to the menu directly. The tree present now
// is given the menu; a later one gets it in CreateTree.
BorvContextMenu *BorvCategory::GetContextMenu() const
{
    if (!m_menu) {
        m_menu = new BorvContextMenu(m_menuParent.data(), ITEM_FIT_CONTENT);
        m_pendingMenu->MoveTo(m_menu);
        if (m_tree) {
            m_tree->SetContextMenu(m_menu);
        }
    }
    return m_menu;
}

void BorvCategory::AddContextMenuItem(StrTable::StringID id, const char *member, QWidget *widget,
                                      QObject *receiver)
{
    if (m_menu) {
        m_menu->AddAction(id, member, widget, receiver);
    } else {
        m_pendingMenu->AddAction(id, member, widget, receiver);
    }
}

void BorvCategory::AddContextMenuItem(StrTable::StringID id, QWidget *button)
{
    // The leading 2 is the mark Qt's SIGNAL macro puts before a signature, so the entry is tied to
    // the button's clicked signal and not to a slot.
    AddContextMenuItem(id, "2clicked()", button, button);
}

void BorvCategory::AddContextMenuSeparator()
{
    if (m_menu) {
        m_menu->AddSeparator();
    } else {
        m_pendingMenu->AddSeparator();
    }
}

// Has to run after SetWebApiStore: without a store it connects nothing, and a store set later is
// not followed.
void BorvCategory::InitShortcutSignal()
{
    if (!m_store) {
        return;
    }
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, [this] { m_storeLoading = true; });
    // The flag is down before SigStoreLoaded goes out: its receivers ask IsStoreLoading. A first
    // page whose rest is on its way leaves the store loading until the rest is in.
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, [this] {
        m_storeLoading = m_store->IsLoadingRest();
        if (!m_storeLoading)
            emit SigStoreLoaded();
    });
}

// Takes effect once; later calls, and calls in standalone mode, change nothing. Polling stops when
// a load begins, starts again when the store has loaded, and follows the showing and hiding of the
// app window.
void BorvCategory::EnableAutoUpdate(BorvAutoUpdateDelegate *delegate)
{
    if (m_autoUpdate || PrivUtils::IsLmxStandaloneMode()) {
        return;
    }
    m_autoUpdate = new WebApiAutoUpdate(delegate, this, m_store);
    if (m_store) {
        connect(m_store.data(), &BorvWebApiStore::SigLoad, m_autoUpdate,
                &WebApiAutoUpdate::SlotStartAutoUpdate);
        connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, m_autoUpdate,
                &WebApiAutoUpdate::SlotStopAutoUpdate);
        // This signal comes from a load that is not silent, and it stops polling before the count
        // request goes out, earlier than the store's own signal would.
        connect(this, &BorvCategory::SigBeforeLoad, m_autoUpdate, &WebApiAutoUpdate::SlotStopAutoUpdate);
    } else {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_ERROR, "The store is null");
    }
    if (BorvAppWindow *app = GetAppWindow(this)) {
        auto *listener = new BorvListener(app);
        connect(listener, &BorvListener::SigShowListened, m_autoUpdate,
                &WebApiAutoUpdate::SlotStartAutoUpdate);
        connect(listener, &BorvListener::SigHideListened, m_autoUpdate,
                &WebApiAutoUpdate::SlotStopAutoUpdate);
    }
}

void BorvCategory::EnableWebSocket(BorvWsUpdateDelegate *delegate)
{
    if (m_wsUpdate || PrivUtils::IsLmxStandaloneMode()) {
        return;
    }
    m_wsUpdate = new WebSocketAutoUpdate(this, delegate);
    m_wsUpdate->SlotStartAutoUpdate();
}

// Stopping and starting again begins a new polling round; without auto update there is nothing to
// do.
void BorvCategory::SilentUpdateCategByAutoUpdate()
{
    if (m_autoUpdate) {
        m_autoUpdate->SlotStopAutoUpdate();
        m_autoUpdate->SlotStartAutoUpdate();
    }
}

bool BorvCategory::IsOnServerLayer() const
{
    return m_mode == CATEG_SERVER_LAYER && m_categ == "server";
}

// Tells whether the list may be loaded beside the counts instead of after them. That needs a
// selection known beforehand: an entry still to be selected, the server layer or a check of the
// total makes the list wait for the count reply. Load and SetCateg both ask this, so that exactly
// one of them starts the list.
bool BorvCategory::IsParallelable() const
{
    if (!m_preSelectedId.isEmpty() || IsOnServerLayer() || m_checkTotal || !m_delegate) {
        return false;
    }
    return !m_delegate->IsFromLocalData();
}

// Gives params the store's own parameters too; anything that is not an object, such as null, is
// first replaced by an empty object.
Json::Value BorvCategory::WithBaseParams(Json::Value params) const
{
    if (!params.isObject()) {
        params = Json::Value(Json::objectValue);
    }
    if (m_store) {
        VTRYJson::ApplyTo(params, m_store->GetParam(), false);
    }
    return params;
}

// Sends the count request and, where IsParallelable allows it, the list request with it. A silent
// load reports no failure in a box and emits neither SigBeforeLoad nor SigLoad. With
// blOnlyUpdateCount the store's running request is kept and no list is loaded from here.
void BorvCategory::Load(bool blSilent, const bool &blOnlyUpdateCount)
{
    if (!m_store || !m_delegate) {
        return;
    }
    if (blSilent) {
        // A count request already on its way will bring the counts, so a silent load leaves it
        // alone; a load that is not silent drops it and asks anew.
        if (m_countReqId != 0) {
            return;
        }
        AbortWebapi(blOnlyUpdateCount);
    } else {
        AbortWebapi(blOnlyUpdateCount);
        emit SigBeforeLoad();
    }
    m_categLoading = true;
    Json::Value params = WithBaseParams(m_delegate->GetFilterParams(Json::Value()));
    if (m_mode == CATEG_SERVER_LAYER) {
        if (IsOnServerLayer()) {
            params["blTotalCntOnly"] = true;
        } else {
            // The parameters may carry the flag from the filter or the store, and below the server
            // layer it must not be sent.
            params.removeMember("blTotalCntOnly");
        }
    }
    // Kept before the paging, time zone and count-only members are added, so GetCategoryLoadParam
    // gives the filter without them.
    m_countParam = params;
    params["offset"] = 0;
    params["limit"] = 0;
    // A delegate that names its own offset rule (in its filter) keeps it.
    if (m_store->GetApi() != QLatin1String("BORV.Vantory.Recording") && !params.isMember("timezoneOffset")) {
        params["timezoneOffset"] = GetTimezoneOffset(true);
    }
    if (m_delegate->IsFromLocalData()) {
        // No request is sent here; the counts come back through SlotLocalDataCategoryReady, which
        // calls CountBack as a reply would.
        m_delegate->LoadLocalDataCategory(params);
    } else {
        // This flag travels in the parameters and the silent flag in the owner object; CountBack
        // reads both from there and not from members that a later Load could have changed.
        params["blOnlyUpdateCount"] = blOnlyUpdateCount;
        if (VTRY_LOG_ENABLED(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3)) {
            VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "Api:[%s], Method:[%s], Param:%s",
                     m_store->GetApi().toUtf8().constData(), m_countMethod.toUtf8().constData(),
                     VTRYJson::WriteRedacted(params).c_str());
        }
        QSharedPointer<Destructible> owner(new DestructibleVar(QVariant(blSilent)));
        m_countReqId =
            SendWebApi(m_store->GetApi(), m_countMethod, m_store->GetVersion(), m_store->GetCrvId(), params,
                       owner, m_countCallback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    }
    if (!blOnlyUpdateCount && IsParallelable()) {
        const Json::Value listParams = WithBaseParams(m_delegate->GetFilterParams(Json::Value()));
        m_store->Load(listParams, m_delegate->CreateLoadCallback());
    }
}

void BorvCategory::Refresh()
{
    if (m_tree) {
        // The current entry is remembered, so it is selected again after the new tree is made. A
        // remembered id also makes IsParallelable false, so the list is loaded after the counts.
        m_preSelectedId = m_tree->GetItemId();
    }
    Load(false, false);
}

// Cancels the count request and, unless blKeepStore is set, the store's request. Does nothing for
// the counts when none is running.
void BorvCategory::AbortWebapi(const bool &blKeepStore)
{
    if (m_countReqId != 0) {
        const int id = m_countReqId;
        // The id and the loading flag are reset before AbortReq, so code reached from the abort
        // already finds no count request.
        m_countReqId = 0;
        m_categLoading = false;
        AbortReq(id);
    }
    if (!blKeepStore && m_store) {
        m_store->AbortWebapi();
    }
}

// Takes every count result, from the server or from local data. Success replaces the counts and
// the tree; failure leaves both as they are and emits SigCountFailed. SigLoad closes both cases
// unless the load was silent.
void BorvCategory::CountBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner)
{
    // The request is over, so IsLoading no longer counts it and the next silent Load is not turned
    // away.
    m_countReqId = 0;
    const Json::Value &onlyCount = FrameMember(params, "blOnlyUpdateCount");
    const bool blOnlyUpdateCount = onlyCount.isBool() && onlyCount.asBool();
    const auto *silentHolder = dynamic_cast<const DestructibleVar *>(owner.data());
    const bool silent = silentHolder && silentHolder->GetValue().toBool();

    if (!success) {
        // A failed request says nothing about the counts: keep the tree the user sees. A reply
        // larger than the client reads is the list's to say (its note), not a box's.
        const ListReplyCut cut = ListReplyCut::OfDelivering(false);
        const bool refused = cut.GetState() == ListReplyCut::Refused;
        const QString message = refused ? cut.Note(0) : GetErrorMsg(data);
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_ERROR, "Failed to load categ data: [%s]",
                 VTRYJson::Write(data).c_str());
        m_categLoading = false;
        if (refused) {
            // The message box is used only when nobody is connected to SigCountRefused, so the
            // user is not told twice.
            if (isSignalConnected(QMetaMethod::fromSignal(&BorvCategory::SigCountRefused))) {
                emit SigCountRefused();
            } else if (!silent) {
                BorvMsgWidget::ShowMsgBox(this, message, ICON_TYPE_NONE, MSG_BTNS_OK);
            }
        } else if (!silent) {
            BorvMsgWidget::ShowErrorMsgBox(this, data);
        }
        emit SigCountFailed(message);
    } else {
        m_categData = Json::Value();
        // A full count is a new starting point: the old timestamps and the list of records already
        // counted belong to the counts it replaces.
        m_countTimestamps.clear();
        m_appliedRecords.clear();
        if (m_validator.Validate(m_rule, data) != 0) {
            VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_ERROR, "Failed to validate categ data: [%s]",
                     VTRYJson::Write(data).c_str());
            // A reply that breaks the rule is treated as a category without entries, so the user
            // gets an empty tree and not the old one.
            m_categData = m_delegate ? m_delegate->CreateEmptyCateg() : Json::Value(Json::objectValue);
        } else {
            m_categData = data;
            ReadCountTimestamps(m_categData, false);
        }
        // When the reply lacks the current category, the first member other than "total" takes its
        // place. With "date" set and a reply holding "camera" and "total", the category becomes
        // "camera".
        if (!m_categData.isObject() || !m_categData.isMember(m_categ)) {
            m_categ.clear();
            if (m_categData.isObject()) {
                for (const std::string &name : m_categData.getMemberNames()) {
                    if (name != "total") {
                        m_categ = name;
                        break;
                    }
                }
            }
            UpdateCategoryWidth();
        }
        if (!m_categ.empty()) {
            SetCateg(m_categ, blOnlyUpdateCount);
            m_categData.removeMember("total");
        } else {
            VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_ERROR, "Fatal error: cannot get valid category");
        }
        // The flag is down before SigCountsApplied goes out, so its receivers find the loading
        // finished.
        m_categLoading = false;
        emit SigCountsApplied();
    }
    if (silentHolder) {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "pJsonSilent(%d)", silent ? 1 : 0);
        if (silent) {
            // A silent load ends here, after success and failure alike, without SigLoad.
            return;
        }
    }
    emit SigLoad();
}

// Entry point for counts that a local-data delegate has worked out. A null pointer is passed on as
// JSON null, and the missing owner makes the load count as not silent, so SigLoad follows.
void BorvCategory::SlotLocalDataCategoryReady(JsonValuePtr data, JsonValuePtr params)
{
    static const Json::Value kNull;
    CountBack(true, data ? *data : kNull, params ? *params : kNull, QSharedPointer<Destructible>());
}

void BorvCategory::SlotLocalDataRecordReady(JsonValuePtr records, JsonValuePtr params)
{
    Q_UNUSED(params)
    if (m_store && m_delegate && records) {
        // The records go straight into the store, without a request, through the same kind of
        // callback that a server load uses.
        m_store->LoadData(*records, m_delegate->CreateLoadCallback());
    }
}

// Makes an empty tree and gives it everything kept for it, since the tree before it took its own
// settings along.
void BorvCategory::CreateTree()
{
    m_tree = new BorvCategoryTreeWidget(m_treeContainer, m_mode);
    m_tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The panel watches the tree's viewport, and tracking lets it see pointer moves with no button
    // held.
    m_tree->viewport()->installEventFilter(m_panel);
    m_tree->viewport()->setMouseTracking(true);
    // The button back to the servers, once made, stays at index 0 and the tree goes below it.
    m_containerLayout->insertWidget(m_goBack ? 1 : 0, m_tree);
    if (m_menu) {
        m_tree->SetContextMenu(m_menu);
    } else {
        // The tree gets a function instead of a menu, so the menu is made only when the tree first
        // needs it.
        m_tree->SetContextMenuMaker([this] { return GetContextMenu(); });
    }
    if (!m_entryTextMap.isEmpty()) {
        m_tree->SetEntryTextMap(m_entryTextMap);
    }
    if (m_lockable) {
        m_tree->SetLockable(m_lockable);
    }
}

// Replaces the tree, selects the remembered entry and connects the tree's signals, in that order.
void BorvCategory::SetCateg(const std::string &categ, bool blOnlyUpdateCount)
{
    if (m_tree) {
        m_tree->hide();
        // The old tree is deleted later because this can run while one of its own signals is being
        // handled. Hiding it keeps it off the screen until then, and the null pointer makes
        // UpdateCategTree create a new one.
        m_tree->deleteLater();
        m_tree = nullptr;
    }
    UpdateCategTree(categ, 0);
    if (m_tree) {
        m_tree->ManualSelect(m_preSelectedId, IsOnServerLayer());
        // When IsParallelable holds, Load has already started the list and loading it here would
        // ask twice.
        if (!IsParallelable() && !blOnlyUpdateCount) {
            SlotEntrySelected();
        }
    }
    // Cleared only after the IsParallelable test above: with the id gone earlier the test could
    // come out true and the list would not be loaded at all.
    m_preSelectedId.clear();
    if (m_tree) {
        // Connected after ManualSelect, so the selection made by code does not load the list a
        // second time. Qt calls receivers in the order of connection: the load starts before
        // SigEntrySelected reaches the owner.
        connect(m_tree, &BorvCategoryTreeWidget::SigAfterTreeItemSelected, this,
                &BorvCategory::SlotEntrySelected);
        connect(m_tree, &BorvCategoryTreeWidget::SigAfterTreeItemSelected, this,
                &BorvCategory::SigEntrySelected);
        connect(m_tree, &BorvCategoryTreeWidget::SigAfterTreeCountTextSelected, this,
                &BorvCategory::SlotChangeToNonServerLayer);
        connect(m_tree, &QTreeWidget::itemClicked, this, &BorvCategory::EnterClickedServer);
    }
}

void BorvCategory::EnterClickedServer(QTreeWidgetItem *item)
{
    // A press on the count has entered the server already, and the layer is no longer "server".
    if (!m_enterOnClick || !IsOnServerLayer() || !item || !(item->flags() & Qt::ItemIsEnabled) ||
        item->data(CATEG_COL_TOP_KEY, Qt::UserRole).toString() == QLatin1String("-1")) {
        return;
    }
    SlotChangeToNonServerLayer(item->data(CATEG_COL_ENTRY_ID, Qt::UserRole).toString().toInt(),
                               item->data(CATEG_COL_NAME, Qt::UserRole).toString(), true);
}

// Writes the counts of one category into the tree, making the tree if there is none. Existing
// entries are updated in place, which lets UpdateCateg and RetranslateUi use it on a tree in use.
// A category missing from the data changes nothing.
void BorvCategory::UpdateCategTree(const std::string &categ, int timestamp)
{
    const Json::Value &entries = FrameMember(m_categData, categ);
    if (!m_categData.isObject() || !m_categData.isMember(categ)) {
        return;
    }
    if (!m_tree) {
        CreateTree();
    }
    const bool onServerLayer = IsOnServerLayer();
    int index = 0;
    // The "-1" entry always comes first. With keys "-1", "a" and "b" it gets index 0 and the
    // others 1 and 2; without it "a" starts at 0.
    if (entries.isObject() && entries.isMember("-1")) {
        m_tree->UpdateEntry(categ, "-1", entries, 0, timestamp, onServerLayer);
        index = 1;
    }
    std::vector<std::string> keys =
        entries.isObject() ? entries.getMemberNames() : std::vector<std::string>();
    // Already placed above, so it must not take part in the sorting or be added again.
    keys.erase(std::remove(keys.begin(), keys.end(), std::string("-1")), keys.end());
    if (categ == "date") {
        // Each day's id read once, not once a comparison.
        std::vector<std::pair<QString, std::string>> byId;
        byId.reserve(keys.size());
        for (std::string &key : keys) {
            byId.emplace_back(GetDateEntryId(QString::fromStdString(key), QString()), std::move(key));
        }
        std::stable_sort(byId.begin(), byId.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (size_t at = 0; at < byId.size(); ++at) {
            keys[at] = std::move(byId[at].second);
        }
    } else if (m_delegate) {
        BorvCategoryDelegate::CompareFn less = m_delegate->GetCompareFunc();
        // Without a compare function the keys stay in the order JsonCpp gives them, which is by
        // name.
        if (less) {
            std::stable_sort(keys.begin(), keys.end(), less);
        }
    }
    for (const std::string &key : keys) {
        const Json::Value &value = entries[key];
        // These two categories are nested one level deeper: the outer key only groups, and each
        // inner key becomes an entry. The index runs on across the groups, so the entries form one
        // sequence.
        if (categ == "evt_cam" || categ == "iomodule_name") {
            if (!value.isObject()) {
                continue;
            }
            std::vector<std::string> subKeys = value.getMemberNames();
            if (categ == "evt_cam") {
                std::stable_sort(subKeys.begin(), subKeys.end(),
                                 [&categ](const std::string &a, const std::string &b) {
                                     return MapKeyToEntryName(categ, a) < MapKeyToEntryName(categ, b);
                                 });
            }
            for (const std::string &subKey : subKeys) {
                // The inner "-1" gets no entry of its own.
                if (subKey == "-1") {
                    continue;
                }
                m_tree->UpdateEntry(categ, subKey, value[subKey], index++, timestamp, false);
            }
        } else {
            m_tree->UpdateEntry(categ, key, value, index++, timestamp, false);
        }
    }
    m_tree->show();
    UpdatePreviousBtn();
    // Runs last, when the entries whose width it measures are in place.
    FitPanelToEntries();
}

// Turns the selected entry into list parameters and loads the list, from local data or through the
// store. Selection signals lead here, and so do the places that select by code while those signals
// are blocked or not yet connected.
void BorvCategory::SlotEntrySelected()
{
    if (!m_tree || !m_delegate) {
        return;
    }
    // A copy, so the entry stays valid if the tree changes while the load is being started.
    const Json::Value entry = *m_tree->GetEntryData();
    const Json::Value params = m_delegate->GetFilterParams(entry);
    // Keeps the store's parameters joined with the entry's for GetCategoryLoadParam; the store
    // itself is given only the entry's.
    m_listParam = m_store ? m_store->GetParam() : Json::Value(Json::objectValue);
    if (!m_listParam.isObject()) {
        m_listParam = Json::Value(Json::objectValue);
    }
    if (params.isObject()) {
        VTRYJson::ApplyTo(m_listParam, params, false);
    }
    if (m_delegate->IsFromLocalData()) {
        m_delegate->LoadLocalDataRecord(params);
        m_tree->SlotAfterEntryLoad();
    } else if (m_store) {
        BorvWebApiStoreCallback *callback = m_delegate->CreateLoadCallback();
        if (callback) {
            // The connection ends with the tree, so a reply that arrives after the tree was
            // replaced does not reach the old one.
            connect(callback, &BorvWebApiStoreCallback::SigCallback, m_tree,
                    &BorvCategoryTreeWidget::SlotAfterEntryLoad);
        }
        m_store->Load(params, callback);
    }
    if (m_wsUpdate && m_categ == "server") {
        const Json::Value &id = FrameMember(entry, "id");
        // One entry may stand for several servers: an id of "3,5" gives two ids, and an empty or
        // missing id gives an empty list.
        const QStringList ids = QString::fromStdString(id.isString() ? id.asString() : std::string())
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
            notifier->SendConnectSlaveCrvCmd(this, ids);
        }
    }
}

// Without a tree the id is kept and selected when the next counts arrive; the result is then
// false, since nothing was selected yet.
bool BorvCategory::ManualSelectEntry(QString id)
{
    if (m_tree) {
        return m_tree->ManualSelect(id, IsOnServerLayer());
    }
    m_preSelectedId = std::move(id);
    return false;
}

Json::Value BorvCategory::GetCurrentEntry() const
{
    return m_tree ? *m_tree->GetEntryData() : Json::Value();
}

// Gives -1 when there is no tree or the entry has no integer count, so 0 means an entry that is
// really empty.
int BorvCategory::GetCurrentEntryCount() const
{
    const Json::Value entry = GetCurrentEntry();
    const Json::Value &count = FrameMember(entry, "count");
    return count.isInt() ? count.asInt() : -1;
}

// An entry without a key, and a frame without a tree, count as "all".
bool BorvCategory::IsCurrentEntryAll() const
{
    const Json::Value entry = GetCurrentEntry();
    const Json::Value &key = FrameMember(entry, "entry");
    return (key.isString() ? key.asString() : std::string("-1")) == "-1";
}

int BorvCategory::GetTotalCount() const
{
    return m_tree ? m_tree->GetTotalCount() : 0;
}

bool BorvCategory::IsSecondLayer() const
{
    return m_tree && m_tree->IsSecondLayer();
}

// Uses the flag set when a server was entered, while IsSecondLayer asks the tree.
bool BorvCategory::IsInSecondLayer() const
{
    return m_mode == CATEG_SERVER_LAYER && m_inSecondLayer;
}

bool BorvCategory::IsNoAllMode() const
{
    return IsOnServerLayer();
}

bool BorvCategory::IsLoading() const
{
    return m_countReqId != 0 || (m_store && m_store->IsLoading());
}

const Json::Value &BorvCategory::GetCategoryLoadParam(bool list) const
{
    return list ? m_listParam : m_countParam;
}

// Brings polled counts into the existing tree and returns true when the selection had to change
// and the list was loaded again. Data that breaks the rule, lacks the current category or equals
// what is held is dropped, as is any data while there is no tree.
bool BorvCategory::UpdateCateg(const Json::Value &data, int timestamp)
{
    if (m_validator.Validate(m_rule, data) != 0) {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_ERROR, "Failed to validate categ data: [%s]",
                 VTRYJson::Write(data).c_str());
        return false;
    }
    const bool equal = data == m_categData;
    if (!data.isObject() || !data.isMember(m_categ) || equal) {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "Category data is equal [%d]", equal ? 1 : 0);
        return false;
    }
    if (!m_tree) {
        return false;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3)) {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "New category data = [%s]",
                 VTRYJson::Write(data).c_str());
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "Old category data = [%s]",
                 VTRYJson::Write(m_categData).c_str());
    }
    // Signals are blocked because the selection moves while entries come and go, and each move
    // would load the list. The one load that may be needed is made by hand below.
    const bool signalsWereBlocked = m_tree->blockSignals(true);
    m_tree->setUpdatesEnabled(false);
    m_preSelectedId = m_tree->GetItemId();
    m_categData = data;
    // Polled counts hold every record up to their count timestamp: a record pushed later with a
    // timestamp not newer is in them already and must not be counted again.
    ReadCountTimestamps(m_categData, true);
    UpdateCategTree(m_categ, timestamp);
    // Vanished entries go before the selection is restored, so that ManualSelect cannot pick one
    // of them.
    m_tree->RemoveDeletedEntries();
    const bool reload = m_tree->ManualSelect(m_preSelectedId, IsOnServerLayer());
    m_preSelectedId.clear();
    if (reload) {
        SlotEntrySelected();
    }
    m_tree->setUpdatesEnabled(true);
    // The earlier state is put back instead of a plain false, in case the caller had blocked the
    // signals itself.
    m_tree->blockSignals(signalsWereBlocked);
    return reload;
}

// Stores the time up to which the counts are complete, per server. A single number belongs to the
// current server; an object maps server ids to times. With keepNewer a kept 150 survives a given
// 120, while without it the given time replaces the old one.
void BorvCategory::ReadCountTimestamps(const Json::Value &counts, bool keepNewer)
{
    const auto store = [this, keepNewer](int server, qint64 stamp) {
        qint64 &kept = m_countTimestamps[server];
        kept = keepNewer ? qMax(kept, stamp) : stamp;
    };
    const Json::Value &stamps = FrameMember(counts, "recCntTmstmp");
    // isInt64: a number beyond 64 bits would throw out of asInt64.
    if (stamps.isInt64()) {
        store(m_serverId, stamps.asInt64());
    } else if (stamps.isObject()) {
        for (const std::string &name : stamps.getMemberNames()) {
            if (stamps[name].isInt64()) {
                store(QString::fromStdString(name).toInt(), stamps[name].asInt64());
            }
        }
    }
}

// Gives a non-empty string as it is and an integer as text; anything else becomes "0". So 7 gives
// "7", and a missing member or an empty string gives "0".
QString BorvCategory::GetStringKey(const Json::Value &item, const char *member)
{
    const Json::Value &value = FrameMember(item, member);
    if (value.isString() && !value.asString().empty()) {
        return QString::fromStdString(value.asString());
    }
    return QString::number(value.isInt() ? value.asInt() : 0);
}

// Adds delta to the record's day and to the half of the day it falls in. A day not in the tree yet
// is added at the end; the caller sorts the tree afterwards.
void BorvCategory::UpdateDateCount(const Json::Value &record, int delta)
{
    const Json::Value &time = FrameMember(record, "time");
    const qint64 seconds = time.isNumeric() ? qint64(time.asDouble()) : 0;
    TimeInfo *timeInfo = GlobalStore::GetTimeInfo();
    // Without time information the system's local time decides the day.
    const QDateTime when =
        timeInfo ? timeInfo->GetDateTimeFromUtc(seconds, true) : QDateTime::fromSecsSinceEpoch(seconds);
    const QString day = DateTimeFormatter::DateTime2DateStr(when);
    const int ms = when.isValid() ? when.time().msecsSinceStartOfDay() : 0;
    // 43200000 ms are 12 hours: 09:30 is 34200000 and counts as "am", 13:00 is 46800000 and counts
    // as "pm". An invalid time gives 0 and so "am".
    const bool morning = ms < 43200000;
    if (m_tree->UpdateEntryCountById(GetDateEntryId(day, QStringLiteral("-1")), delta)) {
        m_tree->UpdateEntryCountById(
            GetDateEntryId(day, morning ? QStringLiteral("am") : QStringLiteral("pm")), delta);
        return;
    }
    Json::Value value(Json::objectValue);
    value["-1"] = delta;
    value["am"] = morning ? delta : 0;
    value["pm"] = morning ? 0 : delta;
    m_tree->UpdateEntry("date", day.toStdString(), value, m_tree->topLevelItemCount(), 0, false);
}

// Adds delta to an entry, or makes the entry with delta as its count when the tree has none with
// that id.
void BorvCategory::UpdateKeyCount(const std::string &categ, const QString &key, int delta)
{
    const std::string text = key.toStdString();
    if (!m_tree->UpdateEntryCountById(GetEntryId(categ, text, std::string()), delta)) {
        m_tree->UpdateEntry(categ, text, Json::Value(delta), m_tree->topLevelItemCount(), 0, false);
    }
}

// Counts pushed records one by one on top of the last full or polled counts. The timestamp test
// drops what those counts already hold, and the signature test drops repeats among the pushed
// records themselves.
void BorvCategory::UpdateCategWithWsData(const QList<Json::Value> &items)
{
    if (!m_tree || !m_delegate) {
        return;
    }
    const bool signalsWereBlocked = m_tree->blockSignals(true);
    m_tree->setUpdatesEnabled(false);
    bool applied = false;
    for (const Json::Value &item : items) {
        const Json::Value &stampValue = FrameMember(item, "recCntTmstmp");
        const qint64 ts = stampValue.isInt64() ? stampValue.asInt64() : 0;
        const Json::Value &serverValue = FrameMember(item, "crvId");
        const int server = serverValue.isInt() ? serverValue.asInt() : m_serverId;
        const qint64 last = m_countTimestamps.value(server, 0);
        if (!m_countTimestamps.contains(server)) {
            m_countTimestamps.insert(server, 0);
        }
        // With counts complete up to 100, a record stamped 100 is skipped and one stamped 101 is
        // counted. The limit is not raised here, so several records with the same newer stamp can
        // all be counted.
        if (ts <= last) {
            continue;
        }
        // The same record again (replayed after a reconnection, or seen by push and by poll)
        // was counted already.
        const QString signature = QString::fromStdString(VTRYJson::Write(item));
        QSet<QString> &seen = m_appliedRecords[server];
        if (seen.contains(signature)) {
            continue;
        }
        int delta = 0;
        if (m_delegate->CheckItemIsAdded(item)) {
            delta = 1;
        } else if (m_delegate->CheckItemIsDeleted(item)) {
            delta = -1;
        } else {
            continue;
        }
        // Remembered only once the record counts; one that is neither added nor deleted leaves no
        // trace.
        seen.insert(signature);
        applied = true;
        if (VTRY_LOG_ENABLED(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG2)) {
            VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG2, "jsonItem = %s", VTRYJson::Write(item).c_str());
        }
        const Json::Value record = m_delegate->ConvertToCategoryItem(item);
        // This entry changes with every counted record, whatever the category.
        m_tree->UpdateEntryCountById(QStringLiteral("!"), delta);
        if (m_categ == "date") {
            UpdateDateCount(record, delta);
        } else if (m_categ == "evt_cam") {
            // The key joins id and name as the tree's entries do: camera 7 named Door gives
            // "7-Door".
            UpdateKeyCount(
                "evt_cam",
                GetStringKey(record, "cameraId") + QLatin1Char('-') + GetStringKey(record, "cameraName"),
                delta);
        } else if (m_categ != "iomodule_name") {
            UpdateKeyCount(m_categ, GetStringKey(record, "key"), delta);
        }
    }
    if (applied) {
        // New entries were appended at the end and others may have dropped to zero, so cleaning up
        // and sorting wait until the whole batch is in.
        m_tree->RemoveEmptyEntries();
        m_tree->Sort();
    }
    m_tree->setUpdatesEnabled(true);
    m_tree->blockSignals(signalsWereBlocked);
    if (applied) {
        m_tree->viewport()->update();
    }
}

// Makes the button hidden at the first call; UpdatePreviousBtn decides when it shows.
QPushButton *BorvCategory::GetGoBackButton() const
{
    if (m_goBack) {
        return m_goBack;
    }
    m_goBack = new QPushButton(StrTable::LoadStr(StrTable::vtry_centralized_all_servers), m_treeContainer);
    m_goBack->setObjectName(QStringLiteral("GoBackBtn"));
    m_goBack->setCursor(GetCursor(CURSOR_POINTING_HAND));
    m_goBack->setFixedHeight(FrameGeo(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::BACK_BTN_H));
    m_goBack->setMouseTracking(true);
    m_goBack->installEventFilter(m_panel);
    m_goBack->hide();
    connect(m_goBack, &QPushButton::clicked, this, &BorvCategory::SlotChangeToServerLayer);
    // Above the tree, where one made with the frame stands.
    m_containerLayout->insertWidget(0, m_goBack);
    return m_goBack;
}

void BorvCategory::RetranslateUi()
{
    if (m_goBack) {
        m_goBack->setText(StrTable::LoadStr(StrTable::vtry_centralized_all_servers));
    }
    if (m_tree) {
        // Writing the entries again renews their texts, and UpdatePreviousBtn at its end puts the
        // server's name back on the button if that is showing.
        UpdateCategTree(m_categ, 0);
    }
}

// Leaves the server layer for one server's entries. The title and flag are stored before the
// signals, so a receiver that reloads at once finds them set. A negative CrvId keeps the server
// and the filter source as they were.
void BorvCategory::SlotChangeToNonServerLayer(int CrvId, QString strName, bool blNeedPreviousBtn)
{
    m_inSecondLayer = blNeedPreviousBtn;
    m_secondLayerTitle = strName;
    if (CrvId >= 0) {
        m_serverId = CrvId;
        emit SigSetFilterSource(CrvId);
    }
    emit SigChangeCategory(false);
}

void BorvCategory::SlotChangeToServerLayer()
{
    emit SigSetFilterSource(-1);
    emit SigChangeCategory(true);
    // The server just left is selected when the server layer's counts arrive; after server 3 the
    // id is "3".
    m_preSelectedId = QString::number(m_serverId);
}

void BorvCategory::UpdatePreviousBtn()
{
    const bool visible = m_mode == CATEG_SERVER_LAYER && m_categ != "server" && m_inSecondLayer;
    if (!visible) {
        if (m_goBack) {
            m_goBack->hide();
        }
        return;
    }
    // Makes the button if this is the first time it shows; m_goBack is valid from here on.
    GetGoBackButton()->show();
    const int width = m_goBack->width() -
                      FrameGeo(SKIN_MODULE::GENERAL, SKIN_GENERAL::CATEGORY_PREV_BTN_TEXT_PADDING) -
                      FrameGeo(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::TREE_RIGHT_MARGIN);
    const QString text =
        QFontMetrics(m_goBack->font()).elidedText(m_secondLayerTitle, Qt::ElideRight, qMax(0, width));
    m_goBack->setText(text);
    // The tool tip gives the full name only when the button had to shorten it.
    m_goBack->setToolTip(text != m_secondLayerTitle ? m_secondLayerTitle : QString());
}

void BorvCategory::UpdateCategoryWidth()
{
    m_panel->SetMinimumWidth(FrameGeo(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_WIDTH));
}

// Widens the panel until the widest entry fits, and never narrows it. With a viewport of 180, an
// entry of 210 and a panel of 200, the shortfall is 30 and the panel becomes 230.
void BorvCategory::FitPanelToEntries()
{
    // A tree not on screen has not had its size yet (its viewport keeps a widget's first size):
    // the show or the next resize fits it.
    if (!m_tree || !m_tree->isVisible())
        return;
    // A tree just made or filled is laid out first, so its viewport has the width it paints in.
    if (QLayout *panelLayout = m_panel->layout())
        panelLayout->activate();
    m_containerLayout->activate();
    if (m_tree->viewport()->width() <= 0)
        return;
    const int shortfall = m_tree->GetWidestEntryWidth() - m_tree->viewport()->width();
    if (shortfall > 0)
        m_panel->RestoreWidth(m_panel->width() + shortfall);
}

void BorvCategory::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    FitPanelToEntries();
}

void BorvCategory::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Entries filled in while the frame was hidden were not fitted, so it is done now.
    FitPanelToEntries();
}
