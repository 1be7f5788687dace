#pragma once
// Stand-in: the "Time" tab of the system-settings window until the time tab (the server's time
// settings, port authentication and the volume status table) replaces it. It keeps the tab's
// contract with the window: Init, the mask signals, SigSaveDone (after a save; the information
// tab loads again) and SigNewCurTime (the server's time; the information tab's clock), and it is
// the revertable the tab widget asks before the tab is left; holding no fields, it never holds
// a change. Shows that the page is not available.

#include <QDateTime>

#include "apps/system/standin/SysStandInPage.h"
#include "widget/BorvRevertable.h"

class SysTimeWidget : public SysStandInPage, public BorvRevertable
{
    Q_OBJECT
public:
    explicit SysTimeWidget(QWidget *parent = nullptr);

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}

signals:
    void SigSaveDone();
    void SigNewCurTime(QDateTime NewCurTime);
};
