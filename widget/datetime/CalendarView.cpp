/*
 * Shows one month as 42 day cells and turns pointer, key and wheel input into a selected date, a
 * shown page and a current cell. The current cell is stored as an index, so the date it stands for
 * depends on the page: GetDate goes from cell to date and CellOf back. A date chosen by click or
 * key goes to ChangeDate, which keeps it in the range and turns the page through ShowMonth.
 * Painting reads the page and the selection, so the methods that change either call update().
 */
#include "widget/datetime/CalendarView.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/datetime/ServerClock.h"

namespace CalendarViewFile {

constexpr int kCells = CalendarView::kRows * CalendarView::kColumns;

// Where part `index` of `count` parts sharing `length` starts: the first ones take one pixel of
// what the even share leaves over.
int PartStart(int length, int count, int index)
{
    // For 100 pixels and 7 columns the share is 14 with 2 left over, so the parts start at 0, 15,
    // 30, 44, 58, 72 and 86. Index 7 gives 7 * 14 + 2 = 100, the full length, which CellRect needs
    // for the far edge of its last cell.
    const int share = length / count;
    const int left = length % count;
    return index * share + qMin(index, left);
}

}  // namespace CalendarViewFile

using namespace CalendarViewFile;

// The page is read from m_selected, which works because that member is declared before m_shownYear
// and m_shownMonth and so is initialised first.
CalendarView::CalendarView(QWidget *parent, bool acceptDisabled)
    : QWidget(parent),
      m_acceptDisabled(acceptDisabled),
      m_selected(QDate::currentDate()),
      m_min(QDate::fromJulianDay(1)),
      m_max(9999, 12, 31),
      m_shownYear(m_selected.year()),
      m_shownMonth(m_selected.month())
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    FollowSelection();
}

// ---- The month calendar's state ---------------------------------------------------------------

QDate CalendarView::Clamp(const QDate &date) const
{
    // The result lies in the range only while m_min <= m_max, which setDateRange keeps by sorting
    // its bounds. An invalid date would come out as m_min, so callers test validity first.
    if (date < m_min) {
        return m_min;
    }
    if (date > m_max) {
        return m_max;
    }
    return date;
}

void CalendarView::FollowSelection()
{
    const int cell = CellOf(m_selected);
    if (cell >= 0) {
        m_current = cell;
    }
}

QDate CalendarView::CurrentDate() const
{
    if (m_current < 0) {
        return QDate();
    }
    return GetDate(m_current / kColumns, m_current % kColumns);
}

// currentPageChanged goes out after the page is stored but before the current cell moves, so a
// slot reads the new month while m_current is still the old index. For the page already shown
// nothing happens, not even FollowSelection; callers that changed the selection call that
// themselves.
void CalendarView::ShowMonth(int year, int month)
{
    if (year == m_shownYear && month == m_shownMonth) {
        return;
    }
    m_shownYear = year;
    m_shownMonth = month;
    emit currentPageChanged(year, month);
    // On the new page the current cell is the selection's, when the page holds it.
    FollowSelection();
    update();
}

void CalendarView::setSelectedDate(const QDate &date)
{
    // Giving the selected date again still has an effect when the current cell has left it, by the
    // wheel for instance: the page then returns to the selection.
    if ((m_selected == date && date == CurrentDate()) || !date.isValid()) {
        return;
    }
    m_selected = Clamp(date);
    // The current cell is looked for on the page shown before the selection's month.
    FollowSelection();
    update();
    ShowMonth(m_selected.year(), m_selected.month());
}

void CalendarView::setDateRange(const QDate &min, const QDate &max)
{
    if ((m_min == min && m_max == max) || !min.isValid() || !max.isValid()) {
        return;
    }
    m_min = qMin(min, max);
    m_max = qMax(min, max);
    const QDate old = m_selected;
    // The page moves only if the new range pushes the selection; otherwise the month being looked
    // at stays.
    m_selected = Clamp(m_selected);
    update();
    if (m_selected != old) {
        FollowSelection();
        ShowMonth(m_selected.year(), m_selected.month());
    }
}

