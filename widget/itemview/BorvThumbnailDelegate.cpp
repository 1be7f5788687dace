/*
 * Draws thumbnail cells with title, subtitle and an optional expanded panel, and turns mouse
 * events on them into signals. Painting and hit-testing share the rectangle functions, so a change
 * there moves a drawn part and its clickable area together. editorEvent works out the pointer's
 * position and state, keeps them in members and asks for repaints; paint and helpEvent read them.
 * One loading movie serves the cells through the set of those painted since its last frame.
 * Subclasses fill in the hooks, and expanded panels need a view from SetThumbnailView.
 */
#include "widget/itemview/BorvThumbnailDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvThumbnailView.h"
#include "widget/itemview/ItemViewUtils.h"

namespace BorvThumbnailDelegateImpl {

int ThumbValue(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_THUMBNAIL, key);
}

int ListValue(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

bool IsTrackedMouse(QEvent *event)
{
    switch (event->type()) {
        // For a move, button() is Qt::NoButton, so it has to be accepted apart from the
        // left-button test.
        case QEvent::MouseMove:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        default:
            return false;
    }
}

}  // namespace BorvThumbnailDelegateImpl

using BorvThumbnailDelegateImpl::ListValue;
using BorvThumbnailDelegateImpl::ThumbValue;

BorvThumbnailDelegate::BorvThumbnailDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    qRegisterMetaType<PAGE_BAR_ELEMENT>("PAGE_BAR_ELEMENT");
    // The delegate listens to its own signal: the page is changed first, then the rectangle sent
    // along, which editorEvent sets to the whole panel, is repainted. Without a view there is
    // neither model nor viewport to work on.
    connect(this, &BorvThumbnailDelegate::SigPageBarBtnClicked, this,
            [this](QModelIndex index, PAGE_BAR_ELEMENT element, QRect rect) {
                if (!m_pThumbnailView) {
                    return;
                }
                m_TableHelper.UpdateCurPage(m_pThumbnailView->model(), index, element);
                m_pThumbnailView->viewport()->update(rect);
            });
}

BorvThumbnailDelegate::~BorvThumbnailDelegate() = default;

void BorvThumbnailDelegate::SetThumbnailView(BorvThumbnailView *view)
{
    m_pThumbnailView = view;
    WatchModel(view ? view->model() : nullptr);
}

void BorvThumbnailDelegate::WatchModel(QAbstractItemModel *model)
{
    // Stored tooltip rectangles belong to one layout of rows, so the callback drops all of them at
    // once.
    RewatchRowsChanged(m_WatchedModel, model, this, [this]() { ClearTooltips(); });
}

void BorvThumbnailDelegate::ClearTooltips()
{
    m_TipRectMap.clear();
}

void BorvThumbnailDelegate::EnableLoadingAnimation(bool large)
{
    // Deleting the old movie also removes its connection, so a second call can switch the icon
    // size without two movies driving repaints. Deleting null does nothing.
    delete m_pLoadingMovie;
    const int key = large ? SKIN_BORV_THUMBNAIL::LOADING_ICON : SKIN_BORV_THUMBNAIL::LOADING_ICON_SMALL;
    m_pLoadingMovie =
        new QMovie(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_THUMBNAIL, key), QByteArray(), this);
    connect(m_pLoadingMovie, &QMovie::frameChanged, this, &BorvThumbnailDelegate::UpdateLoadingAnimation);
    m_pLoadingMovie->start();
}

void BorvThumbnailDelegate::UpdateLoadingAnimation()
{
    if (!m_pThumbnailView || !m_pThumbnailView->model()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING,
                 "Cannot update loading gif if either view or model is null.");
        return;
    }
    // Only cells painted since the previous frame still need it; none: rest until one paints it.
    if (m_LoadingPainted.isEmpty()) {
        m_pLoadingMovie->setPaused(true);
        return;
    }
    // The set is copied and emptied before the updates, so that paints can fill it for the next
    // frame. A visible loading cell goes round in this way at each frame; one scrolled away is not
    // painted, and the next frame finds the set without it.
    const QSet<QPersistentModelIndex> painted = m_LoadingPainted;
    m_LoadingPainted.clear();
    for (const QPersistentModelIndex &index : painted) {
        // Checked again because the cell may have stopped loading since it was painted; the index
        // is invalid when its row was removed.
        if (index.isValid() && IsShowLoadingIcon(index)) {
            m_pThumbnailView->update(index);
        }
    }
}

