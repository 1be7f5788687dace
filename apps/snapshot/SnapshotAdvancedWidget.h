#pragma once
// The Advanced tab of the snapshots app: the host's snapshot settings. How lists are sorted and
// downloads named (snapshot taken time or video recorded time), a time stamp on downloaded
// pictures and its place, the folder size limit (10 MB up to the volume's size) and the days
// snapshots are kept (1 to 1000), and the shared folder that stores snapshots.
//
// Contract: nothing but the empty widget exists until the first show, which builds the page,
// asks for the shared folders and loads the settings ("GetSetting"); a load commits every field,
// so nothing counts as changed, and gives the settings store the storage path. Save sends
// "SaveSetting" only when something changed (or the size is invalid with its limit off) and
// every setting in use is valid; the settings store takes the new path, sort rule and naming
// rule only once the server accepted them, and a refused save keeps the edits, shows the
// server's message and leaves the store as it was. A save that changed the folder locks the
// folder choice and shows "Migrating" while the server moves the snapshots: the page asks
// "MigratingStatus" every GetPollInterval() ms until it says the move ended (a failed reply
// keeps polling). The page is locked (no tab switch) while no folder is chosen or a migration
// runs. A server push of changed snapshot settings refreshes folders and settings, masking the
// window only while the page is shown. GUI thread only.

#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvBottomBar;
class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvLineEdit;
class BorvSyncingWidget;
class Destructible;
class QLabel;
class QTimer;
class ShareFolderInfo;

class SnapshotAdvancedWidget : public QWidget, public BorvRevertable, public BorvLockable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 3000;

    // The page's copy of the settings record.
    struct Values
    {
        bool addTimestamp = false;
        bool limitTotalSize = false;
        bool limitByTime = true;
        int sortInfo = 0;
        int namingRule = 0;
        int timestampPosition = -1;
        int limitSizeInMB = -1;
        int limitTimeInDate = 30;
        QString storagePath;
    };

    explicit SnapshotAdvancedWidget(QWidget *parent);
    ~SnapshotAdvancedWidget() override;

    void RetranslateUi();
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    bool IsLocked() override;
    QString GetHelpIndex() override;

    // The record a save sends ("volSpaceGB" is the server's alone).
    static Json::Value ToJson(const Values &values);

    void SetPollInterval(int ms);
    int GetPollInterval() const;
    bool IsBuilt() const { return m_built; }
    bool IsMigrating() const;
    const Values &GetValues() const { return m_values; }
    BorvComboBox *GetSortField() const { return m_sortField; }
    BorvComboBox *GetNamingField() const { return m_namingField; }
    BorvCheckBox *GetTimestampCheck() const { return m_timestampCheck; }
    BorvComboBox *GetPositionField() const { return m_positionField; }
    BorvCheckBox *GetSizeCheck() const { return m_sizeCheck; }
    BorvLineEdit *GetSizeField() const { return m_sizeField; }
    BorvCheckBox *GetDaysCheck() const { return m_daysCheck; }
    BorvLineEdit *GetDaysField() const { return m_daysField; }
    BorvComboBox *GetFolderField() const { return m_folderField; }
    QLabel *GetFolderPathLabel() const { return m_pathLabel; }
    BorvSyncingWidget *GetMigrationIndicator() const { return m_migrating; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    ShareFolderInfo *GetShareFolders() const { return m_shares; }

    void GetCallback(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);
    void SaveCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void MigratingCallback(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

signals:
    void SigMaskAll(bool showLoading);
    void SigUnmaskAll();

public slots:
    void SlotChkArchiveChecked(bool blChecked);
    void SlotChkLimitByDayChecked(bool blChecked);
    void SlotUpdateShareFolder();
    void SlotUpdateFolderPath();
    void SlotSave();
    void SlotRefresh();
    void SlotGetMigratingStatus();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitUI();
    void InitPreferencesSetting();
    void InitSortRuleComboBox();
    void InitNamingRuleComboBox();
    void InitTimestampComboBox();
    void InitArchiveSetting();
    void InitShareFolderComboBox();
    void GetShareFolderList();
    void GetSettingWebAPI();
    void SaveSettingWebAPI();
    bool IsFolderChosen() const;
    QString ChosenFolder() const;
    void ShowMigrating(bool migrating);

    Values m_values;
    QString m_committedFolder;
    bool m_built = false;
    ShareFolderInfo *m_shares = nullptr;
    QTimer *m_pollTimer = nullptr;
    BorvFieldSet *m_preferenceSet = nullptr;
    BorvElideLabel *m_sortLabel = nullptr;
    BorvComboBox *m_sortField = nullptr;
    BorvElideLabel *m_namingLabel = nullptr;
    BorvComboBox *m_namingField = nullptr;
    BorvCheckBox *m_timestampCheck = nullptr;
    QLabel *m_timestampLabel = nullptr;
    BorvElideLabel *m_positionLabel = nullptr;
    BorvComboBox *m_positionField = nullptr;
    BorvFieldSet *m_archiveSet = nullptr;
    BorvCheckBox *m_sizeCheck = nullptr;
    QLabel *m_sizeLabel = nullptr;
    BorvLineEdit *m_sizeField = nullptr;
    BorvCheckBox *m_daysCheck = nullptr;
    QLabel *m_daysLabel = nullptr;
    BorvLineEdit *m_daysField = nullptr;
    BorvElideLabel *m_folderLabel = nullptr;
    BorvComboBox *m_folderField = nullptr;
    BorvSyncingWidget *m_migrating = nullptr;
    QLabel *m_pathLabel = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
};
