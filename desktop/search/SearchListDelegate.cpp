/*
 * Draws the rows of a search result list straight from the model's data and sets the mouse cursor
 * over them. The paint method reads the roles declared in the header: a row flagged as header
 * takes an early exit with a single text, while a result row gets its hover fill, icon, title and
 * app name in that order. Nothing is cached between calls, so a changed model or skin shows at the
 * next repaint.
 */
#include "desktop/search/SearchListDelegate.h"

#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QPixmap>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"

namespace SearchListDelegateFile {
constexpr int kIconStrip = 28;
constexpr int kIconSize = 16;
constexpr int kTitleLeft = 30;
constexpr int kTitleWidth = 172;
constexpr int kAppNameWidth = 120;
constexpr int kRightGap = 10;
constexpr int kHeaderFontSize = 18;

QColor Colour(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

// The elide width is separate from the rectangle, so a text can be cut shorter than the space it
// is aligned in.
void DrawElided(QPainter *painter, const QRect &rect, const QString &text, int width, Qt::Alignment align)
{
    painter->drawText(rect, int(align), painter->fontMetrics().elidedText(text, Qt::ElideRight, width));
}
}  // namespace SearchListDelegateFile

SearchListDelegate::SearchListDelegate(QListView *parent) : QAbstractItemDelegate(parent), m_view(parent)
{
}

void SearchListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace SearchListDelegateFile;
    const Skin *skin = GetSkinInstance();
    painter->save();
    QFont font = painter->font();
    font.setWeight(QFont::Normal);
    font.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    painter->setFont(font);
    const QColor primary = Colour(SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    painter->setPen(primary);
    const QRect row = option.rect;
    if (index.data(ROLE_HEADER).toBool()) {
        font.setPixelSize(kHeaderFontSize);
        painter->setFont(font);
        DrawElided(painter, row, index.data(Qt::DisplayRole).toString(), row.width(), Qt::AlignLeft | Qt::AlignTop);
        painter->restore();
        // The header leaves before the hover fill, so it never lights up. It needs its own restore
        // to balance the save above.
        return;
    }
    const bool hovered = option.state & QStyle::State_MouseOver;
    if (hovered) {
        // The fill comes first because the icon and texts are painted over it.
        painter->fillRect(row, Colour(SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR));
    }
    const QPixmap icon = qvariant_cast<QPixmap>(index.data(Qt::DecorationRole));
    // The decoration may hold a pixmap or an image. The image is tried when the pixmap cast yields
    // nothing, and a row with neither keeps its icon strip empty.
    const QPixmap picture = icon.isNull() ? QPixmap::fromImage(qvariant_cast<QImage>(index.data(Qt::DecorationRole)))
                                          : icon;
    if (!picture.isNull()) {
        const QRect strip(row.left(), row.top(), kIconStrip, row.height());
        // Centres the icon: 16 pixels in a strip of 28 by 28 leave (28 - 16) / 2 = 6 on each side.
        const QRect target(strip.left() + (strip.width() - kIconSize) / 2, strip.top() + (strip.height() - kIconSize) / 2,
                           kIconSize, kIconSize);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(target, picture);
    }
    painter->setPen(hovered ? QColor(Qt::white) : primary);
    const QRect title(row.left() + kTitleLeft, row.top(), kTitleWidth, row.height());
    DrawElided(painter, title, index.data(Qt::DisplayRole).toString(), kTitleWidth, Qt::AlignLeft | Qt::AlignVCenter);
    const QString appName = index.data(ROLE_APP_NAME).toString();
    if (!appName.isEmpty()) {
        painter->setPen(hovered ? QColor(Qt::white) : Colour(SKIN_GENERAL::SECONDARY_TEXT_COLOR));
        // In a row 340 wide starting at 0, the title covers 30 to 201 and this rectangle 202 to
        // 329. Its 128 pixels hold the 120 allowed for the name.
        const QRect right(QPoint(title.right() + 1, row.top()), QPoint(row.right() - kRightGap, row.bottom()));
        DrawElided(painter, right, appName, kAppNameWidth, Qt::AlignRight | Qt::AlignVCenter);
    }
    painter->restore();
}

QSize SearchListDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(340, kRowHeight);
}

bool SearchListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (m_view) {
                // The header is recognised here by its position, row 0, and not by ROLE_HEADER as
                // in paint, so the model must keep it first.
                m_view->setCursor(GetCursor(index.row() == 0 ? CURSOR_ARROW : CURSOR_POINTING_HAND));
            }
            break;
        default:
            break;
    }
    return QAbstractItemDelegate::editorEvent(event, model, option, index);
}
