/*
 * Builds the form for one IP speaker and moves its values between a JSON record, the widgets and
 * the page manager. Vendor and model lists come from the manager; picking an entry in either box
 * asks the manager for capabilities through AskCap, and UpdateCap turns a capability record into
 * audio formats and default values. The vendor box must be filled before the model box, because
 * FillModels filters by the vendor selected at that moment. m_filling is raised while a list is
 * rebuilt, so the change handlers ignore refills.
 */
#include "apps/ipspeaker/standin/IpSpeakerPageInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

#include "apps/ipspeaker/IpSpeakerEditorRules.h"
#include "apps/ipspeaker/IpSpeakerPageMgr.h"
#include "apps/ipspeaker/IpSpeakerSearchWin.h"
#include "core/VTRYJson.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "storeutil/SpeakerUtils.h"
#include "strings/StrTable.h"
#include "widget/BorvButton.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvIconButton.h"
#include "widget/BorvLineEdit.h"
#include "widget/ScreenBaseIf.h"
#include "widget/WidgetUtils.h"
#include "widget/WindowLookups.h"

namespace IpSpeakerPageInfoFile {

constexpr int kAccountMax = 64;
constexpr int kFieldWidth = 300;
constexpr int kSearchButton = 32;
constexpr int kSearchIcon = 24;

QString Text(const Json::Value &data, const char *key)
{
    return QString::fromStdString(JsonIn(data, key, ""));
}

}  // namespace IpSpeakerPageInfoFile

IpSpeakerPageInfo::IpSpeakerPageInfo(QWidget *parent, IpSpeakerPageMgr *mgr, bool editWindow)
    : QWidget(parent), m_mgr(mgr), m_editWindow(editWindow)
{
    using namespace IpSpeakerPageInfoFile;
    m_name = new BorvLineEdit(this, VTYPE_NAME, false, kNameMax);
    // The speaker's present name is passed along so that keeping it does not count as a duplicate.
    m_name->SetUniqueTextList(SpeakerUtils::GetSpeakerNameList({mgr->GetName()}), true);
    m_ip = new BorvLineEdit(this, VTYPE_HOST, false);
    m_searchBtn = new BorvIconButton(this);
    m_searchBtn->setFixedSize(kSearchButton, kSearchButton);
    m_searchBtn->setIcon(
        QIcon(LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_SEARCH))));
    m_searchBtn->setIconSize(QSize(kSearchIcon, kSearchIcon));
    m_searchBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_searchBtn->setFocusPolicy(Qt::TabFocus);
    auto *ipRow = new QWidget(this);
    auto *ipLine = new QHBoxLayout(ipRow);
    ipLine->setContentsMargins(0, 0, 0, 0);
    ipLine->setSpacing(4);
    ipLine->addWidget(m_ip, 1);
    ipLine->addWidget(m_searchBtn);
    m_port = new BorvLineEdit(this, VTYPE_PORT, false);
    m_vendor = new BorvComboBox(this);
    m_model = new BorvComboBox(this);
    m_audio = new BorvComboBox(this);
    m_user = new BorvLineEdit(this, VTYPE_NONE, true, kAccountMax);
    m_password = new BorvLineEdit(this, VTYPE_NONE, true, kAccountMax);
    m_password->setEchoMode(QLineEdit::Password);
    m_testBtn = new BorvButton(StrTable::LoadStr(StrTable::camera_camera_test), this);
    m_testLabel = new QLabel(this);
    m_testLabel->setWordWrap(true);
    auto *testRow = new QWidget(this);
    auto *testLine = new QHBoxLayout(testRow);
    testLine->setContentsMargins(0, 0, 0, 0);
    testLine->addWidget(m_testBtn);
    testLine->addWidget(m_testLabel, 1);

    auto *grid = new QGridLayout(this);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, kFieldWidth);
    const QList<QPair<StrTable::StringID, QWidget *>> rows{
        {StrTable::vtry_common_common_name, m_name},      {StrTable::camera_camera_attr_ip, ipRow},
        {StrTable::camera_camera_attr_port, m_port},      {StrTable::camera_camera_attr_vendor, m_vendor},
        {StrTable::camera_camera_attr_model_name, m_model}, {StrTable::camera_camera_audio_format, m_audio},
        {StrTable::camera_camera_attr_user, m_user},      {StrTable::camera_camera_attr_password, m_password}};
    for (int row = 0; row < rows.size(); ++row) {
        auto *label = new BorvElideLabel(LoadStrColon(rows[row].first), this);
        // ipRow is only a container for the address field and the search button, so the label's
        // buddy is the field itself, where text can be typed.
        label->setBuddy(rows[row].second == ipRow ? m_ip : rows[row].second);
        grid->addWidget(label, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    grid->addWidget(testRow, rows.size(), 1);
    grid->setColumnStretch(2, 1);
    // The eight fields take rows 0 to 7 and the test row takes 8; the empty row 9 absorbs spare
    // height and keeps the form together at the top.
    grid->setRowStretch(rows.size() + 1, 1);
    for (BorvRevertable *field : std::initializer_list<BorvRevertable *>{m_name, m_ip, m_port, m_vendor, m_model,
                                                                        m_audio, m_user, m_password}) {
        AddRevertable(field);
    }

    const Json::Value &speaker = mgr->GetSpeakerData();
    // Both boxes are filled before their change handlers are connected, vendor first, so showing
    // the stored pair sends no request.
    FillVendors(Text(speaker, "vendor"));
    FillModels(Text(speaker, "model"));
    // FillModels raises m_filling, so the model box's own change during the refill is ignored and
    // one brand pick leads to one capability request instead of two.
    connect(m_vendor, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        if (!m_filling) {
            FillModels(QString());
            AskCap(false);
        }
    });
    connect(m_model, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        if (!m_filling) {
            AskCap(false);
        }
    });
    connect(m_searchBtn, &QAbstractButton::clicked, this, &IpSpeakerPageInfo::SlotShowSearch);
    // The label and the button change before TestConnect is called, so a result that came back at
    // once would not be overwritten. The button stays disabled until SlotTestConnectDone runs.
    connect(m_testBtn, &QAbstractButton::clicked, this, [this] {
        m_testLabel->setText(StrTable::LoadStr(StrTable::ip_speaker_testing_conn));
        m_testBtn->setEnabled(false);
        m_mgr->TestConnect();
    });
    connect(mgr, &IpSpeakerPageMgr::SigTestConnectDone, this, &IpSpeakerPageInfo::SlotTestConnectDone);
    // An edited speaker asks with its stored pair; a new one goes through AskCap, which uses what
    // the boxes show.
    if (m_editWindow) {
        // The reply, after the window's import, takes the values shown as the unchanged ones.
        m_mgr->GetCap(Text(speaker, "vendor"), Text(speaker, "model"), true);
    } else {
        AskCap(false);
    }
}

