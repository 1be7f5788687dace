/*
 * Builds the panel's bars and list and turns a choice in the sort menu into an order on screen and
 * a saved setting. The proxy model holds the current sort role and order; the menu's ticks, the
 * request sent and the layout store's copy are all set from it or together with it. A click on a
 * menu row goes through a slot that changes the proxy if the choice is new and then calls
 * SaveSortInfo, which sends at once or marks a save as waiting. SortSaveCallback reports the end
 * of a request to SortSaveEnded, which sends the waiting choice. The list's selection model drives
 * the delete button and SigSelectionChanged, so the connections have to be made again whenever the
 * list gets another model.
 */
#include "widget/itemview/BorvAddDelGridPanel.h"

#include <json/json.h>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QSignalMapper>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSortInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/itemview/BorvAddDelListViewDelegate.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/label/ListCutNote.h"

// Logs a failed save and lets the panel forget the request once it has ended.
class BorvAddDelGridPanel::SortSaveCallback : public BorvWebApiCallback
{
public:
    explicit SortSaveCallback(BorvAddDelGridPanel *panel) : m_panel(panel) {}
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        if (m_panel && info) {
            m_panel->SortSaveEnded(info->GetReqId(), ok, info->GetResultCode());
        }
    }

private:
    // Turns null when the panel is destroyed, so a request that ends later finds no panel and
    // Execute does nothing.
    QPointer<BorvAddDelGridPanel> m_panel;
};

namespace BorvAddDelGridPanelImpl {

Skin *S()
{
    return GetSkinInstance();
}

}  // namespace BorvAddDelGridPanelImpl

using namespace BorvAddDelGridPanelImpl;

// The members are filled before InitUi runs, because the rows of the sort menu, the first sort
// role and the visibility of the bottom bar's parts are read from them there.
BorvAddDelGridPanel::BorvAddDelGridPanel(QWidget *parent, bool showRowCnt, QString moduleName,
                                         SortMenuConfig sortMenuConfig, bool showRefresh)
    : QWidget(parent),
      m_ModuleName(std::move(moduleName)),
      m_SortMenuConfig(std::move(sortMenuConfig)),
      m_blShowRowCnt(showRowCnt),
      m_blShowRefresh(showRefresh)
{
    InitUi();
}

// Gives up a save still under way. A choice that was waiting behind it is dropped with the panel.
BorvAddDelGridPanel::~BorvAddDelGridPanel()
{
    if (m_ReqId > 0) {
        AbortReq(m_ReqId);
    }
}

// The key is the row's place in the menu and its index in m_SortRoleBtns; the value pairs the
// row's text with the model role it sorts by. Rows appear in ascending key order, as QMap
// iterates, and an entry with a negative key gets no row.
BorvAddDelGridPanel::SortMenuConfig BorvAddDelGridPanel::GetSortMenuConfig()
{
    SortMenuConfig config;
    config.insert(0, qMakePair(StrTable::camera_camera_attr_name, int(BORV_SORT_ROLE_NAME)));
    config.insert(1, qMakePair(StrTable::vtry_common_time_order, int(BORV_SORT_ROLE_ID)));
    return config;
}

// The order of the calls matters: InitSorting needs the proxy that InitListWidget fetches, and
// RetranslateUi touches the buttons and the row count label, so it comes last.
void BorvAddDelGridPanel::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    InitTopBar();
    InitListWidget();
    InitSorting();
    InitBottomBar();
    layout->addWidget(m_pTopBar);
    layout->addSpacing(6);
    layout->addWidget(m_pListView);
    layout->addWidget(m_pBottomBar);
    RetranslateUi();
}

