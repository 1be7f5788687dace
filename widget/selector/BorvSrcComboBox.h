#pragma once
// The source selector of filter panels and export pages: an editable tree combo box whose rows
// are the sources a list can be narrowed to, in groups the owner picks (servers, camera groups,
// mounted recordings, archiving tasks), each group a header followed by its sources sorted by
// name. Every choosable row's key is a BorvSrcInfo in a QVariant (compared by kind and ids).
//
// The selector follows the global source list: each SigReadyForSrcCmb and SigServerSynced
// rebuilds the rows, keeping the chosen source when it still exists (silently) and otherwise
// falling back to the first choosable row with SigActive, so that the owner reloads. A rebuild
// commits its result. Archiving-task changes alone do not rebuild; they show at the next one.
// The owner turns tree mode on, sets the display unit and the groups, then calls
// SlotUpdateSourceList() once. GUI thread only.

#include <QList>

#include "widget/selector/BorvEditableTreeComboBox.h"

class BorvArchivingInfo;
class BorvSrcList;
enum BORV_APP : int;

enum BORV_SRC_COMBO_BOX_ITEMSET_TYPE : int
{
    SRC_ITEMSET_SERVER = 0,
    SRC_ITEMSET_CAMERA_GROUP = 1,
    SRC_ITEMSET_MOUNT = 2,
    SRC_ITEMSET_ARCHIVING = 3,
};

class BorvSrcComboBox : public BorvEditableTreeComboBox
{
    Q_OBJECT
public:
    BorvSrcComboBox(QWidget *parent, BORV_APP app);

    // Takes effect at the next rebuild; a group added twice is listed twice.
    void AddItemSet(BORV_SRC_COMBO_BOX_ITEMSET_TYPE type);
    // Lists "All Servers" first on a central-management host (next rebuild).
    void SetAddAllServersItem(bool add);
    BorvSrcList *GetSrcList() const { return m_srcList; }
    void SetupUsbMountEvent() {}
    void RetranslateUi() override;
    // The kind of the chosen source ("Server", "Mounted", ...), "Source" for anything else.
    QString GetConditionName() const override;

public slots:
    void SlotUpdateSourceList();

private:
    void AddServers();
    void AddCameraGroups();
    void AddMounts();
    void AddArchivingTasks();

    BORV_APP m_app;
    QList<BORV_SRC_COMBO_BOX_ITEMSET_TYPE> m_itemSets;
    BorvSrcList *m_srcList = nullptr;
    BorvArchivingInfo *m_archInfo = nullptr;
    bool m_addAllServers = false;
};
