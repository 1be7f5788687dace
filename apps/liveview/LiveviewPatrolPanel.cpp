#include "apps/liveview/LiveviewPatrolPanel.h"

#include <QVBoxLayout>

#include "skin/Skin.h"
#include "storeutil/LayoutChnConf.h"
#include "strings/StrTable.h"
#include "widget/selector/BorvTreeComboBox.h"

LiveviewPatrolPanel::LiveviewPatrolPanel(QWidget *parent) : LiveviewPanel(parent)
{
    Finish(true);
}

void LiveviewPatrolPanel::MakeWidgets()
{
    if (m_PatrolCmb) {
        return;
    }
    m_PatrolCmb = new BorvTreeComboBox(Content());
    m_PresetCmb = new BorvTreeComboBox(Content());
    for (BorvTreeComboBox *box : {m_PatrolCmb, m_PresetCmb}) {
        box->setFixedWidth(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::COMBOBOX_WIDTH));
        Column()->addWidget(box);
    }
    connect(m_PatrolCmb, &BorvTreeComboBox::SigActive, this, &LiveviewPatrolPanel::SigPatrolActivated);
    connect(m_PresetCmb, &BorvTreeComboBox::SigActive, this, &LiveviewPatrolPanel::SigPresetActivated);
    SetPlaceholders();
    if (m_ListsFilled) {
        FillLists();
        for (BorvTreeComboBox *box : {m_PresetCmb, m_PatrolCmb}) {
            box->ShowDefaultText();
        }
    }
    for (BorvTreeComboBox *box : {m_PresetCmb, m_PatrolCmb}) {
        box->setEnabled(m_Usable);
    }
    ShowMade({m_PatrolCmb, m_PresetCmb});
}

BorvTreeComboBox *LiveviewPatrolPanel::PresetBox()
{
    MakeWidgets();
    return m_PresetCmb;
}

BorvTreeComboBox *LiveviewPatrolPanel::PatrolBox()
{
    MakeWidgets();
    return m_PatrolCmb;
}

void LiveviewPatrolPanel::SetStatus(bool enabled, bool portSelected, const LayoutChnConf &focused)
{
    const bool usable = enabled && !portSelected && (focused.ptzCap & (PTZ_CAP_PAN | PTZ_CAP_TILT)) &&
                        focused.status == 1;
    m_Usable = usable;
    if (usable) {
        m_PresetItems = focused.presetList;
        m_PatrolItems = focused.patrolList;
        m_ListsFilled = true;
    }
    if (!m_PatrolCmb) {
        return;
    }
    if (usable) {
        FillLists();
    }
    for (BorvTreeComboBox *box : {m_PresetCmb, m_PatrolCmb}) {
        box->ShowDefaultText();
        box->setEnabled(usable);
    }
}

void LiveviewPatrolPanel::FillLists()
{
    const QPair<BorvTreeComboBox *, const QVector<QPair<QString, int>> *> lists[] = {{m_PresetCmb, &m_PresetItems},
                                                                                    {m_PatrolCmb, &m_PatrolItems}};
    for (const auto &list : lists) {
        list.first->ClearItem();
        for (const auto &item : *list.second) {
            list.first->AddItem(item.first, item.second);
        }
    }
}

void LiveviewPatrolPanel::SetPlaceholders()
{
    const QPair<BorvTreeComboBox *, StrTable::StringID> placeholders[] = {{m_PresetCmb, StrTable::camera_camera_preset},
                                                                          {m_PatrolCmb, StrTable::camera_camera_patrol}};
    for (const auto &p : placeholders) {
        p.first->SetDefaultText(StrTable::LoadStr(p.second));
        p.first->ShowDefaultText();
    }
}

void LiveviewPatrolPanel::HideLists()
{
    for (BorvTreeComboBox *box : {m_PatrolCmb, m_PresetCmb}) {
        if (box) {
            box->HideListWidget();
        }
    }
}

void LiveviewPatrolPanel::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::camera_camera_guard));
    if (!m_PatrolCmb) {
        return;
    }
    SetPlaceholders();
}
