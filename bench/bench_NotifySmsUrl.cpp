// The SMS provider wizard's sample-URL reader: sample URLs of 4 to 10 query items parsed and their
// templates built (the four categorised values replaced by their placeholders), beside the same
// parse and replacement done with QUrl and QUrlQuery. CPU time is compared per item count; the
// ratios (project / reference) are printed at the end.
#include <benchmark/benchmark.h>

#include <QList>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include "BenchRatioReporter.h"
#include "apps/notification/NotifySmsUrlTemplate.h"

namespace {

// Times NotifySmsUrlTemplate against QUrl and QUrlQuery on the same generated URL. SampleUrl and
// Categories take the same item count, so entry i of the categories describes query item i; both
// start from four fixed items and pad up to the count, so 7 adds extra4 to extra6. main builds the
// pair names from the counts the benchmarks are registered with.
QString SampleUrl(int items)
{
    QString url = QStringLiteral("https://sms.example.net:8443/http/sendmsg?user=ops&password=secret&to=15550100"
                                 "&text=Hello+world");
    for (int i = 4; i < items; ++i) {
        url += QStringLiteral("&extra%1=value%1").arg(i);
    }
    return url;
}

QList<int> Categories(int items)
{
    // The order follows the sample URL's user, password, to and text. Counts below four would
    // still give four entries.
    QList<int> categories{0, 1, 2, 3};
    while (categories.size() < items) {
        categories << NotifySmsUrlTemplate::CATEGORY_OTHERS;
    }
    return categories;
}

void BM_ProviderTemplate(benchmark::State &state)
{
    const QString url = SampleUrl(int(state.range(0)));
    const QList<int> categories = Categories(int(state.range(0)));
    for (auto _ : state) {
        // Parser and template are made anew each pass, as the reference also starts from the URL
        // text.
        NotifySmsUrlTemplate parser;
        parser.ParseUrl(url);
        parser.CreateTemplate(categories);
        benchmark::DoNotOptimize(parser.GetTemplate().size());
    }
}
BENCHMARK(BM_ProviderTemplate)->DenseRange(4, 10, 3)->Unit(benchmark::kMicrosecond);

void BM_QUrlQueryReference(benchmark::State &state)
{
    const QString url = SampleUrl(int(state.range(0)));
    const QList<int> categories = Categories(int(state.range(0)));
    // Indexed by category, so the order must agree with 0 to 3 in Categories.
    const QString placeholders[] = {QStringLiteral("@@USER@@"), QStringLiteral("@@PASS@@"),
                                    QStringLiteral("@@PHONE@@"), QStringLiteral("@@TEXT@@")};
    for (auto _ : state) {
        QUrl parsed(url);
        const bool ssl = parsed.scheme() == QLatin1String("https");
        // The sample URL names port 8443, so the default passed here is not the result; it would
        // apply only to a URL without a port.
        benchmark::DoNotOptimize(parsed.port(ssl ? 443 : 80));
        QUrlQuery query(parsed);
        QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
        for (int i = 0; i < items.size(); ++i) {
            // Guards the four-element array: items of other categories keep their value, and
            // CATEGORY_OTHERS has to be 4 or more for that.
            if (categories[i] < 4) {
                items[i].second = placeholders[categories[i]];
            }
        }
        QUrlQuery rebuilt;
        rebuilt.setQueryItems(items);
        parsed.setQuery(rebuilt);
        benchmark::DoNotOptimize(parsed.toString(QUrl::FullyEncoded).size());
    }
}
BENCHMARK(BM_QUrlQueryReference)->DenseRange(4, 10, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs;
    // The same values DenseRange(4, 10, 3) yields; a changed range has to be repeated here or the
    // names no longer match.
    for (int items : {4, 7, 10}) {
        pairs.emplace_back("BM_ProviderTemplate/" + std::to_string(items), "BM_QUrlQueryReference/" + std::to_string(items));
    }
    BenchRatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
