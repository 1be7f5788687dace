/*
 * Creates the three pages of a time-lapse task and treats them as one record: it imports a cached
 * task into them, merges their exports for saving, and asks them together whether they are dirty
 * or legal. It also wires them to each other, so that a new name or type on the general page
 * reaches the storage page. Saving is asynchronous, and its outcome comes back through
 * SigSaveBack.
 */
#include "apps/timelapse/TimeLapsePageMgr.h"

#include <QWidget>

#include "apps/timelapse/TimeLapseGeneralPage.h"
#include "apps/timelapse/TimeLapseGeneralWizardPage.h"
#include "apps/timelapse/TimeLapseSettingPage.h"
#include "apps/timelapse/TimeLapseSettingWizardPage.h"
#include "apps/timelapse/TimeLapseStoragePage.h"
#include "apps/timelapse/TimeLapseStorageWizardPage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "player/camera/ShareFolderInfo.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace TimeLapsePageMgrFile {

// A record written out for a debug line; nothing is written when that line is off (a full
// task is some thirty members).
std::string Styled(const Json::Value &value)
{
    return VTRY_LOG_ENABLED(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG) ? value.toStyledString() : std::string();
}

}  // namespace TimeLapsePageMgrFile

// The ids are set before the body runs because the pages get this manager and ask it for server,
// task and mode while they are being built.
TimeLapsePageMgr::TimeLapsePageMgr(QWidget *parent, QWidget *pageContainer, int serverId, int taskId)
    : QObject(parent), m_serverId(serverId), m_taskId(taskId)
{
    // An edit creates the bare pages; a new task creates wizard steps that each bring their own
    // page. Either way all three page pointers are set afterwards, and the rest of the class need
    // not tell the cases apart.
    if (IsEdit()) {
        m_generalPage = new TimeLapseGeneralPage(pageContainer, this);
        m_settingPage = new TimeLapseSettingPage(pageContainer, this);
        m_storagePage = new TimeLapseStoragePage(pageContainer, this);
    } else {
        m_generalStep = new TimeLapseGeneralWizardPage(pageContainer, this);
        m_generalPage = m_generalStep->GetGeneralPage();
        m_settingStep = new TimeLapseSettingWizardPage(pageContainer, this);
        m_settingPage = m_settingStep->GetSettingPage();
        m_storageStep = new TimeLapseStorageWizardPage(pageContainer, this);
        m_storagePage = m_storageStep->GetStoragePage();
    }
    connect(m_generalPage, &TimeLapseGeneralPage::SigTaskNameChanged, m_storagePage,
            &TimeLapseStoragePage::SlotUpdateSharePath);
    connect(m_generalPage, &TimeLapseGeneralPage::SigTaskTypeChanged, m_storagePage,
            &TimeLapseStoragePage::SlotUpdateTaskType);

    // Share data travels from m_shares through SigRecPageDataReady to the storage page. A storage
    // update from the application starts another refresh along the same path.
    m_shares = new ShareFolderInfo(this);
    m_shares->SetCrvId(m_serverId);
    connect(m_shares, &ShareFolderInfo::SigRefresh, this, &TimeLapsePageMgr::SigRecPageDataReady);
    connect(this, &TimeLapsePageMgr::SigRecPageDataReady, m_storagePage, &TimeLapseStoragePage::SlotUpdateCmbShared);
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigRecStorageUpdate, m_shares, &ShareFolderInfo::Refresh);
    }
    // The first refresh comes after the connections, so its result cannot be missed.
    m_shares->Refresh();
}

// False while there is no general page yet, as is IsOneTimeTask, so a page may ask during
// construction.
bool TimeLapsePageMgr::IsScheduleTask() const
{
    return m_generalPage && m_generalPage->IsScheduleTask();
}

bool TimeLapsePageMgr::IsOneTimeTask() const
{
    return m_generalPage && m_generalPage->IsOneTimeTask();
}

QString TimeLapsePageMgr::GetTaskName() const
{
    if (!m_generalPage) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_ERROR, "GeneralPage is null");
        return QString();
    }
    return m_generalPage->GetTaskName();
}

// The pages import even when the cache has no such task; they then receive a null value, and
// m_hasTask records that nothing was found.
void TimeLapsePageMgr::ImportAllPage(int taskId)
{
    BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    const Json::Value task = cache ? cache->GetTaskJson(m_serverId, taskId) : Json::Value();
    m_hasTask = task.isObject();
    VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG, "Import %s", TimeLapsePageMgrFile::Styled(task).c_str());
    m_generalPage->Import(task);
    m_settingPage->Import(task);
    m_storagePage->Import(task);
}

// Folds the parts into one flat record, general page first, then settings, then storage.
Json::Value TimeLapsePageMgr::ExportAllPage() const
{
    Json::Value record(Json::objectValue);
    record = VTRYJson::Apply(std::move(record), m_generalPage->Export(), true);
    record = VTRYJson::Apply(std::move(record), m_settingPage->Export(), true);
    record = VTRYJson::Apply(std::move(record), m_storagePage->Export(), true);
    VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG, "%s", TimeLapsePageMgrFile::Styled(record).c_str());
    return record;
}

Json::Value TimeLapsePageMgr::BuildSaveRecord() const
{
    Json::Value record = ExportAllPage();
    // A saved task 12 is sent with "id" 12 and gets no "enabled" here; a new task gets "enabled"
    // true and no id.
    if (m_taskId != 0) {
        record["id"] = m_taskId;
    } else {
        record["enabled"] = true;
    }
    return record;
}

void TimeLapsePageMgr::CommitAllPage()
{
    m_generalPage->CommitChange();
    m_settingPage->CommitChange();
    m_storagePage->CommitChange();
}

bool TimeLapsePageMgr::IsDirty() const
{
    return m_generalPage->IsDirty() || m_settingPage->IsDirty() || m_storagePage->IsDirty();
}

// Stops at the first locked page. The general page validates its fields when asked, so this call
// can do more than read state.
bool TimeLapsePageMgr::IsLegal() const
{
    return !m_generalPage->IsLocked() && !m_settingPage->IsLocked() && !m_storagePage->IsLocked();
}

// Neither checks IsLegal nor commits the pages; both are left to the caller.
void TimeLapsePageMgr::SendSaveWebapi()
{
    const Json::Value record = BuildSaveRecord();
    VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG, "Save %s", TimeLapsePageMgrFile::Styled(record).c_str());
    SendWebApi(QStringLiteral("BORV.Vantory.TimeLapse"), QStringLiteral("SaveTask"), 1, m_serverId, record,
               QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<TimeLapsePageMgr>(this, &TimeLapsePageMgr::SaveBack)),
               nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// The message is empty on success, so a receiver should go by the flag.
void TimeLapsePageMgr::SaveBack(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    emit SigSaveBack(success, success ? QString() : GetErrorMsg(data));
}

// Only passes the wish on: whoever listens to the signal does the masking.
void TimeLapsePageMgr::Mask()
{
    emit SigMask();
}

void TimeLapsePageMgr::UnMask()
{
    emit SigUnmask();
}

// The storage page is not told, as only the general and settings pages have something to fix for a
// saved one-time task.
void TimeLapsePageMgr::ApplyOneTimeUi()
{
    m_generalPage->ApplyOneTimeUi();
    m_settingPage->ApplyOneTimeUi();
}
