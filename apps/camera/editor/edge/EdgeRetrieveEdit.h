#pragma once
// The "Retrieve Videos" page of the camera editor's Edge recording tab: whether the recording
// server fetches the recordings of the camera's card (editor 86), by which method (87; items
// carry the method code as data: 1 on schedule, 2 when the connection is restored), and in which
// half-hours of the week for the scheduled method (88, a BorvSchedulePicker whose legend paints
// "Download recordings from camera storage" (1) or "Delete" (0)), with a footnote pointing to
// the Camera Storage page.
//
// The edge retrieve commands fill it. Toggling the switch or changing the method queues the
// enable command alone (CmdEdgeRetrieveEnable): the method box follows the switch, the grid the
// switch and the method code 1, never the shown text.
//
// State keys: edgeStgRetEnabled (bool), edgeStgRetrieve (the current method code, 0 without a
// current item), edgeStgDownloadSch (the 336-digit text). Never locked. Built lazily. GUI thread
// only.

#include <QHash>
#include <QString>
#include <QVariant>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvStateSaver.h"
#include "widget/schedule/BorvScheduleDefs.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvCheckBox;
class BorvComboBox;
class BorvFootnoteLabel;
class BorvScheduleLegend;
class BorvSchedulePicker;
class BorvWrapLabel;
class CamBaseEditWindow;
class QHBoxLayout;
class QVBoxLayout;

class EdgeRetrieveEdit : public BorvScrollArea,
                         public BorvRevertable,
                         public BorvLockable,
                         public BorvStateSaver,
                         public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The method codes of the camera record and the save.
    enum RETRIEVE_METHOD : int
    {
        RETRIEVE_ON_SCHEDULE = 1,
        RETRIEVE_LOST_RECORDING = 2,
        RETRIEVE_DO_NOTHING = 3,
    };

    // parent: the widget that holds the page (the window when none is given).
    explicit EdgeRetrieveEdit(CamBaseEditWindow *window, QWidget *parent = nullptr);

    void InitUi();
    bool IsUiInited() const { return m_uiInited; }

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args = {});
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args = {});

    QString GetHelpIndex() override;
    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    bool IsLocked() override { return false; }
    void SaveOriginalState() override;
    void SaveState(QHash<QString, QVariant> &state) override;
    QHash<QString, QVariant> ExportState() override;

    // The two schedule types, texts read once in the language of the first build.
    static const QList<ScheduleInfo> &ScheduleTypes();
    BorvScheduleLegend *GetLegend() const { return m_legend; }

signals:
    void SigUiInited();
    void SigSetStatusWidget(int StatusState, QString strStatus, int Mask, int Time);

public slots:
    void SlotUpdateUIStatus();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    CamBaseEditWindow *m_window;
    bool m_uiInited = false;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    BorvCheckBox *m_enable = nullptr;
    QWidget *m_methodRow = nullptr;
    QHBoxLayout *m_methodLayout = nullptr;
    BorvWrapLabel *m_methodLabel = nullptr;
    BorvComboBox *m_method = nullptr;
    BorvScheduleLegend *m_legend = nullptr;
    BorvSchedulePicker *m_schedule = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
};
