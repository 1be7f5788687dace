#pragma once
// Paints one row of the speaker group list as a card: the paired camera's snapshot (or a camera
// placeholder while it has not come, or while the camera is not normal), or the group picture
// centred when the group has no camera the source list knows; the name in bold, the description
// below it in the secondary colour, the paired camera's name on the right ("--" for id -1).
// Every row shows the play button (the group's preview); no row unfolds.
//
// It reads only the row's roles (IPSPEAKER_GRP_ITEM_ROLE) and the source list's camera, and keeps
// no state. What the icon and the right-hand text show are the static functions below, for tests
// and the gallery. GUI thread only.

#include <QString>

#include "widget/itemview/BorvListDelegate.h"

class IpSpeakerGrpListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    // What the icon area shows.
    enum ICON_KIND : int
    {
        ICON_GROUP = 0,  // the group picture at its own size, centred
        ICON_SNAPSHOT = 1,
        ICON_CAMERA_ERROR = 2,
        ICON_CAMERA_DISABLED = 3,
    };

    explicit IpSpeakerGrpListDelegate(QObject *parent);

    static ICON_KIND IconKindOf(const QModelIndex &index);
    static QString TitleRightOf(const QModelIndex &index);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool IsShowPlayBtn(const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
};
