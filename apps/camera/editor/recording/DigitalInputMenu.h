#pragma once
// The digital inputs that start a customized schedule type's recording (editors 69 and 70 of the
// schedule page), as a selection menu (CamSelectionMenu) with "All Digital Inputs" and "None"
// above 17 fixed entries: index 0 the external digital input, 1 to 16 the camera's own inputs
// (the list position is the index).
//
// SetDiSetting(count, multiDI): with numbered inputs (multiDI) the entries 1 to count show, each
// with its number; otherwise none of them shows, and a single un-numbered input is what "All
// Digital Inputs" and "None" stand for. ShowExternalDI / HideExternalDI show or hide the external
// entry (and, without numbered inputs, the entry of input 1 beside it); on a camera without
// inputs they also enable or disable the trigger button.
//
// Flags: input i (1 to 16) is bit i - 1; the external input is the bit just above the camera's
// own inputs (bit = input count). Only the valid index range counts (GetValidIndexRange: from 0,
// or 1 while the external entry is hidden, to the input count with numbered inputs, 1 without,
// 0 for none; empty when first > last). Import does not block the entries' signals: each change
// recomputes the summary and emits SigSelectionChange. A new menu has input count 0, no numbered
// inputs, every entry shown, the trigger button enabled and "None". GUI thread only.

#include <QPair>

#include "apps/camera/editor/CamSelectionMenu.h"
#include "apps/camera/editor/recording/DigitalInputMenuIf.h"

class DigitalInputChkBtn;

class DigitalInputMenu : public CamSelectionMenu, public DigitalInputMenuIf
{
    Q_OBJECT
    Q_INTERFACES(DigitalInputMenuIf)
public:
    static constexpr int kEntryCount = 17;

    explicit DigitalInputMenu(BorvTriggerButton *trigger);

    void SetDiSetting(const int &count, const bool &multiDI) override;
    void ShowExternalDI() override;
    void HideExternalDI() override;
    void ShowDigitalInput(int index);
    void HideDigitalInput(int index);
    void EnableTriggerButton() override;
    void DisableTriggerButton() override;
    void SetAllModes();
    void ResetModes();
    bool IsAllDigitalInput() const { return IsAllCounted(); }
    bool IsNoneDigitalInput() const { return IsNoneCounted(); }
    QPair<int, int> GetValidIndexRange() const;
    int IndexToFlag(int index) const;
    static bool IsExtDI(int index) { return index == 0; }

    int Export() const;
    void Import(int mask) override;

    int GetDiCount() const { return m_diCount; }
    bool IsMultiDI() const { return m_multiDI; }
    DigitalInputChkBtn *GetInput(int index) const;
    BorvAction *GetAllAction() const { return m_all; }
    BorvAction *GetNoneAction() const { return m_none; }

signals:
    void SigSelectionChange();

public slots:
    void SlotAllDigitalInputClicked() override;
    void SlotNoneDigitalInputClicked() override;

protected:
    bool IsCounted(const BorvAction *entry) const override;
    QString NoneText() const override;
    QString AllText() const override;
    void OnEmptySummary() override;
    void EmitSelectionSignal() override { emit SigSelectionChange(); }
    QList<BorvAction *> FixedActions() const override { return {m_all, m_none}; }
    void RegSignal();

private:
    void InitMenu();
    void SetInputHidden(int index, bool hidden);

    BorvAction *m_all = nullptr;
    BorvAction *m_none = nullptr;
    QList<DigitalInputChkBtn *> m_inputs;
    int m_diCount = 0;
    bool m_multiDI = false;
};
