#pragma once
// The "Settings" page of an analytics task: whether a detection also triggers the server's motion
// detection (always for deep motion detection), the smart tags the task attaches (offered by
// analyze type), and how a camera's day/night switch is filtered (shown once the camera's
// capabilities list day/night modes, for deep motion and intrusion detection, never for a
// user-defined camera). Import adapts the page to the record's camera and type.
//
// Tag bits the page does not offer for the type (or does not know) go out as imported while the
// user leaves the tag choice alone. GUI thread only.

#include <QList>

#include <json/json.h>

#include "widget/analytics/VAUtils.h"
#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvCheckBox;
class BorvComboBox;
class BorvFieldSet;
class BorvHourMinPicker;
class BorvInfoIcon;
class BorvMultiSelectField;
class QLabel;
class UpnpCapInfo;

class VASettingPage : public BorvScrollArea, public BorvRevertableGroup
{
    Q_OBJECT
public:
    explicit VASettingPage(QWidget *parent);

    void Import(const Json::Value &task);
    Json::Value Export() const;
    void UpdateInfo(int cameraId, IVA_ANALYZE_TYPE type);

    // The sum of the values (each one bit).
    static int List2Bits(const QList<int> &values);
    // The values 1, 2, 4, 8, 16 whose bit is set, ascending.
    static QList<int> Bits2List(int bits);

    BorvCheckBox *GetIntegrationCheck() const { return m_integrationChk; }
    BorvMultiSelectField *GetTagField() const { return m_tagMsf; }
    BorvFieldSet *GetTagFieldSet() const { return m_tagSet; }
    BorvFieldSet *GetDayNightFieldSet() const { return m_dayNightSet; }
    BorvComboBox *GetFilterModeCombo() const { return m_filterModeCmb; }
    BorvHourMinPicker *GetLeavePicker() const { return m_leavePicker; }
    BorvHourMinPicker *GetEnterPicker() const { return m_enterPicker; }
    BorvComboBox *GetFilterTimeCombo() const { return m_filterTimeCmb; }
    UpnpCapInfo *GetCapInfo() const { return m_capInfo; }

public slots:
    void SlotFilterModeChanged();

private:
    UpnpCapInfo *m_capInfo = nullptr;
    // "smart_tag_categ" as imported (when an integer) and the modes the import selected.
    bool m_tagsImported = false;
    int m_importedTags = 0;
    QList<int> m_importedModes;
    BorvFieldSet *m_integrationSet = nullptr;
    BorvCheckBox *m_integrationChk = nullptr;
    BorvFieldSet *m_tagSet = nullptr;
    BorvMultiSelectField *m_tagMsf = nullptr;
    BorvFieldSet *m_dayNightSet = nullptr;
    BorvComboBox *m_filterModeCmb = nullptr;
    BorvInfoIcon *m_filterInfo = nullptr;
    QLabel *m_leaveLbl = nullptr;
    BorvHourMinPicker *m_leavePicker = nullptr;
    QLabel *m_enterLbl = nullptr;
    BorvHourMinPicker *m_enterPicker = nullptr;
    QLabel *m_filterTimeLbl = nullptr;
    BorvComboBox *m_filterTimeCmb = nullptr;
};