void BorvThumbnailDelegate::DrawLoadingFrame(QPainter *painter, const QRect &rect,
                                             const QModelIndex &index) const
{
    if (!m_pLoadingMovie) {
        return;
    }
    // Noted even while the movie rests, since this entry is what keeps it running past the next
    // frame.
    m_LoadingPainted.insert(index);
    if (m_pLoadingMovie->state() == QMovie::Paused) {
        m_pLoadingMovie->setPaused(false);
    } else if (m_pLoadingMovie->state() == QMovie::NotRunning) {
        m_pLoadingMovie->start();
    }
    QPixmap frame = m_pLoadingMovie->currentPixmap();
    if (!frame.isNull()) {
        // frame is a copy, so the movie's own pixmap is untouched. The ratio must be set before
        // the size is taken, or a high-resolution frame would be laid out too large.
        frame.setDevicePixelRatio(DpiUtils::GetImageDpr());
        painter->drawPixmap(GetRectCenterAlign(rect, LogicalSize(frame)), frame);
    }
}

void BorvThumbnailDelegate::SetHighlightIndex(const QModelIndex &index)
{
    // Copied before the member is overwritten, so that the cell losing the mark is repainted as
    // well as the one gaining it. With no earlier highlight SigUpdate carries an invalid index,
    // and receivers have to accept that.
    const QModelIndex old = m_HighlightIndex;
    m_HighlightIndex = index;
    emit SigUpdate(old);
    emit SigUpdate(index);
}

void BorvThumbnailDelegate::SlotClearHighlightIndex()
{
    const QModelIndex old = m_HighlightIndex;
    m_HighlightIndex = QPersistentModelIndex();
    emit SigUpdate(old);
}

void BorvThumbnailDelegate::ClearHoverIndex()
{
    if (!m_HoverIndex.isValid()) {
        return;
    }
    emit SigUpdate(m_HoverIndex.sibling(m_HoverIndex.row() - 1, 0));
    emit SigUpdate(m_HoverIndex);
    m_HoverIndex = QPersistentModelIndex();
    m_MouseOverPos = MOUSEOVER_NONE;
    m_MouseOverState = 0;
}

// ---- geometry ----

QRect BorvThumbnailDelegate::GetThumbnailRect(const QRect &cell) const
{
    // Centred exactly as the view's selection hit area, so that what is seen is what is hit.
    const int width = ThumbValue(SKIN_BORV_THUMBNAIL::THUMBNAIL_WIDTH);
    // For a cell at x 0, 200 wide, and a thumbnail 160 wide, the left edge is 20. Play button,
    // status icon, title, subtitle and expand button are placed from this rectangle, so changing
    // it moves them too.
    return QRect(cell.left() + (cell.width() - width) / 2,
                 cell.top() + ThumbValue(SKIN_BORV_THUMBNAIL::THUMBNAIL_PADDING_TOP), width,
                 ThumbValue(SKIN_BORV_THUMBNAIL::THUMBNAIL_HEIGHT));
}

QRect BorvThumbnailDelegate::GetPlayBtnRect(const QRect &cell) const
{
    const QRect thumb = GetThumbnailRect(cell);
    const int size = ThumbValue(SKIN_BORV_THUMBNAIL::PLAY_BTN_SIZE);
    return QRect(thumb.left() + (thumb.width() - size) / 2, thumb.top() + (thumb.height() - size) / 2, size,
                 size);
}

QRect BorvThumbnailDelegate::GetIconStatusRect(const QRect &cell, bool large) const
{
    const QRect thumb = GetThumbnailRect(cell);
    const int size =
        ListValue(large ? SKIN_BORV_LIST::ICON_STATUS_L_SIZE : SKIN_BORV_LIST::ICON_STATUS_S_SIZE);
    const int padding =
        ListValue(large ? SKIN_BORV_LIST::ICON_STATUS_L_PADDING : SKIN_BORV_LIST::ICON_STATUS_S_PADDING);
    // QRect::bottom is the last row inside, hence the + 1: with a bottom of 99, padding 4 and size
    // 16 the icon covers 80 to 95 and leaves 4 rows free.
    return QRect(thumb.left() + padding, thumb.bottom() - padding - size + 1, size, size);
}

