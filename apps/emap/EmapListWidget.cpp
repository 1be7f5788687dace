/*
 * Shows the e-maps as a sortable, filterable list and runs the add, edit, preview, delete and
 * download actions on them. A load sends a "List" request; its reply is turned into entries on the
 * parse thread, and LoadListCallback then rebuilds the model on the GUI thread. Pictures follow
 * row by row from a thread pool, tagged with a generation number so that results for replaced rows
 * are dropped. Open edit windows are kept by map id and get fresh data with each successful load
 * that still lists their map. The time of the user's own last change is remembered so that the
 * server's notice of it does not cause a second load.
 */
#include "apps/emap/EmapListWidget.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QStandardItemModel>
#include <QThreadPool>
#include <QVBoxLayout>

#include <memory>
#include <utility>

#include "apps/emap/EmapCustomShortcutCreator.h"
#include "apps/emap/EmapCustomShortcutLauncher.h"
#include "apps/emap/EmapEditorWidget.h"
#include "apps/emap/EmapListDefs.h"
#include "apps/emap/EmapListDelegate.h"
#include "apps/emap/EmapPreviewWidget.h"
#include "apps/emap/EmapSortProxyModel.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/EmapUtils.h"
#include "store/PrivUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/ListReplyCut.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebApiInfo.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvMenuSeparator.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace EmapListWidgetFile {

const char *const kApi = "BORV.Vantory.Emap";
constexpr int kVersion = 1;
// The link target that UpdateHints puts into the empty page's text and that the link handler in
// InitWidget compares with; both have to use this constant.
const char *const kAddLink = "#EMAP_ADD";

// What the parse thread read of a "List" reply.
class ListRead : public WebApiPrepared
{
public:
    explicit ListRead(QVector<EmapListEntry> read) : entries(std::move(read)) {}
    // Constant once built, because it is filled on the parse thread and read on the GUI thread
    // without a lock.
    const QVector<EmapListEntry> entries;
};

// The "List" callback: the records and their image files are read where the reply was parsed
// (no record past the list's bound is built), and the reply's tree is let go there; the list
// gets the rows on the GUI thread.
class ListCallback : public BorvWebApiCallback
{
public:
    explicit ListCallback(EmapListWidget *list) : m_list(list) {}
    bool IsJsonParseRequired() override { return true; }
    // The bound is the one ReadList applies, and the name has to be the member ReadList looks up;
    // otherwise the parser would cut another list than the one that is read.
    const char *KeptList(size_t &maxElements) const override
    {
        maxElements = EmapListReader::kMaxMaps;
        return "emap";
    }
    void Prepare(WebApiInfo &info) override
    {
        // This runs off the GUI thread, so it must not touch m_list. Without a reply tree nothing
        // is prepared, and Execute copes with that.
        const QSharedPointer<Json::Value> data = info.GetReplyJson();
        if (!data) {
            return;
        }
        info.SetPrepared(std::make_shared<const ListRead>(EmapListReader::ReadList(*data)));
        // The entries hold their own strings and image bytes by now, so nothing points into the
        // tree any more.
        info.SetReplyJson(QSharedPointer<Json::Value>());
    }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        EmapListWidget *list = m_list.data();
        // The list may have been destroyed while the request was out, which leaves the QPointer
        // null. A call on another thread is dropped, since everything after this touches widgets.
        if (!list || !info || list->thread() != QThread::currentThread()) {
            return;
        }
        // Static because it is passed on by reference in place of a missing reply.
        static const Json::Value kNull;
        const auto read = std::dynamic_pointer_cast<const ListRead>(info->GetPrepared());
        const QSharedPointer<Json::Value> data = info->GetReplyJson();
        // A success without prepared entries is read here instead, on the GUI thread; with no
        // reply at all it counts as an empty list.
        if (ok && !read) {
            list->LoadListCallback(ok, EmapListReader::ReadList(data ? *data : kNull), kNull,
                                   info->GetOwner());
            return;
        }
        // On failure the rows are of no use to the list, but the reply is: LoadListCallback takes
        // the server's error from it.
        list->LoadListCallback(ok, read ? read->entries : QVector<EmapListEntry>(), data ? *data : kNull,
                               info->GetOwner());
    }

private:
    QPointer<EmapListWidget> m_list;
};

QString AnchorColour()
{
    // name() gives the "#rrggbb" form that rich text takes, such as "#0066cc" for red 0, green
    // 102, blue 204.
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name();
}

void Tick(const QList<QPushButton *> &entries, int chosen)
{
    // Sets every entry and not just the chosen one, so the entries act as a radio group and a
    // click on the one already ticked leaves it ticked.
    for (int i = 0; i < entries.size(); ++i) {
        entries.at(i)->setChecked(i == chosen);
    }
}

}  // namespace EmapListWidgetFile

EmapListWidget::EmapListWidget(QWidget *parent) : QWidget(parent)
{
    // The order matters: RetranslateUi and LoadEmapList use the buttons, page and shortcut
    // launcher that InitWidget makes.
    InitWidget();
    InitTaskQEvent();
    RetranslateUi();
    LoadEmapList(false);
}

