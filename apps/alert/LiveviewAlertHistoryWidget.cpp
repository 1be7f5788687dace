/*
 * Shows the alert history of a live view layout as a list whose rows can be filtered, played,
 * downloaded, locked and deleted. Load hands the filter's parameters and a row limit to the
 * AlertController, whose SigEventLoad brings the records to SlotEventLoadDone; that rebuilds the
 * model, restores the selection and arms the poll timer again. Each row keeps its record as item
 * data roles, and the buttons, the actions and the push reactions read those roles instead of the
 * JSON. The layout has to reach the controller before the filter sources are built from it.
 */
#include "apps/alert/LiveviewAlertHistoryWidget.h"

#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

#include "apps/alert/AlertController.h"
#include "apps/alert/AlertUtils.h"
#include "apps/alert/LiveviewAlertHistoryFilter.h"
#include "apps/recording/AlertHistoryPlayListDelegate.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/PairedCamRecLauncher.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "core/BoundedImage.h"
#include "core/TextBitwiseUtil.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "desktop/Privilege.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"

#include <algorithm>
#include "store/FisheyeParameter.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace LiveviewAlertHistoryWidgetFile {

// The source kinds as they arrive in a record's devType and are kept in REC_ROLE_SRC_KIND. They
// are compared for equality, not tested as bits.
constexpr int kCamera = 1;
constexpr int kIoModule = 16;
constexpr int kPos = 256;
constexpr int kAnalytics = 1024;
// Each of these is tested twice, once to enable a button and again inside the slot. The second
// test matters because slots can also be started from the view, by double click or context menu.
constexpr int kOperPlay = Privilege::PRIV_OPER_PLAY_RECORDING;
constexpr int kOperDownload = Privilege::PRIV_OPER_DOWNLOAD_RECORDING;
constexpr int kOperLock = Privilege::PRIV_OPER_LOCK_RECORDING;
constexpr int kOperDelete = Privilege::PRIV_OPER_DELETE_RECORDING;
// A bit in a camera's own privilege mask, unlike the operation privileges above, which are passed
// to IsOperAllow.
constexpr int kCamPrivAudio = 8;
constexpr int kDigitalInputEvent = 3;
constexpr int kDigitalInputIoType = 3;
// Ports of a camera's digital-input mask that can be tested in an int.
constexpr int kMaxPortBit = 30;
// Sizes beyond this (in MB) are not a size.
constexpr double kMaxEventSize = 2.0e9;

QString TextOf(const Json::Value &rec, const char *key)
{
    return QString::fromStdString(JsonIn(rec, key, ""));
}

// The slot comes in as the text made by SLOT(), hence the string form of connect. A misspelt slot
// still compiles; it shows only as a warning at run time and a menu entry that does nothing. The
// button gets no parent here, the caller hands it to a menu.
QPushButton *MenuItem(QObject *receiver, const char *slot)
{
    auto *item = new QPushButton;
    QObject::connect(item, SIGNAL(clicked()), receiver, slot);
    return item;
}

// The devices of one kind as the device filter lists them: each device once (by server and id),
// named; a layout channel that carries no name takes the camera's name from the source list.
QList<BorvDevInfo> FilterRows(const QList<BorvDevInfo> &devices, bool cameras)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    QList<BorvDevInfo> rows;
    // Taken by value because the name may be filled in. That happens before the duplicate search,
    // so a row is stored with the best name known at that point.
    for (BorvDevInfo dev : devices) {
        if (cameras && dev.name.isEmpty() && sources) {
            dev.name = sources->GetCamInfo(dev.crvId, dev.id, 0, 0).name;
        }
        // Besides server and id, the device type and port index must agree too, so two ports of
        // one module stay two rows.
        const auto same = std::find_if(rows.begin(), rows.end(), [&dev](const BorvDevInfo &row) {
            return row.crvId == dev.crvId && row.id == dev.id && row.deviceType == dev.deviceType &&
                   row.portIdx == dev.portIdx;
        });
        if (same == rows.end()) {
            rows.append(dev);
        } else if (same->name.isEmpty()) {
            // A repeat lends its name to a nameless first entry: if the first of two equal devices
            // has no name and the second is called Gate, one row called Gate remains.
            same->name = dev.name;
        }
    }
    return rows;
}

}  // namespace LiveviewAlertHistoryWidgetFile

class LiveviewAlertHistoryWidget::Private
{
public:
    // The limit sent with the latest request. Load compares it with the rows in the model to
    // decide whether the next request asks for more.
    int rowLimit = kLoadStep;
    BorvButtonBar *buttonBar = nullptr;
    BorvButton *playBtn = nullptr;
    BorvButton *downloadBtn = nullptr;
    BorvMenuButton *deleteMenu = nullptr;
    QPushButton *deleteSelected = nullptr;
    QPushButton *deleteAll = nullptr;
    BorvMenuButton *lockMenu = nullptr;
    QPushButton *lockBtn = nullptr;
    QPushButton *unlockBtn = nullptr;
    BorvFilterButton *filterBtn = nullptr;
    LiveviewAlertHistoryFilter *filter = nullptr;
    BorvConditionBar *conditionBar = nullptr;
    BorvCategoryPage *page = nullptr;
    QStandardItemModel *model = nullptr;
    BorvMultiSelectListView *view = nullptr;
    AlertHistoryPlayListDelegate *delegate = nullptr;
    AlertController *controller = nullptr;
    // Set by SlotFilteredLoad and cleared by SlotEventLoadDone, so the condition bar is filled
    // when the filtered result arrives and not again on each poll.
    bool filteredLoadPending = false;
    QTimer *updateTimer = nullptr;
    // Record ids of the rows selected at the last press. Ids are kept instead of indexes because
    // each load removes all rows, which makes the old indexes invalid.
    QSet<int> savedSelection;
};

