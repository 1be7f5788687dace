#pragma once
// One USB storage device as the USB manager lists it: free space (MB from the server, KB from
// the local worker; -1 marks no device), device id, partition name, file system, mount path and
// product. A value type.

#include <QList>
#include <QMetaType>
#include <QString>

struct UsbDevInfo
{
    int freeSpace = -1;
    QString devId;
    QString partitionName;
    QString fileSystem;
    QString mountPath;
    QString product;
};

Q_DECLARE_METATYPE(UsbDevInfo)
Q_DECLARE_METATYPE(QList<UsbDevInfo>)
