/*
 * Lays out, paints and hit-tests the rows whose data HelpTutorialWidget::Fill puts into the model.
 * The expanded flag in the model decides both the height from sizeHint and whether links respond
 * to the mouse. DrawExpList records a rectangle for each link it paints, and HandleCustomBtn later
 * looks the pointer position up in those rectangles, so a row must have been painted expanded
 * before its links can be hit. The link state kept by HandleCustomBtn in turn decides the hand
 * cursor. The rectangles are keyed by row number, so ClearLinks has to run whenever the rows are
 * replaced.
 */
#include "apps/help/HelpTutorialDelegate.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "apps/help/HelpTutorialWidget.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace HelpTutorialDelegateFile {

constexpr int kTitleFontSize = 13;
// Vertical distance from one link to the next. sizeHint reserves it per link and DrawExpList
// advances by it, so both must use the same value. It also has to exceed the two-line link height
// of 28, or neighbouring link rectangles would overlap.
constexpr int kLinkStep = 48;
constexpr int kLinkLineHeight = 14;
constexpr int kExpandedMargin = 20;
constexpr int kLinkTopGap = 4;
// Taken off the row's width to get the room for a link's text: a row 600 wide leaves 410.
constexpr int kTextWidthCut = 190;
constexpr int kLinkIndent = 30;
const char kLinkColor[] = "#0086E5";

int HelpInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::HELP, key);
}

QColor Primary()
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
}

}  // namespace HelpTutorialDelegateFile

HelpTutorialDelegate::HelpTutorialDelegate(QObject *parent) : BorvListDelegate(parent, LIST_STYLE_NO_RIGHT_COLUMN)
{
    SetIconBorderVisible(false);
}

// An expanded row grows by one step per link plus a fixed margin: three links add 3 * 48 + 20 =
// 164 to the folded height. The count comes from its own role, so the entry list need not be
// unpacked for each size query.
QSize HelpTutorialDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace HelpTutorialDelegateFile;
    int height = GetItemHeight(index);
    if (IsShowExpList(index)) {
        height += index.data(HELP_TUTORIAL_ROLE_COUNT).toInt() * kLinkStep + kExpandedMargin;
    }
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
}

int HelpTutorialDelegate::GetContentPaddingLeft() const
{
    return HelpTutorialDelegateFile::HelpInt(SKIN_HELP::LIST_CONTENT_LEFT_PADDING);
}

int HelpTutorialDelegate::GetItemHeight(const QModelIndex &) const
{
    return HelpTutorialDelegateFile::HelpInt(SKIN_HELP::LIST_ITEM_HEIGHT);
}

int HelpTutorialDelegate::GetContentTitleTopPadding(const QModelIndex &) const
{
    return HelpTutorialDelegateFile::HelpInt(SKIN_HELP::LIST_TITLE_TOP_PADDING);
}

int HelpTutorialDelegate::GetContentDescTopPadding(const QModelIndex &) const
{
    return HelpTutorialDelegateFile::HelpInt(SKIN_HELP::LIST_DESC_TOP_PADDING);
}

bool HelpTutorialDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

// The expanded flag lives in the model, not here; a row without the value reads as folded.
bool HelpTutorialDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(HELP_TUTORIAL_ROLE_EXPANDED).toBool();
}

QRect HelpTutorialDelegate::GetIconRect(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QRect &row = option.rect;
    // Both corners are inclusive, so the rectangle is 64 by 64: 38 to 101 across and 16 to 79
    // down, relative to the row.
    return QRect(QPoint(row.left() + 38, row.top() + 16), QPoint(row.left() + 101, row.top() + 79));
}

bool HelpTutorialDelegate::HasCustomBtn() const
{
    return true;
}

QString HelpTutorialDelegate::GetHoverStrId(const QModelIndex &index, const QPoint &point) const
{
    // value() gives an empty map for a row that was never recorded and, unlike operator[], adds no
    // entry for it.
    const QMap<QString, QRect> rects = m_linkRects.value(index.row());
    for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
        if (it.value().contains(point)) {
            return it.key();
        }
    }
    return QString();
}

// Tracks the pointer over the links: Off away from a link, On while pressed, MouseOver when
// hovering or after a release. The id is looked up afresh for every event, so a press and release
// on different links of one row report the link under the release.
void HelpTutorialDelegate::HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos)
{
    if (!m_linkRects.contains(index.row())) {
        return;
    }
    // A folded row shows no links: the rectangles of its last unfolded painting are stale.
    if (!IsShowExpList(index)) {
        m_linkState = QStyle::State_Off;
        return;
    }
    const QString id = GetHoverStrId(index, pos);
    if (id.isEmpty()) {
        m_linkState = QStyle::State_Off;
        return;
    }
    // Qt delivers the second press of a quick pair as a double click, so it has to count as a
    // press too.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        m_linkState = QStyle::State_On;
        m_pressIndex = index;
    } else if (type == QEvent::MouseButtonRelease) {
        m_linkState = QStyle::State_MouseOver;
        if (m_pressIndex == index) {
            emit SigItemClicked(id);
        }
    } else if (m_linkState != QStyle::State_On) {
        m_linkState = QStyle::State_MouseOver;
    }
}

