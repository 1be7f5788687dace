/*
 * Shows the dual authentication rules in a list window and sends the user's actions on them to the
 * server. A "List" reply is turned into maps and an order list, swapped into the shared store, and
 * then put into the model in steps, with selection and scroll place restored after the last step.
 * Enable, disable and delete send the selected uids and reload afterwards, while the wizard and
 * the editor trigger a reload through their signals. Loads and actions share one request id, so
 * starting either aborts the one still pending. The reply is read before LoadCallBack where
 * possible; the store, model and widgets are changed in the window's own methods.
 */
#include "apps/dualauth/DualAuthApp.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QStackedLayout>
#include <QThreadPool>
#include <QVBoxLayout>

#include <memory>
#include <utility>

#include "apps/dualauth/DualAuthAddWizard.h"
#include "apps/dualauth/DualAuthEditor.h"
#include "apps/dualauth/DualAuthListSignals.h"
#include "apps/dualauth/DualAuthRowSource.h"
#include "apps/dualauth/DualAuthRuleModel.h"
#include "apps/dualauth/DualAuthListViewDelegateBuilder.h"
#include "apps/dualauth/DualAuthRules.h"
#include "apps/dualauth/DualAuthStore.h"
#include "apps/user/UserAppWidget.h"
#include "apps/user/UserPhotoManager.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiInfo.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/ListViewItem.h"
#include "widget/itemview/RowsByTurns.h"
#include "widget/itemview/StandardListViewDelegate.h"
#include "widget/itemview/ViewPlaceKeeper.h"

namespace DualAuthAppFile {

const char *const kApi = "BORV.Vantory.DualAuth";
constexpr int kBottomSpace = 12;

QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

// The array member of a reply, null when it is missing or data is no object.
const Json::Value &ArrayMember(const Json::Value &data, const std::string &arrayKey)
{
    // Static, so that the reference returned for a missing member stays valid after the call.
    static const Json::Value kNull;
    if (!data.isObject()) {
        return kNull;
    }
    // find looks the key up without adding it; the result points into data and is good only while
    // data is alive and unchanged.
    const Json::Value *member = data.find(arrayKey.data(), arrayKey.data() + arrayKey.size());
    return member ? *member : kNull;
}

// Calls take(key, element) for each element of the array that has an id, at most kMaxRecords.
template <typename Take>
void WalkArray(const Json::Value &array, const std::string &idKey, Take take)
{
    if (!array.isArray()) {
        return;
    }
    // The limit counts positions in the array, so an element skipped for lacking an id still uses
    // up one of them.
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(array.size(), DualAuthApp::kMaxRecords);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value &element = array[i];
        if (!element.isObject() || !HasJsonMember(element, idKey.c_str())) {
            continue;
        }
        take(JsonIn(element, idKey.c_str(), 0u), element);
    }
}

// Moves (take) or copies each element of data[arrayKey] that has idKey into map under that
// member read as unsigned; false, with map untouched, when the member is missing or null.
bool ReadToMap(QMap<uint, Json::Value> &map, Json::Value &data, const std::string &idKey, const std::string &arrayKey,
               bool take)
{
    const Json::Value &array = ArrayMember(data, arrayKey);
    // Only a missing or null member counts as absent. A present member of another type, such as a
    // string, still clears the map and returns true, because WalkArray then finds nothing to
    // visit.
    if (array.isNull()) {
        return false;
    }
    map.clear();
    WalkArray(array, idKey, [&map, take](uint key, const Json::Value &element) {
        // With a repeated id the last element wins: for ids 5, 8, 5 the map ends with two entries,
        // and entry 5 holds the third element.
        Json::Value &slot = map[key];
        if (take) {
            // The reply is the reader's own: its element is swapped out, not copied.
            slot.swap(const_cast<Json::Value &>(element));
        } else {
            slot = element;
        }
    });
    return true;
}

