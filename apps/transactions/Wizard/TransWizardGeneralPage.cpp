#include "apps/transactions/Wizard/TransWizardGeneralPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QModelIndex>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "apps/camera/webapi/SnapshotLoader.h"
#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/Wizard/TransparentSlider.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/PtzGeometryUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvColorField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace TransWizardGeneralPageFile {

constexpr int kFirstStream = 3;
constexpr int kStatusNormal = 1;
// The most streams a camera's reply is read for.
constexpr int kMaxStreams = 16;

int Transactions(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::TRANSACTIONS, key);
}

int CurrentInt(const BorvComboBox *box)
{
    const QVariant data = box->GetCurrentData();
    return data.isValid() ? data.toInt() : 0;
}

BorvWrapLabel *ColonLabel(QWidget *parent)
{
    return new BorvWrapLabel(parent);
}

// The sample receipt of the preview, as the push channel would bring it.
Json::Value SampleRecord()
{
    Json::Value record(Json::objectValue);
    record["content"] = "Start\n2017/01/01\nPen $40\nBook $300\nTotal $340\nEnd";
    return record;
}

}  // namespace TransWizardGeneralPageFile

using namespace TransWizardGeneralPageFile;

TransWizardGeneralPage::TransWizardGeneralPage(QWidget *parent)
    : QWidget(parent),
      m_pairFieldSet(new BorvFieldSet(this)),
      m_osdFieldSet(new BorvFieldSet(this)),
      m_pairCheck(new BorvCheckBox(this)),
      m_serverLabel(ColonLabel(this)),
      m_cameraLabel(ColonLabel(this)),
      m_streamLabel(ColonLabel(this)),
      m_serverCmb(new BorvComboBox(this)),
      m_cameraCmb(new BorvComboBox(this)),
      m_streamCmb(new BorvComboBox(this)),
      m_positionLabel(ColonLabel(this)),
      m_alignLabel(ColonLabel(this)),
      m_fontColorLabel(ColonLabel(this)),
      m_fontSizeLabel(ColonLabel(this)),
      m_fontStyleLabel(ColonLabel(this)),
      m_bgColorLabel(ColonLabel(this)),
      m_transLabel(ColonLabel(this)),
      m_positionCmb(new BorvComboBox(this)),
      m_alignCmb(new BorvComboBox(this)),
      m_fontColor(new BorvColorField(this)),
      m_fontSizeCmb(new BorvComboBox(this)),
      m_fontStyleCmb(new BorvComboBox(this)),
      m_bgColor(new BorvColorField(this)),
      m_slider(new TransparentSlider(this)),
      m_preview(new QWidget(this)),
      m_previewLabel(new QLabel(m_preview)),
      m_overlay(new TransOsdMsgWidget(m_previewLabel)),
      m_refreshBtn(new BorvButton(this))
{
    InitUi();
    RetranslateUi();
    m_committedStream = -1;
    m_committedCamId = 0;
    // A paired camera must be chosen, and a colour must be one the overlay can draw: each says
    // its rule when refused.
    m_cameraCmb->SetErrorText(StrTable::LoadStr(StrTable::extlang_fieldblank));
    // (The box and its editor both say it: a refusal may reveal either.)
    const QString colorRule = StrTable::LoadStr(StrTable::transactions_osd_color_format);
    for (BorvColorField *field : {m_fontColor, m_bgColor}) {
        field->GetLineEdit()->SetInvalidToolTip(REASON_FORMAT, colorRule);
        field->GetLineEdit()->SetInvalidToolTip(REASON_BLANK, colorRule);
        field->SetErrorText(colorRule);
    }
}

TransWizardGeneralPage::~TransWizardGeneralPage() = default;

void TransWizardGeneralPage::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pairFieldSet);
    layout->addWidget(m_osdFieldSet);
    layout->addStretch();
    InitPairedCam();
    InitOnScreenDisplay();
}

