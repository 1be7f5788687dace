#pragma once
// The collapsible tab panel under a category list: tabs titled from the string table, each a
// stack of a "No available items." hint and the content put in later. A button at the top right
// collapses the panel to its tab bar and expands it again; a left press on the tab bar of a
// collapsed panel expands it. The state is stored per app type in the per-user desktop state
// whenever the user toggles it, and read back by RestoreTabCollapsed. GUI thread only.

#include <QList>

#include "widget/tab/BorvTabWidget.h"

class BorvFlatButton;

class BorvCategoryTabPanel : public BorvTabWidget
{
    Q_OBJECT
public:
    explicit BorvCategoryTabPanel(QWidget *parent);

    // A new tab titled by the string id; returns its stack (hint at index 0).
    QWidget *CreateTab(int stringId);
    // Adds the widget to the tab of that string id and shows it; an unknown id adds nothing.
    void AddContentToTab(QWidget *widget, int stringId);
    void ShowEmptyStyle(bool empty);
    // Expanded height = height + the collapsed height.
    void SetTabHeight(int height);
    void SetTabCollapse(bool collapse);
    void RestoreTabCollapsed();
    // The collapsed height: tab bar height + 6, 0 without a tab bar.
    int GetTaskBarHeight() const;
    void RepaintSize(bool collapsed);
    void RetranslateUi();

    BorvFlatButton *GetCollapseButton() const { return m_collapseBtn; }
    bool IsCollapsed() const;
    int GetExpandedHeight() const { return m_expandedHeight; }

signals:
    void SigExpandPanel();

public slots:
    void SlotSetTabPanelHidden(bool collapsed);
    void SlotClickTabButton(int ButtonType, int TabIndex);

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    BorvFlatButton *m_collapseBtn;
    int m_expandedHeight = 0;
    QList<int> m_titleIds;
};
