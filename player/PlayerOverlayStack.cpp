/*
 * Keeps the position and stacking order of the widgets over a cell's picture. Attach comes first,
 * since the other non-static methods work on the pointers it stores; VideoPlace computes a
 * rectangle that can be handed to PlaceVideo. The overlay made late by TransOverlay copies the
 * video's place.
 */
#include "player/PlayerOverlayStack.h"

#include "player/BorvVideoOutWidget.h"
#include "player/emap/EmapViewWidget.h"
#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "store/FisheyeRegionInfo.h"
#include "storeutil/PtzGeometryUtils.h"

QRect PlayerOverlayStack::VideoPlace(const QRect &cell, bool keepRatio, QSize source, const FisheyeRegionInfo &region)
{
    if (!keepRatio || source.width() <= 0 || source.height() <= 0) {
        return cell;
    }
    QSize picture = source;
    // Type -1 means no dewarping, so the source size gives the shape directly.
    if (region.type != -1) {
        picture = BorvImgDewarpUtils::GetDstImgSize(source, region.mountType, region.type);
    }
    if (picture.width() <= 0 || picture.height() <= 0) {
        return cell;
    }
    return GetFixedRatioRect(cell, picture.width(), picture.height());
}

void PlayerOverlayStack::Attach(QWidget *cell, BorvVideoOutWidget *video, BorvOsdPanel *osd)
{
    m_cell = cell;
    m_video = video;
    m_osd = osd;
}

TransOsdMsgWidget *PlayerOverlayStack::TransOverlay() const
{
    if (!m_trans) {
        m_trans = new TransOsdMsgWidget(m_cell);
        // Where it stood made with the cell: over the mask, under the e-map and the display.
        QWidget *above =
            m_emap && m_emap->parentWidget() == m_cell ? static_cast<QWidget *>(m_emap) : static_cast<QWidget *>(m_osd);
        // Qt's stackUnder needs a sibling, hence the parent test on the e-map viewer before it is
        // chosen.
        m_trans->stackUnder(above);
        // Before the first PlaceVideo the video has no place worth copying; that call will reach
        // the new overlay itself.
        if (m_videoPlaced) {
            m_trans->move(m_video->pos());
            m_trans->setFixedSize(m_video->size());
        }
    }
    return m_trans;
}

void PlayerOverlayStack::SetEmapViewer(EmapViewWidget *viewer)
{
    m_emap = viewer;
    if (viewer) {
        // The parent is set first because stacking works among siblings; setParent also hides the
        // viewer, so showing it is left to the caller.
        viewer->setParent(m_cell);
        viewer->stackUnder(m_osd);
        viewer->setGeometry(m_cell->rect());
    }
}

void PlayerOverlayStack::Cover(const QRect &cell)
{
    if (m_emap) {
        m_emap->setGeometry(cell);
    }
}

void PlayerOverlayStack::PlaceVideo(const QRect &target)
{
    m_videoPlaced = true;
    for (QWidget *w :
         {static_cast<QWidget *>(m_video), static_cast<QWidget *>(m_trans), static_cast<QWidget *>(m_osd)}) {
        // The transaction overlay is null until it is first asked for.
        if (w) {
            w->move(target.topLeft());
            w->setFixedSize(target.size());
        }
    }
}
