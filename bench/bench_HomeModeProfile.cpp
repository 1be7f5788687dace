// The home-mode profile's tabs, beside bare Qt given the same data, in the same run:
//  - an action-rule list reply of 500 rules (its JSON text) read and put into the action-rule
//    tab's table (HomeModeProfileActRule::ApplyListReply: the records read, the rows made with the
//    rule's status, type text and enable state from the stored "actrules"), beside jsoncpp's
//    reader and a bare QStandardItemModel taking the same 501 rows of two columns;
//  - one home-mode update (the store's LoadCallback, two records taken in turn) refilling all five
//    tabs of the profile frame (the four switches and two device pickers, the recording schedule
//    and its customize menus, 300 notification events in 20 groups, the six stream boxes, the
//    action-rule rows of 500 rules), beside bare Qt models, check boxes and combo boxes set to the
//    same values (the grid as a 7 x 48 model, the events as a model of four columns, six combo
//    boxes, four check boxes and the 501-row rule model). The 300 events take the valid event
//    types in turn; the tab shows each type once (its first, by group), as the bare model does.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end. The
// action-rule tab asks the server for its list at each update; no server answers here, so the
// update's own work is what is measured (the rows are put in from the reply above).
// Then the operator's clicks on the profile frame, the 500-rule action-rule tab filled: each
// tab shown from General (a left press on its tab), the "All action rules" box, one rule's box, a
// switch on General, Save on the action-rule tab with a change and Reset over all five tabs;
// each timed by its longest GUI-thread step (the click's own handling, then each pass of the
// event loop until three passes did nothing), in time and in the thread's CPU time, beside a bare
// window holding as many labels, boxes, edits and buttons as the profile, built, shown and
// painted in the same run (medians of 5 rounds).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMap>
#include <QMouseEvent>
#include <QSet>
#include <QTabBar>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <json/json.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/homemode/HomeModeProfileActRule.h"
#include "apps/homemode/HomeModeProfileGeneral.h"
#include "apps/homemode/ProfileActRuleDelegate.h"
#include "apps/homemode/HomeModeProfileNotify.h"
#include "apps/homemode/HomeModeProfileWidget.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "storeutil/NotifySettingsEvent.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"
#include "widget/itemview/BorvMultiSelectTable.h"

