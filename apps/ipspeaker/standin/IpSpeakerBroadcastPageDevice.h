#pragma once
// STAND-IN: the least broadcast speakers page, until the broadcast pages land (they replace this
// file and keep its calls). For individual speakers: every speaker of the source list under its
// server, checkable one by one or a server whole; for a speaker group: one of the host's groups
// ("No available groups." without any). Export writes "device_ids" (the checked speakers of the
// servers not checked whole, or the group's id) and "all_device_crv_ids" (the servers checked
// whole: their every speaker plays, also one added later). Always legal. It follows the target on
// the information page. Changes are what differs from the values last committed. GUI thread only.

#include <QWidget>

#include <json/json.h>

#include "widget/BorvRevertable.h"

class BorvComboBox;
class IpSpeakerBroadcastPageMgr;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class IpSpeakerBroadcastPageDevice : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    IpSpeakerBroadcastPageDevice(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr);

    void Export(Json::Value &task) const;
    void Import(const Json::Value &task);
    bool IsLegal() const { return true; }
    void ValidateLineEdit() {}

    QTreeWidget *GetTree() const { return m_tree; }
    BorvComboBox *GetGroupCombo() const { return m_group; }
    // The server row of crvId, and the row of a speaker; nullptr when there is none.
    QTreeWidgetItem *ServerItem(int crvId) const;
    QTreeWidgetItem *SpeakerItem(int speakerId) const;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override;

public slots:
    void SlotUpdateTarget();

private:
    void FillTree();

    IpSpeakerBroadcastPageMgr *m_mgr = nullptr;
    QStackedWidget *m_stack = nullptr;
    QTreeWidget *m_tree = nullptr;
    BorvComboBox *m_group = nullptr;
    QWidget *m_groupPage = nullptr;
    Json::Value m_committed;
};
