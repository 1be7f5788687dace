#pragma once
// "Edit Neuravue Task": one existing analytics task in four tabs, General (VAInfoPage),
// Settings (VASettingPage), Parameters (VAParamPage) and Schedule (VASchedulePage; no tab for a
// task the camera app owns, "owner_app" 1, whose schedule is still saved). Built and filled on
// the first show, a page a turn of the event loop under the mask (IsReady once all are). Save
// merges the pages' exports over the task record (never its "enable", "deleted" or
// "trigger_alert") into one "SaveTask" to the window's server; "Save and Preview" (shown while
// the Parameters tab is the one pressed) saves even unchanged values and switches the page to its
// live preview once the save succeeded. An invalid page or an unchanged window sends nothing and
// says why; a refused save shows the server's text and keeps the values and the window. Close
// asks while a page holds a change. Deletes itself when closed. GUI thread only.

#include <json/json.h>

#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/window/BorvWindow.h"

class BorvTabWidget;
class Destructible;
class VAInfoPage;
class VAParamPage;
class VASchedulePage;
class VASettingPage;

class VAEditWindow : public BorvWindow, public BorvRevertableGroup
{
    Q_OBJECT
public:
    explicit VAEditWindow(const Json::Value &task);
    ~VAEditWindow() override;

    bool IsValid();
    bool CanSave(bool blFromBtnPreview);
    Json::Value Export();
    void Import();

    int GetTaskId() const;
    bool IsReady() const { return m_ready; }
    BorvTabWidget *GetTabs() const { return m_tabs; }
    VAInfoPage *GetInfoPage() const { return m_info; }
    VASettingPage *GetSettingPage() const { return m_setting; }
    VAParamPage *GetParamPage() const { return m_param; }
    VASchedulePage *GetSchedulePage() const { return m_schedule; }

    void SaveBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

signals:
    void SigClose(BorvBaseWindow *window);

public slots:
    // The parameter page asks to enter preview (true: saved first, preview once the save
    // succeeded) or to leave it (false).
    void SlotBtnPreviewClicked(bool blEditMode);
    void SlotSave(bool blFromBtnPreview);
    void SlotClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void InitUi();
    void InitParamPage();
    void FinishUi();

    Json::Value m_task;
    bool m_built = false;
    // Every page built and the task imported (the window is unmasked then).
    bool m_ready = false;
    bool m_previewAfterSave = false;
    BorvTabWidget *m_tabs = nullptr;
    VAInfoPage *m_info = nullptr;
    VASettingPage *m_setting = nullptr;
    VAParamPage *m_param = nullptr;
    VASchedulePage *m_schedule = nullptr;
};
