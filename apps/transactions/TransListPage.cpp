/*
 * Shows the transaction devices as a list inside a category frame and sends the user's actions on
 * them to the server. A load runs through m_category: its counts arrive first, then the shared
 * m_store delivers the records to SlotUpdateEnumData, which sets m_listState, rebuilds m_model and
 * m_itemById, and shows either the list or the hint. Selection changes flow through SelectedRows
 * and ButtonStatesOf into the buttons' enabled flags, and the enable, disable and delete slots
 * check those flags before they act. These three end in DoActionWebapi, whose reply starts a new
 * load. The mask is asked for before a load and handed back through GiveMaskBack, with m_maskAsked
 * keeping the two in step.
 */
#include "apps/transactions/TransListPage.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QStackedLayout>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <set>
#include <string>

#include "apps/log/KeepRecordDialog.h"
#include "apps/transactions/TransListDelegate.h"
#include "apps/transactions/TransListSnapshotController.h"
#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/TransWebApiDelegate.h"
#include "apps/transactions/Wizard/TransAddWizard.h"
#include "apps/transactions/Wizard/TransEditWindow.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/Privilege.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/ListReplyCut.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace TransListPageFile {

const char kApi[] = "BORV.Vantory.Transactions.Device";
// The target put into the hint's link. The handler in Hint() ignores which link was activated and
// goes straight to SlotAdd, so this text is never compared with anything here.
const char kAddLink[] = "#TRANS_ADD";

// Reads a text member as UTF-8 into a QString; defaultValue stands in for a member the record
// lacks.
QString Text(const Json::Value &record, const char *key, const char *defaultValue)
{
    return QString::fromStdString(JsonIn(record, key, defaultValue));
}

// The 32 members of a device record the list asks for.
std::set<std::string> Fields()
{
    // CreateStandItem reads exactly these members, so a member added to or dropped from one of the
    // two places has to change in the other as well.
    return {"id", "crv_id", "id_on_rec_server", "name", "enable", "status", "trans_source", "connector", "host",
            "port", "baudrate", "databits", "stopbits", "paritycheck", "flowcontrol", "encoding",
            "pos_parsing_rule", "pairedcam_enable", "pairedcam_id", "pairedcam_stream", "osd_enable",
            "osd_position", "osd_textalign", "osd_fontsize", "osd_fontstyle", "osd_fontcolor", "osd_bg_color",
            "osd_bg_trans", "osd_keep_seconds", "osd_clear_trigger", "osd_clear_trigger_text", "omit_segments"};
}

}  // namespace TransListPageFile

// The order matters: the store must exist before InitListArea hands it to the category, the list
// and the buttons must both exist before the row menu and RetranslateUi use them, and the first
// load comes last, when every signal it can raise is already connected.
TransListPage::TransListPage(QWidget *parent) : QWidget(parent)
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(TransListPageFile::kApi), QStringLiteral("Enum"), 1);
    Json::Value base(Json::objectValue);
    base["start"] = 0;
    base["limit"] = 100;
    m_store->SetBaseParams(base);
    m_store->SetStructure(QStringLiteral("data"), QStringLiteral("total"), QStringLiteral("id"));
    m_store->SetFields(TransListPageFile::Fields());
    // The reply (without its records) is kept: a successful empty list is told apart from a failed
    // load by it.
    m_store->SetDropWebResponse(false);
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &TransListPage::SlotUpdateEnumData);

    // The list's frame and the hint are made in the area that shows them: moved into it, every
    // widget of the frame would be polished a second time.
    auto *area = new QWidget(this);
    InitListArea(area);
    InitButtonBar();
    auto *column = new QVBoxLayout(this);
    const Skin *skin = GetSkinInstance();
    column->setContentsMargins(skin->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN));
    column->setSpacing(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_SPACING));
    column->addWidget(m_buttonBar);
    column->addWidget(area, 1);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, m_editBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, m_enableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, m_disableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);
    // Dereferences the buttons, the category, the page and the list, so it can't run before both
    // Init methods. Only the hint may still be missing at this point.
    RetranslateUi();
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        connect(push, &WebSocketNotifier::SigWebsocketUpdate, this, &TransListPage::SlotWebSocketUpdate,
                Qt::UniqueConnection);
    }
    // The app window's mask, before the first load asks for it.
    BorvAppWindow *window = GetAppWindow(this);
    // The slot is looked up by its signature at run time, because the connection is made by name.
    // A window without it is left unconnected, and the page then works without a mask.
    if (window && window->metaObject()->indexOfSlot("SlotUpdateMask(bool)") >= 0)
        connect(this, SIGNAL(SigShowMask(bool)), window, SLOT(SlotUpdateMask(bool)), Qt::UniqueConnection);
    m_category->Load(false, false);
}

