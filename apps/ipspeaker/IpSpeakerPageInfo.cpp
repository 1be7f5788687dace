/*
 * Builds the form for one speaker's connection and keeps the brand, model, audio format and
 * account in step with the model's capabilities. A choice of brand or model runs through
 * ModelChanged to SlotGetCap, which notes the pair as taken and asks the page manager; UpdateCap
 * then puts the answer into the fields. m_filling marks refills made by the code, so that they are
 * not mistaken for a choice of the user. The taken pair is what RevertModel returns to, and the
 * stored account and wanted codec let Import and UpdateCap run in either order. A connection test
 * starts in SlotTestConnect and ends in SlotTestConnectDone, with the disabled test button as the
 * sign that it is running.
 */
#include "apps/ipspeaker/IpSpeakerPageInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QSignalBlocker>
#include <QStackedLayout>

#include <algorithm>

#include "apps/ipspeaker/IpSpeakerEditorRules.h"
#include "apps/ipspeaker/IpSpeakerPageMgr.h"
#include "apps/ipspeaker/IpSpeakerSearchWin.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "storeutil/SpeakerUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvIconButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace IpSpeakerPageInfoFile {

constexpr int kSearchButton = 32;
constexpr int kSearchIcon = 24;
constexpr int kDefaultPort = 80;

// A missing key reads as an empty string, so callers that must tell "missing" from "empty" test
// isMember first, as Import does.
QString Text(const Json::Value &data, const char *key)
{
    return QString::fromStdString(JsonIn(data, key, ""));
}

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::IP_SPEAKER, key);
}

}  // namespace IpSpeakerPageInfoFile

