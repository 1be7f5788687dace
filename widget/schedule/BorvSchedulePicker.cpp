/*
 * Lets the user paint schedule types onto a grid of 7 days by 48 half-hour slots with the mouse. A
 * pointer position becomes the rectangle of a cell or header, UpdateHover widens it to
 * m_selectRect and lays the current type's mask widget over it, and the release writes that type
 * into m_schedule through StoreSelection. Painting is left to m_delegate, whose rectangles have to
 * agree with the index arithmetic here. m_savedSchedule is the reference copy that Reset and
 * Revert restore, IsDirty compares with and CommitChange replaces.
 */
#include "widget/schedule/BorvSchedulePicker.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/mask/BorvDisableMask.h"
#include "widget/schedule/BorvScheduleDelegate.h"

namespace BorvSchedulePickerFile {
// Style sheet of the selection mask for each colour, shared by all pickers. It is filled when the
// first picker is built, and later pickers reuse the same strings.
QMap<SCHEDULE_COLOR, QString> g_ColorMaskNameMap;

int PickerInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

// HexArgb keeps the alpha, so a translucent skin colour lets the slots show through the mask. Red
// with alpha 128 becomes #80ff0000.
QString MaskStyle(int key)
{
    return QStringLiteral("QWidget{background: %1;}")
        .arg(GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, key).name(QColor::HexArgb));
}

void InitColorMaskNameMap()
{
    if (!g_ColorMaskNameMap.isEmpty()) {
        return;
    }
    g_ColorMaskNameMap.insert(SCHEDULE_COLOR_NONE, MaskStyle(SKIN_CAMERA::SCHEDULE_MASK_NONE_COLOR));
    g_ColorMaskNameMap.insert(SCHEDULE_COLOR_GRAY, MaskStyle(SKIN_CAMERA::SCHEDULE_MASK_CONTINUOUS_COLOR));
    g_ColorMaskNameMap.insert(SCHEDULE_COLOR_GREEN, MaskStyle(SKIN_CAMERA::SCHEDULE_MASK_MOTION_COLOR));
    g_ColorMaskNameMap.insert(SCHEDULE_COLOR_ORANGE,
                              MaskStyle(SKIN_CAMERA::SCHEDULE_MASK_DIGITAL_INPUT_COLOR));
    g_ColorMaskNameMap.insert(SCHEDULE_COLOR_BLUE, MaskStyle(SKIN_CAMERA::SCHEDULE_MASK_CUSTOMIZE_COLOR));
    g_ColorMaskNameMap.insert(SCHEDULE_COLOR_DISABLE, QString());
}

const char *const kInvalidCorner = "Selected starting point or ending point is invalid.";
}  // namespace BorvSchedulePickerFile

BorvSchedulePicker::BorvSchedulePicker(QWidget *parent, const QList<ScheduleInfo> &infos) : QWidget(parent)
{
    setMinimumSize(ComputeWidth(), ComputeHeight());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without tracking, move events arrive only while a button is held and there would be no hover
    // selection.
    setAttribute(Qt::WA_MouseTracking);
    m_delegate = new BorvScheduleDelegate(infos);
    new BorvDisableMask(this);  // greys the picker while disabled; goes with it
    BorvSchedulePickerFile::InitColorMaskNameMap();
    // Reads the style map, so it has to come after InitColorMaskNameMap.
    InitSelectMaskMap(infos);
    InitSchedule();
}

BorvSchedulePicker::~BorvSchedulePicker()
{
    delete m_delegate;
}

// Gives each type a hidden child widget that later marks the selection in the type's colour. The
// picker owns the masks as their parent, and when two records share a value the later one is used.
void BorvSchedulePicker::InitSelectMaskMap(const QList<ScheduleInfo> &infos)
{
    m_maskMap.clear();
    for (const ScheduleInfo &info : infos) {
        if (info.color == SCHEDULE_COLOR_DISABLE) {
            // The null entry marks slots of this value as locked: StoreSelection leaves them alone
            // and hovering one shows no mask.
            m_maskMap.insert(info.value, nullptr);
            continue;
        }
        // A plain QWidget ignores mouse presses and releases, so those made over a visible mask
        // still reach the picker.
        auto *mask = new QWidget(this);
        mask->setStyleSheet(BorvSchedulePickerFile::g_ColorMaskNameMap.value(
            info.color, BorvSchedulePickerFile::g_ColorMaskNameMap.value(SCHEDULE_COLOR_NONE)));
        mask->installEventFilter(this);
        mask->hide();
        m_maskMap.insert(info.value, mask);
    }
}

