#pragma once
// Paints a weekly schedule: a row of hour labels, a column of day names (Sunday first), a
// select-all corner and one image per half-hour cell chosen by the cell's value. It holds no
// widget and takes no input: the schedule picker paints through one, row painters keep one and
// paint a schedule text inside a row. All state is built by the constructor (images loaded once per
// delegate, the fallback image included) and the drawing calls are const. GUI thread only.

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include "widget/schedule/BorvScheduleDefs.h"

class QPainter;

class BorvScheduleDelegate
{
public:
    // Value i (the position in the list) is drawn with the colour at position i.
    explicit BorvScheduleDelegate(const QList<SCHEDULE_COLOR> &colors);
    // The value of each record is drawn with its colour; a later record of the same value wins.
    explicit BorvScheduleDelegate(const QList<ScheduleInfo> &infos);
    virtual ~BorvScheduleDelegate();

    // The whole schedule with its top-left corner at origin, from a 336-digit text, no hover. A
    // text of another length paints the headers only; a digit no colour covers stays undrawn.
    void DrawSchedule(QPainter *painter, const QPoint &origin, const QString &text) const;
    // The whole schedule at the painter's origin; hover is the pointer in the same coordinates.
    // A value without an image is drawn with the disabled image.
    void DrawSchedule(QPainter *painter, const QList<QList<int>> &schedule, const QPoint &hover) const;

    void DrawHeaders(QPainter *painter, QPoint hover) const;
    void DrawCornerHeader(QPainter *painter, QPoint hover) const;
    void DrawHHeaders(QPainter *painter) const;
    void DrawVHeaders(QPainter *painter) const;
    void DrawSlots(QPainter *painter, const QString &text) const;
    void DrawSlots(QPainter *painter, const QList<QList<int>> &schedule) const;

    QRect GetCornerHeaderRect() const;
    QRect GetHHeaderRect(int hour) const;
    QRect GetVHeaderRect(int day) const;
    // cell.x() is the slot column (0-47), cell.y() the day row (0-6).
    QRect Index2Rect(QPoint cell) const;
    // The full drawing: header column plus 48 columns, header row plus 7 rows.
    QSize GetTotalSize() const;

private:
    void InitVLinePosList();
    void InitHLinePosList();
    void InitSelectColorMap(const QList<SCHEDULE_COLOR> &colors);
    void InitSelectColorMap(const QList<ScheduleInfo> &infos);
    void LoadCommonImages();
    void DrawHeaderLabel(QPainter *painter, const QRect &rect, const QString &label) const;

    QList<int> m_vLinePosList;
    QList<int> m_hLinePosList;
    QMap<int, QPixmap> m_slotImageMap;
    QPixmap m_selectAllImage;
    QPixmap m_selectAllHoverImage;
    QPixmap m_disableImage;
};
