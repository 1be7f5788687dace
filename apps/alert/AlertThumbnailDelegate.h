#pragma once
// Paints one card of the alert panel's thumbnail grid from the row's recording item roles: the
// alert's snapshot (or the I/O-module or point-of-sale picture when it has none), the start time
// in a dark box at the bottom right of the picture, the recording icon (still recording) or else
// the lock icon (locked), the camera name, as a link when a live preview of its camera may be
// opened, and the event texts. A click on such a name opens the preview over the panel's window.
// The base class lays the card out, tracks the pointer and shows the play button (only for rows
// with a snapshot and a camera, role 288) and the tooltips. GUI thread only.

#include "player/preview/PreviewPlayerParam.h"
#include "widget/itemview/BorvThumbnailDelegate.h"

class AlertThumbnailDelegate : public BorvThumbnailDelegate
{
    Q_OBJECT
public:
    explicit AlertThumbnailDelegate(QWidget *parent);

    // The picture of an I/O-module (16) or point-of-sale (256) alert without a snapshot, on the
    // thumbnail background; nothing for other device types.
    static void DrawDevicePicture(QPainter *painter, const QRect &rect, int devType);

    bool IsDrawHoverBackground() const override;
    QString GetMouseOverTip(const QModelIndex &index, MOUSEOVER_POS pos) const override;
    bool IsShowExpListBtn() const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    bool IsShowPlayBtn(const QModelIndex &index) const override;
    bool IsTitleClickable(const QModelIndex &index) const override;
    QRect GetThumbnailRect(const QRect &cell) const override;
    // The camera of the row may be previewed: a camera the source list knows, with bit 1 of its
    // privilege; never for an I/O-module alert without a paired camera.
    bool IsPreviewable(const QModelIndex &index) const;
    // What a click on a card's name previews: the card's camera, POS device, I/O module or
    // analytics task.
    static PreviewPlayerParam MakePreviewParam(const QModelIndex &index);
    // The event texts as one line, as the subtitle shows them.
    static QString EventLine(const QModelIndex &index);

protected:
    void DrawThumbnail(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    bool IsDrawTime() const override;
    void DrawTime(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawIconStatus(QPainter *painter, const QRect &cell, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &cell, const QModelIndex &index,
                   const QColor &color) const override;
    void DrawSubTitle(QPainter *painter, const QRect &cell, const QModelIndex &index) const override;
    void DrawExpListBasic(QPainter *painter, const QRect &panel, const QModelIndex &index) const override;
    bool IsDrawSeparator() const override;
    void TitleToggled(const QModelIndex &index) override;

private:
    QWidget *m_pParent;
};
