#pragma once
// One camera that records into a storage folder, as "BORV.Vantory.Share" "ListUsingCam"
// reports it: name, address and the space its recordings take. A copyable value carried by the
// storage controller's signals (meta-types "CamStorageInfo" and "QList<CamStorageInfo>").

#include <QList>
#include <QMetaType>
#include <QString>

#include <json/forwards.h>

class CamStorageInfo
{
public:
    // An element of "camList" (a missing element reads as empty texts and size 0). "occupied"
    // is in MB (int32); the size is in GB rounded down to three decimals.
    static CamStorageInfo FromJson(const Json::Value &record);

    QString name;
    QString ip;
    float sizeGB = 0;
};

Q_DECLARE_METATYPE(CamStorageInfo)
Q_DECLARE_METATYPE(QList<CamStorageInfo>)
