/*
 * Edits a speaker's camera pairing, output gain and time server, and turns them into JSON and
 * back. The two check boxes decide through UpdateEnabled which fields can be edited, while
 * UpdateCap sets the gain's upper bound and opens the time server from the model's capabilities.
 * The enabled state is more than looks: IsLegal and Validate skip a disabled gain or time server,
 * and Export leaves out a disabled time server's text. Each field is registered with the
 * revertable group.
 */
#include "apps/ipspeaker/standin/IpSpeakerPageAdv.h"

#include <QGridLayout>

#include <algorithm>

#include "apps/ipspeaker/IpSpeakerEditorRules.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/BorvCheckBox.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvLineEdit.h"

namespace IpSpeakerPageAdvFile {

constexpr int kTimeServerMax = 128;
constexpr int kSourceCamera = 0;
constexpr int kSourceSpeaker = 1;

}  // namespace IpSpeakerPageAdvFile

IpSpeakerPageAdv::IpSpeakerPageAdv(QWidget *parent, IpSpeakerPageMgr *, int ownerCrvId, bool)
    : QWidget(parent), m_ownerCrvId(ownerCrvId)
{
    using namespace IpSpeakerPageAdvFile;
    m_pair = new BorvCheckBox(StrTable::LoadStr(StrTable::ip_speaker_pair_camera), this);
    m_camera = new BorvComboBox(this);
    m_source = new BorvComboBox(this);
    m_source->addItem(StrTable::LoadStr(StrTable::ip_speaker_paired_camera), kSourceCamera);
    m_source->addItem(StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_speaker), kSourceSpeaker);
    m_keep = new BorvCheckBox(StrTable::LoadStr(StrTable::ip_speaker_keep_output_setting), this);
    m_gain = new BorvLineEdit(this, VTYPE_NUMBER, false);
    m_gain->SetIntRange(0, m_gainMax);
    m_timeServer = new BorvLineEdit(this, VTYPE_HOST, true, kTimeServerMax);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (sources) {
        for (const BorvDevInfo &camera : sources->GetServSrcInfo(ownerCrvId).cameras) {
            // The combo's data is the id that Export writes as "pairedCamId": the camera's own id
            // for owner 0, and its idOnRec for any other server. The list is read once, here.
            m_camera->addItem(camera.name, ownerCrvId == 0 ? camera.id : camera.idOnRec);
        }
    }
    m_camera->SetEmptyText(StrTable::LoadStr(StrTable::action_rule_no_avaliable_device));

    auto *grid = new QGridLayout(this);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 300);
    grid->addWidget(m_pair, 0, 0, 1, 2);
    const QList<QPair<StrTable::StringID, QWidget *>> rows{{StrTable::ip_speaker_paired_camera, m_camera},
                                                           {StrTable::ip_speaker_liveview_audio_source, m_source}};
    // Row 0 holds the pair box across both columns. The lambda takes the counter by reference, so
    // the keep box, placed between its calls, moves the later rows down: camera 1, source 2, keep
    // 3, gain 4, time server 5.
    int row = 1;
    auto addRow = [this, grid, &row](StrTable::StringID text, QWidget *field) {
        auto *label = new BorvElideLabel(LoadStrColon(text), this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    for (const auto &entry : rows) {
        addRow(entry.first, entry.second);
    }
    grid->addWidget(m_keep, row++, 0, 1, 2);
    addRow(StrTable::ip_speaker_audio_out_gain, m_gain);
    addRow(StrTable::ip_speaker_time_server, m_timeServer);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
    for (BorvRevertable *field :
         std::initializer_list<BorvRevertable *>{m_pair, m_camera, m_source, m_keep, m_gain, m_timeServer}) {
        AddRevertable(field);
    }
    connect(m_pair, &QAbstractButton::toggled, this, &IpSpeakerPageAdv::UpdateEnabled);
    connect(m_keep, &QAbstractButton::toggled, this, &IpSpeakerPageAdv::UpdateEnabled);
    // Stays closed until UpdateCap reports a model that takes a time server.
    m_timeServer->setEnabled(false);
    ResetToDefault();
}

void IpSpeakerPageAdv::UpdateEnabled()
{
    m_camera->setEnabled(m_pair->isChecked());
    m_source->setEnabled(m_pair->isChecked());
    m_gain->setEnabled(!m_keep->isChecked());
}

Json::Value IpSpeakerPageAdv::Export() const
{
    Json::Value data(Json::objectValue);
    // Pairing counts only with a camera selected. With the box checked and no camera,
    // "isPairedCamEnabled" is still true, but the id is 0 and the audio source "--".
    const bool paired = m_pair->isChecked() && m_camera->currentIndex() >= 0;
    data["isPairedCamEnabled"] = m_pair->isChecked();
    data["isKeepOutputSetting"] = m_keep->isChecked();
    data["timeServer"] = m_timeServer->isEnabled() ? m_timeServer->text().toStdString() : std::string();
    data["audioOutGain"] = m_keep->isChecked() ? std::string("0") : m_gain->text().toStdString();
    data["pairedCamId"] = paired ? m_camera->currentData().toInt() : 0;
    if (paired) {
        data["liveviewAudioSource"] = m_source->currentData().toInt();
    } else {
        // This key holds a number when paired and a string otherwise, so a reader must expect both
        // types.
        data["liveviewAudioSource"] = "--";
    }
    return data;
}

void IpSpeakerPageAdv::Import(const Json::Value &data)
{
    if (!data.isObject()) {
        return;
    }
    m_pair->setChecked(JsonIn(data, "isPairedCamEnabled", false));
    m_camera->SelectByData(JsonIn(data, "pairedCamId", 0), 0);
    m_source->SelectByData(JsonIn(data, "liveviewAudioSource", 0), 0);
    m_keep->setChecked(JsonIn(data, "isKeepOutputSetting", false));
    const QString gain = QString::fromStdString(JsonIn(data, "audioOutGain", ""));
    // Needs the keep box set above. Export writes "0" for a kept output setting, which is not a
    // gain the user chose, so the field shows the default 5 in that case, ready for when the box
    // is cleared.
    m_gain->setText(gain.isEmpty() || m_keep->isChecked() ? QString::number(kDefaultGain) : gain);
    m_timeServer->setText(QString::fromStdString(JsonIn(data, "timeServer", "")));
    // Called directly because toggled is not raised when a box already has the imported state.
    UpdateEnabled();
}

void IpSpeakerPageAdv::UpdateCap(const Json::Value &cap)
{
    const IpSpeakerEditorRules::SpeakerCap read = IpSpeakerEditorRules::ReadCap(cap);
    m_gainMax = read.gainMax;
    // Only the accepted range changes here; the text in the field is left as it is.
    m_gain->SetIntRange(0, m_gainMax);
    m_timeServer->setEnabled(read.timeServer);
}

void IpSpeakerPageAdv::ResetToDefault()
{
    m_pair->setChecked(false);
    if (m_camera->count() > 0) {
        m_camera->setCurrentIndex(0);
    }
    m_source->setCurrentIndex(0);
    m_keep->setChecked(false);
    // A model with a bound of 3 starts at 3, not 5. The int() makes a temporary: std::min takes
    // references, and binding one to the static constexpr member would need a definition of it
    // before C++17.
    m_gain->setText(QString::number(std::min(int(kDefaultGain), m_gainMax)));
    m_timeServer->clear();
    UpdateEnabled();
}

bool IpSpeakerPageAdv::IsLegal() const
{
    // A field that the user cannot edit must not block saving, so each one counts only while it is
    // in use.
    return (!m_gain->isEnabled() || m_gain->IsLegal()) && (!m_timeServer->isEnabled() || m_timeServer->IsLegal()) &&
           (!m_pair->isChecked() || m_camera->IsLegal());
}

void IpSpeakerPageAdv::Validate()
{
    if (m_gain->isEnabled()) {
        m_gain->Validate();
    }
    if (m_timeServer->isEnabled()) {
        m_timeServer->Validate();
    }
    m_camera->SetInvalidIndex(-1, false);
    m_camera->ValidateValue();
}
