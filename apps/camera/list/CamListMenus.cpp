/*
 * Sets up the camera list's command bar, view button and context menus, then keeps their enabled
 * states, texts and ticks in step with the list. Privileges give the commands their starting
 * state, and ApplyCommands later overwrites most of it with what the selection allows. Menu
 * entries come into being late, so a state is written twice: to a carrier or member that exists
 * from the start, and to the entry if it has been made. BuildCommandButtons has to run before
 * AddContextMenu and ApplyCommands, which use its widgets without checking them, and
 * BuildViewButton before ShowViewMode and the getters of the view menu's entries.
 */
#include "apps/camera/list/CamListMenus.h"

#include <QAbstractItemView>
#include <QPushButton>

#include <functional>

#include "apps/camera/helptopics/CamFaqWindow.h"
#include "apps/camera/list/CamCustomShortcutCreator.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListWidget.h"
#include "desktop/CmsUtil.h"
#include "desktop/Privilege.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvThumbnailView.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenuButton.h"

namespace CamListMenusFile {

// The user's operations the commands ask for.
const PRIV_OPER_SETTING kOperRemoveRecordings = Privilege::PRIV_OPER_DELETE_RECORDING;
const PRIV_OPER_SETTING kOperEdit = Privilege::PRIV_OPER_EDIT_CAMERA;
const PRIV_OPER_SETTING kOperAdd = Privilege::PRIV_OPER_ADD_DEL_CAMERA;

// A plain entry of a button's menu.
QPushButton *MenuItem(StrTable::StringID text, QObject *receiver, const char *slot)
{
    // The slot arrives as a SLOT() string, so Qt looks it up at run time: a slot renamed in the
    // list still compiles here, and the entry then does nothing but log a warning when it is
    // connected.
    auto *item = new QPushButton(StrTable::LoadStr(text));
    QObject::connect(item, SIGNAL(clicked()), receiver, slot);
    return item;
}

}  // namespace CamListMenusFile

CamListMenus::CamListMenus(CamListWidget *list) : QObject(list), m_list(list)
{
}

