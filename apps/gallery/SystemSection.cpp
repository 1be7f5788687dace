// The apps gallery's system settings: capacity cards at each level of use and in each status
// colour (normal, warning, error, running, an unknown status, an empty disk group), the storage
// tab of a server with many volumes (the volume table with its used bars, the drive table), the
// information tab with and without external devices, and the failed states of both tabs with
// their Retry buttons; the firmware upgrade tab in each state (up to date, a newer package to
// download, downloading, downloaded and ready to install, a beta, the update service unreachable,
// a failed load) and the network tab's interface rows (a bond with its members first, a lost
// link, a link without a speed; collapsed and expanded) and its failed load, the service-order
// window for IPv4 and for IPv6, and the interface editor with its three pages and with the IPv4
// page alone (a helper editing the basic settings only); the time tab per mode, masked and
// failed, the 802.1X page per method with each status (certificates held and not), and the
// certificate upload window with a file chosen and with a refusal. The replies are the
// simulator's (sim/data/system.json, sim/data/network_settings.json).

#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/system/NetInterfaceInfo.h"
#include "apps/system/NetworkEditWindow.h"
#include "apps/system/NetworkServiceOrder.h"
#include "apps/system/StorageCapacityWidget.h"
#include "apps/system/SysFirmwareWidget.h"
#include "apps/system/SysLoadFailedPanel.h"
#include "apps/system/SysNetworkWidget.h"
#include "apps/system/SysInfoWidget.h"
#include "apps/system/SysStorageWidget.h"
#include "apps/system/SysTimeWidget.h"
#include "widget/mask/BorvLoadingMask.h"
#include "apps/system/NetEditIPv6.h"
#include "apps/system/NetEditAuth.h"
#include "apps/system/AuthUploadWin.h"
#include "apps/system/NetworkIPv4.h"
#include "apps/system/NetSettingHelper.h"
#include "core/VTRYJson.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/itemview/BorvListView.h"

namespace SystemSectionFile {

// Builds four gallery pages of system-settings widgets at fixed coordinates and feeds them canned
// replies through their Apply methods, so that each state shown follows from its input. Fixture
// reads the simulator's files and Parsed turns inline text into JSON. InTabs wraps a tab in a tab
// widget of its own, while ServiceOrder and Editor embed whole windows in the page. The steps for
// a tab run in one order: construct, initialise or build, apply the reply, then adjust selection
// or text. NetworkTabs also changes a value in the shared session for a time and puts it back.
Json::Value Fixture(const char *name = "system")
{
    QFile file(QStringLiteral(VANTORY_SIM_DIR "/data/") + QString::fromLatin1(name) + QStringLiteral(".json"));
    Json::Value value;
    // A file that cannot be opened leaves the value null. A lookup by key on a const null value
    // gives null again, so a page is still built, from empty replies.
    if (file.open(QIODevice::ReadOnly)) {
        VTRYJson::Parse(file.readAll().toStdString(), value);
    }
    return value;
}

void Caption(QWidget *page, const QString &text, int x, int y, int width)
{
    auto *label = new QLabel(text, page);
    label->setGeometry(x, y, width, 20);
}

// A tab in a tab widget of its own, as the window holds it.
template <class Tab, class Make>
Tab *InTabs(QWidget *page, const QString &title, const QRect &geometry, Make make)
{
    auto *tabs = new BorvTabWidget(page);
    tabs->setGeometry(geometry);
    // The tab's parent is the content widget of its tab widget, so it has to be built inside this
    // call, after tabs exists. Make lets tabs with different constructor arguments share these
    // steps.
    Tab *tab = make(tabs->GetTabWidgetContent());
    tabs->AddTab(tab, title);
    return tab;
}

QWidget *InformationAndStorage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setMinimumSize(1580, 1260);
    const Json::Value fixture = Fixture();

