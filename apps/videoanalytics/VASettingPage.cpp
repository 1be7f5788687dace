/*
 * Builds three boxes of fields and moves a task's settings in and out of them through
 * VATaskFormRules. Import fills the fields, then calls UpdateInfo, which rebuilds the tag menu for
 * the analyze type and asks for the camera's capabilities; the day/night box stays hidden until
 * that answer arrives. Once UpdateInfo returns, Import selects the tags and commits the page as
 * unchanged. Export reads the widgets back, except that an untouched tag choice returns the
 * imported number.
 */
#include "apps/videoanalytics/VASettingPage.h"

#include <QGridLayout>
#include <QTime>
#include <QVBoxLayout>

#include "apps/camera/capability/CamOptimizationCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/videoanalytics/VATaskFormRules.h"
#include "core/VTRYJson.h"
#include "player/camera/CameraUtils.h"
#include "player/camera/CapRefreshParams.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/window/WindowLookups.h"

namespace VASettingPageFile {

constexpr int kTagFieldWidth = 233;
constexpr int kSetSpacing = 4;

// Column 0 holds labels and column 1 fields, as wide as kTagFieldWidth at least. Callers stretch
// the column after the last one they use, so spare width gathers at the right.
QGridLayout *FieldGrid(QWidget *body)
{
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(10);
    grid->setColumnMinimumWidth(0, 343);
    grid->setColumnMinimumWidth(1, 233);
    return grid;
}

BorvElideLabel *WrappedLabel(StrTable::StringID id, QWidget *parent)
{
    auto *label = new BorvElideLabel(StrTable::LoadStr(id), parent);
    label->setWordWrap(true);
    return label;
}

BorvFieldSet *NewFieldSet(StrTable::StringID title, QWidget *parent)
{
    auto *set = new BorvFieldSet(parent);
    set->SetAnimationEnabled(false);
    set->SetTitle(StrTable::LoadStr(title));
    return set;
}

// The fallback is a null QVariant, which toInt() turns into 0, the same number as the "no
// filtering" mode.
int ComboInt(const BorvComboBox *combo)
{
    return combo->GetCurrentData(QVariant()).toInt();
}

}  // namespace VASettingPageFile

VASettingPage::VASettingPage(QWidget *parent) : BorvScrollArea(parent, true)
{
    using namespace VASettingPageFile;
    m_capInfo = new UpnpCapInfo(this);
    m_capInfo->PreloadCap(GlobalStore::GetCamVendorInfo());

    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSetSpacing);

    m_integrationSet = NewFieldSet(StrTable::video_analytics_motion_integration, content);
    auto *body = new QWidget(m_integrationSet->GetBodyWidget());
    auto *fieldGrid = new FieldSetGridLayout(body);
    fieldGrid->setColumnStretch(1, 1);
    fieldGrid->setRowStretch(2, 1);
    m_integrationChk = new BorvCheckBox(StrTable::LoadStr(StrTable::video_analytics_event_integration_toggle), body);
    fieldGrid->addWidget(WrappedLabel(StrTable::video_analytics_event_integration_desc, body), 0, 1);
    fieldGrid->addWidget(m_integrationChk, 1, 1);
    InitFldset(m_integrationSet, body, true);

    m_tagSet = NewFieldSet(StrTable::video_analytics_smart_tag, content);
    body = new QWidget(m_tagSet->GetBodyWidget());
    QGridLayout *grid = FieldGrid(body);
    grid->setColumnStretch(2, 1);
    m_tagMsf = new BorvMultiSelectField(body);
    m_tagMsf->setFixedWidth(kTagFieldWidth);
    // Choosing no tag is valid and is exported as 0.
    m_tagMsf->AllowNoSelect(true);
    grid->addWidget(WrappedLabel(StrTable::video_analytics_smart_tag_desc, body), 0, 0, 1, 3);
    grid->addWidget(new BorvElideLabel(LoadStrColon(StrTable::video_analytics_smart_tag_categ), body), 1, 0);
    grid->addWidget(m_tagMsf, 1, 1);
    InitFldset(m_tagSet, body, true);

    m_dayNightSet = NewFieldSet(StrTable::video_analytics_day_night_integration, content);
    body = new QWidget(m_dayNightSet->GetBodyWidget());
    grid = FieldGrid(body);
    grid->setColumnStretch(3, 1);
    m_filterModeCmb = new BorvComboBox(body);
    // The second argument is what Import selects by and Export writes, not the row's position;
    // SlotFilterModeChanged tests for the 2.
    m_filterModeCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_no_filtering), 0);
    m_filterModeCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_by_video_analytics), 1);
    m_filterModeCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_by_specified_time), 2);
    m_filterInfo = new BorvInfoIcon(body);
    m_filterInfo->setToolTip(
        QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::video_analytics_day_night_integration_filter_tip)));
    m_leaveLbl = new BorvElideLabel(StrTable::LoadStr(StrTable::video_analytics_leave_night_mode), body);
    m_leavePicker = new BorvHourMinPicker(body);
    m_enterLbl = new BorvElideLabel(StrTable::LoadStr(StrTable::video_analytics_enter_night_mode), body);
    m_enterPicker = new BorvHourMinPicker(body);
    m_filterTimeLbl = new BorvElideLabel(StrTable::LoadStr(StrTable::video_analytics_filter_time), body);
    m_filterTimeCmb = new BorvComboBox(body);
    m_filterTimeCmb->addItem(QStringLiteral("5"), 5);
    m_filterTimeCmb->addItem(QStringLiteral("10 (%1)").arg(StrTable::LoadStr(StrTable::common_recommend)), 10);
    m_filterTimeCmb->addItem(QStringLiteral("15"), 15);
    m_filterTimeCmb->addItem(QStringLiteral("20"), 20);
    grid->addWidget(WrappedLabel(StrTable::video_analytics_day_night_integration_desc, body), 0, 0, 1, 4);
    grid->addWidget(new BorvElideLabel(StrTable::LoadStr(StrTable::video_analytics_filter_mode), body), 1, 0);
    grid->addWidget(m_filterModeCmb, 1, 1);
    grid->addWidget(m_filterInfo, 1, 2);
    grid->addWidget(m_leaveLbl, 2, 0);
    grid->addWidget(m_leavePicker, 2, 1);
    grid->addWidget(m_enterLbl, 3, 0);
    grid->addWidget(m_enterPicker, 3, 1);
    grid->addWidget(m_filterTimeLbl, 4, 0);
    grid->addWidget(m_filterTimeCmb, 4, 1);
    InitFldset(m_dayNightSet, body, true);
    // The signal is not connected yet, so this call is what hides the time fields while the first
    // mode, 0, is current.
    SlotFilterModeChanged();
    connect(m_filterModeCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VASettingPage::SlotFilterModeChanged);

    layout->addWidget(m_integrationSet);
    layout->addWidget(m_tagSet);
    layout->addWidget(m_dayNightSet);
    layout->addSpacing(20);
    layout->addStretch(1);
    setWidget(content);
    setWidgetResizable(true);

    AddRevertable(m_integrationChk);
    AddRevertable(m_tagMsf);
    AddRevertable(m_filterModeCmb);
    AddRevertable(m_leavePicker);
    AddRevertable(m_enterPicker);
    AddRevertable(m_filterTimeCmb);
}

