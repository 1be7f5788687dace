// The system app beside bare Qt doing the same work:
//  - painting a capacity card (its ring chart, the name and status line, the description and the
//    capacity line), cached ring and all, beside a bare widget of the same size whose paint event
//    draws the same two rings with QPainter::drawArc and the same three lines of text;
//  - the information tab's one-second tick (the clock and uptime texts set into their rows),
//    beside a bare QLabel::setText of the same two texts, made the same way;
//  - the GUI-thread steps of switching from the information tab to the storage tab of a server
//    with five volumes (the reply applied, the cards laid out and painted), reported as the
//    longest step ("longest_ms") of BenchFirstPaint's RunSteps, beside a bare QTabWidget switching
//    to a page of the same number of plain labels;
//  - the network tab's 5000 ms refresh of 16 interfaces (two list replies read, the rows written
//    into the model in place and the list painted), beside a bare QStandardItemModel taking the
//    same values and a bare QStyledItemDelegate painting the same two lines per row;
//  - the GUI-thread steps of switching from the information tab to the network tab (16
//    interfaces) and to the firmware upgrade tab (a newer package offered), their replies applied
//    in a step of their own, each reported as its longest step ("longest_ms") beside the same bare
//    QTabWidget switch;
//  - opening the interface editor of one interface to its IPv4 page's first paint, then its other
//    pages' replies applied and the window unmasked, reported as the longest GUI-thread step
//    ("longest_ms"), beside a bare BorvBaseWindow opening a form of as many labels, combo boxes,
//    line edits and buttons as the editor holds (BenchFirstPaint's reference).
//  - the time tab's one-second clock tick (the server time advanced and its text set) beside a
//    bare QLabel::setText of the same text;
//  - looking up the text and colour of every volume status key beside a bare
//    QHash<QString, int> lookup of the same keys;
//  - the GUI-thread steps of switching from the information tab to the time tab (its settings
//    reply applied) and to the interface editor's 802.1X page (its settings reply applied), and
//    of a click on the 802.1X page's method (PEAP to TLS and back, the rows shown again), each
//    reported as its longest step ("longest_ms") beside the same bare QTabWidget switch;
//  - opening the certificate upload window to its first paint, as its longest GUI-thread step,
//    beside a bare BorvBaseWindow opening a form of as many fields (BenchFirstPaint's reference);
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QPainter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/system/NetInterfaceInfo.h"
#include "apps/system/NetworkEditWindow.h"
#include "apps/system/SysFirmwareWidget.h"
#include "apps/system/NetEditIPv6.h"
#include "apps/system/NetEditAuth.h"
#include "apps/system/AuthUploadWin.h"
#include "widget/input/BorvComboBox.h"
#include "apps/system/NetworkIPv4.h"
#include "apps/system/BroadcastAddrValidator.h"
#include "apps/system/GatewayAddrValidator.h"
#include "widget/input/BorvLineEdit.h"
#include <QHostAddress>
#include "apps/system/StorageCapUtils.h"
#include "apps/system/SysNetworkWidget.h"
#include "apps/system/NetSettingHelper.h"
#include "apps/system/StorageCapacityWidget.h"
#include "apps/system/SysInfoUtils.h"
#include "apps/system/SysInfoWidget.h"
#include "apps/system/SysStorageWidget.h"
#include "apps/system/SysTimeWidget.h"
#include <QHash>
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvListView.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

constexpr int kCardW = 290;
constexpr int kCardH = 262;
const QDateTime kStart(QDate(2026, 5, 1), QTime(8, 0, 0));
QDateTime g_now = kStart;

Json::Value Fixture()
{
    QFile file(QStringLiteral(VANTORY_SIM_DIR "/data/system.json"));
    Json::Value value;
    if (file.open(QIODevice::ReadOnly))
        VTRYJson::Parse(file.readAll().toStdString(), value);
    return value;
}

// Shows the widget, then times its whole paint into an image of its size.
void PaintRepeatedly(benchmark::State &state, QWidget &widget)
{
    widget.show();
    QCoreApplication::processEvents();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        widget.render(&painter);
    }
}