QRect BorvThumbnailDelegate::GetTitleHoverRect(const QRect &cell) const
{
    const QRect thumb = GetThumbnailRect(cell);
    return QRect(thumb.left(), thumb.bottom() + ThumbValue(SKIN_BORV_THUMBNAIL::THUMBNAIL_PADDING_BOTTOM),
                 thumb.width(), ThumbValue(SKIN_BORV_THUMBNAIL::TEXT_HEIGHT));
}

QRect BorvThumbnailDelegate::GetSubTitleRect(const QRect &cell) const
{
    const QRect thumb = GetThumbnailRect(cell);
    const int text = ThumbValue(SKIN_BORV_THUMBNAIL::TEXT_HEIGHT);
    // Starts where the title ends: with a thumbnail bottom of 99, padding 6 and text height 20,
    // the title covers 105 to 124 and the subtitle 125 to 144.
    return QRect(thumb.left(),
                 thumb.bottom() + text + ThumbValue(SKIN_BORV_THUMBNAIL::THUMBNAIL_PADDING_BOTTOM),
                 ThumbValue(SKIN_BORV_THUMBNAIL::THUMBNAIL_WIDTH), text);
}

QRect BorvThumbnailDelegate::GetExpBtnRect(const QRect &cell) const
{
    const QRect thumb = GetThumbnailRect(cell);
    const QSize size(ListValue(SKIN_BORV_LIST::EXP_BTN_WIDTH), ListValue(SKIN_BORV_LIST::EXP_BTN_HEIGHT));
    // Ends one pixel inside the thumbnail's right edge: a right of 159 and a width of 20 give 139
    // to 158. It begins at the same height as the title area, and clicks where the two overlap are
    // handled as title clicks.
    return QRect(QPoint(thumb.right() - 1 - size.width() + 1,
                        thumb.bottom() + ThumbValue(SKIN_BORV_THUMBNAIL::THUMBNAIL_PADDING_BOTTOM)),
                 size);
}

int BorvThumbnailDelegate::ViewportRight() const
{
    return m_pThumbnailView ? m_pThumbnailView->viewport()->width() - 1 : 0;
}

QRect BorvThumbnailDelegate::GetExpCancelBtnRect(const QRect &cell) const
{
    const int size = ThumbValue(SKIN_BORV_THUMBNAIL::CANCEL_BTN_SIZE);
    const int padding = ThumbValue(SKIN_BORV_THUMBNAIL::CANCEL_BTN_PADDING_TOP_RIGHT);
    const int right = ViewportRight() - padding;
    // Anchored to the viewport's right edge and not the cell's, because the panel spans the full
    // view width; only the vertical place depends on the cell.
    return QRect(right - size + 1,
                 cell.bottom() + ThumbValue(SKIN_BORV_THUMBNAIL::EXPLIST_TRIANGLE_H) + padding, size, size);
}

QRect BorvThumbnailDelegate::GetExpListPanelRect(const QRect &cell, const QModelIndex &index) const
{
    if (!m_pThumbnailView) {
        return QRect();
    }
    const int triangle = ThumbValue(SKIN_BORV_THUMBNAIL::EXPLIST_TRIANGLE_H);
    // The view's list height includes the triangle, which is taken off here: a height of 200 with
    // a triangle of 10 leaves 190. The panel starts below cell.bottom(), so option.rect must be
    // the cell without its expanded part.
    return QRect(QPoint(0, cell.bottom() + triangle),
                 QSize(ViewportRight() + 1, m_pThumbnailView->GetExpListHeight(index) - triangle));
}

// ---- hooks ----