namespace TransWizardGeneralPageFile {

QGridLayout *GroupGrid(QWidget *content)
{
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    const int space = Transactions(SKIN_TRANSACTIONS::GENERAL_SLIDER_LEFT_RIGHT_SPACE);
    grid->setColumnMinimumWidth(0, Transactions(SKIN_TRANSACTIONS::GENERAL_COL_0_W));
    grid->setColumnMinimumWidth(1, space);
    grid->setColumnMinimumWidth(2, Transactions(SKIN_TRANSACTIONS::GENERAL_COL_1_W));
    grid->setColumnMinimumWidth(3, space);
    grid->setColumnMinimumWidth(4, Transactions(SKIN_TRANSACTIONS::GENERAL_COL_2_W));
    grid->setColumnMinimumWidth(5, Transactions(SKIN_TRANSACTIONS::GENERAL_COL_3_W));
    grid->setColumnStretch(6, 1);
    return grid;
}

}  // namespace TransWizardGeneralPageFile

void TransWizardGeneralPage::InitPairedCam()
{
    auto *content = new QWidget;
    QGridLayout *grid = GroupGrid(content);
    grid->addWidget(m_pairCheck, 0, 0, 1, 3);
    grid->addWidget(m_serverLabel, 1, 0);
    grid->addWidget(m_serverCmb, 1, 2);
    grid->addWidget(m_cameraLabel, 2, 0);
    grid->addWidget(m_cameraCmb, 2, 2);
    grid->addWidget(m_streamLabel, 3, 0);
    grid->addWidget(m_streamCmb, 3, 2);
    grid->setRowStretch(4, 1);
    m_serverLabel->hide();
    m_serverCmb->hide();
    m_pairCheck->setChecked(true);
    InitFldset(m_pairFieldSet, content, true);
}

void TransWizardGeneralPage::InitOnScreenDisplay()
{
    auto *content = new QWidget;
    QGridLayout *grid = GroupGrid(content);
    grid->addWidget(m_positionLabel, 0, 0);
    grid->addWidget(m_positionCmb, 0, 2);
    grid->addWidget(m_alignLabel, 1, 0);
    grid->addWidget(m_alignCmb, 1, 2);
    grid->addWidget(m_fontColorLabel, 2, 0);
    grid->addWidget(m_fontColor, 2, 2);
    grid->addWidget(m_fontSizeLabel, 3, 0);
    grid->addWidget(m_fontSizeCmb, 3, 2);
    grid->addWidget(m_fontStyleLabel, 4, 0);
    grid->addWidget(m_fontStyleCmb, 4, 2);
    grid->addWidget(m_bgColorLabel, 5, 0);
    grid->addWidget(m_bgColor, 5, 2);
    auto *transRow = new QHBoxLayout;
    const int margin = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN);
    transRow->setContentsMargins(margin, margin, margin, margin);
    transRow->setSpacing(Transactions(SKIN_TRANSACTIONS::GENERAL_INFO_ICON_SPACING));
    transRow->addWidget(m_transLabel);
    transRow->addStretch();
    grid->addLayout(transRow, 6, 0, 1, 2);
    grid->addWidget(m_slider, 6, 1, 1, 3);

    const QSize previewSize = GetSkinInstance()->GetSize(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::GENERAL_PREVIEW_SIZE);
    m_preview->setObjectName(QStringLiteral("LabelPreview"));
    m_preview->setAttribute(Qt::WA_StyledBackground);
    m_preview->setFixedSize(previewSize);
    m_previewLabel->setFixedSize(previewSize);
    auto *previewV = new QVBoxLayout(m_preview);
    previewV->setContentsMargins(0, 0, 0, 0);
    auto *previewH = new QHBoxLayout;
    previewH->setContentsMargins(0, 0, 0, 0);
    previewH->addStretch();
    previewH->addWidget(m_previewLabel);
    previewH->addStretch();
    previewV->addStretch();
    previewV->addLayout(previewH);
    previewV->addStretch();
    m_overlay->setGeometry(m_previewLabel->rect());
    m_overlay->SlotSetEnabled(true);
    m_overlay->SetTransparentEnable(true);
    // The sample text is the overlay's own content: drawn as plain text, never cleared.
    m_overlay->SlotWebSocketUpdate(SampleRecord());
    m_overlay->SetPermanent(true);
    grid->addWidget(m_preview, 0, 5, 7, 1);
    grid->addWidget(m_refreshBtn, 7, 5, Qt::AlignCenter);
    grid->setRowStretch(8, 1);
    SetPreviewStyle(PREVIEW_PLACEHOLDER);

    InitOsdOptions();
    InitFldset(m_osdFieldSet, content, true);
    SlotUpdateOsdStyle();

    connect(m_pairCheck, &QAbstractButton::toggled, this, &TransWizardGeneralPage::SlotChkPairCamToggled);
    connect(m_cameraCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TransWizardGeneralPage::SlotUpdatePreviewBtn);
    connect(m_cameraCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this]() { SlotRequestStreamInfo(kFirstStream); });
    connect(m_cameraCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TransWizardGeneralPage::SlotLoadSnapshot);
    for (BorvComboBox *box : {m_positionCmb, m_fontSizeCmb, m_fontStyleCmb, m_alignCmb}) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &TransWizardGeneralPage::SlotUpdateOsdStyle);
    }
    connect(m_fontColor, &BorvColorField::SigColorChanged, this, &TransWizardGeneralPage::SlotUpdateOsdStyle);
    connect(m_bgColor, &BorvColorField::SigColorChanged, this, &TransWizardGeneralPage::SlotUpdateOsdStyle);
    connect(m_slider, &QSlider::valueChanged, this, &TransWizardGeneralPage::SlotUpdateOsdStyle);
    connect(m_refreshBtn, &QAbstractButton::clicked, this, &TransWizardGeneralPage::SlotLoadSnapshot);
}

