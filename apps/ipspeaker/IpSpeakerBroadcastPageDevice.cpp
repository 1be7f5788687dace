/*
 * Shows the speakers or the speaker groups in a checkable table and turns the checks into two id
 * lists and back. The rows of m_model hold the current choice; m_proxy merely hides some, so the
 * getters walk the model and see hidden rows too. SigAppliedTargetChanged leads to RebuildList,
 * which files the old checks in m_choices, refills the model and puts back the checks of the new
 * target. A toggle runs through SlotUpdateChecked, which clears the other groups or spreads an
 * "All speakers" check over its server. The manager's target has to be set before Import.
 */
#include "apps/ipspeaker/IpSpeakerBroadcastPageDevice.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/ipspeaker/CheckedAllFilter.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "apps/ipspeaker/IpSpeakerTableDelegate.h"
#include "skin/Skin.h"
#include "store/BorvIpSpeakerGrpInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/SpeakerUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/filter/BorvKeywordFilter.h"
#include "widget/input/BorvFieldReason.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"

namespace IpSpeakerBroadcastPageDeviceFile {

constexpr int kNameWidth = 500;
constexpr int kApplyWidth = 100;
constexpr int kIconSize = 24;
constexpr int kSpacing = 10;

QPixmap SkinIcon(int key)
{
    return LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::IP_SPEAKER, key));
}

// The ids of a list text (bounded): a part that is no id is skipped, never read as id 0, which
// would name the host's "All speakers".
QList<int> ParseIds(const QString &text)
{
    QList<int> ids;
    for (const QString &part : IpSpeakerBroadcastRules::SplitIds(text)) {
        ids.append(part.toInt());
    }
    return ids;
}

// Passes the rows that no installed server filter hides. The keyword filter takes it for its
// speaker rows, so a server row stays for a keyword only through a speaker still shown: with a
// server checked whole, a keyword that matched only its hidden speakers left its row standing
// with nothing under it.
class ShownRowsFilter : public BorvGroupCustomFilter
{
public:
    // Holds pointers to the page's own containers, not copies, so it follows each check and
    // rebuild without being told; both must outlive the filter's use.
    ShownRowsFilter(const QMap<int, QSharedPointer<BorvGroupCustomFilter>> *filters,
                    const QSet<int> *installed)
        : m_filters(filters), m_installed(installed)
    {
    }

    bool Accept(const QModelIndex &index) override
    {
        for (int crvId : *m_installed) {
            const QSharedPointer<BorvGroupCustomFilter> filter = m_filters->value(crvId);
            // An id without a filter hides nothing. One refusal is enough, so with two servers
            // checked whole a speaker of either is hidden.
            if (filter && !filter->Accept(index)) {
                return false;
            }
        }
        return true;
    }

private:
    const QMap<int, QSharedPointer<BorvGroupCustomFilter>> *m_filters;
    const QSet<int> *m_installed;
};

}  // namespace IpSpeakerBroadcastPageDeviceFile

IpSpeakerBroadcastPageDevice::IpSpeakerBroadcastPageDevice(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr)
    : QWidget(parent), m_mgr(mgr), m_keyword(new BorvKeywordFilter(QString()))
{
    m_keyword->SetDependenceFilter(
        QSharedPointer<BorvGroupCustomFilter>(
            new IpSpeakerBroadcastPageDeviceFile::ShownRowsFilter(&m_serverFilters, &m_installedFilters)),
        false, true);
    InitUi();
    SlotUpdateDeviceList();
}