void BorvSchedulePicker::InitSchedule()
{
    ResetSchedule(m_schedule, 1);
    ResetSchedule(m_savedSchedule, 1);
}

// Values stop at 9 because the text form has one digit per slot; a 10 would be written as two
// characters and shift every slot after it.
bool BorvSchedulePicker::IsValidSchedule(const QList<QList<int>> &schedule)
{
    if (schedule.size() != ScheduleDefs::kDays) {
        return false;
    }
    for (const QList<int> &day : schedule) {
        if (day.size() != ScheduleDefs::kSlots) {
            return false;
        }
        for (int value : day) {
            if (value < 0 || value > 9) {
                return false;
            }
        }
    }
    return true;
}

bool BorvSchedulePicker::ImportSchedule(const QString &text)
{
    const QList<QList<int>> schedule = ConvertStrictToList(text);
    if (schedule.isEmpty()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR,
                 "schedule text of %d characters is not %d digits; kept the current one", int(text.size()),
                 ScheduleDefs::kTextLength);
        return false;
    }
    return ImportSchedule(schedule);
}

bool BorvSchedulePicker::ImportSchedule(const QList<QList<int>> &schedule)
{
    if (!IsValidSchedule(schedule)) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR,
                 "schedule is not 7 days of 48 values in 0-9; kept the current one");
        return false;
    }
    // The saved copy is set first because Reset copies it into m_schedule. After an import the two
    // are equal and IsDirty returns false.
    m_savedSchedule = schedule;
    Reset();
    return true;
}

// Writes the days one after another, so day 2, slot 5 is at position 2 * 48 + 5 = 101, the same
// place ConvertGeneralToList reads it from.
QString BorvSchedulePicker::ExportSchedule() const
{
    QString text;
    text.reserve(ScheduleDefs::kTextLength);
    for (const QList<int> &day : m_schedule) {
        for (int value : day) {
            text.append(QString::number(value));
        }
    }
    return text;
}

const QList<QList<int>> &BorvSchedulePicker::Export() const
{
    return m_schedule;
}

// Lenient conversion that gives 7 lists of 48 values for any text. Missing characters and
// non-digits become 0 and characters past 336 are ignored, so "12x" gives 1, 2 and then zeros.
QList<QList<int>> BorvSchedulePicker::ConvertGeneralToList(const QString &text)
{
    QList<QList<int>> schedule;
    for (int day = 0; day < ScheduleDefs::kDays; ++day) {
        QList<int> values;
        values.reserve(ScheduleDefs::kSlots);
        for (int slot = 0; slot < ScheduleDefs::kSlots; ++slot) {
            const int pos = day * ScheduleDefs::kSlots + slot;
            const QChar ch = pos < text.size() ? text.at(pos) : QChar();
            values.append(ch >= QLatin1Char('0') && ch <= QLatin1Char('9') ? ch.unicode() - '0' : 0);
        }
        schedule.append(values);
    }
    return schedule;
}

// Returns an empty list on failure, which ImportSchedule tests for. The check is for 0 to 9 by
// code and not with QChar::isDigit, which also accepts digits of other scripts.
QList<QList<int>> BorvSchedulePicker::ConvertStrictToList(const QString &text)
{
    if (text.size() != ScheduleDefs::kTextLength) {
        return {};
    }
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            return {};
        }
    }
    return ConvertGeneralToList(text);
}

void BorvSchedulePicker::ResetSchedule(QList<QList<int>> &schedule, const int &value)
{
    schedule.clear();
    for (int day = 0; day < ScheduleDefs::kDays; ++day) {
        QList<int> values;
        values.reserve(ScheduleDefs::kSlots);
        for (int slot = 0; slot < ScheduleDefs::kSlots; ++slot) {
            values.append(value);
        }
        schedule.append(values);
    }
}

