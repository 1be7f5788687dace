#pragma once
// The wait before a retry that follows `failures` failed attempts in a row: firstMs after the
// first failure, doubling with each further one, never above maxMs (0 before any failure).

namespace RetryBackoff {

constexpr int DelayMs(int failures, int firstMs, int maxMs)
{
    if (failures <= 0) {
        return 0;
    }
    long long delay = firstMs;
    for (int i = 1; i < failures && delay < maxMs; ++i) {
        delay *= 2;
    }
    return delay < maxMs ? int(delay) : maxMs;
}

static_assert(DelayMs(0, 1000, 30000) == 0, "no wait before the first attempt");
static_assert(DelayMs(1, 1000, 30000) == 1000, "the first wait");
static_assert(DelayMs(3, 1000, 30000) == 4000, "doubling");
static_assert(DelayMs(40, 1000, 30000) == 30000, "capped");

}  // namespace RetryBackoff
