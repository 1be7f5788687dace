#pragma once
// The small modal window in which the operator sets one size limit of an analytics task in
// percent while watching its camera: the minimum object size, or for a people-counting task the
// on-screen head size. The live variant shows the camera's live video (its status from the
// camera status manager while the window lives); the recording variant plays the recording the
// media describes, with the adjuster's progress bar, play/pause strip and controller under the
// picture and play-again over it once played. The value is typed in the field or set by resizing
// the object-size element the player's analytics overlay draws over the video; both follow each
// other. Every value shown is clamped to 0.2-25 (anything not above 0.2, a text that reads as no
// number too, becomes 0.2) and rounded half up to one decimal; a typed value is brought into
// range, never refused. "OK" hands the shown value over (SigObjectSizeChanged) and closes; Cancel
// and the close button close, asking first once the value changed. The recording stops (and its
// decode budget goes back) when the window goes. Deleted on close. GUI thread only.

#include <QSet>

#include "player/camera/CameraStatusInfo.h"
#include "store/ItemIdentifier.h"
#include "store/sMediaInfo.h"
#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/window/BorvViewContainer.h"
#include "widget/window/BorvWindow.h"

class BorvBaseView;
class BorvElideLabel;
class BorvInfoIcon;
class BorvLineEdit;
class BorvOsdVideoAnalysisPanel;
class PlayBackControlPanel;
class PlayBackCtrler;
class QVBoxLayout;
class RecordingSlider;
class ShowPlayMaskHandle;

class VAObjectSizeEditWindow : public BorvWindow, public BorvViewContainer, public BorvRevertableGroup
{
    Q_OBJECT
public:
    static constexpr double kMinPercent = 0.2;
    static constexpr double kMaxPercent = 25.0;

    // live: the camera's live stream; else the recording the media describes, from its seek
    // position.
    VAObjectSizeEditWindow(const sMediaInfo &media, bool live, double percent, bool peopleCounting);
    ~VAObjectSizeEditWindow() override;

    void UpdateViewZOrder(int zOrder) override;
    void UpdateViewFocus(bool focus) override;

    // Clamps, shows the value in the field and marks the field legal.
    void SetEditText(double percent);
    // The clamped value rounded half up to one decimal, as the field shows it.
    static QString ToShownText(double percent);

    // The recording variant's media cannot be played (the adjuster could not prepare it): the
    // recording stops without the play-again mask, the controller at status 4, and the reason
    // (the preparing's own text) shows in the status line, so the picture is not just left dark.
    void ShowPlayFailed(const QString &message);

    void RegisterCamStatusMgr();
    void UnregisterCamStatusMgr();

    BorvLineEdit *GetEdit() const { return m_edit; }
    BorvElideLabel *GetLabel() const { return m_label; }
    BorvBaseView *GetView() const { return m_view; }
    BorvOsdVideoAnalysisPanel *GetOverlay() const;
    const sMediaInfo &GetMediaInfo() const { return m_media; }
    bool IsLive() const { return m_live; }
    // The recording variant's playback kit (null in the live variant).
    PlayBackCtrler *GetCtrler() const { return m_ctrler; }
    RecordingSlider *GetSlider() const { return m_slider; }
    PlayBackControlPanel *GetControlPanel() const { return m_panel; }
    ShowPlayMaskHandle *GetPlayMaskHandle() const { return m_playMask; }

signals:
    void SigObjectSizeChanged(float percent);

public slots:
    void SlotCamStatusChanged(CameraStatusInfo status);

private:
    void InitUi();
    void InitPreviewPlayer();
    void InitPlaybackPlayer();
    // The view's size limits and its place in the player widget, alike in both variants.
    void AddView(int viewType);
    void InitSetting();
    void InitSignal();
    void RetranslateUi(bool peopleCounting);
    void SlotValidated();
    void SlotOk();
    void SlotClose();

    sMediaInfo m_media;
    bool m_live = true;
    QSet<ItemIdentifier> m_watched;
    QWidget *m_playerWidget = nullptr;
    QVBoxLayout *m_playerLayout = nullptr;
    BorvBaseView *m_view = nullptr;
    RecordingSlider *m_slider = nullptr;
    PlayBackControlPanel *m_panel = nullptr;
    PlayBackCtrler *m_ctrler = nullptr;
    ShowPlayMaskHandle *m_playMask = nullptr;
    QWidget *m_settingRow = nullptr;
    BorvElideLabel *m_label = nullptr;
    BorvLineEdit *m_edit = nullptr;
    BorvInfoIcon *m_info = nullptr;
};
