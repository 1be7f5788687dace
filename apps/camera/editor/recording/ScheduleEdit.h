#pragma once
// The weekly recording schedule of a camera: a grid of 7 days by 48 half-hours painted with one
// schedule type each (continuous, motion detection, custom 1, custom 2, or none), a legend that
// picks the type painting applies, and for the custom types a panel with the detections and
// digital inputs that trigger them (two DetectionModeMenus and two DigitalInputMenus, the first of
// each kind for custom 1, the second for custom 2; the panel shows the pair of the custom type
// about to be painted). Mode 0 is the "Schedule" page of the camera editor's Recording tab, with
// footnotes linking to the time-lapse app and to home mode; mode 1 is embedded by a home-mode
// profile, which builds it at once and takes its widgets by editor index.
//
// Contract (the camera editor's page frame): nothing is built until the first show, ExportState or
// an explicit InitUI; the build ends with SigUIInited, into which the editor runs the fill
// commands and then SaveOriginalState. Editor indexes 65 (the grid), 66 (the custom panel), 67 and
// 68 (the detection menus), 69 and 70 (the digital-input menus); GetEditor answers null before
// the build (silently) and for any other index (logged). The state keys: "recordSchedule" (336
// digits, Sunday first, one digit per half-hour), "custom1Detect", "custom1DIDetect",
// "custom2Detect", "custom2DIDetect" (the menus' masks) and "rec_sch_custom_det_app_list" (both
// detection menus' home-mode application array, compact JSON text). IsDirty compares the masks
// only while the custom panel is shown. SaveState, SaveOriginalState and CommitChange on an
// editor that is not built are ignored and logged; IsLocked is always false.
//
// The time-lapse link asks the owning recording server's add-on list ("BORV.Vantory.AppCenter"
// "List") and opens the time-lapse app when its service (8) is enabled, else the application
// centre; on the signed-in server it goes by the add-on store. GUI thread only.

#include <QHash>
#include <QVariant>
#include <QWidget>

#include <json/forwards.h>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "store/BorvDevInfo.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/schedule/BorvScheduleDefs.h"

class BorvFootnoteLabel;
class BorvInfoIcon;
class BorvScheduleLegend;
class BorvSchedulePicker;
class BorvTriggerButton;
class BorvWrapLabel;
class DetectionModeMenu;
class DigitalInputMenu;
class Destructible;
class FullCameraEdit;

enum SCHEDULE_EDIT_MODE : int
{
    SCHEDULE_EDIT_MODE_CAMERA = 0,
    SCHEDULE_EDIT_MODE_HOME_MODE = 1,
};

class ScheduleEdit : public QWidget, public BorvRevertable, public BorvLockable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The schedule types painted in the grid.
    enum TYPE : int
    {
        TYPE_NONE = 0,
        TYPE_CONTINUOUS = 1,
        TYPE_MOTION = 2,
        TYPE_CUSTOM1 = 3,
        TYPE_CUSTOM2 = 4,
    };

    // owner: the camera editor the page belongs to (parent when it is one and none is given).
    ScheduleEdit(QWidget *parent, SCHEDULE_EDIT_MODE mode, FullCameraEdit *owner = nullptr);
    ~ScheduleEdit() override;

    QString GetHelpIndex() override;
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override { return false; }

    void InitUI();
    bool IsUIInited() const { return m_uiInited; }
    SCHEDULE_EDIT_MODE GetMode() const { return m_mode; }

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> params = {});
    template <typename T>
    T *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> params = {})
    {
        return qobject_cast<T *>(GetEditor(index, std::move(params)));
    }
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> params = {});

    void SaveState(QHash<QString, QVariant> &state);
    void SaveCurrentState();
    void SaveOriginalState();
    QHash<QString, QVariant> ExportState();
    QHash<QString, QVariant> GetCurrentState() const { return m_current; }
    QHash<QString, QVariant> GetOriginalState() const { return m_original; }
    bool CompareStateInt(const QString &key) const;
    bool CompareStateString(const QString &key) const;
    void ResetTriggerButton();

    // The server that owns what is edited: the camera's owning server (mode 0), the server of
    // the app window holding the editor (mode 1), else 0 (the signed-in server).
    int GetOwnerCrvId() const;

    // The process-wide schedule types, in legend order (built by the first editor's build).
    static const QList<ScheduleInfo> &ScheduleTypes();
    // Whether the list holds an application of that vendor and index, or a camera-side motion
    // detection application when the new one is one as well.
    static bool FindContains(const QList<AcapAppInfo> &apps, int index, const QString &vendor);

    // Reply handler of the add-on list.
    void CheckRecTimeLapse(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void LaunchAppCntrSelectTimeLapse();

    BorvScheduleLegend *GetLegend() const { return m_legend; }
    BorvSchedulePicker *GetPicker() const { return m_picker; }
    QWidget *GetCustomPanel() const { return m_customPanel; }
    BorvTriggerButton *GetDetectionButton(int custom) const;
    BorvTriggerButton *GetDigitalInputButton(int custom) const;
    BorvInfoIcon *GetInfoIcon() const { return m_infoIcon; }
    QList<BorvFootnoteLabel *> GetFootnotes() const;

signals:
    void SigUIInited();
    void SigSetStatusWidget(int StatusState, QString strStatus, int Mask, int Time);

public slots:
    void SlotUpdateCustomVisible(const int &SceheduleType);
    void SlotLaunchTimeLapse();
    void SlotLaunchHomeMode();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<AcapAppInfo> CollectApps() const;
    void BuildCustomPanel(const QList<AcapAppInfo> &apps);
    void BuildFootnotes(QLayout *layout);
    bool IsCustomPanelShown() const;

    const SCHEDULE_EDIT_MODE m_mode;
    FullCameraEdit *m_owner = nullptr;
    bool m_uiInited = false;
    BorvScheduleLegend *m_legend = nullptr;
    BorvSchedulePicker *m_picker = nullptr;
    QWidget *m_customPanel = nullptr;
    BorvWrapLabel *m_detectionLabel = nullptr;
    BorvWrapLabel *m_inputLabel = nullptr;
    BorvTriggerButton *m_detectionButtons[2] = {nullptr, nullptr};
    BorvTriggerButton *m_inputButtons[2] = {nullptr, nullptr};
    DetectionModeMenu *m_detectionMenus[2] = {nullptr, nullptr};
    DigitalInputMenu *m_inputMenus[2] = {nullptr, nullptr};
    BorvInfoIcon *m_infoIcon = nullptr;
    BorvFootnoteLabel *m_timeLapseNote = nullptr;
    BorvFootnoteLabel *m_homeModeNote = nullptr;
    QHash<QString, QVariant> m_original;
    QHash<QString, QVariant> m_current;
};
