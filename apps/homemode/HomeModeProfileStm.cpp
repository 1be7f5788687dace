/*
 * Shows six stream profile choices as combo boxes and stores them as one comma-joined text of
 * indexes. The order of m_boxes is the order of that text, so both loading and saving go by
 * position. SlotUpdateUi() parses the text with ReadStreamProfile(), sets the boxes and commits
 * them; Save() joins the current indexes and sends them. A successful save only triggers a reload
 * of the store, and the update that follows reports success and ends the saving state.
 */
#include "apps/homemode/HomeModeProfileStm.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <json/json.h>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvIconLabel.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/WindowLookups.h"

namespace HomeModeProfileStmFile {
const char kApi[] = "BORV.Vantory.HomeMode";
constexpr int kStatusMs = 5000;
constexpr int kLabelWidth = 210;
// Indexes run from 0 to one below this number, so it must match the number of items
// CreateStreamCmb() adds.
constexpr int kProfiles = 3;

// Makes the grid used by both field sets, with the same label column width so that their boxes
// line up. Column 2 holds no widget and takes the spare width, which keeps the boxes next to their
// labels.
QGridLayout *MakeGrid(QWidget *content)
{
    const Skin *skin = GetSkinInstance();
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
    const int spacing = skin->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING);
    grid->setVerticalSpacing(spacing);
    grid->setHorizontalSpacing(spacing);
    grid->setColumnMinimumWidth(0, kLabelWidth);
    grid->setColumnStretch(2, 1);
    return grid;
}

// One part read as a C library reads a decimal number: leading blanks, a sign, digits up to the
// first other character; false when no digit begins it or the number does not fit an int.
bool ReadPart(const QString &part, int *value)
{
    // For " +2x" the blank is skipped, the sign and the digit are taken, and "+2" gives 2; the "x"
    // ends the number without making it fail.
    int i = 0;
    // The range from tab to carriage return covers the control characters that C counts as white
    // space, line feed, vertical tab and form feed included.
    while (i < part.size() && (part.at(i) == QLatin1Char(' ') || (part.at(i) >= QLatin1Char('\t') && part.at(i) <= QLatin1Char('\r')))) {
        ++i;
    }
    const int start = i;
    if (i < part.size() && (part.at(i) == QLatin1Char('-') || part.at(i) == QLatin1Char('+'))) {
        ++i;
    }
    // Kept apart from start so that a sign with no digit after it, such as "-", is refused: the
    // scan then ends where the digits should begin.
    const int digits = i;
    while (i < part.size() && part.at(i) >= QLatin1Char('0') && part.at(i) <= QLatin1Char('9')) {
        ++i;
    }
    if (i == digits) {
        return false;
    }
    // The text is well formed by now, so the conversion can fail only on range: "9999999999" does
    // not fit an int and gives false.
    bool ok = false;
    *value = part.mid(start, i - start).toInt(&ok);
    return ok;
}
}  // namespace HomeModeProfileStmFile

// The widgets must exist before RetranslateUi() puts texts on them, and before an update can reach
// SlotUpdateUi().
HomeModeProfileStm::HomeModeProfileStm(QWidget *parent) : QWidget(parent)
{
    InitUi();
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        connect(home, &HomeModeInfo::SigInfoUpdated, this, &HomeModeProfileStm::SlotUpdateUi);
    }
    RetranslateUi();
}

HomeModeProfileStm::~HomeModeProfileStm()
{
    // The id is 0 when no save is pending, so just an unanswered request is aborted.
    if (m_saveReqId != 0) {
        AbortReq(m_saveReqId);
    }
}

// The position of an item is the number stored on the server, because the box index is loaded and
// saved as it is. Changing the order of these lines would change the meaning of stored settings.
BorvComboBox *HomeModeProfileStm::CreateStreamCmb(QWidget *parent)
{
    auto *box = new BorvComboBox(parent);
    box->setFixedWidth(250);
    box->addItem(StrTable::LoadStr(StrTable::camera_profile_high_quality));
    box->addItem(StrTable::LoadStr(StrTable::camera_profile_balanced));
    box->addItem(StrTable::LoadStr(StrTable::camera_profile_low_bandwidth));
    return box;
}

