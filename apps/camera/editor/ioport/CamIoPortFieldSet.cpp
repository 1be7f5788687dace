/*
 * Keeps one port's keep box, name and normal state consistent and tells from snapshots whether
 * they changed. A kind calls BuildBody, adds its rows and then calls EndBody. LoadPort fills the
 * controls but takes no snapshot, so SaveOriginalState has to follow it before IsDirty and Revert
 * can work from the loaded values. m_normalBackup remembers the normal state while keep is on and
 * the choice is blank.
 */
#include "apps/camera/editor/ioport/CamIoPortFieldSet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <json/json.h>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"

namespace CamIoPortFieldSetFile {

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

}  // namespace CamIoPortFieldSetFile

CamIoPortFieldSet::CamIoPortFieldSet(QWidget *parent) : BorvFieldSet(parent)
{
}

QGridLayout *CamIoPortFieldSet::BuildBody(const GridKeys &keys)
{
    using CamIoPortFieldSetFile::SkinInt;
    m_content = new QWidget(GetBodyWidget());
    m_grid = new QGridLayout(m_content);
    m_grid->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_CONTENT_MARGINS));
    m_grid->setVerticalSpacing(0);
    m_grid->setHorizontalSpacing(SkinInt(SKIN_CAMERA::GENERAL_GRID_SPACING));
    m_grid->setColumnStretch(0, SkinInt(keys.labelStretch));
    m_grid->setColumnStretch(1, SkinInt(keys.editStretch));
    m_grid->setColumnStretch(2, SkinInt(keys.spaceStretch));
    m_grid->setColumnMinimumWidth(0, SkinInt(keys.labelMinWidth));
    m_grid->setColumnMinimumWidth(1, SkinInt(keys.editMinWidth));
    const int rowHeight = SkinInt(SKIN_CAMERA::DIDO_ROW_HEIGHT);
    // Row 3 gets its height here although it is still empty; it is the first row the kind fills.
    for (int row = 0; row < 4; ++row)
        m_grid->setRowMinimumHeight(row, rowHeight);

    auto *keepRow = new QHBoxLayout;
    keepRow->setContentsMargins(0, 0, 0, 0);
    m_keep = new BorvCheckBox(m_content);
    m_keep->setText(StrTable::LoadStr(StrTable::camera_keep_original_camera_settings));
    m_keepInfo = new BorvInfoIcon(m_content);
    m_keepInfo->setToolTip(StrTable::LoadStr(StrTable::camera_confirm_device_setting));
    keepRow->addWidget(m_keep);
    keepRow->addWidget(m_keepInfo);
    keepRow->addStretch(1);
    m_grid->addLayout(keepRow, 0, 0, 1, 2);

    m_nameLabel = new QLabel(LoadStrColon(StrTable::vtry_common_common_name), m_content);
    m_portName = new BorvLineEdit(m_content, VTYPE_NAME, false, 0);
    m_grid->addWidget(m_nameLabel, 1, 0);
    m_grid->addWidget(m_portName, 1, 1);

    m_normalLabel = new QLabel(LoadStrColon(StrTable::camera_io_normal_state), m_content);
    m_normalState = new BorvComboBox(m_content);
    // The entry order must match kOpenCircuit (0) and kGroundedCircuit (1), because SetNormalState
    // uses the state as the index.
    m_normalState->addItem(StrTable::LoadStr(StrTable::digital_output_open_circuit), QVariant());
    m_normalState->addItem(StrTable::LoadStr(StrTable::digital_output_grounded_circuit), QVariant());
    m_grid->addWidget(m_normalLabel, 2, 0);
    m_grid->addWidget(m_normalState, 2, 1);
    return m_grid;
}

void CamIoPortFieldSet::EndBody()
{
    InitFldset(this, m_content, true);
    EnabledHfwSupport();
    // Connected before the box is checked, so that checking it runs SlotKeepToggled, which blanks
    // and disables the choice. That path calls the virtual CanSetNormalState, so EndBody must not
    // run from this base class's constructor.
    connect(m_keep, &QAbstractButton::toggled, this, &CamIoPortFieldSet::SlotKeepToggled);
    m_keep->setChecked(true);
}

void CamIoPortFieldSet::SetNormalState(int state)
{
    // Reads the keep box itself, so callers must set keep before they set the state.
    if (!CanSetNormalState() || m_keep->isChecked()) {
        m_normalState->ClearSelection();
        return;
    }
    // Any other value, such as 2 or -1, leaves the choice blank.
    if (state == kOpenCircuit || state == kGroundedCircuit)
        m_normalState->setCurrentIndex(state);
    else
        m_normalState->ClearSelection();
}