void BM_PaintCapacityCard(benchmark::State &state)
{
    StorageCapacityWidget card;
    card.SetVolumeInfo(QStringLiteral("volume_2"), QStringLiteral("warning"));
    card.SetVolumeDesc(QStringLiteral("Archive of the front entrance cameras"));
    card.SetVolumeCap(QStringLiteral("1870000000000"), QStringLiteral("2199023255552"));
    card.ensurePolished();
    PaintRepeatedly(state, card);
}
BENCHMARK(BM_PaintCapacityCard)->Unit(benchmark::kMicrosecond);

// The same rings drawn with drawArc, and the card's three lines as plain text.
class BareRings : public QWidget
{
public:
    BareRings()
    {
        setFixedSize(kCardW, kCardH);
        m_used = QStringLiteral("1.7 TB / 2.0 TB");
        m_name = QStringLiteral("Volume 2 (Warning)");
        m_desc = QStringLiteral("Archive of the front entrance cameras");
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF ring((kCardW - 140) / 2.0 + 6, 6, 128, 128);
        painter.setPen(QPen(QColor(0xCD, 0xD7, 0xE1), 12));
        painter.drawArc(ring, 0, 360 * 16);
        QConicalGradient gradient(ring.center(), 90);
        gradient.setColorAt(1.0, QColor(0xFF, 0xAA, 0x00));
        gradient.setColorAt(0.5, QColor(0xFF, 0x84, 0x18));
        gradient.setColorAt(0.0, QColor(0xF2, 0x71, 0x00));
        painter.setPen(QPen(QBrush(gradient), 12));
        painter.drawArc(ring, 90 * 16, -86 * 360 * 16 / 100);
        painter.setPen(QColor(0x36, 0x43, 0x4D));
        painter.drawText(QRect(0, 50, kCardW, 40), Qt::AlignCenter, QStringLiteral("86%"));
        painter.drawText(QRect(0, 160, kCardW, 20), Qt::AlignCenter, m_name);
        painter.drawText(QRect(0, 184, kCardW, 20), Qt::AlignCenter, m_desc);
        painter.drawText(QRect(0, 208, kCardW, 20), Qt::AlignCenter, m_used);
    }

private:
    QString m_used;
    QString m_name;
    QString m_desc;
};

void BM_PaintRingsReference(benchmark::State &state)
{
    BareRings rings;
    PaintRepeatedly(state, rings);
}
BENCHMARK(BM_PaintRingsReference)->Unit(benchmark::kMicrosecond);

void BM_InfoTick(benchmark::State &state)
{
    SysInfoWidget::SetClock([] { return g_now; });
    BorvTabWidget tabs;
    auto *info = new SysInfoWidget(tabs.GetTabWidgetContent(), false);
    tabs.AddTab(info, QStringLiteral("Information"));
    tabs.resize(1100, 570);
    info->Init();
    info->GetTimer()->stop();
    info->ApplyOverview(true, Fixture()["info"]);
    tabs.show();
    QCoreApplication::processEvents();
    int ticks = 0;
    for (auto _ : state) {
        g_now = g_now.addSecs(1);
        info->SlotUpdateTime();
        ++ticks;
    }
    state.counters["ticks"] = ticks;
    SysInfoWidget::SetClock(SysInfoWidget::Clock());
}
BENCHMARK(BM_InfoTick)->Unit(benchmark::kMicrosecond);

void BM_InfoTickReference(benchmark::State &state)
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *clock = new QLabel(&page);
    auto *uptime = new QLabel(&page);
    layout->addWidget(clock);
    layout->addWidget(uptime);
    page.show();
    QCoreApplication::processEvents();
    QDateTime now = kStart;
    qint64 seconds = 93784;
    for (auto _ : state) {
        now = now.addSecs(1);
        ++seconds;
        clock->setText(now.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
        uptime->setText(QStringLiteral("%1 day(s) %2 hour(s) %3 minute(s) %4 second(s)")
                            .arg(seconds / 86400)
                            .arg(seconds % 86400 / 3600)
                            .arg(seconds % 3600 / 60)
                            .arg(seconds % 60));
    }
}
BENCHMARK(BM_InfoTickReference)->Unit(benchmark::kMicrosecond);

