#pragma once
// The field layout both Optimization pages share: a field set body's grid (margins, spacing, the
// label and field columns at least the editor's widths) and its wrapping labels, sized by the
// page's own label, field and space proportions from the skin. GUI thread only.

#include "strings/StrTable.h"

class BorvWidgetCombo;
class BorvWrapLabel;
class QGridLayout;
class QWidget;

class OptimizationPageLayout
{
public:
    // The skin keys (module CAMERA) of the page's label, field and space proportions.
    OptimizationPageLayout(int labelKey, int editKey, int spaceKey);

    void StyleGrid(QGridLayout *grid, QWidget *body) const;
    // A label that wraps within the label column's share of the body.
    BorvWrapLabel *MakeWrapLabel(StrTable::StringID id, QWidget *body) const;
    // A choice box that shows a dash while disabled.
    static BorvWidgetCombo *MakeChoice(QWidget *body);

private:
    int m_labelKey;
    int m_editKey;
    int m_spaceKey;
};