namespace {

constexpr int kRules = 500;
constexpr int kEvents = 300;
constexpr int kGroups = 20;

// The list reply's text: triggered and scheduled rules, some with a switched-off action.
std::string RuleReply()
{
    Json::Value rules(Json::arrayValue);
    for (int i = 1; i <= kRules; ++i) {
        Json::Value rule(Json::objectValue);
        rule["ruleId"] = i;
        rule["name"] = "Rule " + std::to_string(i) + " of the night shift";
        rule["ruleType"] = i % 3 == 0 ? 1 : 0;
        Json::Value event(Json::objectValue);
        event["evtSrc"] = 0;
        event["evtId"] = 5;
        event["evtDevId"] = i % 7 + 1;
        event["evtStatus"] = 1;
        event["evtDevEnable"] = true;
        rule["events"].append(event);
        Json::Value action(Json::objectValue);
        action["actSrc"] = 0;
        action["actId"] = 4;
        action["actDevId"] = i % 5 + 1;
        action["actDevEnable"] = true;
        action["enabled"] = i % 11 != 0;
        action["status"] = 0;
        rule["actions"].append(action);
        rules.append(rule);
    }
    Json::Value data(Json::objectValue);
    data["actRule"] = rules;
    data["total"] = kRules;
    return VTRYJson::Write(data, true);
}

// The valid notification types, taken in turn over the groups.
QList<int> EventTypes()
{
    QList<int> types;
    for (int type = 0; type <= 90; ++type) {
        NotifySettingsEvent event;
        event.name = QString::number(type);
        event.group = QStringLiteral("1");
        if (event.IsItemValid()) {
            types << type;
        }
    }
    return types;
}

Json::Value Record(bool turn);

// The rows the notification tab shows for the record's events: each type once, in the first
// group that lists it, and those groups' title rows.
int ShownEventRows()
{
    const Json::Value record = Record(false);
    QMap<int, int> groupOfType;
    for (const Json::Value &event : record["notify_event_list"]) {
        const int type = event["eventType"].asInt();
        const int group = event["eventGroupType"].asInt();
        groupOfType[type] = groupOfType.contains(type) ? std::min(groupOfType[type], group) : group;
    }
    QSet<int> groups;
    for (int group : groupOfType) {
        groups.insert(group);
    }
    return groupOfType.size() + groups.size();
}

Json::Value Record(bool turn)
{
    Json::Value info(Json::objectValue);
    info["rec_schedule_on"] = true;
    info["notify_on"] = true;
    info["streaming_on"] = true;
    info["actrule_on"] = true;
    info["cameras"] = turn ? "-1" : "1,3";
    info["io_modules"] = turn ? "" : "-1";
    info["stream_profile"] = turn ? "0,1,2,0,0,1" : "2,2,1,1,0,0";
    info["actrules"] = turn ? "-1" : "1,4,9,16,25,36,49,64,81,100";
    std::string week;
    for (int day = 0; day < 7; ++day) {
        week += std::string(16, turn ? '0' : '1') + std::string(20, '1') + std::string(6, '3') + std::string(6, '4');
    }
    info["rec_schedule"] = week;
    info["custom1_det"] = 1;
    info["custom2_det"] = turn ? 1 : 0;
    info["custom1_di"] = 0;
    info["custom2_di"] = turn ? 1 : 0;
    Json::Value apps(Json::arrayValue);
    for (int i = 0; i < 2; ++i) {
        Json::Value group(Json::objectValue);
        group["custom1_app_det"] = 0;
        group["custom2_app_det"] = 0;
        apps.append(group);
    }
    info["rec_sch_custom_det_app_list"] = apps;
    const QList<int> types = EventTypes();
    Json::Value events(Json::arrayValue);
    for (int i = 0; i < kEvents; ++i) {
        Json::Value event(Json::objectValue);
        event["eventGroupType"] = i % kGroups + 1;
        event["eventType"] = types.at(i % types.size());
        event["filter"] = (i + (turn ? 1 : 0)) % 8;
        events.append(event);
    }
    info["notify_event_list"] = events;
    return info;
}

void Update(const Json::Value &record)
{
    GlobalStore::GetHomeModeInfo()->LoadCallback(true, record, Json::Value(), QSharedPointer<Destructible>());
}

void BM_ActRuleListReply(benchmark::State &state)
{
    Update(Record(false));
    const std::string text = RuleReply();
    QWidget window;
    auto *tab = new HomeModeProfileActRule(&window);
    (new QVBoxLayout(&window))->addWidget(tab);
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        Json::Value data;
        VTRYJson::Parse(text, data);
        tab->ApplyListReply(true, data);
        benchmark::DoNotOptimize(tab->GetModel()->rowCount());
    }
    if (tab->GetModel()->rowCount() != kRules + 1) {
        state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_ActRuleListReply)->Unit(benchmark::kMicrosecond);

// The bare rows of a rule list: the name, id and type, and the enable state.
void FillBareRules(QStandardItemModel &model, const Json::Value &rules, bool all)
{
    model.removeRows(0, model.rowCount());
    model.appendRow({new QStandardItem(QStringLiteral("All action rules")), new QStandardItem()});
    for (const Json::Value &rule : rules) {
        auto *name = new QStandardItem(QString::fromStdString(rule["name"].asString()));
        name->setData(rule["ruleId"].asInt(), Qt::UserRole);
        name->setData(rule["ruleType"].asInt(), Qt::UserRole + 1);
        auto *enabled = new QStandardItem();
        enabled->setData(all, Qt::DisplayRole);
        model.appendRow({name, enabled});
    }
}

void BM_BareRuleRowsReference(benchmark::State &state)
{
    const std::string text = RuleReply();
    QStandardItemModel model(0, 2);
    for (auto _ : state) {
        Json::Value data;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        reader->parse(text.data(), text.data() + text.size(), &data, nullptr);
        FillBareRules(model, data["actRule"], false);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareRuleRowsReference)->Unit(benchmark::kMicrosecond);

void BM_UpdateAllFiveTabs(benchmark::State &state)
{
    const Json::Value records[] = {Record(true), Record(false)};
    Update(records[1]);
    QWidget window;
    auto *profile = new HomeModeProfileWidget(&window);
    (new QVBoxLayout(&window))->addWidget(profile);
    window.resize(1017, 800);
    window.show();
    Json::Value data;
    VTRYJson::Parse(RuleReply(), data);
    profile->GetActRule()->ApplyListReply(true, data);
    QApplication::processEvents();
    int turn = 0;
    for (auto _ : state) {
        Update(records[turn++ % 2]);
        benchmark::DoNotOptimize(profile->IsDirty());
    }
    if (profile->GetNotify()->GetModel()->rowCount() != ShownEventRows() ||
        profile->GetActRule()->GetModel()->rowCount() != kRules + 1) {
        state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_UpdateAllFiveTabs)->Unit(benchmark::kMicrosecond);

struct BareTabs
{
    std::unique_ptr<QWidget> window;
    QCheckBox *switches[4] = {};
    QComboBox *boxes[6] = {};
    QStandardItemModel grid{7, 48};
    QStandardItemModel events{0, 4};
    QStandardItemModel rules{0, 2};
    Json::Value ruleList;
};

void SetBare(BareTabs &bare, const Json::Value &info)
{
    const char *flags[4] = {"rec_schedule_on", "notify_on", "streaming_on", "actrule_on"};
    for (int i = 0; i < 4; ++i) {
        bare.switches[i]->setChecked(info[flags[i]].asBool());
    }
    const QStringList stream = QString::fromStdString(info["stream_profile"].asString()).split(QLatin1Char(','));
    for (int i = 0; i < 6; ++i) {
        bare.boxes[i]->setCurrentIndex(stream.value(i).toInt());
    }
    const std::string week = info["rec_schedule"].asString();
    for (int slot = 0; slot < 336; ++slot) {
        bare.grid.setData(bare.grid.index(slot / 48, slot % 48), week[std::string::size_type(slot)] - '0');
    }
    bare.events.removeRows(0, bare.events.rowCount());
    int group = 0;
    QSet<int> types;
    for (const Json::Value &event : info["notify_event_list"]) {
        if (types.contains(event["eventType"].asInt())) {
            continue;
        }
        types.insert(event["eventType"].asInt());
        if (event["eventGroupType"].asInt() != group) {
            group = event["eventGroupType"].asInt();
            bare.events.appendRow(new QStandardItem(QString::number(group)));
        }
        QList<QStandardItem *> row{new QStandardItem(QString::number(event["eventType"].asInt()))};
        for (int bit = 0; bit < 3; ++bit) {
            auto *cell = new QStandardItem();
            cell->setData((event["filter"].asInt() & (1 << bit)) != 0, Qt::DisplayRole);
            row << cell;
        }
        bare.events.appendRow(row);
    }
    FillBareRules(bare.rules, bare.ruleList, info["actrules"].asString() == "-1");
}

void BM_BareTabsReference(benchmark::State &state)
{
    Json::Value records[] = {Record(true), Record(false)};
    // The events in group order, as the notification tab shows them.
    for (Json::Value &record : records) {
        Json::Value sorted(Json::arrayValue);
        for (int group = 1; group <= kGroups; ++group) {
            for (const Json::Value &event : record["notify_event_list"]) {
                if (event["eventGroupType"].asInt() == group) {
                    sorted.append(event);
                }
            }
        }
        record["notify_event_list"] = sorted;
    }
    BareTabs bare;
    bare.window = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(bare.window.get());
    for (QCheckBox *&check : bare.switches) {
        check = new QCheckBox(QStringLiteral("Enable"), bare.window.get());
        column->addWidget(check);
    }
    for (QComboBox *&box : bare.boxes) {
        box = new QComboBox(bare.window.get());
        box->addItems({QStringLiteral("High quality"), QStringLiteral("Balanced"), QStringLiteral("Low bandwidth")});
        column->addWidget(box);
    }
    Json::Value data;
    VTRYJson::Parse(RuleReply(), data);
    bare.ruleList = data["actRule"];
    bare.window->resize(1017, 800);
    bare.window->show();
    QApplication::processEvents();
    int turn = 0;
    for (auto _ : state) {
        SetBare(bare, records[turn++ % 2]);
        benchmark::DoNotOptimize(bare.events.rowCount());
    }
}
BENCHMARK(BM_BareTabsReference)->Unit(benchmark::kMicrosecond);

// A left click at pos of widget, as the window system hands it over: press, then release.
void Click(QWidget *widget, const QPoint &pos)
{
    const QPoint global = widget->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// The click's own handling, then each pass of the event loop until three in a row did nothing;
// the longest of them.
LongestStep TimeClick(const std::function<void()> &click)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = ThreadCpuMs();
    click();
    LongestStep longest{timer.nsecsElapsed() / 1e6, ThreadCpuMs() - cpuStart};
    int idle = 0;
    QElapsedTimer limit;
    limit.start();
    while (idle < 3 && limit.elapsed() < 10000) {
        QElapsedTimer step;
        step.start();
        const double stepCpuStart = ThreadCpuMs();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double cpuMs = ThreadCpuMs() - stepCpuStart;
        const double ms = step.nsecsElapsed() / 1e6;
        if (ms > 0.05) {
            longest.ms = std::max(longest.ms, ms);
            longest.cpuMs = std::max(longest.cpuMs, cpuMs);
            idle = 0;
        } else {
            ++idle;
        }
        QThread::usleep(200);
    }
    return longest;
}

void ClickTab(HomeModeProfileWidget *profile, int index)
{
    QTabBar *bar = profile->findChild<QTabBar *>();
    Click(bar, bar->tabRect(index).center());
}

void ClickRuleBox(HomeModeProfileActRule *tab, int row)
{
    BorvMultiSelectTable *table = tab->GetTable();
    const QRect cell = table->visualRect(tab->GetModel()->index(row, 1));
    Click(table->viewport(), tab->GetDelegate()->GetCheckBoxHelper()->BoxRect(cell).center());
}

// The names of the clicks measured, in the order of a round.
const char *const kClicks[] = {"tabs", "actRuleTab", "allBox", "ruleBox", "save", "reset", "generalSwitch"};
constexpr int kClickCount = int(sizeof(kClicks) / sizeof(kClicks[0]));
FieldCounts g_profileFields;

// One round: each tab shown from General (the longest of the other three; the action-rule tab apart),
// the boxes clicked there, Save, Reset, then a switch on General and Reset again. Each click must
// do what it stands for; *wrong counts those that did not.
std::vector<LongestStep> ClickRound(HomeModeProfileWidget *profile, int *wrong)
{
    std::vector<LongestStep> steps(kClickCount);
    HomeModeProfileActRule *actRule = profile->GetActRule();
    for (int index = 1; index < profile->count(); ++index) {
        ClickTab(profile, 0);
        QCoreApplication::processEvents();
        const LongestStep tab = TimeClick([&] { ClickTab(profile, index); });
        *wrong += profile->currentIndex() == index ? 0 : 1;
        LongestStep &slot = steps[index == profile->count() - 1 ? 1 : 0];
        slot.ms = std::max(slot.ms, tab.ms);
        slot.cpuMs = std::max(slot.cpuMs, tab.cpuMs);
    }
    steps[2] = TimeClick([&] { ClickRuleBox(actRule, 0); });
    *wrong += actRule->GetActRules() == QLatin1String("-1") ? 0 : 1;
    ClickRuleBox(actRule, 0);
    steps[3] = TimeClick([&] { ClickRuleBox(actRule, 2); });
    *wrong += actRule->IsDirty() ? 0 : 1;
    steps[4] = TimeClick([&] { profile->Save(); });
    // The request is sent (no server answers it here; the reply's reload is the update above).
    *wrong += actRule->IsSaving() ? 0 : 1;
    steps[5] = TimeClick([&] { profile->Revert(); });
    *wrong += actRule->IsDirty() ? 1 : 0;
    ClickTab(profile, 0);
    QCoreApplication::processEvents();
    BorvCheckBox *box = profile->GetGeneral()->GetSwitches().value(1);
    steps[6] = TimeClick([&] { Click(box, QPoint(8, box->height() / 2)); });
    *wrong += profile->IsDirty() ? 0 : 1;
    profile->Revert();
    *wrong += profile->IsDirty() ? 1 : 0;
    return steps;
}

// A profile frame as the app holds it once the server's record and the rule list have come.
struct ProfileWindow
{
    QWidget window;
    HomeModeProfileWidget *profile = nullptr;

    ProfileWindow()
    {
        profile = new HomeModeProfileWidget(&window);
        (new QVBoxLayout(&window))->addWidget(profile);
        window.resize(1017, 800);
        window.show();
        // The server's record, as it comes after the app opens, then the rules' list.
        Update(Record(false));
        Json::Value data;
        VTRYJson::Parse(RuleReply(), data);
        profile->GetActRule()->ApplyListReply(true, data);
        QApplication::processEvents();
    }
};

// Each round on a profile of its own: its tabs shown for the first time, and its Save the first
// (a tab that is saving takes no other Save until the server answers).
void BM_ProfileClicks(benchmark::State &state)
{
    int wrong = 0;
    {
        ProfileWindow untimed;
        ClickRound(untimed.profile, &wrong);
    }
    std::vector<std::vector<double>> ms(kClickCount), cpu(kClickCount);
    for (auto _ : state) {
        ProfileWindow round;
        const std::vector<LongestStep> steps = ClickRound(round.profile, &wrong);
        double longest = 0;
        for (int i = 0; i < kClickCount; ++i) {
            ms[i].push_back(steps[i].ms);
            cpu[i].push_back(steps[i].cpuMs);
            longest = std::max(longest, steps[i].ms);
        }
        state.SetIterationTime(longest / 1000);
        g_profileFields = CountFields(round.profile);
    }
    state.counters["wrong"] = wrong;
    if (wrong != 0) {
        state.SkipWithError("a click did not do what it stands for");
    }
    for (int i = 0; i < kClickCount; ++i) {
        BenchRatioReporter::SetFigure(std::string("click/") + kClicks[i], BenchRatioReporter::Median(ms[i]));
        BenchRatioReporter::SetFigure(std::string("click/") + kClicks[i] + "Cpu", BenchRatioReporter::Median(cpu[i]));
    }
}
BENCHMARK(BM_ProfileClicks)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Runs after BM_ProfileClicks: as many fields as the profile holds.
void BM_BareFormWindow(benchmark::State &state)
{
    std::vector<double> step, stepCpu;
    int failures = 0;
    for (auto _ : state) {
        bool timedOut = false;
        LongestStep longest;
        const double ms = OpenBareFormWindow(g_profileFields, &timedOut, &longest);
        state.SetIterationTime(ms / 1000);
        failures += timedOut ? 1 : 0;
        step.push_back(longest.ms);
        stepCpu.push_back(longest.cpuMs);
    }
    state.counters["failures"] = failures;
    std::printf("fields of the profile: %d labels, %d boxes, %d edits, %d buttons\n", g_profileFields.labels,
                g_profileFields.combos, g_profileFields.edits, g_profileFields.buttons);
    BenchRatioReporter::SetFigure("bare/step", BenchRatioReporter::Median(step));
    BenchRatioReporter::SetFigure("bare/stepCpu", BenchRatioReporter::Median(stepCpu));
}
BENCHMARK(BM_BareFormWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    // Every operation allowed, as an administrator has them.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(64, QLatin1Char('0')));
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_ActRuleListReply", "BM_BareRuleRowsReference"},
                                 {"BM_UpdateAllFiveTabs", "BM_BareTabsReference"}});
    const char *const names[kClickCount] = {"a tab shown from General", "  the action-rule tab", "\"All action rules\"",
                                            "one rule's box", "Save", "Reset", "a switch on General"};
    std::vector<BenchRatioReporter::FigureRatio> lines;
    for (int i = 0; i < kClickCount; ++i) {
        lines.push_back({std::string(names[i]) + " / bare", std::string("click/") + kClicks[i], "bare/step"});
        lines.push_back({"  the same in CPU time", std::string("click/") + kClicks[i] + "Cpu", "bare/stepCpu"});
    }
    reporter.AddFigureRatios("Longest GUI-thread step of a click (medians of 5)", "ms", lines);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
