#pragma once
// One check entry of the schedule page's detection-mode menu: the detection mode it stands for,
// and for a camera application the application's index and vendor. Its text is the string of its
// id followed by its sub-string (" VMD", " - <application>", " - Doorbell Detection").
// GUI thread only.

#include "apps/camera/editor/recording/DetectionModeMenuIf.h"
#include "widget/menu/BorvAction.h"

class DetectionModeChkBtn : public BorvAction
{
    Q_OBJECT
public:
    DetectionModeChkBtn(QWidget *parent, StrTable::StringID id);

    void SetMode(SCHEDULE_DETECTION_MODE mode) { m_mode = mode; }
    SCHEDULE_DETECTION_MODE GetMode() const { return m_mode; }
    void SetAppIdx(int index) { m_appIdx = index; }
    int GetAppIdx() const { return m_appIdx; }
    void SetAppVendor(const QString &vendor) { m_appVendor = vendor; }
    virtual QString GetAppVendor() const { return m_appVendor; }
    // Stores the sub-string and rebuilds the text.
    void SetSubString(const QString &text);
    QString GetSubString() const { return m_subString; }

private:
    SCHEDULE_DETECTION_MODE m_mode = static_cast<SCHEDULE_DETECTION_MODE>(-1);
    int m_appIdx = -1;
    QString m_appVendor;
    QString m_subString;
};
