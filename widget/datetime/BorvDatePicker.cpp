/*
 * Builds a month calendar with a navigator above it and, on first use, a chooser of years and
 * months that slides down over both. Clicks on days go through SlotDateSelected, which accepts the
 * date or restores the last accepted one; page changes go through SlotUpdateBtnMonthPage, which
 * reports a new month at once or after a pause. These two share m_lastSelected and the shown and
 * reported month, so their updates depend on each other. The chooser changes the calendar's page
 * and leaves the selected date to the calendar.
 */
#include "widget/datetime/BorvDatePicker.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButton.h"
#include "widget/datetime/BorvDatePickerButtons.h"
#include "widget/datetime/CalendarView.h"
#include "widget/datetime/CalendarWeekRow.h"
#include "widget/datetime/ServerClock.h"

namespace BorvDatePickerFile {

// The buttons have the ids 0 to 9 and carry consecutive years; the layout below sets them in two
// columns of five.
constexpr int kYearButtons = 10;
constexpr int kSlideMs = 200;

int Geo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_DATE_PICKER, key);
}

// The skin gives the thickness. A negative length lets the line stretch with its layout; 0 or more
// fixes it, as with the 12 between the year arrows.
QWidget *MakeSeparator(QWidget *parent, bool vertical, int length = -1)
{
    auto *line = new QWidget(parent);
    const int thick = Geo(SKIN_BORV_DATE_PICKER::SEPARATOR_SIZE);
    if (vertical) {
        line->setFixedWidth(thick);
        line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        if (length >= 0) {
            line->setFixedHeight(length);
        }
    } else {
        line->setFixedHeight(thick);
        line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (length >= 0) {
            line->setFixedWidth(length);
        }
    }
    // Its look is the application style sheet's (BorvDatePicker #DatePickerSeparator).
    line->setObjectName(QStringLiteral("DatePickerSeparator"));
    return line;
}

// Listed in the order the week-day row receives them. The id numbered 7 leads, in line with
// GetFirstDate, whose weeks begin on Sunday.
const StrTable::StringID kWeekDayIds[7] = {StrTable::event_cal_week7, StrTable::event_cal_week1,
                                           StrTable::event_cal_week2, StrTable::event_cal_week3,
                                           StrTable::event_cal_week4, StrTable::event_cal_week5,
                                           StrTable::event_cal_week6};
const StrTable::StringID kMonthIds[12] = {
    StrTable::event_cal_month1,  StrTable::event_cal_month2,  StrTable::event_cal_month3,
    StrTable::event_cal_month4,  StrTable::event_cal_month5,  StrTable::event_cal_month6,
    StrTable::event_cal_month7,  StrTable::event_cal_month8,  StrTable::event_cal_month9,
    StrTable::event_cal_month10, StrTable::event_cal_month11, StrTable::event_cal_month12};

}  // namespace BorvDatePickerFile

using namespace BorvDatePickerFile;

BorvDatePicker::BorvDatePicker(QWidget *parent, bool hasTodayPanel, bool acceptDisabled, Placement placement)
    : BorvFloatMenu(parent), m_hasTodayPanel(hasTodayPanel), m_acceptDisabled(acceptDisabled)
{
    // Embedded takes effect only with a parent; without one the picker stays a floating pop-up.
    if (placement == Placement::Embedded && parent) {
        // In its owner before it has any part: moved there once built, its whole tree would be
        // styled again.
        setParent(parent);
        m_floating = false;
        SetFollowAnchorWindow(false);
    }
    // Both sizes must be known before BuildCalendarPart, which adds the today panel to m_height.
    // The final size is fixed at the end of the constructor, after that addition.
    m_width = Geo(SKIN_BORV_DATE_PICKER::TOTAL_WIDTH);
    m_height = Geo(SKIN_BORV_DATE_PICKER::TOTAL_HEIGHT);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);

    m_slide = new QPropertyAnimation(this);
    m_slide->setPropertyName("pos");
    BuildCalendarPart();
    // The remembered selection and month start from what the new calendar shows, so the first
    // later change is compared with a real date and page.
    m_lastSelected = m_calendar->selectedDate();
    m_shownYear = m_reportedYear = m_lastSelected.year();
    m_shownMonth = m_reportedMonth = m_lastSelected.month();
    RetranslateUi();
    SetDateRange(QDate(), QDate());

    m_slide->setDuration(kSlideMs);
    // One animation serves both directions. After sliding in, the chooser stays; after sliding
    // out, it is hidden so that it takes no more part in input or painting.
    connect(m_slide, &QAbstractAnimation::finished, this, [this]() {
        if (m_slide->direction() == QAbstractAnimation::Backward && m_chooser) {
            m_chooser->hide();
        }
    });

    // The picker's parts take their looks from the application style sheet, by object name under
    // BorvDatePicker: a sheet of the picker's own would give each of its widgets a
    // style of its own, built again whenever the picker is made or moved to another parent.
    setFixedSize(m_width, m_height);
}

