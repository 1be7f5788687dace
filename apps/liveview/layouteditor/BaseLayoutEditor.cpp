/*
 * Runs the window in which the user picks, edits, adds and deletes saved layouts, with a list of
 * layouts beside a form for the current one. The raw JSON records and the LayoutInfo list read
 * from them run in parallel, and m_CurLayoutIdx indexes both. While the window is set up,
 * m_LoadDataFlags holds one bit for each load still running; a load that ends clears its bit, and
 * CheckDataReady builds the list once none is left. Saves and deletes go to the host and do not
 * edit the local list; the list is read again afterwards through SlotUpdateLayout. Leaving a
 * changed form goes through a confirm box, so the slots come in pairs: one that asks and one that
 * acts.
 */
#include "apps/liveview/layouteditor/BaseLayoutEditor.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QThreadPool>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/liveview/layouteditor/CamToken.h"
#include "apps/liveview/layouteditor/LayoutCustomShortcutCreator.h"
#include "apps/liveview/layouteditor/LayoutDisplayBaseWidget.h"
#include "apps/liveview/layouteditor/LayoutEditorLayoutPanel.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "core/JournalSender.h"
#include "core/JsonMemberIndex.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSortInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/ArchLayoutInfo.h"
#include "storeutil/LayoutUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebApiInfo.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/itemview/BorvAddDelListViewModel.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace BaseLayoutEditorFile {

const char *const kApi = "BORV.Vantory.Layout";
const int kPrivOperAddLayout = Privilege::PRIV_OPER_ADD_DEL_LAYOUT;
const int kStatusMs = 5000;
const int kPanelWidth = 242;
const int kShadowWidth = 4;

QSize MinSize()
{
    return GetSkinInstance()->GetSize(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::EDITOR_WINDOW_MIN_SIZE);
}

// The cache has no lock and holds pixmaps, so this belongs to the GUI thread. A picture that can't
// be read is cached as a null pixmap and is not tried again.
QPixmap LayoutIcon(int type, LAYOUT_APP_TYPE app)
{
    // Many rows share a few pictures: each is read once.
    static QHash<QString, QPixmap> cache;
    const QString path = LayoutUtils::GetLayoutIconPath(type, app);
    auto it = cache.find(path);
    if (it == cache.end()) {
        it = cache.insert(path, QPixmap(path));
    }
    return it.value();
}

// One layout record of the list; a record of another type gives a layout of defaults.
LayoutInfo ReadLayout(const Json::Value &r, const BorvSrcList *sources)
{
    const JsonMemberIndex members(r);
    LayoutInfo info;
    // A group id of 0 or more decides the type, whatever "type" says: a record with camGrpId 0 and
    // another type is still read as a camera group layout.
    const int camGrpId = JsonIn(members, "camGrpId", -1);
    info.type = camGrpId >= 0 ? static_cast<int>(LAYOUT_TYPE_CAM_GROUP) : JsonIn(members, "type", 0);
    info.name = QString::fromStdString(JsonIn(members, "name", ""));
    info.isDefault = JsonIn(members, "isDefault", false);
    info.isFixAspectRatio = JsonIn(members, "isFixAspectRatio", false);
    info.id = JsonIn(members, "id", 0);
    info.camGrpId = camGrpId;
    info.emapId = JsonIn(members, "emapid", 0);
    info.privilege = JsonIn(members, "privilege", 0);
    // A missing interval and an interval of 0 both become 10; a value such as 5 is kept.
    const int interval = JsonIn(members, "interval", 10);
    info.interval = interval == 0 ? 10 : interval;
    // Derived from the type chosen above, so it has to come after the camGrpId test.
    info.channelCount = LayoutUtils::GetChannelCountByLayoutType(info.type);
    // A group the source list does not know, or any group while there is no source list, becomes
    // 0. The type stays a camera group layout.
    if (info.type == LAYOUT_TYPE_CAM_GROUP &&
        (!sources || !sources->GetGroupSrcMap().contains(info.camGrpId))) {
        info.camGrpId = 0;
    }
    const Json::Value &channels = JsonMemberOrNull(members, "Channels");
    if (channels.isArray()) {
        for (const Json::Value &channel : channels) {
            LayoutInfo::ChannelElement element;
            // A channel that can't be read is left out, so a position in info.channels need not be
            // the same position in the JSON array.
            if (!LayoutUtils::FillLayoutElementByJson(element, channel)) {
                continue;
            }
            const Json::Value &group = VTRYJson::MemberOrNull(channel, "grpCamList");
            // Members are read only for a camera group item. Those that can't be read are dropped
            // one by one and the rest of the group stays.
            if (element.itemType == LAYOUT_ITEM_CAM_GROUP && group.isArray()) {
                for (const Json::Value &member : group) {
                    LayoutInfo::ChannelElement m;
                    if (LayoutUtils::FillLayoutElementByJson(m, member)) {
                        element.members.append(m);
                    }
                }
            }
            info.channels.append(element);
        }
    }
    const Json::Value &custom = JsonMemberOrNull(members, "customPosList");
    // empty() holds for null as well as for an array without entries; customRects then keeps its
    // default.
    if (!custom.empty()) {
        LayoutUtils::ConvertChnPostListToRectList(custom, info.customRects);
    }
    return info;
}

// The first layout of each id, as GetLayoutInfoByLayoutId finds it.
QHash<int, int> FirstById(const QList<LayoutInfo> &list)
{
    QHash<int, int> firstById;
    firstById.reserve(list.size());
    // Walked from the end because insert replaces an earlier entry, which leaves the lowest index.
    // Ids 5, 8, 5 insert 5 to 2, 8 to 1 and then 5 to 0, so id 5 is found at index 0.
    for (int i = list.size() - 1; i >= 0; --i) {
        firstById.insert(list.at(i).id, i);
    }
    return firstById;
}

// A sequence keeps its steps to grid layouts of the list, each once, named as the layout is.
void CleanSequence(LayoutInfo &layout, const QList<LayoutInfo> &list, const QHash<int, int> &firstById)
{
    if (layout.type != LAYOUT_TYPE_SEQUENCE) {
        return;
    }
    QList<LayoutInfo::ChannelElement> kept;
    QSet<int> seen;
    for (const LayoutInfo::ChannelElement &channel : qAsConst(layout.channels)) {
        const auto found = firstById.constFind(channel.itemId);
        // Steps 4, 9, 4 in a list without a layout 9 come out as the single step 4.
        if (found == firstById.constEnd() || seen.contains(channel.itemId)) {
            continue;
        }
        const LayoutInfo &referred = list.at(found.value());
        // Leaving out sequences also keeps a sequence from holding itself, so a step never leads
        // to further steps.
        if (referred.type == LAYOUT_TYPE_NONE || referred.type == LAYOUT_TYPE_SEQUENCE) {
            continue;
        }
        seen.insert(channel.itemId);
        LayoutInfo::ChannelElement entry = channel;
        entry.name = referred.name;
        kept.append(entry);
    }
    // Assigned after the loop, which still reads the old channels. Nothing but the channels
    // changes, so a list that holds this very layout keeps its ids, names and types.
    layout.channels = kept;
}

// The camera records of a camera enumeration by their token, made on the parse thread and
// taken out of the reply there: copying 10,000 records into the editor's map took 30-40 ms of
// the GUI thread. The editor shares the map (one reference more, no copy).
class CamInfoIndex : public WebApiPrepared
{
public:
    // Filled before the index is handed over with SetPrepared and only read after that, so the two
    // threads never work on it together.
    QMap<CamToken, Json::Value> cameras;
};

// FillCamInfo looks cameras up by the same three parts in the same order, so both must change
// together. A missing part counts as 0 here, while a channel without an id is looked up as -1 and
// so does not match a record without one.
CamToken TokenOf(const Json::Value &camera)
{
    return CamToken(JsonIn(camera, "archId", 0), JsonIn(camera, "id", 0), JsonIn(camera, "crvId", 0));
}

// Prepare works on the reply alone and must not touch the editor, which lives on the GUI thread.
// When it returns early no index is set, and SendCamEnumAllBack then reads the records from the
// reply itself.
class CamEnumCallback : public BorvWebApiCallbackAdapter<BaseLayoutEditor>
{
public:
    using BorvWebApiCallbackAdapter<BaseLayoutEditor>::BorvWebApiCallbackAdapter;

