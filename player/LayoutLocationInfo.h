#pragma once
// One cell of a layout: where it starts on the layout's unit grid (column, row), how many units
// it covers (column span, row span) and the view cell that shows it. The live-view window builds
// the cells from the layout's position text (column, row, column span, row span per cell) and
// hands them to its layout panel (BorvPlayerLayoutPanel). A value type; the view is not owned.

class BorvBaseView;

struct LayoutLocationInfo
{
    int column = 0;
    int row = 0;
    int columnSpan = 1;
    int rowSpan = 1;
    BorvBaseView *view = nullptr;

    LayoutLocationInfo() = default;
    LayoutLocationInfo(int col, int r, int colSpan, int rSpan, BorvBaseView *v)
        : column(col), row(r), columnSpan(colSpan), rowSpan(rSpan), view(v)
    {
    }
};
