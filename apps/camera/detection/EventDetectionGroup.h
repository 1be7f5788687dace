#pragma once
// The camera editor's save group of the "Event Detection" left tab: dirty state, revert and save
// go to the tab (which saves its current sub-page). It shows no status of its own; the pages'
// statuses reach the editor through the tab. GUI thread.

#include <QObject>
#include <QString>

#include "apps/camera/editor/CamEditLeftTabGroup.h"
#include "widget/mixin/BorvSavable.h"

class EventDetectionTab;
class FullCameraEdit;

class EventDetectionGroup : public QObject, public CamEditLeftTabGroup
{
    Q_OBJECT
public:
    EventDetectionGroup(FullCameraEdit *editor, EventDetectionTab *tab);

    bool IsDirty() override;
    void Revert() override;
    void Save() override;

signals:
    void SigSetStatusWidget(int Type, QString strText, int Mask, int Interval);

private:
    FullCameraEdit *m_editor;
    EventDetectionTab *m_tab;
};
