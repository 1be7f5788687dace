#include "apps/camera/editor/device/VideoEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/camera/editor/CamEditFieldStyle.h"
#include "apps/camera/editor/device/StmProfileEdit.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace {

const char *const kTextKeys[] = {"videoType",   "audioType",    "fov",
                                 "recStreamNo", "liveStreamNo", "mobileStreamNo"};
const char *const kStreamKeys[] = {"stmReso", "stmFps", "stmBitCtrl", "stmVbr", "stmCbrList", "stmCbrRange"};

QString Tip(StrTable::StringID id)
{
    return QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(id));
}

}  // namespace

VideoEdit::VideoEdit(QWidget *parent) : BorvScrollArea(parent, true)
{
    setWidgetResizable(true);
    m_content = new QWidget(viewport());
    m_content->setMinimumWidth(300);
    m_content->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    m_layout = new QVBoxLayout(m_content);
    CamEditFieldStyle::InitPageLayout(m_layout);
    setWidget(m_content);
}

void VideoEdit::InitUI()
{
    if (m_uiInited) {
        return;
    }
    InitGeneral();
    InitAllocation();
    m_layout->addWidget(m_generalSet);
    m_layout->addWidget(m_allocSet);
    for (int i = 0; i < kStreamCount; ++i) {
        m_profiles.append(nullptr);
    }
    m_layout->addStretch(1);
    OnFieldSetSizeChanged();
    m_uiInited = true;
    emit SigUIInited();
}

void VideoEdit::InitGeneral()
{
    m_generalSet = new BorvFieldSet(m_content);
    QGridLayout *grid = CamEditFieldStyle::NewFieldGrid(m_generalSet);
    QWidget *body = grid->parentWidget();
    const int width = GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::DEVICEEDIT_GRID_EDIT_WIDTH);
    const StrTable::StringID labels[] = {StrTable::camera_camera_attr_video_type,
                                         StrTable::camera_camera_audio_format,
                                         StrTable::camera_field_of_view};
    Row *rows[] = {&m_videoFormat, &m_audioFormat, &m_fov};
    // A user-defined stream's audio is "(Same with camera setting)": the column is wide enough to
    // show it whole (as the stream boxes below are).
    const QString sameAsCamera = StrTable::LoadStr(StrTable::camera_camera_field_disable_msg);
    for (int i = 0; i < 3; ++i) {
        rows[i]->label = new QLabel(CamEditFieldStyle::Label(labels[i]), body);
        rows[i]->box = new BorvComboBox(body);
        rows[i]->box->KeepFaceTextWhole(sameAsCamera, width, true);
        grid->addWidget(rows[i]->label, i, 0);
        grid->addWidget(rows[i]->box, i, 1);
    }
    CamEditFieldStyle::InitFieldSet(m_generalSet, body);
    m_generalSet->SetTitle(StrTable::LoadStr(StrTable::vtry_common_general));
    connect(m_generalSet, &BorvPanel::SigSizeChanged, this, &VideoEdit::OnFieldSetSizeChanged);
}

void VideoEdit::InitAllocation()
{
    m_allocSet = new BorvFieldSet(m_content);
    QGridLayout *grid = CamEditFieldStyle::NewFieldGrid(m_allocSet);
    QWidget *body = grid->parentWidget();
    const StrTable::StringID labels[] = {StrTable::camera_profile_high_quality,
                                         StrTable::camera_profile_balanced,
                                         StrTable::camera_profile_low_bandwidth};
    Row *rows[] = {&m_highQuality, &m_balanced, &m_lowBandwidth};
    for (int i = 0; i < 3; ++i) {
        auto *label = new BorvWrapLabel(CamEditFieldStyle::Label(labels[i]), body);
        label->setFixedWidth(CamEditFieldStyle::LabelWidth());
        rows[i]->label = label;
        rows[i]->box = new BorvComboBox(body);
        grid->addWidget(label, i, 0, Qt::AlignTop);
        grid->addWidget(rows[i]->box, i, 1, Qt::AlignTop);
        connect(rows[i]->box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &VideoEdit::SlotStmAllocChanged);
    }
    m_balancedInfo = new BorvInfoIcon(body);
    m_lowBandwidthInfo = new BorvInfoIcon(body);
    for (BorvInfoIcon *icon : {m_balancedInfo, m_lowBandwidthInfo}) {
        icon->setToolTip(Tip(StrTable::camera_stream_profile_cmb_hint));
    }
    grid->addWidget(m_balancedInfo, 1, 2, Qt::AlignTop);
    grid->addWidget(m_lowBandwidthInfo, 2, 2, Qt::AlignTop);
    CamEditFieldStyle::InitFieldSet(m_allocSet, body);
    m_allocSet->SetTitle(StrTable::LoadStr(StrTable::camera_stream_allocation));
    m_allocSet->EnableHintIcon(true);
    m_allocSet->SetHintIconTooltip(Tip(StrTable::camera_stream_profile_info));
    connect(m_allocSet, &BorvPanel::SigSizeChanged, this, &VideoEdit::OnFieldSetSizeChanged);
}

