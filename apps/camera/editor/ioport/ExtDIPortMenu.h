#pragma once
// The port menu of the external digital input page (editor 188): the digital input ports of the
// chosen I/O module as check entries (ExtDIPortChkBtn) below the fixed action "All Ports", in the
// family of CamSelectionMenu. Port n (from 1) has the flag IndexToFlag(n); Export is the OR of the
// checked, enabled entries' flags, Import checks exactly the entries whose flag is in the mask and
// then recomputes the summary once (an empty mask thus checks every entry).
//
// Summary: "All Ports" while every enabled entry is checked (also without entries); else the
// checked entries' names joined by ","; a selection left empty clicks "All Ports", so the port
// choice never stays empty. SetMenu replaces the entries and leaves the summary as it is; a new
// menu has no entries and an empty summary until data arrives. Revertable against the mask of
// the last CommitChange (0 at construction). GUI thread only.

#include <QList>
#include <QStringList>

#include "apps/camera/editor/CamSelectionMenu.h"
#include "apps/camera/editor/ioport/ExtDIPortMenuIf.h"
#include "widget/mixin/BorvRevertable.h"

class ExtDIPortChkBtn;

class ExtDIPortMenu : public CamSelectionMenu, public BorvRevertable, public ExtDIPortMenuIf
{
    Q_OBJECT
    Q_INTERFACES(ExtDIPortMenuIf)
public:
    explicit ExtDIPortMenu(BorvTriggerButton *trigger);

    void SetMenu(const QStringList &names) override;
    void AddBtn(int number, const QString &name);
    void RemoveBtn(ExtDIPortChkBtn *entry);
    void Import(int mask) override;
    int Export() const;
    bool IsAllDigitalInput() const { return IsAllCounted(); }
    bool IsNoneDigitalInput() const { return IsNoneCounted(); }

    void EnableTriggerButton() override;
    void DisableTriggerButton() override;
    void SetTriggerButtonText(const QString &text) override;

    const QList<ExtDIPortChkBtn *> &GetPorts() const { return m_ports; }
    QStringList GetPortNames() const;
    BorvAction *GetAllAction() const { return m_all; }
    int GetOriginalMask() const { return m_original; }

    void Reset() override {}
    void Revert() override { Import(m_original); }
    bool IsDirty() override { return m_original != Export(); }
    bool IsDefault() override { return true; }
    void CommitChange() override { m_original = Export(); }

public slots:
    void SlotCheckAllExtDI() override;

protected:
    bool IsCounted(const BorvAction *entry) const override;
    bool IsListed(const BorvAction *entry) const override;
    bool FixedSummary(QString &text) const override;
    QString NoneText() const override;
    QString AllText() const override;
    void OnEmptySummary() override;
    void EmitSelectionSignal() override {}
    QList<BorvAction *> FixedActions() const override { return {m_all}; }

private:
    void InitMenu();

    BorvAction *m_all = nullptr;
    QList<ExtDIPortChkBtn *> m_ports;
    int m_original = 0;
};
