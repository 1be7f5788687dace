/*
 * Lets the user pick what a broadcast task plays on: speakers in a tree grouped by server, or one
 * speaker group in a combo box. The page manager's applied target decides which of the two is
 * shown and which one Export reads. Import fills the widgets from a task, and Export writes the
 * choice back as id lists. CommitChange keeps an export as the baseline that IsDirty compares with
 * and Revert loads again.
 */
#include "apps/ipspeaker/standin/IpSpeakerBroadcastPageDevice.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMap>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "desktop/CmsUtil.h"
#include "store/BorvIpSpeakerGrpInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvElideLabel.h"

namespace IpSpeakerBroadcastPageDeviceFile {

// Holds the server's id on top-level items and the speaker's id on their children, so a search
// must know which level it is looking at.
constexpr int kIdRole = Qt::UserRole;

}  // namespace IpSpeakerBroadcastPageDeviceFile

IpSpeakerBroadcastPageDevice::IpSpeakerBroadcastPageDevice(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr)
    : QWidget(parent), m_mgr(mgr)
{
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_group = new BorvComboBox(this);
    m_group->setFixedWidth(300);
    m_group->SetEmptyText(StrTable::LoadStr(StrTable::ip_speaker_no_available_groups));
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (sources) {
        for (const BorvIpSpeakerGrpInfo &group : sources->GetIpSpeakerGrpInfoList()) {
            m_group->addItem(group.name, group.id);
        }
    }
    m_groupPage = new QWidget(this);
    auto *groupLine = new QHBoxLayout(m_groupPage);
    auto *label = new BorvElideLabel(LoadStrColon(StrTable::ip_speaker_ip_speaker_option_speaker_group), m_groupPage);
    label->setFixedWidth(200);
    label->setBuddy(m_group);
    groupLine->addWidget(label);
    groupLine->addWidget(m_group);
    groupLine->addStretch(1);
    auto *groupColumn = new QWidget(this);
    auto *groupLayout = new QVBoxLayout(groupColumn);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->addWidget(m_groupPage);
    groupLayout->addStretch(1);
    // The order of the two pages matters: SlotUpdateTarget picks 0 for the tree and 1 for the
    // group.
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_tree);
    m_stack->addWidget(groupColumn);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_stack);
    FillTree();
    connect(mgr, &IpSpeakerBroadcastPageMgr::SigAppliedTargetChanged, this,
            &IpSpeakerBroadcastPageDevice::SlotUpdateTarget);
    // Takes the baseline once tree and combo are filled, so a page nobody has touched is not
    // dirty.
    CommitChange();
}

// A server's item is made when its first speaker turns up, so a server without speakers has no
// item. A server without a known name shows the local host text for id 0, otherwise its number.
void IpSpeakerBroadcastPageDevice::FillTree()
{
    using IpSpeakerBroadcastPageDeviceFile::kIdRole;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return;
    }
    QMap<int, QTreeWidgetItem *> servers;
    for (const BorvIpSpeakerInfo &speaker : sources->GetAllIpSpeakerInfo()) {
        QTreeWidgetItem *server = servers.value(speaker.ownerCrvId);
        if (!server) {
            QString name = CmsUtil::CrvId2Name(speaker.ownerCrvId);
            if (name.isEmpty()) {
                name = speaker.ownerCrvId == 0 ? StrTable::LoadStr(StrTable::vtry_common_local_host)
                                               : QString::number(speaker.ownerCrvId);
            }
            server = new QTreeWidgetItem(m_tree, {name});
            server->setData(0, kIdRole, speaker.ownerCrvId);
            // Auto-tristate ties the server's box to its speakers: setting it sets them all, and
            // it reads as checked only when all of them are. Export and Import both rely on this.
            server->setFlags(server->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
            server->setCheckState(0, Qt::Unchecked);
            server->setExpanded(true);
            servers.insert(speaker.ownerCrvId, server);
        }
        auto *item = new QTreeWidgetItem(server, {speaker.name});
        item->setData(0, kIdRole, speaker.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

// Null when the server has no item in the tree, which callers must check.
QTreeWidgetItem *IpSpeakerBroadcastPageDevice::ServerItem(int crvId) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *server = m_tree->topLevelItem(i);
        if (server->data(0, IpSpeakerBroadcastPageDeviceFile::kIdRole).toInt() == crvId) {
            return server;
        }
    }
    return nullptr;
}

QTreeWidgetItem *IpSpeakerBroadcastPageDevice::SpeakerItem(int speakerId) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *server = m_tree->topLevelItem(i);
        for (int j = 0; j < server->childCount(); ++j) {
            if (server->child(j)->data(0, IpSpeakerBroadcastPageDeviceFile::kIdRole).toInt() == speakerId) {
                return server->child(j);
            }
        }
    }
    return nullptr;
}