// The names of the built-in profiles 1 and 2 in the client's language (read on the GUI thread).
struct BuiltInNames
{
    QString manager;
    QString spectator;

    static BuiltInNames Now()
    {
        return {Privilege::GetProfileNameWithCurLang(1, QString()), Privilege::GetProfileNameWithCurLang(2, QString())};
    }
};

std::string NameOf(int id, const Json::Value &object, const char *key, const std::string names[2])
{
    // Ids 1 and 2 are answered from names[0] and names[1] whatever the record says; an id such as
    // 3 takes the record's own text, or an empty string when it has none.
    if (id == 1 || id == 2) {
        return names[id - 1];
    }
    return JsonIn(object, key, "");
}

// The "List" callback: the reply is read where it was parsed, its records swapped out of it, so
// the GUI thread neither copies, reads nor frees a large reply.
class ListCallback : public BorvWebApiCallbackAdapter<DualAuthApp>
{
public:
    // The names are fetched here, while the callback is being created on the GUI thread, because
    // Prepare runs where the reply is parsed and must not ask for them there.
    ListCallback(DualAuthApp *target, Member member)
        : BorvWebApiCallbackAdapter<DualAuthApp>(target, member), m_names(BuiltInNames::Now())
    {
    }
    void Prepare(WebApiInfo &info) override
    {
        const QSharedPointer<Json::Value> data = info.GetReplyJson();
        // Without an object nothing is prepared, and LoadCallBack then makes its own reading of
        // the data it is given.
        if (!data || !data->isObject()) {
            return;
        }
        // This must precede the removals below, since it takes the records out of the very arrays
        // that are then dropped.
        info.SetPrepared(ReadDualAuthList(*data, true, m_names.manager, m_names.spectator));
        // What is left of the long arrays (their elements swapped out) goes here too.
        data->removeMember("rules");
        data->removeMember("users");
    }

private:
    const BuiltInNames m_names;
};

// What a load replaced in the store, freed on a pool thread.
struct Replaced
{
    QMap<uint, Json::Value> rules;
    QMap<uint, Json::Value> users;
    QMap<uint, Json::Value> profiles;
};

}  // namespace DualAuthAppFile

// Builds the store's three maps and the display order from one reply. With take set, the records
// are swapped out of data, which leaves null elements behind, so data can't be read a second time.
// The two names are passed in rather than looked up, which lets this run away from the GUI thread.
std::shared_ptr<DualAuthListRead> ReadDualAuthList(Json::Value &data, bool take, const QString &managerName,
                                                   const QString &spectatorName)
{
    using namespace DualAuthAppFile;
    const std::string names[2] = {managerName.toStdString(), spectatorName.toStdString()};
    auto read = std::make_shared<DualAuthListRead>();
    const Json::Value &rules = ArrayMember(data, "rules");
    // Tells a reply without "rules" from one with an empty array: the first keeps the rules
    // already loaded, the second empties the list.
    read->hasOrder = !rules.isNull();
    if (read->hasOrder) {
        // The order is collected before the rules are taken. Once ReadToMap has swapped the
        // elements out they are null, and WalkArray would skip them for having no id.
        WalkArray(rules, "id", [&read](uint key, const Json::Value &) { read->order.append(key); });
    }
    ReadToMap(read->rules, data, "id", "rules", take);
    read->hasUsers = ReadToMap(read->users, data, "uid", "users", take);
    read->hasProfiles = ReadToMap(read->profiles, data, "id", "profiles", take);
    for (auto it = read->profiles.begin(); it != read->profiles.end(); ++it) {
        // The key is the profile's id, so profiles 1 and 2 get the localized names and the others
        // keep the name they came with.
        it.value()["name"] = NameOf(int(it.key()), it.value(), "name", names);
    }
    for (auto it = read->rules.begin(); it != read->rules.end(); ++it) {
        Json::Value &rule = it.value();
        // The resolved name is stored in the rule itself, so FillStep can read one member without
        // looking up the profile. A rule with profile id 2, for example, shows the spectator name
        // even if the server sent another text.
        rule["dualAuthPrivProfileName"] =
            NameOf(JsonIn(rule, "dualAuthPrivProfileId", 0), rule, "dualAuthPrivProfileName", names);
    }
    return read;
}

