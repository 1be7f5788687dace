/*
 * Paints bookmark rows and runs the small buttons inside them. Painting and mouse handling take
 * button places from the same rectangle and visibility methods, so what is drawn is also what
 * reacts. Mouse events update one state per button kind, shared by all rows, together with the row
 * the mouse is on; painting reads both back to choose the pictures. A press remembers its row, and
 * a release on that button in the same row ends in a signal, leaving the actual change of a
 * bookmark to whoever is connected.
 */
#include "apps/recording_player/BookmarkDelegate.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

#include "apps/recording/Bookmark.h"
#include "skin/Skin.h"
#include "storeutil/TimeStrUtils.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvListView.h"

namespace BookmarkDelegateFile {

constexpr int kBaseStyle = LIST_STYLE_NO_RIGHT_COLUMN;
constexpr int kWeightBold = 75;
constexpr int kWeightNormal = 50;

bool IsHandled(const QEvent *event)
{
    switch (event->type()) {
    // A move carries no button of its own, so it passes without the left-button test that the
    // other events need.
    case QEvent::MouseMove:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
    default:
        return false;
    }
}

// One line, elided at the right; returns the text shown.
QString DrawLine(QPainter *painter, const QRect &rect, const QString &text, int weight, const QColor &colour)
{
    const int px = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    // Applied before measuring: the text must be elided with the weight and size it is drawn in,
    // or it would be cut too early or too late.
    PainterStyleModifier style(painter, weight, px, colour);
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    painter->drawText(rect, int(Qt::AlignLeft | Qt::AlignVCenter), shown);
    return shown;
}

}  // namespace BookmarkDelegateFile
using namespace BookmarkDelegateFile;

BookmarkDelegate::BookmarkDelegate(QObject *parent, int style) : BorvListDelegate(parent, kBaseStyle), m_style(style)
{
    Skin *skin = GetSkinInstance();
    m_metrics = BookmarkDelegateStyle::Make(style, skin->GetInt(SKIN_MODULE::BOOKMARK, SKIN_BOOKMARK::BKM_ICON_SIZE),
                                            skin->GetInt(SKIN_MODULE::BOOKMARK, SKIN_BOOKMARK::ICON_SIZE));
    // The bookmark picture is decoration: it is drawn like a button but never becomes hovered or
    // pressed.
    m_btns[BTN_BOOKMARK].notClickable = true;
}

void BookmarkDelegate::SetBtnEnabled(bool enabled)
{
    if (enabled == m_btnEnabled) {
        return;
    }
    m_btnEnabled = enabled;
    if (!enabled) {
        // A disabled row keeps no hovered or pressed button (and shows the arrow).
        for (Btn &btn : m_btns) {
            btn.state = STATE_NORMAL;
        }
    }
    if (BorvListView *view = GetListView()) {
        // The disabled look applies to all rows at once, so the whole viewport is repainted, not
        // one button.
        view->viewport()->update();
    }
}

bool BookmarkDelegate::IsBtnVisible(int kind) const
{
    // Style 0 has the bookmark picture and the menu button, style 1 has edit and delete; with
    // another style no button is drawn or reacts.
    switch (kind) {
    case BTN_BOOKMARK:
    case BTN_MORE:
        return m_style == 0;
    case BTN_EDIT:
    case BTN_DELETE:
        return m_style == 1;
    default:
        return false;
    }
}

QRect BookmarkDelegate::GetBtnRect(int kind, const QRect &row) const
{
    const int b = m_metrics.bkmIconSize;
    const int i = m_metrics.iconSize;
    const int top = row.top() + m_metrics.topMargin;
    switch (kind) {
    case BTN_BOOKMARK:
        return QRect(row.left() + 6, row.top() + 4, b, b);
    // These two share a place because no style shows both. QRect::right() is the last pixel
    // inside, hence the + 1: in a row from 0 to 299 with icons of 20, the button covers 270 to 289
    // and leaves 10 pixels free.
    case BTN_MORE:
    case BTN_DELETE:
        return QRect(QPoint(row.right() - 10 - i + 1, top), QSize(i, i));
    case BTN_EDIT:
        // In the same row this gives 246 to 265, four pixels short of the delete button; that gap
        // does not depend on the icon size.
        return QRect(QPoint(row.right() - i - 14 - i + 1, top), QSize(i, i));
    default:
        return QRect();
    }
}

QString BookmarkDelegate::GetBtnPath(int kind) const
{
    // Indexed by kind, so the entries must stay in the order of the BTN_ values.
    static const int keys[BTN_KIND_COUNT] = {SKIN_BOOKMARK::BTN_BOOKMARK, SKIN_BOOKMARK::BTN_MORE,
                                             SKIN_BOOKMARK::BTN_EDIT, SKIN_BOOKMARK::BTN_DELETE};
    if (kind < 0 || kind >= BTN_KIND_COUNT) {
        return QString();
    }
    return GetSkinInstance()->GetPath(SKIN_MODULE::BOOKMARK, keys[kind]);
}

