/*
 * Keeps a list of servers current by polling the web API and turning each reply into rows. A reply
 * goes from SendLoadWebapi to ReadOffThread, where a pool thread reads it, then to ShowListRead on
 * the GUI thread; the category's load there leads to SlotLoad, which fills the rows. Two counters
 * tell stale work apart: m_loadSeq numbers the loads, m_keptGen the versions of the kept records.
 * The single-shot reload timer is started again when a load ends, and a timeout waits while a
 * question is open. Actions mark their rows busy at once, send the request and load again when it
 * succeeds.
 */
#include "apps/cms/CMSServerListBase.h"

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

#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CMSCategorySortProxyModel.h"
#include "apps/cms/CMSServerDelegate.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/CMSDefs.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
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

namespace CMSServerListBaseFile {

const char kApi[] = "BORV.Vantory.CMS.SlavecrvList";
const char kModelCateg[] = "model";
// The key under which SetSortRole and SetSortOrder store the sort setting. It is not part of
// Setup, so the lists built on this class write to the same one.
const QString kSortModule = QStringLiteral("cms_failover");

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
        // m_fn may hold the target as a plain pointer, so nothing is called once the QPointer is
        // null. The thread test belongs to it: on another thread the target could be destroyed
        // between the test and the call.
        if (!info || !m_target || m_target->thread() != QThread::currentThread()) {
            return;
        }
        m_fn(ok, info->GetReplyJson(), info->GetOwner());
    }

private:
    QPointer<QObject> m_target;
    Fn m_fn;
};

// The receiver is the context of the connection, so the action goes with it. The action hangs on
// clicked, which setChecked does not emit: the ticks can be set from code without sorting or
// switching the category again. The text stays empty until RetranslateUi.
BorvTickButton *Entry(QObject *receiver, std::function<void()> action)
{
    auto *entry = new BorvTickButton(QString());
    QObject::connect(entry, &QAbstractButton::clicked, receiver, std::move(action));
    return entry;
}

}  // namespace CMSServerListBaseFile

// InitCategory takes m_store and InitList takes m_category, so the three run in this order. The
// timer is set up but not started here, and the buttons and hints have no words yet: RetranslateUi
// gives the buttons theirs, and a hint gets its words when it is shown.
CMSServerListBase::CMSServerListBase(QWidget *parent, const Setup &setup) : QWidget(parent), m_setup(setup)
{
    m_isAdmin = PrivUtils::IsAdmin();
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(kReloadMs);
    connect(m_reloadTimer, &QTimer::timeout, this, &CMSServerListBase::SlotReloadData);
    // The right group; a subclass adds its actions on the left.
    m_buttonBar = new BorvButtonBar(this);
    m_filterBar = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    connect(m_filterBar, &QLineEdit::textChanged, this, &CMSServerListBase::SlotFilterKeyword);
    m_buttonBar->AddRightButton(m_filterBar);
    InitViewMenu();
    m_buttonBar->AddRightButton(m_viewMenu);
    m_container = new QWidget(this);
    m_stack = new QStackedLayout(m_container);
    InitStore();
    InitCategory();
    InitList();
    m_emptyHint = new BorvHintPanel(m_container);
    m_emptyHint->SetIcon(ICON_TYPE_EXCLAMATION);
    connect(m_emptyHint, &BorvHintPanel::SigLinkActivated, this, [this] { SlotAddServer(); });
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
}

CMSServerListBase::~CMSServerListBase()
{
    // The rows go with the widget's children: nothing of theirs reaches a list half taken down.
    if (m_listView->selectionModel()) {
        QObject::disconnect(m_listView->selectionModel(), nullptr, this, nullptr);
    }
    m_reloadTimer->stop();
    // The request's callback works on this list, so it is called off. A read on the pool thread
    // needs no such stop: it holds shared data and a QPointer that is tested before use.
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
    }
}

// ---- Building ------------------------------------------------------------------------------------

void CMSServerListBase::InitViewMenu()
{
    using CMSServerListBaseFile::Entry;
    m_viewMenu = new BorvMenuButton(m_buttonBar);
    m_viewMenu->setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_BUTTON,
                                                        SKIN_BORV_BUTTON::DROP_DOWN_ICON_SUGGESTED_WIDTH));
    m_entries["status"] = Entry(this, [this] { SetCurrentCateg(QString::fromLatin1(m_setup.statusCateg)); });
    m_entries["model"] =
        Entry(this, [this] { SetCurrentCateg(QString::fromLatin1(CMSServerListBaseFile::kModelCateg)); });
    // The tick is more than decoration: IsByStatus reads it to choose how servers are counted and
    // grouped. It has to agree with the category that InitCategory selects, which is the status
    // one too.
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
    m_sortMenu->UpdateBtnList({m_entries["name"], m_entries["ip"], m_entries["id"], m_entries["version"],
                               nullptr, m_entries["asc"], m_entries["desc"]});
    m_viewMenu->UpdateBtnList({m_categMenu, nullptr, m_sortMenu});
    m_viewMenu->SetDropDownType(1);
}

void CMSServerListBase::InitStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(CMSServerListBaseFile::kApi), QStringLiteral("Load"), 1);
    Json::Value base(Json::objectValue);
    base["blNeedStatus"] = true;
    base["blGetSortInfo"] = true;
    m_store->SetBaseParams(base);
    m_store->SetStructure(QStringLiteral("slavecrv"), QStringLiteral("total"), QStringLiteral("id"));
    // The store takes each row's place among the kept records, not a copy of the record.
    m_store->SetFields(std::set<std::string>{"at", "id"});
    m_store->SetCheckTotalProperty(false);
    m_store->SetMaxRecords(CMSServerListRules::kMaxServers);
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &CMSServerListBase::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &CMSServerListBase::SlotLoad);
}

