#pragma once
// The row painter of the camera list: per camera row, the snapshot (from the shared
// CameraController) or a placeholder with the recording badge; the name, the connection status
// and its warning or troubleshooting icon on the first line; address and port on the second; the
// occupied space (or "Storage unavailable") and the owning server's name on the right; an
// expanded row adds the model, formats, rotation limit, recording storage and the stream table.
// Every datum comes from the camera list's roles (CamItemRoles.h).
//
// The delegate keeps no per-row state. It writes one role back: the rectangle of the icon after
// the status in CAM_ROLE_TIP_RECT (for that icon's tooltip), only when it changes, and clears it
// when a row shows no icon, so a camera that recovered keeps no stale tooltip. The static display
// texts are shared with the thumbnail delegate so that both forms word missing data the same
// way; status flags of exactly 1 mean the camera's data is not known yet. GUI thread only.

#include <QFont>
#include <QString>

#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListView.h"  // BorvListDelegate::GetListView needs the whole type

class CameraController;

class CamListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    CamListDelegate(QObject *parent, CameraController *controller);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool IsShowPlayBtn(const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    bool IsShowCustomTip(const QModelIndex &index, const QPoint &pos) override;
    QString GetCustomTip(const QModelIndex &index, const QPoint &pos) override;

    // Height of a row: the collapsed height, plus the expanded area when role 5811 is set
    // (three table rows, four with a third stream).
    static int RowHeight(bool expanded, bool thirdStream);
    // Whether the right side shows "Storage unavailable": storage status 1, or the owning
    // server (0: the signed-in one) in the mode without recording.
    static bool IsStorageUnavailable(int storageStatus, int ownerCrvId);
    // The title's status text ("" when the title shows none) and whether the alert icon follows.
    static QString TitleStatusText(int status, int flags, int storageStatus, bool recDisabled);

    // "Unknown" for flags 1 or no vendor and model; "User Define" for user-defined cameras; the
    // ONVIF vendor with its model's function text; else vendor and model.
    static QString GetDisplayVendorModel(const int &flags, const QString &vendor, const QString &model);
    // "Unknown" for flags 1, else the text as it is.
    static QString GetDisplayVideoFormat(const int &flags, const QString &format);
    static QString GetDisplayAudioFormat(const int &flags, const QString &format);
    static QString GetDisplayResolution(const int &flags, const QString &resolution);
    // The owner server as the row names it, "[Lobby NVR]"; "[Unknown]" for a server the server
    // list does not hold (no empty brackets).
    static QString GetDisplayServer(const QString &name);
    static QString GetDisplayServerName(const QString &name);
    // "--" for a user-defined camera or a rate of 0; "Unknown" for flags 1; else the rate.
    static QString GetDisplayFps(const int &flags, const bool &userDefined, const int &fps);

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    void DrawStatusIcon(QPainter *painter, const QRect &title, int x, bool unstable, const QModelIndex &index) const;

    CameraController *m_controller;
    // The width of a row without the item's own text or icon, and the font it was measured for.
    mutable int m_emptyWidth = -1;
    mutable QFont m_emptyWidthFont;
};