EmapListWidget::~EmapListWidget()
{
    // A non-zero id means a "List" request is still out. Picture jobs are not waited for; they
    // carry a QPointer and find it null.
    if (m_listReqId != 0) {
        AbortReq(m_listReqId);
    }
}

// ---- Building ------------------------------------------------------------------------------------

void EmapListWidget::InitWidget()
{
    using namespace EmapListWidgetFile;
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(m_buttonBar);
    m_deleteBtn = new BorvButton(m_buttonBar);
    m_editBtn = new BorvButton(m_buttonBar);
    m_downloadBtn = new BorvButton(m_buttonBar);
    for (BorvButton *button : {m_addBtn, m_deleteBtn, m_editBtn, m_downloadBtn}) {
        m_buttonBar->AddButton(button);
    }
    m_filterBar = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    m_buttonBar->AddRightButton(m_filterBar);
    m_viewMenu = new BorvMenuButton(m_buttonBar);
    m_viewMenu->SetDropDownType(1);
    // Position 0 is name and ascending, position 1 is creation and descending. SlotSortKey,
    // SlotSortOrder, RetranslateUi and GetButton all rely on these positions.
    for (int i = 0; i < 2; ++i) {
        m_sortKeyEntries.append(new BorvTickButton);
        m_sortOrderEntries.append(new BorvTickButton);
    }
    m_viewMenu->UpdateBtnList({m_sortKeyEntries.at(0), m_sortKeyEntries.at(1), new BorvMenuSeparator,
                               m_sortOrderEntries.at(0), m_sortOrderEntries.at(1)});
    Tick(m_sortKeyEntries, 0);
    Tick(m_sortOrderEntries, 0);
    for (int i = 0; i < 2; ++i) {
        // The position is captured by value, as i is gone when the click comes.
        connect(m_sortKeyEntries.at(i), &QAbstractButton::clicked, this, [this, i] { SlotSortKey(i); });
        connect(m_sortOrderEntries.at(i), &QAbstractButton::clicked, this, [this, i] { SlotSortOrder(i); });
    }
    m_buttonBar->AddRightButton(m_viewMenu);

    connect(m_addBtn, &QAbstractButton::clicked, this, &EmapListWidget::SlotAdd);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &EmapListWidget::SlotConfirmDelete);
    connect(m_editBtn, &QAbstractButton::clicked, this, &EmapListWidget::SlotEdit);
    connect(m_downloadBtn, &QAbstractButton::clicked, this, &EmapListWidget::SlotDownload);
    connect(m_filterBar, &QLineEdit::textChanged, this, &EmapListWidget::SlotFilterKeyword);

    // UpdateButtonsForTotal leaves the add button alone, so the state given here stands. The
    // others are set again once the list has loaded or the selection changes.
    const bool addDelete = PrivUtils::IsOperAllow(EmapOper::kAddDelete);
    m_addBtn->setEnabled(addDelete);
    m_deleteBtn->setEnabled(addDelete);
    m_editBtn->setEnabled(false);
    m_downloadBtn->setEnabled(false);
    m_filterBar->setEnabled(false);

    // The list and its empty state's hint on a category page: no e-map, or none matching the
    // filter, keeps the button bar and the page bar's Refresh.
    m_page = new BorvCategoryPage(this, false, false, true);
    m_model = new QStandardItemModel(this);
    m_proxy = new EmapSortProxyModel(this);
    // The view works with proxy rows, while the pictures and GetEmapNameList work with source
    // rows. A row number of one side means another map on the other as soon as the list is sorted
    // or filtered.
    m_proxy->setSourceModel(m_model);
    m_listView = new BorvListView(m_page);
    m_listView->setObjectName(QStringLiteral("EmapList"));
    m_delegate = new EmapListDelegate(m_listView);
    m_listView->setModel(m_proxy);
    m_listView->SetItemDelegate(m_delegate);
    // Several maps can be deleted at once; edit and download are enabled for exactly one.
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the view measure one row for all of them, so the delegate must not give rows different
    // heights.
    m_listView->setUniformItemSizes(true);
    // SLOT() names the slots as text, so the compiler does not notice when SlotPreview or SlotEdit
    // is renamed or loses its empty parameter list.
    m_listView->SetPlayBehavior(SLOT(SlotPreview()), this);
    m_listView->SetDblClickBehavior(SLOT(SlotEdit()), this);
    m_shortcutCreator = new EmapCustomShortcutCreator(this);
    m_shortcutLauncher = new EmapCustomShortcutLauncher(this);
    m_shortcutCreator->SetAbstractItemView(m_listView);
    m_shortcutLauncher->SetAbstractItemView(m_listView);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, m_editBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_download, m_downloadBtn);
    m_listView->AddContextMenuItem(
        StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddListItemShortcut()),
        std::function<bool()>([this] { return m_listView->selectionModel()->hasSelection(); }), m_shortcutCreator);
    // Has to come after setModel, which gives the view a new selection model; a connection made
    // earlier would stay on the old one.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EmapListWidget::SlotUpdateSelectionButtonStatus);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);

    m_page->SetGridWidget(m_listView);
    // The list has its own button bar above the page, outside the part that changes to the hint,
    // so the page's bar is not needed.
    m_page->SetButtonBarVisible(false);
    m_page->ShowEmptyStyle(false);
    m_emptyHint = m_page->GetEmptyHint();
    connect(m_emptyHint, &BorvHintPanel::SigLinkActivated, this, [this](const QString &link) {
        if (link == QLatin1String(EmapListWidgetFile::kAddLink)) {
            SlotAdd();
        }
    });
    m_pageBar = m_page->GetPageBar();
    // Whichever button of the page bar is clicked, the list reloads and starts again at its first
    // row.
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, [this](PAGEBAR_BUTTON) { SlotRefresh(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_page, 1);
    // Nothing of the list paints until the first list is in.
    m_listView->setUpdatesEnabled(false);
}

