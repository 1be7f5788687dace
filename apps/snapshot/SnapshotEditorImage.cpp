// SnapshotEditorWidget: the picture area. Display size and placement at a zoom level, panning,
// the selection of a rectangle and its blur or mask, quarter-turn rotation, reset and the change
// flags. Edits change the edited picture only; the base picture is what was loaded or stored.
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "apps/snapshot/SnapshotEditorWidget.h"
#include "apps/snapshot/SnapshotImgWidget.h"
#include "player/BorvAnlysResultWidget.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "widget/button/BorvIconButton.h"
#include "widget/panel/BorvHintPanel.h"

namespace SnapshotEditorImageFile {

// Fills one style sheet with four picture paths. The arg() with four arguments replaces %1 to %4
// in a single pass, so a path that itself holds a percent sign and a digit is not replaced again.
QString ButtonStyle(const QString &normal, const QString &hover, const QString &pressed,
                    const QString &disabled)
{
    return QStringLiteral(
               "QPushButton{background-color: transparent; border: 0px; padding: 0px; outline: none;}"
               "QPushButton{border-image: url(%1);}QPushButton:hover:!pressed{border-image: url(%2);}"
               "QPushButton:pressed{border-image: url(%3);}QPushButton:disabled{border-image: url(%4);}")
        .arg(normal, hover, pressed, disabled);
}

QString Path(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::SNAPSHOT, key);
}

}  // namespace SnapshotEditorImageFile

// Fits the picture into the area enlarged by the zoom, keeping its proportions. A 1920x1080
// picture in an 800x600 area becomes 800x450 at zoom 0; at zoom 5 the factor is 2, the box
// 1600x1200 and the result 1600x900. An empty picture or area gives 0x0.
QSize SnapshotEditorWidget::DisplaySize(const QSize &picture, const QSize &area, int zoom)
{
    if (picture.isEmpty() || area.width() <= 0 || area.height() <= 0) {
        return QSize(0, 0);
    }
    const double scale = zoom * 0.2 + 1;
    const QSize box(int(scale * area.width()), int(scale * area.height()));
    return picture.scaled(box, Qt::KeepAspectRatio);
}

// Shows a new picture as the unedited state. Zoom and centre are reset before ScaleOutputImage
// reads them. m_camName and m_timeText must already belong to the new snapshot, because the
// tooltip is built from them and not from the arguments. The edit mode stays on.
void SnapshotEditorWidget::SetContent(QImage *picture, QString title, QString time)
{
    HideEmptyPanel();
    ResetSetting(false);
    SetInfoBarText(title, time);
    SetIconTooltip(GetTaskabrIconTooltip());
    // A null pointer gives a null picture, shown at size 0x0. The edited picture shares its pixels
    // with the base one until the first write, when Qt separates them.
    m_baseImage = picture ? picture->convertToFormat(QImage::Format_RGB32) : QImage();
    m_editedImage = m_baseImage;
    ScaleOutputImage();
    RelayoutContent();
    UpdateBoundary();
}

// Puts the view and the change marks back to the start. With full set it also ends the edit mode
// and forgets the snapshot and its neighbours. It uses buttons and cursors, so the constructor
// calls it after InitWidget.
void SnapshotEditorWidget::ResetSetting(bool full)
{
    m_changeFlags = 0;
    m_rotation = 0;
    m_zoom = 0;
    m_wheelRest = 0;
    m_picPos = QPoint(0, 0);
    m_centre = QPointF(0.5, 0.5);
    if (!full) {
        return;
    }
    m_editMode = EDIT_MODE_NONE;
    m_previousBtn->setEnabled(true);
    m_nextBtn->setEnabled(true);
    SetEditModeStyle();
    SetCursorType(CURSOR_ARROW);
    m_hasSnapshot = false;
    m_snapshotId = -1;
    m_nav.Clear();
}

void SnapshotEditorWidget::ResetState()
{
    m_resetBtn->hide();
    ResetSetting(false);
    m_editedImage = m_baseImage.copy();
    ScaleOutputImage();
}

void SnapshotEditorWidget::SlotReset()
{
    // The reset ends at zoom 0, where there is nothing to pan. In an edit mode the cross cursor
    // stays, because the mode outlives the reset.
    if (m_editMode == EDIT_MODE_NONE) {
        SetCursorType(CURSOR_ARROW);
    }
    ResetState();
    RelayoutContent();
    UpdateBoundary();
}