BorvDatePicker::~BorvDatePicker()
{
    StopPageTimer();
}

void BorvDatePicker::BuildCalendarPart()
{
    const int navH = Geo(SKIN_BORV_DATE_PICKER::NAVIGATOR_H);
    auto *nav = new QWidget(this);
    nav->setObjectName(QStringLiteral("DatePickerNav"));
    nav->setFixedHeight(navH);
    // Each part is made in the widget whose layout holds it: moved there by the layout, it
    // would be styled a second time.
    m_prevMonth = new PrevMonthButton(nav);
    m_monthButton = new MonthPickerButton(nav);
    m_nextMonth = new NextMonthButton(nav);
    auto *navLayout = new QHBoxLayout(nav);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->setSpacing(0);
    navLayout->setAlignment(Qt::AlignCenter);
    const QSize arrow(Geo(SKIN_BORV_DATE_PICKER::BTN_MONTH_NAVIGATOR_W),
                      Geo(SKIN_BORV_DATE_PICKER::BTN_MONTH_NAVIGATOR_H));
    m_prevMonth->setFixedSize(arrow);
    m_nextMonth->setFixedSize(arrow);
    m_monthButton->setFixedHeight(navH);
    navLayout->addWidget(m_prevMonth);
    navLayout->addStretch();
    navLayout->addWidget(m_monthButton);
    navLayout->addStretch();
    navLayout->addWidget(m_nextMonth);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("Body"));
    m_calendar = new CalendarView(m_body, m_acceptDisabled);
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setSpacing(0);
    bodyLayout->setContentsMargins(1, 0, 1, 1);
    // The week-day names are painted by one row, not a label each.
    m_weekDays = new CalendarWeekRow(m_body);
    // One seventh of the height below the navigator goes to the week-day names and the rest to the
    // calendar: a total of 240 with a navigator of 30 gives a row of 30.
    m_weekDays->setFixedHeight((Geo(SKIN_BORV_DATE_PICKER::TOTAL_HEIGHT) - navH) / 7);
    bodyLayout->addWidget(m_weekDays);
    m_calendar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bodyLayout->addWidget(m_calendar);

    if (m_hasTodayPanel) {
        const int margin = Geo(SKIN_BORV_DATE_PICKER::COMPONENT_MARGIN);
        auto *today = new QVBoxLayout();
        today->setContentsMargins(5, 0, 5, 0);
        today->setSpacing(0);
        today->addSpacing(margin);
        today->addWidget(MakeSeparator(m_body, false));
        today->addSpacing(margin);
        m_todayButton = new BorvButton(m_body);
        m_todayButton->setFixedHeight(Geo(SKIN_BORV_DATE_PICKER::BTN_CONFIRM_MIN_H));
        m_todayButton->setText(StrTable::LoadStr(StrTable::extlang_todayText));
        auto *row = new QHBoxLayout();
        row->addStretch();
        row->addWidget(m_todayButton);
        row->addStretch();
        today->addLayout(row);
        today->addSpacing(margin);
        bodyLayout->addLayout(today);
        bodyLayout->setContentsMargins(1, 0, 1, 0);
        // Grows by what the panel adds: the line, three margins and the button. A line of 1,
        // margins of 6 and a button of 24 add 43. The chooser later takes its height from m_height
        // too, so it also covers the panel.
        m_height += Geo(SKIN_BORV_DATE_PICKER::SEPARATOR_SIZE) + 3 * margin +
                    Geo(SKIN_BORV_DATE_PICKER::BTN_CONFIRM_MIN_H);
        connect(m_todayButton, &QAbstractButton::clicked, this, &BorvDatePicker::SlotSelectToday);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(nav);
    layout->addWidget(m_body);

    connect(m_prevMonth, &QAbstractButton::clicked, this, &BorvDatePicker::OnPrevMonth);
    connect(m_nextMonth, &QAbstractButton::clicked, this, &BorvDatePicker::OnNextMonth);
    connect(m_monthButton, &QAbstractButton::clicked, this, &BorvDatePicker::ShowMonthPicker);
    connect(m_calendar, &CalendarView::currentPageChanged, this, &BorvDatePicker::SlotUpdateBtnMonthPage);
    connect(m_calendar, &CalendarView::clicked, this, &BorvDatePicker::SlotDateSelected);
}

