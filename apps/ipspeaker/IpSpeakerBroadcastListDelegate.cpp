/*
 * Paints one card per model row and turns mouse events over its underlined target text into a
 * signal. Painting and hit testing meet in m_linkRects: DrawDescRight records where the text was
 * drawn, under the task id, and HandleCustomBtn looks the pointer up there, so a row must be
 * painted before its link can react. The link state and the pressed index are held once per
 * delegate, not per row. sizeHint and DrawExpList both follow the type role, so the added height
 * and the drawn detail have to change together.
 */
#include "apps/ipspeaker/IpSpeakerBroadcastListDelegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "core/DateTimeFormatter.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/schedule/BorvScheduleDefs.h"

namespace IpSpeakerBroadcastListDelegateFile {

const char *const kSeparator = " - ";
constexpr int kScheduleTopGap = 4;

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

int ListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

QColor GeneralColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

bool IsDisabled(const QModelIndex &index)
{
    // A row without a status reads as 0 too, since an empty QVariant converts to 0, and is shown
    // disabled.
    return index.data(IPSPK_BC_ROLE_STATUS).toInt() == 0;
}

}  // namespace IpSpeakerBroadcastListDelegateFile

IpSpeakerBroadcastListDelegate::IpSpeakerBroadcastListDelegate(QObject *parent) : BorvListDelegate(parent, 0)
{
}

QString IpSpeakerBroadcastListDelegate::GetTypeString(const QModelIndex &index)
{
    return IpSpeakerBroadcastRules::KindText(index.data(IPSPK_BC_ROLE_TYPE).toInt(),
                                             index.data(IPSPK_BC_ROLE_TASK_MODE).toInt());
}

QString IpSpeakerBroadcastListDelegate::GetWeeklyDaysString(int mask)
{
    // Bit 0 is Sunday and bit 6 Saturday. 127 has the seven bits set, 65 is 1 + 64 (Sunday and
    // Saturday), 62 is 2 + 4 + 8 + 16 + 32 (Monday to Friday). These exact masks are tested before
    // the list is built; 10, for example, is 2 + 8 and gives Monday and Wednesday, and 0 gives an
    // empty text.
    if (mask == 127) {
        return StrTable::LoadStr(StrTable::ip_speaker_everyday);
    }
    if (mask == 65) {
        return StrTable::LoadStr(StrTable::edge_storage_weekend);
    }
    if (mask == 62) {
        return StrTable::LoadStr(StrTable::edge_storage_weekdays);
    }
    static const StrTable::StringID days[] = {StrTable::extlang_sunday,   StrTable::extlang_monday,
                                              StrTable::extlang_tuesday,  StrTable::extlang_wednesday,
                                              StrTable::extlang_thursday, StrTable::extlang_friday,
                                              StrTable::extlang_saturday};
    QStringList names;
    for (int day = 0; day < 7; ++day) {
        if (mask & (1 << day)) {
            names << StrTable::LoadStr(days[day]);
        }
    }
    return names.join(QLatin1Char(','));
}

QString IpSpeakerBroadcastListDelegate::GetIconPath(const QModelIndex &index)
{
    const int type = index.data(IPSPK_BC_ROLE_TYPE).toInt();
    const int mode = index.data(IPSPK_BC_ROLE_TASK_MODE).toInt();
    QString kind;
    if (type == 1) {
        kind = QStringLiteral("_schedule");
    } else if (type == 0 && mode == 0) {
        kind = QString();
    } else if (type == 0 && mode == 1) {
        kind = QStringLiteral("_repeat");
    } else {
        return QString();
    }
    const QString state = IpSpeakerBroadcastListDelegateFile::IsDisabled(index) ? QStringLiteral("_disable")
                                                                                : QStringLiteral("_normal");
    // The skin path is a pattern filled in one step with kind and state; a disabled weekly task
    // gets "_repeat" and "_disable".
    return GetSkinInstance()
        ->GetPath(SKIN_MODULE::IP_SPEAKER, SKIN_IP_SPEAKER::ICON_THUMB_BROADCAST)
        .arg(kind, state);
}

QString IpSpeakerBroadcastListDelegate::PatternText(const QModelIndex &index)
{
    // A pattern the host no longer has is said as "--", not left as an empty name.
    const QString name = index.data(IPSPK_BC_ROLE_AUDIO_PATTERN_NAME).toString();
    return StrTable::LoadStr(StrTable::ip_speaker_broadcast_pattern) + QStringLiteral(": ") +
           (name.isEmpty() ? QStringLiteral("--") : name);
}

QStringList IpSpeakerBroadcastListDelegate::ExpandedLabelsOf(const QModelIndex &)
{
    return {StrTable::LoadStr(StrTable::ip_speaker_activate_at),
            StrTable::LoadStr(StrTable::action_rule_times)};
}

