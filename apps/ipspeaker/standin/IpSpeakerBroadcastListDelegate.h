#pragma once
// STAND-IN: the least row painter of the broadcast list, until the broadcast pages land (they
// replace this file and keep its calls). A row shows the broadcast picture, the task's name in
// bold with "Disabled" beside it for a disabled task, its kind below ("One time task", "Weekly
// task", "Regular schedule"), the target text on the right as a link (a click emits
// SigTargetLinkClicked; "--" and no link for a target that is gone), the audio pattern's name
// below it ("--" when the pattern is gone). Every
// row has the expand button (the row's expanded role), which unfolds its timing and play count.
// It reads only the row's roles (IPSPEAKER_BROADCAST_ROLE). GUI thread only.

#include <QMap>
#include <QPersistentModelIndex>
#include <QRect>
#include <QString>

#include "widget/itemview/BorvListDelegate.h"

struct IpSpeakerBroadcastTask;

class IpSpeakerBroadcastListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    explicit IpSpeakerBroadcastListDelegate(QObject *parent);

    // The unfolded lines' labels and values.
    static QStringList ExpandedLabelsOf(const QModelIndex &index);
    static QStringList ExpandedValuesOf(const QModelIndex &index);
    // When the task plays: the date and time of a one-time task, the days and time of a weekly
    // one, the kind of a schedule.
    static QString TimingText(const IpSpeakerBroadcastTask &task);
    QRect GetLinkRect(const QModelIndex &index) const { return m_linkRects.value(index); }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool IsShowPlayBtn(const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    // The target link as the list view reports the pointer over it.
    void HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos) override;

signals:
    void SigTargetLinkClicked(QModelIndex Index);

protected:
    bool HasCustomBtn() const override { return true; }
    bool IsShowHandCursor() const override { return m_overLink; }
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    mutable QMap<QPersistentModelIndex, QRect> m_linkRects;
    QPersistentModelIndex m_pressIndex;
    bool m_overLink = false;
};
