/*
 * Paints event rows and group rows and reacts to the mouse over what was painted. The two sides
 * meet in two maps: PaintItem stores link rectangles by event name for editorEvent, and PaintGroup
 * stores icon rectangles by group key for helpEvent. A link or icon can thus be hit only after its
 * row has been painted, and the maps are mutable because painting is const. Check cells take a
 * separate way through the check box helper.
 */
#include "apps/notification/NotifySettingsDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>

#include "apps/notification/NotifySettingsRoles.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"

namespace NotifySettingsDelegateFile {

constexpr int kTitlePadding = 30;
constexpr int kLinkGap = 4;
constexpr int kGroupTextLeft = 24;
constexpr int kIconSize = 24;
constexpr int kBoldWeight = 75;
const QColor kLinkColour(25, 161, 255);

}  // namespace NotifySettingsDelegateFile

NotifySettingsDelegate::NotifySettingsDelegate(QTableView *view, QObject *parent, bool showGroupInfo)
    : BorvGridDelegate(view, parent), m_checkBox(new BorvCheckBoxDelegateHelper), m_showGroupInfo(showGroupInfo)
{
    // As a child of the delegate the helper is deleted along with it, which is why the destructor
    // has nothing to do.
    m_checkBox->setParent(this);
}

NotifySettingsDelegate::~NotifySettingsDelegate() = default;

bool NotifySettingsDelegate::IsPercentEvent(const QString &name)
{
    // Names must match exactly, including case. An event missing from this list never gets a
    // threshold link, whatever percentage the model holds for it.
    static const QStringList names{QStringLiteral("RaidVolumeFull"),    QStringLiteral("VolumeInodeFull"),
                                   QStringLiteral("ESATADiskFull"),     QStringLiteral("ESATAPartitionFull"),
                                   QStringLiteral("USBDiskFull"),       QStringLiteral("USBPartitionFull"),
                                   QStringLiteral("SDCardFull"),        QStringLiteral("SDCardPartitionFull")};
    return names.contains(name);
}

QString NotifySettingsDelegate::GroupInfoTip(int groupKey)
{
    // An empty result also tells PaintGroup to draw no icon, so a new group needs only a case here
    // to get both icon and tip. A key that is not a number arrives as 0 and falls to the default.
    switch (groupKey) {
        case 2: return StrTable::LoadStr(StrTable::notification_grp_tip_camera);
        case 3: return StrTable::LoadStr(StrTable::notification_grp_tip_iomodule);
        case 8: return StrTable::LoadStr(StrTable::notification_grp_tip_extdev);
        case 12: return StrTable::LoadStr(StrTable::notification_grp_tip_clients);
        default: return QString();
    }
}

QRect NotifySettingsDelegate::LinkRect(const QRect &textRect, int titleWidth, int linkWidth)
{
    // With a text area from 30 to 229 and a title 100 wide, the room is 229 - 30 - 100 - 4 = 95
    // and the link starts at 134. A link 40 wide keeps its width, one of 120 is cut to 95, and a
    // title of 195 leaves 0 and so no link.
    const int room = textRect.right() - textRect.left() - titleWidth - NotifySettingsDelegateFile::kLinkGap;
    if (room <= 0) {
        return QRect();
    }
    const int left = textRect.left() + titleWidth + NotifySettingsDelegateFile::kLinkGap;
    return QRect(left, textRect.top(), qMin(linkWidth, room), textRect.height());
}

void NotifySettingsDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    using namespace NotifySettingsDelegateFile;
    if (!painter) {
        return;
    }
    if (index.data(NOTIFY_ROLE_CHECK_CELL).toBool()) {
        m_checkBox->PaintCheckBox(painter, rect, index);
        return;
    }
    QRect textRect = rect;
    textRect.setLeft(rect.left() + kTitlePadding);
    const QFontMetrics metrics = painter->fontMetrics();
    const QString title = metrics.elidedText(index.data(Qt::ToolTipRole).toString(), Qt::ElideRight, textRect.width());
    const QString name = index.data(NOTIFY_ROLE_EVENT_NAME).toString();
    QRect linkRect;
    QString link;
    // The title was just elided from the tool tip text, so it equals the display text only if
    // nothing was cut off and both roles hold the same text. A shortened title gets no link.
    if (title == index.data(Qt::DisplayRole).toString() && IsPercentEvent(name)) {
        link = QStringLiteral("<%1%>").arg(index.data(NOTIFY_ROLE_WARN_PERCENT).toInt());
        const int titleWidth = metrics.horizontalAdvance(title);
        linkRect = LinkRect(textRect, titleWidth, metrics.horizontalAdvance(link));
        if (!linkRect.isEmpty()) {
            textRect.setRight(linkRect.left());
            link = metrics.elidedText(link, Qt::ElideRight, linkRect.width());
            m_linkRects.insert(name, linkRect);
        }
    }
    // When a column becomes too narrow, the rectangle of an earlier paint has to go, or clicks
    // would still hit a link that is no longer drawn.
    if (linkRect.isEmpty()) {
        m_linkRects.remove(name);
    }
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, title);
    if (!linkRect.isEmpty()) {
        // The painter is shared with the cells painted next, so the link colour must not stay set.
        painter->save();
        painter->setPen(kLinkColour);
        painter->drawText(linkRect, Qt::AlignLeft | Qt::AlignVCenter, link);
        painter->restore();
    }
}

int NotifySettingsDelegate::PaintGroup(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    using namespace NotifySettingsDelegateFile;
    const int result = BorvGridDelegate::PaintGroup(painter, option, index);
    const QString key = index.data(GROUP_ROLE_VALUE).toString();
    if (!m_showGroupInfo || GroupInfoTip(key.toInt()).isEmpty()) {
        return result;
    }
    painter->save();
    QFont bold = painter->font();
    bold.setWeight(kBoldWeight);
    // The icon sits right behind the title only while the grid delegate draws that title from the
    // same offset and in the same weight as measured here. With the row at 0 and a title 100 wide,
    // x is 24 + 100 + 4 = 128.
    const int textWidth = QFontMetrics(bold).horizontalAdvance(index.data(Qt::DisplayRole).toString());
    const int x = option.rect.left() + kGroupTextLeft + textWidth + kLinkGap;
    const int centre = (option.rect.top() + option.rect.bottom()) / 2;
    const QRect icon(x, centre - kIconSize / 2, kIconSize, kIconSize);
    const QPixmap image(GetSkinInstance()->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_INFO));
    painter->drawPixmap(icon, image);
    painter->restore();
    // Each paint replaces the stored rectangle, so the tip follows the icon when the table
    // scrolls.
    m_infoRects.insert(key, icon);
    return result;
}

bool NotifySettingsDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const bool result = BorvGridDelegate::helpEvent(event, view, option, index);
    if (!m_showGroupInfo || !event || event->type() != QEvent::ToolTip || !IsGroupItem(index)) {
        return result;
    }
    // The key string is the one PaintGroup stored under. Returning true after showing the tip
    // reports the event as handled; in every other case the answer of the grid delegate stands.
    const QString key = index.data(GROUP_ROLE_VALUE).toString();
    const auto icon = m_infoRects.constFind(key);
    if (icon != m_infoRects.constEnd() && icon->contains(event->pos())) {
        const QString tip = GroupInfoTip(key.toInt());
        if (!tip.isEmpty()) {
            QToolTip::showText(event->globalPos(), tip, view);
            return true;
        }
    }
    return result;
}

bool NotifySettingsDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    const bool result = BorvGridDelegate::editorEvent(event, model, option, index);
    m_checkBox->EditorEvent(event, model, option, index);
    // Links are only looked for in column 0, but the check box helper above has already seen the
    // event for any column.
    if (!event || index.column() != 0) {
        return result;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseMove) {
        return result;
    }
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // An event without a stored link yields a null rectangle, which the isEmpty test turns into no
    // hit.
    const QRect link = m_linkRects.value(index.data(NOTIFY_ROLE_EVENT_NAME).toString());
    const bool inside = !link.isEmpty() && link.contains(mouse->localPos().toPoint());
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && inside) {
        // buttons() is tested for a move because button() reports no button for any move event.
        // The hand cursor therefore appears on plain hovering and not while dragging, and needs
        // mouse tracking on the viewport, since Qt otherwise sends moves only with a button held.
        emit SigPercentItemClicked();
    } else if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton && inside && m_pTableView) {
        m_pTableView->viewport()->setCursor(GetCursor(CURSOR_POINTING_HAND));
    }
    return result;
}