// Makes the chooser on first need, so a picker whose month button is never used does not pay for
// its buttons. It is const because const getters call it, and the cast lets it build. Callers that
// touch m_yearGroup, m_monthGroup or the slide's target have to go through it first.
void BorvDatePicker::EnsureChooser() const
{
    if (m_chooser) {
        return;
    }
    auto *self = const_cast<BorvDatePicker *>(this);
    self->BuildChooser();
    self->RetranslateChooser();
    m_slide->setTargetObject(m_chooser);
    m_chooser->move(0, -m_chooser->height());
    // The start position parks the chooser one full height above the picker, out of sight. Forward
    // slides it in to the top and backward returns it, so the two values need no change later.
    m_slide->setStartValue(QPoint(0, -m_chooser->height()));
    m_slide->setEndValue(QPoint(0, 0));
    m_chooser->hide();
}

void BorvDatePicker::BuildChooser()
{
    m_chooser = new QWidget(this);
    m_chooser->setObjectName(QStringLiteral("PanelMonthPicker"));
    m_chooser->setAttribute(Qt::WA_StyledBackground);
    m_chooser->setFixedSize(m_width, m_height);
    auto *layout = new QVBoxLayout(m_chooser);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->setSpacing(0);

    auto *yearMonth = new QWidget(m_chooser);
    yearMonth->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    yearMonth->setMouseTracking(true);
    yearMonth->setObjectName(QStringLiteral("DatePickerYearMonth"));
    auto *ymLayout = new QHBoxLayout(yearMonth);
    ymLayout->setContentsMargins(0, 8, 0, 0);
    ymLayout->setSpacing(0);

    const int gridSpacing = Geo(SKIN_BORV_DATE_PICKER::PANEL_YEAR_MONTH_SPACING);
    // With a today panel the picker is taller, so each cell gets a sixth of the component margin
    // more to fill the chooser.
    const QSize cell(Geo(SKIN_BORV_DATE_PICKER::BTN_YEAR_MONTH_W),
                     Geo(SKIN_BORV_DATE_PICKER::BTN_YEAR_MONTH_H) +
                         (m_hasTodayPanel ? Geo(SKIN_BORV_DATE_PICKER::COMPONENT_MARGIN) / 6 : 0));
    m_monthGroup = new QButtonGroup(this);
    auto *monthGrid = new QGridLayout();
    monthGrid->setSpacing(gridSpacing);
    monthGrid->setAlignment(Qt::AlignCenter);
    // The ids run from 0 to 11, one below the month number, down two columns of six: id 7, the
    // eighth month, stands in row 1 of column 1.
    for (int m = 0; m < 12; ++m) {
        auto *button = new PageYearMonthButton(yearMonth);
        button->setCheckable(true);
        button->setFixedSize(cell);
        button->installEventFilter(this);
        m_monthGroup->addButton(button, m);
        monthGrid->addWidget(button, m % 6, m / 6);
    }
    ymLayout->addLayout(monthGrid);
    ymLayout->addSpacing(1);
    ymLayout->addWidget(MakeSeparator(yearMonth, true));
    ymLayout->addSpacing(1);

    m_yearGroup = new QButtonGroup(this);
    auto *yearGrid = new QGridLayout();
    yearGrid->setSpacing(gridSpacing);
    yearGrid->setAlignment(Qt::AlignCenter);
    m_prevYear = new PrevYearButton(yearMonth);
    m_nextYear = new NextYearButton(yearMonth);
    m_prevYear->setFixedSize(cell);
    m_nextYear->setFixedSize(cell);
    auto *arrows = new QHBoxLayout();
    arrows->setSpacing(0);
    arrows->addWidget(m_prevYear);
    arrows->addWidget(MakeSeparator(yearMonth, true, 12));
    arrows->addWidget(m_nextYear);
    yearGrid->addLayout(arrows, 0, 0, 1, 2);
    // Row 0 belongs to the arrows, hence the 1 added to the row: id 7 lands in row 3 of column 1.
    for (int k = 0; k < kYearButtons; ++k) {
        auto *button = new PageYearMonthButton(yearMonth);
        button->setCheckable(true);
        button->setFixedSize(cell);
        button->installEventFilter(this);
        m_yearGroup->addButton(button, k);
        yearGrid->addWidget(button, 1 + k % 5, k / 5);
    }
    ymLayout->addLayout(yearGrid);
    layout->addWidget(yearMonth);
    layout->addSpacing(Geo(SKIN_BORV_DATE_PICKER::PANEL_MONTH_PICKER_SPACING));
    layout->addWidget(MakeSeparator(m_chooser, false));

    auto *actions = new QWidget(m_chooser);
    auto *actionLayout = new QHBoxLayout(actions);
    const int margin = Geo(SKIN_BORV_DATE_PICKER::COMPONENT_MARGIN);
    actionLayout->setContentsMargins(0, margin, 0, margin);
    actionLayout->setAlignment(Qt::AlignCenter);
    m_ok = new BorvBlueButton(actions);
    m_cancel = new BorvButton(actions);
    m_ok->setMinimumSize(Geo(SKIN_BORV_DATE_PICKER::BTN_CONFIRM_MIN_W),
                         Geo(SKIN_BORV_DATE_PICKER::BTN_CONFIRM_MIN_H));
    m_cancel->setMinimumSize(Geo(SKIN_BORV_DATE_PICKER::BTN_CANCEL_MIN_W),
                             Geo(SKIN_BORV_DATE_PICKER::BTN_CANCEL_MIN_H));
    m_ok->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_cancel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    actionLayout->addWidget(m_ok);
    actionLayout->addWidget(m_cancel);
    layout->addWidget(actions);
    layout->addStretch();
    m_chooser->raise();

    // The year is stored as a number when pressed, because paging can move the chosen year off the
    // ten buttons. The month has no pages and is read from its group on confirmation.
    connect(m_yearGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonPressed), this,
            &BorvDatePicker::SaveCurSelectedYear);
    connect(m_prevYear, &QAbstractButton::clicked, this, &BorvDatePicker::ShowPrevYearPage);
    connect(m_nextYear, &QAbstractButton::clicked, this, &BorvDatePicker::ShowNextYearPage);
    connect(m_ok, &QAbstractButton::clicked, this, &BorvDatePicker::ConfirmPage);
    connect(m_cancel, &QAbstractButton::clicked, this, &BorvDatePicker::HideMonthPicker);
}

