/*
 * Paints the weekly grid with its headers and converts between cells and pixels. Construction does
 * the preparation: it resolves the skin paths, maps each cell value to an image and computes where
 * every column and row starts. All rectangles are then derived from those two position lists, so
 * painting and the size reported by GetTotalSize() agree. Both DrawSchedule() forms draw the
 * headers first and the cells after them, one from a digit string and the other from nested lists.
 */
#include "widget/schedule/BorvScheduleDelegate.h"

#include <QFontMetrics>
#include <QPainter>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace BorvScheduleDelegateFile {
// Shared by all delegates and filled by the first one constructed.
QMap<SCHEDULE_COLOR, QString> g_ColorMaskPathMap;

// Must run before ImageOf(), which looks paths up here. Later calls return at once, so the paths
// are those of the skin at the first call.
void InitColorMaskPathMap()
{
    if (!g_ColorMaskPathMap.isEmpty()) {
        return;
    }
    const Skin *skin = GetSkinInstance();
    const int module = SKIN_MODULE::BORV_SCHEDULE_DELEGATE;
    g_ColorMaskPathMap.insert(SCHEDULE_COLOR_NONE,
                              skin->GetPath(module, SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_SELECT_NONE_PATH));
    g_ColorMaskPathMap.insert(
        SCHEDULE_COLOR_GRAY,
        skin->GetPath(module, SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_SELECT_CONTINUOUS_PATH));
    g_ColorMaskPathMap.insert(
        SCHEDULE_COLOR_GREEN,
        skin->GetPath(module, SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_SELECT_MOTION_PATH));
    g_ColorMaskPathMap.insert(
        SCHEDULE_COLOR_ORANGE,
        skin->GetPath(module, SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_SELECT_DIGITAL_INPUT_PATH));
    g_ColorMaskPathMap.insert(
        SCHEDULE_COLOR_BLUE,
        skin->GetPath(module, SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_SELECT_CUSTOMIZE_PATH));
    g_ColorMaskPathMap.insert(SCHEDULE_COLOR_DISABLE,
                              skin->GetPath(module, SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_DISABLE_PATH));
}

int DelegateInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_SCHEDULE_DELEGATE, key);
}

QColor DelegateColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::BORV_SCHEDULE_DELEGATE, key);
}

// A colour without a path gets the disabled image.
QPixmap ImageOf(SCHEDULE_COLOR color)
{
    return QPixmap(g_ColorMaskPathMap.value(color, g_ColorMaskPathMap.value(SCHEDULE_COLOR_DISABLE)));
}
}  // namespace BorvScheduleDelegateFile

BorvScheduleDelegate::BorvScheduleDelegate(const QList<SCHEDULE_COLOR> &colors)
{
    BorvScheduleDelegateFile::InitColorMaskPathMap();
    InitSelectColorMap(colors);
    InitHLinePosList();
    InitVLinePosList();
}

BorvScheduleDelegate::BorvScheduleDelegate(const QList<ScheduleInfo> &infos)
{
    BorvScheduleDelegateFile::InitColorMaskPathMap();
    InitSelectColorMap(infos);
    InitHLinePosList();
    InitVLinePosList();
}

BorvScheduleDelegate::~BorvScheduleDelegate() = default;

// The list index serves as the cell value: with the edge list, cells of value 1 get the blue
// image.
void BorvScheduleDelegate::InitSelectColorMap(const QList<SCHEDULE_COLOR> &colors)
{
    m_slotImageMap.clear();
    for (int i = 0; i < colors.size(); ++i) {
        m_slotImageMap.insert(i, BorvScheduleDelegateFile::ImageOf(colors.at(i)));
    }
    LoadCommonImages();
}

// Values come from the records and need not be consecutive. If two records share a value, the
// later one's image wins.
void BorvScheduleDelegate::InitSelectColorMap(const QList<ScheduleInfo> &infos)
{
    m_slotImageMap.clear();
    for (const ScheduleInfo &info : infos) {
        m_slotImageMap.insert(info.value, BorvScheduleDelegateFile::ImageOf(info.color));
    }
    LoadCommonImages();
}