// Adding works like a bitwise OR only while the values are distinct single bits: 1, 4 and 16 give
// 21, but 4 twice would give 8. An empty list gives 0.
int VASettingPage::List2Bits(const QList<int> &values)
{
    int bits = 0;
    for (int value : values) {
        bits += value;
    }
    return bits;
}

// 21 gives 1, 4, 16. Higher bits are dropped: 37 (32 + 4 + 1) gives 1, 4, which is why Import also
// keeps the raw number.
QList<int> VASettingPage::Bits2List(int bits)
{
    QList<int> values;
    for (int bit : {1, 2, 4, 8, 16}) {
        if (bits & bit) {
            values.append(bit);
        }
    }
    return values;
}

// Shows the time fields for mode 2 only. In the other modes their edits are reverted, so values
// the user can no longer see do not count as changes or reach Export.
void VASettingPage::SlotFilterModeChanged()
{
    const bool specified = VASettingPageFile::ComboInt(m_filterModeCmb) == 2;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_leaveLbl, m_leavePicker, m_enterLbl, m_enterPicker,
                                                             m_filterTimeLbl, m_filterTimeCmb}) {
        widget->setVisible(specified);
    }
    if (!specified) {
        m_leavePicker->Revert();
        m_enterPicker->Revert();
        m_filterTimeCmb->Revert();
    }
}

