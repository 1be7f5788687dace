#pragma once
// The multi-select field of the rule editor's event field set (the cameras of an event): the
// kit's BorvMultiSelectField counting every mode of its menu, with these rules on top:
// - it is illegal when its menu offers nothing, or when the menu has a none entry and nothing is
//   chosen; a click in the menu re-evaluates "offers something", the menu closing runs
//   ValidateValue;
// - more than two chosen (and not all of them under an all entry) reads "{0} cameras" with the
//   count, elided to the field;
// - resting the pointer on an illegal field shows its invalid tooltip, when one was set;
// - the read-only property "Empty" (no modes) lets the style sheet grey the text.
// GUI thread only.

#include "widget/input/BorvMultiSelectField.h"

class ActRuleMultiSelectField : public BorvMultiSelectField
{
    Q_OBJECT
    Q_PROPERTY(bool Empty READ IsEmpty)
public:
    explicit ActRuleMultiSelectField(QWidget *parent = nullptr);

    // Ticks the first mode only (none when the menu is empty), then commits.
    void Reset() override;
    bool IsEmpty() const;
    bool IsSelectNone() const;
    void ValidateValue();

public slots:
    void SlotUpdateMultiSelectText() override;

protected:
    void InitModeMenu() override;
    bool event(QEvent *event) override;

private:
    void ConnectMenu();
};
