#include "apps/camera/detection/EventDetectionMotion.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/detection/DetectValueParser.h"
#include "apps/camera/detection/EventDetectionPlayerWidget.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/detection/FixedRatioResizer.h"
#include "apps/camera/detection/EventDetectionTriggerWin.h"
#include "apps/camera/detection/mdarea/MDAreaEditWindow.h"
#include "apps/camera/detection/mdarea/MDAreaSelectMask.h"
#include "apps/camera/detection/mdarea/RectangleMDAreaWindow.h"
#include "apps/camera/detection/EventDetectionSave.h"
#include "core/BoundedImage.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebApiUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mixin/BorvListener.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/WindowLookups.h"

namespace EventDetectionMotionFile {

// At most this much of a snapshot body is decoded, and pictures no larger than this.
constexpr qint64 kMaxSnapshotBytes = 8 * 1024 * 1024;
constexpr int kMaxSnapshotSide = 8192;
constexpr int kColumnMargin = 16;
constexpr int kSpacing = 8;
// The editors' inset: the left column's labels and fields keep off its frame.
constexpr int kInset = 8;

int MotionSkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

QWidget *Row(QWidget *parent, const QString &label, QWidget *field, int labelWidth)
{
    QWidget *row = new QWidget(parent);
    QHBoxLayout *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!label.isNull()) {
        QLabel *text = new QLabel(label, row);
        text->setFixedWidth(labelWidth);
        text->setWordWrap(true);
        layout->addWidget(text);
    }
    field->setParent(row);
    layout->addWidget(field, 1);
    return row;
}

QString ModeLabel(int mode)
{
    switch (mode) {
    case 0:
        return StrTable::LoadStr(StrTable::camera_keep_original_camera_settings);
    case 1:
        return StrTable::LoadStr(StrTable::camera_image_move);
    case 16:
        return QStringLiteral("PIR");
    case 17:
        return StrTable::LoadStr(StrTable::camera_image_move) + QStringLiteral(" & ") + QStringLiteral("PIR");
    default:
        return QString::number(mode);
    }
}

}  // namespace EventDetectionMotionFile

const char *EventDetectionMotion::FieldMember(int field)
{
    static const char *const kMembers[FIELD_COUNT] = {"sensitivity", "threshold", "history", "objectSize",
                                                      "percentage"};
    return field >= 0 && field < FIELD_COUNT ? kMembers[field] : "";
}

std::array<bool, EventDetectionMotion::kRegionCells> EventDetectionMotion::RegionCells(const QString &region)
{
    std::array<bool, kRegionCells> cells{};
    MDRegionText::Read(region, cells.data());
    return cells;
}

EventDetectionMotion::EventDetectionMotion(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player)
    : QWidget(parent), m_tab(tab), m_player(player), m_record(Json::objectValue)
{
    InitUi();
}

EventDetectionMotion::~EventDetectionMotion()
{
    if (m_pendingSave > 0)
        AbortReq(m_pendingSave);
    if (m_snapshotReply)
        m_snapshotReply->abort();
}

