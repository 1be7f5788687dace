/*
 * Draws the closed and the open parts of a module row from the row's roles, reading sizes and
 * colours from the skin while it paints. sizeHint and DrawExpList both start from SkinHeights, so
 * the height given to a row and the places of its parts come from the same numbers. An open row is
 * painted downwards: DrawExpList moves an offset past the closed card, passes it to DrawExpBasic
 * for the model line, then moves it on for DrawExpIOTable. IOModuleRules picks the words; here
 * they get a colour, a font and a rectangle. Only the pixmaps in Icon are kept between paints.
 */
#include "apps/iomodule/IOModuleListDelegate.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "apps/iomodule/IOModuleDefs.h"
#include "core/JsonQtModel.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvListTitleDelegateHelper.h"

namespace IOModuleListDelegateFile {

int ListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

int ModuleInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::IOMODULE, key);
}

QColor General(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

QColor ListColour(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::BORV_LIST, key);
}

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

// A skin image, loaded once per path.
QPixmap Icon(int key)
{
    // Keyed by the image's path, not by the skin key, so a skin that gives another path for the
    // same key gets its own image instead of the one loaded before.
    static QHash<QString, QPixmap> cache;
    const QString path = GetSkinInstance()->GetPath(SKIN_MODULE::IOMODULE, key);
    const auto found = cache.constFind(path);
    if (found != cache.constEnd()) {
        return found.value();
    }
    const QPixmap pixmap = LoadSkinPixmap(path);
    // An image that failed to load is not cached, so the next paint tries again; the null pixmap
    // is still returned, and DrawIcon has to test for it.
    if (!pixmap.isNull()) {
        cache.insert(path, pixmap);
    }
    return pixmap;
}

// The area's left edge and width: after the three left margins, before the right one.
struct Area
{
    int left = 0;
    int width = 0;
};

// Finds the part of a row that the open list may use, in line with the text beside the icon. With
// a row from 0 that is 600 wide, a padding of 10 and an icon of 40, left is 10 + 40 + 10 = 60 and
// width is 600 - 60 - 10 = 530. The width stops at 0 for a row narrower than its margins, so no
// negative rectangle reaches the painter.
Area AreaOf(const QRect &row)
{
    const int iconLeft = ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT);
    const int icon = ListInt(SKIN_BORV_LIST::ICON_WIDTH);
    Area area;
    area.left = row.left() + iconLeft + icon + iconLeft;
    area.width = qMax(0, row.width() - (iconLeft + icon + iconLeft) - iconLeft);
    return area;
}

}  // namespace IOModuleListDelegateFile

IOModuleListDelegate::IOModuleListDelegate(QObject *parent) : BorvListDelegate(parent, 0)
{
    SetIconBorderVisible(false);
}

// Gathers the heights that both the size and the painting of a row depend on. The model line and a
// table row read the same skin value, so changing it moves both; a new part of the open row needs
// a height here and a place in DrawExpList as well as in ExpandedHeight.
IOModuleRules::Heights IOModuleListDelegate::SkinHeights()
{
    using namespace IOModuleListDelegateFile;
    IOModuleRules::Heights heights;
    heights.row = ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
    heights.gap = ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    heights.modelLine = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    heights.titleGap = ModuleInt(SKIN_IOMODULE::EXPLIST_IO_PORT_TOP_PADDING);
    heights.title = ListInt(SKIN_BORV_LIST::EXPLIST_TITLE_LINE_HEIGHT);
    heights.tableRow = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    heights.gridLine = ModuleInt(SKIN_IOMODULE::EXPLIST_LINE_WIDTH);
    heights.bottom = ListInt(SKIN_BORV_LIST::EXPLIST_BOTTOM_PADDING);
    return heights;
}

IOModuleRules::TitleParts IOModuleListDelegate::TitlePartsOf(const QModelIndex &index)
{
    return IOModuleRules::GetTitleParts(index.data(IOMOD_ROLE_STATUS).toInt(), index.data(IOMOD_ROLE_NAME).toString());
}

QColor IOModuleListDelegate::ColourOf(IOModuleRules::TEXT_KIND kind)
{
    using IOModuleListDelegateFile::General;
    switch (kind) {
    case IOModuleRules::TEXT_ERROR:
        return General(SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
    case IOModuleRules::TEXT_MUTED:
        return General(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR);
    // A kind without a case of its own takes the normal text colour, so the function returns a
    // valid choice for whatever value it gets.
    case IOModuleRules::TEXT_NORMAL:
    default:
        return General(SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    }
}

QList<IOModuleRules::PortRow> IOModuleListDelegate::TableContentOf(const QModelIndex &index)
{
    return IOModuleRules::GetTableContent(VTRYJson::FromQVariant(index.data(IOMOD_ROLE_IO_LIST)));
}

// Builds the cell as rich text, with the two colours passed as names such as "#rrggbb" because
// they are written into markup. DrawExpIOTable therefore has to draw this column with
// DrawRichTexts; DrawTexts is used for the plain columns.
QString IOModuleListDelegate::StatusCellOf(bool active)
{
    using IOModuleListDelegateFile::General;
    return IOModuleRules::GetStatusRichText(active, General(SKIN_GENERAL::STATUS_TEXT_GREEN_COLOR).name(),
                                            General(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR).name());
}

// An open row's height is worked out from IOMOD_ROLE_PORT_COUNT, while DrawExpIOTable draws one
// line for each entry of IOMOD_ROLE_IO_LIST. The two roles have to agree, or the table ends above
// or below the room the row was given. The width is left to Qt's own hint.
QSize IOModuleListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const IOModuleRules::Heights heights = SkinHeights();
    const int height = IsShowExpList(index)
                           ? IOModuleRules::ExpandedHeight(heights, index.data(IOMOD_ROLE_PORT_COUNT).toInt())
                           : heights.row;
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
}

bool IOModuleListDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

bool IOModuleListDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(IOMOD_ROLE_EXPANDED).toBool();
}

