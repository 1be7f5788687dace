#pragma once
// The Transactions window's archive tab: for one server at a time (the host, or on a
// central-management host a usable recording server chosen in the server tree) how long
// transaction logs and their clips are kept, an optional size limit, the recording folder of the
// clips and whether, where and how logs are archived ("BORV.Vantory.Transactions.Transaction"
// "GetArchiveConf" / "SetArchiveConf"). The window's check of every server for a folder not yet
// set is TransShareCheck's.
//
// Contract:
// - A server switch runs share usage, folder list and configuration, each after the one before.
//   The page takes the new server only after all three answered: until then the fields keep the
//   previous server's values and Save stays disabled, and a failed step says so (the server's
//   words) and selects the previous server again, its values and edits untouched. Before the
//   first complete load Save stays disabled. A switch with unsaved edits asks first.
// - Save refuses an invalid page, changed or not (the first invalid field is shown and named:
//   the video days above the log days, a size out of range, no folder, archive on without a
//   destination), then an unchanged one; a refused save says the server's words and keeps the
//   edits. A refused tab change names the field in the page's own bar.
// - After a save that changed the folder the migration is polled ("MigratingStatus" v2) every
//   kMigrationPollMs on the page's own single-shot timer while the server reports one; meanwhile
//   the folder choice is disabled and says "Migrating". Polling stops at the next server switch,
//   when the page (so the window) closes and when the user signs out.
// - While the page is invalid, or a folder was just chosen on a server that had none, the server
//   tree is locked (the user stays on this server until it is saved).
// Every outside value is read with the typed readers: a member of another type is its default.
// GUI thread only.

#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include <string>

#include "core/JsonValuePtr.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvBottomBar;
class BorvButton;
class BorvCategory;
class BorvCategoryPage;
class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvLineEdit;
class BorvSyncingWidget;
class BorvWebApiStore;
class BorvWrapLabel;
class Destructible;
class QLabel;
class QTimer;
class UpperBoundValidator;

// Whether a recording server takes part in the archive settings: enabled, status 0 and not
// under failover.
bool IsShowCrv(int crvId);

class TransArchivePage : public QWidget,
                         public BorvRevertableGroup,
                         public BorvCategoryDelegate,
                         public BorvLockable,
                         public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kMigrationPollMs = 5000;
    static constexpr int kMaxDays = 1000;
    static constexpr int kMaxSizeGb = 2048;
    static constexpr int kNoServer = -2;

    explicit TransArchivePage(QWidget *parent);
    ~TransArchivePage() override;

    void Refresh();
    void SetCategPage(int crvId);
    void RetranslateUi();
    QString GetHelpIndex() override;
    bool IsLocked() override;
    bool IsValidate();
    // The "SetArchiveConf" parameters from the fields as they stand.
    Json::Value SaveParams() const;
    static bool CategoryCompare(std::string a, std::string b);

    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    bool IsFromLocalData() override { return true; }
    void LoadLocalDataCategory(const Json::Value &params) override;
    void LoadLocalDataRecord(const Json::Value &params) override;
    CompareFn GetCompareFunc() override { return &TransArchivePage::CategoryCompare; }

    // Replies (public for the tests and the fuzz program that feed them).
    void GetConfback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SetConfback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void LoadShareUsageBack(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void ListRecShareBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void MigratingStstusCallback(bool ok, const Json::Value &data, const Json::Value &params,
                                 QSharedPointer<Destructible> owner);

    // The fields from a folder list ("sharelist") and a configuration ("log_archive_cfg"), as a
    // complete load shows them (public for the fuzz program).
    void ApplyShares(const Json::Value &list);
    void ApplyConf(const Json::Value &cfg);

    // Inspection (tests, gallery).
    int GetCurrentServerId() const { return m_curCrvId; }
    int GetLoadingServerId() const { return m_loadingCrvId; }
    bool IsLoading() const { return m_loadingCrvId != kNoServer; }
    bool IsMigrationPolling() const;
    BorvCategory *GetCategory() const { return m_category; }
    BorvLineEdit *GetLogDaysEdit() const { return m_logDays; }
    BorvLineEdit *GetVideoDaysEdit() const { return m_videoDays; }
    BorvCheckBox *GetSizeCheck() const { return m_sizeCheck; }
    BorvLineEdit *GetSizeEdit() const { return m_size; }
    BorvComboBox *GetShareChoice() const { return m_share; }
    BorvElideLabel *GetFullPathLabel() const { return m_fullPath; }
    QWidget *GetMigrationIndicator() const { return m_migration; }
    BorvCheckBox *GetArchiveCheck() const { return m_archive; }
    BorvLineEdit *GetArchivePathEdit() const { return m_archivePath; }
    BorvButton *GetBrowseButton() const { return m_browse; }
    BorvCheckBox *GetTextCheck() const { return m_inText; }
    BorvCheckBox *GetCompressCheck() const { return m_compress; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    UpperBoundValidator *GetVideoBound() const { return m_videoBound; }
    QTimer *GetMigrationTimer() const { return m_migrationTimer; }

signals:
    void SigShowMask(bool blMask);
    void SigLocalDataCategoryReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);

public slots:
    void SlotDirSelected(QString strDirPath, QString strDirRealPath);
    void SlotSetConf();
    void SlotConfirmUpdateCateg();
    void SlotDenyUpdateCateg();
    void SlotChkDestChanged(bool blChecked);
    void SlotFinishLoading();
    void SlotUpdateFullPath();
    void SlotGetMigratingStatus();
    void StopMigrationPolling();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUi();
    QWidget *InitRotation();
    QWidget *InitDestination();
    void UpdateCurCategPage();
    void UpdateVideoBound();
    void FailLoad(const Json::Value &reply);
    void UpdateSaveEnabled();
    int SelectedServerId() const;
    void SelectServer(int crvId);

    int m_curCrvId = kNoServer;
    int m_loadingCrvId = kNoServer;
    int m_loadReqId = 0;
    int m_saveReqId = 0;
    int m_migrationReqId = 0;
    // The folder list of the server being loaded, applied with its configuration.
    Json::Value m_pendingShares;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    QWidget *m_settings = nullptr;
    BorvFieldSet *m_rotation = nullptr;
    BorvElideLabel *m_logDaysLabel = nullptr;
    BorvElideLabel *m_videoDaysLabel = nullptr;
    BorvCheckBox *m_sizeCheck = nullptr;
    BorvLineEdit *m_logDays = nullptr;
    UpperBoundValidator *m_videoBound = nullptr;
    BorvLineEdit *m_videoDays = nullptr;
    BorvLineEdit *m_size = nullptr;
    BorvElideLabel *m_storageLabel = nullptr;
    BorvComboBox *m_share = nullptr;
    QMap<int, QString> m_sharePaths;
    BorvElideLabel *m_fullPath = nullptr;
    QWidget *m_migration = nullptr;
    BorvSyncingWidget *m_migrationSync = nullptr;
    QLabel *m_migrationLabel = nullptr;
    BorvFieldSet *m_destination = nullptr;
    BorvWrapLabel *m_description = nullptr;
    BorvButton *m_browse = nullptr;
    BorvLineEdit *m_archivePath = nullptr;
    BorvCheckBox *m_archive = nullptr;
    BorvCheckBox *m_inText = nullptr;
    BorvCheckBox *m_compress = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    QTimer *m_migrationTimer = nullptr;
};