    void Prepare(WebApiInfo &info) override
    {
        const QSharedPointer<Json::Value> data = info.GetReplyJson();
        // The type is tested before the member: JsonCpp does not accept a member lookup on an
        // array or a string, and the non-const [] below would add a missing "camera" to the reply.
        if (!data || !data->isObject() || !data->isMember("camera")) {
            return;
        }
        Json::Value &cameras = (*data)["camera"];
        if (!cameras.isArray()) {
            return;
        }
        auto index = std::make_shared<CamInfoIndex>();
        for (Json::Value &camera : cameras) {
            if (camera.isObject()) {
                // A null value goes into the map first and is then swapped with the record, so
                // nothing is copied deeply and the reply keeps a null in its place. Of two records
                // with one token the later one stays, as in the reading on the GUI thread.
                index->cameras.insert(TokenOf(camera), Json::Value()).value().swap(camera);
            }
        }
        // From here on the reply's own camera array is hollow, so the records have to be taken
        // from the index.
        info.SetPrepared(std::move(index));
    }
};

// The last reference to a map of 10,000 records goes on a pool thread (freeing them takes 10 ms
// and more).
void ReleaseOffThread(QMap<CamToken, Json::Value> &map)
{
    // An empty map costs nothing to free and needs no pool task.
    if (map.isEmpty()) {
        return;
    }
    QMap<CamToken, Json::Value> kept;
    // The swap leaves the caller's map empty at once, so it can be filled again while the pool
    // thread frees the old records. If something else still shares them, the task merely drops one
    // reference.
    kept.swap(map);
    QThreadPool::globalInstance()->start([kept = std::move(kept)]() mutable { kept.clear(); });
}
}  // namespace BaseLayoutEditorFile

// The widgets named here belong to Qt's parent tree and are not deleted through these pointers.
// The rest is the state that the loads, the selection and the save and delete replies share.
class BaseLayoutEditor::Private
{
public:
    LayoutEditorLayoutPanel *m_pLayoutPanel = nullptr;
    LayoutForm *m_pLayoutForm = nullptr;
    QWidget *m_pShadowLine = nullptr;
    // The window's parts, in a scroll area: as large as they are in a window of the least size.
    QWidget *m_pParts = nullptr;
    BorvBottomBar *m_pBottomBar = nullptr;
    // Entry i is read from element i of m_LayoutListJson. Code that changes the size or order of
    // one has to do the same to the other.
    QList<LayoutInfo> m_LayoutList;
    // The preselected layout as it was when the snapshot was taken; IsCurLayoutChanged compares
    // the list against it.
    LayoutInfo m_LayoutSnapshot;
    // Kept beside the parsed list because FillCamInfo merges camera details into the raw channels,
    // marks the record with "CamLoaded" and reads it again.
    Json::Value m_LayoutListJson{Json::arrayValue};
    BorvLayoutInfo *m_pLayoutStore = nullptr;
    // -1 stands for a new layout that has no entry in the list yet, and for no selection while the
    // list is rebuilt.
    int m_CurLayoutIdx = 0;
    // Where SlotReset goes back to when a new layout is given up.
    int m_LastLayoutIdx = 0;
    // The pressed row's index, held while the confirm box waits for an answer.
    int m_PendingLayoutIdx = 0;
    // The id to look for when the list is built again. Indexes may shift with a reload, an id does
    // not.
    int m_CurSelLayoutId = -1;
    int m_PreSelectLayoutId = -1;
    // Bits of the loads still running; the list is not shown through CheckDataReady until this is
    // 0.
    int m_LoadDataFlags = 0;
    // After a successful delete or save, SlotUpdateLayout reads the list through LoadLayoutList in
    // place of LoadLayout, for the apps other than LAYOUT_APP_LMX.
    bool m_blLayoutDeleted = false;
    bool m_blLayoutSaved = false;
    LAYOUT_APP_TYPE m_AppType = LAYOUT_APP_LIVEVIEW;
    BorvSortInfo m_SortInfo{QStringLiteral("id,asc")};
    QMap<CamToken, Json::Value> m_CamInfoMap;
    // Above 0 only while an enumeration is running, which is when there is something to abort.
    int m_CamEnumReqId = 0;
    int m_ArchId = 0;
    // Not owned. The QPointer turns null when the object is destroyed elsewhere, so a null test
    // before use is enough.
    QPointer<ArchLayoutInfo> m_pArchLayoutInfo;
    LayoutCustomShortcutCreator *m_pShortcutCreator = nullptr;
    QList<QMetaObject::Connection> m_AutoUpdateConnections;
};

// The base class gets a null parent; the parent argument only serves to find the window whose App
// this one takes over.
BaseLayoutEditor::BaseLayoutEditor(LAYOUT_APP_TYPE appType, QWidget *parent)
    : BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr), d(new Private)
{
    // Set before InitUi, which hands the type to the panel and the form and decides by it whether
    // there is a shortcut menu.
    d->m_AppType = appType;
    d->m_pLayoutStore = GlobalStore::GetLayoutInfo();
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE, true);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(BaseLayoutEditorFile::MinSize());
    setAcceptDrops(true);
    if (parent) {
        if (BorvBaseWindow *window = GetBaseWindow(parent)) {
            SetApp(window->GetApp());
        }
    }
    InitUi();
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &BaseLayoutEditor::SlotClose);
    // Comes after InitUi because it sets texts on the panel, the form and the bottom bar.
    RetranslateUi();
}

BaseLayoutEditor::~BaseLayoutEditor()
{
    // The pending callback points to this object. closeEvent sets the id to 0, so this covers an
    // editor destroyed without being closed.
    if (d->m_CamEnumReqId > 0) {
        AbortReq(d->m_CamEnumReqId);
    }
    BaseLayoutEditorFile::ReleaseOffThread(d->m_CamInfoMap);
}

