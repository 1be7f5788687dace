/*
 * Adapts QCalendarWidget by reaching into its inner table: the constructor finds the table, keeps
 * its model and viewport, and filters the viewport's mouse events. GetDate() maps a grid cell to a
 * date for both the tooltips and the pointer handling. Changes to the enabled list or the
 * restricted mode refresh the model's tips and repaint the cells. No hovered cell is stored:
 * paintCell() compares the cursor with the cell each time, so pointer moves have to trigger a
 * repaint.
 */
#include "widget/CalendarView.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/ServerClock.h"

CalendarView::CalendarView(QWidget *parent, bool acceptDisabled)
    : QCalendarWidget(parent), m_acceptDisabled(acceptDisabled)
{
    setNavigationBarVisible(false);
    setHorizontalHeaderFormat(QCalendarWidget::NoHorizontalHeader);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setMouseTracking(true);
    setFirstDayOfWeek(Qt::Sunday);
    // The table is found by the object name Qt gives it. If it is not found, m_model and m_table
    // stay null, and the code that uses them checks for that.
    if (auto *view = findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"))) {
        // Seven columns share the picker's fixed width, however wide a bold "30" is.
        view->setMinimumSize(1, 1);
        view->horizontalHeader()->setMinimumSectionSize(1);
        view->verticalHeader()->setMinimumSectionSize(1);
        view->setMouseTracking(true);
        view->viewport()->setMouseTracking(true);
        // Moves over the cells reach this widget's mouseMoveEvent.
        view->viewport()->installEventFilter(this);
        m_model = view->model();
        m_table = view->viewport();
        // The calendar's own model keeps no data given to it: its cells' tips would be worked
        // out for nothing at every page, range and list change (the pointer's tips below are
        // the ones shown either way).
        m_modelKeepsTips = m_model->setData(m_model->index(0, 0), QString(), Qt::ToolTipRole);
    }
    // Comes after m_model is set, so that the first tips can reach the model.
    ClearEnabledDates();
    connect(this, &QCalendarWidget::currentPageChanged, this, &CalendarView::SlotUpdateAllTooltip);
}

void CalendarView::SetDefaultDisableAllDates(bool restricted)
{
    m_restricted = restricted;
    SlotUpdateAllTooltip();
    RepaintCells();
}

// Differs from IsCellEnabled(), which also applies the calendar's date range when not restricted.
bool CalendarView::IsDateEnabled(const QDate &date) const
{
    return !m_restricted || m_enabledDates.contains(date);
}

void CalendarView::SetDisalbedDateToolTip(const QString &tip)
{
    m_disabledTip = tip;
}

void CalendarView::ClearEnabledDates()
{
    m_enabledDates.clear();
    SlotUpdateAllTooltip();
    RepaintCells();
}

void CalendarView::AddEnabledDate(const QDate &date)
{
    m_enabledDates.append(date);
    UpdateToolTip(date);
    RepaintCells();
}

void CalendarView::SetDisabledDates(const QList<QDate> &disabled, int monthOffset, int monthCount)
{
    m_enabledDates.clear();
    // The span is counted from the page shown now, and end is exclusive: with March shown, offset
    // -1 and count 3 give 1 February up to, but not including, 1 May.
    const QDate first = QDate(yearShown(), monthShown(), 1).addMonths(monthOffset);
    const QDate end = first.addMonths(monthCount);
    for (QDate d = first; d < end; d = d.addDays(1)) {
        m_enabledDates.append(d);
    }
    for (const QDate &d : disabled) {
        // The list was just built with each day once, so removing one match is enough; a date
        // outside the span changes nothing.
        m_enabledDates.removeOne(d);
    }
    SlotUpdateAllTooltip();
    RepaintCells();
}

QDate CalendarView::GetDate(int row, int column) const
{
    const QDate first(yearShown(), monthShown(), 1);
    // dayOfWeek() runs from 1 (Monday) to 7 (Sunday). A month starting on a Friday has its 1st at
    // row 0, column 5; one starting on a Sunday has it at row 1, column 0, after a full row of the
    // month before.
    return first.addDays(row * 7 + column - first.dayOfWeek());
}

void CalendarView::UpdateToolTip(QDate date)
{
    // Position of the date in the 42 cells, counted row by row: 17 is row 2, column 3. Dates off
    // the shown page are left alone.
    const int n = static_cast<int>(GetDate(0, 0).daysTo(date));
    if (n < 0 || n > 41 || !m_model || !m_modelKeepsTips) {
        return;
    }
    QString tip;
    if (!IsDateEnabled(date)) {
        tip = StrTable::LoadStr(StrTable::event_no_event_to_play);
    } else if (date == ServerClock::Today()) {
        tip = StrTable::LoadStr(StrTable::lumenbox_today);
    }
    // The calendar's own model may refuse the data; the pointer tooltips below are the ones shown.
    m_model->setData(m_model->index(n / 7, n % 7), tip, Qt::ToolTipRole);
}

void CalendarView::SlotUpdateAllTooltip()
{
    if (!m_model || !m_modelKeepsTips) {
        return;
    }
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            UpdateToolTip(GetDate(row, column));
        }
    }
}

bool CalendarView::event(QEvent *event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave) {
        RepaintCells();
    }
    return QCalendarWidget::event(event);
}