// ---- Size and placement ---------------------------------------------------------------------

void SnapshotEditorWidget::ScaleOutputImage()
{
    // Sets the size alone. The old position can be wrong for the new size, so AdjustImagePosition
    // or RelayoutContent has to follow.
    m_draw->resize(DisplaySize(m_editedImage.size(), m_content->size(), m_zoom));
    // The picture may have changed at the same size (an edit, a reset, another snapshot).
    m_draw->update();
}

// The centre is the point of the picture, in portions from 0 to 1, that lies in the middle of the
// content area. An 800x600 area, a 1600x900 draw widget and a centre of (0.5, 0.5) put the top
// left corner at (-400, -150).
QPoint SnapshotEditorWidget::ComputeImagePosition(const QPointF &centre) const
{
    const int cw = m_content->width() / 2;
    const int ch = m_content->height() / 2;
    return QPoint(int(cw - m_draw->width() * centre.x()), int(ch - m_draw->height() * centre.y()));
}

// The reverse of ComputeImagePosition: (400 + 400) / 1600 = 0.5 for the x of -400 in that example.
// A side of length 0 gives 0.5 instead of a division by zero.
QPointF SnapshotEditorWidget::ComputeViewportCenterPortion(const QPoint &position) const
{
    const int dw = m_draw->width();
    const int dh = m_draw->height();
    const double x = dw == 0 ? 0.5 : double(m_content->width() / 2 - position.x()) / dw;
    const double y = dh == 0 ? 0.5 : double(m_content->height() / 2 - position.y()) / dh;
    return QPointF(x, y);
}

// Places the draw widget with m_centre in the middle as far as the edges allow. A side that fits
// is centred; a longer one must cover the area without a gap. In an 800 wide area, a 1600 wide
// picture with centre 0.1 would start at 240, so it is moved to 0.
void SnapshotEditorWidget::AdjustImagePosition()
{
    const int cw = m_content->width();
    const int ch = m_content->height();
    const int dw = m_draw->width();
    const int dh = m_draw->height();
    if (cw >= dw) {
        m_centre.setX(0.5);
    }
    if (ch >= dh) {
        m_centre.setY(0.5);
    }
    QPoint pos = ComputeImagePosition(m_centre);
    if (dw > cw && (pos.x() > 0 || pos.x() + dw <= cw - 1)) {
        pos.setX(pos.x() > 0 ? 0 : cw - dw);
    }
    if (dh > ch && (pos.y() > 0 || pos.y() + dh <= ch - 1)) {
        pos.setY(pos.y() > 0 ? 0 : ch - dh);
    }
    m_draw->move(pos);
    m_picPos = pos;
    // The limited position decides the centre from here on: in that example 0.1 becomes 400 / 1600
    // = 0.25. The next zoom step then keeps the point the user really sees.
    m_centre = ComputeViewportCenterPortion(pos);
    UpdateBoundary();
}

QPoint SnapshotEditorWidget::ContentOrigin() const
{
    return m_content->mapTo(const_cast<SnapshotEditorWidget *>(this), QPoint(0, 0));
}

void SnapshotEditorWidget::UpdateBoundary()
{
    // The draw widget's edges in window coordinates.
    const QPoint origin = ContentOrigin();
    // m_right and m_bottom lie one past the last pixel. The four values are a stored copy, so a
    // move or resize needs this call before mouse positions are compared with them.
    m_left = origin.x() + m_picPos.x();
    m_right = m_left + m_draw->width();
    m_top = origin.y() + m_picPos.y();
    m_bottom = m_top + m_draw->height();
}

QRect SnapshotEditorWidget::GetPictureBounds() const
{
    return QRect(QPoint(m_left, m_top), QPoint(m_right, m_bottom));
}

void SnapshotEditorWidget::RelayoutContent()
{
    m_resetBtn->hide();
    AdjustImagePosition();
    UpdateButtons();
}

// Limits a point to the visible part of the picture. With the area from 10 to 810 and the picture
// from -390 to 1210, x stays within 10 to 810. The outer std::max keeps the upper limit from
// falling below the lower one, which std::clamp does not allow.
void SnapshotEditorWidget::CheckBoundary(int &x, int &y) const
{
    const QPoint origin = ContentOrigin();
    x = std::clamp(
        x, std::max(m_left, origin.x()),
        std::max(std::max(m_left, origin.x()), std::min(m_right, origin.x() + m_content->width())));
    y = std::clamp(
        y, std::max(m_top, origin.y()),
        std::max(std::max(m_top, origin.y()), std::min(m_bottom, origin.y() + m_content->height())));
}