void EventDetectionMotion::InitUi()
{
    using namespace EventDetectionMotionFile;
    const int columnWidth = MotionSkinInt(SKIN_CAMERA::EVENT_DETECTION_LEFT_AREA_W);
    // Labels take a little less than half of the column, fields the rest.
    const int labelWidth = qMax(MotionSkinInt(SKIN_CAMERA::EVENT_DETECTION_LEFT_COMP_W), columnWidth * 45 / 100);
    const int fieldHeight = MotionSkinInt(SKIN_CAMERA::EVENT_DETECTION_LEFT_COMP_H);

    BorvScrollArea *scroll = new BorvScrollArea(this);
    scroll->setFixedWidth(columnWidth);
    scroll->setWidgetResizable(true);
    m_left = new QWidget(scroll);
    QVBoxLayout *form = new QVBoxLayout(m_left);
    form->setContentsMargins(kInset, kInset, kInset, kInset);
    form->setSpacing(kSpacing);

    m_sourceCombo = new BorvComboBox();
    form->addWidget(Row(m_left, LoadStrColon(StrTable::event_detection_det_algorithm_source), m_sourceCombo,
                        labelWidth));
    QWidget *modeRow = new QWidget(m_left);
    QHBoxLayout *modeLayout = new QHBoxLayout(modeRow);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    m_keepCheck = new BorvCheckBox(StrTable::LoadStr(StrTable::camera_keep_original_camera_settings), modeRow);
    m_keepCheck->setChecked(true);
    m_keepCheck->CommitChange();
    m_modeCombo = new BorvComboBox(modeRow);
    m_infoIcon = new BorvInfoIcon(modeRow);
    m_infoIcon->setToolTip(StrTable::LoadStr(StrTable::camera_confirm_device_setting));
    modeLayout->addWidget(m_keepCheck, 1);
    modeLayout->addWidget(m_modeCombo, 1);
    modeLayout->addWidget(m_infoIcon, 0);
    form->addWidget(modeRow);

    static const StrTable::StringID kLabels[FIELD_COUNT] = {
        StrTable::camera_camera_summary_sensitivity, StrTable::camera_camera_event_threshold,
        StrTable::camera_camera_event_history, StrTable::camera_camera_event_objsize,
        StrTable::camera_camera_event_percentage};
    for (int f = 0; f < FIELD_COUNT; ++f) {
        m_fields[f] = new BorvLineEdit(nullptr, VTYPE_NUMBER, false, 0);
        m_fields[f]->SetKbdType(KBD_TYPE_DIGITS);
        m_fields[f]->setFixedHeight(fieldHeight);
        m_fieldRows[f] = Row(m_left, LoadStrColon(kLabels[f]), m_fields[f], labelWidth);
        form->addWidget(m_fieldRows[f]);
        connect(m_fields[f], &QLineEdit::editingFinished, this, &EventDetectionMotion::SlotCheckDirty);
    }
    m_shortCombo = new BorvComboBox();
    m_shortCombo->addItem(QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::vtry_common_common_disable)), 0);
    m_shortCombo->addItem(QStringLiteral("%1 %2").arg(1).arg(StrTable::LoadStr(StrTable::common_unit_second)), 1);
    for (int n = 2; n <= 10; ++n)
        m_shortCombo->addItem(QStringLiteral("%1 %2").arg(n).arg(StrTable::LoadStr(StrTable::common_time_seconds)), n);
    m_shortRow = Row(m_left, LoadStrColon(StrTable::event_detection_ignore_short_lived_motion), m_shortCombo,
                     labelWidth);
    form->addWidget(m_shortRow);
    m_pirCheck = new BorvCheckBox(StrTable::LoadStr(StrTable::camera_enhance_md_with_pir), m_left);
    form->addWidget(m_pirCheck);
    form->addStretch(1);
    scroll->setWidget(m_left);

    m_right = new QWidget(this);
    m_rightLayout = new QVBoxLayout(m_right);
    m_rightLayout->setContentsMargins(kColumnMargin, 0, kColumnMargin, 0);
    m_rightLayout->setSpacing(0);
    m_rightLayout->addSpacing(kSpacing);
    m_buttonBar = new QWidget(m_right);
    m_buttonBar->setFixedHeight(fieldHeight);
    QHBoxLayout *bar = new QHBoxLayout(m_buttonBar);
    bar->setContentsMargins(0, 0, 0, 0);
    m_editArea = new QPushButton(StrTable::LoadStr(StrTable::camera_edit_detection_area), m_buttonBar);
    m_editArea->setMaximumWidth(MotionSkinInt(SKIN_CAMERA::MD_EDIT_BTN_W));
    bar->addStretch(1);
    bar->addWidget(m_editArea);
    bar->addStretch(1);
    m_rightLayout->addWidget(m_buttonBar);
    m_rightLayout->addSpacing(kSpacing);
    m_rightLayout->addStretch(1);

    m_footnote = new BorvFootnoteLabel(this);
    m_footnote->hide();
    QGridLayout *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(scroll, 0, 0);
    grid->addWidget(m_right, 0, 1);
    grid->addWidget(m_footnote, 1, 0, 1, 2, Qt::AlignBottom | Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);

    m_overlay = new MDAreaSelectMask(this, MDAreaSelectMask::STYLE_PREVIEW);
    m_overlay->hide();

    if (m_player) {
        const QString ratio = GetSkinInstance()->GetString(SKIN_MODULE::CAMERA, SKIN_CAMERA::EVT_DET_PLAYER_RATIO);
        bool ok = false;
        const float value = ratio.toFloat(&ok);
        new FixedRatioResizer(m_right, m_player, ok && value > 0 ? value : 0.5625f,
                              QMargins(kColumnMargin, 0, kColumnMargin, fieldHeight + 2 * kSpacing));
        BorvListener *listener = new BorvListener(m_player);
        connect(listener, &BorvListener::SigResizeListened, this,
                [this](QWidget *, QResizeEvent *) { m_buttonBar->setFixedWidth(m_player->width()); });
        connect(m_player, &EventDetectionPlayerWidget::SigOsdPanelResized, this,
                &EventDetectionMotion::SlotUpdateVtryMdMask);
    }

    connect(m_sourceCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionMotion::SlotCheckDirty);
    connect(m_sourceCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionMotion::SlotComboBoxIndexChanged);
    connect(m_keepCheck, &QAbstractButton::toggled, this, &EventDetectionMotion::SlotModeChanged);
    connect(m_modeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionMotion::SlotModeChanged);
    connect(m_modeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionMotion::SlotCheckDirty);
    connect(m_shortCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionMotion::SlotCheckDirty);
    connect(m_keepCheck, &QAbstractButton::clicked, this, &EventDetectionMotion::SlotCheckDirty);
    connect(m_pirCheck, &QAbstractButton::clicked, this, &EventDetectionMotion::SlotCheckDirty);
    connect(m_footnote, &QLabel::linkActivated, this, &EventDetectionMotion::HandleLink);
    connect(m_editArea, &QAbstractButton::clicked, this, &EventDetectionMotion::SlotEditDetectionArea);
}