bool HomeModeProfileStm::ReadStreamProfile(const QString &text, QList<int> *values)
{
    using namespace HomeModeProfileStmFile;
    values->clear();
    const QStringList parts = text.split(QLatin1Char(','));
    // A missing part and an extra comma both fail here: "0,1,2" has three parts and "0,1,2,0,1,2,"
    // has seven.
    if (parts.size() != kUses) {
        return false;
    }
    // Parts are gathered in a local list and handed over only when all have passed, so a failure
    // halfway leaves the caller's list empty. In "0,1,2,0,1,3" the last part is out of range and
    // the five good ones are dropped.
    QList<int> read;
    for (const QString &part : parts) {
        int value = 0;
        if (!ReadPart(part, &value) || value < 0 || value >= kProfiles) {
            return false;
        }
        read << value;
    }
    *values = read;
    return true;
}

void HomeModeProfileStm::InitUi()
{
    using namespace HomeModeProfileStmFile;
    m_liveSet = new BorvFieldSet(this);
    auto *live = new QWidget(m_liveSet);
    QGridLayout *liveGrid = MakeGrid(live);
    m_liveLabel = new BorvElideLabel(live);
    m_mobileLabel = new BorvElideLabel(live);
    // Object names in the order of the boxes: the first two are for the live view set, and the
    // recording rows below start at index 2.
    const char *const names[] = {"LiveView", "Mobile", "Continuous", "MotionDetection", "Customize1", "Customize2"};
    // These two boxes must be added to m_boxes before the recording ones, since the stored text
    // begins with live view and mobile.
    for (int i = 0; i < 2; ++i) {
        BorvComboBox *box = CreateStreamCmb(live);
        box->setObjectName(QString::fromLatin1(names[i]));
        m_boxes << box;
        liveGrid->addWidget(i == 0 ? m_liveLabel : m_mobileLabel, i, 0);
        liveGrid->addWidget(box, i, 1);
    }
    InitFldset(m_liveSet, live, true);

    m_recordSet = new BorvFieldSet(this);
    auto *record = new QWidget(m_recordSet);
    QGridLayout *recordGrid = MakeGrid(record);
    const Skin *skin = GetSkinInstance();
    const int icons[] = {SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_CONTINUOUS,
                         SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_MOTION_DETECTION,
                         SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_CUSTOM1, SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_CUSTOM2};
    const QString customize = StrTable::LoadStr(StrTable::vtry_common_common_customize);
    const QString texts[] = {LoadStrColon(StrTable::camera_abbre_camera_continuous_recording),
                             LoadStrColon(StrTable::camera_abbre_camera_motion_recording),
                             QStringLiteral("%1:").arg(customize + QStringLiteral(" 1")),
                             QStringLiteral("%1:").arg(customize + QStringLiteral(" 2"))};
    // Row 0 uses names[2], so its label is called "Continuous" and its box "ContinuousBox"; the
    // suffix keeps the two apart when looked up by name. The icons and texts are indexed by the
    // row itself.
    for (int row = 0; row < 4; ++row) {
        auto *label = new BorvIconLabel(record, skin->GetPath(SKIN_MODULE::BORV_SCHEDULE_DELEGATE, icons[row]),
                                        texts[row], kLabelWidth);
        label->setObjectName(QString::fromLatin1(names[row + 2]));
        BorvComboBox *box = CreateStreamCmb(record);
        box->setObjectName(QString::fromLatin1(names[row + 2]) + QStringLiteral("Box"));
        m_boxes << box;
        recordGrid->addWidget(label, row, 0);
        recordGrid->addWidget(box, row, 1, Qt::AlignTop);
    }
    // The empty row below the four takes the spare height, so the rows stay together at the top.
    recordGrid->setRowStretch(4, 1);
    InitFldset(m_recordSet, record, true);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_liveSet);
    page->addWidget(m_recordSet);
    page->addStretch(1);
}

