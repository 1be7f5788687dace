/*
 * Paints the rows of the action-rule table and turns a press on a painted rule name into a signal.
 * The two halves meet in the item data: painting a title stores the rectangle the name really
 * took, and the mouse handling reads it back instead of measuring the text again. While no
 * rectangle is stored, a name does not react to the mouse. Row kind, status and type text come
 * from the item roles, while fonts, colours and paddings are read from the skin at every paint.
 */
#include "apps/homemode/ProfileActRuleDelegate.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "apps/actionrule/ActRuleListDelegate.h"
#include "apps/actionrule/ActRuleUtils.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"
#include "widget/itemview/BorvTable.h"

namespace ProfileActRuleDelegateFile {
int ListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

// Draws text (an empty one as "--") elided on the right to the rectangle, left-aligned and
// vertically centred; gives the width drawn.
int DrawText(QPainter *painter, const QRect &rect, const QString &text)
{
    const QString shown = text.isEmpty() ? QStringLiteral("--") : text;
    // The width can be negative when the caller has reserved more room for a suffix than the cell
    // has, so it is held at 0 before eliding.
    const QString elided = painter->fontMetrics().elidedText(shown, Qt::ElideRight, qMax(0, rect.width()));
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, elided);
    // Measures the elided text, not the rectangle, so that a caller can place the next piece
    // directly behind this one.
    return painter->fontMetrics().horizontalAdvance(elided);
}
}  // namespace ProfileActRuleDelegateFile

ProfileActRuleDelegate::ProfileActRuleDelegate(BorvTable *view, QObject *parent)
    : BorvTableDelegate(parent), m_view(view)
{
    SetTableView(view);
}

bool ProfileActRuleDelegate::IsAllActRuleItem(const QModelIndex &index)
{
    // Goes through column 0 of the row, where the id is kept, so the answer is the same whichever
    // column is asked about. A row without an id reads as 0 and counts as an ordinary rule.
    return index.sibling(index.row(), 0).data(PROFILE_ACTRULE_ROLE_ID).toInt() == -1;
}

void ProfileActRuleDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    using namespace ProfileActRuleDelegateFile;
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    PaintBackGround(painter, option, index);
    // paint() has to be const to override Qt's method, and the cast is there to reach the helper
    // from it.
    auto *helper = const_cast<ProfileActRuleDelegate *>(this)->GetCheckBoxHelper();
    if (helper->IsColumnCheckable(index.model(), index.column())) {
        helper->PaintCheckBox(painter, option.rect, index);
    } else {
        DrawIcon(painter, option.rect, index);
        const int left = option.rect.left() + ListInt(SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT);
        // A rule's title ends at 33 because its type line takes 34 to 55. The "all" row has no
        // second line, so its title is centred over the whole band from 12 to 55.
        const int bottom = IsAllActRuleItem(index) ? 55 : 33;
        // Both corners belong to a QRect, hence the -1: in a cell 400 wide the title gets int(0.7
        // * 400) = 280 pixels, from left to left + 279. The description's left + 299 likewise
        // makes 300 pixels.
        DrawTitle(painter, QRect(QPoint(left, option.rect.top() + 12),
                                 QPoint(left + int(0.7 * option.rect.width()) - 1, option.rect.top() + bottom)),
                  index);
        if (!IsAllActRuleItem(index)) {
            DrawDesc(painter, QRect(QPoint(left, option.rect.top() + 34), QPoint(left + 299, option.rect.top() + 55)),
                     index);
        }
    }
    PaintGridLine(painter, option, index);
}

void ProfileActRuleDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace ProfileActRuleDelegateFile;
    const QString path =
        IsAllActRuleItem(index)
            ? GetSkinInstance()->GetPath(SKIN_MODULE::ACT_RULE, SKIN_ACT_RULE::LIST_ALL_ICON_PATH)
            : ActRuleListDelegate::IconPath(index.data(PROFILE_ACTRULE_ROLE_STATUS).toInt());
    const QPixmap image = LoadSkinPixmap(path);
    // Without a pixmap the row only lacks its icon; the title keeps its place, as its left edge
    // comes from a skin value of its own.
    if (image.isNull()) {
        return;
    }
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    // The pixmap's size is in device pixels and the painter works in logical ones: an image 48
    // wide with ratio 2 is drawn 24 wide.
    const QSize size(int(std::lround(image.width() / ratio)), int(std::lround(image.height() / ratio)));
    painter->drawPixmap(QRect(QPoint(rect.left() + ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT),
                                     rect.top() + ListInt(SKIN_BORV_LIST::ICON_PADDING_TOP)),
                              size),
                        image);
}

