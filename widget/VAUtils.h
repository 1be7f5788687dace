#pragma once
// Helpers of the video-analytics settings that the widget kit already needs. Only the mapping of
// a stored sensitivity level to the number shown to the user lives here so far. Pure functions;
// any thread.

namespace VAUtils {
// 1, 10, 20 ... 100 for the stored levels 0-10; 0 for a level outside 0-10.
int SensitivityDb2Ui(int level);
}  // namespace VAUtils