LiveviewAlertHistoryWidget::LiveviewAlertHistoryWidget(QWidget *parent) : QWidget(parent), d(new Private)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    setUpdatesEnabled(false);
    d->controller = new AlertController(this, false);
    d->updateTimer = new QTimer(this);
    // Single shot, so a poll is never repeated by the timer itself: SlotEventLoadDone or showEvent
    // has to start it again.
    d->updateTimer->setSingleShot(true);
    d->updateTimer->setInterval(kUpdateIntervalMs);
    // The order counts. RetranslateUi touches the widgets made by InitUi and reads the controller,
    // and InitSignals comes last, so signals raised while the parts are set up do not reach the
    // slots it connects.
    InitUi();
    RetranslateUi();
    InitSignals();
    setUpdatesEnabled(true);
}

LiveviewAlertHistoryWidget::~LiveviewAlertHistoryWidget()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    // Polling ends here, while the private data and the child objects still exist; Qt deletes the
    // children only later, in the base class destructor.
    d->updateTimer->stop();
    d->controller->AbortUpdateEvent();
}

void LiveviewAlertHistoryWidget::InitUi()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    const Skin *skin = GetSkinInstance();
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    const int margin = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN);
    column->setContentsMargins(margin, margin, margin, margin);

    d->buttonBar = new BorvButtonBar(this);
    d->playBtn = new BorvButton(d->buttonBar);
    d->buttonBar->AddButton(d->playBtn);
    d->downloadBtn = new BorvButton(d->buttonBar);
    d->buttonBar->AddButton(d->downloadBtn);
    d->deleteMenu = new BorvMenuButton(d->buttonBar);
    d->deleteSelected = MenuItem(this, SLOT(SlotConfirmDeleteSelected()));
    d->deleteAll = MenuItem(this, SLOT(SlotConfirmDeleteAll()));
    d->deleteMenu->UpdateBtnList({d->deleteSelected, d->deleteAll});
    d->buttonBar->AddButton(d->deleteMenu);
    d->lockMenu = new BorvMenuButton(d->buttonBar);
    d->lockBtn = MenuItem(this, SLOT(SlotLock()));
    d->unlockBtn = MenuItem(this, SLOT(SlotUnlock()));
    d->lockMenu->UpdateBtnList({d->lockBtn, d->unlockBtn});
    d->buttonBar->AddButton(d->lockMenu);
    d->filterBtn = new BorvFilterButton(d->buttonBar);
    d->filterBtn->setCheckable(true);
    d->filterBtn->setFocusPolicy(Qt::NoFocus);
    // One skin value sets both the width of the filter button and the offset of the filter panel
    // that hangs on it, so the two stay in step.
    const int offset = skin->GetInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::HISTORY_FILTER_TEXT_OFFSET);
    d->filterBtn->setFixedWidth(offset);
    d->buttonBar->AddRightButton(d->filterBtn);
    d->filter = new LiveviewAlertHistoryFilter(d->filterBtn);
    d->filter->SetFilterUIOffset(offset);
    d->filter->Reset();
    column->addWidget(d->buttonBar);

    d->conditionBar = new BorvConditionBar(this);
    // Stays hidden until a filtered load has been answered and there are conditions to show.
    d->conditionBar->hide();
    column->addWidget(d->conditionBar);

    d->page = new BorvCategoryPage(this, false, true, true);
    d->model = new QStandardItemModel(this);
    d->view = new BorvMultiSelectListView(d->page);
    // setModel gives the view a new selection model, and InitSignals connects to that one. Setting
    // another model later would cut the button updates off from the selection.
    d->view->setModel(d->model);
    d->view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d->delegate = new AlertHistoryPlayListDelegate(this, 1);
    d->view->SetItemDelegate(d->delegate);
    d->view->SetPlayBehavior(SLOT(SlotPlay()), this);
    d->view->SetDblClickBehavior(SLOT(SlotPlay()), this);
    d->view->AddContextMenuItem(StrTable::event_event_play, SLOT(SlotPlay()), d->playBtn, this);
    d->view->AddContextMenuItem(StrTable::vtry_common_common_download, SLOT(SlotDownload()), d->downloadBtn, this);
    d->view->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotConfirmDeleteSelected()),
                                d->deleteSelected, this);
    d->view->AddContextMenuItem(StrTable::vtry_common_common_lock, SLOT(SlotLock()), d->lockBtn, this);
    d->view->AddContextMenuItem(StrTable::vtry_common_common_unlock, SLOT(SlotUnlock()), d->unlockBtn, this);
    d->page->SetGridWidget(d->view);
    d->page->SetEmptyStyleMsgId(StrTable::liveview_alert_panel_no_event);
    // Without pages, further rows are requested through SigPagelessLoad, which ends in Load with a
    // limit raised by one step.
    d->page->EnablePageless(true);
    column->addWidget(d->page, 1);
}