// ---- Streams -------------------------------------------------------------------------------

bool VideoEdit::ChkValidStmNo(int stmNo) const
{
    if (stmNo < 1 || stmNo > kStreamCount) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Stream no '%d' is out of valid range", stmNo);
        return false;
    }
    return true;
}

bool VideoEdit::ChkValidStmNo(QList<QVariant> options) const
{
    if (options.isEmpty()) {
        return false;
    }
    bool ok = false;
    const int stmNo = options.first().toInt(&ok);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Stream no in argument %d is not int", 0);
        return false;
    }
    return ChkValidStmNo(stmNo);
}

StmProfileEdit *VideoEdit::Profile(int index, bool make)
{
    if (m_profiles.size() != kStreamCount || index < 0 || index >= kStreamCount) {
        return nullptr;
    }
    if (m_profiles.at(index) || !make) {
        return m_profiles.at(index);
    }
    auto *panel = new StmProfileEdit(m_content);
    const int stmNo = index + 1;
    panel->SetStmNo(stmNo);
    panel->SetTitle(StrTable::LoadStr(StrTable::camera_stream_no)
                        .replace(QStringLiteral("{0}"), QString::number(stmNo)));
    panel->hide();
    if (m_fieldSetWidth >= 0) {
        panel->SetFieldSetWidth(m_fieldSetWidth);
    }
    // In stream order, after the general and allocation sets.
    int position = 2;
    for (int i = 0; i < index; ++i) {
        position += m_profiles.at(i) ? 1 : 0;
    }
    m_layout->insertWidget(position, panel);
    m_profiles[index] = panel;
    connect(panel, &StmProfileEdit::SigProfileChanged, this, &VideoEdit::OnStmProfileChanged);
    connect(panel, &BorvPanel::SigSizeChanged, this, &VideoEdit::OnFieldSetSizeChanged);
    return panel;
}

StmProfileEdit *VideoEdit::GetStmProfile(int stmNo)
{
    if (m_profiles.size() != kStreamCount) {
        return nullptr;
    }
    if (!ChkValidStmNo(stmNo)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Invalid steram number '%d', get stream profile abort",
                 stmNo);
        return Profile(0);
    }
    return Profile(stmNo - 1);
}

StmProfileEdit *VideoEdit::GetStmProfile(QList<QVariant> options)
{
    if (m_profiles.size() != kStreamCount) {
        return nullptr;
    }
    if (!ChkValidStmNo(options)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                 "Invalid stream number in option, get stream profile abort");
        return Profile(0);
    }
    return Profile(options.first().toInt() - 1);
}

// ---- Editor indices ------------------------------------------------------------------------

VideoEdit::Row *VideoEdit::RowOf(CAMERA_EDITOR_IDX index)
{
    switch (index) {
        case EDITOR_IDX_VIDEO_FORMAT:
            return &m_videoFormat;
        case EDITOR_IDX_AUDIO_FORMAT:
            return &m_audioFormat;
        case EDITOR_IDX_FOV:
            return &m_fov;
        case EDITOR_IDX_STREAM_HIGH_QUALITY:
            return &m_highQuality;
        case EDITOR_IDX_STREAM_BALANCED:
            return &m_balanced;
        case EDITOR_IDX_STREAM_LOW_BANDWIDTH:
            return &m_lowBandwidth;
        default:
            return nullptr;
    }
}

