// The application centre beside bare Qt and bare jsoncpp doing the same work:
//  - the category page with every add-on of the catalogue (26) filtered by a keyword and laid
//    out again, then shown whole ("All"), beside a bare QGridLayout of QLabels re-filled with
//    the same names and status texts for the same two selections;
//  - a "List" reply of every add-on read into the records and category sets (the window's
//    merge), beside a bare jsoncpp walk of the same parsed reply reading the same members;
//  - an add-on's page made and shown with its three screenshots arrived, beside a bare QWidget
//    of the same labels and pixmaps (the screenshot scaled into its 534 x 310 label).
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <json/json.h>

#include <string>

#include "BenchRatioReporter.h"
#include "apps/appcenter/AppCntrCategPage.h"
#include "apps/appcenter/AppCntrContentWidget.h"
#include "apps/appcenter/ImagePreviewWidget.h"
#include "apps/appcenter/AppCntrWidget.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"

namespace {

constexpr int kPageWidth = 900;
const char *const kKeyword = "phone";

// Every add-on number, with names, descriptions, classes, tags, operations and services as a
// server lists them.
Json::Value Reply()
{
    // Thirteen names and eight descriptions are dealt out by id % 13 and id % 8, so both divisors
    // must follow the array lengths. Ids 0 and 13 share a name but take descriptions 0 and 5.
    static const char *const names[] = {"cms_lensmod", "localdisplay_local_display", "vtry_common_common_lmx",
                                        "axis_access_controller_axis_access_controller", "transactions_transactions",
                                        "appcenter_name_glancer", "joystick_joystick", "vtry_common_common_iomodule",
                                        "appcenter_name_seal_check", "time_lapse_time_lapse",
                                        "vtry_common_common_central_management", "appcenter_name_failover",
                                        "appcenter_name_dual_auth"};
    static const char *const descs[] = {"device_pack", "local_display", "time_lapse", "cms", "glancer",
                                        "pocketlens", "vtryc", "seal_check"};
    Json::Value data(Json::objectValue);
    Json::Value &list = data["appList"];
    for (int id = 0; id <= APPLICATION_LAST; ++id) {
        Json::Value element(Json::objectValue);
        element["id"] = id;
        const std::string name = names[id % 13];
        // Any split at an underscore joins back to the key.
        const size_t cut = name.find('_');
        element["name"]["section"] = name.substr(0, cut);
        element["name"]["key"] = name.substr(cut + 1);
        element["desc"]["section"] = "appcenter";
        element["desc"]["key"] = std::string("desc_") + descs[id % 8];
        element["class"] = id < 18 ? 0 : id < 20 ? 1 : id < 22 ? 2 : id < 24 ? 1 : 3;
        element["tags"].append(id % 12);
        // The offset 5 keeps the two tags of an add-on different: id 10 gets 10 and 3.
        element["tags"].append((id + 5) % 12);
        // Multiples of 5 get 2, whatever their range; of the others, those below 18 get 1 when odd
        // and 0 when even, and the rest get 5. With the 4 added below, id 7 ends with 1 and 4, id
        // 10 with 2 and 4, and id 19 with 5 alone.
        element["ops"].append(id % 5 == 0 ? 2 : id < 18 ? (id % 2 ? 1 : 0) : 5);
        // Ids from 18 on have no service member at all, so readers of the list have to cope with
        // its absence.
        if (id < 18) {
            element["ops"].append(4);
            Json::Value &service = element["service"];
            service["id"] = id + 1;
            service["blEnabled"] = id % 2 == 1;
            service["Info"]["version"] = "1." + std::to_string(id);
            service["Info"]["maintainer"] = "Vantory";
        }
        element["screenshots"].append("shot_" + std::to_string(id) + ".png");
        list.append(element);
    }
    return data;
}

void BM_CategFilter(benchmark::State &state)
{
    QMap<APPLICATION, AppCntrItemStatus> statusMap;
    QMap<APPLICATION_TAG, AppCntrTag> tagMap;
    // The temporary reply lives until the call returns. The maps are declared before the page and
    // so are destroyed after it.
    AppCntrWidget::MergeAppList(statusMap, tagMap, Reply()["appList"]);
    AppCntrCategPage page(nullptr, tagMap, statusMap);
    page.resize(kPageWidth, 700);
    page.show();
    page.SlotUpdateStatus();
    // Handles the events of the first show now, so that its one-time work stays out of the loop.
    QCoreApplication::processEvents();
    const QString keyword = QString::fromLatin1(kKeyword);
    for (auto _ : state) {
        page.SlotFilterTag(APPLICATION_TAG_ALL, keyword);
        // The empty keyword ends the filtering, so the next iteration starts from the same state.
        page.SlotFilterTag(APPLICATION_TAG_ALL, QString());
        page.SlotUpdateStatus();
    }
    state.counters["visible"] = page.IsGroupVisible();
}
BENCHMARK(BM_CategFilter)->Unit(benchmark::kMicrosecond);

void BM_BareGridReference(benchmark::State &state)
{
    QMap<APPLICATION, AppCntrItemStatus> statusMap;
    QMap<APPLICATION_TAG, AppCntrTag> tagMap;
    AppCntrWidget::MergeAppList(statusMap, tagMap, Reply()["appList"]);
    QWidget page;
    page.resize(kPageWidth, 700);
    auto *grid = new QGridLayout(&page);
    QList<QLabel *> labels;
    // One label for the name and one for the status of each record; the page owns them as their
    // parent.
    for (int i = 0; i < statusMap.size() * 2; ++i) {
        labels << new QLabel(&page);
    }
    page.show();
    QCoreApplication::processEvents();
    const QString keyword = QString::fromLatin1(kKeyword);
    // Writes the matching records into the labels from the front, two labels a record, and lays
    // the grid out again. The index at points to the next free label, so it stays even.
    const auto fill = [&](bool filtered) {
        int at = 0;
        for (const AppCntrItemStatus &record : statusMap) {
            const QString name = StrTable::LoadStr(record.m_nameStrId);
            if (filtered && !name.contains(keyword, Qt::CaseInsensitive) &&
                !record.GetDesc(false).contains(keyword, Qt::CaseInsensitive)) {
                continue;
            }
            labels[at]->setText(name);
            labels[at + 1]->setText(record.GetStatusStr());
            // Six columns hold three records a row: the fourth has at = 6 and lands in row 1,
            // columns 0 and 1. A label's index fixes its cell, so adding it again puts it back
            // where it was.
            grid->addWidget(labels[at], at / 6, at % 6);
            grid->addWidget(labels[at + 1], at / 6, at % 6 + 1);
            at += 2;
        }
        // Labels past the last match can still hold the texts of the pass before; they are emptied
        // but stay in the grid.
        for (int i = at; i < labels.size(); ++i) {
            labels[i]->clear();
        }
        // Runs the layout at once. Otherwise it would wait for an event loop, and none runs
        // between the passes.
        grid->activate();
    };
    for (auto _ : state) {
        fill(true);
        fill(false);
    }
}
BENCHMARK(BM_BareGridReference)->Unit(benchmark::kMicrosecond);

void BM_ListRead(benchmark::State &state)
{
    const Json::Value reply = Reply();
    for (auto _ : state) {
        // New maps each time, so that the merge meets an empty target and not the records of the
        // iteration before.
        QMap<APPLICATION, AppCntrItemStatus> statusMap;
        QMap<APPLICATION_TAG, AppCntrTag> tagMap;
        AppCntrWidget::MergeAppList(statusMap, tagMap, VTRYJson::MemberOrNull(reply, "appList"));
        benchmark::DoNotOptimize(statusMap.size());
    }
}
BENCHMARK(BM_ListRead)->Unit(benchmark::kMicrosecond);

// The same members read by hand, without type checks, into plain values.
void BM_BareJsonWalkReference(benchmark::State &state)
{
    // Being const, the reply answers a missing member with a null value; a non-const operator[]
    // would add the member.
    const Json::Value reply = Reply();
    struct Plain
    {
        int id, cls, service;
        bool enabled;
        std::string name, desc, version;
        std::vector<int> ops, tags;
        std::vector<std::string> shots;
    };
    for (auto _ : state) {
        std::vector<Plain> out;
        for (const Json::Value &element : reply["appList"]) {
            Plain p;
            p.id = element["id"].asInt();
            p.cls = element["class"].asInt();
            p.name = element["name"]["section"].asString() + "_" + element["name"]["key"].asString();
            p.desc = element["desc"]["section"].asString() + "_" + element["desc"]["key"].asString();
            for (const Json::Value &op : element["ops"]) {
                p.ops.push_back(op.asInt());
            }
            for (const Json::Value &tag : element["tags"]) {
                p.tags.push_back(tag.asInt());
            }
            // An add-on without a service reads as 0, false and an empty string through the null
            // value.
            p.service = element["service"]["id"].asInt();
            p.enabled = element["service"]["blEnabled"].asBool();
            p.version = element["service"]["Info"]["version"].asString();
            for (const Json::Value &shot : element["screenshots"]) {
                p.shots.push_back(shot.asString());
            }
            out.push_back(std::move(p));
        }
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BM_BareJsonWalkReference)->Unit(benchmark::kMicrosecond);

// A screenshot as a server sends it: 534 x 310 with a bar and a panel.
QImage Shot(int seed)
{
    QImage image(534, 310, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF5, 0xF6));
    QPainter painter(&image);
    // The seed changes the red part of the bar: 64, 94 and 124 for seeds 0 to 2. Seed 7 would give
    // 274 and leave the range of a colour channel.
    painter.fillRect(0, 0, 534, 28, QColor(0x40 + seed * 30, 0x60, 0x90));
    painter.fillRect(136, 40, 380, 200, Qt::white);
    return image;
}

void BM_ContentPage(benchmark::State &state)
{
    QMap<APPLICATION, AppCntrItemStatus> statusMap;
    QMap<APPLICATION_TAG, AppCntrTag> tagMap;
    AppCntrWidget::MergeAppList(statusMap, tagMap, Reply()["appList"]);
    // A reference into the map, so the three names set here are in the records that the page is
    // given below.
    AppCntrItemStatus &record = statusMap[APPLICATION_TIME_LAPSE];
    record.m_screenshots = QStringList{QStringLiteral("{0}/a.png"), QStringLiteral("{0}/b.png"),
                                       QStringLiteral("{0}/c.png")};
    QList<QImage> shots{Shot(0), Shot(1), Shot(2)};
    for (auto _ : state) {
        AppCntrContentWidget page(nullptr, statusMap);
        page.resize(1000, 700);
        page.SetItemStatus(APPLICATION_TIME_LAPSE);
        // Image ids count from 1 and the list from 0, so id 1 delivers shots[0]. The images are
        // handed straight to the slot, which keeps fetching them out of the loop.
        for (int id = 1; id <= shots.size(); ++id) {
            page.GetPreview()->SlotImageReady(id, shots[id - 1]);
        }
        page.show();
        // Renders the page into a pixmap, which forces layout and painting without an event loop.
        page.grab();
    }
}
BENCHMARK(BM_ContentPage)->Unit(benchmark::kMicrosecond);

void BM_BareContentReference(benchmark::State &state)
{
    QMap<APPLICATION, AppCntrItemStatus> statusMap;
    QMap<APPLICATION_TAG, AppCntrTag> tagMap;
    AppCntrWidget::MergeAppList(statusMap, tagMap, Reply()["appList"]);
    const AppCntrItemStatus &record = statusMap[APPLICATION_TIME_LAPSE];
    QList<QImage> shots{Shot(0), Shot(1), Shot(2)};
    for (auto _ : state) {
        // Made and destroyed inside the loop, as the project's page is, so both count toward the
        // time; the child widgets go with it.
        QWidget page;
        page.resize(1000, 700);
        auto *column = new QVBoxLayout(&page);
        auto *icon = new QLabel(&page);
        icon->setPixmap(QPixmap(record.GetLargeIconPath()));
        column->addWidget(icon);
        for (const QString &text : {StrTable::LoadStr(record.m_nameStrId), record.GetVersion(), record.GetStatusStr(),
                                    record.GetDesc(true)}) {
            column->addWidget(new QLabel(text, &page));
        }
        column->addWidget(new QPushButton(StrTable::LoadStr(StrTable::addons_update), &page));
        auto *picture = new QLabel(&page);
        // Must come before picture->size() is read below, or the picture would be scaled to the
        // label's default size.
        picture->setFixedSize(534, 310);
        picture->setPixmap(QPixmap::fromImage(shots[0].scaled(picture->size(), Qt::IgnoreAspectRatio)));
        column->addWidget(picture);
        auto *points = new QHBoxLayout();
        for (int i = 0; i < shots.size(); ++i) {
            auto *point = new QPushButton(&page);
            point->setFixedSize(9, 9);
            points->addWidget(point);
        }
        // The row of points has no parent until this call gives it to the column.
        column->addLayout(points);
        page.show();
        page.grab();
    }
}
BENCHMARK(BM_BareContentReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Has to be set before the application object is made, since Qt picks its platform plugin
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        {{"BM_CategFilter", "BM_BareGridReference"},
         {"BM_ListRead", "BM_BareJsonWalkReference"},
         {"BM_ContentPage", "BM_BareContentReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The pages are local to the benchmark functions, so none of them is left when this instance
    // is freed.
    DpiInfo::FreeInstance();
    return 0;
}