TransListPage::~TransListPage()
{
    // Created without a parent, so no QObject tree deletes it and the page has to.
    delete m_categDelegate;
}

// Builds the list, its model and the category frame inside area. m_store must already be set up,
// since the category receives it here.
void TransListPage::InitListArea(QWidget *area)
{
    m_listView = new BorvMultiSelectListView(area);
    m_listView->setObjectName(QStringLiteral("TransDeviceList"));
    m_model = new QStandardItemModel(this);
    m_delegate = new TransListDelegate(this);
    m_listView->setModel(m_model);
    m_listView->SetItemDelegate(m_delegate);
    // These three behaviours name their slots as strings. Renaming SlotToggleExpList,
    // SlotOpenPreview or SlotEdit still compiles when the string here is forgotten, but the
    // gesture then no longer reaches the page.
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    m_listView->SetPlayBehavior(SLOT(SlotOpenPreview(QModelIndex)), this);
    m_listView->SetDblClickBehavior(SLOT(SlotEdit()), this);
    // Must follow setModel: a Qt item view gets a new selection model with each model, and a
    // connection made to the earlier one would stay silent.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TransListPage::SlotUpdateButtonStatus);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    // The id is compared with what the snapshot controller gives for each row, not looked up in
    // m_itemById, which is keyed by the row's own POS_IDX_ID. If no row matches, for instance
    // because a reload has removed it, nothing is repainted.
    connect(m_delegate->GetSnapshotCtr(), &CameraController::SigThumbnailReady, this, [this](int devId) {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QModelIndex index = m_model->index(row, 0);
            if (m_delegate->GetSnapshotCtr()->GetDevId(index) == devId) {
                m_listView->update(index);
                return;
            }
        }
    });

    m_categDelegate = new TransWebApiDelegate;
    m_category = new BorvCategory(area, CATEG_ONE_LAYER);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(m_categDelegate);
    m_category->SetCurrentCateg(QStringLiteral("pos_status"));
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCheckTotalCount(true);
    // The flag is set before the signal goes out, so that GiveMaskBack knows there is a mask to
    // return.
    connect(m_category, &BorvCategory::SigBeforeLoad, this, [this] {
        m_maskAsked = true;
        emit SigShowMask(true);
    });
    // The counts have come: the chosen entry's rows follow (the mask goes with them) unless no
    // list load was started (a failed or unusable count).
    connect(m_category, &BorvCategory::SigLoad, this, [this] {
        // While the store is loading, SlotUpdateEnumData will follow and return the mask itself.
        // Returning it here as well would uncover the list before its rows are in.
        if (!m_store->IsLoading())
            GiveMaskBack();
    });
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_page->SetButtonBarVisible(false);
    // Which page button was clicked doesn't matter here: each one leads to the same full,
    // non-silent reload.
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, [this](PAGEBAR_BUTTON) { SlotRefreshPage(); });
    m_page->SetGridWidget(m_listView);
    m_category->SetContentWidget(m_page);

    // The category is the stack's current widget from the start; the hint joins the stack later,
    // when Hint() first makes it.
    m_stack = new QStackedLayout(area);
    m_stack->addWidget(m_category);
    m_stack->setCurrentWidget(m_category);
}