int BookmarkDelegate::GetBtnState(int kind) const
{
    return kind >= 0 && kind < BTN_KIND_COUNT ? m_btns[kind].state : STATE_NORMAL;
}

QString BookmarkDelegate::GetBtnStatus(int kind, const QModelIndex &index) const
{
    // Comes first, so that a disabled list shows every button as disabled, whatever state is
    // stored. The words returned here become part of picture paths and must match the skin's file
    // names.
    if (!m_btnEnabled) {
        return QStringLiteral("disabled");
    }
    if (kind < 0 || kind >= BTN_KIND_COUNT) {
        return QStringLiteral("normal");
    }
    const Btn &btn = m_btns[kind];
    const QPersistentModelIndex asked(index);
    // The state is stored per kind and not per row, so the row is compared as well; without this,
    // hovering over one row would light up the same button in all of them.
    if (asked == m_curIndex || asked == btn.pressIndex) {
        if (btn.state == STATE_PRESSED) {
            return QStringLiteral("pressed");
        }
        if (btn.state == STATE_HOVER) {
            return QStringLiteral("hover");
        }
    }
    return QStringLiteral("normal");
}

QRect BookmarkDelegate::GetTimeRect(const QRect &row) const
{
    // A QRect made from two points includes both corners, hence the - 1: with a top of 4 and a
    // line height of 18 the text covers 4 to 21. The name and comment rectangles are built the
    // same way.
    return QRect(QPoint(row.left() + m_metrics.textLeft, row.top() + m_metrics.timeTop),
                 QPoint(row.right() - m_metrics.timeRight, row.top() + m_metrics.timeTop + m_metrics.lineHeight - 1));
}

QRect BookmarkDelegate::GetNameRect(const QRect &row) const
{
    return QRect(QPoint(row.left() + m_metrics.textLeft, row.top() + m_metrics.nameTop),
                 QPoint(row.right() - m_metrics.textRight, row.top() + m_metrics.nameTop + m_metrics.lineHeight - 1));
}

QRect BookmarkDelegate::GetCommentRect(const QRect &row) const
{
    return QRect(QPoint(row.left() + m_metrics.textLeft, row.top() + m_metrics.commentTop),
                 QPoint(row.right() - m_metrics.textRight, row.top() + m_metrics.commentTop + m_metrics.lineHeight - 1));
}

void BookmarkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    DrawBackground(painter, option, index);
    for (int kind = 0; kind < BTN_KIND_COUNT; ++kind) {
        const QRect rect = GetBtnRect(kind, option.rect);
        if (!IsBtnVisible(kind) || rect.isEmpty()) {
            continue;
        }
        QString path = GetBtnPath(kind);
        // Only pictures that vary with the state have the placeholder; calling arg() on a path
        // without one would log a warning.
        if (path.contains(QLatin1String("%1"))) {
            path = path.arg(GetBtnStatus(kind, index));
        }
        const QPixmap pixmap = LoadSkinPixmap(path);
        // A picture that cannot be loaded leaves its place empty, and the rest of the row is still
        // painted.
        if (!pixmap.isNull()) {
            painter->drawPixmap(rect, pixmap);
        }
    }
    Skin *skin = GetSkinInstance();
    DrawLine(painter, GetTimeRect(option.rect), SecToDurationStr(index.data(BKM_ROLE_OFFSET).toInt()), kWeightBold,
             skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const QRect nameRect = GetNameRect(option.rect);
    const QString name = index.data(BKM_ROLE_NAME).toString();
    const QString shownName = DrawLine(painter, nameRect, name, kWeightNormal,
                                       skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_MEDIUM_GRAY));
    // Takes both the full and the shown text, since only their difference tells whether the name
    // was cut.
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, nameRect, index, name, shownName, true);
    const QRect commentRect = GetCommentRect(option.rect);
    const QString comment = index.data(BKM_ROLE_COMMENT).toString();
    const QString shownComment = DrawLine(painter, commentRect, comment, kWeightNormal, QColor(0x6B, 0x75, 0x80));
    SetElideToolTip(ELIDE_TOOLTIP_DESC, commentRect, index, comment, shownComment, true);
    DrawGridLine(painter, option.rect.bottomLeft(), option.rect.bottomRight());
}

QSize BookmarkDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The height comes from the metrics that also place the three text lines, so the rows and
    // their contents stay in step.
    return QSize(BorvListDelegate::sizeHint(option, index).width(), m_metrics.rowHeight);
}