void LiveviewAlertHistoryWidget::InitSignals()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    // Masking takes a detour through SlotMask, which adds the visibility flag, while unmasking is
    // passed on signal to signal.
    connect(d->controller, &AlertController::SigMask, this, &LiveviewAlertHistoryWidget::SlotMask);
    connect(d->controller, &AlertController::SigUnmask, this, &LiveviewAlertHistoryWidget::SigUnmask);
    // Connected ahead of the page's slot for the same signal. Qt calls slots in the order of
    // connection, so the model is already rebuilt when the page learns that the load is done.
    connect(d->controller, &AlertController::SigEventLoad, this, &LiveviewAlertHistoryWidget::SlotEventLoadDone);
    connect(d->controller, &AlertController::SigEventLoad, d->page, &BorvCategoryPage::SlotPagelessLoadDone);
    connect(d->updateTimer, &QTimer::timeout, this, &LiveviewAlertHistoryWidget::SlotLoadUpdate);
    // The selection is saved on a press and not on selectionChanged, because SlotEventLoadDone
    // changes the selection itself while it rebuilds the rows and would overwrite the very ids it
    // needs to restore.
    connect(d->view, &QAbstractItemView::pressed, this, &LiveviewAlertHistoryWidget::SlotSaveCurrentSelection);
    connect(d->view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LiveviewAlertHistoryWidget::SlotUpdateSelectionButtonStatus);
    connect(d->delegate, &BorvListDelegate::SigCursorStyle, d->view, &BorvListView::SlotCursorStyle);
    connect(d->page, &BorvCategoryPage::SigPageBtnClicked, this, &LiveviewAlertHistoryWidget::SlotPageBtnClicked);
    connect(d->page, &BorvCategoryPage::SigPagelessLoad, this, &LiveviewAlertHistoryWidget::SlotPagelessLoad);
    connect(d->filter, &BorvFilterWidget::SigFilterChanged, this, &LiveviewAlertHistoryWidget::SlotFilteredLoad);
    connect(d->filter, &BorvFilterWidget::SigFilterClear, this, &LiveviewAlertHistoryWidget::SlotClearCondition);
    connect(d->conditionBar, &BorvConditionBar::SigConditionBarClosed, this,
            &LiveviewAlertHistoryWidget::SlotClearCondition);
    connect(d->playBtn, &QAbstractButton::clicked, this, &LiveviewAlertHistoryWidget::SlotPlay);
    connect(d->downloadBtn, &QAbstractButton::clicked, this, &LiveviewAlertHistoryWidget::SlotDownload);
    // The three global notifiers may be absent. The list then works without their pushes and
    // learns of changes through polling and reloads.
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateCamera, this, &LiveviewAlertHistoryWidget::SlotCameraChanged);
        connect(queue, &TaskQueueMgr::SigUpdateIOModule, this, &LiveviewAlertHistoryWidget::SlotIOModuleChanged);
    }
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this,
                &LiveviewAlertHistoryWidget::SlotWebsocketUpdate);
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigAlertRecViewed, this, &LiveviewAlertHistoryWidget::SlotAlertRecViewed);
    }
}

void LiveviewAlertHistoryWidget::RetranslateUi()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    d->playBtn->setText(StrTable::LoadStr(StrTable::event_event_play));
    d->downloadBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_download));
    d->deleteMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    d->deleteSelected->setText(StrTable::LoadStr(StrTable::event_delete_selected));
    UpdateDeleteAllText();
    d->lockMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    d->lockBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    d->unlockBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_unlock));
    d->filterBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    d->view->RetranslateUi();
    d->page->RetranslateUi();
    d->filter->RetranslateUi();
    d->conditionBar->RetranslateUi();
    // The entry for all servers carries a translated name inside the source data, so the sources
    // are built anew after a language change. This also resets the filter.
    SlotUpdateFilterSource();
}

// The entry names what SlotConfirmDeleteAll will do: under an applied filter it speaks of the
// filtered alerts, otherwise of all. It is refreshed after each load, since the filter may have
// changed by then.
void LiveviewAlertHistoryWidget::UpdateDeleteAllText()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    d->deleteAll->setText(StrTable::LoadStr(d->filter->IsApply() ? StrTable::event_delete_filtered
                                                                 : StrTable::vtry_common_common_delete_all));
}

QString LiveviewAlertHistoryWidget::GetHelpIndex()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    return HelpUtils::GetHelpIndex(APP_LIVEVIEW, QStringLiteral("liveview_alert_history"));
}

// ---- Layout and sources -------------------------------------------------------------------------

void LiveviewAlertHistoryWidget::SetLayoutData(const Json::Value &layout)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    // The filter sources are read back from the controller, so it must know the new layout first;
    // in the other order the filter would offer the devices of the previous layout.
    d->controller->SetLayoutData(layout);
    SlotUpdateFilterSource();
}

void LiveviewAlertHistoryWidget::SlotUpdateFilterSource()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    // Only cameras ask for the name lookup in the source list; the other kinds keep the name the
    // layout gives them.
    const QList<BorvDevInfo> cameras = FilterRows(d->controller->GetItemInfos(EMAP_ITEM_CAMERA), true);
    const QList<BorvDevInfo> modules = FilterRows(d->controller->GetItemInfos(EMAP_ITEM_IOMODULE), false);
    const QList<BorvDevInfo> posDevices = FilterRows(d->controller->GetItemInfos(EMAP_ITEM_POS), false);
    const QList<BorvDevInfo> tasks = FilterRows(d->controller->GetItemInfos(EMAP_ITEM_VA_TASK), false);
    auto posOf = [](const BorvDevInfo &dev) {
        BorvPosInfo pos;
        pos.crvId = dev.crvId;
        pos.id = dev.id;
        pos.name = dev.name;
        return pos;
    };
    QList<BorvSrcInfo> sources;
    // A CMS host gets one extra entry in front that holds the devices of all servers. With items
    // on servers 0 and 4 the filter thus receives three entries: all, server 0 and server 4.
    if (CmsUtil::IsCmsHost()) {
        BorvSrcInfo all(StrTable::LoadStr(StrTable::vtry_centralized_all_servers));
        all.cameras = cameras;
        all.ioModules = modules;
        for (const BorvDevInfo &dev : posDevices) {
            all.posDevices.append(posOf(dev));
        }
        all.spareDevices = tasks;
        // Marks the entry as standing for all servers, as opposed to the entries below, which
        // carry a server id.
        all.subId = -1;
        sources.append(all);
    }
    for (const BorvServerInfo &server : d->controller->GetItemServers()) {
        const int crvId = server.GetCrvId();
        BorvSrcInfo source(server.GetName());
        // Server id 0 is the host itself, any other id a recording server.
        source.kind = crvId != 0 ? BorvSrcInfo::KIND_SERVER : BorvSrcInfo::KIND_HOST;
        source.id = crvId;
        // The lists were built once for all servers and are now shared out by server id. Each
        // device lands in the entry whose id equals its own crvId.
        for (const BorvDevInfo &dev : cameras) {
            if (dev.crvId == crvId) {
                source.cameras.append(dev);
            }
        }
        for (const BorvDevInfo &dev : modules) {
            if (dev.crvId == crvId) {
                source.ioModules.append(dev);
            }
        }
        for (const BorvDevInfo &dev : posDevices) {
            if (dev.crvId == crvId) {
                source.posDevices.append(posOf(dev));
            }
        }
        for (const BorvDevInfo &dev : tasks) {
            if (dev.crvId == crvId) {
                source.spareDevices.append(dev);
            }
        }
        sources.append(source);
    }
    d->filter->SetSourceData(sources);
    // Criteria chosen against the old sources may name devices that are gone, so the filter starts
    // afresh with the new ones.
    d->filter->Reset();
}