// The copying counterpart of ReadToMap for data that must stay intact. A missing or null member
// leaves map as it was; otherwise the old entries go first, and a repeated id keeps the last
// element.
void ParseJsonToMap(QMap<uint, Json::Value> &map, const Json::Value &data, const std::string &idKey,
                    const std::string &arrayKey)
{
    const Json::Value &array = DualAuthAppFile::ArrayMember(data, arrayKey);
    if (array.isNull()) {
        return;
    }
    map.clear();
    DualAuthAppFile::WalkArray(array, idKey, [&map](uint key, const Json::Value &element) { map.insert(key, element); });
}

// Keeps the ids in the order of the array, which a QMap loses by sorting its keys: for ids 7, 3, 5
// the list is 7, 3, 5, while a map filled from the same array runs 3, 5, 7. A missing or null
// member leaves the list unchanged.
void FillSequenceFromJson(QList<uint> &list, const Json::Value &data, const std::string &idKey,
                          const std::string &arrayKey)
{
    const Json::Value &array = DualAuthAppFile::ArrayMember(data, arrayKey);
    if (array.isNull()) {
        return;
    }
    list.clear();
    DualAuthAppFile::WalkArray(array, idKey, [&list](uint key, const Json::Value &) { list.append(key); });
}

QString GetAddHint()
{
    const QString colour =
        GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR);
    // The text carries a link to "#ADD"; in the hint panel, activating a link opens the add wizard
    // through SlotAdd.
    return FillHyperText(StrTable::LoadStr(StrTable::dual_auth_add_hint), QStringLiteral("#ADD"), colour,
                         QStringLiteral("{0}"), QStringLiteral("{1}"), 3);
}

// ---- The window -----------------------------------------------------------------------------

DualAuthApp::DualAuthApp(int crvId, ScreenBaseIf *screen) : BorvAppWindow(APP_DUAL_AUTH, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    // The photo manager and the store come before InitUi, since CreateDelegate hands the photo
    // manager to the row source. InitSignal follows InitUi because it connects the widgets made
    // there.
    m_photos = new UserPhotoManager(GetCrvId(), this);
    m_store = new DualAuthStore(this);
    InitUi();
    InitSignal();
    emit SigMask();
    SlotSendLoadWebApi();
}

DualAuthApp::~DualAuthApp()
{
    // The pending request calls back into this window, so it is dropped before the members go.
    AbortPending();
}

void DualAuthApp::Abort()
{
    AbortPending();
}

QString DualAuthApp::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_DUAL_AUTH);
}

void DualAuthApp::InitUi()
{
    SetTitle(StrTable::LoadStr(StrTable::dual_auth_dual_auth));
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_SMALL));
    // Made in the content area it is laid out in: moving it there once built would restyle all
    // it holds.
    m_content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The button bar comes first for two reasons: it takes the top place in the vertical layout,
    // and InitListView ties the context menu items to its buttons.
    InitButtonBar();
    InitListView();
    AddContent(m_content);
}

void DualAuthApp::InitButtonBar()
{
    auto *bar = new BorvButtonBar(m_content);
    m_addBtn = new BorvButton(bar);
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn = new BorvButton(bar);
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn = new BorvButton(bar);
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_enableMenu = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_common_enable), bar);
    m_enableEntry = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_disableEntry = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    // The casts give the list one element type; pointers to different button classes would not let
    // the compiler deduce it.
    for (QWidget *button : {static_cast<QWidget *>(m_addBtn), static_cast<QWidget *>(m_deleteBtn),
                            static_cast<QWidget *>(m_editBtn), static_cast<QWidget *>(m_enableMenu)}) {
        bar->AddButton(button);
    }
    m_enableMenu->UpdateBtnList({m_enableEntry, m_disableEntry});
    m_keyword = new BorvFilterTextBar(bar, false, VTYPE_NONE);
    bar->AddRightButton(m_keyword);
    static_cast<QVBoxLayout *>(m_content->layout())->addWidget(bar);
}

