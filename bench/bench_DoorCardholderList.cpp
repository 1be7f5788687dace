// The door-access app's cardholder list beside bare Qt doing the same work:
//  - an "EnumCardHolder" page of 50 records taken in as the tab takes a reply (the store's
//    checked reading, one row of every cardholder role per record, the list laid out again),
//    beside jsoncpp parsing the same text and filling a bare QStandardItemModel with the same 28
//    roles;
//  - painting 50 expanded cardholder rows (photo, name and status, description, validity, last
//    access, nine attribute lines), beside bare QPainter calls drawing the same texts and
//    pictures;
//  - the credential page rebuilding its used card numbers and raw cards from a store of 10,000
//    cardholders and validating its four fields, beside bare QSet<QString> building from the
//    same records and the same lookups;
//  - the cardholder editor made and given a row (its Information page filled, the store made),
//    beside a bare QTabWidget holding a page of as many line edits and labels.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <json/json.h>

#include <string>

#include "BenchRatioReporter.h"
#include "apps/door/CardholderTab/DoorCardholderEditCredential.h"
#include "apps/door/CardholderTab/DoorCardholderEditor.h"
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
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/ListViewItemExpandButton.h"
#include "widget/itemview/StandardListViewDelegate.h"

namespace {

// ReplyText writes this many records, and ExpandedRows and both paint benchmarks walk rows 0 to
// kPage - 1. They all assume that the page has been loaded into the shared tab, so the count has
// to stay the same for all of them.
constexpr int kPage = 50;
constexpr int kRowWidth = 900;

// The text is built on the first call and kept until the process ends. Later calls return a
// reference to the same string, so each parse in this program reads identical bytes.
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
            // Multiples of 4 get an empty description, which is 13 of the 50 records, so the rows
            // mix filled and empty texts.
            r["description"] = n % 4 ? "Night shift at the east gate" : "";
            r["enable_valid_from"] = false;
            r["valid_from"] = 0;
            // The flag is on for every third record (n = 0, 3, ... 48, 17 in all), while
            // valid_until below is written for each record whatever the flag says.
            r["enable_valid_until"] = n % 3 == 0;
            // The cast picks one jsoncpp constructor. On platforms where Json::Int64 is long, a
            // bare LL literal matches none exactly and the call would be ambiguous.
            r["valid_until"] = Json::Int64(1798761599LL);
            // Records lie 600 apart, from 1767100000 for n = 0 to 1767129400 for n = 49, so no two
            // rows share a last access value.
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
            // The status cycles through 0, 1 and 2, and blocked on the next line is true exactly
            // where the status is 2 (n = 2, 5, ... 47).
            r["status"] = n % 3;
            r["blocked"] = n % 3 == 2;
            r["photo_name"] = "";  // no downloads: the photo manager has no server here
            r["photo_tmstmp"] = 0;
            r["photo_width"] = 0;
            r["photo_height"] = 0;
            r["enable_long_access_time"] = false;
            records.append(r);
        }
        // The reply nests "data" twice: the outer one is this object, the inner one the record
        // array. The total of 500 is larger than the 50 records sent, so the reply reads as one
        // page of a longer list.
        Json::Value data(Json::objectValue);
        data["data"] = records;
        data["total"] = 500;
        Json::Value reply(Json::objectValue);
        reply["data"] = data;
        return VTRYJson::Write(reply);
    }();
    return text;
}

// Parses the text afresh on each call and strips the outer "data", so callers get the object
// holding the inner "data" array and "total". Both page benchmarks call this inside their loops,
// which puts the same parse and copy on each side of the ratio.
Json::Value ParsedData()
{
    Json::Value reply;
    VTRYJson::Parse(ReplyText(), reply);
    return reply["data"];
}

// One tab is made on the first call and shared by the benchmarks that need rows, so what one of
// them loads or expands is still there for the next. The first call has to come after main has
// built the QApplication, since no widget can exist before it; a namespace-level object would be
// made too early.
DoorCardholderListTab *Tab()
{
    static DoorCardholderListTab *tab = [] {
        auto *list = new DoorCardholderListTab(nullptr);
        list->resize(kRowWidth + 260, 700);
        return list;
    }();
    return tab;
}

// Each pass loads the page into the same tab, so from the second pass on the store takes records
// into a list that was already loaded.
void BM_PageIntoRows(benchmark::State &state)
{
    DoorCardholderListTab *tab = Tab();
    for (auto _ : state) {
        // The parse is the web-API layer's; the reference parses too, so both start from text.
        const Json::Value data = ParsedData();
        tab->GetStore()->LoadData(data, nullptr);
        benchmark::DoNotOptimize(tab->GetModel()->rowCount());
    }
    // The row count is printed with the timing, so the time can be read against the rows the model
    // held at the end.
    state.counters["rows"] = double(tab->GetModel()->rowCount());
}
BENCHMARK(BM_PageIntoRows)->Unit(benchmark::kMicrosecond);

