/*
 * Resets, fills and shows the forced restart panel by driving its widgets through the camera
 * editor. A run starts with the framework checks and a typed fetch of what it needs, and when one
 * of these fails it logs and returns before any widget has changed. The clear and the select share
 * RestartWidgets, a bundle of borrowed pointers that is fetched again wherever it is needed, so
 * none is kept between runs. The select blocks the widgets' signals while one of two sources
 * writes the values, and posts a single toggled signal afterwards.
 */
#include "apps/camera/command/CmdForceRestart.h"

#include <QDateTime>

#include "apps/camera/capability/CamOptimizationCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdForceRestartFile {

// The editor owns the widgets. A pointer is null until Fetch finds a widget of the expected type,
// and time and restartNow also stay null when the caller didn't ask for them.
struct RestartWidgets
{
    BorvCheckBox *schedule = nullptr;
    BorvLineEdit *days = nullptr;
    BorvHourMinPicker *time = nullptr;
    QWidget *restartNow = nullptr;
    BorvCheckBox *onDisconnect = nullptr;
    BorvLineEdit *minutes = nullptr;

    // The flags name the optional widgets a command uses: the clear needs the button but no time
    // picker, the select the reverse. A widget of the wrong class counts as absent, because
    // qobject_cast turns it into null.
    bool Fetch(AbstractCameraEdit *edit, bool needTime, bool needButton)
    {
        schedule = qobject_cast<BorvCheckBox *>(edit->GetEditor(EDITOR_IDX_FORCE_RESTART_ENABLE, {}));
        days = qobject_cast<BorvLineEdit *>(edit->GetEditor(EDITOR_IDX_FORCE_RESTART_DAYS, {}));
        onDisconnect = qobject_cast<BorvCheckBox *>(edit->GetEditor(EDITOR_IDX_RESTART_ON_DISCONNECT, {}));
        minutes = qobject_cast<BorvLineEdit *>(edit->GetEditor(EDITOR_IDX_DISCONNECT_INTERVAL, {}));
        if (needTime)
            time = qobject_cast<BorvHourMinPicker *>(edit->GetEditor(EDITOR_IDX_FORCE_RESTART_TIME, {}));
        if (needButton)
            restartNow = edit->GetEditor(EDITOR_IDX_RESTART_NOW, {});
        return schedule && days && onDisconnect && minutes && (!needTime || time) && (!needButton || restartNow);
    }
    QList<QObject *> Objects() const
    {
        QList<QObject *> objects{schedule, days, onDisconnect, minutes};
        // The optional widgets join the list only when they were fetched, so after a successful
        // Fetch the blocker gets no null entry.
        if (time)
            objects << time;
        if (restartNow)
            objects << restartNow;
        return objects;
    }
};

// Queued, so that the page's own reaction comes after the run, once the signals are unblocked.
void PostRestartToggled(BorvCheckBox *box)
{
    // The checked state is read now and travels with the queued call, so a change made before
    // delivery doesn't alter the value sent.
    QMetaObject::invokeMethod(box, "toggled", Qt::QueuedConnection, Q_ARG(bool, box->isChecked()));
}

}  // namespace CmdForceRestartFile

using namespace CmdForceRestartFile;

CmdForceRestartClear::CmdForceRestartClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_FORCE_RESTART)
{
}

void CmdForceRestartClear::Execute(const CamEditCmdParams &)
{
    RestartWidgets w;
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_FORCE_RESTART_ENABLE, EDITOR_IDX_FORCE_RESTART_DAYS, EDITOR_IDX_RESTART_NOW,
                       EDITOR_IDX_RESTART_ON_DISCONNECT, EDITOR_IDX_DISCONNECT_INTERVAL}) ||
        !w.Fetch(GetCameraEdit(), false, true)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Force restart clear command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Force restart clear command start");
    QList<QObject *> objects = w.Objects();
    BorvSignalBlocker blocker(objects);
    w.schedule->setChecked(false);
    w.onDisconnect->setChecked(false);
    w.days->setText(QStringLiteral("1"));
    // The number fields are disabled by hand here and below: with signals blocked, unchecking the
    // boxes announces nothing that could make the page do it.
    w.days->setEnabled(false);
    w.minutes->setText(QStringLiteral("--"));
    w.minutes->setEnabled(false);
    w.restartNow->setEnabled(true);
}

