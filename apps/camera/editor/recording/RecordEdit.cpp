#include "apps/camera/editor/recording/RecordEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

#include "apps/camera/cgi/SpaceEstimater.h"
#include "apps/camera/editor/CamEditFieldStyle.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DevAdvEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/ShareFolderInfo.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace RecordEditFile {

int Geo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

constexpr int kKeepDaysMax = 1825;
// The time labels' width: the longest ("Post-recording time after an event (sec.):") in two lines.
constexpr int kTimeLabelWidth = 220;
constexpr int kKeepSizeLength = 5;

}  // namespace RecordEditFile

RecordEdit::RecordEdit(FullCameraEdit *edit) : RecordEdit(edit, edit)
{
}

RecordEdit::RecordEdit(AbstractCameraEdit *edit, QWidget *parent)
    : BorvScrollArea(parent, true), m_edit(edit), m_window(dynamic_cast<FullCameraEdit *>(edit))
{
    setWidgetResizable(true);
}

RecordEdit::~RecordEdit() = default;

bool RecordEdit::IsAddMode() const
{
    return m_window && m_window->GetMode() != FullCameraEdit::MODE_EDIT;
}

// ---- Building --------------------------------------------------------------------------------

void RecordEdit::InitUI()
{
    if (m_uiInited) {
        return;
    }
    // Set with the fields it styles: a sheet on the unbuilt page is parsed and re-applied each
    // time the page is re-parented or polished, for nothing.
    setStyleSheet(QStringLiteral("QLabel#SpaceEstimateLabel{color: %1;}")
                      .arg(GetSkinInstance()->GetString(SKIN_MODULE::CAMERA,
                                                        SKIN_CAMERA::RECORDEDIT_SPACE_ESTIMATE_LABEL_COLOR)));
    m_content = new QWidget(viewport());
    InitRecordingFields();
    InitArchiveFields();

    if (m_window) {
        connect(m_window, &FullCameraEdit::SigModelChanged, this, &RecordEdit::SlotUpdateSpaceEstimateEnable);
        connect(this, &RecordEdit::SigEnsureVideoEditInited, m_window,
                [window = m_window]() { window->GetVideoEdit()->InitUI(); });
        connect(this, &RecordEdit::SigEnsureDevAdvEditInited, m_window,
                [window = m_window]() { window->GetDevAdvEdit()->InitUI(); });
    }
    connect(m_keepDaysBox, &QAbstractButton::toggled, this, &RecordEdit::SlotEnableRotateByDay);
    connect(m_keepSizeBox, &QAbstractButton::toggled, this, &RecordEdit::SlotEnableRotateBySpace);
    connect(m_keepSize, &QLineEdit::editingFinished, this, &RecordEdit::SlotValidateRotateBySpace);
    connect(m_estimateBtn, &QAbstractButton::clicked, this, &RecordEdit::SlotBtnSpaceEstimateClicked);
    connect(m_share, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RecordEdit::SlotCmbShareFolderChanged);
    connect(m_share, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &RecordEdit::SigFolderChanged);
    connect(m_folder, &QLineEdit::textChanged, this, &RecordEdit::SlotUpdateToolTip);
    connect(m_prefix, &QLineEdit::textChanged, this, &RecordEdit::SlotUpdateToolTip);
    RetranslateUi();

    auto *layout = new QVBoxLayout(m_content);
    CamEditFieldStyle::InitPageLayout(layout);
    layout->addWidget(m_recordingSet);
    layout->addWidget(m_archiveSet);
    layout->addStretch(1);
    setWidget(m_content);
    m_uiInited = true;
    emit SigUIInited();
}

void RecordEdit::InitFieldSet(BorvFieldSet *set, QWidget *content)
{
    CamEditFieldStyle::InitFieldSet(set, content);
    connect(set, &BorvPanel::SigSizeChanged, this, &RecordEdit::OnFieldSetSizeChanged);
}

void RecordEdit::InitFieldStyle(QGridLayout *grid, QWidget *content)
{
    CamEditFieldStyle::InitFieldGrid(grid, content);
    grid->setColumnMinimumWidth(0, RecordEditFile::Geo(SKIN_CAMERA::RECORDEDIT_LEFT_PADDING_WIDTH) +
                                       RecordEditFile::Geo(SKIN_CAMERA::RECORDEDIT_LABEL_WIDTH));
}

