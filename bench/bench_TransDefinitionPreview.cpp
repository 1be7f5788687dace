// The POS device data definition page's preview re-rendered as on each 3 s poll of the raw input:
// a full 64 KiB tail (the most the raw input client hands on) of receipts with control
// characters, markup and markers, under a typical rule (begin, an expression for complete,
// cancel, three text rules), split into transactions, its raw pane highlighted and its filtered
// pane filled, laid out and painted (the page shown, the event loop run to the raw pane's next
// paint). Each poll brings another tail, as the device's text grows. Beside it a bare QTextEdit
// pair given, with setHtml, the same escaped text the page shows in its two panes (the raw pane
// shows a window of the tail around the highlighted transaction), painted the same way, in the
// same run; and the same pair given the whole tail escaped, as a pane showing all of it would be. CPU time is compared (ratio printed at the end); beside it the
// longest GUI-thread step of one re-render (the handling of the reply, or one turn of the event
// loop after it), in thread CPU time, each side's slowest of its runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/transactions/Wizard/TextFilterTable.h"
#include "apps/transactions/Wizard/TransInputStreamClient.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "core/DpiInfo.h"
#include "tests/common/KitTestEnv.h"

namespace {

constexpr int kPolls = 8;

const char kRule[] = R"({"begin": {"pattern": "\u0002", "match_type": 1},
  "complete": {"pattern": "TOTAL.*\r\n", "match_type": 2}, "cancel": {"pattern": "VOID", "match_type": 1},
  "text_rule": [{"find": "\r\n", "type": 0, "replacement": ""}, {"find": "\t", "type": 2, "replacement": ""},
                {"find": "Coffee", "type": 1, "replacement": "Espresso"}]})";

// The device's text, long enough for every poll's tail to be a full 64 KiB: receipts of a few
// lines each, some cancelled, with tabs, CR LF and markup characters.
QString DeviceText()
{
    QString text;
    const int wanted = TransInputStreamClient::kTailBytes + kPolls * 512;
    for (int receipt = 0; text.size() < wanted; ++receipt) {
        text += QStringLiteral("\x02STORE 12  REG 3  #%1\r\n").arg(receipt);
        for (int item = 0; item < 4 + receipt % 5; ++item)
            text += QStringLiteral("Coffee <b>%1</b> & milk\t  %2.50\r\n").arg(item).arg(receipt % 9);
        text += receipt % 7 == 3 ? QStringLiteral("VOID\r\n") : QStringLiteral("TOTAL %1.50\r\nThank you\r\n").arg(receipt);
        text += QLatin1Char('\x03');
    }
    return text;
}

// The tails of kPolls polls, each 512 characters on from the one before (all ASCII: 64 KiB).
std::vector<QString> Tails()
{
    const QString text = DeviceText();
    std::vector<QString> tails;
    for (int poll = 0; poll < kPolls; ++poll)
        tails.push_back(text.mid(poll * 512, TransInputStreamClient::kTailBytes));
    return tails;
}

QWidget *RawPane(TransWizardDefinitionPage &page)
{
    return page.findChild<RawDataDisplayLabel *>();
}

// What the page's two panes are given for each tail: the raw pane's HTML, the filtered pane's text.
std::vector<std::pair<QString, QString>> PaneTexts(const std::vector<QString> &tails)
{
    TransWizardDefinitionPage page(nullptr);
    page.GetTextFilterTable()->SetParsingRule(QString::fromUtf8(kRule));
    std::vector<std::pair<QString, QString>> texts;
    for (const QString &tail : tails) {
        page.SlotUpdateRawData(tail);
        texts.emplace_back(page.GetRawHtml(), page.GetFilteredPlainText().toHtmlEscaped());
    }
    return texts;
}

