/*
 * Draws the rows of an intercom log in a full or a compact layout, chosen by the constructor's
 * compact flag, from the type, user, time and snapshot roles of the model. For painting,
 * GetRowIcon supplies the decoded snapshot or a default picture, and the title and description
 * methods place the texts beside it. For tooltips there is no style option to take the icon's
 * place from, so GetDispalyIconRect computes it from the view and the skin, and the custom tip
 * methods test the mouse point against it. Decoded snapshots can be kept in a cache shared by the
 * rows.
 */
#include "widget/intercom/IntercomListDelegate.h"

#include <QPainter>

#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/intercom/IntercomUtils.h"
#include "widget/itemview/BorvListView.h"

namespace IntercomListDelegateFile {

int IcListInt(int key)
{
    const Skin *skin = GetSkinInstance();
    // Without a skin the metric is 0, so callers can calculate on without a null check.
    return skin ? skin->GetInt(SKIN_MODULE::BORV_LIST, key) : 0;
}

int IcGeneralInt(int key)
{
    const Skin *skin = GetSkinInstance();
    return skin ? skin->GetInt(SKIN_MODULE::GENERAL, key) : 0;
}

QImage IcLoadIcon(const QString &path)
{
    // A failed load leaves the image null, which DrawIcon takes as nothing to draw.
    QImage image;
    image.load(path);
    return image;
}

}  // namespace IntercomListDelegateFile

using namespace IntercomListDelegateFile;

IntercomListDelegate::IntercomListDelegate(QObject *parent, bool compact)
    : BorvListDelegate(parent, compact ? (LIST_STYLE_NO_RIGHT_COLUMN | LIST_STYLE_PADDING_RIGHT_SMALL) : 0),
      m_compact(compact)
{
}

bool IntercomListDelegate::IsShowPlayBtn(const QModelIndex &index) const
{
    // Tests only that the snapshot text is present, not that it can be decoded.
    return !index.data(IntercomUtils::ROLE_SNAPSHOT).toString().isEmpty();
}

QRect IntercomListDelegate::GetIconRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QRect rect = BorvListDelegate::GetIconRect(option, index);
    if (m_compact) {
        rect.setWidth(kCompactIconWidth);
    }
    return rect;
}

int IntercomListDelegate::GetTitleOffset() const
{
    // Shifts the compact texts by the difference between the two icon widths. With a compact width
    // of 60 and a skin width of 100 it is -40, so they start 40 pixels further left. It has to
    // agree with the width set in GetIconRect.
    return m_compact ? kCompactIconWidth - IcListInt(SKIN_BORV_LIST::ICON_WIDTH) : 0;
}

QString IntercomListDelegate::GetUserName(const QModelIndex &index) const
{
    const QString user = index.data(IntercomUtils::ROLE_USER).toString();
    // Only the compact layout puts a substitute for an empty user; the full one passes the empty
    // name on to GetFullDescription.
    if (m_compact && user.isEmpty()) {
        return StrTable::LoadStr(StrTable::intercom_physical);
    }
    return user;
}

QString IntercomListDelegate::GenDefaultIconPath(int type) const
{
    // Each type other than LOG_DOORBELL gets the door picture. The name's own "%1" takes the
    // layout suffix before the name is put into the path, giving for example
    // "icon_intercom_door_s.png".
    const QString file = type == IntercomUtils::LOG_DOORBELL ? QStringLiteral("icon_intercom_calling%1.png")
                                                             : QStringLiteral("icon_intercom_door%1.png");
    return DpiUtils::GetImageDprReplacedPath(QStringLiteral(":/Camera/images/%x/Thumb/%1"), DpiUtils::GetImageDpr())
        .arg(file.arg(m_compact ? QStringLiteral("_s") : QStringLiteral("_w")));
}

