#pragma once
// The weekly schedule grid: 7 day rows by 48 half-hour columns, each cell holding one schedule
// value. The user paints cells with the current type by clicking a cell, dragging a rectangle of
// cells, or clicking a day name, an hour label or the top-left corner; cells holding a disabled or
// unknown value keep it. The owner builds the picker and its BorvScheduleLegend from the same
// ScheduleInfo list and ties them with BorvScheduleLegend::Attach. Schedules move in and out as 7
// lists of 48 values or as the 336-digit text the server exchanges (Sunday first, one decimal digit
// per slot from 00:00). An import that is not such a schedule is refused and leaves the picker
// unchanged (a silent "all none" would wipe the server's schedule on the next save); a current
// type outside 0-9 or not among the picker's types is refused, so exports stay 336 digits.
// No signal reports an edit: owners read the schedule when they save. GUI thread only.

#include <QList>
#include <QMap>
#include <QRect>
#include <QWidget>

#include "widget/mixin/BorvRevertable.h"
#include "widget/schedule/BorvScheduleDefs.h"

class BorvScheduleDelegate;

class BorvSchedulePicker : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    BorvSchedulePicker(QWidget *parent, const QList<ScheduleInfo> &infos);
    ~BorvSchedulePicker() override;

    // False (logged, nothing changed) unless the text is exactly 336 decimal digits.
    bool ImportSchedule(const QString &text);
    // False (logged, nothing changed) unless the list has 7 lists of 48 values in 0-9.
    bool ImportSchedule(const QList<QList<int>> &schedule);
    QString ExportSchedule() const;
    const QList<QList<int>> &Export() const;
    int GetCurrentType() const { return m_currentType; }

    // The lenient reading row painters use: a missing or non-digit position gives 0.
    static QList<QList<int>> ConvertGeneralToList(const QString &text);
    // Null list unless the text is exactly 336 decimal digits.
    static QList<QList<int>> ConvertStrictToList(const QString &text);
    static void ResetSchedule(QList<QList<int>> &schedule, const int &value);

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int ComputeWidth() const;
    int ComputeHeight() const;

    const BorvScheduleDelegate *Delegate() const { return m_delegate; }
    // The hover mask widget shown for a type, or null (disabled colour, unknown type).
    QWidget *MaskWidget(int type) const { return m_maskMap.value(type, nullptr); }

public slots:
    // Refused (logged) for a type outside 0-9 or one the picker was not built with.
    void SlotSelectorChange(int Picker);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int GetColIndexFromPos(QPoint pos) const;
    int GetRowIndexFromPos(QPoint pos) const;
    QRect GetRectFromPos(QPoint pos) const;
    bool IsRectInHHeader(const QRect &rect) const;
    bool IsRectInVHeader(const QRect &rect) const;
    bool IsRectInCornerHeader(const QRect &rect) const;
    bool IsRectInHeader(const QRect &rect) const;
    static QRect GetSelectRect(const QRect &a, const QRect &b);
    bool IsHoverOneDisabledSlot(const QRect &rect) const;
    void StoreSelection();
    void InitSchedule();
    void InitSelectMaskMap(const QList<ScheduleInfo> &infos);
    void UpdateHover(QMouseEvent *event);
    static bool IsValidSchedule(const QList<QList<int>> &schedule);

    QList<QList<int>> m_schedule;
    QList<QList<int>> m_savedSchedule;
    QRect m_hoverRect;
    QRect m_pressRect;
    QRect m_selectRect;
    QMap<int, QWidget *> m_maskMap;
    int m_currentType = 1;
    bool m_pressed = false;
    BorvScheduleDelegate *m_delegate = nullptr;
};
