/*
 * Shows the groups through a chain of models: the controller's group model feeds GroupColumnModel,
 * that feeds GroupProxyModel, and the table shows the proxy. A finished load arrives as
 * SigLoadDone and runs SlotReload, which refills the columns and lets UpdatePage bring the count,
 * hint, selection and buttons into line. Typing in the filter box takes the same path from
 * UpdatePage on. The actions read the selected records from the table and hand them, or their ids,
 * to a modal dialog built on the same controller.
 */
#include "apps/user/GroupListWidget.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "apps/user/GroupAddWizard.h"
#include "apps/user/GroupColumnModel.h"
#include "apps/user/GroupDeleteMsgBox.h"
#include "apps/user/GroupEditor.h"
#include "apps/user/GroupProfileSelector.h"
#include "apps/user/GroupProxyModel.h"
#include "apps/user/UserController.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"

namespace GroupListWidgetFile {

constexpr int kBottomSpace = 12;

}  // namespace GroupListWidgetFile

// The order matters. InitConnections and RetranslateUi use the widgets and models that InitUi
// creates, and the table has the selection model they connect to only after its setModel call.
GroupListWidget::GroupListWidget(UserAppWidget *app, UserController *controller, QWidget *parent)
    : UserAppListTab(app, controller, parent)
{
    InitUi();
    InitConnections();
    RetranslateUi();
    SetupController();
}

void GroupListWidget::InitUi()
{
    using namespace GroupListWidgetFile;
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(m_buttonBar);
    m_deleteBtn = new BorvButton(m_buttonBar);
    m_editBtn = new BorvButton(m_buttonBar);
    m_privilegeBtn = new BorvButton(m_buttonBar);
    m_updateDomainBtn = new BorvButton(m_buttonBar);
    for (BorvButton *button : {m_addBtn, m_deleteBtn, m_editBtn, m_privilegeBtn, m_updateDomainBtn}) {
        m_buttonBar->AddButton(button);
    }
    m_filter = AddFilterBox(m_buttonBar, VTYPE_NONE);
    m_sortMenu = AddViewMenu(m_buttonBar);
    // The loop index is the GROUP_SORT_KEY value itself: 0 name, 1 privilege class, 2 creation.
    // Each lambda captures its own copy, so the ticks must stay in the order of the enum;
    // RetranslateUi labels them by the same index.
    for (int key = 0; key < 3; ++key) {
        m_sortKeyTicks.append(Tick(this, [this, key] { SlotSortKey(key); }));
    }
    for (int order = 0; order < 2; ++order) {
        m_sortOrderTicks.append(Tick(this, [this, order] { SlotSortOrder(order); }));
    }
    // These two ticks mirror the proxy's starting state, creation in ascending order. They are set
    // by hand because no sort slot has run yet; a new default in GroupProxyModel has to be
    // repeated here.
    m_sortKeyTicks[GROUP_SORT_CREATE_TIME]->setChecked(true);
    m_sortOrderTicks[0]->setChecked(true);
    m_sortMenu->UpdateBtnList({m_sortKeyTicks[0], m_sortKeyTicks[1], m_sortKeyTicks[2], nullptr,
                               m_sortOrderTicks[0], m_sortOrderTicks[1]});

    m_columns = new GroupColumnModel(this);
    m_columns->SetGroupModel(m_controller->GroupModel());
    m_proxy = new GroupProxyModel(this);
    m_proxy->setSortRole(Qt::UserRole);
    m_proxy->setSourceModel(m_columns);

    // The table on a category page whose hint says either that no group matches the filter or,
    // with no group at all, how to add one: the button bar and the page bar's Refresh stay.
    m_page = new BorvCategoryPage(this, false, false, true);
    m_table = CreateGridBorvTable(m_page, true);
    m_table->setObjectName(QStringLiteral("GroupTable"));
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    // setModel gives the view a new selection model. InitConnections connects to that one, so a
    // later setModel would leave SlotSelectionChanged attached to the old one.
    m_table->setModel(m_proxy);
    for (int col = 0; col < GroupColumnModel::COL_COUNT; ++col) {
        m_table->SetColumnStretch(col, 1);
    }
    m_table->SetMouseResizable(true);
    m_page->SetGridWidget(m_table);
    // This tab lays out its own m_buttonBar above the page, so the page's bar is hidden.
    m_page->SetButtonBarVisible(false);
    m_page->GetEmptyHint()->SetIcon(ICON_TYPE_NONE);
    m_page->ShowEmptyStyle(true);
    // One hint widget serves both empty cases. UpdateHintText swaps its text, and m_addHint is
    // just another pointer to it.
    m_addHint = m_page->GetEmptyHint();
    m_pageBar = m_page->GetPageBar();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_buttonBar);
    layout->addWidget(m_page, 1);
    layout->addSpacing(kBottomSpace);

    // The overlay is not added to the layout; resizeEvent gives it its geometry.
    m_syncOverlay = MakeSyncOverlay();

    // The three menu entries take their enabled state from the matching buttons, so
    // UpdateButtonEnabledStatus decides for the bar and the menu alike.
    m_table->AddContextMenuItem(StrTable::user_edit_group_info, SLOT(SlotEditSelected()),
                                [this] { return m_editBtn->isEnabled(); }, this);
    m_table->AddContextMenuItem(StrTable::user_edit_privilege, SLOT(SlotEditProfile()),
                                [this] { return m_privilegeBtn->isEnabled(); }, this);
    m_table->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDeletePrompt()),
                                [this] { return m_deleteBtn->isEnabled(); }, this);
    UpdateButtonEnabledStatus();
}