void BaseLayoutEditor::InitUi()
{
    using namespace BaseLayoutEditorFile;
    // The window's parts scroll in a window fitted to a desktop smaller than its least size (a
    // 1280 x 720 screen at scale 2): they keep the room they have at that size, in place of the
    // form laying its grid over the source tree and cutting its buttons' texts.
    auto *scroll = new QScrollArea(GetContent());
    scroll->setObjectName(QStringLiteral("LayoutEditorScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area gives the parts its own size but never less than their minimum, which
    // resizeEvent sets. Scroll bars therefore appear only when the window is smaller than its
    // least size.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // Made where the scroll area holds it: moved there later, every part would be styled again.
    QWidget *content = new QWidget(scroll->viewport());
    content->setObjectName(QStringLiteral("LayoutEditorParts"));
    // resizeEvent uses this pointer, so it has to be set before the window gets its first resize
    // event.
    d->m_pParts = content;
    d->m_pLayoutPanel = new LayoutEditorLayoutPanel(content, d->m_AppType);
    d->m_pLayoutPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    d->m_pLayoutPanel->setFixedWidth(kPanelWidth);
    // Several rows can be marked for one delete. SlotLayoutPressed takes account of this and
    // leaves the form alone while two or more are selected.
    d->m_pLayoutPanel->GetListView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d->m_pLayoutForm = new LayoutForm(content, d->m_AppType);
    d->m_pLayoutForm->SetLayoutEditorPtr(this);
    d->m_pBottomBar = new BorvBottomBar(content);
    d->m_pBottomBar->AddRight(BOTTOM_BTN_RESET);
    d->m_pBottomBar->AddRight(BOTTOM_BTN_SAVE);
    d->m_pBottomBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    d->m_pShadowLine = new QWidget(content);
    d->m_pShadowLine->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    d->m_pShadowLine->setFixedWidth(kShadowWidth);
    d->m_pShadowLine->setStyleSheet(QStringLiteral("QWidget{background-color: transparent; ") +
                                    QStringLiteral("border-image: url(") +
                                    GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::SHADOW_RIGHT) +
                                    QStringLiteral("); ") + QStringLiteral("}"));

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(3);
    right->addWidget(d->m_pLayoutForm);
    right->addWidget(d->m_pBottomBar);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 12, 0);
    row->setSpacing(0);
    row->addWidget(d->m_pLayoutPanel);
    row->addWidget(d->m_pShadowLine);
    row->addSpacing(18);
    // The form's side takes what the set widths leave: 242 for the panel, 4 for the shadow, 18 of
    // spacing and 12 of right margin make 276, so parts 1000 wide leave it 724.
    row->addLayout(right, 1);
    scroll->setWidget(content);
    // Has to follow setWidget, which turns the background filling of its widget on.
    content->setAutoFillBackground(false);
    QBoxLayout *box = GetContentLayout(QBoxLayout::LeftToRight);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(scroll);

    connect(d->m_pLayoutPanel, &BorvAddDelGridPanel::SigAddBtnClicked, this, &BaseLayoutEditor::SlotAddLayout);
    connect(d->m_pLayoutPanel, &BorvAddDelGridPanel::SigDelBtnClicked, this, &BaseLayoutEditor::SlotDeleteLayout);
    connect(d->m_pLayoutPanel, &BorvAddDelGridPanel::SigPressed, this, &BaseLayoutEditor::SlotLayoutPressed);
    // The form can ask for a new layout too; it takes the same way as the panel's button, with the
    // same question about unsaved changes.
    connect(d->m_pLayoutForm, &LayoutForm::SigAddLayout, this, &BaseLayoutEditor::SlotAddLayout);
    connect(d->m_pLayoutForm->GetSrcListWidget(), &BorvSrcListWidget::SigListLoadDone, this,
            &BaseLayoutEditor::SlotSrcTreeLoadDone);
    // The mask manager and the task queue below may be absent; the editor then works without their
    // signals.
    if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
        connect(masks, &BorvScreenMaskMgr::SigScreenMaskDropped, this, &BaseLayoutEditor::SlotScreenMaskDropped);
    }
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        connect(tasks, &TaskQueueMgr::SigUpdateCrv, this, &BaseLayoutEditor::SlotLoadSrcList);
    }
    connect(d->m_pBottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &BaseLayoutEditor::SlotSave);
    connect(d->m_pBottomBar->GetButton(BOTTOM_BTN_RESET), &QAbstractButton::clicked, this,
            &BaseLayoutEditor::SlotCheckReset);

    if (d->m_AppType == LAYOUT_APP_LIVEVIEW || d->m_AppType == LAYOUT_APP_TIMELINE) {
        d->m_pShortcutCreator = new LayoutCustomShortcutCreator(this);
        d->m_pShortcutCreator->SetAbstractItemView(d->m_pLayoutPanel->GetListView());
        // The menu entry calls the shortcut creator, not the editor. Its slot is named by a
        // string, so renaming the slot breaks the entry without a compile error.
        d->m_pLayoutPanel->GetListView()->AddContextMenuItem(
            StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddListItemShortcut()), nullptr, d->m_pShortcutCreator);
    }
}

// ---- Own virtual operations ----

void BaseLayoutEditor::UpdateElementName() {}

// Sends what the form holds; the list itself is not touched, so a failed save leaves it as it was.
void BaseLayoutEditor::DoSaveLayout(QSharedPointer<BorvWebApiCallback> callback)
{
    Json::Value params(Json::objectValue);
    const int idx = d->m_CurLayoutIdx;
    // A new layout has index -1 and goes out with id -1; an existing one goes out with its own id.
    params["id"] = (idx >= 0 && idx < d->m_LayoutList.size()) ? d->m_LayoutList.at(idx).id : -1;
    params["appType"] = static_cast<int>(d->m_AppType);
    params["archId"] = d->m_ArchId;
    d->m_pLayoutForm->GetJsonData(params, false);
    SendWebApi(QString::fromLatin1(BaseLayoutEditorFile::kApi), QStringLiteral("LayoutSave"), 1, 0, params, callback);
}

void BaseLayoutEditor::DoDeleteLayout(const std::list<int> &ids, QSharedPointer<BorvWebApiCallback> callback)
{
    QStringList texts;
    for (int id : ids) {
        // The ids travel as one text: 3, 8 and 12 become "3,8,12".
        texts << QString::number(id);
    }
    Json::Value params(Json::objectValue);
    params["appType"] = static_cast<int>(d->m_AppType);
    params["idList"] = texts.join(QLatin1Char(',')).toStdString();
    params["archId"] = d->m_ArchId;
    SendWebApi(QString::fromLatin1(BaseLayoutEditorFile::kApi), QStringLiteral("LayoutDelete"), 1, 0, params,
               callback);
}

// Makes one entry for each element, even for a record that can't be read, because the indexes have
// to agree with the JSON array. Anything but an array leaves the list empty.
void BaseLayoutEditor::ParseLayoutList(const Json::Value &layouts)
{
    d->m_LayoutList.clear();
    if (!layouts.isArray()) {
        return;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    d->m_LayoutList.reserve(static_cast<int>(layouts.size()));
    for (const Json::Value &r : layouts) {
        d->m_LayoutList.append(BaseLayoutEditorFile::ReadLayout(r, sources));
    }
    // Runs only when the whole list is there: a sequence may refer to a layout that comes after
    // it.
    CorrectLayoutInfo();
}

// Cleaning changes channels only, so the id index made up front holds for the whole loop and the
// order of the layouts does not matter.
void BaseLayoutEditor::CorrectLayoutInfo()
{
    const QHash<int, int> firstById = BaseLayoutEditorFile::FirstById(d->m_LayoutList);
    for (LayoutInfo &layout : d->m_LayoutList) {
        BaseLayoutEditorFile::CleanSequence(layout, d->m_LayoutList, firstById);
    }
}

// idx must lie inside m_LayoutListJson, which FillCamInfo checks. The size test below then makes
// it valid for m_LayoutList as well.
void BaseLayoutEditor::ReadLayoutAgain(int idx)
{
    const Json::Value &list = d->m_LayoutListJson;
    if (!list.isArray() || static_cast<int>(list.size()) != d->m_LayoutList.size()) {
        // Out of step with the records: the whole list is read again.
        ParseLayoutList(list);
        return;
    }
    LayoutInfo layout =
        BaseLayoutEditorFile::ReadLayout(list[static_cast<Json::ArrayIndex>(idx)], GlobalStore::GetSrcList());
    // The steps of a sequence refer to the names and types of the others, which this record's
    // channels do not change.
    if (layout.type == LAYOUT_TYPE_SEQUENCE) {
        // The id index is built only here: the other types have no steps to clean, and a reload of
        // one grid layout need not walk the list.
        BaseLayoutEditorFile::CleanSequence(layout, d->m_LayoutList,
                                            BaseLayoutEditorFile::FirstById(d->m_LayoutList));
    }
    d->m_LayoutList[idx] = layout;
}

// ---- Set-up ----

void BaseLayoutEditor::SetInitSelectLayoutId(int id)
{
    // m_CurSelLayoutId goes on to follow the selection, while m_PreSelectLayoutId keeps the id
    // given here for the snapshot and the change test.
    d->m_CurSelLayoutId = id;
    d->m_PreSelectLayoutId = id;
}

// With an archId above 0 LoadLayoutList takes the layouts from info and not from the store, and
// the id goes out with each save and delete.
void BaseLayoutEditor::SetArchMode(int archId, ArchLayoutInfo *info)
{
    d->m_ArchId = archId;
    d->m_pLayoutForm->SetArchMode(archId);
    d->m_pArchLayoutInfo = info;
    UpdateUi(true);
    if (archId > 0 && info) {
        // A second call with the same info does not connect again, so one finished fetch still
        // causes one update.
        connect(info, &ArchLayoutInfo::SigLoadArchLayoutDone, this, &BaseLayoutEditor::SlotUpdateLayout,
                Qt::UniqueConnection);
    }
}

// May be called again without doubling the updates, because the connections are unique. closeEvent
// undoes them, so an editor that is shown again needs this call again.
void BaseLayoutEditor::SetAutoUpdate()
{
    BorvLayoutInfo *store = d->m_pLayoutStore;
    if (!store) {
        return;
    }
    if (d->m_AppType == LAYOUT_APP_LIVEVIEW) {
        // Slots run in the order they were connected: the list is updated first, then
        // SlotHideLoadingMask lifts a mask that is still up.
        connect(store, &BorvLayoutInfo::SigLvLayoutUpdated, this, &BaseLayoutEditor::SlotUpdateLayout,
                Qt::UniqueConnection);
        connect(store, &BorvLayoutInfo::SigLvLayoutUpdated, this, &BaseLayoutEditor::SlotHideLoadingMask,
                Qt::UniqueConnection);
    } else if (d->m_AppType == LAYOUT_APP_TIMELINE) {
        connect(store, &BorvLayoutInfo::SigTlLayoutUpdated, this, &BaseLayoutEditor::SlotUpdateLayout,
                Qt::UniqueConnection);
        connect(store, &BorvLayoutInfo::SigTlLayoutUpdated, this, &BaseLayoutEditor::SlotHideLoadingMask,
                Qt::UniqueConnection);
        if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
            // The timeline list also depends on this signal of the source list; the live view does
            // not listen to it.
            connect(sources, &BorvSrcList::SigMntUpdateDone, this, &BaseLayoutEditor::SlotUpdateLayout,
                    Qt::UniqueConnection);
        }
    }
}