void CMSServerListBase::InitCategory()
{
    m_category = new BorvCategory(m_container, CATEG_ONE_LAYER);
    m_category->SetWebApiStore(m_store);
    // The list answers for the category's data itself: the counts and rows are made from m_kept
    // and reach the category through the two signals connected below, without a request for each.
    m_category->SetDelegate(this);
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(QString::fromLatin1(m_setup.statusCateg));
    m_category->SetCheckTotalCount(true);
    connect(this, &CMSServerListBase::SigLocalDataCategoryReady, m_category,
            &BorvCategory::SlotLocalDataCategoryReady);
    connect(this, &CMSServerListBase::SigLocalDataRecordReady, m_category,
            &BorvCategory::SlotLocalDataRecordReady);
}

void CMSServerListBase::InitList()
{
    m_page = new BorvCategoryPage(m_category, m_setup.appTab, false, true);
    // Every server is on one page: the bar shows their number and its refresh button.
    m_page->SetButtonBarVisible(false);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, [this] { SlotRefresh(); });
    m_listView = new BorvMultiSelectListView(m_page);
    m_model = new QStandardItemModel(this);
    // The view works on the proxy, so selected indexes belong to the proxy, while the items in
    // m_items give indexes of m_model. Roles can be read and written through either, but a row
    // number of one must not be used in the other.
    m_proxy = new CMSCategorySortProxyModel(m_listView);
    m_proxy->setSourceModel(m_model);
    m_delegate = new CMSServerDelegate(this, m_setup.recServList);
    m_delegate->SetIconBorderVisible(false);
    // This has to come before the selection is connected below: setModel gives the view a new
    // selection model, and a connection made to an earlier one would hear nothing.
    m_listView->setModel(m_proxy);
    m_listView->SetItemDelegate(m_delegate);
    // Every change of the selection, by mouse, keyboard or a rebuild, recomputes the buttons; a
    // fill's own changes wait for the one update that ends it.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_filling) {
            SlotUpdateBtnStatus();
        }
    });
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    connect(m_delegate, &CMSServerDelegate::SigStopFailover, this,
            [this](int id) { SlotStopFailoverByLink(id); });
    connect(m_listView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && m_isAdmin) {
            SlotEdit();
        }
    });
    m_page->SetGridWidget(m_listView);
    m_category->SetContentWidget(m_page);
}

void CMSServerListBase::RetranslateUi()
{
    RetranslateActions({{"add", StrTable::vtry_common_common_add},
                        {"addServer", StrTable::cms_add_server},
                        {"delete", StrTable::vtry_common_common_delete},
                        {"edit", StrTable::vtry_common_common_edit},
                        {"enableBtn", StrTable::vtry_common_common_enable},
                        {"enable", StrTable::vtry_common_common_enable},
                        {"disable", StrTable::vtry_common_common_disable},
                        {"advanced", StrTable::vtry_common_advanced}});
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
    // A hint's words are laid out when it is shown (most windows never show one): only the one
    // shown now follows the language at once.
    if (auto *shown = qobject_cast<BorvHintPanel *>(m_stack->currentWidget())) {
        SetHintText(shown);
    }
    m_filterBar->RetranslateUi();
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_listView->RetranslateUi();
}

// A name without a widget in m_actions is passed over, because value() gives null and a cast of
// null stays null. The base can therefore name every button while a subclass creates just some of
// them.
void CMSServerListBase::RetranslateActions(std::initializer_list<ActionText> texts)
{
    for (const ActionText &entry : texts) {
        QWidget *widget = m_actions.value(QString::fromLatin1(entry.name));
        // The kit's buttons size themselves by the text given to their own setText.
        if (auto *kit = qobject_cast<BorvBaseButton *>(widget)) {
            // QAbstractButton::setText is not virtual, so a kit button must be caught by this cast
            // first; through the second branch it would take the text without its own sizing.
            kit->setText(StrTable::LoadStr(StrTable::StringID(entry.text)));
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            button->setText(StrTable::LoadStr(StrTable::StringID(entry.text)));
        }
    }
}

// Buttons that the states do not name keep the state they have, and names without a button are
// ignored.
void CMSServerListBase::ApplyActionStates(const CMSServerListRules::ActionStates &states)
{
    for (auto it = states.constBegin(); it != states.constEnd(); ++it) {
        if (QWidget *button = m_actions.value(it.key())) {
            button->setEnabled(it.value());
        }
    }
}

QString CMSServerListBase::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CMS, QString::fromLatin1(m_setup.helpTopic));
}

// ---- Loading -------------------------------------------------------------------------------------

