#pragma once
// The advanced tab of the personal options: video display settings (player background, scaling
// quality, the snapshot thumbnail and its duration, hiding the mouse and focus frame when idle,
// keeping the playback speed) and the auto logout. It works on the user settings manager's
// AdvancedParam: ApplyUserSetting fills the controls, GetAdvancedParam gives the record to
// store (the window passes it to UserSettingMgr::UpdateAdvanced); FixInvalidValue first puts
// back the last committed minutes when the field holds an illegal value.
//
// A stored value that no chooser item carries leaves that chooser without a current item; read
// back, such a chooser gives its fallback (background 0, scaling off, thumbnail duration 0),
// except the hide duration, which keeps the stored value (0 seconds would hide the cursor at
// once). A duration or the minutes under an unchecked box do not make the tab dirty.
// GUI thread only.

#include "desktop/UserSettingParams.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvInfoIcon;
class BorvLineEdit;
class BorvWordWrapCheckBox;

class AdvancedTab : public BorvScrollArea, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit AdvancedTab(QWidget *parent = nullptr);

    void RetranslateUi();
    void ApplyUserSetting();
    AdvancedParam GetAdvancedParam() const;
    void FixInvalidValue();
    bool IsLegal();

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    QString GetHelpIndex() override;

    // For the window's tests and screenshots.
    BorvComboBox *GetBgColorCombo() const { return m_bgColor; }
    BorvComboBox *GetScalingCombo() const { return m_scaling; }
    BorvCheckBox *GetThumbnailBox() const { return m_thumbnail; }
    BorvComboBox *GetThumbnailCombo() const { return m_thumbnailDuration; }
    BorvWordWrapCheckBox *GetHideBox() const { return m_hideMouse; }
    BorvComboBox *GetHideCombo() const { return m_hideDuration; }
    BorvCheckBox *GetPlayRateBox() const { return m_playRate; }
    BorvCheckBox *GetAutoLogoutBox() const { return m_autoLogout; }
    BorvLineEdit *GetMinutesEdit() const { return m_minutes; }
    BorvCheckBox *GetExceptVideoBox() const { return m_exceptVideo; }

public slots:
    void SlotUpdateAutoLogoutEnable();

private:
    // Each panel is built in the body of its field set, so that no widget changes parent (and
    // takes its style again) once built.
    QWidget *BuildVideoPanel(QWidget *parent);
    QWidget *BuildAutoLogoutPanel(QWidget *parent);

    BorvFieldSet *m_videoSet = nullptr;
    BorvFieldSet *m_logoutSet = nullptr;
    BorvElideLabel *m_bgLabel = nullptr;
    BorvComboBox *m_bgColor = nullptr;
    BorvElideLabel *m_scalingLabel = nullptr;
    BorvComboBox *m_scaling = nullptr;
    BorvInfoIcon *m_scalingHint = nullptr;
    BorvCheckBox *m_thumbnail = nullptr;
    BorvComboBox *m_thumbnailDuration = nullptr;
    BorvWordWrapCheckBox *m_hideMouse = nullptr;
    BorvComboBox *m_hideDuration = nullptr;
    BorvCheckBox *m_playRate = nullptr;
    BorvElideLabel *m_logoutDesc = nullptr;
    BorvCheckBox *m_autoLogout = nullptr;
    BorvElideLabel *m_minutesLabel = nullptr;
    BorvLineEdit *m_minutes = nullptr;
    BorvCheckBox *m_exceptVideo = nullptr;
};
