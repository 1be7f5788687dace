#pragma once
// The bandwidth window of one archiving task (app type 50): two speed limits in KB/s and the
// weekly schedule that picks, per half hour, "Unlimited" (1), limit 1 (2) or limit 2 (3). Saving
// sends "SaveTask" with only "id", "bandwidthLimit1", "bandwidthLimit2" and "bwSchedule".
//
// Contract: one window per task (OpenBandwidthControlApp brings an open one forward). The window
// loads the task from the archiving store (InitData) and starts clean; a save is refused with no
// change or an illegal limit (outside 1 to 1000000); a failed save keeps the values dirty. The
// task's removal closes the window without asking; a deleted task or a completed one-time task
// shows the window masked for good. GUI thread only.

#include <QList>

#include <json/json.h>

#include "widget/window/BorvAppWindow.h"

class BorvBottomBar;
class BorvLineEdit;
class BorvLoadingMask;
class BorvScheduleLegend;
class BorvSchedulePicker;
class Destructible;

class BandwidthControlApp : public BorvAppWindow
{
    Q_OBJECT
public:
    BandwidthControlApp(int id, ScreenBaseIf *screen);
    ~BandwidthControlApp() override;

    static int GetMaxInstance();
    static bool CloseLastApp() { return false; }
    static void OpenBandwidthControlApp(QWidget *parent, int id);
    static BandwidthControlApp *GetBandwidthControlApp(int id);

    void InitData(int id);
    int GetArchId() const { return m_taskId; }
    // The request parameters a save sends now.
    Json::Value BuildSaveParams() const;

    bool IsDirty() override;
    void CommitChange() override;
    bool IsLegal();
    QString GetHelpIndex() override;

    void SaveBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    BorvLineEdit *GetLimit1() const { return m_limit1; }
    BorvLineEdit *GetLimit2() const { return m_limit2; }
    BorvSchedulePicker *GetPicker() const { return m_picker; }
    BorvScheduleLegend *GetLegend() const { return m_legend; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    BorvLoadingMask *GetMask() const { return m_mask; }

public slots:
    void SlotSave();
    void SlotArchivingDeleted(int ArchId);

protected:
    void showEvent(QShowEvent *event) override;
    // Keeps the mask over the whole content as the content is laid out.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static const QList<struct ScheduleInfo> &ScheduleValues();

    static QList<BandwidthControlApp *> m_AppList;
    int m_taskId = 0;
    BorvScheduleLegend *m_legend = nullptr;
    BorvLineEdit *m_limit1 = nullptr;
    BorvLineEdit *m_limit2 = nullptr;
    BorvSchedulePicker *m_picker = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    BorvLoadingMask *m_mask = nullptr;
};
