/*
 * Paints one alert per row as a card: a framed thumbnail with a time box, a play button and a
 * state icon over it, then two centred text lines and a grid line. Sizes and colours come from the
 * skin at each call, and the static rectangle helpers serve both painting and hit testing, so the
 * two agree. The hover index, highlight index and play button state are set from outside and read
 * by paint. Index changes ask for repaints through SigUpdate, while changes of the button state do
 * not.
 */
#include "apps/alert/AlertListDelegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "apps/alert/AlertThumbnailDelegate.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

namespace AlertListDelegateFile {

constexpr int kRoleDevType = 257;
constexpr int kRoleCamName = 269;
constexpr int kRoleLocked = 283;
constexpr int kRoleRecording = 284;
constexpr int kRolePlayable = 288;
constexpr int kRoleStartText = 289;
// One text with the event names separated by line breaks; paint joins them into a single line.
constexpr int kRoleEventTexts = 298;

int Live(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::LIVEVIEW, key);
}

QColor Colour(int module, int key)
{
    return GetSkinInstance()->GetColor(module, key);
}

// The row just below index in the same column; invalid at the end.
QModelIndex RowBelow(const QModelIndex &index)
{
    return index.isValid() ? index.sibling(index.row() + 1, index.column()) : QModelIndex();
}

// Row 0 has nothing above it, so the result is invalid there and callers have to test it.
QModelIndex RowAbove(const QModelIndex &index)
{
    return index.isValid() && index.row() > 0 ? index.sibling(index.row() - 1, index.column()) : QModelIndex();
}

}  // namespace AlertListDelegateFile

AlertListDelegate::AlertListDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
}

// The card is the row's rectangle in the same coordinates as the painter or the mouse position.
// The frame is drawn outside the returned rectangle, so it does not count as thumbnail in hit
// tests.
QRect AlertListDelegate::GetThumbnailRect(const QRect &card)
{
    using namespace AlertListDelegateFile;
    return QRect(card.left() + Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_THUMB_PADDING_LEFT),
                 card.top() + Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_THUMB_PADDING_TOP),
                 Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_ALERT_THUMB_W),
                 Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_ALERT_THUMB_H));
}

// Centres the square button on the picture by halving the space left over. With a picture of 120
// by 68 and a button of 24, the button starts 48 to the right of and 22 below the picture's
// corner.
QRect AlertListDelegate::GetPlayBtnRectToThumbnail(const QPoint &thumbnailTopLeft)
{
    using namespace AlertListDelegateFile;
    const int size = Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_PLAY_BTN_SIZE);
    const int width = Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_ALERT_THUMB_W);
    const int height = Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_ALERT_THUMB_H);
    return QRect(thumbnailTopLeft.x() + (width - size) / 2, thumbnailTopLeft.y() + (height - size) / 2, size, size);
}

// Tests geometry only: it does not look at whether the row is playable or the button is currently
// painted.
bool AlertListDelegate::IsOnPlayButton(const QRect &card, const QPoint &pos)
{
    return GetPlayBtnRectToThumbnail(GetThumbnailRect(card).topLeft()).contains(pos);
}

bool AlertListDelegate::IsOnThumbnail(const QRect &card, const QPoint &pos)
{
    return GetThumbnailRect(card).contains(pos);
}

// The width is the base class's, but the height is the same skin value for each row, whatever its
// texts or picture.
QSize AlertListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                 AlertListDelegateFile::Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_ALERT_LIST_ITEM_HEIGHT));
}

void AlertListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace AlertListDelegateFile;
    // The helpers below change pen and font and do not put them back; the restore at the end keeps
    // that from leaking into the next row.
    painter->save();
    const QRect card = option.rect;
    const QColor hover = Colour(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_MOUSE_OVER_COLOR);
    const bool hovered = m_hoverIndex.isValid() && m_hoverIndex == index;
    painter->fillRect(card, hovered ? hover : Colour(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::NORMAL_COLOR));
    // The validity test matters on the last row: RowBelow is invalid there, and two invalid
    // indexes compare equal, so without it the last card would get a hover line while nothing is
    // hovered.
    if (m_hoverIndex.isValid() && QModelIndex(m_hoverIndex) == RowBelow(index)) {
        // The hovered card below takes this card's bottom line.
        painter->fillRect(QRect(card.left(), card.bottom(), card.width(), 1), hover);
    }

    const QRect thumbnail = GetThumbnailRect(card);
    DrawThumbnail(painter, thumbnail, option, index);
    // Has to run before the DrawText calls further down, because the box is measured in the
    // painter's current font and DrawText replaces that font.
    DrawTimeBox(painter, thumbnail, index);
    // Three conditions must hold together: the mouse is on this row, the button state has been
    // set, and the alert is playable. Otherwise neither the button nor its cursor signal comes
    // from this row.
    if (hovered && m_playBtnState != QStyle::State_None && index.data(kRolePlayable).toBool()) {
        DrawPlayButton(painter, thumbnail, index);
    }
    // Drawn after the play button, so it lies on top where the two overlap.
    DrawStateIcon(painter, thumbnail, index);

    const int camPadding = Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_CAM_PADDING);
    // The padding is taken off both sides, and the name is elided to what remains: a card 200 wide
    // with a padding of 8 leaves 184.
    DrawText(painter,
             QRect(card.left() + camPadding, card.top() + Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_CAM_NAME_Y),
                   card.width() - 2 * camPadding, Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_CAM_NAME_H)),
             index.data(kRoleCamName).toString(), Qt::AlignHCenter,
             Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR),
             Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_CAM_NAME_FONT_SZ), true, true);
    const int evtPadding = Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_EVT_PADDING);
    // Line breaks become commas so that several events fit the one line: "A", line break, "B" is
    // shown as "A, B" and then elided.
    DrawText(painter,
             QRect(card.left() + evtPadding, card.top() + Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_EVT_TYPE_Y),
                   card.width() - 2 * evtPadding, Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_EVT_TYPE_H)),
             index.data(kRoleEventTexts).toString().replace(QLatin1Char('\n'), QStringLiteral(", ")),
             Qt::AlignHCenter, Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR),
             Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_EVT_TYPE_FONT_SZ), false, true);

    QPen grid(Colour(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::GRID_COLOR));
    grid.setWidth(Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_GRID_LINE_H));
    painter->setPen(grid);
    const int gridPadding = Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_GRID_LINE_PADDING);
    // Lies on the card's last pixel row, the same one the hover strip above fills, and is painted
    // over it between the paddings.
    painter->drawLine(card.left() + gridPadding, card.bottom(), card.right() - gridPadding + 1, card.bottom());
    painter->restore();
}

void AlertListDelegate::DrawThumbnail(QPainter *painter, const QRect &thumbnail, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    using namespace AlertListDelegateFile;
    int width = Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_THUMBNAIL_BORDER_W);
    QColor frame = Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BORDER_COLOR);
    // Selection wins over the highlight: a row that is both gets the selection frame only.
    if (option.state & QStyle::State_Selected) {
        width = Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_THUMBNAIL_BORDER_SELECT_W);
        frame = Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR);
    } else if (m_highlightIndex.isValid() && m_highlightIndex == index) {
        width = Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_THUMBNAIL_BORDER_HIGHLIGHT_W);
        frame = Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
    }
    // The frame is a filled rectangle under the picture: a row without one shows the frame colour.
    painter->fillRect(thumbnail.adjusted(-width, -width, width, width), frame);

    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!picture.isNull()) {
        // The picture is stretched to fill the whole thumbnail, without keeping its own
        // proportions.
        painter->drawPixmap(thumbnail, picture);
        return;
    }
    // With no picture in the model, a drawing chosen by the device type takes its place.
    AlertThumbnailDelegate::DrawDevicePicture(painter, thumbnail, index.data(kRoleDevType).toInt());
}

void AlertListDelegate::DrawTimeBox(QPainter *painter, const QRect &thumbnail, const QModelIndex &index) const
{
    using namespace AlertListDelegateFile;
    const QString text = index.data(kRoleStartText).toString();
    const int fontSize = Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_TIME_FONT_SZ);
    // Measured in the painter's font, as the box is laid out before the text's own font is set.
    const int textWidth = painter->fontMetrics().horizontalAdvance(text);
    const int height = Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_TIME_H);
    QRect box(0, 0, textWidth + Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_TIME_TOTAL_PADDING), height);
    // Half the height is added because moveCenter wants the middle, while the skin gives the top
    // edge: an offset of 50 and a height of 17 centre the box at 58, so it covers 50 to 66.
    box.moveCenter(QPoint(thumbnail.center().x() + Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_TIME_CENTER_BIAS),
                          thumbnail.top() + Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_TIME_Y_IN_THUMBNAIL) + height / 2));
    painter->fillRect(box, Colour(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_DUR_BG_COLOR));
    DrawText(painter, box, text, Qt::AlignHCenter, Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE), fontSize,
             false, false);
}

void AlertListDelegate::DrawPlayButton(QPainter *painter, const QRect &thumbnail, const QModelIndex &) const
{
    const bool onButton = m_playBtnState == QStyle::State_MouseOver;
    const QPixmap icon = LoadSkinPixmap(GetSkinInstance()->GetPath(
        SKIN_MODULE::LIVEVIEW, onButton ? SKIN_LIVEVIEW::ICON_PLAYBTN_HOVER : SKIN_LIVEVIEW::ICON_PLAYBTN_NORMAL));
    // The cursor follows the button even when its picture is missing.
    emit const_cast<AlertListDelegate *>(this)->SigCursorStyle(onButton ? CURSOR_POINTING_HAND : CURSOR_ARROW);
    if (icon.isNull()) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_ERROR, "Failed to load play icon from file.");
        return;
    }
    painter->drawPixmap(GetPlayBtnRectToThumbnail(thumbnail.topLeft()), icon);
}