// Makes the hint on the first call and returns the same one afterwards. It is added to the stack
// without becoming current, so asking for the panel or its text doesn't change what the user sees.
// Its first text depends on m_listState, which a load therefore has to set before calling this.
BorvHintPanel *TransListPage::Hint()
{
    if (!m_hint) {
        m_hint = new BorvHintPanel(m_stack->parentWidget());
        m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
        m_hint->SetText(HintText());
        m_hint->hide();
        connect(m_hint, &BorvHintPanel::SigLinkActivated, this, [this](const QString &) { SlotAdd(); });
        m_stack->addWidget(m_hint);
    }
    return m_hint;
}

// Every state other than LIST_FAILED gets the no-device text, also while rows are shown, because
// the panel can be asked for at any time.
QString TransListPage::HintText() const
{
    return m_listState == LIST_FAILED ? StrTable::LoadStr(StrTable::vtry_common_error_system)
                                      : HintTextFor(CurrentPrivileges().addDelete);
}

BorvHintPanel *TransListPage::GetHintPanel()
{
    return Hint();
}

// No row is selected yet, so the buttons start from the privileges alone. SlotUpdateButtonStatus
// later replaces these values for all of them except the add button, which doesn't depend on a
// selection and keeps the state given here.
void TransListPage::InitButtonBar()
{
    const Privileges privileges = CurrentPrivileges();
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(m_buttonBar);
    connect(m_addBtn, &QAbstractButton::clicked, this, &TransListPage::SlotAdd);
    m_buttonBar->AddButton(m_addBtn);
    m_deleteBtn = new BorvButton(m_buttonBar);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &TransListPage::SlotDelete);
    m_buttonBar->AddButton(m_deleteBtn);
    m_editBtn = new BorvButton(m_buttonBar);
    connect(m_editBtn, &QAbstractButton::clicked, this, &TransListPage::SlotEdit);
    m_buttonBar->AddButton(m_editBtn);
    m_enableMenu = new BorvMenuButton(m_buttonBar);
    m_enableEntry = new QPushButton;
    m_disableEntry = new QPushButton;
    connect(m_enableEntry, &QAbstractButton::clicked, this, &TransListPage::SlotSetEnable);
    connect(m_disableEntry, &QAbstractButton::clicked, this, &TransListPage::SlotSetDisable);
    m_enableMenu->UpdateBtnList({m_enableEntry, m_disableEntry});
    m_buttonBar->AddButton(m_enableMenu);
    m_addBtn->setEnabled(privileges.addDelete);
    m_deleteBtn->setEnabled(privileges.addDelete);
    m_editBtn->setEnabled(privileges.edit);
    m_enableMenu->setEnabled(privileges.enable);
    m_enableEntry->setEnabled(privileges.enable);
    m_disableEntry->setEnabled(privileges.enable);
}

// Can be run again at any time to renew the texts. The hint's text is composed anew from the
// current list state, and is skipped while no hint has been made; Hint() will then give it a fresh
// one.
void TransListPage::RetranslateUi()
{
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_enableMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_enableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_disableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    if (m_hint)
        m_hint->SetText(HintText());
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_listView->RetranslateUi();
}

QString TransListPage::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_TRANSACTIONS, QStringLiteral("transactions_device"));
}

// Asks for the rights on every call and keeps nothing, so a changed right counts from the next
// selection change or click that comes through here.
TransListPage::Privileges TransListPage::CurrentPrivileges()
{
    Privileges privileges;
    privileges.edit = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_TRANS_DEVICE);
    privileges.addDelete = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_ADD_DEL_TRANS_DEVICE);
    privileges.enable = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_ENABLE_TRANS_DEVICE);
    return privileges;
}

// Works only on its arguments. With all privileges and three normal rows of which two are enabled,
// n - enabled is 1, so enable and disable are both allowed, as are delete and the menu, but not
// edit, which needs exactly one row. An empty selection leaves everything false.
TransListPage::ButtonStates TransListPage::ButtonStatesOf(const QList<Row> &rows, const Privileges &privileges)
{
    ButtonStates states;
    const int n = rows.size();
    int enabled = 0;
    for (const Row &row : rows) {
        // Returns the untouched states, all false, whatever the rows before this one had counted
        // up to.
        if (row.status >= 9)
            return states;
        if (row.enabled)
            ++enabled;
    }
    states.enable = privileges.enable && n - enabled > 0;
    states.disable = privileges.enable && enabled > 0;
    states.del = privileges.addDelete && n > 0;
    states.edit = privileges.edit && n == 1;
    states.enableMenu = privileges.enable && n > 0;
    return states;
}