// SlotUpdateDomain is not declared in this class but inherited, as is SlotOperationDone further
// down.
void GroupListWidget::InitConnections()
{
    connect(m_addBtn, &QAbstractButton::clicked, this, &GroupListWidget::SlotAdd);
    connect(m_addHint, &BorvHintPanel::SigLinkActivated, this, &GroupListWidget::SlotAdd);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &GroupListWidget::SlotDeletePrompt);
    connect(m_editBtn, &QAbstractButton::clicked, this, &GroupListWidget::SlotEditSelected);
    connect(m_privilegeBtn, &QAbstractButton::clicked, this, &GroupListWidget::SlotEditProfile);
    connect(m_updateDomainBtn, &QAbstractButton::clicked, this, &GroupListWidget::SlotUpdateDomain);
    connect(m_filter, &QLineEdit::textChanged, this, &GroupListWidget::SlotFilter);
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, &GroupListWidget::SlotPageBtnClicked);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &GroupListWidget::SlotEdit);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GroupListWidget::SlotSelectionChanged);
}

void GroupListWidget::SetupController()
{
    connect(m_controller, &UserController::SigLoadDone, this, &GroupListWidget::SlotReload);
    connect(m_controller, &UserController::SigSetSyncPanelVisible, this, &GroupListWidget::SlotSetHintPanelVisible);
}

void GroupListWidget::RetranslateUi()
{
    RetranslateAllChildren();
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_privilegeBtn->setText(StrTable::LoadStr(StrTable::user_privilege));
    m_updateDomainBtn->setText(StrTable::LoadStr(StrTable::user_update_domain));
    // The bar's buttons keep their whole texts; the filter box takes what is left.
    for (BorvButton *button : {m_addBtn, m_deleteBtn, m_editBtn, m_privilegeBtn, m_updateDomainBtn}) {
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    m_sortKeyTicks[0]->setText(StrTable::LoadStr(StrTable::vtry_common_common_name));
    m_sortKeyTicks[1]->setText(StrTable::LoadStr(StrTable::user_privilege_type));
    m_sortKeyTicks[2]->setText(StrTable::LoadStr(StrTable::vtry_common_time_order));
    m_sortOrderTicks[0]->setText(StrTable::LoadStr(StrTable::vtry_common_order_asc));
    m_sortOrderTicks[1]->setText(StrTable::LoadStr(StrTable::vtry_common_order_desc));
    m_filter->RetranslateUi();
    m_pageBar->RetranslateUi();
    m_columns->RetranslateUi();
    UpdateHintText();
    m_syncOverlay->SetText(StrTable::LoadStr(StrTable::user_domain_syncing));
}

QString GroupListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_USER, QStringLiteral("user_group"));
}

void GroupListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Covers the whole tab, button bar included, at each new size.
    m_syncOverlay->setGeometry(QRect(QPoint(0, 0), event->size()));
}

int GroupListWidget::GetStackIndex() const
{
    return m_noGroup ? 1 : 0;
}

int GroupListWidget::GetInnerStackIndex() const
{
    // Turns the page's own index round: its 0 becomes 1 here, and any other value becomes 0.
    return m_page->GetStackIndex() == 0 ? 1 : 0;
}

// Depends on m_noGroup, so UpdatePage sets that flag before it calls this. The link colour is read
// from the skin each time the text is built.
void GroupListWidget::UpdateHintText()
{
    if (!m_noGroup) {
        m_page->SetEmptyText(StrTable::LoadStr(StrTable::smartsearch_no_item_list));
        return;
    }
    const QString colour =
        GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR);
    m_page->SetEmptyText(FillHyperText(StrTable::LoadStr(StrTable::user_add_group_hint), QStringLiteral("#GROUP_ADD"),
                                       colour, QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
}

QWidget *GroupListWidget::GetControl(const QString &name) const
{
    const QHash<QString, QWidget *> controls{
        {QStringLiteral("add"), m_addBtn},          {QStringLiteral("delete"), m_deleteBtn},
        {QStringLiteral("edit"), m_editBtn},        {QStringLiteral("privilege"), m_privilegeBtn},
        {QStringLiteral("updateDomain"), m_updateDomainBtn}, {QStringLiteral("filter"), m_filter},
        {QStringLiteral("sortMenu"), m_sortMenu},
    };
    // An unknown name gives a null pointer.
    return controls.value(name);
}

// ---- Reload, page and buttons ----------------------------------------------------------------

void GroupListWidget::SlotReload()
{
    // The columns have to be refilled first, since UpdatePage counts their rows.
    m_columns->Load();
    UpdatePage();
}

// Tells two empty cases apart by counting before and after the filter. With five groups and a
// keyword that matches none, kept is 0 but the column model has 5 rows, so m_noGroup is false and
// the hint says that nothing matches. With no groups at all, both counts are 0 and the hint offers
// to add one. Either way the empty style is shown.
void GroupListWidget::UpdatePage()
{
    const int kept = m_proxy->rowCount();
    m_pageBar->UpdatePageCount(kept);
    m_noGroup = m_columns->rowCount() == 0;
    UpdateHintText();
    // Picks the first row only when nothing is selected, so a selection that outlived the reload
    // or the filter is kept.
    if (kept > 0 && !m_table->selectionModel()->hasSelection()) {
        m_table->setCurrentIndex(m_proxy->index(0, 0));
    }
    m_page->ShowEmptyStyle(m_noGroup || kept == 0);
    // Called directly because the row count and the domain state can change without any change of
    // selection.
    UpdateButtonEnabledStatus();
}

QList<GroupData> GroupListWidget::SelectedGroups() const
{
    QList<GroupData> groups;
    // selectedRows promises no order. Sorting by row gives the dialogs the groups in the order the
    // table shows them, whatever order they were clicked in.
    QModelIndexList rows = m_table->selectionModel()->selectedRows(GroupColumnModel::COL_NAME);
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &index : rows) {
        groups.append(GroupData(index.data(UserController::ROLE_RECORD)));
    }
    return groups;
}

void GroupListWidget::UpdateButtonEnabledStatus()
{
    const QList<GroupData> selected = SelectedGroups();
    // Counted before the filter, so a keyword that matches nothing leaves this true and the filter
    // box is still treated as having groups to search.
    const bool any = m_columns->rowCount() > 0;
    m_addBtn->setEnabled(true);
    // Delete and Privilege need a group to act on, not only groups in the list.
    m_deleteBtn->setEnabled(!selected.isEmpty());
    m_privilegeBtn->setEnabled(!selected.isEmpty());
    // The size is tested first because first() must not be called on an empty list. An authType of
    // 1 marks a local group, the only kind this button edits.
    m_editBtn->setEnabled(selected.size() == 1 && selected.first().AuthType() == 1);
    m_updateDomainBtn->setEnabled(m_controller->IsEnableDomain());
    SyncFilterBox(m_filter, any);
}