void CamListMenus::BuildCommandButtons(BorvButtonBar *bar)
{
    using namespace CamListMenusFile;
    // The add and configuration menus' entries are made with their menus, when first opened or
    // asked for; the export entry takes the enabled state the selections left it.
    m_addBtn = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_common_add), bar);
    // The callback captures this and fills the members when it runs, so m_addCamItem and
    // m_addBatchItem stay null until then.
    m_addBtn->SetLateRows([this] {
        m_addCamItem = MenuItem(StrTable::camera_add_camera, m_list, SLOT(SlotAddCamSingle()));
        m_addBatchItem = MenuItem(StrTable::camera_batch_add_batch, m_list, SLOT(SlotAddCamBatch()));
        m_addBtn->UpdateBtnList({m_addCamItem, m_addBatchItem});
    });
    // Adding, deleting, exporting and importing hang on the add privilege; editing, enabling and
    // disabling on the edit privilege.
    m_addBtn->setEnabled(PrivUtils::IsOperAllow(kOperAdd));
    bar->AddButton(m_addBtn);

    m_deleteBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_delete), bar);
    connect(m_deleteBtn, &QAbstractButton::clicked, m_list, &CamListWidget::SlotDelete);
    m_deleteBtn->setEnabled(PrivUtils::IsOperAllow(kOperAdd));
    bar->AddButton(m_deleteBtn);

    // The edit and enable menus' entries too; until they are made the context menus follow the
    // enabled state of these, never shown, so plain widgets.
    for (QWidget **carrier : {&m_editState, &m_editBatchState, &m_enableState, &m_disableState}) {
        *carrier = new QWidget(m_list);
        (*carrier)->hide();
    }
    // The enable and disable carriers get no privilege check here and start enabled, as new
    // widgets do, until ApplyCommands sets them.
    m_editState->setEnabled(PrivUtils::IsOperAllow(kOperEdit));
    m_editBatchState->setEnabled(PrivUtils::IsOperAllow(kOperEdit));
    m_editBtn = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_common_edit), bar);
    m_editBtn->SetLateRows([this] {
        m_editItem = MenuItem(StrTable::vtry_common_common_edit, m_list, SLOT(SlotEditCamSingle()));
        m_editBatchItem = MenuItem(StrTable::vtry_common_batch_edit, m_list, SLOT(SlotEditCamBatch()));
        // A selection may have been applied before this menu was made, so the entries start from
        // the carriers. Without this they would show as enabled until the next ApplyCommands.
        m_editItem->setEnabled(m_editState->isEnabled());
        m_editBatchItem->setEnabled(m_editBatchState->isEnabled());
        m_editBtn->UpdateBtnList({m_editItem, m_editBatchItem});
    });
    m_editBtn->setEnabled(PrivUtils::IsOperAllow(kOperEdit));
    bar->AddButton(m_editBtn);

    m_enableBtn = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_common_enable), bar);
    m_enableBtn->SetLateRows([this] {
        m_enableItem = MenuItem(StrTable::vtry_common_common_enable, m_list, SLOT(SlotSetEnable()));
        m_disableItem = MenuItem(StrTable::vtry_common_common_disable, m_list, SLOT(SlotSetDisable()));
        m_enableItem->setEnabled(m_enableState->isEnabled());
        m_disableItem->setEnabled(m_disableState->isEnabled());
        m_enableBtn->UpdateBtnList({m_enableItem, m_disableItem});
        // Entries made with the window were sized to their texts at each wording of the rows.
        if (m_enableRowsWorded) {
            // The flag says UpdateBtnTextForPocketlens has already run; its own adjustSize calls
            // skipped these entries because they did not exist yet, so the sizing is made up for
            // here.
            m_enableItem->adjustSize();
            m_disableItem->adjustSize();
        }
    });
    m_enableBtn->setEnabled(PrivUtils::IsOperAllow(kOperEdit));
    bar->AddButton(m_enableBtn);

    m_configBtn = new BorvMenuButton(StrTable::LoadStr(StrTable::cam_archiving_configuration_archiving), bar);
    // Both states start from the add privilege. ApplyCommands changes m_exportEnabled afterwards,
    // while m_importEnabled is set here alone, so the import entry does not depend on the
    // selection.
    m_exportEnabled = PrivUtils::IsOperAllow(kOperAdd);
    m_importEnabled = m_exportEnabled;
    m_configBtn->SetLateRows([this] {
        m_exportItem = MenuItem(StrTable::cam_archiving_camera_export, m_list, SLOT(SlotCamExport()));
        m_importItem = MenuItem(StrTable::cam_archiving_camera_import, m_list, SLOT(SlotCamImport()));
        m_exportItem->setEnabled(m_exportEnabled);
        m_importItem->setEnabled(m_importEnabled);
        m_configBtn->UpdateBtnList({m_exportItem, m_importItem});
    });
    m_configBtn->setEnabled(PrivUtils::IsOperAllow(kOperAdd));
    bar->AddButton(m_configBtn);

    // Holds only the enabled state of the context menu's "Share stream path".
    m_streamPathBtn = new BorvButton(bar);
    // Stays disabled until ApplyCommands reports a selection whose stream path can be shared. The
    // button is never added to the bar, so hiding it keeps it from appearing as a stray child of
    // bar.
    m_streamPathBtn->setEnabled(false);
    m_streamPathBtn->hide();

    m_faqBtn = new BorvButton(CamFaqWindow::Title(), bar);
    connect(m_faqBtn, &QAbstractButton::clicked, m_list, &CamListWidget::SlotFaq);
    bar->AddButton(m_faqBtn);
}

BorvMenuButton *CamListMenus::BuildViewButton(BorvButtonBar *bar)
{
    // The member has to be set before InitViewModeMenu, which works on m_viewBtn.
    m_viewBtn = new BorvMenuButton(bar);
    InitViewModeMenu();
    return m_viewBtn;
}

void CamListMenus::InitViewModeMenu()
{
    using namespace CamListMenusFile;
    // The position in this list is the view id: 0 for the list, 1 for the icons. ShowViewMode and
    // the click handlers below rely on the same order.
    m_viewItems = {new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_list_view)),
                   new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_icon_view))};
    m_viewItems.at(0)->setChecked(true);
    // The two entries are the view-mode button's cycle list, an exclusive group of its own (a
    // button belongs to one group only): their clicks carry the ids 0 and 1 here.
    for (int id = 0; id < m_viewItems.size(); ++id) {
        // The id is captured by value, since the loop variable has moved on by the time of a
        // click.
        connect(m_viewItems.at(id), &QAbstractButton::clicked, m_list,
                [this, id] { m_list->SlotViewModeToggled(id); });
    }

    // The category and sort entries are made with the menu, when it is first opened or asked
    // for (BuildViewMenuRows); the two view entries now, as they are the button's cycle list.
    m_categServerShown = CmsUtil::IsCmsHost();
    // Replaces the member's initial 0, which is not one of the sort roles TickSort compares with.
    // A TickSortType call made before the view button is built would be overwritten here.
    m_tickedSortType = CAM_ROLE_ORDER_KEY;
    // A first menu of two rows. BuildViewMenuRows later hands over the full list, which starts
    // with these same two buttons.
    m_viewBtn->UpdateBtnList({m_viewItems.at(0), m_viewItems.at(1)});
    m_viewBtn->UpdateCycleList({m_viewItems.at(0), m_viewItems.at(1)});
    m_viewBtn->SetLateRows([this] { BuildViewMenuRows(); });
    m_viewBtn->SetDropDownType(2);
}