void BorvAddDelGridPanel::InitTopBar()
{
    m_pTopBar = new QWidget(this);
    m_pAddBtn = new BorvButton(m_pTopBar);
    m_pDelBtn = new BorvButton(m_pTopBar);
    m_pSortBtn = new BorvMenuButton(m_pTopBar);
    const int width =
        S()->GetInt(SKIN_MODULE::BORV_ADD_DEL_GRID_PANEL, SKIN_BORV_ADD_DEL_GRID_PANEL::ADD_DEL_BTN_WIDTH);
    // The panel's parts take their images, borders and colours from the application style sheet
    // by object name: no sheet of their own, which Qt would parse and match for every panel.
    m_pAddBtn->setObjectName(QStringLiteral("AddDelAdd"));
    m_pAddBtn->setFixedWidth(width);
    m_pDelBtn->setObjectName(QStringLiteral("AddDelDelete"));
    m_pDelBtn->setFixedWidth(width);
    // Nothing is selected yet; SlotUpdateBtnStatus enables the button with the first selection.
    m_pDelBtn->setEnabled(false);

    // The sort menu's rows (a tick per role, the two orders) are made with its menu, which most
    // panels never open, or when a getter asks for them.
    m_pSortBtn->SetLateRows([this] { MakeSortRows(); });
    m_pSortBtn->SetDropDownType(1);
    m_pSortBtn->setFixedWidth(50);

    connect(m_pAddBtn, &QPushButton::clicked, this, &BorvAddDelGridPanel::SigAddBtnClicked);
    connect(m_pDelBtn, &QPushButton::clicked, this, &BorvAddDelGridPanel::SigDelBtnClicked);

    auto *layout = new QHBoxLayout(m_pTopBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_pAddBtn);
    layout->addWidget(m_pDelBtn);
    layout->addWidget(m_pSortBtn);
}

// Makes the list with dragging switched off and shares its proxy: m_pProxyModel points to the same
// object the view shows, so sorting the proxy reorders the view directly.
void BorvAddDelGridPanel::InitListWidget()
{
    m_pListView = new BorvAddDelListView(this, false);
    m_pProxyModel = m_pListView->GetProxyModel();
    m_pListView->setProperty("ShowTopBorder", false);
    connect(m_pListView, &QAbstractItemView::pressed, this, &BorvAddDelGridPanel::SigPressed);
    ConnectSelection();

    // The mask belongs to no layout. It lies over the list's lower edge, and resizeEvent gives it
    // its width and place.
    m_pBottomMask = new QWidget(this);
    m_pBottomMask->setFixedHeight(S()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::MASK_BTM_HEIGHT));
    m_pBottomMask->setObjectName(QStringLiteral("AddDelBottomMask"));
}

// Works on the selection model the list has now. QAbstractItemView::setModel makes a new one, so
// SetProxyModel calls this again; without that the delete button and SigSelectionChanged would go
// quiet. Slots run in the order they were connected, so receivers of SigSelectionChanged run
// before the delete button is updated.
void BorvAddDelGridPanel::ConnectSelection()
{
    QItemSelectionModel *selection = m_pListView->selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            &BorvAddDelGridPanel::SigSelectionChanged);
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            &BorvAddDelGridPanel::SlotUpdateBtnStatus);
}

