#pragma once
// A label of the 802.1X page that carries a value as its user data (a certificate's update
// time on the server, the authentication status) and remembers the value last committed: it
// is dirty while the user data differs from that value. It is always at its default, and Reset
// and Revert leave it as it is (what it shows is the server's, changed only by the server's
// answers). The committed value starts invalid. GUI thread only.

#include "widget/label/BorvElideLabel.h"
#include "widget/mixin/BorvRevertable.h"

class DisplayField : public BorvElideLabel, public BorvRevertable
{
    Q_OBJECT
public:
    explicit DisplayField(QWidget *parent = nullptr);

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;

private:
    QVariant m_committed;
};
