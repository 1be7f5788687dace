#pragma once
// The camera list's commands: add (one camera, a batch, an import), edit (one camera in its
// editor, a batch in the batch edit wizard), enable, disable, delete, export, the stream path,
// the FAQ and the per-camera apps (two-way audio, PTZ, fisheye, intercom, analytics, I/O port)
// and the live preview of a row. Each command checks the user's operations itself (also when it
// is reached while disabled), works on the list's selection or current row and opens its window
// modal over the list.
//
// Enable, disable and delete send "Enable", "Disable" or "Delete" (with "keepEvents") for the
// selected cameras that qualify and mark their rows' status flags (4, 2, 16) until the server's
// push refills them; a failed request clears the flags and names the error. Deleting asks first:
// the delete window with the remove and keep options (a user allowed to remove recordings), a
// question box, or for cameras already deleted a confirmation. One editor per camera is kept
// open (GetOpenEditor); its save reloads the list. GUI thread only.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

#include <json/forwards.h>

class BorvBaseWindow;
class BorvMsgWidget;
class BorvProgressWidget;
class BorvRadioButton;
class BorvWindow;
class CamBatchAddHelper;
class CamListWidget;
class Destructible;
class FullCameraEdit;
class QModelIndex;
class QStandardItem;
class QString;
class QStringList;

class CamListCommands : public QObject
{
    Q_OBJECT
public:
    explicit CamListCommands(CamListWidget *list);
    ~CamListCommands() override;

    // The delete window and confirm box go now (the list's destructor, while the list is whole).
    void DropWindows();

    BorvWindow *GetDeleteWindow() const { return m_deleteWin; }
    BorvRadioButton *GetRemoveOption() const { return m_removeOpt; }
    BorvRadioButton *GetKeepOption() const { return m_keepOpt; }
    BorvMsgWidget *GetConfirmBox() const { return m_confirmBox; }
    int GetPendingDeleteCount() const { return m_pendingDeletes.size(); }
    CamBatchAddHelper *GetBatchAddHelper();
    BorvProgressWidget *GetProgressWidget();
    FullCameraEdit *GetOpenEditor(int camId) const { return m_editors.value(camId); }

public slots:
    void SlotAddCamSingle();
    void SlotAddCamBatch();
    void SlotEditCamSingle();
    void SlotEditCamBatch();
    void SlotSetEnable();
    void SlotSetDisable();
    void SlotDelete();
    void SlotMsgBtnOK();
    void SlotCloseWindow();
    void SlotCamExport();
    void SlotCamImport();
    void SlotStreamPath();
    void SlotFaq();
    void SlotChildWinClosed(BorvBaseWindow *win);
    void SlotBatchProcessStart(int processId);
    void SlotBatchProcessDone();
    void SlotTwoWayAudio();
    void SlotLaunchPtzApp();
    void SlotLaunchFisheyeApp();
    void SlotLaunchIoApp();
    void SlotLaunchIntercomApp();
    void SlotLaunchAnlysApp();
    void SlotPlayPreview(QModelIndex index);

private:
    void InitMessageBox();
    void InitConfirmBox();
    void SendCamCommand(const QString &method, const QStringList &ids, bool keepEvents);
    void SetEnableOrDisable(bool enable);
    bool IsAddDeviceAllowed() const;
    bool IsSelectedCamOnQvaCrv() const;
    void WebapiCallback(bool success, const Json::Value &reply, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void ModalOverApp(BorvBaseWindow *window);

    CamListWidget *m_list;
    BorvWindow *m_deleteWin = nullptr;
    BorvRadioButton *m_removeOpt = nullptr;
    BorvRadioButton *m_keepOpt = nullptr;
    BorvMsgWidget *m_confirmBox = nullptr;
    QPointer<QObject> m_confirmGuard;  // the box belongs to the main dialog, which may delete it first
    QList<QSharedPointer<QStandardItem>> m_pendingDeletes;
    CamBatchAddHelper *m_batchHelper = nullptr;
    BorvProgressWidget *m_progress = nullptr;
    QHash<int, FullCameraEdit *> m_editors;
};
