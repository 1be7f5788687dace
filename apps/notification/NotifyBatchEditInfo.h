#pragma once
// One source row of the schedule batch-edit wizard's source pages: an object (camera, camera
// group, I/O module, IP speaker, door controller, transaction device, action rule or an "all"
// row of one of them) of a recording server. type is the privilege model's object type, status
// the object's own status family, groupingId the server the row is grouped under (0 the host).
// The camera fields and the I/O module's access flag are kept as the profile lists them.
// A plain value; GetGroupTitle reads the server list (GUI thread).

#include <QString>

struct NotifyBatchEditInfo
{
    int type = 0;
    int id = 0;
    int groupingId = 0;
    int status = 0;
    int deviceType = 0;
    bool lens = false;
    bool audio = false;
    bool isFisheye = false;
    bool liveview = false;
    bool playback = false;
    bool access = false;
    QString name;

    // The name of the recording server groupingId ("Local Host" for 0).
    QString GetGroupTitle() const;
};