QWidget *VideoEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> options)
{
    if (!m_uiInited) {
        return nullptr;
    }
    if (Row *row = RowOf(index)) {
        return row->box;
    }
    switch (index) {
        case EDITOR_IDX_VIDEO_GENERAL:
            return m_generalSet;
        case EDITOR_IDX_STREAM_ALLOCATION:
            return m_allocSet;
        case EDITOR_IDX_STREAM_PROFILE:
            return GetStmProfile(options);
        default:
            break;
    }
    if (index >= EDITOR_IDX_STREAM_RESOLUTION && index <= EDITOR_IDX_STREAM_AVG_BITRATE) {
        return GetStmProfile(options)->GetEditor(index);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled editor index %d", static_cast<int>(index));
    return nullptr;
}

void VideoEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> options)
{
    if (!m_uiInited) {
        return;
    }
    if (Row *row = RowOf(index)) {
        row->label->setVisible(visible);
        row->box->setVisible(visible);
        const bool general =
            index == EDITOR_IDX_VIDEO_FORMAT || index == EDITOR_IDX_AUDIO_FORMAT || index == EDITOR_IDX_FOV;
        (general ? m_generalSet : m_allocSet)->adjustSize();
        return;
    }
    switch (index) {
        case EDITOR_IDX_VIDEO_GENERAL:
            m_generalSet->setVisible(visible);
            return;
        case EDITOR_IDX_STREAM_ALLOCATION:
            m_allocSet->setVisible(visible);
            return;
        case EDITOR_IDX_STREAM_PROFILE:
            // A panel not made yet is hidden already.
            if (!visible && ChkValidStmNo(options) && !Profile(options.first().toInt() - 1, false)) {
                return;
            }
            GetStmProfile(options)->setVisible(visible);
            OnFieldSetSizeChanged();
            return;
        default:
            break;
    }
    if (index >= EDITOR_IDX_STREAM_RESOLUTION && index <= EDITOR_IDX_STREAM_AVG_BITRATE) {
        GetStmProfile(options)->SetRowVisible(index, visible);
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled editor index %d", static_cast<int>(index));
}

// ---- State -----------------------------------------------------------------------------------

QString VideoEdit::StreamNumberText(const BorvComboBox *box)
{
    if (box->currentIndex() < 0) {
        return QString();
    }
    bool ok = false;
    const int number = box->currentData(Qt::UserRole).toInt(&ok);
    return ok && number >= 1 && number <= kStreamCount ? QString::number(number) : QString();
}

void VideoEdit::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited) {
        return;
    }
    state.insert(QStringLiteral("videoType"), m_videoFormat.box->currentText());
    state.insert(QStringLiteral("audioType"), m_audioFormat.box->currentText());
    // The format's code, kept as item data by the audio commands.
    const QVariant audioCode = m_audioFormat.box->currentData(Qt::UserRole);
    if (audioCode.type() == QVariant::Int)
        state.insert(QStringLiteral("audioTypeCode"), audioCode);
    else
        state.remove(QStringLiteral("audioTypeCode"));
    state.insert(QStringLiteral("fov"), m_fov.box->currentText());
    state.insert(QStringLiteral("recStreamNo"), StreamNumberText(m_highQuality.box));
    state.insert(QStringLiteral("liveStreamNo"), StreamNumberText(m_balanced.box));
    state.insert(QStringLiteral("mobileStreamNo"), StreamNumberText(m_lowBandwidth.box));
    QVariantList profiles;
    for (StmProfileEdit *panel : qAsConst(m_profiles)) {
        profiles.append(QVariant(QVariantHash(panel ? panel->GetState() : StmProfileEdit::EmptyState())));
    }
    state.insert(QStringLiteral("stmProfileList"), profiles);
}

void VideoEdit::SaveCurrentState()
{
    SaveState(m_currentState);
}

void VideoEdit::SaveOriginalState()
{
    if (!m_uiInited) {
        return;
    }
    SaveState(m_originalState);
    const bool dirty = IsDirty();
    if (dirty) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Is dirty is true right after data initialized");
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Dirty value after data init: '%d'", dirty ? 1 : 0);
}

QHash<QString, QVariant> VideoEdit::ExportState()
{
    InitUI();
    SaveCurrentState();
    return m_currentState;
}

bool VideoEdit::IsDirty()
{
    if (!m_uiInited) {
        return false;
    }
    SaveCurrentState();
    bool dirty = false;
    for (const char *name : kTextKeys) {
        const QString key = QString::fromLatin1(name);
        const QString ori = m_originalState.value(key).toString();
        const QString cur = m_currentState.value(key).toString();
        if (ori != cur) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "State '%s' is different, (ori, cur) = ('%s', '%s')",
                     name, qUtf8Printable(ori), qUtf8Printable(cur));
            dirty = true;
        }
    }
    const QVariantList oriList = m_originalState.value(QStringLiteral("stmProfileList")).toList();
    const QVariantList curList = m_currentState.value(QStringLiteral("stmProfileList")).toList();
    for (int i = 0; i < kStreamCount; ++i) {
        if (i >= oriList.size() || i >= curList.size()) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Comparing stream profile with invalid index '%d'",
                     i);
            continue;
        }
        const QVariantHash ori = oriList.at(i).toHash();
        const QVariantHash cur = curList.at(i).toHash();
        QList<QString> keys;
        for (const char *name : kStreamKeys) {
            keys << QString::fromLatin1(name);
        }
        const StmProfileEdit *panel = m_profiles.at(i);
        if (panel && !panel->IsRowHidden(EDITOR_IDX_STREAM_MAX_BITRATE)) {
            keys << QStringLiteral("stmMaxBitrate");
        }
        if (panel && !panel->IsRowHidden(EDITOR_IDX_STREAM_AVG_BITRATE)) {
            keys << QStringLiteral("stmAvgBitrate");
        }
        for (const QString &key : qAsConst(keys)) {
            const QString o = ori.value(key).toString();
            const QString c = cur.value(key).toString();
            if (o != c) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3,
                         "Stream profile index '%d' state '%s' is different, (ori, cur) = ('%s', '%s')", i,
                         qUtf8Printable(key), qUtf8Printable(o), qUtf8Printable(c));
                dirty = true;
            }
        }
    }
    return dirty;
}

