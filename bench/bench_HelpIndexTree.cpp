// The help's contents tree beside bare Qt, in the same run: a help index of 3,000 nodes (20
// categories of 30 pages, each with 4 sub-pages) read from its reply (HelpReplies::ReadIndex) and
// built into the contents panel's tree (HelpIndexPanel::SetupIndexTree: the items, the look-up by
// id, the categories expanded), then painted, beside a bare QStandardItemModel in a QTreeView
// given the same titles from the same JSON with JsonIn and its categories expanded. Each reports
// its longest GUI-thread step (counter step_ms; a click must answer within 16 ms). CPU time is
// compared; the pair's ratio (project / reference) is printed at the end. And the tutorial list:
// a tutorial tree of 200 categories of 10 tutorials read from its reply and built into the
// tutorial list (HelpTutorialWidget::UpdateList), then painted, beside a bare QWidget in a
// QScrollArea whose QVBoxLayout holds the same titles and descriptions as QLabels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QStandardItemModel>
#include <QTreeView>

#include <json/json.h>

#include <string>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/help/HelpIndexPanel.h"
#include "apps/help/HelpIndexTreeWidget.h"
#include "apps/help/HelpReplies.h"
#include "apps/help/HelpTutorialWidget.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"

namespace {

// Together these give 20 categories, 600 pages and 2,400 sub-pages, so 3,020 nodes in the index.
constexpr int kCategories = 20;
constexpr int kPages = 30;
constexpr int kSubPages = 4;

// Makes a node without a "children" member. Callers that want children append to node["children"],
// which jsoncpp turns from null into an array at the first append; a leaf is thus told by having
// no array there.
Json::Value Node(const std::string &id, const std::string &text)
{
    Json::Value node(Json::objectValue);
    node["id"] = id;
    node["text"] = text;
    node["topic"] = id + ".html";
    node["link"] = id;
    return node;
}

// Builds the index once, on the first call, and hands out the same object afterwards. Both tree
// benchmarks read it, so they work from identical nodes, and the reference stays valid until the
// program exits.
const Json::Value &Index()
{
    static const Json::Value index = [] {
        Json::Value data(Json::objectValue);
        data["online"] = false;
        data["onlineURL"] = "https://kb.example/";
        Json::Value &tree = data["tree"];
        for (int c = 0; c < kCategories; ++c) {
            Json::Value category = Node("Category" + std::to_string(c), "helpbrowser:vnt_get_started");
            for (int p = 0; p < kPages; ++p) {
                // Category and page number both go into the id, which keeps ids distinct across
                // categories: c = 3, p = 7 gives "Page3_7" in the middle, and its sub-pages add
                // ":sub0.html" to ":sub3.html".
                const std::string page =
                    "BORV.VTRY.App.Page" + std::to_string(c) + "_" + std::to_string(p) + ".Instance";
                Json::Value node =
                    Node(page, "Page " + std::to_string(p) + " of category " + std::to_string(c));
                for (int s = 0; s < kSubPages; ++s) {
                    node["children"].append(
                        Node(page + ":sub" + std::to_string(s) + ".html", "Sub-page " + std::to_string(s)));
                }
                // append stores a copy, so the page must have all its sub-pages by now; a later
                // change to node would not reach the tree. The same holds for category below.
                category["children"].append(node);
            }
            tree.append(category);
        }
        return data;
    }();
    return index;
}

// Measures one click in CPU time of the calling thread and raises *longest if any single step took
// more. The click itself and the event-loop steps after it are compared, not summed: a 12 ms click
// followed by a 5 ms step leaves 12. The caller sets *longest to 0 once and passes it to every
// iteration, so it ends as the worst step of the run.
template <typename Click>
void Answer(Click click, double *longest)
{
    const double start = ThreadCpuMs();
    click();
    *longest = std::max(*longest, ThreadCpuMs() - start);
    double stepLongest = 0;
    double total = 0;
    double cpu = 0;
    int idle = 0;
    // The condition is false on its first three checks and true on the fourth, which leaves the
    // event loop room for the layout and painting that the click only scheduled. Of the three
    // results only the longest CPU step is used.
    RunSteps([&idle] { return ++idle > 3; }, &stepLongest, &total, &cpu);
    *longest = std::max(*longest, cpu);
}

void BM_HelpIndexTree(benchmark::State &state)
{
    // The library may call this function several times with different iteration counts; the static
    // keeps one shown panel for them all, so making it is outside the timed loop. Being held by
    // pointer, it is not destroyed at exit, when the QApplication in main is already gone.
    static HelpIndexPanel *panel = [] {
        auto *made = new HelpIndexPanel(nullptr);
        made->resize(240, 700);
        made->show();
        return made;
    }();
    double longest = 0;
    for (auto _ : state) {
        Answer(
            [&] {
                // Reading the reply is part of the click, so its cost counts along with the
                // building of the items.
                panel->SetupIndexTree(HelpReplies::ReadIndex(Index()).value(QStringLiteral("tree")).toList());
            },
            &longest);
    }
    state.counters["step_ms"] = longest;
    state.counters["pages"] = panel->GetTree()->topLevelItemCount();
}
BENCHMARK(BM_HelpIndexTree)->Unit(benchmark::kMillisecond);

// Adds the nodes depth first. An item gets its whole subtree before it joins its parent, so the
// model sees a category arrive as one row insertion instead of one for each page. appendRow passes
// ownership to the parent.
void AddBare(QStandardItem *parent, const Json::Value &nodes)
{
    for (const Json::Value &node : nodes) {
        auto *item = new QStandardItem(LoadStrIfColonExist(QString::fromStdString(JsonIn(node, "text", ""))));
        item->setData(QString::fromStdString(JsonIn(node, "id", "")), Qt::UserRole + 1);
        const Json::Value &children = VTRYJson::MemberOrNull(node, "children");
        // Sub-pages have no "children" array, which ends the recursion.
        if (children.isArray()) {
            AddBare(item, children);
        }
        parent->appendRow(item);
    }
}

void BM_BareTreeView(benchmark::State &state)
{
    static QStandardItemModel *model = new QStandardItemModel;
    static QTreeView *view = [] {
        auto *made = new QTreeView;
        made->setHeaderHidden(true);
        made->setModel(model);
        made->resize(240, 700);
        made->show();
        return made;
    }();
    double longest = 0;
    for (auto _ : state) {
        Answer(
            [&] {
                // Clearing deletes the previous iteration's items and with them the view's
                // expanded state, so the categories have to be expanded again after each fill.
                model->clear();
                AddBare(model->invisibleRootItem(), Index()["tree"]);
                for (int row = 0; row < model->rowCount(); ++row) {
                    view->expand(model->index(row, 0));
                }
            },
            &longest);
    }
    state.counters["step_ms"] = longest;
    // Counts top-level rows only: 20 categories, not the 600 pages.
    state.counters["pages"] = model->rowCount();
}
BENCHMARK(BM_BareTreeView)->Unit(benchmark::kMillisecond);

constexpr int kTutorialCategories = 200;
constexpr int kTutorials = 10;

// Unlike Index(), the categories hang below a single root node, so they are found at
// tree[0].children. That makes 1 + 200 + 2,000 = 2,201 nodes.
const Json::Value &TutorialTree()
{
    static const Json::Value reply = [] {
        Json::Value data(Json::objectValue);
        data["online"] = false;
        Json::Value root = Node("Tutorial", "helpbrowser:video_tutorial");
        for (int c = 0; c < kTutorialCategories; ++c) {
            Json::Value category = Node("Category" + std::to_string(c), "Category " + std::to_string(c));
            category["desc"] = "Articles that show step by step how to use the features of group " + std::to_string(c);
            for (int t = 0; t < kTutorials; ++t) {
                category["children"].append(Node("Tutorial/add_ipcamera_" + std::to_string(c) + "_" + std::to_string(t),
                                                 "Tutorial " + std::to_string(t) + " of category " + std::to_string(c)));
            }
            root["children"].append(category);
        }
        data["tree"].append(root);
        return data;
    }();
    return reply;
}

void BM_HelpTutorialList(benchmark::State &state)
{
    static HelpTutorialWidget *list = [] {
        auto *made = new HelpTutorialWidget(nullptr);
        made->resize(800, 700);
        made->show();
        return made;
    }();
    double longest = 0;
    for (auto _ : state) {
        // UpdateList takes the whole reply as read, where SetupIndexTree above gets only its
        // "tree" list.
        Answer([&] { list->UpdateList(HelpReplies::ReadIndex(TutorialTree())); }, &longest);
    }
    state.counters["step_ms"] = longest;
    state.counters["rows"] = list->GetModel()->rowCount();
}
BENCHMARK(BM_HelpTutorialList)->Unit(benchmark::kMillisecond);

void BM_BareLabels(benchmark::State &state)
{
    static QScrollArea *area = [] {
        auto *made = new QScrollArea;
        made->setWidgetResizable(true);
        made->resize(800, 700);
        made->show();
        return made;
    }();
    double longest = 0;
    int labels = 0;
    for (auto _ : state) {
        Answer(
            [&] {
                auto *page = new QWidget;
                auto *column = new QVBoxLayout(page);
                const Json::Value &categories = TutorialTree()["tree"][0]["children"];
                // Reset on each click, so the counter describes one page and not the sum over all
                // iterations.
                labels = 0;
                for (const Json::Value &category : categories) {
                    column->addWidget(new QLabel(QString::fromStdString(JsonIn(category, "text", ""))));
                    auto *desc = new QLabel(QString::fromStdString(JsonIn(category, "desc", "")));
                    desc->setWordWrap(true);
                    column->addWidget(desc);
                    labels += 2;
                }
                // takeWidget gives the old page back to the caller, who must delete it; on the
                // first click it returns null and the delete does nothing. setWidget then makes
                // the area the owner of the new page, whose layout is already filled.
                delete area->takeWidget();
                area->setWidget(page);
            },
            &longest);
    }
    state.counters["step_ms"] = longest;
    // Each category adds a title and a description, so 400 labels make 200 rows.
    state.counters["rows"] = labels / 2;
}
BENCHMARK(BM_BareLabels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // In each pair the project's benchmark comes first and its bare Qt reference second. The
    // strings repeat the function names registered with BENCHMARK, so renaming a function means
    // changing them here too.
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_HelpIndexTree", "BM_BareTreeView"},
                                                         {"BM_HelpTutorialList", "BM_BareLabels"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