void CamListMenus::BuildViewMenuRows()
{
    // Has to run once only: m_categItems and m_sortItems are appended to, and a second run would
    // put new buttons at indexes that the tick methods do not expect.
    m_categMenuBtn = new BorvRightMenuButton;
    m_categMenuBtn->setText(StrTable::LoadStr(StrTable::vtry_common_category));
    const struct
    {
        // The slots are kept as strings so that one loop can connect them all. The order of the
        // rows is fixed by TickCategory, whose keys are matched to them by index.
        StrTable::StringID text;
        const char *slot;
    } categs[] = {{StrTable::vtry_common_status, SLOT(SlotViewStatus())},
                  {StrTable::camera_group, SLOT(SlotViewGroup())},
                  {StrTable::menu_menu_device, SLOT(SlotViewDevice())},
                  {StrTable::camera_camera_attr_vendor, SLOT(SlotViewBrand())},
                  {StrTable::vtry_common_wardex_server, SLOT(SlotViewServer())}};
    QList<QPushButton *> categList;
    for (const auto &categ : categs) {
        auto *item = new BorvTickButton(StrTable::LoadStr(categ.text));
        connect(item, SIGNAL(clicked()), m_list, categ.slot);
        m_categItems << item;
        categList << item;
    }
    // Index 4 is the server row, shown on a CMS host only. It is hidden rather than left out, so
    // the list has five entries everywhere and its indexes keep their meaning.
    m_categItems.at(4)->setVisible(m_categServerShown);
    m_categMenuBtn->UpdateBtnList(categList);

    m_sortMenuBtn = new BorvRightMenuButton;
    m_sortMenuBtn->setText(StrTable::LoadStr(StrTable::vtry_common_sort_by));
    const struct
    {
        // The first three rows choose what to sort by, the last two the direction. TickSort
        // addresses them by these positions.
        StrTable::StringID text;
        const char *slot;
    } sorts[] = {{StrTable::vtry_common_common_name, SLOT(SlotNameSort())},
                 {StrTable::vtry_common_ip_address, SLOT(SlotIpSort())},
                 {StrTable::vtry_common_time_order, SLOT(SlotAddOrderSort())},
                 {StrTable::vtry_common_order_asc, SLOT(SlotSortAscending())},
                 {StrTable::vtry_common_order_desc, SLOT(SlotSortDescending())}};
    QList<QPushButton *> sortList;
    for (const auto &sort : sorts) {
        auto *item = new BorvTickButton(StrTable::LoadStr(sort.text));
        connect(item, SIGNAL(clicked()), m_list, sort.slot);
        // Once three keys are in, a null goes in before the ascending entry to part the two
        // groups. It goes into sortList and not into m_sortItems, so the indexes there stay 0 to 4
        // without a gap.
        if (m_sortItems.size() == 3) {
            sortList << nullptr;
        }
        m_sortItems << item;
        sortList << item;
    }
    m_sortMenuBtn->UpdateBtnList(sortList);

    // The entries ticked as the choices made so far left them.
    TickCategory();
    // Choices made before the menu existed were only stored, for instance a sort by name restored
    // at start; these two calls bring them to the new buttons.
    TickSort();
    m_viewBtn->UpdateBtnList(
        {m_viewItems.at(0), m_viewItems.at(1), nullptr, m_categMenuBtn, nullptr, m_sortMenuBtn});
}

void CamListMenus::TickCategory(const QString &key)
{
    // Stored first, so that the choice is kept even when there are no entries to tick yet;
    // BuildViewMenuRows then ticks from it.
    m_tickedCategKey = key;
    TickCategory();
}

void CamListMenus::TickCategory()
{
    // One key for each row of the category menu, in the same order. A key that is not listed
    // unticks all of them, and before the entries are made the loop has nothing to go through.
    // setChecked does not emit clicked, so ticking here does not run the list's slots again.
    static const char *const kKeys[] = {"cam_status", "cam_group", "cam_device", "cam_brand", "server"};
    for (int i = 0; i < m_categItems.size(); ++i)
        m_categItems.at(i)->setChecked(m_tickedCategKey == QLatin1String(kKeys[i]));
}

