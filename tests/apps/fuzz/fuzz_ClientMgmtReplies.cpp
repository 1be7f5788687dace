// What the client management reads from the server, on arbitrary input: the first byte picks the
// reader, the rest is the JSON it gets.
//   0: a pushed "clientAppEdit" for this client, on a main dialog of two screens with windows of
//      the live view open (the byte after the picker says how many, up to the limit of five).
//   1: a "GetLoginInfo" reply shown by the connected-clients list (as its store hands it over).
// A member of another type is a missing value: nothing may throw; the stored name afterwards is
// the one before or a name the name field takes; at most one window is configured per element
// (and per screen a client can have), always on the element's own screen; the list shows at most
// one row per record of "loginList", each with its six cells.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QApplication>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "apps/client/ClientListWidget.h"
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
#include "widget/AppFactoryIf.h"
#include "widget/AppFactoryStandIn.h"
#include "widget/BorvAppWindow.h"
#include "widget/ScreenBaseIf.h"
#include "widget/WindowMgrIf.h"
#include "widget/WindowMgrStandIn.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

struct Fixture
{
    QTemporaryDir settings;
    FakeMainDialog *dialog = nullptr;
    ClientListWidget *list = nullptr;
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
    QStandardItemModel *model = fixture.list->GetModel();
    FuzzSupport::Require(model->rowCount() <= (records.isArray() ? int(records.size()) : 0) ||
                         model->rowCount() == 0);
    FuzzSupport::Require(model->columnCount() == ClientListWidget::COL_COUNT);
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
    if (data[0] % 2 == 0) {
        PushedEdit(fixture, data[1] % 6, reply);
    } else {
        LoginList(fixture, reply);
    }
    return 0;
}
