#pragma once
// The recording app's "Storage" tab: the recording folders of the signed-in server (and of the
// recording servers behind a central-management host) as expandable painted rows, a filter on
// the share path, a button bar (Add: "Add Storage", "Mount Remote Storage"; Delete, Edit,
// Reconnect; Encryption: "Mount", "Unmount", "Export key") and the same entries in the row's
// context menu. Every action goes through the tab's own controller; the list is rebuilt after
// each of its loads, keeping the selection and the expanded rows by folder id.
//
// Contract:
// - The UI is built and the first load started on the first show only.
// - The app window is masked while a load or a usage check runs, unmasked at the end of each
//   rebuild and on the usage answer, and blocked from the editor's detail request until the
//   editor it opens closes.
// - Edit and delete of a folder whose server is failed over are refused with a message;
//   on a failover server every button is off. Buttons follow ButtonRules.
// GUI thread only.

#include <QPointer>
#include <QWidget>

#include <json/forwards.h>

#include "apps/recording/storage/RecStorageController.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButtonBar;
class QAbstractButton;
class BorvCategoryPageBar;
class BorvContextMenu;
class BorvFilterTextBar;
class BorvHintPanel;
class ListCutNote;
class BorvListView;
class BorvMenuButton;
class BorvButton;
class QPushButton;
class QSortFilterProxyModel;
class QStackedLayout;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class RecStorageListDelegate;

class RecStorageWidget : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The controls whose state the selection decides.
    enum Action : int
    {
        ACTION_ADD = 0,  // the "Add Storage" entry
        ACTION_MOUNT_REMOTE,
        ACTION_EDIT,
        ACTION_DELETE,
        ACTION_RECONNECT,
        ACTION_MOUNT,
        ACTION_UNMOUNT,
        ACTION_EXPORT_KEY,
        ACTION_COUNT,
    };

    // What the button update decides from the failover flag, the selection size and, for one
    // row, its record and its server's model.
    struct ButtonRules
    {
        bool add = false;
        bool del = false;
        bool edit = false;
        bool reconnect = false;
        bool encryption = false;
        bool oneFolder = false;
        // Shown entries of the Encryption menu (each is enabled exactly when shown).
        bool mount = false;
        bool unmount = false;
        bool exportKey = false;
    };
    static ButtonRules DecideButtons(bool failover, int selected, const FolderSetting &folder,
                                     const QString &serverModel, ButtonRules previous);
    // The message of a usage answer (empty for none and a failed check).
    static QString UsageText(FOLDER_USAGE usage, int count);
    // One row of the list.
    static QStandardItem *MakeItem(const FolderSetting &folder, bool expanded);

    explicit RecStorageWidget(QWidget *parent);
    ~RecStorageWidget() override;

    QString GetHelpIndex() override;
    RecStorageController *GetController() const { return m_controller; }
    QStandardItemModel *GetModel() const { return m_model; }
    QSortFilterProxyModel *GetProxy() const { return m_proxy; }
    BorvListView *GetListView() const { return m_view; }
    RecStorageListDelegate *GetDelegate() const { return m_delegate; }
    // Says when the server's folder list was cut or refused (hidden otherwise; null until built).
    ListCutNote *GetCutNote() const { return m_cutNote; }
    BorvFilterTextBar *GetFilter() const { return m_filter; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    QAbstractButton *GetButton(Action action) const;
    BorvMenuButton *GetAddMenu() const { return m_addMenu; }
    BorvMenuButton *GetEncMenu() const { return m_encMenu; }
    BorvContextMenu *GetContextMenu() const;
    // 0 the empty-list hint, 1 the list, 2 the no-match hint.
    int ShownPage() const;
    bool IsOneFolder() const { return m_oneFolder; }
    int GetSelectedId() const;
    int GetSelectedCrvId() const;
    // Selects the row of a folder alone; false when it is not shown.
    bool SelectFolder(int shareId);
    FolderSetting CurrentFolder() const;
    // Whether the action's control is enabled and shown.
    bool IsActionOn(Action action) const;
    void TriggerAction(Action action);

signals:
    void SigMaskAll(bool showLoading);
    void SigUnmaskAll();
    void SigBlockAll();

public slots:
    void SlotLoading();
    void SlotReloadDone();
    void SlotUpdateFilter(const QString &text);
    void SlotToggleExpList(QModelIndex index);
    void SlotUpdateBtnStatus();
    void SlotAdd();
    void SlotMountStorage();
    void SlotEdit();
    void SlotDeletePrompt();
    void SlotCheckDeletableBack(FOLDER_USAGE usage, int count);
    void SlotReconnect();
    void SlotEncMnt();
    void SlotEncUnMnt();
    void SlotExportKey();
    void SlotListCam();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void RetranslateUi();
    void RegSignal();
    void InitContextMenu();
    void CheckFilter();
    void CrvmFolderInfoBack(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    bool RefuseUnderFailover();
    void OpenDeleteBox();

    RecStorageController *m_controller = nullptr;
    BorvButtonBar *m_bar = nullptr;
    BorvMenuButton *m_addMenu = nullptr;
    QPushButton *m_addStorage = nullptr;
    QPushButton *m_mountRemote = nullptr;
    BorvButton *m_delete = nullptr;
    BorvButton *m_edit = nullptr;
    BorvButton *m_reconnect = nullptr;
    BorvMenuButton *m_encMenu = nullptr;
    QPushButton *m_encMount = nullptr;
    QPushButton *m_encUnmount = nullptr;
    QPushButton *m_exportKey = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    BorvListView *m_view = nullptr;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    RecStorageListDelegate *m_delegate = nullptr;
    BorvHintPanel *m_emptyHint = nullptr;
    ListCutNote *m_cutNote = nullptr;
    // Whether the list shows a refused load (its note alone stands in the list's place).
    bool m_refusedShown = false;
    BorvHintPanel *m_noMatchHint = nullptr;
    QStackedLayout *m_outer = nullptr;
    QStackedWidget *m_inner = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    int m_detailReqId = 0;
    bool m_built = false;
    bool m_oneFolder = false;
    ButtonRules m_rules;
};
