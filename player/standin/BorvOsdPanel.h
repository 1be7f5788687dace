/*
 * Records what a player tells its on-screen display and gives it back through getters, painting
 * nothing itself. The view type given at construction fixes the list of buttons; separate sets
 * hold which buttons are hidden and which are checked. Most setters just store a value. A
 * non-silent SetBtnChecked and SetSnapshotImage also emit signals, after the new state is stored,
 * so connected slots can read it back from the panel.
 */
#pragma once
// Stand-in: a player's on-screen display, only the operations and signals the player uses.
// Replaced by the on-screen display core (BorvOsdPanel with its buttons, button panel, loading
// icon and digital-zoom, dewarp and analytics processors), which keeps these names. Until then it
// is an invisible child that remembers what the player tells it, so that the player's choices
// (disabled bits, button panel mode, loading icon, checked buttons, tool tip) can be seen.

#include <QImage>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QWidget>

#include "player/BorvPlayerDefs.h"
#include "player/standin/OsdButtonType.h"
#include "player/view/BorvViewUtils.h"

class BorvOsdPanel : public QWidget
{
    Q_OBJECT
public:
    BorvOsdPanel(QWidget *parent, VIEW_TYPE type)
        : QWidget(parent), m_type(type), m_buttons(BorvViewUtils::GetOsdBtnTypeList(type))
    {
        // Mouse events go to the widget beneath, although this panel may cover the whole video.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    VIEW_TYPE GetViewType() const { return m_type; }
    void SetSupportedFlag(int flag) { m_supported = flag; }
    int GetSupportedFlag() const { return m_supported; }
    // The second argument is accepted for the callers' sake and has no effect.
    void SetFocus(bool focus, bool) { m_focus = focus; }
    bool IsFocus() const { return m_focus; }

    // A button must be in the view type's list and not be hidden. SetOsdBtnVisible(type, true)
    // merely lifts the hiding, so it cannot bring up a button that the view type lacks.
    bool IsOsdBtnVisible(OSD_BUTTON_TYPE type) const { return m_buttons.contains(type) && !m_hidden.contains(type); }
    void SetOsdBtnVisible(OSD_BUTTON_TYPE type, bool visible)
    {
        if (visible) {
            m_hidden.remove(type);
        } else {
            m_hidden.insert(type);
        }
    }
    bool IsBtnChecked(OSD_BUTTON_TYPE type) const { return m_checked.contains(type); }
    // Silent: only the state changes. Otherwise the button is clicked when its state differs.
    void SetBtnChecked(OSD_BUTTON_TYPE type, bool checked, bool silent)
    {
        // Setting the present state again emits nothing, which also ends the loop when a slot
        // answers a click by setting the same state on the button.
        if (IsBtnChecked(type) == checked) {
            return;
        }
        if (checked) {
            m_checked.insert(type);
        } else {
            m_checked.remove(type);
        }
        if (!silent) {
            // The general signal goes out first, then the specific one for the three buttons that
            // have one. With direct connections, slots of the general signal have run before the
            // specific signal is emitted.
            emit SigBtnClicked(type, checked);
            if (type == OSD_BTN_ASPECT_RATIO) {
                emit SigFixedAspectRatio(checked);
            } else if (type == OSD_BTN_VIDEO_LABEL) {
                emit SigShowVideoLabel(checked);
            } else if (type == OSD_BTN_TRANSACTION) {
                emit SigShowTransaction(checked);
            }
        }
    }

    // Counts the calls separately for full and partial updates; operator[] starts a missing count
    // at 0.
    void UpdateMediaInfo(bool full) { ++m_mediaInfoUpdates[full]; }
    int GetMediaInfoUpdates(bool full) const { return m_mediaInfoUpdates.value(full); }
    void UpdateOsdButton(OSD_BUTTON_TYPE type) { m_updatedButtons.insert(type); }
    void SetDisabledBits(int bits) { m_disabledBits = bits; }
    int GetDisabledBits() const { return m_disabledBits; }
    void SetBtnPanelMode(int mode) { m_panelMode = mode; }
    int GetBtnPanelMode() const { return m_panelMode; }
    void SetLoadingIconVisible(bool visible) { m_loading = visible; }
    bool IsLoadingIconVisible() const { return m_loading; }
    void ConfigAudio(bool mute, int volume)
    {
        m_mute = mute;
        m_volume = volume;
    }
    void UpdateZoomInRatio(int level) { m_zoomLevel = level; }
    int GetZoomInRatio() const { return m_zoomLevel; }
    // Image and time are both stored before the signal, so a slot may fetch the pair with the
    // getters.
    void SetSnapshotImage(const QImage &image, qint64 time)
    {
        m_snapshot = image;
        m_snapshotTime = time;
        emit SigSnapshotTaken();
    }
    QImage GetSnapshotImage() const { return m_snapshot; }
    qint64 GetSnapshotTime() const { return m_snapshotTime; }
    void ShowVideoLabel(bool show) { m_videoLabel = show; }
    bool IsVideoLabelShown() const { return m_videoLabel; }
    void ShowFisheyeOsd(bool show) { m_fisheye = show; }
    bool IsFisheyeOsdShown() const { return m_fisheye; }
    void SetAnlysPanelVisible(bool visible) { m_anlysVisible = visible; }
    bool IsAnlysPanelVisible() const { return m_anlysVisible; }
    // Clears the checked buttons without emitting any signal, so listeners are not told. Hidden
    // buttons, disabled bits, panel mode, zoom level and snapshot outlive a reset.
    void Reset()
    {
        m_checked.clear();
        m_loading = false;
    }
    void RetranslateUi() {}

public slots:
    void SlotUpdateImageSize(QSize size) { m_imageSize = size; }

public:
    QSize GetImageSize() const { return m_imageSize; }

signals:
    void SigBtnClicked(OSD_BUTTON_TYPE type, bool checked);
    void SigTakeSnapshot();
    void SigSnapshotTaken();
    void SigFixedAspectRatio(bool blFixedAspectRatio);
    void SigDownload();
    void SigUiStmTypeChanged(UI_STREAM_TYPE UiStmType);
    void SigAudioMute(bool blMute);
    void SigAudioVolume(int Volume);
    void SigShowVideoLabel(bool blShow);
    void SigResetZoom();
    void SigDigitalZoom(bool blZoomIn);
    void SigMoveZoomRect(QPoint MovePixel);
    void SigDragZoom(QRect ZoomRect);
    void SigOsdPanelResized();
    void SigShowTransaction(bool blShow);
    void SigPause(bool blPause);

private:
    VIEW_TYPE m_type;
    QList<OSD_BUTTON_TYPE> m_buttons;
    QSet<OSD_BUTTON_TYPE> m_hidden;
    QSet<OSD_BUTTON_TYPE> m_checked;
    QSet<OSD_BUTTON_TYPE> m_updatedButtons;
    QMap<bool, int> m_mediaInfoUpdates;
    int m_supported = 0;
    // The six lowest bits are all set, so the panel starts fully disabled until SetDisabledBits is
    // called.
    int m_disabledBits = 63;
    int m_panelMode = 0;
    bool m_focus = false;
    bool m_loading = false;
    bool m_mute = true;
    int m_volume = 50;
    // The same starting level as BorvPlayer, where 4 is the lower limit of the zoom.
    int m_zoomLevel = 4;
    QImage m_snapshot;
    qint64 m_snapshotTime = 0;
    bool m_videoLabel = false;
    bool m_fisheye = false;
    bool m_anlysVisible = false;
    QSize m_imageSize;
};
