#pragma once
// The destination chooser of the camera migration wizard: the server table, whose rows are
// enabled after each reload only for servers that own none of the cameras being moved (the
// keys of the camera-count map) and can still take devices (role 258 above 0). GUI thread only.

#include "apps/camera/picker/ServerTable.h"

class MigrateServerTable : public ServerTable
{
    Q_OBJECT
public:
    explicit MigrateServerTable(QWidget *parent);

    // Whether a row of the server may be chosen, by the rule above.
    static bool IsCrvAvailable(int crvId, int availDevCount, const QMap<int, int> &camCntMap);

protected:
    void UpdateCrvEnable() override;
};
