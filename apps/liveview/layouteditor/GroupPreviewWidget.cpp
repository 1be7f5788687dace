/*
 * Fits a camera group into a square grid and fills its cells with pictures. UpdateUi runs three
 * steps that build on each other: GetLayoutChnPosList chooses the cells, UpdateChnPos places one
 * label per cell, and UpdatePreview scales the pictures to the label sizes. The arguments are kept
 * as members so that resizeEvent can repeat the last step from the source images rather than from
 * pixmaps already scaled.
 */
#include "apps/liveview/layouteditor/GroupPreviewWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

#include <cmath>

#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutUtils.h"
#include "widget/WidgetUtils.h"

namespace GroupPreviewWidgetFile {

const int kMaxSide = 8;

QImage SkinImage(int key)
{
    return LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::LAYOUT, key)).toImage();
}

// A cell is an array of column, row, width and height. A missing or non-integer entry reads as 0,
// which is why UpdateChnPos raises the spans to at least 1.
int CellValue(const Json::Value &cell, Json::ArrayIndex i)
{
    return cell.isArray() && cell.size() > i && cell[i].isInt() ? cell[i].asInt() : 0;
}

}  // namespace GroupPreviewWidgetFile

GroupPreviewWidget::GroupPreviewWidget(QWidget *parent, BorvSrcListWidget *sourceList)
    : QWidget(parent), m_pSrcList(sourceList), m_pGrid(new QGridLayout(this))
{
    m_pGrid->setContentsMargins(0, 0, 0, 0);
    m_pGrid->setHorizontalSpacing(2);
    m_pGrid->setVerticalSpacing(2);
}

void GroupPreviewWidget::UpdateUi(bool fixedRatio, const BorvSrcInfo &group,
                                  const QMap<int, QMap<int, QImage>> *previews)
{
    m_FixedRatio = fixedRatio;
    m_Group = group;
    m_Previews = previews ? *previews : QMap<int, QMap<int, QImage>>();
    GetLayoutChnPosList(group);
    UpdateChnPos();
    UpdatePreview(fixedRatio, group, previews);
}

void GroupPreviewWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (GetCellCount() > 0) {
        // The grid must hand out the new label sizes first, or the pictures would be scaled to the
        // old ones.
        m_pGrid->activate();
        UpdatePreview(m_FixedRatio, m_Group, &m_Previews);
    }
}

void GroupPreviewWidget::GetLayoutChnPosList(const BorvSrcInfo &group)
{
    const int n = group.cameras.size();
    // Tries 1, 4, 9 and so on up to 64 cells. With 5 cameras, 1 and 4 are too few and the 9-cell
    // grid stays; with 70 the loop ends at 64 and the last 6 cameras get no cell. An empty group
    // keeps the single cell.
    for (int k = 1; k <= GroupPreviewWidgetFile::kMaxSide; ++k) {
        m_CellPos = Json::Value(Json::arrayValue);
        LayoutUtils::GetLayoutChnPosList(k * k, m_CellPos);
        if (int(m_CellPos.size()) >= n) {
            break;
        }
    }
}

int GroupPreviewWidget::GetCellCount() const
{
    return m_CellPos.isArray() ? int(m_CellPos.size()) : 0;
}

void GroupPreviewWidget::HideAllLabel()
{
    for (QLabel *label : qAsConst(m_Labels)) {
        label->hide();
        label->clear();
        label->setToolTip(QString());
    }
}

void GroupPreviewWidget::UpdateChnPos()
{
    using GroupPreviewWidgetFile::CellValue;
    const int m = GetCellCount();
    HideAllLabel();
    while (m_Labels.size() < m) {
        auto *label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        // The Ignored policy with a tiny minimum keeps a pixmap's size out of the layout;
        // otherwise a large picture could push its row and column wider than the others.
        label->setMinimumSize(1, 1);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        m_Labels.append(label);
    }
    for (QLabel *label : qAsConst(m_Labels)) {
        m_pGrid->removeWidget(label);
    }
    for (int i = 0; i < m; ++i) {
        const Json::Value &cell = m_CellPos[Json::ArrayIndex(i)];
        // addWidget takes row before column, so the entries are read crosswise: cell [2, 1, 1, 1]
        // goes to row 1, column 2.
        m_pGrid->addWidget(m_Labels.at(i), CellValue(cell, 1), CellValue(cell, 0), qMax(1, CellValue(cell, 3)),
                           qMax(1, CellValue(cell, 2)));
        m_Labels.at(i)->show();
    }
    // Rows and columns of a smaller grid shown before take no room now.
    for (int i = 0; i < GroupPreviewWidgetFile::kMaxSide; ++i) {
        // For 9 cells side is 3: rows and columns 0 to 2 share the room, and 3 to 7 get stretch 0.
        const int side = int(std::lround(std::sqrt(double(qMax(1, m)))));
        m_pGrid->setRowStretch(i, i < side ? 1 : 0);
        m_pGrid->setColumnStretch(i, i < side ? 1 : 0);
    }
    m_pGrid->activate();
}