void RecordEdit::InitRecordingFields()
{
    using RecordEditFile::Geo;
    m_recordingSet = new BorvFieldSet(m_content);
    m_recordingContent = new QWidget(m_recordingSet->GetBodyWidget());
    auto *grid = new QGridLayout(m_recordingContent);
    InitFieldStyle(grid, m_recordingContent);
    const int shortWidth = Geo(SKIN_CAMERA::RECORDEDIT_SHORT_EDIT_WIDTH);

    m_preRecordLabel = new QLabel(m_recordingContent);
    m_preRecordLabel->setWordWrap(true);
    const int labelWidth = qMax(RecordEditFile::kTimeLabelWidth, Geo(SKIN_CAMERA::RECORDEDIT_LEFT_PADDING_WIDTH) +
                                                                      Geo(SKIN_CAMERA::RECORDEDIT_LABEL_WIDTH));
    m_preRecordLabel->setFixedWidth(labelWidth);
    m_preRecord = new BorvLineEdit(m_recordingContent, VTYPE_NUMBER, false);
    m_preRecordInfo = new BorvInfoIcon(m_recordingContent);
    auto *preRow = new QWidget(m_recordingContent);
    auto *preLayout = new QHBoxLayout(preRow);
    preLayout->setContentsMargins(0, 0, 0, 0);
    preLayout->setSpacing(4);
    preLayout->addWidget(m_preRecord);
    preLayout->addWidget(m_preRecordInfo);
    preLayout->addStretch(1);
    m_postRecordLabel = new QLabel(m_recordingContent);
    m_postRecordLabel->setWordWrap(true);
    m_postRecordLabel->setFixedWidth(labelWidth);
    m_postRecord = new BorvLineEdit(m_recordingContent, VTYPE_NUMBER, false);
    m_keepDaysBox = new BorvCheckBox(m_recordingContent);
    m_keepDays = new BorvLineEdit(m_recordingContent, VTYPE_NUMBER, false);
    m_keepDays->SetIntRange(1, RecordEditFile::kKeepDaysMax);
    m_keepSizeBox = new BorvCheckBox(m_recordingContent);
    m_keepSize = new BorvLineEdit(m_recordingContent, VTYPE_NUMBER, false, RecordEditFile::kKeepSizeLength);
    for (BorvLineEdit *field : {m_preRecord, m_postRecord, m_keepDays, m_keepSize}) {
        field->setFixedWidth(shortWidth);
    }
    m_keepDays->SetKbdType(KBD_TYPE_DIGITS);
    m_keepSize->SetKbdType(KBD_TYPE_DIGITS);
    m_keepDays->setEnabled(false);
    m_keepSize->setEnabled(false);

    m_estimateRow = new QWidget(m_recordingContent);
    auto *estimateLayout = new QHBoxLayout(m_estimateRow);
    estimateLayout->setContentsMargins(GetSkinInstance()->GetMargins(
        SKIN_MODULE::CAMERA, SKIN_CAMERA::RECORDEDIT_SPACE_EVALUATE_CONTENT_MARGINS));
    estimateLayout->setSpacing(Geo(SKIN_CAMERA::RECORDEDIT_SPACE_EVALUATE_SPACING));
    m_estimateBtn = new BorvButton(m_estimateRow);
    m_syncing = new BorvSyncingWidget(m_estimateRow, nullptr);
    m_estimateLabel = new QLabel(m_estimateRow);
    m_estimateLabel->setObjectName(QStringLiteral("SpaceEstimateLabel"));
    m_estimateLabel->hide();
    estimateLayout->addWidget(m_estimateBtn);
    estimateLayout->addWidget(m_syncing);
    estimateLayout->addWidget(m_estimateLabel);
    estimateLayout->addStretch(1);

    grid->addWidget(m_preRecordLabel, 0, 0);
    grid->addWidget(preRow, 0, 1, 1, 2);
    grid->addWidget(m_postRecordLabel, 1, 0);
    grid->addWidget(m_postRecord, 1, 1);
    grid->addWidget(m_keepDaysBox, 2, 0);
    grid->addWidget(m_keepDays, 2, 1);
    grid->addWidget(m_keepSizeBox, 3, 0);
    grid->addWidget(m_keepSize, 3, 1);
    grid->addWidget(m_estimateRow, 4, 0, 1, -1);
    InitFieldSet(m_recordingSet, m_recordingContent);
}

