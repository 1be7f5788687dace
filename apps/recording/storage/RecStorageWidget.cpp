/*
 * Runs the storage tab: a button bar, a filterable list of recording folders and the windows
 * opened from it. The interface is built on the first show, then the controller loads; its signals
 * lead to SlotReloadDone, which replaces the model rows while keeping expansion and selection by
 * share id. The view works on the filter proxy, so its indexes belong to the proxy and not to
 * m_model. A change of selection leads to SlotUpdateBtnStatus, whose rules serve the bar, the
 * context menu and TriggerAction alike.
 */
#include "apps/recording/storage/RecStorageWidget.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/recording/storage/RecMountStorageWizard.h"
#include "apps/recording/storage/RecStorageAddWizard.h"
#include "apps/recording/storage/RecStorageDeleteMsgBox.h"
#include "apps/recording/storage/RecStorageEditor.h"
#include "apps/recording/storage/RecStorageEncMntWin.h"
#include "apps/recording/storage/RecStorageExportKeyWin.h"
#include "apps/recording/storage/RecStorageListDelegate.h"
#include "apps/recording/storage/RecStorageRoles.h"
#include "apps/recording/storage/RecViewCamWin.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvListView.h"
#include "widget/label/ListCutNote.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace RecStorageWidgetFile {

bool IsFailoverServer()
{
    const CMSInfo *cms = CMSInfo::GetInstance();
    return cms && cms->IsCmsFailoverServer();
}

QString ServerModel(int crvId)
{
    const BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers)
        return QString();
    BorvServerInfo info;
    // Zero is success. An unknown server gives an empty model, which DecideButtons treats like any
    // model other than the one it excludes from editing.
    return servers->GetServerInfo(crvId, info, true) == 0 ? info.GetModel() : QString();
}

}  // namespace RecStorageWidgetFile

// Works from its arguments alone, without touching widgets. The previous rules matter for mount,
// unmount and exportKey: these change only when exactly one encrypted folder that is not migrating
// is selected, and otherwise keep their old values. The encryption flag says whether those values
// count at the moment.
RecStorageWidget::ButtonRules RecStorageWidget::DecideButtons(bool failover, int selected,
                                                              const FolderSetting &folder,
                                                              const QString &serverModel,
                                                              ButtonRules previous)
{
    ButtonRules rules = previous;
    rules.add = !failover;
    // A single migrating folder is treated like no selection or several: the rules that need one
    // usable folder are off.
    const bool one = selected == 1 && !folder.blMigrating;
    rules.del = !failover && one;
    rules.edit = !failover && one && folder.mountType == 0 && serverModel != QLatin1String("Quillet");
    // Only a remote folder that is not connected has something to reconnect.
    rules.reconnect = !failover && one && folder.mountType != 0 && folder.mountStatus != 0;
    rules.encryption = !failover && one && (folder.encType == 1 || folder.encType == 2);
    // On a failover server this is true whatever is selected. It governs the context menu entry
    // for the camera list, and SlotListCam looks for a selected folder itself.
    rules.oneFolder = failover || one;
    if (one && folder.encType == 1) {
        rules.mount = true;
        rules.unmount = rules.exportKey = false;
    } else if (one && folder.encType == 2) {
        rules.mount = false;
        rules.unmount = rules.exportKey = true;
    }
    return rules;
}

// The count appears only in the camera and archive texts; the other usages name an application. An
// empty result means there is no text for the usage, and SlotCheckDeletableBack then stops.
QString RecStorageWidget::UsageText(FOLDER_USAGE usage, int count)
{
    const QString number = QString::number(count);
    auto app = [](const QString &name) {
        return StrTable::LoadStr(StrTable::rec_storage_used_by_app).replace(QLatin1String("{0}"), name);
    };
    switch (usage) {
        case FOLDER_USAGE_CAMERA:
            return StrTable::LoadStr(StrTable::rec_storage_used_by_cameras)
                .replace(QLatin1String("{0}"), number);
        case FOLDER_USAGE_ARCHIVE:
            return StrTable::LoadStr(StrTable::rec_storage_used_by_archive)
                .replace(QLatin1String("{0}"), number);
        case FOLDER_USAGE_SNAPSHOT:
            return app(StrTable::LoadStr(StrTable::vtry_common_common_snapshot));
        case FOLDER_USAGE_TRANSACTIONS:
            return app(StrTable::LoadStr(StrTable::transactions_transactions));
        case FOLDER_USAGE_ANALYTICS_ARCHIVE:
            return app(QStringLiteral("Neuravue"));
        default:
            return QString();
    }
}