bool IOModuleListDelegate::IsShowLoadingIcon(const QModelIndex &index) const
{
    const int status = index.data(IOMOD_ROLE_STATUS).toInt();
    return status == IOMOD_STATUS_ACTIVATING || status == IOMOD_STATUS_STOPPING;
}

void IOModuleListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // A row that is activating or stopping shows the loading animation in the icon's place, so the
    // still icon must not be painted over it.
    if (IsShowLoadingIcon(index)) {
        return;
    }
    const int status = index.data(IOMOD_ROLE_STATUS).toInt();
    // Any status other than normal and disabled that gets this far takes the error image, so a
    // status added later shows as an error until it has a branch here.
    const int key = status == IOMOD_STATUS_NORMAL     ? SKIN_IOMODULE::ICON_IOMODULE_THUMB_NORMAL
                    : status == IOMOD_STATUS_DISABLED ? SKIN_IOMODULE::ICON_IOMODULE_THUMB_DISABLED
                                                      : SKIN_IOMODULE::ICON_IOMODULE_THUMB_ERROR;
    const QPixmap icon = IOModuleListDelegateFile::Icon(key);
    if (icon.isNull() || rect.isEmpty()) {
        return;
    }
    // The pixmap's size is in device pixels, so it is divided by its ratio before it is fitted: an
    // 80x80 image at ratio 2 counts as 40x40 and fits a 32x48 rect as 32x32. Scaling keeps the
    // proportions and can also enlarge a small image.
    const qreal ratio = icon.devicePixelRatio() > 0 ? icon.devicePixelRatio() : 1.0;
    const QSize size = (QSizeF(icon.size()) / ratio).toSize().scaled(rect.size(), Qt::KeepAspectRatio);
    // QRect::center() rounds down, hence the "- 1" in the halves below. For a rect from 0 that is
    // 32 wide the centre is 15, and a 32 wide icon starts at 15 - 31 / 2 = 0; with a plain half it
    // would start at -1.
    const QPoint centre = rect.center();
    painter->drawPixmap(
        QRect(centre.x() - (size.width() - 1) / 2, centre.y() - (size.height() - 1) / 2, size.width(), size.height()),
        icon);
}

// The status is added only where the rules want it shown, so a row without one leaves the whole
// line to the name. PaintTitle reports through cut whether it had to shorten the title, and that
// answer goes to the tool tip together with the full name.
void IOModuleListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const IOModuleRules::TitleParts parts = TitlePartsOf(index);
    BorvListTitleDelegateHelper::TitleParts painted;
    painted.insert(BorvListTitleDelegateHelper::TITLE_MAIN, qMakePair(parts.name, ColourOf(parts.nameKind)));
    if (parts.statusShown) {
        painted.insert(BorvListTitleDelegateHelper::TITLE_STATUS, qMakePair(parts.status, ColourOf(parts.statusKind)));
    }
    bool cut = false;
    BorvListTitleDelegateHelper::PaintTitle(painter, rect, painted, false, &cut);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, parts.name, cut ? QString() : parts.name, cut);
}

void IOModuleListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, IOModuleListDelegateFile::FontSize());
    painter->setPen(ColourOf(IOModuleRules::TEXT_NORMAL));
    DrawText(painter, rect,
             IOModuleRules::GetDescText(index.data(IOMOD_ROLE_HOSTNAME).toString(), index.data(IOMOD_ROLE_PORT).toInt()));
}

void IOModuleListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, IOModuleListDelegateFile::FontSize());
    painter->setPen(ColourOf(IOModuleRules::TEXT_NORMAL));
    DrawText(painter, rect, IOModuleRules::GetTitleRightText(index.data(IOMOD_ROLE_PORT_COUNT).toInt()),
             Qt::AlignRight);
}

void IOModuleListDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, IOModuleListDelegateFile::FontSize());
    painter->setPen(ColourOf(IOModuleRules::TEXT_NORMAL));
    DrawText(painter, rect,
             IOModuleRules::GetDescRightText(IOModuleRules::ServerName(index.data(IOMOD_ROLE_OWNER_CRV_ID).toInt())),
             Qt::AlignRight);
}