void BorvThumbnailDelegate::UpdateExplistHight(const QModelIndex &)
{
}
bool BorvThumbnailDelegate::IsDrawHoverBackground() const
{
    return false;
}
bool BorvThumbnailDelegate::IsShowCustomTip(const QModelIndex &, const QPoint &) const
{
    return false;
}
QString BorvThumbnailDelegate::GetCustomTip(const QModelIndex &, const QPoint &) const
{
    return QString();
}
QString BorvThumbnailDelegate::GetMouseOverTip(const QModelIndex &, MOUSEOVER_POS) const
{
    // Empty means no tooltip while the pointer is on a known part of the cell: helpEvent does not
    // go on to the custom or recorded tips in that case.
    return QString();
}
bool BorvThumbnailDelegate::IsShowExpListBtn() const
{
    return true;
}
bool BorvThumbnailDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(BorvThumbnailView::kExpandedRole).toBool();
}
bool BorvThumbnailDelegate::IsShowLoadingIcon(const QModelIndex &) const
{
    // A subclass that draws loading frames has to override this. With false,
    // UpdateLoadingAnimation requests no repaint, and the movie pauses once a frame passes without
    // a cell being painted for another reason.
    return false;
}
bool BorvThumbnailDelegate::IsDrawTime() const
{
    return false;
}
void BorvThumbnailDelegate::DrawTime(QPainter *, const QRect &, const QModelIndex &) const
{
}
void BorvThumbnailDelegate::DrawExpListStm(QPainter *, const QRect &, const QModelIndex &) const
{
}
bool BorvThumbnailDelegate::IsDrawSeparator() const
{
    return false;
}
void BorvThumbnailDelegate::TitleToggled(const QModelIndex &index)
{
    // Only asks for the toggle; the role that IsShowExpList reads is not changed here.
    emit SigToggleExpList(index);
}
bool BorvThumbnailDelegate::IsTitleClickable(const QModelIndex &) const
{
    return true;
}
bool BorvThumbnailDelegate::IsShowHandCursor() const
{
    return false;
}
bool BorvThumbnailDelegate::HasCustomBtn() const
{
    return false;
}
void BorvThumbnailDelegate::HandleCustomBtn(QEvent::Type, const QModelIndex &, const QPoint &)
{
}

// ---- painting ----

void BorvThumbnailDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    if (!painter || !index.isValid()) {
        return;
    }
    // The view may get its model after SetThumbnailView: watch the one being painted.
    if (index.model() != m_WatchedModel) {
        const_cast<BorvThumbnailDelegate *>(this)->WatchModel(
            const_cast<QAbstractItemModel *>(index.model()));
    }
    Skin *skin = GetSkinInstance();
    PainterSaver saver(painter);
    const QRect cell = option.rect;
    const QRect thumb = GetThumbnailRect(cell);
    QColor titleColor = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The play button, the title colour and the expand button depend on this and disappear only
    // when the cell is repainted, which is why editorEvent and ClearHoverIndex announce the old
    // index too.
    const bool hovered = m_HoverIndex == index;
    if (hovered && IsDrawHoverBackground()) {
        painter->fillRect(cell,
                          skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_MOUSE_OVER_COLOR));
    }
    painter->fillRect(thumb, skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BG_COLOR));
    DrawThumbnail(painter, thumb, index);
    // The border comes after the picture, which could otherwise cover it, and the play button and
    // status icon come after the border.
    DrawThumbnailBorder(painter, thumb, option.state, index);
    if (IsDrawTime()) {
        DrawTime(painter, thumb, index);
    }
    if (hovered && m_MouseOverPos == MOUSEOVER_THUMBNAIL && IsShowPlayBtn(index)) {
        DrawPlayBtn(painter, cell, index);
    }
    DrawIconStatus(painter, cell, index);
    if (hovered && m_MouseOverPos == MOUSEOVER_TITLE) {
        titleColor =
            skin->GetColor(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::TITLE_HOVER_COLOR_DEFAULT);
        if (IsShowExpListBtn()) {
            DrawExpListBtn(painter, cell, index);
        }
    }
    DrawTitle(painter, cell, index, titleColor);
    DrawSubTitle(painter, cell, index);
    if (IsShowExpList(index)) {
        DrawExpList(painter, cell, index);
    }
    if (IsDrawSeparator()) {
        DrawSeparator(painter, cell, index);
    }
}

