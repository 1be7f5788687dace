#pragma once
// The journal folds repeats: a line that repeats the previous one (same thread, category,
// level, place and text) within kWindowMs of the last written copy is counted, not written,
// and the next line written for it ends in " (repeated N times)", N being the occurrences that
// line stands for: the repeat that comes after the window (itself and the folded ones), or a
// line written for the folded ones alone just before a different line or when the journal
// stops (a single folded copy is written as it was). So a line logged several times a second
// costs one line a second.

namespace JournalFolding {

constexpr long long kWindowMs = 1000;

// The monotonic clock (ms) the folding reads; null restores the system's. For tests.
void SetClock(long long (*clock)());

}  // namespace JournalFolding