bool CalendarView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_table && watched == m_table) {
        if (event->type() == QEvent::MouseMove) {
            auto *move = static_cast<QMouseEvent *>(event);
            RepaintCells();
            // The event's own position is relative to the viewport, while HandleHover() expects a
            // point of this widget.
            HandleHover(mapFromGlobal(move->globalPos()), move->globalPos());
        } else if (event->type() == QEvent::Leave) {
            RepaintCells();
        }
    }
    // The event is only observed here; the base class still decides whether it goes on.
    return QCalendarWidget::eventFilter(watched, event);
}

void CalendarView::mouseMoveEvent(QMouseEvent *event)
{
    QCalendarWidget::mouseMoveEvent(event);
    HandleHover(event->pos(), event->globalPos());
}

void CalendarView::HandleHover(const QPoint &pos, const QPoint &globalPos)
{
    // At least 1, so that a tiny widget causes no division by zero. The bounds below catch the
    // pixels left over by the division: at a width of 200 a cell counts as 28, and x 199 would
    // give column 7.
    const int cellH = qMax(1, height() / 6);
    const int cellW = qMax(1, width() / 7);
    const QDate date = GetDate(qBound(0, pos.y() / cellH, 5), qBound(0, pos.x() / cellW, 6));
    bool hand;
    if (m_restricted) {
        hand = m_enabledDates.contains(date) || m_acceptDisabled;
    } else {
        hand = date >= minimumDate() && date <= maximumDate();
    }
    setCursor(GetCursor(hand ? CURSOR_POINTING_HAND : CURSOR_ARROW));
    // The tip for disabled dates comes before today's, so today shows it too when it is not in the
    // list.
    if (!m_enabledDates.contains(date) && !m_disabledTip.isEmpty()) {
        QToolTip::showText(globalPos, m_disabledTip, this);
    } else if (date == ServerClock::Today()) {
        QToolTip::showText(globalPos, StrTable::LoadStr(StrTable::lumenbox_today), this);
    } else {
        QToolTip::hideText();
    }
}

void CalendarView::wheelEvent(QWheelEvent *event)
{
    QCalendarWidget::wheelEvent(event);
    // The picker pages by the wheel only outside the grid.
    event->accept();
}

bool CalendarView::IsCellEnabled(const QDate &date) const
{
    if (m_restricted) {
        return m_enabledDates.contains(date);
    }
    return date >= minimumDate() && date <= maximumDate();
}

void CalendarView::paintCell(QPainter *painter, const QRect &rect, const QDate &date) const
{
    painter->save();
    Skin *skin = GetSkinInstance();
    bool selected = date == selectedDate();
    // The cell's rect is in viewport coordinates, so the cursor is mapped there as well.
    bool hovered = m_table && rect.contains(m_table->mapFromGlobal(QCursor::pos()));
    const bool enabled = IsCellEnabled(date);
    // A date that cannot be chosen loses its selected and hovered look, even if it is the
    // calendar's selected date.
    if (m_restricted && !enabled && !m_acceptDisabled) {
        selected = false;
        hovered = false;
    }
    QFont font = painter->font();
    font.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    QColor text;
    if (selected) {
        painter->fillRect(
            rect, skin->GetColor(SKIN_MODULE::BORV_DATE_PICKER, SKIN_BORV_DATE_PICKER::COLOR_BG_SELECTED));
        font.setWeight(QFont::Bold);
        text = skin->GetColor(SKIN_MODULE::BORV_DATE_PICKER, SKIN_BORV_DATE_PICKER::COLOR_SELECTED);
    } else {
        // COLOR_BG_DISABLED is the plain background here, for enabled dates too.
        painter->fillRect(rect, skin->GetColor(SKIN_MODULE::BORV_DATE_PICKER,
                                               hovered ? SKIN_BORV_DATE_PICKER::COLOR_BG_HOVER
                                                       : SKIN_BORV_DATE_PICKER::COLOR_BG_DISABLED));
        if (enabled) {
            font.setWeight(QFont::Bold);
            // The year is compared as well as the month. In restricted mode enabled days of
            // neighbouring months get the same colour as those of the shown one.
            const bool inMonth = date.month() == monthShown() && date.year() == yearShown();
            text = skin->GetColor(SKIN_MODULE::BORV_DATE_PICKER, (m_restricted || inMonth)
                                                                     ? SKIN_BORV_DATE_PICKER::COLOR_ENABLED
                                                                     : SKIN_BORV_DATE_PICKER::COLOR_NORMAL);
        } else {
            font.setWeight(QFont::Normal);
            text = skin->GetColor(SKIN_MODULE::BORV_DATE_PICKER, SKIN_BORV_DATE_PICKER::COLOR_NORMAL);
        }
    }
    painter->setFont(font);
    painter->setPen(text);
    painter->drawText(rect, Qt::AlignCenter, date.toString(QStringLiteral("d")));
    if (date == ServerClock::Today()) {
        painter->setPen(skin->GetColor(SKIN_MODULE::BORV_DATE_PICKER, SKIN_BORV_DATE_PICKER::COLOR_ENABLED));
        painter->setBrush(Qt::transparent);
        // A one-pixel outline reaches one pixel past the rect's right and bottom, so the rect is
        // made one smaller to keep the frame inside the cell.
        painter->drawRect(
            QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right() - 1, rect.bottom() - 1)));
    }
    // Undoes the font, pen and brush changes, so they do not carry over to the next cell.
    painter->restore();
}

void CalendarView::RepaintCells()
{
    updateCells();
}
