#pragma once
// The layout shared by the cells that show a side log panel to the right of their video (door and
// intercom cells): the info bar above the player on the left, a 2 px separator in the panel
// background colour, then the panel; and the relayout when the panel folds or expands, which
// reports the change of the panel's width. GUI thread only.

#include <functional>

class BorvLogPanel;
class QWidget;

class SidePanelCellUtils
{
public:
    SidePanelCellUtils() = delete;

    // Lays out the cell: a horizontal box (margins 0, spacing 0) holding, with stretch 1, a
    // vertical box of the info bar above the player, then the separator, then the panel.
    static void InitLayout(QWidget *cell, QWidget *infoBar, QWidget *player, BorvLogPanel *panel);
    // Folds or expands the panel with the cell's layout disabled, then hands widthChanged the
    // new panel width minus the old one and re-enables and activates the layout.
    static void ExpandPanel(QWidget *cell, BorvLogPanel *panel, bool expand,
                            const std::function<void(int)> &widthChanged);
};
