#pragma once
// The storage page of a time-lapse task: the recording share of the task's server, the task's
// folder under its "@TimeLapse" folder (the task name unless a name of its own is chosen), the
// days kept (1 to 1825), and for a scheduled task a size limit (1 to the share's quota) and what
// happens at a limit.
//
// Contract: the share list comes from the page manager's share store. Its first arrival fills
// the choice (the task's stored share when editing, no fallback; the first share for a new task)
// and commits it; a later arrival keeps the chosen share when it is still listed, uncommitted.
// While the page is shown before the first arrival it asks the manager to mask. "dayLimit" and
// "sizeLimitGB" go out as the entries' decimal text and are read in either form. The path label
// is rich text: the server's share path and the typed names are escaped. A one-time task hides
// the size and action rows and leaves them out of the dirty and legality checks (still
// exported). The Management button shows the recording app's storage tab. GUI thread only.

#include <QList>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButton;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvLineEdit;
class BorvWordWrapCheckBox;
class BorvWrapLabel;
class QShowEvent;
class TimeLapsePageMgr;

class TimeLapseStoragePage : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    TimeLapseStoragePage(QWidget *parent, TimeLapsePageMgr *mgr);

    void Import(const Json::Value &task);
    Json::Value Export() const;
    void FillCmbShared();
    void SlientUpdateCmbShared();
    void UpdateLimitSize();
    bool IsSharesLoaded() const { return m_sharesLoaded; }
    // The folder path the label shows, without the sentence around it (plain text).
    QString GetFolderPath() const;

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override;

    BorvComboBox *GetShareCombo() const { return m_shareCombo; }
    BorvWordWrapCheckBox *GetFolderCheck() const { return m_folderCheck; }
    BorvLineEdit *GetFolderEdit() const { return m_folderEdit; }
    BorvElideLabel *GetPathLabel() const { return m_pathLabel; }
    BorvLineEdit *GetDaysEdit() const { return m_daysEdit; }
    BorvWordWrapCheckBox *GetSizeCheck() const { return m_sizeCheck; }
    BorvLineEdit *GetSizeEdit() const { return m_sizeEdit; }
    BorvComboBox *GetActionCombo() const { return m_actionCombo; }
    BorvButton *GetManageButton() const { return m_manageButton; }

public slots:
    void SlotUpdateSharePath();
    void SlotUpdateTaskType();
    void SlotUpdateCmbShared();
    void SlotOpenRecAppStorageTab();
    void SlotUpdateCustomPath();
    void SlotUpdateEditLimitGb();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void InitSignal();
    bool IsScheduled() const;

    TimeLapsePageMgr *m_mgr = nullptr;
    bool m_sharesLoaded = false;
    BorvFieldSet *m_storageSet = nullptr;
    BorvFieldSet *m_rotationSet = nullptr;
    BorvButton *m_manageButton = nullptr;
    BorvComboBox *m_shareCombo = nullptr;
    BorvWordWrapCheckBox *m_folderCheck = nullptr;
    BorvLineEdit *m_folderEdit = nullptr;
    BorvElideLabel *m_pathLabel = nullptr;
    BorvLineEdit *m_daysEdit = nullptr;
    BorvWordWrapCheckBox *m_sizeCheck = nullptr;
    BorvLineEdit *m_sizeEdit = nullptr;
    BorvComboBox *m_actionCombo = nullptr;
    QList<QWidget *> m_scheduledOnly;
    QString m_storedPath;
    QString m_storedFolder;
};
