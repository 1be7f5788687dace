#pragma once
// The "Advanced" page of an I/O module: a "Time Synchronization" panel with a "Network time
// server" switch and the chosen model's time servers. The list is filled from the capability
// cache's record (IOModuleEditorRules::TimeServers) at most once per distinct record: a second
// update for the same model keeps the user's choice, another record reloads the list, turns
// the switch off, selects the first server and commits. Reset forgets the record. A stored
// server that is not in the list leaves no selection (an empty time server). GUI thread only.

#include <QPointer>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvRevertableGroup.h"

class BorvCheckBox;
class BorvComboBox;
class IOModuleGlobalInfo;

class IOModuleAdvSetting : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    IOModuleAdvSetting(QWidget *parent, IOModuleGlobalInfo *info);

    void Reset() override;
    bool IsNtpEnabled() const;
    void SetNtpEnabled(bool on);
    QString GetTimeServer() const;
    void SetTimeServer(const QString &server);
    BorvCheckBox *GetNtpCheck() const { return m_check; }
    BorvComboBox *GetServerCombo() const { return m_combo; }

public slots:
    void SlotUpdateNtpServerList();

private:
    QPointer<IOModuleGlobalInfo> m_info;
    BorvCheckBox *m_check = nullptr;
    BorvComboBox *m_combo = nullptr;
    Json::Value m_loadedCap;
};