void IpSpeakerBroadcastPageDevice::InitUi()
{
    using namespace IpSpeakerBroadcastPageDeviceFile;
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHeaderData(kNameColumn, Qt::Horizontal,
                           StrTable::LoadStr(StrTable::ip_speaker_broadcast_speakers), Qt::DisplayRole);
    m_model->setHeaderData(kNameColumn, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter),
                           Qt::TextAlignmentRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal,
                           StrTable::LoadStr(StrTable::vtry_common_common_apply), Qt::DisplayRole);
    SetColumnHeaderCheckable(kApplyColumn, m_model, false);

    m_proxy = new BorvGroupFilterModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setFilterKeyColumn(kApplyColumn);
    m_proxy->setFilterRole(kIdRole);

    m_table = CreateGridBorvTable(this, true);
    m_delegate = new IpSpeakerTableDelegate(m_table, m_table);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_table->setItemDelegate(m_delegate);
    m_table->setHorizontalHeader(m_header);
    m_table->setShowGrid(false);
    m_table->setMouseTracking(true);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setContextMenuPolicy(Qt::NoContextMenu);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setIconSize(QSize(kIconSize, kIconSize));
    m_table->setModel(m_proxy);
    m_header->setSectionsClickable(false);
    m_table->SetColumnWidth(kNameColumn, kNameWidth);
    m_table->SetColumnWidth(kApplyColumn, kApplyWidth);

    m_bar = new BorvButtonBar(this);
    m_filterBox = new BorvFilterTextBar(m_bar, false, VTYPE_NONE);
    m_bar->AddRightButton(m_filterBox);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    layout->addWidget(m_bar);
    layout->addWidget(m_table, 1);

    connect(m_mgr, &IpSpeakerBroadcastPageMgr::SigAppliedTargetChanged, this,
            &IpSpeakerBroadcastPageDevice::SlotUpdateDeviceList);
    // Queued, so the rows open or close after the delegate has finished with the click and its
    // index, not in the middle of it.
    connect(m_delegate, &BorvGridDelegate::SigGroupClicked, m_proxy,
            &BorvGroupFilterModel::SlotSetGroupExpand, Qt::QueuedConnection);
    connect(m_filterBox, &QLineEdit::textChanged, this, &IpSpeakerBroadcastPageDevice::SlotSetFilterKeyword);
    connect(m_delegate->GetCheckBoxHelper(), &BorvCheckBoxDelegateHelper::SigToggled, this,
            &IpSpeakerBroadcastPageDevice::SlotUpdateChecked);
    connect(m_header, &BorvCheckBoxHeaderView::SigToggled, this,
            &IpSpeakerBroadcastPageDevice::SlotUpdateAllChecked);
    connect(m_proxy, &BorvGroupFilterModel::SigFilterInvalidated, this,
            &IpSpeakerBroadcastPageDevice::UpdateEmptyText);
}

QString IpSpeakerBroadcastPageDevice::GetEmptyText() const
{
    return StrTable::LoadStr(m_mgr->IsAppliedGroupSpeaker() ? StrTable::ip_speaker_no_speaker_groups_found
                                                            : StrTable::ip_speaker_no_speakers_found);
}

void IpSpeakerBroadcastPageDevice::UpdateEmptyText()
{
    m_table->UpdateEmptyStyle(GetEmptyText());
}

int IpSpeakerBroadcastPageDevice::CurrentTarget() const
{
    return m_mgr->IsAppliedGroupSpeaker() ? IPSPEAKER_BROADCAST_TARGET_GROUP : IPSPEAKER_BROADCAST_TARGET_SPEAKERS;
}

void IpSpeakerBroadcastPageDevice::SlotUpdateDeviceList()
{
    RebuildList(true);
}