void CMSServerListBase::SendLoadWebapi()
{
    // Only the latest load counts: an older reply arriving late would show an older list.
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
    }
    // The timer rests while a load is under way and is started again when it ends, by SlotLoad,
    // ShowListRead or the failure branch of ShowLoadReply. The interval therefore counts from the
    // end of a load, and a slow reply is not overtaken by the next poll.
    m_reloadTimer->stop();
    Json::Value params(Json::objectValue);
    params["blNeedStatus"] = true;
    params["blGetSortInfo"] = true;
    params["blRuntimeInfo"] = false;
    params["slaveMode"] = m_setup.slaveMode;
    // The number is raised before the IdHolder is made, so that the request carries the new one
    // and brings it back with the reply. If load 7 is replaced by load 8, a reply still carrying 7
    // no longer equals m_loadSeq and is dropped, even if the abort came too late.
    ++m_loadSeq;
    m_reading = false;
    QSharedPointer<BorvWebApiCallback> callback(new CMSServerListBaseFile::SharedReplyCallback(
        this, [this](bool success, QSharedPointer<Json::Value> data, QSharedPointer<Destructible> owner) {
            const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
            if (!holder || holder->GetId() != m_loadSeq) {
                return;
            }
            // Cleared first, so that nothing that follows aborts a request that has already ended.
            m_loadReqId = 0;
            // Taken while the reply is being delivered and kept in m_loadCut across the read on
            // the pool thread, until ShowListRead or ShowLoadReply uses it and resets it.
            m_loadCut = ListReplyCut::OfDelivering(success);
            if (success && data) {
                ReadOffThread(data, m_loadSeq);
            } else {
                static const Json::Value kNull;
                ShowLoadReply(success, data ? *data : kNull);
            }
        }));
    m_loadReqId = SendWebApi(QString::fromLatin1(CMSServerListBaseFile::kApi), QStringLiteral("Load"), 1, 0,
                             params, QSharedPointer<Destructible>(new IdHolder(m_loadSeq)), callback, nullptr,
                             BorvWebApi::REDIRECT_NONE, false, false);
}

void CMSServerListBase::SlotReloadData()
{
    // A question is open: the reload would rebuild the rows behind it.
    if (m_holdCount > 0) {
        // The timer is single-shot and is not restarted here, so this note is what keeps the cycle
        // alive: ReleaseReload sees it when the last hold ends and sends the load.
        m_reloadDue = true;
        return;
    }
    SendLoadWebapi();
}

// Takes a reply that is already at hand through the same path as a polled one. Raising m_loadSeq
// makes both a request under way and a read under way stale. The data must not be null, since the
// pool thread dereferences it.
void CMSServerListBase::ReadLoadReply(QSharedPointer<const Json::Value> data)
{
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
        m_loadReqId = 0;
    }
    ++m_loadSeq;
    ReadOffThread(std::move(data), m_loadSeq);
}

