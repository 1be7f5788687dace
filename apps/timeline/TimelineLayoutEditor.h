#pragma once
// The timeline's layout editor: the layout editor window for timeline layouts. Its full load asks
// for the cameras, the form's source list and the layout list (no e-map list: timeline layouts
// have none). The timeline window makes one, hidden, shows it modally over itself from its
// "Management" button and hears its SigClose; the editor goes with the window. GUI thread only.

#include "apps/liveview/layouteditor/BaseLayoutEditor.h"

class TimelineLayoutEditor : public BaseLayoutEditor
{
    Q_OBJECT
public:
    // owner: the timeline window, whose destruction takes the editor along.
    explicit TimelineLayoutEditor(QObject *owner);

    // Does nothing while a load is pending.
    void LoadLayout(bool takeSnapshot) override;
};