void EmapListWidget::InitTaskQEvent()
{
    // Without a task queue manager the list still works but reloads only on the user's own
    // actions.
    TaskQueueMgr *tasks = TaskQueueMgr::GetInstance();
    if (!tasks) {
        return;
    }
    // The action time goes along so that SlotAutoRefresh can recognise a change this list already
    // knows. The camera notice below passes none.
    connect(tasks, &TaskQueueMgr::SigUpdateEmap, this,
            [this](const QString &ids, int actionTime) { SlotAutoRefresh(ids, actionTime); });
    connect(tasks, &TaskQueueMgr::SigUpdateCamera, this, [this](const QString &ids, int) { SlotAutoRefresh(ids); });
}

void EmapListWidget::RetranslateUi()
{
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_downloadBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_sortKeyEntries.at(0)->setText(StrTable::LoadStr(StrTable::vtry_common_common_name));
    m_sortKeyEntries.at(1)->setText(StrTable::LoadStr(StrTable::vtry_common_time_order));
    m_sortOrderEntries.at(0)->setText(StrTable::LoadStr(StrTable::vtry_common_order_asc));
    m_sortOrderEntries.at(1)->setText(StrTable::LoadStr(StrTable::vtry_common_order_desc));
    m_filterBar->RetranslateUi();
    m_pageBar->RetranslateUi();
    m_listView->RetranslateUi();
    // Last, because the hint is put together from translated strings and has to be set again in
    // the new language.
    UpdateHints();
}

