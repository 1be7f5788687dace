#pragma once
// The "Information" tab of the system-settings window: what the server reports about itself in
// four panels (basic information, versions, time, external devices), each a table as high as
// its rows. Init (the window calls it as it is made) builds the tab, starts the
// one-second tick and asks "BORV.Vantory.System" "Info" in full (the overview) on the window's
// server. Until an overview has succeeded the panels stay hidden; a failed overview says so
// with a "Retry" button, which asks again. From the first success on, every tenth tick asks the
// same method again (the periodic load), which refreshes the time settings, the uptime and the
// external devices; between replies the system time and the uptime count on once a second.
// The time tab's server time (SlotUpdateCurTime) becomes the running clock; its save
// (SlotLoadInfo) asks at once.
//
// The clock is injectable (SetClock) so that tests tick on their own time. GUI thread only;
// replies reach the tab through the callback adapter, which drops them once the tab is gone.

#include <QDateTime>
#include <QPixmap>
#include <QSharedPointer>

#include <functional>

#include <json/json.h>

#include "apps/system/SysInfoReader.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvFitContentHeightTable;
class BorvPanel;
class Destructible;
class QStandardItemModel;
class QTimer;
class SysLoadFailedPanel;
struct SysInfoRow;

class SysInfoWidget : public BorvScrollArea
{
    Q_OBJECT
public:
    enum Panel
    {
        PANEL_BASIC = 0,
        PANEL_VERSION,
        PANEL_TIME,
        PANEL_EXT_DEV,
        PANEL_COUNT
    };
    // Ticks between two periodic loads.
    static constexpr int kTicksPerLoad = 10;

    SysInfoWidget(QWidget *parent, bool lmx);
    ~SysInfoWidget() override;

    // The client's local date-time; the wall-clock seconds are taken from it too.
    using Clock = std::function<QDateTime()>;
    static void SetClock(Clock clock);

    void Init();
    void RetranslateUi();
    void ResizeAll();

    void LoadOverview();
    void LoadOverviewBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void LoadInfoBack(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

    // For tests and the gallery.
    bool IsBuilt() const { return m_content != nullptr; }
    // The decoder-device form of the tab; the system-settings window never asks for it.
    bool IsLmx() const { return m_lmx; }
    bool IsLoading() const { return m_loading; }
    bool IsLoadFailed() const;
    const SysInfoState &GetState() const { return m_state; }
    BorvPanel *GetPanel(int panel) const { return m_panels[panel]; }
    BorvFitContentHeightTable *GetTable(int panel) const { return m_tables[panel]; }
    QStandardItemModel *GetModel(int panel) const { return m_models[panel]; }
    SysLoadFailedPanel *GetFailedPanel() const { return m_failed; }
    QTimer *GetTimer() const { return m_timer; }
    int GetTickCount() const { return m_loadCount; }
    // The value text of the row labelled label in a panel; empty when there is none.
    QString ValueOf(int panel, const QString &label) const;
    // Shows an overview or periodic reply as the server's would be shown (the gallery's states).
    void ApplyOverview(bool ok, const Json::Value &data);
    void ApplyPeriodic(bool ok, const Json::Value &data);

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();

public slots:
    void SlotLoadInfo();
    void SlotUpdateCurTime(QDateTime NewDateTime);
    void SlotUpdateTime();
    void SlotFldsetSizeChanged();
    void SlotTableSelected();
    void SlotUpdateMaxLayout();
    void SlotRetry();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitPanel(int panel);
    void SendInfo(bool overview);
    void InsertTableItem(QStandardItemModel *model, const SysInfoRow &row);
    void FillTable(int panel, const QString &title, const QList<SysInfoRow> &rows);
    void LoadBasic();
    void LoadVersion();
    void LoadTime();
    void LoadExtDev();
    int FindRow(int panel, const QString &label) const;
    void UpdateTime();
    void SetPanelsVisible(bool visible);
    void FitContent();
    QDateTime Now() const;
    qint64 NowSecs() const;
    QString PanelTitle(int panel) const;

    bool m_lmx = false;
    bool m_loading = true;
    int m_overviewReq = -1;
    int m_infoReq = -1;
    int m_loadCount = 0;
    QWidget *m_content = nullptr;
    BorvPanel *m_panels[PANEL_COUNT] = {};
    BorvFitContentHeightTable *m_tables[PANEL_COUNT] = {};
    QStandardItemModel *m_models[PANEL_COUNT] = {};
    SysLoadFailedPanel *m_failed = nullptr;
    QTimer *m_timer = nullptr;
    QPixmap m_thermalNormal;
    QPixmap m_thermalOver;
    int m_systemTimeRow = -1;
    int m_uptimeRow = -1;
    int m_ntpRow = -1;
    int m_timeZoneRow = -1;
    SysInfoState m_state;
    QDateTime m_systemTime;
};