void DualAuthApp::InitListView()
{
    m_stack = new QStackedLayout;
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The hint page waits for an empty list (MakeHint).
    m_listView = new BorvMultiSelectListView(m_content);
    m_listView->setObjectName(QStringLiteral("DualAuthRuleList"));
    m_pageBar = new BorvCategoryPageBar(m_content);
    m_pageBar->SetLeftPartVisible(false);
    m_model = new DualAuthRuleModel(this);
    m_listView->setModel(m_model);
    m_place = std::make_unique<ViewPlaceKeeper>(m_listView, DualAuthRowSource::ROLE_ID);
    // Each turn calls FillStep, so a long list goes into the model in portions instead of in one
    // pass; RefreshModel starts the turns.
    m_turns = std::make_unique<RowsByTurns>(this, kFillStepRows, [this] { FillStep(); });
    CreateDelegate();
    // Each menu item is given the button that does the same job, along with the slot to run.
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, SLOT(SlotEdit()), m_editBtn, this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, SLOT(SlotEnable()), m_enableEntry, this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, SLOT(SlotDisable()), m_disableEntry, this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDeletePrompt()), m_deleteBtn, this);
    m_stack->addWidget(m_listView);
    m_stack->setCurrentWidget(m_listView);
    auto *layout = static_cast<QVBoxLayout *>(m_content->layout());
    layout->addLayout(m_stack, 1);
    layout->addWidget(m_pageBar);
    layout->addSpacing(DualAuthAppFile::kBottomSpace);
}

void DualAuthApp::CreateDelegate()
{
    DualAuthListViewDelegateBuilder builder;
    builder.SetRowSource(QSharedPointer<DualAuthRowSource>::create(m_photos));
    StandardListViewDelegate *delegate = builder.BuildDelegate(m_listView);
    // A row's lines are as high as its texts make them (a long one wraps): each row keeps its
    // height, measured once per width, for the layouts of the list after each step of a fill.
    if (auto *row = delegate->GetViewElement()->findChild<ListViewItem *>()) {
        DualAuthRuleModel *model = m_model;
        row->SetBasicHeightSlot([model](const QModelIndex &index, int width) {
            // The height slots belong to m_model and are found by row number, so an index of
            // another model gets null instead of a slot of an unrelated row.
            return index.model() == model ? model->HeightSlot(index.row(), width) : nullptr;
        });
    }
    m_listView->setItemDelegate(delegate);
    // The relay is a child of the delegate and goes with it, which also ends its connection to
    // this window.
    auto *relay = new DualAuthListSignals(delegate);
    delegate->SetupSignal(relay);
    DualAuthListSignals::SetupResetExpandStatusSignal(delegate->GetViewElement(), this, SIGNAL(SigCollapseListView()));
    connect(relay, &DualAuthListSignals::SigShowProfile, this, &DualAuthApp::SlotOpenUserApp);
}

