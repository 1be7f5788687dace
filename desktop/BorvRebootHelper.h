#pragma once
// Reboot and shut-down of the device the client runs on as its local display (a recorder or a
// decoder device): the confirmation, the sign-out before it, the server's halt request and its
// refusal while tasks are running. The desktop client keeps helpers (the main dialog and each
// taskbar menu own one) but never starts an operation, and its final steps SlotReboot and
// SlotShutdown do nothing. GUI thread only.

#include <QObject>
#include <QSharedPointer>

#include <json/json.h>

#include "webapi/Destructible.h"

class BorvRebootHelper : public QObject
{
    Q_OBJECT
public:
    // 1 is reboot; any other value is shut-down.
    enum OperationType
    {
        OPERATION_REBOOT = 1,
        OPERATION_SHUTDOWN = 2,
    };

    explicit BorvRebootHelper(QObject *parent = nullptr);

    // Ends the session through the main dialog, then calls receiver's slot.
    static void BeforeShutDown(QObject *receiver, const char *slot);
    // "BORV.Core.System" "reboot" or "shutdown" v1 on the host, {"force", "local": true}.
    int SendHaltWebApi(OperationType type, bool force);
    // The notice that the device will soon reboot or power off, without buttons.
    void ShowMsg(OperationType type, int priority);

signals:
    void SigHide();

public slots:
    void SlotConfirmReboot();
    void SlotConfirmShutdown();
    void SlotLogoutBeforeReboot();
    void SlotLogoutBeforeShutdown();
    void SlotReboot();
    void SlotShutdown();
    void SlotForceOperation();

private:
    void Confirm(OperationType type);
    void OperationBack(bool success, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);
};