void EmapListWidget::UpdateHints()
{
    using namespace EmapListWidgetFile;
    // The order of the cases decides the words: a filter without match comes first because maps do
    // exist then, a failed load comes before "no e-map", and the link to add one is offered only
    // to a user who may add.
    if (m_shown == SHOWN_NO_MATCH) {
        m_page->SetEmptyText(StrTable::LoadStr(StrTable::smartsearch_no_item_list));
    } else if (!m_failureText.isEmpty()) {
        m_page->SetEmptyText(m_failureText);
    } else if (PrivUtils::IsOperAllow(EmapOper::kAddDelete)) {
        m_page->SetEmptyText(FillHyperText(StrTable::LoadStr(StrTable::emap_no_emap_tip), QString::fromLatin1(kAddLink),
                                           AnchorColour(), QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    } else {
        m_page->SetEmptyText(StrTable::LoadStr(StrTable::emap_no_emap_available));
    }
}

void EmapListWidget::LaunchCustom(const Json::Value &shortcut)
{
    m_shortcutLauncher->Launch(shortcut);
}

QAbstractButton *EmapListWidget::GetButton(const QString &name) const
{
    if (name == QLatin1String("add")) return m_addBtn;
    if (name == QLatin1String("delete")) return m_deleteBtn;
    if (name == QLatin1String("edit")) return m_editBtn;
    if (name == QLatin1String("download")) return m_downloadBtn;
    if (name == QLatin1String("name")) return m_sortKeyEntries.at(0);
    if (name == QLatin1String("creation")) return m_sortKeyEntries.at(1);
    if (name == QLatin1String("ascending")) return m_sortOrderEntries.at(0);
    if (name == QLatin1String("descending")) return m_sortOrderEntries.at(1);
    return nullptr;
}

EmapEditorWidget *EmapListWidget::GetEditor(int id) const
{
    // An unknown id gives a null pointer, and so does an editor that has been destroyed but not
    // yet taken out of the map.
    return m_editors.value(id);
}

EmapEditorWidget *EmapListWidget::GetAddEditor() const
{
    return m_addEditor;
}

// ---- Rules ---------------------------------------------------------------------------------------

bool EmapListWidget::HasEmapEditPriv(const QModelIndex &index)
{
    // For managers the operation setting alone decides and the row's privilege is not looked at;
    // for other users it is the other way round.
    if (PrivUtils::HasMgrPriv()) {
        return PrivUtils::IsOperAllow(EmapOper::kEdit);
    }
    // An index without a model, such as an invalid one, counts as privilege 0.
    return PrivUtils::HasEditPriv(index.model() ? index.data(EMAP_ROLE_PRIVILEGE).toInt() : 0);
}

QString EmapListWidget::DownloadFileName(const QString &name, const QString &imageFileName)
{
    // The two-argument arg fills both places in one pass, so a map name that itself contains "%2"
    // stays as it is. "Lobby" with the image "floor.1.png" becomes "Lobby.png" before cleaning.
    return DownloadInfo::CleanFileName(
        QStringLiteral("%1.%2").arg(name, EmapListReader::FileSuffix(imageFileName)));
}

QString EmapListWidget::JoinIds(const QModelIndexList &indexes)
{
    // Maps 3, 7 and 12 give "3,7,12"; an empty selection gives an empty string.
    QStringList ids;
    for (const QModelIndex &index : indexes) {
        ids.append(QString::number(index.data(EMAP_ROLE_ID).toInt()));
    }
    return ids.join(QLatin1Char(','));
}

void EmapListWidget::SetItemData(QStandardItem *item, const EmapListEntry &entry)
{
    // A picture still to be read leaves the role unset (an empty frame); a failed one is a null
    // picture (the "no image" picture).
    if (!entry.thumb.isNull()) {
        item->setData(QPixmap::fromImage(entry.thumb), Qt::DecorationRole);
    } else if (entry.imageFailed) {
        item->setData(QPixmap(), Qt::DecorationRole);
    }
    item->setData(entry.name, EMAP_ROLE_NAME);
    item->setData(entry.fileName, EMAP_ROLE_FILE_NAME);
    item->setData(entry.width, EMAP_ROLE_WIDTH);
    item->setData(entry.height, EMAP_ROLE_HEIGHT);
    // Stored as a pattern, not as finished text; the delegate fills in width and height when it
    // draws.
    item->setData(QStringLiteral("%1x%2"), EMAP_ROLE_RESOLUTION);
    item->setData(entry.fileSize, EMAP_ROLE_FILE_SIZE);
    item->setData(entry.id, EMAP_ROLE_ID);
    item->setData(entry.format, EMAP_ROLE_FORMAT);
    item->setData(entry.privilege, EMAP_ROLE_PRIVILEGE);
    // Keeps the view from opening a text field in the row; a double click is meant for SlotEdit.
    item->setEditable(false);
}

// ---- Loading -------------------------------------------------------------------------------------

void EmapListWidget::LoadEmapList(bool resetSelection)
{
    using namespace EmapListWidgetFile;
    Json::Value params(Json::objectValue);
    params["includeImage"] = true;
    params["includeItems"] = false;
    // The id is kept so that the destructor can abort the request and SelectItemById can tell that
    // a load is under way. The resetSelection flag travels with the request as its owner object
    // and comes back to LoadListCallback.
    m_listReqId = SendWebApi(
        QString::fromLatin1(kApi), QStringLiteral("List"), kVersion, GetAppCrvId(this), params,
        QSharedPointer<Destructible>(new VTRYJson::DestructibleJson(Json::Value(resetSelection))),
        QSharedPointer<BorvWebApiCallback>(new ListCallback(this)),
        nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    // The mask stays until LoadListCallback emits SigUnmaskAll, which it does on success and on
    // failure.
    emit SigMaskAll(true);
    m_shortcutLauncher->SetListLoading(true);
}

void EmapListWidget::LoadListCallback(bool ok, const QVector<EmapListEntry> &entries, const Json::Value &reply,
                                      QSharedPointer<Destructible> owner)
{
    // Takes back the flag that LoadEmapList sent along. Anything other than a JSON boolean counts
    // as "keep the selection".
    const auto *flag = dynamic_cast<const VTRYJson::DestructibleJson *>(owner.data());
    const bool reset = flag && flag->GetJson().isBool() && flag->GetJson().asBool();
    // From here on no load is under way, and SelectItemById acts at once instead of storing the
    // id.
    m_listReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "WebApi error.");
        // Said in words: on the hint page when there is no row to keep, else in a box. A reply
        // larger than the client reads is said as every list says it.
        const ListReplyCut cut = ListReplyCut::OfDelivering(ok);
        // The text may be shown as rich text on the hint page, so the server's words are escaped
        // before they go in; a "<" in them would otherwise start a tag.
        m_failureText = cut.GetState() == ListReplyCut::Refused
                            ? cut.Note(0).toHtmlEscaped()
                            : StrTable::LoadStr(StrTable::emap_list_load_failed)
                                  .replace(QStringLiteral("{0}"), GetErrorMsg(reply).toHtmlEscaped());
        const bool refused = cut.GetState() == ListReplyCut::Refused;
        if (refused && m_total > 0) {
            // None of the server's list is shown: the rows of an earlier load go too.
            m_model->removeRows(0, m_model->rowCount());
            m_thumbKept.clear();
            m_total = 0;
            UpdateButtonsForTotal();
        }
        // After an ordinary failure with rows on screen, the old rows stay and a box tells of the
        // error. While such a box is open, further failures, for instance from automatic reloads,
        // do not stack up more boxes.
        if (m_total == 0) {
            Show(SHOWN_EMPTY);
        } else if (!m_box) {
            m_box = BorvMsgWidget::ShowMsgBox(this, m_failureText, ICON_TYPE_NONE, MSG_BTNS_OK);
        }
        emit SigUnmaskAll();
        return;
    }
    m_everLoaded = true;
    // The hint page must not go on showing the error of an earlier load after this success.
    if (!m_failureText.isEmpty()) {
        m_failureText.clear();
        UpdateHints();
    }
    // The map to select again is found by id, because row numbers change with a reload. A
    // selection asked for during the load goes before the current row, and -1 means none. This has
    // to be read before the rows are removed, which loses the current index.
    int keep = m_pendingSelection;
    if (keep < 0) {
        const QModelIndex current = CurrentIndex();
        keep = current.isValid() ? current.data(EMAP_ROLE_ID).toInt() : -1;
    }
    // Painting stops while the rows are exchanged, so the half-filled list is not seen; it is
    // switched on again at the end.
    m_listView->setUpdatesEnabled(false);
    m_model->removeRows(0, m_model->rowCount());
    // The pictures of the rows gone go with them: those being read are dropped once read.
    ++m_thumbGeneration;
    // Only waiting jobs are dropped here. m_thumbsRunning keeps its value, because jobs already in
    // the pool still report to SetThumb, which counts them down.
    m_thumbQueue.clear();
    m_thumbRows.clear();
    m_thumbRows.reserve(entries.size());
    // The old pictures move out and only those matched again below move back, so pictures of
    // deleted maps and changed files are freed at the end of this call.
    const QHash<int, ThumbKept> kept = std::exchange(m_thumbKept, QHash<int, ThumbKept>());
    // Counts the rows actually read, not the "total" of the reply.
    m_total = entries.size();
    UpdateButtonsForTotal();
    bool madeCurrent = false;
    for (int i = 0; i < entries.size(); ++i) {
        const EmapListEntry &entry = entries.at(i);
        if (entry.imageFailed) {
            VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "Failed to load emap image.");
        }
        auto *item = new QStandardItem;
        // The data is set before the row is added, so the proxy can sort and filter it at once.
        SetItemData(item, entry);
        const auto before = kept.constFind(entry.id);
        // Both id and file hash have to match. A map that was only renamed keeps its picture and
        // is not decoded again; one with a new image file gets an empty frame until the new
        // picture is read.
        if (entry.thumb.isNull() && entry.imageKey != 0 && before != kept.constEnd() &&
            before->key == entry.imageKey) {
            // The file its row showed before: that picture stays.
            item->setData(before->picture, Qt::DecorationRole);
            m_thumbKept.insert(entry.id, *before);
        }
        m_model->appendRow(item);
        // Kept in step with entries: position i here is the row of entry i. Persistent indexes
        // become invalid when their row is removed, which StartThumbs and SetThumb check.
        m_thumbRows.append(QPersistentModelIndex(item->index()));
        if (!reset && keep >= 0 && entry.id == keep) {
            SetCurrentById(keep);
            madeCurrent = true;
        }
        // An editor open on this map has the map's data requested again; the answer reaches it
        // through LoadDataCallBack.
        if (m_editors.value(entry.id)) {
            LoadEmapData(entry.id);
        }
    }
    if (m_total > 0) {
        // With nothing to restore, the first row in display order becomes current. The filter may
        // hide every row, and then there is none to choose.
        if (!madeCurrent && m_proxy->rowCount() > 0) {
            m_listView->selectionModel()->clearSelection();
            m_listView->setCurrentIndex(m_proxy->index(0, 0));
        }
        m_pageBar->UpdatePageCount(m_total);
        m_proxy->invalidate();
        // Taken anew at each load, so a window moved to a screen with another pixel ratio gets
        // fitting pictures from the next load on. It must be set before QueueThumbs, whose jobs
        // copy it.
        m_thumbSize = EmapListDelegate::ThumbSize(devicePixelRatioF());
        QueueThumbs(entries);
    }
    // Chooses between list and hint page now that both the total and the filtered row count are
    // known.
    UpdateCurrentWidget();
    emit SigUnmaskAll();
    m_shortcutLauncher->SetListLoading(false);
    m_listView->setUpdatesEnabled(true);
    m_listView->setUpdatesEnabled(true);
    m_pendingSelection = -1;
}

