#pragma once
// The "Schedule" tab of the home-mode app: the weekly schedule ("Recurrence") and the one-time
// switch ("One Time") of the window's server, both shown from the home-mode store and both
// editable at once. Save sends one of them: the weekly schedule when it holds changes
// ("SaveSchedule"), else the one-time switch ("SaveOneTimeSwitch"); a success reloads the store,
// whose update shows "Setting applied." and the server's values; a failure says why in the
// bottom bar and keeps the user's values. Nothing changed, or an enter and a leave at the same
// minute, refuses the save with a warning. Every update of the server's record replaces both
// tabs. The two tabs are made at the page's first show (or when asked for), from what the store
// holds then; until then the page holds no change. GUI thread only.

#include <QSharedPointer>
#include <QWidget>

#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvSavable.h"

namespace Json {
class Value;
}
class BorvBottomBar;
class BorvTabWidget;
class Destructible;
class OneTimeTabWidget;
class ScheduleTabWidget;

class HomeModeScheduleWidget : public QWidget, public BorvRevertable, public BorvSavable
{
    Q_OBJECT
public:
    explicit HomeModeScheduleWidget(QWidget *parent);

    void SetBottomBar(BorvBottomBar *bar) { m_bar = bar; }
    bool IsValid();
    void Save() override;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    // For tests and the gallery; each makes the tabs when they were never shown.
    BorvTabWidget *GetTabWidget();
    ScheduleTabWidget *GetScheduleTab();
    OneTimeTabWidget *GetOneTimeTab();
    bool IsBuilt() const { return m_tabs != nullptr; }
    bool IsSaving() const { return m_saving; }
    void UpdateUi();

public slots:
    void SlotUpdateUi(int CrvId);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void EnsureBuilt();
    void FillFromStore();
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    BorvTabWidget *m_tabs = nullptr;
    ScheduleTabWidget *m_schedule = nullptr;
    OneTimeTabWidget *m_oneTime = nullptr;
    BorvBottomBar *m_bar = nullptr;
    bool m_saving = false;
};
