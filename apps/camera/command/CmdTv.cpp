/*
 * Drives the TV standard box of a camera editor from the model's capability data, the batch
 * parameters or the saved record. Load appends its rows, so Clear has to come first, and Select
 * can only choose among rows already loaded. Select and Show read hasTvStd again for themselves,
 * so a model without the field is handled the same way in whichever command meets it first.
 */
#include "apps/camera/command/CmdTv.h"

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "widget/input/BorvComboBox.h"

namespace CmdTvFile {

const QList<CAMERA_EDITOR_IDX> kTvEditors{CAMERA_EDITOR_TV_STANDARD};

// Returns null if the editor is missing or is not a BorvComboBox; callers treat both as a reason
// to abort.
BorvComboBox *TvBox(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvComboBox *>(edit->GetEditor(CAMERA_EDITOR_TV_STANDARD, {}));
}

}  // namespace CmdTvFile

using namespace CmdTvFile;

CmdTvClear::CmdTvClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_TV_STANDARD)
{
}

void CmdTvClear::Execute(const CamEditCmdParams &)
{
    BorvComboBox *box = nullptr;
    if (!CheckCameraEdit() || !CheckEditors(kTvEditors) || !(box = TvBox(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear tv standard command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear tv standard command start");
    // The earlier state is put back instead of plain false, so a box that was already blocked by a
    // caller stays blocked.
    const bool blocked = box->blockSignals(true);
    box->clear();
    box->blockSignals(blocked);
}

CmdTvLoad::CmdTvLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_TV_STANDARD)
{
}

void CmdTvLoad::Execute(const CamEditCmdParams &)
{
    BorvComboBox *box = nullptr;
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kTvEditors) ||
        !(box = TvBox(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load tv standard command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load tv standard command start");
    CameraCapInfo *info = GetCameraEdit()->GetCapInfo();
    const CamDeviceCap *cap = info->GetCamDeviceCap();
    // A model without the field is a normal case and ends quietly, whereas a model that claims the
    // field but lists no standards is logged as an error below.
    if (!cap->hasTvStd)
        return;
    const QStringList standards = info->GetTvStandardList();
    if (standards.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "no tv standard retrieved from camera cap info");
        return;
    }
    const bool blocked = box->blockSignals(true);
    for (const QString &standard : standards)
        box->addItem(standard);
    if (box->count() > 0) {
        // The capability holds the default in its own form and the rows hold texts, so it is
        // mapped before the search. The mapped text must equal one of the listed standards to be
        // found.
        box->SelectByText(CamCapUtils::MapTvStandard(cap->defTvStd), -1);
        box->update();
    }
    box->blockSignals(blocked);
}

CmdTvSelect::CmdTvSelect() : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_TV_STANDARD, CMD_WRITE_TV_STANDARD)
{
}

void CmdTvSelect::Execute(const CamEditCmdParams &params)
{
    // The members are assigned only after all these tests, so this early return leaves them null.
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kTvEditors) || !TvBox(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select tv standard command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select tv standard command start");
    m_edit = GetCameraEdit();
    m_box = TvBox(m_edit);
    const CamDeviceCap *cap = m_edit->GetCapInfo()->GetCamDeviceCap();
    // Both special cases stay in this chain instead of returning, so that the members are reset at
    // the end in every case.
    if (!cap->hasTvStd) {
        // Nothing to choose.
    } else if (m_box->count() == 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "no item to select in tv standard combobox");
    } else {
        const QString standard = CamCapUtils::MapTvStandard(cap->defTvStd);
        const bool blocked = m_box->blockSignals(true);
        // The lambdas use a local by reference and the members reset below, so they must have
        // finished when SwitchDataSource returns.
        SwitchDataSource(
            params.capSource, [&] { SelectFromCapInfo(params, standard); }, [this] { SelectFromCamInfo(); },
            "unhandled data source '%d'");
        m_box->blockSignals(blocked);
    }
    m_edit = nullptr;
    m_box = nullptr;
}

void CmdTvSelect::SelectFromCapInfo(const CamEditCmdParams &params, const QString &defaultStandard)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select tv standard from cap info");
    // The batch value is used as it comes, while the default arrives already mapped. In a batch
    // add with "PAL", that is what is searched for even if the model's default is "NTSC". The
    // result of the search is not tested here.
    const QString standard = params.editorType == CAM_EDITOR_BATCH_ADD ? params.tvStandard : defaultStandard;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Tv standard = [%s]", qUtf8Printable(standard));
    m_box->SelectByText(standard, -1);
}

void CmdTvSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "select tv standard from cam info abort");
        return;
    }
    const QString standard = m_edit->GetCamInfo()->GetCamDeviceInfo().tvStandard;
    // With -1 passed in, a negative result means that no row has this text. The saved standard is
    // then only logged; no row is added for it.
    if (m_box->SelectByText(standard, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                 "tv standard from cam info '%s' is not in tv standard combo box", qUtf8Printable(standard));
}

CmdTvShow::CmdTvShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_TV_STANDARD)
{
}

// Needs the editor to exist but not to be a combo box, since only its visibility changes. The box
// keeps its rows and choice while hidden.
void CmdTvShow::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kTvEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show tv standard command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show tv standard command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    const bool hasTv = edit->GetCapInfo()->GetCamDeviceCap()->hasTvStd;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "Tv cap = '%d'", hasTv ? 1 : 0);
    edit->SetEditorVisible(CAMERA_EDITOR_TV_STANDARD, hasTv, {});
}
