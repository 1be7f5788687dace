#pragma once
// Paints one row of the decoder-device list: an icon by status (the list's loading animation in
// its place while the device configures), the title "name [model]" (a device without a name reads
// "Unknown" in red) followed by its status text in the status colour, the address below (red
// "Unknown" for "0.0.0.0", " (DHCP)" after a DHCP one), the firmware version at the right of the
// title (a red "-" without one) and the owning server's name in brackets at the right of the
// address. It reads only the row's roles (LMX_ITEM_ROLE). The texts, colours and icon paths are
// the static functions below, so that tests and the gallery see what a row draws. GUI thread.

#include <QColor>
#include <QString>

#include "widget/itemview/BorvListDelegate.h"

class LumenboxListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    explicit LumenboxListDelegate(QObject *parent);

    static QString GetLmxStatusText(const QModelIndex &index);
    static QColor GetStatusPenColor(const QModelIndex &index);
    // The skin path of the row's icon; empty for a configuring device.
    static QString GetIconPath(const QModelIndex &index);
    // The title's first part and its colour ("Unknown" in red for an empty name).
    static QPair<QString, QColor> TitleOf(const QModelIndex &index);
    static QPair<QString, QColor> DescOf(const QModelIndex &index);
    static QPair<QString, QColor> TitleRightOf(const QModelIndex &index);
    static QString DescRightOf(const QModelIndex &index);

    bool IsShowLoadingIcon(const QModelIndex &index) const override;

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
};