// Const because the const getters call it too; what it fills is mutable. The rows take their ticks
// from m_tickedRoleKey and the proxy's order, which SetSortRole and SetSortOrder keep up to date
// while no rows exist.
void BorvAddDelGridPanel::MakeSortRows() const
{
    if (m_sortRowsMade) {
        return;
    }
    m_sortRowsMade = true;
    // The button groups need a non-const parent and the slots a non-const receiver.
    auto *self = const_cast<BorvAddDelGridPanel *>(this);
    auto *mapper = new QSignalMapper(m_pSortBtn);
    auto *roleGroup = new QButtonGroup(self);
    auto *orderGroup = new QButtonGroup(self);
    roleGroup->setExclusive(true);
    orderGroup->setExclusive(true);
    for (auto it = m_SortMenuConfig.constBegin(); it != m_SortMenuConfig.constEnd(); ++it) {
        if (it.key() < 0) {
            continue;
        }
        auto *button = new BorvTickButton(m_pSortBtn);
        // The vector is indexed by key, so gaps in the keys leave null entries: keys 0 and 2 give
        // size 3 with null at 1. Readers of the vector have to expect null.
        if (m_SortRoleBtns.size() <= it.key()) {
            m_SortRoleBtns.resize(it.key() + 1);
        }
        m_SortRoleBtns[it.key()] = button;
        // The mapper turns a click into the row's key: it looks up the button that sent the signal
        // and emits mappedInt with the number set for it below.
        connect(button, &QPushButton::clicked, mapper, QOverload<>::of(&QSignalMapper::map));
        mapper->setMapping(button, it.key());
        roleGroup->addButton(button);
        button->setText(StrTable::LoadStr(it.value().first));
    }
    m_pAscBtn = new BorvTickButton(m_pSortBtn);
    m_pDescBtn = new BorvTickButton(m_pSortBtn);
    orderGroup->addButton(m_pAscBtn);
    orderGroup->addButton(m_pDescBtn);
    m_pAscBtn->setText(StrTable::LoadStr(StrTable::vtry_common_order_asc));
    m_pDescBtn->setText(StrTable::LoadStr(StrTable::vtry_common_order_desc));
    QList<QPushButton *> entries;
    for (BorvTickButton *button : qAsConst(m_SortRoleBtns)) {
        entries.append(button);
    }
    // A null entry stands between the role rows and the two order rows.
    entries.append(nullptr);
    entries.append(m_pAscBtn);
    entries.append(m_pDescBtn);
    m_pSortBtn->UpdateBtnList(entries);
    // With no role matched so far the key is -1, for which value() returns null, and no role row
    // is ticked.
    if (BorvTickButton *ticked = m_SortRoleBtns.value(m_tickedRoleKey, nullptr)) {
        ticked->setChecked(true);
    }
    const bool ascending = m_pProxyModel->sortOrder() == Qt::AscendingOrder;
    (ascending ? m_pAscBtn : m_pDescBtn)->setChecked(true);
    // The slots hang on clicked, which setChecked does not emit. Ticks set from code, here or in
    // SetSortRole and SetSortOrder, therefore never start a save.
    connect(mapper, &QSignalMapper::mappedInt, self, &BorvAddDelGridPanel::SlotCheckSortRoleButton);
    connect(m_pAscBtn, &QPushButton::clicked, self, &BorvAddDelGridPanel::SlotOrderAscending);
    connect(m_pDescBtn, &QPushButton::clicked, self, &BorvAddDelGridPanel::SlotOrderDescending);
}

// Makes the rows if needed, so a null result means that the key has no row, not that the menu is
// still unopened.
BorvTickButton *BorvAddDelGridPanel::GetSortRoleBtn(int key) const
{
    MakeSortRows();
    return m_SortRoleBtns.value(key, nullptr);
}

BorvTickButton *BorvAddDelGridPanel::GetAscBtn() const
{
    MakeSortRows();
    return m_pAscBtn;
}

BorvTickButton *BorvAddDelGridPanel::GetDescBtn() const
{
    MakeSortRows();
    return m_pDescBtn;
}

// Sets the first role and order without saving. With the default configuration the search from the
// end meets key 1 first, so the list starts sorted by BORV_SORT_ROLE_ID, ascending. If no key is 0
// or more, the proxy keeps its own role and only the order is set.
void BorvAddDelGridPanel::InitSorting()
{
    // The highest role key, the last role row of the menu.
    for (auto it = m_SortMenuConfig.constEnd(); it != m_SortMenuConfig.constBegin();) {
        --it;
        if (it.key() >= 0) {
            SetSortRole(it.value().second);
            break;
        }
    }
    SetSortOrder(Qt::AscendingOrder);
}