void BM_TimeTick(benchmark::State &state)
{
    BorvTabWidget tabs;
    auto *time = new SysTimeWidget(tabs.GetTabWidgetContent());
    tabs.AddTab(time, QStringLiteral("Time"));
    tabs.resize(1100, 570);
    time->BuildUi();
    Json::Value reply;
    VTRYJson::Parse(R"([{"data":{"zonedata":[{"display":"(GMT) London","value":"London"}]}},
        {"data":{"date":"2026/4/30","hour":21,"minute":15,"second":30,"server":"time.example.net",
        "enable_ntp":"ntp","timezone":"London"}}])",
                    reply);
    time->ApplyTimeInfo(true, reply, false);
    tabs.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        time->SlotUpdateCurTime();
    }
}
BENCHMARK(BM_TimeTick)->Unit(benchmark::kMicrosecond);

void BM_TimeTickReference(benchmark::State &state)
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *clock = new QLabel(&page);
    layout->addWidget(clock);
    page.show();
    QCoreApplication::processEvents();
    QDateTime now = kStart;
    for (auto _ : state) {
        now = now.addSecs(1);
        clock->setText(now.toString(QStringLiteral("ddd, MMM d yyyy hh:mm:ss")));
    }
}
BENCHMARK(BM_TimeTickReference)->Unit(benchmark::kMicrosecond);

const char *const kVolKeys[] = {"normal", "warning", "degrade", "crashed", "migrate_to_bhr2", "convert_bhr_to_pool",
                                "raid_syncing", "Healthy", "Unhealthy", "snapshot_deleting", "expand_unfinished_bhr",
                                "paused", "schedule_on", "cache_deleting", "enable_btrfs_free_space_tree", "healthy"};

void BM_VolStatusLookup(benchmark::State &state)
{
    QStringList keys;
    for (const char *key : kVolKeys)
        keys << QString::fromLatin1(key);
    for (auto _ : state) {
        for (const QString &key : keys) {
            benchmark::DoNotOptimize(StorageCapUtils::GetVolStatusStr(key));
            benchmark::DoNotOptimize(StorageCapUtils::GetVolTextColor(key));
        }
    }
}
BENCHMARK(BM_VolStatusLookup)->Unit(benchmark::kMicrosecond);

void BM_VolStatusLookupReference(benchmark::State &state)
{
    QHash<QString, int> table;
    int level = 0;
    for (const char *key : kVolKeys)
        table.insert(QString::fromLatin1(key), level++ % 4);
    const QString colours[] = {QStringLiteral("#19A1FF"), QStringLiteral("#1CA600"), QStringLiteral("#C77C10"),
                               QStringLiteral("#FA4B4B")};
    QStringList keys;
    for (const char *key : kVolKeys)
        keys << QString::fromLatin1(key);
    for (auto _ : state) {
        for (const QString &key : keys) {
            const int found = table.value(key, 3);
            benchmark::DoNotOptimize(QString::number(found));
            benchmark::DoNotOptimize(colours[found]);
        }
    }
}
BENCHMARK(BM_VolStatusLookupReference)->Unit(benchmark::kMicrosecond);

