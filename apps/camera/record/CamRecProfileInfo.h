#pragma once
// The stream profile of each recording mode and the advanced continuous recording of a camera.
// The twelve positions of the profile list and the digits of the trigger events are the server's
// and the editors'; the model only carries them.
// A plain value, filled by CamInfo from a camera detail reply; see CamInfo.h.

#include <QList>
#include <QString>

class CamRecProfileInfo
{
public:
    QList<int> profileList{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    bool enableAdvCont = false;
    QString advContTrigEvt = QStringLiteral("1111001");
    int advContMinDuration = 10;
};