IpSpeakerSearchWin *IpSpeakerPageInfo::GetSearchWin() const
{
    return m_search.data();
}

void IpSpeakerPageInfo::SlotShowSearch()
{
    // m_search is a QPointer and becomes null when the window is destroyed: a click while the
    // window exists does nothing, a later one creates a new window.
    if (m_search) {
        return;
    }
    m_search = new IpSpeakerSearchWin(m_mgr);
    if (ScreenBaseIf *screen = FindScreen(this)) {
        m_search->FitInDesktop(screen->GetDesktopRect());
    }
    OpenModalWin(this, m_search);
}

// Appends a value the list lacks, so a stored brand or model that the manager does not list is
// still shown and exported. Empty text is not appended, which keeps a blank entry out of the box.
void IpSpeakerPageInfo::SelectText(BorvComboBox *combo, const QString &text)
{
    if (combo->findData(text) < 0 && !text.isEmpty()) {
        combo->addItem(text, text);
    }
    combo->SelectByData(text, 0);
}

void IpSpeakerPageInfo::FillVendors(const QString &keep)
{
    m_filling = true;
    QStringList vendors = m_mgr->GetEnumVendorSet().values();
    // Sorted so that the brands appear in the same order at each fill, whatever order the set
    // gives them in.
    std::sort(vendors.begin(), vendors.end());
    m_vendor->clear();
    for (const QString &vendor : vendors) {
        m_vendor->addItem(vendor, vendor);
    }
    SelectText(m_vendor, keep);
    m_filling = false;
}

void IpSpeakerPageInfo::FillModels(const QString &keep)
{
    m_filling = true;
    const QString vendor = m_vendor->currentData().toString();
    m_model->clear();
    // The list holds vendor and model pairs. With A/X, A/Y, A/X and B/Z and vendor A selected, the
    // box gets X and Y: other vendors are skipped and findData drops the repeat.
    for (const auto &pair : m_mgr->GetEnumVendorModelList()) {
        if (pair.first == vendor && m_model->findData(pair.second) < 0) {
            m_model->addItem(pair.second, pair.second);
        }
    }
    SelectText(m_model, keep);
    m_filling = false;
}

void IpSpeakerPageInfo::AskCap(bool keep)
{
    const QString vendor = m_vendor->currentData().toString();
    const QString model = m_model->currentData().toString();
    // An incomplete pair sends no request, for example when no brand is listed and the speaker has
    // none.
    if (!vendor.isEmpty() && !model.isEmpty()) {
        m_mgr->GetCap(vendor, model, keep);
    }
}

// Reads the widgets as they stand and checks nothing: port text that is not a number becomes 0,
// and so does the codec when no format is selected. The id comes from the manager, as no widget
// holds it.
Json::Value IpSpeakerPageInfo::Export() const
{
    Json::Value data(Json::objectValue);
    data["id"] = m_mgr->GetIpSpeakerId();
    data["name"] = m_name->text().toStdString();
    data["ip"] = m_ip->text().toStdString();
    data["port"] = m_port->text().toInt();
    data["vendor"] = m_vendor->currentData().toString().toStdString();
    data["model"] = m_model->currentData().toString().toStdString();
    data["audioCodec"] = m_audio->currentIndex() >= 0 ? m_audio->currentData().toInt() : 0;
    data["userName"] = m_user->text().toStdString();
    data["password"] = m_password->text().toStdString();
    return data;
}

