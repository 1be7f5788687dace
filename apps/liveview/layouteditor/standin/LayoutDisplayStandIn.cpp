/*
 * Paints a read-only picture of the form's state in one of three roles, fixed at construction.
 * Nothing is cached: the update methods merely schedule a repaint, and paintEvent then reads the
 * form afresh. GetShownTexts is the common source of the texts, and both the list and the grid
 * painting rely on its order.
 */
#include "apps/liveview/layouteditor/standin/LayoutDisplayStandIn.h"

#include <QPainter>

#include <json/json.h>

#include "apps/liveview/layouteditor/LayoutForm.h"
#include "skin/Skin.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutUtils.h"

namespace LayoutDisplayStandInFile {

// Margin and row height are in pixels. In a list 100 high without a title, rows start at 8, 32 and
// 56; a fourth at 80 would end at 104 and is left out.
const int kMargin = 8;
const int kRowHeight = 24;

// The cells the form's layout shows: its customised cells, else the cells of its type.
QList<QRect> Cells(const LayoutForm *form)
{
    // A non-empty customised list replaces the type's cells as a whole; the two are not merged.
    QList<QRect> cells = form->GetCustomPosList();
    if (!cells.isEmpty()) {
        return cells;
    }
    Json::Value list;
    LayoutUtils::GetLayoutChnPosList(form->GetLayoutType(), list);
    LayoutUtils::ConvertChnPostListToRectList(list, cells);
    return cells;
}

// The first channel with the location wins if several share it, and a cell without a channel gets
// an empty text.
QString NameAt(const QList<LayoutInfo::ChannelElement> &channels, int location)
{
    for (const LayoutInfo::ChannelElement &channel : channels) {
        if (channel.location == location) {
            return channel.name;
        }
    }
    return QString();
}

// Without a source list, or with a negative or unknown id, the result is empty and members stays
// untouched. Otherwise the camera names are appended to what members already holds.
QString GroupName(int camGrpId, QStringList *members)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources || camGrpId < 0 || !sources->GetGroupSrcMap().contains(camGrpId)) {
        return QString();
    }
    const BorvSrcInfo group = sources->GetGroupSrcMap().value(camGrpId);
    for (const BorvDevInfo &camera : group.cameras) {
        members->append(camera.name);
    }
    return group.name;
}

}  // namespace LayoutDisplayStandInFile

LayoutDisplayStandIn::LayoutDisplayStandIn(LayoutForm *form, QWidget *parent, ROLE role)
    : LayoutDisplayBaseWidget(form, parent), m_Role(role)
{
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_DISPLAY_WIDGET_MIN_SIZE));
}

// Clears nothing itself: the repaint shows whatever channels the form holds by then.
void LayoutDisplayStandIn::SetEmptyLayout()
{
    update();
}

void LayoutDisplayStandIn::UpdateLayoutAndText()
{
    update();
}

void LayoutDisplayStandIn::SetLayout()
{
    update();
}

void LayoutDisplayStandIn::UpdateCustomLayoutAndText()
{
    update();
}

void LayoutDisplayStandIn::SlotCustomLayoutOK() {}

void LayoutDisplayStandIn::SlotCustomLayoutReset()
{
    update();
}

QStringList LayoutDisplayStandIn::GetShownTexts() const
{
    using namespace LayoutDisplayStandInFile;
    QStringList texts;
    const QList<LayoutInfo::ChannelElement> channels = m_pLayoutForm->GetChannelList();
    if (m_Role == ROLE_SEQUENCE) {
        // Entries are taken in list order; their location field is not consulted.
        for (const LayoutInfo::ChannelElement &channel : channels) {
            texts << channel.name;
        }
    } else if (m_Role == ROLE_CAM_GROUP) {
        QStringList members;
        const QString name = GroupName(m_pLayoutForm->GetCamGrpId(), &members);
        // The name goes in first even when it is empty, so paintEvent can take the first text as
        // the title without losing a camera.
        texts << name << members;
    } else {
        const QList<QRect> cells = Cells(m_pLayoutForm);
        for (int location = 0; location < cells.size(); ++location) {
            // Empty cells add an empty text too, which keeps a text's index equal to its cell's
            // location, as PaintGrid needs.
            texts << NameAt(channels, location);
        }
    }
    return texts;
}