// Copies the folder into roles, so that painting, filtering and selecting need no call to the
// controller. The expanded flag is state of the row, not of the folder, and comes from the caller.
// The caller owns the item until a model takes it.
QStandardItem *RecStorageWidget::MakeItem(const FolderSetting &folder, bool expanded)
{
    auto *item = new QStandardItem;
    item->setData(folder.shareId, STORAGE_ROLE_SHARE_ID);
    item->setData(folder.shareIdOnRec, STORAGE_ROLE_SHARE_ID_ON_REC);
    item->setData(folder.shareName, STORAGE_ROLE_SHARE_NAME);
    item->setData(folder.sharePath, STORAGE_ROLE_SHARE_PATH);
    item->setData(folder.shareVolume, STORAGE_ROLE_SHARE_VOLUME);
    item->setData(folder.crvId, STORAGE_ROLE_CRV_ID);
    item->setData(folder.volumeFormat, STORAGE_ROLE_VOLUME_FORMAT);
    item->setData(folder.quota, STORAGE_ROLE_QUOTA);
    item->setData(folder.mountType, STORAGE_ROLE_MOUNT_TYPE);
    item->setData(folder.mountSource, STORAGE_ROLE_MOUNT_SOURCE);
    item->setData(folder.blAutoMount, STORAGE_ROLE_AUTO_MOUNT);
    item->setData(expanded, STORAGE_ROLE_EXPANDED);
    item->setData(folder.mountStatus, STORAGE_ROLE_MOUNT_STATUS);
    item->setData(folder.encType, STORAGE_ROLE_ENC_TYPE);
    item->setData(folder.blMigrating, STORAGE_ROLE_MIGRATING);
    item->setData(folder.camCnt, STORAGE_ROLE_CAM_CNT);
    item->setData(folder.serverName, STORAGE_ROLE_SERVER_NAME);
    item->setEditable(false);
    return item;
}

RecStorageWidget::RecStorageWidget(QWidget *parent) : QWidget(parent)
{
    m_controller = new RecStorageController(this);
}

RecStorageWidget::~RecStorageWidget()
{
    // Zero means no request is pending. A pending one is aborted because its callback is bound to
    // this widget.
    if (m_detailReqId > 0)
        AbortReq(m_detailReqId);
}

QString RecStorageWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_EVENT, QStringLiteral("recording_storage"));
}

void RecStorageWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_built)
        return;
    m_built = true;
    // The order of these four steps matters: the texts need the widgets, the connections need the
    // widgets and the selection model, and the load comes last so that its signals find their
    // slots. Later shows neither rebuild nor reload.
    InitUi();
    RetranslateUi();
    RegSignal();
    m_controller->SlotLoad();
}

