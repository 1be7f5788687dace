#pragma once
// The day grid of the date picker: a month of six rows of seven days, Sunday first, painted by
// the kit (selected, hovered, enabled, today's frame) as one widget. The month showing the 1st
// on a Sunday starts a week earlier, so that the 1st is never in the first cell. In restricted
// mode only the dates of the enabled list are enabled; otherwise the range decides. "Today" is
// the server's today.
//
// It keeps a month calendar's state and protocol, under the same names: a selected date kept in
// the range (today's machine date at first), the shown page, and a current cell that the arrow
// keys, the page keys and the wheel move from. A press on a day of the range starts a click; its
// release on a day of the range selects that day (turning the page to it, reported first by
// currentPageChanged) and then reports clicked. Days share the width and height as the columns
// and rows of a stretched table would: the first ones take the pixels left over. It makes no
// widget of its own. GUI thread only.

#include <QDate>
#include <QList>
#include <QWidget>

class CalendarView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 7;

    CalendarView(QWidget *parent, bool acceptDisabled);

    QDate selectedDate() const { return m_selected; }
    // Invalid: ignored; else the date is moved into the range, and its month shown.
    void setSelectedDate(const QDate &date);
    QDate minimumDate() const { return m_min; }
    QDate maximumDate() const { return m_max; }
    // Both bounds valid, else ignored; swapped when reversed. A selection outside moves in.
    void setDateRange(const QDate &min, const QDate &max);
    int yearShown() const { return m_shownYear; }
    int monthShown() const { return m_shownMonth; }
    void setCurrentPage(int year, int month);
    void showNextMonth();
    void showPreviousMonth();
    void showSelectedDate();
    void updateCells();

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
    // The box of a cell in a grid of the given size.
    static QRect CellRect(const QSize &size, int row, int column);
    QRect CellRect(int row, int column) const { return CellRect(size(), row, column); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentPageChanged(int year, int month);
    void clicked(const QDate &date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // Whether a date counts as enabled when painted and pointed at.
    bool IsCellEnabled(const QDate &date) const;
    void PaintCell(QPainter *painter, const QRect &rect, const QDate &date, const QDate &today,
                   bool hovered) const;
    // The cell (0..41) under a point of this widget, or -1.
    int CellAt(const QPoint &pos) const;
    // The cell of a date on the shown page, or -1.
    int CellOf(const QDate &date) const;
    // The date of the cell under a point when it lies in the range, else an invalid date.
    QDate RangeDateAt(const QPoint &pos) const;
    QDate CurrentDate() const;
    QDate Clamp(const QDate &date) const;
    // The current cell follows the selection when the selection is on the shown page.
    void FollowSelection();
    void ShowMonth(int year, int month);
    // A date chosen by the pointer or the keys: selected (within the range), its page shown.
    void ChangeDate(const QDate &date);
    // Cursor and tooltip for the cell under a point of this widget.
    void HandleHover(const QPoint &pos, const QPoint &globalPos);

    bool m_restricted = false;
    bool m_acceptDisabled = false;
    bool m_pressValid = false;
    QList<QDate> m_enabledDates;
    QString m_disabledTip;
    QDate m_selected;
    QDate m_min;
    QDate m_max;
    int m_shownYear = 0;
    int m_shownMonth = 0;
    int m_current = -1;
};
