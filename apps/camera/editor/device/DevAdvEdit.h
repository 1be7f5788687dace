#pragma once
// The advanced device page of the camera editor (the device group's "Advanced" tab): the camera's
// audio output through a paired IP speaker (91 check box, 92 speaker list with the speaker id as
// item data, 93 information icon), the RTSP and RTP settings (95 transport protocol, 96 keep-alive
// method, 97 streaming information source), codec optimization (94 the field set; 98 and 99 the
// custom codec optimization, 100 to 102 the custom keyframe interval as a number or a list, 103
// dynamic keyframe interval, 104 dynamic frame rate) and the PTZ control switch (105).
//
// The page decides nothing about the camera: the speaker, RTSP, codec optimization and PTZ
// commands fill, select and show its fields. It keeps its own interplay: the speaker list is
// enabled only while the box is checked and the IP speaker app is on (else the icon says why);
// choosing a disabled speaker (status 1) shows the icon with its tooltip; unchecking the keyframe
// box shows "--" and drops the list's choice, checking it again brings back the last typed value
// and the list's committed choice. State keys: pairedSpeakerEnabled, pairedSpeakerId (0 without
// a choice), rtspProtocol, rtspKeepAlive, extraDataSrc, applyCodecOptimization,
// codecOptimization, dynamicGop, dynamicFps, enablePtzControl, keyFrameInterval (the shown
// number's remembered text or the list's text while customised and shown, -1 while not
// customised, unchanged while both are hidden). Dirty leaves out a speaker id while the box is
// unchecked and the codec values while their box is disabled or unchecked. Locked while a shown,
// customised keyframe number or an enabled speaker list fails its check.
//
// Built lazily (on first show, ExportState, IsLocked or the editor's need). GUI thread only.

#include <QHash>
#include <QString>
#include <QVariant>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "strings/StrTable.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvStateSaver.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvCheckBox;
class BorvComboBox;
class BorvFieldSet;
class BorvInfoIcon;
class BorvLineEdit;
class QGridLayout;
class QLabel;
class QVBoxLayout;

class DevAdvEdit : public BorvScrollArea,
                   public BorvRevertable,
                   public BorvStateSaver,
                   public BorvLockable,
                   public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit DevAdvEdit(QWidget *parent = nullptr);

    void InitUI();
    bool IsUIInited() const { return m_uiInited; }

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> options = {});
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> options = {});

    QString GetHelpIndex() override;
    void SaveOriginalState() override;
    void SaveState(QHash<QString, QVariant> &state) override;
    QHash<QString, QVariant> ExportState() override;
    bool IsLocked() override;
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}

signals:
    void SigUIInited();
    void SigSetStatusWidget(int type, QString text, int mask, int time);

public slots:
    void SlotApplyGovLength(bool blEnable);
    void SlotGovTextChanged(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void SlotSpeakerToggled(bool checked);
    void SlotSpeakerChanged();

private:
    void InitAudio();
    void InitRtsp();
    void InitCodec();
    void InitCapability();
    QLabel *MakeLabel(StrTable::StringID id, QWidget *parent);

    bool m_uiInited = false;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;

    BorvFieldSet *m_audioSet = nullptr;
    BorvCheckBox *m_speakerEnable = nullptr;
    QLabel *m_speakerLabel = nullptr;
    BorvComboBox *m_speaker = nullptr;
    BorvInfoIcon *m_speakerInfo = nullptr;

    BorvFieldSet *m_rtspSet = nullptr;
    QLabel *m_protocolLabel = nullptr;
    BorvComboBox *m_protocol = nullptr;
    QLabel *m_keepAliveLabel = nullptr;
    BorvComboBox *m_keepAlive = nullptr;
    QLabel *m_extraDataLabel = nullptr;
    BorvComboBox *m_extraData = nullptr;

    BorvFieldSet *m_codecSet = nullptr;
    BorvCheckBox *m_codecEnable = nullptr;
    BorvComboBox *m_codec = nullptr;
    BorvCheckBox *m_govEnable = nullptr;
    QWidget *m_govContainer = nullptr;
    BorvLineEdit *m_govLength = nullptr;
    BorvComboBox *m_govList = nullptr;
    BorvCheckBox *m_dynamicGov = nullptr;
    BorvCheckBox *m_dynamicFps = nullptr;

    BorvFieldSet *m_capSet = nullptr;
    BorvCheckBox *m_ptz = nullptr;
};