void BorvDatePicker::SetSelectedDate(const QDate &date)
{
    m_calendar->setSelectedDate(date);
    // Read back rather than taken from the argument, since the calendar decides what it really
    // selects. SigDateSelected is emitted only when that differs from the last accepted date.
    const QDate selected = m_calendar->selectedDate();
    if (selected != m_lastSelected) {
        m_lastSelected = selected;
        // Shown and reported month move to the new date together, so a later page signal for the
        // same month is not reported again.
        m_shownYear = m_reportedYear = selected.year();
        m_shownMonth = m_reportedMonth = selected.month();
        emit SigDateSelected(selected);
    }
}

QDate BorvDatePicker::GetSelectedDate() const
{
    return m_calendar->selectedDate();
}

void BorvDatePicker::SetDateRange(const QDate &min, const QDate &max)
{
    const std::pair<QDate, QDate> bounds = RangeBounds(min, max);
    m_calendar->setDateRange(bounds.first, bounds.second);
}

QDate BorvDatePicker::GetMinimumDate() const
{
    return m_calendar->minimumDate();
}

// The arguments can only narrow the default span of 100 years either way. With the server in 2024
// that is 1 January 1924 to 31 December 2124: a minimum in 1900 is ignored, a maximum of 1 May
// 2030 is used. The bounds are not put in order, so a minimum after the maximum comes back as
// given; BorvDateField swaps such a pair itself.
std::pair<QDate, QDate> BorvDatePicker::RangeBounds(const QDate &min, const QDate &max)
{
    const int year = ServerClock::Today().year();
    QDate low(year - 100, 1, 1);
    QDate high(year + 100, 12, 31);
    if (min.isValid() && min > low) {
        low = min;
    }
    if (max.isValid() && max < high) {
        high = max;
    }
    return {low, high};
}

