#pragma once
// Paints one row of the POS device list as a card from the row's roles (POS_ENUM_MODEL_IDX): an
// icon by the device's state (disabled, disconnected, paired with a camera that is disconnected
// or not, or unpaired), the name with its source in brackets and the status after it unless the
// device is normal ("Unknown" in red for a device without a name), the connection with address
// and port below ("Serial Port" alone for a serial device), the paired camera's name and the
// owner server in brackets on the right; an open row lists the device's on-screen display
// settings. The play button shows on normal rows of a known server, the expand button on every
// row. The texts and the icon choice are the static functions below, so that tests and the
// gallery see what a row draws. A normal, enabled device paired with a camera that may give a
// snapshot shows that camera's snapshot (TransListSnapshotController, cached per device id; a row
// is drawn with its icon until the picture arrives and SigThumbnailReady asks the view to repaint
// it); a disconnected device or a camera that gives none drops the cached picture. Sizes and
// images are the TRANSACTIONS skin module's. GUI thread only.

#include <QColor>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>

#include "widget/itemview/BorvListDelegate.h"

class TransListSnapshotController;

class TransListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    // What the icon area shows.
    enum ICON_KIND : int
    {
        ICON_THUMB_DISABLE = 0,     // the device is disabled
        ICON_THUMB_DISCONNECT = 1,  // status 1 or 9
        ICON_CAMERA_ERROR = 2,      // paired with a camera that is disconnected
        ICON_CAMERA_DISABLE = 3,    // paired, the camera's picture not (yet) shown
        ICON_THUMB_NORMAL = 4,      // not paired
    };
    explicit TransListDelegate(QObject *parent);
    ~TransListDelegate() override;

    // The open row's height beyond a closed one (the skin's LIST_EXP_HEIGHT).
    static int ExpandedExtra();

    static ICON_KIND IconKindOf(const QModelIndex &index);
    // The name with its source, and the status part (empty for a normal device), with colours.
    static QPair<QString, QColor> TitleOf(const QModelIndex &index);
    static QPair<QString, QColor> TitleStatusOf(const QModelIndex &index);
    static QString DescOf(const QModelIndex &index);
    static QString TitleRightOf(const QModelIndex &index);
    static QString DescRightOf(const QModelIndex &index);
    // The open row's rows: (label, value) of position, alignment, font colour, font size, font
    // style, background colour and transparency; a value the table does not name is empty.
    static QList<QPair<QString, QString>> DetailRowsOf(const QModelIndex &index);
    // The skin image of an icon kind; a null picture when it cannot be loaded.
    static QPixmap IconImage(ICON_KIND kind);

    // What the icon area draws: the paired camera's snapshot when there is one to show (asking
    // for it when there is none yet), else the icon of IconKindOf. Drops a cached snapshot the
    // row may no longer show.
    QPixmap PictureOf(const QModelIndex &index) const;
    TransListSnapshotController *GetSnapshotCtr() const { return m_snapshots; }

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

private:
    // PictureOf, saying whether the picture is the snapshot.
    QPixmap PictureOf(const QModelIndex &index, bool *snapshot) const;

    TransListSnapshotController *m_snapshots;
};
