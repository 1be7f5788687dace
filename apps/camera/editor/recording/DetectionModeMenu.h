#pragma once
// The detections and camera applications that start a customized schedule type's recording
// (editors 67 and 68 of the schedule page), as a selection menu (CamSelectionMenu) with "All
// Detections" and "None" above the entries. Entries in menu order: motion detection, the camera-
// side motion detection applications ("ACAP VMD"), tampering, audio, PIR, the five intercom
// detections, then the camera's other event applications ("Advanced Event - <name>");
// applications without the event flag get no entry.
//
// Export is a mask of the checked entries that are enabled (a hidden entry is also disabled and
// never counts): mode n at bit n, an application at bit GetAcapStartBit() + its index. Only
// applications whose bit fits the 32-bit mask (index 0 to 19 at the start bit 12) get an entry;
// the others are logged and left out. Import checks by the mask, hidden entries included, with
// the entries' signals blocked, and recomputes the summary once. The home-mode form (profile 1
// or 2) carries the applications per vendor group: element 0 "AXIS", element 1 every other
// vendor (also an empty one), each {"custom1_app_det": mask, "custom2_app_det": mask} with bit
// index per application.
//
// A new menu has nothing checked and shows "None". GUI thread only.

#include <json/forwards.h>

#include "apps/camera/editor/CamSelectionMenu.h"
#include "apps/camera/editor/recording/DetectionModeMenuIf.h"
#include "store/BorvDevInfo.h"

class DetectionModeChkBtn;

class DetectionModeMenu : public CamSelectionMenu, public DetectionModeMenuIf
{
    Q_OBJECT
    Q_INTERFACES(DetectionModeMenuIf)
public:
    static constexpr int kAcapStartBit = 12;

    // The applications carry their camera's vendor (AcapAppInfo::vendor).
    DetectionModeMenu(BorvTriggerButton *trigger, QList<AcapAppInfo> apps);

    void AddMode(DetectionModeChkBtn *entry);
    void AddMode(SCHEDULE_DETECTION_MODE mode, StrTable::StringID id, const AcapAppInfo *app);
    void AddMode(SCHEDULE_DETECTION_MODE mode, StrTable::StringID id, const QString &subString);

    void SelectMode(SCHEDULE_DETECTION_MODE mode) override;
    void ShowMode(SCHEDULE_DETECTION_MODE mode) override;
    void HideMode(SCHEDULE_DETECTION_MODE mode) override;
    void HideAllMode();
    void SetAllModes();
    void ResetModes();
    bool IsAllDetection() const { return IsAllCounted(); }
    bool IsNoneDetection() const { return IsNoneCounted(); }

    int Export() const;
    void Import(int mask) override;
    Json::Value ExportForHomeMode(int profile) const;
    void ImportForHomeMode(const Json::Value &value, int profile);

    void SetAcapStartBit(int bit) { m_acapStartBit = bit; }
    int GetAcapStartBit() const { return m_acapStartBit; }
    unsigned GetAcapStartFlag() const { return 1u << m_acapStartBit; }
    // The entry's bit in the mask (0 for an entry that has none).
    unsigned FlagOf(const DetectionModeChkBtn *entry) const;
    QList<DetectionModeChkBtn *> GetModes() const;
    BorvAction *GetAllAction() const { return m_all; }
    BorvAction *GetNoneAction() const { return m_none; }

signals:
    void SigSelectionChange();

public slots:
    void SlotAllDetectionClicked();
    void SlotNoneDetectionClicked();

protected:
    bool IsCounted(const BorvAction *entry) const override;
    QString NoneText() const override;
    QString AllText() const override;
    void OnEmptySummary() override;
    void EmitSelectionSignal() override { emit SigSelectionChange(); }
    QList<BorvAction *> FixedActions() const override { return {m_all, m_none}; }

private:
    void InitMenu(QList<AcapAppInfo> apps);
    static bool IsVmd(const AcapAppInfo &app);
    static bool IsAxis(const QString &vendor);

    BorvAction *m_all = nullptr;
    BorvAction *m_none = nullptr;
    int m_acapStartBit = kAcapStartBit;
};