void BorvThumbnailDelegate::DrawThumbnailBorder(QPainter *painter, const QRect &thumbnail,
                                                QStyle::State state, const QModelIndex &index) const
{
    Skin *skin = GetSkinInstance();
    QColor color = skin->GetColor(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_BORDER_COLOR);
    int width = ThumbValue(SKIN_BORV_THUMBNAIL::THUMBNAIL_DEFAULT_BORDER_WIDTH);
    // Selection hides the highlight: a cell that has both gets the selection colour and width.
    if (state & QStyle::State_Selected) {
        color = skin->GetColor(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::SELECT_BORDER_COLOR);
        width = ThumbValue(SKIN_BORV_THUMBNAIL::THUMBNAIL_SELECT_BORDER_WIDTH);
    } else if (m_HighlightIndex.isValid() && m_HighlightIndex == index) {
        color = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
        width = skin->GetInt(SKIN_MODULE::LIVEVIEW,
                             SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_THUMBNAIL_BORDER_HIGHLIGHT_W);
    }
    PainterSaver saver(painter);
    QPen pen(color);
    pen.setWidth(width);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A pen paints half its width to each side of the line, so the rectangle is pulled in: at
    // width 2 and height 90 the top line is centred 1 pixel down and the rectangle is 88 high,
    // which keeps the stroke within top and bottom.
    painter->drawRect(QRectF(thumbnail.left() + 0.5, thumbnail.top() + width / 2.0,
                             thumbnail.width() - width / 2.0 - 0.5, thumbnail.height() - width));
}

void BorvThumbnailDelegate::DrawSeparator(QPainter *painter, const QRect &cell, const QModelIndex &) const
{
    Skin *skin = GetSkinInstance();
    PainterSaver saver(painter);
    QPen pen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SEPERATOR_COLOR));
    pen.setWidth(skin->GetInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_GRID_LINE_H));
    painter->setPen(pen);
    const int padding = ThumbValue(SKIN_BORV_THUMBNAIL::SEP_LR_PADDING);
    painter->drawLine(cell.left() + padding, cell.bottom() - 1, cell.right() - padding, cell.bottom() - 1);
}

void BorvThumbnailDelegate::DrawPlayBtn(QPainter *painter, const QRect &cell, const QModelIndex &) const
{
    // The hover image needs the pointer on the button itself; elsewhere on the thumbnail
    // editorEvent sets State_HasFocus and the normal image is drawn.
    const int key = m_MouseOverState == QStyle::State_MouseOver ? SKIN_LIVEVIEW::ICON_PLAYBTN_HOVER
                                                                : SKIN_LIVEVIEW::ICON_PLAYBTN_NORMAL;
    const QPixmap pixmap = LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::LIVEVIEW, key));
    if (pixmap.isNull()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Failed to load play icon from file.");
        return;
    }
    painter->drawPixmap(GetPlayBtnRect(cell), pixmap);
}

void BorvThumbnailDelegate::DrawExpListBtn(QPainter *painter, const QRect &cell,
                                           const QModelIndex &index) const
{
    // The path has two places, filled in one call: first the direction, up when expanded, then the
    // look. The whole title area counts as hover, since editorEvent sets State_MouseOver for a
    // clickable title.
    const QString path = GetSkinInstance()
                             ->GetPath(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPAND_BTN)
                             .arg(IsShowExpList(index) ? QStringLiteral("up") : QStringLiteral("down"),
                                  m_MouseOverState == QStyle::State_MouseOver ? QStringLiteral("hover")
                                                                              : QStringLiteral("normal"));
    const QPixmap pixmap = LoadSkinPixmap(path);
    if (pixmap.isNull()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Failed to load exp list icon.");
        return;
    }
    painter->drawPixmap(GetExpBtnRect(cell), pixmap);
}

