#include "apps/camera/editor/ioport/DOFieldSet.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "apps/camera/editor/ioport/DOEdit.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/progress/BorvSyncingWidget.h"

namespace DOFieldSetFile {

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

QString SkinColour(int key)
{
    return GetSkinInstance()->GetString(SKIN_MODULE::CAMERA, key);
}

QString ListText(const QList<QVariant> &list)
{
    QStringList texts;
    for (const QVariant &value : list)
        texts << value.toString();
    return texts.join(QLatin1Char(','));
}

}  // namespace DOFieldSetFile

DOFieldSet::DOFieldSet(DOEdit *owner) : CamIoPortFieldSet(owner), m_owner(owner)
{
    m_content = new QWidget(GetBodyWidget());
    m_grid = new QGridLayout(m_content);
    m_grid->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_CONTENT_MARGINS));
    m_grid->setVerticalSpacing(0);
    m_grid->setHorizontalSpacing(DOFieldSetFile::SkinInt(SKIN_CAMERA::GENERAL_GRID_SPACING));
    m_grid->setColumnStretch(0, DOFieldSetFile::SkinInt(SKIN_CAMERA::DO_GRID_LABEL_STRETCH));
    m_grid->setColumnStretch(1, DOFieldSetFile::SkinInt(SKIN_CAMERA::DO_GRID_EDIT_STRETCH));
    m_grid->setColumnStretch(2, DOFieldSetFile::SkinInt(SKIN_CAMERA::DO_GRID_SPACE_STRETCH));
    m_grid->setColumnMinimumWidth(0, DOFieldSetFile::SkinInt(SKIN_CAMERA::DO_GRID_LABEL_MIN_WIDTH));
    m_grid->setColumnMinimumWidth(1, DOFieldSetFile::SkinInt(SKIN_CAMERA::DO_GRID_EDIT_MIN_WIDTH));
    const int rowHeight = DOFieldSetFile::SkinInt(SKIN_CAMERA::DIDO_ROW_HEIGHT);
    for (int row = 0; row < 4; ++row)
        m_grid->setRowMinimumHeight(row, rowHeight);

    BuildCommonRows(m_grid, m_content);

    m_currentLabel = new QLabel(LoadStrColon(StrTable::camera_io_current_state), m_content);
    m_currentState = new QLabel(m_content);
    m_syncing = new BorvSyncingWidget(m_content, m_currentState);
    m_grid->addWidget(m_currentLabel, 3, 0);
    m_grid->addWidget(m_syncing, 3, 1);
    m_grid->setRowMinimumHeight(4, 4);

    m_trigger = new BorvButton(m_content);
    m_trigger->setText(StrTable::LoadStr(StrTable::camera_start_trigger));
    m_trigger->setCheckable(true);
    m_trigger->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Wide enough for the whole text (the button elides what does not fit).
    m_trigger->setMinimumWidth(m_trigger->fontMetrics().horizontalAdvance(m_trigger->GetCompleteText()) + 32);
    m_trigger->setStyleSheet(QStringLiteral("QPushButton:unchecked {color: %1;}QPushButton:checked {color: %2;}")
                                 .arg(DOFieldSetFile::SkinColour(SKIN_CAMERA::DO_TRIGGER_BTN_UNCHECKED),
                                      DOFieldSetFile::SkinColour(SKIN_CAMERA::DO_TRIGGER_BTN_CHECKED)));
    m_grid->addWidget(m_trigger, 5, 0, Qt::AlignLeft);

    InitFldset(this, m_content, true);
    EnabledHfwSupport();
    connect(m_keep, &QAbstractButton::toggled, this, &DOFieldSet::SlotKeepToggled);
    connect(m_trigger, &QAbstractButton::toggled, this, &DOFieldSet::SlotBtnToggled);
    m_keep->setChecked(true);
    m_currentState->clear();
}

void DOFieldSet::SetTriggerState(bool checked)
{
    m_trigger->setChecked(checked);
}

void DOFieldSet::SetNormalState(int state)
{
    if (!m_owner->GetSetDOCap() || m_keep->isChecked()) {
        m_normalState->ClearSelection();
        return;
    }
    if (state == DO_STATE_OPEN_CIRCUIT || state == DO_STATE_GROUNDED_CIRCUIT)
        m_normalState->setCurrentIndex(state);
    else
        m_normalState->ClearSelection();
}

void DOFieldSet::UpdateNormalStateEnable()
{
    m_normalState->setEnabled(!m_keep->isChecked() && m_owner->GetSetDOCap());
}

void DOFieldSet::SlotKeepToggled(bool)
{
    SetNormalState(m_normalBackup);
    UpdateNormalStateEnable();
}

void DOFieldSet::SlotBtnToggled(bool)
{
    m_trigger->setEnabled(false);
    emit SigTrigger(m_index);
}

void DOFieldSet::SetCurrentState(int state)
{
    QString text;
    int colour = SKIN_CAMERA::DIDO_STATE_UNKNOWN_COLOR;
    switch (state) {
        case DO_STATE_OPEN_CIRCUIT:
            text = StrTable::LoadStr(StrTable::digital_output_open_circuit);
            colour = SKIN_CAMERA::DIDO_STATE_BLUE_COLOR;
            break;
        case DO_STATE_GROUNDED_CIRCUIT:
            text = StrTable::LoadStr(StrTable::digital_output_grounded_circuit);
            colour = SKIN_CAMERA::DIDO_STATE_GREEN_COLOR;
            break;
        default:
            text = StrTable::LoadStr(StrTable::digital_output_unknown_state);
            break;
    }
    m_currentState->setText(text);
    m_currentState->setStyleSheet(QStringLiteral("QLabel {color: %1;}").arg(DOFieldSetFile::SkinColour(colour)));
}

void DOFieldSet::Revert()
{
    if (m_original.size() != 3)
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "revert idx %d %s", m_index, qPrintable(DOFieldSetFile::ListText(m_original)));
    m_keep->setChecked(m_original.at(0).toBool());
    SetNormalState(m_original.at(1).toInt());
    SetPortName(m_original.at(2).toString());
}
