#include "apps/cms/CMSAppUtil.h"

#include "apps/cms/CMSMigrationWidget.h"
#include "apps/cms/CMSWidget.h"
#include "apps/recording/RecExportWidget.h"
#include "apps/recording/RecWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/WindowMgr.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/WindowLookups.h"

#include <QStandardItem>

#include <algorithm>

#include "apps/cms/CrvRecord.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/CMSInfoUtils.h"
#include "storeutil/CMSStatusTable.h"

QColor CMSAppUtil::ConnStatus2Color(int status)
{
    return CMSStatusTable::ConnStatus2Color(status);
}

QString CMSAppUtil::ConnStatus2String(int status)
{
    return CMSStatusTable::ConnStatus2String(status);
}

QString CMSAppUtil::ConnStatus2ErrMsg(int status)
{
    return CMSStatusTable::ConnStatus2ErrMsg(status);
}

int CMSAppUtil::ConnStatus2AuthStatus(int status)
{
    return CMSStatusTable::ConnStatus2AuthStatus(status);
}

QString CMSAppUtil::FailoverStatus2String(int failoverStatus)
{
    return CMSStatusTable::FailoverStatus2String(failoverStatus);
}

QString CMSAppUtil::FailoverReason2String(int reason)
{
    return CMSStatusTable::FailoverReason2String(reason);
}

bool CMSAppUtil::IsPkgDisabled(int pkgStatus)
{
    return CMSStatusTable::IsPkgDisabled(pkgStatus);
}

bool CMSAppUtil::IsPkgUpgrating(int pkgStatus)
{
    return CMSStatusTable::IsPkgUpgrating(pkgStatus);
}

bool CMSAppUtil::IsPkgUninstalled(int pkgStatus)
{
    return CMSStatusTable::IsPkgUninstalled(pkgStatus);
}

bool CMSAppUtil::IsOthersServerStatus(int status, int pkgStatus, int volStatus)
{
    return CMSStatusTable::IsOthersServerStatus(status, pkgStatus, volStatus);
}

int CMSAppUtil::GetFailoverServCnt(const QStandardItem *item)
{
    return item ? item->data(CMS_ROLE_FAILOVER_SERV_LIST).toList().size() : 0;
}

int CMSAppUtil::GetProtectedServCnt(const QStandardItem *item)
{
    return item ? item->data(CMS_ROLE_PROTECTED_SERV_LIST).toList().size() : 0;
}

int CMSAppUtil::RoleInt(const QModelIndex &index, int role)
{
    return index.model() ? index.data(role).toInt() : 0;
}

bool CMSAppUtil::RoleBool(const QModelIndex &index, int role)
{
    return index.model() ? index.data(role).toBool() : false;
}

QString CMSAppUtil::RoleText(const QModelIndex &index, int role)
{
    return index.model() ? index.data(role).toString() : QString();
}

QVariantMap CMSAppUtil::PartnerEntry(int serverId)
{
    BorvServerInfo info;
    const BorvServerList *servers = GlobalStore::GetServerList();
    if (serverId <= 0 || !servers || servers->GetServerInfo(serverId, info, true) != 0) {
        info = BorvServerInfo();
    }
    QVariantMap entry;
    entry[QStringLiteral("Name")] = info.GetName();
    entry[QStringLiteral("Model")] = info.GetModel();
    entry[QStringLiteral("Ip")] = info.GetIp();
    entry[QStringLiteral("Id")] = serverId;
    return entry;
}