    struct Card
    {
        const char *name;
        const char *status;
        const char *desc;
        const char *used;
        const char *total;
    };
    // The first card uses 24.4 % (536870912000 of 2199023255552) and the second just over 85 %,
    // which the caption rounds up to 25 and 86. The fifth, at 0.1 %, pairs a nearly empty volume
    // with a status outside the known ones.
    const Card cards[] = {
        {"volume_1", "normal", "Recordings", "536870912000", "2199023255552"},
        {"volume_2", "warning", "Archive of the front entrance cameras, kept for ninety days",
         "1870000000000", "2199023255552"},
        {"volume_3", "crashed", "", "2150000000000", "2199023255552"},
        {"volume_4", "raid_syncing", "Re-synchronising after a drive change", "100", "100"},
        {"volume_5", "mystery_state", "An unknown status", "1", "1000"},
    };
    Caption(page,
            QStringLiteral("Capacity cards: 25 %, 86 %, 98 % and 100 %; normal, warning, crashed, running, "
                           "an unknown status"),
            8, 4, 1500);
    int x = 8;
    for (const Card &card : cards) {
        auto *widget = new StorageCapacityWidget(page);
        widget->move(x, 28);
        widget->SetVolumeInfo(QString::fromLatin1(card.name), QString::fromLatin1(card.status));
        // Tests the first character: an empty description, as on volume_3, becomes a dash.
        widget->SetVolumeDesc(*card.desc ? QString::fromUtf8(card.desc) : QStringLiteral("-"));
        widget->SetVolumeCap(QString::fromLatin1(card.used), QString::fromLatin1(card.total));
        x += 305;
    }

    Caption(page, QStringLiteral("Storage tab, many volumes: the volume table and the drives"), 8, 300, 760);
    auto *many = InTabs<SysStorageWidget>(page, QStringLiteral("Storage"), QRect(8, 322, 760, 560),
                                          [](QWidget *parent) { return new SysStorageWidget(parent); });
    many->ApplyReply(true, fixture["storage_sets"]["many"]);

    Caption(page, QStringLiteral("Storage tab, failed load"), 8, 890, 760);
    auto *failedStorage =
        InTabs<SysStorageWidget>(page, QStringLiteral("Storage"), QRect(8, 912, 760, 160),
                                 [](QWidget *parent) { return new SysStorageWidget(parent); });
    failedStorage->ApplyReply(false, Json::Value());

    Caption(page, QStringLiteral("Information tab, failed load"), 8, 1080, 760);
    auto *failedInfo =
        InTabs<SysInfoWidget>(page, QStringLiteral("Information"), QRect(8, 1102, 760, 150),
                              [](QWidget *parent) { return new SysInfoWidget(parent, false); });
    failedInfo->Init();
    failedInfo->ApplyOverview(false, Json::Value());

    Caption(page, QStringLiteral("Information tab with external devices"), 780, 300, 390);
    auto *info = InTabs<SysInfoWidget>(page, QStringLiteral("Information"), QRect(780, 322, 390, 930),
                                       [](QWidget *parent) { return new SysInfoWidget(parent, false); });
    info->Init();
    info->ApplyOverview(true, fixture["info"]);

    Caption(page, QStringLiteral("Information tab of a server without devices"), 1180, 300, 390);
    auto *plain = InTabs<SysInfoWidget>(page, QStringLiteral("Information"), QRect(1180, 322, 390, 930),
                                        [](QWidget *parent) { return new SysInfoWidget(parent, false); });
    plain->Init();
    // A copy of the first server's information with the members of recording server 3 laid over
    // it. Members are replaced whole, and those the second set does not name stay from the first,
    // so a value vanishes only if that set overrides it.
    Json::Value bare = fixture["info"];
    for (const auto &member : fixture["recording_servers"]["3"].getMemberNames()) {
        bare[member] = fixture["recording_servers"]["3"][member];
    }
    plain->ApplyOverview(true, bare);
    return page;
}

// A helper that edits the basic settings only, as an older device's does.
class BasicEditHelper : public CrvmNetSettingHelper
{
public:
    BasicEditHelper(QWidget *tab, QStandardItemModel *model) : CrvmNetSettingHelper(tab, model, SysNetwork::PAGE_MODE_CRVM)
    {
        // Set after the base constructor has run, so it counts for what asks the helper later,
        // such as an editor built on it.
        m_basicEdit = true;
    }
};