void EmapListWidget::QueueThumbs(const QVector<EmapListEntry> &entries)
{
    QVector<bool> queued(entries.size(), false);
    auto queue = [&](int row) {
        const EmapListEntry &entry = entries.at(row);
        // A valid role means there is nothing left to read: the row has its kept picture, or a
        // null one standing for a failed image.
        const bool shown = row < m_thumbRows.size() && m_thumbRows.at(row).data(Qt::DecorationRole).isValid();
        if (!queued.at(row) && !shown && entry.thumb.isNull() && !entry.imageBytes.isEmpty()) {
            // QByteArray shares its data, so queueing the image bytes does not copy them.
            m_thumbQueue.append(ThumbAsk{row, entry.id, entry.imageKey, entry.imageBytes});
        }
        // Marked whether it was queued or not, so that the second pass skips what the first has
        // handled. If the filter shows source rows 4 and 1 of five, the order is 4, 1, 0, 2, 3.
        queued[row] = true;
    };
    // The rows as shown first, then those the filter hides.
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        const int source = m_proxy->mapToSource(m_proxy->index(row, 0)).row();
        if (source >= 0 && source < entries.size()) {
            queue(source);
        }
    }
    for (int row = 0; row < entries.size(); ++row) {
        queue(row);
    }
    StartThumbs();
}