void BorvSchedulePicker::SlotSelectorChange(int Picker)
{
    if (Picker < 0 || Picker > 9 || !m_maskMap.contains(Picker)) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "schedule type %d is not one of this picker's types", Picker);
        return;
    }
    // From here on the hover code moves and hides only the new type's mask, so the old one has to
    // be hidden now or it would stay on screen.
    if (QWidget *old = MaskWidget(m_currentType)) {
        old->hide();
    }
    m_currentType = Picker;
}

void BorvSchedulePicker::Reset()
{
    m_schedule = m_savedSchedule;
    update();
}

// Restores the same copy as Reset but requests no repaint.
void BorvSchedulePicker::Revert()
{
    m_schedule = m_savedSchedule;
}

// Compares contents, so a slot that was changed and then changed back does not count as a change.
bool BorvSchedulePicker::IsDirty()
{
    return m_schedule != m_savedSchedule;
}

bool BorvSchedulePicker::IsDefault()
{
    return false;
}

void BorvSchedulePicker::CommitChange()
{
    m_savedSchedule = m_schedule;
}

// One header column plus 48 slots, each with its grid line. With a header of 60, a column of 14
// and a line of 1 this is 60 + 48 * 15 = 780.
int BorvSchedulePicker::ComputeWidth() const
{
    return BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_HEADER_COLUMN_WIDTH) +
           ScheduleDefs::kSlots *
               (BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_COLUMN_WIDTH) +
                BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_GRID_LINE_WIDTH));
}

int BorvSchedulePicker::ComputeHeight() const
{
    const int row = BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_ROW_HEIGHT);
    return row + ScheduleDefs::kDays *
                     (row + BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_GRID_LINE_WIDTH));
}

QSize BorvSchedulePicker::sizeHint() const
{
    return QSize(ComputeWidth(), ComputeHeight());
}

QSize BorvSchedulePicker::minimumSizeHint() const
{
    return sizeHint();
}

// Gives -1 over the day names and otherwise 0 to 47. A drag can report positions outside the
// widget, so the right side is clamped: with a header of 60 and a step of 15, x = 100 gives 40 /
// 15 = 2, while x = 900 gives 56 and is cut to 47.
int BorvSchedulePicker::GetColIndexFromPos(QPoint pos) const
{
    const int x =
        pos.x() - BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_HEADER_COLUMN_WIDTH);
    if (x < 0) {
        return -1;
    }
    const int step = BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_COLUMN_WIDTH) +
                     BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_GRID_LINE_WIDTH);
    return qMin(x / step, ScheduleDefs::kSlots - 1);
}

// Works like GetColIndexFromPos for rows: -1 over the hour labels, and positions below the grid
// count as day 6. The label row is as high as a slot row.
int BorvSchedulePicker::GetRowIndexFromPos(QPoint pos) const
{
    const int y = pos.y() - BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_ROW_HEIGHT);
    if (y < 0) {
        return -1;
    }
    const int step = BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_ROW_HEIGHT) +
                     BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_GRID_LINE_WIDTH);
    return qMin(y / step, ScheduleDefs::kDays - 1);
}

QRect BorvSchedulePicker::GetRectFromPos(QPoint pos) const
{
    const int col = GetColIndexFromPos(pos);
    const int row = GetRowIndexFromPos(pos);
    if (row < 0 && col < 0) {
        return m_delegate->GetCornerHeaderRect();
    }
    if (row < 0) {
        // An hour label spans two half-hour columns, so columns 14 and 15 both give the label of
        // hour 7.
        return m_delegate->GetHHeaderRect(col / 2);
    }
    if (col < 0) {
        return m_delegate->GetVHeaderRect(row);
    }
    return m_delegate->Index2Rect(QPoint(col, row));
}

bool BorvSchedulePicker::IsRectInCornerHeader(const QRect &rect) const
{
    const int headerW = BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_HEADER_COLUMN_WIDTH);
    const int headerH = BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_ROW_HEIGHT);
    // QRect::contains needs the whole rectangle inside and is false for a null one. The three
    // header areas do not overlap, so a rectangle matches one of these tests at most.
    return QRect(0, 0, headerW, headerH).contains(rect);
}