void CMSServerListBase::ReadOffThread(QSharedPointer<const Json::Value> data, int seq)
{
    // The reply is the web API's own, read by nobody else once handed over: the pool thread
    // reads it and what it makes, the GUI thread only what is handed back. The list, its model
    // and widgets stay the GUI thread's.
    m_reading = true;
    // All that the pool thread needs is copied here, on the GUI thread. The shared pointer keeps
    // the previous records alive even if m_kept is replaced meanwhile, and keptGen says which
    // version they were, so that ShowListRead can tell whether the comparison made with them still
    // holds.
    QPointer<CMSServerListBase> list(this);
    QSharedPointer<const Json::Value> previous = m_kept;
    const int keptGen = m_keptGen;
    const bool byStatus = IsByStatus();
    const QString filter = m_filter;
    QThreadPool::globalInstance()->start([list, seq, data, previous, keptGen, byStatus, filter]() mutable {
        QSharedPointer<const CMSServerListRules::ListRead> read =
            CMSServerListRules::ReadList(*data, previous, byStatus, filter);
        // The reply's tree and the records before are let go of here, not on the GUI thread.
        data.reset();
        previous.reset();
        // The application object is the context because the list may be gone by now. The queued
        // call runs on the GUI thread, where the list is also destroyed, so the QPointer cannot
        // turn null between its test and its use.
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

// Reads the reply on the calling thread and hands it on before returning, where ReadLoadReply
// leaves the reading to the pool. Clearing m_reading and raising m_loadSeq keep a read still on
// the pool from replacing this reply later.
void CMSServerListBase::ApplyLoadReply(bool success, const Json::Value &data)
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

void CMSServerListBase::ShowLoadReply(bool success, const Json::Value &data)
{
    if (!success && m_loadCut.GetState() == ListReplyCut::Refused) {
        // More servers than the client reads: the list shows none of those it showed before, and
        // says why.
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "%s", m_setup.refusedLog);
        // An object without records is read as if it were the reply, so the rows go by the usual
        // path and the polling goes on. The generation passed is the present one, because the
        // comparison with m_kept is made right here.
        ShowListRead(
            CMSServerListRules::ReadList(Json::Value(Json::objectValue), m_kept, IsByStatus(), m_filter),
            m_keptGen);
        return;
    }
    if (!success) {
        // The list says so in words, and the cycle goes on: it recovers by itself when the host
        // answers again.
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to load server");
        m_cutNote->Show(ListReplyCut(), 0);
        m_loadCut = ListReplyCut();
        // The kept records and the rows stay as they are; the failed hint merely covers them. The
        // next ShowListRead clears the flag, and the list comes back.
        m_loadFailed = true;
        UpdateEmptyStyle();
        emit SigUnmaskAll();
        // Starting with a value also sets the timer's interval, so a busy interval left by an
        // earlier fill does not carry over.
        m_reloadTimer->start(kReloadMs);
        return;
    }
    ShowListRead(CMSServerListRules::ReadList(data, m_kept, IsByStatus(), m_filter), m_keptGen);
}

void CMSServerListBase::ShowListRead(QSharedPointer<const CMSServerListRules::ListRead> read, int keptGen)
{
    m_loadFailed = false;
    const size_t shown = (*read->kept)["slavecrv"].size();
    // With 12 servers listed and 10 kept, a cut read passes 10 as the number kept. A read that was
    // not cut passes 12, so that the two records left out for another reason are not reported as
    // cut off.
    m_cutNote->Show(m_loadCut.KeptOf(read->listed, read->cut ? shown : read->listed), int(shown));
    m_loadCut = ListReplyCut();
    // The kept records changed meanwhile (a row marked busy): compare with them as they are now.
    const bool same = keptGen == m_keptGen ? read->samePrevious : *read->kept == *m_kept;
    // The new read is taken even when its records equal the kept ones. m_kept and its generation
    // then stay, so that a comparison made against them remains valid. Both members must be in
    // place before the category loads, because that load asks for counts and rows made from them.
    m_read = read;
    if (!same) {
        m_kept = read->kept;
        ++m_keptGen;
    }
    BeforeFrameLoad(!same);
    m_category->Load(false, false);
    AfterFrameLoad();
    m_categReady = true;
    emit SigCategDataReady();
    // A load the frame did not show (no records to hand over) still ends the cycle's wait.
    if (!m_reloadTimer->isActive()) {
        // SlotLoad starts the timer itself, so a timer that is still at rest here means that no
        // rows have been filled for this load.
        UpdateEmptyStyle();
        m_reloadTimer->start(kReloadMs);
    }
}

void CMSServerListBase::SetListRead(QSharedPointer<const CMSServerListRules::ListRead> read)
{
    // Without a read, m_kept gets a JSON null rather than a null pointer: CountsNow,
    // UpdateEmptyStyle and others dereference it unchecked. read->kept is taken before the next
    // line moves read away.
    m_kept = read ? read->kept : QSharedPointer<const Json::Value>(new Json::Value);
    m_read = std::move(read);
    ++m_keptGen;
}

void CMSServerListBase::MarkKept(int crvId, int flags)
{
    if (!m_kept->isObject() || !m_kept->isMember("slavecrv") || !(*m_kept)["slavecrv"].isArray()) {
        return;
    }
    // The kept records are shared with reads under way: the marked ones are a copy.
    auto marked = QSharedPointer<Json::Value>::create(*m_kept);
    for (Json::Value &record : (*marked)["slavecrv"]) {
        if (JsonIn(record, "id", -1) == crvId) {
            record["status_flags"] = flags;
        }
    }
    m_kept = marked;
    // Tells ShowListRead that a read begun earlier was compared with older records. If a read
    // starts at generation 4 and a mark makes it 5, its samePrevious is not used and its records
    // are compared with the marked ones. The number rises even when no record has the id.
    ++m_keptGen;
    // The read's roles and counts are of the records before.
    m_read.reset();
}

// Sets changed to true but never back to false, so the caller has to start it at false. The
// prepared values and ItemRoles must give the same roles for a record, or rows would count as
// changed merely because the list went from one source to the other.
void CMSServerListBase::FillRowRoles(QStandardItem *item, const Json::Value &record, bool isNew, bool &changed) const
{
    const auto set = [item, isNew, &changed](int role, const QVariant &value) {
        SetRole(item, isNew, changed, role, value);
    };
    // The values the read made on the pool thread, when it has them for this record.
    const auto found = m_read ? m_read->rowOf.constFind(JsonIn(record, "id", 0)) : QHash<int, int>::const_iterator();
    // m_read is tested first because without it the iterator is a default one, which may be
    // neither compared nor read. Looking up by id, not by place, lets the read serve rows in
    // whatever order they come.
    if (m_read && found != m_read->rowOf.constEnd()) {
        CMSServerListRules::ForEachRole(m_read->rows[size_t(found.value())], set);
        return;
    }
    // ItemRoles's own reading of the record.
    const QMap<int, QVariant> roles = CMSServerListRules::ItemRoles(record);
    for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
        set(it.key(), it.value());
    }
}

void CMSServerListBase::SetRole(QStandardItem *item, bool isNew, bool &changed, int role,
                                const QVariant &value)
{
    // New rows are not in the model yet; rows updated in place are while the model's signals are
    // held (SlotLoad tells the views once): each role is set alone, only when it changed. A new
    // row takes every role, even one whose value compares equal to none.
    if (isNew || item->data(role) != value) {
        item->setData(value, role);
        changed = true;
    }
}

bool CMSServerListBase::IsByStatus() const
{
    return m_entries.value("status")->isChecked();
}

Json::Value CMSServerListBase::CountsNow() const
{
    // The const operator[] of a JSON null gives null again, so records emptied by SetListRead are
    // counted as a null list and need no test here.
    return m_setup.count((*m_kept)["slavecrv"], IsByStatus(), m_filter);
}

void CMSServerListBase::LoadLocalDataCategory(const Json::Value &params)
{
    // The params go back with the answer, so a request such as blOnlyUpdateCount from
    // SlotFilterKeyword reaches the category together with the counts it asked for.
    emit SigLocalDataCategoryReady(JsonValuePtr(new Json::Value(CountsNow())),
                                   JsonValuePtr(new Json::Value(params)));
}

void CMSServerListBase::LoadLocalDataRecord(const Json::Value &params)
{
    // The keyword is not passed here: these are the places of all the entry's records, and the
    // proxy hides the rows that do not match. CountsNow does take the keyword, so that the counts
    // follow what is shown.
    emit SigLocalDataRecordReady(JsonValuePtr(new Json::Value(CMSServerListRules::PlacesOfEntry(
                                     (*m_kept)["slavecrv"], IsByStatus(), params, m_sortInfo.GetString()))),
                                 JsonValuePtr(new Json::Value(params)));
}

BorvWebApiStoreCallback *CMSServerListBase::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &CMSServerListBase::SlotLoadCallback);
    return callback;
}

