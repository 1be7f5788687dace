#pragma once
// "Add Neuravue Task": General (name, camera, analyze type), Settings and Parameters. Settings
// is the apply page: Apply creates the task on the server ("SaveTask" without an id) and only
// once the server answered with the task's id does the wizard move on to Parameters, so a
// failed or refused Apply stays on Settings and a second Apply cannot create the task twice.
// Parameters edits the task that now exists: Save stores it (with the id), tells the task list
// (SigEventFinish) and closes; the preview button stores it and enters the live preview once the
// save succeeded. Cancel before Apply asks when a page holds a change; Close on Parameters asks
// when that page does. Deleted on close. GUI thread only.

#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include "apps/videoanalytics/BorvApplyWizard.h"
#include "widget/window/BorvViewContainer.h"

class Destructible;
class VAWizardInfoPage;
class VAWizardParamPage;
class VAWizardSettingsPage;

class VAAddWizard : public BorvApplyWizard, public BorvViewContainer
{
    Q_OBJECT
public:
    // What a save was sent for.
    enum SAVE_OPERATION : int
    {
        SAVE_APPLY = 0,
        SAVE_SAVE = 1,
        SAVE_PREVIEW = 2,
    };

    VAAddWizard();

    void UpdateViewZOrder(int zOrder) override;
    void UpdateViewFocus(bool focus) override;
    bool HoldsChange() const override;
    void ShowDirtyStatus();

    void SaveBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

    // The created task of an Apply reply with "blEditMode" set; null when the reply names no task
    // (no object, "id" missing, not a number or 0).
    static Json::Value CreatedTask(const Json::Value &data);
    // The refusal text of a save, every "{0}" filled with the limit of four active tasks.
    static QString SaveErrorText(const Json::Value &data);

    const Json::Value &GetTaskRecord() const { return m_task; }
    VAWizardInfoPage *GetInfoPage() const;
    VAWizardSettingsPage *GetSettingsPage() const;
    VAWizardParamPage *GetParamPage() const;
    bool IsSaving() const { return m_saving; }

signals:
    void SigEventFinish(Json::Value jsonResp);

public slots:
    void SlotBtnPreviewClicked(bool blEditMode);
    void SlotClose() override;

protected:
    void CreatePage(int id) override;
    void UpdateButtonArray() override;
    void DoFinish() override;

private:
    void Save(int operation);
    void RefuseParams();
    void SlotSave();

    Json::Value m_task;
    QPointer<VAWizardInfoPage> m_infoPage;
    QPointer<VAWizardSettingsPage> m_settingsPage;
    QPointer<VAWizardParamPage> m_paramPage;
    bool m_saving = false;
};
