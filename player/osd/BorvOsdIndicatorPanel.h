#pragma once
// The strip of small status icons (indicators) in the top right corner of a player's on-screen
// display. Cells add their indicators (alert, GPU, pause, joystick) with AddIndicator; the layout
// runs right to left, so the first one added stands at the right edge and each further one to
// the left of the previous, and the panel is always as wide as its contents. It is transparent
// for the mouse. Reposition keeps its right edge the skin's right margin away from the parent's
// right edge (small or normal margins after the OSD item size) and then emits SigResize; it runs
// when the parent is resized or moved, when the item size changes, and when the panel itself
// grows or shrinks (an indicator shown or hidden), so that a new indicator never sticks out past
// the parent's right edge. On an OSD panel it is a container of the panel's paint gate
// (OsdPaintGate). GUI thread only.

#include "store/OsdButtonType.h"
#include "widget/mixin/BorvFloatable.h"

class QLayout;

class BorvOsdIndicatorPanel : public BorvFloatable
{
    Q_OBJECT
public:
    // parent: the player's OSD panel.
    explicit BorvOsdIndicatorPanel(QWidget *parent);

    void AddIndicator(QWidget *indicator);
    // A size equal to the current one does nothing.
    void SetOsdItemSize(OSD_ITEM_SIZE size);
    OSD_ITEM_SIZE GetOsdItemSize() const { return m_itemSize; }
    // Whether any indicator of the panel is not hidden.
    bool IsAnyShow() const;
    void Reposition() override;

signals:
    void SigResize();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLayout *m_layout = nullptr;
    OSD_ITEM_SIZE m_itemSize = OSD_ITEM_SIZE_B;
};