void TransWizardGeneralPage::InitOsdOptions()
{
    for (BorvComboBox *box : {m_positionCmb, m_alignCmb, m_fontSizeCmb, m_fontStyleCmb}) {
        box->clear();
    }
    m_positionCmb->addItem(StrTable::LoadStr(StrTable::transactions_osd_left), 0);
    m_positionCmb->addItem(StrTable::LoadStr(StrTable::transactions_osd_right), 1);
    m_alignCmb->addItem(StrTable::LoadStr(StrTable::transactions_osd_left), 0);
    m_alignCmb->addItem(StrTable::LoadStr(StrTable::transactions_osd_center), 1);
    m_alignCmb->addItem(StrTable::LoadStr(StrTable::transactions_osd_right), 2);
    m_fontSizeCmb->addItem(StrTable::LoadStr(StrTable::transactions_osd_small), 12);
    m_fontSizeCmb->addItem(StrTable::LoadStr(StrTable::transactions_osd_medium), 14);
    m_fontSizeCmb->addItem(StrTable::LoadStr(StrTable::transactions_osd_large), 16);
    m_fontStyleCmb->addItem(StrTable::LoadStr(StrTable::transactions_osd_normal), 0);
    m_fontStyleCmb->addItem(StrTable::LoadStr(StrTable::transactions_osd_bold), 1);
    const TransOsdMsgInfo defaults;
    m_positionCmb->SelectByData(defaults.position, 0);
    m_alignCmb->SelectByData(defaults.textAlign, 0);
    m_fontSizeCmb->SelectByData(defaults.fontSize, 0);
    m_fontStyleCmb->SelectByData(defaults.fontStyle, 0);
    m_fontColor->SelectColor(defaults.fontColor);
    m_bgColor->SelectColor(defaults.bgColor);
    m_slider->SetValue(defaults.bgTransparency);
}

void TransWizardGeneralPage::RetranslateUi()
{
    m_pairFieldSet->SetTitle(StrTable::LoadStr(StrTable::ip_speaker_paired_camera));
    m_osdFieldSet->SetTitle(StrTable::LoadStr(StrTable::transactions_osd_title));
    m_pairCheck->setText(StrTable::LoadStr(StrTable::iomodule_pair_video_source));
    m_serverLabel->setText(LoadStrColon(StrTable::notification_grp_server));
    m_cameraLabel->setText(LoadStrColon(StrTable::vtry_common_common_camera));
    m_streamLabel->setText(LoadStrColon(StrTable::camera_stream_profile));
    m_positionLabel->setText(LoadStrColon(StrTable::transactions_osd_position));
    m_alignLabel->setText(LoadStrColon(StrTable::transactions_osd_alignment));
    m_fontColorLabel->setText(LoadStrColon(StrTable::transactions_osd_font_color));
    m_fontSizeLabel->setText(LoadStrColon(StrTable::transactions_osd_font_size));
    m_fontStyleLabel->setText(LoadStrColon(StrTable::transactions_osd_font_style));
    m_bgColorLabel->setText(LoadStrColon(StrTable::transactions_osd_bg_color));
    m_transLabel->setText(LoadStrColon(StrTable::transactions_osd_transparency));
    m_refreshBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_refresh));
}