void CamListMenus::TickSortType(int sortType)
{
    // Type and order are stored apart, so a change of one leaves the tick of the other as it was.
    m_tickedSortType = sortType;
    TickSort();
}

void CamListMenus::TickSortOrder(int sortOrder)
{
    m_tickedSortOrder = sortOrder;
    TickSort();
}

void CamListMenus::TickSort()
{
    // The entries are made all five together, so an empty list means the menu has not been made
    // yet; the fixed indexes below would then be out of range.
    if (m_sortItems.isEmpty())
        return;
    // Name, address and creation time, as the "Sort by" menu lists them; then the two orders.
    m_sortItems.at(0)->setChecked(m_tickedSortType == CAM_ROLE_NAME_KEY);
    m_sortItems.at(1)->setChecked(m_tickedSortType == CAM_ROLE_ADDRESS_KEY);
    m_sortItems.at(2)->setChecked(m_tickedSortType == CAM_ROLE_ORDER_KEY);
    // 0 and 1 are the values of Qt::AscendingOrder and Qt::DescendingOrder; with any other value
    // neither order is ticked.
    m_sortItems.at(3)->setChecked(m_tickedSortOrder == 0);
    m_sortItems.at(4)->setChecked(m_tickedSortOrder == 1);
}

QList<BorvTickButton *> CamListMenus::GetCategoryItems() const
{
    // Called for its effect, not its result: asking for the menu runs BuildViewMenuRows if that
    // has not happened yet. Without it a caller could get an empty list.
    m_viewBtn->GetMenu();
    return m_categItems;
}

QList<BorvTickButton *> CamListMenus::GetSortItems() const
{
    m_viewBtn->GetMenu();
    return m_sortItems;
}

QPushButton *CamListMenus::GetEditItem() const
{
    // Asking for the menu makes both edit entries, so the member read next is not null. The
    // getters below work the same way with their own buttons.
    m_editBtn->GetMenu();
    return m_editItem;
}

QPushButton *CamListMenus::GetEditBatchItem() const
{
    m_editBtn->GetMenu();
    return m_editBatchItem;
}

QPushButton *CamListMenus::GetEnableItem() const
{
    m_enableBtn->GetMenu();
    return m_enableItem;
}

QPushButton *CamListMenus::GetDisableItem() const
{
    m_enableBtn->GetMenu();
    return m_disableItem;
}

QPushButton *CamListMenus::GetExportItem() const
{
    m_configBtn->GetMenu();
    return m_exportItem;
}

void CamListMenus::AddContextMenu(QAbstractItemView *view, bool shortcutAllowed)
{
    // At most one of the two casts gives a pointer. For a view of another class both are null and
    // no entry is added.
    auto *list = qobject_cast<BorvListView *>(view);
    auto *grid = qobject_cast<BorvThumbnailView *>(view);
    // The reference widget is the one whose enabled state the entry follows, so ApplyCommands
    // reaches the context menus through it and need not know them.
    const auto add = [list, grid, this](StrTable::StringID id, const char *slot, QWidget *reference) {
        if (list)
            list->AddContextMenuItem(id, slot, reference, m_list);
        else if (grid)
            grid->AddContextMenuItem(id, slot, reference, m_list);
    };
    add(StrTable::vtry_common_common_edit, SLOT(SlotEditCamSingle()), m_editState);
    add(StrTable::vtry_common_common_enable, SLOT(SlotSetEnable()), m_enableState);
    add(StrTable::vtry_common_common_disable, SLOT(SlotSetDisable()), m_disableState);
    // Delete is a plain button without late entries, so the button itself serves as the reference
    // and needs no carrier.
    add(StrTable::vtry_common_common_delete, SLOT(SlotDelete()), m_deleteBtn);
    if (list)
        list->AddContextMenuSeparator();
    else if (grid)
        grid->AddContextMenuSeparator();
    add(StrTable::camera_batch_batch_edit, SLOT(SlotEditCamBatch()), m_editBatchState);
    add(StrTable::rtsp_get_stream_path, SLOT(SlotStreamPath()), m_streamPathBtn);
    if (!shortcutAllowed)
        return;
    // Shown while something is selected and no selected camera's server is disconnected.
    const std::function<bool()> shortcutShown = [this] {
        // Works on the selection of the moment it is called, not on the one at set-up. With three
        // cameras selected, one of them with status 10, the entry is not shown.
        const QModelIndexList selected = m_list->SelectedIndexes();
        if (selected.isEmpty())
            return false;
        for (const QModelIndex &index : selected) {
            if (index.data(CAM_ROLE_STATUS).toInt() == 10)
                return false;
        }
        return true;
    };
    // This entry goes to the shortcut creator instead of the list, and takes a condition where the
    // others take a reference widget.
    if (list)
        list->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddListItemShortcut()),
                                 shortcutShown, m_list->GetShortcutCreator());
    else if (grid)
        grid->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddListItemShortcut()),
                                 shortcutShown, m_list->GetShortcutCreator());
}

