#pragma once
// The general page of the camera editor's Optimization tab ("General"): three collapsible
// sections, "Time Synchronization" (time server 153/154, forced synchronisation box 155 with its
// period 156, execute time 157 and "Sync Now" 158), "On-Screen Display" (time stamp 165/166,
// format menu 167, position 168) and "Exposure Mode" (exposure control 159/160, day/night mode
// 161/162, the day range 163/164 shown for the scheduled mode).
//
// The page decides nothing about the camera: the time-sync, exposure and OSD commands fill,
// enable and show its fields by editor index, and the page keeps what they chose. Each choice is
// kept as its entry's value (its full text as the commands added it), never the elided text the
// button shows; ExportState gives the choices in the current UI language (OptimizationChoiceTexts)
// for the optimization parameter loader. State keys: ntpServer, enable_sync_time,
// period_sync_time_hour (text; 0 for a blank period), last_sync_time (today with the execute time, in
// the zone in use), timeStamp, osd_format, osd_position, expoCtrl, expoMode, timeFrom, timeTo.
//
// Dirty is the OR of three parts: time sync (only while the time server label is enabled: the
// server, then while the force box shows its state, then while checked the period, then for a
// period of a day or more the execute time), OSD (only while the time stamp label is enabled:
// the time stamp, the format while the menu is enabled, the position while its box is enabled)
// and exposure (control while its label is enabled; while the day/night label is enabled the mode
// and, for "Schedule", the day range). Unchecking the force box keeps the shown period and time
// in the current snapshot and blanks both; checking it again brings them back.
//
// "Sync Now" asks the recording server ("ForceSyncTime" v8) to set the camera's clock at once and
// shows the time it was set to; a failure shows the server's error. The page's frame, its editor
// indexes, snapshots, exported choices and action row are OptimizationPage's. GUI thread only.

#include <QHash>
#include <QString>
#include <QVariant>

#include <json/forwards.h>

#include "apps/camera/editor/optimization/OptimizationPage.h"
#include "webapi/Destructible.h"

class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvHourMinPicker;
class BorvInfoIcon;
class BorvTriggerButton;
class BorvWidgetCombo;
class BorvWrapLabel;
class OsdFormatMenu;
class QGridLayout;
class QLabel;
class SyncTimeComboBox;

class OptimizationGeneral : public OptimizationPage
{
    Q_OBJECT
public:
    explicit OptimizationGeneral(QWidget *parent = nullptr);

    using OptimizationPage::Revert;
    void Reset() override;
    bool IsDirty() override;
    void SaveState(QHash<QString, QVariant> &state) override;
    // Puts back the period (156) or the execute time (157) of the current snapshot.
    void Revert(const CAMERA_EDITOR_IDX &index);

    int GetSyncReqId() const { return GetActionReqId(); }
    void SyncTimeCallback(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    // The time the camera was set to, from a "ForceSyncTime" reply (empty when missing or not a
    // text).
    static QString ReadSetTime(const Json::Value &data);

    QLabel *GetSyncResultLabel() const { return m_syncResult; }
    QLabel *GetSyncBusyLabel() const { return GetActionBusy(); }
    QWidget *GetSyncNowRow() const { return GetActionRow(); }
    BorvFieldSet *GetTimeSyncSection() const { return m_timeSyncSet; }
    BorvFieldSet *GetOsdSection() const { return m_osdSet; }
    BorvFieldSet *GetExposureSection() const { return m_expoSet; }
    BorvTriggerButton *GetFormatButton() const { return m_formatBtn; }

signals:
    void SigTimeStampChanged();

public slots:
    void SlotSyncTime();
    void SlotDayNightModeChanged();
    void SlotNtpSourceChanged();
    void SlotForceSyncChecked(bool blChecked);
    void SlotHourChange();

protected:
    QList<BorvFieldSet *> BuildSections() override;

private:
    void InitTimeSync();
    void InitOsd();
    void InitExpMode();
    void InitTimeComboBox(BorvComboBox *box);
    bool IsTimeSyncDirty();
    bool IsOsdDirty();
    bool IsExposureDirty();

    BorvFieldSet *m_timeSyncSet = nullptr;
    QWidget *m_timeSyncBody = nullptr;
    QGridLayout *m_timeSyncGrid = nullptr;
    BorvWrapLabel *m_ntpLabel = nullptr;
    BorvWidgetCombo *m_ntpSource = nullptr;
    BorvCheckBox *m_forceSync = nullptr;
    SyncTimeComboBox *m_syncPeriod = nullptr;
    BorvInfoIcon *m_forceSyncInfo = nullptr;
    BorvElideLabel *m_execTimeLabel = nullptr;
    BorvHourMinPicker *m_execTime = nullptr;
    QLabel *m_syncResult = nullptr;

    BorvFieldSet *m_expoSet = nullptr;
    QWidget *m_expoBody = nullptr;
    QGridLayout *m_expoGrid = nullptr;
    BorvWrapLabel *m_expoCtrlLabel = nullptr;
    BorvWidgetCombo *m_expoCtrl = nullptr;
    BorvWrapLabel *m_dayNightLabel = nullptr;
    BorvWidgetCombo *m_dayNight = nullptr;
    QLabel *m_dayRangeLabel = nullptr;
    QWidget *m_dayRange = nullptr;
    BorvComboBox *m_dayFrom = nullptr;
    QLabel *m_rangeSign = nullptr;
    BorvComboBox *m_dayTo = nullptr;
    BorvInfoIcon *m_dayRangeInfo = nullptr;

    BorvFieldSet *m_osdSet = nullptr;
    QWidget *m_osdBody = nullptr;
    QGridLayout *m_osdGrid = nullptr;
    BorvWrapLabel *m_timeStampLabel = nullptr;
    BorvWidgetCombo *m_timeStamp = nullptr;
    QLabel *m_formatLabel = nullptr;
    BorvTriggerButton *m_formatBtn = nullptr;
    OsdFormatMenu *m_formatMenu = nullptr;
    QLabel *m_positionLabel = nullptr;
    BorvComboBox *m_position = nullptr;
};
