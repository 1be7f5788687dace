#pragma once
// The process-wide store of the host's three snapshot settings that every snapshot window reads
// without asking the server: where the server keeps snapshots (the storage path; empty: no
// storage chosen), the order of snapshot lists (the sort rule, "snapshot_time" or "video_time")
// and which time names a downloaded snapshot (the naming rule, 0 taken time, 1 video time). It
// keeps the warning badge of the snapshots app's taskbar icon on exactly while no storage is
// chosen, and relays two notifications between snapshot windows: the list must reload
// (SigUpdateList) and the editor of one snapshot must close (SigCloseEditor).
//
// Contract: the start-up sequence creates it before any sign-in and frees it at exit; the
// values survive a sign-out and the next load replaces them. LoadAdvancedSetting asks the host
// ("GetSetting") and returns at once; a successful reply replaces all three values (a member
// that is missing or of another type gives its default) and sets the badge; a failed one is
// logged and changes nothing. A server push of changed snapshot settings reloads; every sign-in
// and every SetStoragePath set the badge from the path. The mutex guards only creation and
// destruction. GUI thread only.

#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class Destructible;
namespace Json {
class Value;
}

class SnapshotSetting : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance();
    static SnapshotSetting *GetInstance();
    static void FreeInstance();

    void LoadAdvancedSetting();
    QString GetStoragePath() const { return m_storagePath; }
    void SetStoragePath(QString path);
    bool IsStoragePathEmpty() const { return m_storagePath.isEmpty(); }
    QString GetSortRule() const { return m_sortRule; }
    // 1 is "video_time"; every other value "snapshot_time".
    void SetSortRule(int sortInfo);
    void SetSortRule(QString rule);
    int GetNamingRule() const { return m_namingRule; }
    void SetNamingRule(int rule) { m_namingRule = rule; }
    void UpdateList();
    void CloseEditor(int crvId, int snapshotId);

    // The rule text of a sort value of the settings record.
    static QString SortRuleOf(int sortInfo);

    void LoadSettingCallback(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);

signals:
    void SigUpdateList();
    void SigCloseEditor(int CrvId, int SnapshotId);

public slots:
    void SlotUpdateInfo();
    void SlotUpdateAppIcon();

private:
    SnapshotSetting();
    ~SnapshotSetting() override;
    void InitSignal();

    static SnapshotSetting *m_pSnapshotSetting;
    static QMutex m_mutex;

    QString m_storagePath;
    QString m_sortRule;
    int m_namingRule = 0;
};