// Takes the drag distance, press point minus present point, and returns the new position in the
// same variables. With an 800 wide area, a 1600 wide picture and m_picPos.x() at -400, a drag of
// 100 to the right passes -100 and gives -300. m_picPos is left alone, so the whole drag counts
// from where it began.
void SnapshotEditorWidget::MoveDrawWidget(int &dx, int &dy)
{
    const int cw = m_content->width();
    const int ch = m_content->height();
    const int dw = m_draw->width();
    const int dh = m_draw->height();
    dx = dw > cw ? std::clamp(m_picPos.x() - dx, cw - dw, 0) : m_picPos.x();
    dy = dh > ch ? std::clamp(m_picPos.y() - dy, ch - dh, 0) : m_picPos.y();
    m_draw->move(dx, dy);
}

bool SnapshotEditorWidget::IsMouseInDrawWidget() const
{
    // The offsets come from the last press, with -1 for a side outside the picture. Without an
    // edit mode the answer is false even on the picture, which leaves the press to panning.
    return m_editMode != EDIT_MODE_NONE && m_pressOffsetX >= 0 && m_pressOffsetY >= 0;
}

void SnapshotEditorWidget::SetCursorType(int type)
{
    const QCursor cursor = GetCursor(CURSOR_TYPE(type));
    m_draw->setCursor(cursor);
    m_content->setCursor(cursor);
}

// ---- Mouse and wheel ------------------------------------------------------------------------

void SnapshotEditorWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint origin = ContentOrigin();
    if (m_masked || !QRect(origin, m_content->size()).contains(event->pos()) || !m_draw->isVisible()) {
        if (!m_masked) {
            BorvAppWindow::mousePressEvent(event);
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pressPoint = event->pos();
    m_pressOffsetX = m_pressPoint.x() - m_left;
    m_pressOffsetY = m_pressPoint.y() - m_top;
    if (m_pressOffsetX < 0 || m_pressOffsetX > m_draw->width()) {
        m_pressOffsetX = -1;
    }
    if (m_pressOffsetY < 0 || m_pressOffsetY > m_draw->height()) {
        m_pressOffsetY = -1;
    }
    if (IsMouseInDrawWidget()) {
        // The band is made once and reused. It is a child of the window, not of m_content, because
        // its geometry is set in window coordinates.
        if (!m_band) {
            m_band = new QWidget(this);
            m_band->setObjectName(QStringLiteral("SelectionBand"));
            m_band->setAttribute(Qt::WA_StyledBackground);
            m_band->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_band->setStyleSheet(
                QStringLiteral("QWidget{background-color: rgba(0, 108, 190, 60); border: 2px dashed "
                               "#FFF; margin: 0px; padding: 4px;}"));
        }
        m_band->setGeometry(QRect(m_pressPoint, QSize(0, 0)));
        m_band->raise();
        m_band->show();
        m_selecting = true;
        SetCursorType(CURSOR_CROSS_WHITE_PRESSED);
        return;
    }
    m_panning = m_zoom > 0;
    if (m_panning) {
        SetCursorType(CURSOR_CLOSED_HAND);
    }
}

void SnapshotEditorWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_masked) {
        return;
    }
    if (m_selecting) {
        int x = event->pos().x();
        int y = event->pos().y();
        CheckBoundary(x, y);
        if (m_band && m_band->isVisible()) {
            m_band->setGeometry(QRect(m_pressPoint, QPoint(x, y)).normalized());
        }
        return;
    }
    if (m_panning) {
        int dx = m_pressPoint.x() - event->pos().x();
        int dy = m_pressPoint.y() - event->pos().y();
        MoveDrawWidget(dx, dy);
        return;
    }
    BorvAppWindow::mouseMoveEvent(event);
}

void SnapshotEditorWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_masked) {
        m_selecting = false;
        m_panning = false;
        return;
    }
    if (m_selecting) {
        m_selecting = false;
        if (m_band && m_band->isVisible()) {
            m_band->hide();
        }
        int x = event->pos().x();
        int y = event->pos().y();
        CheckBoundary(x, y);
        QRect rect = QRect(m_pressPoint, QPoint(x, y)).normalized();
        // A QRect made from two corners includes both, so a drag across an 800 wide picture from
        // edge to edge is 801 wide. It is cut to the picture's size.
        if (rect.width() > m_draw->width()) {
            rect.setWidth(m_draw->width());
        }
        if (rect.height() > m_draw->height()) {
            rect.setHeight(m_draw->height());
        }
        UpdateDrawWidget(rect);
        RelayoutContent();
        UpdateBoundary();
        SetCursorType(CURSOR_CROSS_WHITE);
        return;
    }
    if (m_panning) {
        m_panning = false;
        SetCursorType(CURSOR_OPEN_HAND);
        int dx = m_pressPoint.x() - event->pos().x();
        int dy = m_pressPoint.y() - event->pos().y();
        MoveDrawWidget(dx, dy);
        // Only now does the new position become the start of the next drag, and its centre the
        // point that the next zoom keeps.
        m_picPos = QPoint(dx, dy);
        m_centre = ComputeViewportCenterPortion(m_picPos);
        UpdateBoundary();
        return;
    }
    BorvAppWindow::mouseReleaseEvent(event);
}

void SnapshotEditorWidget::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (m_masked || m_editedImage.isNull()) {
        return;
    }
    // High-resolution wheels and touchpads send parts of a notch: they add up to whole notches.
    m_wheelRest += event->angleDelta().y();
    // The division rounds toward zero and the remainder keeps its sign: three parts of 50 give one
    // notch with 30 left over, and -150 gives one notch down with -30 left.
    const int notches = m_wheelRest / 120;
    m_wheelRest -= notches * 120;
    if (notches == 0) {
        return;
    }
    const int level = std::min(kMaxZoom, m_zoom + notches);
    if (level <= 0) {
        if (m_zoom == 0) {
            return;
        }
        m_zoom = 0;
        if (m_editMode == EDIT_MODE_NONE) {
            SetCursorType(CURSOR_ARROW);
        }
        m_changeFlags &= ~unsigned(CHANGE_ZOOM);
    } else {
        if (level == m_zoom) {
            return;
        }
        m_zoom = level;
        m_changeFlags |= CHANGE_ZOOM;
        if (m_editMode == EDIT_MODE_NONE) {
            SetCursorType(CURSOR_OPEN_HAND);
        }
    }
    // The size has to change first: AdjustImagePosition then places the resized widget around the
    // unchanged m_centre, so the zoom follows the middle of the view and not the mouse.
    ScaleOutputImage();
    AdjustImagePosition();
    UpdateButtons();
}

// ---- Edits ----------------------------------------------------------------------------------

void SnapshotEditorWidget::UpdateDrawWidget(QRect &rect)
{
    // A click without a drag covers a single pixel and is no edit. Returning before the flag is
    // set leaves IsDirty unaffected.
    if (rect.right() == rect.left() && rect.bottom() == rect.top()) {
        return;
    }
    const int pw = m_editedImage.width();
    const int ph = m_editedImage.height();
    const int displayWidth = m_draw->width();
    if (pw <= 0 || ph <= 0 || displayWidth <= 0) {
        return;
    }
    m_changeFlags |= CHANGE_AREA;
    // Screen pixels for each picture pixel; the width is enough since DisplaySize keeps the
    // proportions. A 1600 wide picture shown 800 wide has k = 0.5, so a selection 200 wide that
    // starts 100 right of m_left covers 400 picture pixels from 200 on.
    const double k = double(displayWidth) / pw;
    int w = int(rect.width() / k);
    int h = int(rect.height() / k);
    int x0 = 0;
    int y0 = 0;
    if (w < pw) {
        x0 = std::max(0, int((rect.left() - m_left) / k));
        // Cuts the area at the picture's edge: with 1600 columns, a start of 1400 and 400 asked
        // for, 200 are left.
        if (x0 + w > pw) {
            w = pw - x0;
        }
    } else {
        w = pw;
    }
    if (h < ph) {
        y0 = std::max(0, int((rect.top() - m_top) / k));
        if (y0 + h > ph) {
            h = ph - y0;
        }
    } else {
        h = ph;
    }
    const QRect area(x0, y0, w, h);
    if (m_editMode == EDIT_MODE_BLUR) {
        StackBlur(m_editedImage, area, kBlurRadius);
    } else if (m_editMode == EDIT_MODE_MASK) {
        QColor colour = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::MASK_VIDEO_COLOR);
        // Full opacity together with the Source mode replaces the pixels, so nothing of the
        // picture shows through the mask.
        colour.setAlpha(255);
        QPainter painter(&m_editedImage);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(area, colour);
    }
    ScaleOutputImage();
}