void BM_SwitchToStorage(benchmark::State &state)
{
    const Json::Value fixture = Fixture();
    double longest = 0;
    for (auto _ : state) {
        auto *tabs = new BorvTabWidget;
        auto *info = new SysInfoWidget(tabs->GetTabWidgetContent(), false);
        auto *storage = new SysStorageWidget(tabs->GetTabWidgetContent());
        tabs->AddTab(info, QStringLiteral("Information"));
        tabs->AddTab(storage, QStringLiteral("Storage"));
        tabs->resize(1100, 570);
        tabs->show();
        QCoreApplication::processEvents();
        FirstPaintFilter painted;
        double stepMs = 0;
        double totalMs = 0;
        QElapsedTimer click;
        click.start();
        tabs->SetCurrentWidget(storage);
        // The reply as it comes in on the GUI thread, in a step of its own.
        QTimer::singleShot(0, storage, [storage, &fixture, &painted] {
            storage->ApplyReply(true, fixture["storage_sets"]["five"]);
            storage->GetPage()->installEventFilter(&painted);
        });
        const double clickMs = click.nsecsElapsed() / 1e6;
        RunSteps([&painted] { return painted.painted; }, &stepMs, &totalMs);
        longest = std::max({longest, stepMs, clickMs});
        delete tabs;
    }
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_SwitchToStorage)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SwitchReference(benchmark::State &state)
{
    double longest = 0;
    for (auto _ : state) {
        auto *tabs = new QTabWidget;
        tabs->addTab(new QLabel(QStringLiteral("Information")), QStringLiteral("Information"));
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        tabs->addTab(page, QStringLiteral("Storage"));
        tabs->resize(1100, 570);
        tabs->show();
        QCoreApplication::processEvents();
        FirstPaintFilter painted;
        double stepMs = 0;
        double totalMs = 0;
        QElapsedTimer click;
        click.start();
        tabs->setCurrentIndex(1);
        QTimer::singleShot(0, page, [page, layout, &painted] {
            // Five cards of four labels and the drive table's twelve rows of six cells.
            for (int i = 0; i < 5 * 4 + 12 * 6; ++i)
                layout->addWidget(new QLabel(QStringLiteral("Cell %1").arg(i), page));
            page->installEventFilter(&painted);
        });
        const double clickMs = click.nsecsElapsed() / 1e6;
        RunSteps([&painted] { return painted.painted; }, &stepMs, &totalMs);
        longest = std::max({longest, stepMs, clickMs});
        delete tabs;
    }
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_SwitchReference)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// Sixteen interfaces (or count): two bonds of two members each and the rest Ethernet ports.
void NetworkLists(Json::Value &ethernet, Json::Value &bonds, int count = 16)
{
    ethernet = Json::Value(Json::arrayValue);
    bonds = Json::Value(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value record(Json::objectValue);
        record["ifname"] = (i < 2 ? "bond" : "eth") + std::to_string(i < 2 ? i : i + 2);
        record["type"] = i < 2 ? "bond" : "lan";
        record["status"] = i % 5 == 3 ? "connection_lost" : "connected";
        record["use_dhcp"] = i % 2 == 0;
        record["ip"] = "192.168." + std::to_string(i) + ".20";
        record["mask"] = "255.255.255.0";
        record["gateway"] = "192.168." + std::to_string(i) + ".1";
        record["speed"] = i % 5 == 3 ? -1 : 1000;
        record["duplex"] = true;
        record["mtu"] = 1500;
        record["ipv6"].append("fe80::211:32ff:fe0a:" + std::to_string(1000 + i) + "/64");
        if (i < 2) {
            for (int m = 0; m < 2; ++m) {
                Json::Value member(Json::objectValue);
                member["ifname"] = "eth" + std::to_string(2 * i + m);
                member["type"] = "lan";
                member["speed"] = 1000;
                member["duplex"] = true;
                member["mtu"] = 1500;
                record["slaves"].append(member);
            }
            bonds.append(record);
        } else {
            ethernet.append(record);
        }
    }
}

// The refresh as the timer's load ends: both replies read, the rows written, the list painted.
void BM_NetworkRefresh(benchmark::State &state)
{
    Json::Value ethernet, bonds;
    NetworkLists(ethernet, bonds);
    SysNetworkWidget tab(nullptr, SysNetwork::PAGE_MODE_CRVM);
    tab.resize(1000, 1200);
    tab.ApplyLists(ethernet, bonds);
    tab.show();
    QCoreApplication::processEvents();
    QImage image(tab.size(), QImage::Format_ARGB32_Premultiplied);
    int flip = 0;
    for (auto _ : state) {
        // Every other refresh one link changes, as a real one would now and then.
        ethernet[3]["status"] = (++flip % 2) ? "connected" : "connection_lost";
        NetSettingHelper::ApplyRows(tab.GetModel(), NetSettingHelper::ReadRows(ethernet, bonds));
        image.fill(Qt::white);
        QPainter painter(&image);
        tab.render(&painter);
    }
}
BENCHMARK(BM_NetworkRefresh)->Unit(benchmark::kMicrosecond);

class BareRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return QSize(100, 68); }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->drawText(option.rect.adjusted(84, 8, 0, -34), index.data(NET_ROLE_DISPLAY_NAME).toString());
        painter->drawText(option.rect.adjusted(84, 34, 0, -8), index.data(NET_ROLE_STATUS).toString());
    }
};

