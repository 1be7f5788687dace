/*
 * Fills the selector in one pass over the global stores. SlotUpdateSourceList() notes the current
 * key, clears the rows, runs one Add method per requested group, then looks the key up again in
 * the new rows. A header row carries the number 0 as its key and a source row a BorvSrcInfo, which
 * is how GetConditionName() tells a source from anything else. The store pointers are fetched
 * once, in the constructor, and may be null, so the Add methods check them before use.
 */
#include "widget/selector/BorvSrcComboBox.h"

#include <QPair>
#include <QVariant>

#include <algorithm>

#include "store/BorvArchivingInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"

namespace BorvSrcComboBoxFile {

// The camera list app lists every server, online or not (its value in the app table).
constexpr int kCameraListApp = 2;
// Privilege operations that show mounted recordings and archiving tasks.
constexpr int kOperMount = 16;
constexpr int kOperArchiving = 32;

// The shown name travels beside the source because an archiving task's row takes its name from the
// task, not from the source made for it.
typedef QPair<QString, BorvSrcInfo> NamedSrc;

// Ignores letter case, so "alpha" comes before "Beta". Names that differ only in case count as
// equal, and std::sort promises no order between them.
bool NameLessThan(const NamedSrc &a, const NamedSrc &b)
{
    return a.first.toLower() < b.first.toLower();
}

// The map runs in id order; its values are copied out with their names so that they can be put in
// name order.
QList<NamedSrc> SortedByName(const QMap<int, BorvSrcInfo> &sources)
{
    QList<NamedSrc> named;
    named.reserve(sources.size());
    for (const BorvSrcInfo &src : sources) {
        named.append(NamedSrc(src.name, src));
    }
    std::sort(named.begin(), named.end(), NameLessThan);
    return named;
}

}  // namespace BorvSrcComboBoxFile

using namespace BorvSrcComboBoxFile;

// Adds no rows; without a source list no signal is connected and rebuilds come only from direct
// calls.
BorvSrcComboBox::BorvSrcComboBox(QWidget *parent, BORV_APP app)
    : BorvEditableTreeComboBox(parent),
      m_app(app),
      m_srcList(GlobalStore::GetSrcList()),
      m_archInfo(GlobalStore::GetArchInfo())
{
    if (m_srcList) {
        connect(m_srcList, &BorvSrcList::SigReadyForSrcCmb, this, &BorvSrcComboBox::SlotUpdateSourceList);
        connect(m_srcList, &BorvSrcList::SigServerSynced, this, &BorvSrcComboBox::SlotUpdateSourceList);
    }
}

void BorvSrcComboBox::AddItemSet(BORV_SRC_COMBO_BOX_ITEMSET_TYPE type)
{
    m_itemSets.append(type);
}

void BorvSrcComboBox::SetAddAllServersItem(bool add)
{
    m_addAllServers = add;
}

// A full rebuild, because these rows keep no string id that the base class could reload their text
// from.
void BorvSrcComboBox::RetranslateUi()
{
    SlotUpdateSourceList();
}

void BorvSrcComboBox::SlotUpdateSourceList()
{
    // Must be read before ClearItem(): with no row left the current key is only the placeholder
    // -1.
    const QVariant chosen = GetCurrentKey();
    ClearItem();
    for (BORV_SRC_COMBO_BOX_ITEMSET_TYPE type : qAsConst(m_itemSets)) {
        switch (type) {
            case SRC_ITEMSET_SERVER:
                AddServers();
                break;
            case SRC_ITEMSET_CAMERA_GROUP:
                AddCameraGroups();
                break;
            case SRC_ITEMSET_MOUNT:
                AddMounts();
                break;
            case SRC_ITEMSET_ARCHIVING:
                AddArchivingTasks();
                break;
        }
    }
    const int row = GetItemIdxByKey(chosen);
    // A row of -1 (source gone, or first fill) selects the default row here, without a signal; the
    // signal follows below for that case alone.
    SetListWidgetIndex(row);
    if (row == -1) {
        emit SigActive(GetCurrentIndex());
    }
    // Rows are compared by number. If the chosen source moved from row 3 to row 5, the selector
    // would count as changed without this.
    CommitChange();
}