void BaseLayoutEditor::DisconnectAutoUpdate()
{
    if (d->m_AppType != LAYOUT_APP_LIVEVIEW && d->m_AppType != LAYOUT_APP_TIMELINE) {
        return;
    }
    if (BorvLayoutInfo *store = d->m_pLayoutStore) {
        // Drops every connection from the store to this editor, whatever the signal. Below only
        // the one signal is cut, so other connections from the source list would stay.
        disconnect(store, nullptr, this, nullptr);
    }
    if (d->m_AppType == LAYOUT_APP_TIMELINE) {
        if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
            disconnect(sources, &BorvSrcList::SigMntUpdateDone, this, &BaseLayoutEditor::SlotUpdateLayout);
        }
    }
}

void BaseLayoutEditor::SetAppFixedRatio(bool fixed)
{
    d->m_pLayoutForm->SetAppFixedRatio(fixed);
}

// Sets the mask and the status line together so that they can't contradict each other. Loading and
// saving put the mask up; the other styles lift it, and those that report a result show it for
// 5000 ms.
void BaseLayoutEditor::SetLoadingMask(LAYOUT_EDIT_MASK_STYLE style)
{
    using namespace BaseLayoutEditorFile;
    if (!GetLoadingMask()) {
        SetLoadingMaskText(QString());
    }
    switch (style) {
    case LAYOUT_EDIT_MASK_LOADING:
        SlotMask(false);
        d->m_pBottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading), 0);
        break;
    case LAYOUT_EDIT_MASK_SAVING:
        SlotMask(false);
        d->m_pBottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving), 0);
        break;
    case LAYOUT_EDIT_MASK_APPLIED:
        SlotUnmask();
        d->m_pBottomBar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), kStatusMs);
        break;
    case LAYOUT_EDIT_MASK_NO_CHANGE:
        SlotUnmask();
        d->m_pBottomBar->SlotShowWarning(STATUS_WARN_NO_CHANGE, kStatusMs);
        break;
    case LAYOUT_EDIT_MASK_INVALID:
        SlotUnmask();
        d->m_pBottomBar->SlotShowWarning(STATUS_WARN_FORM_INVALID, kStatusMs);
        break;
    case LAYOUT_EDIT_MASK_CLEAR:
        SlotUnmask();
        d->m_pBottomBar->SlotClearStatus(0);
        break;
    default:
        break;
    }
}

// ---- Loading ----

void BaseLayoutEditor::SendCamEnumAll()
{
    // A new enumeration replaces the running one, so an older reply can't overwrite the newer
    // records.
    if (d->m_CamEnumReqId > 0) {
        AbortReq(d->m_CamEnumReqId);
    }
    Json::Value params(Json::objectValue);
    params["crvId"] = -1;
    params["enableCrvOnly"] = true;
    params["onlineCrvOnly"] = true;
    params["incDeleted"] = true;
    params["appType"] = static_cast<int>(d->m_AppType);
    // The id is kept so that closing or destroying the editor can abort the request.
    d->m_CamEnumReqId = SendWebApi(
        QString::fromLatin1(BaseLayoutEditorFile::kApi), QStringLiteral("CamEnumAll"), 2, 0, params,
        QSharedPointer<BorvWebApiCallback>(
            new BaseLayoutEditorFile::CamEnumCallback(this, &BaseLayoutEditor::SendCamEnumAllBack)));
}

// Takes the records from the prepared index, or else from the reply. Each outcome, failure
// included, ends with the camera bit cleared, since the list waits for it.
void BaseLayoutEditor::SendCamEnumAllBack(bool ok, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    using namespace BaseLayoutEditorFile;
    // The request is over, so nothing may abort it by this id any more.
    d->m_CamEnumReqId = 0;
    ReleaseOffThread(d->m_CamInfoMap);
    const WebApiInfo *delivering = BorvWebApiCallback::Delivering();
    // The cast gives null when nothing was prepared or when it is of another type; the records are
    // then copied here on the GUI thread.
    const auto *index =
        delivering ? dynamic_cast<const CamInfoIndex *>(delivering->GetPrepared().get()) : nullptr;
    if (ok && index) {
        d->m_CamInfoMap = index->cameras;
    } else if (ok) {
        const Json::Value &cameras = VTRYJson::MemberOrNull(data, "camera");
        if (cameras.isArray()) {
            for (const Json::Value &camera : cameras) {
                if (camera.isObject()) {
                    d->m_CamInfoMap.insert(TokenOf(camera), camera);
                }
            }
        }
    } else {
        // Without the camera records the layouts keep the channel data they came with; the load
        // goes on rather than staying masked for good.
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_ERROR, "fail to get CamInfo");
    }
    d->m_LoadDataFlags &= ~LOAD_FLAG_CAM_LIST;
    CheckDataReady();
}

// Picks the source of the records by archId and app type and passes them on. An arch whose info
// object is gone gives an empty list.
void BaseLayoutEditor::LoadLayoutList(bool takeSnapshot)
{
    Json::Value layouts(Json::arrayValue);
    if (d->m_ArchId <= 0) {
        BorvLayoutInfo *store = d->m_pLayoutStore;
        if (d->m_AppType == LAYOUT_APP_TIMELINE) {
            Json::Value all = store ? store->GetTimelineLayoutData() : Json::Value();
            if (all.isArray()) {
                for (Json::Value &layout : all) {
                    // A record without "appType" counts as 1 and is kept; one with 2 is left out.
                    // The records are moved out of a local value, so the store's own data is not
                    // emptied.
                    if (JsonIn(layout, "appType", 1) == 1) {
                        layouts.append(std::move(layout));
                    }
                }
            }
            if (store) {
                d->m_SortInfo = store->GetTlLayoutSortInfo();
            }
        } else if (d->m_AppType == LAYOUT_APP_LIVEVIEW) {
            Json::Value all = store ? store->GetLiveviewLayoutData() : Json::Value();
            if (all.isArray()) {
                layouts.swap(all);
            }
            if (store) {
                d->m_SortInfo = store->GetLvLayoutSortInfo();
            }
        } else {
            // Other app types have no source here: the list is shown as m_LayoutList stands, with
            // no load bit cleared and no snapshot taken.
            UpdateUi(true);
            GenLayoutList();
            return;
        }
    } else if (d->m_pArchLayoutInfo) {
        Json::Value fetched = d->m_pArchLayoutInfo->GetFetchedLayoutList();
        if (fetched.isArray()) {
            layouts.swap(fetched);
        }
    }
    LoadLayoutListByJson(std::move(layouts));
    // The snapshot searches m_LayoutList, so it can be taken only after the records have been
    // read.
    if (takeSnapshot) {
        SaveCurLayoutSnapshot();
    }
}

// Copies the records, for a caller that goes on using them; the overload for a temporary takes
// them without a copy.
void BaseLayoutEditor::LoadLayoutListByJson(const Json::Value &layouts)
{
    // A caller may pass the held array itself after changing it through LayoutListJsonRef. It is
    // then read again as it is.
    if (&layouts != &d->m_LayoutListJson) {
        d->m_LayoutListJson = layouts.isArray() ? layouts : Json::Value(Json::arrayValue);
    }
    LoadHeldLayoutList();
}