void RecordEdit::InitArchiveFields()
{
    using RecordEditFile::Geo;
    m_archiveSet = new BorvFieldSet(m_content);
    m_archiveContent = new QWidget(m_archiveSet->GetBodyWidget());
    auto *grid = new QGridLayout(m_archiveContent);
    InitFieldStyle(grid, m_archiveContent);
    const int longWidth = Geo(SKIN_CAMERA::RECORDEDIT_LONG_EDIT_WIDTH);

    m_folderBox = new BorvCheckBox(m_archiveContent);
    m_folder = new BorvLineEdit(m_archiveContent, VTYPE_NAME, false);
    m_prefixBox = new BorvCheckBox(m_archiveContent);
    m_prefix = new BorvLineEdit(m_archiveContent, VTYPE_NAME, false);
    m_folder->SetKbdType(KBD_TYPE_NAME);
    m_prefix->SetKbdType(KBD_TYPE_NAME);
    m_storageLabel = new QLabel(m_archiveContent);
    m_share = new BorvComboBox(m_archiveContent);
    m_share->setPlaceholderText(QString());
    for (QWidget *field : std::initializer_list<QWidget *>{m_share, m_folder, m_prefix}) {
        field->setFixedWidth(longWidth);
    }
    m_location = new BorvElideLabel(m_archiveContent);
    m_location->setTextFormat(Qt::RichText);
    // A long path must not widen the page: it wraps within what the label gets.
    m_location->setWordWrap(true);
    m_location->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    grid->addWidget(m_folderBox, 0, 0);
    grid->addWidget(m_folder, 0, 1);
    grid->addWidget(m_prefixBox, 1, 0);
    grid->addWidget(m_prefix, 1, 1);
    grid->addWidget(m_storageLabel, 2, 0);
    grid->addWidget(m_share, 2, 1);
    grid->addWidget(m_location, 3, 0, 1, -1);
    InitFieldSet(m_archiveSet, m_archiveContent);
}

void RecordEdit::RetranslateUi()
{
    if (!m_recordingSet) {
        return;
    }
    m_recordingSet->SetTitle(StrTable::LoadStr(StrTable::camera_event_recording));
    m_archiveSet->SetTitle(StrTable::LoadStr(StrTable::camera_camera_recording));
    m_preRecordLabel->setText(CamEditFieldStyle::Label(StrTable::recording_prerecording_time_before_event));
    m_postRecordLabel->setText(CamEditFieldStyle::Label(StrTable::recording_postrecording_time_after_event));
    m_keepDaysBox->setText(QStringLiteral("%1 (%2)").arg(StrTable::LoadStr(StrTable::camera_camera_rotate_by_date),
                                                         StrTable::LoadStr(StrTable::camera_camera_rotate_days)));
    m_keepSizeBox->setText(QStringLiteral("%1 (%2)").arg(StrTable::LoadStr(StrTable::camera_camera_rotate_by_space),
                                                         StrTable::LoadStr(StrTable::vtry_common_size_gb)));
    m_preRecordInfo->setToolTip(
        QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_camera_prerecording_time_tip)));
    m_estimateBtn->setText(StrTable::LoadStr(StrTable::camera_volume_evaluate));
    m_storageLabel->setText(CamEditFieldStyle::Label(StrTable::camera_recording_storage));
    m_folderBox->setText(StrTable::LoadStr(StrTable::camera_camera_event_folder_custom));
    m_prefixBox->setText(StrTable::LoadStr(StrTable::camera_camera_file_prefix_custom));
}

void RecordEdit::showEvent(QShowEvent *event)
{
    BorvScrollArea::showEvent(event);
    CamEditFieldStyle::BuildOnFirstShow(this);
}

void RecordEdit::OnFieldSetSizeChanged()
{
    // The scroll area sizes its content: a size of the content's own would fight it.
    if (m_content) {
        m_content->updateGeometry();
    }
}

