#pragma once
// The advanced settings of a smart search, a window opened window-modal over the search window
// with a copy of its record (SSAdvSettings): an end date and time, an analysis interval, the
// recording modes and the week's time slots, each option behind its check box. OK takes every
// field into the record and hands it back (SigApplyAdvSettings) before the window closes; Cancel
// and the close button hand nothing back and ask before unsaved changes are lost. The window
// opens clean: SetData ends with CommitChange. GUI thread only.

#include "apps/smartsearch/SSAdvSettings.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/window/BorvWindow.h"

class BorvCheckBox;
class BorvComboBox;
class BorvDateField;
class BorvFieldSet;
class BorvTimeField;
class SSRecModeField;
class ScheduleWidget;

class SmartSearchAdvSettingsWin : public BorvWindow, public BorvRevertable
{
    Q_OBJECT
public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 540;

    explicit SmartSearchAdvSettingsWin(const SSAdvSettings &settings);

    void SetData(const SSAdvSettings &settings);
    const SSAdvSettings &GetData() const { return m_settings; }
    void RetranslateUi();

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;

    BorvCheckBox *GetEndTimeCheck() const { return m_endTimeCheck; }
    BorvCheckBox *GetIntervalCheck() const { return m_intervalCheck; }
    BorvCheckBox *GetRecModeCheck() const { return m_recModeCheck; }
    BorvDateField *GetEndDateField() const { return m_endDate; }
    BorvTimeField *GetEndTimeField() const { return m_endTime; }
    SSRecModeField *GetRecModeField() const { return m_recModes; }
    BorvComboBox *GetIntervalField() const { return m_interval; }
    ScheduleWidget *GetScheduleWidget() const { return m_schedule; }

signals:
    void SigApplyAdvSettings(const SSAdvSettings &AdvSettings);

public slots:
    // Cancel and the close button: asks when something changed.
    void SlotLeave();
    void SlotOk();

private:
    void InitUi();
    void InitSignals();
    void InitIntervalContent();

    SSAdvSettings m_settings;
    BorvFieldSet *m_settingsPanel = nullptr;
    BorvFieldSet *m_slotPanel = nullptr;
    BorvCheckBox *m_endTimeCheck = nullptr;
    BorvCheckBox *m_intervalCheck = nullptr;
    BorvCheckBox *m_recModeCheck = nullptr;
    BorvDateField *m_endDate = nullptr;
    BorvTimeField *m_endTime = nullptr;
    SSRecModeField *m_recModes = nullptr;
    BorvComboBox *m_interval = nullptr;
    ScheduleWidget *m_schedule = nullptr;
};