// ---- Loading -------------------------------------------------------------------------------------

void LiveviewAlertHistoryWidget::Load(bool mask, bool pageless)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    // Common path of first load, reload, filter change and scrolling. The parameters come from the
    // filter as it stands now, and only the limit is added here.
    Json::Value params = d->filter->GetFilterParams();
    // Timer and running poll are stopped first, so that an older update does not compete with this
    // request. SlotEventLoadDone starts the timer again.
    d->updateTimer->stop();
    d->controller->AbortUpdateEvent();
    const int rows = d->model->rowCount();
    // A limit above the row count means the last answer did not fill it, so there is room to ask
    // for one step beyond the rows. Taking a step of 50 as an example: 50 rows under a limit of 50
    // are reloaded with 50, or with 100 when scrolling asks for more, and 30 rows under a limit of
    // 50 are reloaded with 80.
    d->rowLimit = (d->rowLimit > rows || pageless) ? rows + kLoadStep : rows;
    params["limit"] = d->rowLimit;
    d->controller->Load(mask, params);
}

void LiveviewAlertHistoryWidget::SlotLoadUpdate()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    d->controller->LoadUpdate();
}

// Replaces the whole list with the records given, whether they come from a load or from Reset,
// which passes a null store and no records to clear it. Selection and scroll position are carried
// over so that a poll does not disturb the user.
void LiveviewAlertHistoryWidget::SlotEventLoadDone(const BorvWebApiStore *pStore, const RecordPtrList &Records)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    const int total = pStore ? pStore->GetTotalCount() : 0;
    // Read before the rows go, because removing them moves the scroll bar to the top.
    const int scroll = d->view->verticalScrollBar()->value();
    d->view->setUpdatesEnabled(false);
    d->model->removeRows(0, d->model->rowCount());
    for (int i = 0; i < Records.size(); ++i) {
        // The model takes ownership of the item, and removeRows above deletes the ones it held
        // before.
        d->model->setItem(i, 0, CreateItem(Records.at(i)->data));
    }
    d->view->setUpdatesEnabled(true);
    if (Records.isEmpty()) {
        // With no rows there may be no selection change to trigger the button update, so it is
        // called directly and switches the buttons to their state for an empty list.
        SlotUpdateSelectionButtonStatus();
    } else {
        // The matches are collected first and selected afterwards. If ids 5 and 8 were saved and
        // only 8 is still in the list, row 8 alone is selected again.
        QList<QModelIndex> keep;
        for (int row = 0; row < d->model->rowCount(); ++row) {
            const QModelIndex index = d->model->index(row, 0);
            if (d->savedSelection.contains(index.data(REC_ROLE_ID).toInt())) {
                keep.append(index);
            }
        }
        QItemSelectionModel *selection = d->view->selectionModel();
        if (!keep.isEmpty()) {
            selection->clearSelection();
            for (const QModelIndex &index : keep) {
                selection->select(index, QItemSelectionModel::Select);
            }
            // NoUpdate moves the current index without touching the selection just restored.
            // SlotPlay works from the current index, so it has to point at a kept row.
            selection->setCurrentIndex(keep.last(), QItemSelectionModel::NoUpdate);
        } else {
            // Nothing saved is left, so the first row becomes current and the list does not stay
            // without a selection.
            d->view->setCurrentIndex(d->model->index(0, 0));
        }
    }
    d->view->verticalScrollBar()->setValue(scroll);
    d->page->UpdatePageCount(total);
    d->page->ShowEmptyStyle(d->model->rowCount() == 0);
    UpdateDeleteAllText();
    // The total comes from the store and not from the row count, since the rows are cut off at the
    // limit.
    d->conditionBar->SetResultNumber(total);
    if (d->filteredLoadPending) {
        d->conditionBar->show();
        d->filter->SetConditionButtons(d->conditionBar);
        // A filter without conditions leaves the bar with no buttons, and an empty bar is not kept
        // on screen.
        if (d->conditionBar->IsEmpty()) {
            d->conditionBar->hide();
        }
        d->filteredLoadPending = false;
    }
    // A page out of sight does not poll; showing it starts the timer.
    if (isVisible()) {
        d->updateTimer->start();
    }
}

void LiveviewAlertHistoryWidget::Reset()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    // A load still under way is dropped first, or its answer could fill the list again after it
    // was cleared.
    d->controller->AbortLoad();
    d->filter->Reset();
    d->conditionBar->ClearConditionButtons();
    d->conditionBar->hide();
    SlotEventLoadDone(nullptr, RecordPtrList());
    // Clearing through SlotEventLoadDone has just turned on the empty style, since there are no
    // rows. A reset list has not been searched yet, so the notice is taken off again.
    d->page->ShowEmptyStyle(false);
    d->page->SetCurrentPage(0);
}

void LiveviewAlertHistoryWidget::SlotPageBtnClicked(PAGEBAR_BUTTON Button)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    if (Button != PAGEBAR_BTN_REFRESH) {
        return;
    }
    d->savedSelection.clear();
    // Emptying the model makes Load count zero rows, so a refresh goes back to a single step
    // however far the user had scrolled. The saved ids are dropped as well, so the old selection
    // does not return.
    d->model->removeRows(0, d->model->rowCount());
    d->rowLimit = kLoadStep;
    Load(true, false);
}

