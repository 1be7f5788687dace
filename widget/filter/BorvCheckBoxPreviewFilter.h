#pragma once
// Keeps the rows of a grouped list whose check box is ticked: from the index's column rightwards,
// the first cell of a check-box column (CheckBoxColumnUtils.h) whose display datum is true
// accepts the row. GUI thread only.

#include "widget/itemview/BorvGroupCustomFilter.h"

class BorvCheckBoxPreviewFilter : public BorvGroupCustomFilter
{
public:
    bool Accept(const QModelIndex &index) override;
};