void EmapListWidget::StartThumbs()
{
    // A pool set on the list is used in place of the application's global one.
    QThreadPool *pool = m_thumbPool ? m_thumbPool.data() : QThreadPool::globalInstance();
    // Only a few pictures are decoded at a time, so a long list does not fill the pool, and a new
    // load can still drop what waits in the queue. Each finished job calls this again through
    // SetThumb.
    while (m_thumbsRunning < kThumbsRunning && !m_thumbQueue.isEmpty()) {
        const ThumbAsk ask = m_thumbQueue.takeFirst();
        // The row has gone since it was queued, so decoding its picture would be wasted.
        if (ask.row >= m_thumbRows.size() || !m_thumbRows.at(ask.row).isValid()) {
            continue;
        }
        ++m_thumbsRunning;
        // The job may outlive the list. The pointer is only passed along on the pool thread and is
        // tested on the GUI thread, where the list is also destroyed.
        const QPointer<EmapListWidget> self(this);
        const int generation = m_thumbGeneration;
        const QSize size = m_thumbSize;
        pool->start([self, generation, ask, size] {
            // Runs on a pool thread and therefore yields a QImage; the QPixmap is made on the GUI
            // thread in SetThumb.
            const QImage image = EmapListReader::ReadThumb(ask.bytes, size);
            // Posted to the application object and not to the list, which may already be gone at
            // this moment.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, row = ask.row, id = ask.id, key = ask.key, image] {
                    if (self) {
                        self->SetThumb(generation, row, id, key, image);
                    }
                },
                Qt::QueuedConnection);
        });
    }
}

void EmapListWidget::SetThumb(int generation, int row, int id, size_t key, const QImage &image)
{
    // Counted down before the generation is checked: outdated jobs took a place too, and if they
    // did not give it back, loading would come to a halt after a few reloads.
    m_thumbsRunning = qMax(0, m_thumbsRunning - 1);
    // A result from before the last reload is dropped, since the same row number may now belong to
    // another map.
    if (generation == m_thumbGeneration && row < m_thumbRows.size() && m_thumbRows.at(row).isValid()) {
        if (image.isNull()) {
            VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "Failed to load emap image.");
        }
        const QPixmap picture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
        // A null picture is stored on purpose. It makes the role valid, so the delegate changes
        // from the empty frame to the "no image" icon.
        m_model->setData(m_thumbRows.at(row), picture, Qt::DecorationRole);
        // Only real pictures are kept for the next load; a file that failed is tried again then.
        if (!picture.isNull()) {
            m_thumbKept.insert(id, ThumbKept{key, picture});
        }
    }
    // Needed after an outdated result as well, because the place it has freed may be what the new
    // queue waits for.
    StartThumbs();
}

void EmapListWidget::SlotRefresh(int ActionTime)
{
    // The larger time is kept, so a late answer with an older time, or one without a time (0),
    // does not set the clock back.
    m_lastActionTime = qMax(m_lastActionTime, ActionTime);
    LoadEmapList(true);
}

void EmapListWidget::SlotAutoRefresh(QString, int ActionTime)
{
    // With a last own change at 520, a notice of 520 is that change and is ignored, while 530 is
    // someone else's and reloads. A time of 0 says nothing about the age of the change, so it
    // reloads too.
    if (ActionTime == 0 || ActionTime > m_lastActionTime) {
        LoadEmapList(false);
    }
}

void EmapListWidget::SelectItemById(int id)
{
    // The selection is not changed underneath a modal window.
    if (GetTopModalWindow(this, false)) {
        return;
    }
    // The rows are about to be replaced, so the id is stored and LoadListCallback looks for it
    // among the new ones.
    if (m_listReqId != 0) {
        m_pendingSelection = id;
        return;
    }
    m_listView->selectionModel()->clearSelection();
    SetCurrentById(id);
}

void EmapListWidget::SetCurrentById(int id)
{
    // Searches the proxy, so a map hidden by the filter is not found and the current row stays as
    // it was.
    const QModelIndexList found = m_proxy->match(m_proxy->index(0, 0), EMAP_ROLE_ID, id, 1, Qt::MatchExactly);
    if (!found.isEmpty()) {
        m_listView->setCurrentIndex(found.first());
    }
}

QModelIndex EmapListWidget::CurrentIndex() const
{
    return m_listView->currentIndex();
}

QList<QString> EmapListWidget::GetEmapNameList() const
{
    QList<QString> names;
    // Goes through the source model so that names hidden by the filter are included; an editor
    // needs them all to notice a name already in use.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        names.append(m_model->item(row)->data(EMAP_ROLE_NAME).toString());
    }
    return names;
}

// ---- Page and button states ------------------------------------------------------------------------

void EmapListWidget::UpdateButtonsForTotal()
{
    // Edit depends on the selection and not on the total, so it stays off until
    // SlotUpdateSelectionButtonStatus has looked at the selected rows.
    m_editBtn->setEnabled(false);
    m_deleteBtn->setEnabled(m_total != 0 && PrivUtils::IsOperAllow(EmapOper::kAddDelete));
    m_viewMenu->setEnabled(m_total != 0);
    m_filterBar->setEnabled(m_total != 0);
}

void EmapListWidget::UpdateEmptyStyle()
{
    // This judges by the total alone and would leave edit off for a selected row, which is why the
    // selection's own rule has to run after it.
    UpdateButtonsForTotal();
    UpdateCurrentWidget();
    // The rows still shown keep their buttons.
    SlotUpdateSelectionButtonStatus(QItemSelection(), QItemSelection());
}

