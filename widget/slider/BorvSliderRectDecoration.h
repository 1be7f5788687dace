#pragma once
// Paints narrow markers (bookmarks) at the start values of its regions and remembers where it
// drew them, so that a caller can hit-test them afterwards. A marker is 4 pixels wide; one that
// would touch the previous marker is left out. One region can be the one being edited: it is
// kept in the list at its place by start, and the marker that shows it (its own, or the one that
// hid it) is flagged. The marker list of the last paint always ends with a closing entry (an
// empty rectangle whose value is maximum + 1), so every marker is followed by the value where
// its range ends. Callers append regions in increasing start order; look-ups by start rely on it.
// GUI thread only.

#include "widget/slider/BorvSliderDecoration.h"

class BorvSliderRectDecoration : public BorvSliderDecoration
{
public:
    struct RectDecorationInfo
    {
        QRect rect;
        qint64 value = 0;
        bool editing = false;
    };

    BorvSliderRectDecoration() = default;

    // Replaces the region being edited; an invalid colour ends the editing.
    void SetEditingInfo(qint64 start, qint64 end, QColor color);
    void ClearEditingInfo();
    bool IsEditing() const;

    // it = the first region whose start is not less than start; true when it exists and equals
    // (start, end, colour, enabled).
    bool IsInfoExist(QList<SliderDecorateInfo>::iterator &it, qint64 start, qint64 end, QColor color);
    void DisableInfo(qint64 start, qint64 end, QColor color);
    void EnableAllInfo();

    QList<RectDecorationInfo> &GetDecorationRectList();

    void PaintSlider(QPainter &painter, QRect grooveRect, QRect clipRect) override;

private:
    QList<RectDecorationInfo> m_markers;
    SliderDecorateInfo m_editingInfo;
};
