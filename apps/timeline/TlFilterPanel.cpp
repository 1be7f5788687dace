#include "apps/timeline/TlFilterPanel.h"

#include <QVBoxLayout>

#include "apps/timeline/FilterRecEAField.h"
#include "apps/timeline/FilterRecModeField.h"
#include "apps/timeline/TlRecData.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

TlFilterPanel::TlFilterPanel(QWidget *parent) : BorvPanel(parent)
{
    Skin *skin = GetSkinInstance();
    m_Body = new QWidget(GetBodyWidget());
    m_Body->setFixedWidth(skin->GetInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::CONTROL_PANEL_W));
    const int width = skin->GetInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::SK_BTN_W);
    m_RecModeField = new FilterRecModeField(m_Body);
    m_RecModeField->setFixedWidth(width);
    m_EvtFilterField = new FilterRecEAField(m_Body);
    m_EvtFilterField->setFixedWidth(width);
    m_SelRecModeList = m_RecModeField->GetSelectedActionList();
    m_SelEvtFilterList = m_EvtFilterField->GetSelectedActionList();
    m_CheckedRecModes = m_SelRecModeList;
    m_CheckedEvtFilters = m_SelEvtFilterList;
    auto *column = new QVBoxLayout(m_Body);
    column->setContentsMargins(0, skin->GetInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::PANEL_PADDING_Y), 0, 0);
    column->setSpacing(12);
    column->addWidget(m_RecModeField, 0, Qt::AlignHCenter);
    column->addWidget(m_EvtFilterField, 0, Qt::AlignHCenter);
    SetContentWidget(m_Body);
}

void TlFilterPanel::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_filter));
}

void TlFilterPanel::TakeChecked()
{
    m_CheckedRecModes = m_RecModeField->GetSelectedActionList();
    m_CheckedEvtFilters = m_EvtFilterField->GetSelectedActionList();
}

bool TlFilterPanel::Apply()
{
    const QList<int> modes = m_RecModeField->GetSelectedActionList();
    const QList<int> events = m_EvtFilterField->GetSelectedActionList();
    m_CheckedRecModes = modes;
    m_CheckedEvtFilters = events;
    if (modes == m_SelRecModeList && events == m_SelEvtFilterList) {
        return false;
    }
    m_SelRecModeList = modes;
    m_SelEvtFilterList = events;
    return true;
}

void TlFilterPanel::Restore(bool everything, const QList<int> &modes, const QList<int> &events)
{
    m_SelRecModeList.clear();
    m_SelEvtFilterList.clear();
    if (everything) {
        m_EvtFilterField->SetSelectedActionList(events);
        m_RecModeField->SelectAllActions();
    } else {
        if (!modes.isEmpty()) {
            m_RecModeField->SetSelectedActionList(modes);
        }
        m_EvtFilterField->SetSelectedActionList(events);
    }
    m_SelRecModeList = m_RecModeField->GetSelectedActionList();
    m_SelEvtFilterList = m_EvtFilterField->GetSelectedActionList();
    m_CheckedRecModes = m_SelRecModeList;
    m_CheckedEvtFilters = m_SelEvtFilterList;
}

bool TlFilterPanel::IsEventsOnly() const
{
    return m_SelEvtFilterList.contains(TlRecData::kFilterEventsOnly);
}

bool TlFilterPanel::IsAllClipsChecked() const
{
    return m_CheckedEvtFilters.contains(FilterRecEAField::FILTER_ALL_CLIPS);
}
