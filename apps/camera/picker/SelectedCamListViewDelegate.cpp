/*
 * Draws one row of the chosen-camera list as two equal text columns, camera name and server name,
 * with a small remove icon at the right end, and supplies the tooltips for these three areas.
 * Painting and tooltip lookup take their rectangles from the same getters, so a tooltip always
 * matches what is drawn under the pointer. Text and colour come from the roles the picker stores
 * on each row, while the hover row and icon state are inherited members that are only read here.
 */
#include "apps/camera/picker/SelectedCamListViewDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QListView>
#include <QPainter>
#include <QToolTip>

#include "apps/camera/picker/SelectedCamRoles.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace SelectedCamListViewDelegateFile {

const int kLeft = 10;
const int kSpacing = 18;
const int kRight = 10;
const int kIcon = 8;

}  // namespace SelectedCamListViewDelegateFile

SelectedCamListViewDelegate::SelectedCamListViewDelegate(QObject *parent) : BorvAddDelListViewDelegate(parent)
{
    using namespace SelectedCamListViewDelegateFile;
    // The inherited metrics take the same constants as the rectangles below, so a size changed in
    // the constants reaches both.
    m_NameLeftMargin = kLeft;
    m_NameIconSpacing = kSpacing;
    m_IconRightMargin = kRight;
    m_IconSize = kIcon;
    const QString path = GetSkinInstance()->GetPath(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_DELETE_ICON_PATH);
    // Emptied first so that indexes 0 to 2 hold exactly the three images loaded here, which paint
    // picks by icon state.
    m_IconPixmaps.clear();
    for (int i = 1; i <= 3; ++i)
        m_IconPixmaps << LoadSkinPixmap(path.arg(i));
    connect(this, &BorvAddDelListViewDelegate::SigIconClicked, this, &SelectedCamListViewDelegate::SigRemoveCamItem);
}

// Half of what remains after both margins and the icon. A row 335 wide starting at 0 has right()
// 334, so (334 - 10 - 0 - 10 - 8 + 1) / 2 = 153.
int SelectedCamListViewDelegate::HalfWidth(const QRect &rect) const
{
    using namespace SelectedCamListViewDelegateFile;
    return (rect.right() - kRight - rect.left() - kLeft - kIcon + 1) / 2;
}

// Ends one spacing before the second column: with a half of 153 it covers x 10 to 144, and the
// server name starts at 163.
QRect SelectedCamListViewDelegate::GetCamNameRect(const QRect &rect) const
{
    using namespace SelectedCamListViewDelegateFile;
    const int h = HalfWidth(rect);
    return QRect(QPoint(rect.left() + kLeft, rect.top()), QPoint(rect.left() + kLeft + h - kSpacing - 1, rect.bottom()));
}

QRect SelectedCamListViewDelegate::GetCrvNameRect(const QRect &rect) const
{
    using namespace SelectedCamListViewDelegateFile;
    const int h = HalfWidth(rect);
    return QRect(QPoint(rect.left() + kLeft + h, rect.top()),
                 QPoint(rect.left() + kLeft + 2 * h - kSpacing - 1, rect.bottom()));
}

// Centred vertically with integer division: in a row 29 high the icon's top is 10, leaving 10
// pixels above and 11 below.
QRect SelectedCamListViewDelegate::GetIconRect(const QRect &rect) const
{
    using namespace SelectedCamListViewDelegateFile;
    const int top = rect.top() + (rect.bottom() - rect.top() - kIcon + 1) / 2;
    return QRect(rect.right() - kRight - kIcon, top, kIcon, kIcon);
}

void SelectedCamListViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // The pen and font change below, and the view uses the same painter for its other rows.
    painter->save();
    const QRect rect = option.rect;
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(rect, GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_SELECTED_BG));
    } else if ((option.state & QStyle::State_MouseOver) && m_HoverRow >= 0) {
        painter->fillRect(rect,
                          GetSkinInstance()->GetColor(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::LISTVIEW_ITEM_HOVER_COLOR));
    }
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    painter->setFont(option.font);
    const QFontMetrics metrics(option.font);
    const QRect camRect = GetCamNameRect(rect);
    const QRect crvRect = GetCrvNameRect(rect);
    painter->drawText(camRect, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, camRect.width()));
    painter->drawText(crvRect, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(index.data(SELECTED_CAM_ROLE_CRV_NAME).toString(), Qt::ElideRight,
                                         crvRect.width()));
    // Rows not hovered use the first image; the hovered row's state is clamped to 0..2, so -1
    // gives 0 and 5 gives 2.
    int image = 0;
    if (index.row() == m_HoverRow)
        image = qBound(0, m_IconState, 2);
    if (image < m_IconPixmaps.size())
        painter->drawPixmap(GetIconRect(rect), m_IconPixmaps.at(image));
    DrawGridLine(painter, rect);
    painter->restore();
}

bool SelectedCamListViewDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                            const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!event || event->type() != QEvent::ToolTip)
        return BorvAddDelListViewDelegate::helpEvent(event, view, option, index);
    const QRect rect = option.rect;
    QString text;
    if (GetCamNameRect(rect).contains(event->pos()))
        text = index.data(Qt::DisplayRole).toString();
    else if (GetCrvNameRect(rect).contains(event->pos()))
        text = index.data(SELECTED_CAM_ROLE_CRV_NAME).toString();
    else if (GetIconRect(rect).contains(event->pos()))
        text = StrTable::LoadStr(StrTable::vtry_common_common_delete);
    // Between the columns no text is found, so a tooltip still showing from a neighbouring area is
    // taken down.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), text, view);
    return true;
}