void RecStorageWidget::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new BorvButtonBar(this);
    m_addMenu = new BorvMenuButton(m_bar);
    m_addStorage = new QPushButton;
    m_mountRemote = new QPushButton;
    m_addMenu->UpdateBtnList({m_addStorage, m_mountRemote});
    m_delete = new BorvButton(m_bar);
    m_edit = new BorvButton(m_bar);
    m_reconnect = new BorvButton(m_bar);
    m_encMenu = new BorvMenuButton(m_bar);
    m_encMount = new QPushButton;
    m_encUnmount = new QPushButton;
    m_exportKey = new QPushButton;
    m_encMenu->UpdateBtnList({m_encMount, m_encUnmount, m_exportKey});
    for (QWidget *button :
         std::initializer_list<QWidget *>{m_addMenu, m_delete, m_edit, m_reconnect, m_encMenu})
        m_bar->AddButton(button);
    m_filter = new BorvFilterTextBar(m_bar, false, VTYPE_NONE);
    m_filter->setFixedWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::FILTER_PANEL_WIDTH));
    m_bar->AddRightButton(m_filter);
    layout->addWidget(m_bar);
    m_cutNote = new ListCutNote(this);
    layout->addWidget(m_cutNote);

    m_model = new QStandardItemModel(0, 1, this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    // Filtering compares the share path, not the name shown in the title.
    m_proxy->setFilterRole(STORAGE_ROLE_SHARE_PATH);
    m_inner = new QStackedWidget(this);
    m_view = new BorvListView(m_inner);
    m_view->setModel(m_proxy);
    m_delegate = new RecStorageListDelegate(m_view);
    m_view->SetItemDelegate(m_delegate);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_noMatchHint = new BorvHintPanel(m_inner);
    m_noMatchHint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_inner->addWidget(m_view);
    m_inner->addWidget(m_noMatchHint);
    m_emptyHint = new BorvHintPanel(this);
    m_emptyHint->SetIcon(ICON_TYPE_EXCLAMATION);
    // The outer stack shows the empty hint at index 0 or the inner stack at index 1; the inner one
    // switches between list and no-match hint. SlotReloadDone and ShownPage rely on these indexes,
    // so the order of adding counts. It starts at 1, so the empty hint does not appear before a
    // load has answered.
    m_outer = new QStackedLayout;
    m_outer->addWidget(m_emptyHint);
    m_outer->addWidget(m_inner);
    m_outer->setCurrentIndex(1);
    layout->addLayout(m_outer, 1);
    m_pageBar = new BorvCategoryPageBar(this);
    m_pageBar->SetLeftPartVisible(false);
    layout->addWidget(m_pageBar);
    layout->addSpacing(
        GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::STORAGE_PADDING_BOTTOM));
    InitContextMenu();
    // No selection change has happened yet, so the buttons are put into their starting state by
    // hand.
    SlotUpdateBtnStatus();
}

void RecStorageWidget::InitContextMenu()
{
    auto *menu = new BorvContextMenu(m_view);
    menu->AddAction(StrTable::vtry_common_common_edit, SLOT(SlotEdit()), m_edit, this);
    menu->AddAction(StrTable::vtry_common_common_delete, SLOT(SlotDeletePrompt()), m_delete, this);
    // This entry has no button on the bar, so a lambda supplies its state. It reads the member
    // when it is called, not a copy made while the menu is built.
    menu->AddAction(StrTable::event_view_cameras, SLOT(SlotListCam()),
                    std::function<bool()>([this] { return m_oneFolder; }), this);
    menu->AddAction(StrTable::share_folder_reconnect, SLOT(SlotReconnect()), m_reconnect, this);
    auto *encryption = new BorvContextMenu(m_view);
    encryption->AddAction(StrTable::event_achieving_event_mount, SLOT(SlotEncMnt()),
                          std::function<bool()>([this] { return m_encMount->isEnabled(); }), this);
    encryption->AddAction(StrTable::share_folder_unmount, SLOT(SlotEncUnMnt()),
                          std::function<bool()>([this] { return m_encUnmount->isEnabled(); }), this);
    encryption->AddAction(StrTable::share_folder_export_key, SLOT(SlotExportKey()),
                          std::function<bool()>([this] { return m_exportKey->isEnabled(); }), this);
    menu->AddMenuAction(StrTable::rec_storage_encryption, m_encMenu, encryption);
    m_view->SetContextMenu(menu);
}

BorvContextMenu *RecStorageWidget::GetContextMenu() const
{
    return m_view ? m_view->GetContextMenu() : nullptr;
}

