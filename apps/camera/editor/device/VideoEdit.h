#pragma once
// The video page of the camera editor (the device group's "Video" tab): the video and audio
// format and the field of view (editors 10, 11, 23 in the "General" set, 22), the allocation of
// the camera's streams to the three profiles "High quality" (recording, 25), "Balanced" (live
// view, 26) and "Low bandwidth" (mobile, 27) in the "Stream Profile" set (24), and one stream
// profile panel (StmProfileEdit, 28 with its fields 29 to 36) for each of the six possible
// streams; for 28 to 36 the first option names the stream (1 to 6), a bad one falls back to
// stream 1 with an error line.
//
// The page decides nothing: the editor's commands fill, select, enable and show its fields.
// Its state: videoType, audioType, fov (current texts), recStreamNo, liveStreamNo,
// mobileStreamNo (the stream number the current item of each profile box carries as data, as
// decimal text; empty without a current item, whatever label the item shows) and stmProfileList
// (always six maps, streams 1 to 6, StmProfileEdit::GetState). Dirty compares the texts and each
// stream's fields, the maximum and average bit rates only while their rows are shown. Revert of
// one field by stream puts back the value of the last current snapshot, signals blocked.
// SigStmAllocChanged carries the stream number of a profile box's new current item.
//
// Built lazily (on first show, ExportState, IsLocked or the editor's need); before that every
// operation is inert: no editors, not dirty, not legal. GUI thread only.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvComboBox;
class BorvFieldSet;
class BorvInfoIcon;
class QLabel;
class QVBoxLayout;
class StmProfileEdit;

class VideoEdit : public BorvScrollArea, public BorvRevertable, public BorvLockable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kStreamCount = 6;

    explicit VideoEdit(QWidget *parent = nullptr);

    void InitUI();
    bool IsUIInited() const { return m_uiInited; }
    void SetCameraEdit(AbstractCameraEdit *edit) { m_cameraEdit = edit; }
    AbstractCameraEdit *GetCameraEdit() const { return m_cameraEdit; }

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> options);
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> options);
    // The panel of a stream, made if it was not yet (null before InitUI).
    StmProfileEdit *GetStmProfile(int stmNo);
    StmProfileEdit *GetStmProfile(QList<QVariant> options);
    bool ChkValidStmNo(int stmNo) const;
    bool ChkValidStmNo(QList<QVariant> options) const;

    void SaveState(QHash<QString, QVariant> &state);
    void SaveCurrentState();
    void SaveOriginalState();
    QHash<QString, QVariant> GetCurrentState() const { return m_currentState; }
    QHash<QString, QVariant> GetOriginalState() const { return m_originalState; }
    QHash<QString, QVariant> ExportState();
    // Puts one field of a stream (resolution, frame rate, bit-rate control, quality or the free
    // bit rate) back to its value in the current snapshot; any other index does nothing.
    void Revert(CAMERA_EDITOR_IDX index, QList<QVariant> options);

    bool IsLegal();
    void UpdateValidate();
    void SetFieldSetWidth(const int &width);

    QString GetHelpIndex() override;
    void Reset() override;
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    bool IsLocked() override;

signals:
    void SigUIInited();
    void SigStmAllocChanged(const QString &strNo);
    void SigStmProfileChanged(int Action, int StmNo);
    void SigSetStatusWidget(int type, QString text, int mask, int time);

public slots:
    void SlotStmAllocChanged();
    void OnStmProfileChanged(int Action, int StmNo);
    void OnFieldSetSizeChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The panel of stream index (0 to 5), made on first use; null when it is not made and
    // `make` is false.
    StmProfileEdit *Profile(int index, bool make = true);
    struct Row
    {
        QLabel *label = nullptr;
        BorvComboBox *box = nullptr;
    };

    void InitGeneral();
    void InitAllocation();
    Row *RowOf(CAMERA_EDITOR_IDX index);
    static QString StreamNumberText(const BorvComboBox *box);

    bool m_uiInited = false;
    AbstractCameraEdit *m_cameraEdit = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    BorvFieldSet *m_generalSet = nullptr;
    BorvFieldSet *m_allocSet = nullptr;
    Row m_videoFormat;
    Row m_audioFormat;
    Row m_fov;
    Row m_highQuality;
    Row m_balanced;
    Row m_lowBandwidth;
    BorvInfoIcon *m_balancedInfo = nullptr;
    BorvInfoIcon *m_lowBandwidthInfo = nullptr;
    // The six stream panels, each made when first asked for (a panel not made yet is hidden and
    // holds nothing): most cameras have fewer streams, and a panel costs milliseconds to make.
    QList<StmProfileEdit *> m_profiles;
    int m_fieldSetWidth = -1;
    QHash<QString, QVariant> m_currentState;
    QHash<QString, QVariant> m_originalState;
};
