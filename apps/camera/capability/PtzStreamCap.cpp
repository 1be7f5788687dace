#include "apps/camera/capability/PtzStreamCap.h"

bool PtzStreamCap::StreamHasPTZ(QString channel, QString fov, QString videoMode, int mountType,
                                QList<int> streamNumbers, bool checkStream) const
{
    if (value <= 0)
        return false;
    if (!this->channel.isEmpty() && this->channel != channel)
        return false;
    if (!this->fov.isEmpty() && this->fov != fov)
        return false;
    if (!this->videoMode.isEmpty() && this->videoMode != videoMode)
        return false;
    if (!this->mountType.contains(mountType))
        return false;
    return !checkStream || streamNumbers.contains(stmNo);
}
