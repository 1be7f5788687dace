#pragma once
// Stand-in: the "Firmware Upgrade" tab of the system-settings window until the firmware upgrade
// tab (the package version, its download, install and automatic updates) replaces it. It is the
// revertable the tab widget asks before the tab is left; holding no fields, it never holds a
// change. Shows that the page is not available.

#include "apps/system/standin/SysStandInPage.h"
#include "widget/BorvRevertable.h"

class SysFirmwareWidget : public SysStandInPage, public BorvRevertable
{
    Q_OBJECT
public:
    explicit SysFirmwareWidget(QWidget *parent = nullptr);

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}
};