void CamIoPortFieldSet::UpdateNormalStateEnable()
{
    m_normalState->setEnabled(!m_keep->isChecked() && CanSetNormalState());
}

void CamIoPortFieldSet::SlotKeepToggled(bool)
{
    // Turning keep on blanks the choice but leaves the backup alone: with backup 1, keep on shows
    // nothing and keep off selects entry 1 again.
    SetNormalState(m_normalBackup);
    UpdateNormalStateEnable();
}

void CamIoPortFieldSet::LoadPort(bool keep, int normal, const QString &name)
{
    {
        // Without the blockers, a keep change would run SlotKeepToggled with the previous port's
        // backup and set off the page's hint halfway through loading. With that slot silenced, the
        // enabling has to be updated by hand afterwards.
        const QSignalBlocker keepBlocker(m_keep);
        const QSignalBlocker normalBlocker(m_normalState);
        SetKeepChecked(keep);
        SetNormalState(normal);
        // A state of 5 leaves the choice blank but stores open circuit, which then appears once
        // keep is turned on and off again.
        m_normalBackup = normal == kGroundedCircuit ? kGroundedCircuit : kOpenCircuit;
        SetPortName(name);
    }
    // A state the choice does not offer stays unchosen.
    UpdateNormalStateEnable();
}

void CamIoPortFieldSet::KeepChosenNormalState()
{
    const int chosen = m_normalState->currentIndex();
    // A negative index means nothing is chosen, as while keep is on, and then the earlier backup
    // stays.
    if (chosen >= 0)
        m_normalBackup = chosen;
}

Json::Value CamIoPortFieldSet::SaveItem(const char *keepKey, const char *normalKey) const
{
    Json::Value item(Json::objectValue);
    const bool keep = m_keep->isChecked();
    item["idx"] = m_index;
    item[keepKey] = keep;
    item["name"] = GetPortName().toUtf8().toStdString();
    // While keep is on, the key is left out altogether, not sent with a blank value.
    if (!keep && CanSetNormalState())
        item[normalKey] = ChosenNormalValue();
    return item;
}

QString CamIoPortFieldSet::GetPortName() const
{
    return m_portName->text();
}

void CamIoPortFieldSet::SetPortName(const QString &name)
{
    m_pageName = name;
    m_portName->setText(name);
    // Both flags are set after setText, so whatever that call does to them does not last.
    m_portName->SetUserEdited(false);
    m_portName->SetLegal(true);
}

void CamIoPortFieldSet::SetKeepChecked(bool checked)
{
    m_keep->setChecked(checked);
}

bool CamIoPortFieldSet::IsPortNameLegal() const
{
    // The comparison also catches text changed without the edited flag. If neither test holds, the
    // legal mark from SetPortName stands.
    if (m_portName->IsUserEdited() || m_portName->text() != m_pageName)
        m_portName->Validate();
    return m_portName->IsLegal();
}

void CamIoPortFieldSet::FillStateList(QList<QVariant> &list) const
{
    list.clear();
    // Revert reads these by position, 0 keep, 1 normal state and 2 name, and expects exactly
    // three.
    list << m_keep->isChecked() << m_normalState->currentIndex() << m_portName->text();
}

void CamIoPortFieldSet::SaveCurrentState()
{
    FillStateList(m_current);
}

void CamIoPortFieldSet::SaveOriginalState()
{
    FillStateList(m_original);
}

bool CamIoPortFieldSet::IsDirty()
{
    SaveCurrentState();
    // Before the first SaveOriginalState the sizes are 3 and 0, and the set counts as unchanged.
    if (m_current.size() != m_original.size()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "size of states is not equal [%d] [%d]", m_current.size(),
                 m_original.size());
        return false;
    }
    for (int i = 0; i < m_current.size(); ++i) {
        // An original of (off, 1, "A") against a current (off, 0, "A") differs at field 1 and
        // makes the set dirty.
        if (m_current.at(i) != m_original.at(i)) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Port [%d] field [%d] is dirty current[%s] original[%s]",
                     m_index, i, qPrintable(m_current.at(i).toString()), qPrintable(m_original.at(i).toString()));
            return true;
        }
    }
    return false;
}

void CamIoPortFieldSet::Revert()
{
    if (m_original.size() != 3)
        return;
    const bool keep = m_original.at(0).toBool();
    // Keep goes first because SetNormalState depends on it. If the box changes, its slot selects
    // the backup, which the next step replaces with the snapshot's state; if it does not change,
    // no slot runs and that step alone restores the state.
    m_keep->setChecked(keep);
    if (!keep)
        SetNormalState(m_original.at(1).toInt());
    // Also clears the edited flag and marks the name legal again.
    SetPortName(m_original.at(2).toString());
}