// The speaker's id is read from the manager once, here, and Export hands back that same value. The
// order below matters: fields, then choices, then connections, then the first capability request,
// which needs a brand and model to be chosen already.
IpSpeakerPageInfo::IpSpeakerPageInfo(QWidget *parent, IpSpeakerPageMgr *mgr, bool editWindow)
    : QWidget(parent), m_mgr(mgr), m_speakerId(mgr->GetIpSpeakerId()), m_editWindow(editWindow)
{
    using namespace IpSpeakerPageInfoFile;
    // A click on an empty part of the page takes the focus, so the field being edited loses it.
    setFocusPolicy(Qt::ClickFocus);
    Skin *skin = GetSkinInstance();
    m_name = new BorvLineEdit(this, VTYPE_NAME, false, kNameMax);
    m_name->SetUniqueTextList(SpeakerUtils::GetSpeakerNameList({mgr->GetName()}), true);
    m_ip = new BorvLineEdit(this, VTYPE_HOST, false, kAddressMax);
    m_ip->SetInvalidToolTip(REASON_FORMAT, StrTable::LoadStr(StrTable::vtry_common_host_format));
    m_searchBtn = new BorvIconButton(this);
    m_searchBtn->setFixedSize(kSearchButton, kSearchButton);
    m_searchBtn->setIcon(QIcon(LoadSkinPixmap(skin->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_SEARCH))));
    m_searchBtn->setIconSize(QSize(kSearchIcon, kSearchIcon));
    m_searchBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_search));
    // Tab reaches the button, but a click on it does not give it the focus.
    m_searchBtn->setFocusPolicy(Qt::TabFocus);
    auto *ipRow = new QWidget(this);
    auto *ipLine = new QHBoxLayout(ipRow);
    ipLine->setContentsMargins(0, 0, 0, 0);
    ipLine->setSpacing(SkinInt(SKIN_IP_SPEAKER::GRID_SPACING));
    ipLine->addWidget(m_ip, 1);
    ipLine->addWidget(m_searchBtn);
    m_port = new BorvLineEdit(this, VTYPE_PORT, false);
    m_port->setText(QString::number(kDefaultPort));
    m_vendor = new BorvComboBox(this);
    m_model = new BorvComboBox(this);
    m_audio = new BorvComboBox(this);
    m_user = new BorvLineEdit(this, VTYPE_NONE, true, kAccountMax);
    m_password = new BorvLineEdit(this, VTYPE_NONE, true, kAccountMax);
    m_password->setEchoMode(QLineEdit::Password);
    m_testBtn = new BorvButton(StrTable::LoadStr(StrTable::camera_camera_test), this);
    m_syncing = new BorvSyncingWidget(this, m_testBtn);
    m_testLabel = new QLabel(this);
    m_testLabel->setWordWrap(true);
    // The result wraps within the fields' column: it never widens the form when it shows.
    m_testLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *testRow = new QWidget(this);
    auto *testLine = new QHBoxLayout(testRow);
    testLine->setContentsMargins(0, 0, 0, 0);
    // Only the syncing widget joins the row, as the test button was handed to it when it was
    // built.
    testLine->addWidget(m_syncing);
    testLine->addStretch(1);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(SkinInt(SKIN_IP_SPEAKER::GRID_SPACING));
    grid->setColumnMinimumWidth(0, SkinInt(SKIN_IP_SPEAKER::SPEAKER_GRID_LABEL_WIDTH));
    grid->setColumnMinimumWidth(1, SkinInt(SKIN_IP_SPEAKER::SPEAKER_GRID_EDIT_WIDTH));
    const QList<QPair<StrTable::StringID, QWidget *>> rows{
        {StrTable::vtry_common_common_name, m_name},        {StrTable::camera_camera_attr_ip, ipRow},
        {StrTable::camera_camera_attr_port, m_port},        {StrTable::camera_camera_attr_vendor, m_vendor},
        {StrTable::camera_camera_attr_model_name, m_model}, {StrTable::camera_camera_audio_format, m_audio},
        {StrTable::camera_camera_attr_user, m_user},        {StrTable::camera_camera_attr_password, m_password}};
    for (int row = 0; row < rows.size(); ++row) {
        auto *label = new BorvElideLabel(LoadStrColon(rows[row].first), this);
        // The address row is a plain container that takes no focus, so its label points to the
        // edit inside it.
        label->setBuddy(rows[row].second == ipRow ? m_ip : rows[row].second);
        grid->addWidget(label, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    // The fields fill grid rows 0 to 7, so the button lands in row 8, its result in row 9, and the
    // stretch in row 10 takes the spare height. A field added to the list moves all three down by
    // itself.
    grid->addWidget(testRow, rows.size(), 1);
    // The result under the button, wrapped to the fields' width.
    grid->addWidget(m_testLabel, rows.size() + 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(rows.size() + 2, 1);

    // The picture beside the fields: the speaker, or the test's animation while a test runs.
    const QSize picture = GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::SNAPSHOT_MIN_SIZE);
    auto *pictureArea = new QWidget(this);
    pictureArea->setFixedSize(picture);
    m_pictures = new QStackedLayout(pictureArea);
    m_pictures->setContentsMargins(0, 0, 0, 0);
    m_still = new QLabel(pictureArea);
    m_still->setFixedSize(picture);
    m_still->setAlignment(Qt::AlignCenter);
    m_still->setPixmap(LoadSkinPixmap(skin->GetPath(SKIN_MODULE::IP_SPEAKER, SKIN_IP_SPEAKER::ICON_SPEAKER_THUMB)));
    m_still->setStyleSheet(QStringLiteral("background-color:%1;")
                               .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BG_COLOR).name()));
    m_animation = new QLabel(pictureArea);
    m_animation->setFixedSize(picture);
    m_animation->setAlignment(Qt::AlignCenter);
    // The movie stands still until SlotTestConnect starts it. Showing its label and running it go
    // together: both test slots switch the stack and the movie as a pair.
    m_movie = new QMovie(
        SkinPathWithRatio(skin->GetPath(SKIN_MODULE::IP_SPEAKER, SKIN_IP_SPEAKER::ICON_SPEAKER_TEST_ANIMATION)),
        QByteArray(), this);
    m_animation->setMovie(m_movie);
    m_pictures->addWidget(m_still);
    m_pictures->addWidget(m_animation);
    m_pictures->setCurrentWidget(m_still);

    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(10, 0, 0, 0);
    page->setSpacing(12);
    page->addLayout(grid);
    page->addWidget(pictureArea, 0, Qt::AlignTop);
    page->addStretch();
    // These eight fields make up what the group compares and commits. A new editable field has to
    // be added here too, or a change of it would not count as one.
    for (BorvRevertable *field : std::initializer_list<BorvRevertable *>{m_name, m_ip, m_port, m_vendor, m_model,
                                                                        m_audio, m_user, m_password}) {
        AddRevertable(field);
    }

    // Choices, then the connections, so that the first filling asks nothing.
    const Json::Value &speaker = mgr->GetSpeakerData();
    // Brand before model, because FillModels lists the models of the brand then selected.
    FillVendors(Text(speaker, "vendor"));
    FillModels(Text(speaker, "model"));
    for (int code : {IpSpeakerEditorRules::kCodecAac, IpSpeakerEditorRules::kCodecG726,
                     IpSpeakerEditorRules::kCodecG711}) {
        m_audio->addItem(IpSpeakerEditorRules::GetAudioCapString(code), code);
    }
    // The first item added to an empty combo box becomes current, so this is the AAC code until
    // Import or UpdateCap sets another.
    m_wantedCodec = m_audio->currentData().toInt();
    connect(m_searchBtn, &QAbstractButton::clicked, this, &IpSpeakerPageInfo::SlotShowSearch);
    // The refill of the models runs under m_filling, which silences the model box's own handler
    // below. One change of brand therefore leads to one call of ModelChanged, not two.
    connect(m_vendor, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        if (!m_filling) {
            SlotUpdateModelCmb(m_vendor->currentData().toString());
            ModelChanged();
        }
    });
    connect(m_model, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        if (!m_filling) {
            ModelChanged();
        }
    });
    connect(m_testBtn, &QAbstractButton::clicked, this, &IpSpeakerPageInfo::SlotTestConnect);
    // A result holds for the values it tested: a change of one of them takes it away.
    for (BorvLineEdit *field : {m_ip, m_port, m_user, m_password}) {
        connect(field, &QLineEdit::textChanged, this, &IpSpeakerPageInfo::ClearTestResult);
    }
    for (BorvComboBox *box : {m_vendor, m_model, m_audio}) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &IpSpeakerPageInfo::ClearTestResult);
    }
    connect(mgr, &IpSpeakerPageMgr::SigTestConnectDone, this, &IpSpeakerPageInfo::SlotTestConnectDone);
    // The reply takes the values then shown as the unchanged ones.
    SlotGetCap(true);
}

