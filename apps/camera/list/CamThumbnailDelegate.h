#pragma once
// Paints one camera cell of the camera grid on the generic thumbnail delegate: the camera's
// current snapshot (from the shared CameraController) or a placeholder picture, the name, the
// connection status line with its alert icon, the recording icon, the tooltips and the two halves
// of the expanded detail list (basic information and the stream table). Every datum comes from
// the camera list model's roles (CamItemRoles.h).
//
// While painting the subtitle it keeps the alert icon's rectangle in CAM_ROLE_TIP_RECT of the
// item, for the icon's tooltip; it writes the role only when the rectangle changes, so that
// painting never asks for another paint. GUI thread only.

#include "widget/itemview/BorvThumbnailDelegate.h"

class CameraController;

class CamThumbnailDelegate : public BorvThumbnailDelegate
{
    Q_OBJECT
public:
    CamThumbnailDelegate(QObject *parent, CameraController *controller);

    bool IsShowCustomTip(const QModelIndex &index, const QPoint &pos) const override;
    QString GetCustomTip(const QModelIndex &index, const QPoint &pos) const override;
    QString GetMouseOverTip(const QModelIndex &index, MOUSEOVER_POS pos) const override;
    bool IsShowPlayBtn(const QModelIndex &index) const override;
    bool IsShowLoadingIcon(const QModelIndex &index) const override;

    // Table rows of the stream list, header included: 4 with a third stream, else 3.
    int GetExpGridRowCnt(const QModelIndex &index) const;

protected:
    void DrawThumbnail(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index, const QColor &color) const override;
    void DrawSubTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpListBasic(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpListStm(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawLoadingIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const;

private:
    CameraController *m_controller;
};
