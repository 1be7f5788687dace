#pragma once
// Paints one row of the e-map list: the map image stretched over the row's icon (the camera
// skin's disabled icon when the map has none), the name in bold with the full name as its
// tooltip, the image format below it, the resolution at the right of the name and the file size
// in KB below that; every row has a play button (the previewer). It reads only the row's roles
// (EMAP_LIST_ROLE) and keeps no state; the texts are the static functions below, so that tests
// and the gallery see what a row draws. GUI thread.

#include <QSize>
#include <QString>

#include "widget/itemview/BorvListDelegate.h"

class EmapListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    explicit EmapListDelegate(QObject *parent);

    // "<width>x<height>" through the row's pattern.
    static QString ResolutionText(const QModelIndex &index);
    // The file size in KB, rounded to the nearest whole number (halves away from zero), and "KB".
    static QString FileSizeText(int bytes);
    // The device pixels a row's image is drawn over (the icon inside its border) at a device
    // pixel ratio: the size the list reads the images at.
    static QSize ThumbSize(qreal devicePixelRatio);

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    bool IsShowPlayBtn(const QModelIndex &index) const override;
};
