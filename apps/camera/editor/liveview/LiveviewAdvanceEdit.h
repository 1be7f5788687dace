#pragma once
// The advanced live view page of the camera editor (the "Live View Settings" group's "Advanced"
// tab): where the live view (130) and the mobile viewer (131) take the camera's stream from (the
// recording server, index 0, or the camera itself, index 1; group 129), live view by multicast
// (group 132: the switch 133, the group address 134, the first video and audio ports 135 and 137
// with their read-only last ports 136 and 138, always the first + 5) and video buffering (group
// 139: the switch 140 and the seconds 141, 1 to 3).
//
// The page decides nothing about the camera: the live view source, multicast and buffering
// commands fill, select, enable and show its widgets by index. It validates its multicast values
// while multicast is enabled and checked: a group address of four decimal parts 0 to 255 (empty
// parts dropped) whose first lies from 224 to 239; even ports from 10000 to 65530 (a pair spans
// six ports), video and audio different. Invalid values are marked on their fields and lock the
// page (IsLocked), which stops the editor's save. Choosing "From camera" on a single-stream camera
// (the item's data true) explains the choice in a message box, as the first show does for a source
// already at the camera.
//
// State keys: camLiveMode, camMobileLiveMode (indices), enableMulticast, multicastEnable (the
// switch checked, enabled), multicastGrpAddr, multicastVideoPort, multicastAudioPort (texts),
// blEnableLiveBuffering and liveBufferingSec (the seconds' data; invalid without a choice). Dirty
// compares the sources and the multicast switch, the address and ports only while multicast is
// checked, the seconds only while buffering is on. IsTurnOffLvFromCam: a source moved from the
// camera to the recording server since the original state.
//
// Built lazily (on first show, ExportState, IsLocked or the editor's need); it keeps no pointer to
// the editor. GUI thread only.

#include <QHash>
#include <QString>
#include <QVariant>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvStateSaver.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvInfoIcon;
class BorvLineEdit;
class BorvWrapLabel;
class QGridLayout;
class QVBoxLayout;

class LiveviewAdvanceEdit : public BorvScrollArea,
                            public BorvRevertable,
                            public BorvLockable,
                            public BorvStateSaver,
                            public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit LiveviewAdvanceEdit(QWidget *parent = nullptr);

    void InitUi();
    bool IsUiInited() const { return m_uiInited; }
    // Validates now; false before the page is built.
    bool IsLegal();
    // False when all three groups are hidden (the editor then removes the page's tab).
    bool IsVisible() const;
    bool IsTurnOffLvFromCam();
    void UpdateValidate();

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args = {});
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args = {});

    QString GetHelpIndex() override;
    void Reset() override;
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    bool IsLocked() override;
    void SaveOriginalState() override;
    void SaveState(QHash<QString, QVariant> &state) override;
    QHash<QString, QVariant> ExportState() override;

    // The multicast checks, on a text (also used by the fuzz program): a group address and one
    // port as the page accepts them.
    static bool IsValidMulticastAddress(const QString &text);
    static bool IsValidMulticastPortText(const QString &text);

signals:
    void SigUiInited();
    void SigSetStatusWidget(int StatusState, QString strStatus, int Mask, int Time);
    void SigEnsureVideoEditInited();

public slots:
    void SlotFieldSetSizeChanged();
    void SlotValidateIp();
    void SlotValidatePorts();
    void SlotSetSecondPortText(const QString &strText);
    void SlotVideoSourceChanged();
    void SlotUpdateMulticast();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitVideoSourceSetting();
    void InitMulticastSetting();
    void InitBufferSetting();
    void LoadStreamSource(BorvComboBox *box);
    void InitPortEdit(QWidget *box, BorvLineEdit *first, BorvLineEdit *last);
    void InitFieldSet(BorvFieldSet *set, QWidget *content);
    void ShowSourceInfo();
    bool MulticastOn() const;

    bool m_firstShown = false;
    bool m_uiInited = false;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;

    BorvFieldSet *m_sourceSet = nullptr;
    BorvWrapLabel *m_liveSourceLabel = nullptr;
    BorvComboBox *m_liveSource = nullptr;
    BorvInfoIcon *m_liveSourceInfo = nullptr;
    BorvWrapLabel *m_mobileSourceLabel = nullptr;
    BorvComboBox *m_mobileSource = nullptr;
    BorvInfoIcon *m_mobileSourceInfo = nullptr;

    BorvFieldSet *m_multicastSet = nullptr;
    QWidget *m_videoPortBox = nullptr;
    QWidget *m_audioPortBox = nullptr;
    BorvCheckBox *m_multicast = nullptr;
    BorvElideLabel *m_addressLabel = nullptr;
    BorvInfoIcon *m_addressInfo = nullptr;
    BorvLineEdit *m_address = nullptr;
    BorvElideLabel *m_videoPortLabel = nullptr;
    BorvLineEdit *m_videoPort = nullptr;
    BorvLineEdit *m_videoPortEnd = nullptr;
    BorvElideLabel *m_audioPortLabel = nullptr;
    BorvLineEdit *m_audioPort = nullptr;
    BorvLineEdit *m_audioPortEnd = nullptr;

    BorvFieldSet *m_bufferSet = nullptr;
    BorvCheckBox *m_buffer = nullptr;
    BorvComboBox *m_bufferSec = nullptr;
    BorvInfoIcon *m_bufferInfo = nullptr;
};
