#pragma once
// STAND-IN: the "Parameters" page of an analytics task's edit window until the task parameter
// page lands (the live analytics cell of the task's camera, preview, the object-size editor and
// the parameter adjuster). Holds the real settings form beside the analytics overlay it is bound
// to (BorvOsdVideoAnalysisPanel::BindSettingForm), on a plain surface without video: Import and
// Export go through both, edit mode only, and a save of a task deleted meanwhile is refused. The form's object-size buttons and "Run Parameter
// Adjuster" open a window that says in words that the page is not available. GUI thread only.

#include <QWidget>

#include <json/json.h>

#include "widget/BorvRevertableGroup.h"

class BorvOsdVideoAnalysisPanel;
class VASettingForm;

class VAParamPage : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    VAParamPage(QWidget *parent, bool wizard);

    void Import(const Json::Value &task, bool commit);
    // The form's members, then those of the overlay the form does not write.
    Json::Value Export();
    bool IsValid();
    // False, with "The operation failed." in a message box, when the task is deleted on the
    // server since the window opened (or the app's task cache is gone).
    bool IsSavable();

    VASettingForm *GetForm() const { return m_form; }
    BorvOsdVideoAnalysisPanel *GetOverlay() const { return m_overlay; }

private:
    void OpenNotAvailable(const QString &title);

    bool m_wizard = false;
    int m_taskId = 0;
    VASettingForm *m_form = nullptr;
    BorvOsdVideoAnalysisPanel *m_overlay = nullptr;
};