void RecStorageWidget::RetranslateUi()
{
    m_addMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_addStorage->setText(StrTable::LoadStr(StrTable::rec_storage_add_storage));
    m_mountRemote->setText(StrTable::LoadStr(StrTable::rec_storage_mount_remote));
    m_delete->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_edit->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_reconnect->setText(StrTable::LoadStr(StrTable::share_folder_reconnect));
    m_encMenu->setText(StrTable::LoadStr(StrTable::rec_storage_encryption));
    m_encMount->setText(StrTable::LoadStr(StrTable::event_achieving_event_mount));
    m_encUnmount->setText(StrTable::LoadStr(StrTable::share_folder_unmount));
    m_exportKey->setText(StrTable::LoadStr(StrTable::share_folder_export_key));
    m_emptyHint->SetText(StrTable::LoadStr(StrTable::rec_storage_add_hint));
    m_noMatchHint->SetText(StrTable::LoadStr(StrTable::smartsearch_no_item_list));
}

void RecStorageWidget::RegSignal()
{
    connect(m_delete, &QAbstractButton::clicked, this, &RecStorageWidget::SlotDeletePrompt);
    connect(m_addStorage, &QAbstractButton::clicked, this, &RecStorageWidget::SlotAdd);
    connect(m_mountRemote, &QAbstractButton::clicked, this, &RecStorageWidget::SlotMountStorage);
    connect(m_edit, &QAbstractButton::clicked, this, &RecStorageWidget::SlotEdit);
    connect(m_reconnect, &QAbstractButton::clicked, this, &RecStorageWidget::SlotReconnect);
    connect(m_encMount, &QAbstractButton::clicked, this, &RecStorageWidget::SlotEncMnt);
    connect(m_encUnmount, &QAbstractButton::clicked, this, &RecStorageWidget::SlotEncUnMnt);
    connect(m_exportKey, &QAbstractButton::clicked, this, &RecStorageWidget::SlotExportKey);
    connect(m_filter, &QLineEdit::textChanged, this, &RecStorageWidget::SlotUpdateFilter);
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, m_controller,
            &RecStorageController::SlotLoad);
    connect(m_controller, &RecStorageController::SigLoadStarted, this, &RecStorageWidget::SlotLoading);
    connect(m_controller, &RecStorageController::SigLoadDone, this, &RecStorageWidget::SlotReloadDone);
    connect(m_controller, &RecStorageController::SigFolderUsage, this,
            &RecStorageWidget::SlotCheckDeletableBack);
    // Decrypting changes the state of the folder, so the list is loaded again, from the controller
    // straight back to the controller.
    connect(m_controller, &RecStorageController::SigDecryptDone, m_controller,
            &RecStorageController::SlotLoad);
    m_view->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    // The selection model came with the setModel call in InitUi; another setModel on the view
    // would install a new one and leave this connection behind.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecStorageWidget::SlotUpdateBtnStatus);
    // A double click calls SlotEdit without passing the button, so that slot has to check the
    // button's state itself.
    m_view->SetDblClickBehavior(SLOT(SlotEdit()), this);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_view, &BorvListView::SlotCursorStyle);
    connect(m_delegate, &RecStorageListDelegate::SigCamCntClicked, this, &RecStorageWidget::SlotListCam);
}

// 0 is the empty hint, also returned before the interface exists; 1 is the list and 2 the no-match
// hint.
int RecStorageWidget::ShownPage() const
{
    if (!m_outer || m_outer->currentIndex() == 0)
        return 0;
    return m_inner->currentWidget() == m_view ? 1 : 2;
}

void RecStorageWidget::SlotLoading()
{
    // Lifted by the unmask at the end of SlotReloadDone.
    emit SigMaskAll(true);
}