IpSpeakerSearchWin *IpSpeakerPageInfo::GetSearchWin() const
{
    return m_search.data();
}

BorvMsgWidget *IpSpeakerPageInfo::GetModelQuestion() const
{
    return m_question.data();
}

bool IpSpeakerPageInfo::IsShowingTestAnimation() const
{
    return m_pictures->currentWidget() == m_animation;
}

void IpSpeakerPageInfo::SlotShowSearch()
{
    // The pointer turns null by itself when the window is destroyed. Until then another click
    // opens no second window.
    if (m_search) {
        return;
    }
    m_search = new IpSpeakerSearchWin(m_mgr);
    // When no screen is found the window still opens, only without being fitted to the desktop.
    if (ScreenBaseIf *screen = FindScreen(this)) {
        m_search->FitInDesktop(screen->GetDesktopRect());
    }
    OpenModalWin(this, m_search);
}

// Once past the first step a non-empty text has an entry, found or just added at the end of the
// list. Only an empty text can lack one, so it passes 0 where the others pass -1.
void IpSpeakerPageInfo::SelectText(BorvComboBox *combo, const QString &text)
{
    // A speaker's own brand or model stays choosable when the catalogue lacks it.
    if (combo->findData(text) < 0 && !text.isEmpty()) {
        combo->addItem(text, text);
    }
    combo->SelectByData(text, text.isEmpty() ? 0 : -1);
}

// Clears m_filling at the end whatever it was before, so call it outside any other fill. The model
// box is left alone: FillModels has to follow, or it would still list the former brand's models.
void IpSpeakerPageInfo::FillVendors(const QString &keep)
{
    m_filling = true;
    QStringList vendors = m_mgr->GetEnumVendorSet().values();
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
    // The former value is put back rather than false, so that fills can nest. SlotUpdateModelCmb
    // does the same, which keeps the flag up here while SelectText picks the model.
    const bool filling = m_filling;
    m_filling = true;
    SlotUpdateModelCmb(m_vendor->currentData().toString());
    SelectText(m_model, keep);
    m_filling = filling;
}

void IpSpeakerPageInfo::SlotUpdateModelCmb(const QString &strVendor)
{
    const bool filling = m_filling;
    m_filling = true;
    m_model->clear();
    for (const auto &pair : m_mgr->GetEnumVendorModelList()) {
        // A model listed twice under one brand is added once: the pairs (A, m1), (A, m1), (A, m2)
        // give m1 and m2. A brand without pairs leaves the box empty, and IsLegal then refuses the
        // page.
        if (pair.first == strVendor && m_model->findData(pair.second) < 0) {
            m_model->addItem(pair.second, pair.second);
        }
    }
    if (m_model->count() > 0) {
        m_model->setCurrentIndex(0);
    }
    m_filling = filling;
}

