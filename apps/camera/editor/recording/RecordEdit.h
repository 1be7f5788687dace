#pragma once
// The Recording tab's first page of the camera editor ("Recording"): pre- and post-recording
// times (39, 40), the space estimate row (41), the archive folder and file prefix with their
// check boxes (42 to 45), the recording share and where its recordings lie (46, 47), and keeping
// recordings by days (48, 49) or by size (50, 51). The camera add wizards show it in their
// recording step, where the estimate row is hidden.
//
// Contract (the editor's page frame): nothing is built before the first show, ExportState,
// IsLocked or an explicit InitUI; the build ends with SigUIInited, into which the editor runs the
// fill commands, UpdateUniqueFolderNameList and SaveOriginalState. GetEditor answers null before
// the build (silently) and for an index outside 39 to 51 (logged). State keys: "preRecordTime",
// "postRecordTime", "recordFolder", "recordPrefix", "recordingKeepDays", "recordingKeepSize"
// (texts), "enableSetRecordFolder", "enableSetRecordPrefix", "enableRecordingKeepDays",
// "enableRecordingKeepSize" (bools) and "recordSharePath" (the chosen share's path).
//
// Checks: the two times always count; the folder, prefix, keep-days and keep-size fields count
// while their box is checked. The keep-size limit is the quota of the chosen share, looked up by
// the share's path (the share list keeps the server's order, the combo its own); a quota below 1
// removes the limit, and no share chosen marks the field invalid. The folder name must differ, in
// any letter case, from the folders of the server's other cameras on the chosen share, deleted
// cameras included, the edited camera's own excluded. IsLocked is true while a counting field is
// invalid (or the page cannot be built).
//
// The estimate asks first, then runs one SpaceEstimater (the video and advanced device pages are
// built first, since it reads their fields); its button stays disabled until the estimate ends, is
// cancelled or the page is reset. It is offered only while the device page still names the saved
// camera's vendor and model. GUI thread only.

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvStateSaver.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvButton;
class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvInfoIcon;
class BorvLineEdit;
class BorvSrcInfo;
class BorvSyncingWidget;
class FullCameraEdit;
class QGridLayout;
class QLabel;
class SpaceEstimater;

class RecordEdit : public BorvScrollArea,
                   public BorvRevertable,
                   public BorvLockable,
                   public BorvStateSaver,
                   public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit RecordEdit(FullCameraEdit *edit);
    // Any camera editor (the wizards' and the tests'); parent is the page's Qt parent.
    RecordEdit(AbstractCameraEdit *edit, QWidget *parent);
    ~RecordEdit() override;

    void InitUI();
    bool IsUIInited() const { return m_uiInited; }
    void RetranslateUi();

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> params = {});
    template <typename T>
    T *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> params = {})
    {
        return qobject_cast<T *>(GetEditor(index, std::move(params)));
    }
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> params = {});
    void ShowEditor(CAMERA_EDITOR_IDX index) { SetEditorVisible(index, true); }
    void HideEditor(CAMERA_EDITOR_IDX index) { SetEditorVisible(index, false); }

    QString GetHelpIndex() override;
    void SaveOriginalState() override;
    void SaveState(QHash<QString, QVariant> &state) override;
    QHash<QString, QVariant> ExportState() override;
    void Reset() override;
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    bool IsLocked() override;
    bool IsLegal() const;

    void UpdateUniqueFolderNameList();
    // Stores the folders in use (and hands them to the folder field) when they differ.
    void SetFolderNamesInUse(const QSet<QString> &names);
    void UpdateFolderPrefix();
    QSet<QString> GetUniqueFolderNames() const { return m_folderNames; }
    // The folders in use on one server's cameras: every camera's but the edited one's (by id on
    // the host), and every deleted camera's.
    static QSet<QString> FolderNamesInUse(const BorvSrcInfo &source, int editedCamId);
    SpaceEstimater *GetSpaceEstimater();
    void UpdateLabelPathTextWidth();
    void SetFieldSetWidth(const int &width);
    // The quota of the chosen share in GB (0 without a share or share list).
    int SelectedShareQuota() const;

    BorvSyncingWidget *GetSyncingWidget() const { return m_syncing; }
    QLabel *GetEstimateLabel() const { return m_estimateLabel; }
    BorvFieldSet *GetRecordingFieldSet() const { return m_recordingSet; }
    BorvFieldSet *GetArchiveFieldSet() const { return m_archiveSet; }

signals:
    void SigUIInited();
    void SigSetStatusWidget(int StatusState, QString strStatus, int Mask, int Time);
    void SigFolderChanged();
    void SigEnsureVideoEditInited();
    void SigEnsureDevAdvEditInited();

public slots:
    void SlotUpdateSpaceEstimateEnable();
    void SlotEnableRotateByDay(bool blEnable);
    void SlotEnableRotateBySpace(bool blEnable);
    void SlotValidateRotateBySpace();
    void SlotUpdateRotateEnable(BorvLineEdit *pEdit, bool blEnable);
    void SlotUpdateToolTip(const QString &text);
    void SlotBtnSpaceEstimateClicked();
    void SlotSpaceEstimate();
    void SlotCancelEstimate();
    void SlotBeforeEstimate();
    void SlotEstimateSuccess();
    void SlotEstimateFailed(QString strMessage);
    void SlotCmbShareFolderChanged(int Index);
    void OnFieldSetSizeChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitRecordingFields();
    void InitArchiveFields();
    void InitFieldSet(BorvFieldSet *set, QWidget *content);
    void InitFieldStyle(QGridLayout *grid, QWidget *content);
    void UpdateFldSetGeometry(QWidget *content, BorvFieldSet *set);
    bool IsAddMode() const;

    AbstractCameraEdit *m_edit = nullptr;
    FullCameraEdit *m_window = nullptr;
    bool m_uiInited = false;
    QWidget *m_content = nullptr;

    BorvFieldSet *m_recordingSet = nullptr;
    QWidget *m_recordingContent = nullptr;
    QLabel *m_preRecordLabel = nullptr;
    BorvLineEdit *m_preRecord = nullptr;
    BorvInfoIcon *m_preRecordInfo = nullptr;
    QLabel *m_postRecordLabel = nullptr;
    BorvLineEdit *m_postRecord = nullptr;
    BorvCheckBox *m_keepDaysBox = nullptr;
    BorvLineEdit *m_keepDays = nullptr;
    BorvCheckBox *m_keepSizeBox = nullptr;
    BorvLineEdit *m_keepSize = nullptr;
    QWidget *m_estimateRow = nullptr;
    BorvButton *m_estimateBtn = nullptr;
    BorvSyncingWidget *m_syncing = nullptr;
    QLabel *m_estimateLabel = nullptr;

    BorvFieldSet *m_archiveSet = nullptr;
    QWidget *m_archiveContent = nullptr;
    BorvCheckBox *m_folderBox = nullptr;
    BorvLineEdit *m_folder = nullptr;
    BorvCheckBox *m_prefixBox = nullptr;
    BorvLineEdit *m_prefix = nullptr;
    QLabel *m_storageLabel = nullptr;
    BorvComboBox *m_share = nullptr;
    BorvElideLabel *m_location = nullptr;

    SpaceEstimater *m_estimater = nullptr;
    QSet<QString> m_folderNames;
};
