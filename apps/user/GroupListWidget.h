#pragma once
// The "Group" tab of the users app: the server's user groups (local and domain/LDAP) in a table
// narrowed by a keyword and sorted, with the group actions (add, edit, privilege, delete, the
// domain/LDAP refresh). It owns no data: it shows the controller's group model through a column
// model and a proxy, rebuilt on every SigLoadDone, and sends every change through the
// controller; the one request of its own is "UpdateDomain". "Edit" and a double click edit one
// local group only (a directory group has no editable form); "Delete" and "Privilege" act on a
// selection of at least one group. GUI thread only.

#include <QList>
#include <QModelIndex>

#include "apps/user/GroupData.h"
#include "apps/user/UserAppListTab.h"
#include "widget/category/BorvCategoryPageBar.h"

class BorvButton;
class BorvButtonBar;
class BorvCategoryPage;
class BorvCategoryPageBar;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvMenuButton;
class BorvTable;
class BorvTickButton;
class GroupColumnModel;
class GroupProxyModel;
class QPushButton;
class UserAppWidget;
class UserController;

class GroupListWidget : public UserAppListTab
{
    Q_OBJECT
public:
    GroupListWidget(UserAppWidget *app, UserController *controller, QWidget *parent);

    QString GetHelpIndex() override;
    void RetranslateUi() override;

    QList<GroupData> SelectedGroups() const;
    BorvTable *GetTable() const { return m_table; }
    GroupColumnModel *GetColumnModel() const { return m_columns; }
    GroupProxyModel *GetProxy() const { return m_proxy; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    BorvHintPanel *GetAddHint() const { return m_addHint; }
    BorvHintPanel *GetSyncOverlay() const { return m_syncOverlay; }
    // 0 the list area, 1 the add hint; inside the list area 0 the table, 1 "No matched item".
    // 1 while the hint says that there is no group at all, else 0.
    int GetStackIndex() const;
    // 1 while the hint says that no group matches, else 0 (the table).
    int GetInnerStackIndex() const;
    QWidget *GetControl(const QString &name) const;

public slots:
    void SlotAdd();
    void SlotDeletePrompt();
    void SlotEditSelected();
    void SlotEdit(QModelIndex index);
    void SlotEditProfile();
    void SlotFilter(QString text);
    void SlotSortKey(int key);
    void SlotSortOrder(int order);
    void SlotPageBtnClicked(PAGEBAR_BUTTON button);
    void SlotSelectionChanged();
    void SlotReload();
    void SlotSetHintPanelVisible(bool visible);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUi();
    void InitConnections();
    void SetupController();
    void UpdatePage();
    void UpdateHintText();
    void UpdateButtonEnabledStatus();
    void EditGroup(int id);

    GroupColumnModel *m_columns = nullptr;
    GroupProxyModel *m_proxy = nullptr;
    QList<BorvTickButton *> m_sortKeyTicks;
    QList<BorvTickButton *> m_sortOrderTicks;

    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvButton *m_privilegeBtn = nullptr;
    BorvButton *m_updateDomainBtn = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    BorvMenuButton *m_sortMenu = nullptr;
    BorvCategoryPage *m_page = nullptr;
    // No group at all: the page's hint invites to add one, else it says that none matches.
    bool m_noGroup = true;
    BorvTable *m_table = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    BorvHintPanel *m_addHint = nullptr;
    BorvHintPanel *m_syncOverlay = nullptr;
};