// Refills the table for the manager's current target. With keep true the present checks are filed
// first under the target they belong to: speakers 3 and 5 checked, then a switch to groups, and
// "3,5" waits in m_choices until the speakers are shown again. Reset and Revert pass false,
// because there the present checks are to be dropped.
void IpSpeakerBroadcastPageDevice::RebuildList(bool keep)
{
    // Must precede the removal of the rows, which are the source of these ids. A negative
    // m_shownTarget means no list has been shown yet.
    if (keep && m_shownTarget >= 0) {
        m_choices.insert(m_shownTarget, {GetCheckedSpeakerIds().join(QLatin1Char(',')),
                                         GetCheckedAllCrvIds().join(QLatin1Char(','))});
    }
    // The proxy may hold these filters too, so they are taken out of it before the map lets go of
    // them; one left behind could go on hiding rows of the new list.
    for (const QSharedPointer<BorvGroupCustomFilter> &filter : qAsConst(m_serverFilters)) {
        m_proxy->RemoveFilter(filter);
    }
    m_serverFilters.clear();
    m_installedFilters.clear();
    // The rows go in while the proxy is off the model: the table and its header then take one
    // reset, not a filter pass and a check-all pass for every row (a thousand speakers took
    // about 140 ms that way).
    m_proxy->setSourceModel(nullptr);
    m_model->removeRows(0, m_model->rowCount());
    // removeRows deletes the items, so the pointers to them have to go as well.
    m_checkItems.clear();
    const bool group = m_mgr->IsAppliedGroupSpeaker();
    if (group) {
        InsertGrpDevices();
    } else if (const BorvServerList *servers = GlobalStore::GetServerList()) {
        for (const QPair<QString, int> &server : servers->GetServNameIdList(false)) {
            InsertIndividualDevices(server.second);
        }
    }
    // Checking a group clears the others, so a check-all box in the header makes no sense for
    // groups.
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, group, BORV_ROLE_CHECK_ALL_HIDDEN);
    m_proxy->setSourceModel(m_model);
    m_shownTarget = CurrentTarget();
    m_table->setAccessibleName(StrTable::LoadStr(group ? StrTable::ip_speaker_ip_speaker_option_speaker_group
                                                       : StrTable::ip_speaker_broadcast_speakers));
    const auto kept = m_choices.constFind(m_shownTarget);
    // Comes after the proxy has its model back, as a whole server put back here installs its row
    // filter. Ids that no longer have a row are passed over.
    if (kept != m_choices.constEnd()) {
        SetSpeakerChecked(kept->first, kept->second);
    }
    SetLegal(true);
    UpdateEmptyText();
}

void IpSpeakerBroadcastPageDevice::InsertGrpDevices()
{
    using IpSpeakerBroadcastPageDeviceFile::SkinIcon;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return;
    }
    const QPixmap icon = SkinIcon(SKIN_IP_SPEAKER::ICON_SPEAKER_GROUP_NORMAL);
    for (const BorvIpSpeakerGrpInfo &group : sources->GetIpSpeakerGrpInfoList()) {
        QStandardItem *item = InsertNewItemToModel(group.name, group.id, 0, m_model->rowCount());
        item->setData(icon, Qt::DecorationRole);
    }
}

void IpSpeakerBroadcastPageDevice::InsertIndividualDevices(int crvId)
{
    using IpSpeakerBroadcastPageDeviceFile::SkinIcon;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return;
    }
    const QList<BorvIpSpeakerInfo> speakers = sources->GetServSrcInfo(crvId).speakers;
    if (speakers.isEmpty()) {
        return;
    }
    // Fixed before anything is added: the server takes this row and "All speakers" the next, while
    // the speakers go to the end, which is right below.
    const int row = m_model->rowCount();
    QStandardItem *server = MakeGroupItem<int>(crvId, true);
    const BorvServerList *servers = GlobalStore::GetServerList();
    server->setData(servers ? servers->GetServName(crvId, true, false) : QString(), Qt::DisplayRole);
    m_model->setItem(row, kNameColumn, server);
    // Made for each server but not installed; the proxy gets it when "All speakers" is checked.
    m_serverFilters.insert(crvId, QSharedPointer<BorvGroupCustomFilter>(new CheckedAllFilter(crvId)));

    QStandardItem *all = InsertNewItemToModel(StrTable::LoadStr(StrTable::privilege_all_speakers),
                                              kAllSpeakersId, crvId, row + 1);
    all->setData(SkinIcon(SKIN_IP_SPEAKER::ICON_SPEAKER_ALL), Qt::DecorationRole);
    // Gets the group but not the item category that SetFilterInfo adds, so the server's filter
    // lets this row through and it can be unchecked again.
    SetGroupInfo(all, crvId);
    for (const BorvIpSpeakerInfo &speaker : speakers) {
        QStandardItem *item = InsertNewItemToModel(speaker.name, speaker.id, crvId, m_model->rowCount());
        item->setData(LoadSkinPixmap(SpeakerUtils::GetSpeakerTreeIconPath(speaker.status)),
                      Qt::DecorationRole);
        SetFilterInfo(item, crvId);
    }
}