void RecStorageWidget::SlotReloadDone()
{
    if (!m_built)
        return;
    const QList<FolderSetting> &folders = m_controller->GetFolderList();
    m_cutNote->Show(m_controller->GetListCut(), folders.size());
    // Expansion is stored in the rows about to be removed, so the ids are collected first. A
    // folder that is gone drops out, and a new one starts collapsed.
    QSet<int> expanded;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *item = m_model->item(row);
        if (item->data(STORAGE_ROLE_EXPANDED).toBool())
            expanded.insert(item->data(STORAGE_ROLE_SHARE_ID).toInt());
    }
    // Selection is saved by share id, not by row, since the new list may hold other rows or
    // another order. It has to happen before removeRows clears it.
    m_view->BackupSelection(STORAGE_ROLE_SHARE_ID);
    // Rows are appended in one batch: a reset rather than one insertion per row.
    QList<QStandardItem *> items;
    items.reserve(folders.size());
    for (const FolderSetting &folder : folders)
        items.append(MakeItem(folder, expanded.contains(folder.shareId)));
    m_model->removeRows(0, m_model->rowCount());
    if (!items.isEmpty())
        m_model->invisibleRootItem()->appendRows(items);
    m_view->RestoreSelection();
    // Needed even if the same folder is selected again, because its encryption, mount or migration
    // state may have changed with the load.
    SlotUpdateBtnStatus();
    // A refused load's note says why no folder shows: the invitation to add storage does not
    // stand beside it, nor the filter's no-match hint.
    m_refusedShown = m_controller->GetListCut().GetState() == ListReplyCut::Refused;
    m_outer->setCurrentIndex(folders.isEmpty() && !m_refusedShown ? 0 : 1);
    CheckFilter();
    emit SigUnmaskAll();
}

void RecStorageWidget::SlotUpdateFilter(const QString &text)
{
    // A fixed string, so characters such as . or * in the text are matched literally.
    m_proxy->setFilterFixedString(text);
    CheckFilter();
}

// Works on the rows left by the filter: with 12 folders and 3 matches the list shows and the page
// bar gets 3. With no match the hint replaces the list, unless the load was refused.
void RecStorageWidget::CheckFilter()
{
    m_inner->setCurrentWidget(m_proxy->rowCount() > 0 || m_refusedShown ? static_cast<QWidget *>(m_view)
                                                                          : m_noMatchHint);
    m_pageBar->UpdatePageCount(m_proxy->rowCount());
}

void RecStorageWidget::SlotToggleExpList(QModelIndex index)
{
    if (!index.isValid())
        return;
    // Written through the proxy into the source model, where SlotReloadDone finds it at the next
    // load.
    m_proxy->setData(index, !index.data(STORAGE_ROLE_EXPANDED).toBool(), STORAGE_ROLE_EXPANDED);
    m_view->UpdateExpList();
}

// -1 stands for no selection. With several rows selected, the first one reported by the selection
// model counts; DecideButtons turns the actions meant for a single folder off in that case.
int RecStorageWidget::GetSelectedId() const
{
    const QModelIndexList rows = m_view ? m_view->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().data(STORAGE_ROLE_SHARE_ID).toInt();
}

int RecStorageWidget::GetSelectedCrvId() const
{
    const QModelIndexList rows = m_view ? m_view->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? 0 : rows.first().data(STORAGE_ROLE_CRV_ID).toInt();
}

// Searches the proxy rows, so a folder hidden by the filter is not found and the result is false.
// A hit replaces the whole selection, which in turn updates the buttons.
bool RecStorageWidget::SelectFolder(int shareId)
{
    if (!m_view)
        return false;
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        const QModelIndex index = m_proxy->index(row, 0);
        if (index.data(STORAGE_ROLE_SHARE_ID).toInt() == shareId) {
            m_view->selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return true;
        }
    }
    return false;
}

// Without a selection the result is a default FolderSetting, so callers test shareId or the button
// state before acting on it.
FolderSetting RecStorageWidget::CurrentFolder() const
{
    const int id = GetSelectedId();
    return id < 0 ? FolderSetting() : m_controller->GetFolderSetting(id);
}