Json::Value CMSServerListBase::GetFilterParams(const Json::Value &entry)
{
    const std::string categ = JsonIn(entry, "category", "");
    const std::string key = JsonIn(entry, "entry", "-1");
    Json::Value params(Json::objectValue);
    if (categ == m_setup.statusCateg) {
        // The entry's key is text but the status is passed as a number: "3" becomes 3, and text
        // that is no number becomes 0. The model key stays text.
        params["status"] = QString::fromStdString(key).toInt();
    } else if (categ == CMSServerListBaseFile::kModelCateg) {
        params["model"] = key;
    }
    params["sortInfo"] = m_sortInfo.GetString().toStdString();
    return params;
}

Json::Value CMSServerListBase::GetJsonCategRule()
{
    return CMSServerListRules::CategRule(m_setup.statusCateg, IsByStatus());
}

Json::Value CMSServerListBase::CreateEmptyCateg()
{
    Json::Value empty(Json::objectValue);
    empty["status"]["-1"] = 0;
    empty["model"]["-1"] = 0;
    empty["total"] = 0;
    return empty;
}

BorvCategoryDelegate::CompareFn CMSServerListBase::GetCompareFunc()
{
    return IsByStatus() ? m_setup.compareStatus : &CMSServerListRules::CompareModelKey;
}

void CMSServerListBase::SlotBeforeLoad(const BorvWebApiStore *)
{
}

void CMSServerListBase::SlotLoadCallback(const RecordPtrList &, bool)
{
}

// For a row with at 4 and id 9, the fifth kept record is returned if its id is 9. If the records
// were replaced since and another server stands there, or there are fewer than five, the row
// itself comes back, with no more than it carries. The reference points into m_kept or the row and
// must not outlive either.
const Json::Value &CMSServerListBase::KeptRecord(const Json::Value &row) const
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

void CMSServerListBase::SlotLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records)
{
    BeforeFill();
    m_filling = true;
    // Rows are updated in place when their number is unchanged and each id is known. With rows 5,
    // 7 and 9, the records 9, 5, 7 qualify, as the sort below settles the order; the records 5, 7,
    // 8 do not, since 8 has no item. An empty list staying empty also counts as in place and emits
    // nothing.
    bool inPlace = Records.size() == m_model->rowCount();
    if (inPlace) {
        int first = m_model->rowCount();
        int last = -1;
        {
            // One change signal for the rows changed, not one for each row (or role).
            const QSignalBlocker hold(m_model);
            for (const QSharedPointer<Record> &row : Records) {
                const Json::Value &record = KeptRecord(row->data);
                const int id = JsonIn(record, "id", 0);
                QStandardItem *item = m_items.value(id);
                if (!item) {
                    // Rows filled before this point need no undoing: the rebuild below removes
                    // them all.
                    inPlace = false;
                    break;
                }
                if (FillItem(item, record, false)) {
                    first = qMin(first, item->row());
                    last = qMax(last, item->row());
                }
                m_items.insert(id, item);
            }
        }
        if (last >= 0) {
            // Emitted after the blocker's scope has closed, or it would be swallowed too. The
            // range runs from the first to the last changed row: changes in rows 2 and 6 give one
            // signal for 2 to 6, unchanged rows between them included.
            emit m_model->dataChanged(m_model->index(first, 0), m_model->index(last, 0));
        }
    }
    bool busy = false;
    if (!inPlace) {
        m_model->removeRows(0, m_model->rowCount());
        // removeRows has deleted the items, so the pointers in the map are dangling and must go
        // before the map is used again.
        m_items.clear();
        QList<QStandardItem *> items;
        for (const QSharedPointer<Record> &row : Records) {
            const Json::Value &record = KeptRecord(row->data);
            auto *item = new QStandardItem;
            item->setEditable(false);
            FillItem(item, record, true);
            // A rebuilt row starts collapsed and on the first page of its partner table. An update
            // in place skips this step.
            item->setData(false, CMS_ROLE_EXPANDED);
            item->setData(1, CMS_ROLE_EXP_LIST_PAGE);
            m_items.insert(JsonIn(record, "id", 0), item);
            busy = busy || JsonIn(record, "status_flags", 0) > 0;
            items.append(item);
        }
        m_model->setColumnCount(1);
        if (!items.isEmpty()) {
            // The model takes ownership of the items. Adding them together announces one insertion
            // to the views instead of one for each server.
            m_model->invisibleRootItem()->appendRows(items);
        }
    }
    m_lastInPlace = inPlace;
    // The local records carry the list's own sort setting; a response without it keeps the setting.
    if (pStore && JsonIn(pStore->GetWebResponse(), "sortInfo", "") != std::string()) {
        m_sortInfo.Parse(QString::fromStdString(JsonIn(pStore->GetWebResponse(), "sortInfo", "")));
    }
    UpdateMenuSortTicks();
    m_model->setSortRole(m_sortInfo.GetRole());
    // QStandardItemModel does not keep itself sorted when items change, so it is sorted after
    // every fill, the one in place included. It is done before the selection below, so that row 0
    // is the row that ends up first.
    m_model->sort(0, m_sortInfo.GetOrder());
    if (!inPlace) {
        // The removed rows took the selection with them, so a rebuild selects the first row shown,
        // if there is one. An update in place leaves the user's selection alone.
        m_listView->clearSelection();
        if (m_proxy->rowCount() > 0) {
            m_listView->setCurrentIndex(m_proxy->index(0, 0));
        }
    }
    // Lowered before the call below, which is the single button update for all the selection
    // changes of this fill.
    m_filling = false;
    SlotUpdateBtnStatus();
    UpdateEmptyStyle();
    // The busy interval is used after a rebuild that met a record with status_flags above 0; busy
    // is not gathered for an update in place, which takes the normal interval.
    m_reloadTimer->start(!inPlace && busy ? kBusyReloadMs : kReloadMs);
    AfterFill();
}

