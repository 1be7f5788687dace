#pragma once
// The layer of a player's on-screen display that draws an analytics task's regions and results
// over the video. This is its frame: the switches of the display, whether its view shows it, the
// editable state it resets, and retranslation; the shapes and results come with the analytics
// overlay. GUI thread.

#include <QWidget>

#include "player/osd/BorvOsdFeatureBase.h"
#include "widget/BorvRevertableGroup.h"

class BorvOsdVideoAnalysisPanel : public QWidget, public BorvOsdFeatureBase
{
    Q_OBJECT
public:
    explicit BorvOsdVideoAnalysisPanel(QWidget *parent);

    // Whether the view shows the overlay at the moment.
    void UpdateVibilityByShow(bool show);
    bool IsShownByView() const { return m_shownByView; }
    // The editable state of the overlay's shapes; Reset() returns them to the task's.
    BorvRevertableGroup &GetRevertableGroup() { return m_revertables; }
    void RetranslateUi();

private:
    bool m_shownByView = false;
    BorvRevertableGroup m_revertables;
};
