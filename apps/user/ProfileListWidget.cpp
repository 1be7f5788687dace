/*
 * Shows the profile list with its buttons, filter, sort menu and page bar, and opens the windows
 * that add, edit and delete profiles. Data runs from the controller's model through the
 * ProfileExpandColumnModel snapshot and the proxy to the table, and each SigLoadDone rebuilds that
 * snapshot. The selection is read from the table whenever it is needed, and the button states
 * derived from it also govern the context menu. The slots only start work at the controller; its
 * signals bring the outcome back.
 */
#include "apps/user/ProfileListWidget.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalMapper>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "apps/privilege/ProfileData.h"
#include "apps/user/ProfileAddWizard.h"
#include "apps/user/ProfileEditor.h"
#include "apps/user/ProfileExpandColumnModel.h"
#include "apps/user/ProfileProxyModel.h"
#include "apps/user/UserAppWidget.h"
#include "apps/user/UserController.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace ProfileListWidgetFile {

constexpr int kBottomSpace = 12;
// Indexed by COLUMN. An entry left out for a new column would silently become 0.
constexpr int kStretch[ProfileExpandColumnModel::COL_COUNT] = {312, 140, 176, 282};

// Sets the one tick and clears the others, which also restores a tick whose own click has just
// cleared it. setChecked does not emit clicked, so the signal mappers are not set off again.
void CheckOnly(const QList<BorvTickButton *> &ticks, int index)
{
    for (int i = 0; i < ticks.size(); ++i) {
        ticks[i]->setChecked(i == index);
    }
}

}  // namespace ProfileListWidgetFile

// The same ids whose name and class ProfileEditor::SetProfile locks; the two places have to agree.
// Here they block deletion only, and editing stays possible.
const QSet<int> ProfileListWidget::IMMUTABLE_PROFILE_IDS = {1, 2};

ProfileListWidget::ProfileListWidget(UserAppWidget *app, UserController *controller, QWidget *parent)
    : QWidget(parent), m_app(app), m_controller(controller)
{
    // Comes first, because RetranslateUi uses the widgets made here and the slots connected below
    // rely on them too.
    InitUi();
    RetranslateUi();
    connect(controller, &UserController::SigLoadDone, this, &ProfileListWidget::SlotReload);
    connect(controller, &UserController::SigDeleteProfilesDone, this,
            [this](bool success, const Json::Value &) { SlotOperationDone(success); });
}

void ProfileListWidget::InitUi()
{
    using namespace ProfileListWidgetFile;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(m_buttonBar);
    m_deleteBtn = new BorvButton(m_buttonBar);
    m_editBtn = new BorvButton(m_buttonBar);
    for (BorvButton *button : {m_addBtn, m_deleteBtn, m_editBtn}) {
        m_buttonBar->AddButton(button);
    }
    m_filter = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    m_buttonBar->AddRightButton(m_filter);
    m_sortMenu = new BorvMenuButton(m_buttonBar);
    m_sortMenu->setFixedWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::DROP_DOWN_ICON_SUGGESTED_WIDTH));
    auto *keyMapper = new QSignalMapper(this);
    auto *orderMapper = new QSignalMapper(this);
    // A tick's place in the list is its sort key: the mapper hands the key to SlotSortKey, which
    // uses it as an index for CheckOnly. The captions in RetranslateUi follow the same order.
    for (int key = 0; key < PRIVILEGE_PROFILE_SORT_COUNT; ++key) {
        auto *tick = new BorvTickButton(QString());
        m_sortKeyTicks.append(tick);
        keyMapper->setMapping(tick, key);
        connect(tick, &QAbstractButton::clicked, keyMapper, QOverload<>::of(&QSignalMapper::map));
    }
    // Here the index is the Qt::SortOrder value, 0 for ascending and 1 for descending, and
    // SlotSortOrder casts it straight back.
    for (int order = 0; order < 2; ++order) {
        auto *tick = new BorvTickButton(QString());
        m_sortOrderTicks.append(tick);
        orderMapper->setMapping(tick, order);
        connect(tick, &QAbstractButton::clicked, orderMapper, QOverload<>::of(&QSignalMapper::map));
    }
    connect(keyMapper, QOverload<int>::of(&QSignalMapper::mapped), this, &ProfileListWidget::SlotSortKey);
    connect(orderMapper, QOverload<int>::of(&QSignalMapper::mapped), this, &ProfileListWidget::SlotSortOrder);
    // This only sets the marks. The proxy is not told, so they have to match the order it starts
    // with.
    m_sortKeyTicks[PRIVILEGE_PROFILE_SORT_CREATE_TIME]->setChecked(true);
    m_sortOrderTicks[Qt::AscendingOrder]->setChecked(true);
    m_sortMenu->UpdateBtnList({m_sortKeyTicks[0], m_sortKeyTicks[1], m_sortKeyTicks[2], nullptr,
                               m_sortOrderTicks[0], m_sortOrderTicks[1]});
    m_sortMenu->SetDropDownType(1);
    m_buttonBar->AddRightButton(m_sortMenu);

    m_table = new BorvMultiSelectTable(this);
    m_table->setObjectName(QStringLiteral("ProfileTable"));
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    m_table->setAttribute(Qt::WA_MouseTracking);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionsClickable(false);
    m_columns = new ProfileExpandColumnModel(m_table);
    m_columns->SetProfileModel(m_controller->ProfileModel());
    m_proxy = new ProfileProxyModel(m_table);
    // Points at the raw values, so that the "--" put in for an empty text stays a matter of
    // display.
    m_proxy->setSortRole(Qt::UserRole);
    m_proxy->setSourceModel(m_columns);
    m_table->setModel(m_proxy);
    m_table->SetMouseResizable(true);
    for (int col = 0; col < ProfileExpandColumnModel::COL_COUNT; ++col) {
        m_table->SetColumnStretch(col, kStretch[col]);
    }
    // The condition asks the button itself, so menu and button cannot disagree and the rule stays
    // in UpdateButtonEnabledStatus alone.
    m_table->AddContextMenuItem(StrTable::vtry_common_common_edit, SLOT(SlotEditSelected()),
                                [this] { return m_editBtn->isEnabled(); }, this);
    m_table->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDeletePrompt()),
                                [this] { return m_deleteBtn->isEnabled(); }, this);

    m_pageBar = new BorvCategoryPageBar(this);
    m_pageBar->SetLeftPartVisible(false);

    m_stack = new QStackedLayout;
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    m_hint = new BorvHintPanel(this);
    m_hint->SetIcon(ICON_TYPE_NONE);
    // The order matters: UpdatePage switches by number, 0 for the table and 1 for the hint.
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_hint);
    m_stack->setCurrentIndex(0);

    layout->addWidget(m_buttonBar);
    layout->addLayout(m_stack, 1);
    layout->addWidget(m_pageBar);
    layout->addSpacing(kBottomSpace);

    connect(m_addBtn, &QAbstractButton::clicked, this, &ProfileListWidget::SlotAdd);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &ProfileListWidget::SlotDeletePrompt);
    connect(m_editBtn, &QAbstractButton::clicked, this, &ProfileListWidget::SlotEditSelected);
    connect(m_filter, &QLineEdit::textChanged, this, &ProfileListWidget::SlotFilter);
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, &ProfileListWidget::SlotPageBtnClicked);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &ProfileListWidget::SlotEdit);
    // Must come after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ProfileListWidget::SlotSelectionChanged);
    // Nothing is selected yet, so this starts with only the add button enabled.
    UpdateButtonEnabledStatus();
}