void DualAuthApp::InitSignal()
{
    connect(m_addBtn, &QAbstractButton::clicked, this, &DualAuthApp::SlotAdd);
    connect(m_editBtn, &QAbstractButton::clicked, this, &DualAuthApp::SlotEdit);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &DualAuthApp::SlotDeletePrompt);
    connect(m_enableEntry, &QAbstractButton::clicked, this, &DualAuthApp::SlotEnable);
    connect(m_disableEntry, &QAbstractButton::clicked, this, &DualAuthApp::SlotDisable);
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, &DualAuthApp::SlotRefresh);
    // Typing goes straight to the request and skips the mask that SlotRefresh raises, so the
    // window isn't masked at each change of the text.
    connect(m_keyword, &QLineEdit::textChanged, this, &DualAuthApp::SlotSendLoadWebApi);
    connect(m_listView, &BorvListView::SigSelected, this, &DualAuthApp::SlotUpdateButtonStatus);
    connect(m_listView, &QAbstractItemView::doubleClicked, this, &DualAuthApp::SlotEdit);
    // A finished photo download needs just a repaint of the visible rows; the model and the server
    // are left alone.
    connect(m_photos, &UserPhotoManager::SigDownloadDone, m_listView->viewport(), QOverload<>::of(&QWidget::update));
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigUserInfoUpdate, this, &DualAuthApp::SlotRefresh);
    }
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, &DualAuthApp::SlotWebSocketUpdate);
    }
    // Nothing is selected yet, so this first call turns off what needs a selection and leaves the
    // add button on.
    SlotUpdateButtonStatus();
}

// ---- Loading --------------------------------------------------------------------------------

void DualAuthApp::AbortPending()
{
    // Zero means that no request is pending. The id is cleared after the abort, so calling this
    // again, as Abort followed by the destructor may do, has no effect.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
}

void DualAuthApp::SlotSendLoadWebApi()
{
    Json::Value params(Json::objectValue);
    params["keyword"] = m_keyword->text().toStdString();
    // The older request goes first, so a reply for an earlier keyword can't replace the result of
    // the later one, and m_reqId names the one request being waited for.
    AbortPending();
    m_reqId = SendWebApi(QString::fromLatin1(DualAuthAppFile::kApi), QStringLiteral("List"), 1, GetCrvId(), params,
                         QSharedPointer<Destructible>(), MakeLoadCallback(), nullptr, BorvWebApi::REDIRECT_NONE, false,
                         false);
}

QSharedPointer<BorvWebApiCallback> DualAuthApp::MakeLoadCallback()
{
    return QSharedPointer<BorvWebApiCallback>(new DualAuthAppFile::ListCallback(this, &DualAuthApp::LoadCallBack));
}

void DualAuthApp::SlotRefresh()
{
    emit SigMask();
    SlotSendLoadWebApi();
}

void DualAuthApp::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &)
{
    // Rows show user data such as name and photo, so a user update reloads the list; other
    // messages are ignored.
    if (CmdType == WS_CMD_USER_UPDATE) {
        SlotRefresh();
    }
}

void DualAuthApp::LoadCallBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // The request is finished, so its id is cleared at once; AbortPending must not later abort an
    // id that is no longer in use.
    m_reqId = 0;
    emit SigUnmask();
    if (!ok) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        VTRY_LOG(LOG_CATEG_DUALAUTH, LOG_LEVEL_ERROR, "Dual Auth Load Fail");
        // On failure the store and the model stay as they were, so the rows loaded before remain
        // in view.
        return;
    }
    using namespace DualAuthAppFile;
    // The reading the parse thread made of this reply, or one made here of a copy.
    std::shared_ptr<DualAuthListRead> read;
    if (const WebApiInfo *delivering = BorvWebApiCallback::Delivering()) {
        // The prepared reading is shared as const, but its maps are about to be swapped out, hence
        // the const cast. If it is missing or of another type, read stays null and the branch
        // below takes over.
        read = std::const_pointer_cast<DualAuthListRead>(
            std::dynamic_pointer_cast<const DualAuthListRead>(delivering->GetPrepared()));
    }
    if (!read) {
        // data is const and ReadDualAuthList swaps records out, so it works on a copy; the names
        // can be fetched here because this is the GUI thread.
        Json::Value copy = data;
        const BuiltInNames names = BuiltInNames::Now();
        read = ReadDualAuthList(copy, true, names.manager, names.spectator);
    }
    // The maps replaced go with their records on a pool thread.
    auto replaced = std::make_shared<Replaced>();
    if (read->hasOrder) {
        // The order and the rules change together, since FillStep looks up the ids of one in the
        // other. If the reply lacked "rules", both stay.
        m_ruleOrder.swap(read->order);
        // Two swaps per map: the old records move to replaced, then the new ones move into the
        // store. No record is copied, and read is left with the empty map.
        replaced->rules.swap(m_store->rules);
        m_store->rules.swap(read->rules);
    }
    if (read->hasUsers) {
        replaced->users.swap(m_store->users);
        m_store->users.swap(read->users);
    }
    if (read->hasProfiles) {
        replaced->profiles.swap(m_store->profiles);
        m_store->profiles.swap(read->profiles);
    }
    // The pointer is moved into the task, so this function keeps no share of it; otherwise the
    // last release, and the freeing of the old records, could fall to the GUI thread.
    QThreadPool::globalInstance()->start([replaced = std::move(replaced)]() mutable { replaced.reset(); });
    RefreshModel();
}

