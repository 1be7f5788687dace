#pragma once
// The bar of buttons along the bottom of a player's video. It shows while the mouse moves over
// the video and hides five seconds later (not while the microphone is on); it holds one button
// per type the view offers, opens a vertical child panel of further buttons above a group button
// (zoom in and out, start and stop, stream profiles ...), the volume slider above the volume
// button and the microphone level above the microphone button, and pages its left group when
// the bar is too narrow. Each click or press becomes one of its signals; which buttons are
// visible follows the player mode, the media description, the user's privileges and the bar's
// mode (normal, masked, speaker, speaker group, none).
//
// Checked states are the bar's memory of modes (pause, absolute position, drag zoom,
// transaction, fixed aspect ratio, video information, manual recording, mute, microphone): a
// partial reset (bar hidden, click elsewhere, click on a bar button) closes the group buttons'
// panels, a full reset (the player resets its display) also returns the modes to their defaults.
// The media description and the item size are the OSD panel's own, read live.
//
// The bar with its buttons, the child panel (its buttons and the volume slider) and the microphone
// panel start hidden and are made when they first show or when a getter asks for one of their widgets:
// until then the bar keeps what was set on them (visible types, the volume, the stream image, the
// auto-pan kind, the check states: each button unchecked but the transaction button after a full
// reset turned it on, on the first page), and buttons or a panel made late
// take it and the item size, so that they look as ones made at once. GUI thread.

#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include "player/osd/BorvOsdFeatureBase.h"
#include "store/OsdButtonType.h"

class BorvOsdButton;
class BorvOsdPanel;
class BorvSlider;
class QHBoxLayout;
class QSignalMapper;
class QVBoxLayout;
struct sMediaInfo;

enum OSD_BTN_PANEL_MODE : int
{
    OSD_BTN_PANEL_MODE_NONE = 0,
    OSD_BTN_PANEL_MODE_MASKED = 1,
    OSD_BTN_PANEL_MODE_SPEAKER = 2,
    OSD_BTN_PANEL_MODE_SPEAKER_GROUP = 3,
    OSD_BTN_PANEL_MODE_NORMAL = 4,
};

enum OSD_BTN_MULTIPAGE_TYPE : int
{
    OSD_BTN_MULTIPAGE_FIRST = 0,
    OSD_BTN_MULTIPAGE_NEXT = 1,
    OSD_BTN_MULTIPAGE_PREV = 2,
};

// The types whose buttons live in the child panel.
bool IsChildButton(OSD_BUTTON_TYPE type);

class BorvOsdButtonPanel : public QWidget, public BorvOsdFeatureBase
{
    Q_OBJECT
public:
    BorvOsdButtonPanel(BorvOsdPanel *owner, sMediaInfo &mediaInfo, OSD_ITEM_SIZE &itemSize,
                       const QList<OSD_BUTTON_TYPE> &types);
    ~BorvOsdButtonPanel() override;

    // Never in mode NONE; else the feature rule and the mode's own condition.
    bool IsEnabled() const override;

    int GetPanelHeight() const;
    bool IsChildBtnPanelVisible() const;
    // A child button asked for makes the child panel.
    BorvOsdButton *GetButton(OSD_BUTTON_TYPE type) const;
    BorvSlider *GetSlider(OSD_BUTTON_TYPE type) const;
    bool IsBtnChecked(OSD_BUTTON_TYPE type) const;
    // Nothing for a missing, not checkable or unchanged button. silent sets the state without a
    // signal; otherwise the button is clicked as by the user, only when the bar offers it
    // (IsBtnVisible; a button paged out of the bar still counts).
    void SetBtnChecked(OSD_BUTTON_TYPE type, bool checked, bool silent);
    // Only the stream-profile button reacts: it shows the image of the current stream type.
    void UpdateButton(OSD_BUTTON_TYPE type);
    bool IsBtnVisible(OSD_BUTTON_TYPE type) const;
    void SetBtnVisible(OSD_BUTTON_TYPE type, bool visible, bool update);
    void SetMode(OSD_BTN_PANEL_MODE mode);
    OSD_BTN_PANEL_MODE GetMode() const { return m_mode; }
    void SetBookmarkBtnVisible(bool visible);
    // Whether the bookmark button is offered (shown whenever the bar shows its buttons).
    bool IsBookmarkBtnOffered() const { return m_bookmarkVisible; }
    // Recomputes the visible types from the player mode, the media description and the
    // signed-in user's privileges.
    void UpdateButtonVisibility();
    QSet<OSD_BUTTON_TYPE> GetVisibleTypes() const { return m_visibleTypes; }
    void UpdateItemSize();
    // Mirrors the player's audio state without any signal of the bar.
    void ConfigAudio(bool mute, int volume);
    void RetranslateUi();

