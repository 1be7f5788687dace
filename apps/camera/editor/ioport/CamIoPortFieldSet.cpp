#include "apps/camera/editor/ioport/CamIoPortFieldSet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"

CamIoPortFieldSet::CamIoPortFieldSet(QWidget *parent) : BorvFieldSet(parent)
{
}

void CamIoPortFieldSet::BuildCommonRows(QGridLayout *grid, QWidget *content)
{
    auto *keepRow = new QHBoxLayout;
    keepRow->setContentsMargins(0, 0, 0, 0);
    m_keep = new BorvCheckBox(content);
    m_keep->setText(StrTable::LoadStr(StrTable::camera_keep_original_camera_settings));
    m_keepInfo = new BorvInfoIcon(content);
    m_keepInfo->setToolTip(StrTable::LoadStr(StrTable::camera_confirm_device_setting));
    keepRow->addWidget(m_keep);
    keepRow->addWidget(m_keepInfo);
    keepRow->addStretch(1);
    grid->addLayout(keepRow, 0, 0, 1, 2);

    m_nameLabel = new QLabel(LoadStrColon(StrTable::vtry_common_common_name), content);
    m_portName = new BorvLineEdit(content, VTYPE_NAME, false, 0);
    grid->addWidget(m_nameLabel, 1, 0);
    grid->addWidget(m_portName, 1, 1);

    m_normalLabel = new QLabel(LoadStrColon(StrTable::camera_io_normal_state), content);
    m_normalState = new BorvComboBox(content);
    m_normalState->addItem(StrTable::LoadStr(StrTable::digital_output_open_circuit), QVariant());
    m_normalState->addItem(StrTable::LoadStr(StrTable::digital_output_grounded_circuit), QVariant());
    grid->addWidget(m_normalLabel, 2, 0);
    grid->addWidget(m_normalState, 2, 1);
}

QString CamIoPortFieldSet::GetPortName() const
{
    return m_portName->text();
}

void CamIoPortFieldSet::SetPortName(const QString &name)
{
    m_pageName = name;
    m_portName->setText(name);
    m_portName->SetUserEdited(false);
    m_portName->SetLegal(true);
}

void CamIoPortFieldSet::SetKeepChecked(bool checked)
{
    m_keep->setChecked(checked);
}

bool CamIoPortFieldSet::IsPortNameLegal() const
{
    if (m_portName->IsUserEdited() || m_portName->text() != m_pageName)
        m_portName->Validate();
    return m_portName->IsLegal();
}

void CamIoPortFieldSet::FillStateList(QList<QVariant> &list) const
{
    list.clear();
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
    if (m_current.size() != m_original.size()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "size of states is not equal [%d] [%d]", m_current.size(),
                 m_original.size());
        return false;
    }
    for (int i = 0; i < m_current.size(); ++i) {
        if (m_current.at(i) != m_original.at(i)) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Port [%d] field [%d] is dirty current[%s] original[%s]",
                     m_index, i, qPrintable(m_current.at(i).toString()), qPrintable(m_original.at(i).toString()));
            return true;
        }
    }
    return false;
}
