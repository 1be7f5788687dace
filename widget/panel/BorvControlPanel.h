#pragma once
// The side column of the live view, smart search and timeline: collapsible panels (and plain
// widgets) stacked from the top, kept within the column's height. When they no longer fit, the
// lowest expanded panels collapse first; when room frees up, collapsed panels that fit expand
// again from the top; when the user opens a panel, the others collapse from the bottom to make
// room, or the panel closes again when it cannot fit at all, saying so in a tooltip under its
// title (NoRoomText). A keep-collapsed panel is never expanded automatically. The column's
// minimum height is its all-collapsed height.
// GUI thread only.

#include <QList>
#include <QWidget>

class BorvPanel;
class QVBoxLayout;

struct PanelInfo
{
    PanelInfo(BorvPanel *panel, bool keepCollapsed) : panel(panel), keepCollapsed(keepCollapsed) {}

    BorvPanel *panel = nullptr;
    bool keepCollapsed = false;
};

class BorvControlPanel : public QWidget
{
    Q_OBJECT
public:
    explicit BorvControlPanel(QWidget *parent = nullptr);

    void AddPanel(BorvPanel *panel, bool keepCollapsed = false);
    void AddWidget(QWidget *widget);
    void AddStretch();
    // Collapse states afresh: panels open from the top while they fit.
    void Revert();
    void SetCollapse(BorvPanel *panel, bool collapse);
    // The stack's height with every panel collapsed (true) or as the panels are now (false).
    int GetPredictHeight(bool allCollapsed) const;
    // What a panel that cannot open for want of room says.
    static QString NoRoomText(const QString &title);

public slots:
    void SlotRefresh();
    void SlotPanelClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void AutoCollapse();
    void AutoExpand();
    // Collapse change made by the column itself, not reported back as a click.
    static void SetPanelCollapsed(BorvPanel *panel, bool collapse);

    QVBoxLayout *m_layout = nullptr;
    QList<QWidget *> m_widgets;
    QList<PanelInfo> m_panels;
    BorvPanel *m_lastClicked = nullptr;
};