void RecordEdit::UpdateFldSetGeometry(QWidget *content, BorvFieldSet *set)
{
    content->updateGeometry();
    set->adjustSize();
    OnFieldSetSizeChanged();
}

void RecordEdit::SetFieldSetWidth(const int &width)
{
    if (!m_uiInited) {
        return;
    }
    m_recordingContent->setFixedWidth(width);
    m_archiveContent->setFixedWidth(width);
    UpdateFldSetGeometry(m_recordingContent, m_recordingSet);
    UpdateFldSetGeometry(m_archiveContent, m_archiveSet);
}

void RecordEdit::UpdateLabelPathTextWidth()
{
    if (!m_uiInited) {
        return;
    }
    const int width = m_archiveContent->width() - RecordEditFile::Geo(SKIN_CAMERA::STORAGE_DISPLAY_SPACING);
    // Not laid out yet: the label keeps what the grid gives it.
    if (width > 0 && m_archiveContent->isVisible()) {
        m_location->setMaximumWidth(width);
    }
}

// ---- Editor indexes --------------------------------------------------------------------------

QWidget *RecordEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    if (!m_uiInited) {
        return nullptr;
    }
    switch (index) {
        case EDITOR_IDX_PRERECORD_TIME:
            return m_preRecord;
        case EDITOR_IDX_POSTRECORD_TIME:
            return m_postRecord;
        case EDITOR_IDX_ESTIMATE_SPACE:
            return m_estimateBtn;
        case EDITOR_IDX_RECORD_FOLDER:
            return m_folder;
        case EDITOR_IDX_RECORD_PREFIX:
            return m_prefix;
        case EDITOR_IDX_RECORD_FOLDER_ENABLE:
            return m_folderBox;
        case EDITOR_IDX_RECORD_PREFIX_ENABLE:
            return m_prefixBox;
        case EDITOR_IDX_RECORD_STORAGE:
            return m_share;
        case EDITOR_IDX_RECORD_STORAGE_INFO:
            return m_location;
        case EDITOR_IDX_KEEP_DAYS_ENABLE:
            return m_keepDaysBox;
        case EDITOR_IDX_KEEP_DAYS:
            return m_keepDays;
        case EDITOR_IDX_KEEP_SIZE_ENABLE:
            return m_keepSizeBox;
        case EDITOR_IDX_KEEP_SIZE:
            return m_keepSize;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "request index '%d' unhandled in record edit",
                     static_cast<int>(index));
            return nullptr;
    }
}

void RecordEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    if (!m_uiInited) {
        return;
    }
    QList<QWidget *> widgets;
    bool archive = false;
    switch (index) {
        case EDITOR_IDX_PRERECORD_TIME:
            widgets = {m_preRecordLabel, m_preRecord, m_preRecordInfo};
            break;
        case EDITOR_IDX_POSTRECORD_TIME:
            widgets = {m_postRecordLabel, m_postRecord};
            break;
        case EDITOR_IDX_ESTIMATE_SPACE:
            widgets = {m_estimateRow};
            break;
        case EDITOR_IDX_RECORD_FOLDER:
        case EDITOR_IDX_RECORD_FOLDER_ENABLE:
            widgets = {m_folderBox, m_folder};
            archive = true;
            break;
        case EDITOR_IDX_RECORD_PREFIX:
        case EDITOR_IDX_RECORD_PREFIX_ENABLE:
            widgets = {m_prefixBox, m_prefix};
            archive = true;
            break;
        case EDITOR_IDX_RECORD_STORAGE:
        case EDITOR_IDX_RECORD_STORAGE_INFO:
            widgets = {m_storageLabel, m_share, m_location};
            archive = true;
            break;
        case EDITOR_IDX_KEEP_DAYS_ENABLE:
        case EDITOR_IDX_KEEP_DAYS:
            widgets = {m_keepDaysBox, m_keepDays};
            break;
        case EDITOR_IDX_KEEP_SIZE_ENABLE:
        case EDITOR_IDX_KEEP_SIZE:
            widgets = {m_keepSizeBox, m_keepSize};
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "request index '%d' unhandled in record edit",
                     static_cast<int>(index));
            return;
    }
    for (QWidget *widget : qAsConst(widgets)) {
        widget->setVisible(visible);
    }
    if (archive) {
        UpdateFldSetGeometry(m_archiveContent, m_archiveSet);
    } else {
        UpdateFldSetGeometry(m_recordingContent, m_recordingSet);
    }
}