// Works in three steps: measure the status suffix, draw the name in what is left, then draw the
// suffix right behind the name. With 280 pixels and a suffix of 70 the name may take 210; if it
// needs only 100, the dash starts at 100, not at 210.
void ProfileActRuleDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace ProfileActRuleDelegateFile;
    PainterSaver saver(painter);
    const bool all = IsAllActRuleItem(index);
    const int status = all ? 0 : index.data(PROFILE_ACTRULE_ROLE_STATUS).toInt();
    const QString word = ActRuleListDelegate::StatusLabel(status);
    const QString dash = QStringLiteral(" - ");
    int room = 0;
    if (!word.isEmpty()) {
        // The suffix is measured in the normal weight it is drawn with later; the bold metrics of
        // the name would reserve a different width.
        SetPainterFont(painter, QFont::Normal, FontSize());
        room = painter->fontMetrics().horizontalAdvance(dash + word);
    }
    SetPainterFont(painter, QFont::Bold, FontSize());
    if (!all) {
        painter->setPen(QColor(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR)));
        SetPainterFontUnderline(painter, true);
    }
    QRect nameRect = rect;
    nameRect.setRight(rect.right() - room);
    const int drawn = DrawText(painter, nameRect, index.data(Qt::DisplayRole).toString());
    if (!word.isEmpty()) {
        // The underline marks the link only, so it ends before the dash and the status word are
        // drawn.
        SetPainterFontUnderline(painter, false);
        SetPainterFont(painter, QFont::Normal, FontSize());
        painter->setPen(QColor(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR)));
        const int dashX = rect.left() + drawn;
        const int dashWidth = DrawText(painter, QRect(QPoint(dashX, rect.top()), rect.bottomRight()), dash);
        painter->setPen(QColor(ActRuleListDelegate::StatusLabelColor(status)));
        DrawText(painter, QRect(QPoint(dashX + dashWidth, rect.top()), rect.bottomRight()), word);
    }
    // Where the name was drawn, which the mouse handling hit-tests (written only when it moves).
    RecordCellValue(index, QRect(rect.left(), rect.top(), drawn, rect.height()), PROFILE_ACTRULE_ROLE_LINK_RECT);
}

void ProfileActRuleDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace ProfileActRuleDelegateFile;
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    painter->setPen(QColor(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR)));
    DrawText(painter, rect, index.data(PROFILE_ACTRULE_ROLE_TYPE_TEXT).toString());
}

// The link check comes first and does not consume the event: the base class still gets it and
// alone decides the result.
bool ProfileActRuleDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    CheckMouseEventOnTextLink(event, index);
    return BorvTableDelegate::editorEvent(event, model, option, index);
}

void ProfileActRuleDelegate::CheckMouseEventOnTextLink(QEvent *event, const QModelIndex &index)
{
    // The arrow is set before any test, so each early return below leaves the arrow, and only a
    // hit on the name changes it to the hand.
    if (m_view) {
        m_view->viewport()->setCursor(GetCursor(CURSOR_ARROW));
    }
    // The "all" row has to be excluded by name here, because DrawTitle records a rectangle for it
    // too.
    if (!event || index.column() != 0 || IsAllActRuleItem(index)) {
        return;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) {
        return;
    }
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // A move event carries no button of its own in Qt, so the left-button test applies to press
    // and release only.
    if (type != QEvent::MouseMove && mouse->button() != Qt::LeftButton) {
        return;
    }
    const QRect link = index.data(PROFILE_ACTRULE_ROLE_LINK_RECT).toRect();
    if (link.isEmpty() || !link.contains(mouse->pos())) {
        return;
    }
    if (m_view) {
        m_view->viewport()->setCursor(GetCursor(CURSOR_POINTING_HAND));
    }
    // The signal goes out on the press; a release over the name only updates the cursor. It
    // carries the full display text, even if the name was painted elided.
    if (type == QEvent::MouseButtonPress) {
        emit SigTextLinkClicked(index.data(Qt::DisplayRole).toString());
    }
}