// Adds one row of two items, name and check box, which the model then owns. The bool in
// DisplayRole of the second is the check itself, and the other methods read it there. Returned is
// the name item, for its icon and category.
QStandardItem *IpSpeakerBroadcastPageDevice::InsertNewItemToModel(const QString &name, int id, int crvId,
                                                                  int row)
{
    auto *item = new QStandardItem();
    item->setData(name, Qt::DisplayRole);
    item->setData(name, Qt::ToolTipRole);
    item->setData(name, KEYWORD_ROLE_ITEM_NAME);
    auto *apply = new QStandardItem();
    apply->setData(false, Qt::DisplayRole);
    apply->setData(true, IpSpeakerTableDelegate::kCheckBoxRole);
    apply->setData(id, kIdRole);
    apply->setData(crvId, kCrvIdRole);
    m_model->setItem(row, kNameColumn, item);
    m_model->setItem(row, kApplyColumn, apply);
    // The "All speakers" rows share one id, so a later server replaces the entry of an earlier
    // one; they are therefore found by id and server together, not through this map.
    m_checkItems.insert(id, apply);
    return item;
}

void IpSpeakerBroadcastPageDevice::SetFilterInfo(QStandardItem *item, int crvId)
{
    SetGroupInfo(item, crvId);
    // The same plus 1 as in CheckedAllFilter: server 2 has category 3 on both sides. Changing one
    // alone would stop the hiding.
    item->setData(crvId + 1, BORV_ROLE_ITEM_CATEGORY);
}

QStandardItem *IpSpeakerBroadcastPageDevice::GetAllSpeakersItem(int crvId) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *apply = m_model->item(row, kApplyColumn);
        if (apply && apply->data(kIdRole).toInt() == kAllSpeakersId &&
            apply->data(kCrvIdRole).toInt() == crvId) {
            return apply;
        }
    }
    return nullptr;
}

bool IpSpeakerBroadcastPageDevice::IsServerFilterInstalled(int crvId) const
{
    return m_installedFilters.contains(crvId);
}

void IpSpeakerBroadcastPageDevice::SlotSetFilterKeyword(const QString &keyword)
{
    m_keyword->SetKeyword(keyword);
    m_proxy->InsertFilter(m_keyword);
    UpdateEmptyText();
}

void IpSpeakerBroadcastPageDevice::SlotUpdateChecked(const QModelIndex &index)
{
    // The delegate's helper names a cell of the table's model, the proxy.
    const QModelIndex source = index.model() == m_proxy ? m_proxy->mapToSource(index) : index;
    // SetSpeakerChecked passes an index of m_model itself, which needs no mapping; an index of
    // another model is ignored.
    if (!source.isValid() || source.model() != m_model) {
        return;
    }
    if (m_mgr->IsAppliedGroupSpeaker()) {
        UpdateGrpChecked(source);
    } else {
        UpdateIndividualChecked(source);
    }
    // A toggle can lift a refusal but never raises one; that is left to ValidateLineEdit.
    if (IsLegal()) {
        SetLegal(true);
    }
}

void IpSpeakerBroadcastPageDevice::UpdateGrpChecked(const QModelIndex &index)
{
    const QModelIndex apply = index.sibling(index.row(), kApplyColumn);
    // Unchecking changes no other row, so it can leave no group checked. Checking group 4 while 2
    // is checked clears 2.
    if (!apply.data(Qt::DisplayRole).toBool()) {
        return;
    }
    const QVariant id = apply.data(kIdRole);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *other = m_model->item(row, kApplyColumn);
        if (other && other->data(kIdRole) != id && other->data(Qt::DisplayRole).toBool()) {
            other->setData(false, Qt::DisplayRole);
        }
    }
}

