#pragma once
// The kit's radio button: the kit's height and disabled look, revertable. Its initial state,
// and its default, is unchecked; which button of a row is the default is the business of its
// BorvButtonGroup.

#include <QRadioButton>

#include "widget/mixin/BorvRevertable.h"

class BorvRadioButton : public QRadioButton, public BorvRevertable
{
    Q_OBJECT
public:
    explicit BorvRadioButton(QWidget *parent = nullptr);
    BorvRadioButton(QString text, QWidget *parent = nullptr);

    // Removes the etched second copy that some styles draw under disabled text.
    void SetDisablePalette();

    // Unchecks the button and makes that the committed state.
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    // True while unchecked.
    bool IsDefault() override;
    void CommitChange() override;

private:
    void SetCheckedForced(bool checked);

    bool m_committed = false;
};