void BorvDatePicker::SetValidFromToday()
{
    SetDateRange(ServerClock::Today(), QDate());
}

void BorvDatePicker::SetFloat(bool floating)
{
    m_floating = floating;
    SetFollowAnchorWindow(floating);
    if (!floating) {
        // SetVisible ignores calls once m_floating is false, so a picker that becomes part of its
        // owner is shown here.
        show();
    }
}

void BorvDatePicker::SetDefaultDisableAllDates(bool restricted)
{
    m_calendar->SetDefaultDisableAllDates(restricted);
}

void BorvDatePicker::DisableAllDates()
{
    m_calendar->ClearEnabledDates();
}

void BorvDatePicker::AddEnabledDate(const QDate &date)
{
    m_calendar->AddEnabledDate(date);
}

QList<QDate> BorvDatePicker::GetEnabledDateList() const
{
    return m_calendar->GetEnabledDateList();
}

void BorvDatePicker::SetDisabledDates(const QList<QDate> &disabled, int monthOffset, int monthCount)
{
    m_calendar->SetDisabledDates(disabled, monthOffset, monthCount);
}

bool BorvDatePicker::IsDateEnabled(const QDate &date) const
{
    return m_calendar->IsDateEnabled(date);
}

void BorvDatePicker::SetDisalbedDateToolTip(const QString &tip)
{
    m_calendar->SetDisalbedDateToolTip(tip);
}

// With force on, the today button uses SetSelectedDate, which does not ask whether the date is
// enabled.
void BorvDatePicker::SetForceSelectTodayEnabled(bool force)
{
    m_forceToday = force;
}

int BorvDatePicker::GetShownYear() const
{
    return m_calendar->yearShown();
}

int BorvDatePicker::GetShownMonth() const
{
    return m_calendar->monthShown();
}

QDate BorvDatePicker::GetShownFirstDate() const
{
    return QDate(GetShownYear(), GetShownMonth(), 1);
}

QDate BorvDatePicker::GetFirstDate() const
{
    const QDate first = GetShownFirstDate();
    // Qt numbers Monday 1 to Sunday 7, so this goes back to a Sunday: 1 May 2024, a Wednesday,
    // gives 28 April. A month that begins on a Sunday goes back a whole week: 1 September 2024
    // gives 25 August.
    return first.addDays(-first.dayOfWeek());
}

void BorvDatePicker::ShowSelectedDate()
{
    m_calendar->showSelectedDate();
}

void BorvDatePicker::ShowNextMonth()
{
    // Goes through the button so that the range check in OnNextMonth applies.
    m_nextMonth->click();
}

bool BorvDatePicker::IsMonthPickerVisible() const
{
    // A chooser still sliding counts as visible; one parked a full height above does not.
    return m_chooser && m_chooser->isVisible() && m_chooser->y() > -m_chooser->height();
}

QAbstractButton *BorvDatePicker::GetPrevMonthButton() const
{
    return m_prevMonth;
}

QAbstractButton *BorvDatePicker::GetNextMonthButton() const
{
    return m_nextMonth;
}