CmdForceRestartSelect::CmdForceRestartSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_NONE, CMD_WRITE_FORCE_RESTART)
{
}

void CmdForceRestartSelect::Execute(const CamEditCmdParams &params)
{
    RestartWidgets w;
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_FORCE_RESTART_ENABLE, EDITOR_IDX_FORCE_RESTART_DAYS, EDITOR_IDX_FORCE_RESTART_TIME,
                       EDITOR_IDX_RESTART_ON_DISCONNECT, EDITOR_IDX_DISCONNECT_INTERVAL}) ||
        !w.Fetch(GetCameraEdit(), true, false)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Force restart load command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Force restart load command start");
    {
        QList<QObject *> objects = w.Objects();
        BorvSignalBlocker blocker(objects);
        SwitchDataSource(
            params.capSource, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source [%d]");
    }
    // Has to follow the inner block, whose end destroys the blocker. It is posted whichever source
    // ran and whether or not the box ended up checked.
    PostRestartToggled(w.schedule);
}

void CmdForceRestartSelect::SelectFromCapInfo()
{
    RestartWidgets w;
    // The result can go unused, since Execute has just made the same fetch with the same flags and
    // aborts when it fails. Its blocker acts on the widgets themselves, so it covers these
    // pointers too.
    w.Fetch(GetCameraEdit(), true, false);
    w.schedule->setChecked(false);
    w.onDisconnect->setChecked(false);
    w.days->setText(QStringLiteral("0"));
    w.minutes->setText(QStringLiteral("0"));
    w.time->Reset();
}

void CmdForceRestartSelect::SelectFromCamInfo()
{
    RestartWidgets w;
    AbstractCameraEdit *edit = GetCameraEdit();
    w.Fetch(edit, true, false);
    // The full editor always holds a camera record, empty (both intervals 0) until it loads.
    CamInfo *camInfo = edit->GetCamInfo();
    if (!camInfo)
        return;
    const CamOptimizationInfo &saved = camInfo->GetCamOptimizationInfo();
    // An interval of 0 leaves the box, the days and the time as they are. With restartDay 7 the
    // box is checked and the days field shows "7" and is enabled, which undoes the clear's
    // disabling.
    if (saved.restartDay > 0) {
        w.schedule->setChecked(true);
        w.days->setText(QString::number(saved.restartDay));
        w.days->setEnabled(true);
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Last restart time = '%s'", qUtf8Printable(saved.lastRestartTime));
        // An empty text would parse to an invalid date, so the picker keeps its present time
        // instead.
        if (!saved.lastRestartTime.isEmpty())
            w.time->ImportUtcDateTime(QDateTime::fromString(saved.lastRestartTime, Qt::ISODate));
    }
    // Independent of the schedule above: with restartDay 0 and an interval of 5, only this box is
    // checked and its field shows "5".
    if (saved.autoRestartInterval >= 1) {
        w.onDisconnect->setChecked(true);
        w.minutes->setText(QString::number(saved.autoRestartInterval));
        w.minutes->setEnabled(true);
    }
}

CmdForceRestartShow::CmdForceRestartShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_NONE, CMD_WRITE_FORCE_RESTART)
{
}

void CmdForceRestartShow::Execute(const CamEditCmdParams &)
{
    QWidget *panel = nullptr;
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors({EDITOR_IDX_FORCE_RESTART_GROUP}) ||
        !(panel = GetCameraEdit()->GetEditor(EDITOR_IDX_FORCE_RESTART_GROUP, {}))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Force restart show command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Force restart show command start");
    // A capability value of 0 or less hides the whole group, the restart after a disconnection
    // included.
    const bool show = GetCameraEdit()->GetCapInfo()->GetCamOptimizationCap()->forceRestartTime > 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Show force restart = [%d]", show ? 1 : 0);
    BorvSignalBlocker blocker(panel);
    GetCameraEdit()->SetEditorVisible(EDITOR_IDX_FORCE_RESTART_GROUP, show, {});
}