void EmapListWidget::UpdateCurrentWidget()
{
    // "No match" needs both a filter text and an empty result. Five maps filtered by a word that
    // none contains show that hint; without any maps the other hint appears, whatever the filter
    // says.
    if (m_total == 0) {
        Show(SHOWN_EMPTY);
    } else if (m_proxy->rowCount() == 0 && !m_filterBar->text().isEmpty()) {
        Show(SHOWN_NO_MATCH);
    } else {
        Show(SHOWN_LIST);
    }
}

void EmapListWidget::Show(SHOWN shown)
{
    // Has to be set before UpdateHints, which picks its words by it.
    m_shown = shown;
    UpdateHints();
    m_page->ShowEmptyStyle(shown != SHOWN_LIST);
}

void EmapListWidget::SlotUpdateSelectionButtonStatus(const QItemSelection &, const QItemSelection &)
{
    // Reads the selection afresh and ignores the arguments, so UpdateEmptyStyle can call it with
    // empty ones.
    const QModelIndexList selected = m_listView->selectionModel()->selectedIndexes();
    const bool addDelete = PrivUtils::IsOperAllow(EmapOper::kAddDelete);
    m_deleteBtn->setEnabled(!selected.isEmpty() && addDelete);
    m_editBtn->setEnabled(selected.size() == 1 && HasEmapEditPriv(selected.first()));
    m_downloadBtn->setEnabled(selected.size() == 1);
}

void EmapListWidget::SlotFilterKeyword(const QString &strKeyword)
{
    m_proxy->SetFilterText(strKeyword);
    // The filter can empty the list or fill it again, so page and buttons are worked out anew
    // after each change of the text.
    UpdateEmptyStyle();
}

void EmapListWidget::SlotSortKey(int SortKey)
{
    // Any value other than 1 sorts by name, and the tick follows the same rule, so menu and order
    // agree.
    m_proxy->SetSortKey(SortKey == 1 ? EMAP_SORT_KEY_CREATION : EMAP_SORT_KEY_NAME);
    EmapListWidgetFile::Tick(m_sortKeyEntries, SortKey == 1 ? 1 : 0);
}

void EmapListWidget::SlotSortOrder(int SortOrder)
{
    m_proxy->SetSortOrder(SortOrder == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    EmapListWidgetFile::Tick(m_sortOrderEntries, SortOrder == 1 ? 1 : 0);
}

// ---- Add, edit and preview ---------------------------------------------------------------------------

void EmapListWidget::SlotAdd()
{
    // The link on the hint page also leads here, without passing the button and its enabled state.
    if (!PrivUtils::IsOperAllow(EmapOper::kAddDelete)) {
        return;
    }
    auto *app = qobject_cast<BorvAppWindow *>(GetBaseWindow(this));
    auto *editor = new EmapEditorWidget(EMAP_EDITOR_MODE_ADD, app);
    connect(editor, &EmapEditorWidget::SigRefresh, this, &EmapListWidget::SlotRefresh);
    // A copy of the names as they are now, taken for each new editor.
    editor->SetEmapNameList(GetEmapNameList());
    editor->SetEmapTitle(QString());
    m_addEditor = editor;
    editor->FitToDesktopOf(app);
    editor->ShowAsModalWindow(app);
}

void EmapListWidget::SlotEdit()
{
    const QModelIndex index = CurrentIndex();
    if (!index.isValid()) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Index is invalid.");
        return;
    }
    // A double click arrives here without passing the edit button, so the right is checked again.
    if (!HasEmapEditPriv(index)) {
        return;
    }
    const int id = index.data(EMAP_ROLE_ID).toInt();
    auto *app = qobject_cast<BorvAppWindow *>(GetBaseWindow(this));
    // One editor per map: a second request brings the open window forward and keeps the edits made
    // in it.
    if (EmapEditorWidget *open = m_editors.value(id)) {
        open->Show(app);
        return;
    }
    auto *editor = new EmapEditorWidget(EMAP_EDITOR_MODE_EDIT, app);
    connect(editor, &EmapEditorWidget::SigRefresh, this, &EmapListWidget::SlotRefresh);
    // Takes the editor out of m_editors when it closes, so that the next edit of this map makes a
    // new one.
    connect(editor, &BorvBaseWindow::SigClose, this, &EmapListWidget::SlotRemoveFromMap);
    editor->SetEmapNameList(GetEmapNameList());
    editor->SetEmapId(id);
    editor->SetEmapTitle(index.data(EMAP_ROLE_NAME).toString());
    // False keeps the editor waiting for its image; LoadDataCallBack ends the wait with a picture
    // or with an error.
    editor->ResetEmapViewWidget(false);
    // Entered before the data is requested, because the answer finds its editor by id in this map.
    m_editors.insert(id, editor);
    LoadEmapData(id);
    editor->FitToDesktopOf(app);
    editor->Show(app);
}

void EmapListWidget::LoadEmapData(int id)
{
    if (id == -1) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "EmapId is invalid.");
        return;
    }
    EmapUtils::LoadEmapData(id, GetAppCrvId(this),
                            QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<EmapListWidget>(
                                this, &EmapListWidget::LoadDataCallBack)));
}