QAbstractButton *BorvDatePicker::GetMonthButton() const
{
    return m_monthButton;
}

QAbstractButton *BorvDatePicker::GetTodayButton() const
{
    return m_todayButton;
}

QAbstractButton *BorvDatePicker::GetYearButton(int id) const
{
    // Asking for a button builds the chooser, though it stays hidden. An id outside the group
    // gives null.
    EnsureChooser();
    return m_yearGroup->button(id);
}

QAbstractButton *BorvDatePicker::GetMonthChoiceButton(int id) const
{
    EnsureChooser();
    return m_monthGroup->button(id);
}

void BorvDatePicker::RetranslateUi()
{
    QStringList weekDays;
    for (StrTable::StringID id : kWeekDayIds) {
        weekDays.append(StrTable::LoadStr(id).left(1));
    }
    m_weekDays->SetTexts(weekDays);
    // The full names are kept because SlotUpdateBtnMonthPage and RetranslateChooser use them
    // later, also for a chooser that is made after this call.
    m_monthNames.clear();
    for (int m = 0; m < 12; ++m) {
        m_monthNames.append(StrTable::LoadStr(kMonthIds[m]));
    }
    m_monthButton->setText(
        QStringLiteral("%1 %2").arg(m_monthNames.value(GetShownMonth() - 1)).arg(GetShownYear()));
    if (m_chooser) {
        RetranslateChooser();
    }
}

void BorvDatePicker::RetranslateChooser()
{
    for (int m = 0; m < 12; ++m) {
        m_monthGroup->button(m)->setText(m_monthNames.value(m).left(3));
    }
    m_ok->setText(StrTable::LoadStr(StrTable::vtry_common_common_ok));
    m_cancel->setText(StrTable::LoadStr(StrTable::vtry_common_common_cancel));
}

// The pop-up's own way to open and close, not Qt's setVisible below: an embedded picker ignores
// it, so accepting a date cannot make it vanish from its owner.
void BorvDatePicker::SetVisible(bool visible)
{
    if (m_floating) {
        BorvFloatMenu::SetVisible(visible);
    }
}

void BorvDatePicker::setVisible(bool visible)
{
    if (!visible && m_chooser) {
        // Closing puts the chooser back at once, so the next opening starts on the calendar. The
        // slide is stopped first, or its next step would move the chooser again.
        m_slide->stop();
        m_chooser->move(0, -m_chooser->height());
        m_chooser->hide();
    }
    BorvFloatMenu::setVisible(visible);
}

void BorvDatePicker::OnPrevMonth()
{
    // Compares the first of the shown month with the minimum: with a minimum of 15 May, June can
    // go back to May, but May cannot go back to April because 1 May is not after 15 May.
    if (GetShownFirstDate() > m_calendar->minimumDate()) {
        m_calendar->showPreviousMonth();
    }
}

void BorvDatePicker::OnNextMonth()
{
    // The next month may be shown if its first day is in range: with a maximum of 30 June, June is
    // the last page, and with 1 July, July still opens.
    if (GetShownFirstDate().addMonths(1) <= m_calendar->maximumDate()) {
        m_calendar->showNextMonth();
    }
}

void BorvDatePicker::StopPageTimer()
{
    // An id of 0 means that no timer runs, so calling this again does nothing.
    if (m_pageTimer != 0) {
        killTimer(m_pageTimer);
        m_pageTimer = 0;
    }
}

void BorvDatePicker::SlotUpdateBtnMonthPage(int Year, int Month)
{
    m_monthButton->setText(QStringLiteral("%1 %2").arg(m_monthNames.value(Month - 1)).arg(Year));
    const QDate selected = m_calendar->selectedDate();
    // Decided before the fields change: whether the owner already knows this month. It keeps
    // SigPageChanged from repeating for the same page.
    const bool isReported = Year == m_reportedYear && Month == m_reportedMonth;
    if (selected != m_lastSelected) {
        // A click on a day of a neighbouring month moved selection and page together.
        if (m_calendar->IsRestricted() && !m_calendar->IsDateEnabled(selected)) {
            // The day will be refused, so m_shownYear and m_shownMonth keep the old page, to which
            // SlotDateSelected then returns. A pending report is dropped too.
            StopPageTimer();
            return;
        }
        m_shownYear = Year;
        m_shownMonth = Month;
        StopPageTimer();
        // A page moved by choosing a day is reported at once, unlike plain paging, which waits for
        // the timer.
        if (!isReported) {
            m_reportedYear = Year;
            m_reportedMonth = Month;
            emit SigPageChanged();
        }
        return;
    }
    m_shownYear = Year;
    m_shownMonth = Month;
    // Each page change restarts the wait, so quick paging ends in one report. With May reported,
    // going to June and July without a pause reports July; going on back to May reports nothing.
    StopPageTimer();
    if (!isReported) {
        m_pageTimer = startTimer(kPageReportMs, Qt::CoarseTimer);
    }
}

