// The door-access app's cardholder list beside bare Qt doing the same work:
//  - an "EnumCardHolder" page of 50 records taken in as the tab takes a reply (the store's
//    checked reading, one row of every cardholder role per record, the list laid out again),
//    beside jsoncpp parsing the same text and filling a bare QStandardItemModel with the same 28
//    roles;
//  - painting 50 expanded cardholder rows (photo, name and status, description, validity, last
//    access, nine attribute lines), beside bare QPainter calls drawing the same texts and
//    pictures.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <json/json.h>

#include <string>

#include "BenchRatioReporter.h"
#include "apps/door/CardholderTab/DoorCardholderListRowSource.h"
#include "apps/door/CardholderTab/DoorCardholderListTab.h"
#include "apps/door/DoorCardholder.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/ListViewItemExpandButton.h"
#include "widget/itemview/StandardListViewDelegate.h"

namespace {

constexpr int kPage = 50;
constexpr int kRowWidth = 900;

const std::string &ReplyText()
{
    static const std::string text = [] {
        Json::Value records(Json::arrayValue);
        for (int n = 0; n < kPage; ++n) {
            Json::Value r(Json::objectValue);
            r["id"] = n + 1;
            r["first_name"] = "First" + std::to_string(n);
            r["last_name"] = "Last-of-the-north-building-" + std::to_string(n);
            r["name"] = r["first_name"].asString() + " " + r["last_name"].asString();
            r["description"] = n % 4 ? "Night shift at the east gate" : "";
            r["enable_valid_from"] = false;
            r["valid_from"] = 0;
            r["enable_valid_until"] = n % 3 == 0;
            r["valid_until"] = Json::Int64(1798761599LL);
            r["last_access"] = Json::Int64(1767100000LL + n * 600);
            r["employ_no"] = "E-" + std::to_string(1000 + n);
            r["department"] = "Security";
            r["title"] = "Guard";
            r["extension"] = std::to_string(200 + n);
            r["email"] = "person" + std::to_string(n) + "@example.com";
            r["pin"] = n % 2 ? "4321" : "";
            r["facility_code"] = "12";
            r["card_num"] = std::to_string(990000 + n);
            r["card_raw"] = "0A0B0C0D";
            r["acsrule_ids"] = "4,6";
            r["acsrule_name_list"] = "Staff hours, Server room";
            r["status"] = n % 3;
            r["blocked"] = n % 3 == 2;
            r["photo_name"] = "";  // no downloads: the photo manager has no server here
            r["photo_tmstmp"] = 0;
            r["photo_width"] = 0;
            r["photo_height"] = 0;
            r["enable_long_access_time"] = false;
            records.append(r);
        }
        Json::Value data(Json::objectValue);
        data["data"] = records;
        data["total"] = 500;
        Json::Value reply(Json::objectValue);
        reply["data"] = data;
        return VTRYJson::Write(reply);
    }();
    return text;
}

Json::Value ParsedData()
{
    Json::Value reply;
    VTRYJson::Parse(ReplyText(), reply);
    return reply["data"];
}

DoorCardholderListTab *Tab()
{
    static DoorCardholderListTab *tab = [] {
        auto *list = new DoorCardholderListTab(nullptr);
        list->resize(kRowWidth + 260, 700);
        return list;
    }();
    return tab;
}

void BM_PageIntoRows(benchmark::State &state)
{
    DoorCardholderListTab *tab = Tab();
    for (auto _ : state) {
        // The parse is the web-API layer's; the reference parses too, so both start from text.
        const Json::Value data = ParsedData();
        tab->GetStore()->LoadData(data, nullptr);
        benchmark::DoNotOptimize(tab->GetModel()->rowCount());
    }
    state.counters["rows"] = double(tab->GetModel()->rowCount());
}
BENCHMARK(BM_PageIntoRows)->Unit(benchmark::kMicrosecond);

void BM_BareModelReference(benchmark::State &state)
{
    const QMap<int, std::string> &keys = DoorCardholder::JsonKeyMap();
    for (auto _ : state) {
        const Json::Value data = ParsedData();
        QStandardItemModel model;
        for (const Json::Value &record : data["data"]) {
            auto *item = new QStandardItem;
            for (auto key = keys.cbegin(); key != keys.cend(); ++key) {
                const Json::Value &value = record[key.value()];
                if (value.isString()) {
                    item->setData(QString::fromStdString(value.asString()), key.key());
                } else if (value.isBool()) {
                    item->setData(value.asBool(), key.key());
                } else {
                    item->setData(qint64(value.asInt64()), key.key());
                }
            }
            model.appendRow(item);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareModelReference)->Unit(benchmark::kMicrosecond);

StandardListViewDelegate *ExpandedRows()
{
    DoorCardholderListTab *tab = Tab();
    tab->GetStore()->LoadData(ParsedData(), nullptr);
    auto *delegate = qobject_cast<StandardListViewDelegate *>(tab->GetListView()->itemDelegate());
    auto *expand = delegate->GetViewElement()->findChild<ListViewItemExpandButton *>();
    for (int row = 0; row < kPage; ++row) {
        if (!expand->IsExpanded(tab->GetModel()->index(row, 0))) {
            expand->ButtonClicked(tab->GetModel()->index(row, 0));
        }
    }
    return delegate;
}

void BM_PaintRows(benchmark::State &state)
{
    StandardListViewDelegate *delegate = ExpandedRows();
    QStandardItemModel *model = Tab()->GetModel();
    QImage image(kRowWidth, 320, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int row = 0; row < kPage; ++row) {
            const QModelIndex index = model->index(row, 0);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, kRowWidth, delegate->GetViewElement()->HeightForWidth(index, kRowWidth));
            option.state = QStyle::State_Enabled;
            delegate->paint(&painter, option, index);
        }
    }
}
BENCHMARK(BM_PaintRows)->Unit(benchmark::kMicrosecond);

void BM_BarePaintReference(benchmark::State &state)
{
    ExpandedRows();
    QStandardItemModel *model = Tab()->GetModel();
    const QPixmap picture = Tab()->GetRowSource()->Icon(model->index(0, 0));
    QImage image(kRowWidth, 320, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int row = 0; row < kPage; ++row) {
            const QModelIndex index = model->index(row, 0);
            painter.drawPixmap(QRect(12, 12, 60, 45), picture);
            painter.drawText(QPoint(90, 24), index.data(DoorCardholder::NAME).toString());
            painter.drawText(QPoint(90, 48), DoorCardholderListRowSource::OptionalDataString(
                                                 index, DoorCardholder::DESCRIPTION));
            painter.drawText(QPoint(640, 24), DoorCardholderListRowSource::ValidUntilText(index));
            painter.drawText(QPoint(640, 48), DoorCardholderListRowSource::LastAccessText(index));
            for (int line = 0; line < DoorCardholderListRowSource::kExpandedRows; ++line) {
                painter.drawText(QPoint(90, 80 + line * 24),
                                 StrTable::LoadStr(DoorCardholderListRowSource::ExpandedKey(line)));
                painter.drawText(QPoint(300, 80 + line * 24),
                                 DoorCardholderListRowSource::ExpandedValue(index, line));
            }
        }
    }
}
BENCHMARK(BM_BarePaintReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        {{"BM_PageIntoRows", "BM_BareModelReference"}, {"BM_PaintRows", "BM_BarePaintReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
