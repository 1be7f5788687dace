#pragma once
// The slider that sets the transaction text overlay's background transparency, 0 to 100 in steps
// of 1: eleven tick marks and a grey track under the skin's handle images. Revertable against the
// value last committed; its default is 0. GUI thread only.

#include <QPoint>

#include "widget/mixin/BorvRevertable.h"
#include "widget/slider/BorvSlider.h"

class TransparentSlider : public BorvSlider, public BorvRevertable
{
    Q_OBJECT
public:
    explicit TransparentSlider(QWidget *parent = nullptr);
    ~TransparentSlider() override;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    // Where the position's tooltip shows: above the handle, in global coordinates.
    QPoint TooltipGlobalPos() const;
    // The x of the eleven tick marks, left to right, for the slider's present width.
    QList<int> TickPositions() const;

public slots:
    void SlotShowTooltip();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect HandleRect() const;

    int m_committed = 0;
};