void IpSpeakerBroadcastPageDevice::UpdateIndividualChecked(const QModelIndex &index)
{
    const QModelIndex apply = index.sibling(index.row(), kApplyColumn);
    if (!apply.isValid() || apply.data(kIdRole).toInt() != kAllSpeakersId) {
        return;
    }
    const int crvId = apply.data(kCrvIdRole).toInt();
    const bool checked = apply.data(Qt::DisplayRole).toBool();
    const QSharedPointer<BorvGroupCustomFilter> filter = m_serverFilters.value(crvId);
    if (filter) {
        if (checked) {
            // The set is updated before the proxy in both branches, because ShownRowsFilter reads
            // it when the proxy filters again.
            m_installedFilters.insert(crvId);
            m_proxy->InsertFilter(filter);
        } else {
            m_installedFilters.remove(crvId);
            m_proxy->RemoveFilter(filter);
        }
    }
    // The hidden speakers take the same value, so unchecking "All speakers" leaves the server with
    // none checked.
    SetSameCrvIdItemChecked(crvId, checked);
}

void IpSpeakerBroadcastPageDevice::SetSameCrvIdItemChecked(int crvId, bool checked)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *apply = m_model->item(row, kApplyColumn);
        if (apply && apply->data(kCrvIdRole).toInt() == crvId &&
            apply->data(Qt::DisplayRole).toBool() != checked) {
            apply->setData(checked, Qt::DisplayRole);
        }
    }
}

void IpSpeakerBroadcastPageDevice::SlotUpdateAllChecked(int column)
{
    Q_UNUSED(column)
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // Works from the checks already in the model. Each row below a server is passed on, but
        // UpdateIndividualChecked acts on the "All speakers" rows, whose check then decides for
        // their server.
        if (!IsGroupItem(m_model->index(row, kNameColumn))) {
            UpdateIndividualChecked(m_model->index(row, kApplyColumn));
        }
    }
    if (IsLegal()) {
        SetLegal(true);
    }
}

bool IpSpeakerBroadcastPageDevice::IsLegal() const
{
    return !GetCheckedSpeakerIds().isEmpty() || !GetCheckedAllCrvIds().isEmpty();
}

QString IpSpeakerBroadcastPageDevice::GetRequiredText() const
{
    return StrTable::LoadStr(m_mgr->IsAppliedGroupSpeaker() ? StrTable::ip_speaker_broadcast_select_group
                                                            : StrTable::ip_speaker_broadcast_select_speakers);
}

void IpSpeakerBroadcastPageDevice::ValidateLineEdit()
{
    SetLegal(IsLegal());
}

// Records the verdict and its text as properties of the table. A refusal is only recorded here,
// while acceptance also removes a reason shown earlier.
void IpSpeakerBroadcastPageDevice::SetLegal(bool legal)
{
    m_table->setProperty("Legal", legal);
    m_table->setProperty("InvalidText", legal ? QString() : GetRequiredText());
    if (legal) {
        BorvFieldReason::Clear(m_table);
    }
}

QStringList IpSpeakerBroadcastPageDevice::GetCheckedAllCrvIds() const
{
    QStringList ids;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (IsGroupItem(m_model->index(row, kNameColumn))) {
            continue;
        }
        const QModelIndex apply = m_model->index(row, kApplyColumn);
        if (apply.data(kIdRole).toInt() == kAllSpeakersId && apply.data(Qt::DisplayRole).toBool()) {
            ids.append(QString::number(apply.data(kCrvIdRole).toInt()));
        }
    }
    return ids;
}