bool GroupPreviewWidget::GetChannelImage(QImage &image, const BorvDevInfo &camera,
                                         const QMap<int, QMap<int, QImage>> *previews) const
{
    using GroupPreviewWidgetFile::SkinImage;
    // The status comes from the global list, not from the group's copy, so a resize also picks up
    // a status that has changed since UpdateUi.
    const BorvDevInfo current =
        GlobalStore::GetSrcList()->GetCamInfo(camera.crvId, 0, camera.idOnRec, 0);
    const int status = current.camStatus;
    if (status == 7) {
        image = SkinImage(SKIN_LAYOUT::LAYOUT_VIEW_ICON_DISABLED);
        return false;
    }
    if (status == 1) {
        if (previews) {
            const QImage snapshot = previews->value(camera.crvId).value(camera.idOnRec);
            if (!snapshot.isNull()) {
                image = snapshot;
                return true;
            }
        }
        image = SkinImage(SKIN_LAYOUT::LAYOUT_VIEW_ICON_DISABLED);
        return false;
    }
    image = SkinImage(SKIN_LAYOUT::LAYOUT_VIEW_ICON_ERROR);
    return false;
}

void GroupPreviewWidget::UpdatePreview(bool fixedRatio, const BorvSrcInfo &group,
                                       const QMap<int, QMap<int, QImage>> *previews)
{
    const int m = GetCellCount();
    for (int i = 0; i < group.cameras.size() && i < m && i < m_Labels.size(); ++i) {
        const BorvDevInfo &camera = group.cameras.at(i);
        QLabel *label = m_Labels.at(i);
        QImage image;
        const bool snapshot = GetChannelImage(image, camera, previews);
        label->setToolTip(camera.name);
        if (image.isNull()) {
            continue;
        }
        const qreal dpr = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
        const QSize room(label->width() - 2, label->height() - 2);
        // A 200 x 100 image with ratio 2 measures 100 x 50 here. A label of 82 x 62 has room for
        // 80 x 60, so the image is too wide: the target is 160 x 120 device pixels, and with kept
        // proportions the result is 160 x 80, shown as 80 x 40.
        const QSize logical(int(std::lround(image.width() / dpr)), int(std::lround(image.height() / dpr)));
        QPixmap pixmap;
        if (snapshot || logical.width() > room.width() || logical.height() > room.height()) {
            const QSize target(int(std::lround(room.width() * dpr)), int(std::lround(room.height() * dpr)));
            const Qt::AspectRatioMode mode = (fixedRatio || !snapshot) ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
            // A label under 3 pixels wide leaves no room, and scaling to an empty size would give
            // a null image, hence the 1 x 1 minimum.
            QImage scaled = image.scaled(target.expandedTo(QSize(1, 1)), mode, Qt::SmoothTransformation);
            scaled.setDevicePixelRatio(dpr);
            pixmap = QPixmap::fromImage(scaled);
        } else {
            pixmap = QPixmap::fromImage(image);
        }
        label->setPixmap(pixmap);
    }
}

QString GroupPreviewWidget::GetGridToolTipByPos(const QPoint &globalPos) const
{
    const QPoint pos = mapFromGlobal(globalPos);
    for (const QLabel *label : m_Labels) {
        if (!label->isHidden() && label->geometry().contains(pos)) {
            return label->toolTip();
        }
    }
    return QString();
}

void GroupPreviewWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A plain QWidget subclass shows style sheet backgrounds and borders only when it draws
    // PE_Widget itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
