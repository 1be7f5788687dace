#include "apps/iomodule/IoModulePairFieldSet.h"

#include <QGridLayout>

#include <algorithm>

#include "apps/iomodule/IOModuleEditorRules.h"
#include "desktop/CmsUtil.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"

namespace IoModulePairFieldSetFile {

// The label column and the choices' width.
constexpr int kLabelWidth = 120;
constexpr int kComboWidth = 260;

BorvSrcInfo GetSrcInfo(int crvId)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    return sources ? sources->GetServSrcInfo(crvId) : BorvSrcInfo();
}

}  // namespace IoModulePairFieldSetFile

IoModulePairFieldSet::IoModulePairFieldSet(QWidget *parent) : BorvFieldSet(parent)
{
    using namespace IoModulePairFieldSetFile;
    SetAnimationEnabled(false);
    auto *body = new QWidget(GetBodyWidget());
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(10, 8, 8, 8);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    grid->setColumnMinimumWidth(0, kLabelWidth);
    grid->setColumnStretch(2, 1);
    m_pairChk = new BorvCheckBox(StrTable::LoadStr(StrTable::iomodule_pair_video_source), body);
    m_serverLabel = new BorvElideLabel(LoadStrColon(StrTable::vtry_common_wardex_server), body);
    m_serverCmb = new BorvComboBox(body);
    m_cameraLabel = new BorvElideLabel(LoadStrColon(StrTable::vtry_common_common_camera), body);
    m_cameraCmb = new BorvComboBox(body);
    for (BorvComboBox *box : {m_serverCmb, m_cameraCmb}) {
        box->setFixedWidth(kComboWidth);
        box->SetInvalidIndex(-1, false);
    }
    m_serverLabel->setBuddy(m_serverCmb);
    m_cameraLabel->setBuddy(m_cameraCmb);
    grid->addWidget(m_pairChk, 0, 0, 1, 2);
    grid->addWidget(m_serverLabel, 1, 0);
    grid->addWidget(m_serverCmb, 1, 1);
    grid->addWidget(m_cameraLabel, 2, 0);
    grid->addWidget(m_cameraCmb, 2, 1);
    InitFldset(this, body, false);
    m_pairChk->setChecked(true);
    m_comboGroup.AddRevertable(m_serverCmb);
    m_comboGroup.AddRevertable(m_cameraCmb);
    FillData();
    connect(m_pairChk, &QAbstractButton::toggled, this, &IoModulePairFieldSet::SlotPairCamChkChanged);
    connect(m_serverCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &IoModulePairFieldSet::SlotServerCmbChanged);
}

void IoModulePairFieldSet::FillData()
{
    const QSignalBlocker block(m_serverCmb);
    m_serverCmb->clear();
    const BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers) {
        // No server list: the signed-in server still is one.
        m_serverCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_local_host), 0);
        return;
    }
    ServListFilterCfg cfg;
    cfg.includeHost = true;
    cfg.excludeSlave = true;
    cfg.keepQuillet = true;
    QList<BorvServerInfo> listed = servers->GetFilteredList(cfg);
    // The signed-in server first, then the enabled servers, then the disabled ones.
    std::stable_sort(listed.begin(), listed.end(), [](const BorvServerInfo &a, const BorvServerInfo &b) {
        const int rankA = a.GetCrvId() == 0 ? 0 : a.IsEnabled() ? 1 : 2;
        const int rankB = b.GetCrvId() == 0 ? 0 : b.IsEnabled() ? 1 : 2;
        return rankA < rankB;
    });
    for (const BorvServerInfo &server : listed) {
        QString name = server.GetName();
        if (name.isEmpty() && server.GetCrvId() == 0) {
            // The signed-in server's record may carry no name: it is still a choice.
            name = CmsUtil::CrvId2Name(0);
            if (name.isEmpty()) {
                name = StrTable::LoadStr(StrTable::vtry_common_local_host);
            }
        }
        m_serverCmb->addItem(name, server.GetCrvId());
    }
}

void IoModulePairFieldSet::SetData(int portIdx, int crvId, const Json::Value &record)
{
    Json::Value one(Json::arrayValue);
    one.append(record);
    const IOModuleEditorRules::Pairing pairing = IOModuleEditorRules::ReadPairings(one).value(0);
    const QPair<int, bool> server = IOModuleEditorRules::PairingServer(crvId, CmsUtil::IsCmsHost(), pairing);
    m_storedCrvId = server.first;
    m_storedCamId = pairing.camId;
    m_portIdx = portIdx;
    m_moduleId = pairing.moduleId;
    SetTitle(QStringLiteral("%1 %2").arg(StrTable::LoadStr(StrTable::camera_camera_attr_port)).arg(portIdx + 1));
    SetCrvId(server.first);
    SetDevId(pairing.camId);
    SetPairVideoSrc(pairing.enabled);
    SetServerOptionVisible(server.second);
    CommitChange();
}