void BorvScheduleDelegate::LoadCommonImages()
{
    const Skin *skin = GetSkinInstance();
    const int module = SKIN_MODULE::BORV_SCHEDULE_DELEGATE;
    m_selectAllImage =
        QPixmap(skin->GetPath(module, SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_SELECT_ALL_NORMAL_PATH));
    m_selectAllHoverImage =
        QPixmap(skin->GetPath(module, SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_SELECT_ALL_HOVER_PATH));
    // Loaded once here: the list form falls back to it for every cell of an unknown value.
    m_disableImage = QPixmap(BorvScheduleDelegateFile::g_ColorMaskPathMap.value(SCHEDULE_COLOR_DISABLE));
}

// Entry 0 is the header column and entry c + 1 the left edge of slot c, 49 entries in all. With a
// header of 40, columns of 10 and lines of 1 the list runs 0, 41, 52 and so on up to 558 for slot
// 47.
void BorvScheduleDelegate::InitVLinePosList()
{
    const int line =
        BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_GRID_LINE_WIDTH);
    const int col = BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_COL_WIDTH);
    m_vLinePosList.clear();
    int pos = 0;
    m_vLinePosList.append(pos);
    pos +=
        BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_HEADER_COL_WIDTH) + line;
    m_vLinePosList.append(pos);
    // Starts at 1 because slot 0, right after the wider header column, is already in the list.
    for (int i = 1; i < ScheduleDefs::kSlots; ++i) {
        pos += col + line;
        m_vLinePosList.append(pos);
    }
}

// Entry 0 is the header row and entry d + 1 the top of day d, eight entries in all. Rows of 20
// with lines of 1 give 0, 21, 42 up to 147.
void BorvScheduleDelegate::InitHLinePosList()
{
    const int step =
        BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_ROW_HEIGHT) +
        BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_GRID_LINE_WIDTH);
    m_hLinePosList.clear();
    int pos = 0;
    m_hLinePosList.append(pos);
    for (int i = 0; i < ScheduleDefs::kDays; ++i) {
        pos += step;
        m_hLinePosList.append(pos);
    }
}

void BorvScheduleDelegate::DrawSchedule(QPainter *painter, const QPoint &origin, const QString &text) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal,
                   GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_SMALL));
    painter->translate(origin);
    // The point (-1, -1) lies outside the corner rectangle, so this form shows the normal corner
    // image.
    DrawHeaders(painter, QPoint(-1, -1));
    DrawSlots(painter, text);
}

// Draws at the painter's own origin, without a translation, so hover has to be in grid
// coordinates.
void BorvScheduleDelegate::DrawSchedule(QPainter *painter, const QList<QList<int>> &schedule,
                                        const QPoint &hover) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal,
                   GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_SMALL));
    DrawHeaders(painter, hover);
    DrawSlots(painter, schedule);
}

void BorvScheduleDelegate::DrawHeaders(QPainter *painter, QPoint hover) const
{
    DrawCornerHeader(painter, hover);
    DrawHHeaders(painter);
    DrawVHeaders(painter);
}

void BorvScheduleDelegate::DrawCornerHeader(QPainter *painter, QPoint hover) const
{
    const QRect rect = GetCornerHeaderRect();
    // The fill shows wherever the corner image is transparent.
    painter->fillRect(
        rect, BorvScheduleDelegateFile::DelegateColor(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_SLOT_BG_COLOR));
    painter->drawPixmap(rect, rect.contains(hover) ? m_selectAllHoverImage : m_selectAllImage);
}

// Takes only the family from the painter's current font; weight and pixel size are set here. The
// background is filled first because the text alone would leave the cell's old content visible.
void BorvScheduleDelegate::DrawHeaderLabel(QPainter *painter, const QRect &rect, const QString &label) const
{
    const QFontMetrics metrics = painter->fontMetrics();
    QFont bold(painter->font().family());
    bold.setWeight(QFont::Bold);
    bold.setPixelSize(
        BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_HEADER_FONT_SIZE));
    painter->fillRect(
        rect, BorvScheduleDelegateFile::DelegateColor(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_SLOT_BG_COLOR));
    PainterSaver saver(painter);
    painter->setPen(
        BorvScheduleDelegateFile::DelegateColor(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_SLOT_FG_COLOR));
    painter->setFont(bold);
    painter->drawText(rect, Qt::AlignCenter, metrics.elidedText(label, Qt::ElideRight, rect.width()));
}

void BorvScheduleDelegate::DrawHHeaders(QPainter *painter) const
{
    // One label per hour, each above two half-hour columns.
    for (int hour = 0; hour < 24; ++hour) {
        DrawHeaderLabel(painter, GetHHeaderRect(hour), QString::number(hour));
    }
}

