#pragma once
// The window that edits one listed I/O module: the device page ("Information",
// IOModuleDeviceInfo), the ports ("I/O Port", IOModulePortSetting), the ports' cameras
// ("Camera Pairing", IOModulePairSetting) and the time server ("Advanced", IOModuleAdvSetting,
// a tab only while the chosen model can take one) over a bottom bar with Close and Save; the
// module is read from its row of the list's model. It is masked ("Loading...") until the device
// page is ready and the ports have answered; a failed capability answer unmasks it with the
// reason.
//
// Save (IOModuleEditorRules::SaveStep): an invalid field refuses, on its own tab, focused and
// named (a port paired with a camera or server that is not listed too); nothing changed says
// so; a changed vendor or model runs the connection test first (a failure says "Connection
// failed" and sends nothing); then one "Save" ("passWord" encrypted, logged without it) with
// the restart flag of IOModuleEditorRules::RestartFlag, also after the test, and the pairing
// list as "CamPairing" (left out while the pairing page has no field sets: its load failed, and
// an empty list would clear the module's pairings). Success commits every page, says "Setting
// applied." and emits SigFinished (the list reloads); a refusal shows the server's error and
// keeps the changes. Close asks whenever any page (the Advanced one too, with or without its
// tab) holds a change. The window deletes itself when closed; replies after that are dropped.
// GUI thread only.

#include <QPersistentModelIndex>
#include <QPointer>

#include <json/json.h>

#include "widget/window/BorvWindow.h"

class BorvTabWidget;
class Destructible;
class IOModuleAdvSetting;
class IOModuleDeviceInfo;
class IOModuleGlobalInfo;
class IOModulePairSetting;
class IOModulePortSetting;

class IOModuleEditor : public BorvWindow
{
    Q_OBJECT
public:
    IOModuleEditor(const QPersistentModelIndex &row, IOModuleGlobalInfo *info);

    BorvTabWidget *GetTabWidget() const { return m_tabs; }
    IOModuleDeviceInfo *GetDevicePage() const { return m_device; }
    IOModulePortSetting *GetPortPage() const { return m_ports; }
    IOModulePairSetting *GetPairingPage() const { return m_pairing; }
    IOModuleAdvSetting *GetAdvancedPage() const { return m_advanced; }
    bool IsAdvancedTabShown() const;
    bool IsDirty();
    bool IsWaiting() const { return m_waitFlags != 0; }
    // The parameters of the last Save sent (the password left out), for the tests.
    const Json::Value &GetLastSaveParams() const { return m_lastSave; }

    void SaveCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

signals:
    void SigFinished();

public slots:
    void SlotUpdateAndSetAdvPage();
    void SlotUpdateAdvPage();
    void SlotConfirmClose();
    void SlotSave();
    void SlotTestConnPostProc(bool blSuccess);
    void SlotSendSaveWebapi(bool blRestart);
    void SlotUpdateStatus(bool blSuccess);
    void SlotShowSaving();
    void SlotSaveDone();

private:
    void UpdateAdvPage(bool on);
    void Unmask();
    void Ready(int flag);

    QPersistentModelIndex m_row;
    QPointer<IOModuleGlobalInfo> m_info;
    int m_waitFlags = 0;
    bool m_restart = false;
    bool m_reloadAfterSave = false;
    BorvTabWidget *m_tabs = nullptr;
    IOModuleDeviceInfo *m_device = nullptr;
    IOModulePortSetting *m_ports = nullptr;
    IOModulePairSetting *m_pairing = nullptr;
    IOModuleAdvSetting *m_advanced = nullptr;
    Json::Value m_lastSave;
};
