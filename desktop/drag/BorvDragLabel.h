#pragma once
// The drag item of dragged list items: an add or ban mark and "{0} item(s) selected" with the
// number of items the drag carries, on a light framed box below and right of the cursor.
//
// Contract: the count is taken at once (SetSelectedCount) but shown with the next SetValid,
// which also picks the mark (add when valid, ban when not). The label lets every mouse event
// through to the drop target under it and stays hidden until the drag manager shows it. GUI
// thread only. Its shadow is painted under it by a sibling widget made once per size, so a
// drag's mouse move only moves two widgets.

#include <QPointer>

#include "desktop/drag/BorvDragItem.h"
#include "widget/shadow/BorvShadow.h"

class BorvElideLabel;
class QLabel;

class BorvDragLabel : public BorvDragItem
{
    Q_OBJECT
public:
    explicit BorvDragLabel(QWidget *parent);
    ~BorvDragLabel() override;

    void SetSelectedCount(int count);
    int GetSelectedCount() const { return m_count; }
    void SetDragIcon(bool valid);
    void SetValid(bool valid) override;
    void MoveByMousePosition(QPoint pos) override;

    QLabel *GetIconLabel() const { return m_icon; }
    BorvElideLabel *GetTextLabel() const { return m_text; }
    // The painted shadow under the label (none at a fractional pixel ratio, where a fallback
    // shadow of the kit is used).
    BorvShadow *GetShadow() const { return m_shadow; }

private:
    int m_count = 0;
    QLabel *m_icon = nullptr;
    BorvElideLabel *m_text = nullptr;
    // A sibling: the label takes it along when it goes (the drag manager cuts every connection
    // of a label it lets go, the shadow's own watch of it too).
    QPointer<BorvShadow> m_shadow;
};
