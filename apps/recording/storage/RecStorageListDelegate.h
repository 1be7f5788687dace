#pragma once
// Paints one recording folder per row of the storage tab: an icon by kind (local or remote),
// connection and encryption state; the name in bold with a coloured status word; the share
// path; the volume (or "Remote folder") and "[server]" on the right; and, when the row is
// expanded, the details (file system or protocol, capacity, remote folder, automatic mount)
// ending in an underlined camera count, a link that SigCamCntClicked reports when it is pressed
// and released on one row. Reads only the roles the storage tab writes (RecStorageWidget).
// GUI thread only.

#include <QMap>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QRect>
#include <QStringList>

#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListView.h"

class RecStorageListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    explicit RecStorageListDelegate(QObject *parent = nullptr);

    // "%1 (GB)" with two decimals of role 264; empty for a negative quota.
    static QString VolumnSizeToString(const QModelIndex &index);
    static QString VolumnSizeToString(double quota);
    static QString FsTypeToString(int type);
    static QString MountTypeToString(int type);
    // The status word of a row (first match: failed over, migrating, disconnected, unmounted),
    // empty for none; orange is set for every word but "Disconnected".
    static QString StatusWord(const QModelIndex &index, bool *orange = nullptr);
    // The skin key (module RECORDING) of a row's icon.
    static int IconKey(const QModelIndex &index);
    // The folder's server as the row names it: "[<name>]", "[Unknown]" for a server the list
    // does not hold.
    static QString ServerText(const QModelIndex &index);
    // The labels and values of an expanded row.
    static QStringList ExpLabels(const QModelIndex &index);
    static QStringList ExpValues(const QModelIndex &index);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    bool HasCustomBtn() const override;
    void SavePrevCustomBtnStatus() override;
    void HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos) override;
    bool IsShowHandCursor() const override;
    bool IsNeedUpdate() const override;

    // The camera-count link of a row as last painted (null when collapsed or not painted).
    QRect GetLinkRect(const QModelIndex &index) const { return m_linkRects.value(index); }
    int GetLinkState() const { return m_linkState; }

signals:
    void SigCamCntClicked();

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    void DrawLines(QPainter *painter, const QRect &rect, const QStringList &texts, bool narrow) const;

    mutable QMap<QModelIndex, QRect> m_linkRects;
    QPersistentModelIndex m_pressed;
    int m_linkState = QStyle::State_Off;
    int m_prevLinkState = QStyle::State_Off;
};
