#pragma once
// The Recording tab's advanced page of the camera editor: disable recording and rotation (108),
// mute the audio of recordings (111), cut recordings every N minutes (109, filled from the
// model's record intervals), what happens at the space or time limit (110: remove old archives or
// stop recording), and the stream profiles of live view alert clips (112), action rule recording
// (113) and manual recording (114).
//
// Contract (the editor's page frame, without a lock): nothing is built before the first show,
// ExportState, IsDirty or an explicit InitUi; the build ends with SigUiInited, into which the
// editor runs the fill commands and SaveOriginalState. GetEditor answers null before the build
// (silently) and for an index outside 108 to 114 (logged). State keys: "blDisableRec",
// "blAudioDisableRec" (bools), "recordTime" (the interval's text), "rotateOption" (the policy's
// code, 0 remove old archives, 1 stop recording, -1 none chosen: kept as the item's data, so a
// change of the UI language between the fill and the save cannot change it) and
// "liveviewAlertProfile", "actionRuleRecordProfile", "manualRecordProfile" (profile numbers).
// The truncate hint follows the chosen interval (on every change and on every show, since the
// commands fill the box with its signals blocked). GUI thread only.

#include <QHash>
#include <QString>
#include <QVariant>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvStateSaver.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvCheckBox;
class BorvComboBox;
class BorvFieldSet;
class BorvInfoIcon;
class QGridLayout;
class QLabel;

class RecAdvEdit : public BorvScrollArea, public BorvRevertable, public BorvStateSaver, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The rotation policies, as the box's item data.
    enum ROTATE_OPTION : int
    {
        ROTATE_REMOVE_OLD = 0,
        ROTATE_STOP_RECORDING = 1,
    };

    explicit RecAdvEdit(QWidget *parent);

    void InitUi();
    bool IsUiInited() const { return m_uiInited; }
    void InitUI() { InitUi(); }
    bool IsUIInited() const { return m_uiInited; }
    void RetranslateUi();

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> params = {});
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> params = {});

    QString GetHelpIndex() override;
    void SaveOriginalState() override;
    void SaveState(QHash<QString, QVariant> &state) override;
    QHash<QString, QVariant> ExportState() override;
    void Reset() override;
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    bool IsLocked() { return false; }

    BorvInfoIcon *GetDisableInfoIcon() const { return m_disableInfo; }
    BorvInfoIcon *GetTruncateInfoIcon() const { return m_truncateInfo; }
    BorvFieldSet *GetRecordingFieldSet() const { return m_recordingSet; }

signals:
    void SigUiInited();
    void SigSetStatusWidget(int StatusState, QString strStatus, int Mask, int Time);

public slots:
    void SlotFieldSetSizeChanged();
    void SlotUpdateInfoIcon();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitRecordingField();
    void InitOtherRecord();
    QLabel *MakeLabel(QWidget *parent);
    void Refit(QWidget *content, BorvFieldSet *set);

    bool m_uiInited = false;
    QWidget *m_content = nullptr;
    BorvFieldSet *m_recordingSet = nullptr;
    QWidget *m_recordingContent = nullptr;
    BorvCheckBox *m_disable = nullptr;
    BorvInfoIcon *m_disableInfo = nullptr;
    BorvCheckBox *m_mute = nullptr;
    QLabel *m_truncateLabel = nullptr;
    BorvComboBox *m_truncate = nullptr;
    BorvInfoIcon *m_truncateInfo = nullptr;
    QLabel *m_rotateLabel = nullptr;
    BorvComboBox *m_rotate = nullptr;
    BorvFieldSet *m_otherSet = nullptr;
    QWidget *m_otherContent = nullptr;
    QLabel *m_profileLabels[3] = {};
    BorvComboBox *m_profiles[3] = {};
};