bool BorvSchedulePicker::IsRectInHHeader(const QRect &rect) const
{
    const int headerW = BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_HEADER_COLUMN_WIDTH);
    const int headerH = BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_ROW_HEIGHT);
    return QRect(headerW, 0, ComputeWidth() - headerW, headerH).contains(rect);
}

bool BorvSchedulePicker::IsRectInVHeader(const QRect &rect) const
{
    const int headerW = BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_HEADER_COLUMN_WIDTH);
    const int headerH = BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_ROW_HEIGHT);
    return QRect(0, headerH, headerW, ComputeHeight() - headerH).contains(rect);
}

bool BorvSchedulePicker::IsRectInHeader(const QRect &rect) const
{
    return IsRectInCornerHeader(rect) || IsRectInHHeader(rect) || IsRectInVHeader(rect);
}

// Smallest rectangle around both, whatever their order, so a drag up or to the left works like one
// down or to the right. StoreSelection relies on this, as its loops run from the top left to the
// bottom right.
QRect BorvSchedulePicker::GetSelectRect(const QRect &a, const QRect &b)
{
    return QRect(QPoint(qMin(a.left(), b.left()), qMin(a.top(), b.top())),
                 QPoint(qMax(a.right(), b.right()), qMax(a.bottom(), b.bottom())));
}

bool BorvSchedulePicker::IsHoverOneDisabledSlot(const QRect &rect) const
{
    const int col1 = GetColIndexFromPos(rect.topLeft());
    const int row1 = GetRowIndexFromPos(rect.topLeft());
    // bottomRight() of a QRect is the last pixel inside it, so a rectangle covering one cell gives
    // the same indexes for both corners.
    const int col2 = GetColIndexFromPos(rect.bottomRight());
    const int row2 = GetRowIndexFromPos(rect.bottomRight());
    if (col1 < 0 || row1 < 0 || col2 < 0 || row2 < 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "%s", BorvSchedulePickerFile::kInvalidCorner);
        return false;
    }
    if (col1 != col2 || row1 != row2) {
        return false;
    }
    return MaskWidget(m_schedule.at(row1).at(col1)) == nullptr;
}

// Turns m_selectRect back into slot indexes and writes the current type. Header selections have
// already been widened to cells by UpdateHover; a rectangle that starts in a header is logged and
// stores nothing.
void BorvSchedulePicker::StoreSelection()
{
    const int col1 = GetColIndexFromPos(m_selectRect.topLeft());
    const int row1 = GetRowIndexFromPos(m_selectRect.topLeft());
    const int col2 = GetColIndexFromPos(m_selectRect.bottomRight());
    const int row2 = GetRowIndexFromPos(m_selectRect.bottomRight());
    if (col1 < 0 || row1 < 0 || col2 < 0 || row2 < 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "%s", BorvSchedulePickerFile::kInvalidCorner);
        return;
    }
    for (int row = row1; row <= row2; ++row) {
        for (int col = col1; col <= col2; ++col) {
            // The check is made slot by slot, so selecting a whole day changes the slots around a
            // locked one and keeps the locked one.
            if (MaskWidget(m_schedule.at(row).at(col))) {
                m_schedule[row][col] = m_currentType;
            }
        }
    }
    update(m_selectRect);
}