void ProfileListWidget::RetranslateUi()
{
    RetranslateAllChildren();
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    for (BorvButton *button : {m_addBtn, m_deleteBtn, m_editBtn}) {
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
    m_hint->SetText(StrTable::LoadStr(StrTable::user_no_profiles_found));
}

QString ProfileListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_USER, QStringLiteral("user_priv_profile"));
}

// ---- Reload, page and buttons ----------------------------------------------------------------

void ProfileListWidget::SlotReload()
{
    m_columns->Load();
    m_pageBar->UpdatePageCount(m_columns->rowCount());
    m_table->setCurrentIndex(m_proxy->index(0, 0));
    // Zero means that nothing is pending. The request is used up by one reload, even when no row
    // shown has that id.
    if (m_pendingId != 0) {
        SelectProfileById(m_pendingId);
        m_pendingId = 0;
    }
    UpdatePage();
}

void ProfileListWidget::UpdatePage()
{
    // Counts the rows left by the keyword: with 5 profiles of which 2 match, the bar gets 2 and
    // not the 5 set in SlotReload.
    m_pageBar->UpdatePageCount(m_proxy->rowCount());
    if (m_proxy->rowCount() > 0) {
        m_stack->setCurrentIndex(0);
        // A selection that survived the filter is kept; the first row steps in only when none is
        // left.
        if (!m_table->selectionModel()->hasSelection()) {
            m_table->setCurrentIndex(m_proxy->index(0, 0));
        }
    } else {
        // Shown for an empty list and for a keyword without matches alike.
        m_stack->setCurrentIndex(1);
    }
    UpdateButtonEnabledStatus();
}

// Edit needs exactly one row, delete at least one and no built-in profile among them. With ids 1
// and 5 selected both are off; with 5 and 6 only delete is on; with 2 alone only edit is on.
void ProfileListWidget::UpdateButtonEnabledStatus()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(0);
    m_addBtn->setEnabled(true);
    m_editBtn->setEnabled(rows.size() == 1);
    bool deletable = !rows.isEmpty();
    for (const QModelIndex &index : rows) {
        if (IMMUTABLE_PROFILE_IDS.contains(ProfileData(index.data(ProfileExpandColumnModel::ROLE_RECORD)).Id())) {
            deletable = false;
            break;
        }
    }
    m_deleteBtn->setEnabled(deletable);
}

void ProfileListWidget::SlotSelectionChanged()
{
    UpdateButtonEnabledStatus();
}

