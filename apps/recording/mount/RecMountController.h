#pragma once
// The data and operation layer of the recording app's "Mount" tab: mounted archives of
// recordings. The mount records are the global source list's ("eventmount" of
// "BORV.Vantory.Recording.Mount" "Load"); the controller asks it to reload, turns the records
// into the tab's table rows (status text, colour and busy animation), sends the save, delete,
// enable and disable requests, polls every 5000 ms while a row is configuring or deleting, sets
// up the add window's two list loaders, and hands a chosen mount to the recording list.
//
// Contract:
// - One pending request per operation: a new one aborts the pending one of its kind, whose
//   reply is then never handled; every reply clears its slot first; the destructor aborts all.
// - A failed reply shows the server's error over the top-most modal window above the parent,
//   emits its done signal with false and reloads; a successful save asks once, on the next
//   reload, whether to browse the new mount.
// - Mount records are read member by member with defaults (a mistyped member is missing).
// GUI thread only.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <json/json.h>

#include <functional>

class BorvTabWidget;
class BorvTableDelegate;
class BorvWebApiStore;
class Destructible;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QWidget;
class RecListWidget;

enum REC_MNTSTATUS : int
{
    REC_MNTSTATUS_NORMAL = 0,
    REC_MNTSTATUS_DISABLED = 1,
    REC_MNTSTATUS_INACCESSIBLE = 2,
    REC_MNTSTATUS_SERVER_DISCONN = 3,
    REC_MNTSTATUS_CONFIGURING = 4,
    REC_MNTSTATUS_DELETING = 5,
};

enum RECMOUNT_OPERATION : int
{
    RECMOUNT_OP_SAVE = 0,
    RECMOUNT_OP_DELETE = 1,
    RECMOUNT_OP_ENABLE = 2,
    RECMOUNT_OP_DISABLE = 3,
    RECMOUNT_OP_COUNT = 4,
};

// The keys a mount row carries on its first cell.
enum RECMOUNT_ROLE : int
{
    RECMOUNT_ROLE_ID = Qt::UserRole + 1,
    RECMOUNT_ROLE_ENABLE = Qt::UserRole + 2,
    RECMOUNT_ROLE_STATUS = Qt::UserRole + 3,
};

class RecMountController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxMounts = 100;
    static constexpr int kPollMs = 5000;

    struct OperationEntry
    {
        const char *api;
        const char *method;
    };
    static const OperationEntry m_OperationArray[RECMOUNT_OP_COUNT];

    static QString StatusText(int status);
    static bool IsBusy(int status)
    {
        return status == REC_MNTSTATUS_CONFIGURING || status == REC_MNTSTATUS_DELETING;
    }
    // The "eventmountlist" text of a set of ids ("3,7,12").
    static QString IdListText(const QList<int> &ids);

    RecMountController(QWidget *window, RecListWidget *list, BorvTabWidget *tabs);
    ~RecMountController() override;

    void SendOperation(RECMOUNT_OPERATION op, const QList<int> &ids);
    void SendOperation(RECMOUNT_OPERATION op, const Json::Value &params);
    void SaveMountRec(int crvId, const QString &shareName, const Json::Value &archives);
    int GetMountedRecCount() const;
    bool CheckExpRecMounted(const QString &expid) const;
    QStandardItem *GetMountStatus(int status);
    void SetStatusAnimation(QStandardItemModel *model, BorvTableDelegate *delegate, const QModelIndex &index,
                            int status);
    void SetRecListFilter(const QVariant &source);
    void FillModel(QStandardItemModel *model, BorvTableDelegate *delegate);
    void AddRow(QStandardItemModel *model, BorvTableDelegate *delegate, const Json::Value &record);
    QSharedPointer<BorvWebApiStore> GetShareFolderStore() const;
    QSharedPointer<BorvWebApiStore> GetBackEnumStore() const;
    void ShowWebApiError(const Json::Value &reply);
    void OperationCallback(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

    int GetPendingReqId(RECMOUNT_OPERATION op) const { return m_reqIds[op]; }
    bool IsAfterAdd() const { return m_afterAdd; }
    bool IsBusyFound() const { return m_busy; }
    QTimer *GetPollTimer() const { return m_pollTimer; }
    // The mount records; the global source list's unless a source was installed (tests).
    Json::Value GetMountData() const;
    void SetMountDataSource(std::function<Json::Value()> source) { m_dataSource = std::move(source); }

signals:
    void SigMaskAll(bool showLoading);
    void SigLoadDone(bool blReloadAfterAdd);
    void SigSaveMountDone(bool blSuccess);
    void SigOperationDone(bool blSuccess);
    void SigOpenBrowseWin();
    void SigRecMountUpdated();

public slots:
    void SlotRefresh();
    void SlotPolling();
    void SlotMntListUpdated();

private:
    QWidget *MessageParent() const;

    QPointer<QWidget> m_window;
    QPointer<RecListWidget> m_list;
    QPointer<BorvTabWidget> m_tabs;
    int m_reqIds[RECMOUNT_OP_COUNT] = {};
    bool m_afterAdd = false;
    bool m_busy = false;
    QTimer *m_pollTimer = nullptr;
    std::function<Json::Value()> m_dataSource;
};
