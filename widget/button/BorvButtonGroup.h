#pragma once
// An exclusive button group that takes part in the dirty, revert and reset handling of pages:
// clean while the checked button is the one checked at the last commit. A null original or
// default button means "no button checked".

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPointer>

#include "widget/mixin/BorvRevertable.h"

class BorvButtonGroup : public QButtonGroup, public BorvRevertable
{
    Q_OBJECT
public:
    explicit BorvButtonGroup(QObject *parent = nullptr);

    void SetDefault(QAbstractButton *button);
    // Unchecks the checked button, leaving the group exclusive.
    void ClearChecked();
    int GetOriginalId() const;
    void SetEnabled(bool enabled);

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

private:
    // Guarded: a button deleted while the group lives reads as "none".
    QPointer<QAbstractButton> m_original;
    QPointer<QAbstractButton> m_default;
};
