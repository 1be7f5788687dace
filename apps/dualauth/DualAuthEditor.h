#pragma once
// The window that changes one existing rule: a "General" tab (the fixed account, the profile,
// the schedule) and a "Supervisor" tab, Save and Close at the bottom. Save checks the current
// tab first, then both; without changes it says so and sends nothing; otherwise it saves the
// rule by its account's uid, masked until the reply. A success commits the values and reports
// SigSaved (the window stays open); a failure shows the server's error and keeps the input.
// Closing with unsaved changes asks first. Deleted when closed. GUI thread only.

#include <json/json.h>

#include <QSharedPointer>

#include "apps/dualauth/DualAuthRules.h"
#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/window/BorvWindow.h"

class BorvTabWidget;
class Destructible;
class DualAuthGeneralTab;
class DualAuthStore;
class DualAuthSupervisorTab;
class QWidget;

class DualAuthEditor : public BorvWindow, public BorvRevertableGroup
{
    Q_OBJECT
public:
    DualAuthEditor(DualAuthStore *store, const DualAuth::RuleInfo &rule, int serverId = 0);

    void FromData(const DualAuth::RuleInfo &rule);
    bool Validate();
    // The first locked tab, the current one asked first; null when both are legal.
    QWidget *LockedTab();
    void Save();
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    BorvTabWidget *GetTabs() const { return m_tabs; }
    DualAuthGeneralTab *GetGeneralTab() const { return m_general; }
    DualAuthSupervisorTab *GetSupervisorTab() const { return m_supervisor; }
    int GetSaveReqId() const { return m_saveReqId; }

signals:
    void SigSaved();

public slots:
    void SlotCheckSave();
    void SlotCheckClose();

private:
    void InitUi();
    void InitConnection();
    void InitRevertableGroup();

    DualAuthStore *m_store;
    int m_serverId;
    BorvTabWidget *m_tabs = nullptr;
    DualAuthGeneralTab *m_general = nullptr;
    DualAuthSupervisorTab *m_supervisor = nullptr;
    int m_saveReqId = 0;
};
