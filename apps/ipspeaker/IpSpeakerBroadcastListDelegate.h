#pragma once
// The card row of a broadcast task in the broadcast tab's list. A row shows the task's icon (its
// kind, one time, weekly or schedule, in normal or disabled colours), its name in bold followed by
// " - Disabled" in the disabled colour for a task that is off (the name is elided before that
// suffix, which always shows), "Pattern: " and the audio pattern's name ("--" when the host no
// longer has it) on the right, its kind below ("One time task", "Weekly task", "Regular
// schedule"), and its applied target on the right of that line as a link (the number of speakers,
// or the group's name; a click emits SigTargetLinkClicked; a target without text is no link).
// Every row has the expand button; an expanded task shows "Activate at" (its date and time, or its
// days and time) and "Times", 80 pixels more; an expanded schedule its weekly strip, 250 more. The
// link follows the pointer: pressed on a press over it, hovered while the pointer is over it (the
// pointing hand shows), and a release over the link of the row where it was pressed clicks it. The
// link rectangles are the delegate's own, recorded while painting. It reads only the row's roles
// (IPSPEAKER_BROADCAST_ROLE). GUI thread only.

#include <QMap>
#include <QPersistentModelIndex>
#include <QRect>
#include <QString>

#include "widget/itemview/BorvListDelegate.h"

class IpSpeakerBroadcastListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    // The link states (the values of Qt's style state flags Off, On and MouseOver).
    enum LINK_STATE : int
    {
        LINK_NORMAL = 8,
        LINK_PRESSED = 32,
        LINK_HOVERED = 8192,
    };
    static constexpr int kExpandedTaskHeight = 80;
    static constexpr int kExpandedScheduleHeight = 250;
    static constexpr int kExpandedColumnWidth = 250;

    explicit IpSpeakerBroadcastListDelegate(QObject *parent);

    // "One time task", "Weekly task", "Regular schedule", or "" for another kind.
    static QString GetTypeString(const QModelIndex &index);
    // "Everyday", "Weekend", "Weekdays", or the days of the mask from Sunday joined by ",".
    static QString GetWeeklyDaysString(int mask);
    // The image of the row's icon: by kind and state; "" for a kind without one.
    static QString GetIconPath(const QModelIndex &index);
    // "Pattern: " and the pattern's name, or "--" for a pattern the host no longer has.
    static QString PatternText(const QModelIndex &index);
    // The expanded lines of a task: the labels and their values.
    static QStringList ExpandedLabelsOf(const QModelIndex &index);
    static QStringList ExpandedValuesOf(const QModelIndex &index);

    // The link of the row as last painted (by task id, so rows that move keep theirs); a null
    // rectangle, which holds no point, for a row not painted yet.
    QRect GetTargetLinkRect(const QModelIndex &index) const;
    int GetLinkState() const { return m_linkState; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool IsShowPlayBtn(const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    void HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos) override;
    void ClearCustomBtnStatus() override { m_linkState = LINK_NORMAL; }
    void SavePrevCustomBtnStatus() override { m_prevLinkState = m_linkState; }
    bool IsShowHandCursor() const override;
    bool IsNeedUpdate() const override { return m_linkState != m_prevLinkState; }

signals:
    void SigTargetLinkClicked(QModelIndex Index);

protected:
    bool HasCustomBtn() const override { return true; }
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    void DrawTaskExpandList(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void DrawScheduleExpandList(QPainter *painter, const QRect &rect, const QModelIndex &index) const;

    int m_prevLinkState = 0;
    int m_linkState = LINK_NORMAL;
    QPersistentModelIndex m_pressIndex;
    mutable QMap<int, QRect> m_linkRects;
};
