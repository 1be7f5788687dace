#pragma once
// The camera list's buttons and menus: the button bar's Add, Delete, Edit, Enable,
// Configuration and FAQ buttons with their menus, the view menu (list or icon view, the category
// and the sort entries) and the views' context menus. The menus' entries are made with their
// menus, when first opened or asked for (the Get...Item accessors make them); until then the
// entries' enabled states are kept in unshown carriers, which the context menus follow, and the
// view menu's ticks in the choices made so far. Every entry runs a slot of the list
// (CamListWidget), which hands the command to CamListCommands.
//
// ApplyCommands enables the commands as CamListRules::EvaluateCommands allows them for the
// selection; UpdateBtnTextForPocketlens words Delete as "Unpair" for phone cameras. GUI thread
// only.

#include <QList>
#include <QObject>
#include <QString>

#include "apps/camera/list/CamListRules.h"

class BorvButton;
class BorvButtonBar;
class BorvMenuButton;
class BorvRightMenuButton;
class BorvTickButton;
class CamListWidget;
class QAbstractItemView;
class QPushButton;
class QWidget;

class CamListMenus : public QObject
{
    Q_OBJECT
public:
    explicit CamListMenus(CamListWidget *list);

    // The command buttons, in their order on the left of bar.
    void BuildCommandButtons(BorvButtonBar *bar);
    // The view-mode button with its menu (the caller places it).
    BorvMenuButton *BuildViewButton(BorvButtonBar *bar);
    // The edit, enable, delete, batch edit, stream path and (shortcutAllowed) desktop shortcut
    // entries of a view's context menu.
    void AddContextMenu(QAbstractItemView *view, bool shortcutAllowed);

    // The commands the selection allows; exportEnabled: the export entry.
    void ApplyCommands(const CamListRules::Commands &commands, bool exportEnabled);
    void UpdateBtnTextForPocketlens(bool allPhone, bool anyNotDeleted);
    // The view menu's ticks follow a choice (made or from a shortcut or reply).
    void TickCategory(const QString &key);
    void TickSortType(int sortType);
    void TickSortOrder(int sortOrder);
    // The view-mode button and its entries show view id (0 list, 1 icons).
    void ShowViewMode(int id);

    BorvMenuButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvMenuButton *GetEditButton() const { return m_editBtn; }
    BorvMenuButton *GetEnableButton() const { return m_enableBtn; }
    BorvMenuButton *GetConfigButton() const { return m_configBtn; }
    BorvButton *GetStreamPathButton() const { return m_streamPathBtn; }
    QPushButton *GetEditItem() const;
    QPushButton *GetEditBatchItem() const;
    QPushButton *GetEnableItem() const;
    QPushButton *GetDisableItem() const;
    bool AreEditEntriesMade() const { return m_editItem || m_enableItem; }
    QPushButton *GetExportItem() const;
    QList<BorvTickButton *> GetCategoryItems() const;
    QList<BorvTickButton *> GetSortItems() const;
    QList<BorvTickButton *> GetViewItems() const { return m_viewItems; }

private:
    void InitViewModeMenu();
    // The view menu's category and sort entries, made with its menu, and their ticks.
    void BuildViewMenuRows();
    void TickCategory();
    void TickSort();

    CamListWidget *m_list;
    BorvMenuButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvMenuButton *m_editBtn = nullptr;
    BorvMenuButton *m_enableBtn = nullptr;
    BorvMenuButton *m_configBtn = nullptr;
    BorvButton *m_streamPathBtn = nullptr;
    BorvButton *m_faqBtn = nullptr;
    BorvMenuButton *m_viewBtn = nullptr;
    QPushButton *m_addCamItem = nullptr;
    QPushButton *m_addBatchItem = nullptr;
    QPushButton *m_editItem = nullptr;
    QPushButton *m_editBatchItem = nullptr;
    QPushButton *m_enableItem = nullptr;
    QPushButton *m_disableItem = nullptr;
    // The enabled state the context menus follow, and the entries take when made.
    QWidget *m_editState = nullptr;
    QWidget *m_editBatchState = nullptr;
    QWidget *m_enableState = nullptr;
    QWidget *m_disableState = nullptr;
    bool m_enableRowsWorded = false;  // the enable entries were worded (and sized) by a selection
    QPushButton *m_exportItem = nullptr;
    bool m_exportEnabled = false;  // the export and import entries' enabled states, kept until
    bool m_importEnabled = false;  // their menu is made
    QPushButton *m_importItem = nullptr;
    QList<BorvTickButton *> m_viewItems;  // list, thumbnail
    BorvRightMenuButton *m_categMenuBtn = nullptr;
    BorvRightMenuButton *m_sortMenuBtn = nullptr;
    QList<BorvTickButton *> m_categItems;  // status, group, device, brand, server
    QList<BorvTickButton *> m_sortItems;   // name, address, creation time, ascending, descending
    // What the category and sort entries tick (kept while they are not made): at first the
    // status, the creation time and ascending, as the menu opens before any choice.
    QString m_tickedCategKey = QStringLiteral("cam_status");
    int m_tickedSortType = 0;
    int m_tickedSortOrder = 0;
    bool m_categServerShown = false;
};