// Adapts the page to a camera and an analyze type. Deep motion detection ticks the integration box
// and locks it; another type unlocks it but leaves the tick as it is.
void VASettingPage::UpdateInfo(int cameraId, IVA_ANALYZE_TYPE type)
{
    m_integrationChk->setEnabled(type != IVA_TYPE_DEEP_MOTION);
    if (type == IVA_TYPE_DEEP_MOTION) {
        m_integrationChk->setChecked(true);
    }
    const int crvId = GetAppCrvId(this);
    BorvDevInfo camera;
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        // The camera id changes place with the server: second argument when crvId is 0, third
        // otherwise. Without a source list the camera stays default-built.
        camera = crvId == 0 ? sources->GetCamInfo(0, cameraId, 0, 0) : sources->GetCamInfo(crvId, 0, cameraId, 0);
    }
    CapRefreshParams params;
    params.crvId = crvId;
    params.camId = cameraId;
    params.vendor = camera.vendor;
    params.model = camera.model;
    params.firmware = camera.firmware;
    params.ip = camera.host;
    params.port = camera.port;
    // For these cameras the id is appended to the model, so that two of them with the same model
    // name are asked about separately: model "X" with id 12 becomes "X12".
    if (IsGenericCamera(camera.vendor, camera.model) || IsOnvifCamera(camera.vendor)) {
        params.model += QString::number(cameraId);
    }
    m_dayNightSet->hide();
    // Drops the handler of an earlier call, whose late answer would otherwise show or hide the box
    // for the wrong camera or type. With an id of 0 or less no new request follows and the box
    // stays hidden.
    disconnect(m_capInfo, &CameraCapInfo::SigRefreshed, this, nullptr);
    if (cameraId > 0) {
        const QString vendor = camera.vendor;
        // Connected before Refresh, so an answer given during that call is not missed. The handler
        // removes itself first and thus serves one answer; it keeps its own copies of vendor and
        // type.
        connect(m_capInfo, &CameraCapInfo::SigRefreshed, this, [this, vendor, type](bool) {
            disconnect(m_capInfo, &CameraCapInfo::SigRefreshed, this, nullptr);
            const CamOptimizationCap *cap = m_capInfo->GetCamOptimizationCap();
            m_dayNightSet->setVisible(!IsUserDefinedCamera(vendor) && cap && !cap->exposureModeList.isEmpty() &&
                                      (type == IVA_TYPE_DEEP_MOTION || type == IVA_TYPE_INTRUSION));
        });
        m_capInfo->Refresh(params);
    }

    const QList<VA_EVT_LABEL_CATEG> categories = VAUtils::GetDefaultLabelCategByType(type, true);
    m_tagMsf->ClearModes();
    m_tagMsf->MenuAddModeAll(StrTable::axis_access_controller_all_categories);
    m_tagMsf->MenuAddModeNone(StrTable::vtry_common_common_none);
    m_tagMsf->MenuAddSeparator();
    // Counts the real tags only, not the "all" and "none" entries, so the box disappears when the
    // type has no tag to offer.
    int added = 0;
    for (const VA_EvtLabelInfo &label : VAUtils::GetDefaultEvtLabelInfoList()) {
        if (type == IVA_TYPE_NO_IDLE_ZONE && label.labelType == VA_LABEL_ANIMALS) {
            continue;
        }
        if (categories.contains(label.categ)) {
            m_tagMsf->MenuAddMode(label.labelType, StrTable::StringID(label.labelStrId));
            ++added;
        }
    }
    m_tagMsf->Setup();
    m_tagSet->setVisible(added > 0);
}

void VASettingPage::Import(const Json::Value &task)
{
    const VATaskFormRules::Settings settings = VATaskFormRules::ReadSettings(task);
    m_integrationChk->setChecked(settings.integration);
    // Selecting a mode can run SlotFilterModeChanged, which reverts the time fields. Their values
    // are therefore imported after it, or they would be lost.
    m_filterModeCmb->SelectByData(settings.filterMode, -1);
    m_leavePicker->ImportLocalTime(settings.leaveNight);
    m_enterPicker->ImportLocalTime(settings.enterNight);
    m_filterTimeCmb->SelectByData(settings.filterTime, -1);
    // Comes after the integration tick, so that deep motion detection overrides the record, and
    // before SetMode, because it clears and refills the tag menu.
    UpdateInfo(settings.cameraId, settings.analyzeType);
    m_tagMsf->SetMode(Bits2List(settings.tags));
    m_tagsImported = settings.tagsImported;
    m_importedTags = settings.tags;
    // Read back from the field rather than taken from Bits2List: Export compares it with the same
    // getter's result to tell whether the user touched the tags.
    m_importedModes = m_tagMsf->GetSelectedModes();
    CommitChange();
    // Runs after the commit, so the reverts inside it return to the values just imported. It is
    // called directly because selecting the mode already shown emits no signal.
    SlotFilterModeChanged();
}

Json::Value VASettingPage::Export() const
{
    using VASettingPageFile::ComboInt;
    VATaskFormRules::SettingsShown shown;
    shown.integration = m_integrationChk->isChecked();
    const QList<int> modes = m_tagMsf->GetSelectedModes();
    // With 37 imported and modes 1 and 4 shown, an untouched choice writes 37 again; adding 8
    // writes 1 + 4 + 8 = 13, and the bit 32 is gone.
    shown.tags = m_tagsImported && modes == m_importedModes ? m_importedTags : List2Bits(modes);
    shown.filterMode = ComboInt(m_filterModeCmb);
    shown.leaveNight = m_leavePicker->Export();
    shown.enterNight = m_enterPicker->Export();
    shown.filterTime = ComboInt(m_filterTimeCmb);
    return VATaskFormRules::WriteSettings(shown);
}