void BaseLayoutEditor::LoadLayoutListByJson(Json::Value &&layouts)
{
    if (&layouts != &d->m_LayoutListJson) {
        Json::Value taken(Json::arrayValue);
        if (layouts.isArray()) {
            taken.swap(layouts);
        }
        // Leaves the caller's value null whether or not it was an array, so no half-used records
        // stay there.
        layouts = Json::Value();
        // The old records end up in taken and are freed when this block ends.
        d->m_LayoutListJson.swap(taken);
    }
    LoadHeldLayoutList();
}

void BaseLayoutEditor::LoadHeldLayoutList()
{
    ParseLayoutList(d->m_LayoutListJson);
    // During set-up this only reports its own load. With the layout and camera bits set, the
    // camera bit remains, and the list is built when that reply comes. Once no bits are set, a
    // reload goes on below and builds the list at once.
    if (d->m_LoadDataFlags != 0) {
        d->m_LoadDataFlags &= ~LOAD_FLAG_LAYOUT_LIST;
        CheckDataReady();
        return;
    }
    SetLoadingMask(LAYOUT_EDIT_MASK_CLEAR);
    UpdateElementName();
    d->m_pLayoutForm->ResetPreviewBtn();
    GenLayoutList();
}

// Called at the end of each load. Only the last one gets past the test, so the loads may finish in
// any order.
void BaseLayoutEditor::CheckDataReady()
{
    VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_DEBUG3, "CheckDataReady: m_LoadDataFlags=[%d]", d->m_LoadDataFlags);
    if (d->m_LoadDataFlags != 0) {
        return;
    }
    SetLoadingMask(LAYOUT_EDIT_MASK_CLEAR);
    UpdateElementName();
    SetActive(true);
}

void BaseLayoutEditor::SetActive(bool active)
{
    // m_CurSelLayoutId is left alone, so GenLayoutList can still find the layout that was selected
    // before the index was reset.
    d->m_CurLayoutIdx = -1;
    d->m_pLayoutForm->ResetStatus();
    if (active) {
        GenLayoutList();
        UpdateUi(true);
        if (d->m_pLayoutForm->GetLayoutDisplay()) {
            d->m_pLayoutForm->GetLayoutDisplay()->setVisible(true);
        }
        d->m_pLayoutPanel->setVisible(true);
        return;
    }
    // With the index at -1 this gives the form a layout of defaults and turns the delete button
    // off.
    UpdateUi(true);
    d->m_pLayoutPanel->Clear();
    if (d->m_pArchLayoutInfo) {
        // A fetch that ends later must not fill the list of an editor that is no longer active.
        disconnect(d->m_pArchLayoutInfo, nullptr, this, nullptr);
        d->m_pArchLayoutInfo = nullptr;
    }
}

void BaseLayoutEditor::SlotLoadSrcList()
{
    // A load is already running and its end will clear the bit, so a second request adds nothing.
    if (d->m_LoadDataFlags & LOAD_FLAG_SRC_LIST) {
        return;
    }
    if (!isHidden()) {
        SetLoadingMask(LAYOUT_EDIT_MASK_LOADING);
    }
    // Set before the load starts: if the done signal came during the call, the bit would otherwise
    // be set after it was cleared and never go away.
    d->m_LoadDataFlags |= LOAD_FLAG_SRC_LIST;
    d->m_pLayoutForm->LoadSrcList();
}

void BaseLayoutEditor::SlotSrcTreeLoadDone()
{
    d->m_LoadDataFlags &= ~LOAD_FLAG_SRC_LIST;
    CheckDataReady();
}

void BaseLayoutEditor::LoadLayoutCamera()
{
    if (!isHidden()) {
        SetLoadingMask(LAYOUT_EDIT_MASK_LOADING);
    }
    int count = 0;
    const int idx = d->m_CurLayoutIdx;
    if (d->m_LayoutListJson.isArray() && idx >= 0 && idx < static_cast<int>(d->m_LayoutListJson.size())) {
        const Json::Value &channels =
            VTRYJson::MemberOrNull(d->m_LayoutListJson[static_cast<Json::ArrayIndex>(idx)], "Channels");
        if (channels.isArray()) {
            for (const Json::Value &channel : channels) {
                const int type = JsonIn(channel, "itemType", -1);
                // Channels of type -1, -2 and emap have no camera details to fill. The types emap,
                // -1 and camera count 1. A layout that counts 0 is not marked "CamLoaded" and is
                // looked at again the next time it is selected.
                count += (type != -1 && type != -2 && type != LAYOUT_ITEM_EMAP) ? 1 : 0;
            }
        }
    }
    if (count == 0) {
        SetLoadingMask(LAYOUT_EDIT_MASK_CLEAR);
        return;
    }
    FillCamInfo();
}

// Merges the enumerated camera records into the current layout's raw channels, then reads that one
// record again and refreshes the form.
void BaseLayoutEditor::FillCamInfo()
{
    const int idx = d->m_CurLayoutIdx;
    Json::Value &list = d->m_LayoutListJson;
    if (!list.isArray() || idx < 0 || idx >= static_cast<int>(list.size())) {
        return;
    }
    Json::Value &record = list[static_cast<Json::ArrayIndex>(idx)];
    if (!record.isObject()) {
        return;
    }
    // Layouts of an arch keep the channel data they came with; they are only marked and read
    // again.
    if (d->m_ArchId <= 0) {
        Json::Value &channels = record["Channels"];
        if (channels.isArray()) {
            for (Json::Value &ch : channels) {
                const int crvId = JsonIn(ch, "crvId", 0);
                const int id = JsonIn(ch, "id", -1);
                const int mountId = JsonIn(ch, "mountId", 0);
                const int idOnHost = JsonIn(ch, "idOnHost", 0);
                const int archId = JsonIn(ch, "archId", 0);
                const int itemType = JsonIn(ch, "itemType", -1);
                // Only cameras and doors with a mountId of 0 take details from the enumeration.
                if ((itemType != LAYOUT_ITEM_CAMERA && itemType != LAYOUT_ITEM_DOOR) || mountId != 0) {
                    continue;
                }
                const auto camera = d->m_CamInfoMap.constFind(CamToken(archId, id, crvId));
                if (camera == d->m_CamInfoMap.constEnd()) {
                    continue;
                }
                const int location = JsonIn(ch, "location", 0);
                // The four members below were read before the merge and are written back after it,
                // because they belong to the channel's place in the layout. A channel at location
                // 3 stays at 3, whatever the camera record holds under that name.
                VTRYJson::ApplyTo(ch, camera.value(), true);
                ch["crvId"] = crvId;
                ch["location"] = location;
                ch["itemType"] = itemType;
                ch["idOnHost"] = idOnHost;
                VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_DEBUG3, "Get detail cam info: CamId=[%d] CrvId=[%d] Location=[%d]", id,
                         crvId, location);
            }
        }
    }
    // Keeps SelectLayoutById from filling this layout again. The mark sits in the held record and
    // goes away with it when the list is replaced.
    record["CamLoaded"] = true;
    // Only this record changed: the others keep what they were read as.
    ReadLayoutAgain(idx);
    UpdateElementName();
    UpdateUi(false);
    SetLoadingMask(LAYOUT_EDIT_MASK_CLEAR);
}

// ---- The list and the selection ----

