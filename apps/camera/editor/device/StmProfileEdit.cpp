#include "apps/camera/editor/device/StmProfileEdit.h"

#include <QGridLayout>

#include "apps/camera/editor/CamEditFieldStyle.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "skin/Skin.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvRegularExpressionValidator.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace {

// The rule engine's selection actions of the profile fields.
constexpr int kSelResolution = 900;
constexpr int kSelFps = 1000;
constexpr int kSelBitrateCtrl = 1100;
constexpr int kSelVbr = 1200;
constexpr int kSelCbr = 1300;

// 0 to 20000000, no leading zeros.
const char kBitratePattern[] = "^(20000000|1[0-9]{7}|[1-9]{1}[0-9]{0,6}|0)$";

QString DataText(const BorvComboBox *box)
{
    return box->currentIndex() < 0 ? QString() : box->currentData(Qt::UserRole).toString();
}

}  // namespace

StmProfileEdit::StmProfileEdit(QWidget *parent) : BorvFieldSet(parent)
{
    // Built where the field set shows it: moving a built tree there would style it anew.
    m_body = new QWidget(GetBodyWidget());
    m_grid = new QGridLayout(m_body);
    CamEditFieldStyle::InitFieldGrid(m_grid, m_body);

    const QString sameAsCamera = StrTable::LoadStr(StrTable::camera_camera_field_disable_msg);
    // A field the camera keeps to itself is an empty box saying so: the box is wide enough to
    // show that text whole (the field column widens with it).
    const int fieldWidth = GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::DEVICEEDIT_GRID_EDIT_WIDTH);
    auto makeCombo = [&]() {
        auto *box = new BorvComboBox(m_body);
        box->SetEmptyText(sameAsCamera);
        box->KeepFaceTextWhole(sameAsCamera, fieldWidth, false);
        return box;
    };
    m_reso = makeCombo();
    m_fps = makeCombo();
    m_bitrateCtrl = makeCombo();
    m_quality = makeCombo();
    m_cbrList = makeCombo();
    m_cbrRange = MakeBitrateEdit();
    m_maxBitrate = MakeBitrateEdit();
    m_avgBitrate = MakeBitrateEdit();

    const QString labels[kRowCount] = {
        CamEditFieldStyle::Label(StrTable::camera_camera_attr_resolution),
        CamEditFieldStyle::Label(StrTable::camera_camera_attr_fps),
        CamEditFieldStyle::Label(StrTable::camera_bitrate_control),
        CamEditFieldStyle::Label(StrTable::camera_camera_attr_quality),
        CamEditFieldStyle::KbpsLabel(StrTable::camera_bitrate),
        CamEditFieldStyle::KbpsLabel(StrTable::camera_bitrate),
        CamEditFieldStyle::KbpsLabel(StrTable::camera_maximum_bitrate),
        CamEditFieldStyle::KbpsLabel(StrTable::camera_average_bitrate),
    };
    QWidget *editors[kRowCount] = {m_reso,    m_fps,      m_bitrateCtrl, m_quality,
                                   m_cbrList, m_cbrRange, m_maxBitrate,  m_avgBitrate};
    for (int row = 0; row < kRowCount; ++row) {
        auto *label = new BorvWrapLabel(labels[row], m_body);
        label->setFixedWidth(CamEditFieldStyle::LabelWidth());
        m_labels[row] = label;
        m_editors[row] = editors[row];
        m_grid->addWidget(label, row, 0, Qt::AlignTop);
        m_grid->addWidget(editors[row], row, 1, Qt::AlignTop);
    }
    InitFldset(this, m_body, true);

    connect(m_reso, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StmProfileEdit::OnResoChanged);
    connect(m_fps, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &StmProfileEdit::OnFpsChanged);
    connect(m_bitrateCtrl, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StmProfileEdit::OnBitRateCtrlChanged);
    connect(m_quality, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StmProfileEdit::OnVbrQualityChanged);
    connect(m_cbrList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StmProfileEdit::OnCbrListChanged);
    connect(m_cbrRange, &QLineEdit::editingFinished, this, &StmProfileEdit::OnCbrRangeChanged);
    connect(m_maxBitrate, &QLineEdit::editingFinished, this, &StmProfileEdit::SlotMaxBitrateChanged);
}

BorvLineEdit *StmProfileEdit::MakeBitrateEdit()
{
    auto *edit = new BorvLineEdit(m_body, VTYPE_NUMBER, false);
    edit->AddValidator(new BorvRegularExpressionValidator(
        QString::fromLatin1(kBitratePattern), StrTable::LoadStr(StrTable::vtry_common_invalid_format), edit));
    return edit;
}

int StmProfileEdit::RowOf(CAMERA_EDITOR_IDX index) const
{
    const int row = static_cast<int>(index) - EDITOR_IDX_STREAM_RESOLUTION;
    return row >= 0 && row < kRowCount ? row : -1;
}