// Ids come as strings, the form in which DeleteProfiles is given them, one for each selected row
// of the table.
QStringList ProfileListWidget::SelectedProfileIds() const
{
    QStringList ids;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows(0)) {
        ids.append(QString::number(ProfileData(index.data(ProfileExpandColumnModel::ROLE_RECORD)).Id()));
    }
    return ids;
}

// Searches the proxy, so a profile hidden by the keyword is not found; false then leaves the
// selection as it was.
bool ProfileListWidget::SelectProfileById(int profileId)
{
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        const QModelIndex index = m_proxy->index(row, 0);
        if (ProfileData(index.data(ProfileExpandColumnModel::ROLE_RECORD)).Id() == profileId) {
            QItemSelectionModel *selection = m_table->selectionModel();
            // Drops the old selection without emitting a signal, so the buttons follow only once
            // the new row is selected.
            selection->reset();
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            UpdateButtonEnabledStatus();
            return true;
        }
    }
    return false;
}

void ProfileListWidget::SetSelectProfile(int profileId)
{
    if (SelectProfileById(profileId)) {
        return;
    }
    // The id is kept for the next reload only while the list holds no rows at all, as before the
    // first load. In a filled list, an id that is unknown or filtered out is dropped.
    if (m_columns->rowCount() == 0) {
        m_pendingId = profileId;
    }
}

// ---- Keyword, sorting, paging ----------------------------------------------------------------

void ProfileListWidget::SlotFilter(QString Text)
{
    m_proxy->SetKeyword(Text);
    // The keyword can remove the selected row or all rows, so selection, hint and buttons are
    // settled again.
    UpdatePage();
}

void ProfileListWidget::SlotSortKey(int Key)
{
    // Sorting moves rows but leaves their number alone, so no UpdatePage is needed, unlike in
    // SlotFilter.
    m_proxy->SetSortKey(PRIVILEGE_PROFILE_SORT_KEY(Key));
    ProfileListWidgetFile::CheckOnly(m_sortKeyTicks, Key);
}

void ProfileListWidget::SlotSortOrder(int Order)
{
    m_proxy->SetSortOrder(Qt::SortOrder(Order));
    ProfileListWidgetFile::CheckOnly(m_sortOrderTicks, Order);
}

void ProfileListWidget::SlotPageBtnClicked(PAGEBAR_BUTTON Button)
{
    // Every button of the bar loads anew, but only refresh goes back to the first page. The rows
    // change later, when SigLoadDone reaches SlotReload.
    if (Button == PAGEBAR_BTN_REFRESH) {
        m_pageBar->SetCurrentPage(0);
    }
    m_controller->Load();
}

// ---- Actions ---------------------------------------------------------------------------------

BorvBaseWindow *ProfileListWidget::ModalOwner() const
{
    // Without an app widget, the window this list sits in becomes the owner.
    return m_app ? static_cast<BorvBaseWindow *>(m_app) : GetAppWindow(this);
}

void ProfileListWidget::SlotEdit(QModelIndex Index)
{
    if (!Index.isValid()) {
        return;
    }
    // Any column will do, since every cell carries the whole record.
    EditProfile(ProfileData(Index.data(ProfileExpandColumnModel::ROLE_RECORD)).Id());
}

void ProfileListWidget::SlotEditSelected()
{
    const QStringList ids = SelectedProfileIds();
    // Asks for a single row again, so the slot does nothing for an empty or multiple selection
    // however it was called.
    if (ids.size() == 1) {
        EditProfile(ids.first().toInt());
    }
}

void ProfileListWidget::EditProfile(int profileId)
{
    auto *editor = new ProfileEditor(m_controller);
    // The record is fetched from the controller by id, not taken from the table's snapshot, and
    // loaded before the window appears. The editor deletes itself on closing, so no pointer to it
    // is kept.
    editor->SetProfile(m_controller->GetProfileById(profileId));
    editor->ShowAsModalWindow(ModalOwner());
}

void ProfileListWidget::SlotAdd()
{
    auto *wizard = new ProfileAddWizard(m_controller);
    wizard->ShowAsModalWindow(ModalOwner());
}

// Only asks. The box answers by signal, and nothing is sent before Yes.
void ProfileListWidget::SlotDeletePrompt()
{
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::user_delete_profiles_confirm),
                                                       ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &ProfileListWidget::SlotDeleteConfirmed);
    }
}

void ProfileListWidget::SlotDeleteConfirmed()
{
    // Read when Yes arrives, not when the question was put; if nothing is selected by then, no
    // request goes out.
    const QStringList ids = SelectedProfileIds();
    if (ids.isEmpty()) {
        return;
    }
    m_controller->DeleteProfiles(ids);
}

void ProfileListWidget::SlotOperationDone(bool blSuccess)
{
    // A success changes nothing here: the table gets its new rows only through SigLoadDone.
    if (blSuccess) {
        return;
    }
    // Sent before the message, so that the list is released by the time the failure is shown.
    emit SigUnmask();
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}
