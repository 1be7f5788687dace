#pragma once
// One volume of a server, as "BORV.Core.Storage.Volume" "list" reports it: its path, file
// system and sizes. A copyable value carried by the storage controller's signals (meta-types
// "VolumnInfo" and "QList<VolumnInfo>"). The reader takes hostile JSON: missing members and
// members of another kind give the defaults; the sizes arrive as decimal texts, and a text that
// is no number reads as 0.

#include <QList>
#include <QMetaType>
#include <QString>

#include <json/forwards.h>

class VolumnInfo
{
public:
    // An element of the reply's "volumes" asked of server crvId.
    static VolumnInfo FromJson(const Json::Value &record, int crvId);

    int volumeId = -1;
    int crvId = 0;
    double totalBytes = 0;
    double freeBytes = 0;
    QString volumePath;
    QString fsType;
};

Q_DECLARE_METATYPE(VolumnInfo)
Q_DECLARE_METATYPE(QList<VolumnInfo>)