void BookmarkDelegate::RepaintRect(const QRect &rect) const
{
    if (BorvListView *view = GetListView()) {
        view->viewport()->update(rect);
    }
}

void BookmarkDelegate::Click(int kind, const QModelIndex &index, const QPoint &pos)
{
    switch (kind) {
    case BTN_MORE:
        // The position is the mouse event's, in viewport coordinates, so a receiver has to map it
        // before placing a menu on the screen.
        emit SigShowContextMenu(pos);
        break;
    case BTN_EDIT:
        emit SigEditBookmark(index);
        break;
    case BTN_DELETE:
        // The signal takes a list, so the single row is wrapped in one.
        emit SigDeleteBookmark({index});
        break;
    default:
        break;
    }
}

bool BookmarkDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (!event || !IsHandled(event)) {
        return false;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A persistent index follows its row when others are inserted or removed, so a remembered
    // press stays with the same bookmark.
    const QPersistentModelIndex row(index);
    // The states still describe the previous row; without the reset its hover or press would carry
    // over to this one.
    if (row != m_curIndex) {
        for (Btn &btn : m_btns) {
            btn.state = STATE_NORMAL;
        }
        m_curIndex = row;
    }
    const QPoint pos = mouse->localPos().toPoint();
    bool onButton = false;
    for (int kind = 0; kind < BTN_KIND_COUNT; ++kind) {
        // Skipped buttons keep the normal state and do not count as hit.
        if (!IsBtnVisible(kind) || !m_btnEnabled) {
            continue;
        }
        Btn &btn = m_btns[kind];
        const int before = btn.state;
        const QRect rect = GetBtnRect(kind, option.rect);
        if (rect.isEmpty() || btn.notClickable) {
            btn.state = STATE_NORMAL;
        } else if (rect.contains(pos)) {
            onButton = true;
            switch (event->type()) {
            // Qt sends the second press of a quick pair as a double click, so it is treated as a
            // press and the button looks pressed both times.
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                btn.state = STATE_PRESSED;
                btn.pressIndex = row;
                break;
            case QEvent::MouseButtonRelease:
                btn.state = STATE_HOVER;
                // The click counts only if the last press on this button was in the same row; a
                // press begun on another row does nothing here. The state is already hover by now,
                // so slots do not find the button still pressed.
                if (btn.pressIndex == row) {
                    Click(kind, index, pos);
                }
                break;
            default:
                // A move within a held button must not lift it back to hover.
                if (btn.state != STATE_PRESSED) {
                    btn.state = STATE_HOVER;
                }
                break;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Releasing outside ends the press without a click. Until then a held button stays
            // pressed even when the mouse slides off it within the row.
            btn.state = STATE_NORMAL;
        } else if (btn.state != STATE_PRESSED) {
            btn.state = STATE_NORMAL;
        }
        // Moves arrive constantly, so only a button whose look changed is repainted.
        if (btn.state != before) {
            RepaintRect(rect);
        }
    }
    // A double click on the bookmark picture or on a disabled button also counts as one on the
    // row, since neither sets onButton.
    if (event->type() == QEvent::MouseButtonDblClick && !onButton) {
        emit SigDoubleClicked(index);
    }
    bool hand = false;
    for (const Btn &btn : m_btns) {
        hand = hand || btn.state == STATE_HOVER || btn.state == STATE_PRESSED;
    }
    // Emitted for each handled event, even when the cursor stays the same.
    emit SigCursorStyle(hand ? CURSOR_POINTING_HAND : CURSOR_ARROW);
    // Reports the event as not consumed, so the view goes on with its own handling, such as
    // selecting the row.
    return false;
}

void BookmarkDelegate::DrawBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    // Style 1 gets one flat colour whatever the row's state; style 0 leaves the background to the
    // base class.
    if (m_style == 1) {
        painter->fillRect(option.rect, GetSkinInstance()->GetColor(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::NORMAL_COLOR));
        return;
    }
    BorvListDelegate::DrawBackground(painter, option, index);
}

// This hook and the five after it are emptied because paint() places the pictures and texts
// itself; base code that calls them adds nothing to the row.
void BookmarkDelegate::DrawIcon(QPainter *, const QRect &, const QModelIndex &) const
{
}

void BookmarkDelegate::DrawTitle(QPainter *, const QRect &, const QModelIndex &) const
{
}

void BookmarkDelegate::DrawDesc(QPainter *, const QRect &, const QModelIndex &) const
{
}

void BookmarkDelegate::DrawTitleRight(QPainter *, const QRect &, const QModelIndex &) const
{
}

void BookmarkDelegate::DrawDescRight(QPainter *, const QRect &, const QModelIndex &) const
{
}

void BookmarkDelegate::DrawExpList(QPainter *, const QRect &, const QModelIndex &) const
{
}
