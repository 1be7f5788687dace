#include "apps/camera/editor/ioport/DIFieldSet.h"

#include <QGridLayout>
#include <QLabel>

#include "apps/camera/editor/ioport/DIEdit.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"

namespace DIFieldSetFile {

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

}  // namespace DIFieldSetFile

DIFieldSet::DIFieldSet(DIEdit *owner) : CamIoPortFieldSet(owner), m_owner(owner)
{
    m_content = new QWidget(GetBodyWidget());
    m_grid = new QGridLayout(m_content);
    m_grid->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_CONTENT_MARGINS));
    m_grid->setVerticalSpacing(0);
    m_grid->setHorizontalSpacing(DIFieldSetFile::SkinInt(SKIN_CAMERA::GENERAL_GRID_SPACING));
    m_grid->setColumnStretch(0, DIFieldSetFile::SkinInt(SKIN_CAMERA::DI_GRID_LABEL_STRETCH));
    m_grid->setColumnStretch(1, DIFieldSetFile::SkinInt(SKIN_CAMERA::DI_GRID_EDIT_STRETCH));
    m_grid->setColumnStretch(2, DIFieldSetFile::SkinInt(SKIN_CAMERA::DI_GRID_SPACE_STRETCH));
    m_grid->setColumnMinimumWidth(0, DIFieldSetFile::SkinInt(SKIN_CAMERA::DI_GRID_LABEL_MIN_WIDTH));
    m_grid->setColumnMinimumWidth(1, DIFieldSetFile::SkinInt(SKIN_CAMERA::DI_GRID_EDIT_MIN_WIDTH));
    const int rowHeight = DIFieldSetFile::SkinInt(SKIN_CAMERA::DIDO_ROW_HEIGHT);
    for (int row = 0; row < 4; ++row)
        m_grid->setRowMinimumHeight(row, rowHeight);

    BuildCommonRows(m_grid, m_content);

    m_triggerLabel = new QLabel(LoadStrColon(StrTable::camera_io_trigger_state), m_content);
    m_triggerState = new QLabel(m_content);
    m_grid->addWidget(m_triggerLabel, 3, 0);
    m_grid->addWidget(m_triggerState, 3, 1);

    InitFldset(this, m_content, true);
    EnabledHfwSupport();
    connect(m_keep, &QAbstractButton::toggled, this, &DIFieldSet::SlotKeepToggled);
    m_keep->setChecked(true);
    SetTriggerState(DI_TRIGGER_UNKNOWN);
}

void DIFieldSet::SetNormalState(int state)
{
    if (!m_owner->GetSetDICap() || m_keep->isChecked()) {
        m_normalState->ClearSelection();
        return;
    }
    if (state == DI_STATE_OPEN_CIRCUIT || state == DI_STATE_GROUNDED_CIRCUIT)
        m_normalState->setCurrentIndex(state);
    else
        m_normalState->ClearSelection();
}

void DIFieldSet::UpdateNormalStateEnable()
{
    m_normalState->setEnabled(!m_keep->isChecked() && m_owner->GetSetDICap());
}

void DIFieldSet::SlotKeepToggled(bool)
{
    SetNormalState(m_normalBackup);
    UpdateNormalStateEnable();
}

void DIFieldSet::SetTriggerState(int state)
{
    int colour = SKIN_CAMERA::DIDO_STATE_UNKNOWN_COLOR;
    StrTable::StringID text = StrTable::digital_output_unknown_state;
    m_shownTrigger = DI_TRIGGER_UNKNOWN;
    if (state == DI_TRIGGER_INACTIVE) {
        text = StrTable::event_detection_dio_inactive;
        colour = SKIN_CAMERA::DIDO_STATE_GREEN_COLOR;
        m_shownTrigger = state;
    } else if (state == DI_TRIGGER_ACTIVE) {
        text = StrTable::event_detection_dio_active;
        colour = SKIN_CAMERA::DIDO_STATE_BLUE_COLOR;
        m_shownTrigger = state;
    }
    const QString newText = StrTable::LoadStr(text);
    // A poll reply mostly repeats what is shown: the style sheet is set only on a change.
    if (m_triggerState->text() == newText)
        return;
    m_triggerState->setText(newText);
    m_triggerState->setStyleSheet(
        QStringLiteral("QLabel {color: %1;}").arg(GetSkinInstance()->GetString(SKIN_MODULE::CAMERA, colour)));
}

void DIFieldSet::Revert()
{
    if (m_original.size() != 3)
        return;
    const bool keep = m_original.at(0).toBool();
    m_keep->setChecked(keep);
    if (!keep)
        SetNormalState(m_original.at(1).toInt());
    SetPortName(m_original.at(2).toString());
}
