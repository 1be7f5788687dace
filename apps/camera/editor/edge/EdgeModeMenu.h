#pragma once
// The edge recording mode of the camera storage page (editor 74), as a selection menu
// (CamSelectionMenu): the event entries Motion Detection, Digital Input, Audio Detection and
// Tampering Detection, then a separator and the fixed actions "Continuous" and "Same as camera".
//
// Export: the OR of the checked entries' bits (1 << mode, 2 to 16; hidden entries count too);
// with none checked 0 while "Same as camera" is chosen, else 1 (continuous). Import(0) chooses
// "Same as camera", Import(1) "Continuous", any other value checks the entries of its bits 1 to 4
// (bits 0 and 5 and up are ignored) with the entries' signals on, so each change recomputes the
// summary. The summary is the checked entries' texts joined by ","; with none checked the menu
// clicks "Continuous", or "Same as camera" while that is the choice (a capability reload showing
// or hiding entries keeps it). Checking an entry ends the "Same as camera" choice.
//
// SigSelectionChanged carries the trigger's text as shown, elided to the button's width and
// translated: listeners decide by Export(), never by that text. A new menu reads "Continuous"
// and exports 1. GUI thread only.

#include "apps/camera/editor/CamSelectionMenu.h"
#include "apps/camera/editor/edge/EdgeModeChkBtn.h"

class EdgeModeMenu : public CamSelectionMenu
{
    Q_OBJECT
public:
    explicit EdgeModeMenu(BorvTriggerButton *button);

    void AddMode(EDGE_STORAGE_MODE mode, StrTable::StringID id);
    // Unchecks every entry with its signals blocked (no summary runs).
    void ResetModes();
    void CheckModeByFlag(const bool &checked, const int &flag);
    // Shows or hides the first entry of the mode (its enabled state stays), then the summary.
    void ShowMode(EDGE_STORAGE_MODE mode);
    void HideMode(EDGE_STORAGE_MODE mode);
    int Export() const;
    void Import(int value);
    bool IsSameWithCam() const { return m_sameWithCam; }
    QList<EdgeModeChkBtn *> GetModes() const;
    BorvAction *GetContinuousAction() const { return m_continuous; }
    BorvAction *GetSameWithCamAction() const { return m_same; }

signals:
    void SigSelectionChanged(QString strCurrentText);

public slots:
    void SlotContModeClicked();
    void SlotSameWithCamClicked();

protected:
    bool IsCounted(const BorvAction *) const override { return true; }
    bool IsListed(const BorvAction *entry) const override;
    bool FixedSummary(QString &) const override { return false; }
    QString NoneText() const override { return QString(); }
    QString AllText() const override { return QString(); }
    void OnEmptySummary() override;
    void EmitSelectionSignal() override;
    QList<BorvAction *> FixedActions() const override { return {m_continuous, m_same}; }

private:
    void InitMenu();
    void RegSignal();

    bool m_sameWithCam = false;
    BorvAction *m_continuous = nullptr;
    BorvAction *m_same = nullptr;
};
