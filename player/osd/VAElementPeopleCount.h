#pragma once
// The people-counting element of the analytics overlay (wall- and ceiling-mount counting).
//
// Zone: a quadrilateral (standard coordinates, exactly four vertices) two of whose opposite
// edges are the enter and the exit edge (always two apart); the other two are side edges. A
// directed curve with an arrow runs through the zone between those two edges. In mode 1 the
// operator drags the vertices (a side edge stays at most 67 px long, the zone never crosses
// itself), a side edge (refused whole when it would twist the zone), the whole zone, and the
// arrow or the curve's end onto another edge (the wedge from the zone's centre through an edge
// picks it); "Enter" and "Exit" labels sit outside their edges. In mode 5 the zone is drawn in
// two halves that light up for 2000 ms when a person enters or leaves.
//
// Counters: the counts of the zone and of its task group with their highlights (2000 ms after
// a change) and stay limits, shown in a counter panel in a corner of the video (up to eight
// lines). Every change of counts, display bits, mode, import or size ends in
// SigGrpPanelVisibleUpdated with whether the counter panel shows and where.
//
// Targets of a press (pressed and hover target): 0..3 vertex i, 4..7 the handle on edge i - 4,
// 8..11 side edge i - 8, -2 the inside, -1 nothing. GUI thread.

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVector>

#include "player/osd/VAElementBase.h"
#include "player/osd/VATimeEventChecker.h"

typedef QRectF VARect;

enum VA_PPL_DIRECTION : int
{
    VA_PPL_ENTER = 0,
    VA_PPL_EXIT = 1,
};

class VAElementPeopleCount : public VAElementBase
{
    Q_OBJECT
public:
    static constexpr int kVertexCount = 4;
    static constexpr int kItemCount = 8;

    VAElementPeopleCount(QWidget *panel, bool live);

    // ---- zone and flow ----
    void SetPeopleMode(int mode);
    void SetFlowIndex(VA_PPL_DIRECTION side, int edge);
    void UpdateRotationType();
    void UpdateHintPoint();
    void UpdateArrowCenter();
    void UpdateLabelPos();
    void SetLabelPos(VA_PPL_DIRECTION side, const QPointF &centre);
    void UpdatePPL();
    QPointF GetCenterPoint() const;
    bool IsConvexPolygon() const;
    int GetExcellentAngleIdx() const;
    int GetOppositeIdx(int idx) const { return (idx + 2) & 3; }
    bool IsArrowOnLeave() const { return m_countOut && !m_countIn; }
    QVector<QPointF> GetMovableHintPointVector() const;
    int GetHintpointIdxByRegion(const QPointF &p);
    QPointF UpdateLimitTunnelDist(int vertex, QPointF &pos) const;
    int GetNearestElement(const QPointF &p);
    int GetVertexIndex(int t) const { return t >= 0 && t < kVertexCount ? t : -1; }
    int GetHintPointIndex(int t) const { return t >= kVertexCount && t < 2 * kVertexCount ? t - kVertexCount : -1; }
    int GetLineIndex(int t) const { return t >= 2 * kVertexCount && t < 3 * kVertexCount ? t - 2 * kVertexCount : -1; }
    void DrawDirectedCurve(QPainter &painter, const QColor &pen) const;
    void RetranslateUi();

    // ---- counters ----
    void SetPeopleCount(int in, int out, int groupIn, int groupOut);
    void SetActivate(int frameId, bool in, bool out, bool groupIn, bool groupOut);
    void SetCrowed(bool stayLimit, bool groupStayLimit);
    void SetPeopleGrpText(const QString &name, const QString &groupName);
    void SetPeopleGrpPos(int position);
    void ShowCountUi() { m_showCounters = true; }
    void UpdatePanelItemString();
    void UpdatePanelItemVisible();
    void UpdateLabelPanelSize();
    void EmitPanelStatus();
    bool IsPanelVisible() const;
    bool IsOsdHasSufficientSpaceShowPanel() const;
    bool IsHighlight(int item) const;
    bool IsNameItem(int item) const { return item == 0 || item == 4; }
    QColor GetHighlightColor(int item) const;
    void DrawPanel(QPainter &painter) const;