void BorvScheduleDelegate::DrawVHeaders(QPainter *painter) const
{
    const QList<int> &ids = ScheduleDefs::WeekDayIds();
    for (int day = 0; day < ScheduleDefs::kDays; ++day) {
        DrawHeaderLabel(painter, GetVHeaderRect(day), StrTable::LoadStr(ids.at(day)));
    }
}

// Text of any length other than 336 draws no cells, though the headers are already painted by
// then. A digit without an image leaves its cell unpainted, whereas the list form paints the
// disabled image.
void BorvScheduleDelegate::DrawSlots(QPainter *painter, const QString &text) const
{
    if (text.size() != ScheduleDefs::kTextLength) {
        return;
    }
    for (int day = 0; day < ScheduleDefs::kDays; ++day) {
        for (int slot = 0; slot < ScheduleDefs::kSlots; ++slot) {
            // Days follow one another in the text: day 2, slot 5 is at 2 * 48 + 5 = 101. A
            // character that is not a digit counts as 0.
            const QChar ch = text.at(day * ScheduleDefs::kSlots + slot);
            const int value = ch.isDigit() ? ch.digitValue() : 0;
            const auto it = m_slotImageMap.constFind(value);
            if (it != m_slotImageMap.constEnd()) {
                painter->drawPixmap(Index2Rect(QPoint(slot, day)), it.value());
            }
        }
    }
}

// Short input is accepted: missing days or slots are left unpainted, and surplus ones are ignored.
void BorvScheduleDelegate::DrawSlots(QPainter *painter, const QList<QList<int>> &schedule) const
{
    for (int day = 0; day < ScheduleDefs::kDays && day < schedule.size(); ++day) {
        const QList<int> &values = schedule.at(day);
        for (int slot = 0; slot < ScheduleDefs::kSlots && slot < values.size(); ++slot) {
            const auto it = m_slotImageMap.constFind(values.at(slot));
            painter->drawPixmap(Index2Rect(QPoint(slot, day)),
                                it != m_slotImageMap.constEnd() ? it.value() : m_disableImage);
        }
    }
}

QRect BorvScheduleDelegate::GetCornerHeaderRect() const
{
    return QRect(
        m_vLinePosList.at(0), m_hLinePosList.at(0),
        BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_HEADER_COL_WIDTH),
        BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_ROW_HEIGHT));
}

// Hour h begins at slot 2h, which is entry 2h + 1, and the width includes the line between its two
// slots. With columns of 10, lines of 1 and a header of 40, hour 3 starts at 107 and is 21 wide,
// ending exactly where slot 7 ends.
QRect BorvScheduleDelegate::GetHHeaderRect(int hour) const
{
    hour = qBound(0, hour, 23);
    return QRect(
        m_vLinePosList.at(2 * hour + 1), m_hLinePosList.at(0),
        BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_GRID_LINE_WIDTH) +
            2 * BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_COL_WIDTH),
        BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_ROW_HEIGHT));
}

QRect BorvScheduleDelegate::GetVHeaderRect(int day) const
{
    day = qBound(0, day, ScheduleDefs::kDays - 1);
    // Uses day + 1 because entry 0 of the row list belongs to the hour header.
    return QRect(
        m_vLinePosList.at(0), m_hLinePosList.at(day + 1),
        BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_HEADER_COL_WIDTH),
        BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_ROW_HEIGHT));
}

// x is the slot and y the day. Values out of range are moved to the nearest cell, so (50, -1)
// gives slot 47 of day 0 and the lists are never read past their ends. The rectangle leaves out
// the grid line.
QRect BorvScheduleDelegate::Index2Rect(QPoint cell) const
{
    const int col = qBound(0, cell.x(), ScheduleDefs::kSlots - 1);
    const int row = qBound(0, cell.y(), ScheduleDefs::kDays - 1);
    return QRect(m_vLinePosList.at(col + 1), m_hLinePosList.at(row + 1),
                 BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_COL_WIDTH),
                 BorvScheduleDelegateFile::DelegateInt(SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_ROW_HEIGHT));
}

// QRect::right() and bottom() name the last pixel inside, hence the + 1. Slot 47 at 558 with width
// 10 and day 6 at 147 with height 20 give 568 by 167, with no line after the last column or row.
QSize BorvScheduleDelegate::GetTotalSize() const
{
    const QRect last = Index2Rect(QPoint(ScheduleDefs::kSlots - 1, ScheduleDefs::kDays - 1));
    return QSize(last.right() + 1, last.bottom() + 1);
}