void BorvAddDelGridPanel::InitBottomBar()
{
    m_pBottomBar = new QWidget(this);
    m_pBottomBar->setObjectName(QStringLiteral("AddDelBottomBar"));
    m_pRowCntLabel = new QLabel(m_pBottomBar);
    m_pRowCntLabel->setObjectName(QStringLiteral("AddDelRowCount"));
    m_pRowCntLabel->setFixedHeight(S()->GetInt(SKIN_MODULE::BORV_ADD_DEL_GRID_PANEL,
                                               SKIN_BORV_ADD_DEL_GRID_PANEL::LABEL_ROW_CNT_HEIGHT));
    m_pRowCntLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_pRefreshGroup = new QWidget(m_pBottomBar);
    m_pRefreshGroup->setObjectName(QStringLiteral("AddDelRefreshGroup"));
    m_pRefreshGroup->setFixedWidth(40);
    auto *separator = new QWidget(m_pRefreshGroup);
    separator->setObjectName(QStringLiteral("AddDelSeparator"));
    separator->setFixedSize(1, 19);
    m_pRefreshBtn = new BorvBaseButton(m_pRefreshGroup);
    m_pRefreshBtn->setObjectName(QStringLiteral("AddDelRefresh"));
    m_pRefreshBtn->setFixedSize(28, 28);
    m_pRefreshBtn->setCursor(GetCursor(CURSOR_POINTING_HAND));
    auto *group = new QHBoxLayout(m_pRefreshGroup);
    group->setSpacing(5);
    group->setContentsMargins(0, 0, 0, 0);
    group->addWidget(separator);
    group->addWidget(m_pRefreshBtn);

    auto *layout = new QHBoxLayout(m_pBottomBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_pRowCntLabel);
    layout->addWidget(m_pRefreshGroup);
    // The two parts are shown independently of each other; the widgets exist even when hidden, so
    // other methods can use them without a null check.
    m_pRowCntLabel->setVisible(m_blShowRowCnt);
    m_pRefreshGroup->setVisible(m_blShowRefresh);
    connect(m_pRefreshBtn, &QPushButton::clicked, this, &BorvAddDelGridPanel::SigRefreshBtnClicked);
}

// Puts the mask's lower edge on the list's lower edge. With the list at y 36 and 300 high and a
// mask 12 high, the mask goes to 36 + 300 - 12 = 324 and ends at 336, where the list ends. It is
// raised because it overlaps the list, which is its sibling.
void BorvAddDelGridPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_pBottomMask->setFixedWidth(width());
    m_pBottomMask->move(m_pListView->x(), m_pListView->y() + m_pListView->height() - m_pBottomMask->height());
    m_pBottomMask->raise();
    m_pBottomMask->show();
}

void BorvAddDelGridPanel::UpdateRowCntLabel()
{
    if (m_blShowRowCnt) {
        m_pRowCntLabel->setText(
            QStringLiteral("%1 %2").arg(m_ItemCnt).arg(StrTable::LoadStr(StrTable::vtry_common_items)));
    }
}

// The count is the owner's figure and is not taken from the model: SetItem leaves it alone, so the
// owner has to call this after filling the list.
void BorvAddDelGridPanel::UpdateItemCnt(int count)
{
    m_ItemCnt = count;
    UpdateRowCntLabel();
}

// The note is made for the first reply that is not whole. From then on whole replies are passed to
// it as well, so that a note shown earlier is brought up to date.
void BorvAddDelGridPanel::ShowListCut(const ListReplyCut &cut, int shown)
{
    if (!m_cutNote) {
        if (cut.IsWhole())
            return;
        m_cutNote = new ListCutNote(this);
        // Above the list: the bottom bar's shadow lies over what is just below the list.
        auto *column = static_cast<QVBoxLayout *>(layout());
        // Inserting at the list's own index pushes the list down one place: the top bar is item 0,
        // the spacing 1 and the list 2, so the note becomes 2 and the list 3.
        column->insertWidget(column->indexOf(m_pListView), m_cutNote);
    }
    m_cutNote->Show(cut, shown);
}

