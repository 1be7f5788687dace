#pragma once
// The USB worker on the server's own machine: lists the devices through
// "BORV.Vantory.ExternalDevice.Storage.USB" "List" v1 (a device counts when its first partition
// has a file system and a size above 0; a reply that does not fit the rule lists nothing) and
// ejects through "Eject" v1, whose reply is not awaited. Journal category "system".
// GUI thread only.

#include <QSharedPointer>

#include <json/json.h>

#include "desktop/usb/UsbBaseWorker.h"

class Destructible;

class UsbWebapiWorker : public UsbBaseWorker
{
    Q_OBJECT
public:
    explicit UsbWebapiWorker(QObject *parent = nullptr);

    void QueryUsbDeviceBack(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);

public slots:
    void SlotQueryUsbDevice() override;
    void SlotEjectUsb(int DevId) override;
};
