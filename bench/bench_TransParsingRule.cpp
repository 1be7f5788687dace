// The parsing rule's preview operations on 64 KiB of receipt text: Replace (two ignored texts,
// a line break, three replacements, the escapes, the lines joined) and SplitBegin (a plain begin
// marker), beside the same work in bare QString calls. CPU time is compared; the ratios (project /
// reference) are printed at the end.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "core/VTRYJson.h"
#include "storeutil/TransParsingRule.h"

namespace {

// The text is the same on every call, so a benchmark and its reference work on equal input.
// QString counts UTF-16 units, so the limit is 65,536 characters.
QString Receipt()
{
    QString text;
    for (int i = 0; text.size() < 64 * 1024; ++i) {
        // The literal is split after \x02 because a hex escape takes every hex digit that follows,
        // and would swallow the B and E of BEGIN. The second arg fills both %2 markers: 3 gives
        // "3.50" twice.
        text += QStringLiteral("\x02" "BEGIN %1\r\nCoffee & cake <L>   %2.50\r\nTax 7%\r\nTOTAL   %2.50\r\n\x03")
                    .arg(i)
                    .arg(i % 40);
    }
    // The loop overshoots, so the last receipt is usually cut off partway.
    return text.left(64 * 1024);
}

Json::Value Rule()
{
    Json::Value rule;
    VTRYJson::Parse(R"({"begin": {"pattern": "BEGIN", "match_type": 1}, "complete": {"pattern": "TOTAL"},
        "cancel": {"pattern": "VOID"},
        "text_rule": [{"type": 2, "find": "\u0002"}, {"type": 2, "find": "\u0003"}, {"type": 0, "find": "\r\n"},
                      {"type": 1, "find": "Coffee", "replacement": "Espresso"},
                      {"type": 1, "find": "Tax", "replacement": "VAT"},
                      {"type": 1, "find": "TOTAL", "replacement": "Total"}]})",
                    rule);
    return rule;
}

void BM_TransReplace(benchmark::State &state)
{
    const TransParsingRule rule(Rule());
    const QString receipt = Receipt();
    for (auto _ : state) {
        // Replace edits its argument, so each pass starts from the untouched receipt. The copy is
        // shared until the first change, so the deep copy is timed here and in the reference
        // alike.
        QString text = receipt;
        rule.Replace(text);
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_TransReplace)->Unit(benchmark::kMicrosecond);

void BM_BareReplaceReference(benchmark::State &state)
{
    const QString receipt = Receipt();
    for (auto _ : state) {
        QString text = receipt;
        text.remove(QChar(2));
        text.remove(QChar(3));
        QStringList lines = text.split(QStringLiteral("\r\n"), QString::KeepEmptyParts);
        for (QString &line : lines) {
            line.replace(QStringLiteral("Coffee"), QStringLiteral("Espresso"));
            line.replace(QStringLiteral("Tax"), QStringLiteral("VAT"));
            line.replace(QStringLiteral("TOTAL"), QStringLiteral("Total"));
            // The ampersand goes first, or "&lt;" would become "&amp;lt;". Joining comes after
            // escaping so that the <br> tags survive: "Coffee & cake <L>" ends as "Espresso &amp;
            // cake &lt;L&gt;".
            line.replace(QLatin1Char('&'), QLatin1String("&amp;"));
            line.replace(QLatin1Char('<'), QLatin1String("&lt;"));
            line.replace(QLatin1Char('>'), QLatin1String("&gt;"));
        }
        text = lines.join(QLatin1String("<br>"));
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_BareReplaceReference)->Unit(benchmark::kMicrosecond);

void BM_TransSplitBegin(benchmark::State &state)
{
    const TransParsingRule rule(Rule());
    const QString receipt = Receipt();
    for (auto _ : state)
        benchmark::DoNotOptimize(rule.SplitBegin(receipt).size());
}
BENCHMARK(BM_TransSplitBegin)->Unit(benchmark::kMicrosecond);

void BM_BareSplitReference(benchmark::State &state)
{
    const QString receipt = Receipt();
    const QString marker = QStringLiteral("BEGIN");
    for (auto _ : state) {
        QStringList pieces;
        int b = receipt.indexOf(marker);
        while (b >= 0) {
            const int d = receipt.indexOf(marker, b + 1);
            // A piece runs up to the next marker: with markers at 1 and 60 it is mid(1, 59). After
            // the last marker d is -1, which takes the rest and ends the loop. Text before the
            // first marker is dropped.
            pieces << receipt.mid(b, d < 0 ? -1 : d - b);
            b = d;
        }
        benchmark::DoNotOptimize(pieces.size());
    }
}
BENCHMARK(BM_BareSplitReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Each pair is project, then reference; the strings must match the function names registered
    // with BENCHMARK.
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_TransReplace", "BM_BareReplaceReference"}, {"BM_TransSplitBegin", "BM_BareSplitReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