void BorvDatePicker::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_pageTimer && m_pageTimer != 0) {
        // A timer from startTimer repeats until it is killed, so it is stopped before the one
        // report. The month is then read from the calendar, which is the page shown now.
        StopPageTimer();
        m_reportedYear = m_calendar->yearShown();
        m_reportedMonth = m_calendar->monthShown();
        emit SigPageChanged();
        return;
    }
    BorvFloatMenu::timerEvent(event);
}

// Accepts a date if the calendar is unrestricted, the date is enabled or disabled dates are
// allowed. An accepted click is reported even when the date has not changed, so clicking the
// selected day again still lets the owner close the picker.
void BorvDatePicker::SlotDateSelected(QDate Date)
{
    if (!m_calendar->IsRestricted() || m_calendar->IsDateEnabled(Date) || m_acceptDisabled) {
        m_lastSelected = Date;
        emit SigDateSelected(Date);
        return;
    }
    // Back to the last accepted date, on the page the user was looking at.
    const int year = m_shownYear;
    const int month = m_shownMonth;
    // The page was copied first because putting the selection back can change the calendar's page
    // and, through SlotUpdateBtnMonthPage, both fields. The page is set last for the same reason.
    m_calendar->setSelectedDate(m_lastSelected);
    m_calendar->setCurrentPage(year, month);
}

void BorvDatePicker::SlotSelectToday()
{
    const QDate today = ServerClock::Today();
    if (m_forceToday) {
        SetSelectedDate(today);
        return;
    }
    // Treated like a click on today: it is refused and undone if today is disabled, and reported
    // even if today was already selected, where SetSelectedDate would stay silent.
    m_calendar->setSelectedDate(today);
    SlotDateSelected(today);
}

int BorvDatePicker::YearOfButton(int id) const
{
    // The button's text is where its year is kept. The result is 0 when there is no chooser, no
    // such button or no number in the text.
    QAbstractButton *button = m_yearGroup ? m_yearGroup->button(id) : nullptr;
    return button ? button->text().toInt() : 0;
}

void BorvDatePicker::SetYearNumbers(int firstYear)
{
    EnsureChooser();
    // Exclusivity off, so that the check can move with the chosen year's number.
    m_yearGroup->setExclusive(false);
    for (int k = 0; k < kYearButtons; ++k) {
        QAbstractButton *button = m_yearGroup->button(k);
        button->setChecked(false);
        button->setText(QString::number(firstYear + k));
        // With 2020 as first year and 2024 chosen, button 4 is checked. A page without the chosen
        // year ends with none checked, which an exclusive group would not allow.
        button->setChecked(firstYear + k == m_chosenYear);
    }
    m_yearGroup->setExclusive(true);
}

void BorvDatePicker::ShowMonthPicker()
{
    EnsureChooser();
    const int year = GetShownYear();
    // i is the button that gets the shown year. The first value is the smallest index that keeps
    // the tenth year within the maximum. It is raised to 4, or to the distance from the minimum
    // year if that is 3 or less. For 2024 in 1924 to 2124, -91 becomes 4 and the page is 2020 to
    // 2029; a maximum in 2026 gives 7 and 2017 to 2026; a minimum in 2022 gives 2 and 2022 to
    // 2031.
    const int above = year - m_calendar->minimumDate().year();
    int i = year - m_calendar->maximumDate().year() + 9;
    i = above > 3 ? qMax(i, 4) : qMax(i, above);
    i = qBound(0, i, 9);
    // Set before the numbers, because SetYearNumbers checks the button that matches it.
    m_chosenYear = year;
    SetYearNumbers(year - i);
    m_monthGroup->button(GetShownMonth() - 1)->setChecked(true);
    m_chooser->show();
    m_chooser->raise();
    // If the chooser is still sliding out, the new direction turns it round where it is; otherwise
    // start() runs the slide from the top.
    m_slide->setDirection(QAbstractAnimation::Forward);
    m_slide->start();
}