// The host is added ahead of the sorted servers, so it keeps its place whatever its name is.
void BorvSrcComboBox::AddServers()
{
    AddItem(StrTable::LoadStr(StrTable::vtry_centralized_label_server), QVariant(0), false, true);
    if (!m_srcList) {
        return;
    }
    if (m_addAllServers && CMSInfo::GetInstance()->IsCmsHost()) {
        AddItem(StrTable::LoadStr(StrTable::vtry_centralized_all_servers),
                QVariant::fromValue(m_srcList->GetAllServerSrc()), true, true);
    }
    const BorvSrcInfo &host = m_srcList->GetLocalSrc();
    AddItem(host.name, QVariant::fromValue(host), true, true);

    // Keyed by id, so a server met twice gives one row.
    QMap<int, BorvSrcInfo> servers;
    BorvServerList *serverList = GlobalStore::GetServerList();
    if (static_cast<int>(m_app) == kCameraListApp) {
        ServListFilterCfg filter;
        filter.excludeSlave = true;
        filter.keepQuillet = true;
        if (serverList) {
            for (const BorvServerInfo &server : serverList->GetFilteredList(filter)) {
                servers.insert(server.GetCrvId(), m_srcList->GetServSrcInfo(server.GetCrvId()));
            }
        }
    } else {
        const QMap<int, BorvSrcInfo> &recServers = m_srcList->GetRecSrcMap();
        for (auto it = recServers.cbegin(); it != recServers.cend(); ++it) {
            // With no server list nothing can be found online, and only the host is listed.
            if (serverList && serverList->IsRecServOnline(it.key())) {
                servers.insert(it.key(), it.value());
            }
        }
    }
    for (const NamedSrc &server : SortedByName(servers)) {
        AddItem(server.first, QVariant::fromValue(server.second), true, true);
    }
}

// Returns before the header is added, so an empty group leaves no header standing alone.
void BorvSrcComboBox::AddCameraGroups()
{
    if (!m_srcList || m_srcList->GetGroupSrcMap().isEmpty()) {
        return;
    }
    AddItem(StrTable::LoadStr(StrTable::vtry_common_common_camera_group), QVariant(0), false, true);
    AddItem(StrTable::LoadStr(StrTable::camera_group_all_groups),
            QVariant::fromValue(m_srcList->GetAllGroupSrc()), true, true);
    for (const NamedSrc &group : SortedByName(m_srcList->GetGroupSrcMap())) {
        AddItem(group.first, QVariant::fromValue(group.second), true, true);
    }
}

void BorvSrcComboBox::AddMounts()
{
    // A user without the mount privilege gets neither header nor rows.
    if (!m_srcList || !PrivUtils::IsOperAllow(kOperMount) || m_srcList->GetMountSrcMap().isEmpty()) {
        return;
    }
    AddItem(StrTable::LoadStr(StrTable::event_event_source_mount), QVariant(0), false, true);
    for (const NamedSrc &mount : SortedByName(m_srcList->GetMountSrcMap())) {
        AddItem(mount.first, QVariant::fromValue(mount.second), true, true);
    }
}

void BorvSrcComboBox::AddArchivingTasks()
{
    if (!m_archInfo || !PrivUtils::IsOperAllow(kOperArchiving)) {
        return;
    }
    const QMap<int, ArchivingTaskData> tasks = m_archInfo->GetTaskMap();
    if (tasks.isEmpty()) {
        return;
    }
    AddItem(StrTable::LoadStr(StrTable::archive_archive_task), QVariant(0), false, true);
    QList<NamedSrc> named;
    for (auto it = tasks.cbegin(); it != tasks.cend(); ++it) {
        named.append(NamedSrc(it.value().name, m_archInfo->GetSrcInfo(it.key())));
    }
    std::sort(named.begin(), named.end(), NameLessThan);
    for (const NamedSrc &task : qAsConst(named)) {
        AddItem(task.first, QVariant::fromValue(task.second), true, true);
    }
}

QString BorvSrcComboBox::GetConditionName() const
{
    const QVariant key = GetCurrentKey();
    // The key is the number -1 with no current row and 0 on a header; both give a default
    // BorvSrcInfo rather than a failed conversion.
    const BorvSrcInfo src =
        key.userType() == qMetaTypeId<BorvSrcInfo>() ? key.value<BorvSrcInfo>() : BorvSrcInfo();
    switch (src.kind) {
        case BorvSrcInfo::KIND_HOST:
        case BorvSrcInfo::KIND_SERVER:
            return StrTable::LoadStr(StrTable::vtry_common_wardex_server);
        case BorvSrcInfo::KIND_MOUNT:
            return StrTable::LoadStr(StrTable::event_event_source_mount);
        case BorvSrcInfo::KIND_GROUP:
            return StrTable::LoadStr(StrTable::vtry_common_common_camera_group);
        case BorvSrcInfo::KIND_ARCHIVING:
            return StrTable::LoadStr(StrTable::archive_archive_task);
        default:
            return StrTable::LoadStr(StrTable::vtry_centralized_source);
    }
}
