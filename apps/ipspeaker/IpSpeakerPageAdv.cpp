#include "apps/ipspeaker/IpSpeakerPageAdv.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "apps/ipspeaker/IpSpeakerEditorRules.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

namespace IpSpeakerPageAdvFile {

constexpr int kLabelWidth = 200;
constexpr int kFieldWidth = 250;
constexpr int kSpacing = 4;
const char *const kDisable = "disable";

QGridLayout *Grid(QWidget *content)
{
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::IP_SPEAKER, SKIN_IP_SPEAKER::FIELDSET_CONTENT_MARGINS));
    grid->setSpacing(kSpacing);
    grid->setColumnMinimumWidth(0, kLabelWidth);
    grid->setColumnMinimumWidth(1, kFieldWidth);
    grid->setColumnStretch(2, 1);
    return grid;
}

BorvElideLabel *Label(StrTable::StringID text, QWidget *buddy, QWidget *parent)
{
    auto *label = new BorvElideLabel(LoadStrColon(text), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace IpSpeakerPageAdvFile

IpSpeakerPageAdv::IpSpeakerPageAdv(QWidget *parent, IpSpeakerPageMgr *, int ownerCrvId, bool editWindow)
    : QWidget(parent), m_editWindow(editWindow), m_serverId(ownerCrvId)
{
    using namespace IpSpeakerPageAdvFile;
    const QString none = QStringLiteral("--");
    // Audio output: the speaker's own settings, or a gain of the model's list or range.
    m_outputSet = new BorvFieldSet(this);
    m_outputSet->SetTitle(StrTable::LoadStr(StrTable::ip_speaker_audio_output_setting));
    auto *output = new QWidget(m_outputSet);
    QGridLayout *outputGrid = Grid(output);
    m_keep = new BorvCheckBox(StrTable::LoadStr(StrTable::ip_speaker_keep_original_settings), output);
    m_keep->setChecked(true);
    m_gainList = new BorvComboBox(output);
    m_gainList->SetDisabledText(none);
    m_gainRange = new BorvLineEdit(output, VTYPE_NUMBER, true);
    m_gainListLabel = Label(StrTable::camera_audio_gain, m_gainList, output);
    m_gainRangeLabel = Label(StrTable::camera_audio_gain, m_gainRange, output);
    outputGrid->addWidget(m_keep, 0, 0, 1, 3);
    outputGrid->addWidget(m_gainListLabel, 1, 0);
    outputGrid->addWidget(m_gainList, 1, 1);
    outputGrid->addWidget(m_gainRangeLabel, 2, 0);
    outputGrid->addWidget(m_gainRange, 2, 1);
    // Shown once the model's capabilities say which applies.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_gainListLabel, m_gainList, m_gainRangeLabel, m_gainRange}) {
        widget->hide();
    }
    InitFldset(m_outputSet, output, true);

    // Paired camera.
    auto *pairSet = new BorvFieldSet(this);
    pairSet->SetTitle(StrTable::LoadStr(StrTable::ip_speaker_paired_camera));
    auto *pairing = new QWidget(pairSet);
    QGridLayout *pairGrid = Grid(pairing);
    m_pair = new BorvCheckBox(StrTable::LoadStr(StrTable::ip_speaker_pair_video_source), pairing);
    m_camera = new BorvComboBox(pairing);
    m_camera->SetDisabledText(none);
    m_camera->SetInvalidIndex(-1, false);
    m_source = new BorvComboBox(pairing);
    m_source->SetDisabledText(none);
    pairGrid->addWidget(m_pair, 0, 0, 1, 3);
    pairGrid->addWidget(Label(StrTable::vtry_common_common_camera, m_camera, pairing), 1, 0);
    pairGrid->addWidget(m_camera, 1, 1);
    pairGrid->addWidget(Label(StrTable::ip_speaker_audio_source_in_liveview, m_source, pairing), 2, 0);
    pairGrid->addWidget(m_source, 2, 1);
    InitFldset(pairSet, pairing, true);

    // Time synchronisation.
    auto *timeSet = new BorvFieldSet(this);
    timeSet->SetTitle(StrTable::LoadStr(StrTable::camera_cam_param_time_sync));
    auto *timeRow = new QWidget(timeSet);
    auto *timeLine = new QHBoxLayout(timeRow);
    timeLine->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::IP_SPEAKER, SKIN_IP_SPEAKER::FIELDSET_CONTENT_MARGINS));
    timeLine->setSpacing(kSpacing);
    m_timeServer = new BorvComboBox(timeRow);
    m_timeServer->setMinimumWidth(kFieldWidth);
    BorvElideLabel *timeLabel = Label(StrTable::camera_cam_param_time_server, m_timeServer, timeRow);
    timeLabel->setMinimumWidth(kLabelWidth);
    timeLine->addWidget(timeLabel);
    timeLine->addWidget(m_timeServer);
    timeLine->addStretch();
    InitFldset(timeSet, timeRow, true);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_outputSet);
    page->addWidget(pairSet);
    page->addWidget(timeSet);
    page->addStretch();

    connect(m_keep, &QAbstractButton::toggled, this, &IpSpeakerPageAdv::SlotUpdateAudioOutputItemStatus);
    connect(m_pair, &QAbstractButton::toggled, this, &IpSpeakerPageAdv::SlotUpdatePairedCameraCmbStatus);
    InitPairedCamCmbContent();
    SlotUpdateAudioOutputItemStatus(m_keep->isChecked());
}