// ---- State -----------------------------------------------------------------------------------

void RecordEdit::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited) {
        return;
    }
    state.insert(QStringLiteral("preRecordTime"), m_preRecord->text());
    state.insert(QStringLiteral("postRecordTime"), m_postRecord->text());
    state.insert(QStringLiteral("recordFolder"), m_folder->text());
    state.insert(QStringLiteral("recordPrefix"), m_prefix->text());
    state.insert(QStringLiteral("enableSetRecordFolder"), m_folderBox->isChecked());
    state.insert(QStringLiteral("enableSetRecordPrefix"), m_prefixBox->isChecked());
    state.insert(QStringLiteral("recordSharePath"),
                 m_share->currentIndex() >= 0 ? m_share->currentData().toString() : QString());
    state.insert(QStringLiteral("enableRecordingKeepDays"), m_keepDaysBox->isChecked());
    state.insert(QStringLiteral("recordingKeepDays"), m_keepDays->text());
    state.insert(QStringLiteral("enableRecordingKeepSize"), m_keepSizeBox->isChecked());
    state.insert(QStringLiteral("recordingKeepSize"), m_keepSize->text());
}

void RecordEdit::SaveOriginalState()
{
    if (!m_uiInited) {
        return;
    }
    BorvStateSaver::SaveOriginalState();
    BorvStateSaver::SaveCurrentState();
    const bool dirty = IsDirty();
    if (dirty) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Is dirty is true right after data initialized");
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Dirty value after data init: '%d'", dirty ? 1 : 0);
}

QHash<QString, QVariant> RecordEdit::ExportState()
{
    InitUI();
    return BorvStateSaver::ExportState();
}

bool RecordEdit::IsDirty()
{
    if (!m_uiInited) {
        return false;
    }
    SaveCurrentState();
    bool dirty = false;
    for (const char *key : {"enableSetRecordFolder", "enableSetRecordPrefix", "enableRecordingKeepDays",
                            "enableRecordingKeepSize"}) {
        dirty |= CompareState<bool>(QString::fromLatin1(key));
    }
    for (const char *key : {"preRecordTime", "postRecordTime", "recordFolder", "recordPrefix", "recordSharePath",
                            "recordingKeepDays", "recordingKeepSize"}) {
        dirty |= CompareState<QString>(QString::fromLatin1(key));
    }
    return dirty;
}

bool RecordEdit::IsLegal() const
{
    if (!m_uiInited) {
        return false;
    }
    auto counts = [](const BorvCheckBox *box, const BorvLineEdit *field) {
        return !box->isChecked() || field->IsLegal();
    };
    // No share chosen leaves the size limit without a meaning, whatever the field last said.
    const bool sizeLegal = !m_keepSizeBox->isChecked() || (m_keepSize->IsLegal() && m_share->currentIndex() >= 0);
    return m_preRecord->IsLegal() && m_postRecord->IsLegal() && counts(m_folderBox, m_folder) &&
           counts(m_prefixBox, m_prefix) && counts(m_keepDaysBox, m_keepDays) && sizeLegal;
}

bool RecordEdit::IsLocked()
{
    InitUI();
    if (!m_uiInited) {
        return true;
    }
    // A value typed without leaving the field has not been checked yet.
    for (BorvLineEdit *field : {m_preRecord, m_postRecord, m_folder, m_prefix, m_keepDays, m_keepSize}) {
        if (field->isEnabled()) {
            field->Validate();
        }
    }
    SlotValidateRotateBySpace();
    return !IsLegal();
}

void RecordEdit::Reset()
{
    if (!m_uiInited) {
        return;
    }
    for (BorvLineEdit *field : {m_folder, m_prefix, m_keepDays, m_keepSize}) {
        field->SetStatus(true, QString(), false);
    }
    m_recordingSet->SetCollapse(false, true);
    m_archiveSet->SetCollapse(false, true);
    if (m_estimater) {
        m_estimater->Abort();
    }
    m_estimateBtn->setEnabled(true);
    m_syncing->SetStatusClear();
    m_estimateLabel->hide();
}

