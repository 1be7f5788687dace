#include "apps/camera/standin/RuleSelectionReady.h"

bool IsRuleSelectionReady(DpCameraSelector *)
{
    // No rule engine exists yet: no selection is ever ready.
    return false;
}
