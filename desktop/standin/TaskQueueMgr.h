#pragma once
// Stand-in: the server task-queue manager, as far as the main dialog uses it: stopping its timers
// at sign-out and the two reports the dialog acts on (privileges changed, an add-on service
// turned on or off). Replaced by the task queue of the server event dispatcher layer; until then
// nothing polls the server, so the reports come only from whoever emits them. GUI thread only.

#include <QObject>

#include "desktop/standin/StandInSingleton.h"
#include "store/BorvAppsStatus.h"

class TaskQueueMgr : public QObject, public StandInSingleton<TaskQueueMgr>
{
    Q_OBJECT
    friend class StandInSingleton<TaskQueueMgr>;

public slots:
    void SlotStop();
    // Asks the server at once instead of at the next poll; only recorded.
    void SlotForceQuery();

signals:
    // Comma-separated ids of the users whose privileges changed.
    void SigPrivUpdate(QString uidList);
    void SigServiceComplete(ADDON_SERVICE service, bool enabled, int crvId);
    // Cameras that stopped recording because their storage was removed.
    void SigNonRecCamCntChanged(int count);
    void SigHasNewClientUpdate(bool hasUpdate);

private:
    TaskQueueMgr() = default;
};
