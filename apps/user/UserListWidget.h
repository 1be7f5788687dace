#pragma once
// The "List" tab of the users app: the server's accounts as a paged list (50 a page) beside a
// category panel (by privilege type or by status), narrowed by a keyword, sorted, with the
// account actions (add, edit, privilege, delete, enable, disable, privilege reports, the
// domain/LDAP refresh). It owns no data: it shows the controller's user model through a sort
// proxy and a page proxy, follows the controller's load cycle (SigLoadStarted, SigLoadDone) and
// sends every change through the controller; the one request of its own is "UpdateDomain".
// The category counts are the server's, recomputed on the client from all accounts while a
// keyword is set; the page count follows the category count. A desktop-shortcut launch
// (LaunchCustom) waits for the first load when it comes before it. The hint shown in place of
// an empty list ("add a user") is made when it is first shown or asked for; the view menu's
// category and sort entries are made with its menu, ticked as the choices made before, and the
// report menu's rows with theirs, enabled as the last load and selection left them. GUI thread
// only.

#include <QList>
#include <QModelIndex>
#include <QVector>
#include <QWidget>

#include <json/json.h>

#include "apps/user/User.h"
#include "apps/user/UserAppListTab.h"
#include "webapi/WebSocketUtils.h"
#include "widget/category/BorvCategoryPageBar.h"

class BorvButton;
class BorvButtonBar;
class BorvCategoryPage;
class BorvCategoryTreeWidget;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvItemLimitProxyModel;
class BorvMenuButton;
class BorvMultiSelectListView;
class BorvRightMenuButton;
class BorvTickButton;
class ListCutNote;
class QPushButton;
class QStackedLayout;
class QStackedWidget;
class UserAppWidget;
class UserCategorySortProxyModel;
class UserController;
class UserData;
class UserListDelegate;

