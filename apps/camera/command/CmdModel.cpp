/*
 * Empties, fills, selects and shows the model box according to the brand chosen in the vendor box.
 * The brand key is read from that box on each run, so it must have its selection before Load,
 * Select or Show. Load adds to whatever the box holds, so Clear belongs before it. Load and the
 * saved-camera selection both pass model keys through MapModelDisplayName, which is why a saved
 * key can be found again by its shown text.
 */
#include "apps/camera/command/CmdModel.h"

#include <QIcon>

#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "store/CameraVendorInfo.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace {

// Dereferences the editor, so callers test it first. Null covers both a missing field and one of
// another widget type.
BorvComboBox *ModelFieldBox(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<BorvComboBox *>(edit->GetEditor(index, {}));
}

bool CheckModelEdit(AbstractCameraEdit *edit)
{
    if (!edit)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "camera edit is null");
    return edit != nullptr;
}

// The brand box, then the model box, with the line of the first one missing.
bool FetchBoxes(AbstractCameraEdit *edit, BorvComboBox *&brand, BorvComboBox *&model)
{
    // When the brand box is missing the function returns before it writes the model pointer, so
    // callers start with null pointers and use neither after a false result.
    brand = ModelFieldBox(edit, CAMERA_EDITOR_VENDOR);
    if (!brand) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "vendor combobox is null");
        return false;
    }
    model = ModelFieldBox(edit, CAMERA_EDITOR_MODEL);
    if (!model) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "model combobox is null");
        return false;
    }
    return true;
}

// The key is the item's data, not its shown text. The vendor list lookup, the display name mapping
// and the brand tests all take this key.
QString BrandKey(BorvComboBox *brand)
{
    return brand->GetCurrentData(QVariant()).toString();
}

}  // namespace

CmdModelClear::CmdModelClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_MODEL)
{
}

void CmdModelClear::Execute(const CamEditCmdParams &)
{
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!CheckModelEdit(edit))
        return;
    BorvComboBox *box = ModelFieldBox(edit, CAMERA_EDITOR_MODEL);
    if (!box) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "model combobox is null");
        return;
    }
    BorvSignalBlocker blocker(box);
    box->clear();
}

CmdModelLoad::CmdModelLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_VENDOR_LIST, CMD_WRITE_MODEL)
{
}

void CmdModelLoad::FilterUpnpModel(const QString &vendor, QStringList &models)
{
    // The loop walks a copy because removeAll changes the list being filtered.
    const QStringList copy = models;
    for (const QString &model : copy) {
        // The first two tests look at the brand alone, so for such a brand the list ends up empty.
        // The third is decided model by model.
        if (IsUserDefinedCamera(vendor) || IsOnvifCamera(vendor) || IsGenericCamera(vendor, model))
            models.removeAll(model);
    }
}

void CmdModelLoad::Execute(const CamEditCmdParams &params)
{
    AbstractCameraEdit *edit = GetCameraEdit();
    BorvComboBox *brand = nullptr;
    BorvComboBox *box = nullptr;
    if (!CheckModelEdit(edit) || !FetchBoxes(edit, brand, box))
        return;
    CameraVendorInfo *info = edit->GetVendorInfo();
    if (!info) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "vendor info is null");
        return;
    }
    const QString key = BrandKey(brand);
    QStringList models = info->GetModelList(key);
    // Tested before the filter runs, so a list that only the filter empties is not logged as an
    // error and simply adds no items.
    if (models.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "no model retrieved from camera vendor info");
        return;
    }
    if (params.editorType == CAM_EDITOR_MODEL_FILTER)
        FilterUpnpModel(key, models);
    BorvSignalBlocker blocker(box);
    // Counts the models with a display name of their own, which go to the front in list order
    // while the rest are appended. For A, B, C where B and C have such names, the box grows as A,
    // then B A, then B C A. This assumes an empty box at the start.
    int insertAt = 0;
    for (const QString &model : models) {
        const QString display = CamCapUtils::MapModelDisplayName(key, model);
        if (display == model) {
            if (!display.isEmpty())
                box->addItem(display, model);
        } else {
            box->insertItem(insertAt++, QIcon(), display, model);
        }
    }
}

