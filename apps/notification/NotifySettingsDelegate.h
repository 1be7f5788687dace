#pragma once
// Paints the rows of a grouped table of notification events and handles the mouse in them:
// the event title (left padding 30, elided), a check box in every channel cell (role 3589), and
// behind the title of a storage-full event of the storage server a link "<20%>" with its
// free-space threshold, cut to the room left and left out when the title itself was elided.
// A release of the left button over a link emits SigPercentItemClicked (the owner works on the
// selected row). With the group-information switch on, group rows of the camera, I/O module,
// external device and clients groups (keys 2, 3, 8, 12) get an information icon with a tool tip.
//
// The link and icon rectangles are kept per delegate (per event name and per group key), so a
// table only ever hits what it painted itself. GUI thread only.

#include <QMap>
#include <QRect>

#include "widget/itemview/BorvGridDelegate.h"

class BorvCheckBoxDelegateHelper;
class QTableView;

class NotifySettingsDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    NotifySettingsDelegate(QTableView *view, QObject *parent, bool showGroupInfo);
    ~NotifySettingsDelegate() override;

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    int PaintGroup(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;

    // Whether the event name is one of the storage-full events that show a threshold link.
    static bool IsPercentEvent(const QString &name);
    // The tool tip of a group's information icon; empty for groups without one.
    static QString GroupInfoTip(int groupKey);
    // The link rectangle of a title: textRect is the title's room, titleWidth the width of the
    // unshortened title; linkWidth the width of the link text. Empty when no room is left.
    static QRect LinkRect(const QRect &textRect, int titleWidth, int linkWidth);

    // What was painted last (tests): the link of an event, the icon of a group.
    QRect GetLinkRect(const QString &name) const { return m_linkRects.value(name); }
    QRect GetInfoIconRect(const QString &groupKey) const { return m_infoRects.value(groupKey); }
    BorvCheckBoxDelegateHelper *GetCheckBoxHelper() const { return m_checkBox; }
    bool IsShowGroupInfo() const { return m_showGroupInfo; }

signals:
    void SigPercentItemClicked();

private:
    BorvCheckBoxDelegateHelper *m_checkBox;
    bool m_showGroupInfo;
    mutable QMap<QString, QRect> m_linkRects;
    mutable QMap<QString, QRect> m_infoRects;
};
