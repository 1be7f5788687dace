#pragma once
// The analytics app window's archive settings tab (administrators only): how long detection
// results are kept, an optional size limit of the archive folder (GB, up to the chosen share's
// quota), what happens at a limit and which recording share holds the archive
// ("BORV.Vantory.IVA.Archive" "GetSettings" / "SaveSettings" on the window's server).
//
// Contract:
// - Only for an administrator does the tab load the settings, list the shares and follow the
//   server's analytics-settings notices; for anyone else it sends nothing and shows its defaults
//   (90 days, limit off at 10 GB, remove old archives, no share).
// - The server keeps the limit in MB ("limitRecSize"); the field shows whole GB. A save sends the
//   loaded MB value as it came unless the size field was edited (then the field's GB in MB), so a
//   limit that is not a whole GB never shrinks by a save that did not touch it; "recLimitSizeGB"
//   goes too.
// - A loaded empty "storagePath" emits SigNoStorage (the window shows this tab). The stored share
//   is selected whether the share list came before or after the settings.
// - After a successful save the migration of the archive is polled ("MigratingStatus") every
//   5000 ms on the tab's own single-shot timer while the server reports one; meanwhile the share
//   choice is disabled and says "Migrating". A failed poll stops polling.
// - Save refuses invalid fields (the first one named) and an unchanged form with the status line;
//   a refused save shows the server's text and keeps the fields dirty.
// GUI thread only.

#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvBottomBar;
class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvLineEdit;
class BorvSyncingWidget;
class Destructible;
class QTimer;
class ShareFolderInfo;

class VAArchiveSettingsTab : public QWidget,
                             public BorvRevertableGroup,
                             public BorvHelpIndexable,
                             public BorvLockable
{
    Q_OBJECT
public:
    static constexpr int kMigrationPollMs = 5000;
    static constexpr int kMaxKeepDays = 1000;
    static constexpr int kMaxLimitGb = 2048;
    static constexpr int kMbPerGb = 1024;

    explicit VAArchiveSettingsTab(QWidget *parent);
    ~VAArchiveSettingsTab() override;

    void RequestSettings(bool mask);
    // The "SaveSettings" parameters from the fields.
    Json::Value SaveParams() const;
    bool IsLegal() const;
    bool IsLocked() override;
    QString GetHelpIndex() override;

    void GetSettingsBack(bool ok, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void SaveSettingsBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void CheckMigratingBack(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);

    // For tests and the gallery.
    int GetRequestCount() const { return m_requests; }
    BorvLineEdit *GetDaysEdit() const { return m_daysEdit; }
    BorvCheckBox *GetLimitCheck() const { return m_limitCheck; }
    BorvLineEdit *GetLimitEdit() const { return m_limitEdit; }
    BorvComboBox *GetConditionCmb() const { return m_conditionCmb; }
    BorvComboBox *GetStorageCmb() const { return m_storageCmb; }
    BorvSyncingWidget *GetMigrating() const { return m_migrating; }
    BorvElideLabel *GetLocation() const { return m_location; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    ShareFolderInfo *GetShares() const { return m_shares; }
    QTimer *GetMigrationTimer() const { return m_migrationTimer; }
    bool IsMigrating() const { return m_migratingNow; }

signals:
    void SigClose();
    void SigMaskAll(bool blShowLoading);
    void SigUnmaskAll();
    void SigNoStorage();

public slots:
    void SlotSettingChanged();
    void Save();
    void CheckMigrating();
    void InitShare();

private:
    void InitUi();
    void RetranslateUi();
    void UpdateSharePath();
    void UpdateStorageLimit();
    void SlotLimitToggled(bool on);
    void ShowMessage(const QString &text);

    bool m_maskedByLoad = false;
    bool m_migratingNow = false;
    int m_migrationReq = 0;
    int m_requests = 0;
    // The limit as the server keeps it (MB) and the field's text it was shown as.
    int m_loadedLimitMb = -1;
    QString m_loadedLimitText;
    // The stored share path, selected when the share list arrives after the settings.
    QString m_loadedPath;
    ShareFolderInfo *m_shares = nullptr;
    QTimer *m_migrationTimer = nullptr;
    BorvFieldSet *m_rotationSet = nullptr;
    BorvElideLabel *m_daysLabel = nullptr;
    BorvLineEdit *m_daysEdit = nullptr;
    BorvCheckBox *m_limitCheck = nullptr;
    BorvLineEdit *m_limitEdit = nullptr;
    BorvFieldSet *m_recordSet = nullptr;
    BorvElideLabel *m_conditionLabel = nullptr;
    BorvComboBox *m_conditionCmb = nullptr;
    BorvElideLabel *m_storageLabel = nullptr;
    BorvComboBox *m_storageCmb = nullptr;
    BorvSyncingWidget *m_migrating = nullptr;
    BorvElideLabel *m_location = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
};
