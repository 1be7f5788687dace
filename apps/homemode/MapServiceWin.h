#pragma once
// The map service's settings of this client, opened from the home-mode overview's "Map Service":
// the service's address (http or https and its host, without a path; empty for the service's
// own) and its key, shown masked. OK checks both (a refused field is marked, named in the status
// line and takes the focus), stores them (the key only protected, HomeModeUtils) and tells
// through SigSaved; Cancel and the close button ask while anything changed. GUI thread only.

#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/window/BorvWindow.h"

class BorvLineEdit;

class MapServiceWin : public BorvWindow, public BorvRevertableGroup
{
    Q_OBJECT
public:
    static constexpr int kMaxKeyChars = 256;

    MapServiceWin();

    // For tests.
    BorvLineEdit *GetAddress() const { return m_address; }
    BorvLineEdit *GetKey() const { return m_key; }

signals:
    void SigSaved();

public slots:
    void SlotSave();
    void SlotConfirmClose();

private:
    BorvLineEdit *m_address = nullptr;
    BorvLineEdit *m_key = nullptr;
};