void BaseLayoutEditor::GenLayoutList()
{
    using namespace BaseLayoutEditorFile;
    d->m_pLayoutPanel->Clear();
    const Skin *skin = GetSkinInstance();
    const QVariant defaultColor(
        QColor(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR)));
    const QVariant normalColor(
        QColor(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR)));
    const QVariant rowSize(QSize(0, skin->GetInt(SKIN_MODULE::BORV_ADD_DEL_GRID_PANEL,
                                                 SKIN_BORV_ADD_DEL_GRID_PANEL::LIST_ITEM_HEIGHT)));
    // The rows of one type share one picture, looked up once per list.
    QHash<int, QVariant> icons;
    const auto icon = [&icons, this](int type) {
        auto it = icons.constFind(type);
        if (it == icons.constEnd()) {
            it = icons.insert(type, QVariant(BaseLayoutEditorFile::LayoutIcon(type, d->m_AppType)));
        }
        return it.value();
    };
    QList<QStandardItem *> items;
    items.reserve(d->m_LayoutList.size());
    for (int i = 0; i < d->m_LayoutList.size(); ++i) {
        const LayoutInfo &layout = d->m_LayoutList.at(i);
        auto *item = new QStandardItem;
        item->setData(layout.isDefault ? defaultColor : normalColor, Qt::ForegroundRole);
        item->setData(layout.name, Qt::DisplayRole);
        // The layout named "auto" is marked as pinned for the list's model; the name is compared
        // exactly.
        item->setData(layout.name == QLatin1String("auto"), BorvAddDelListViewModel::BORV_ROLE_PINNED);
        item->setData(rowSize, Qt::SizeHintRole);
        item->setData(icon(layout.type), Qt::DecorationRole);
        // The index into m_LayoutList, not the row: sorting moves rows but leaves this value
        // right, and SlotLayoutPressed reads it back.
        item->setData(i, Qt::UserRole);
        // SelectLayoutById finds the row by this role, and the delete slot collects its ids from
        // it.
        item->setData(layout.id, BORV_SORT_ROLE_ID);
        item->setData(layout.name, BORV_SORT_ROLE_NAME);
        item->setData(layout.type, BORV_SORT_ROLE_TYPE);
        items.append(item);
    }
    // Item i at row i, all rows in one insertion: rows put one by one make the list's proxy and
    // view redo their row mappings each time, at a cost that grows with the square of the list.
    if (!items.isEmpty()) {
        // The model owns the items from here on.
        d->m_pLayoutPanel->GetListView()->GetSourceModel()->appendColumn(items);
    }
    d->m_pLayoutPanel->SetSortRole(d->m_SortInfo.GetRole());
    d->m_pLayoutPanel->SetSortOrder(d->m_SortInfo.GetOrder());
    // Comes last, since the selection looks for the row by id and needs the rows in place.
    SelectCurLayout();
}

// Selects by the wanted id, then by the default mark. With -1 it takes the last layout, or the
// first after a delete.
void BaseLayoutEditor::SelectCurLayout()
{
    const auto select = [this](int k) {
        // The index is set first, because SelectLayout shows whichever layout it points to.
        SetCurLayoutIdx(k);
        SelectLayout();
    };
    if (d->m_CurSelLayoutId == -1) {
        if (d->m_blLayoutDeleted) {
            d->m_blLayoutDeleted = false;
            select(0);
        } else if (!d->m_LayoutList.isEmpty()) {
            // A new layout that was just saved has no id here yet, so m_CurSelLayoutId is still -1
            // and the last entry is taken.
            select(d->m_LayoutList.size() - 1);
        }
        return;
    }
    if (d->m_LayoutList.isEmpty()) {
        return;
    }
    int byId = -1;
    int byDefault = -1;
    // The loop runs to the end, so among equal ids the last one counts: ids 4, 7, 4 with 4 wanted
    // give index 2.
    for (int i = 0; i < d->m_LayoutList.size(); ++i) {
        if (d->m_LayoutList.at(i).id == d->m_CurSelLayoutId) {
            byId = i;
        }
        if (d->m_LayoutList.at(i).isDefault) {
            byDefault = i;
        }
    }
    // After a delete the wanted id is 0. Unless some layout has that id, the default one is
    // selected, and without a default none is.
    if (byId >= 0) {
        select(byId);
    } else if (byDefault >= 0) {
        select(byDefault);
    }
}

void BaseLayoutEditor::SetCurLayoutIdx(int index)
{
    QStringList names;
    for (int i = 0; i < d->m_LayoutList.size(); ++i) {
        // The layout's own name is left out, or keeping it would look like a duplicate. For a new
        // layout, index -1, the names of the whole list go in.
        if (i != index) {
            names << d->m_LayoutList.at(i).name;
        }
    }
    d->m_pLayoutForm->UpdateUniqueNameList(names);
    // Reads the old m_CurLayoutIdx, so it must stand before the next assignment. Going from 2 to
    // -1 keeps 2, and Reset then leads back to 2.
    d->m_LastLayoutIdx = index == -1 ? d->m_CurLayoutIdx : index;
    d->m_CurLayoutIdx = index;
    // Last, because selecting the row checks the cameras of the layout at m_CurLayoutIdx.
    SetLayoutCurRow(index);
}

void BaseLayoutEditor::SetLayoutCurRow(int index)
{
    if (index < 0) {
        d->m_pLayoutPanel->ClearSelection();
        // -1 makes the next rebuild choose a layout by position and not by id.
        d->m_CurSelLayoutId = -1;
        return;
    }
    if (index >= d->m_LayoutList.size()) {
        return;
    }
    const int id = d->m_LayoutList.at(index).id;
    SelectLayoutById(id);
    d->m_CurSelLayoutId = id;
}

void BaseLayoutEditor::SelectLayoutById(int id)
{
    const QModelIndex index = d->m_pLayoutPanel->GetItem(QVariant(id), BORV_SORT_ROLE_ID);
    if (!index.isValid()) {
        return;
    }
    // This tests the layout at m_CurLayoutIdx, not the one with the id given. Callers must
    // therefore have set the index to that layout first.
    if (!IsCurLayoutCameraLoaded()) {
        LoadLayoutCamera();
    }
    d->m_pLayoutPanel->SetSelectItem(index.row());
}

void BaseLayoutEditor::SelectLayout()
{
    const int idx = d->m_CurLayoutIdx;
    if (idx < 0 || idx >= d->m_LayoutList.size()) {
        return;
    }
    // Hands the list's copy to the form in place of what was edited there. That is how Reset
    // reverts, and why other callers ask about unsaved changes first.
    d->m_pLayoutForm->LayoutSelected(idx, d->m_LayoutList.at(idx));
    UpdateUi(true);
    if (d->m_pLayoutForm->IsPreviewMode()) {
        d->m_pLayoutForm->ShowPreview();
    }
}

void BaseLayoutEditor::UpdateUi(bool refreshName)
{
    const int idx = d->m_CurLayoutIdx;
    // With no valid index the form gets a layout of defaults.
    const LayoutInfo layout = (idx >= 0 && idx < d->m_LayoutList.size()) ? d->m_LayoutList.at(idx) : LayoutInfo();
    d->m_pLayoutForm->UpdateLayoutChannelStatus();
    d->m_pLayoutForm->UpdateUi(layout, refreshName);
    SetDeleteLayoutBtnStatus();
}

void BaseLayoutEditor::SetDeleteLayoutBtnStatus()
{
    if (PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(BaseLayoutEditorFile::kPrivOperAddLayout))) {
        // The test for above 0 bars deleting the first entry of the list, index 0, and a new
        // layout, index -1. Without the privilege both adding and deleting are off.
        d->m_pLayoutPanel->SetBtnEnabled(true, d->m_CurLayoutIdx > 0, true);
    } else {
        d->m_pLayoutPanel->SetBtnEnabled(false, false, true);
    }
}

// ---- Operator actions ----

void BaseLayoutEditor::SlotLayoutPressed(const QModelIndex &Index)
{
    // Rows are being marked for a delete; the form stays on its layout.
    if (d->m_pLayoutPanel->GetSelectionIndexList().size() >= 2) {
        return;
    }
    const int k = Index.data(Qt::UserRole).toInt();
    if (!Index.isValid() || k == d->m_CurLayoutIdx) {
        return;
    }
    // Stored because the answer of the confirm box comes later, through a slot without arguments.
    d->m_PendingLayoutIdx = k;
    if (IsDirty()) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
        connect(box, &BorvMsgWidget::SigYesClicked, this, &BaseLayoutEditor::SlotConfirmLayoutSelection);
        connect(box, &BorvMsgWidget::SigNoClicked, this, &BaseLayoutEditor::SlotCancelLayoutSelection);
        return;
    }
    SlotConfirmLayoutSelection();
}

void BaseLayoutEditor::SlotConfirmLayoutSelection()
{
    SetCurLayoutIdx(d->m_PendingLayoutIdx);
    SelectLayout();
}