const Json::Value &EventDetectionMotion::Member(const char *name) const
{
    return VTRYJson::MemberOrNull(m_record, name);
}

int EventDetectionMotion::CurrentSource() const
{
    return m_sourceCombo->GetCurrentData(QVariant(DET_SRC_NONE)).toInt();
}

bool EventDetectionMotion::KeepsCameraSettings() const
{
    return m_useModeList ? m_modeCombo->GetCurrentData(QVariant(0)).toInt() == 0 : m_keepCheck->isChecked();
}

int EventDetectionMotion::CurrentMode() const
{
    if (m_useModeList)
        return m_modeCombo->GetCurrentData(QVariant(0)).toInt();
    return m_keepCheck->isChecked() ? 0 : 1;
}

bool EventDetectionMotion::CameraDetectionAvailable() const
{
    return m_tab && IsDetAvailable(VdoType2Str(m_mediaInfo.videoType), m_tab->GetMDCap());
}

bool EventDetectionMotion::PirAvailable() const
{
    return m_tab && IsDetAvailable(VdoType2Str(m_mediaInfo.videoType), m_tab->GetPDCap());
}

void EventDetectionMotion::SlotSetMediaInfo(const sMediaInfo &MediaInfo)
{
    m_mediaInfo = MediaInfo;
}

void EventDetectionMotion::TellPlayer()
{
    if (m_player)
        m_player->SetDetectParam(DET_MODE_MOTION, JsonIn(m_record, "source", int(DET_SRC_NONE)));
}

void EventDetectionMotion::RequestMDEnumDone(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    m_pendingSave = 0;
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "MD enum reply = [%s]", VTRYJson::WriteRedacted(data).c_str());
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Request MD Enum Failed");
        return;
    }
    const Json::Value &param = VTRYJson::MemberOrNull(data, "MDParam");
    m_record = param.isObject() ? param : Json::Value(Json::objectValue);
    m_region = QString::fromStdString(JsonIn(m_record, "region", ""));
    // Not a user's revert: the fields take the new record before it is their saved state.
    m_loaded = false;
    Revert();
    CommitChange();
    m_loaded = true;
    TellPlayer();
    SetVtryMdMaskedRegion(m_region);
    SlotUpdateVtryMdMask();
}

