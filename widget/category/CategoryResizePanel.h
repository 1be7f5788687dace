#pragma once
// The left panel of a category frame, whose right edge the user drags to widen or narrow it.
// It watches the widgets installed with it as event filter (the tree's viewport, the go-back
// button): in the grip zone at its right edge the cursor splits, a press shows an indicator
// line in the parent, moves drag it (clamped between the minimum width and the skin's maximum)
// and the release sets the width and stores it per app type in the per-user desktop state.
// GUI thread only.

#include <QList>
#include <QWidget>

class CategoryResizePanel : public QWidget
{
    Q_OBJECT
public:
    explicit CategoryResizePanel(QWidget *parent);

    // Widens the panel to w when narrower; w becomes the least width.
    void SetMinimumWidth(int w);
    void SetResizable(bool resizable);
    // A stored width, clamped between the least width and the skin's maximum; 0 (nothing
    // stored) keeps the width.
    void RestoreWidth(int w);
    int GetMinimumWidth() const { return m_minWidth; }
    bool IsDragging() const { return m_dragging; }
    QWidget *GetIndicator() const { return m_indicator; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_indicator;
    QList<int> m_watchedTypes;
    bool m_resizable = true;
    bool m_dragging = false;
    int m_minWidth = 0;
};