void BorvSchedulePicker::UpdateHover(QMouseEvent *event)
{
    const QRect hover = GetRectFromPos(event->pos());
    // Moves within one cell change nothing and end here. A release has to go on even over the same
    // cell, because the selection must shrink from the dragged range to what is under the pointer.
    if (hover == m_hoverRect && event->type() != QEvent::MouseButtonRelease) {
        return;
    }
    const QRect corner = m_delegate->GetCornerHeaderRect();
    // The corner has its own hover image, so it is repainted when the pointer enters or leaves it.
    // This needs the previous m_hoverRect and so comes before the assignment.
    if (m_hoverRect == corner || hover == corner) {
        update(corner);
    }
    m_hoverRect = hover;

    const QRect firstCell = m_delegate->Index2Rect(QPoint(0, 0));
    const QRect lastCell = m_delegate->Index2Rect(QPoint(ScheduleDefs::kSlots - 1, ScheduleDefs::kDays - 1));
    // Without a drag, or with one that began in a header, the selection depends only on what is
    // under the pointer: everything, one hour on all days, one whole day or a single cell.
    if (!m_pressed || IsRectInHeader(m_pressRect)) {
        if (IsRectInCornerHeader(hover)) {
            m_selectRect = GetSelectRect(firstCell, lastCell);
        } else if (IsRectInHHeader(hover)) {
            // Rounds down to the even column that starts the hour: 14 and 15 both give 14, and
            // columns 14 and 15 are selected.
            const int first = GetColIndexFromPos(hover.topLeft()) / 2 * 2;
            m_selectRect = GetSelectRect(m_delegate->Index2Rect(QPoint(first, 0)),
                                         m_delegate->Index2Rect(QPoint(first + 1, ScheduleDefs::kDays - 1)));
        } else if (IsRectInVHeader(hover)) {
            const int row = GetRowIndexFromPos(hover.topLeft());
            m_selectRect = GetSelectRect(m_delegate->Index2Rect(QPoint(0, row)),
                                         m_delegate->Index2Rect(QPoint(ScheduleDefs::kSlots - 1, row)));
        } else {
            m_selectRect = hover;
        }
    } else {
        // A drag that began on a cell stays inside the grid, so a header under the pointer stands
        // for the nearest cell. Pressing at column 10, row 3 and dragging onto the name of day 5
        // selects columns 0 to 10 of rows 3 to 5.
        QRect cell = hover;
        if (IsRectInCornerHeader(hover)) {
            cell = firstCell;
        } else if (IsRectInHHeader(hover)) {
            cell = m_delegate->Index2Rect(QPoint(GetColIndexFromPos(event->pos()), 0));
        } else if (IsRectInVHeader(hover)) {
            cell = m_delegate->Index2Rect(QPoint(0, GetRowIndexFromPos(hover.topLeft())));
        }
        m_selectRect = GetSelectRect(m_pressRect, cell);
    }

    QWidget *mask = MaskWidget(m_currentType);
    if (!mask) {
        return;
    }
    // Only a plain hover hides the mask over a locked slot. During a drag it stays, to show the
    // full range even where locked slots will be kept.
    if (!m_pressed && IsHoverOneDisabledSlot(m_selectRect)) {
        mask->hide();
        return;
    }
    mask->move(m_selectRect.topLeft());
    mask->setFixedSize(m_selectRect.size());
    mask->show();
    mask->raise();
}

void BorvSchedulePicker::mouseMoveEvent(QMouseEvent *event)
{
    UpdateHover(event);
}

// m_selectRect is left as the last hover set it, so a click without movement stores the hovered
// cell or the range of the hovered header.
void BorvSchedulePicker::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_pressRect = GetRectFromPos(event->pos());
}

void BorvSchedulePicker::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    // The selection is stored before UpdateHover, which recomputes m_selectRect and would reduce a
    // drag to the last cell. m_pressed is already false by then, so that call acts as a plain
    // hover.
    StoreSelection();
    if (rect().contains(event->pos())) {
        UpdateHover(event);
    } else if (QWidget *mask = MaskWidget(m_currentType)) {
        mask->hide();
    }
}

void BorvSchedulePicker::leaveEvent(QEvent *event)
{
    // Cleared so that coming back to the same cell is seen as a change in UpdateHover and the mask
    // is shown again.
    m_hoverRect = QRect();
    if (QWidget *mask = MaskWidget(m_currentType)) {
        mask->hide();
    }
    update(m_delegate->GetCornerHeaderRect());
    QWidget::leaveEvent(event);
}

// Hides a mask when the pointer enters it, unless it has the size of one cell. Moving from an hour
// label down onto its two-column mask removes that mask, and the next move selects the cell below
// the pointer. The event itself is passed on.
bool BorvSchedulePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        auto *mask = qobject_cast<QWidget *>(watched);
        const QSize cell(BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_COLUMN_WIDTH),
                         BorvSchedulePickerFile::PickerInt(SKIN_CAMERA::SCHEDULE_PICKER_ROW_HEIGHT));
        if (mask && m_maskMap.values().contains(mask) && mask->size() != cell) {
            mask->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BorvSchedulePicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The cursor position is global, while the delegate expects the hover point in the picker's
    // own coordinates.
    m_delegate->DrawSchedule(&painter, m_schedule, mapFromGlobal(QCursor::pos()));
}
