#pragma once
// The advanced page of the camera editor's Optimization tab ("Advanced"): "Video Orientation"
// (mirror 171/174, flip 172/175, rotation 173/176) and "Force Restart" (the field set 177: the
// schedule box 178 with its day field 179 and execute time 180, "Restart Now" 181, the
// disconnect box 182 with its minutes 183).
//
// The orientation and restart commands fill, enable and show the fields; the page keeps what they
// chose, each orientation choice as its entry's value (never the elided button text), exported in
// the current UI language. State keys: video_mirror, video_flip, video_rotation,
// enable_force_restart, restart_day (the field's text), lastRestartTime (today with the execute
// time in the zone in use), auto_restart_interval (the minutes while the disconnect box is
// checked, else 0). Dirty compares an orientation row only while its label is enabled, the day
// and time only while the schedule box is checked. Unchecking the schedule box keeps the shown
// day and time in the current snapshot and shows "--" and no time; checking it brings them back
// ("--" as "1"). Unchecking the disconnect box shows "--"; checking it brings back the last saved
// minutes (0 as "1"). Locked while a checked box's field fails its check (day 1 to 365,
// RestartDayValidator; minutes 1 to 60).
//
// "Restart Now" asks first and, on Yes, asks the host to restart the camera at once
// ("ForceRestartCam" v8), writing a notice line with the camera and the signed-in account; the
// done icon shows after success, the server's error after a failure. The page's frame, its editor
// indexes, snapshots, exported choices and action row are OptimizationPage's. GUI thread only.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <json/forwards.h>

#include "apps/camera/editor/optimization/OptimizationPage.h"
#include "webapi/Destructible.h"
#include "widget/mixin/BorvLockable.h"

class BorvCheckBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvHourMinPicker;
class BorvInfoIcon;
class BorvLineEdit;
class BorvMsgWidget;
class BorvWidgetCombo;
class BorvWrapLabel;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class RestartDayValidator;

class OptimizationAdvanced : public OptimizationPage, public BorvLockable
{
    Q_OBJECT
public:
    explicit OptimizationAdvanced(QWidget *parent = nullptr);

    using OptimizationPage::Revert;
    void Reset() override;
    bool IsDirty() override;
    bool IsVideoOriDirty();
    bool IsLocked() override;
    bool IsLegal();
    // Nothing before the page is built.
    void SaveOriginalState() override;
    void SaveState(QHash<QString, QVariant> &state) override;
    // Puts back the day (179), the execute time (180) or the minutes (183) of the current snapshot.
    void Revert(const CAMERA_EDITOR_IDX &index);

    int GetRestartReqId() const { return GetActionReqId(); }
    // The question "Restart Now" shows until answered (null when none).
    BorvMsgWidget *GetRestartQuestion() const;
    void ForceRestartCallback(bool ok, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);

    QLabel *GetBusyLabel() const { return GetActionBusy(); }
    QWidget *GetDoneIcon() const { return m_done; }
    QWidget *GetRestartRow() const { return GetActionRow(); }
    BorvFieldSet *GetOrientationSet() const { return m_orientationSet; }

public slots:
    // Asks first; a Yes sends the restart.
    void SlotForceRestart();
    // Sends the restart at once.
    void SlotSendForceRestart();
    void SlotUpdateSchduleFld(bool checked);
    void SlotTextChanged(const QString &text);

protected:
    QList<BorvFieldSet *> BuildSections() override;

private:
    void InitVideoOri();
    void InitForceRestart();
    void InitEnableForceRestartRow();
    void InitRestartNowRow();
    BorvWidgetCombo *MakeChoice(QWidget *content);
    void SlotDisconnectToggled(bool checked);

    QPointer<BorvMsgWidget> m_question;

    BorvFieldSet *m_orientationSet = nullptr;
    QWidget *m_orientationContent = nullptr;
    BorvWrapLabel *m_mirrorLabel = nullptr;
    BorvWidgetCombo *m_mirror = nullptr;
    BorvWrapLabel *m_flipLabel = nullptr;
    BorvWidgetCombo *m_flip = nullptr;
    BorvWrapLabel *m_rotationLabel = nullptr;
    BorvWidgetCombo *m_rotation = nullptr;

    BorvFieldSet *m_restartSet = nullptr;
    QWidget *m_restartContent = nullptr;
    QGridLayout *m_restartGrid = nullptr;
    QWidget *m_scheduleRow = nullptr;
    QHBoxLayout *m_scheduleLayout = nullptr;
    BorvCheckBox *m_schedule = nullptr;
    BorvInfoIcon *m_scheduleInfo = nullptr;
    BorvElideLabel *m_dayLabel = nullptr;
    BorvLineEdit *m_day = nullptr;
    RestartDayValidator *m_dayValidator = nullptr;
    BorvElideLabel *m_timeLabel = nullptr;
    BorvHourMinPicker *m_time = nullptr;
    BorvCheckBox *m_disconnect = nullptr;
    BorvElideLabel *m_intervalLabel = nullptr;
    BorvLineEdit *m_interval = nullptr;
    BorvInfoIcon *m_disconnectInfo = nullptr;
    QWidget *m_done = nullptr;
};