void BM_NetworkRefreshReference(benchmark::State &state)
{
    Json::Value ethernet, bonds;
    NetworkLists(ethernet, bonds);
    QStandardItemModel model;
    QListView view;
    BareRowDelegate delegate;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.resize(1000, 1200);
    view.show();
    QCoreApplication::processEvents();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    int flip = 0;
    for (auto _ : state) {
        ethernet[3]["status"] = (++flip % 2) ? "connected" : "connection_lost";
        int row = 0;
        for (const Json::Value *list : {&bonds, &ethernet}) {
            for (const Json::Value &record : *list) {
                QStandardItem *item = model.item(row);
                if (!item) {
                    item = new QStandardItem;
                    model.appendRow(item);
                }
                QMap<int, QVariant> roles;
                int role = NET_ROLE_DNS;
                for (const std::string &key : record.getMemberNames()) {
                    const Json::Value &value = record[key];
                    roles[role++] = value.isString() ? QVariant(QString::fromStdString(value.asString()))
                                                     : QVariant(QString::fromStdString(value.toStyledString()));
                }
                roles[NET_ROLE_DISPLAY_NAME] = QString::fromStdString(JsonIn(record, "ifname", ""));
                roles[NET_ROLE_STATUS] = QString::fromStdString(JsonIn(record, "status", ""));
                model.setItemData(model.index(row, 0), roles);
                ++row;
            }
        }
        image.fill(Qt::white);
        QPainter painter(&image);
        view.render(&painter);
    }
}
BENCHMARK(BM_NetworkRefreshReference)->Unit(benchmark::kMicrosecond);