    // ---- base overrides ----
    void SetMode(VA_PANEL_MODE mode) override;
    void SetDisplayInfo(int bits) override;
    void MousePress(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos, bool rightButton) override;
    void MouseMove(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos) override;
    void MouseRelease() override;
    void Import(const Json::Value &task, int displayInfo) override;
    Json::Value Export() override;
    void UpdateStdPoint() override;
    void UpdateUIComponent() override;
    void DrawPreviewComponent(QPainter &painter) const override;
    void DrawEditComponent(QPainter &painter) const override;
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    void CommitChange() override;

    // ---- state, for the panel and for tests ----
    const QVector<QPointF> &GetVertices() const { return m_vertices; }
    const QVector<QPointF> &GetPixelVertices() const { return m_pxVertices; }
    const QVector<QPointF> &GetHintPoints() const { return m_hints; }
    QPointF GetArrowCenter() const { return m_arrowCenter; }
    int GetRotationSum() const { return m_rotationSum; }
    int GetEnterEdge() const { return m_enterEdge; }
    int GetExitEdge() const { return m_exitEdge; }
    QPointF GetEnterLabelPos() const { return m_enterLabelPos; }
    QPointF GetExitLabelPos() const { return m_exitLabelPos; }
    QRectF GetEnterLabelRect() const { return m_enterLabelRect; }
    QRectF GetExitLabelRect() const { return m_exitLabelRect; }
    QRectF GetPanelRect() const { return m_panelRect; }
    QString GetItemText(int item) const { return m_itemTexts[item]; }
    bool IsItemShown(int item) const { return m_itemShown[item]; }
    bool IsCountIn() const { return m_countIn; }
    bool IsCountOut() const { return m_countOut; }
    bool IsShowCounters() const { return m_showCounters; }
    bool IsGroupEnabled() const { return m_groupEnabled; }
    int GetPanelPos() const { return m_panelPos; }
    void SetPanelPosValue(int position) { m_panelPos = position; }
    bool GetStayLimit() const { return m_stayLimit; }
    bool GetGroupStayLimit() const { return m_groupStayLimit; }
    int GetPeopleIn() const { return m_peopleIn; }
    int GetPeopleOut() const { return m_peopleOut; }
    bool IsInActive() const { return m_inActivation.IsActive(); }
    bool IsOutActive() const { return m_outActivation.IsActive(); }

signals:
    void SigGrpPanelVisibleUpdated(bool blShow, const VARect &PanelRect);

public slots:
    void UpdatePanelPos();

private:
    int ArrowEdge() const { return IsArrowOnLeave() ? m_exitEdge : m_enterEdge; }
    int EndEdge() const { return IsArrowOnLeave() ? m_enterEdge : m_exitEdge; }
    int ReflexVertex() const;
    QPointF Px(int i) const { return m_pxVertices[i & 3]; }
    // The counter line of an item in the current mode.
    QString ItemLine(const QString &label, int number) const;

    QVector<QPointF> m_committedVertices;
    QPointF m_committedEnterLabelPos;
    QPointF m_committedExitLabelPos;
    int m_committedEnterEdge = 0;
    int m_committedExitEdge = 2;
    QVector<QPointF> m_vertices;
    QPointF m_enterLabelPos;
    QPointF m_exitLabelPos;
    QVector<QPointF> m_pxVertices;
    QVector<QPointF> m_hints;
    QVector<int> m_rotationTypes;
    QPointF m_arrowCenter;
    int m_rotationSum = 0;
    QString m_enterText;
    QString m_exitText;
    QString m_stayingText;
    int m_peopleIn = 0;
    int m_peopleOut = 0;
    int m_groupIn = 0;
    int m_groupOut = 0;
    int m_enterEdge = 0;
    int m_exitEdge = 2;
    QRectF m_enterLabelRect;
    QRectF m_exitLabelRect;
    QRectF m_panelRect;
    QString m_itemTexts[kItemCount];
    bool m_itemShown[kItemCount] = {};
    VATimeEventChecker m_inActivation{2000};
    VATimeEventChecker m_outActivation{2000};
    VATimeEventChecker m_groupInActivation{2000};
    VATimeEventChecker m_groupOutActivation{2000};
    bool m_stayLimit = false;
    bool m_groupStayLimit = false;
    bool m_countIn = false;
    bool m_countOut = false;
    bool m_passColouring = false;
    bool m_showInOut = false;
    bool m_showStaying = false;
    bool m_showGroupInOut = false;
    bool m_showGroupStaying = false;
    int m_panelPos = 0;
    bool m_groupEnabled = false;
    bool m_showCounters = false;
    QPointF m_secondGrabOffset;
};