void LiveviewAlertHistoryWidget::SlotPagelessLoad()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    // No mask here, so the rows already loaded stay usable while more are fetched.
    Load(false, true);
}

void LiveviewAlertHistoryWidget::SlotFilteredLoad()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    d->filteredLoadPending = true;
    d->page->SetCurrentPage(0);
    Load(true, false);
}

void LiveviewAlertHistoryWidget::SlotClearCondition()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    // A clear that comes from the filter while the bar is hidden has nothing to undo and would
    // only cost a request. The bar's own close signal is let through in any case, even if the bar
    // is hidden by then.
    if (sender() != d->conditionBar && d->conditionBar->isHidden()) {
        return;
    }
    d->filter->Reset();
    d->conditionBar->hide();
    Load(true, false);
}

void LiveviewAlertHistoryWidget::SlotSaveCurrentSelection()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    d->savedSelection.clear();
    for (const QModelIndex &index : SelectedRows()) {
        d->savedSelection.insert(index.data(REC_ROLE_ID).toInt());
    }
}

void LiveviewAlertHistoryWidget::SlotMask()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    // isHidden looks at this widget alone, so the flag stays true while merely a parent is hidden.
    // isVisible would give false in that case.
    emit SigMask(!isHidden());
}

// ---- Rows ----------------------------------------------------------------------------------------

QStandardItem *LiveviewAlertHistoryWidget::CreateItem(const Json::Value &record)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    auto *item = new QStandardItem;
    SetItemData(item, record);
    return item;
}