// The service-order window of one IP type, with the simulator's order as it answers it.
void ServiceOrder(QWidget *page, NetSettingHelper *helper, const Json::Value &network, const char *ipType,
                  const QPoint &at)
{
    auto *window = new NetworkServiceOrder(helper->GetModel()->rowCount(), SysNetwork::PAGE_MODE_CRVM, helper);
    window->setParent(page);
    // setParent embeds the window in the page and hides it, so it is shown at the end. With the
    // close flag off, closing it does not delete it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    BorvComboBox *type = window->GetTypeCombo();
    // The type is chosen before the order is delivered, so the loaded rows belong to the type on
    // show. findData gives -1 for a type the box does not list, which would leave it with no
    // choice.
    type->setCurrentIndex(type->findData(QString::fromLatin1(ipType)));
    Json::Value reply(Json::objectValue);
    reply["configs"] = network["gateways"][ipType];
    window->SlotLoadDone(NetSettingHelper::ReadOrder(reply), QString());
    window->move(at);
    window->setVisible(true);
}

// The interface editor of one row, its pages loaded as the server answers them.
NetworkEditWindow *Editor(QWidget *page, NetSettingHelper *helper, int row, const QPoint &at)
{
    auto *window = new NetworkEditWindow(helper->GetModel()->index(row, 0), helper);
    window->setParent(page);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->SetLoaded();
    window->move(at);
    window->setVisible(true);
    return window;
}

