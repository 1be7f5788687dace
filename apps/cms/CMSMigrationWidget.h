#pragma once
// The "Migration" tab of the central-management app on a host: the host's camera-migration
// tasks ("BORV.Vantory.Camera" "MigrationEnum" v7), 50 to a page, one row per task with camera,
// address, source and destination servers, occupied space and state. While a task of the page
// is migrating (state 0 or 1), the page is requested again 5000 ms after each reply. Add opens
// the migration wizard; Delete cancels the selected tasks ("MigrationCancel") after a question.
//
// The widget has one listing or cancel request at a time: a new one aborts the last. The task
// ids of a cancel are taken when the question opens, so a reload behind the question cannot
// change which tasks go. IsMigrating answers for the page on display; QueryMigrating answers for
// every task of the host, asking for all pages when the page on display does not already say
// yes (a failed listing answers yes, so that a caller removing servers does not go on blindly).
// GUI thread only.

#include <QList>
#include <QWidget>

#include <functional>

#include <json/json.h>

#include "webapi/Destructible.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvButtonBar;
class BorvCategoryPage;
class BorvHintPanel;
class BorvLoadingMask;
class BorvTable;
class QStandardItemModel;
class QTimer;

class CMSMigrationWidget : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    enum MIGRATE_ROLE : int
    {
        MIGRATE_ROLE_SORT_TEXT = 256,
        MIGRATE_ROLE_TASK_ID = 257,
        MIGRATE_ROLE_FROM_SERVER = 258,
        MIGRATE_ROLE_TO_SERVER = 259,
        MIGRATE_ROLE_STATUS = 260,
    };
    enum COLUMN : int
    {
        COL_CAMERA = 0,
        COL_IP = 1,
        COL_FROM = 2,
        COL_TO = 3,
        COL_OCCUPIED = 4,
        COL_STATUS = 5,
        COL_COUNT = 6,
    };
    static constexpr int kPageSize = 50;
    static constexpr int kReloadMs = 5000;
    // The pages QueryMigrating walks at most (50 tasks each).
    static constexpr int kMaxQueryPages = 200;

    explicit CMSMigrationWidget(QWidget *parent);
    ~CMSMigrationWidget() override;

    QString GetHelpIndex() override;
    void RetranslateUi();

    // A running task of the page on display goes from or to one of the servers.
    bool IsMigrating(const QList<int> &serverIds) const;
    using MigratingAnswer = std::function<void(bool migrating)>;
    // The same over every task of the host; the answer comes once, maybe at once.
    void QueryMigrating(const QList<int> &serverIds, MigratingAnswer answer);

    // Shows a listing reply as if it had just arrived (the gallery, which runs without a server).
    void ApplyEnumReply(bool success, const Json::Value &data);

    // The parts, for the tests and the gallery.
    BorvTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvHintPanel *GetEmptyHint() const { return m_emptyHint; }
    QTimer *GetReloadTimer() const { return m_reloadTimer; }
    bool IsTablePageShown() const;
    bool IsRequestPending() const { return m_pendingId != 0; }
    // The ids of the selected rows, in the order of the selection model.
    QList<int> SelectedTaskIds() const;

signals:
    // A wizard opened by Add (the tests and the gallery reach it through this).
    void SigWizardOpened(QWidget *pWizard);

public slots:
    void SlotAdd();
    void SlotConfirmDelete();
    void SlotUpdateBtnStatus();
    void SlotReloadData();

private:
    void SlotDelete(const QList<int> &taskIds);
    void EnumBack(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void DeleteBack(bool success, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);
    void QueryBack(bool success, const Json::Value &data, const Json::Value &params,
                   QSharedPointer<Destructible> owner);
    void SendQueryPage(int start, const QSharedPointer<Destructible> &query);
    void SetListData(const Json::Value &data);
    void AbortPending();
    void ShowMask();
    void HideMask();
    void ShowError(const Json::Value &data);

    int m_pendingId = 0;
    QList<int> m_queryIds;
    QTimer *m_reloadTimer = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvHintPanel *m_emptyHint = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvTable *m_table = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    BorvLoadingMask *m_mask = nullptr;
};
