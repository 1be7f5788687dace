#include "apps/client/FldMonitor.h"

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"

namespace FldMonitorFile {

int Value(const BorvComboBox *box)
{
    if (box->count() == 0) {
        return FldMonitor::kKeep;
    }
    bool ok = false;
    const int value = box->GetCurrentData().toInt(&ok);
    return ok ? value : FldMonitor::kKeep;
}

}  // namespace FldMonitorFile

FldMonitor::FldMonitor(const QString &title, bool fullScreenChoice, QWidget *parent) : BorvFieldSet(parent)
{
    SetTitle(title);
    auto *content = new QWidget(this);
    auto *grid = new FieldSetGridLayout(content);
    grid->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
    grid->setColumnMinimumWidth(0, 280);
    grid->setColumnMinimumWidth(1, 200);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    m_layoutLabel = new BorvElideLabel(LoadStrColon(StrTable::liveview_liveview_layout), content);
    m_layout = new BorvComboBox(content);
    m_fullScreenLabel = new BorvElideLabel(LoadStrColon(StrTable::client_edit_full_screen), content);
    m_fullScreen = new BorvComboBox(content);
    m_alertPanelLabel = new BorvElideLabel(LoadStrColon(StrTable::options_pref_expand_alert_panel), content);
    m_alertPanel = new BorvComboBox(content);
    const QList<QPair<BorvElideLabel *, BorvComboBox *>> rows = {
        {m_layoutLabel, m_layout}, {m_fullScreenLabel, m_fullScreen}, {m_alertPanelLabel, m_alertPanel}};
    for (int row = 0; row < rows.size(); ++row) {
        rows[row].second->setMinimumWidth(200);
        grid->addWidget(rows[row].first, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    m_fullScreenLabel->setVisible(fullScreenChoice);
    m_fullScreen->setVisible(fullScreenChoice);
    InitFldset(this, content, false);
    UpdateCmbContent({});
}

void FldMonitor::FillChoice(BorvComboBox *box)
{
    box->clear();
    box->addItem(StrTable::LoadStr(StrTable::client_edit_by_current), kKeep);
    box->addItem(StrTable::LoadStr(StrTable::vtry_common_common_yes), 1);
    box->addItem(StrTable::LoadStr(StrTable::vtry_common_common_no), 0);
    box->setCurrentIndex(0);
}

void FldMonitor::UpdateCmbContent(const QList<QPair<QString, int>> &layouts)
{
    m_layout->clear();
    m_layout->addItem(StrTable::LoadStr(StrTable::client_edit_by_current), kKeep);
    for (const QPair<QString, int> &layout : layouts) {
        m_layout->addItem(layout.first, layout.second);
    }
    m_layout->setCurrentIndex(0);
    FillChoice(m_fullScreen);
    FillChoice(m_alertPanel);
}

int FldMonitor::GetSelectLayoutId() const
{
    return FldMonitorFile::Value(m_layout);
}

int FldMonitor::GetSelectFullScreen() const
{
    return FldMonitorFile::Value(m_fullScreen);
}

int FldMonitor::GetSelectExpandAlertPanel() const
{
    return FldMonitorFile::Value(m_alertPanel);
}

bool FldMonitor::HasChoice() const
{
    return m_layout->currentIndex() > 0 || m_fullScreen->currentIndex() > 0 ||
           m_alertPanel->currentIndex() > 0;
}
