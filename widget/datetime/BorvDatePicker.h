#pragma once
// The kit's month calendar: a blue navigation bar (previous month, month-and-year button, next
// month), a week-day row and the day grid, optionally a "Today" button; the month-and-year
// button slides a chooser of ten years and twelve months over the grid. The choice can be
// limited to a range and, in restricted mode, to a list of enabled dates. A chosen date is
// reported by SigDateSelected; the shown month by SigPageChanged, at once when a click on a day
// of a neighbouring month changed it, else 300 ms after the last page turn. By default it is a
// floating pop-up of the widget that owns it; SetFloat(false) or the embedded placement embeds
// it. "Today" is the server's today. The chooser is made when it first opens (or its buttons are asked for).
// GUI thread only.

#include <QDate>
#include <utility>

#include "widget/menu/BorvFloatMenu.h"

class CalendarView;
class CalendarWeekRow;
class QAbstractButton;
class QButtonGroup;
class QPropertyAnimation;
class BorvButton;
class BorvBlueButton;
class PrevMonthButton;
class NextMonthButton;
class MonthPickerButton;
class PrevYearButton;
class NextYearButton;

class BorvDatePicker : public BorvFloatMenu
{
    Q_OBJECT
public:
    static constexpr int kPageReportMs = 300;

    // Embedded: a part of its parent from the start, not floating, hidden until shown (as by
    // SetFloat(false)).
    enum class Placement { Floating, Embedded };

    BorvDatePicker(QWidget *parent, bool hasTodayPanel, bool acceptDisabled,
                   Placement placement = Placement::Floating);
    ~BorvDatePicker() override;

    void SetSelectedDate(const QDate &date);
    QDate GetSelectedDate() const;
    // Invalid bounds keep the default range of this year -100 .. +100.
    void SetDateRange(const QDate &min, const QDate &max);
    // The bounds SetDateRange gives the calendar.
    static std::pair<QDate, QDate> RangeBounds(const QDate &min, const QDate &max);
    QDate GetMinimumDate() const;
    // The range from the server's today onwards.
    void SetValidFromToday();
    void SetFloat(bool floating);
    bool IsFloat() const { return m_floating; }
    void SetDefaultDisableAllDates(bool restricted);
    void DisableAllDates();
    void AddEnabledDate(const QDate &date);
    QList<QDate> GetEnabledDateList() const;
    void SetDisabledDates(const QList<QDate> &disabled, int monthOffset, int monthCount);
    bool IsDateEnabled(const QDate &date) const;
    void SetDisalbedDateToolTip(const QString &tip);
    void SetForceSelectTodayEnabled(bool force);
    int GetShownYear() const;
    int GetShownMonth() const;
    QDate GetShownFirstDate() const;
    // Whether page turns wait for their report (SigPageChanged at the end of the pause).
    bool IsPageReportPending() const { return m_pageTimer != 0; }
    // The first day of the six-week grid.
    QDate GetFirstDate() const;
    void ShowSelectedDate();
    void ShowNextMonth();
    bool IsMonthPickerVisible() const;
    void RetranslateUi();
    void SetVisible(bool visible) override;
    void setVisible(bool visible) override;

    CalendarView *GetCalendar() const { return m_calendar; }
    QAbstractButton *GetPrevMonthButton() const;
    QAbstractButton *GetNextMonthButton() const;
    QAbstractButton *GetMonthButton() const;
    QAbstractButton *GetTodayButton() const;
    QAbstractButton *GetYearButton(int id) const;
    QAbstractButton *GetMonthChoiceButton(int id) const;

signals:
    void SigDateSelected(QDate Date);
    void SigPageChanged();

public slots:
    void ConfirmPage();
    void SaveCurSelectedYear(QAbstractButton *pBtn);
    void ShowPrevYearPage();
    void ShowNextYearPage();
    void ShowMonthPicker();
    void HideMonthPicker();
    void SlotUpdateBtnMonthPage(int Year, int Month);
    void SlotDateSelected(QDate Date);
    void SlotSelectToday();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void BuildCalendarPart();
    void BuildChooser();
    // The month and year chooser is made when first opened or asked for.
    void EnsureChooser() const;
    void RetranslateChooser();
    void StopPageTimer();
    void SetYearNumbers(int firstYear);
    int YearOfButton(int id) const;
    void OnPrevMonth();
    void OnNextMonth();

    int m_pageTimer = 0;
    bool m_floating = true;
    bool m_hasTodayPanel = false;
    bool m_forceToday = false;
    bool m_acceptDisabled = false;
    int m_width = 0;
    int m_height = 0;
    QDate m_lastSelected;
    int m_shownYear = 0;
    int m_shownMonth = 0;
    int m_reportedYear = 0;
    int m_reportedMonth = 0;
    PrevMonthButton *m_prevMonth = nullptr;
    MonthPickerButton *m_monthButton = nullptr;
    NextMonthButton *m_nextMonth = nullptr;
    CalendarWeekRow *m_weekDays = nullptr;
    CalendarView *m_calendar = nullptr;
    QStringList m_monthNames;
    BorvButton *m_todayButton = nullptr;
    QWidget *m_body = nullptr;
    int m_chosenYear = 0;
    QWidget *m_chooser = nullptr;
    PrevYearButton *m_prevYear = nullptr;
    NextYearButton *m_nextYear = nullptr;
    BorvBlueButton *m_ok = nullptr;
    BorvButton *m_cancel = nullptr;
    QButtonGroup *m_yearGroup = nullptr;
    QButtonGroup *m_monthGroup = nullptr;
    QPropertyAnimation *m_slide = nullptr;
};