void DualAuthApp::RefreshModel()
{
    using Rows = DualAuthRowSource;
    // A reply arriving while an older one still goes in replaces it; the selection and scroll
    // place to restore are those from before the older one's rows went.
    if (!m_filling) {
        m_listView->BackupSelection(Rows::ROLE_ID);
        m_place->Take();
    }
    m_model->Reset();
    emit SigCollapseListView();
    m_filling = true;
    // Restarting the turns from the full length of the new order makes a refill begin at its first
    // rule, even when it interrupts an older fill.
    m_turns->Start(m_ruleOrder.size());
    SlotUpdateButtonStatus();
    // The first portion goes in right away, so the list isn't left empty until a later turn. With
    // no rules this call also reaches the closing steps.
    FillStep();
}

void DualAuthApp::FillStep()
{
    // Handles the positions from Next() up to, but not including, TurnEnd(). If these were 40 and
    // 60, ids 40 to 59 of the order would be read, and 60 would open the next turn.
    const int end = m_turns->TurnEnd();
    DualAuthRuleModel::Rows rows;
    rows.reserve(end - m_turns->Next());
    for (int next = m_turns->Next(); next < end; ++next) {
        const auto found = m_store->rules.constFind(m_ruleOrder.at(next));
        // An id without a record adds no row, so the model may end up with fewer rows than the
        // order has ids.
        if (found == m_store->rules.cend()) {
            continue;
        }
        const Json::Value &rule = found.value();
        DualAuthRuleModel::Row row;
        row.id = JsonIn(rule, "id", 0u);
        row.photoName = DualAuthAppFile::Text(rule, "photoName");
        row.photoTimestamp = JsonIn(rule, "photoTmstmp", 0LL);
        row.user = DualAuthAppFile::Text(rule, "user");
        row.status = JsonIn(rule, "status", 0);
        row.profileName = DualAuthAppFile::Text(rule, "dualAuthPrivProfileName");
        row.supervisorCount = JsonIn(rule, "dualAuthSupervisorCnt", 0);
        row.schedule = DualAuthAppFile::Text(rule, "dualAuthSched");
        row.enabled = JsonIn(rule, "dualAuthEnabled", false);
        row.uid = JsonIn(rule, "uid", 0u);
        rows.append(std::move(row));
    }
    m_model->Append(std::move(rows));
    // While more turns remain, the closing steps wait: restoring the selection and choosing
    // between list and hint need the complete set of rows.
    if (m_turns->NextTurn(end)) {
        return;
    }
    m_filling = false;
    // The selected rules are found again by id, which works only after the rows are all in.
    m_listView->RestoreSelection();
    // Back to the rule that was at the top, as far past it as before; by the old value when it is
    // gone.
    m_place->Follow(0);
    m_place->Finish();
    // Counts the model's rows rather than the ids in the order, so skipped ids don't show in the
    // total.
    m_pageBar->UpdatePageCount(m_model->rowCount());
    UpdateEmptyPanel();
    SlotUpdateButtonStatus();
    m_model->Release();
}