int TransWizardGeneralPage::GetPairedCrvId() const
{
    return CurrentInt(m_serverCmb);
}

int TransWizardGeneralPage::GetPairedCamIdOnRec() const
{
    return CurrentInt(m_cameraCmb);
}

int TransWizardGeneralPage::GetPairedStmId() const
{
    return CurrentInt(m_streamCmb);
}

TransOsdMsgInfo TransWizardGeneralPage::GetOsdMsgInfo() const
{
    TransOsdMsgInfo info;
    info.bgTransparency = m_slider->value();
    info.position = CurrentInt(m_positionCmb);
    info.fontSize = CurrentInt(m_fontSizeCmb);
    info.fontStyle = CurrentInt(m_fontStyleCmb);
    info.textAlign = CurrentInt(m_alignCmb);
    info.bgColor = m_bgColor->GetText();
    info.fontColor = m_fontColor->GetText();
    return info;
}

int TransWizardGeneralPage::GetCameraStatus() const
{
    return GlobalStore::GetSrcList()->GetCamInfo(GetPairedCrvId(), 0, GetPairedCamIdOnRec(), 0).camStatus;
}

void TransWizardGeneralPage::InitPairedCamRelatedWidget(int crvId)
{
    LoadPairedCamOptions(crvId, 0, kFirstStream);
    SlotChkPairCamToggled(m_pairCheck->isChecked());
}

void TransWizardGeneralPage::LoadPairedCamOptions(int crvId, int CamId, int StmType)
{
    BorvSrcList *srcList = GlobalStore::GetSrcList();
    QMap<int, BorvSrcInfo> sets = srcList->GetRecSrcMap();
    sets.insert(0, srcList->GetLocalSrc());
    m_serverCmb->clear();
    for (auto it = sets.constBegin(); it != sets.constEnd(); ++it) {
        // addItem leaves out an empty text: a set without a name is listed by its id.
        m_serverCmb->addItem(it.value().name.isEmpty() ? QString::number(it.key()) : it.value().name, it.key());
    }
    m_serverCmb->SelectByData(crvId, -1);
    SlotUpdatePairedCamList(CamId, StmType);
    if (m_serverCmb->count() < 2) {
        m_serverLabel->hide();
        m_serverCmb->hide();
    }
}

void TransWizardGeneralPage::SlotUpdatePairedCamList(int CamId, int StmType)
{
    QList<BorvDevInfo> cameras = GlobalStore::GetSrcList()->GetServSrcInfo(GetPairedCrvId()).cameras;
    std::sort(cameras.begin(), cameras.end(),
              [](const BorvDevInfo &a, const BorvDevInfo &b) { return QString::compare(a.name, b.name) < 0; });
    {
        BorvSignalBlocker blocker(m_cameraCmb);
        m_cameraCmb->clear();
        for (const BorvDevInfo &camera : qAsConst(cameras)) {
            m_cameraCmb->addItem(camera.name, camera.idOnRec);
        }
        m_cameraCmb->SetEmptyText(m_cameraCmb->count() > 0 ? StrTable::LoadStr(StrTable::iomodule_pair_no_choice)
                                                           : StrTable::LoadStr(StrTable::camera_no_cam_found));
        if (!m_pairCheck->isChecked()) {
            m_cameraCmb->ClearSelection();
        } else if (CamId <= 0) {
            m_cameraCmb->setCurrentIndex(m_cameraCmb->count() > 0 ? 0 : -1);
        } else if (m_cameraCmb->SelectByData(CamId, -1) < 0) {
            m_cameraCmb->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_status_unknown));
            m_cameraCmb->SetStatus(false);
            m_cameraCmb->SetInvalidIndex(-1, true);
        }
    }
    SlotUpdatePreviewBtn();
    SlotRequestStreamInfo(StmType);
}