void EventDetectionMotion::SetDetectModeList(const Json::Value &modes, bool useModeList)
{
    m_useModeList = useModeList;
    const bool blocked = m_modeCombo->blockSignals(true);
    m_modeCombo->clear();
    if (modes.isArray()) {
        for (const Json::Value &mode : modes) {
            if (!mode.isInt())
                continue;
            m_modeCombo->addItem(EventDetectionMotionFile::ModeLabel(mode.asInt()), mode.asInt());
        }
    }
    m_modeCombo->SelectByData(JsonIn(m_record, "mode", 0), 0);
    m_modeCombo->CommitChange();
    m_modeCombo->blockSignals(blocked);
}

void EventDetectionMotion::Revert()
{
    const int mode = JsonIn(m_record, "mode", 0);
    const bool blockedKeep = m_keepCheck->blockSignals(true);
    m_keepCheck->setChecked(mode == 0);
    m_keepCheck->blockSignals(blockedKeep);
    const bool blockedMode = m_modeCombo->blockSignals(true);
    m_modeCombo->SelectByData(mode, 0);
    m_modeCombo->blockSignals(blockedMode);

    const bool blocked = m_sourceCombo->blockSignals(true);
    m_sourceCombo->clear();
    m_sourceCombo->addItem(StrTable::LoadStr(StrTable::camera_cam_param_disable), int(DET_SRC_NONE));
    const bool byCamera = CameraDetectionAvailable();
    if (byCamera)
        m_sourceCombo->addItem(StrTable::LoadStr(StrTable::camera_by_camera), int(DET_SRC_CAMERA));
    m_sourceCombo->addItem(StrTable::LoadStr(StrTable::camera_by_vantory), int(DET_SRC_SERVER));
    const Json::Value &pir = Member("enhanceMDWithPD");
    m_pirCheck->setChecked(pir.isObject() && JsonIn(pir, "value", false));
    int source = JsonIn(m_record, "source", 0);
    if (!byCamera && source == DET_SRC_CAMERA)
        source = DET_SRC_SERVER;
    m_sourceCombo->SelectByData(source, 0);
    m_sourceCombo->blockSignals(blocked);
    SlotComboBoxIndexChanged();
    SlotCheckDirty();
}

void EventDetectionMotion::SlotComboBoxIndexChanged()
{
    const int source = CurrentSource();
    const int camRoi = JsonIn(Member("camRoi"), "type", 0);
    m_editArea->setVisible(source == DET_SRC_SERVER || (source == DET_SRC_CAMERA && camRoi != 0));
    SlotUpdateVtryMdMask();
    m_left->setUpdatesEnabled(false);
    if (source == DET_SRC_CAMERA) {
        m_keepCheck->setVisible(!m_useModeList);
        m_modeCombo->setVisible(m_useModeList);
        m_infoIcon->setVisible(true);
        for (int f = 0; f < FIELD_COUNT; ++f)
            m_fieldRows[f]->setVisible(camRoi == 0 && JsonIn(Member(FieldMember(f)), "camCap", false));
        m_shortRow->setVisible(false);
    } else if (source == DET_SRC_SERVER) {
        m_keepCheck->setVisible(false);
        m_modeCombo->setVisible(false);
        m_infoIcon->setVisible(false);
        for (int f = 0; f < FIELD_COUNT; ++f)
            m_fieldRows[f]->setVisible(JsonIn(Member(FieldMember(f)), "ssCap", false));
        m_shortRow->setVisible(true);
    } else {
        m_keepCheck->setVisible(false);
        m_modeCombo->setVisible(false);
        m_infoIcon->setVisible(false);
        for (int f = 0; f < FIELD_COUNT; ++f)
            m_fieldRows[f]->setVisible(false);
        m_shortRow->setVisible(false);
    }
    const bool pir = source == DET_SRC_SERVER && PirAvailable();
    m_pirCheck->setEnabled(pir);
    m_pirCheck->setVisible(pir);
    m_left->setUpdatesEnabled(true);
    for (int f = 0; f < FIELD_COUNT; ++f) {
        const Json::Value &member = Member(FieldMember(f));
        m_fields[f]->SetIntRange(JsonIn(member, "minValue", 0), JsonIn(member, "maxValue", 0), true);
    }
    SlotModeChanged();
}