// Ids 3 and 8 give "[3,8]" and a line feed; an empty list gives "[]" and a line feed.
QString TransListPage::IdsText(const QList<int> &ids)
{
    Json::Value array(Json::arrayValue);
    for (int id : ids)
        array.append(id);
    return QString::fromStdString(VTRYJson::Write(array, true)) + QLatin1Char('\n');
}

// The wording comes from the string table, while the link's target and its colour, taken from the
// skin, are filled in here. A user who may not add gets a plain text without a link, so the hint
// offers no way into SlotAdd.
QString TransListPage::HintTextFor(bool mayAdd)
{
    if (!mayAdd)
        return StrTable::LoadStr(StrTable::action_rule_no_avaliable_device);
    return FillHyperText(StrTable::LoadStr(StrTable::transactions_add_device_hint),
                         QString::fromLatin1(TransListPageFile::kAddLink),
                         GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
                         QStringLiteral("{0}"), QStringLiteral("{1}"), 1);
}

// For 3 devices every "{0}" in the text becomes "3"; a text without the mark comes back unchanged.
QString TransListPage::DeleteQuestion(int count)
{
    return StrTable::LoadStr(StrTable::transactions_del_devices_confirm).replace(QLatin1String("{0}"),
                                                                                   QString::number(count));
}

// Tests m_hint first and doesn't go through Hint(), so that merely asking never creates the panel.
bool TransListPage::IsHintShown() const
{
    return m_hint && m_stack->currentWidget() == m_hint;
}

// Unlike IsHintShown, this creates the hint if there is none yet.
QString TransListPage::GetHintText()
{
    return Hint()->GetText();
}

// ---- Loading -------------------------------------------------------------------------------------

void TransListPage::SlotRefreshPage(bool blSilent)
{
    // Reloads through the category and not through the store directly, so the counts are renewed
    // together with the rows.
    m_category->Load(blSilent, false);
}

// The order of the tests decides: a refused load has also failed, so it must be recognised before
// replied is looked at. With no records but a category total of 7, the chosen entry is merely
// empty and the result is LIST_ROWS; only 0 records with a total of 0 mean that there is no
// device.
TransListPage::ListState TransListPage::StateOf(bool replied, bool refused, int records, int categoryTotal)
{
    if (refused)
        return LIST_REFUSED;
    if (!replied)
        return LIST_FAILED;
    return records == 0 && categoryTotal == 0 ? LIST_NO_DEVICE : LIST_ROWS;
}