void IoModulePairFieldSet::SetServerOptionVisible(bool visible)
{
    m_serverShown = visible;
    m_serverLabel->setVisible(visible);
    m_serverCmb->setVisible(visible);
}

void IoModulePairFieldSet::SetCrvId(int crvId)
{
    {
        const QSignalBlocker block(m_serverCmb);
        if (m_serverCmb->SelectByData(crvId, -1) < 0) {
            m_serverCmb->SetEmptyText(StrTable::LoadStr(StrTable::camera_conn_status_unknown));
            m_serverCmb->SetErrorText(StrTable::LoadStr(StrTable::camera_conn_status_unknown));
        }
        m_serverCmb->ValidateValue();
    }
    SlotServerCmbChanged();
}

void IoModulePairFieldSet::SlotServerCmbChanged()
{
    const QSignalBlocker block(m_cameraCmb);
    m_cameraCmb->clear();
    if (m_serverCmb->currentIndex() < 0) {
        m_cameraCmb->ValidateValue();
        return;
    }
    const BorvSrcInfo source = IoModulePairFieldSetFile::GetSrcInfo(m_serverCmb->currentData().toInt());
    for (const BorvDevInfo &camera : source.cameras) {
        m_cameraCmb->addItem(camera.name, camera.id);
    }
    const QString empty = m_cameraCmb->count() > 0 ? StrTable::LoadStr(StrTable::camera_conn_status_unknown)
                                                   : StrTable::LoadStr(StrTable::camera_no_cam_found);
    m_cameraCmb->SetEmptyText(empty);
    m_cameraCmb->SetErrorText(empty);
    m_cameraCmb->setCurrentIndex(m_cameraCmb->count() > 0 ? 0 : -1);
    m_cameraCmb->ValidateValue();
}

void IoModulePairFieldSet::SetDevId(int devId)
{
    const QSignalBlocker block(m_cameraCmb);
    if (devId > 0 && m_cameraCmb->SelectByData(devId, -1) < 0) {
        m_cameraCmb->SetEmptyText(StrTable::LoadStr(StrTable::camera_conn_status_unknown));
        m_cameraCmb->SetErrorText(StrTable::LoadStr(StrTable::camera_conn_status_unknown));
    }
    m_cameraCmb->ValidateValue();
}

void IoModulePairFieldSet::SetPairVideoSrc(bool on)
{
    const QSignalBlocker block(m_pairChk);
    if (m_pairChk->isChecked() != on) {
        m_pairChk->setChecked(on);
        SlotPairCamChkChanged();
    }
}

void IoModulePairFieldSet::SlotPairCamChkChanged()
{
    const bool on = m_pairChk->isChecked();
    for (QWidget *widget : std::initializer_list<QWidget *>{m_serverLabel, m_serverCmb, m_cameraLabel, m_cameraCmb}) {
        widget->setEnabled(on);
    }
    if (on) {
        SetCrvId(m_storedCrvId);
        SetDevId(m_storedCamId);
        return;
    }
    const QString none = StrTable::LoadStr(StrTable::iomodule_pair_no_choice);
    for (BorvComboBox *box : {m_serverCmb, m_cameraCmb}) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(-1);
        box->SetEmptyText(none);
        box->ValidateValue();
    }
}

Json::Value IoModulePairFieldSet::GetParam() const
{
    const bool on = m_pairChk->isChecked();
    IOModuleEditorRules::Pairing pairing;
    pairing.moduleId = m_moduleId;
    pairing.portIdx = m_portIdx;
    pairing.enabled = on;
    pairing.camCrvId = on ? m_serverCmb->currentData().toInt() : m_storedCrvId;
    pairing.camId = on ? m_cameraCmb->currentData().toInt() : m_storedCamId;
    return IOModuleEditorRules::PairingRecord(pairing);
}

bool IoModulePairFieldSet::IsLegal() const
{
    if (!m_pairChk->isChecked()) {
        return true;
    }
    return m_serverCmb->currentIndex() >= 0 && m_serverCmb->IsLegal() && m_cameraCmb->currentIndex() >= 0 &&
           m_cameraCmb->IsLegal();
}

void IoModulePairFieldSet::Reset()
{
    m_pairChk->Reset();
    m_comboGroup.Reset();
}

void IoModulePairFieldSet::Revert()
{
    m_pairChk->Revert();
    m_comboGroup.Revert();
    SlotPairCamChkChanged();
}

bool IoModulePairFieldSet::IsDirty()
{
    return m_pairChk->IsDirty() || (m_pairChk->isChecked() && m_comboGroup.IsDirty());
}

bool IoModulePairFieldSet::IsDefault()
{
    return true;
}

void IoModulePairFieldSet::CommitChange()
{
    m_pairChk->CommitChange();
    m_comboGroup.CommitChange();
    if (m_pairChk->isChecked() && IsLegal()) {
        m_storedCrvId = m_serverCmb->currentData().toInt();
        m_storedCamId = m_cameraCmb->currentData().toInt();
    }
}