// The whole tail escaped as the raw pane escapes it (control characters spelled out), with the
// filtered pane's text: what a pane showing all 64 KiB would be given.
std::vector<std::pair<QString, QString>> WholeTailTexts(const std::vector<QString> &tails)
{
    const QString grey = QStringLiteral("#ABABAB");
    std::vector<std::pair<QString, QString>> texts = PaneTexts(tails);
    for (size_t i = 0; i < tails.size(); ++i)
        texts[i].first = TransWizardDefinitionPage::UpdateDisplayStyle(tails[i], grey, true);
    return texts;
}

// Runs one re-render: `render` on the GUI thread, then the event loop to the watched pane's paint.
// Returns its longest step in thread CPU time.
template <typename Render>
double RerenderStep(FirstPaintFilter &filter, Render render)
{
    filter.painted = false;
    const double cpuStart = ThreadCpuMs();
    render();
    const double renderCpu = ThreadCpuMs() - cpuStart;
    double longestMs = 0;
    double totalMs = 0;
    double longestCpuMs = 0;
    RunSteps([&filter] { return filter.painted; }, &longestMs, &totalMs, &longestCpuMs);
    return std::max(renderCpu, longestCpuMs);
}

void BM_DefinitionPreviewPoll(benchmark::State &state)
{
    const std::vector<QString> tails = Tails();
    TransWizardDefinitionPage page(nullptr);
    page.GetTextFilterTable()->SetParsingRule(QString::fromUtf8(kRule));
    page.resize(1100, 720);
    page.show();
    FirstPaintFilter filter;
    RawPane(page)->installEventFilter(&filter);
    page.SlotUpdateRawData(tails.back());
    RerenderStep(filter, [] {});
    double longest = 0;
    size_t poll = 0;
    for (auto _ : state) {
        const QString &tail = tails[poll++ % tails.size()];
        longest = std::max(longest, RerenderStep(filter, [&page, &tail] { page.SlotUpdateRawData(tail); }));
    }
    state.counters["longest_step_ms"] = longest;
    BenchRatioReporter::SetFigure("page", longest);
}
BENCHMARK(BM_DefinitionPreviewPoll)->Unit(benchmark::kMillisecond);

// A bare QTextEdit pair given `texts` in turn with setHtml, each shown to its next paint.
void BareTextEdits(benchmark::State &state, const std::vector<std::pair<QString, QString>> &texts,
                   const std::string &figure)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *raw = new QTextEdit(&window);
    auto *filtered = new QTextEdit(&window);
    layout->addWidget(raw);
    layout->addWidget(filtered);
    window.resize(1100, 720);
    window.show();
    FirstPaintFilter filter;
    raw->viewport()->installEventFilter(&filter);
    RerenderStep(filter, [] {});
    double longest = 0;
    size_t poll = 0;
    for (auto _ : state) {
        const auto &text = texts[poll++ % texts.size()];
        longest = std::max(longest, RerenderStep(filter, [&] {
                               raw->setHtml(text.first);
                               filtered->setHtml(text.second);
                           }));
    }
    state.counters["longest_step_ms"] = longest;
    BenchRatioReporter::SetFigure(figure, longest);
}

void BM_BareTextEditSetHtml(benchmark::State &state)
{
    BareTextEdits(state, PaneTexts(Tails()), "bare");
}
BENCHMARK(BM_BareTextEditSetHtml)->Unit(benchmark::kMillisecond);

// The same with the whole 64 KiB tail in the raw pane: the cost the page's window keeps off the
// GUI thread.
void BM_BareTextEditWholeTail(benchmark::State &state)
{
    BareTextEdits(state, WholeTailTexts(Tails()), "bare whole tail");
}
BENCHMARK(BM_BareTextEditWholeTail)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_DefinitionPreviewPoll", "BM_BareTextEditSetHtml"}});
    reporter.AddFigureRatios("Longest GUI-thread step of one re-render, thread CPU", "ms",
                             {{"64 KiB tail, page / bare QTextEdit::setHtml", "page", "bare"},
                              {"64 KiB tail, page / bare QTextEdit of the whole tail", "page", "bare whole tail"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