    // The bar's parts, for the OSD panel's layout and for tests.
    QWidget *GetBarWidget() const;
    // Each makes its panel when it is not made yet.
    QWidget *GetChildPanel() const;
    QWidget *GetMicPanel() const;
    // Whether the microphone button is offered, shown and on (the user talks), without making the
    // bar's buttons.
    bool IsTalking() const;
    // Whether the bar's buttons and the panels are made yet (for tests).
    bool AreBarButtonsMade() const { return m_barButtonsMade; }
    bool IsChildPanelMade() const { return m_childPanel != nullptr; }
    bool IsMicPanelMade() const { return m_micPanel != nullptr; }
    QTimer &GetHideTimer() { return m_hideTimer; }
    BorvOsdButton *GetHoveredButton() const { return m_hoveredBtn; }
    QList<BorvOsdButton *> GetPagedButtons() const;
    int GetCurrentPage() const { return m_currentPage; }

public slots:
    void SlotClickSignalMapper(int type);
    void SlotPressSignalMapper(int type);
    void SlotHidePanel();
    void SlotShowPanel(QObject *watched = nullptr);
    void SlotHideChildPanel();
    void SlotResetPanel();
    void SlotUncheckDragZoom();

signals:
    void SigSetChildBtnPanelVisible(bool visible);
    void SigCamEdit();
    void SigEmapEdit();
    void SigSpeakerEdit();
    void SigVAEdit();
    void SigShowTransaction(bool show);
    void SigPtzHome();
    void SigFisheyeHome();
    void SigMicrophone(bool start);
    void SigZoom(bool zoomIn, bool start);
    void SigIris(bool irisIn, bool start);
    void SigFocus(bool focusIn, bool start);
    void SigAbsPos(bool on);
    void SigAutoPan(bool start);
    void SigObjTracking(bool start);
    void SigSnapshot();
    void SigDragZoom(bool on);
    void SigPause(bool pause);
    void SigManualRecording(bool start);
    void SigAutoFocus();
    void SigFixedAspectRatio(bool fixed);
    void SigDownload();
    void SigUiStmTypeChanged(UI_STREAM_TYPE type);
    void SigSpeedDry();
    void SigBookmark();
    void SigWiper(bool on);
    void SigLed(int on);
    void SigPlayback();
    void SigAudioMuteChanged(bool mute);
    void SigAudioVolumeChanged(int volume);
    void SigImgEnhance();
    void SigVideoLabel(bool show);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The hide timer's end: the bar and its panels hide unless the pointer rests on one of them.
    void HideUnlessPointed();
    void EnsureBar() const;
    void MakeBar();
    // The rows' spacing and the background of the item size.
    void ApplyBarItemSize();
    void InitTypeBtnHash(const QList<OSD_BUTTON_TYPE> &types);
    void EnsureBarButtons();
    void EnsureChildPanel();
    void EnsureMicPanel();
    // Polishes the bar again when its item size changed since it was last polished.
    void RepolishBar() const;
    void ApplyChildItemSize();
    void ApplyMicItemSize();
    void ConnectButton(BorvOsdButton *button);
    // Whether the bar offers a button of the type (made or waiting in an unmade panel).
    bool HasButton(OSD_BUTTON_TYPE type) const;
    BorvOsdButton *CreateButton(OSD_BUTTON_TYPE type, QWidget *parent);
    BorvSlider *CreateSlider(QWidget *parent);
    QString SliderStyleSheet(bool withHandle) const;
    QSet<OSD_BUTTON_TYPE> ChildTypesOf(OSD_BUTTON_TYPE type) const;
    QPoint ButtonPoint(BorvOsdButton *button) const;
    void SetChildVisible(bool visible, OSD_BUTTON_TYPE type, const QPoint &point);
    void RepositionChildPanel(QWidget *panel, const QPoint &point, bool visible);
    void UpdateChildBtnPanelPosition();
    void UpdateMicSliderPosition();
    void SetCurHoverBtnStyle(QObject *object);
    void ClearCurHoverBtnStyle(QObject *object);
    void ResetToggledButtons(bool all);
    void UpdateProccesorBtn(OSD_BUTTON_TYPE type);
    void EmitClickSignal(OSD_BUTTON_TYPE type, bool checked);
    void UpdateMultiPageBtnList();
    void ChangePage(OSD_BTN_MULTIPAGE_TYPE kind);
    void SetButtonCheckedSilently(BorvOsdButton *button, bool checked);

    BorvOsdPanel *m_owner;
    QWidget *m_bar = nullptr;
    QWidget *m_childPanel = nullptr;
    QWidget *m_micPanel = nullptr;
    QHBoxLayout *m_leftRow = nullptr;
    QHBoxLayout *m_rightRow = nullptr;
    QVBoxLayout *m_childColumn = nullptr;
    QVBoxLayout *m_micColumn = nullptr;
    QHash<OSD_BUTTON_TYPE, BorvOsdButton *> m_buttons;
    QList<BorvOsdButton *> m_buttonOrder;  // creation order, for resets that emit in a fixed order
    QList<OSD_BUTTON_TYPE> m_typeOrder;     // the same order by type, child types included
    QList<OSD_BUTTON_TYPE> m_childTypes;    // the child panel's types, made with the panel
    bool m_hasVolume = false;
    bool m_hasMic = false;
    bool m_itemSizeSet = false;
    mutable bool m_barRepolish = false;  // the bar's item size changed while it was hidden
    QRect m_barRect;                     // the panel's rectangle at its last resize, the bar's
    bool m_barButtonsMade = false;
    bool m_autoPanCheckable = true;            // kept for an auto-pan button made late
    int m_streamImgType = -1;                  // the stream button's image once set, kept the same way
    bool m_transactionOn = false;              // the transaction button's check, kept the same way
    int m_volume = 0;  // the volume slider's value while the child panel is not made
    QHash<OSD_BUTTON_TYPE, BorvOsdButton *> m_childButtons;
    QHash<OSD_BUTTON_TYPE, BorvOsdButton *> m_parentButtons;
    QHash<BorvOsdButton *, BorvSlider *> m_sliders;
    QSet<OSD_BUTTON_TYPE> m_visibleTypes;
    QSignalMapper *m_clickMapper = nullptr;
    QSignalMapper *m_pressMapper = nullptr;
    sMediaInfo &m_mediaInfo;
    OSD_ITEM_SIZE &m_itemSize;
    QTimer m_hideTimer;
    bool m_hiding = false;
    bool m_bookmarkVisible = false;
    BorvOsdButton *m_hoveredBtn = nullptr;
    QList<BorvOsdButton *> m_pagedButtons;
    int m_currentPage = 0;
    OSD_BTN_PANEL_MODE m_mode = OSD_BTN_PANEL_MODE_NONE;
};