void EmapListWidget::LoadDataCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                                      QSharedPointer<Destructible>)
{
    // The id comes from the parameters that were sent, as answers for several open editors may
    // arrive in any order.
    const int id = JsonIn(params, "emapIds", -1);
    QImage image;
    QList<Json::Value> items;
    bool hideItemName = false;
    bool smallItemSize = false;
    if (ok) {
        EmapUtils::ParseEmapData(data, image, items, hideItemName, smallItemSize);
    } else {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "WebApi error.");
    }
    // A failed request and a reply whose image cannot be read both end with a null image and take
    // the same way out below.
    if (!image.isNull()) {
        UpdateEditor(id, image, items, hideItemName, smallItemSize);
        return;
    }
    // The editor would wait for the map for ever: it says why it has none and stops loading.
    EmapEditorWidget *editor = m_editors.value(id);
    if (editor && editor->isVisible()) {
        // True ends the wait for the image, so the window does not stay masked behind the message.
        editor->ResetEmapViewWidget(true);
        BorvMsgWidget::ShowMsgBox(editor, ok ? StrTable::LoadStr(StrTable::emap_image_not_shown) : GetErrorMsg(data),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
    }
}

void EmapListWidget::UpdateEditor(int id, const QImage &image, const QList<Json::Value> &items, bool hideItemName,
                                  bool smallItemSize)
{
    if (id == -1 || image.isNull()) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "EmapId: [%d], Image is null: [%d]", id, image.isNull() ? 1 : 0);
        return;
    }
    EmapEditorWidget *editor = m_editors.value(id);
    // An editor closed or hidden before the answer came gets nothing.
    if (editor && editor->isVisible()) {
        editor->SetEmapImage(image);
        editor->SetEmapItemsAndAttr(items, hideItemName, smallItemSize);
    }
}

void EmapListWidget::SlotRemoveFromMap(BorvBaseWindow *pWin)
{
    for (auto it = m_editors.begin(); it != m_editors.end();) {
        // Entries whose window has been destroyed without the signal are cleared away on the same
        // pass. erase returns the next position, so the loop must not step on after it.
        if (it.value().isNull() || static_cast<BorvBaseWindow *>(it.value().data()) == pWin) {
            it = m_editors.erase(it);
        } else {
            ++it;
        }
    }
}

void EmapListWidget::SlotPreview()
{
    // Works on the current row, which is a single one even when several are selected.
    const QModelIndex index = CurrentIndex();
    if (!index.isValid()) {
        return;
    }
    EmapPreviewWidget::OpenPreviewerWin(this, GetAppCrvId(this), index.data(EMAP_ROLE_ID).toInt(),
                                        index.data(EMAP_ROLE_NAME).toString(), false);
}

// ---- Delete --------------------------------------------------------------------------------------------

void EmapListWidget::SlotConfirmDelete()
{
    m_box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::emap_delete_confirm), ICON_TYPE_NONE,
                                      MSG_BTNS_YES_NO);
    // Nothing is deleted before Yes is clicked; without a box there is nothing to connect and the
    // request ends here.
    if (m_box) {
        connect(m_box.data(), &BorvMsgWidget::SigYesClicked, this, &EmapListWidget::SlotDelete);
    }
}

void EmapListWidget::SlotDelete()
{
    // Asked again at this point because the user's rights may have changed while the question was
    // open.
    if (PrivUtils::IsOperAllow(EmapOper::kAddDelete)) {
        DeleteEmap();
    }
}

void EmapListWidget::DeleteEmap()
{
    using namespace EmapListWidgetFile;
    Json::Value params(Json::objectValue);
    // The selection is read now, after the answer, so what is selected at this moment is what gets
    // deleted.
    params["emapIds"] = JoinIds(m_listView->selectionModel()->selectedIndexes()).toStdString();
    emit SigMaskAll(true);
    SendWebApi(QString::fromLatin1(kApi), QStringLiteral("Delete"), kVersion, GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<EmapListWidget>(this, &EmapListWidget::DeleteCallback)));
}

void EmapListWidget::DeleteCallback(bool ok, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    if (ok) {
        // Remembered so that the server's notice of this same deletion does not load the list once
        // more.
        m_lastActionTime = JsonIn(data, "actionTime", 0);
    } else {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "WebApi error.");
        m_box = BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    // Reloads after a failure too: some maps may be gone all the same, and the mask set by
    // DeleteEmap is lifted only when a load has finished.
    LoadEmapList(true);
}

// ---- Download ------------------------------------------------------------------------------------------

void EmapListWidget::SlotDownload()
{
    const QModelIndex index = CurrentIndex();
    if (!index.isValid()) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Index is invalid.");
        return;
    }
    FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    if (!downloads) {
        return;
    }
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_EMAP_IMAGE;
    info.m_CrvId = GetAppCrvId(this);
    // The file is named after the map and takes only its extension from the image file stored on
    // the server.
    info.m_FileName =
        DownloadFileName(index.data(EMAP_ROLE_NAME).toString(), index.data(EMAP_ROLE_FILE_NAME).toString());
    // The size comes from the list reply as an int and is widened for the download manager.
    info.m_FileSizeByte = qint64(index.data(EMAP_ROLE_FILE_SIZE).toInt());
    info.m_JsonParams = Json::Value(Json::objectValue);
    info.m_JsonParams["id"] = index.data(EMAP_ROLE_ID).toInt();
    downloads->InsertTask(info);
}
