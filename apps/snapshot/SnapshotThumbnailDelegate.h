#pragma once
// The tile of a snapshot in the thumbnail grid: the picture (or the disabled-camera image), the
// lock and the edited marks over it, the camera name (bold, centred, its tooltip the whole
// name), the display time below, a play button that opens the editor, and an expanded area with
// the resolution and the size. It reads only the snapshot item roles and keeps no state of its
// own. GUI thread only; the list hands it its view (SetThumbnailView).

#include "widget/itemview/BorvThumbnailDelegate.h"

class SnapshotThumbnailDelegate : public BorvThumbnailDelegate
{
    Q_OBJECT
public:
    explicit SnapshotThumbnailDelegate(QObject *parent);

    QString GetMouseOverTip(const QModelIndex &index, MOUSEOVER_POS pos) const override;
    bool IsShowPlayBtn(const QModelIndex &index) const override;
    // The status icons a tile shows, in order: "lock", "modified".
    static QStringList StatusIcons(const QModelIndex &index);

protected:
    void DrawThumbnail(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawIconStatus(QPainter *painter, const QRect &cell, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &cell, const QModelIndex &index, const QColor &color) const override;
    void DrawSubTitle(QPainter *painter, const QRect &cell, const QModelIndex &index) const override;
    void DrawExpListBasic(QPainter *painter, const QRect &panel, const QModelIndex &index) const override;
};