void RecStorageWidget::SlotUpdateBtnStatus()
{
    if (!m_view)
        return;
    const int selected = m_view->selectionModel()->selectedRows().size();
    const FolderSetting folder = CurrentFolder();
    // m_rules goes in as the previous rules and is replaced by the result. The server model is
    // looked up only for a single folder, the one case in which it can decide anything.
    m_rules =
        DecideButtons(RecStorageWidgetFile::IsFailoverServer(), selected, folder,
                      selected == 1 ? RecStorageWidgetFile::ServerModel(folder.crvId) : QString(), m_rules);
    m_addMenu->setEnabled(m_rules.add);
    m_delete->setEnabled(m_rules.del);
    m_edit->setEnabled(m_rules.edit);
    m_reconnect->setEnabled(m_rules.reconnect);
    m_encMenu->setEnabled(m_rules.encryption);
    m_oneFolder = m_rules.oneFolder;
    const std::pair<QPushButton *, bool> entries[] = {
        {m_encMount, m_rules.mount}, {m_encUnmount, m_rules.unmount}, {m_exportKey, m_rules.exportKey}};
    // Entries that do not apply are hidden as well as disabled: for an encrypted folder the menu
    // offers either mount, or unmount and key export.
    for (const auto &entry : entries) {
        entry.first->setVisible(entry.second);
        entry.first->setEnabled(entry.second);
    }
}

QAbstractButton *RecStorageWidget::GetButton(Action action) const
{
    switch (action) {
        case ACTION_ADD:
            return m_addStorage;
        case ACTION_MOUNT_REMOTE:
            return m_mountRemote;
        case ACTION_EDIT:
            return m_edit;
        case ACTION_DELETE:
            return m_delete;
        case ACTION_RECONNECT:
            return m_reconnect;
        case ACTION_MOUNT:
            return m_encMount;
        case ACTION_UNMOUNT:
            return m_encUnmount;
        case ACTION_EXPORT_KEY:
            return m_exportKey;
        default:
            return nullptr;
    }
}

// The encryption flag is tested along with the three encryption entries because they keep old
// values. When a plain folder is selected after a mounted encrypted one, unmount is still true but
// encryption is false, so the action is off.
bool RecStorageWidget::IsActionOn(Action action) const
{
    switch (action) {
        case ACTION_ADD:
        case ACTION_MOUNT_REMOTE:
            return m_rules.add;
        case ACTION_EDIT:
            return m_rules.edit;
        case ACTION_DELETE:
            return m_rules.del;
        case ACTION_RECONNECT:
            return m_rules.reconnect;
        case ACTION_MOUNT:
            return m_rules.encryption && m_rules.mount;
        case ACTION_UNMOUNT:
            return m_rules.encryption && m_rules.unmount;
        case ACTION_EXPORT_KEY:
            return m_rules.encryption && m_rules.exportKey;
        default:
            return false;
    }
}

void RecStorageWidget::TriggerAction(Action action)
{
    if (!IsActionOn(action))
        return;
    // Clicking the button runs the same slot, with the same checks, as a click by the user.
    if (QAbstractButton *button = GetButton(action))
        button->click();
}

// True means the action was refused and the user has been told, so the caller just returns.
bool RecStorageWidget::RefuseUnderFailover()
{
    if (!CmsUtil::IsCrvUnderFailover(GetSelectedCrvId()))
        return false;
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::failover_op_not_allow), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
    return true;
}

void RecStorageWidget::SlotAdd()
{
    OpenModalWin(this, new RecStorageAddWizard(m_controller));
}

void RecStorageWidget::SlotMountStorage()
{
    OpenModalWin(this, new RecMountStorageWizard(m_controller));
}