// ---- Views, sorting, filtering -------------------------------------------------------------------

void CMSServerListBase::SetHintText(BorvHintPanel *hint)
{
    QString text;
    if (hint == m_failedHint) {
        text = GetFailedHintText();
    } else if (m_isAdmin) {
        text = FillHyperText(
            StrTable::LoadStr(StrTable::cms_empty_hint), QStringLiteral("#ADD"),
            GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
            QStringLiteral("{0}"), QStringLiteral("{1}"), 1);
    } else {
        text = StrTable::LoadStr(StrTable::vtry_privilege_no_camera_found);
    }
    // A hint on show comes through here again at the end of each load, so an unchanged text is not
    // set and laid out anew.
    if (hint->GetText() != text) {
        hint->SetText(text);
    }
}

void CMSServerListBase::ShowHint(BorvHintPanel *hint)
{
    SetHintText(hint);
    m_stack->setCurrentWidget(hint);
}

void CMSServerListBase::UpdateEmptyStyle()
{
    // A failed load comes first, whatever records are kept. After that the total of all servers
    // decides, not the filtered number: with 3 servers and a keyword that matches none, the
    // category stays and its page shows the empty style, while the invitation to add a server is
    // kept for a total of 0.
    if (m_loadFailed) {
        ShowHint(m_failedHint);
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
        ShowHint(m_emptyHint);
    }
}

QString CMSServerListBase::GetShownHintText() const
{
    auto *shown = qobject_cast<BorvHintPanel *>(m_stack->currentWidget());
    return shown ? shown->GetText() : QString();
}

QString CMSServerListBase::GetShownPage() const
{
    QWidget *shown = m_stack->currentWidget();
    return shown == m_failedHint  ? QStringLiteral("failed")
           : shown == m_emptyHint ? QStringLiteral("empty")
                                  : QStringLiteral("list");
}

QString CMSServerListBase::GetEmptyHintText() const
{
    return m_isAdmin ? StrTable::LoadStr(StrTable::cms_empty_hint)
                     : StrTable::LoadStr(StrTable::vtry_privilege_no_camera_found);
}

QString CMSServerListBase::GetFailedHintText() const
{
    return StrTable::LoadStr(StrTable::cms_load_failed);
}

void CMSServerListBase::SetCurrentCateg(const QString &categ)
{
    // The ticks come before the load because the category's questions are answered through
    // IsByStatus, which reads them. They are set even when the category stays the same, since a
    // click on a checkable button toggles it.
    m_entries["status"]->setChecked(categ == QLatin1String(m_setup.statusCateg));
    m_entries["model"]->setChecked(categ == QLatin1String(CMSServerListBaseFile::kModelCateg));
    if (categ != m_category->GetCurrentCateg()) {
        m_category->SetCurrentCateg(categ);
        // Before the first read there is nothing to group; the load in ShowListRead then uses the
        // category chosen here.
        if (m_categReady) {
            m_category->Load(false, false);
        }
    }
}

void CMSServerListBase::UpdateMenuSortTicks()
{
    for (const char *name : {"name", "ip", "id", "version"}) {
        // The menu names are also the keys of the sort setting: parsing "ip,asc" gives the role of
        // "ip", which is then compared with the current role. The order in that text plays no
        // part.
        m_entries[name]->setChecked(
            BorvSortInfo(QString::fromLatin1(name) + QStringLiteral(",asc")).GetRole() ==
            m_sortInfo.GetRole());
    }
    m_entries["asc"]->setChecked(m_sortInfo.GetOrder() == Qt::AscendingOrder);
    m_entries["desc"]->setChecked(m_sortInfo.GetOrder() == Qt::DescendingOrder);
}

void CMSServerListBase::SetSortRole(int role)
{
    // Done before the early return, so that a click on the current key, which toggles its button,
    // leaves it ticked.
    for (const char *name : {"name", "ip", "id", "version"}) {
        m_entries[name]->setChecked(
            BorvSortInfo(QString::fromLatin1(name) + QStringLiteral(",asc")).GetRole() == role);
    }
    if (role == m_sortInfo.GetRole()) {
        return;
    }
    m_sortInfo = BorvSortInfo(role, m_sortInfo.GetOrder());
    // m_sortInfo has to be set before this, because the rows are placed by it in
    // LoadLocalDataRecord. The setting is stored even if the refresh does nothing because the list
    // is hidden.
    SlotRefresh();
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        info->SetSortInfo(0, CMSServerListBaseFile::kSortModule, m_sortInfo);
    }
}

