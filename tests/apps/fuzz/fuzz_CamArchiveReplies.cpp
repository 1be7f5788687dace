// The readers of the camera group app and of the import and export wizards on arbitrary JSON:
// a group list reply ("data" with "camList", "sortInfo") loaded into the app and checked for
// changes; a recording share list and a configuration file's cameras loaded into the import
// table, every row ticked and returned; the shared folder and file lists of the wizards' first
// pages and the chosen folder's record.
#include <QStandardItemModel>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/camera/importexport/CamImportTable.h"
#include "apps/camera/importexport/ExportFolderSelector.h"
#include "apps/camera/importexport/ImportArchiveSelector.h"
#include "apps/camera/picker/CamGroupCamSelectWidget.h"
#include "apps/cameragroup/CameraGroupApp.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvComboBox.h"

namespace {

struct Readers
{
    CameraGroupApp app{0, nullptr};
    CamImportTable table;
    ImportArchiveSelector archives;
    ExportFolderSelector folders;
};

Readers &Get()
{
    static Readers *readers = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        return new Readers;
    }();
    return *readers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Readers &readers = Get();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;

    readers.app.LoadCamGroupBack(true, value, Json::Value(), QSharedPointer<Destructible>(new CamGroupIdHolder(1)));
    const int shown = readers.app.GetShownGroup();
    FuzzSupport::Require(shown >= -1 && shown < readers.app.GetGroups().size());
    readers.app.IsDirty();
    QList<BorvDevInfo> cameras;
    CameraGroupApp::JsonToCamInfoList(VTRYJson::MemberOrNull(value, "camList"), cameras);

    readers.table.LoadShareListBack(true, value, Json::Value(), nullptr);
    readers.table.ArchiveInfoBack(true, value, Json::Value(), nullptr);
    QStandardItemModel *model = readers.table.GetSourceModel();
    for (int row = 0; row < model->rowCount(); ++row)
        model->setData(model->index(row, CamImportTable::COL_CHECK), true, Qt::UserRole);
    const Json::Value chosen = readers.table.GetSelectedCamList();
    FuzzSupport::Require(chosen.isArray() && int(chosen.size()) == model->rowCount());

    readers.archives.GetShareCombo()->clear();
    readers.archives.ShareFolderCallback(true, value, Json::Value(), nullptr);
    // An empty file list opens a message box per input: only lists with entries are read here.
    const Json::Value &files = VTRYJson::MemberOrNull(value, "archivelist");
    if (files.isArray() && !files.empty())
        readers.archives.ArchiveCallback(true, value, Json::Value(), nullptr);
    readers.folders.ShareFolderCallback(true, value, Json::Value(), nullptr);
    const Json::Value folder = readers.folders.GetSelectFolderData();
    // Only entries with a shown name become items, and only objects have one.
    FuzzSupport::Require(folder.isNull() || folder.isObject());
    JsonIn(folder, "freesize", 0);
    return 0;
}