void EventDetectionMotion::CommitFields()
{
    for (BorvLineEdit *field : m_fields) {
        field->SetLegal(true);
        field->CommitChange();
    }
    m_shortCombo->CommitChange();
}

void EventDetectionMotion::SlotModeChanged()
{
    if (KeepsCameraSettings() && CurrentSource() == DET_SRC_CAMERA) {
        m_editArea->setEnabled(false);
        for (BorvLineEdit *field : m_fields) {
            field->setEnabled(false);
            field->setText(QStringLiteral("--"));
        }
        m_shortCombo->Revert();
        CommitFields();
        return;
    }
    m_editArea->setEnabled(!m_editArea->isHidden());
    for (int f = 0; f < FIELD_COUNT; ++f) {
        m_fields[f]->setEnabled(!m_fieldRows[f]->isHidden());
        m_fields[f]->setText(QString::number(JsonIn(Member(FieldMember(f)), "value", 0)));
    }
    const bool blocked = m_shortCombo->blockSignals(true);
    m_shortCombo->SelectByData(JsonIn(Member("shortLiveSecond"), "value", 0), 0);
    m_shortCombo->blockSignals(blocked);
    CommitFields();
}

void EventDetectionMotion::CommitChange()
{
    m_sourceCombo->CommitChange();
    m_keepCheck->CommitChange();
    m_modeCombo->CommitChange();
    m_shortCombo->CommitChange();
    m_pirCheck->CommitChange();
    for (BorvLineEdit *field : m_fields) {
        field->SetLegal(true);
        field->CommitChange();
    }
    m_record["source"] = CurrentSource();
    m_record["mode"] = CurrentMode();
    for (int f = 0; f < FIELD_COUNT; ++f) {
        if (!m_fields[f]->isEnabled())
            continue;
        Json::Value &member = m_record[FieldMember(f)];
        if (!member.isObject())
            member = Json::Value(Json::objectValue);
        member["value"] = DetectValueParser::ToInt(m_fields[f]->text().toStdString());
    }
    // The short-lived and PIR choices are kept too, so that a later revert shows what was saved.
    if (!m_shortRow->isHidden()) {
        Json::Value &shortLive = m_record["shortLiveSecond"];
        if (!shortLive.isObject())
            shortLive = Json::Value(Json::objectValue);
        shortLive["value"] = m_shortCombo->GetCurrentData(QVariant(0)).toInt();
    }
    if (m_pirCheck->isEnabled()) {
        Json::Value &pir = m_record["enhanceMDWithPD"];
        if (!pir.isObject())
            pir = Json::Value(Json::objectValue);
        pir["value"] = m_pirCheck->isChecked();
    }
}

bool EventDetectionMotion::IsDirty()
{
    if (!m_loaded)
        return false;
    if (m_sourceCombo->IsDirty())
        return true;
    if ((!m_keepCheck->isHidden() && m_keepCheck->IsDirty()) || (!m_pirCheck->isHidden() && m_pirCheck->IsDirty())
        || (!m_modeCombo->isHidden() && m_modeCombo->IsDirty())
        || (!m_shortRow->isHidden() && m_shortCombo->IsDirty()))
        return true;
    for (BorvLineEdit *field : m_fields) {
        if (field->isEnabled() && field->IsDirty())
            return true;
    }
    return false;
}

bool EventDetectionMotion::IsLegal()
{
    bool legal = true;
    for (BorvLineEdit *field : m_fields) {
        if (field->isEnabled() && field->Validate() != REASON_NONE)
            legal = false;
    }
    return legal;
}

void EventDetectionMotion::SlotCheckDirty()
{
    if (!m_loaded)
        return;
    EventDetectionSave::UpdateHint(this, [this] { return IsLegal(); }, &m_hintShown);
}