QList<int> CMSAppUtil::FailoverServerIds()
{
    QList<int> ids;
    const BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers) {
        return ids;
    }
    ServListFilterCfg all;
    all.keepQuillet = true;
    for (const BorvServerInfo &info : servers->GetFilteredList(all)) {
        if (info.GetSlaveMode() == 1) {
            ids.append(info.GetCrvId());
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool CMSAppUtil::IsFailoverServer(const QModelIndex &index)
{
    return index.model() && RoleInt(index, CMS_ROLE_SLAVE_MODE) == 1;
}

bool CMSAppUtil::IsFailoverNormalStatus(int failoverStatus)
{
    return BorvServerList::IsFailoverNormalStatus(failoverStatus);
}

bool CMSAppUtil::IsFailoverNormalStatus(const QModelIndex &index)
{
    return index.model() && IsFailoverNormalStatus(RoleInt(index, CMS_ROLE_FAILOVER_STATUS));
}

bool CMSAppUtil::IsUnderFailoverSts(int failoverStatus)
{
    return BorvServerList::IsUnderFailoverSts(failoverStatus);
}

bool CMSAppUtil::IsProtected(const QModelIndex &index)
{
    return RoleBool(index, CMS_ROLE_HAS_FAILOVER_SERV) && index.model() && RoleInt(index, CMS_ROLE_SLAVE_MODE) == 0;
}

bool CMSAppUtil::IsTransientSts(const QModelIndex &index)
{
    return RoleInt(index, CMS_ROLE_STATUS_FLAGS) > 0;
}

bool CMSAppUtil::IsFailoverAbnormal(const QModelIndex &index, bool recServList)
{
    if (!IsFailoverNormalStatus(index)) {
        return false;
    }
    return RoleInt(index, recServList ? CMS_ROLE_PAIRED_SERV_STS : CMS_ROLE_STATUS) != 0;
}

bool CMSAppUtil::IsNeedShowAlertIcon(const QModelIndex &index, bool recServList)
{
    if (!index.model()) {
        return false;
    }
    const int status = RoleInt(index, CMS_ROLE_STATUS);
    return RoleInt(index, CMS_ROLE_FAILOVER_STATUS) == FAILOVER_STS_ERROR || IsFailoverAbnormal(index, recServList) ||
           status == CMS_CRV_STATUS_UNPAIRED || status == CMS_CRV_STATUS_UNAUTHORIZED;
}

QStringList CMSAppUtil::GetNameList(const Json::Value &reply)
{
    QStringList names;
    const Json::Value *list = VTRYJson::FindMember(reply, "slavecrv");
    if (!list || !list->isArray()) {
        return names;
    }
    for (const Json::Value &record : *list) {
        names.append(QString::fromStdString(JsonIn(record, "name", "")));
    }
    return names;
}

bool CMSAppUtil::IsSelectedHasFailovering(const QList<QModelIndex> &indexes)
{
    for (const QModelIndex &index : indexes) {
        if (index.row() >= 0 && index.column() >= 0 && index.model() && IsFailoverNormalStatus(index)) {
            return true;
        }
    }
    return false;
}

void CMSAppUtil::HandleVerifyRecord(CrvRecord &record, const Json::Value &reply, const QString &account,
                                    const QString &password)
{
    record.authState = ConnStatus2AuthStatus(JsonIn(reply, "status", -1));
    record.account = account;
    record.password = password;
    record.name = QString::fromStdString(JsonIn(reply, "name", "")).left(CrvRecord::kMaxText);
}

bool CMSAppUtil::IsSelfUnderFailover()
{
    return ::IsUnderFailover() || CmsUtil::IsCrvUnderFailover(0);
}

// ---- Checks across windows -----------------------------------------------------------------------

namespace CMSAppUtilFile {

CMSMigrationWidget *MigrationListOf(QWidget *widget)
{
    // The window's migration list, made now when its tab was never shown (it asks for every
    // page when the page it shows does not answer).
    BorvAppWindow *window = widget ? GetAppWindow(widget) : nullptr;
    if (auto *cms = qobject_cast<CMSWidget *>(window)) {
        return cms->GetMigrationWidget();
    }
    return window ? window->findChild<CMSMigrationWidget *>() : nullptr;
}

}  // namespace CMSAppUtilFile

bool CMSAppUtil::IsSelectedServMigrating(QWidget *widget, const QList<int> &serverIds)
{
    CMSMigrationWidget *list = CMSAppUtilFile::MigrationListOf(widget);
    return list && list->IsMigrating(serverIds);
}

void CMSAppUtil::QuerySelectedServMigrating(QWidget *widget, const QList<int> &serverIds, CheckAnswer answer)
{
    CMSMigrationWidget *list = CMSAppUtilFile::MigrationListOf(widget);
    if (!list) {
        answer(false);
        return;
    }
    list->QueryMigrating(serverIds, std::move(answer));
}

void CMSAppUtil::QuerySelectedServExporting(const QList<int> &serverIds, CheckAnswer answer)
{
    WindowMgr *mgr = WindowMgr::PeekInstance();
    const QList<BorvAppWindow *> windows = mgr ? mgr->RetrieveAppListByType(APP_EVENT, 0) : QList<BorvAppWindow *>();
    auto *rec = windows.isEmpty() ? nullptr : qobject_cast<RecWidget *>(windows.first());
    // A window whose export page was never built exports nothing: asking builds no page.
    RecExportWidget *exports = rec ? rec->PeekExportTab() : nullptr;
    if (!exports) {
        answer(false);
        return;
    }
    exports->IsExporting(serverIds, std::move(answer));
}

void CMSAppUtil::CloseAppByCrvId(const QList<int> &serverIds)
{
    WindowMgr *mgr = WindowMgr::PeekInstance();
    if (!mgr) {
        return;
    }
    for (int id : serverIds) {
        for (BorvAppWindow *window : mgr->GetAllAppWin(id, -1)) {
            mgr->CloseApp(window);
        }
    }
}
