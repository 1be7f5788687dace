/*
 * Builds the grid of a field set from skin values that are looked up again on each call, as only
 * the three keys are stored. StyleGrid fixes the column widths, and MakeWrapLabel derives its
 * wrapping share from the same label and field keys, so both follow one set of proportions.
 */
#include "apps/camera/editor/optimization/OptimizationPageLayout.h"

#include <QGridLayout>

#include "apps/camera/editor/CamEditFieldStyle.h"
#include "skin/Skin.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/label/BorvWrapLabel.h"

namespace {

int CameraGeo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

}  // namespace

OptimizationPageLayout::OptimizationPageLayout(int labelKey, int editKey, int spaceKey)
    : m_labelKey(labelKey), m_editKey(editKey), m_spaceKey(spaceKey)
{
}

void OptimizationPageLayout::StyleGrid(QGridLayout *grid, QWidget *body) const
{
    Skin *skin = GetSkinInstance();
    body->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    body->setMinimumSize(skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_CONTENT_MIN_SIZE));
    grid->setContentsMargins(skin->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_CONTENT_MARGINS));
    const int spacing = CameraGeo(SKIN_CAMERA::GENERAL_GRID_SPACING);
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing);
    // The skin's label and field columns are proportions; the fields keep the editor's width.
    grid->setColumnMinimumWidth(0, qMax(CameraGeo(m_labelKey), CamEditFieldStyle::LabelWidth()));
    grid->setColumnMinimumWidth(1, qMax(CameraGeo(m_editKey), CameraGeo(SKIN_CAMERA::DEVICEEDIT_GRID_EDIT_WIDTH)));
    // The two field columns get no stretch here, so spare width goes to column 2 and the fields
    // stay at the left.
    grid->setColumnStretch(2, 1);
}

BorvWrapLabel *OptimizationPageLayout::MakeWrapLabel(StrTable::StringID id, QWidget *body) const
{
    const float label = CameraGeo(m_labelKey);
    const float sum = label + CameraGeo(m_editKey) + CameraGeo(m_spaceKey);
    // Label 150, field 200 and space 50 give 150 / 400 = 0.375; a sum of 0 or less takes the full
    // share and avoids dividing by zero.
    auto *wrap = new BorvWrapLabel(body, body, sum > 0 ? label / sum : 1.0f);
    wrap->setText(StrTable::LoadStr(id));
    return wrap;
}

BorvWidgetCombo *OptimizationPageLayout::MakeChoice(QWidget *body)
{
    auto *choice = new BorvWidgetCombo(body, TEXT_UPDATE_AS_COMBO_BOX);
    choice->ShowDashOnDisabled(true);
    return choice;
}
