#pragma once
// The save group of the Edit Camera window's I/O Port tab: its inner tab widget holds the digital
// input page, the digital output page and the external digital input page (the tab widget made
// when the tab first shows). Dirty when one of them
// is (tested in that order, stopping at the first), Revert reverts all three, and Save saves only
// the page on display through its own request; changes on another I/O page stay unsaved until
// that page is shown and saved. The pages are reached through the window's getters, which make
// a page on first use. The group sends nothing itself and emits no status. GUI thread only.

#include <QObject>

#include "apps/camera/editor/CamEditLeftTabGroup.h"
#include "widget/mixin/BorvSavable.h"

class FullCameraEdit;

class IoPortGroup : public QObject, public CamEditLeftTabGroup
{
    Q_OBJECT
public:
    explicit IoPortGroup(FullCameraEdit *window);

    void Revert() override;
    bool IsDirty() override;
    void Save() override;

signals:
    void SigSetStatusWidget(int type, QString text, int mask, int interval);

private:
    FullCameraEdit *m_window;
};