void DualAuthApp::UpdateEmptyPanel()
{
    if (m_model->rowCount() > 0) {
        m_stack->setCurrentWidget(m_listView);
        return;
    }
    // An empty list without a keyword means there are no rules, so the hint offers to add one;
    // with a keyword it may just mean that nothing matched, and a plain text is shown.
    const QString text =
        m_keyword->text().isEmpty() ? GetAddHint() : StrTable::LoadStr(StrTable::vtry_client_history_empty);
    // The panel is kept once made, but its text is set each time, since the keyword may have been
    // typed or cleared since it was last shown.
    if (m_hint) {
        m_hint->SetText(text);
    } else {
        MakeHint(text);
    }
    m_stack->setCurrentWidget(m_hint);
}

void DualAuthApp::MakeHint(const QString &text)
{
    // The page under the list, hidden behind it until the list is empty.
    m_hint = new BorvHintPanel(m_content);
    m_hint->SetText(text);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, &DualAuthApp::SlotAdd);
    m_stack->addWidget(m_hint);
}

BorvHintPanel *DualAuthApp::GetHint() const
{
    if (!m_hint) {
        // Making the panel on demand changes m_hint, hence the cast in a const method. It is added
        // to the stack but not made current, so asking for it doesn't hide the list.
        const_cast<DualAuthApp *>(this)->MakeHint(GetAddHint());
    }
    return m_hint;
}

bool DualAuthApp::IsHintShown() const
{
    // Tests the pointer first and doesn't create the panel, unlike GetHint.
    return m_hint && m_stack->currentWidget() == m_hint;
}

// ---- Selection and buttons ------------------------------------------------------------------

QModelIndexList DualAuthApp::SelectedRows() const
{
    QItemSelectionModel *selection = m_listView->selectionModel();
    return selection ? selection->selectedRows(0) : QModelIndexList();
}

// Derives the buttons from the selected rows. With three rows selected, two enabled and one
// disabled, both the enable and the disable entries are on, delete is on, and edit is off because
// it needs exactly one row.
void DualAuthApp::SlotUpdateButtonStatus()
{
    const QModelIndexList rows = SelectedRows();
    bool anyEnabled = false;
    bool anyDisabled = false;
    for (const QModelIndex &row : rows) {
        if (row.data(DualAuthRowSource::ROLE_ENABLED).toBool()) {
            anyEnabled = true;
        } else {
            anyDisabled = true;
        }
        // Both answers are known, so the remaining rows of a large selection needn't be read.
        if (anyEnabled && anyDisabled) {
            break;
        }
    }
    m_addBtn->setEnabled(true);
    m_editBtn->setEnabled(rows.size() == 1);
    m_deleteBtn->setEnabled(!rows.isEmpty());
    m_enableEntry->setEnabled(anyDisabled);
    m_disableEntry->setEnabled(anyEnabled);
    m_enableMenu->setEnabled(anyDisabled || anyEnabled);
}

QString DualAuthApp::SelectedUids() const
{
    QStringList uids;
    for (const QModelIndex &row : SelectedRows()) {
        // Actions name rules by the user's uid, whereas SlotEdit and SlotOpenUserApp look records
        // up by rule id; the two roles are not interchangeable. Rows with uids 1026 and 1030 give
        // "1026,1030".
        uids.append(QString::number(row.data(DualAuthRowSource::ROLE_UID).toUInt()));
    }
    return uids.join(QLatin1Char(','));
}

// ---- Actions --------------------------------------------------------------------------------

void DualAuthApp::SlotEnable()
{
    SendActionWebApi(QStringLiteral("Enable"));
}

void DualAuthApp::SlotDisable()
{
    SendActionWebApi(QStringLiteral("Disable"));
}

void DualAuthApp::SlotDelete()
{
    SendActionWebApi(QStringLiteral("Delete"));
}