// The row is one of the source model, not of the sorted view, and the model takes ownership of the
// item. SetSelectItem, by contrast, takes a row of the view.
void BorvAddDelGridPanel::SetItem(int row, QStandardItem *item)
{
    m_pListView->SetItem(row, item);
}

// Deletes the items themselves, so pointers obtained from GetSelectedItemList are invalid
// afterwards.
void BorvAddDelGridPanel::Clear()
{
    m_pListView->GetSourceModel()->clear();
    m_ItemCnt = 0;
    UpdateRowCntLabel();
}

// Counts the rows of the view's model, the proxy, so rows it filters out are not included.
int BorvAddDelGridPanel::GetRowCnt() const
{
    return m_pListView->model() ? m_pListView->model()->rowCount() : 0;
}

// Searches row by row and returns an index of the proxy, or an invalid one when nothing matches.
// BorvAddDelListView::GetItem maps such an index to its item.
QModelIndex BorvAddDelGridPanel::GetItem(const QVariant &value, int role) const
{
    for (int row = 0; row < m_pProxyModel->rowCount(); ++row) {
        const QModelIndex index = m_pProxyModel->index(row, 0);
        if (index.data(role) == value) {
            return index;
        }
    }
    return QModelIndex();
}

void BorvAddDelGridPanel::SetListViewDelegate(BorvAddDelListViewDelegate *delegate)
{
    m_pListView->SetItemDelegate(delegate);
}

// Puts another proxy between the list's source model and the view; null is ignored. The panel
// takes over the proxy in so far as it deletes it when a later one replaces it.
void BorvAddDelGridPanel::SetProxyModel(QSortFilterProxyModel *proxy)
{
    if (!proxy) {
        return;
    }
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy->setSourceModel(m_pListView->GetSourceModel());
    m_pListView->SetProxyModel(proxy);
    m_pListView->setModel(proxy);
    // The old proxy is deleted only after the view has switched to the new one, so the view never
    // points to a deleted model.
    if (m_pProxyModel && m_pProxyModel != proxy) {
        delete m_pProxyModel;
    }
    m_pProxyModel = proxy;
    // The list connected its own slot to the earlier selection model in its constructor, so that
    // connection is renewed too. It comes before ConnectSelection, as it did at first, so the list
    // has recorded a change before the panel signals it.
    connect(m_pListView->selectionModel(), &QItemSelectionModel::selectionChanged, m_pListView,
            &BorvAddDelListView::SlotSelectionChanged);
    ConnectSelection();
}

QModelIndex BorvAddDelGridPanel::GetCurrentIndex() const
{
    return m_pListView->currentIndex();
}

QModelIndexList BorvAddDelGridPanel::GetSelectionIndexList() const
{
    return m_pListView->selectionModel()->selectedIndexes();
}

// The items stay owned by the source model; the caller must not delete them.
QList<QStandardItem *> BorvAddDelGridPanel::GetSelectedItemList() const
{
    QList<QStandardItem *> items;
    for (const QModelIndex &index : GetSelectionIndexList()) {
        if (QStandardItem *item = m_pListView->GetItem(index)) {
            items.append(item);
        }
    }
    return items;
}

// Acts as a press on the row: setCurrentIndex selects it but does not emit pressed, so SigPressed
// is emitted here. A row outside the list gives an invalid index, which clears the selection and
// is still passed on with the signal.
void BorvAddDelGridPanel::SetSelectItem(int row)
{
    const QModelIndex index = m_pListView->model()->index(row, 0);
    m_pListView->selectionModel()->clearSelection();
    m_pListView->setCurrentIndex(index);
    emit SigPressed(index);
}