void TransWizardGeneralPage::SlotRequestStreamInfo(int StmType)
{
    if (m_serverCmb->currentIndex() < 0 || m_cameraCmb->currentIndex() < 0) {
        m_streamCmb->clear();
        return;
    }
    Json::Value params(Json::objectValue);
    params["cameraIds"] = QString::number(GetPairedCamIdOnRec()).toStdString();
    params["basic"] = true;
    params["streamInfo"] = true;
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("GetInfo"), 8, GetPairedCrvId(), params,
               QSharedPointer<Destructible>(new IdHolder(StmType)),
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TransWizardGeneralPage>(
                   this, &TransWizardGeneralPage::RequestStreamInfoDone)),
               {}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void TransWizardGeneralPage::RequestStreamInfoDone(bool success, const Json::Value &data, const Json::Value &params,
                                                   QSharedPointer<Destructible> owner)
{
    if (!success) {
        return;
    }
    // A reply for a camera no longer chosen (the user moved on before it came) is not this
    // camera's stream list.
    if (JsonIn(params, "cameraIds", "") != std::to_string(GetPairedCamIdOnRec()) || m_cameraCmb->currentIndex() < 0) {
        return;
    }
    const Json::Value &cameras = VTRYJson::MemberOrNull(data, "cameras");
    if (!cameras.isArray() || cameras.empty()) {
        return;
    }
    const Json::Value &camera = cameras[0];
    const Json::Value &streams = VTRYJson::MemberOrNull(camera, "stm_info");
    const bool thirdStream = JsonIn(camera, "blThirdStream", false);
    m_streamCmb->clear();
    if (streams.isArray()) {
        const int count = std::min<int>(static_cast<int>(streams.size()), kMaxStreams);
        for (int i = 0; i < count; ++i) {
            const Json::Value &stream = streams[i];
            const int type = JsonIn(stream, "type", 0);
            if (type == 2 && !thirdStream) {
                continue;
            }
            const StrTable::StringID profile = type == 1   ? StrTable::camera_profile_balanced
                                               : type == 2 ? StrTable::camera_profile_low_bandwidth
                                                           : StrTable::camera_profile_high_quality;
            m_streamCmb->addItem(QStringLiteral("%1 (%2, %3FPS)")
                                     .arg(StrTable::LoadStr(profile),
                                          QString::fromStdString(JsonIn(stream, "resolution", "0x0")),
                                          QString::number(JsonIn(stream, "fps", 0))),
                                 type);
        }
    }
    const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
    const int wanted = holder ? holder->GetId() : kFirstStream;
    if (!m_pairCheck->isChecked()) {
        m_streamCmb->ClearSelection();
    } else if (wanted == kFirstStream) {
        m_streamCmb->setCurrentIndex(m_streamCmb->count() > 0 ? 0 : -1);
    } else {
        m_streamCmb->SelectByData(wanted, -1);
    }
    const QVariant current = m_streamCmb->GetCurrentData();
    m_committedStream = current.isValid() ? current.toInt() : -1;
}

void TransWizardGeneralPage::SetCameraEmptyText()
{
    if (m_cameraCmb->currentIndex() < 0 && m_committedCamId > 0) {
        m_cameraCmb->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_status_unknown));
    } else if (m_cameraCmb->count() > 0) {
        m_cameraCmb->SetEmptyText(StrTable::LoadStr(StrTable::iomodule_pair_no_choice));
    } else {
        m_cameraCmb->SetEmptyText(StrTable::LoadStr(StrTable::camera_no_cam_found));
    }
}

void TransWizardGeneralPage::SlotChkPairCamToggled(bool blChecked)
{
    bool legal = true;
    {
        BorvSignalBlocker blocker(m_cameraCmb);
        if (blChecked) {
            const int index = m_cameraCmb->SelectByData(m_committedCamId, m_committedCamId > 0 ? -1 : 0);
            if (m_streamCmb->currentIndex() < 0) {
                m_streamCmb->SelectDefaultIfInvalid(0);
            }
            if (!(m_committedCamId > 0 && index >= 0 && GetPairedCamIdOnRec() == m_committedCamId)) {
                SlotRequestStreamInfo(kFirstStream);
            }
            SetCameraEmptyText();
            legal = m_cameraCmb->currentIndex() >= 0;
        } else {
            m_cameraCmb->SetEmptyText(StrTable::LoadStr(StrTable::iomodule_pair_no_choice));
            m_cameraCmb->ClearSelection();
            m_streamCmb->ClearSelection();
        }
    }
    m_cameraCmb->setEnabled(blChecked);
    m_streamCmb->setEnabled(blChecked);
    m_cameraCmb->SetStatus(legal);
    SlotUpdatePreviewBtn();
    SlotLoadSnapshot();
}