void LayoutDisplayStandIn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Skin *skin = GetSkinInstance();
    painter.fillRect(rect(), skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE));
    painter.setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    if (m_Role == ROLE_SEQUENCE) {
        QStringList rows;
        int position = 1;
        for (const QString &name : GetShownTexts()) {
            rows << QStringLiteral("%1. %2").arg(position++).arg(name);
        }
        PaintList(painter, QString(), rows);
    } else if (m_Role == ROLE_CAM_GROUP) {
        QStringList texts = GetShownTexts();
        const QString title = texts.isEmpty() ? QString() : texts.takeFirst();
        PaintList(painter, title, texts);
    } else {
        PaintGrid(painter);
    }
}

// Cells are in grid units, and the furthest right and bottom edges give the grid's size. In a
// widget 416 wide, two columns share 416 - 16 = 400 pixels, 200 each; the cell at x 1 starts at 8
// + 200 = 208, and its inner box is 196 wide.
void LayoutDisplayStandIn::PaintGrid(QPainter &painter)
{
    using namespace LayoutDisplayStandInFile;
    const QList<QRect> cells = Cells(m_pLayoutForm);
    // Starting at 1 keeps the divisions below valid when there are no cells.
    int columns = 1;
    int rows = 1;
    for (const QRect &cell : cells) {
        columns = qMax(columns, cell.x() + cell.width());
        rows = qMax(rows, cell.y() + cell.height());
    }
    const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const qreal unitW = area.width() / columns;
    const qreal unitH = area.height() / rows;
    const QStringList texts = GetShownTexts();
    const Skin *skin = GetSkinInstance();
    for (int i = 0; i < cells.size(); ++i) {
        const QRect &cell = cells.at(i);
        if (cell.width() <= 0 || cell.height() <= 0) {
            // The index still advances past a skipped cell, so later cells keep their own texts.
            continue;  // merged into a neighbour
        }
        const QRectF box(area.left() + cell.x() * unitW, area.top() + cell.y() * unitH, cell.width() * unitW,
                         cell.height() * unitH);
        const QRectF inner = box.adjusted(2, 2, -2, -2);
        painter.fillRect(inner, skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::LAYOUT_GRID_NORMAL_COLOR));
        painter.setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_BORDER));
        painter.drawRect(inner);
        painter.setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
        // The text gets 8 pixels less than the box, and the lower bound of 0 keeps the width from
        // going negative in a very small cell.
        const QString text = painter.fontMetrics().elidedText(texts.value(i), Qt::ElideRight,
                                                              qMax(0, int(inner.width()) - 8));
        painter.drawText(inner, Qt::AlignCenter, text);
    }
}

void LayoutDisplayStandIn::PaintList(QPainter &painter, const QString &title, const QStringList &rows)
{
    using namespace LayoutDisplayStandInFile;
    int y = kMargin;
    if (!title.isEmpty()) {
        QFont bold = painter.font();
        bold.setBold(true);
        // Save and restore confine the bold font to the title, so the rows are drawn and elided
        // with the normal one.
        painter.save();
        painter.setFont(bold);
        painter.drawText(QRect(kMargin, y, width() - 2 * kMargin, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         title);
        painter.restore();
        y += kRowHeight;
    }
    for (const QString &row : rows) {
        // A row that would not fit completely ends the list, so no row is cut through at the
        // bottom edge.
        if (y + kRowHeight > height()) {
            break;
        }
        painter.drawText(QRect(kMargin, y, width() - 2 * kMargin, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(row, Qt::ElideRight, width() - 2 * kMargin));
        y += kRowHeight;
    }
}