// Takes in the outcome of each load, good or bad. The list state comes first because the hint's
// text and the choice between hint and list depend on it; the selection follows once the rows
// exist, and the mask is returned last. A null store counts as a successful, uncut reply.
void TransListPage::SlotUpdateEnumData(const BorvWebApiStore *store, const RecordPtrList &records)
{
    // A failed load keeps no reply; a successful one, empty or not, keeps its own.
    const bool replied = !store || !store->GetWebResponse().isNull();
    m_listState = StateOf(replied, store && store->IsRefused(), records.size(), m_category->GetTotalCount());
    // A hint made by an earlier load may still hold the text of another state, such as the failure
    // message, so it is renewed before it can be shown.
    if (m_hint)
        m_hint->SetText(HintText());
    // The hash holds plain pointers to items that the model owns and that removeRows deletes, so
    // both have to be emptied together.
    m_itemById.clear();
    m_model->removeRows(0, m_model->rowCount());
    for (int i = 0; i < records.size(); ++i) {
        QStandardItem *item = CreateStandItem(records.at(i)->data);
        m_model->setItem(i, 0, item);
        // If two records share an id, both rows stay in the list but the hash finds only the later
        // one.
        m_itemById.insert(item->data(POS_IDX_ID).toInt(), item);
    }
    m_page->ShowListCut(store ? store->GetListCut() : ListReplyCut(), records.size());
    if (m_listState == LIST_FAILED || m_listState == LIST_NO_DEVICE) {
        m_stack->setCurrentWidget(Hint());
    } else {
        m_page->UpdatePageCount(records.size());
        // A refused list's note says why it is empty; the page shows no empty hint beside it.
        m_page->ShowEmptyStyle(records.isEmpty() && m_listState != LIST_REFUSED);
        m_stack->setCurrentWidget(m_category);
        m_listView->clearSelection();
        // value() gives a null pointer for an id without a row. If device 12 is pending and only 5
        // and 9 came, the first row, 5, becomes current.
        QStandardItem *pending = m_itemById.value(m_pendingSelect);
        if (pending)
            m_listView->setCurrentIndex(pending->index());
        else if (m_model->rowCount() > 0)
            m_listView->setCurrentIndex(m_model->index(0, 0));
        else
            m_listView->setCurrentIndex(QModelIndex());
    }
    // A pending choice is used up by the next load that arrives, whether or not the device was in
    // it and even if the load failed. It can't move the selection at some later reload.
    m_pendingSelect = 0;
    // Called directly because selectionChanged isn't emitted when the selection was empty before
    // and stays empty, as after a failed load of an already empty list.
    SlotUpdateButtonStatus();
    GiveMaskBack();
}

// May be called after any load. A silent load that asked for no mask leaves the flag false, so no
// stray SigShowMask(false) goes out. The flag is cleared before the signal, so a slot that leads
// back here finds nothing left to return.
void TransListPage::GiveMaskBack()
{
    if (!m_maskAsked)
        return;
    m_maskAsked = false;
    emit SigShowMask(false);
}

// Selects at once only if entry "-1" is chosen, the first page is shown and no load is running.
// Otherwise the rows at hand may not include the device, so the id is parked in m_pendingSelect,
// entry "-1" is preselected, and SlotUpdateEnumData completes the selection when the rows arrive.
// A current entry without an "entry" member reads as "" and takes the reload as well.
void TransListPage::ManualSelect(int devId)
{
    const std::string entry = JsonIn(m_category->GetCurrentEntry(), "entry", "");
    if (entry != "-1" || m_page->GetCurrentPage() > 1 || m_category->IsLoading()) {
        m_pendingSelect = devId;
        m_category->SetPreSelectedEntryId(QStringLiteral("-1"));
        m_category->Load(false, false);
        return;
    }
    // In the direct path an unknown id falls back to the first row, the same rule as after a load;
    // an empty list is left without a current row.
    m_listView->clearSelection();
    QStandardItem *item = m_itemById.value(devId);
    if (item)
        m_listView->setCurrentIndex(item->index());
    else if (m_model->rowCount() > 0)
        m_listView->setCurrentIndex(m_model->index(0, 0));
    SlotUpdateButtonStatus();
}

// A device change needs new records and so a reload, silent to keep the mask away. A camera change
// alters no row data, so repainting the visible rows is enough.
void TransListPage::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD cmd, const Json::Value &)
{
    if (cmd == WS_CMD_POS_UPDATE)
        m_category->Load(true, false);
    else if (cmd == WS_CMD_CAM_UPDATE)
        m_listView->viewport()->update();
}

// ---- Selection and buttons -----------------------------------------------------------------------

QModelIndexList TransListPage::SelectedIndexes() const
{
    // Qt gives the selected indexes in no sorted order, so callers can't take the first one for
    // the topmost row.
    QModelIndexList valid;
    for (const QModelIndex &index : m_listView->selectionModel()->selectedIndexes()) {
        if (index.isValid())
            valid.append(index);
    }
    return valid;
}

// Copies what the button rules need out of the model, so that ButtonStatesOf can work on plain
// values. The model has a single column, hence one Row for each selected device.
QList<TransListPage::Row> TransListPage::SelectedRows() const
{
    QList<Row> rows;
    for (const QModelIndex &index : SelectedIndexes()) {
        Row row;
        row.id = index.data(POS_IDX_ID).toInt();
        row.status = index.data(POS_IDX_STATUS).toInt();
        row.enabled = index.data(POS_IDX_ENABLE).toBool();
        rows.append(row);
    }
    return rows;
}