void VideoEdit::Revert(CAMERA_EDITOR_IDX index, QList<QVariant> options)
{
    QString key;
    switch (index) {
        case EDITOR_IDX_STREAM_RESOLUTION:
            key = QStringLiteral("stmReso");
            break;
        case EDITOR_IDX_STREAM_FPS:
            key = QStringLiteral("stmFps");
            break;
        case EDITOR_IDX_STREAM_BITRATE_CONTROL:
            key = QStringLiteral("stmBitCtrl");
            break;
        case EDITOR_IDX_STREAM_QUALITY:
            key = QStringLiteral("stmVbr");
            break;
        case EDITOR_IDX_STREAM_BITRATE_RANGE:
            key = QStringLiteral("stmCbrRange");
            break;
        default:
            return;
    }
    if (!m_uiInited || !ChkValidStmNo(options)) {
        return;
    }
    const int stmNo = options.first().toInt();
    const QVariantList list = m_currentState.value(QStringLiteral("stmProfileList")).toList();
    if (stmNo > list.size()) {
        return;
    }
    const QVariant value = list.at(stmNo - 1).toHash().value(key);
    QWidget *field = Profile(stmNo - 1)->GetEditor(index);
    BorvSignalBlocker blocker(field);
    if (auto *edit = qobject_cast<BorvLineEdit *>(field)) {
        edit->setText(value.toString());
    } else if (auto *box = qobject_cast<BorvComboBox *>(field)) {
        // The quality's state holds the first character of its data; the others the data itself.
        int found = -1;
        for (int i = 0; i < box->count() && found < 0; ++i) {
            const QString data = box->itemData(i, Qt::UserRole).toString();
            const QString compared = index == EDITOR_IDX_STREAM_QUALITY ? data.left(1) : data;
            if (compared == value.toString()) {
                found = i;
            }
        }
        box->setCurrentIndex(found);
    }
}

// ---- Validation and layout -----------------------------------------------------------------

void VideoEdit::UpdateValidate()
{
    if (!m_uiInited) {
        return;
    }
    setUpdatesEnabled(false);
    for (StmProfileEdit *panel : qAsConst(m_profiles)) {
        if (panel && !panel->isHidden()) {
            panel->UpdateValidate();
        }
    }
    setFocus(Qt::OtherFocusReason);
    setUpdatesEnabled(true);
}

bool VideoEdit::IsLegal()
{
    if (!m_uiInited) {
        return false;
    }
    UpdateValidate();
    for (StmProfileEdit *panel : qAsConst(m_profiles)) {
        if (panel && !panel->isHidden() && !panel->IsLegal()) {
            return false;
        }
    }
    return true;
}

bool VideoEdit::IsLocked()
{
    InitUI();
    if (!m_uiInited) {
        return true;
    }
    return !IsLegal();
}

void VideoEdit::Reset()
{
    if (!m_uiInited) {
        return;
    }
    m_generalSet->SetCollapse(false, true);
    m_allocSet->SetCollapse(false, true);
    for (StmProfileEdit *panel : qAsConst(m_profiles)) {
        if (!panel) {
            continue;
        }
        panel->SetCollapse(false, true);
        panel->GetCbrRangeEdit()->SetStatus(true, QString(), false);
    }
}

void VideoEdit::SetFieldSetWidth(const int &width)
{
    if (!m_uiInited) {
        return;
    }
    for (BorvFieldSet *set : {m_generalSet, m_allocSet}) {
        if (QWidget *body = set->GetContentWidget()) {
            body->setFixedWidth(width);
        }
        set->adjustSize();
    }
    m_fieldSetWidth = width;
    for (StmProfileEdit *panel : qAsConst(m_profiles)) {
        if (panel) {
            panel->SetFieldSetWidth(width);
        }
    }
}

QString VideoEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("camera_settings_video"));
}

void VideoEdit::SlotStmAllocChanged()
{
    auto *box = qobject_cast<BorvComboBox *>(sender());
    if (!box) {
        return;
    }
    emit SigStmAllocChanged(StreamNumberText(box));
}

void VideoEdit::OnStmProfileChanged(int Action, int StmNo)
{
    emit SigStmProfileChanged(Action, StmNo);
}

void VideoEdit::OnFieldSetSizeChanged()
{
    m_content->updateGeometry();
}

void VideoEdit::showEvent(QShowEvent *event)
{
    BorvScrollArea::showEvent(event);
    CamEditFieldStyle::BuildOnFirstShow(this);
}
