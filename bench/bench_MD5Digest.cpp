// MD5 throughput of the engine's MD5 functions beside OpenSSL's MD5 (EVP) on the same buffers:
// a Digest-authentication sized text, a 4 KiB block and 1 MiB of file data; the ratio of the
// times per byte is printed at the end.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "media/digest/MD5Digest.h"

namespace {

std::vector<unsigned char> Buffer(size_t size)
{
    std::vector<unsigned char> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<unsigned char>(i * 131 + 7);
    return data;
}

void Record(benchmark::State &state, size_t size)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["ns_per_byte"] =
        benchmark::Counter(static_cast<double>(state.iterations() * size),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The console report, plus the time of each run kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

void BM_EngineMD5(benchmark::State &state)
{
    const std::vector<unsigned char> data = Buffer(static_cast<size_t>(state.range(0)));
    unsigned char digest[16];
    for (auto _ : state) {
        __tag_MD5_CTX ctx;
        MD5Init(&ctx);
        MD5Update(&ctx, data.data(), static_cast<unsigned>(data.size()));
        MD5Final(&ctx, digest);
        benchmark::DoNotOptimize(digest);
    }
    Record(state, data.size());
}
BENCHMARK(BM_EngineMD5)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_OpenSslMD5(benchmark::State &state)
{
    const std::vector<unsigned char> data = Buffer(static_cast<size_t>(state.range(0)));
    unsigned char digest[16];
    unsigned int len = 0;
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    for (auto _ : state) {
        EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
        EVP_DigestUpdate(ctx, data.data(), data.size());
        EVP_DigestFinal_ex(ctx, digest, &len);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(ctx);
    Record(state, data.size());
}
BENCHMARK(BM_OpenSslMD5)->Arg(64)->Arg(4096)->Arg(1 << 20);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const char *size : {"64", "4096", "1048576"}) {
        const double ours = reporter.times[std::string("BM_EngineMD5/") + size];
        const double ref = reporter.times[std::string("BM_OpenSslMD5/") + size];
        if (ours > 0 && ref > 0)
            printf("time, engine MD5 / OpenSSL MD5 (%s bytes): %.2f\n", size, ours / ref);
    }
    return 0;
}