QList<int> TransListPage::GetSelectedIds() const
{
    QList<int> ids;
    for (const Row &row : SelectedRows())
        ids.append(row.id);
    return ids;
}

// Brings the buttons in line with the present selection and rights. It runs on every selection
// change, after each load and after a direct ManualSelect. The flags it sets are more than
// appearance: SlotSetEnable, SlotSetDisable and SlotDelete refuse to act when their button is
// disabled.
void TransListPage::SlotUpdateButtonStatus()
{
    const ButtonStates states = ButtonStatesOf(SelectedRows(), CurrentPrivileges());
    m_enableEntry->setEnabled(states.enable);
    m_disableEntry->setEnabled(states.disable);
    m_deleteBtn->setEnabled(states.del);
    m_editBtn->setEnabled(states.edit);
    m_enableMenu->setEnabled(states.enableMenu);
}

// ---- Actions -------------------------------------------------------------------------------------

void TransListPage::ShowNotAvailable()
{
    m_lastOpened = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::system_tab_not_available),
                                             ICON_TYPE_NONE, MSG_BTNS_OK);
}

// Checks the right itself because the hint's link leads here too, not only the add button.
void TransListPage::SlotAdd()
{
    if (!CurrentPrivileges().addDelete)
        return;
    auto *wizard = new TransAddWizard(this);
    m_lastOpened = wizard;
    wizard->ShowAsModalWindow(GetAppWindow(this));
}

// A double click on a row arrives here without passing the edit button, so the right and the
// status limit are tested again and not read from the button. Nothing opens if any selected device
// has status 9 or more.
void TransListPage::SlotEdit()
{
    const QList<Row> rows = SelectedRows();
    if (rows.isEmpty() || !CurrentPrivileges().edit)
        return;
    for (const Row &row : rows) {
        if (row.status >= 9)
            return;
    }
    const QModelIndexList indexes = SelectedIndexes();
    if (indexes.isEmpty())
        return;
    auto *window = new TransEditWindow(this);
    window->InitItem(indexes.first());
    m_lastOpened = window;
    window->ShowAsModalWindow(GetAppWindow(this));
}

// The entry's enabled flag stands for the right and the selection. In a mixed selection the ids of
// devices that are already enabled are sent as well. The null value passed as extra adds no
// parameters.
void TransListPage::SlotSetEnable()
{
    if (m_enableEntry->isEnabled())
        DoActionWebapi(QStringLiteral("Enable"), Json::Value());
}

void TransListPage::SlotSetDisable()
{
    if (m_disableEntry->isEnabled())
        DoActionWebapi(QStringLiteral("Disable"), Json::Value());
}

void TransListPage::SlotDelete()
{
    const QList<int> ids = GetSelectedIds();
    if (ids.isEmpty() || !m_deleteBtn->isEnabled())
        return;
    // The dialog starts on keeping the recorded files: a device's locked recordings go only
    // when the user chooses so.
    auto *dialog = new KeepRecordDialog(DeleteQuestion(ids.size()),
                                        StrTable::LoadStr(StrTable::camera_camera_del_remove_event),
                                        StrTable::LoadStr(StrTable::camera_camera_del_keep_event));
    connect(dialog, &KeepRecordDialog::SigOkClicked, this, &TransListPage::SlotDoDelete);
    m_lastOpened = dialog;
    dialog->ShowAsModalWindow(GetAppWindow(this));
}

// Reached when the dialog is confirmed; the user's choice travels beside the ids as "keepLogs".
void TransListPage::SlotDoDelete(bool blKeep)
{
    Json::Value extra(Json::objectValue);
    extra["keepLogs"] = blKeep;
    DoActionWebapi(QStringLiteral("Delete"), extra);
}

