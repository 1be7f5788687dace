#pragma once
// The pop-up of BorvWidgetCombo: a floating menu under the combo, as wide as the combo, holding
// real widgets (buttons, check boxes, separators) in a scrolling column. An entry's index is its
// position in the column. A press on the pop-up reports the entry under it (SigWidgetClicked, -1
// outside every entry) and closes the pop-up when that entry was added with close-on-click; a
// press outside pop-up and combo closes it silently. GUI thread only.

#include <QHash>
#include <QPoint>

#include "widget/menu/BorvFloatMenu.h"

class BorvScrollArea;
class QPushButton;
class QVBoxLayout;

class BorvWidgetMenu : public BorvFloatMenu
{
    Q_OBJECT
public:
    explicit BorvWidgetMenu(QPushButton *button);

    // adjustHeight: the scroll area takes the column's height, at most 300 px.
    int AddWidget(QWidget *widget, const bool &closeOnClick, bool adjustHeight);
    void Clear();
    QWidget *GetContentWidget() const { return m_content; }
    BorvScrollArea *GetScrollArea() const { return m_scrollArea; }

    void AdjustPos() override;
    void HandleEvent(QEvent *event) override;

signals:
    void SigWidgetClicked(int ClickedIndex);

private:
    BorvScrollArea *m_scrollArea = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QHash<int, bool> m_closeOnClick;
    ulong m_lastTimestamp = 0;
    QPoint m_lastGlobal;
};
