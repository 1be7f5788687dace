#pragma once
// The wiring an intercom model offers: relay outputs, door bells and inputs, each as pairs of a
// number and its display text ("DO 1", "Doorbell 2", the bracketed "None" input first). Built
// again on every parse by CameraCapInfo::ParseIntercomCap. A plain value.

#include <QList>
#include <QPair>
#include <QString>

class CamIntercomCap
{
public:
    using NumberedList = QList<QPair<int, QString>>;

    bool intercomCap = false;  // the model is an intercom (device type 128)
    NumberedList relayPortList;
    NumberedList doorbellList;
    NumberedList DIList;
};