// Builds the request shared by all three actions. For "Delete" with devices 3 and 8 selected and
// the recordings kept, params holds "ids" with the text "[3,8]" plus line feed, and "keepLogs"
// true. Without an app window the request goes out with server id 0.
void TransListPage::DoActionWebapi(const QString &method, const Json::Value &extra)
{
    Json::Value params(Json::objectValue);
    params["ids"] = IdsText(GetSelectedIds()).toStdString();
    if (extra.isObject()) {
        for (const std::string &key : extra.getMemberNames()) {
            // Members already set win, so extra can add parameters but can't replace "ids".
            if (!params.isMember(key))
                params[key] = extra[key];
        }
    }
    const BorvAppWindow *window = GetAppWindow(this);
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<TransListPage>(this, &TransListPage::DoActionWebapiBack));
    // The callback points to this page, so the request is kept in m_actionRequests, which ends
    // with the page.
    m_actionRequests.Add(SendWebApi(QString::fromLatin1(TransListPageFile::kApi), method, 1,
                                    window ? window->GetCrvId() : 0, params, callback));
}

// Reloads after a failure as well as after a success, so that the list shows the devices as the
// server now has them and not as the click intended.
void TransListPage::DoActionWebapiBack(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Transaction device action failed: %s",
                 VTRYJson::Write(data, true).c_str());
        m_lastOpened = BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    m_category->Load(false, false);
}

// Fills param only when it returns true; on false it is left as it was. The device's own preview
// doesn't depend on the camera: a missing or forbidden camera only turns the camera ids into 0.
bool TransListPage::PreviewParamOf(const QModelIndex &index, PreviewPlayerParam *param)
{
    if (!index.isValid() || index.data(POS_IDX_STATUS).toInt() != 0)
        return false;
    const int crvId = index.data(POS_IDX_CRV_ID).toInt();
    const int camId = index.data(POS_IDX_PAIREDCAM_ID).toInt();
    // Stays 0 unless every step below succeeds: a paired camera, a source list, a known camera and
    // the live right. A privilege of 5 (binary 101) has bit 0 set and passes; 6 (binary 110)
    // doesn't.
    int camIdOnHost = 0;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (camId != 0 && sources) {
        // Bit 0 of the camera's privilege: the user may watch it live.
        const BorvDevInfo camera = sources->GetCamInfo(crvId, 0, camId, 0);
        if (camera.id > 0 && (camera.privilege & 1))
            camIdOnHost = sources->GetCamIdOnHost(crvId, camId);
    }
    param->type = PREVIEW_PLAYER_POS;
    // Clamped before the conversion, because -1 as a 32-bit unsigned would turn into 4294967295.
    param->camServerId = unsigned(qMax(0, crvId));
    param->camIdOnHost = camIdOnHost;
    // Follows camIdOnHost, so the two camera ids are either both set or both 0, and a camera the
    // user may not watch isn't passed on by its other id.
    param->camIdOnRec = camIdOnHost > 0 ? camId : 0;
    param->posServerId = unsigned(qMax(0, crvId));
    param->posIdOnHost = index.data(POS_IDX_ID).toInt();
    param->posIdOnRec = unsigned(qMax(0, index.data(POS_IDX_ID_ON_REC).toInt()));
    param->name = index.data(POS_IDX_NAME).toString();
    return true;
}

void TransListPage::SlotOpenPreview(QModelIndex index)
{
    PreviewPlayerParam param;
    if (PreviewParamOf(index, &param))
        PreviewPlayerWidget::OpenPreviewerWin(GetAppWindow(this), param);
}

// An unset flag reads as false, so the first toggle expands the row. The flag lives only in the
// model item, and since each load builds new items, it lasts until the next load.
void TransListPage::SlotToggleExpList(QModelIndex Index)
{
    if (!Index.isValid())
        return;
    m_model->setData(Index, !Index.data(POS_IDX_EXPANDED).toBool(), POS_IDX_EXPANDED);
    m_listView->UpdateExpList();
}

