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
// done icon shows after success, the server's error after a failure. GUI thread only.

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

#include <json/forwards.h>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "apps/camera/editor/optimization/OptimizationChoiceTexts.h"
#include "strings/StrTable.h"
#include "webapi/Destructible.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvStateSaver.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvButton;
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
class QMovie;
class QVBoxLayout;
class RestartDayValidator;

class OptimizationAdvanced : public BorvScrollArea,
                             public BorvRevertable,
                             public BorvLockable,
                             public BorvStateSaver,
                             public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit OptimizationAdvanced(QWidget *parent = nullptr);

    void SetCameraEdit(AbstractCameraEdit *edit) { m_cameraEdit = edit; }
    void SetDateSource(std::function<QDate()> today) { m_today = std::move(today); }

    bool IsUIInited() const { return m_uiInited; }
    void InitUI();

    template <class T>
    T *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args = {})
    {
        return qobject_cast<T *>(Editor(index, args));
    }
    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args = {}) { return Editor(index, args); }
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args = {});

    QString GetHelpIndex() override;
    void Reset() override;
    void Revert() override {}
    bool IsDirty() override;
    bool IsVideoOriDirty();
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    bool IsLocked() override;
    bool IsLegal();
    void SaveOriginalState() override;
    void SaveState(QHash<QString, QVariant> &state) override;
    QHash<QString, QVariant> ExportState() override;
    // Puts back the day (179), the execute time (180) or the minutes (183) of the current snapshot.
    void Revert(const CAMERA_EDITOR_IDX &index);

    int GetRestartReqId() const { return m_restartReqId; }
    // The question "Restart Now" shows until answered (null when none).
    BorvMsgWidget *GetRestartQuestion() const;
    void ForceRestartCallback(bool ok, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);

    QLabel *GetBusyLabel() const { return m_busy; }
    QWidget *GetDoneIcon() const { return m_done; }
    QWidget *GetRestartRow() const { return m_restartRow; }
    BorvFieldSet *GetOrientationSet() const { return m_orientationSet; }

signals:
    void SigUIInited();
    void SigSetStatusWidget(int type, QString text, int mask, int time);

public slots:
    void SlotFieldSetSizeChanged();
    // Asks first; a Yes sends the restart.
    void SlotForceRestart();
    // Sends the restart at once.
    void SlotSendForceRestart();
    void SlotUpdateSchduleFld(bool checked);
    void SlotTextChanged(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *Editor(CAMERA_EDITOR_IDX index, QList<QVariant> args);
    void InitVideoOri();
    void InitForceRestart();
    void InitEnableForceRestartRow();
    void InitRestartNowRow();
    void InitFieldStyle(QGridLayout *grid, QWidget *content);
    void InitFieldSet(BorvFieldSet *set, QWidget *content);
    BorvWrapLabel *MakeWrapLabel(StrTable::StringID id, QWidget *content);
    BorvWidgetCombo *MakeChoice(QWidget *content);
    void SlotDisconnectToggled(bool checked);
    static QString ChoiceValue(const BorvWidgetCombo *combo);

    AbstractCameraEdit *m_cameraEdit = nullptr;
    bool m_uiInited = false;
    int m_restartReqId = 0;
    std::function<QDate()> m_today;
    OptimizationChoiceTexts m_choiceTexts;
    QPointer<BorvMsgWidget> m_question;

    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;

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
    BorvButton *m_restartNow = nullptr;
    BorvCheckBox *m_disconnect = nullptr;
    BorvElideLabel *m_intervalLabel = nullptr;
    BorvLineEdit *m_interval = nullptr;
    BorvInfoIcon *m_disconnectInfo = nullptr;
    QWidget *m_restartRow = nullptr;
    QHBoxLayout *m_restartRowLayout = nullptr;
    QLabel *m_busy = nullptr;
    QMovie *m_busyMovie = nullptr;
    QWidget *m_done = nullptr;
};