void GroupListWidget::SlotSelectionChanged()
{
    UpdateButtonEnabledStatus();
}

// ---- Keyword, sorting, paging ----------------------------------------------------------------

void GroupListWidget::SlotFilter(QString text)
{
    m_proxy->SetKeyword(text);
    // A new keyword changes how many rows are left, so the count, the hint and the buttons have to
    // follow.
    UpdatePage();
}

// The proxy re-sorts its rows and CheckOnly moves the tick to the chosen key. No reload is needed,
// because sorting works on records already loaded.
void GroupListWidget::SlotSortKey(int key)
{
    m_proxy->SetSortKey(GROUP_SORT_KEY(key));
    CheckOnly(m_sortKeyTicks, key);
}

void GroupListWidget::SlotSortOrder(int order)
{
    // 0 is ascending and any other value descending, matching the two ticks made in InitUi.
    m_proxy->SetSortOrder(order == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    CheckOnly(m_sortOrderTicks, order);
}

// Every page bar button asks the controller to load again; Refresh also goes back to the first
// page beforehand. The table itself changes later, when SigLoadDone reaches SlotReload.
void GroupListWidget::SlotPageBtnClicked(PAGEBAR_BUTTON button)
{
    if (button == PAGEBAR_BTN_REFRESH) {
        m_pageBar->SetCurrentPage(0);
    }
    m_controller->Load();
}

void GroupListWidget::SlotSetHintPanelVisible(bool visible)
{
    ShowSyncOverlay(m_syncOverlay, visible);
}

// ---- Actions ---------------------------------------------------------------------------------

void GroupListWidget::SlotAdd()
{
    ShowModal(new GroupAddWizard(m_controller));
}

void GroupListWidget::SlotEditSelected()
{
    const QList<GroupData> selected = SelectedGroups();
    // Repeats the Edit button's condition, since this public slot can also be called without going
    // through the button or the menu.
    if (selected.size() == 1 && selected.first().AuthType() == 1) {
        EditGroup(selected.first().Id());
    }
}

// The clicked cell may be in any column. The record is read from the name column of the same row,
// as in SelectedGroups.
void GroupListWidget::SlotEdit(QModelIndex index)
{
    if (!index.isValid()) {
        return;
    }
    // Whatever its type: a directory group's editor shows its name and description to read.
    EditGroup(GroupData(index.sibling(index.row(), GroupColumnModel::COL_NAME).data(UserController::ROLE_RECORD)).Id());
}

// Looks the group up again by id instead of using the row's record, so the editor starts from what
// the controller holds now. If the id no longer yields a valid group, no editor opens.
void GroupListWidget::EditGroup(int id)
{
    const GroupData group = m_controller->GetGroupById(id);
    if (!group.IsValid()) {
        return;
    }
    auto *editor = new GroupEditor(m_controller);
    editor->FromData(group);
    ShowModal(editor);
}

void GroupListWidget::SlotEditProfile()
{
    const QList<int> ids = IdsOf(SelectedGroups());
    if (!ids.isEmpty()) {
        auto *selector = new GroupProfileSelector(m_controller);
        // The selector is filled before it is shown; with an empty selection it is not created at
        // all.
        selector->SetGroups(ids);
        ShowModal(selector);
    }
}

void GroupListWidget::SlotDeletePrompt()
{
    const QList<GroupData> records = SelectedGroups();
    if (!records.isEmpty()) {
        auto *prompt = new GroupDeleteMsgBox(m_controller, records);
        // Connected before the prompt is shown, so that a deletion finished while it is open is
        // not missed.
        connect(prompt, &GroupDeleteMsgBox::SigDeleteGroupDone, this, &GroupListWidget::SlotOperationDone);
        ShowModal(prompt);
    }
}
