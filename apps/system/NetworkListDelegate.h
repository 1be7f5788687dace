#pragma once
// The painted row of a network interface in the network tab: the LAN or bond icon by link
// state (none for another kind), the display name in bold, the link state below it (blue when
// "connected"), and, expanded, the member table of a bond (its ports and their link texts)
// above five detail lines: DHCP (or, in HA address mode, the HA address), address, mask, the
// first IPv6 address and the link text. It only reads the row's roles (NET_ROLE). The texts are
// static functions, so that tests and the gallery read what the row draws. GUI thread only.

#include <QStringList>

#include "widget/itemview/BorvListDelegate.h"

class NetworkListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    explicit NetworkListDelegate(QObject *parent = nullptr);

    // The UI text of a link state key ("Unknown" for a key outside the table).
    static QString GetStatusString(const QString &status);
    // The members of a bond row (0 when it has none).
    static int GetInterfaceWithinBond(const QModelIndex &index);
    // The height the member table takes (0 without members).
    static int InterfaceTabeSizeHint(const QModelIndex &index);
    // The detail lines of an expanded row: labels and values, in order.
    static QStringList DetailLabels(const QModelIndex &index);
    static QStringList DetailValues(const QModelIndex &index);
    // The skin image key of the row's icon (-1 for a kind without icon).
    static int IconKey(const QModelIndex &index);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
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
    int DrawExpListInterface(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
};