void LiveviewAlertHistoryWidget::SetItemData(QStandardItem *item, const Json::Value &rec)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    if (!item) {
        return;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const int type = JsonIn(rec, "devType", 0);
    const int crvId = JsonIn(rec, "crvId", 0);
    const int camId = JsonIn(rec, "cameraId", 0);
    // A camera has one id on the host and another on its recording server, and the record gives
    // only one of them. The branches work out the other, and also which camera supplies the video:
    // the camera itself, or the paired camera named by the record for other kinds.
    int idOnHost = camId;
    int idOnRec = camId;
    int playCrvId = JsonIn(rec, "pairedCamCrvId", 0);
    int playCamId = JsonIn(rec, "pairedCamId", 0);
    int playCamIdOnRec = JsonIn(rec, "pairedCamIdOnRec", 0);
    if (type == kCamera && crvId != 0) {
        // The record comes from a recording server and carries that server's id. With crvId 3,
        // cameraId 7 and host id 42 the result is idOnHost 42, idOnRec 7 and playCamId 42. Without
        // a source list the host id becomes 0, which makes the row unplayable further down.
        idOnHost = sources ? sources->GetDevIdOnHost(crvId, camId, kCamera) : 0;
        playCrvId = crvId;
        playCamId = idOnHost;
        playCamIdOnRec = camId;
    } else if (type == kCamera) {
        // The reverse case: the id is already the host's, and the one on the recording side has to
        // be looked up.
        idOnRec = sources ? sources->GetDevIdOnRec(0, camId, kCamera) : 0;
        playCrvId = 0;
        playCamId = camId;
        playCamIdOnRec = idOnRec;
    } else if (type != kAnalytics) {
        // Analytics is left out because its cameraId is a task id, stored as such at the end;
        // there is no device id to translate.
        idOnRec = sources ? sources->GetDevIdOnRec(crvId, camId, type) : 0;
    }

    QString camName = TextOf(rec, "camera_name");
    const BorvDevInfo playCam = sources ? sources->GetCamInfo(playCrvId, playCamId, 0, 0) : BorvDevInfo();
    // A camera alert shows the name in the record, other kinds show the name of the paired camera.
    // The copy is made before ports are put in front of camName, so this one stays plain.
    const QString displayName = type == kCamera ? camName : playCam.name;
    bool hasAudio = !TextOf(rec, "audio_format").isEmpty();
    // A viewer also needs the audio bit of the camera's privilege: a mask of 12 contains 8 and
    // keeps the audio, a mask of 7 does not. Without a source list the right cannot be checked and
    // the audio is withheld.
    if (hasAudio && PrivUtils::IsViewer()) {
        hasAudio = sources && (sources->GetCamInfo(-1, playCamId, 0, 0).privilege & kCamPrivAudio) != 0;
    }
    // Only camera alerts have a size to show, so the other kinds get a format without the second
    // placeholder. The placeholders are left in the stored text.
    const QString sizeFormat =
        type == kCamera ? QStringLiteral("%1 (%2 ") + StrTable::LoadStr(StrTable::vtry_common_size_mb) + QLatin1Char(')')
                        : QStringLiteral("%1");
    const QString flags = TextOf(rec, "event_type");
    // Named as the alert panel names the same alert (an analytics task's alert by its analytics
    // type, not by the generic event text).
    const QStringList names = GetAlertRecordTexts(rec, idOnHost);

    const QByteArray jpeg = QByteArray::fromBase64(TextOf(rec, "snapshot_medium").toLatin1());
    QImage snapshot;
    // The decoder is held to a pixel limit and to JPEG. An image that is still null afterwards
    // means the snapshot was missing or unreadable.
    BoundedImage::Decode(jpeg, BoundedImage::kDefaultMaxPixels, snapshot, "jpeg");
    // Playing needs both a snapshot and a known camera. The play button, SlotPlay and the download
    // button all go by this flag.
    const bool playable = !snapshot.isNull() && playCamId > 0;
    if (playable) {
        item->setData(QPixmap::fromImage(snapshot), Qt::DecorationRole);
    }

    // When a digital input is the one alert in the record, the ports that fired are put before the
    // camera name. With several alerts it would not be clear which of them the ports belong to.
    if (names.size() == 1 && TextBitwiseUtil::IsFlag(flags, kDigitalInputEvent)) {
        const int mask = JsonIn(rec, "port_idx", 0);
        QStringList ports;
        for (const IOPortDevInfo &port : playCam.ioPorts) {
            // port_idx is a bit mask: a value of 5 has bits 0 and 2 set, so ports named Door and
            // Gate at these positions turn Yard into Door,Gate(Yard). The range test comes before
            // the shift because shifting by a negative or too large count is undefined.
            if (port.ioType == kDigitalInputIoType && port.idx >= 0 && port.idx <= kMaxPortBit &&
                (mask >> port.idx & 1)) {
                ports << port.name;
            }
        }
        if (!ports.isEmpty()) {
            camName = ports.join(QLatin1Char(',')) + QLatin1Char('(') + camName + QLatin1Char(')');
        }
    }
    FisheyeParameter fisheye;
    const Json::Value &fisheyeJson = VTRYJson::MemberOrNull(rec, "fisheyeParam");
    // Without a fisheye object the default parameters are stored, so readers of the role find a
    // valid value either way.
    if (fisheyeJson.isObject()) {
        ParseFisheyeParam(fisheye, fisheyeJson);
    }
    const int startTime = JsonIn(rec, "startTime", 0);
    const int stopTime = JsonIn(rec, "stopTime", 0);
    const double size = JsonIn(rec, "eventSize", 0.0);
    const QString prefix = VTRYJson::MemberOrNull(rec, "filePrefix").isString() ? TextOf(rec, "filePrefix") : displayName;

    item->setData(JsonIn(rec, "id", 0), REC_ROLE_ID);
    item->setData(type, REC_ROLE_SRC_KIND);
    item->setData(crvId, REC_ROLE_CRV_ID);
    item->setData(idOnHost, REC_ROLE_CAM_ID);
    item->setData(idOnRec, REC_ROLE_CAM_ID_ON_REC);
    item->setData(crvId, REC_ROLE_PLAY_CRV_ID);
    item->setData(playCamId, REC_ROLE_PLAY_CAM_ID);
    item->setData(playCamIdOnRec, REC_ROLE_PLAY_CAM_ID_ON_REC);
    item->setData(JsonIn(rec, "mountId", 0), REC_ROLE_MOUNT_ID);
    item->setData(QVariant::fromValue(fisheye), REC_ROLE_FISHEYE_PARAM);
    item->setData(JsonIn(rec, "mount_type", 0), REC_ROLE_MOUNT_TYPE);
    item->setData(camName, REC_ROLE_CAM_NAME);
    item->setData(displayName, REC_ROLE_DISP_CAM_NAME);
    item->setData(TextOf(rec, "folder"), REC_ROLE_FOLDER);
    item->setData(TextOf(rec, "name"), REC_ROLE_FILE_NAME);
    item->setData(startTime, REC_ROLE_START_TIME);
    item->setData(stopTime, REC_ROLE_STOP_TIME);
    item->setData(JsonIn(rec, "frameCount", 0), REC_ROLE_FRAME_COUNT);
    item->setData(static_cast<int>(MapVideoType(static_cast<VIDEO_TYPE>(JsonIn(rec, "video_type", 0)))),
                  REC_ROLE_VIDEO_TYPE);
    // The test rejects NaN, infinity and huge values before they reach the view: 12.6 is stored as
    // 13, while NaN becomes 0.
    item->setData(std::isfinite(size) && std::fabs(size) < kMaxEventSize ? static_cast<float>(std::round(size))
                                                                          : 0.0f,
                  REC_ROLE_SIZE);
    item->setData(JsonIn(rec, "resoW", 0), REC_ROLE_RESO_W);
    item->setData(JsonIn(rec, "resoH", 0), REC_ROLE_RESO_H);
    item->setData(hasAudio, REC_ROLE_HAS_AUDIO);
    item->setData(JsonIn(rec, "archived", false), REC_ROLE_LOCKED);
    item->setData(JsonIn(rec, "recording", false), REC_ROLE_RECORDING);
    item->setData(JsonIn(rec, "closing", false), REC_ROLE_CLOSING);
    item->setData(JsonIn(rec, "blFileDel", false), REC_ROLE_MARK_AS_DEL);
    item->setData(playable, REC_ROLE_PLAYABLE);
    item->setData(GetFormatedDateTime(startTime, false, true, true, false), REC_ROLE_START_TEXT);
    // The difference is taken in 64 bits, since two int times far apart can overflow an int, and
    // is then clamped. From 100 to 160 gives 60 seconds; a difference of 4000000000 is cut to
    // INT_MAX.
    item->setData(SecToDurationStr(int(qBound<qint64>(INT_MIN, qint64(stopTime) - startTime, INT_MAX))), REC_ROLE_DURATION_TEXT);
    item->setData(sizeFormat, REC_ROLE_TITLE_RIGHT_FORMAT);
    // This role carries the names of the alerts here, joined with commas.
    item->setData(names.join(QStringLiteral(", ")), REC_ROLE_SERVER_NAME);
    item->setData(QStringLiteral("%1"), REC_ROLE_DESC_RIGHT_FORMAT);
    item->setData(JsonIn(rec, "blViewed", false), REC_ROLE_VIEWED);
    item->setData(flags, 297);
    item->setData(1, REC_ROLE_EVENT_TYPE);
    item->setData(prefix, REC_ROLE_DOWNLOAD_NAME);
    if (type == kAnalytics) {
        item->setData(camId, REC_ROLE_IVA_TASK_ID);
    }
}

// ---- Buttons -------------------------------------------------------------------------------------

QList<QModelIndex> LiveviewAlertHistoryWidget::SelectedRows() const
{
    using namespace LiveviewAlertHistoryWidgetFile;
    QList<QModelIndex> rows = d->view->selectionModel()->selectedRows(0);
    // selectedRows follows the order in which rows were selected. Sorting gives the controller the
    // order on screen, whichever way the user clicked.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    return rows;
}