// Turns one record into a row, one role per member. A missing member takes the default given in
// its line, such as 9600 for the baud rate, 12 for the font size or true for "enable", so a sparse
// record still gives a complete row. SlotUpdateEnumData passes the item to the model, which then
// owns it.
QStandardItem *TransListPage::CreateStandItem(const Json::Value &record)
{
    using TransListPageFile::Text;
    auto *item = new QStandardItem;
    const int crvId = JsonIn(record, "crv_id", 0);
    const int id = JsonIn(record, "id", 0);
    item->setData(JsonIn(record, "baudrate", 9600), POS_IDX_BAUDRATE);
    item->setData(JsonIn(record, "connector", 0), POS_IDX_CONNECTOR);
    item->setData(JsonIn(record, "databits", 0), POS_IDX_DATABITS);
    item->setData(crvId, POS_IDX_CRV_ID);
    item->setData(JsonIn(record, "enable", true), POS_IDX_ENABLE);
    item->setData(Text(record, "encoding", ""), POS_IDX_ENCODING);
    item->setData(JsonIn(record, "flowcontrol", 0), POS_IDX_FLOWCONTROL);
    item->setData(Text(record, "host", ""), POS_IDX_HOST);
    item->setData(id, POS_IDX_ID);
    // With crv_id 0 the device's own id is used: id 4 gives 4. With crv_id 2, id 9 and an
    // id_on_rec_server of 3, the role holds 3. PreviewParamOf hands this value on as posIdOnRec.
    item->setData(crvId != 0 ? JsonIn(record, "id_on_rec_server", 0) : id, POS_IDX_ID_ON_REC);
    item->setData(Text(record, "name", ""), POS_IDX_NAME);
    item->setData(JsonIn(record, "osd_position", 0), POS_IDX_OSD_POSITION);
    item->setData(Text(record, "osd_fontcolor", ""), POS_IDX_OSD_FONTCOLOR);
    item->setData(JsonIn(record, "osd_fontsize", 12), POS_IDX_OSD_FONTSIZE);
    item->setData(JsonIn(record, "osd_fontstyle", 0), POS_IDX_OSD_FONTSTYLE);
    item->setData(JsonIn(record, "osd_textalign", 0), POS_IDX_OSD_TEXTALIGN);
    item->setData(Text(record, "osd_bg_color", ""), POS_IDX_OSD_BG_COLOR);
    item->setData(JsonIn(record, "osd_bg_trans", 0), POS_IDX_OSD_BG_TRANS);
    item->setData(JsonIn(record, "osd_enable", true), POS_IDX_OSD_ENABLE);
    item->setData(JsonIn(record, "pairedcam_id", 0), POS_IDX_PAIREDCAM_ID);
    item->setData(JsonIn(record, "pairedcam_stream", 0), POS_IDX_PAIREDCAM_STREAM);
    item->setData(JsonIn(record, "pairedcam_enable", false), POS_IDX_PAIREDCAM_ENABLE);
    item->setData(JsonIn(record, "paritycheck", 0), POS_IDX_PARITYCHECK);
    item->setData(JsonIn(record, "port", 0), POS_IDX_PORT);
    // The rule is kept whole, as JSON text in one role, and isn't taken apart here; whoever reads
    // the role has to parse it.
    const Json::Value &rule = VTRYJson::MemberOrNull(record, "pos_parsing_rule");
    item->setData(QString::fromStdString(VTRYJson::Write(rule, true)), POS_IDX_PARSING_RULE);
    item->setData(JsonIn(record, "status", 0), POS_IDX_STATUS);
    item->setData(JsonIn(record, "stopbits", 0), POS_IDX_STOPBITS);
    item->setData(JsonIn(record, "trans_source", 0), POS_IDX_TRANS_SOURCE);
    // Kept as text, unlike the numeric members around it, with "0" where the record has none.
    item->setData(Text(record, "omit_segments", "0"), POS_IDX_OMIT_SEGMENTS);
    item->setData(JsonIn(record, "osd_keep_seconds", 10), POS_IDX_OSD_KEEP_SECONDS);
    item->setData(JsonIn(record, "osd_clear_trigger", 0), POS_IDX_OSD_CLEAR_TRIGGER);
    item->setData(Text(record, "osd_clear_trigger_text", ""), POS_IDX_OSD_CLEAR_TRIGGER_TEXT);
    return item;
}
