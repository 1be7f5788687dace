#pragma once
// One condition row of a filter panel: its caption's string id, the header above the editor (the
// check box that enables the condition, or a caption label), the editor of the condition's value,
// and whether a disabled editor without a check box yields no condition button.

#include "strings/StrTableIds.h"

class QWidget;

struct FilterComponentSet
{
    // One past the last id: loads as the empty text.
    int stringId = StrTable::kStringCount;
    QWidget *header = nullptr;
    QWidget *widget = nullptr;
    bool gatedByEnabled = false;
};