QString RecordEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("recording_settings_recording"));
}

// ---- Folders and shares ----------------------------------------------------------------------

QSet<QString> RecordEdit::FolderNamesInUse(const BorvSrcInfo &source, int editedCamId)
{
    QSet<QString> names;
    names.reserve(source.cameras.size() + source.deletedCameras.size());
    for (const BorvDevInfo &camera : source.cameras) {
        if (!camera.deleted && camera.id != editedCamId) {
            names.insert(camera.folder);
        }
    }
    // A deleted camera's recordings are still kept in its folder.
    for (const BorvDevInfo &camera : source.deletedCameras) {
        names.insert(camera.folder);
    }
    for (const BorvDevInfo &camera : source.cameras) {
        if (camera.deleted) {
            names.insert(camera.folder);
        }
    }
    return names;
}

void RecordEdit::UpdateUniqueFolderNameList()
{
    if (!m_uiInited) {
        return;
    }
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const int crvId = m_edit ? m_edit->GetCrvId() : 0;
    const int camId = m_edit ? m_edit->GetCamId() : 0;
    SetFolderNamesInUse(sources ? FolderNamesInUse(sources->GetServSrcInfo(crvId), camId) : QSet<QString>());
}

void RecordEdit::SetFolderNamesInUse(const QSet<QString> &names)
{
    if (names != m_folderNames) {
        m_folderNames = names;
        UpdateFolderPrefix();
    }
}

void RecordEdit::UpdateFolderPrefix()
{
    if (!m_uiInited) {
        return;
    }
    m_folder->SetUniqueFolderList(m_folderNames.values(), m_share->currentData().toString());
}

int RecordEdit::SelectedShareQuota() const
{
    ShareFolderInfo *shares = m_edit ? m_edit->GetShareFolderInfo() : nullptr;
    if (!m_uiInited || !shares || m_share->currentIndex() < 0) {
        return 0;
    }
    // The combo orders the shares itself: its position says nothing about the list's.
    const int position = shares->GetSharePathList().indexOf(m_share->currentData().toString());
    return shares->GetShareVolSize(position);
}

void RecordEdit::SlotCmbShareFolderChanged(int)
{
    if (!m_uiInited) {
        return;
    }
    const int quota = SelectedShareQuota();
    const QString path = m_share->currentData().toString();
    QString location;
    if (!path.isEmpty()) {
        location = StrTable::LoadStr(StrTable::camera_share_location);
        location.replace(QStringLiteral("{0}"), QStringLiteral("<B>%1</B>").arg(path.toHtmlEscaped()));
    }
    UpdateLabelPathTextWidth();
    m_location->setText(location);
    UpdateFolderPrefix();
    if (quota < 1) {
        m_keepSize->RemoveIntRange();
        m_keepSize->Validate();
    } else {
        // Checked against the share's quota: a refusal of the box without a share is lifted.
        m_keepSize->SetIntRange(1, quota);
        m_keepSize->Validate();
    }
    // Enabling, validating and the no-share mark follow the box as it stands.
    SlotEnableRotateBySpace(m_keepSizeBox->isChecked());
}

void RecordEdit::SlotEnableRotateByDay(bool blEnable)
{
    SlotUpdateRotateEnable(m_keepDays, blEnable);
}

void RecordEdit::SlotEnableRotateBySpace(bool blEnable)
{
    SlotUpdateRotateEnable(m_keepSize, blEnable);
    SlotValidateRotateBySpace();
}

void RecordEdit::SlotUpdateRotateEnable(BorvLineEdit *pEdit, bool blEnable)
{
    if (!pEdit) {
        return;
    }
    pEdit->setEnabled(blEnable);
    if (blEnable) {
        pEdit->Validate();
    }
}

void RecordEdit::SlotValidateRotateBySpace()
{
    if (!m_uiInited || m_share->currentIndex() != -1 || !m_keepSize->isEnabled()) {
        return;
    }
    m_keepSize->SetStatus(false, StrTable::LoadStr(StrTable::camera_invalid_rotation_size), false);
}