void CalendarView::setCurrentPage(int year, int month)
{
    // Read before the page turns, since the same cell means another date afterwards. The day is
    // kept but cut to the month's length: the 31st becomes the 30th in a month of 30 days. Without
    // a current date the day is 0, the date built from it is invalid, and CellOf answers -1.
    const QDate current = CurrentDate();
    const int days = QDate(year, month, 1).daysInMonth();
    const int day = qMin(current.isValid() ? current.day() : 0, days);
    ShowMonth(year, month);
    const int cell = CellOf(QDate(year, month, day));
    if (cell >= 0) {
        m_current = cell;
    }
}

void CalendarView::showNextMonth()
{
    const QDate next = QDate(m_shownYear, m_shownMonth, 1).addMonths(1);
    setCurrentPage(next.year(), next.month());
}

void CalendarView::showPreviousMonth()
{
    const QDate previous = QDate(m_shownYear, m_shownMonth, 1).addMonths(-1);
    setCurrentPage(previous.year(), previous.month());
}

void CalendarView::showSelectedDate()
{
    setCurrentPage(m_selected.year(), m_selected.month());
}

// An invalid date keeps the selection but still brings its page back. m_selected is set before
// ShowMonth, so a slot on currentPageChanged reads the new selection. FollowSelection is called
// here as well because ShowMonth skips it when the month stays the same.
void CalendarView::ChangeDate(const QDate &date)
{
    const QDate old = m_selected;
    if (date.isValid()) {
        m_selected = Clamp(date);
    }
    ShowMonth(m_selected.year(), m_selected.month());
    if (m_selected != old) {
        FollowSelection();
        update();
    }
}

void CalendarView::updateCells()
{
    update();
}

// ---- Enabled days ------------------------------------------------------------------------------

void CalendarView::SetDefaultDisableAllDates(bool restricted)
{
    m_restricted = restricted;
    update();
}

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
    update();
}

void CalendarView::AddEnabledDate(const QDate &date)
{
    m_enabledDates.append(date);
    update();
}

void CalendarView::SetDisabledDates(const QList<QDate> &disabled, int monthOffset, int monthCount)
{
    m_enabledDates.clear();
    // The end is the 1st after the last month and is itself left out. With March shown, an offset
    // of -1 and a count of 3, the days run from 1 February to 30 April.
    const QDate first = QDate(yearShown(), monthShown(), 1).addMonths(monthOffset);
    const QDate end = first.addMonths(monthCount);
    for (QDate d = first; d < end; d = d.addDays(1)) {
        m_enabledDates.append(d);
    }
    for (const QDate &d : disabled) {
        m_enabledDates.removeOne(d);
    }
    update();
}

bool CalendarView::IsCellEnabled(const QDate &date) const
{
    if (m_restricted) {
        return m_enabledDates.contains(date);
    }
    return date >= minimumDate() && date <= maximumDate();
}

// ---- Cells -------------------------------------------------------------------------------------

QDate CalendarView::GetDate(int row, int column) const
{
    const QDate first(yearShown(), monthShown(), 1);
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the 1st lands in the cell of that
    // number: on a Wednesday it is cell 3 and cell 0 is three days earlier; on a Sunday it is cell
    // 7, the start of the second row.
    return first.addDays(row * kColumns + column - first.dayOfWeek());
}

QRect CalendarView::CellRect(const QSize &size, int row, int column)
{
    const int left = PartStart(size.width(), kColumns, column);
    const int top = PartStart(size.height(), kRows, row);
    return QRect(left, top, PartStart(size.width(), kColumns, column + 1) - left,
                 PartStart(size.height(), kRows, row + 1) - top);
}

