#pragma once
// The painted row of a server in the recording-server list (and, built with the flag false, in
// the failover-server list): the server icon by state, a bold "name [model]" title (the name
// alone while the model is unknown) followed by
// " - " and a coloured state (with an alert icon for states that need attention), the address or
// Farlink ID, on the right the partner server as a link or the product version, the failover
// reason (with a "Stop Failover" link for a manual failover) or the device count, and, expanded,
// eight lines of server details above a paged table of the partner servers (3 per page).
//
// It reads only the row's roles (CMS_SERV_ROLE, storeutil/CMSDefs.h) and never writes the model.
// While painting it records where its seven clickable parts were drawn (per row, removed when a
// part is not drawn); a press and a release inside the same part of the same row emit
// SigServClicked (partner links, table names) or SigStopFailover once. Tooltips come from the
// alert and failover icons. The texts are static functions, so that the tests and the gallery
// read what the row draws. The failover add-on (service 14) decides the "Protected" suffix and
// the failover tooltips, read from the add-on store at each paint. GUI thread only.

#include <QColor>
#include <QMap>
#include <QPersistentModelIndex>
#include <QRect>
#include <QString>
#include <QStringList>

#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListView.h"

enum CMS_TRACKED_BUTTONS : int
{
    CMS_BTN_ALERT_ICON = 0,
    CMS_BTN_TITLE_RIGHT_SERV = 1,
    CMS_BTN_STOP_FAILOVER = 2,
    CMS_BTN_EXP_ROW1 = 3,
    CMS_BTN_EXP_ROW2 = 4,
    CMS_BTN_EXP_ROW3 = 5,
    CMS_BTN_STATUS_ICON = 6,
    CMS_BTN_COUNT = 7,
};

class CMSServerDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    static constexpr int kBtnNormal = 8;
    static constexpr int kBtnPressed = 0x20;
    static constexpr int kBtnHover = 0x2000;
    static constexpr int kTableRows = 3;

    struct StateText
    {
        bool shown = false;
        QString text;
        QColor colour;
    };
    // A right-hand text: a plain part and, when link is set, a link part after it.
    struct RightText
    {
        QString text;
        QString link;
    };

    CMSServerDelegate(QObject *parent, bool recServList);
    ~CMSServerDelegate() override;

    // Whether the title line shows a state at all.
    static bool IsDisplaySts(const QModelIndex &index, bool recServList);
    static StateText GetStateText(const QModelIndex &index, bool recServList, bool failoverService);
    // The first set busy bit's text ("Deleting" before "Activating" ...); empty for none.
    static QString GetTransientText(const QModelIndex &index);
    // The skin key (module CMS) of the row's icon.
    static int GetIconKey(const QModelIndex &index);
    static QString GetTitleText(const QModelIndex &index);
    static QString GetDescText(const QModelIndex &index);
    static RightText GetTitleRightText(const QModelIndex &index, bool recServList);
    static RightText GetDescRightText(const QModelIndex &index, bool recServList);
    static QStringList GetExpLabels(bool recServList);
    static QStringList GetExpValues(const QModelIndex &index, int partnerCount);
    // The server id of a row (1 to 3) of the expansion table's current page; 0 when absent.
    static int GetTableRowServId(const QModelIndex &index, bool recServList, int row);
    static bool IsFailoverServiceEnabled();

    bool IsRecServList() const { return m_recServList; }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    bool HasCustomBtn() const override;
    void ClearCustomBtnStatus() override;
    void SavePrevCustomBtnStatus() override;
    void HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos) override;
    bool IsShowHandCursor() const override;
    bool IsNeedUpdate() const override;
    bool IsShowCustomTip(const QModelIndex &index, const QPoint &pos) override;
    QString GetCustomTip(const QModelIndex &index, const QPoint &pos) override;

    int GetBtnState(CMS_TRACKED_BUTTONS button) const { return m_btns[button].state; }
    // The hit area of a part last painted for a row; empty when the row has none.
    QRect GetHitRect(CMS_TRACKED_BUTTONS button, const QModelIndex &index) const;

signals:
    void SigStopFailover(int CrvId);
    void SigServClicked(int CrvId);

public:
    // The right-hand lines take the room their texts need from what the title and address leave
    // unused; what still does not fit is elided with the whole text as tooltip.
    int GetRightColumnWidth(const QStyleOptionViewItem &option, const QModelIndex &index, int left,
                            int right) const override;

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    struct Btn
    {
        int state = kBtnNormal;
        QPersistentModelIndex pressIndex;
    };
    void SetHit(CMS_TRACKED_BUTTONS button, const QModelIndex &index, const QRect &rect) const;
    void ClearHit(CMS_TRACKED_BUTTONS button, const QModelIndex &index) const;
    int ClickedId(CMS_TRACKED_BUTTONS button, const QModelIndex &index) const;
    void DrawRightLine(QPainter *painter, const QRect &rect, const RightText &text, const QModelIndex &index,
                       CMS_TRACKED_BUTTONS button, bool reasonStyle) const;

    bool m_recServList = true;
    Btn m_btns[CMS_BTN_COUNT];
    int m_prevStates[CMS_BTN_COUNT];
    mutable QMap<QPersistentModelIndex, QRect> m_hits[CMS_BTN_COUNT];
};
