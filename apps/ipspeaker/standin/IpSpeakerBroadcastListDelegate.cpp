/*
 * Paints the rows of the broadcast list from the model's roles and handles clicks on the target
 * link. Painting and clicking are tied together: DrawTitleRight records where it drew each row's
 * link, and HandleCustomBtn tests the pointer against that record, so a row that was never painted
 * has no link to hit. The expanded state lives in the model; sizeHint makes room for the unfolded
 * lines and DrawExpList fills that room, both from the same skin sizes, which must stay in step.
 */
#include "apps/ipspeaker/standin/IpSpeakerBroadcastListDelegate.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "core/DateTimeFormatter.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvListView.h"

namespace IpSpeakerBroadcastListDelegateFile {

// Must equal the number of entries ExpandedLabelsOf and ExpandedValuesOf return, since sizeHint
// reserves this many text lines.
constexpr int kExpandedLines = 2;

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

int ListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

QColor Secondary()
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR);
}

}  // namespace IpSpeakerBroadcastListDelegateFile

IpSpeakerBroadcastListDelegate::IpSpeakerBroadcastListDelegate(QObject *parent) : BorvListDelegate(parent, 0)
{
}

// Only type 0 has a time of its own: mode 0 gives a date and time, mode 1 days and a time, and any
// other combination falls back to the kind's name. For example, weeklyDay 66 (2 + 64) with
// weeklyTime "9:5" reads "Mon, Sat 09:05" in an English locale.
QString IpSpeakerBroadcastListDelegate::TimingText(const IpSpeakerBroadcastTask &task)
{
    if (task.type == 0 && task.taskMode == 0) {
        return DateTimeFormatter::DateTime2DateTimeStr(QDateTime::fromSecsSinceEpoch(task.oneTimeDate), false);
    }
    if (task.type == 0 && task.taskMode == 1) {
        QStringList days;
        // Bit 1 Sunday to 64 Saturday; Qt counts Monday 1 to Sunday 7.
        for (int bit = 0; bit < 7; ++bit) {
            if (task.weeklyDay & (1 << bit)) {
                days << QLocale().dayName(bit == 0 ? 7 : bit, QLocale::ShortFormat);
            }
        }
        const QStringList parts = task.weeklyTime.split(QLatin1Char(':'));
        // Only a time of exactly two parts is padded to two digits each; anything else, such as
        // "9:5:0", is shown as stored. A part that is not a number becomes 00, because toInt gives
        // 0 for it.
        const QString time = parts.size() == 2 ? QStringLiteral("%1:%2")
                                                     .arg(parts[0].toInt(), 2, 10, QLatin1Char('0'))
                                                     .arg(parts[1].toInt(), 2, 10, QLatin1Char('0'))
                                               : task.weeklyTime;
        return days.join(QStringLiteral(", ")) + QLatin1Char(' ') + time;
    }
    return IpSpeakerBroadcastRules::KindText(task.type, task.taskMode);
}

// Labels and values are paired by position, so an entry added here needs its partner at the same
// place in ExpandedValuesOf.
QStringList IpSpeakerBroadcastListDelegate::ExpandedLabelsOf(const QModelIndex &index)
{
    const IpSpeakerBroadcastTask task = IpSpeakerBroadcastRules::TaskOf(index);
    return {IpSpeakerBroadcastRules::KindText(task.type, task.taskMode), StrTable::LoadStr(StrTable::action_rule_times)};
}

QStringList IpSpeakerBroadcastListDelegate::ExpandedValuesOf(const QModelIndex &index)
{
    const IpSpeakerBroadcastTask task = IpSpeakerBroadcastRules::TaskOf(index);
    return {TimingText(task), QString::number(task.times)};
}

QSize IpSpeakerBroadcastListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace IpSpeakerBroadcastListDelegateFile;
    const int row = ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
    const int unfolded = ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING) +
                         kExpandedLines * ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) +
                         ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    // The height comes from the skin alone and only the width from Qt's base delegate. If the skin
    // gave an item height of 50, a padding of 10 and a text height of 20, a folded row would be 50
    // high and an unfolded one 50 + 10 + 2 * 20 + 10 = 110.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), IsShowExpList(index) ? row + unfolded : row);
}

bool IpSpeakerBroadcastListDelegate::IsShowPlayBtn(const QModelIndex &) const
{
    return false;
}

bool IpSpeakerBroadcastListDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

bool IpSpeakerBroadcastListDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(IPSPK_BC_ROLE_EXPANDED).toBool();
}

// A click counts when press and release both fall on the link of the same row; pressing on it and
// letting go elsewhere emits nothing. Every release clears the remembered row, so a press outside
// the link cannot pair with an older one. A row without a recorded link yields a null rectangle,
// which isValid rejects.
void IpSpeakerBroadcastListDelegate::HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos)
{
    const QRect link = m_linkRects.value(QPersistentModelIndex(index));
    const bool over = link.isValid() && link.contains(pos);
    // Qt sends a double click in place of the second press, so it has to arm the link as well, or
    // the second release would be lost.
    if (over && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        m_pressIndex = index;
    } else if (type == QEvent::MouseButtonRelease) {
        if (over && m_pressIndex == index) {
            emit SigTargetLinkClicked(index);
        }
        m_pressIndex = QPersistentModelIndex();
    }
    // Updated for each event type, moves included, because IsShowHandCursor reads it to choose the
    // pointer shape.
    m_overLink = over;
}

void IpSpeakerBroadcastListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &) const
{
    // Shared by all delegates and keyed by path, so a skin that names another picture gets its own
    // entry. A picture that failed to load is cached as null too and is not tried again.
    static QHash<QString, QPixmap> cache;
    const QString path = GetSkinInstance()->GetPath(SKIN_MODULE::IP_SPEAKER, SKIN_IP_SPEAKER::ICON_THUMB_BROADCAST);
    if (!cache.contains(path)) {
        cache.insert(path, LoadSkinPixmap(path));
    }
    const QPixmap image = cache.value(path);
    if (rect.isEmpty() || image.isNull()) {
        return;
    }
    PainterSaver saver(painter);
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    // Converts device pixels to logical ones: a picture 64 wide at ratio 2 is drawn 32 wide. In a
    // rectangle from 0 to 39 the centre is 19, so the left edge is 19 - 15 = 4, leaving 4 on each
    // side.
    const QSize size(qRound(image.width() / ratio), qRound(image.height() / ratio));
    const QPoint centre = rect.center();
    painter->drawPixmap(
        QRect(centre.x() - (size.width() - 1) / 2, centre.y() - (size.height() - 1) / 2, size.width(), size.height()),
        image);
}

void IpSpeakerBroadcastListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Bold, IpSpeakerBroadcastListDelegateFile::FontSize());
    const QString name = index.data(IPSPK_BC_ROLE_NAME).toString();
    const QPair<int, QString> drawn = DrawText(painter, rect, name);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, name, drawn.second);
    // Any status but 1 counts as disabled. The suffix goes into the space the name left, after a
    // gap of 8: in a rectangle 200 wide, a name 150 wide leaves room from 158 on, while one 195
    // wide leaves none and the suffix is dropped.
    if (index.data(IPSPK_BC_ROLE_STATUS).toInt() != 1 && drawn.first + 8 < rect.width()) {
        SetPainterFont(painter, QFont::Normal, IpSpeakerBroadcastListDelegateFile::FontSize());
        painter->setPen(IpSpeakerBroadcastListDelegateFile::Secondary());
        DrawText(painter, rect.adjusted(drawn.first + 8, 0, 0, 0),
                 QStringLiteral("(%1)").arg(StrTable::LoadStr(StrTable::vtry_common_common_disabled)));
    }
}

void IpSpeakerBroadcastListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, IpSpeakerBroadcastListDelegateFile::FontSize());
    painter->setPen(IpSpeakerBroadcastListDelegateFile::Secondary());
    DrawText(painter, rect,
             IpSpeakerBroadcastRules::KindText(index.data(IPSPK_BC_ROLE_TYPE).toInt(),
                                               index.data(IPSPK_BC_ROLE_TASK_MODE).toInt()));
}

void IpSpeakerBroadcastListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect,
                                                    const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, IpSpeakerBroadcastListDelegateFile::FontSize());
    const QString text = index.data(IPSPK_BC_ROLE_TARGET_TEXT).toString();
    if (text.isEmpty()) {
        // No target left (its group is gone): no link, a plain dash.
        painter->setPen(IpSpeakerBroadcastListDelegateFile::Secondary());
        DrawText(painter, rect, QStringLiteral("--"), Qt::AlignRight);
        // Overwrites the rectangle of an earlier paint; without this, a row that lost its target
        // would stay clickable where its link used to be.
        m_linkRects.insert(QPersistentModelIndex(index), QRect());
        return;
    }
    QFont font = painter->font();
    font.setUnderline(true);
    painter->setFont(font);
    painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR));
    DrawText(painter, rect, text, Qt::AlignRight);
    // Measured with the underlined font just used and capped at the cell, as a long text cannot be
    // wider than that. The text is right-aligned and QRect's right edge is inclusive, hence the +
    // 1: with a right edge of 299 and a width of 80, the link covers 220 to 299.
    const int width = qMin(rect.width(), QFontMetrics(font).horizontalAdvance(text));
    m_linkRects.insert(QPersistentModelIndex(index), QRect(rect.right() - width + 1, rect.top(), width, rect.height()));
}

void IpSpeakerBroadcastListDelegate::DrawDescRight(QPainter *painter, const QRect &rect,
                                                   const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, IpSpeakerBroadcastListDelegateFile::FontSize());
    painter->setPen(IpSpeakerBroadcastListDelegateFile::Secondary());
    const QString pattern = index.data(IPSPK_BC_ROLE_AUDIO_PATTERN_NAME).toString();
    DrawText(painter, rect, pattern.isEmpty() ? QStringLiteral("--") : pattern, Qt::AlignRight);
}

void IpSpeakerBroadcastListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using IpSpeakerBroadcastListDelegateFile::ListInt;
    constexpr int kColumn = 250;
    PainterSaver saver(painter);
    // Indents the lines by the icon's width and its padding on both sides, and starts them below
    // the normal row, where sizeHint added the extra height.
    const int left = rect.left() + ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT) + ListInt(SKIN_BORV_LIST::ICON_WIDTH) +
                     ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT);
    const int top = rect.top() + ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    const int line = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    SetPainterFont(painter, QFont::Bold, IpSpeakerBroadcastListDelegateFile::FontSize());
    DrawTexts(painter, QRect(left, top, kColumn, line), ExpandedLabelsOf(index), 0);
    SetPainterFont(painter, QFont::Normal, IpSpeakerBroadcastListDelegateFile::FontSize());
    // Values start one column to the right of their labels; qMax keeps the width from going
    // negative when the row is narrower than that.
    DrawTexts(painter, QRect(left + kColumn, top, qMax(0, rect.right() - (left + kColumn)), line),
              ExpandedValuesOf(index), 0);
}