// Works from its arguments alone and touches no widget. With ten rows, three selected, one of them
// locked and none recording, a user with all rights can delete, lock and unlock; with all three
// locked only unlocking is left of these.
LiveviewAlertHistoryWidget::ButtonStates LiveviewAlertHistoryWidget::ComputeButtonStates(
    const QList<QModelIndex> &selected, int rowCount, bool canPlay, bool canDownload, bool canLock, bool canDelete)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    ButtonStates s;
    // No rows: the states go back as they were constructed.
    if (rowCount == 0) {
        return s;
    }
    int locked = 0;
    int recording = 0;
    bool allPlayable = true;
    bool device = false;
    for (const QModelIndex &index : selected) {
        locked += index.data(REC_ROLE_LOCKED).toBool() ? 1 : 0;
        recording += index.data(REC_ROLE_RECORDING).toBool() ? 1 : 0;
        allPlayable = allPlayable && index.data(REC_ROLE_PLAYABLE).toBool();
        const int type = index.data(REC_ROLE_SRC_KIND).toInt();
        device = device || type == kIoModule || type == kPos;
    }
    const int count = selected.size();
    // allPlayable starts out true and stays so for an empty selection, so the count has to be
    // tested as well.
    s.play = count > 0 && allPlayable && canPlay;
    // One row at a time, and not for I/O modules or POS devices.
    s.download = count == 1 && allPlayable && !device && canDownload;
    // Only selected rows are counted as recording, so the two numbers are equal only if every row
    // is selected and all are still recording. The menu holds the entry to delete all, so it does
    // not depend on a selection.
    s.deleteMenu = canDelete && recording != rowCount;
    // Lock and unlock are offered only if no selected row is still recording.
    if (count > 0 && recording == 0) {
        s.deleteSelected = canDelete && locked != count;
        s.lock = canLock && locked != count;
        s.unlock = canLock && locked > 0;
    } else if (count > 0) {
        s.deleteSelected = canDelete;
    }
    s.lockMenu = s.lock || s.unlock;
    return s;
}

void LiveviewAlertHistoryWidget::SlotUpdateSelectionButtonStatus()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    // Privileges are asked for on each call, so a changed right takes effect at the next selection
    // change, load or show.
    const ButtonStates s =
        ComputeButtonStates(SelectedRows(), d->model->rowCount(), PrivUtils::IsOperAllow(kOperPlay),
                            PrivUtils::IsOperAllow(kOperDownload), PrivUtils::IsOperAllow(kOperLock),
                            PrivUtils::IsOperAllow(kOperDelete));
    d->playBtn->setEnabled(s.play);
    d->downloadBtn->setEnabled(s.download);
    d->deleteMenu->setEnabled(s.deleteMenu);
    d->deleteSelected->setEnabled(s.deleteSelected);
    d->lockBtn->setEnabled(s.lock);
    d->unlockBtn->setEnabled(s.unlock);
    d->lockMenu->setEnabled(s.lockMenu);
}

// ---- Actions -------------------------------------------------------------------------------------

void LiveviewAlertHistoryWidget::SlotPlay()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    const QModelIndex index = d->view->currentIndex();
    // Also covers the case of no current row: an invalid index yields an empty value, which reads
    // as false.
    if (!index.data(REC_ROLE_PLAYABLE).toBool()) {
        return;
    }
    if (!PrivUtils::IsOperAllow(kOperPlay)) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_privilege_no_permission_play_video),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // The recording is marked as deleted although its row is still listed, so the user gets a
    // message in place of a player.
    if (index.data(REC_ROLE_MARK_AS_DEL).toBool()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::axis_access_controller_no_event),
                                  ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        return;
    }
    const int type = index.data(REC_ROLE_SRC_KIND).toInt();
    // Cameras and analytics open in the player with the whole selection model. For the other kinds
    // a paired camera is launched by server, camera and time span, taken from the current row.
    if (type == kCamera || type == kAnalytics) {
        RecordingPlayerWidget::OpenPlayerWin(GetBaseWindow(this), this, d->view->selectionModel(), false, false,
                                             QString());
        return;
    }
    auto *launcher = new PairedCamRecLauncher(0, this);
    launcher->Launch(this, index.data(REC_ROLE_CRV_ID).toInt(), index.data(REC_ROLE_PLAY_CAM_ID).toInt(),
                     index.data(REC_ROLE_START_TIME).toInt(), index.data(REC_ROLE_STOP_TIME).toInt(), QString());
}

void LiveviewAlertHistoryWidget::SlotDownload()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    if (!PrivUtils::IsOperAllow(kOperDownload)) {
        return;
    }
    if (d->view->currentIndex().data(REC_ROLE_MARK_AS_DEL).toBool()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::axis_access_controller_no_event),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    d->controller->Download(SelectedRows());
}

void LiveviewAlertHistoryWidget::SlotConfirmDeleteSelected()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    if (!PrivUtils::IsOperAllow(kOperDelete)) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::liveview_alert_history_del_warning), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    // The answer arrives later through the signal. The selection is read only when Yes is clicked,
    // because a poll may rebuild the rows while the question is open and indexes taken earlier
    // would no longer be valid.
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, [this] { d->controller->Delete(SelectedRows(), true); });
    }
}

void LiveviewAlertHistoryWidget::SlotConfirmDeleteAll()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    if (!PrivUtils::IsOperAllow(kOperDelete)) {
        return;
    }
    // Under an applied filter only the matching alerts go, and the question says so.
    const bool filtered = d->filter->IsApply();
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this,
        StrTable::LoadStr(filtered ? StrTable::liveview_alert_history_del_filtered_warning
                                   : StrTable::liveview_alert_history_del_all_warning),
        ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        // The filter parameters go along without the limit that Load adds, so the request is
        // described by the filter and not by the rows on screen.
        connect(box, &BorvMsgWidget::SigYesClicked, this,
                [this] { d->controller->DeleteAll(d->filter->GetFilterParams()); });
    }
}