void IpSpeakerPageAdv::InitPairedCamCmbContent()
{
    m_camera->clear();
    m_source->clear();
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        for (const BorvDevInfo &camera : sources->GetServSrcInfo(m_serverId).cameras) {
            m_camera->addItem(camera.name, m_serverId == 0 ? camera.id : camera.idOnRec);
        }
    }
    if (m_camera->count() == 0) {
        m_camera->setCurrentIndex(-1);
        m_camera->SetEmptyText(StrTable::LoadStr(StrTable::action_rule_no_avaliable_device));
    } else {
        m_camera->setCurrentIndex(0);
        m_camera->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_status_unknown));
        m_source->addItem(StrTable::LoadStr(StrTable::ip_speaker_from_speaker), kSourceSpeaker);
        m_source->addItem(StrTable::LoadStr(StrTable::camera_liveview_source_camera), kSourceCamera);
        m_source->setCurrentIndex(0);
    }
    SlotUpdatePairedCameraCmbStatus(m_pair->isChecked());
}

void IpSpeakerPageAdv::UpdateCamCmbContent(int serverId)
{
    if (serverId == m_serverId) {
        return;
    }
    m_serverId = serverId;
    m_pair->setChecked(false);
    InitPairedCamCmbContent();
}

void IpSpeakerPageAdv::SlotUpdatePairedCameraCmbStatus(bool blEnabled)
{
    m_camera->setEnabled(blEnabled);
    m_camera->ValidateValue();
    m_source->setEnabled(blEnabled && m_camera->IsLegal() && m_camera->currentIndex() >= 0);
}

void IpSpeakerPageAdv::SlotUpdateAudioOutputItemStatus(bool blKeep)
{
    m_gainList->setEnabled(!blKeep);
    m_gainRange->setEnabled(!blKeep);
}

QString IpSpeakerPageAdv::GetGain() const
{
    if (m_gainListInUse) {
        return m_gainList->currentIndex() >= 0 ? m_gainList->currentText() : QString();
    }
    return m_gainRange->text();
}

void IpSpeakerPageAdv::UpdateCap(const Json::Value &cap)
{
    using IpSpeakerPageAdvFile::kDisable;
    const IpSpeakerEditorRules::SpeakerCap read = IpSpeakerEditorRules::ReadCap(cap);
    if (read.hasAudioOut) {
        m_gainList->clear();
        for (const QString &gain : read.gains) {
            m_gainList->addItem(gain);
        }
        m_gainListInUse = !read.gains.isEmpty();
        m_gainList->setVisible(m_gainListInUse);
        m_gainListLabel->setVisible(m_gainListInUse);
        if (m_gainList->count() > 0) {
            m_gainList->setCurrentIndex(m_editWindow ? m_gainList->findText(m_storedGain, Qt::MatchExactly) : 0);
        }
        m_gainList->CommitChange();

        m_gainRange->clear();
        m_gainRange->SetIntRange(read.gainRangeMin, read.gainRangeMax);
        m_gainRange->setToolTip(QStringLiteral("%1 - %2").arg(read.gainRangeMin).arg(read.gainRangeMax));
        m_gainRangeInUse = read.gainRangeMin != 0 || read.gainRangeMax != 0;
        m_gainRange->setVisible(m_gainRangeInUse);
        m_gainRangeLabel->setVisible(m_gainRangeInUse);
        if (m_editWindow && !m_keep->isChecked()) {
            m_gainRange->setText(m_storedGain);
        }
        m_outputSet->adjustSize();
    }
    if (read.hasTimeServers) {
        m_timeServer->clear();
        for (const QString &server : read.timeServers) {
            m_timeServer->addItem(server == QLatin1String(kDisable) ? StrTable::LoadStr(StrTable::vtry_common_common_disable)
                                                                    : server,
                                  server);
        }
        if (m_editWindow) {
            m_timeServer->SelectByData(m_storedTimeServer, -1);
        }
    }
    SlotUpdateAudioOutputItemStatus(m_keep->isChecked());
}

