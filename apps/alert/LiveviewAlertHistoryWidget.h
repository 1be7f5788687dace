#pragma once
// The alert history tab of the live-view alert window: the past alerts of the devices of the
// window's layout, newest first, in one list that grows by 50 rows each time its end is
// reached, with a filter panel, a condition bar and the actions play, download, delete (the
// selected rows, or every alert that matches the filter), lock and unlock.
//
// Contract: nothing loads until Load(); SetLayoutData() comes first and rebuilds the filter's
// sources. Each completed load replaces the rows (CreateItem: the recording item roles the
// delegate, the player and the actions read), selects again the rows the user last pressed
// (else row 0 becomes current) and starts the single-shot update timer, whose update load
// comes back the same way; starting a load stops the timer and aborts a running update. Push
// updates of a camera, I/O module or point-of-sale device with a row reload once; a viewed
// recording marks its row. SigMask asks the host for its mask (true while shown), SigUnmask
// removes it. GUI thread only.

#include <QList>
#include <QModelIndex>
#include <QSet>
#include <QWidget>

#include <json/json.h>

#include <memory>

#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketUtils.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class AlertController;
class BorvConditionBar;
class BorvMultiSelectListView;
class LiveviewAlertHistoryFilter;
class QAbstractButton;
class QStandardItem;
class QStandardItemModel;
class QTimer;

class LiveviewAlertHistoryWidget : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The enabled states of the actions for a selection (ButtonStates()).
    struct ButtonStates
    {
        bool play = false;
        bool download = false;
        bool deleteMenu = false;
        bool deleteSelected = false;
        bool lock = false;
        bool unlock = false;
        bool lockMenu = false;
    };
    static constexpr int kLoadStep = 50;
    static constexpr int kUpdateIntervalMs = 10000;

    explicit LiveviewAlertHistoryWidget(QWidget *parent);
    ~LiveviewAlertHistoryWidget() override;

    void SetLayoutData(const Json::Value &layout);
    void Load(bool mask, bool pageless);

    // One history record as a list row (the recording item roles from 256 up).
    static QStandardItem *CreateItem(const Json::Value &record);
    static void SetItemData(QStandardItem *item, const Json::Value &record);
    // The action states for the selected rows of a list of rowCount rows; the privileges are
    // those of playing, downloading, locking and deleting recordings.
    static ButtonStates ComputeButtonStates(const QList<QModelIndex> &selected, int rowCount, bool canPlay,
                                            bool canDownload, bool canLock, bool canDelete);

    // BorvRevertable
    void Reset() override;
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    QString GetHelpIndex() override;
    void RetranslateUi();

    // Parts, for the window that hosts the page and for checks.
    AlertController *GetController() const;
    LiveviewAlertHistoryFilter *GetFilter() const;
    BorvConditionBar *GetConditionBar() const;
    QStandardItemModel *GetModel() const;
    BorvMultiSelectListView *GetView() const;
    QTimer *GetUpdateTimer() const;
    QAbstractButton *GetButton(const QString &name) const;
    int GetRowLimit() const;
    const QSet<int> &GetSavedSelection() const;

signals:
    void SigMask(bool blMask);
    void SigUnmask();

public slots:
    void SlotUpdateFilterSource();
    void SlotEventLoadDone(const BorvWebApiStore *pStore, const RecordPtrList &Records);
    void SlotUpdateSelectionButtonStatus();
    void SlotPageBtnClicked(PAGEBAR_BUTTON Button);
    void SlotPagelessLoad();
    void SlotFilteredLoad();
    void SlotClearCondition();
    void SlotSaveCurrentSelection();
    void SlotPlay();
    void SlotDownload();
    void SlotConfirmDeleteSelected();
    void SlotConfirmDeleteAll();
    void SlotLock();
    void SlotUnlock();
    void SlotCameraChanged(const QString &camIds);
    void SlotIOModuleChanged(int ioModuleId);
    void SlotPosChanged(const Json::Value &posStatus);
    void SlotAlertRecViewed(int CrvId, int RecId);
    void SlotMask();
    void SlotLoadUpdate();
    void SlotWebsocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitUi();
    void InitSignals();
    void UpdateDeleteAllText();
    void ReloadOnMatch(int devType, const QSet<int> &ids);
    QList<QModelIndex> SelectedRows() const;

    class Private;
    std::unique_ptr<Private> d;
};
