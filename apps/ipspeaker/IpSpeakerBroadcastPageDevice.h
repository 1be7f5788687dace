#pragma once
// The broadcast's speakers page, in the edit window ("Devices") and the add wizard ("Device"):
// where the task plays. It lists what the applied target on the information page names:
//  - individual speakers: for each server with IP speakers (the host first, then the recording
//    servers in the server list's order) a group row with the server's name, an "All speakers"
//    row and a row per speaker, each with an "Apply" box; checking "All speakers" checks every
//    speaker of that server and hides them, unchecking it shows them again unchecked; the
//    header's box checks or unchecks every row shown (an "All speakers" row the keyword hides
//    keeps its state, and its server's speakers follow it);
//  - a speaker group: one row per group of the host; checking one unchecks the others.
// A keyword filters the rows by name ("All speakers" matches its own text). Export writes
// "device_ids" (the checked speakers, less those of servers checked whole, or the checked
// group) and "all_device_crv_ids" (the servers checked whole), each ids joined by ",". The target
// and its devices are one choice across the two pages: a change of the applied target rebuilds
// the list with the checks last made under that target (the committed ones at first), so that
// going to the other target and back, or a revert of the information page, loses nothing. An
// empty choice is not legal: ValidateLineEdit marks the table refused with the rule ("Please
// select at least one speaker." or "Please select a speaker group."), shown beside it until a
// row is checked. Changes are the exported texts that differ from those last committed. The
// list is filled from the stores when the page is made and when the target changes. GUI thread
// only.

#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvRevertable.h"

class BorvButtonBar;
class BorvCheckBoxHeaderView;
class BorvFilterTextBar;
class BorvGroupCustomFilter;
class BorvGroupFilterModel;
class BorvKeywordFilter;
class BorvTable;
class IpSpeakerBroadcastPageMgr;
class IpSpeakerTableDelegate;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;

class IpSpeakerBroadcastPageDevice : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    static constexpr int kNameColumn = 0;
    static constexpr int kApplyColumn = 1;
    // Apply cells: the speaker or group id (-1 on an "All speakers" row) and the server id.
    static constexpr int kIdRole = Qt::UserRole;
    static constexpr int kCrvIdRole = Qt::UserRole + 2;
    static constexpr int kAllSpeakersId = -1;

    IpSpeakerBroadcastPageDevice(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr);

    void Import(const Json::Value &task);
    void Export(Json::Value &task) const;
    // Something is chosen: a speaker, a server's "All speakers" or a group.
    bool IsLegal() const;
    // Marks the table refused, with the rule as its reason, while nothing is chosen.
    void ValidateLineEdit();
    // The rule an empty choice breaks, for the target listed.
    QString GetRequiredText() const;

    QStringList GetCheckedSpeakerIds() const;
    QStringList GetCheckedAllCrvIds() const;
    void SetSpeakerChecked(const QString &deviceIds, const QString &crvIds);

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override;

    // Inspection (tests, gallery).
    QStandardItemModel *GetModel() const { return m_model; }
    BorvGroupFilterModel *GetProxy() const { return m_proxy; }
    BorvTable *GetTable() const { return m_table; }
    BorvCheckBoxHeaderView *GetHeader() const { return m_header; }
    IpSpeakerTableDelegate *GetDelegate() const { return m_delegate; }
    BorvFilterTextBar *GetFilterBox() const { return m_filterBox; }
    // The Apply cell recorded under a speaker or group id; nullptr when there is none.
    QStandardItem *GetCheckItem(int id) const { return m_checkItems.value(id); }
    // The Apply cell of a server's "All speakers" row; nullptr when there is none.
    QStandardItem *GetAllSpeakersItem(int crvId) const;
    bool IsServerFilterInstalled(int crvId) const;
    QString GetEmptyText() const;

public slots:
    void SlotUpdateDeviceList();
    void SlotSetFilterKeyword(const QString &keyword);
    void SlotUpdateChecked(const QModelIndex &index);
    void SlotUpdateAllChecked(int column);

private:
    void InitUi();
    void InsertGrpDevices();
    void InsertIndividualDevices(int crvId);
    QStandardItem *InsertNewItemToModel(const QString &name, int id, int crvId, int row);
    void SetFilterInfo(QStandardItem *item, int crvId);
    void UpdateGrpChecked(const QModelIndex &index);
    void UpdateIndividualChecked(const QModelIndex &index);
    void SetSameCrvIdItemChecked(int crvId, bool checked);
    void UpdateEmptyText();
    // The target whose rows the list holds: 1 for a speaker group, else 0.
    int CurrentTarget() const;
    // Empties and fills the list for the current target; keep records the checks of the target
    // listed until now, to come back with it.
    void RebuildList(bool keep);
    void SetLegal(bool legal);

    IpSpeakerBroadcastPageMgr *m_mgr = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    BorvGroupFilterModel *m_proxy = nullptr;
    IpSpeakerTableDelegate *m_delegate = nullptr;
    BorvTable *m_table = nullptr;
    BorvButtonBar *m_bar = nullptr;
    BorvFilterTextBar *m_filterBox = nullptr;
    QSharedPointer<BorvKeywordFilter> m_keyword;
    QString m_committedDeviceIds;
    QString m_committedCrvIds;
    int m_committedTarget = 0;
    // The target the list holds (-1 before the first fill) and, per target, the checks last made
    // under it ("device_ids", "all_device_crv_ids").
    int m_shownTarget = -1;
    QMap<int, QPair<QString, QString>> m_choices;
    QMap<int, QStandardItem *> m_checkItems;
    QMap<int, QSharedPointer<BorvGroupCustomFilter>> m_serverFilters;
    QSet<int> m_installedFilters;
};