Json::Value EventDetectionMotion::SaveParams()
{
    Json::Value params(Json::objectValue);
    params["camId"] = m_mediaInfo.cameraId;
    params["mode"] = CurrentMode();
    params["source"] = CurrentSource();
    for (int f = 0; f < FIELD_COUNT; ++f) {
        if (m_fields[f]->isEnabled())
            params[FieldMember(f)] = m_fields[f]->text().toStdString();
    }
    if (!m_shortRow->isHidden())
        params["shortLiveSecond"] = m_shortCombo->GetCurrentData(QVariant(0)).toInt();
    if (m_pirCheck->isEnabled())
        params["enhanceMDWithPD"] = m_pirCheck->isChecked();
    return params;
}

void EventDetectionMotion::Save()
{
    if (!EventDetectionSave::Begin(this, IsLegal(), m_player))
        return;
    EventDetectionSave::Send(this, QStringLiteral("MDParamSave"), m_mediaInfo.serverId, SaveParams(), &m_pendingSave,
                             &EventDetectionMotion::SaveDone);
}

void EventDetectionMotion::SaveDone(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_pendingSave = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', response = '%s'", int(success),
             VTRYJson::WriteRedacted(data).c_str());
    if (success) {
        m_sourceCombo->SetLegal(true);
        if (AppSignaler *signaler = AppSignaler::GetInstance())
            signaler->NotifyEventDetectionChanged(m_mediaInfo.cameraId, m_mediaInfo.serverId);
        emit SigSetStatusWidget(1, StrTable::LoadStr(StrTable::vtry_common_setting_applied), 2, 5000);
        CommitChange();
    } else {
        emit SigSetStatusWidget(2, GetErrorMsg(data), 2, 5000);
    }
    TellPlayer();
    if (m_player)
        m_player->StartLevelBar();
}

void EventDetectionMotion::SetComponentVisible(bool visible)
{
    m_left->parentWidget()->parentWidget()->setVisible(visible);
    m_right->setVisible(visible);
}

void EventDetectionMotion::UpdateFootnote()
{
    QString text = m_tab ? m_tab->HintFootnote(QStringLiteral("DET_MD")) : QString();
    if (m_tab)
        m_tab->UpdateRelatedEvents();
    const int n = m_tab ? m_tab->GetRelatedEventList().size() : 0;
    if (n > 0) {
        QString tip = StrTable::LoadStr(StrTable::event_detection_motion_related_events_tip);
        tip.replace(QStringLiteral("{0}"), QStringLiteral("{0}") + QString::number(n) + QStringLiteral("{1}"));
        const QString link = GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR);
        text += FillHyperText(tip, QStringLiteral("#event_win"), link, QStringLiteral("{0}"), QStringLiteral("{1}"), 1);
    }
    m_footnote->SetFootnote(text);
    m_footnote->setVisible(!text.isEmpty());
}

void EventDetectionMotion::HandleLink(const QString &link)
{
    if (link != QLatin1String("#event_win") || !m_tab)
        return;
    EventDetectionTriggerWin *win = new EventDetectionTriggerWin(m_tab->GetRelatedEventList());
    connect(win, &EventDetectionTriggerWin::SigSwitchToTab, m_tab,
            [tab = m_tab](int page) { tab->SwitchToTab(EventDetectionTab::TAB(page)); });
    OpenModalWin(this, win);
}

void EventDetectionMotion::ObtainPlayer()
{
    if (!m_player)
        return;
    if (m_player->parentWidget() != m_right || m_rightLayout->indexOf(m_player) < 0)
        m_rightLayout->insertWidget(0, m_player, 1, Qt::AlignTop | Qt::AlignLeft);
    TellPlayer();
}

void EventDetectionMotion::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ObtainPlayer();
    if (m_loaded)
        UpdateFootnote();
}

QString EventDetectionMotion::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("event_detection_motion"));
}

// ---- Detection area ------------------------------------------------------------------------

void EventDetectionMotion::SlotEditDetectionArea()
{
    LoadSnapshot();
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const int camOnHost =
        sources ? sources->GetCamIdOnHost(m_mediaInfo.serverId, m_mediaInfo.cameraId) : m_mediaInfo.cameraId;
    if (CurrentSource() != DET_SRC_CAMERA) {
        MDAreaEditWindow *win = new MDAreaEditWindow(m_mediaInfo.serverId, m_mediaInfo.cameraId, m_region);
        connect(win, &MDAreaEditWindow::SigSave, this, &EventDetectionMotion::SlotSaveRegionChange);
        connect(this, &EventDetectionMotion::SigLoadSnapshotDone, win, &MDAreaEditWindow::SlotSetSnapshotImg);
        OpenModalWin(this, win);
    } else {
        RectangleMDAreaWindow *win = new RectangleMDAreaWindow(camOnHost, m_record);
        connect(this, &EventDetectionMotion::SigLoadSnapshotDone, win, &RectangleMDAreaWindow::SlotSetSnapshotImg);
        OpenModalWin(this, win);
    }
}

