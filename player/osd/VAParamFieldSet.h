#pragma once
// The analysis parameters of one detection zone of an analytics task, as a titled, collapsible
// field set of the task settings form: sensitivity (with the custom slider), objects to detect,
// detection target, crowd limit, small-object size (one percentage shown by two rows), background
// events to ignore, minimum duration and tampering detection. The analyze type's parameter bits
// choose the rows shown. Instance 1 reads and writes the task's own members, any other instance
// the border zone's "<member>_2". Knows nothing of requests: Import takes a task record, Export
// gives the parameter members, the form saves them.
//
// Values kept as imported: a member the record holds that no control can show (a sensitivity no
// item matches, object or event bits this client does not offer, a custom level outside the
// slider) is exported as it came while its control still shows what the import made of it; a
// control the user changes exports what it shows. The percentage is clamped into 0.2 to 25 and
// exported clamped. GUI thread only.

#include <QString>

#include <json/json.h>

#include "widget/analytics/VAUtils.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvBaseButton;
class BorvComboBox;
class BorvElideLabel;
class BorvInfoIcon;
class BorvLineEdit;
class BorvMultiSelectField;
class BorvRadioButton;
class SensitiveSliderWidget;
class VASettingForm;

class VAParamFieldSet : public BorvFieldSet, public BorvRevertableGroup
{
    Q_OBJECT
public:
    // form answers the zone type and count for the tampering question; it may be null (no
    // question is asked then).
    VAParamFieldSet(VASettingForm *form, int FldSetIdx, bool inSimulator);

    void SetAnalyzeType(IVA_ANALYZE_TYPE type, bool merged);
    IVA_ANALYZE_TYPE GetAnalyzeType() const { return m_type; }
    void UpdateVisible();
    void ResetOption();
    void Import(const Json::Value &task);
    Json::Value Export() const;
    void Validate();
    bool IsValid();
    bool IsDirty() override;

    double GetSmailObjectSizePercent() const;
    void SetSmallObjectPercent(double percent);
    void SetCrowdDetectWidgetEnabled(bool on);
    void SetEnableIgnoreRainSnow(bool blEnable);
    void SetEnableTampering(bool blEnable);
    void SetPPLEditDisable();
    void UpdateEnabledStatus();
    // name for instance 1, "<name>_2" for any other.
    std::string GetKey(const char *name) const;
    int GetFldSetIdx() const { return m_fldSetIdx; }

    // The parameter bit whose row holds the widget's inputs (for tests and the form).
    QWidget *GetRow(VA_ANALYZE_PARAMETER bit) const;
    BorvComboBox *GetSensitivityCombo() const { return m_sensitivityCmb; }
    SensitiveSliderWidget *GetSensitivitySlider() const { return m_slider; }
    BorvMultiSelectField *GetObjectField() const { return m_objectMsf; }
    BorvRadioButton *GetAllObjectsRadio() const { return m_allObjectsRdo; }
    BorvRadioButton *GetSpecificObjectsRadio() const { return m_specificRdo; }
    BorvMultiSelectField *GetTargetField() const { return m_targetMsf; }
    BorvComboBox *GetCrowdCombo() const { return m_crowdCmb; }
    BorvLineEdit *GetCrowdLimitEdit() const { return m_crowdEdit; }
    BorvComboBox *GetSmallObjectCombo() const { return m_smallObjCmb; }
    BorvBaseButton *GetSmallObjectEditButton() const { return m_smallObjBtn; }
    BorvLineEdit *GetPercentEdit() const { return m_percentEdit; }
    BorvBaseButton *GetHeadSizeEditButton() const { return m_headSizeBtn; }
    BorvMultiSelectField *GetBgEventField() const { return m_bgEventMsf; }
    BorvLineEdit *GetDurationEdit() const { return m_durationEdit; }
    BorvComboBox *GetTamperingCombo() const { return m_tamperingCmb; }

signals:
    void SigObjectSizeEditClicked(int FldSetIdx);
    void SigEnableIgnoreRainSnow(bool blEnable);
    void SigEnableTampering(bool blEnable);

public slots:
    void SlotCmbSensitivityChanged();
    void SlotRdoObjDetIntrustionChanged();
    void SlotCmbSmallObjectChanged();
    void SlotCmbCrowdThresholdChanged();

private:
    void InitUi();
    void RetranslateUi();
    void InitOption();
    void InitSignal();
    void InitRevertableGroup();
    QWidget *AddRow(VA_ANALYZE_PARAMETER bit, BorvElideLabel **label, BorvInfoIcon **icon);
    void SlotTamperingChanged();
    // What the controls show, before imported values are put back.
    Json::Value ExportShown() const;

    VASettingForm *m_form = nullptr;
    IVA_ANALYZE_TYPE m_type = -1;
    int m_fldSetIdx = 1;
    bool m_merged = false;
    bool m_inSimulator = false;
    // The members as imported (only those of the right kind) and what the controls made of them.
    Json::Value m_imported;
    Json::Value m_importedShown;

    QWidget *m_content = nullptr;
    QList<QPair<int, QWidget *>> m_rows;
    BorvElideLabel *m_sensitivityLbl = nullptr;
    BorvComboBox *m_sensitivityCmb = nullptr;
    SensitiveSliderWidget *m_slider = nullptr;
    BorvElideLabel *m_objectLbl = nullptr;
    BorvMultiSelectField *m_objectMsf = nullptr;
    BorvElideLabel *m_targetLbl = nullptr;
    BorvInfoIcon *m_targetInfo = nullptr;
    BorvRadioButton *m_allObjectsRdo = nullptr;
    BorvRadioButton *m_specificRdo = nullptr;
    BorvMultiSelectField *m_targetMsf = nullptr;
    BorvElideLabel *m_crowdLbl = nullptr;
    BorvInfoIcon *m_crowdInfo = nullptr;
    BorvComboBox *m_crowdCmb = nullptr;
    BorvLineEdit *m_crowdEdit = nullptr;
    BorvElideLabel *m_smallObjLbl = nullptr;
    BorvComboBox *m_smallObjCmb = nullptr;
    BorvBaseButton *m_smallObjBtn = nullptr;
    BorvElideLabel *m_headSizeLbl = nullptr;
    BorvInfoIcon *m_headSizeInfo = nullptr;
    BorvLineEdit *m_percentEdit = nullptr;
    BorvBaseButton *m_headSizeBtn = nullptr;
    BorvElideLabel *m_bgEventLbl = nullptr;
    BorvInfoIcon *m_bgEventInfo = nullptr;
    BorvMultiSelectField *m_bgEventMsf = nullptr;
    BorvElideLabel *m_durationLbl = nullptr;
    BorvInfoIcon *m_durationInfo = nullptr;
    BorvLineEdit *m_durationEdit = nullptr;
    BorvElideLabel *m_tamperingLbl = nullptr;
    BorvComboBox *m_tamperingCmb = nullptr;
};
