#pragma once
// FAKE until the schedule page's detection-mode and digital-input menus land beside the camera
// editor (they then take editors 67 to 70 and these go): the two menus as the schedule commands
// see them, through DetectionModeMenuIf and DigitalInputMenuIf, with their state open to tests.
//
// FakeDetectionModeMenu: every mode but the camera applications is shown at first; the checked
// entries are a mask, bit n for mode n and bit kAppStartBit + k for application k (SetAppCount
// entries). FakeDigitalInputMenu: no inputs, the external inputs hidden and the trigger button
// enabled at first; the checked inputs are a mask, bit n for input n + 1, the external inputs'
// bit kExternalBit.
//
// GUI thread only.

#include <QSet>
#include <QWidget>

#include "apps/camera/DetectionModeMenuIf.h"
#include "apps/camera/DigitalInputMenuIf.h"

class FakeDetectionModeMenu : public QWidget, public DetectionModeMenuIf
{
    Q_OBJECT
    Q_INTERFACES(DetectionModeMenuIf)
public:
    static constexpr int kAppStartBit = 16;

    explicit FakeDetectionModeMenu(QWidget *parent = nullptr);

    void SelectMode(SCHEDULE_DETECTION_MODE mode) override;
    void ShowMode(SCHEDULE_DETECTION_MODE mode) override;
    void HideMode(SCHEDULE_DETECTION_MODE mode) override;
    void Import(int mask) override;

    void SetAppCount(int count) { m_appCount = count; }
    bool IsShown(SCHEDULE_DETECTION_MODE mode) const { return !m_hidden.contains(mode); }
    // The modes shown, ascending.
    QList<int> ShownModes() const;
    int CheckedMask() const { return m_checked; }
    bool IsChecked(SCHEDULE_DETECTION_MODE mode) const { return (m_checked >> mode) & 1; }

private:
    int AllMask() const;

    QSet<int> m_hidden{SCHEDULE_DETECTION_APPLICATION};
    int m_checked = 0;
    int m_appCount = 0;
};

class FakeDigitalInputMenu : public QWidget, public DigitalInputMenuIf
{
    Q_OBJECT
    Q_INTERFACES(DigitalInputMenuIf)
public:
    static constexpr int kExternalBit = 16;

    explicit FakeDigitalInputMenu(QWidget *parent = nullptr);

    void SetDiSetting(const int &count, const bool &multiDI) override;
    void Import(int mask) override;
    void ShowExternalDI() override;
    void HideExternalDI() override;
    void EnableTriggerButton() override { m_triggerEnabled = true; }
    void DisableTriggerButton() override { m_triggerEnabled = false; }
    void SlotAllDigitalInputClicked() override;
    void SlotNoneDigitalInputClicked() override { m_checked = 0; }

    int ShownInputs() const { return m_shown; }
    bool IsExternalShown() const { return m_external; }
    bool IsTriggerEnabled() const { return m_triggerEnabled; }
    int CheckedMask() const { return m_checked; }

private:
    int m_count = 0;
    int m_shown = 0;
    bool m_external = false;
    bool m_triggerEnabled = true;
    int m_checked = 0;
};