QWidget *FirmwareAndNetwork(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setMinimumSize(1600, 2330);
    Json::Value fixture = Fixture();
    // A download the server is running: the information names its progress.
    fixture["firmware_sets"]["running"] = fixture["firmware_sets"]["newer"];
    // Changes the copy, so the two states that show the newer set keep the fixture's values. The
    // same 0.456 goes into the running status below, so both replies report 45.6 %.
    fixture["firmware_sets"]["running"]["upgradeInfo"]["progress"] = 0.456;
    const Json::Value network = Fixture("network_settings");
    Json::Value running(Json::objectValue);
    running["finished"] = false;
    running["taskid"] = "@BORVPKG_DOWNLOAD_Vantory";
    running["progress"] = 0.456;
    Json::Value downloaded(Json::objectValue);
    downloaded["finished"] = true;
    downloaded["taskid"] = "@BORVPKG_DOWNLOAD_Vantory";
    // Differs from the downloaded status only in having no taskid. With the same newer package,
    // that is what tells ready to download from ready to install.
    Json::Value none(Json::objectValue);
    none["finished"] = true;
    struct State
    {
        const char *caption;
        const char *set;
        // Null for states where no status reply is applied. Otherwise it points at one of the
        // locals above, which outlive the loop that uses it.
        const Json::Value *status;
    };
    const State states[] = {
        {"Firmware Upgrade: up to date, auto-update on", "current", nullptr},
        {"A newer package, ready to download", "newer", &none},
        {"Downloading", "running", &running},
        {"Downloaded, ready to install", "newer", &downloaded},
        {"A beta (its link goes to the beta programme)", "beta", &none},
        {"The server cannot reach its update service", "unreachable", nullptr},
    };
    int y = 4;
    for (const State &state : states) {
        Caption(page, QString::fromUtf8(state.caption), 8, y, 760);
        auto *tab = InTabs<SysFirmwareWidget>(page, QStringLiteral("Firmware Upgrade"), QRect(8, y + 22, 760, 250),
                                              [](QWidget *parent) { return new SysFirmwareWidget(parent); });
        tab->ApplyInfoReply(true, fixture["firmware_sets"][state.set]);
        if (state.status) {
            tab->ApplyStatusReply(true, *state.status);
        }
        // Six steps of 280 end the column at 1676, above the captions at 1710.
        y += 280;
    }

    Caption(page, QStringLiteral("Network: a bond (expanded, with its members) first, a lost link, no speed"), 780,
            4, 790);
    auto *tab = InTabs<SysNetworkWidget>(page, QStringLiteral("Network"), QRect(780, 26, 790, 980),
                                         [](QWidget *parent) {
                                             return new SysNetworkWidget(parent, SysNetwork::PAGE_MODE_CRVM);
                                         });
    tab->ApplyLists(network["ethernet"], network["bond"]);
    for (int row : {0, 3}) {
        // The expanded state is a flag in the model; UpdateExpList is called after both rows have
        // theirs, so the list picks them up in one go.
        tab->GetModel()->setData(tab->GetModel()->index(row, 0), true, NET_ROLE_EXPANDED);
    }
    tab->GetListView()->UpdateExpList();
    tab->GetListView()->selectionModel()->select(tab->GetModel()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    tab->GetListView()->scrollToTop();

    Caption(page, QStringLiteral("Network, failed first load"), 780, 1020, 790);
    auto *failedTab = InTabs<SysNetworkWidget>(page, QStringLiteral("Network"), QRect(780, 1042, 790, 160),
                                               [](QWidget *parent) {
                                                   return new SysNetworkWidget(parent, SysNetwork::PAGE_MODE_CRVM);
                                               });
    failedTab->ApplyFailedLoad();

    // The windows the tab opens, on the rows of the tab above.
    auto *helper = new CrvmNetSettingHelper(tab, tab->GetModel(), SysNetwork::PAGE_MODE_CRVM);
    Caption(page, QStringLiteral("Service Order, IPv4 (priorities 1, 0, 2: sorted)"), 780, 1214, 412);
    // The helper is built on the tab's own model, so the row count and row numbers are those of
    // the list above.
    ServiceOrder(page, helper, network, "ipv4", QPoint(780, 1236));
    Caption(page, QStringLiteral("Service Order, IPv6"), 1200, 1214, 390);
    ServiceOrder(page, helper, network, "ipv6", QPoint(1200, 1236));

    Caption(page, QStringLiteral("Edit Network: IPv4, IPv6 and 802.1X (the IPv6 page shown, a fixed address)"), 8,
            1710, 790);
    NetworkEditWindow *full = Editor(page, helper, 1, QPoint(8, 1732));
    Json::Value ipv6(Json::objectValue);
    ipv6["type"] = "static";
    ipv6["prefix_length"] = 64;
    ipv6["router"] = "fd00::1";
    ipv6["ip"] = "fd00::20";
    // Applied after Editor has marked the window loaded, so these fixed values go onto a finished
    // page. Tab 1 is the IPv6 page, as tabs count from 0.
    full->GetIPv6Page()->ApplyReply(ipv6);
    full->GetTabs()->setCurrentIndex(1);
    Caption(page, QStringLiteral("Edit Network, basic settings only: the IPv4 page alone (DHCP)"), 808, 1710, 790);
    // Takes a helper of its own: the basic flag belongs to the helper, and setting it on the
    // shared one would touch the full editor beside it.
    Editor(page, new BasicEditHelper(tab, tab->GetModel()), 2, QPoint(808, 1732));
    return page;
}

// An Ethernet port as the interface list gives it to the editor.
NetInterfaceInfo Interface(bool dhcp)
{
    NetInterfaceInfo info;
    info.strIfName = QStringLiteral("eth0");
    info.strIp = QStringLiteral("192.168.10.20");
    info.strMask = QStringLiteral("255.255.255.0");
    info.strGateway = QStringLiteral("192.168.10.1");
    info.strDns = QStringLiteral("192.168.10.1");
    // This flag alone depends on the argument. The address fields are filled for DHCP too, so a
    // page with read-only fields still has values to show.
    info.blUseDhcp = dhcp;
    info.blDefaultGateway = true;
    info.mtu = 1500;
    return info;
}

Json::Value Parsed(const char *json)
{
    Json::Value value;
    VTRYJson::Parse(json, value);
    return value;
}

QWidget *NetworkTabs(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setMinimumSize(1340, 2280);
    const QSize tabSize(650, 340);
    int slot = 0;
    auto place = [page, tabSize, &slot](const QString &caption) {
        // Two columns: slot 3 gives x = 8 + 670 = 678 and y = 8 + 376 = 384. A row's 376 px hold
        // the caption's 22, the tab's 340 and a gap of 14.
        const QPoint at(8 + (slot % 2) * 670, 8 + (slot / 2) * 376);
        // slot is captured by reference, so each call moves on to the next free cell, and the
        // order of calls sets the layout.
        ++slot;
        Caption(page, caption, at.x(), at.y(), tabSize.width());
        return QRect(at + QPoint(0, 22), tabSize);
    };
    auto ipv4 = [page, &place](const QString &caption, const NetInterfaceInfo &info) {
        // The inner lambda runs before InTabs returns, so its reference to info is valid even when
        // the caller passes a temporary.
        return InTabs<NetworkIPv4>(page, QStringLiteral("IPv4"), place(caption),
                                   [&info](QWidget *tabParent) { return new NetworkIPv4(tabParent, info, nullptr); });
    };
    ipv4(QStringLiteral("IPv4: DHCP (the address fields read-only)"), Interface(true));
    NetworkIPv4 *refused = ipv4(QStringLiteral("IPv4: a fixed address, a gateway in another subnet refused"),
                                Interface(false));
    // The third byte is 11, while address and mask place the interface in a subnet with 10 there.
    // IsLegal is called for the refusal it brings up, so its result is not used.
    refused->GetGatewayEdit()->setText(QStringLiteral("192.168.11.1"));
    refused->IsLegal();
    NetInterfaceInfo vlan = Interface(true);
    vlan.blEnableVlan = true;
    vlan.vlanId = 10;
    NetworkIPv4 *badVlan = ipv4(QStringLiteral("IPv4: VLAN on, ID 4095 refused"), vlan);
    // One above 4094, the highest VLAN ID that the standard lets a network use. The page opens
    // with the valid 10 and the bad value is written over it.
    badVlan->GetVlanIdEdit()->setText(QStringLiteral("4095"));
    badVlan->IsLegal();
    NetInterfaceInfo cluster = Interface(false);
    cluster.blHaIpMode = true;
    cluster.blEnableHaIp = true;
    cluster.strHaLocalIp = QStringLiteral("192.168.10.5");
    ipv4(QStringLiteral("IPv4 on a server in a cluster: a manual cluster address"), cluster);

    struct Mode
    {
        const char *caption;
        // The page is filled from two replies: the interface's own IPv6 settings and the router's,
        // which hold the tunnel or prefix. A type of off in the first still leaves the second to
        // show one.
        const char *ipv6;
        const char *router;
        bool clusterRunning;
    };
    const Mode modes[] = {
        {"IPv6: Manual", R"({"type":"static","ip":"fd00::20","prefix_length":64,"router":"fd00::1","dns":"fd00::53","is_default_gateway":true})",
         R"({"type":"off","config":{"wan":"eth0"}})", false},
        {"IPv6: Auto (the address read-only)", R"({"type":"auto","ip":"2001:db8:10::20","prefix_length":64})",
         R"({"type":"off"})", false},
        {"IPv6: 6in4 tunnel on this interface", R"({"type":"off"})",
         R"({"type":"6in4","config":{"wan":"eth0","local_addr_v6":"2001:db8::2/64","prefix":"2001:db8:1::/64","remote_addr_v4":"198.51.100.1"},"is_default_gateway":true})",
         false},
        {"IPv6: 6to4 (the tunnel read-only)", R"({"type":"off"})",
         R"({"type":"6to4","config":{"wan":"eth0","local_addr_v6":"2002:c000:204::1/16"}})", false},
        {"IPv6: DHCPv6-PD with its prefix", R"({"type":"auto"})",
         R"({"type":"native","config":{"wan":"eth0","prefix":"2001:db8:7::/48"}})", false},
        {"IPv6 while the server runs in a cluster: read-only", R"({"type":"static","ip":"fd00::20","prefix_length":64})",
         R"({"type":"off"})", true},
    };
    BorvSessionData *session = GlobalStore::GetSession();
    // The session is shared with the rest of the gallery, so the value is kept here and put back
    // after the loop.
    const QVariant before = session->GetVarData(QStringLiteral("IS_HA_RUNNING"), QVariant());
    for (const Mode &mode : modes) {
        // Set before the tab is built, so the value holds both for the constructor and for
        // ApplyReply.
        session->SetVarData(QStringLiteral("IS_HA_RUNNING"), mode.clusterRunning);
        NetEditIPv6 *tab = InTabs<NetEditIPv6>(page, QStringLiteral("IPv6"), place(QString::fromUtf8(mode.caption)),
                                               [](QWidget *tabParent) {
                                                   return new NetEditIPv6(tabParent, Interface(false), nullptr);
                                               });
        tab->ApplyReply(Parsed(mode.ipv6), Parsed(mode.router));
    }
    // An invalid variant means nothing was stored before; false is written then, so the true of
    // the last mode does not remain.
    session->SetVarData(QStringLiteral("IS_HA_RUNNING"), before.isValid() ? before : QVariant(false));
    // What covers the screens while the server applies a new address and the client waits there.
    auto *holder = new QWidget(page);
    // An empty holder in the next cell gives the mask something to cover, which keeps it off the
    // tabs around it.
    holder->setGeometry(place(QStringLiteral("After a save that moves the server: the mask while it applies")));
    BorvProgressWidget *mask = BorvProgressWidget::Create(holder, StrTable::LoadStr(StrTable::system_connect_new_ip),
                                                          BorvProgressWidget::AUTO_UPDATE);
    mask->show();
    return page;
}

QWidget *TimeAndAuthentication(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setMinimumSize(1340, 3090);
    const QSize tabSize(650, 480);
    int slot = 0;
    auto place = [page, tabSize, &slot](const QString &caption) {
        // Same scheme with taller tabs: 512 is 22 for the caption, 480 for the tab and 10 between
        // rows. The eleven cells end at 3070, inside the page's 3090.
        const QPoint at(8 + (slot % 2) * 670, 8 + (slot / 2) * 512);
        ++slot;
        Caption(page, caption, at.x(), at.y(), tabSize.width());
        return QRect(at + QPoint(0, 22), tabSize);
    };
    // A good reply is an array of two: the zone list, then the current settings, whose timezone
    // matches the value of a listed zone. The good cases below share this one object and change a
    // single member between them.
    Json::Value reply = Parsed(R"([{"data":{"zonedata":[{"display":"(GMT) Greenwich Mean Time: London","value":"London"},
        {"display":"(GMT+01:00) Amsterdam, Berlin, Rome","value":"Amsterdam"}]}},
        {"data":{"date":"2026/4/30","hour":21,"minute":15,"second":30,"server":"time.example.net",
        "enable_ntp":"ntp","timezone":"Amsterdam"}}])");
    auto time = [page, &place](const QString &caption) {
        return InTabs<SysTimeWidget>(page, QStringLiteral("Time"), place(caption), [](QWidget *tabParent) {
            auto *tab = new SysTimeWidget(tabParent);
            // Built here, so that the reply applied to the returned tab finds its controls.
            tab->BuildUi();
            return tab;
        });
    };
    time(QStringLiteral("Time: synchronised with a time server"))->ApplyTimeInfo(true, reply, false);
    reply[1]["data"]["enable_ntp"] = "manual";
    time(QStringLiteral("Time: set by hand"))->ApplyTimeInfo(true, reply, false);
    reply[1]["data"]["enable_ntp"] = "ntp";
    SysTimeWidget *syncing = time(QStringLiteral("Time: masked while the server synchronises"));
    syncing->ApplyTimeInfo(true, reply, false);
    QString text = StrTable::LoadStr(StrTable::system_ntp_update_progress);
    // replace() works in place and returns the string, so text must be a modifiable copy; the
    // second placeholder gets the same server name as the reply.
    syncing->GetSyncMask()->SetText(
        text.replace(QLatin1String("{0}"), QStringLiteral("Vantory")).replace(QLatin1String("{1}"), QStringLiteral("time.example.net")));
    syncing->GetSyncMask()->Show(true);
    time(QStringLiteral("Time: the first load refused"))
        ->ApplyTimeInfo(false, Parsed(R"({"success":false,"error":{"code":105}})"), false);
    // The request counts as successful here, but its body is an object where the good cases pass
    // an array of two. This shows unreadable data, the tab before it a refused request.
    time(QStringLiteral("Time: a reply that cannot be read"))->ApplyTimeInfo(true, Parsed(R"({"data":[]})"), false);

    struct Method
    {
        const char *caption;
        const char *reply;
    };
    // phase2 is given for PEAP and TTLS, the methods with an inner login. An update time appears
    // for the files that should show as held: the CA in the PEAP case, all three in the TLS case.
    const Method methods[] = {
        {"802.1X: off (the rows read-only, the certificate links usable)", R"({"enable":false,"eap":""})"},
        {"802.1X: Auto, authenticated",
         R"({"enable":true,"eap":"auto","identity":"operator","password":"secret","status":"authenticated"})"},
        {"802.1X: PEAP, authentication failed",
         R"({"enable":true,"eap":"peap","phase2":"mschapv2","identity":"operator","password":"secret",
             "anonymous_identity":"anonymous","status":"unauthenticated","ca_cert_update_time":"2026/12/02 11:00:00"})"},
        {"802.1X: TTLS with GTC, authenticating",
         R"({"enable":true,"eap":"ttls","phase2":"gtc","identity":"operator","anonymous_identity":"anonymous",
             "status":"authenticating"})"},
        {"802.1X: TLS, all three files held, an unknown status",
         R"({"enable":true,"eap":"tls","identity":"device","key_password":"secret","status":"held",
             "user_cert_update_time":"2026/12/01 10:00:00","key_update_time":"2026/12/01 10:00:05",
             "ca_cert_update_time":"2026/12/02 11:00:00"})"},
    };
    for (const Method &method : methods) {
        auto *tab = InTabs<NetEditAuth>(page, StrTable::LoadStr(StrTable::system_auth_8021x),
                                        place(QString::fromUtf8(method.caption)), [](QWidget *tabParent) {
                                            return new NetEditAuth(tabParent, Interface(false), nullptr);
                                        });
        tab->ApplyReply(Parsed(method.reply));
    }
    // The upload window with a file chosen, and after a refusal.
    const QRect at = place(QStringLiteral("Import file: a CA certificate chosen; below, a file refused"));
    auto *chosen = new AuthUploadWin(nullptr, QStringLiteral("eth0"), QStringLiteral("ca_cert"));
    chosen->setParent(page);
    chosen->setAttribute(Qt::WA_DeleteOnClose, false);
    chosen->SlotFileSelected(QStringLiteral("/home/operator/certificates/radius-ca.pem"));
    chosen->move(at.topLeft());
    chosen->setVisible(true);
    auto *refused = new AuthUploadWin(nullptr, QStringLiteral("eth0"), QStringLiteral("key"));
    refused->setParent(page);
    refused->setAttribute(Qt::WA_DeleteOnClose, false);
    refused->SlotFileSelected(QStringLiteral("/nonexistent/certificates/radius-ca.pem"));
    refused->move(at.topLeft() + QPoint(0, chosen->height() + 20));
    refused->setVisible(true);
    // The folder in this path is not meant to exist, so confirming the choice brings up the
    // refusal. It comes after setVisible, on a window already on show.
    refused->SlotOkClicked();
    return page;
}

}  // namespace SystemSectionFile

// Registered during static initialisation, before main() has made a QApplication. The builder's
// address is passed, so this line itself makes no widget and reads no fixture.
static const GallerySection kSystemInformationStorage(QStringLiteral("System information and storage"),
                                                      &SystemSectionFile::InformationAndStorage);
static const GallerySection kSystemTimeAuthentication(QStringLiteral("System time and port authentication"),
                                                      &SystemSectionFile::TimeAndAuthentication);
static const GallerySection kSystemNetworkTabs(QStringLiteral("System network tabs"), &SystemSectionFile::NetworkTabs);
static const GallerySection kSystemFirmwareNetwork(QStringLiteral("System firmware and network"),
                                                   &SystemSectionFile::FirmwareAndNetwork);