CmdModelSelect::CmdModelSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_MODEL, CMD_WRITE_MODEL), m_source(source)
{
}

void CmdModelSelect::Execute(const CamEditCmdParams &params)
{
    m_edit = GetCameraEdit();
    // SwitchDataSource is reached only with both boxes fetched, so the two selection methods use
    // the members without testing them again.
    if (CheckModelEdit(m_edit) && FetchBoxes(m_edit, m_brand, m_box)) {
        // A saved brand or model is kept even when the list is empty (not loaded yet, or no longer
        // offering it): the saved side appends it.
        if (m_box->count() == 0 && m_source != CMD_SOURCE_CAM_INFO) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "no item to select in model combobox");
        } else {
            BorvSignalBlocker brandBlocker(m_brand);
            BorvSignalBlocker modelBlocker(m_box);
            SwitchDataSource(
                m_source, [&] { SelectFromCapInfo(params); }, [&] { SelectFromCameraInfo(); },
                "unhandled data source '%d'");
        }
    }
    // Reset on the failure path too, so no editor or box pointer outlives the run.
    m_edit = nullptr;
    m_box = nullptr;
    m_brand = nullptr;
}

void CmdModelSelect::SelectFromCapInfo(const CamEditCmdParams &params)
{
    const QString key = BrandKey(m_brand);
    // Either name is looked up among the shown texts, not the model keys, so a batch selection has
    // to carry the display name.
    const QString name =
        params.editorType == CAM_EDITOR_BATCH_ADD ? params.model : GetDefaultDisplayModel(key);
    if (name.isEmpty()) {
        // Execute has already turned away an empty box for this source, so there is a first item
        // to select.
        m_box->setCurrentIndex(0);
        return;
    }
    if (m_box->SelectByText(name, -1) < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                 "Display model '%s' of display vendor '%s' not in the combo box", qUtf8Printable(name),
                 qUtf8Printable(key));
        m_box->setCurrentIndex(0);
    }
}

void CmdModelSelect::SelectFromCameraInfo()
{
    // Without loaded settings there is no saved model to select.
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select model from cam info abort");
        return;
    }
    const QString model = m_edit->GetCamInfo()->GetCamDeviceInfo().model;
    // The saved key is mapped with the brand now current in the vendor box, so that box must
    // already show the saved camera's brand.
    const QString display = CamCapUtils::MapModelDisplayName(BrandKey(m_brand), model);
    if (m_box->SelectByText(display, -1) < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "camera display model '%s' not found in combobox",
                 qUtf8Printable(display));
        // The camera keeps its model though the brand no longer lists it: shown and saved as it is.
        if (model.isEmpty())
            return;
        // The raw key becomes the item data and the mapped name its text, as in Load. The item
        // goes last, and the second search then finds it.
        m_box->addItem(display, model);
        m_box->SelectByText(display, -1);
    }
    // Reached for a listed model and for an appended one, but not for an empty saved model that
    // has no item.
    m_box->CommitChange();
}

CmdModelShow::CmdModelShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_VENDOR, CMD_WRITE_MODEL)
{
}

void CmdModelShow::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_VENDOR, CAMERA_EDITOR_MODEL})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Command enable model abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    BorvComboBox *brand = ModelFieldBox(edit, CAMERA_EDITOR_VENDOR);
    BorvComboBox *model = ModelFieldBox(edit, CAMERA_EDITOR_MODEL);
    if (!brand || !model) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Command enable model abort");
        return;
    }
    BorvSignalBlocker brandBlocker(brand);
    BorvSignalBlocker modelBlocker(model);
    // The model box is kept and only its visibility changes, so its items survive while a
    // user-defined brand is selected.
    edit->SetEditorVisible(CAMERA_EDITOR_MODEL, !IsUserDefinedCamera(BrandKey(brand)), {});
}