QStringList IpSpeakerBroadcastListDelegate::ExpandedValuesOf(const QModelIndex &index)
{
    // Stays empty for a mode other than 0 and 1, but still takes its place in the result, so the
    // values keep matching ExpandedLabelsOf line by line.
    QString activate;
    switch (index.data(IPSPK_BC_ROLE_TASK_MODE).toInt()) {
        case 0:
            activate = DateTimeFormatter::Utc2DateTimeStr(
                index.data(IPSPK_BC_ROLE_ONE_TIME_DATE).toLongLong(), true);
            break;
        case 1:
            activate = GetWeeklyDaysString(index.data(IPSPK_BC_ROLE_WEEKLY_DAY).toInt()) + QLatin1Char(' ') +
                       index.data(IPSPK_BC_ROLE_WEEKLY_TIME).toString();
            break;
        default:
            break;
    }
    return {activate, QString::number(index.data(IPSPK_BC_ROLE_TIMES).toInt())};
}

QRect IpSpeakerBroadcastListDelegate::GetTargetLinkRect(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return QRect();
    }
    return m_linkRects.value(index.data(IPSPK_BC_ROLE_ID).toInt());
}

QSize IpSpeakerBroadcastListDelegate::sizeHint(const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const
{
    // The closed height comes from the skin, and an open row adds a fixed part by type: 80 for
    // type 0, 250 for type 1, nothing for another type, for which DrawExpList draws nothing
    // either. With an item height of 60, an open task is 140 high.
    int height = IpSpeakerBroadcastListDelegateFile::ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
    if (IsShowExpList(index)) {
        const int type = index.data(IPSPK_BC_ROLE_TYPE).toInt();
        height += type == 0 ? kExpandedTaskHeight : type == 1 ? kExpandedScheduleHeight : 0;
    }
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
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

bool IpSpeakerBroadcastListDelegate::IsShowHandCursor() const
{
    // Pressed counts as well, so the hand stays while the button is held and the pointer is
    // dragged off the link.
    return m_linkState == LINK_HOVERED || m_linkState == LINK_PRESSED;
}

// Runs the link through its states: press inside gives pressed, release inside gives hovered and
// may click, release outside gives normal. The row is compared as well as the rectangle, so
// pressing the link of one row and releasing over that of another clicks nothing.
void IpSpeakerBroadcastListDelegate::HandleCustomBtn(QEvent::Type type, const QModelIndex &index,
                                                     const QPoint &pos)
{
    const bool inside = GetTargetLinkRect(index).contains(pos);
    // What leaving the link means: a held press survives, a mere hover does not.
    const int away = m_linkState == LINK_PRESSED ? LINK_PRESSED : LINK_NORMAL;
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (inside) {
                m_linkState = LINK_PRESSED;
                // Kept as a persistent index, which follows its row if rows are inserted or
                // removed before the release.
                m_pressIndex = index;
            } else {
                m_linkState = away;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (inside) {
                m_linkState = LINK_HOVERED;
                if (m_pressIndex.isValid() && m_pressIndex == index) {
                    emit SigTargetLinkClicked(index);
                }
            } else {
                m_linkState = LINK_NORMAL;
            }
            // A press counts for one release only: a later release over the link clicks nothing.
            m_pressIndex = QPersistentModelIndex();
            break;
        case QEvent::MouseMove:
            m_linkState = m_linkState == LINK_PRESSED ? LINK_PRESSED : inside ? LINK_HOVERED : LINK_NORMAL;
            break;
        default:
            if (!inside) {
                m_linkState = away;
            }
            break;
    }
}

void IpSpeakerBroadcastListDelegate::DrawIcon(QPainter *painter, const QRect &rect,
                                              const QModelIndex &index) const
{
    const QString path = GetIconPath(index);
    if (path.isEmpty() || rect.isEmpty()) {
        return;
    }
    const QPixmap image = LoadSkinPixmap(path);
    if (image.isNull()) {
        return;
    }
    PainterSaver saver(painter);
    // Pixmap sizes are in device pixels while the painter works in logical ones: a 48 pixel image
    // with ratio 2 is drawn 24 wide.
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const QSize size(qRound(image.width() / ratio), qRound(image.height() / ratio));
    const QPoint centre = rect.center();
    // Centres with QRect's inclusive edges: in a rectangle from 0 to 39 the centre is 19, a 24
    // wide image starts at 19 - 11 = 8 and ends at 31, with 8 free on either side.
    painter->drawPixmap(QRect(centre.x() - (size.width() - 1) / 2, centre.y() - (size.height() - 1) / 2,
                              size.width(), size.height()),
                        image);
}

void IpSpeakerBroadcastListDelegate::DrawTitle(QPainter *painter, const QRect &rect,
                                               const QModelIndex &index) const
{
    using namespace IpSpeakerBroadcastListDelegateFile;
    PainterSaver saver(painter);
    const QString separator = QString::fromLatin1(kSeparator);
    const QString suffix =
        IsDisabled(index) ? StrTable::LoadStr(StrTable::vtry_common_common_disabled) : QString();
    QRect nameArea = rect;
    if (!suffix.isEmpty()) {
        // The suffix is measured in the normal font it is drawn with; measured in the bold of the
        // name, the reserved width would be wrong.
        SetPainterFont(painter, QFont::Normal, FontSize());
        nameArea.setRight(rect.right() - painter->fontMetrics().horizontalAdvance(separator + suffix));
    }
    SetPainterFont(painter, QFont::Bold, FontSize());
    const QString name = index.data(IPSPK_BC_ROLE_NAME).toString();
    const QPair<int, QString> drawn = DrawText(painter, nameArea, name);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, nameArea, index, name, drawn.second);
    if (suffix.isEmpty()) {
        return;
    }
    SetPainterFont(painter, QFont::Normal, FontSize());
    // Starts from the full rectangle, not nameArea, whose right end was cut to make room for this
    // text. drawn.first is the width the name took, so the suffix follows a short name directly.
    const QRect separatorArea = rect.adjusted(drawn.first, 0, 0, 0);
    const int separatorWidth = DrawText(painter, separatorArea, separator).first;
    painter->setPen(GeneralColor(SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR));
    DrawText(painter, separatorArea.adjusted(separatorWidth, 0, 0, 0), suffix);
}

void IpSpeakerBroadcastListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect,
                                                    const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, IpSpeakerBroadcastListDelegateFile::FontSize());
    DrawText(painter, rect, PatternText(index), Qt::AlignRight);
}