QStringList IpSpeakerBroadcastPageDevice::GetCheckedSpeakerIds() const
{
    // Speakers of a server checked whole are left out, as the server id stands for them. With
    // server 2 checked whole, its speakers 7 and 8 are checked too, but with speaker 5 of server 1
    // the result is "5" and GetCheckedAllCrvIds gives "2".
    const QStringList whole = GetCheckedAllCrvIds();
    QStringList ids;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (IsGroupItem(m_model->index(row, kNameColumn))) {
            continue;
        }
        const QModelIndex apply = m_model->index(row, kApplyColumn);
        if (apply.data(Qt::DisplayRole).toBool() && apply.data(kIdRole).toInt() != kAllSpeakersId &&
            !whole.contains(QString::number(apply.data(kCrvIdRole).toInt()))) {
            ids.append(QString::number(apply.data(kIdRole).toInt()));
        }
    }
    return ids;
}

// Adds checks and clears none, so a caller that wants exactly these ids starts from fresh rows, as
// RebuildList does.
void IpSpeakerBroadcastPageDevice::SetSpeakerChecked(const QString &deviceIds, const QString &crvIds)
{
    using IpSpeakerBroadcastPageDeviceFile::ParseIds;
    if (deviceIds.isEmpty() && crvIds.isEmpty()) {
        return;
    }
    for (int id : ParseIds(deviceIds)) {
        if (QStandardItem *item = m_checkItems.value(id)) {
            item->setData(true, Qt::DisplayRole);
        }
    }
    for (int crvId : ParseIds(crvIds)) {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (IsGroupItem(m_model->index(row, kNameColumn))) {
                continue;
            }
            QStandardItem *apply = m_model->item(row, kApplyColumn);
            if (apply && apply->data(kIdRole).toInt() == kAllSpeakersId &&
                apply->data(kCrvIdRole).toInt() == crvId) {
                apply->setData(true, Qt::DisplayRole);
                // Run by hand, since the check set in code has to bring the server's filter and
                // its speakers along as a click does.
                SlotUpdateChecked(apply->index());
            }
        }
    }
}

void IpSpeakerBroadcastPageDevice::Import(const Json::Value &task)
{
    const IpSpeakerBroadcastTask read = IpSpeakerBroadcastRules::Read(task);
    // The ids are matched with the rows shown now, so a task for groups needs the group list in
    // place first.
    SetSpeakerChecked(read.deviceIds, read.allDeviceCrvIds);
}

void IpSpeakerBroadcastPageDevice::Export(Json::Value &task) const
{
    // For groups this field holds the id of the checked group, as the group rows keep it under the
    // same role.
    task["device_ids"] = GetCheckedSpeakerIds().join(QLatin1Char(',')).toStdString();
    task["all_device_crv_ids"] = GetCheckedAllCrvIds().join(QLatin1Char(',')).toStdString();
}

void IpSpeakerBroadcastPageDevice::Reset()
{
    // Without this RebuildList would put back the checks filed for the target.
    m_choices.clear();
    RebuildList(false);
    CommitChange();
}

void IpSpeakerBroadcastPageDevice::Revert()
{
    m_choices.clear();
    // Filed under the target it was committed with. If the manager is on the other target now, the
    // list comes up unchecked and the committed choice returns with its own target.
    m_choices.insert(m_committedTarget, {m_committedDeviceIds, m_committedCrvIds});
    RebuildList(false);
}

bool IpSpeakerBroadcastPageDevice::IsDirty()
{
    // The ids come in row order, not in click order, so checking the same rows again gives equal
    // texts.
    return GetCheckedSpeakerIds().join(QLatin1Char(',')) != m_committedDeviceIds ||
           GetCheckedAllCrvIds().join(QLatin1Char(',')) != m_committedCrvIds;
}

void IpSpeakerBroadcastPageDevice::CommitChange()
{
    m_committedDeviceIds = GetCheckedSpeakerIds().join(QLatin1Char(','));
    m_committedCrvIds = GetCheckedAllCrvIds().join(QLatin1Char(','));
    // m_shownTarget is what the ids were read from, so it wins over the manager's target, which
    // may have moved on.
    m_committedTarget = m_shownTarget < 0 ? CurrentTarget() : m_shownTarget;
}
