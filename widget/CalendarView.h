#pragma once
// The day grid of the date picker: a month of six rows of seven days, Sunday first, painted by
// the kit (selected, hovered, enabled, today's frame) on a calendar without its own navigation
// bar or headers. In restricted mode only the dates of the enabled list are enabled; otherwise
// the calendar's range decides. "Today" is the server's today. GUI thread only.

#include <QCalendarWidget>
#include <QDate>
#include <QList>

class QAbstractItemModel;

class CalendarView : public QCalendarWidget
{
    Q_OBJECT
public:
    CalendarView(QWidget *parent, bool acceptDisabled);

    void SetDefaultDisableAllDates(bool restricted);
    bool IsRestricted() const { return m_restricted; }
    // Restricted: the date is in the enabled list; otherwise always true.
    bool IsDateEnabled(const QDate &date) const;
    void SetDisalbedDateToolTip(const QString &tip);
    void ClearEnabledDates();
    QList<QDate> GetEnabledDateList() const { return m_enabledDates; }
    void AddEnabledDate(const QDate &date);
    // Enables every day of monthCount whole months starting monthOffset months from the shown
    // month, then takes out the given dates.
    void SetDisabledDates(const QList<QDate> &disabled, int monthOffset, int monthCount);
    // The date of a grid cell (row 0..5, column 0..6).
    QDate GetDate(int row, int column) const;
    void UpdateToolTip(QDate date);

public slots:
    void SlotUpdateAllTooltip();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintCell(QPainter *painter, const QRect &rect, const QDate &date) const override;

private:
    // Whether a date counts as enabled when painted and pointed at.
    bool IsCellEnabled(const QDate &date) const;
    void RepaintCells();
    // Cursor and tooltip for the cell under a point of this widget.
    void HandleHover(const QPoint &pos, const QPoint &globalPos);

    bool m_restricted = false;
    bool m_acceptDisabled = false;
    QList<QDate> m_enabledDates;
    QString m_disabledTip;
    QAbstractItemModel *m_model = nullptr;
    bool m_modelKeepsTips = false;
    QWidget *m_table = nullptr;
};