void RecordEdit::SlotUpdateToolTip(const QString &text)
{
    if (auto *field = qobject_cast<BorvLineEdit *>(sender())) {
        field->SetOriToolTip(text);
        if (field->IsLegal()) {
            field->setToolTip(text);
        }
    }
}

// ---- Estimate --------------------------------------------------------------------------------

SpaceEstimater *RecordEdit::GetSpaceEstimater()
{
    if (!m_estimater) {
        m_estimater = new SpaceEstimater(this);
        connect(m_estimater, &SpaceEstimater::SigBeforeEstimate, this, &RecordEdit::SlotBeforeEstimate);
        connect(m_estimater, &SpaceEstimater::SigEstimateSuccess, this, &RecordEdit::SlotEstimateSuccess);
        connect(m_estimater, &SpaceEstimater::SigEstimateFailed, this, &RecordEdit::SlotEstimateFailed);
    }
    return m_estimater;
}

void RecordEdit::SlotUpdateSpaceEstimateEnable()
{
    if (!m_edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "camera edit is null");
        return;
    }
    if (!m_uiInited) {
        return;
    }
    if (IsAddMode()) {
        m_estimateBtn->hide();
        m_estimateLabel->hide();
        return;
    }
    auto *vendor = qobject_cast<QComboBox *>(m_edit->GetEditor(EDITOR_IDX_BRAND, {}));
    auto *model = qobject_cast<QComboBox *>(m_edit->GetEditor(EDITOR_IDX_MODEL, {}));
    if (!vendor || !model) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "vendor or model combo box is null");
        return;
    }
    CamInfo *camera = m_edit->GetCamInfo();
    const bool same = camera && camera->GetCamDeviceInfo().vendor == vendor->currentData().toString() &&
                      camera->GetCamDeviceInfo().model == model->currentData().toString();
    const bool running = m_estimater && m_estimater->IsPending();
    m_estimateBtn->setEnabled(same && !running);
    if (!same) {
        m_estimateLabel->hide();
    }
}

void RecordEdit::SlotBtnSpaceEstimateClicked()
{
    m_estimateBtn->setEnabled(false);
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_volume_warning),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (!box) {
        SlotCancelEstimate();
        return;
    }
    auto answered = std::make_shared<bool>(false);
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this, answered]() {
        *answered = true;
        SlotSpaceEstimate();
    });
    connect(box, &BorvMsgWidget::SigNoClicked, this, [this, answered]() {
        *answered = true;
        SlotCancelEstimate();
    });
    // A box closed without an answer leaves nothing to wait for.
    connect(box, &QObject::destroyed, this, [this, answered]() {
        if (!*answered) {
            SlotCancelEstimate();
        }
    });
}

void RecordEdit::SlotCancelEstimate()
{
    if (m_estimateBtn) {
        m_estimateBtn->setEnabled(true);
    }
}

void RecordEdit::SlotSpaceEstimate()
{
    if (!m_uiInited) {
        return;
    }
    m_estimateBtn->setEnabled(false);
    m_estimateLabel->hide();
    emit SigEnsureVideoEditInited();
    emit SigEnsureDevAdvEditInited();
    SpaceEstimater *estimater = GetSpaceEstimater();
    estimater->SetCameraEdit(m_edit);
    estimater->Estimate();
}

void RecordEdit::SlotBeforeEstimate()
{
    m_syncing->SetStatusSync();
}

void RecordEdit::SlotEstimateSuccess()
{
    m_estimateBtn->setEnabled(true);
    m_syncing->SetStatusClear();
    m_estimateLabel->setText(GetSpaceEstimater()->GetEstimateResult());
    m_estimateLabel->show();
}

void RecordEdit::SlotEstimateFailed(QString strMessage)
{
    m_estimateBtn->setEnabled(true);
    m_syncing->SetStatusClear();
    BorvMsgWidget::ShowMsgBox(this,
                              strMessage.isEmpty() ? StrTable::LoadStr(StrTable::vtry_common_error_system)
                                                   : strMessage,
                              ICON_TYPE_NONE, MSG_BTNS_OK);
}
