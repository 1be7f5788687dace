#pragma once
// The one way the player's and the live view's cells open a map in the e-map viewer window
// (app 27): the viewer lives in the e-map app, a layer above, which installs its opener at
// start-up. Every request is kept (server, map, name, whether the caller ties a live-view
// layout panel to the viewer), oldest first, for the callers' tests; until an opener is
// installed a request opens nothing and no window comes back.
//
// A request that passes a layout panel ties the viewer to it: the devices picked on the map play
// in that live view, the panel feeds the viewer its alerts and closes it when its layout
// changes. GUI thread only.

#include <QList>
#include <QString>

class BorvPlayerLayoutPanel;
class QWidget;

struct EmapPreviewRequest
{
    int serverId = 0;
    int emapId = 0;
    QString name;
    bool fromLayoutPanel = false;
};

class EmapPreviewOpener
{
public:
    // What the e-map app installs.
    class If
    {
    public:
        virtual ~If() = default;
        // The viewer of that map (an open one brought to the front, or a new one), or null when
        // none could be opened (the instance limit, the stores not ready).
        virtual QWidget *OpenPreviewer(QWidget *parent, int serverId, int emapId, const QString &name,
                                       BorvPlayerLayoutPanel *panel) = 0;
    };

    EmapPreviewOpener() = delete;

    // Installs the opener (null uninstalls); the caller keeps ownership.
    static void Install(If *opener);
    static QWidget *OpenPreviewerWin(QWidget *parent, int serverId, int emapId, const QString &name,
                                     BorvPlayerLayoutPanel *panel = nullptr);
    static QList<EmapPreviewRequest> Requests();
    static void ClearRequests();
};
