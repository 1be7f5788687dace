#pragma once
// The "Storage" page of an archiving task: the recording share of the host that takes the
// archive, the archive folder's name under "/@Kestoria/" (the task name, or a custom one) and the
// rotation of that folder by age and, for scheduled tasks, by size.
//
// Contract:
// - Export gives "storagePath" (the chosen share's path, empty with none), "blCustomFolder",
//   "customFolder" (empty unless custom), "dayLimit" and "sizeLimitGB" as digit strings (the
//   fields' texts), "blLimitBySize" and "blRotateFile".
// - Import reads "dayLimit" and "sizeLimitGB" as integers or as digit strings (the form the page
//   writes); anything else reads 0. Import commits.
// - The share combo fills when the page manager's share list first arrives: in edit mode on the
//   stored path (no selection, and locked, when that share is gone), for a new task on the first
//   share; later arrivals refill and keep the selection. The size field's range follows the
//   share's quota when the list is (re)filled.
// - Locked until the share list has arrived; a failed list request unmasks the window and
//   leaves the page locked.
// - The size limit and the rotate action show, count for dirtiness and lock only for tasks that
//   are not one-time; their values are written anyway. GUI thread only.

#include <QList>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class ArchivingPageMgr;
class BorvButton;
class BorvComboBox;
class BorvLineEdit;
class BorvWordWrapCheckBox;
class BorvWordWrapLabel;
class QLabel;

class ArchivingStoragePage : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    ArchivingStoragePage(QWidget *parent, ArchivingPageMgr *mgr);

    void Import(const Json::Value &task);
    Json::Value Export() const;
    // The folder the archive goes to: share path, "/@Kestoria/", folder name.
    QString ArchiveLocation() const;
    // A stored limit: an integer, or a string of decimal digits; anything else is 0.
    static int ReadLimit(const Json::Value &task, const char *key);

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override;

    BorvComboBox *GetShareCombo() const { return m_shareCombo; }
    BorvWordWrapCheckBox *GetCustomCheck() const { return m_customCheck; }
    BorvLineEdit *GetFolderEdit() const { return m_folderEdit; }
    QLabel *GetLocationLabel() const { return m_locationLabel; }
    BorvLineEdit *GetDaysEdit() const { return m_daysEdit; }
    BorvWordWrapCheckBox *GetSizeCheck() const { return m_sizeCheck; }
    BorvLineEdit *GetSizeEdit() const { return m_sizeEdit; }
    BorvComboBox *GetActionCombo() const { return m_actionCombo; }
    BorvButton *GetManagementButton() const { return m_management; }
    const QList<QWidget *> &GetScheduledWidgets() const { return m_scheduledOnly; }

public slots:
    void SlotUpdateCmbShared();
    void SlotOpenRecAppStorageTab();
    void SlotTaskTypeChanged();
    void SlotUpdateCustomPath();
    void SlotUpdateSharePath();
    void SlotUpdateEditLimitGb();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    QWidget *InitSettingsFldSet();
    QWidget *InitRotateRuleFldSet();
    void FillCmbShard();
    void SlientUpdateCmbShared();
    void UpdateLimitSize();
    bool IsOneTime() const;

    ArchivingPageMgr *m_mgr = nullptr;
    bool m_shareFilled = false;
    BorvComboBox *m_shareCombo = nullptr;
    BorvButton *m_management = nullptr;
    BorvWordWrapCheckBox *m_customCheck = nullptr;
    BorvLineEdit *m_folderEdit = nullptr;
    QLabel *m_locationLabel = nullptr;
    BorvLineEdit *m_daysEdit = nullptr;
    BorvWordWrapCheckBox *m_sizeCheck = nullptr;
    BorvLineEdit *m_sizeEdit = nullptr;
    BorvWordWrapLabel *m_actionLabel = nullptr;
    BorvComboBox *m_actionCombo = nullptr;
    QList<QWidget *> m_scheduledOnly;
    QString m_storedPath;
};