// The model is made and destroyed within each pass, so freeing its items, which it owns after
// appendRow, is part of the reference time.
void BM_BareModelReference(benchmark::State &state)
{
    // The map's key is the item role and its value is the JSON member name, so one walk over it
    // fills all the roles of an item.
    const QMap<int, std::string> &keys = DoorCardholder::JsonKeyMap();
    for (auto _ : state) {
        const Json::Value data = ParsedData();
        QStandardItemModel model;
        for (const Json::Value &record : data["data"]) {
            auto *item = new QStandardItem;
            for (auto key = keys.cbegin(); key != keys.cend(); ++key) {
                // The record is const, so a missing member reads as a null value and nothing is
                // inserted. Null is neither string nor bool, so it reaches the last branch, where
                // asInt64 gives 0.
                const Json::Value &value = record[key.value()];
                if (value.isString()) {
                    item->setData(QString::fromStdString(value.asString()), key.key());
                } else if (value.isBool()) {
                    // Bools are tested before the number branch because asInt64 would turn them
                    // into 0 or 1 and the role would lose its type.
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

// Puts the shared tab into the state both paint benchmarks start from: the page loaded and its
// rows expanded. The benchmark library may call a benchmark function several times while it
// settles the iteration count, so this has to work on a tab that is already prepared.
StandardListViewDelegate *ExpandedRows()
{
    DoorCardholderListTab *tab = Tab();
    tab->GetStore()->LoadData(ParsedData(), nullptr);
    // The lookup relies on the tab's list view using a StandardListViewDelegate whose view element
    // has a ListViewItemExpandButton among its descendants. Changing the tab's delegate or its
    // elements means changing these two lines too.
    auto *delegate = qobject_cast<StandardListViewDelegate *>(tab->GetListView()->itemDelegate());
    auto *expand = delegate->GetViewElement()->findChild<ListViewItemExpandButton *>();
    for (int row = 0; row < kPage; ++row) {
        // Rows that are still expanded from an earlier call are left alone, so the button is
        // clicked only where a row is closed.
        if (!expand->IsExpanded(tab->GetModel()->index(row, 0))) {
            expand->ButtonClicked(tab->GetModel()->index(row, 0));
        }
    }
    return delegate;
}

// Draws each row at the same origin of one image, so the image needs room for one row only;
// whatever lies below 320 pixels is clipped.
void BM_PaintRows(benchmark::State &state)
{
    StandardListViewDelegate *delegate = ExpandedRows();
    QStandardItemModel *model = Tab()->GetModel();
    QImage image(kRowWidth, 320, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter lives for one pass. It must end before the next one begins, because a QImage
        // takes only one active painter at a time.
        QPainter painter(&image);
        for (int row = 0; row < kPage; ++row) {
            const QModelIndex index = model->index(row, 0);
            QStyleOptionViewItem option;
            // The height is asked for inside the loop, so measuring the row counts in the time
            // along with painting it.
            option.rect = QRect(0, 0, kRowWidth, delegate->GetViewElement()->HeightForWidth(index, kRowWidth));
            option.state = QStyle::State_Enabled;
            delegate->paint(&painter, option, index);
        }
    }
}
BENCHMARK(BM_PaintRows)->Unit(benchmark::kMicrosecond);

// ExpandedRows is called here for its loading alone and the delegate it returns is not used. The
// texts are fetched from the row source inside the loop, so looking them up and formatting them
// counts in the reference time.
void BM_BarePaintReference(benchmark::State &state)
{
    ExpandedRows();
    QStandardItemModel *model = Tab()->GetModel();
    // The picture of row 0 is taken once before the loop and drawn for all 50 rows; the records
    // share the same photo members.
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
            // Lines are 24 pixels apart starting at 80. With nine of them the last baseline is 80
            // + 8 * 24 = 272, still inside the 320 pixel image.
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

constexpr int kStoreSize = 10000;

// The records are built on the first call and kept, so both credential benchmarks read the same
// 10,000 objects. Card numbers run from 500000 to 509999.
RecordPtrList &BigStore()
{
    static RecordPtrList records = [] {
        RecordPtrList out;
        for (int n = 0; n < kStoreSize; ++n) {
            auto record = QSharedPointer<Record>::create();
            record->data["id"] = n + 1;
            record->data["name"] = "Person " + std::to_string(n);
            record->data["card_num"] = std::to_string(500000 + n);
            // Only odd n get a raw card, so 5,000 records carry one and the other 5,000 hold an
            // empty string.
            record->data["card_raw"] = n % 2 ? "a0b1c2" + std::to_string(n) : "";
            out.append(record);
        }
        return out;
    }();
    return records;
}

void BM_CredentialSets(benchmark::State &state)
{
    DoorCardholderEditCredential page(nullptr);
    page.GetPinField()->setText(QStringLiteral("4321"));
    // 512345 lies above the last stored number, 509999, so this number is not in the store. The
    // raw card below is the one of record n = 777, which is odd and therefore has one. The lookups
    // thus cover one miss and one hit.
    page.GetCardNumberField()->setText(QStringLiteral("512345"));
    page.GetRawCardField()->setText(QStringLiteral("a0b1c2777"));
    // The page and its field texts are made before the loop, so a pass times only the rebuilding
    // of the used credentials and the validation.
    for (auto _ : state) {
        page.LoadUsedCredentialList(nullptr, BigStore());
        benchmark::DoNotOptimize(page.Validate());
    }
}
BENCHMARK(BM_CredentialSets)->Unit(benchmark::kMicrosecond);

// Both sets start empty in each pass, so hashing and growth are timed in full. They end with
// 10,000 numbers and 5,000 raw cards, as empty strings are skipped.
void BM_BareSetsReference(benchmark::State &state)
{
    for (auto _ : state) {
        QSet<QString> numbers;
        QSet<QString> raws;
        for (const QSharedPointer<Record> &record : BigStore()) {
            const Json::Value &number = record->data["card_num"];
            const Json::Value &raw = record->data["card_raw"];
            if (number.isString() && !number.asString().empty()) {
                numbers.insert(QString::fromStdString(number.asString()));
            }
            if (raw.isString() && !raw.asString().empty()) {
                raws.insert(QString::fromStdString(raw.asString()));
            }
        }
        benchmark::DoNotOptimize(numbers.contains(QStringLiteral("512345")));
        benchmark::DoNotOptimize(raws.contains(QStringLiteral("a0b1c2777")));
    }
}
BENCHMARK(BM_BareSetsReference)->Unit(benchmark::kMicrosecond);

void BM_EditorOpen(benchmark::State &state)
{
    DoorCardholderListTab *tab = Tab();
    tab->GetStore()->LoadData(ParsedData(), nullptr);
    // The index is taken after LoadData because a plain QModelIndex must not be kept across
    // changes to its model. The loop below does not reload the tab, so it can be reused for each
    // editor.
    const QModelIndex row = tab->GetModel()->index(0, 0);
    for (auto _ : state) {
        // The editor has no parent, so the delete at the end of the pass is what frees it, and its
        // destruction is timed with its making and filling.
        auto *editor = new DoorCardholderEditor;
        editor->SetData(row);
        benchmark::DoNotOptimize(editor->GetRecord().size());
        delete editor;
    }
}
BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMicrosecond);

void BM_BareTabsReference(benchmark::State &state)
{
    const QModelIndex row = Tab()->GetModel()->index(0, 0);
    for (auto _ : state) {
        auto *tabs = new QTabWidget;
        auto *page = new QWidget;
        auto *form = new QFormLayout(page);
        for (int field = 0; field < 8; ++field) {
            // The eight texts come from the roles FIRST_NAME to FIRST_NAME + 7, so this depends on
            // those enum values being consecutive.
            auto *edit = new QLineEdit(row.data(DoorCardholder::FIRST_NAME + field).toString(), page);
            form->addRow(new QLabel(QStringLiteral("Field %1:").arg(field), page), edit);
        }
        tabs->addTab(page, QStringLiteral("Information"));
        tabs->addTab(new QWidget, QStringLiteral("Credentials"));
        tabs->addTab(new QWidget, QStringLiteral("Access Rule"));
        benchmark::DoNotOptimize(tabs->count());
        // The tab widget owns its pages, and the first page owns the edits and labels, so this one
        // delete frees the whole tree.
        delete tabs;
    }
}
BENCHMARK(BM_BareTabsReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // first. The offscreen plugin lets the widgets be made and painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    // These come before the benchmarks run, and so before Tab() first builds the list tab and its
    // store.
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // Each pair gives the project benchmark first and its reference second. The strings must match
    // the registered function names, so a renamed benchmark has to be renamed here as well.
    BenchRatioReporter reporter(
        {{"BM_PageIntoRows", "BM_BareModelReference"},
         {"BM_PaintRows", "BM_BarePaintReference"},
         {"BM_CredentialSets", "BM_BareSetsReference"},
         {"BM_EditorOpen", "BM_BareTabsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