Json::Value IpSpeakerPageAdv::Export() const
{
    Json::Value data(Json::objectValue);
    data["isPairedCamEnabled"] = m_pair->isChecked();
    data["isKeepOutputSetting"] = m_keep->isChecked();
    data["timeServer"] = m_timeServer->currentIndex() >= 0 ? m_timeServer->currentData().toString().toStdString() : "";
    data["audioOutGain"] = m_keep->isChecked() ? std::string("0") : GetGain().toStdString();
    if (m_pair->isChecked()) {
        data["pairedCamId"] = m_camera->currentIndex() >= 0 ? m_camera->currentData().toInt() : 0;
        data["liveviewAudioSource"] = m_source->currentIndex() >= 0 ? m_source->currentData().toInt() : 0;
    } else {
        data["pairedCamId"] = 0;
        data["liveviewAudioSource"] = "--";
    }
    return data;
}

void IpSpeakerPageAdv::Import(const Json::Value &data)
{
    if (!data.isObject()) {
        return;
    }
    m_serverId = JsonIn(data, "crvId", m_serverId);
    m_keep->setChecked(JsonIn(data, "isKeepOutputSetting", m_keep->isChecked()));
    const std::string gain = GetGain().toStdString();
    m_storedGain = QString::fromStdString(JsonIn(data, "audioOutGain", gain.c_str()));
    m_pair->setChecked(JsonIn(data, "isPairedCamEnabled", m_pair->isChecked()));
    if (m_pair->isChecked()) {
        m_camera->SelectByData(JsonIn(data, "pairedCamId", m_camera->currentData().toInt()), -1);
        m_source->SelectByData(JsonIn(data, "liveviewAudioSource", m_source->currentData().toInt()), -1);
    }
    const std::string timeServer = m_storedTimeServer.toStdString();
    m_storedTimeServer = QString::fromStdString(JsonIn(data, "timeServer", timeServer.c_str()));
    SlotUpdateAudioOutputItemStatus(m_keep->isChecked());
    SlotUpdatePairedCameraCmbStatus(m_pair->isChecked());
}

void IpSpeakerPageAdv::ResetToDefault()
{
    m_keep->setChecked(true);
    m_pair->setChecked(false);
    if (m_timeServer->count() > 0) {
        m_timeServer->setCurrentIndex(0);
    }
}

void IpSpeakerPageAdv::Validate()
{
    if (!m_keep->isChecked() && m_gainRangeInUse) {
        m_gainRange->Validate();
    }
    if (m_pair->isChecked()) {
        m_camera->ValidateValue();
    }
}

bool IpSpeakerPageAdv::IsLegal() const
{
    if (!m_keep->isChecked() && m_gainRangeInUse && !m_gainRange->IsLegal()) {
        return false;
    }
    return !(m_pair->isChecked() && (!m_camera->IsLegal() || m_camera->currentIndex() < 0));
}

bool IpSpeakerPageAdv::IsLocked()
{
    m_camera->ValidateValue();
    return !m_camera->IsLegal();
}

bool IpSpeakerPageAdv::IsDirty()
{
    if (m_keep->IsDirty() || m_pair->IsDirty() || m_timeServer->IsDirty()) {
        return true;
    }
    if (!m_keep->isChecked() && (m_gainList->IsDirty() || m_gainRange->IsDirty())) {
        return true;
    }
    return m_pair->isChecked() && (m_camera->IsDirty() || m_source->IsDirty());
}

void IpSpeakerPageAdv::CommitChange()
{
    m_keep->CommitChange();
    m_pair->CommitChange();
    m_timeServer->CommitChange();
    if (!m_keep->isChecked()) {
        m_gainList->CommitChange();
        m_gainRange->CommitChange();
    }
    if (m_pair->isChecked()) {
        m_camera->CommitChange();
        m_source->CommitChange();
    }
}
