#pragma once
// The IPv6 page's prefix field: an IPv6 address line edit followed by "/64". Its revertable
// operations are the line edit's. GUI thread only.

#include <QWidget>

#include "widget/mixin/BorvRevertable.h"

class BorvLineEdit;

class Ipv6PrefixLenField : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    explicit Ipv6PrefixLenField(QWidget *parent);

    BorvLineEdit *GetLineEdit() const { return m_edit; }

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

private:
    BorvLineEdit *m_edit = nullptr;
};