class UserListWidget : public UserAppListTab
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    static constexpr int kReportKbPerAccount = 6;
    static constexpr int kCategoryTypes = 2;
    static constexpr int kCategoryEntries = 3;
    static const char *const kCategoryKeys[kCategoryTypes];

    UserListWidget(UserAppWidget *app, UserController *controller, QWidget *parent);

    void LaunchCustom(const Json::Value &param);
    QString GetHelpIndex() override;
    void RetranslateUi() override;

    // The counts per category type and entry: the controller's, or the client's with a keyword.
    QVector<QVector<int>> CategoryCounts() const { return m_counts; }
    // The client-side counts of the accounts of model whose name holds keyword.
    static QVector<QVector<int>> CountByKeyword(const QAbstractItemModel *model, const QString &keyword);
    // The expected size of a report on n accounts.
    static qint64 ReportSizeKb(int accounts) { return qMax<qint64>(1, qint64(kReportKbPerAccount) * accounts); }
    enum REPORT_SCOPE : int
    {
        REPORT_CATEGORY = 0,  // every account the category and keyword keep, on all pages
        REPORT_ALL = 1,       // no uid, which stands for all accounts
        REPORT_SELECTED = 2,
    };
    // The accounts a report covers and its expected size.
    QList<UserData> ReportAccounts(REPORT_SCOPE scope) const;
    qint64 ReportSize(REPORT_SCOPE scope) const;
    // The uids of rows, in order.
    static QStringList UidTexts(const QList<UserData> &users);

    // For the app window's tests and gallery.
    BorvMultiSelectListView *GetListView() const { return m_list; }
    UserListDelegate *GetDelegate() const { return m_delegate; }
    UserCategorySortProxyModel *GetSortProxy() const { return m_sortProxy; }
    BorvItemLimitProxyModel *GetPageProxy() const { return m_pageProxy; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    ListCutNote *GetCutNote() const { return m_cutNote; }
    // The category tree of a type; the status tree is built when first shown or asked for.
    BorvCategoryTreeWidget *GetTree(int type);
    BorvFilterTextBar *GetFilterBox() const { return m_filter; }
    // The empty list's hint, made when first shown or asked for.
    BorvHintPanel *GetAddHint() const;
    // The domain-sync overlay, made when first shown or asked for.
    BorvHintPanel *GetSyncOverlay() const;
    // The view menu; its category and sort entries are made with its menu.
    BorvMenuButton *GetViewMenu() const;
    int GetStackIndex() const;
    QWidget *GetControl(const QString &name) const;
    // Whether the report menu has made its rows (GetControl makes them when asked for one).
    bool HasReportRows() const { return m_reportAllItem != nullptr; }
    // Whether the edit and the enable menus have made their rows (as above).
    bool HasEditRows() const { return m_userInfoItem != nullptr; }
    bool HasEnableRows() const { return m_enableItem != nullptr; }
    QList<UserData> SelectedUsers() const;
    const UserCustomLaunchParam &GetLaunchParam() const { return m_launch; }

public slots:
    void SlotAdd();
    void SlotDeletePrompt();
    void SlotEditUser();
    void SlotEditProfile();
    void SlotEnableSelected();
    void SlotDisableSelected();
    void SlotGenCategReport();
    void SlotGenAllReport();
    void SlotGenSelectedReport();
    void SlotFilterKeyword(QString text);
    void SlotCategoryType(int type);
    void SlotCategoryEntry();
    void SlotSortKey(int key);
    void SlotSortOrder(int order);
    void SlotDoubleClickItem(QModelIndex index);
    void SlotExpand(QModelIndex index);
    void SlotListSelectionChanged();
    void SlotPageBtnClicked(PAGEBAR_BUTTON button);
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD command, Json::Value data);
    void SlotLoadingStarted();
    void SlotReload();
    void SlotSetHintPanelVisible(bool visible);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The note of what the controller's last load left out of the accounts.
    void ShowListCut();
    // The add hint shown in place of the list, or the list; the hint is made when shown.
    void ShowAddHint(bool show);
    void EnsureAddHint();
    // The view menu's entries, made with its menu; their texts.
    void BuildViewRows();
    void RetranslateViewRows();
    void BuildReportRows();
    void RetranslateReportRows();
    // The edit and enable menus' rows, made with their menus; their texts; their enabled state
    // from m_rowsOn.
    void BuildEditRows();
    void BuildEnableRows();
    void RetranslateEditRows();
    void ApplyRowStates();
    void InitUi();
    void InitConnections();
    void SetupController();
    QWidget *InitCategoryPanel(QWidget *parent);
    // Makes the tree of a category type with the entries' texts and the counts known now.
    BorvCategoryTreeWidget *BuildTree(int type);
    // Each type's entries by key, in the language shown.
    static QMap<QString, QMap<QString, QString>> EntryTexts();
    // Writes the counts into the tree of a type and selects its first entry when none is.
    void FillTree(int type);
    // The category column as wide as the widest entry of its trees needs, at least its skin width.
    void FitCategoryPanel();
    void UpdateUserCategoryCounts();
    void UpdateCategoryTree();
    void UpdatePage(bool reapply = true);
    void UpdateButtonEnabledStatus();
    void SelectEntryManual(int type, int entry);
    void SetCurrentPage(int page);
    void HandleCustomLanchParam();
    void SwitchPageThenSelectUser(int id);
    void EditUser(const QModelIndex &index);
    void ShowDeletePrompt(const QList<UserData> &records);
    void DownloadReportForUsers(qint64 sizeKb, const QList<UserData> &users);
    QStringList SelectedNames() const;
    int GetCategTypeFromString(const QString &text) const;

    UserCategorySortProxyModel *m_sortProxy = nullptr;
    BorvItemLimitProxyModel *m_pageProxy = nullptr;
    QVector<QVector<int>> m_counts;
    QString m_keyword;
    UserCustomLaunchParam m_launch;
    QList<BorvTickButton *> m_categoryTicks;
    QList<BorvTickButton *> m_sortKeyTicks;
    QList<BorvTickButton *> m_sortOrderTicks;
    // The ticked category type, sort key and order: the ticks are made with the view menu.
    int m_categoryType = 0;
    int m_sortKey = 0;
    int m_sortOrder = 0;
    QList<BorvCategoryTreeWidget *> m_trees;

    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvMenuButton *m_editMenu = nullptr;
    QPushButton *m_userInfoItem = nullptr;
    QPushButton *m_privilegeItem = nullptr;
    BorvMenuButton *m_enableMenu = nullptr;
    QPushButton *m_enableItem = nullptr;
    QPushButton *m_disableItem = nullptr;
    enum EDIT_ROW : int
    {
        ROW_USER_INFO,
        ROW_PRIVILEGE,
        ROW_ENABLE,
        ROW_DISABLE,
        ROW_COUNT
    };
    // Whether each edit and enable row is enabled, as the last selection or load left it; kept
    // while the rows are not made, and read by the list's context menu.
    bool m_rowsOn[ROW_COUNT] = {true, true, true, true};
    BorvMenuButton *m_reportMenu = nullptr;
    QPushButton *m_reportCategoryItem = nullptr;
    QPushButton *m_reportAllItem = nullptr;
    // Whether each report row is enabled, kept while the rows are not made.
    bool m_reportCategoryOn = true;
    bool m_reportAllOn = true;
    BorvButton *m_updateDomainBtn = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    BorvMenuButton *m_viewMenu = nullptr;
    BorvRightMenuButton *m_categoryMenu = nullptr;
    BorvRightMenuButton *m_sortMenu = nullptr;
    QStackedWidget *m_stack = nullptr;
    QStackedLayout *m_treeStack = nullptr;
    QWidget *m_categoryPanel = nullptr;
    BorvCategoryPage *m_page = nullptr;
    // Says when the last load cut or refused the accounts; made when first needed.
    ListCutNote *m_cutNote = nullptr;
    BorvMultiSelectListView *m_list = nullptr;
    UserListDelegate *m_delegate = nullptr;
    BorvHintPanel *m_addHint = nullptr;
    BorvHintPanel *m_syncOverlay = nullptr;
    // Whether the stack shows the add hint (made or not yet) in place of the list.
    bool m_addHintShown = true;
    // Between SigLoadStarted and SigLoadDone.
    bool m_loadPending = false;
};
