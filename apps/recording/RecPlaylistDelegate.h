#pragma once
// The playlist rows of the recording player: a compact row with the thumbnail and its duration
// badge, a recording badge while the recording is still written, a mode icon and the camera name
// on the title, the start text below, and the row that is playing on a highlighted background.
// Rows do not expand and have no links; a row whose file header is being flushed shows the
// loading icon instead of its play button. GUI thread only.

#include "apps/recording/RecListDelegate.h"

class RecPlaylistDelegate : public RecListDelegate
{
    Q_OBJECT
public:
    static constexpr int kDefaultMode = 14;

    explicit RecPlaylistDelegate(QObject *parent);
    RecPlaylistDelegate(QObject *parent, int mode);

    bool IsShowPlayBtn(const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    bool IsShowLoadingIcon(const QModelIndex &index) const override;
    bool HasCustomBtn() const override;

    // The duration badge's text: "00:04:05" gives "04:05", "01:02:03" gives "1:02:03".
    static QString ShortDuration(const QString &duration);
    // The mode icon of the title ("" for a mode without one), for the playing row or the others.
    static QString ModeIconPath(int mode, bool playing);

protected:
    void DrawBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    virtual void DrawDurationLabel(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void DrawDetectModeIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void DrawDevName(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
};
