#pragma once
// The "I/O Port" page of an I/O module: one collapsible "Port n" section per digital port, each
// holding an IOModulePortPanel. The ports come from "EnumPort" (v2) on the server that owns the
// module, the module named by its id there; the rows are built when both the ports and a
// capability answer (IOModuleGlobalInfo::SigCapRefreshed) have come, and built again only when
// the port array or the capability record changed (a refresh of the same record keeps unsaved
// edits), as many a turn of the event loop as fit in a few milliseconds (SigRowsBuilt after the
// last; a 64-port module takes many turns). A failed "EnumPort" shows the server's error and no rows; SigLoadPortSettingFinished
// follows every answer. IsLegal stops at the first invalid row; MakePortData gives the save's
// "DIOdata". For an existing module the inputs are polled ("PollingDI" holding the states the input
// rows show): one loop per page, the next poll starting at least IOModuleEditorRules::
// kPollPaceMs after the previous start (the clock is injectable), kPollRetryMs after a failure,
// which shows every input "Unknown"; the loop ends with the page. GUI thread only.

#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <functional>

#include <json/json.h>

#include "apps/iomodule/IOModuleGlobalInfo.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/scroll/BorvScrollArea.h"

class Destructible;
class IOModulePortPanel;
class QTimer;

class IOModulePortSetting : public BorvScrollArea, public BorvRevertableGroup, public BorvLockable
{
    Q_OBJECT
public:
    IOModulePortSetting(QWidget *parent, IOModuleGlobalInfo *info, int ownerCrvId, int moduleId, int idOnRecServer);
    ~IOModulePortSetting() override;

    void SetDataByRecord(const QPersistentModelIndex &row);
    void LoadPortSetting(const Json::Value &params);
    bool IsLegal();
    bool IsLocked() override { return !IsLegal(); }
    Json::Value MakePortData() const;
    void UpdateDOState();
    void ResetWaitFlags();
    // Milliseconds of a monotonic clock (tests give their own).
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    int GetModuleId() const { return m_moduleId; }
    int GetOwnerCrvId() const { return m_ownerCrvId; }
    int GetModuleStatus() const { return m_status; }
    IOModuleGlobalInfo *GetModuleGlobalInfo() const { return m_info.data(); }
    bool IsAddingNewDevice() const { return m_moduleId == 0; }
    const QList<IOModulePortPanel *> &GetRows() const { return m_rows; }
    int GetBuildCount() const { return m_builds; }
    bool IsPolling() const { return m_pollReqId != 0; }
    // Whether rows are still going in (a large module's take several turns).
    bool IsBuilding() const { return m_building; }

    void EnumPortCallBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void PollingDICallBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

signals:
    void SigLoadPortSettingFinished();
    void SigSavePortSettingStarted();
    void SigSavePortSettingFinished(bool blSuccess);
    // Every row of a build is in.
    void SigRowsBuilt();

public slots:
    void SlotPollingDI();
    void SlotCapRefreshed(bool blSuccess);
    void SlotBuildRows();

private:
    void SendEnumPort(const Json::Value &params);
    void ClearIOListUi();
    void UpdateIOListUi();

    QPointer<IOModuleGlobalInfo> m_info;
    int m_ownerCrvId = 0;
    int m_moduleId = 0;
    int m_status = 0;
    Json::Value m_ports;
    Json::Value m_builtPorts;
    Json::Value m_builtCap;
    bool m_portReady = false;
    bool m_capReady = false;
    QWidget *m_holder = nullptr;
    QWidget *m_container = nullptr;
    QList<IOModulePortPanel *> m_rows;
    int m_builds = 0;
    int m_enumReqId = 0;
    int m_pollReqId = 0;
    bool m_pollLoop = false;
    qint64 m_lastPollStart = 0;
    QTimer *m_pollTimer = nullptr;
    QTimer *m_buildTimer = nullptr;
    int m_buildNext = 0;
    bool m_building = false;
    QList<QWidget *> m_oldContainers;
    std::function<qint64()> m_clock;
};