void SnapshotEditorWidget::SetEditModeStyle()
{
    using namespace SnapshotEditorImageFile;
    const QString blurPressed = Path(SKIN_SNAPSHOT::EDITOR_BTN_BLUR_PRESSED);
    const QString maskPressed = Path(SKIN_SNAPSHOT::EDITOR_BTN_MASK_PRESSED);
    // The active mode uses its pressed picture for the normal and hover states too, so the button
    // looks held down.
    m_blurBtn->setStyleSheet(m_editMode == EDIT_MODE_BLUR
                                 ? ButtonStyle(blurPressed, blurPressed, blurPressed,
                                               Path(SKIN_SNAPSHOT::EDITOR_BTN_BLUR_DISABLED))
                                 : ButtonStyle(Path(SKIN_SNAPSHOT::EDITOR_BTN_BLUR_NORMAL),
                                               Path(SKIN_SNAPSHOT::EDITOR_BTN_BLUR_HOVER), blurPressed,
                                               Path(SKIN_SNAPSHOT::EDITOR_BTN_BLUR_DISABLED)));
    m_maskBtn->setStyleSheet(m_editMode == EDIT_MODE_MASK
                                 ? ButtonStyle(maskPressed, maskPressed, maskPressed,
                                               Path(SKIN_SNAPSHOT::EDITOR_BTN_MASK_DISABLED)) +
                                       QStringLiteral("QPushButton{background-color: transparent;}")
                                 : ButtonStyle(Path(SKIN_SNAPSHOT::EDITOR_BTN_MASK_NORMAL),
                                               Path(SKIN_SNAPSHOT::EDITOR_BTN_MASK_HOVER), maskPressed,
                                               Path(SKIN_SNAPSHOT::EDITOR_BTN_MASK_DISABLED)));
}

void SnapshotEditorWidget::SlotBlurImage()
{
    if (!PrivUtils::IsOperAllow(SnapshotOper::kChange)) {
        return;
    }
    // A second click turns the mode off and a click on the other button replaces it. The picture
    // changes only when a selection is released.
    m_editMode = m_editMode == EDIT_MODE_BLUR ? EDIT_MODE_NONE : EDIT_MODE_BLUR;
    SetEditModeStyle();
    SetCursorType(m_editMode == EDIT_MODE_NONE ? (m_zoom > 0 ? CURSOR_OPEN_HAND : CURSOR_ARROW)
                                               : CURSOR_CROSS_WHITE);
}

void SnapshotEditorWidget::SlotMaskImage()
{
    if (!PrivUtils::IsOperAllow(SnapshotOper::kChange)) {
        return;
    }
    m_editMode = m_editMode == EDIT_MODE_MASK ? EDIT_MODE_NONE : EDIT_MODE_MASK;
    SetEditModeStyle();
    SetCursorType(m_editMode == EDIT_MODE_NONE ? (m_zoom > 0 ? CURSOR_OPEN_HAND : CURSOR_ARROW)
                                               : CURSOR_CROSS_WHITE);
}

void SnapshotEditorWidget::SlotRotateLeft()
{
    if (PrivUtils::IsOperAllow(SnapshotOper::kChange) && !m_baseImage.isNull()) {
        RotateDrawImage(1);
    }
}

void SnapshotEditorWidget::SlotRotateRight()
{
    if (PrivUtils::IsOperAllow(SnapshotOper::kChange) && !m_baseImage.isNull()) {
        RotateDrawImage(2);
    }
}

void SnapshotEditorWidget::RotateDrawImage(int type)
{
    const int step = type == 1 ? -90 : 90;
    m_rotation += step;
    m_changeFlags |= CHANGE_ROTATED;
    // Each turn turns the picture as it is now (with its blur and mask) by a quarter.
    m_editedImage = m_editedImage.transformed(QTransform().rotate(step), Qt::SmoothTransformation);
    ScaleOutputImage();
    // Turns that add up to 0 or a full circle cancel out: right then left gives 0, four right
    // turns give 360. The rotation flag then goes, while a blur or mask keeps its own.
    if (m_rotation <= -360 || m_rotation >= 360 || m_rotation == 0) {
        m_changeFlags &= ~unsigned(CHANGE_ROTATED);
        m_rotation = 0;
    }
    m_centre = QPointF(0.5, 0.5);
    RelayoutContent();
    UpdateBoundary();
}