// The interface model filled from "list" replies of 300 interfaces (read, bounded, written).
void BM_FillInterfaceModel(benchmark::State &state)
{
    Json::Value ethernet, bonds;
    NetworkLists(ethernet, bonds, 300);
    for (auto _ : state) {
        QStandardItemModel model;
        NetSettingHelper::ApplyRows(&model, NetSettingHelper::ReadRows(ethernet, bonds));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_FillInterfaceModel)->Unit(benchmark::kMicrosecond);

// A bare QStandardItemModel taking the values of as many records as the model keeps, one role
// per member, unchecked.
void BM_FillInterfaceModelReference(benchmark::State &state)
{
    Json::Value ethernet, bonds;
    NetworkLists(ethernet, bonds, 300);
    for (auto _ : state) {
        QStandardItemModel model;
        for (const Json::Value *list : {&bonds, &ethernet}) {
            for (const Json::Value &record : *list) {
                if (model.rowCount() == NetSettingHelper::kMaxRows) {
                    break;
                }
                auto *item = new QStandardItem;
                int role = NET_ROLE_DNS;
                for (const std::string &key : record.getMemberNames()) {
                    const Json::Value &value = record[key];
                    item->setData(value.isString() ? QVariant(QString::fromStdString(value.asString()))
                                                   : QVariant(QString::fromStdString(value.toStyledString())),
                                  role++);
                }
                model.appendRow(item);
            }
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_FillInterfaceModelReference)->Unit(benchmark::kMicrosecond);

// 256 address, mask and gateway triples, half of them refused.
struct AddressTriple
{
    QString address;
    QString mask;
    QString gateway;
};

QVector<AddressTriple> AddressTriples()
{
    QVector<AddressTriple> triples;
    for (int i = 0; i < 256; ++i) {
        const QString mask = i % 3 == 0 ? QStringLiteral("255.255.0.0") : QStringLiteral("255.255.255.0");
        triples.append({QStringLiteral("10.%1.%2.20").arg(i % 7).arg(i),
                        mask, QStringLiteral("10.%1.%2.1").arg(i % 7).arg(i % 2 ? i : i + 1)});
    }
    return triples;
}

// The IPv4 page's validators (gateway in the subnet, no broadcast address) over the triples.
void BM_AddressValidators(benchmark::State &state)
{
    const QVector<AddressTriple> triples = AddressTriples();
    QWidget page;
    auto *ip = new BorvLineEdit(&page, VTYPE_IPV4_HOST, false);
    auto *mask = new BorvLineEdit(&page, VTYPE_NETMASK, false);
    auto *gatewayEdit = new BorvLineEdit(&page, VTYPE_IPV4_HOST, true);
    auto *gateway = new GatewayAddrValidator(gatewayEdit);
    gateway->SetIpAndNetmaskEdit(ip, mask);
    auto *broadcast = new BroadcastAddrValidator(ip);
    broadcast->SetNetmaskEdit(mask);
    int legal = 0;
    for (auto _ : state) {
        for (const AddressTriple &triple : triples) {
            ip->setText(triple.address);
            mask->setText(triple.mask);
            QString error;
            legal += broadcast->Validate(triple.address, error) && gateway->Validate(triple.gateway, error);
        }
    }
    benchmark::DoNotOptimize(legal);
}
BENCHMARK(BM_AddressValidators)->Unit(benchmark::kMicrosecond);

// The same judgements by bare QHostAddress::isInSubnet checks on the texts.
void BM_AddressValidatorsReference(benchmark::State &state)
{
    const QVector<AddressTriple> triples = AddressTriples();
    QWidget page;
    auto *ip = new BorvLineEdit(&page, VTYPE_IPV4_HOST, false);
    auto *mask = new BorvLineEdit(&page, VTYPE_NETMASK, false);
    int legal = 0;
    for (auto _ : state) {
        for (const AddressTriple &triple : triples) {
            ip->setText(triple.address);
            mask->setText(triple.mask);
            const QHostAddress address(ip->text());
            const QHostAddress netmask(mask->text());
            const int length = qPopulationCount(netmask.toIPv4Address());
            const QHostAddress broadcast(address.toIPv4Address() | ~netmask.toIPv4Address());
            legal += address != broadcast && QHostAddress(triple.gateway).isInSubnet(address, length);
        }
    }
    benchmark::DoNotOptimize(legal);
}
BENCHMARK(BM_AddressValidatorsReference)->Unit(benchmark::kMicrosecond);

// From the information tab to `page`, whose reply `apply` gives in a step of its own (returning
// the widget that shows it), until that widget's first paint; the longest GUI-thread step of all
// iterations.
template <class Page, class Apply>
void SwitchTo(benchmark::State &state, Apply apply)
{
    double longest = 0;
    for (auto _ : state) {
        auto *tabs = new BorvTabWidget;
        auto *info = new SysInfoWidget(tabs->GetTabWidgetContent(), false);
        auto *page = new Page(tabs->GetTabWidgetContent());
        tabs->AddTab(info, QStringLiteral("Information"));
        tabs->AddTab(page, QStringLiteral("Page"));
        tabs->resize(1100, 570);
        tabs->show();
        QCoreApplication::processEvents();
        FirstPaintFilter painted;
        double stepMs = 0;
        double totalMs = 0;
        QElapsedTimer click;
        click.start();
        tabs->SetCurrentWidget(page);
        QTimer::singleShot(0, page, [page, &apply, &painted] { apply(page)->installEventFilter(&painted); });
        const double clickMs = click.nsecsElapsed() / 1e6;
        RunSteps([&painted] { return painted.painted; }, &stepMs, &totalMs);
        longest = std::max({longest, stepMs, clickMs});
        delete tabs;
    }
    state.counters["longest_ms"] = longest;
}

class NetworkPage : public SysNetworkWidget
{
public:
    explicit NetworkPage(QWidget *parent) : SysNetworkWidget(parent, SysNetwork::PAGE_MODE_CRVM) {}
};

void BM_SwitchToNetwork(benchmark::State &state)
{
    Json::Value ethernet, bonds;
    NetworkLists(ethernet, bonds);
    SwitchTo<NetworkPage>(state, [&ethernet, &bonds](NetworkPage *page) {
        page->ApplyLists(ethernet, bonds);
        return page->GetListView()->viewport();
    });
}
BENCHMARK(BM_SwitchToNetwork)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SwitchToFirmware(benchmark::State &state)
{
    const Json::Value fixture = Fixture();
    SwitchTo<SysFirmwareWidget>(state, [&fixture](SysFirmwareWidget *page) {
        page->ApplyInfoReply(true, fixture["firmware_sets"]["newer"]);
        return page->GetContent();
    });
}
BENCHMARK(BM_SwitchToFirmware)->Unit(benchmark::kMillisecond)->Iterations(20);

// The interface editor's rows: the simulator's interfaces, as the network tab holds them.
struct EditorRows
{
    EditorRows()
    {
        Json::Value network;
        QFile file(QStringLiteral(VANTORY_SIM_DIR "/data/network_settings.json"));
        if (file.open(QIODevice::ReadOnly))
            VTRYJson::Parse(file.readAll().toStdString(), network);
        NetSettingHelper::ApplyRows(&model, NetSettingHelper::ReadRows(network["ethernet"], network["bond"]));
    }
    QWidget tab;
    QStandardItemModel model;
    CrvmNetSettingHelper helper{&tab, &model, SysNetwork::PAGE_MODE_CRVM};
};

// A main dialog for the editor's frame, made once.
void EnsureDialog()
{
    static FakeMainDialog *dialog = nullptr;
    if (!dialog) {
        dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
        dialog->show();
        dialog->SetUserSignIn(true);
        BorvScreenMaskMgr::CreateInstance();
    }
}

FieldCounts g_editorFields;

void BM_OpenNetworkEditor(benchmark::State &state)
{
    EnsureDialog();
    EditorRows rows;
    Json::Value ipv6(Json::objectValue);
    ipv6["type"] = "auto";
    ipv6["ip"] = "";
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer click;
        click.start();
        auto *editor = new NetworkEditWindow(rows.model.index(1, 0), &rows.helper);
        FirstPaintFilter painted;
        editor->GetIPv4Page()->installEventFilter(&painted);
        editor->show();
        const double clickMs = click.nsecsElapsed() / 1e6;
        double stepMs = 0;
        double totalMs = 0;
        RunSteps([&painted] { return painted.painted; }, &stepMs, &totalMs);
        longest = std::max({longest, stepMs, clickMs});
        // The other pages' replies, as they come in, in a step of their own.
        bool applied = false;
        QTimer::singleShot(0, editor, [editor, &ipv6, &applied] {
            editor->GetIPv6Page()->ApplyReply(ipv6);
            editor->SlotUnmask();
            applied = true;
        });
        RunSteps([&applied] { return applied; }, &stepMs, &totalMs);
        longest = std::max(longest, stepMs);
        if (g_editorFields.labels == 0)
            g_editorFields = CountFields(editor);
        editor->GetIPv4Page()->removeEventFilter(&painted);
        delete editor;
    }
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_OpenNetworkEditor)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenEditorReference(benchmark::State &state)
{
    double longest = 0;
    int failures = 0;
    for (auto _ : state) {
        bool timedOut = false;
        LongestStep step;
        OpenBareFormWindow(g_editorFields, &timedOut, &step);
        failures += timedOut ? 1 : 0;
        longest = std::max(longest, step.ms);
    }
    state.counters["longest_ms"] = longest;
    state.counters["failures"] = failures;
}
BENCHMARK(BM_OpenEditorReference)->Unit(benchmark::kMillisecond)->Iterations(20);

class TimePage : public SysTimeWidget
{
public:
    explicit TimePage(QWidget *parent) : SysTimeWidget(parent) { BuildUi(); }
};

void BM_SwitchToTime(benchmark::State &state)
{
    Json::Value reply;
    VTRYJson::Parse(R"([{"data":{"zonedata":[{"display":"(GMT) London","value":"London"},
        {"display":"(GMT+01:00) Amsterdam","value":"Amsterdam"}]}},
        {"data":{"date":"2026/4/30","hour":21,"minute":15,"second":30,"server":"time.example.net",
        "enable_ntp":"ntp","timezone":"London"}}])",
                    reply);
    SwitchTo<TimePage>(state, [&reply](TimePage *page) {
        page->ApplyTimeInfo(true, reply, false);
        return page;
    });
}
BENCHMARK(BM_SwitchToTime)->Unit(benchmark::kMillisecond)->Iterations(20);