void CamListMenus::ApplyCommands(const CamListRules::Commands &commands, bool exportEnabled)
{
    // Takes commands as already decided, with no privilege check of its own: the privilege states
    // set in BuildCommandButtons do not outlast the first call.
    m_deleteBtn->setEnabled(commands.deleteBtn);
    m_editBtn->setEnabled(commands.edit);
    m_editState->setEnabled(commands.edit);
    m_editBatchState->setEnabled(commands.editBatch);
    // Both edit entries are made by one callback, so testing one is enough for the pair. The same
    // goes for the enable and disable entries below.
    if (m_editItem) {
        m_editItem->setEnabled(commands.edit);
        m_editBatchItem->setEnabled(commands.editBatch);
    }
    m_streamPathBtn->setEnabled(commands.streamPath);
    m_enableState->setEnabled(commands.enableItem);
    m_disableState->setEnabled(commands.disableItem);
    if (m_enableItem) {
        m_enableItem->setEnabled(commands.enableItem);
        m_disableItem->setEnabled(commands.disableItem);
    }
    m_enableBtn->setEnabled(commands.enableBtn);
    // When applyWording is false the texts stay as the previous selection left them.
    if (commands.applyWording)
        UpdateBtnTextForPocketlens(commands.allPhone, commands.anyPhoneNotDeleted);

    // Kept even while the configuration menu has not been made, as its entries read this value
    // when they are.
    m_exportEnabled = exportEnabled;
    if (m_exportItem)
        m_exportItem->setEnabled(m_exportEnabled);
}

void CamListMenus::UpdateBtnTextForPocketlens(bool allPhone, bool anyNotDeleted)
{
    const QString deleteText = StrTable::LoadStr(StrTable::vtry_common_common_delete);
    const QString unpairText = CamListRules::UnpairText();
    QList<BorvContextMenu *> menus;
    // A view may have no context menu, and the thumbnail view may not exist yet. Whatever is
    // missing is skipped, and the remaining menus are still worded.
    if (m_list->GetListView()->GetContextMenu())
        menus << m_list->GetListView()->GetContextMenu();
    BorvThumbnailView *thumbs = m_list->HasThumbnailView() ? m_list->GetThumbnailView() : nullptr;
    if (thumbs && thumbs->GetContextMenu())
        menus << thumbs->GetContextMenu();
    if (allPhone) {
        // Only Delete is reworded when all are phones, and the Enable texts are left alone.
        // anyNotDeleted takes part in the choice of the text, made in CamListRules.
        const QString text = CamListRules::DeleteText(allPhone, anyNotDeleted);
        m_deleteBtn->setText(text);
        // The entry is found by its string id and not by its text, so it is still found once it
        // reads "Unpair".
        for (BorvContextMenu *menu : menus) {
            if (auto *button = qobject_cast<QAbstractButton *>(
                    menu->GetWidgetByStrId(StrTable::vtry_common_common_delete)))
                button->setText(text);
        }
    } else {
        m_enableBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
        // Entries made later take these texts, which are the ones they are made with.
        if (m_enableItem) {
            m_enableItem->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
            m_disableItem->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
        }
        m_deleteBtn->setText(deleteText);
        for (BorvContextMenu *menu : menus) {
            if (auto *button = qobject_cast<QAbstractButton *>(
                    menu->GetWidgetByStrId(StrTable::vtry_common_common_delete))) {
                // A menu entry is put back only from the unpair text; one with any other text is
                // left alone. The bar's button above is set without such a test.
                if (button->text() == unpairText)
                    button->setText(deleteText);
            }
        }
    }
    // Set in both branches, as it records that a wording has taken place and not which one; the
    // enable menu's callback reads it.
    m_enableRowsWorded = true;
    if (m_enableItem) {
        m_enableItem->adjustSize();
        m_disableItem->adjustSize();
    }
}

void CamListMenus::ShowViewMode(int id)
{
    // Brings the button and both ticks to the same view. setChecked does not emit clicked, so
    // SlotViewModeToggled is not called back from here. An id other than 0 or 1 would leave both
    // entries unticked.
    m_viewBtn->SetCurrentIconIndex(id);
    m_viewBtn->update();
    m_viewItems.at(0)->setChecked(id == 0);
    m_viewItems.at(1)->setChecked(id == 1);
}