int CalendarView::CellAt(const QPoint &pos) const
{
    if (!rect().contains(pos)) {
        return -1;
    }
    // Searches back from the last column to the first one that starts at or before the point. The
    // starts come from PartStart, as in CellRect, so the cell found is the one painted there.
    int column = kColumns - 1;
    while (column > 0 && pos.x() < PartStart(width(), kColumns, column)) {
        --column;
    }
    int row = kRows - 1;
    while (row > 0 && pos.y() < PartStart(height(), kRows, row)) {
        --row;
    }
    return row * kColumns + column;
}

int CalendarView::CellOf(const QDate &date) const
{
    if (!date.isValid()) {
        return -1;
    }
    // Below 0 or from 42 on, the date is not in the grid. Days of the neighbouring months that the
    // grid shows do have a cell.
    const qint64 n = GetDate(0, 0).daysTo(date);
    return n >= 0 && n < kCells ? static_cast<int>(n) : -1;
}

QDate CalendarView::RangeDateAt(const QPoint &pos) const
{
    const int cell = CellAt(pos);
    if (cell < 0) {
        return QDate();
    }
    const QDate date = GetDate(cell / kColumns, cell % kColumns);
    // Only the range is tested, not the enabled list: in restricted mode a day off the list can
    // still be selected and reported by clicked.
    return date >= m_min && date <= m_max ? date : QDate();
}

QSize CalendarView::sizeHint() const
{
    const int cell = fontMetrics().height() + 8;
    return QSize(kColumns * cell, kRows * cell);
}

QSize CalendarView::minimumSizeHint() const
{
    return QSize(kColumns, kRows);
}

void CalendarView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Hover is worked out from the pointer at paint time and not stored, which is why
    // mouseMoveEvent and leaveEvent ask for a repaint.
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    // Read once for the 42 cells: the server's day is worked out from the clock and its zone.
    const QDate today = ServerClock::Today();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const QRect cell = CellRect(row, column);
            if (event->rect().intersects(cell)) {
                PaintCell(&painter, cell, GetDate(row, column), today, cell.contains(pointer));
            }
        }
    }
}

void CalendarView::PaintCell(QPainter *painter, const QRect &rect, const QDate &date, const QDate &today,
                             bool hovered) const
{
    painter->save();
    Skin *skin = GetSkinInstance();
    bool selected = date == selectedDate();
    const bool enabled = IsCellEnabled(date);
    // In restricted mode a day off the list shows neither selection nor hover, unless the view
    // accepts disabled days. Only the look changes; m_selected stays as it is.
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
        painter->fillRect(rect, skin->GetColor(SKIN_MODULE::BORV_DATE_PICKER,
                                               hovered ? SKIN_BORV_DATE_PICKER::COLOR_BG_HOVER
                                                       : SKIN_BORV_DATE_PICKER::COLOR_BG_DISABLED));
        if (enabled) {
            font.setWeight(QFont::Bold);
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
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    if (date == today) {
        painter->setPen(skin->GetColor(SKIN_MODULE::BORV_DATE_PICKER, SKIN_BORV_DATE_PICKER::COLOR_ENABLED));
        painter->setBrush(Qt::transparent);
        // An outline one pixel wide covers one pixel more than its rectangle in each direction, so
        // the rectangle is made one smaller to stay inside the cell.
        painter->drawRect(
            QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right() - 1, rect.bottom() - 1)));
    }
    painter->restore();
}

// ---- Pointer and keys --------------------------------------------------------------------------

void CalendarView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QDate date = RangeDateAt(event->pos());
    // Carries the press over to the move and release handlers. A press outside the range is
    // ignored, which lets Qt offer it to the parent widget; a valid one moves only the current
    // cell, and the selection waits for the release.
    m_pressValid = date.isValid();
    if (!m_pressValid) {
        event->ignore();
        return;
    }
    m_current = CellOf(date);
}

void CalendarView::mouseMoveEvent(QMouseEvent *event)
{
    update();
    if (event->buttons() & Qt::LeftButton) {
        if (m_pressValid) {
            const QDate date = RangeDateAt(event->pos());
            if (date.isValid()) {
                m_current = CellOf(date);
            }
        } else {
            event->ignore();
        }
    }
    HandleHover(event->pos(), event->globalPos());
}