void CMSServerListBase::SetSortOrder(Qt::SortOrder order)
{
    m_entries["asc"]->setChecked(order == Qt::AscendingOrder);
    m_entries["desc"]->setChecked(order == Qt::DescendingOrder);
    if (order == m_sortInfo.GetOrder()) {
        return;
    }
    m_sortInfo = BorvSortInfo(m_sortInfo.GetRole(), order);
    SlotRefresh();
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        info->SetSortInfo(0, CMSServerListBaseFile::kSortModule, m_sortInfo);
    }
}

void CMSServerListBase::SlotRefresh()
{
    // A hidden list, or one without its first read, is left alone. Nothing is lost: the next
    // ShowListRead loads the category with the sorting and keyword that hold by then.
    if (isVisible() && m_categReady) {
        m_category->Refresh();
    }
}

void CMSServerListBase::SlotFilterKeyword(const QString &strKeyword)
{
    // The keyword goes to two places: m_filter for the counts and the proxy for the rows. The
    // model is not refilled. It must be set before LoadLocalDataCategory, which counts with it,
    // and UpdateEmptyStyle comes after, since it reads the count of the current entry.
    m_filter = strKeyword;
    m_proxy->SetFilterText(strKeyword);
    Json::Value params(Json::objectValue);
    params["blOnlyUpdateCount"] = true;
    // Names the current entry again, so that the recount keeps the user's choice.
    m_category->SetPreSelectedEntryId(
        QString::fromStdString(JsonIn(m_category->GetCurrentEntry(), "entry", "-1")));
    LoadLocalDataCategory(params);
    UpdateEmptyStyle();
    SlotUpdateBtnStatus();
}

void CMSServerListBase::SlotToggleExpList(QModelIndex Index)
{
    if (!Index.isValid()) {
        return;
    }
    // The state lives in a role of the row, written through the proxy to the item, and not in the
    // view. The row's height depends on it, hence the new layout.
    m_proxy->setData(Index, !Index.data(CMS_ROLE_EXPANDED).toBool(), CMS_ROLE_EXPANDED);
    m_listView->RelayoutItem();
}

void CMSServerListBase::SelectServ(int id)
{
    // The entry "-1" is chosen first, so that the server can be found whatever status or model
    // entry was open. The keyword still applies: a server the proxy hides is not found, and the
    // current row then stays as it is.
    m_category->ManualSelectEntry(QStringLiteral("-1"));
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        const QModelIndex index = m_proxy->index(row, 0);
        if (index.data(CMS_ROLE_ID).toInt() == id) {
            m_listView->setCurrentIndex(index);
            return;
        }
    }
}

void CMSServerListBase::LaunchCustom(const Json::Value &shortcut)
{
    if (!m_launcher) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_WARNING, "No shortcut launcher for the server list");
        return;
    }
    if (m_categReady) {
        m_launcher(shortcut);
        return;
    }
    // Read before m_pendingLaunch is overwritten. A second shortcut that arrives while one waits
    // replaces it and makes no further connection, so the last one is launched, once.
    const bool waiting = !m_pendingLaunch.isNull();
    m_pendingLaunch = shortcut;
    if (waiting) {
        return;
    }
    // The slot has to end its own connection, which does not exist until connect returns; the
    // shared holder lets the lambda reach it afterwards.
    auto connection = QSharedPointer<QMetaObject::Connection>::create();
    *connection = connect(this, &CMSServerListBase::SigCategDataReady, this, [this, connection] {
        disconnect(*connection);
        const Json::Value launch = m_pendingLaunch;
        m_pendingLaunch = Json::Value();
        if (m_launcher) {
            m_launcher(launch);
        }
    });
}

// ---- Actions -------------------------------------------------------------------------------------

QList<QModelIndex> CMSServerListBase::SelectedIndexes() const
{
    return m_listView->selectionModel() ? m_listView->selectionModel()->selectedIndexes()
                                        : QList<QModelIndex>();
}

QModelIndex CMSServerListBase::SingleSelected() const
{
    const QList<QModelIndex> selected = SelectedIndexes();
    return selected.size() == 1 ? selected.first() : QModelIndex();
}

QList<int> CMSServerListBase::SelectedIds() const
{
    QList<int> ids;
    for (const QModelIndex &index : SelectedIndexes()) {
        ids.append(index.data(CMS_ROLE_ID).toInt());
    }
    return ids;
}

void CMSServerListBase::SlotEdit()
{
    const QList<QModelIndex> selected = SelectedIndexes();
    // A server in a transient state is not opened for editing, as an operation on it is still
    // under way. With several rows selected, the first one counts.
    if (selected.isEmpty() || CMSAppUtil::IsTransientSts(selected.first())) {
        return;
    }
    EditServer(selected.first().data(CMS_ROLE_ID).toInt(), selected.first().data(CMS_ROLE_NAME).toString());
}

// By default every action may go ahead. SendCmsWebApi asks before it marks a row or sends
// anything, so a refusal leaves nothing to undo.
bool CMSServerListBase::MayAct(const QString &, const QList<QModelIndex> &)
{
    return true;
}