// The press has already moved the highlight, so it is put back on the layout the form still shows.
// For a new layout there is no row, and the list is left without a selection.
void BaseLayoutEditor::SlotCancelLayoutSelection()
{
    d->m_pLayoutPanel->ClearSelection();
    const int idx = d->m_CurLayoutIdx;
    if (idx >= 0 && idx < d->m_LayoutList.size()) {
        SelectLayoutById(d->m_LayoutList.at(idx).id);
    }
}

void BaseLayoutEditor::SlotAddLayout()
{
    if (IsDirty()) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
        // Only Yes is connected: nothing has moved yet, so No needs no undoing. The queued call
        // starts after the box has finished sending its signal.
        connect(box, &BorvMsgWidget::SigYesClicked, this, &BaseLayoutEditor::SlotConfirmAddLayout, Qt::QueuedConnection);
        return;
    }
    SlotConfirmAddLayout();
}

void BaseLayoutEditor::SlotConfirmAddLayout()
{
    // Goes before NewLayout: it gives the form the names already in use and remembers the current
    // index for Reset.
    SetCurLayoutIdx(-1);
    d->m_pLayoutForm->NewLayout();
    SetDeleteLayoutBtnStatus();
}

void BaseLayoutEditor::SlotCheckReset()
{
    // Resetting a new layout throws it away, so the user is asked. For a layout of the list its
    // stored state is shown again without a question.
    if (d->m_CurLayoutIdx == -1) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
        connect(box, &BorvMsgWidget::SigYesClicked, this, &BaseLayoutEditor::SlotReset);
        return;
    }
    SlotReset();
}

void BaseLayoutEditor::SlotReset()
{
    // The indexes differ when a new layout is given up; the one that was current before it is
    // selected again.
    if (d->m_LastLayoutIdx != d->m_CurLayoutIdx) {
        SetCurLayoutIdx(d->m_LastLayoutIdx);
    }
    SelectLayout();
}

void BaseLayoutEditor::SlotDeleteLayout()
{
    const QModelIndexList selected = d->m_pLayoutPanel->GetSelectionIndexList();
    // At least one layout has to remain: 3 selected of 3 are refused, 2 of 3 lead to the question.
    if (selected.size() == d->m_LayoutList.size()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::lumenbox_alert_delete_last_layout), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::lumenbox_confirm_delete_layout),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &BaseLayoutEditor::SlotConfirmDeleteLayout);
}

void BaseLayoutEditor::SlotConfirmDeleteLayout()
{
    SetLoadingMask(LAYOUT_EDIT_MASK_LOADING);
    // The layout selected so far may be among the deleted ones, so the rebuilt list must not look
    // for it. A failed delete sets the id back.
    d->m_CurSelLayoutId = 0;
    std::list<int> ids;
    for (const QModelIndex &index : d->m_pLayoutPanel->GetSelectionIndexList()) {
        ids.push_back(index.data(BORV_SORT_ROLE_ID).toInt());
    }
    DoDeleteLayout(ids, QSharedPointer<BorvWebApiCallback>(
                            new BorvWebApiCallbackAdapter<BaseLayoutEditor>(this, &BaseLayoutEditor::SlotDeleteLayoutDone)));
}

void BaseLayoutEditor::ShowFailure(const Json::Value &reply)
{
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(reply), ICON_TYPE_NONE, MSG_BTNS_OK);
}

// What follows a success depends on the app: LAYOUT_APP_LMX reloads at once and an arch fetches
// its list again. Otherwise the mask stays up until the store reports its update, which needs the
// connections of SetAutoUpdate.
void BaseLayoutEditor::SlotDeleteLayoutDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    if (!blSuccess) {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_ERROR, "Failed to delete layout.");
        // The list stays as it was, and so does the layout to select when it is built again.
        const int idx = d->m_CurLayoutIdx;
        d->m_CurSelLayoutId = (idx >= 0 && idx < d->m_LayoutList.size()) ? d->m_LayoutList.at(idx).id : -1;
        SetLoadingMask(LAYOUT_EDIT_MASK_CLEAR);
        ShowFailure(jsonResp);
        return;
    }
    d->m_blLayoutDeleted = true;
    if (d->m_AppType == LAYOUT_APP_LMX) {
        SlotUpdateLayout();
        SaveCurLayoutSnapshot();
    } else if (d->m_AppType == LAYOUT_APP_TIMELINE && d->m_ArchId > 0) {
        if (d->m_pArchLayoutInfo) {
            d->m_pArchLayoutInfo->FetchLayoutList();
        }
        SetLoadingMask(LAYOUT_EDIT_MASK_LOADING);
    } else {
        SetLoadingMask(LAYOUT_EDIT_MASK_LOADING);
    }
}

void BaseLayoutEditor::SlotSave()
{
    // Validity is tested before change, so an invalid form is reported as such even when nothing
    // was edited.
    if (!d->m_pLayoutForm->IsLegal()) {
        SetLoadingMask(LAYOUT_EDIT_MASK_INVALID);
        BorvInvalidField::GoTo(d->m_pLayoutForm);
        return;
    }
    if (!IsDirty()) {
        SetLoadingMask(LAYOUT_EDIT_MASK_NO_CHANGE);
        return;
    }
    SetLoadingMask(LAYOUT_EDIT_MASK_SAVING);
    DoSaveLayout(QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<BaseLayoutEditor>(this, &BaseLayoutEditor::SlotSaveLayoutDone)));
}

void BaseLayoutEditor::SlotSaveLayoutDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    if (!blSuccess) {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_ERROR, "Failed to save layout.");
        // The form and the index are left as they are, so the user can correct the entry and save
        // again.
        SetLoadingMask(LAYOUT_EDIT_MASK_CLEAR);
        ShowFailure(jsonResp);
        return;
    }
    d->m_blLayoutSaved = true;
    if (d->m_AppType == LAYOUT_APP_LIVEVIEW) {
        // The reload that follows then passes through CheckDataReady, which resets the form's
        // status and builds the list anew through SetActive.
        d->m_LoadDataFlags |= LOAD_FLAG_LAYOUT_LIST;
    } else if (d->m_AppType == LAYOUT_APP_TIMELINE && d->m_ArchId > 0) {
        if (d->m_pArchLayoutInfo) {
            d->m_pArchLayoutInfo->FetchLayoutList();
        }
    } else if (d->m_AppType == LAYOUT_APP_LMX) {
        SlotUpdateLayout();
        SaveCurLayoutSnapshot();
    }
}

void BaseLayoutEditor::SlotClose()
{
    if (IsDirty()) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
        connect(box, &BorvMsgWidget::SigYesClicked, this, &BaseLayoutEditor::SlotConfirmClose);
        return;
    }
    SlotConfirmClose();
}

// Clears the form and the list before the window closes. Ending the camera request and the store
// connections is left to closeEvent, which close() brings about.
void BaseLayoutEditor::SlotConfirmClose()
{
    SetActive(false);
    ResizeToMinWinSize();
    close();
    emit SigClose();
}

void BaseLayoutEditor::ResizeToMinWinSize()
{
    const QSize size = BaseLayoutEditorFile::MinSize();
    if (IsMaximized()) {
        // The normal geometry takes the least size and keeps its top left corner. It is set before
        // SlotMaximize so that the window has the new size to return to.
        SetNormalGeometry(QRect(GetNormalGeometry().topLeft(), size));
        SlotMaximize();
    } else {
        resize(size);
    }
}

void BaseLayoutEditor::SlotScreenMaskDropped(QDropEvent *pEvent)
{
    // A drop that lands on the screen mask is handled as if it had landed on the window.
    dropEvent(pEvent);
}

void BaseLayoutEditor::SlotUpdateLayout()
{
    if (d->m_AppType != LAYOUT_APP_LMX) {
        SetLoadingMask(LAYOUT_EDIT_MASK_CLEAR);
        if (d->m_blLayoutDeleted || d->m_blLayoutSaved) {
            // Passing false takes no new snapshot, so IsCurLayoutChanged still sees the user's
            // saves as changes.
            LoadLayoutList(false);
            SetLoadingMask(LAYOUT_EDIT_MASK_APPLIED);
            return;
        }
    }
    LoadLayout(false);
    SetLoadingMask(LAYOUT_EDIT_MASK_APPLIED);
}

