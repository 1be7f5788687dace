#pragma once
// The journal folds repeats: a line that repeats the previous one (same thread, category,
// level, place and text) within kWindowMs of the first written copy, once kWrittenPerWindow
// copies of it are written, is counted, not written, and the next line written for it ends in
// " (repeated N times)", N being the occurrences that
// line stands for: the repeat that comes after the window (itself and the folded ones), or a
// line written for the folded ones alone just before a different line or when the journal
// stops (a single folded copy is written as it was). So a line logged many times a second costs
// a few lines a second.

namespace JournalFolding {

constexpr long long kWindowMs = 1000;
constexpr int kWrittenPerWindow = 2;

// The monotonic clock (ms) the folding reads; null restores the system's. For tests.
void SetClock(long long (*clock)());
// Ends the current run of repeats: the folded copies are written now and the next line is
// written in full, whatever it repeats (a reader that wants every line so far, a test's step).
void Break();

}  // namespace JournalFolding