void CMSServerListBase::SendCmsWebApi(const QString &method, const QList<int> &ids, int busyBit)
{
    // For these two methods the ids are ignored and may be empty: the rows marked are those the
    // proxy holds, and no slavecrvlist is sent. For the others the ids 4 and 7 go out as "4,7",
    // and an id without a row is still sent, though nothing is marked for it.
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
    if (!MayAct(method, rows)) {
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
        // The rows may be indexes of the proxy or of m_model, so the write goes through the model
        // each index names; that pointer is const, hence the cast. The bit is added to those
        // already set: flags 4 with bit 1 become 5. m_kept is not touched, and a later fill
        // compares the reply with the row's own value.
        const_cast<QAbstractItemModel *>(index.model())
            ->setData(index, flags | busyBit, CMS_ROLE_STATUS_FLAGS);
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSServerListBase>(this, &CMSServerListBase::CmsWebApiCallback));
    SendWebApi(QString::fromLatin1(CMSServerListBaseFile::kApi), method, 1, 0, params, callback);
    SlotUpdateBtnStatus();
}

void CMSServerListBase::CmsWebApiCallback(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    // Emitted for failures too, so that a window opened with closeOnBack does not stay open after
    // a failed request. A failure does nothing more than log: the busy bit stays on the rows until
    // a load fills them again.
    emit SigWebapiBack();
    if (success) {
        SendLoadWebapi();
        return;
    }
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to update status [%d]", GetErrorCodeInt(data));
}

void CMSServerListBase::HoldReload(QWidget *window, bool closeOnBack)
{
    // A count and not a flag, because a check and a question, or two questions, can hold the
    // reload together. The hold ends when the window is destroyed, not when it is hidden, so the
    // window must be deleted for the polling to go on.
    ++m_holdCount;
    m_openWin = window;
    connect(window, &QObject::destroyed, this, &CMSServerListBase::ReleaseReload);
    if (closeOnBack) {
        connect(this, &CMSServerListBase::SigWebapiBack, window, &QWidget::close);
    }
    emit SigQuestionOpened(window);
}

QWidget *CMSServerListBase::AskStopFailover(bool closeOnBack, std::function<void()> confirm)
{
    auto *box = new BorvSingleChkMsgBox(
        StrTable::LoadStr(StrTable::cms_stop_failover), StrTable::LoadStr(StrTable::cms_stop_failover_msg),
        StrTable::LoadStr(StrTable::cms_ack_irreversible), BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
    connect(box, &BorvSingleChkMsgBox::SigConfirm, this, std::move(confirm));
    HoldReload(box, closeOnBack);
    OpenModalWin(this, box);
    return box;
}

void CMSServerListBase::ReleaseReload()
{
    // The first test keeps the count from falling below zero. A load is sent only if the timer
    // fired during the hold; otherwise nothing was missed and the running cycle simply continues.
    if (m_holdCount > 0 && --m_holdCount == 0 && m_reloadDue) {
        m_reloadDue = false;
        SendLoadWebapi();
    }
}

void CMSServerListBase::AskThenAct(const QString &method, int busyBit)
{
    // Taken once, before the checks and the question: the selection may change while they are
    // open, and the action must go to the servers that were asked about.
    const QList<int> ids = SelectedIds();
    if (ids.isEmpty()) {
        return;
    }
    const bool del = method == QLatin1String("Delete");
    const QString title = StrTable::LoadStr(del ? StrTable::cms_delete_server : StrTable::cms_disable_server);
    // This question has its own tick box and replaces the checks below: once it is confirmed,
    // neither migration nor export is looked up.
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
    // Both answers may come after the list is gone, so each tests this pointer before touching it.
    // While the list lives, each way out must end with one ReleaseReload for the hold taken above,
    // or the polling would stay held.
    QPointer<CMSServerListBase> self(this);
    CMSAppUtil::QuerySelectedServMigrating(this, ids, [self, method, ids, busyBit](bool migrating) {
        if (!self) {
            return;
        }
        if (migrating) {
            // The question takes its own hold before the check gives up its one: the count goes
            // from 1 to 2 and back to 1. The other way round it would reach 0, and a reload that
            // was due would rebuild the rows behind the question.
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
                // A delete is confirmed even when nothing stands in its way; a disable then goes
                // ahead without a question.
                self->AskInMiddleOf(method, busyBit, ids, QString());
            } else {
                self->SendCmsWebApi(method, ids, busyBit);
            }
            self->ReleaseReload();
        });
    });
}

void CMSServerListBase::AskInMiddleOf(const QString &method, int busyBit, const QList<int> &ids,
                                      const QString &work)
{
    // An empty work means that nothing is in progress, and the plain delete question is asked.
    // Otherwise the name of the work takes the place of {0} in the text.
    const QString text =
        work.isEmpty() ? StrTable::LoadStr(StrTable::cms_delete_server_confirm)
                       : StrTable::LoadStr(StrTable::cms_in_middle_of).replace(QStringLiteral("{0}"), work);
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (!box) {
        return;
    }
    connect(box, &BorvMsgWidget::SigYesClicked, this,
            [this, method, ids, busyBit] { SendCmsWebApi(method, ids, busyBit); });
    // The box is not closed by the answer of some other request. Without a box the method has
    // returned above, so no hold is taken that nothing would release.
    HoldReload(box, false);
}

void CMSServerListBase::SlotDelete()
{
    AskThenAct(QStringLiteral("Delete"), CMS_FLAG_DELETING);
}

void CMSServerListBase::SlotDisable()
{
    AskThenAct(QStringLiteral("Disable"), CMS_FLAG_DISABLING);
}

void CMSServerListBase::SlotEnable()
{
    // Enabling is sent without a question or a check. An empty selection is stopped in
    // SendCmsWebApi.
    SendCmsWebApi(QStringLiteral("Enable"), SelectedIds(), CMS_FLAG_ENABLING);
}
