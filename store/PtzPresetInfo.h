#pragma once
// One preset position of a PTZ camera.

#include <QMetaType>
#include <QString>

class PtzPresetInfo
{
public:
    PtzPresetInfo() { Reset(); }
    void Reset()
    {
        crvId = 0;
        camId = 0;
        id = 0;
        name.clear();
        position = 0;
        speed = 3;
        type = 0;
        isPatrol = false;
    }
    // isPatrol does not take part.
    bool operator==(const PtzPresetInfo &o) const
    {
        return crvId == o.crvId && camId == o.camId && id == o.id && name == o.name && type == o.type &&
               position == o.position && speed == o.speed;
    }
    bool operator!=(const PtzPresetInfo &o) const { return !(*this == o); }

    int crvId;      // recording server of the camera; 0 the signed-in server
    int camId;      // camera id on that server
    int id;         // "id"
    QString name;   // "name"
    int position;   // "position", sent by a go-to-preset command
    int speed;      // "speed"
    int type;       // "type"
    bool isPatrol;  // taken from a patrol's preset list
};

Q_DECLARE_METATYPE(PtzPresetInfo)