void DualAuthApp::SlotDeletePrompt()
{
    if (SelectedRows().isEmpty()) {
        return;
    }
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::dual_auth_delete_confirm),
                                                       ICON_TYPE_EXCLAMATION, MSG_BTNS_YES_NO)) {
        // The delete request is sent only after Yes, and SlotDelete reads the selection at that
        // time.
        connect(box, &BorvMsgWidget::SigYesClicked, this, &DualAuthApp::SlotDelete);
    }
}

void DualAuthApp::SendActionWebApi(QString method)
{
    Json::Value params(Json::objectValue);
    params["uids"] = SelectedUids().toStdString();
    emit SigMask();
    // Actions use the same request id as loads, so a load still pending is dropped here;
    // ActionCallBack starts a new one once the action is answered.
    AbortPending();
    m_reqId = SendWebApi(QString::fromLatin1(DualAuthAppFile::kApi), method, 1, GetCrvId(), params, QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<DualAuthApp>(this, &DualAuthApp::ActionCallBack)),
                         nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void DualAuthApp::ActionCallBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_reqId = 0;
    if (!ok) {
        BorvMsgWidget::ShowErrorMsgBox(this, data);
    }
    // The list is reloaded after a failure too, so that the rows show the server's state and not
    // an assumed one; LoadCallBack emits the unmask when that reply arrives.
    emit SigMask();
    SlotSendLoadWebApi();
}

// ---- Editor, wizard and the users app -------------------------------------------------------

void DualAuthApp::SlotAdd()
{
    auto *wizard = new DualAuthAddWizard(m_store, GetCrvId());
    connect(wizard, &DualAuthAddWizard::SigFinished, this, &DualAuthApp::SlotRefresh);
    wizard->ShowAsModalWindow(this);
}

void DualAuthApp::SlotEdit()
{
    const QModelIndexList rows = SelectedRows();
    // A double click and the context menu reach this slot as well as the button, so the count is
    // checked here and not left to the button's state.
    if (rows.size() != 1) {
        return;
    }
    const auto found = m_store->rules.constFind(rows.first().data(DualAuthRowSource::ROLE_ID).toUInt());
    if (found == m_store->rules.cend()) {
        return;
    }
    DualAuth::RuleInfo rule;
    // The editor gets a RuleInfo filled from the record, not the record itself, which a later load
    // swaps out of the store.
    DualAuth::FillRuleFromJson(rule, found.value());
    auto *editor = new DualAuthEditor(m_store, rule, GetCrvId());
    connect(editor, &DualAuthEditor::SigSaved, this, &DualAuthApp::SlotRefresh);
    editor->ShowAsModalWindow(this);
}

void DualAuthApp::SlotOpenUserApp(const QModelIndex &Index)
{
    const auto found = m_store->rules.constFind(Index.data(DualAuthRowSource::ROLE_ID).toUInt());
    if (found == m_store->rules.cend()) {
        return;
    }
    const uint profileId = JsonIn(found.value(), "dualAuthPrivProfileId", 0u);
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return;
    }
    BorvBaseWindow *window = nullptr;
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_USER, GetCrvId());
    for (BorvAppWindow *app : open) {
        // Only a users window of the same connection id will do; if several match, the last one in
        // the list is taken.
        if (app->GetCrvId() == GetCrvId()) {
            window = app;
        }
    }
    if (!window) {
        window = windows->CreateApp(GetScreen(), APP_USER, GetCrvId(), this);
    }
    // The cast gives null both when no window could be created and when it is of another class, so
    // one check covers the two cases.
    auto *users = qobject_cast<UserAppWidget *>(window);
    if (!users) {
        return;
    }
    // A window already open on another screen is brought to this one and fitted into it before it
    // is shown.
    if (users->GetScreen() != GetScreen()) {
        users->SetScreen(GetScreen());
        users->FitInScreen(users->geometry(), GetScreen(), true);
    }
    users->SwitchToProfilePage(int(profileId));
    users->Show(nullptr);
}
