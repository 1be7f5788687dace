// What the client management reads from the server, on arbitrary input: the first byte picks the
// reader, the rest is the JSON it gets.
//   0: a pushed "clientAppEdit" for this client, on a main dialog of two screens with windows of
//      the live view open (the byte after the picker says how many, up to the limit of five).
//   1: a "GetLoginInfo" reply shown by the connected-clients list (as its store hands it over).
//   2: a "LoadProfile" reply read for the layouts of the remote edit window of a decoder device
//      (two monitors), and the firmware installation's "Upload", "Start" and "GetProgress"
//      replies.
// A member of another type is a missing value: nothing may throw; the stored name afterwards is
// the one before or a name the name field takes; at most one window is configured per element
// (and per screen a client can have), always on the element's own screen; the list shows at most
// one row per record of "loginList", each with its six cells; every monitor offers "By current
// settings" and at most one layout per list entry (each an id of 0 or more), and a save sends
// one element per monitor; a path is bounded, a task id is -1 or more, a progress -1 or 0..100.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "apps/client/ClientListModel.h"
#include "apps/client/ClientListRules.h"
#include "apps/client/ClientListWidget.h"
#include "apps/client/FirmwareRules.h"
#include "apps/client/FldMonitor.h"
#include "apps/client/RemoteEditWin.h"
#include "apps/client/RemoteManageCtrler.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "platform/ClientSettingsStore.h"
#include "store/GlobalStore.h"
#include "storeutil/ClientAppUtils.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/input/BorvComboBox.h"
#include "widget/interface/AppFactoryIf.h"
#include "widget/interface/AppFactoryStandIn.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/interface/WindowMgrStandIn.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

namespace {

struct Fixture
{
    QTemporaryDir settings;
    FakeMainDialog *dialog = nullptr;
    ClientListWidget *list = nullptr;
    RemoteEditWin *edit = nullptr;
    AppFactoryStandIn factory;
    WindowMgrStandIn windows;
};

Fixture &Setup()
{
    static Fixture *fixture = [] {
        FuzzSupport::GuiApp();
        // The client settings of the run, never the user's.
        auto *made = new Fixture();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, made->settings.path());
        InitKitTestEnv(false);
        made->dialog = new FakeMainDialog({QRect(0, 0, 640, 480), QRect(640, 0, 640, 480)}, 0);
        made->dialog->show();
        made->factory.Register(
            APP_LIVEVIEW,
            [](int serverId, ScreenBaseIf *screen) {
                return new BorvAppWindow(APP_LIVEVIEW, serverId, screen);
            },
            5, false, QString());
        AppFactoryIf::Install(&made->factory);
        WindowMgrIf::Install(&made->windows);
        RemoteManageCtrler::CreateInstance();
        GlobalStore::InitGlobalStore();
        made->list = new ClientListWidget(0, made->dialog);
        Json::Value record(Json::objectValue);
        record["client_type"] = 3;
        made->edit = new RemoteEditWin(3, 9, record, 0);
        return made;
    }();
    return *fixture;
}

void PushedEdit(Fixture &fixture, int openWindows, const Json::Value &data)
{
    for (int i = 0; i < openWindows; ++i) {
        fixture.windows.CreateApp(fixture.dialog->GetScreen(i % 2), APP_LIVEVIEW, 0, nullptr);
    }
    ClientAppUtils::SetName(QStringLiteral("Desk"));
    int applied = 0;
    RemoteManageCtrler *ctrler = RemoteManageCtrler::GetInstance();
    ctrler->SetConfigApplier([&applied](BorvAppWindow *window, const Json::Value &element) {
        ++applied;
        FuzzSupport::Require(window && window->GetScreen() &&
                             window->GetScreen()->GetScreenId() == JsonIn(element, "monitor", -1));
    });
    ctrler->SetLoginInfoSender([] {});
    emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WS_CMD_CLIENT_APP_EDIT, data);
    const QString name = ClientAppUtils::GetName(false);
    FuzzSupport::Require(name == QLatin1String("Desk") || ClientAppUtils::IsValidName(name));
    const Json::Value &layouts = VTRYJson::MemberOrNull(data, "layoutConf");
    FuzzSupport::Require(applied <= (layouts.isArray() ? int(layouts.size()) : 0) && applied <= 8);
    for (BorvAppWindow *window : fixture.windows.RetrieveAppListByType(APP_LIVEVIEW, 0)) {
        fixture.windows.CloseApp(window);
    }
    fixture.windows.Clear();
    // The notices, which go only at the end of their animation.
    qDeleteAll(fixture.dialog->findChildren<QWidget *>(QStringLiteral("TaskQueueAnimatedPanelParent"),
                                                       Qt::FindDirectChildrenOnly));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void LoginList(Fixture &fixture, const Json::Value &reply)
{
    auto *store = fixture.list->findChild<BorvWebApiStore *>();
    FuzzSupport::Require(store != nullptr);
    store->LoadData(reply, nullptr);
    const Json::Value &records = VTRYJson::MemberOrNull(reply, "loginList");
    const ClientListModel *model = fixture.list->GetModel();
    FuzzSupport::Require(model->rowCount() <= (records.isArray() ? int(records.size()) : 0) ||
                         model->rowCount() == 0);
    FuzzSupport::Require(model->columnCount() == ClientListWidget::COL_COUNT);
}

void Layouts(Fixture &fixture, const Json::Value &reply)
{
    const QList<QPair<QString, int>> layouts = ClientListRules::OfferedLayouts(reply);
    const Json::Value &list = VTRYJson::MemberOrNull(reply, "authLayoutList");
    FuzzSupport::Require(layouts.size() <= (list.isArray() ? int(list.size()) : 0) &&
                         layouts.size() <= ClientListRules::kMaxLayouts);
    fixture.edit->UpdateLayoutContent(layouts);
    for (FldMonitor *monitor : fixture.edit->GetMonitors()) {
        FuzzSupport::Require(monitor->GetLayoutBox()->count() == layouts.size() + 1);
        FuzzSupport::Require(monitor->GetSelectLayoutId() == FldMonitor::kKeep);
    }
    for (const QPair<QString, int> &layout : layouts) {
        FuzzSupport::Require(layout.second >= 0);
    }
    const Json::Value params = fixture.edit->BuildParams();
    FuzzSupport::Require(params["layoutConf"].size() == 2u);
    FuzzSupport::Require(FirmwareRules::UploadedPath(reply).toUtf8().size() <=
                         int(FirmwareRules::kMaxPathBytes));
    FuzzSupport::Require(FirmwareRules::TaskId(reply) >= -1);
    const int progress = FirmwareRules::Progress(reply);
    FuzzSupport::Require(progress == -1 || (progress >= 0 && progress <= 100));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fixture &fixture = Setup();
    if (size < 2)
        return 0;
    Json::Value reply;
    if (VTRYJson::Parse(FuzzSupport::Text(data + 2, size - 2), reply) != 0)
        return 0;
    switch (data[0] % 3) {
        case 0:
            PushedEdit(fixture, data[1] % 6, reply);
            break;
        case 1:
            LoginList(fixture, reply);
            break;
        default:
            Layouts(fixture, reply);
            break;
    }
    return 0;
}
