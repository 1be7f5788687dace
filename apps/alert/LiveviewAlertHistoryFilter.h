#pragma once
// The drop-down filter panel of the alert history: source, event types, viewed state, locked
// state and the devices of the chosen source, turned into the parameters of the history's
// "Enum" and "Clear" requests.
//
// Contract: GetFilterParams() reads the fields as they stand (the panel reverts uncommitted
// edits whenever it closes, so a closed panel gives the applied filter). "deviceList" and
// "emapDIList" are always present; "srcId" only on a central-management host with a single
// server chosen; "type", "viewed" and "lock" only while their condition is ticked. The sources
// come from the history (SetSourceData), one record per server of the layout; a change of the
// chosen source rebuilds the device rows, a camera change rebuilds them and emits SigFilterClear
// while the device condition applies, a server-list change emits it while a server is chosen.
// The event-type modes are made once; only the menu is rebuilt when the global info reloads.
// GUI thread only.

#include <QList>
#include <QSet>

#include <json/json.h>

#include "apps/alert/MultiSelectModeInterpreter.h"
#include "store/BorvSrcInfo.h"
#include "strings/StrTable.h"
#include "widget/filter/BorvFilterWidget.h"

class BorvComboBox;
class BorvEditableTreeComboBox;
class BorvMultiSelectField;
class FilterCamList;

class LiveviewAlertHistoryFilter : public BorvFilterWidget
{
    Q_OBJECT
public:
    // Event-type modes of the type field, in menu order.
    enum TYPE_MODE : int
    {
        TYPE_MOTION = 1,
        TYPE_ACAP_VMD = 2,
        TYPE_AUDIO = 3,
        TYPE_TAMPERING = 4,
        TYPE_PIR = 5,
        TYPE_DIGITAL_INPUT = 6,
        TYPE_APP_EVENT = 7,
        TYPE_LIVEVIEW_ANALYTICS = 8,
        TYPE_INTERCOM = 9,
        TYPE_TRANSACTION = 10,
        TYPE_ANALYTICS = 11,
    };
    // Device-row keys of column 0 (column 1 holds the name).
    enum ROW_ROLE : int
    {
        ROW_ROLE_ID = Qt::UserRole + 1,    // 257: the device id on the host
        ROW_ROLE_TYPE = Qt::UserRole + 2,  // 258: 1, 16, 256 or 1024
        ROW_ROLE_PORT = Qt::UserRole + 3,  // 259: -1 the device, else a digital-input port
    };

    explicit LiveviewAlertHistoryFilter(QWidget *parent);
    ~LiveviewAlertHistoryFilter() override;

    Json::Value GetFilterParams() const;
    void SetSourceData(const QList<BorvSrcInfo> &sources);
    // The digital-input entries not covered by a whole camera, one per camera, its port masks
    // added up.
    static Json::Value MergeCamDi(const QSet<int> &cameras, const Json::Value &entries);

    void RetranslateUi() override;

    BorvEditableTreeComboBox *GetSourceField() const { return m_source; }
    BorvMultiSelectField *GetTypeField() const { return m_type; }
    BorvComboBox *GetStatusField() const { return m_status; }
    BorvComboBox *GetLockField() const { return m_lock; }
    FilterCamList *GetDeviceList() const { return m_devices; }
    const MultiSelectModeInterpreter<QSet<int>, StrTable::StringID> &GetInterpreter() const { return m_modes; }

public slots:
    void SlotUpdateCamTable(int index);
    void SlotCrvChanged();
    void SlotCamChanged();
    void SlotUpdateTypeOptions();

private:
    void InitSource();
    void InitType();
    void InitStatus();
    void InitLock();
    void InitDevices();
    void BuildTypeMenu();
    BorvSrcInfo CurrentSource() const;
    bool IsFieldApplied(QWidget *field) const;

    BorvEditableTreeComboBox *m_source = nullptr;
    BorvMultiSelectField *m_type = nullptr;
    BorvComboBox *m_status = nullptr;
    BorvComboBox *m_lock = nullptr;
    FilterCamList *m_devices = nullptr;
    MultiSelectModeInterpreter<QSet<int>, StrTable::StringID> m_modes;
};
