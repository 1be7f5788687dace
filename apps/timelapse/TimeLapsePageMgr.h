#pragma once
// The three setting pages of one time-lapse task (general, settings, storage) and the record
// that moves in and out of them. The editor builds the pages as plain widgets (its tabs), the
// wizard as the contents of three wizard steps; the general page always exists before the
// settings page, which asks it for the camera.
//
// Contract:
// - ImportAllPage takes the task's record from the time-lapse task cache and imports it into the
//   general, settings and storage page in that order; each page commits at the end of its
//   import, so the pages start clean. A task the cache no longer holds gives a null record:
//   HasTask() is then false and the editor refuses to save defaults over the server's task.
// - ExportAllPage merges the three exports (they share no key); SendSaveWebapi adds "id" for an
//   existing task or "enabled" true for a new one and sends "SaveTask" to the task's server; the
//   reply, while the manager exists, becomes SigSaveBack(success, the server's error text).
// - The share store lists the server's recording shares once at construction and again when a
//   recording storage changed anywhere in the client; its arrival is SigRecPageDataReady.
// GUI thread only.

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

class Destructible;
class ShareFolderInfo;
class TimeLapseGeneralPage;
class TimeLapseGeneralWizardPage;
class TimeLapseSettingPage;
class TimeLapseSettingWizardPage;
class TimeLapseStoragePage;
class TimeLapseStorageWizardPage;
class QWidget;

class TimeLapsePageMgr : public QObject
{
    Q_OBJECT
public:
    TimeLapsePageMgr(QWidget *parent, QWidget *pageContainer, int serverId, int taskId);

    TimeLapseGeneralPage *GetGeneralPage() const { return m_generalPage; }
    TimeLapseSettingPage *GetSettingPage() const { return m_settingPage; }
    TimeLapseStoragePage *GetStoragePage() const { return m_storagePage; }
    TimeLapseGeneralWizardPage *GetGeneralWizardPage() const { return m_generalStep; }
    TimeLapseSettingWizardPage *GetSettingWizardPage() const { return m_settingStep; }
    TimeLapseStorageWizardPage *GetStorageWizardPage() const { return m_storageStep; }
    int GetCrvId() const { return m_serverId; }
    int GetTaskId() const { return m_taskId; }
    bool IsEdit() const { return m_taskId != 0; }
    bool IsScheduleTask() const;
    bool IsOneTimeTask() const;
    QString GetTaskName() const;
    ShareFolderInfo *GetShareInfo() const { return m_shares; }
    // False after an import of a task the cache did not hold.
    bool HasTask() const { return m_hasTask; }

    void ImportAllPage(int taskId);
    Json::Value ExportAllPage() const;
    // The record a save sends: the export with "id" or "enabled".
    Json::Value BuildSaveRecord() const;
    void CommitAllPage();
    bool IsDirty() const;
    bool IsLegal() const;
    void SendSaveWebapi();
    void Mask();
    void UnMask();
    void ApplyOneTimeUi();

    void SaveBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

signals:
    void SigMask();
    void SigUnmask();
    void SigSaveBack(bool blSuccess, const QString &strMsg);
    void SigRecPageDataReady();

private:
    int m_serverId = 0;
    int m_taskId = 0;
    bool m_hasTask = true;
    TimeLapseGeneralPage *m_generalPage = nullptr;
    TimeLapseSettingPage *m_settingPage = nullptr;
    TimeLapseStoragePage *m_storagePage = nullptr;
    TimeLapseGeneralWizardPage *m_generalStep = nullptr;
    TimeLapseSettingWizardPage *m_settingStep = nullptr;
    TimeLapseStorageWizardPage *m_storageStep = nullptr;
    ShareFolderInfo *m_shares = nullptr;
};