// Touches only the fields whose keys are present, so a partial record leaves the other inputs as
// they were. Anything but a JSON object is ignored.
void IpSpeakerPageInfo::Import(const Json::Value &data)
{
    using namespace IpSpeakerPageInfoFile;
    if (!data.isObject()) {
        return;
    }
    if (data.isMember("name")) {
        m_name->setText(Text(data, "name"));
    }
    if (data.isMember("ip")) {
        m_ip->setText(Text(data, "ip"));
    }
    if (data.isMember("port")) {
        m_port->setText(QString::number(JsonIn(data, "port", 0)));
    }
    // The model list depends on the vendor, so both are refilled together. With only a model
    // given, the vendor shown is kept; its text is read before FillVendors clears the box. With
    // only a vendor given, the model text is empty, so the earlier model is not carried over.
    // m_filling is up during both refills, so no capability request starts here.
    if (data.isMember("vendor") || data.isMember("model")) {
        FillVendors(data.isMember("vendor") ? Text(data, "vendor") : m_vendor->currentData().toString());
        FillModels(Text(data, "model"));
    }
    if (data.isMember("audioCodec")) {
        const int codec = JsonIn(data, "audioCodec", 0);
        // The record can arrive before any capabilities have filled the box, so a missing codec is
        // added to make it selectable.
        if (m_audio->findData(codec) < 0) {
            m_audio->addItem(AdoType2Str(codec), codec);
        }
        m_audio->SelectByData(codec, 0);
    }
    if (data.isMember("userName")) {
        m_user->setText(Text(data, "userName"));
    }
    if (data.isMember("password")) {
        m_password->setText(Text(data, "password"));
    }
}

void IpSpeakerPageInfo::UpdateCap(const Json::Value &cap)
{
    const IpSpeakerEditorRules::SpeakerCap read = IpSpeakerEditorRules::ReadCap(cap);
    // Read before clear(), which drops the selection.
    const QVariant current = m_audio->currentIndex() >= 0 ? m_audio->currentData() : QVariant();
    m_audio->clear();
    for (int codec : read.audioCodecs) {
        m_audio->addItem(AdoType2Str(codec), codec);
    }
    // The old codec is put back only if the capabilities list none at all. With codec 3 selected,
    // an empty list leaves 3 as the only entry, while a list of 1 and 2 leaves 3 out.
    if (current.isValid() && m_audio->findData(current) < 0 && read.audioCodecs.isEmpty()) {
        m_audio->addItem(AdoType2Str(current.toInt()), current);
    }
    m_audio->SelectByData(current, 0);
    // Defaults go only into empty fields of a new speaker, so typed text and the values of an
    // edited speaker are never replaced.
    if (!m_editWindow && m_port->text().isEmpty()) {
        m_port->setText(QString::number(read.defaultPort));
    }
    if (!m_editWindow && m_user->text().isEmpty()) {
        m_user->setText(read.defaultUser);
    }
}

void IpSpeakerPageInfo::ResetAudioFormat()
{
    if (m_audio->count() > 0) {
        m_audio->setCurrentIndex(0);
    }
}

QString IpSpeakerPageInfo::GetSpeakerName() const
{
    return m_name->text();
}

// Vendor and model need a selection. The audio format is not checked, so the page can be legal
// while that box is still empty.
bool IpSpeakerPageInfo::IsLegal() const
{
    return m_name->IsLegal() && m_ip->IsLegal() && m_port->IsLegal() && m_user->IsLegal() &&
           m_password->IsLegal() && m_vendor->currentIndex() >= 0 && m_model->currentIndex() >= 0;
}

void IpSpeakerPageInfo::ValidateLineEdit()
{
    // Goes through all the fields without stopping at the first bad one, unlike the && chain in
    // IsLegal, so that each gets its own check.
    for (BorvLineEdit *field : {m_name, m_ip, m_port, m_user, m_password}) {
        field->Validate();
    }
    for (BorvComboBox *combo : {m_vendor, m_model}) {
        // Index -1, meaning no selection, has to be declared invalid before ValidateValue checks
        // the box.
        combo->SetInvalidIndex(-1, false);
        combo->ValidateValue();
    }
}

void IpSpeakerPageInfo::SlotTestConnectDone(bool blSuccess)
{
    // Enabled again after success and failure alike, so the test can be repeated.
    m_testBtn->setEnabled(true);
    m_testLabel->setText(blSuccess ? StrTable::LoadStr(StrTable::camera_conn_test_ok)
                                   : StrTable::LoadStr(StrTable::ip_speaker_test_conn_failed));
}