QWidget *StmProfileEdit::GetEditor(CAMERA_EDITOR_IDX index) const
{
    const int row = RowOf(index);
    return row < 0 ? nullptr : m_editors[row];
}

QWidget *StmProfileEdit::GetLabel(CAMERA_EDITOR_IDX index) const
{
    const int row = RowOf(index);
    return row < 0 ? nullptr : m_labels[row];
}

void StmProfileEdit::SetRowVisible(CAMERA_EDITOR_IDX index, bool visible)
{
    const int row = RowOf(index);
    if (row < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled editor index %d", static_cast<int>(index));
        return;
    }
    m_labels[row]->setVisible(visible);
    m_editors[row]->setVisible(visible);
    adjustSize();
}

bool StmProfileEdit::IsRowHidden(CAMERA_EDITOR_IDX index) const
{
    const int row = RowOf(index);
    return row < 0 || m_editors[row]->isHidden();
}

QHash<QString, QVariant> StmProfileEdit::GetState() const
{
    QHash<QString, QVariant> state;
    state.insert(QStringLiteral("stmReso"), DataText(m_reso));
    state.insert(QStringLiteral("stmFps"), DataText(m_fps));
    state.insert(QStringLiteral("stmBitCtrl"), DataText(m_bitrateCtrl));
    state.insert(QStringLiteral("stmVbr"), CamCapUtils::MapVideoQualityValue(DataText(m_quality)));
    state.insert(QStringLiteral("stmCbrList"), DataText(m_cbrList));
    state.insert(QStringLiteral("stmCbrRange"), m_cbrRange->text());
    state.insert(QStringLiteral("stmMaxBitrate"), m_maxBitrate->text());
    state.insert(QStringLiteral("stmAvgBitrate"), m_avgBitrate->text());
    return state;
}

QHash<QString, QVariant> StmProfileEdit::EmptyState()
{
    QHash<QString, QVariant> state;
    for (const char *key : {"stmReso", "stmFps", "stmBitCtrl", "stmCbrList", "stmCbrRange", "stmMaxBitrate",
                            "stmAvgBitrate"}) {
        state.insert(QString::fromLatin1(key), QString());
    }
    state.insert(QStringLiteral("stmVbr"), CamCapUtils::MapVideoQualityValue(QString()));
    return state;
}

QList<BorvLineEdit *> StmProfileEdit::NumericEdits() const
{
    return {m_cbrRange, m_maxBitrate, m_avgBitrate};
}

void StmProfileEdit::UpdateValidate()
{
    for (BorvLineEdit *edit : NumericEdits()) {
        if (!edit->isHidden()) {
            edit->Validate();
        }
    }
}

bool StmProfileEdit::IsLegal() const
{
    for (BorvLineEdit *edit : NumericEdits()) {
        if (!edit->isHidden() && !edit->IsLegal()) {
            return false;
        }
    }
    return true;
}

void StmProfileEdit::SetFieldSetWidth(const int &width)
{
    m_body->setFixedWidth(width);
    adjustSize();
}

void StmProfileEdit::Reset()
{
    QList<QObject *> fields{m_reso, m_fps, m_bitrateCtrl, m_quality, m_cbrList, m_cbrRange};
    BorvSignalBlocker blocker(fields);
    for (BorvComboBox *box : {m_reso, m_fps, m_bitrateCtrl, m_quality, m_cbrList}) {
        box->clear();
    }
    m_cbrRange->clear();
}

void StmProfileEdit::OnResoChanged()
{
    emit SigProfileChanged(kSelResolution, m_stmNo);
}

void StmProfileEdit::OnFpsChanged()
{
    emit SigProfileChanged(kSelFps, m_stmNo);
}

void StmProfileEdit::OnBitRateCtrlChanged()
{
    emit SigProfileChanged(kSelBitrateCtrl, m_stmNo);
}

void StmProfileEdit::OnVbrQualityChanged()
{
    emit SigProfileChanged(kSelVbr, m_stmNo);
}

void StmProfileEdit::OnCbrListChanged()
{
    emit SigProfileChanged(kSelCbr, m_stmNo);
}

void StmProfileEdit::OnCbrRangeChanged()
{
    OnCbrListChanged();
}

void StmProfileEdit::SlotMaxBitrateChanged()
{
    const std::pair<int, int> range = m_maxBitrate->GetIntRange();
    bool ok = false;
    int value = m_maxBitrate->text().toInt(&ok);
    if (!ok) {
        value = 0;
    }
    int upper = qMin(value, range.second);
    if (upper < range.first) {
        upper = range.first;
    }
    m_avgBitrate->SetIntRange(range.first, upper, true);
    UpdateValidate();
}