void IpSpeakerPageInfo::ModelChanged()
{
    if (!m_editWindow) {
        SlotGetCap(false);
        return;
    }
    // One question at a time. A further change while it is open needs no other, since Yes reads
    // the boxes at the moment it is clicked.
    if (m_question) {
        return;
    }
    // Another model of an existing speaker resets its settings: asked first.
    m_question = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::ip_speaker_model_change_question),
                                           ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    // Without a question nobody can agree to the change, so it counts as No.
    if (!m_question) {
        RevertModel();
        return;
    }
    // Yes goes through SlotGetCap, which also makes the new pair the taken one. A later No then
    // returns to this pair, not to the earlier one.
    connect(m_question, &BorvMsgWidget::SigYesClicked, this, [this] { SlotGetCap(false); });
    connect(m_question, &BorvMsgWidget::SigNoClicked, this, &IpSpeakerPageInfo::RevertModel);
}

void IpSpeakerPageInfo::RevertModel()
{
    // The brand and model last taken (built, imported or confirmed), without asking again.
    const QSignalBlocker vendorBlocker(m_vendor);
    // m_filling alone would keep the question from coming back. The blockers also hold off the
    // other handlers of both boxes, such as ClearTestResult, until the method returns.
    const QSignalBlocker modelBlocker(m_model);
    FillVendors(m_takenVendor);
    FillModels(m_takenModel);
}

// Call it only when the shown pair is accepted, since it overwrites what RevertModel would
// restore. A box with nothing chosen is noted as an empty string.
void IpSpeakerPageInfo::TakeModel()
{
    m_takenVendor = m_vendor->currentIndex() >= 0 ? m_vendor->currentData().toString() : QString();
    m_takenModel = m_model->currentIndex() >= 0 ? m_model->currentData().toString() : QString();
}

// The pair is noted before the request, so it stays the one to return to whatever the answer
// brings.
void IpSpeakerPageInfo::SlotGetCap(bool blNeedCommit)
{
    TakeModel();
    m_mgr->GetCap(m_vendor->currentIndex() >= 0 ? m_vendor->currentData().toString() : QString(),
                  m_model->currentIndex() >= 0 ? m_model->currentData().toString() : QString(), blNeedCommit);
}

void IpSpeakerPageInfo::SlotTestConnect()
{
    // Disabled first, because ClearTestResult reads this state to know that a test is running; it
    // also prevents a second test meanwhile.
    m_testBtn->setEnabled(false);
    m_syncing->SetStatusSync();
    m_testLabel->setText(StrTable::LoadStr(StrTable::ip_speaker_testing_conn));
    m_pictures->setCurrentWidget(m_animation);
    m_movie->start();
    // The request comes last. Were the answer to arrive within this call, SlotTestConnectDone
    // would still have the final word on the button, text and picture.
    m_mgr->TestConnect();
}

void IpSpeakerPageInfo::ClearTestResult()
{
    // A test on its way keeps its "Testing..." until it answers.
    if (!m_testBtn->isEnabled()) {
        return;
    }
    m_syncing->SetStatusClear();
    m_testLabel->clear();
}

void IpSpeakerPageInfo::SlotTestConnectDone(bool blSuccess)
{
    if (blSuccess) {
        m_syncing->SetStatusSuccess();
    } else {
        m_syncing->SetStatusClear();
    }
    // From here on ClearTestResult works again, so the next edit of a tested value removes the
    // result set below.
    m_testBtn->setEnabled(true);
    m_testLabel->setText(blSuccess ? StrTable::LoadStr(StrTable::camera_conn_test_ok)
                                   : StrTable::LoadStr(StrTable::ip_speaker_test_conn_failed));
    m_pictures->setCurrentWidget(m_still);
    m_movie->stop();
}

Json::Value IpSpeakerPageInfo::Export() const
{
    Json::Value data(Json::objectValue);
    data["id"] = m_speakerId;
    data["name"] = m_name->text().toStdString();
    data["ip"] = m_ip->text().toStdString();
    // Text that is not a number gives 0.
    data["port"] = m_port->text().toInt();
    data["vendor"] = m_vendor->currentIndex() >= 0 ? m_vendor->currentData().toString().toStdString() : "";
    data["model"] = m_model->currentIndex() >= 0 ? m_model->currentData().toString().toStdString() : "";
    data["audioCodec"] = m_audio->currentIndex() >= 0 ? m_audio->currentData().toInt() : 0;
    data["userName"] = m_user->text().toStdString();
    data["password"] = m_password->text().toStdString();
    return data;
}

