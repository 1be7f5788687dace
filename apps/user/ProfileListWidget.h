#pragma once
// The users app's "Privilege Profile" tab: every profile of the controller in a four-column
// table (name, type, number of users, description) that a keyword filters and the sort menu
// orders (name, privilege type or creation; ascending or descending). Add opens the profile add
// wizard; Edit, a double click or the context menu the profile editor; Delete asks first and
// then deletes the selected profiles in one request (the built-in profiles 1 and 2 cannot be
// deleted, so a selection holding one disables Delete). The tab never loads by itself: it
// rebuilds its rows after every load of the controller and then selects the first row, or the
// profile that SetSelectProfile asked for before the list had rows. A failed deletion unmasks
// the app and says "The operation failed.". GUI thread only.

#include <QList>
#include <QModelIndex>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include "strings/BorvRetranslateAllChildren.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvBaseWindow;
class BorvButton;
class BorvButtonBar;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvMenuButton;
class BorvMsgWidget;
class BorvMultiSelectTable;
class BorvTickButton;
class ProfileExpandColumnModel;
class ProfileProxyModel;
class QStackedLayout;
class UserAppWidget;
class UserController;

class ProfileListWidget : public QWidget, public BorvRetranslateAllChildren, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static const QSet<int> IMMUTABLE_PROFILE_IDS;

    ProfileListWidget(UserAppWidget *app, UserController *controller, QWidget *parent);

    void SetSelectProfile(int profileId);
    bool SelectProfileById(int profileId);
    QStringList SelectedProfileIds() const;
    void EditProfile(int profileId);
    void UpdateButtonEnabledStatus();
    void UpdatePage();
    QString GetHelpIndex() override;
    void RetranslateUi() override;

    int PendingProfileId() const { return m_pendingId; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvFilterTextBar *GetFilter() const { return m_filter; }
    BorvMenuButton *GetSortMenu() const { return m_sortMenu; }
    const QList<BorvTickButton *> &GetSortKeyTicks() const { return m_sortKeyTicks; }
    const QList<BorvTickButton *> &GetSortOrderTicks() const { return m_sortOrderTicks; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    BorvMultiSelectTable *GetTable() const { return m_table; }
    ProfileExpandColumnModel *GetColumnModel() const { return m_columns; }
    ProfileProxyModel *GetProxy() const { return m_proxy; }
    BorvHintPanel *GetHint() const { return m_hint; }
    QStackedLayout *GetStack() const { return m_stack; }

signals:
    void SigMask();
    void SigUnmask();

public slots:
    void SlotAdd();
    void SlotDeletePrompt();
    void SlotDeleteConfirmed();
    void SlotEdit(QModelIndex Index);
    void SlotEditSelected();
    void SlotFilter(QString Text);
    void SlotSortKey(int Key);
    void SlotSortOrder(int Order);
    void SlotReload();
    void SlotSelectionChanged();
    void SlotPageBtnClicked(PAGEBAR_BUTTON Button);
    void SlotOperationDone(bool blSuccess);

private:
    void InitUi();
    BorvBaseWindow *ModalOwner() const;

    UserAppWidget *m_app;
    UserController *m_controller;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvHintPanel *m_hint = nullptr;
    BorvMenuButton *m_sortMenu = nullptr;
    QList<BorvTickButton *> m_sortKeyTicks;
    QList<BorvTickButton *> m_sortOrderTicks;
    BorvCategoryPageBar *m_pageBar = nullptr;
    BorvMultiSelectTable *m_table = nullptr;
    ProfileExpandColumnModel *m_columns = nullptr;
    ProfileProxyModel *m_proxy = nullptr;
    int m_pendingId = 0;
};