// The offsets repeat the order of the parts in Heights: the closed card and a gap, the model line,
// a gap, then the table's title. With row 60, gap 8, modelLine 24 and titleGap 12, the model line
// starts 68 below the row's top and the table's title 104 below it.
void IOModuleListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const IOModuleRules::Heights heights = SkinHeights();
    int top = rect.top() + heights.row + heights.gap;
    DrawExpBasic(painter, rect, top, index);
    top += heights.modelLine + heights.titleGap;
    DrawExpIOTable(painter, rect, top, index);
}

void IOModuleListDelegate::DrawExpBasic(QPainter *painter, const QRect &row, int top, const QModelIndex &index) const
{
    using namespace IOModuleListDelegateFile;
    PainterSaver saver(painter);
    const Area area = AreaOf(row);
    // Both parts of the open row split the area into thirds, which lines the model's value up with
    // the table's second column. The division drops the remainder: a width of 530 gives columns of
    // 176 and leaves 2 pixels at the right.
    const int column = area.width / 3;
    const int height = SkinHeights().modelLine;
    painter->setPen(ColourOf(IOModuleRules::TEXT_NORMAL));
    SetPainterFont(painter, QFont::Bold, FontSize());
    DrawText(painter, QRect(area.left, top, column, height), StrTable::LoadStr(StrTable::vtry_common_model));
    SetPainterFont(painter, QFont::Normal, FontSize());
    DrawText(painter, QRect(area.left + column, top, column, height), index.data(IOMOD_ROLE_MODEL).toString());
}

void IOModuleListDelegate::DrawExpIOTable(QPainter *painter, const QRect &row, int top, const QModelIndex &index) const
{
    using namespace IOModuleListDelegateFile;
    PainterSaver saver(painter);
    const IOModuleRules::Heights heights = SkinHeights();
    const Area area = AreaOf(row);
    const int column = area.width / 3;
    const QList<IOModuleRules::PortRow> ports = TableContentOf(index);
    const int n = ports.size();
    painter->setPen(ColourOf(IOModuleRules::TEXT_NORMAL));
    SetPainterFont(painter, QFont::Bold, FontSize());
    DrawText(painter, QRect(area.left, top, column, heights.title), StrTable::LoadStr(StrTable::camera_io_port));

    const int tableTop = top + heights.title;
    const int line = heights.gridLine;
    // A pitch is one text line plus the grid line above it. With tableRow 24, gridLine 1 and two
    // ports the pitch is 25: the header's fill covers 1 to 24, the ports' fill starts at 25 and is
    // 50 high, and horizontal lines lie at 0, 25, 50 and 75.
    const int pitch = heights.tableRow + line;
    painter->fillRect(QRect(area.left, tableTop + line, area.width, heights.tableRow),
                      ListColour(SKIN_BORV_LIST::EXPLIST_TABLE_TITLE_BG_COLOR));
    if (n > 0) {
        painter->fillRect(QRect(area.left, tableTop + pitch, area.width, n * pitch),
                          ListColour(SKIN_BORV_LIST::EXPLIST_TABLE_BG_COLOR));
    }
    // The grid is drawn after the fills, which would otherwise cover it, and before the texts,
    // which need the pen set back to the text colour.
    QPen pen(ListColour(SKIN_BORV_LIST::EXPLIST_TABLE_LINE_COLOR));
    pen.setWidth(line);
    painter->setPen(pen);
    // A table of n ports has n + 1 rows with its header and so n + 2 lines. Without ports the
    // header alone is drawn, between two lines.
    for (int i = 0; i <= n + 1; ++i) {
        const int y = tableTop + i * pitch;
        painter->drawLine(area.left, y, area.left + area.width, y);
    }
    // The column lines run through the header row only; the port rows below have none.
    for (int x : {area.left + column, area.left + 2 * column}) {
        painter->drawLine(x, tableTop, x, tableTop + pitch);
    }

    painter->setPen(ColourOf(IOModuleRules::TEXT_NORMAL));
    SetPainterFont(painter, QFont::Normal, FontSize());
    // Each column is one list whose first entry is its heading, so the header and the ports share
    // one spacing. The three lists must stay equally long, or a port's type and status slip beside
    // another port's name.
    QStringList names{StrTable::LoadStr(StrTable::vtry_common_common_name)};
    QStringList types{StrTable::LoadStr(StrTable::vtry_common_common_type)};
    QStringList states{StrTable::LoadStr(StrTable::vtry_common_status)};
    for (const IOModuleRules::PortRow &port : ports) {
        names.append(port.name);
        types.append(port.type);
        states.append(StatusCellOf(port.active));
    }
    const int textTop = tableTop + line;
    // One line per table row, a grid line apart.
    const int textHeight = heights.tableRow;
    DrawTexts(painter, QRect(area.left, textTop, column, textHeight), names, line, Qt::AlignCenter);
    DrawTexts(painter, QRect(area.left + column, textTop, column, textHeight), types, line, Qt::AlignCenter);
    // The status cell is the only rich text: its words are the string table's, never the server's.
    DrawRichTexts(painter, QRect(area.left + 2 * column, textTop, column, textHeight), states, line, Qt::AlignCenter);
}
