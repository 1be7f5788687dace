#pragma once
// The settings column of one analytics task beside its video: "Basic Settings" (zone type, zone
// count or mode, people-counting calculation mode and counter reset, fence direction, display
// information with the counter's corner, stream profile), the parameter sets of the task's zone
// and of the border zone (VAParamFieldSet; the second only for deep motion detection with
// central and border zones) and, outside the parameter adjuster, the panel that starts it. The
// rows follow the analyze type and whether the task is merged into an enabled group. Import
// loads a task record, Export gives the edited members; the overlay of the task's cell follows
// the signals (BorvOsdVideoAnalysisPanel::BindSettingForm) and reads the getters. No request.
//
// Values kept as imported: a basic member no item matches, and a zone count the zone mode cannot
// show (3 for an inclusive deep-motion task), go out as they came while their control still
// shows what the import made of them. GUI thread only.

#include <QWidget>

#include <json/json.h>

#include "widget/analytics/VAUtils.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvButton;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvInfoIcon;
class BorvMultiSelectField;
class BorvPanelGroup;
class VAParamFieldSet;

class VASettingForm : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    VASettingForm(QWidget *parent, bool inSimulator);

    // Zone type: 0 inclusive, 1 exclusive.
    int GetRegionType() const;
    // 1 single zone, 2 central and border zones.
    int GetRegionMode() const;
    int GetRegionCount() const;
    // The zone mode for a deep-motion task not exclusive, else the zone count.
    int GetRegionNumber() const;
    // 0 both ways, 1 entering, 2 exiting.
    int GetPeopleMode() const;
    // 3 two-way, 1 one-way.
    int GetFenceDirection() const;
    // 0 top right, 1 bottom right, 2 top left, 3 bottom left.
    int GetPeopleCountPos() const;
    int GetCamStm() const;
    int GetDisplayInfo() const;
    double GetSmailObjectSizePercent(int idx) const;

    void SetAnalyzeType(IVA_ANALYZE_TYPE type, const QString &groupName, bool merged);
    IVA_ANALYZE_TYPE GetAnalyzeType() const { return m_type; }
    void ResetOption();
    void Import(const Json::Value &task);
    Json::Value Export() const;
    Json::Value ExportBasicFldSet() const;
    Json::Value ExportParamFldSet() const;
    void Validate();
    bool IsValid();
    void SetSmallObjectPercent(int idx, double percent);
    // The stream profile texts from the camera's streams (serverId 0: cameraId on the host, else
    // the camera's id on that recording server).
    void UpdateCmbStmOption(int serverId, int cameraId);

    void UpdateVisible(const QString &groupName);
    void UpdateRegionDisplay();
    void UpdateParamDisplay();
    void ShowMultiRegionParam(bool show);
    void UpdateCrowdDetectionEnable();
    void SetPPLEditDisable();
    void SetSteamDisableInSimulator();

    VAParamFieldSet *GetParamFieldSet(int idx) const { return idx == 1 ? m_param1 : m_param2; }
    BorvFieldSet *GetBasicFieldSet() const { return m_basic; }
    BorvFieldSet *GetSimulatorFieldSet() const { return m_simulator; }
    BorvComboBox *GetRegionTypeCombo() const { return m_regionTypeCmb; }
    BorvComboBox *GetRegionCountCombo() const { return m_regionCountCmb; }
    BorvComboBox *GetRegionModeCombo() const { return m_regionModeCmb; }
    BorvComboBox *GetPeopleModeCombo() const { return m_peopleModeCmb; }
    BorvComboBox *GetPeriodCombo() const { return m_periodCmb; }
    BorvComboBox *GetDayOfMonthCombo() const { return m_monthDayCmb; }
    BorvComboBox *GetDayOfWeekCombo() const { return m_weekDayCmb; }
    BorvComboBox *GetHourCombo() const { return m_hourCmb; }
    BorvComboBox *GetMinuteCombo() const { return m_minuteCmb; }
    BorvComboBox *GetFenceDirCombo() const { return m_fenceDirCmb; }
    BorvMultiSelectField *GetDisplayInfoField() const { return m_displayMsf; }
    BorvComboBox *GetPositionCombo() const { return m_positionCmb; }
    BorvComboBox *GetStreamCombo() const { return m_streamCmb; }
    BorvInfoIcon *GetRegionModeInfo() const { return m_regionModeInfo; }
    BorvButton *GetSimulatorButton() const { return m_simulatorBtn; }
    // The basic-settings rows: 0 zone type, 1 zone count, 2 zone mode, 3 calculation mode,
    // 4 reset counter, 5 detection direction, 6 display information, 7 stream profile.
    QWidget *GetBasicRow(int row) const { return m_basicRows.value(row); }

signals:
    void SigRegionTypeCmbChanged();
    void SigRegionCountCmbChanged();
    void SigPeopleModeCmbChanged();
    void SigDisplayInfoMsfChanged();
    void SigPeopleDispPosChanged();
    void SigStmProfileCmbChanged();
    void SigObjectSizeEditClicked(int FldSetIdx);
    void SigFenceDirCmbChanged();
    void SigOpenSimulator();

private:
    void InitUi();
    void RetranslateUi();
    void InitSignal();
    void InitOption();
    void InitRevertableGroup();
    QWidget *AddBasicRow(QWidget *body, BorvElideLabel **label, BorvInfoIcon **icon);
    Json::Value ExportBasicShown() const;

    IVA_ANALYZE_TYPE m_type = -1;
    bool m_merged = false;
    bool m_inSimulator = false;
    Json::Value m_imported;
    Json::Value m_importedShown;

    BorvPanelGroup *m_panelGroup = nullptr;
    BorvFieldSet *m_basic = nullptr;
    VAParamFieldSet *m_param1 = nullptr;
    VAParamFieldSet *m_param2 = nullptr;
    BorvFieldSet *m_simulator = nullptr;
    QList<QWidget *> m_basicRows;
    BorvElideLabel *m_regionTypeLbl = nullptr;
    BorvInfoIcon *m_regionTypeInfo = nullptr;
    BorvComboBox *m_regionTypeCmb = nullptr;
    BorvElideLabel *m_regionCountLbl = nullptr;
    BorvComboBox *m_regionCountCmb = nullptr;
    BorvElideLabel *m_regionModeLbl = nullptr;
    BorvInfoIcon *m_regionModeInfo = nullptr;
    BorvComboBox *m_regionModeCmb = nullptr;
    BorvElideLabel *m_peopleModeLbl = nullptr;
    BorvComboBox *m_peopleModeCmb = nullptr;
    BorvElideLabel *m_resetLbl = nullptr;
    BorvComboBox *m_periodCmb = nullptr;
    BorvComboBox *m_monthDayCmb = nullptr;
    BorvComboBox *m_weekDayCmb = nullptr;
    BorvComboBox *m_hourCmb = nullptr;
    BorvComboBox *m_minuteCmb = nullptr;
    BorvElideLabel *m_colonLbl = nullptr;
    BorvElideLabel *m_fenceDirLbl = nullptr;
    BorvComboBox *m_fenceDirCmb = nullptr;
    BorvElideLabel *m_displayLbl = nullptr;
    BorvMultiSelectField *m_displayMsf = nullptr;
    BorvComboBox *m_positionCmb = nullptr;
    BorvElideLabel *m_streamLbl = nullptr;
    BorvInfoIcon *m_streamInfo = nullptr;
    BorvComboBox *m_streamCmb = nullptr;
    BorvElideLabel *m_simulatorDesc = nullptr;
    BorvButton *m_simulatorBtn = nullptr;
};