void AlertListDelegate::DrawStateIcon(QPainter *painter, const QRect &thumbnail, const QModelIndex &index) const
{
    using namespace AlertListDelegateFile;
    QString path;
    // There is room for one icon: an alert still recording shows the recording icon even when it
    // is also locked, and a row that is neither shows none.
    if (index.data(kRoleRecording).toBool()) {
        path = GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_RECORDING_PATH);
    } else if (index.data(kRoleLocked).toBool()) {
        path = GetSkinInstance()->GetPath(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ICON_ON_SCREEN_LOCK);
    } else {
        return;
    }
    const QPixmap icon = LoadSkinPixmap(path);
    if (icon.isNull()) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_ERROR, "Failed to load icon from file [%s].",
                 path.toUtf8().constData());
        return;
    }
    const QSize size = LogicalSize(icon);
    // QRect's bottom is the last row inside, hence the + 1: for a thumbnail from 0 to 67 and an
    // area 20 high, the icon starts at 48 and the area ends flush at 67.
    painter->drawPixmap(
        QRect(thumbnail.left() + size.width() - Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_STATUS_ICON_AREA_WIDTH),
              thumbnail.bottom() - Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_STATUS_ICON_AREA_HEIGHT) + 1, size.width(),
              size.height()),
        icon);
}

void AlertListDelegate::DrawText(QPainter *painter, const QRect &rect, const QString &text, Qt::Alignment alignment,
                                 const QColor &colour, int pixelSize, bool bold, bool elide)
{
    painter->setPen(colour);
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? 75 : 50);
    painter->setFont(font);
    // Measured with the same font that draws the text, so the shortened text fits the rectangle's
    // width.
    const QString shown = elide ? QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()) : text;
    painter->drawText(rect, int(alignment | Qt::AlignVCenter), shown);
}

// The row above paints the hover strip along its own bottom line, so a hover change has to repaint
// both rows. An invalid index is ignored, which lets callers pass an empty hover index.
void AlertListDelegate::UpdateWithRowAbove(const QModelIndex &index)
{
    if (!index.isValid()) {
        return;
    }
    const QModelIndex above = AlertListDelegateFile::RowAbove(index);
    if (above.isValid()) {
        emit SigUpdate(above);
    }
    emit SigUpdate(index);
}

void AlertListDelegate::SetHoverIndex(const QModelIndex &index)
{
    // Mouse moves within one row end here and cause no repaint.
    if (QModelIndex(m_hoverIndex) == index) {
        return;
    }
    // This goes out while m_hoverIndex still names the old row, so SigUpdate has to lead to a
    // later repaint; painting at once would show the old row hovered again.
    UpdateWithRowAbove(m_hoverIndex);
    m_hoverIndex = index;
    UpdateWithRowAbove(m_hoverIndex);
}

QModelIndex AlertListDelegate::GetHoverIndex() const
{
    return m_hoverIndex;
}

void AlertListDelegate::ClearHoverIndex()
{
    // Copied first, because the member is emptied before the signals go out and the row to repaint
    // would be lost.
    const QModelIndex old = m_hoverIndex;
    m_hoverIndex = QPersistentModelIndex();
    UpdateWithRowAbove(old);
}

// Only the frame depends on the highlight, so the old and the new row are repainted without their
// neighbours. Setting the same index again repaints it twice.
void AlertListDelegate::SetHighlightIndex(const QModelIndex &index)
{
    const QModelIndex old = m_highlightIndex;
    m_highlightIndex = index;
    if (old.isValid()) {
        emit SigUpdate(old);
    }
    if (index.isValid()) {
        emit SigUpdate(index);
    }
}

QModelIndex AlertListDelegate::GetHighlightIndex() const
{
    return m_highlightIndex;
}

void AlertListDelegate::SlotClearHighlightIndex()
{
    const QModelIndex old = m_highlightIndex;
    m_highlightIndex = QPersistentModelIndex();
    if (old.isValid()) {
        emit SigUpdate(old);
    }
}

QStyle::StateFlag AlertListDelegate::GetPlayBtnState() const
{
    return m_playBtnState;
}

// Stores the state without asking for a repaint; the caller has to update the row for the button
// to change.
void AlertListDelegate::SetPlayBtnState(QStyle::StateFlag state)
{
    m_playBtnState = state;
}

// State_None hides the button from the next paint on, even while the row stays hovered.
void AlertListDelegate::ClearBtnState()
{
    m_playBtnState = QStyle::State_None;
}