void IpSpeakerPageInfo::Import(const Json::Value &data)
{
    using namespace IpSpeakerPageInfoFile;
    // Anything but an object is ignored as a whole, and the fields keep what they show.
    if (!data.isObject()) {
        return;
    }
    if (data.isMember("name")) {
        m_name->setText(Text(data, "name"));
    }
    m_ip->setText(Text(data, "ip"));
    m_port->setText(QString::number(JsonIn(data, "port", 0)));
    // The brand first: the models are those of the brand.
    FillVendors(Text(data, "vendor"));
    FillModels(Text(data, "model"));
    // The imported pair becomes the one that No returns to. The fills above ran under m_filling,
    // so importing asks no question and requests no capabilities.
    TakeModel();
    if (data.isMember("audioCodec")) {
        // Remembered apart from the box, whose list may not hold this format yet. UpdateCap
        // selects it again after refilling the list.
        m_wantedCodec = JsonIn(data, "audioCodec", 0);
    }
    if (data.isMember("userName")) {
        m_storedUser = Text(data, "userName");
    }
    if (data.isMember("password")) {
        m_storedPassword = Text(data, "password");
    }
    if (data.isMember("audioCodec")) {
        m_audio->SelectByData(m_wantedCodec, -1);
    }
    if (data.isMember("userName")) {
        m_user->setText(m_storedUser);
    }
    if (data.isMember("password")) {
        m_password->setText(m_storedPassword);
    }
    ValidateLineEdit();
}

void IpSpeakerPageInfo::UpdateCap(const Json::Value &cap)
{
    const IpSpeakerEditorRules::SpeakerCap read = IpSpeakerEditorRules::ReadCap(cap);
    // Read before the box is cleared, as clearing loses the choice.
    const int current = m_audio->currentIndex() >= 0 ? m_audio->currentData().toInt() : 0;
    // Capabilities that name no format leave the present list in place instead of emptying it.
    if (!read.audioCodecs.isEmpty()) {
        m_audio->clear();
        for (int code : read.audioCodecs) {
            m_audio->addItem(IpSpeakerEditorRules::GetAudioCapString(code), code);
        }
    }
    // An existing speaker skips this step, so its imported account and format are not replaced by
    // the model's defaults. For a new speaker a default format of -1 means none is given, and the
    // format chosen before the refill is wanted again.
    if (!m_editWindow) {
        m_storedUser = read.defaultUser;
        m_storedPassword = read.defaultPassword;
        m_wantedCodec = read.defaultAudio >= 0 ? read.defaultAudio : current;
    }
    m_user->setText(m_storedUser);
    m_password->setText(m_storedPassword);
    m_audio->SelectByData(m_wantedCodec, -1);
}

void IpSpeakerPageInfo::ResetAudioFormat()
{
    m_audio->Reset();
}

QString IpSpeakerPageInfo::GetSpeakerName() const
{
    return m_name->text();
}

// Brand and model only need something selected. A pair missing from the catalogue passes, because
// SelectText gave it an entry.
bool IpSpeakerPageInfo::IsLegal() const
{
    return m_name->IsLegal() && m_ip->IsLegal() && m_port->IsLegal() && m_password->IsLegal() &&
           m_user->IsLegal() && m_vendor->currentIndex() >= 0 && m_model->currentIndex() >= 0;
}

void IpSpeakerPageInfo::ValidateLineEdit()
{
    for (BorvLineEdit *field : {m_name, m_ip, m_port, m_password, m_user}) {
        field->Validate();
    }
    // A speaker needs a model the server knows of.
    for (BorvComboBox *combo : {m_vendor, m_model}) {
        // Having nothing selected is declared invalid before the check runs, so that an empty box
        // gets marked.
        combo->SetInvalidIndex(-1, false);
        combo->ValidateValue();
    }
}

bool IpSpeakerPageInfo::IsDirty()
{
    return BorvRevertableGroup::IsDirty();
}

// The taken brand and model are not part of this. TakeModel alone sets them, so a commit does not
// change what No goes back to.
void IpSpeakerPageInfo::CommitChange()
{
    BorvRevertableGroup::CommitChange();
}