NetInterfaceInfo AuthInterface()
{
    NetInterfaceInfo info;
    info.strIfName = QStringLiteral("eth0");
    return info;
}

class AuthPage : public NetEditAuth
{
public:
    explicit AuthPage(QWidget *parent) : NetEditAuth(parent, AuthInterface(), nullptr) {}
};

const char kAuthReply[] = R"({"enable":true,"eap":"peap","phase2":"mschapv2","identity":"operator",
    "password":"secret","anonymous_identity":"anonymous","status":"authenticated",
    "ca_cert_update_time":"2026/12/02 11:00:00"})";

void BM_SwitchToAuth(benchmark::State &state)
{
    Json::Value reply;
    VTRYJson::Parse(kAuthReply, reply);
    SwitchTo<AuthPage>(state, [&reply](AuthPage *page) {
        page->ApplyReply(reply);
        return page;
    });
}
BENCHMARK(BM_SwitchToAuth)->Unit(benchmark::kMillisecond)->Iterations(20);

// A click on the method: the combo box's change and the page painted with its new rows.
void BM_AuthMethodClick(benchmark::State &state)
{
    Json::Value reply;
    VTRYJson::Parse(kAuthReply, reply);
    BorvTabWidget tabs;
    auto *page = new AuthPage(tabs.GetTabWidgetContent());
    tabs.AddTab(page, QStringLiteral("802.1X"));
    tabs.resize(790, 500);
    page->ApplyReply(reply);
    tabs.show();
    QCoreApplication::processEvents();
    BorvComboBox *methods = page->GetEapCombo();
    double longest = 0;
    int turn = 0;
    for (auto _ : state) {
        FirstPaintFilter painted;
        page->installEventFilter(&painted);
        QElapsedTimer click;
        click.start();
        methods->setCurrentIndex(methods->findData(QString::fromLatin1(turn++ % 2 ? "peap" : "tls")));
        const double clickMs = click.nsecsElapsed() / 1e6;
        double stepMs = 0;
        double totalMs = 0;
        RunSteps([&painted] { return painted.painted; }, &stepMs, &totalMs);
        longest = std::max({longest, stepMs, clickMs});
        page->removeEventFilter(&painted);
    }
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_AuthMethodClick)->Unit(benchmark::kMillisecond)->Iterations(20);

