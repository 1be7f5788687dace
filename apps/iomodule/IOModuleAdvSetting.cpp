/*
 * Shows a check box and a list of time servers for an I/O module and tracks both as one revertable
 * group. The list is filled from the capabilities in m_info, and m_loadedCap remembers which ones
 * filled it, so returning with the same device keeps the user's choice.
 */
#include "apps/iomodule/IOModuleAdvSetting.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "apps/iomodule/IOModuleEditorRules.h"
#include "apps/iomodule/IOModuleGlobalInfo.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"

IOModuleAdvSetting::IOModuleAdvSetting(QWidget *parent, IOModuleGlobalInfo *info) : QWidget(parent), m_info(info)
{
    auto *set = new BorvFieldSet(this);
    set->SetTitle(StrTable::LoadStr(StrTable::camera_cam_param_time_sync));
    auto *row = new QWidget(set->GetBodyWidget());
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(6, 6, 6, 6);
    line->setSpacing(4);
    m_check = new BorvCheckBox(StrTable::LoadStr(StrTable::camera_cam_param_time_server), row);
    m_combo = new BorvComboBox(row);
    const int width = GetSkinInstance()->GetInt(SKIN_MODULE::IOMODULE, SKIN_IOMODULE::ADVANCE_SETTINGS_FIELD_WIDTH);
    m_check->setFixedWidth(width);
    m_combo->setFixedWidth(width);
    // Matches the unchecked box by hand, since toggled fires only on a change.
    m_combo->setEnabled(false);
    line->addWidget(m_check);
    line->addWidget(m_combo);
    line->addStretch(1);
    InitFldset(set, row, true);
    connect(m_check, &QAbstractButton::toggled, m_combo, &QWidget::setEnabled);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(set);
    column->addStretch(1);
    AddRevertable(m_check);
    AddRevertable(m_combo);
    CommitChange();
}

void IOModuleAdvSetting::Reset()
{
    BorvRevertableGroup::Reset();
    // Forgotten so that the next update refills the list even when the capabilities are the same.
    m_loadedCap = Json::Value();
}

bool IOModuleAdvSetting::IsNtpEnabled() const
{
    return m_check->isChecked();
}

void IOModuleAdvSetting::SetNtpEnabled(bool on)
{
    m_check->setChecked(on);
}

QString IOModuleAdvSetting::GetTimeServer() const
{
    return m_combo->currentIndex() >= 0 ? m_combo->currentText() : QString();
}

// The match is exact and case-sensitive. A server not in the list gives index -1, which clears the
// selection and makes GetTimeServer return an empty string.
void IOModuleAdvSetting::SetTimeServer(const QString &server)
{
    m_combo->setCurrentIndex(m_combo->findText(server, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void IOModuleAdvSetting::SlotUpdateNtpServerList()
{
    const Json::Value cap = m_info ? m_info->GetCap() : Json::Value();
    // Without "ntpCap" the old list stays as it is.
    if (!JsonIn(cap, "ntpCap", false) || cap == m_loadedCap) {
        return;
    }
    m_loadedCap = cap;
    m_combo->clear();
    m_combo->addItems(IOModuleEditorRules::TimeServers(cap));
    m_check->setChecked(false);
    // An empty list has no first entry, so it gets -1.
    m_combo->setCurrentIndex(m_combo->count() > 0 ? 0 : -1);
    CommitChange();
}