void IpSpeakerBroadcastListDelegate::DrawDesc(QPainter *painter, const QRect &rect,
                                              const QModelIndex &index) const
{
    using namespace IpSpeakerBroadcastListDelegateFile;
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    painter->setPen(GeneralColor(SKIN_GENERAL::SECONDARY_TEXT_COLOR));
    DrawText(painter, rect, GetTypeString(index));
}

void IpSpeakerBroadcastListDelegate::DrawDescRight(QPainter *painter, const QRect &rect,
                                                   const QModelIndex &index) const
{
    using namespace IpSpeakerBroadcastListDelegateFile;
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    const QString text = index.data(IPSPK_BC_ROLE_TARGET_TEXT).toString();
    if (!text.isEmpty()) {
        QFont font = painter->font();
        font.setUnderline(true);
        painter->setFont(font);
        painter->setPen(GeneralColor(SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR));
    }
    DrawText(painter, rect, text, Qt::AlignRight);
    // The text sits at the right edge, so the rectangle is counted back from there: 60 wide in 0
    // to 199 gives 199 - 60 + 1 = 140 to 199. A text wider than the area is capped at that area.
    const int width = text.isEmpty() ? 0 : qMin(rect.width(), painter->fontMetrics().horizontalAdvance(text));
    // An empty text stores a null rectangle rather than skipping the insert, or the place of an
    // earlier link would go on taking clicks.
    m_linkRects.insert(
        index.data(IPSPK_BC_ROLE_ID).toInt(),
        width > 0 ? QRect(QPoint(rect.right() - width + 1, rect.top()), rect.bottomRight()) : QRect());
}

void IpSpeakerBroadcastListDelegate::DrawExpList(QPainter *painter, const QRect &rect,
                                                 const QModelIndex &index) const
{
    switch (index.data(IPSPK_BC_ROLE_TYPE).toInt()) {
        case 0:
            DrawTaskExpandList(painter, rect, index);
            break;
        case 1:
            DrawScheduleExpandList(painter, rect, index);
            break;
        default:
            break;
    }
}

void IpSpeakerBroadcastListDelegate::DrawTaskExpandList(QPainter *painter, const QRect &rect,
                                                        const QModelIndex &index) const
{
    using namespace IpSpeakerBroadcastListDelegateFile;
    PainterSaver saver(painter);
    // Left padding, icon, left padding again: the labels begin one padding to the right of the
    // icon. With a padding of 10 and an icon 40 wide that is 60 from the row's edge.
    const int left = rect.left() + ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT) +
                     ListInt(SKIN_BORV_LIST::ICON_WIDTH) + ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT);
    const int top =
        rect.top() + ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    const int line = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    painter->setPen(GeneralColor(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    SetPainterFont(painter, QFont::Bold, FontSize());
    DrawTexts(painter, QRect(left, top, kExpandedColumnWidth, line), ExpandedLabelsOf(index), 0);
    SetPainterFont(painter, QFont::Normal, FontSize());
    DrawTexts(painter, QRect(left + kExpandedColumnWidth, top, kExpandedColumnWidth, line),
              ExpandedValuesOf(index), 0);
}

void IpSpeakerBroadcastListDelegate::DrawScheduleExpandList(QPainter *painter, const QRect &rect,
                                                            const QModelIndex &index) const
{
    using namespace IpSpeakerBroadcastListDelegateFile;
    PainterSaver saver(painter);
    // The strip starts under the closed part of the row and at the view's content padding, not
    // behind the icon as the task lines do.
    const QPoint at(rect.left() + ListInt(SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT),
                    rect.top() + ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) +
                        ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING) + kScheduleTopGap);
    DrawSchedule(painter, at, index.data(IPSPK_BC_ROLE_SCHEDULE).toString(), ScheduleDefs::EdgeColorList());
}
