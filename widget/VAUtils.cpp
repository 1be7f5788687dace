#include "widget/VAUtils.h"

int VAUtils::SensitivityDb2Ui(int level)
{
    // A function-local constant: initialised once, thread-safe since C++11.
    static const int table[] = {1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    if (level < 0 || level > 10) {
        return 0;
    }
    return table[level];
}