// Without this, rectangles of the old rows would answer for new rows that happen to have the same
// row numbers.
void HelpTutorialDelegate::ClearLinks()
{
    m_linkRects.clear();
    m_pressIndex = QPersistentModelIndex();
    m_linkState = QStyle::State_Off;
}

bool HelpTutorialDelegate::IsShowHandCursor() const
{
    return m_linkState == QStyle::State_On || m_linkState == QStyle::State_MouseOver;
}

void HelpTutorialDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // Shared by all delegates and keyed by path. A pixmap that failed to load is stored as well,
    // so a bad path is tried once and not at each repaint.
    static QHash<QString, QPixmap> cache;
    const QString path = index.data(HELP_TUTORIAL_ROLE_ICON).toString();
    if (path.isEmpty() || rect.isEmpty()) {
        return;
    }
    if (!cache.contains(path)) {
        cache.insert(path, LoadSkinPixmap(path));
    }
    const QPixmap image = cache.value(path);
    if (image.isNull()) {
        return;
    }
    PainterSaver saver(painter);
    // The pixmap's size is in device pixels and the painter's in logical ones: 128 pixels at ratio
    // 2 are drawn 64 wide.
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const QSize size(qRound(image.width() / ratio), qRound(image.height() / ratio));
    const QPoint centre = rect.center();
    // Subtracting one before halving matches the rounding of QRect::center(). For a row at left 0
    // the centre is 69, and a 64 wide image starts at 69 - 31 = 38, exactly the left edge of the
    // icon rectangle.
    painter->drawPixmap(
        QRect(centre.x() - (size.width() - 1) / 2, centre.y() - (size.height() - 1) / 2, size.width(), size.height()),
        image);
}

void HelpTutorialDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Bold, HelpTutorialDelegateFile::kTitleFontSize);
    painter->setPen(HelpTutorialDelegateFile::Primary());
    const QString title = LoadStrIfColonExist(index.data(HELP_TUTORIAL_ROLE_TITLE).toString());
    const QPair<int, QString> drawn = DrawText(painter, rect, title);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, title, drawn.second);
}

void HelpTutorialDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal,
                   GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    painter->setPen(HelpTutorialDelegateFile::Primary());
    // The server's words are shown as words: escaped before they become rich text.
    const QString desc = LoadStrIfColonExist(index.data(HELP_TUTORIAL_ROLE_DESC).toString());
    DrawRichTextWordWrap(painter, QPoint(rect.left(), rect.top() - 2), rect.width(),
                         QStringLiteral("<div style=\"line-height:20px\">%1</div>").arg(desc.toHtmlEscaped()));
}

// Draws nothing, in keeping with the no-right-column style given to the base class.
void HelpTutorialDelegate::DrawTitleRight(QPainter *, const QRect &, const QModelIndex &) const
{
}

void HelpTutorialDelegate::DrawDescRight(QPainter *, const QRect &, const QModelIndex &) const
{
}

void HelpTutorialDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace HelpTutorialDelegateFile;
    PainterSaver saver(painter);
    const HelpTutorialEntries entries = index.data(HELP_TUTORIAL_ROLE_ENTRIES).value<HelpTutorialEntries>();
    const int x = GetContentPaddingLeft();
    int y = rect.top() + GetItemHeight(index) + kLinkTopGap;
    const int width = qMax(0, rect.width() - kTextWidthCut);
    SetPainterFont(painter, QFont::Normal,
                   GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    // Taken after the font is set, since the widths measured below must belong to the font the
    // links are drawn with.
    const QFontMetrics metrics(painter->font());
    // Creates the row's entry if needed; HandleCustomBtn ignores rows without one. Clearing it
    // first drops links of an earlier painting that are no longer in the list.
    QMap<QString, QRect> &links = m_linkRects[index.row()];
    links.clear();
    for (const auto &entry : entries) {
        painter->fillRect(QRect(QPoint(x + 3, y + 7), QPoint(x + 6, y + 10)), Primary());
        painter->setPen(QColor(kLinkColor));
        // The colour and the text go in through one two-argument arg() call, so a percent sign
        // followed by a digit in the text is not taken for a placeholder.
        DrawRichTextWordWrap(painter, QPoint(x + kLinkIndent, y), width,
                             QStringLiteral("<div style=\"line-height:%1px; color:%2\">%3</div>")
                                 .arg(kLinkLineHeight)
                                 .arg(QLatin1String(kLinkColor), entry.second.toHtmlEscaped()));
        const int textWidth = metrics.horizontalAdvance(entry.second);
        // Only the text itself is clickable, not the rest of the line. With 410 available, a text
        // 100 wide gets 100 by 14, and one 500 wide wraps and gets 410 by 28. Entries with the
        // same id share one key, so the later rectangle replaces the earlier.
        links.insert(entry.first, QRect(x + kLinkIndent, y, qMin(textWidth, width),
                                        textWidth > width ? 2 * kLinkLineHeight : kLinkLineHeight));
        y += kLinkStep;
    }
}