// The only place these four texts are set; InitUi() leaves them blank, so the constructor has to
// call this once.
void HomeModeProfileStm::RetranslateUi()
{
    m_liveSet->SetTitle(StrTable::LoadStr(StrTable::camera_liveview_setting_header));
    m_recordSet->SetTitle(StrTable::LoadStr(StrTable::camera_schedule_recording_type_header));
    m_liveLabel->setText(LoadStrColon(StrTable::camera_stm_type_liveview));
    m_mobileLabel->setText(LoadStrColon(StrTable::camera_stm_type_mobile));
}

void HomeModeProfileStm::Reset()
{
    for (BorvComboBox *box : m_boxes) {
        box->Reset();
    }
}

void HomeModeProfileStm::Revert()
{
    for (BorvComboBox *box : m_boxes) {
        box->Revert();
    }
}

// One changed box is enough, as a save sends all six indexes anyway.
bool HomeModeProfileStm::IsDirty()
{
    for (BorvComboBox *box : m_boxes) {
        if (box->IsDirty()) {
            return true;
        }
    }
    return false;
}

void HomeModeProfileStm::CommitChange()
{
    for (BorvComboBox *box : m_boxes) {
        box->CommitChange();
    }
}

void HomeModeProfileStm::SlotUpdateUi(int CrvId)
{
    using namespace HomeModeProfileStmFile;
    if (CrvId != GetAppCrvId(this)) {
        return;
    }
    // Has to look at the flag before it is cleared below, or a save would end without its message.
    if (m_bar && m_saving) {
        m_bar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), kStatusMs);
    }
    m_saving = false;
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    const Json::Value info = home ? home->GetJson(CrvId) : Json::Value();
    QList<int> values;
    // All six boxes are set or none is, because the list is filled only for a text that reads
    // completely.
    if (ReadStreamProfile(QString::fromStdString(JsonIn(info, "stream_profile", "")), &values)) {
        // Asked again at each update, so a changed right takes effect with the next readable
        // record.
        const bool editable = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_HOME_MODE);
        for (int i = 0; i < kUses; ++i) {
            m_boxes.at(i)->setCurrentIndex(values.at(i));
            m_boxes.at(i)->setEnabled(editable);
        }
    }
    // Makes the indexes now shown the reference for IsDirty() and Revert(); otherwise setting them
    // from the store would count as an edit.
    CommitChange();
}

void HomeModeProfileStm::Save()
{
    using namespace HomeModeProfileStmFile;
    if (m_saving) {
        return;
    }
    if (!IsDirty()) {
        if (m_bar) {
            m_bar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange), kStatusMs);
        }
        return;
    }
    // The full list goes out even when one box changed, because the setting is a single text:
    // boxes at 0, 2, 1, 1, 0, 0 give "0,2,1,1,0,0".
    QStringList indexes;
    for (BorvComboBox *box : m_boxes) {
        indexes << QString::number(box->currentIndex());
    }
    Json::Value params(Json::objectValue);
    params["stream_profile"] = indexes.join(QLatin1Char(',')).toStdString();
    params["save_stream_profile"] = true;
    // From here until the update or a refusal, further calls of Save() return at once.
    m_saving = true;
    if (m_bar) {
        m_bar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    }
    m_saveReqId = SendWebApi(QString::fromLatin1(kApi), QStringLiteral("SaveSysSetting"), 1, GetAppCrvId(this), params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<HomeModeProfileStm>(
                                 this, &HomeModeProfileStm::SaveCallback)));
}

void HomeModeProfileStm::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    // Cleared for success and failure alike, since there is nothing left for the destructor to
    // abort.
    m_saveReqId = 0;
    if (!ok) {
        // The edits stay, and the status line says why (the saving flag goes: no later update
        // of the server reads as this save's success).
        m_saving = false;
        const QString message = GetErrorMsg(data);
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ERROR, "Fail to save, errmsg: %s", message.toUtf8().constData());
        if (m_bar) {
            m_bar->SlotShowWarning(message);
        }
        return;
    }
    // The boxes are not committed here: the reload leads to SlotUpdateUi(), which takes the stored
    // values, commits them and shows the success message.
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        home->Load(GetAppCrvId(this));
    }
}