// Locking and unlocking share one privilege and one controller call; the second argument tells
// them apart.
void LiveviewAlertHistoryWidget::SlotLock()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    if (PrivUtils::IsOperAllow(kOperLock)) {
        d->controller->Lock(SelectedRows(), true, true);
    }
}

void LiveviewAlertHistoryWidget::SlotUnlock()
{
    using namespace LiveviewAlertHistoryWidgetFile;
    if (PrivUtils::IsOperAllow(kOperLock)) {
        d->controller->Lock(SelectedRows(), false, true);
    }
}

// ---- Push reactions ------------------------------------------------------------------------------

void LiveviewAlertHistoryWidget::ReloadOnMatch(int devType, const QSet<int> &ids)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    // One match is enough, since a single load refreshes all rows, hence the return. The ids are
    // compared with REC_ROLE_CAM_ID, which for cameras holds the id on the host. An empty set
    // matches nothing and causes no request.
    for (int row = 0; row < d->model->rowCount(); ++row) {
        const QModelIndex index = d->model->index(row, 0);
        if (index.data(REC_ROLE_SRC_KIND).toInt() == devType && ids.contains(index.data(REC_ROLE_CAM_ID).toInt())) {
            Load(false, false);
            return;
        }
    }
}

void LiveviewAlertHistoryWidget::SlotCameraChanged(const QString &camIds)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    QSet<int> ids;
    // Parts that are not numbers are left out: 3, 7,x gives the ids 3 and 7.
    for (const QString &part : camIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok) {
            ids.insert(id);
        }
    }
    ReloadOnMatch(kCamera, ids);
}

void LiveviewAlertHistoryWidget::SlotIOModuleChanged(int ioModuleId)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    ReloadOnMatch(kIoModule, {ioModuleId});
}

void LiveviewAlertHistoryWidget::SlotPosChanged(const Json::Value &posStatus)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    // Also ends the call when the message has no POSStatus, since the caller then passes a null
    // value.
    if (!posStatus.isArray()) {
        return;
    }
    QSet<int> ids;
    for (const Json::Value &pos : posStatus) {
        // An entry without an id must be skipped; the default of 0 would otherwise count as a real
        // id.
        if (HasJsonMember(pos, "id")) {
            ids.insert(JsonIn(pos, "id", 0));
        }
    }
    ReloadOnMatch(kPos, ids);
}

void LiveviewAlertHistoryWidget::SlotWebsocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    if (CmdType == WS_CMD_POS_UPDATE) {
        SlotPosChanged(VTRYJson::MemberOrNull(jsonData, "POSStatus"));
    }
}

void LiveviewAlertHistoryWidget::SlotAlertRecViewed(int CrvId, int RecId)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    for (int row = 0; row < d->model->rowCount(); ++row) {
        QStandardItem *item = d->model->item(row, 0);
        // Both parts must match, so a record with the same id on another server keeps its own
        // state. The row is changed in place, and the model tells the view to repaint it without a
        // request.
        if (item->data(REC_ROLE_ID).toInt() == RecId && item->data(REC_ROLE_CRV_ID).toInt() == CrvId) {
            item->setData(true, REC_ROLE_VIEWED);
            return;
        }
    }
}

// ---- Show and hide -------------------------------------------------------------------------------

void LiveviewAlertHistoryWidget::showEvent(QShowEvent *event)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    QWidget::showEvent(event);
    // Rights may have changed while the widget was hidden, so the buttons are brought up to date
    // before it is used.
    SlotUpdateSelectionButtonStatus();
    // Starts the wait for the next poll, it does not load at once.
    d->updateTimer->start();
}

void LiveviewAlertHistoryWidget::hideEvent(QHideEvent *event)
{
    using namespace LiveviewAlertHistoryWidgetFile;
    // The timer goes first so that no new poll can start, then the one that may be running is
    // aborted.
    d->updateTimer->stop();
    d->controller->AbortUpdateEvent();
    QWidget::hideEvent(event);
}

// ---- Access --------------------------------------------------------------------------------------

AlertController *LiveviewAlertHistoryWidget::GetController() const { return d->controller; }
LiveviewAlertHistoryFilter *LiveviewAlertHistoryWidget::GetFilter() const { return d->filter; }
BorvConditionBar *LiveviewAlertHistoryWidget::GetConditionBar() const { return d->conditionBar; }
QStandardItemModel *LiveviewAlertHistoryWidget::GetModel() const { return d->model; }
BorvMultiSelectListView *LiveviewAlertHistoryWidget::GetView() const { return d->view; }
QTimer *LiveviewAlertHistoryWidget::GetUpdateTimer() const { return d->updateTimer; }
int LiveviewAlertHistoryWidget::GetRowLimit() const { return d->rowLimit; }
// Refers to the live set, which changes with the next press or refresh; copy it to keep a state.
const QSet<int> &LiveviewAlertHistoryWidget::GetSavedSelection() const { return d->savedSelection; }

QAbstractButton *LiveviewAlertHistoryWidget::GetButton(const QString &name) const
{
    using namespace LiveviewAlertHistoryWidgetFile;
    const QMap<QString, QAbstractButton *> buttons{
        {QStringLiteral("play"), d->playBtn},         {QStringLiteral("download"), d->downloadBtn},
        {QStringLiteral("deleteMenu"), d->deleteMenu}, {QStringLiteral("deleteSelected"), d->deleteSelected},
        {QStringLiteral("deleteAll"), d->deleteAll},   {QStringLiteral("lockMenu"), d->lockMenu},
        {QStringLiteral("lock"), d->lockBtn},          {QStringLiteral("unlock"), d->unlockBtn},
        {QStringLiteral("filter"), d->filterBtn}};
    // A name that is not in the map gives a null pointer.
    return buttons.value(name);
}