void CalendarView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (!m_pressValid) {
        event->ignore();
        return;
    }
    m_pressValid = false;
    const QDate date = RangeDateAt(event->pos());
    if (date.isValid()) {
        // Comes before the signal, so a slot on clicked finds the selection and the page already
        // changed.
        ChangeDate(date);
        emit clicked(date);
    }
}

void CalendarView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click starts no click of its own.
    m_pressValid = false;
    event->accept();
}

void CalendarView::keyPressEvent(QKeyEvent *event)
{
    // Keys select at once through ChangeDate, without emitting clicked. With no current cell the
    // date is invalid, and the test of m_current below drops it.
    QDate date = CurrentDate();
    switch (event->key()) {
        case Qt::Key_Left:
            date = date.addDays(-1);
            break;
        case Qt::Key_Right:
            date = date.addDays(1);
            break;
        case Qt::Key_Up:
            date = date.addDays(-kColumns);
            break;
        case Qt::Key_Down:
            date = date.addDays(kColumns);
            break;
        case Qt::Key_Home:
            date = QDate(date.year(), date.month(), 1);
            break;
        case Qt::Key_End:
            date = QDate(date.year(), date.month(), date.daysInMonth());
            break;
        case Qt::Key_PageUp:
            date = date.addMonths(-1);
            break;
        case Qt::Key_PageDown:
            date = date.addMonths(1);
            break;
        case Qt::Key_Space:
        case Qt::Key_Select:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Taken by the grid, as a calendar's table takes them; nothing is chosen by them.
            event->accept();
            return;
        default:
            event->ignore();
            return;
    }
    if (m_current >= 0) {
        ChangeDate(date);
    }
    event->accept();
}

void CalendarView::wheelEvent(QWheelEvent *event)
{
    // Over the grid a notch turns the page from the current day, within the range; the picker
    // pages by the wheel only outside the grid.
    const int steps = event->angleDelta().y() / 8 / 15;
    const QDate current = CurrentDate();
    if (current.isValid()) {
        // A notch of the wheel is an angle of 120, and 120 / 8 / 15 is one step. Rolling up is
        // positive and goes to earlier months, hence the minus. The selection stays; only the page
        // and the current cell move.
        const QDate date = Clamp(current.addMonths(-steps));
        ShowMonth(date.year(), date.month());
        const int cell = CellOf(date);
        if (cell >= 0) {
            m_current = cell;
        }
    }
    event->accept();
}

void CalendarView::leaveEvent(QEvent *event)
{
    update();
    QWidget::leaveEvent(event);
}

void CalendarView::HandleHover(const QPoint &pos, const QPoint &globalPos)
{
    // At least 1, as a view lower than six pixels would otherwise lead to a division by zero.
    const int cellH = qMax(1, height() / kRows);
    const int cellW = qMax(1, width() / kColumns);
    const QDate date =
        GetDate(qBound(0, pos.y() / cellH, kRows - 1), qBound(0, pos.x() / cellW, kColumns - 1));
    bool hand;
    if (m_restricted) {
        hand = m_enabledDates.contains(date) || m_acceptDisabled;
    } else {
        hand = date >= minimumDate() && date <= maximumDate();
    }
    setCursor(GetCursor(hand ? CURSOR_POINTING_HAND : CURSOR_ARROW));
    // The disabled tip, when set, goes before the one for today, so a today that is off the list
    // gets the disabled tip.
    if (!m_enabledDates.contains(date) && !m_disabledTip.isEmpty()) {
        QToolTip::showText(globalPos, m_disabledTip, this);
    } else if (date == ServerClock::Today()) {
        QToolTip::showText(globalPos, StrTable::LoadStr(StrTable::lumenbox_today), this);
    } else {
        QToolTip::hideText();
    }
}
