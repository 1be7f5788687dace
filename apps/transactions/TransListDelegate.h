#pragma once
// Paints one row of the POS device list as a card from the row's roles (POS_ENUM_MODEL_IDX): an
// icon by the device's state (disabled, disconnected, paired with a camera that is disconnected
// or not, or unpaired), the name with its source in brackets and the status after it unless the
// device is normal ("Unknown" in red for a device without a name), the connection with address
// and port below ("Serial Port" alone for a serial device), the paired camera's name and the
// owner server in brackets on the right; an open row lists the device's on-screen display
// settings. The play button shows on normal rows of a known server, the expand button on every
// row. The texts and the icon choice are the static functions below, so that tests and the
// gallery see what a row draws. The paired camera's thumbnail is not requested: the row shows
// the camera icon in its place. GUI thread only.

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

#include "widget/itemview/BorvListDelegate.h"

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
        ICON_CAMERA_DISABLE = 3,    // paired, the camera's picture not shown
        ICON_THUMB_NORMAL = 4,      // not paired
    };
    // The open row's height beyond a closed one, and its layout.
    static constexpr int kExpandedExtra = 190;
    static constexpr int kDetailTitleOffset = 70;
    static constexpr int kDetailTop = 95;
    static constexpr int kDetailRowHeight = 22;
    static constexpr int kDetailMinLabelWidth = 150;

    explicit TransListDelegate(QObject *parent);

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