void TransWizardGeneralPage::SlotUpdatePreviewBtn()
{
    m_refreshBtn->setEnabled(m_pairCheck->isChecked() && m_cameraCmb->currentIndex() >= 0);
}

void TransWizardGeneralPage::SlotUpdateOsdStyle()
{
    m_overlay->SlotSetOsdInfo(GetOsdMsgInfo());
}

void TransWizardGeneralPage::SetPreviewStyle(PreviewStyle style)
{
    m_previewStyle = style;
    if (style == PREVIEW_SNAPSHOT) {
        m_preview->setStyleSheet(QStringLiteral("QWidget#LabelPreview{background-color: #CACED3}"));
        return;
    }
    const QString path = GetSkinInstance()->GetPath(SKIN_MODULE::TRANSACTIONS, style == PREVIEW_PLACEHOLDER
                                                                                    ? SKIN_TRANSACTIONS::GENERAL_PREVIEW
                                                                                    : SKIN_TRANSACTIONS::GENERAL_PREVIEW_DISCONNECT);
    m_preview->setStyleSheet(QStringLiteral("QWidget#LabelPreview{background-color: #CACED3; ") +
                             QStringLiteral("border-image: url(") + path + QStringLiteral("); ") + QStringLiteral("}"));
}

void TransWizardGeneralPage::ShowNoSnapshot(PreviewStyle style)
{
    SetPreviewStyle(style);
    m_previewLabel->setFixedSize(m_preview->size());
    m_previewLabel->clear();
    m_overlay->setGeometry(m_previewLabel->rect());
}

void TransWizardGeneralPage::SlotLoadSnapshot()
{
    if (m_serverCmb->currentIndex() >= 0 && m_cameraCmb->currentIndex() >= 0 && m_pairCheck->isChecked()) {
        if (!m_snapshotLoader) {
            m_snapshotLoader = new SnapshotLoader(this, 0);
            connect(m_snapshotLoader, &SnapshotLoader::SigLoaded, this, &TransWizardGeneralPage::SlotSnapshotLoaded);
        }
        m_snapshotLoader->LoadSnapshot(GetPairedCrvId(), GetPairedCamIdOnRec());
        return;
    }
    ShowNoSnapshot(PREVIEW_PLACEHOLDER);
}

void TransWizardGeneralPage::SlotSnapshotLoaded(const QString &, const QImage &Snapshot)
{
    if (Snapshot.isNull() || GetCameraStatus() != kStatusNormal) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_DEBUG,
                 Snapshot.isNull() ? "Snapshot is null." : "Paired camera is not normal.");
        ShowNoSnapshot(PREVIEW_DISCONNECTED);
    } else {
        const qreal ratio = Snapshot.devicePixelRatio();
        QImage image = Snapshot.scaled(static_cast<int>(std::lround(m_preview->width() * ratio)),
                                       static_cast<int>(std::lround(m_preview->height() * ratio)), Qt::KeepAspectRatio,
                                       Qt::FastTransformation);
        AvoidColorKey(image);
        SetPreviewStyle(PREVIEW_SNAPSHOT);
        m_previewLabel->setFixedSize(image.size());
        m_previewLabel->setPixmap(QPixmap::fromImage(image));
        m_overlay->setGeometry(m_previewLabel->rect());
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_DEBUG, "Snapshot widget size = [%d, %d]", m_preview->width(),
                 m_preview->height());
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_DEBUG, "Displayed image size = [%d, %d]", image.width(),
                 image.height());
    }
    SlotUpdatePreviewBtn();
}