void BorvDatePicker::HideMonthPicker()
{
    // The chooser stays visible while it slides out; the handler of finished in the constructor
    // hides it.
    m_slide->setDirection(QAbstractAnimation::Backward);
    m_slide->start();
}

void BorvDatePicker::SaveCurSelectedYear(QAbstractButton *pBtn)
{
    if (pBtn) {
        m_chosenYear = pBtn->text().toInt();
    }
}

void BorvDatePicker::ConfirmPage()
{
    EnsureChooser();
    // Moves the page and selects no date. The group's ids start at 0 and the calendar's months at
    // 1.
    m_calendar->setCurrentPage(m_chosenYear, m_monthGroup->checkedId() + 1);
    HideMonthPicker();
}

void BorvDatePicker::ShowPrevYearPage()
{
    // Goes back ten years at most and not past the minimum year. From 2020 to 2029 with a minimum
    // in 2013 the shift is -7, giving 2013 to 2022; if the first button is already at or below the
    // minimum, it is 0.
    const int shift = qMax(qMin(m_calendar->minimumDate().year() - YearOfButton(0), 0), -10);
    SetYearNumbers(YearOfButton(0) + shift);
}

void BorvDatePicker::ShowNextYearPage()
{
    // The same limit at the other end, measured from the last button: from 2020 to 2029 with a
    // maximum in 2033 the shift is 4, giving 2024 to 2033.
    const int shift = qMin(qMax(m_calendar->maximumDate().year() - YearOfButton(kYearButtons - 1), 0), 10);
    SetYearNumbers(YearOfButton(0) + shift);
}

bool BorvDatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (button && m_chooser &&
            (m_yearGroup->buttons().contains(button) || m_monthGroup->buttons().contains(button))) {
            // The first click of the pair has already chosen the year or month, so the double
            // click just confirms. The event is consumed and does not reach the button as another
            // press.
            ConfirmPage();
            return true;
        }
    }
    return BorvFloatMenu::eventFilter(watched, event);
}

void BorvDatePicker::wheelEvent(QWheelEvent *event)
{
    BorvFloatMenu::wheelEvent(event);
    // While the chooser covers the calendar, the wheel must not turn the page behind it.
    if (IsMonthPickerVisible()) {
        return;
    }
    const int delta = event->angleDelta().y();
    // 120 is one notch of a common wheel. Smaller steps are not added up, and a larger one still
    // moves a single month. Using the buttons keeps the range checks of OnPrevMonth and
    // OnNextMonth.
    if (delta >= 120) {
        m_prevMonth->click();
    } else if (delta <= -120) {
        m_nextMonth->click();
    }
}

void BorvDatePicker::keyPressEvent(QKeyEvent *event)
{
    if (m_hasTodayPanel && event->key() == Qt::Key_Space) {
        SlotSelectToday();
    }
    // Accepted whatever the key, so key presses do not travel on to the parent widget.
    event->accept();
}

void BorvDatePicker::showEvent(QShowEvent *event)
{
    // An embedded picker skips the float menu's handling and is treated as a plain widget;
    // hideEvent makes the same choice.
    if (m_floating) {
        BorvFloatMenu::showEvent(event);
    } else {
        QWidget::showEvent(event);
    }
    // Focus is needed for keyPressEvent to receive the space key.
    setFocus(Qt::PopupFocusReason);
}

void BorvDatePicker::hideEvent(QHideEvent *event)
{
    if (m_floating) {
        BorvFloatMenu::hideEvent(event);
    } else {
        QWidget::hideEvent(event);
    }
}