QRect IntercomListDelegate::GetDispalyIconRect(const QModelIndex &index) const
{
    BorvListView *view = GetListView();
    if (!view) {
        // An empty rectangle contains no point, so without a view no custom tip appears.
        return QRect();
    }
    // visualRect is in viewport coordinates, so the points tested against the result must be too.
    const QRect row = view->visualRect(index);
    return QRect(row.left() + IcListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT),
                 row.top() + IcListInt(SKIN_BORV_LIST::ICON_PADDING_TOP),
                 m_compact ? kCompactIconWidth : IcListInt(SKIN_BORV_LIST::ICON_WIDTH),
                 IcListInt(SKIN_BORV_LIST::ICON_HEIGHT));
}

bool IntercomListDelegate::IsShowCustomTip(const QModelIndex &index, const QPoint &point)
{
    // In the full layout the tip only says that there is nothing to play, so a row with a snapshot
    // has none. Compact rows go on, because their tip can also show the entry's details.
    if (!m_compact && IsShowPlayBtn(index)) {
        return false;
    }
    return GetDispalyIconRect(index).contains(point);
}

QString IntercomListDelegate::GetCustomTip(const QModelIndex &index, const QPoint &point)
{
    // Repeats the position test, so a direct call for a point outside the icon also gives an empty
    // tip.
    if (!IsShowCustomTip(index, point)) {
        return QString();
    }
    const QString noRecording = StrTable::LoadStr(StrTable::event_no_event_to_play);
    if (!m_compact) {
        return noRecording;
    }
    BorvListView *view = GetListView();
    QWidget *panel = view ? view->parentWidget() : nullptr;
    // Only a panel of exactly this width gets the details of the entry as its tip; at other widths
    // a compact row falls through to the plain text for rows without a snapshot.
    if (panel && panel->width() == kCompactPanelWidth) {
        const QString indent = QString(9, QLatin1Char('\t')) + QStringLiteral("  ");
        const qint64 time = index.data(IntercomUtils::ROLE_TIME).toLongLong();
        const QString when = GetFormatedDateTime(time, IsSingleDayDisplay(), true, false, false);
        // The tip is rich text, so labels and values are escaped to show a user name with markup
        // characters literally. The arg call with several strings replaces all markers in one
        // pass, so a "%1" inside a name is left alone.
        return QStringLiteral("<b>%1</b> %2<br>%7<b>%3</b> %4<br>%7<b>%5</b> %6")
            .arg(LoadStrColon(StrTable::camera_source_type).toHtmlEscaped(),
                 IntercomUtils::GetCompactTitle(index.data(IntercomUtils::ROLE_TYPE).toInt()).toHtmlEscaped(),
                 LoadStrColon(StrTable::vtry_common_time).toHtmlEscaped(), when.toHtmlEscaped(),
                 LoadStrColon(StrTable::intercom_operator).toHtmlEscaped(),
                 GetUserName(index).toHtmlEscaped(), indent);
    }
    return IsShowPlayBtn(index) ? QString() : noRecording;
}

QImage IntercomListDelegate::GetRowIcon(const QModelIndex &index) const
{
    const QString snapshot = index.data(IntercomUtils::ROLE_SNAPSHOT).toString();
    if (!snapshot.isEmpty()) {
        // With the cache off, the snapshot is decoded again on each call, which means each time
        // the icon is drawn.
        if (!m_cacheSnapshots) {
            const QImage image = IntercomUtils::DecodeSnapshot(snapshot);
            if (!image.isNull()) {
                return image;
            }
        } else {
            // Hash and length stand for the snapshot text, so rows with the same snapshot share
            // one cached image.
            const QPair<uint, int> key(qHash(snapshot), snapshot.size());
            auto found = m_icons.constFind(key);
            if (found == m_icons.constEnd()) {
                // A full cache is emptied as a whole, which keeps its size within the limit.
                // Clearing invalidates the iterator in found, which the insert below sets anew.
                if (m_icons.size() >= kMaxCachedIcons) {
                    m_icons.clear();
                }
                // Kept at the drawn size (for the screen's ratio): a snapshot is decoded once.
                const QImage image = IntercomUtils::DecodeSnapshot(snapshot);
                const qreal ratio = qMax<qreal>(1.0, DpiUtils::GetDpr());
                // With a ratio of 1.5, a width of 60 is stored as 90 pixels. The ratio is held at
                // 1 or more, so the stored image is never smaller than the drawn area.
                const QSize size(qRound((m_compact ? kCompactIconWidth : kFullIconWidth) * ratio),
                                 qRound(kIconHeight * ratio));
                // A failed decode is stored as a null image, so it is not tried again while the
                // entry stays; the row then uses the default picture.
                found = m_icons.insert(key, image.isNull() ? QImage()
                                                           : image.scaled(size, Qt::IgnoreAspectRatio,
                                                                          Qt::SmoothTransformation));
            }
            if (!found->isNull()) {
                return *found;
            }
        }
    }
    return IcLoadIcon(GenDefaultIconPath(index.data(IntercomUtils::ROLE_TYPE).toInt()));
}

void IntercomListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QImage icon = GetRowIcon(index);
    if (icon.isNull()) {
        return;
    }
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Only the corner of rect is used; the size comes from the layout's constants, and the image
    // is stretched to it.
    painter->drawImage(QRect(rect.topLeft(), QSize(m_compact ? kCompactIconWidth : kFullIconWidth, kIconHeight)), icon);
}

void IntercomListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    if (m_compact) {
        DrawCompactTitle(painter, rect, index);
    } else {
        DrawFullTitle(painter, rect, index);
    }
}

void IntercomListDelegate::DrawFullTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Bold, IcGeneralInt(SKIN_GENERAL::FONT_SIZE_NORMAL));
    const QString text =
        IntercomUtils::GetFullDescription(index.data(IntercomUtils::ROLE_TYPE).toInt(), GetUserName(index));
    const QPair<int, QString> drawn = DrawText(painter, rect, text);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, text, drawn.second);
}

void IntercomListDelegate::DrawCompactTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Bold, IcGeneralInt(SKIN_GENERAL::INTERCOM_LOG_PANEL_FONT_SIZE));
    // A QRect built from two points includes both, hence the -1: with a font size of 13 and a top
    // of 40 it covers 40 to 52, a height of 13.
    const QRect titleRect(QPoint(rect.left() + GetTitleOffset(), rect.top()),
                          QPoint(rect.right(), rect.top() + IcGeneralInt(SKIN_GENERAL::FONT_SIZE_NORMAL) - 1));
    const QString title = IntercomUtils::GetCompactTitle(index.data(IntercomUtils::ROLE_TYPE).toInt());
    const QPair<int, QString> drawn = DrawText(painter, titleRect, title);
    // Gets titleRect, where the text was really drawn, and not the unshifted rect.
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, titleRect, index, title, drawn.second, true);
}

void IntercomListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    const qint64 time = index.data(IntercomUtils::ROLE_TIME).toLongLong();
    // The full layout shows just the time here, because its title already received the user name.
    if (!m_compact) {
        SetPainterFont(painter, QFont::Normal, IcGeneralInt(SKIN_GENERAL::FONT_SIZE_NORMAL));
        DrawDateTime(painter, rect, time);
        return;
    }
    SetPainterFont(painter, QFont::Normal, IcGeneralInt(SKIN_GENERAL::INTERCOM_LOG_PANEL_FONT_SIZE));
    const int left = rect.left() + GetTitleOffset();
    const int top = rect.top();
    // The two lines are 16 pixels high and adjoin without overlapping: with a top of 40 the time
    // covers 30 to 45 and the user 46 to 61. The time starts above rect, so a change to one offset
    // needs the matching change in the other line.
    DrawDateTime(painter, QRect(QPoint(left, top - 10), QPoint(rect.right(), top + 5)), time);
    DrawText(painter, QRect(QPoint(left, top + 6), QPoint(rect.right(), top + 21)), GetUserName(index));
}
