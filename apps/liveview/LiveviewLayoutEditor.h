#pragma once
// The live view's own layout editor: the layout editor window for live-view layouts, whose full
// load also refreshes the form's e-map choice, and which names door channels after the doors of
// the source tree. The live view makes it once, hidden, and shows it modally over itself from
// its "Management" button; the editor goes with the live view. An e-map change reloads the
// e-map choice while the editor is shown. GUI thread only.

#include <QPointer>

#include "apps/liveview/layouteditor/BaseLayoutEditor.h"

class LiveviewWidget;

class LiveviewLayoutEditor : public BaseLayoutEditor
{
    Q_OBJECT
public:
    explicit LiveviewLayoutEditor(LiveviewWidget *owner);

    // Does nothing while a load is pending.
    void LoadLayout(bool takeSnapshot) override;
    void UpdateElementName() override;

    LiveviewWidget *GetLiveviewWidget() const { return m_pLiveviewWidget; }

private:
    void SlotEmapUpdated();

    QPointer<LiveviewWidget> m_pLiveviewWidget;
};
