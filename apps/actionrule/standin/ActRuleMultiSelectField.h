#pragma once
// STAND-IN: the camera multi-select field of the action-rule pages until the shared field of
// the action pages is built (it replaces this file; includers then take
// apps/actionrule/ActRuleMultiSelectField.h). It keeps the public interface the pages use:
// Reset ticks only the first mode (none without modes) and commits; ValidateValue makes the
// field legal when it has modes and is not in the "none" state. GUI thread only.

#include "widget/BorvMultiSelectField.h"

class ActRuleMultiSelectField : public BorvMultiSelectField
{
    Q_OBJECT
public:
    explicit ActRuleMultiSelectField(QWidget *parent = nullptr);

    void Reset() override;
    bool IsEmpty() const;
    bool IsSelectNone() const;
    void ValidateValue();
};