void EventDetectionMotion::LoadSnapshot()
{
    // The redirect form carries the inner call percent-encoded (WebApiUtils).
    const QUrl url = WebApiUtils::GetSnapshotUrl(BorvWebApi::GetSchemeAuthorityPath(0), m_mediaInfo.serverId,
                                                 m_mediaInfo.cameraId, QDateTime::currentSecsSinceEpoch());
    BorvNetworkMgr *manager = BorvNetworkMgr::GetThreadInstance();
    if (!manager)
        return;
    if (m_snapshotReply)
        m_snapshotReply->abort();
    QNetworkReply *reply = manager->get(BorvNetworkRequest(url.toString(QUrl::FullyEncoded), 0));
    m_snapshotReply = reply;
    connect(reply, &QNetworkReply::finished, this, &EventDetectionMotion::SlotLoadSnapshotBack);
    // A body past the limit is not kept: the request ends as failed.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > EventDetectionMotionFile::kMaxSnapshotBytes)
            reply->abort();
    });
}

void EventDetectionMotion::SlotLoadSnapshotBack()
{
    using namespace EventDetectionMotionFile;
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    if (reply == m_snapshotReply)
        m_snapshotReply = nullptr;
    QImage image;
    bool ok = false;
    if (reply->error() != QNetworkReply::NoError) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Snapshot request error: %s",
                 reply->errorString().toUtf8().constData());
    } else {
        const QByteArray body = reply->read(kMaxSnapshotBytes);
        ok = DecodeSnapshot(body, image);
    }
    emit SigLoadSnapshotDone(ok, image);
}

bool EventDetectionMotion::DecodeSnapshot(const QByteArray &body, QImage &image)
{
    using namespace EventDetectionMotionFile;
    image = QImage();
    if (body.isEmpty() || body.size() > kMaxSnapshotBytes)
        return false;
    const qint64 maxPixels = qint64(kMaxSnapshotSide) * kMaxSnapshotSide;
    QSize size;
    if (BoundedImage::Check(body, maxPixels, nullptr, &size) != BoundedImage::Decoded ||
        size.width() > kMaxSnapshotSide || size.height() > kMaxSnapshotSide)
        return false;
    // A picture whose data break off may leave a part decoded: the failure gives no image.
    if (BoundedImage::Decode(body, maxPixels, image) != BoundedImage::Decoded) {
        image = QImage();
        return false;
    }
    return true;
}

void EventDetectionMotion::SlotSaveRegionChange(QString strRegion)
{
    m_region = strRegion;
    SetVtryMdMaskedRegion(m_region);
    SlotUpdateVtryMdMask();
}

bool EventDetectionMotion::IsShowVtryMdMask() const
{
    return m_player && m_player->IsPlaySuccess() && CurrentSource() == DET_SRC_SERVER;
}

void EventDetectionMotion::SlotUpdateVtryMdMask()
{
    // The shared player may be lent to another sub-page: the overlay follows it only here.
    if (!IsShowVtryMdMask() || !isAncestorOf(m_player)) {
        m_overlay->hide();
        return;
    }
    QPoint pos;
    QSize size;
    m_player->GetOsdPanelPosSize(pos, size);
    pos = m_player->mapTo(this, pos);
    m_overlay->SetImgSize(size);
    m_overlay->setFixedSize(size);
    m_overlay->move(pos);
    m_overlay->show();
    m_overlay->raise();
}

void EventDetectionMotion::SetVtryMdMaskedRegion(const QString &region)
{
    const std::array<bool, kRegionCells> cells = RegionCells(region);
    m_overlay->SetSelectSegment(cells.data());
}