// Resets the current index as well, since it is kept apart from the selection and GetCurrentIndex
// would go on returning the old row.
void BorvAddDelGridPanel::ClearSelection()
{
    m_pListView->setCurrentIndex(QModelIndex());
    m_pListView->selectionModel()->clearSelection();
}

bool BorvAddDelGridPanel::IsListViewFocused() const
{
    return m_pListView->hasFocus();
}

void BorvAddDelGridPanel::SetBtnEnabled(bool add, bool del, bool sort)
{
    const bool standalone = PrivUtils::IsLmxStandaloneMode();
    m_pAddBtn->setEnabled(add && !standalone);
    m_pDelBtn->setEnabled(del && !standalone);
    m_pSortBtn->setEnabled(sort && !standalone);
}

void BorvAddDelGridPanel::RetranslateUi()
{
    m_pAddBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_pDelBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_pSortBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_sort_by));
    if (m_sortRowsMade) {  // rows made later take the texts then
        m_pAscBtn->setText(StrTable::LoadStr(StrTable::vtry_common_order_asc));
        m_pDescBtn->setText(StrTable::LoadStr(StrTable::vtry_common_order_desc));
        for (auto it = m_SortMenuConfig.constBegin(); it != m_SortMenuConfig.constEnd(); ++it) {
            if (BorvTickButton *button = m_SortRoleBtns.value(it.key(), nullptr)) {
                button->setText(StrTable::LoadStr(it.value().first));
            }
        }
    }
    UpdateRowCntLabel();
}

// Virtual: the connection made in ConnectSelection calls a subclass's override, which can set its
// own condition for deleting.
void BorvAddDelGridPanel::SlotUpdateBtnStatus()
{
    m_pDelBtn->setEnabled(!m_pListView->selectionModel()->selectedIndexes().isEmpty());
}

// Sorts by the role even when no menu row has it; m_tickedRoleKey then keeps its former value. In
// an exclusive group setChecked(false) on the ticked button has no effect. Going from key 0 to key
// 1, the call for key 0 changes nothing, and ticking key 1 then unticks key 0.
void BorvAddDelGridPanel::SetSortRole(int role)
{
    for (auto it = m_SortMenuConfig.constBegin(); it != m_SortMenuConfig.constEnd(); ++it) {
        if (it.key() < 0) {
            continue;
        }
        if (it.value().second == role) {
            m_tickedRoleKey = it.key();
        }
        if (BorvTickButton *button = m_SortRoleBtns.value(it.key(), nullptr)) {
            button->setChecked(it.value().second == role);
        }
    }
    m_pProxyModel->setSortRole(role);
}

void BorvAddDelGridPanel::SetSortOrder(Qt::SortOrder order)
{
    if (m_sortRowsMade) {
        m_pAscBtn->setChecked(order == Qt::AscendingOrder);
        m_pDescBtn->setChecked(order == Qt::DescendingOrder);
    }
    // Also what starts the sorting: a QSortFilterProxyModel leaves its rows in source order until
    // sort() names a column. Column 0 is the one the items are in.
    m_pProxyModel->sort(0, order);
}

// A click on the row already in force changes nothing and sends nothing.
void BorvAddDelGridPanel::SlotCheckSortRoleButton(int Index)
{
    const int role = m_SortMenuConfig.value(Index).second;
    if (role != m_pProxyModel->sortRole()) {
        SetSortRole(role);
        SaveSortInfo();
    }
}

void BorvAddDelGridPanel::SlotOrderAscending()
{
    if (m_pProxyModel->sortOrder() != Qt::AscendingOrder) {
        SetSortOrder(Qt::AscendingOrder);
        SaveSortInfo();
    }
}

void BorvAddDelGridPanel::SlotOrderDescending()
{
    if (m_pProxyModel->sortOrder() != Qt::DescendingOrder) {
        SetSortOrder(Qt::DescendingOrder);
        SaveSortInfo();
    }
}

