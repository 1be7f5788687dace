#pragma once
// The "Recording" tab of the home-mode profile: the weekly recording schedule the server applies
// to the profile's cameras while home mode is on, and what customize 1 and customize 2 record on
// (detections, camera-side applications, the external digital input). It embeds the camera
// editor's schedule editor in its home-mode form and takes its grid and four menus by editor
// index. The menus offer motion detection always, and tampering, audio, PIR and camera-side
// applications only when some camera of the server has them (read once, when the tab is built);
// never the cameras' numbered inputs. It reads "rec_schedule", "custom1_det", "custom2_det",
// "custom1_di", "custom2_di" and "rec_sch_custom_det_app_list" of the home-mode store, and
// saves them all with "SaveSysSetting" ("save_rec_schedule"); nothing changed says so; a success
// reloads the store, whose update says "Setting applied."; a refusal says why in the status
// line and keeps the edits. Without the right to edit home-mode settings the editor is disabled.
// GUI thread only.

#include <QSharedPointer>
#include <QWidget>

#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvSavable.h"

namespace Json {
class Value;
}
class BorvBottomBar;
class BorvSchedulePicker;
class Destructible;
class DetectionModeMenu;
class DigitalInputMenu;
class ScheduleEdit;

class HomeModeProfileRec : public QWidget, public BorvRevertable, public BorvSavable
{
    Q_OBJECT
public:
    explicit HomeModeProfileRec(QWidget *parent);
    ~HomeModeProfileRec() override;

    void SetBottomBar(BorvBottomBar *bar) { m_bar = bar; }
    void RetranslateUi() {}

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    void Save() override;

    // The save's parameters as the widgets give them.
    Json::Value SaveParams() const;

    // For tests and the gallery.
    ScheduleEdit *GetEditor() const { return m_editor; }
    BorvSchedulePicker *GetPicker() const { return m_picker; }
    DetectionModeMenu *GetDetectionMenu(int custom) const { return m_detect[custom == 2 ? 1 : 0]; }
    DigitalInputMenu *GetInputMenu(int custom) const { return m_input[custom == 2 ? 1 : 0]; }
    bool IsSaving() const { return m_saving; }

public slots:
    void SlotUpdateUi(int CrvId);

private:
    void InitUi();
    void InitScheduleEditMember();
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    ScheduleEdit *m_editor = nullptr;
    BorvSchedulePicker *m_picker = nullptr;
    DetectionModeMenu *m_detect[2] = {nullptr, nullptr};
    DigitalInputMenu *m_input[2] = {nullptr, nullptr};
    BorvBottomBar *m_bar = nullptr;
    bool m_saving = false;
    int m_saveReqId = 0;
};