void BorvThumbnailDelegate::DrawExpList(QPainter *painter, const QRect &cell, const QModelIndex &index) const
{
    if (!m_pThumbnailView) {
        return;
    }
    const QColor fill =
        GetSkinInstance()->GetColor(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::GRID_SELECT_COLOR);
    const int base = ThumbValue(SKIN_BORV_THUMBNAIL::EXPLIST_TRIANGLE_BASELINE_W);
    const int height = ThumbValue(SKIN_BORV_THUMBNAIL::EXPLIST_TRIANGLE_H);
    // The tip touches the bottom of the cell and the base meets the top of the panel: with
    // cell.bottom() 299 and a height of 10, the triangle runs from 299 to 309, where
    // GetExpListPanelRect begins.
    const QRectF triangle(cell.left() + (cell.width() - base) / 2, cell.bottom(), base, height);
    QPainterPath path(QPointF(triangle.center().x(), triangle.top()));
    path.lineTo(triangle.bottomLeft());
    path.lineTo(triangle.bottomRight());
    path.closeSubpath();
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, fill);
    const QRect panel = GetExpListPanelRect(cell, index);
    painter->fillRect(panel, fill);
    const QPixmap close = LoadSkinPixmap(
        GetSkinInstance()
            ->GetPath(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::CANCEL_BTN)
            .arg(m_MouseOverPos == MOUSEOVER_CLOSE ? QStringLiteral("hover") : QStringLiteral("normal")));
    if (!close.isNull()) {
        painter->drawPixmap(GetExpCancelBtnRect(cell), close);
    }
    DrawExpListBasic(painter, panel, index);
    DrawExpListStm(painter, panel, index);
}

int BorvThumbnailDelegate::DrawText(QPainter *painter, const QRect &rect, QString text,
                                    Qt::AlignmentFlag align, const QColor &color, int pixelSize, bool bold,
                                    bool elide) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, bold ? QFont::Bold : QFont::Normal, pixelSize);
    SetPainterPenColor(painter, color);
    if (elide) {
        text = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    }
    painter->drawText(rect, align | Qt::AlignVCenter, text);
    // Measures the text as drawn, after eliding and while the font is still set; the saver
    // restores the painter only after this value has been computed.
    return painter->fontMetrics().horizontalAdvance(text);
}

void BorvThumbnailDelegate::DrawTexts(QPainter *painter, const QRect &rect, const QVector<QString> &texts,
                                      int gap, Qt::AlignmentFlag align, const QColor &color, int pixelSize,
                                      bool bold) const
{
    // rect is the place of the first line only. With height 20 and gap 4 the lines start 0, 24 and
    // 48 below its top. An empty text still takes up its line, and the caller has to see that all
    // lines fit its area.
    QRect line = rect;
    for (const QString &text : texts) {
        DrawText(painter, line, text, align, color, pixelSize, bold, true);
        line.translate(0, line.height() + gap);
    }
}

// ---- pointer ----