// Goes back to role key 0, ascending, and saves what changed. From key 1 descending, the role
// change sends key 0 with descending; while that request runs, the order change only marks a save
// as waiting, and key 0 with ascending follows when it ends. The check for key 0 matters because
// value() on a missing key would yield role 0.
void BorvAddDelGridPanel::ResetSortBtn()
{
    if (!m_sortRowsMade) {
        // What clicks on the first role row and the ascending row do.
        if (m_SortMenuConfig.contains(0)) {
            SlotCheckSortRoleButton(0);
        }
        SlotOrderAscending();
        return;
    }
    if (BorvTickButton *first = m_SortRoleBtns.value(0, nullptr)) {
        first->click();
    }
    m_pAscBtn->click();
}

void BorvAddDelGridPanel::SaveSortInfo()
{
    if (PrivUtils::IsLmxStandaloneMode()) {
        return;
    }
    const BorvSortInfo sortInfo(m_pProxyModel->sortRole(), m_pProxyModel->sortOrder());
    // One save at a time, and a newer choice only after the older save has ended: an older save
    // that has reached the server is carried out there even when this side gives up on it, and
    // it could then land after the newer one. Choices made meanwhile are one save: the latest.
    if (SaveInFlight()) {
        m_blSaveWaiting = true;
    } else {
        SendSortInfo();
    }
    // The layout store takes the new choice at once, whether the request was sent or is waiting,
    // and does not depend on its result. Other module names have no copy there.
    if (m_ModuleName == QLatin1String("liveview_layout")) {
        GlobalStore::GetLayoutInfo()->UpdateLvLayoutSortInfo(sortInfo);
    } else if (m_ModuleName == QLatin1String("timeline_layout")) {
        GlobalStore::GetLayoutInfo()->UpdateTlLayoutSortInfo(sortInfo);
    }
}

// Every failure is logged, but only the end of the current request changes the state. An id that
// differs from m_ReqId belongs to a request the panel has already let go, and must not release a
// newer one.
void BorvAddDelGridPanel::SortSaveEnded(int reqId, bool ok, int code)
{
    if (!ok) {
        const QByteArray module = m_ModuleName.toUtf8();
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Saving the sort order of [%s] failed with code [%d]",
                 module.constData(), code);
    }
    if (reqId != m_ReqId) {
        return;
    }
    // Cleared before the waiting save is sent, as SendSortInfo stores the new request's id in the
    // same field.
    m_ReqId = 0;
    if (m_blSaveWaiting) {
        m_blSaveWaiting = false;
        SendSortInfo();
    }
}

// Not a plain query: an id the manager no longer lists is dropped here. The waiting mark can go
// with it because SaveSortInfo, the caller, then sends the current choice itself.
bool BorvAddDelGridPanel::SaveInFlight()
{
    // A save that ended without an answer (all requests aborted at sign-out, say) holds nothing up.
    const BorvWebApiMgr *manager = BorvWebApiMgr::GetInstance();
    if (m_ReqId > 0 && (!manager || !manager->GetReqIdList(false).contains(m_ReqId))) {
        m_ReqId = 0;
        m_blSaveWaiting = false;
    }
    return m_ReqId > 0;
}

// Reads the role and order from the proxy at the moment of sending. That is why a waiting save
// needs only a flag: after three choices during one request, a single further request carries the
// third.
void BorvAddDelGridPanel::SendSortInfo()
{
    const BorvSortInfo sortInfo(m_pProxyModel->sortRole(), m_pProxyModel->sortOrder());
    Json::Value params(Json::objectValue);
    params["moduleName"] = m_ModuleName.toStdString();
    params["sortInfo"] = sortInfo.GetString().toStdString();
    m_ReqId = SendWebApi(QStringLiteral("BORV.Vantory.Sort"), QStringLiteral("Set"), 1, 0, params,
                         QSharedPointer<BorvWebApiCallback>(new SortSaveCallback(this)));
}
