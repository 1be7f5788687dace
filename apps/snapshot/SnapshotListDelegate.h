#pragma once
// The card row of a snapshot in the list view: the thumbnail with its own shape (or, when the
// picture did not decode, the disabled-camera symbol at its own size in the middle of the box), the camera name in bold with the tags " - Locked , Modified",
// the display time (its tooltip names both times), the resolution and the size at the right,
// and a play button that opens the editor. It reads only the snapshot item roles
// (SnapshotDefs.h) and keeps no state of its own. FileSizeDisplay is the snapshot module's
// byte-count text. GUI thread only.

#include "widget/itemview/BorvListDelegate.h"

class SnapshotListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    explicit SnapshotListDelegate(QObject *parent);

    // "0 Bytes", "1023 Bytes", "2 KB" for 1536, "1024 KB" for 1048575, "1 MB" for 1048576.
    static QString FileSizeDisplay(int bytes);
    // "<camera> - Locked , Modified" as drawn; the tag text alone, empty without tags.
    static QString TagText(const QModelIndex &index);
    // "Snapshot taken time: <time>\nVideo recorded time: <time>".
    static QString TimesTip(const QModelIndex &index);

    bool IsShowPlayBtn(const QModelIndex &index) const override;

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
};
