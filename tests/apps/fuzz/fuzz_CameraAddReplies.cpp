// The add-camera wizard's readers of outside input, on arbitrary data: the first byte picks the
// reader, the rest is the data of a reply. The server table lists the recording servers of a
// list reply (AddSlaveServers: at most one row per record beside the local host, never a
// throw); the complete page builds and shows its rows from an add reply's camera record of
// either path (SetData: five basic and five video rows, a cloud camera's secret never shown);
// the journal form of a reply keeps no password. A member of another type is a missing value.
// Each input builds widgets (a table, two pages), so the check gives this program a tenth of the
// others' runs (fuzz-runs-divisor: 10).
#include <cstddef>
#include <cstdint>

#include <QApplication>

#include "apps/camera/addwizard/CameraAddWizard.h"
#include "apps/camera/addwizard/CompletePage.h"
#include "apps/camera/picker/ServerTable.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

void Setup()
{
    static bool done = [] {
        FuzzSupport::GuiApp();
        InitKitTestEnv(false);
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Setup();
    if (size < 1)
        return 0;
    Json::Value reply;
    if (VTRYJson::Parse(FuzzSupport::Text(data + 1, size - 1), reply) != 0)
        return 0;
    switch (data[0] % 3) {
        case 0: {
            ServerTable table(nullptr, SERVER_TABLE_SELECT);
            table.AddSlaveServers(reply);
            const Json::Value &servers = VTRYJson::MemberOrNull(reply, "slaveds");
            FuzzSupport::Require(table.rowCount() <= static_cast<int>(servers.isArray() ? servers.size() : 0));
            table.SlaveCrvCallback(true, reply, Json::Value(), QSharedPointer<Destructible>());
            FuzzSupport::Require(table.GetSelectedCrvId() >= -1);
            break;
        }
        case 1: {
            for (CAM_WIZARD_MODE mode : {CAM_WIZARD_MODE_QUICK, CAM_WIZARD_MODE_FULL}) {
                const Json::Value &records = VTRYJson::MemberOrNull(reply, mode == CAM_WIZARD_MODE_FULL ? "camera" : "cameras");
                const Json::Value &camera = records.isArray() && !records.empty() ? records[0u] : reply;
                const CompletePage::Rows rows = CompletePage::BuildRows(mode, camera);
                FuzzSupport::Require(rows.basicTitles.size() == 5 && rows.basicValues.size() == 5);
                FuzzSupport::Require(rows.videoTitles.size() == 5 && rows.videoValues.size() == 5);
                if (rows.cloud)
                    FuzzSupport::Require(rows.basicValues.at(4).isEmpty() ||
                                         rows.basicValues.at(4) == QLatin1String(CompletePage::kSecretMask));
                CompletePage page;
                page.SetData(mode, 0, camera);
            }
            break;
        }
        default: {
            // The password member itself never shows its value (another member may hold the same text).
            const std::string shown = CameraAddWizard::LoggedParams(reply);
            const Json::Value &password = VTRYJson::MemberOrNull(reply, "password");
            if (password.isString() && password.asString() != "***") {
                Json::Value back;
                FuzzSupport::Require(VTRYJson::Parse(shown, back) == 0);
                const Json::Value &logged = VTRYJson::MemberOrNull(back, "password");
                FuzzSupport::Require(!logged.isString() || logged.asString() != password.asString());
            }
            break;
        }
    }
    return 0;
}