void IpSpeakerBroadcastPageDevice::SlotUpdateTarget()
{
    m_stack->setCurrentIndex(m_mgr->IsAppliedGroupSpeaker() ? 1 : 0);
}

// Writes the two id fields but not the applied target. Both fields are set in either mode, so an
// export never keeps stale ids from the task passed in.
void IpSpeakerBroadcastPageDevice::Export(Json::Value &task) const
{
    using IpSpeakerBroadcastPageDeviceFile::kIdRole;
    if (m_mgr->IsAppliedGroupSpeaker()) {
        // With no group to choose, the current index is -1 and the id is left empty.
        task["device_ids"] = m_group->currentIndex() >= 0 ? m_group->currentData().toString().toStdString()
                                                          : std::string();
        task["all_device_crv_ids"] = "";
        return;
    }
    QList<int> speakers;
    QList<int> wholeServers;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *server = m_tree->topLevelItem(i);
        // A fully checked server is exported by its own id and its speakers are skipped. If server
        // 3 has speakers 5 and 6, checking both puts 3 in the server list and neither in the
        // speaker list, just as checking the server does; checking only 5 lists speaker 5.
        if (server->checkState(0) == Qt::Checked) {
            wholeServers.append(server->data(0, kIdRole).toInt());
            continue;
        }
        for (int j = 0; j < server->childCount(); ++j) {
            if (server->child(j)->checkState(0) == Qt::Checked) {
                speakers.append(server->child(j)->data(0, kIdRole).toInt());
            }
        }
    }
    task["device_ids"] = IpSpeakerBroadcastRules::JoinIds(speakers).toStdString();
    task["all_device_crv_ids"] = IpSpeakerBroadcastRules::JoinIds(wholeServers).toStdString();
}

// The task's own target decides which widget is filled, while the manager's decides which page is
// shown at the end. The baseline is not moved, so IsDirty goes on comparing with the last commit.
void IpSpeakerBroadcastPageDevice::Import(const Json::Value &task)
{
    const IpSpeakerBroadcastTask read = IpSpeakerBroadcastRules::Read(task);
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        // Clearing the server clears its speakers too, so nothing from the previous task stays
        // checked.
        m_tree->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    }
    if (read.appliedTarget == IPSPEAKER_BROADCAST_TARGET_GROUP) {
        const QStringList ids = IpSpeakerBroadcastRules::SplitIds(read.deviceIds);
        // Only the first id is used, since the combo holds a single choice; an empty list looks up
        // -1.
        m_group->SelectByData(ids.isEmpty() ? -1 : ids.first().toInt(), -1);
    } else {
        for (const QString &id : IpSpeakerBroadcastRules::SplitIds(read.deviceIds)) {
            // Ids of speakers no longer in the tree are skipped, and a later export leaves them
            // out.
            if (QTreeWidgetItem *item = SpeakerItem(id.toInt())) {
                item->setCheckState(0, Qt::Checked);
            }
        }
        for (const QString &crvId : IpSpeakerBroadcastRules::SplitIds(read.allDeviceCrvIds)) {
            if (QTreeWidgetItem *server = ServerItem(crvId.toInt())) {
                server->setCheckState(0, Qt::Checked);
            }
        }
    }
    SlotUpdateTarget();
}

void IpSpeakerBroadcastPageDevice::Reset()
{
    // Importing an empty task unchecks the whole tree; committing afterwards makes that state the
    // new baseline.
    Import(Json::Value(Json::objectValue));
    CommitChange();
}

void IpSpeakerBroadcastPageDevice::Revert()
{
    Json::Value task = m_committed;
    // The baseline lacks the target, so it is taken from the manager. The manager must already be
    // back on the target the baseline was exported under: otherwise a committed group id 7 would
    // be looked up as speaker 7.
    task["applied_target"] = m_mgr->IsAppliedGroupSpeaker() ? 1 : 0;
    Import(task);
}

bool IpSpeakerBroadcastPageDevice::IsDirty()
{
    Json::Value now(Json::objectValue);
    Export(now);
    // Both sides come from Export, so checking a box and unchecking it again leaves the page
    // clean.
    return now != m_committed;
}

void IpSpeakerBroadcastPageDevice::CommitChange()
{
    m_committed = Json::Value(Json::objectValue);
    Export(m_committed);
}
