/*
 * Shows a working layout panel next to four isolated focus frames. PanelHolder turns the cell
 * table into live views, hands them to the panel in one UpdateLayout call and then moves the
 * focus, which needs the layout to be in place. FrameSample puts one frame type around a single
 * cell, without a panel, so the types can be compared side by side.
 */
#include "player/gallery/LayoutPanelPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "player/BorvFocusWidget.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/view/BorvBaseView.h"

namespace LayoutPanelPageFile {

// Column, row, column span, row span of the irregular layout on a 4 x 3 unit grid.
const int kCells[][4] = {{0, 0, 2, 2}, {2, 0, 1, 2}, {3, 0, 1, 1}, {3, 1, 1, 1}, {0, 2, 1, 1}, {1, 2, 3, 1}};

// Keeps the views list the panel fills alive with the panel.
class PanelHolder : public QWidget
{
public:
    PanelHolder()
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        panel = new BorvPlayerLayoutPanel(this, views);
        panel->setStyleSheet(QStringLiteral("BorvPlayerLayoutPanel { background: #1B1D1F; }"));
        layout->addWidget(panel);
        QList<LayoutLocationInfo> cells;
        int index = 1;
        // The six rows tile the 4 x 3 grid without gap or overlap: 4 + 2 + 1 + 1 + 1 + 3 = 12
        // units. The title repeats the span, so the first cell reads "Camera 1 (2 x 2)".
        for (const auto &c : kCells) {
            BorvBaseView *view = BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, this);
            view->SetInfoBarTitle(QStringLiteral("Camera %1 (%2 x %3)").arg(index++).arg(c[2]).arg(c[3]), QString());
            cells.append(LayoutLocationInfo(c[0], c[1], c[2], c[3], view));
        }
        panel->UpdateLayout(cells);
        panel->ShowInfoBar(true);
        // The focus moves right from the big cell to the tall one.
        panel->MoveFocus(Qt::Key_Right);
        setFixedSize(720, 460);
    }
    QList<BorvBaseView *> views;
    BorvPlayerLayoutPanel *panel = nullptr;
};

// Cell and frame are siblings inside the host. The frame is created second, so it stacks above the
// cell, and it takes its geometry from the cell it tracks.
QWidget *FrameSample(FOCUS_TYPE type, const QString &caption)
{
    auto *box = new QWidget();
    auto *column = new QVBoxLayout(box);
    auto *host = new QWidget();
    host->setFixedSize(200, 130);
    host->setObjectName(QStringLiteral("FrameHost"));
    // The object name in the selector limits the white background to the host; a bare QWidget rule
    // would also reach the cell and the frame inside it.
    host->setStyleSheet(QStringLiteral("QWidget#FrameHost { background: #FFFFFF; }"));
    BorvBaseView *cell = BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, host);
    // Leaves 12 pixels of host on every side (200 - 24 = 176, 130 - 24 = 106), so anything the
    // frame paints just outside the cell stays visible.
    cell->setGeometry(12, 12, 176, 106);
    auto *frame = new BorvFocusWidget(host, type);
    frame->SetSizeTrackingWidget(cell);
    frame->SetVisible(true, true);
    column->addWidget(host);
    column->addWidget(new QLabel(caption));
    return box;
}

}  // namespace LayoutPanelPageFile

using namespace LayoutPanelPageFile;

QWidget *MakeLayoutPanelPage()
{
    auto *page = new QWidget();
    auto *row = new QHBoxLayout(page);
    auto *panelBox = new QGroupBox(QStringLiteral("Layout panel: irregular layout, focus on the tall cell"));
    auto *panelLayout = new QVBoxLayout(panelBox);
    panelLayout->addWidget(new PanelHolder());
    row->addWidget(panelBox);

    auto *framesBox = new QGroupBox(QStringLiteral("Focus frame types"));
    auto *grid = new QGridLayout(framesBox);
    grid->addWidget(FrameSample(FOCUS_TYPE_NORMAL, QStringLiteral("0 focused cell")), 0, 0);
    grid->addWidget(FrameSample(FOCUS_TYPE_ALERT, QStringLiteral("1 alert")), 0, 1);
    grid->addWidget(FrameSample(FOCUS_TYPE_JOYSTICK, QStringLiteral("2 joystick")), 1, 0);
    grid->addWidget(FrameSample(FOCUS_TYPE_VA_SIMULATION, QStringLiteral("3 analytics simulation")), 1, 1);
    row->addWidget(framesBox);
    return page;
}