bool BorvThumbnailDelegate::editorEvent(QEvent *event, QAbstractItemModel *,
                                        const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // False, here and at the end, tells the view that the event was not consumed, so it goes on
    // with its own handling.
    if (!event || !BorvThumbnailDelegateImpl::IsTrackedMouse(event)) {
        return false;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint point = mouse->pos();
    // A click with Ctrl, Shift or another modifier still moves the hover state, but triggers no
    // play, title, close or page action.
    const bool plain = mouse->modifiers() == Qt::NoModifier;
    // Qt sends a double click in place of the second press, so it counts as one; two quick clicks
    // on a page button then give two page clicks.
    const bool click =
        plain && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick);
    const bool releaseClick = plain && event->type() == QEvent::MouseButtonRelease;
    const QRect cell = option.rect;
    const MOUSEOVER_POS oldPos = m_MouseOverPos;
    const int oldState = m_MouseOverState;

    // The play button lies inside the thumbnail, so it has to be tested first. State_HasFocus in
    // the next branch marks a pointer that is on the thumbnail but not on the button.
    if (IsShowPlayBtn(index) && GetPlayBtnRect(cell).contains(point)) {
        m_MouseOverPos = MOUSEOVER_THUMBNAIL;
        m_MouseOverState = QStyle::State_MouseOver;
        if (releaseClick) {
            emit SigPlay(index);
        }
    } else if (GetThumbnailRect(cell).contains(point)) {
        m_MouseOverPos = MOUSEOVER_THUMBNAIL;
        m_MouseOverState = QStyle::State_HasFocus;
    } else if (GetTitleHoverRect(cell).contains(point)) {
        const bool clickable = IsTitleClickable(index);
        m_MouseOverPos = MOUSEOVER_TITLE;
        m_MouseOverState = clickable ? int(QStyle::State_MouseOver) : 0;
        if (releaseClick && clickable) {
            TitleToggled(index);
        }
    } else if (GetSubTitleRect(cell).contains(point)) {
        m_MouseOverPos = MOUSEOVER_SUBTITLE;
        m_MouseOverState = 0;
    } else if (IsShowExpList(index) && GetExpCancelBtnRect(cell).contains(point)) {
        m_MouseOverPos = MOUSEOVER_CLOSE;
        m_MouseOverState = QStyle::State_MouseOver;
        if (releaseClick) {
            emit SigToggleExpList(index);
        }
    } else {
        m_MouseOverPos = MOUSEOVER_NONE;
        m_MouseOverState = 0;
    }

    bool pageBarActive = false;
    if (IsShowExpList(index)) {
        const QRect panel = GetExpListPanelRect(cell, index);
        const QMap<PAGE_BAR_ELEMENT, QRect> rects = m_TableHelper.GetPageBarElementRectMap(index, panel);
        for (PAGE_BAR_ELEMENT element : m_TableHelper.GetPageBarBtnElementList()) {
            // States are kept per element, not per cell. A plain press sets On, and dragging off
            // the button keeps On. A plain release on the element goes to MouseOver and, because
            // the old state was On, sends the click; a plain release elsewhere sets Off and sends
            // nothing.
            const int old = m_PageBarState.value(element, QStyle::State_Off);
            int state = QStyle::State_Off;
            const QRect rect = rects.value(element);
            // Disabled is tested before the position, so such a button takes neither a hover state
            // nor a click.
            if (m_TableHelper.IsPageBarElementDisabled(index, element)) {
                state = QStyle::State_Off;
            } else if (rect.contains(point)) {
                // Replaces the position found above with one made from the element, so that moving
                // from one button to the next counts as a change and GetMouseOverTip can tell them
                // apart.
                m_MouseOverPos = MOUSEOVER_POS(element + 4);
                if (click) {
                    state = QStyle::State_On;
                } else if (releaseClick) {
                    state = QStyle::State_MouseOver;
                    if (old == QStyle::State_On) {
                        emit SigPageBarBtnClicked(index, element, panel);
                    }
                } else {
                    state = old == QStyle::State_On ? QStyle::State_On : QStyle::State_MouseOver;
                }
            } else if (!releaseClick && old == QStyle::State_On) {
                state = QStyle::State_On;
            }
            m_PageBarState.insert(element, state);
            pageBarActive = pageBarActive || state != QStyle::State_Off;
            if (state != old && m_pThumbnailView) {
                m_pThumbnailView->viewport()->update(rect);
            }
        }
    }
    if (HasCustomBtn()) {
        HandleCustomBtn(event->type(), index, point);
    }
    emit SigCursorStyle(m_MouseOverState == QStyle::State_MouseOver || pageBarActive || IsShowHandCursor()
                            ? CURSOR_POINTING_HAND
                            : CURSOR_ARROW);
    // The state is compared as well as the position: going from the thumbnail to its play button
    // keeps MOUSEOVER_THUMBNAIL and changes only the state, and the button's image must follow.
    if (m_HoverIndex != index || oldPos != m_MouseOverPos || oldState != m_MouseOverState) {
        const QModelIndex previous = m_HoverIndex;
        m_HoverIndex = index;
        emit SigUpdate(previous);
        emit SigUpdate(index);
    }
    return false;
}

bool BorvThumbnailDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                      const QStyleOptionViewItem &, const QModelIndex &index)
{
    QToolTip::hideText();
    if (!event || event->type() != QEvent::ToolTip) {
        return false;
    }
    const QPoint point = event->pos();
    QString text;
    // The position comes from the last mouse event editorEvent tracked, not from this event.
    // Recorded rectangles are consulted only when the pointer is on no known part and no custom
    // tip applies; the first one that contains the point wins.
    if (m_MouseOverPos != MOUSEOVER_NONE) {
        text = GetMouseOverTip(index, m_MouseOverPos);
    } else if (IsShowCustomTip(index, point)) {
        text = GetCustomTip(index, point);
    } else {
        for (const QPair<QRect, QString> &tip : m_TipRectMap.value(index)) {
            if (tip.first.contains(point)) {
                text = tip.second;
                break;
            }
        }
    }
    if (!text.isEmpty()) {
        QToolTip::showText(event->globalPos(), text, view);
    }
    return true;
}
