#pragma once
// Stand-in: the e-map viewer window (app 27), which shows one e-map in a cell of its own.
// Replaced by the e-map app's EmapPreviewWidget (reusing the open viewer of the map, else opening
// one on the screen under the pointer, following the alerts of the layout it was opened from).
// Until then a request is only logged (server, e-map id, name) and kept, so that callers' tests
// can see it, and no window comes back.

#include <QList>
#include <QString>

class QWidget;

struct EmapPreviewRequest
{
    int serverId = 0;
    int emapId = 0;
    QString name;
    bool fromLayoutPanel = false;
};

class EmapPreviewWidget
{
public:
    static EmapPreviewWidget *OpenPreviewerWin(QWidget *parent, int serverId, int emapId, const QString &name,
                                               bool fromLayoutPanel);
    // The requests made so far, oldest first.
    static QList<EmapPreviewRequest> Requests();
    static void ClearRequests();
};