void TransWizardGeneralPage::InitItem(const QModelIndex &index)
{
    m_pairCheck->setChecked(index.data(POS_IDX_PAIREDCAM_ENABLE).toBool());
    m_committedCamId = index.data(POS_IDX_PAIREDCAM_ID).toInt();
    LoadPairedCamOptions(index.data(POS_IDX_CRV_ID).toInt(), m_committedCamId,
                         index.data(POS_IDX_PAIREDCAM_STREAM).toInt());
    SlotChkPairCamToggled(m_pairCheck->isChecked());
    m_positionCmb->SelectByData(index.data(POS_IDX_OSD_POSITION).toInt(), m_positionCmb->currentIndex());
    m_fontSizeCmb->SelectByData(index.data(POS_IDX_OSD_FONTSIZE).toInt(), m_fontSizeCmb->currentIndex());
    m_fontStyleCmb->SelectByData(index.data(POS_IDX_OSD_FONTSTYLE).toInt(), m_fontStyleCmb->currentIndex());
    m_alignCmb->SelectByData(index.data(POS_IDX_OSD_TEXTALIGN).toInt(), m_alignCmb->currentIndex());
    m_fontColor->SelectColor(index.data(POS_IDX_OSD_FONTCOLOR).toString());
    m_bgColor->SelectColor(index.data(POS_IDX_OSD_BG_COLOR).toString());
    m_slider->SetValue(index.data(POS_IDX_OSD_BG_TRANS).toInt());
    CommitChange();
}

void TransWizardGeneralPage::FillParams(Json::Value &object) const
{
    const bool paired = m_pairCheck->isChecked();
    object["pairedcam_enable"] = paired;
    object["pairedcam_id"] =
        paired ? GlobalStore::GetSrcList()->GetDevIdOnHost(GetPairedCrvId(), GetPairedCamIdOnRec(), 1) : 0;
    object["pairedcam_stream"] = paired ? GetPairedStmId() : 1;
    object["osd_position"] = CurrentInt(m_positionCmb);
    object["osd_fontsize"] = CurrentInt(m_fontSizeCmb);
    object["osd_fontstyle"] = CurrentInt(m_fontStyleCmb);
    object["osd_fontcolor"] = m_fontColor->GetText().toStdString();
    object["osd_textalign"] = CurrentInt(m_alignCmb);
    object["osd_bg_color"] = m_bgColor->GetText().toStdString();
    object["osd_bg_trans"] = m_slider->value();
}

bool TransWizardGeneralPage::Validate()
{
    m_invalidField.clear();
    if (m_pairCheck->isChecked()) {
        const bool legal = m_cameraCmb->currentIndex() >= 0;
        m_cameraCmb->SetStatus(legal);
        if (!legal)
            m_invalidField = m_cameraCmb;
    }
    // A colour the overlay cannot read ("#12") would be saved as it stands.
    for (BorvColorField *field : {m_fontColor, m_bgColor}) {
        if (field->Validate() != REASON_NONE && !m_invalidField)
            m_invalidField = field->GetLineEdit();
    }
    if (!m_invalidField)
        return true;
    // As on the other device pages, the refused field takes the focus (the editor window's Save).
    m_invalidField->setFocus(Qt::OtherFocusReason);
    return false;
}

void TransWizardGeneralPage::Reset() {}

void TransWizardGeneralPage::Revert() {}

bool TransWizardGeneralPage::IsDirty()
{
    for (BorvRevertable *input : std::initializer_list<BorvRevertable *>{
             m_pairCheck, m_serverCmb, m_cameraCmb, m_positionCmb, m_fontColor, m_fontSizeCmb, m_fontStyleCmb,
             m_alignCmb, m_bgColor, m_slider}) {
        if (input->IsDirty()) {
            return true;
        }
    }
    const QVariant stream = m_streamCmb->GetCurrentData();
    return (stream.isValid() ? stream.toInt() : -1) != m_committedStream;
}

bool TransWizardGeneralPage::IsDefault()
{
    return false;
}

void TransWizardGeneralPage::CommitChange()
{
    for (BorvRevertable *input : std::initializer_list<BorvRevertable *>{
             m_pairCheck, m_serverCmb, m_cameraCmb, m_streamCmb, m_positionCmb, m_fontColor, m_fontSizeCmb,
             m_fontStyleCmb, m_alignCmb, m_bgColor, m_slider}) {
        input->CommitChange();
    }
    m_committedCamId = GetPairedCamIdOnRec();
    const QVariant stream = m_streamCmb->GetCurrentData();
    m_committedStream = stream.isValid() ? stream.toInt() : -1;
}
