/*
 * Fills the brand box and selects a brand in it, with the shown name as the row text and the brand
 * key as its data. Brands are looked up by shown name, so each key goes through the same mapping
 * in Load and Select. Load appends, so Clear goes before it. Selecting a saved brand can add a row
 * of its own, so it also works on an empty box.
 */
#include "apps/camera/command/CmdVendor.h"

#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "store/CameraVendorInfo.h"
#include "widget/input/BorvComboBox.h"

namespace {

// The editor and its brand box, or null after the line of the first one missing.
BorvComboBox *BrandBox(AbstractCameraEdit *edit)
{
    // The editor may be null here, since these commands do not call CheckCameraEdit first; callers
    // need to test only the returned box.
    if (!edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "camera edit is null");
        return nullptr;
    }
    auto *box = qobject_cast<BorvComboBox *>(edit->GetEditor(CAMERA_EDITOR_VENDOR, {}));
    if (!box)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "vendor combobox is null");
    return box;
}

}  // namespace

CmdVendorClear::CmdVendorClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_VENDOR)
{
}

void CmdVendorClear::Execute(const CamEditCmdParams &)
{
    BorvComboBox *box = BrandBox(GetCameraEdit());
    if (!box)
        return;
    box->blockSignals(true);
    box->clear();
    box->blockSignals(false);
}

CmdVendorLoad::CmdVendorLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_VENDOR_LIST, CMD_WRITE_VENDOR)
{
}

// Changes the caller's list in place. The match is exact and with case, so a key such as "onvif"
// would stay.
void CmdVendorLoad::FilterUpnpVendor(QStringList &vendors)
{
    vendors.removeAll(QStringLiteral("ONVIF"));
    vendors.removeAll(QStringLiteral("User"));
}

void CmdVendorLoad::Execute(const CamEditCmdParams &params)
{
    AbstractCameraEdit *edit = GetCameraEdit();
    BorvComboBox *box = BrandBox(edit);
    if (!box)
        return;
    CameraVendorInfo *info = edit->GetVendorInfo();
    if (!info) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "vendor info is null");
        return;
    }
    // This is a local copy, so filtering it leaves the vendor info's own list complete for other
    // editors.
    QStringList vendors = info->GetVendorList();
    if (vendors.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "no vendor retrieved from camera vendor info");
        return;
    }
    if (params.editorType == CAM_EDITOR_MODEL_FILTER)
        FilterUpnpVendor(vendors);
    box->blockSignals(true);
    for (const QString &key : vendors) {
        const QString display = CamCapUtils::MapVendorDisplayName(key);
        // A key without a shown name gets no row. As an example, "ONVIF" appears as "[ONVIF]" and
        // keeps "ONVIF" as its data.
        if (!display.isEmpty())
            box->addItem(display, key);
    }
    box->blockSignals(false);
}

CmdVendorSelect::CmdVendorSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_VENDOR, CMD_WRITE_VENDOR), m_source(source)
{
}

void CmdVendorSelect::Execute(const CamEditCmdParams &params)
{
    m_edit = GetCameraEdit();
    m_box = BrandBox(m_edit);
    if (!m_box) {
        // BrandBox can fail after the editor was found, so the member is reset on this path too.
        m_edit = nullptr;
        return;
    }
    // A saved brand is kept even when the list is empty (not loaded yet, or no longer offering
    // it): the saved side appends it.
    if (m_box->count() == 0 && m_source != CMD_SOURCE_CAM_INFO) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "no item to select in vendor combobox");
    } else {
        m_box->blockSignals(true);
        SwitchDataSource(
            m_source, [&] { SelectFromCapInfo(params); }, [&] { SelectFromCameraInfo(); },
            "unhandled data source '%d'");
        m_box->blockSignals(false);
    }
    m_edit = nullptr;
    m_box = nullptr;
}

void CmdVendorSelect::SelectFromCapInfo(const CamEditCmdParams &params)
{
    // The filter starts with no brand chosen, and nothing is committed.
    if (params.editorType == CAM_EDITOR_MODEL_FILTER) {
        m_box->setCurrentIndex(-1);
        return;
    }
    const QString key = params.editorType == CAM_EDITOR_BATCH_ADD ? params.vendor : QStringLiteral("ONVIF");
    if (m_box->SelectByText(CamCapUtils::MapVendorDisplayName(key), -1) < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Selected vendor '%s' is not in the vendor combo box",
                 qUtf8Printable(key));
        // Row 0 exists because Execute does not come here with an empty box. This substitute is
        // not committed, unlike a brand that was found.
        m_box->setCurrentIndex(0);
        return;
    }
    m_box->CommitChange();
}

void CmdVendorSelect::SelectFromCameraInfo()
{
    // Without loaded settings there is no saved brand to select.
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select vendor from cam info abort");
        return;
    }
    const QString key = m_edit->GetCamInfo()->GetCamDeviceInfo().vendor;
    const QString display = CamCapUtils::MapVendorDisplayName(key);
    if (m_box->SelectByText(display, -1) < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "camera vendor '%s' not found in combobox",
                 qUtf8Printable(key));
        // The camera keeps its brand though the list no longer has it: shown and saved as it is.
        if (key.isEmpty())
            return;
        // The new row carries the key as data like the loaded ones, so reading the current data
        // gives the saved brand back. The second search then finds it: a saved brand missing from
        // a list of 5 becomes the sixth row and is made current.
        m_box->addItem(display, key);
        m_box->SelectByText(display, -1);
    }
    m_box->CommitChange();
}