FieldCounts g_uploadFields;

void BM_OpenUploadWindow(benchmark::State &state)
{
    EnsureDialog();
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer click;
        click.start();
        auto *window = new AuthUploadWin(nullptr, QStringLiteral("eth0"), QStringLiteral("ca_cert"));
        FirstPaintFilter painted;
        window->GetContent()->installEventFilter(&painted);
        window->show();
        const double clickMs = click.nsecsElapsed() / 1e6;
        double stepMs = 0;
        double totalMs = 0;
        RunSteps([&painted] { return painted.painted; }, &stepMs, &totalMs);
        longest = std::max({longest, stepMs, clickMs});
        if (g_uploadFields.labels == 0)
            g_uploadFields = CountFields(window);
        window->GetContent()->removeEventFilter(&painted);
        delete window;
    }
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_OpenUploadWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenUploadReference(benchmark::State &state)
{
    double longest = 0;
    int failures = 0;
    for (auto _ : state) {
        bool timedOut = false;
        LongestStep step;
        OpenBareFormWindow(g_uploadFields, &timedOut, &step);
        failures += timedOut ? 1 : 0;
        longest = std::max(longest, step.ms);
    }
    state.counters["longest_ms"] = longest;
    state.counters["failures"] = failures;
}
BENCHMARK(BM_OpenUploadReference)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_PaintCapacityCard", "BM_PaintRingsReference"},
                                 {"BM_InfoTick", "BM_InfoTickReference"},
                                 {"BM_TimeTick", "BM_TimeTickReference"},
                                 {"BM_VolStatusLookup", "BM_VolStatusLookupReference"},
                                 {"BM_SwitchToStorage/iterations:20", "BM_SwitchReference/iterations:20"},
                                 {"BM_NetworkRefresh", "BM_NetworkRefreshReference"},
                                 {"BM_SwitchToNetwork/iterations:20", "BM_SwitchReference/iterations:20"},
                                 {"BM_SwitchToFirmware/iterations:20", "BM_SwitchReference/iterations:20"},
                                 {"BM_OpenNetworkEditor/iterations:20", "BM_OpenEditorReference/iterations:20"},
                                 {"BM_SwitchToTime/iterations:20", "BM_SwitchReference/iterations:20"},
                                 {"BM_SwitchToAuth/iterations:20", "BM_SwitchReference/iterations:20"},
                                 {"BM_AuthMethodClick/iterations:20", "BM_SwitchReference/iterations:20"},
                                 {"BM_OpenUploadWindow/iterations:20", "BM_OpenUploadReference/iterations:20"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvScreenMaskMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