void BaseLayoutEditor::SlotHideLoadingMask()
{
    // Only the mask: the status line keeps what the update just reported ("Setting applied.").
    SlotUnmask();
}

// ---- Snapshot and change detection ----

void BaseLayoutEditor::SaveCurLayoutSnapshot()
{
    // Without a preselected layout there is nothing to compare later. An id that is not in the
    // list also leaves the snapshot as it was.
    if (d->m_PreSelectLayoutId < 0) {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_ERROR, "Pre select Layout Id is not valid [%d]", d->m_PreSelectLayoutId);
        return;
    }
    for (const LayoutInfo &layout : qAsConst(d->m_LayoutList)) {
        if (layout.id == d->m_PreSelectLayoutId) {
            d->m_LayoutSnapshot = layout;
            return;
        }
    }
}

// Tells whether the preselected layout, as the list holds it now, differs from the snapshot. A new
// member of LayoutInfo has to be added to the comparison or its changes go unnoticed.
bool BaseLayoutEditor::IsCurLayoutChanged() const
{
    for (const LayoutInfo &layout : qAsConst(d->m_LayoutList)) {
        if (layout.id != d->m_PreSelectLayoutId) {
            continue;
        }
        const LayoutInfo &s = d->m_LayoutSnapshot;
        return layout.type != s.type || layout.name != s.name || layout.channels != s.channels ||
               layout.customRects != s.customRects || layout.isDefault != s.isDefault ||
               layout.isFixAspectRatio != s.isFixAspectRatio || layout.id != s.id || layout.camGrpId != s.camGrpId ||
               layout.channelCount != s.channelCount || layout.emapId != s.emapId || layout.interval != s.interval ||
               layout.privilege != s.privilege;
    }
    VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_DEBUG, "The current layout is not in list.");
    // The layout is gone from the list: for a preselected id of 6 that counts as a change, for -1
    // there was nothing to change.
    return d->m_PreSelectLayoutId != -1;
}

// Returns the first match, which FirstById relies on too. An unknown id gives a layout of
// defaults, not an error.
LayoutInfo BaseLayoutEditor::GetLayoutInfoByLayoutId(int id) const
{
    for (const LayoutInfo &layout : qAsConst(d->m_LayoutList)) {
        if (layout.id == id) {
            return layout;
        }
    }
    return LayoutInfo();
}

void BaseLayoutEditor::RetranslateUi()
{
    if (d->m_AppType == LAYOUT_APP_LIVEVIEW) {
        SetTitle(StrTable::LoadStr(StrTable::liveview_liveview_layout_win_title));
    } else if (d->m_AppType == LAYOUT_APP_TIMELINE) {
        SetTitle(StrTable::LoadStr(StrTable::event_timeline_layout_win_title));
    } else {
        SetTitle(QString());
    }
    d->m_pLayoutPanel->RetranslateUi();
    d->m_pLayoutPanel->GetListView()->RetranslateUi();
    d->m_pLayoutForm->RetranslateUi();
    d->m_pBottomBar->RetranslateUi();
}

// An index outside the list counts as not loaded; LoadLayoutCamera then finds no channel to fill
// and only clears the mask.
bool BaseLayoutEditor::IsCurLayoutCameraLoaded() const
{
    const int idx = d->m_CurLayoutIdx;
    if (!d->m_LayoutListJson.isArray() || idx < 0 || idx >= static_cast<int>(d->m_LayoutListJson.size())) {
        return false;
    }
    return JsonIn(d->m_LayoutListJson[static_cast<Json::ArrayIndex>(idx)], "CamLoaded", false);
}

// A new layout and one from the list are judged by different tests of the form. An index beyond
// the list has nothing to lose, so no question is asked.
bool BaseLayoutEditor::IsDirty() const
{
    if (d->m_CurLayoutIdx == -1) {
        return d->m_pLayoutForm->IsNewLayoutDirty();
    }
    if (d->m_CurLayoutIdx >= 0 && d->m_CurLayoutIdx < d->m_LayoutList.size()) {
        return d->m_pLayoutForm->IsDirty();
    }
    return false;
}

// ---- Closing ----

void BaseLayoutEditor::closeEvent(QCloseEvent *event)
{
    if (d->m_CamEnumReqId > 0) {
        AbortReq(d->m_CamEnumReqId);
    }
    // Keeps the destructor from aborting the same request a second time.
    d->m_CamEnumReqId = 0;
    DisconnectAutoUpdate();
    BorvBaseWindow::closeEvent(event);
}

// Takes the frame off the least size to get the room the parts need. With a least size of 1000 x
// 700 and a frame of 10 x 40 the parts get a minimum of 990 x 660, also when the window is only
// 800 x 600, and the rest scrolls.
void BaseLayoutEditor::resizeEvent(QResizeEvent *event)
{
    // The content area has its new size by now; the frame around it stays the same.
    d->m_pParts->setMinimumSize(BaseLayoutEditorFile::MinSize() - (size() - GetContentSize()));
    BorvBaseWindow::resizeEvent(event);
}

// ---- Accessors ----

void BaseLayoutEditor::SetLoadDataFlags(int flags)
{
    // Belongs before the loads start, since each of them clears its own bit when it ends. With 0 a
    // loaded list is shown at once.
    d->m_LoadDataFlags = flags;
}

// Gives direct access to the held list; changes to its size or order must be made in the JSON
// array too.
QList<LayoutInfo> &BaseLayoutEditor::LayoutListRef()
{
    return d->m_LayoutList;
}

// The array behind the reference may be passed back to LoadLayoutListByJson, which recognises it
// by its address.
Json::Value &BaseLayoutEditor::LayoutListJsonRef()
{
    return d->m_LayoutListJson;
}

void BaseLayoutEditor::SetSortInfo(const BorvSortInfo &info)
{
    // Takes effect the next time the list is built. LoadLayoutList replaces it with the store's
    // order for the live view and the timeline outside an arch.
    d->m_SortInfo = info;
}

LAYOUT_APP_TYPE BaseLayoutEditor::GetAppType() const
{
    return d->m_AppType;
}

// The list behind the reference is refilled by each load, so a caller that needs an entry for
// longer has to copy it.
const QList<LayoutInfo> &BaseLayoutEditor::GetLayoutList() const
{
    return d->m_LayoutList;
}

const Json::Value &BaseLayoutEditor::GetLayoutListJson() const
{
    return d->m_LayoutListJson;
}

int BaseLayoutEditor::GetCurLayoutIdx() const
{
    return d->m_CurLayoutIdx;
}

// -1 while a new layout is edited, and 0 from a confirmed delete until its reply fails or the list
// is built again with a selection.
int BaseLayoutEditor::GetCurSelLayoutId() const
{
    return d->m_CurSelLayoutId;
}

int BaseLayoutEditor::GetPreSelectLayoutId() const
{
    return d->m_PreSelectLayoutId;
}

int BaseLayoutEditor::GetLoadDataFlags() const
{
    return d->m_LoadDataFlags;
}

int BaseLayoutEditor::GetCamEnumReqId() const
{
    return d->m_CamEnumReqId;
}

// Counts tokens, so records that share one count once. It is 0 before the reply and after a failed
// enumeration.
int BaseLayoutEditor::GetCamInfoCount() const
{
    return d->m_CamInfoMap.size();
}

int BaseLayoutEditor::GetArchId() const
{
    return d->m_ArchId;
}

// A layout of defaults until a snapshot has been taken.
LayoutInfo BaseLayoutEditor::GetLayoutSnapshot() const
{
    return d->m_LayoutSnapshot;
}

LayoutEditorLayoutPanel *BaseLayoutEditor::GetLayoutPanel() const
{
    return d->m_pLayoutPanel;
}

LayoutForm *BaseLayoutEditor::GetLayoutForm() const
{
    return d->m_pLayoutForm;
}

BorvBottomBar *BaseLayoutEditor::GetBottomBar() const
{
    return d->m_pBottomBar;
}

// Null unless the app type is the live view or the timeline.
LayoutCustomShortcutCreator *BaseLayoutEditor::GetShortcutCreator() const
{
    return d->m_pShortcutCreator;
}
