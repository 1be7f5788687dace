#include "apps/snapshot/SnapshotSetting.h"

#include <QMutexLocker>

#include <json/json.h>

#include "apps/snapshot/SnapshotDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/MainDialogBase.h"

SnapshotSetting *SnapshotSetting::m_pSnapshotSetting = nullptr;
QMutex SnapshotSetting::m_mutex;

void SnapshotSetting::CreateInstance()
{
    if (m_pSnapshotSetting) {
        return;
    }
    QMutexLocker lock(&m_mutex);
    if (!m_pSnapshotSetting) {
        m_pSnapshotSetting = new SnapshotSetting();
    }
}

SnapshotSetting *SnapshotSetting::GetInstance()
{
    return m_pSnapshotSetting;
}

void SnapshotSetting::FreeInstance()
{
    if (!m_pSnapshotSetting) {
        return;
    }
    QMutexLocker lock(&m_mutex);
    delete m_pSnapshotSetting;
    m_pSnapshotSetting = nullptr;
}

SnapshotSetting::SnapshotSetting() : m_sortRule(SortRuleOf(0))
{
    InitSignal();
}

SnapshotSetting::~SnapshotSetting() = default;

void SnapshotSetting::InitSignal()
{
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateSnapShotSetting, this, &SnapshotSetting::SlotUpdateInfo);
    }
    if (MainDialogBase *dialog = MainDialogBase::GetInstance()) {
        connect(dialog, &MainDialogBase::SigSignInDone, this, &SnapshotSetting::SlotUpdateAppIcon);
    }
}

QString SnapshotSetting::SortRuleOf(int sortInfo)
{
    return sortInfo == 1 ? QStringLiteral("video_time") : QStringLiteral("snapshot_time");
}

void SnapshotSetting::LoadAdvancedSetting()
{
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<SnapshotSetting>(this, &SnapshotSetting::LoadSettingCallback));
    SendWebApi(QString::fromLatin1(SnapshotApi::Name()), QStringLiteral("GetSetting"), SnapshotApi::kVersion, 0,
               Json::Value(), QSharedPointer<Destructible>(), callback, nullptr, BorvWebApi::REDIRECT_NONE, false,
               false);
}

void SnapshotSetting::LoadSettingCallback(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "GetCallback: WebApi error.");
        return;
    }
    const Json::Value &setting = VTRYJson::MemberOrNull(data, "setting");
    m_sortRule = SortRuleOf(JsonIn(setting, "sortInfo", 0));
    m_namingRule = JsonIn(setting, "namingRule", 0);
    m_storagePath = QString::fromStdString(JsonIn(setting, "storagePath", ""));
    SlotUpdateAppIcon();
}

void SnapshotSetting::SetStoragePath(QString path)
{
    m_storagePath = std::move(path);
    SlotUpdateAppIcon();
}

void SnapshotSetting::SetSortRule(int sortInfo)
{
    m_sortRule = SortRuleOf(sortInfo);
}

void SnapshotSetting::SetSortRule(QString rule)
{
    m_sortRule = std::move(rule);
}

void SnapshotSetting::UpdateList()
{
    emit SigUpdateList();
}

void SnapshotSetting::CloseEditor(int crvId, int snapshotId)
{
    emit SigCloseEditor(crvId, snapshotId);
}

void SnapshotSetting::SlotUpdateInfo()
{
    LoadAdvancedSetting();
}

void SnapshotSetting::SlotUpdateAppIcon()
{
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        signaler->NotifyAppBadgeWarning(APP_SNAPSHOT, IsStoragePathEmpty());
    }
}