void RecStorageWidget::SlotEdit()
{
    if (!m_edit->isEnabled() || RefuseUnderFailover())
        return;
    const FolderSetting folder = CurrentFolder();
    emit SigBlockAll();
    // An earlier request still under way is dropped, so one editor opens rather than two.
    if (m_detailReqId > 0)
        AbortReq(m_detailReqId);
    Json::Value params(Json::objectValue);
    params["name"] = folder.shareName.toStdString();
    params["additional"] = Json::Value(Json::arrayValue);
    params["additional"].append("hidden");
    const QSharedPointer<BorvWebApiCallback> adapter(
        new BorvWebApiCallbackAdapter<RecStorageWidget>(this, &RecStorageWidget::CrvmFolderInfoBack));
    // The share id travels with the request, since the selection may be another one by the time
    // the answer comes.
    m_detailReqId = SendWebApi(QStringLiteral("BORV.Core.Share"), QStringLiteral("get"), 1, 0, params,
                               QSharedPointer<Destructible>(new IdHolder(folder.shareId)), adapter, {},
                               nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// Opens the editor whether or not the request succeeded: a success adds the hidden flag and the
// description, a failure leaves what the controller holds. The folder is read anew by its id, so a
// load that finished in the meantime is taken into account.
void RecStorageWidget::CrvmFolderInfoBack(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible> owner)
{
    // The request is over; zero keeps the destructor and SlotEdit from aborting it.
    m_detailReqId = 0;
    const auto *holder = dynamic_cast<IdHolder *>(owner.data());
    if (!holder) {
        // No editor follows whose destruction would lift the block, so it is lifted here.
        emit SigUnmaskAll();
        return;
    }
    FolderSetting folder = m_controller->GetFolderSetting(holder->GetId());
    if (success) {
        folder.blHidden = JsonIn(data, "hidden", false);
        folder.description = QString::fromStdString(JsonIn(data, "desc", ""));
    }
    auto *editor = new RecStorageEditor(folder, m_controller);
    // The block lasts as long as the editor.
    connect(editor, &QObject::destroyed, this, &RecStorageWidget::SigUnmaskAll);
    OpenModalWin(this, editor);
}

void RecStorageWidget::SlotDeletePrompt()
{
    if (RefuseUnderFailover())
        return;
    const int shareId = GetSelectedId();
    if (shareId < 0)
        return;
    // Stays masked until the controller reports the usage and SlotCheckDeletableBack unmasks.
    emit SigMaskAll(true);
    m_controller->CheckFolderUsage(shareId);
}

// Reads the selection anew, since it may run only after the user has answered the question asked
// in SlotCheckDeletableBack.
void RecStorageWidget::OpenDeleteBox()
{
    const int shareId = GetSelectedId();
    if (shareId >= 0)
        OpenModalWin(this, new RecStorageDeleteMsgBox(shareId, m_controller));
}

void RecStorageWidget::SlotCheckDeletableBack(FOLDER_USAGE usage, int count)
{
    emit SigUnmaskAll();
    if (usage == FOLDER_USAGE_NONE) {
        OpenDeleteBox();
        return;
    }
    const QString text = UsageText(usage, count);
    // A usage without a text ends here, with no box and no deletion.
    if (text.isEmpty())
        return;
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    // Use by transactions rules out deletion only while their service is enabled; otherwise the
    // user may confirm and go on. Without an app status the service counts as disabled. The other
    // usages end in a box with OK alone.
    if (usage == FOLDER_USAGE_TRANSACTIONS && !(apps && apps->IsServiceEnabled(ADDON_SERVICE_TRANSACTIONS))) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        if (box)
            connect(box, &BorvMsgWidget::SigYesClicked, this, &RecStorageWidget::OpenDeleteBox);
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void RecStorageWidget::SlotReconnect()
{
    const int shareId = GetSelectedId();
    if (shareId >= 0)
        m_controller->ReconnectFolder(shareId);
}

void RecStorageWidget::SlotEncMnt()
{
    const FolderSetting folder = CurrentFolder();
    if (folder.shareId >= 0)
        OpenModalWin(this, new RecStorageEncMntWin(folder.shareName, folder.crvId, m_controller));
}

void RecStorageWidget::SlotEncUnMnt()
{
    const FolderSetting folder = CurrentFolder();
    // The encryption calls name the folder by share name and crvId, unlike SlotReconnect, which
    // passes the share id.
    if (folder.shareId >= 0)
        m_controller->EncUnMnt(folder.shareName, folder.crvId);
}

void RecStorageWidget::SlotExportKey()
{
    const FolderSetting folder = CurrentFolder();
    if (folder.shareId >= 0)
        OpenModalWin(this, new RecStorageExportKeyWin(folder.shareName, folder.crvId, m_controller));
}

// Reached from the context menu and from the camera count link. The link's signal carries no
// index, so the selected row decides whose cameras are listed.
void RecStorageWidget::SlotListCam()
{
    const int shareId = GetSelectedId();
    if (shareId >= 0)
        OpenModalWin(this, new RecViewCamWin(shareId, m_controller));
}
