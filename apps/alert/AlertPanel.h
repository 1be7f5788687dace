#pragma once
// The live view's alert panel: a narrow column that lists, newest first and as thumbnail cards,
// the recent alerts of the devices the current layout shows. It keeps itself current while the
// live view lets it (EnableUpdate), loads older alerts when scrolled to its end, highlights a
// newly started alert for 3 seconds, plays an alert's recording from its play button, opens a
// live preview from its camera name and offers Download, Delete, Lock and Unlock for the chosen
// cards in its context menu. A title-bar button doubles its width.
//
// Contract:
// - Alert notifications (SlotAlertChanged) reload at most once per 10 seconds of the clock
//   (SetClock; time() by default), an urgent one after 100 ms; loads grow by 50 rows.
// - A (re)loaded list is merged into the rows in the controller's order: rows of alerts no longer
//   listed go, new ones are inserted, a listed alert keeps its row unless its event types,
//   recording or locked state changed. Rows are the same alert when server, device type and id
//   agree (GetAlertEventId); the highlight remembers the newest highlighted id per server.
// - Rows carry the recording item roles (SetItemData), so the recording player plays the chosen
//   rows and the controller acts on them.
//
// Threads: GUI thread only; replies arrive through the controller's signals.

#include <QStringList>
#include <QWidget>

#include <json/json.h>

#include <functional>
#include <memory>

#include "webapi/BorvWebApiStore.h"

class AlertController;
class AlertThumbnailDelegate;
class BorvThumbnailView;
class QAbstractButton;
class QStandardItem;
class QStandardItemModel;
class QTimer;

class AlertPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLoadStep = 50;
    static constexpr int kReloadPaceSec = 10;
    static constexpr int kUrgentReloadMs = 100;
    static constexpr int kRecordingRefreshMs = 10000;
    static constexpr int kHighlightMs = 3000;

    explicit AlertPanel(QWidget *parent);
    ~AlertPanel() override;

    void EnableUpdate(bool on);
    bool IsUpdateEnabled() const;
    void SetPanelExpand(bool expand);
    bool IsPanelExpand() const;
    void ClearEvents();
    void RetranslateUi();
    void SetLayoutData(Json::Value layout);

    // Fills one row from one alert record (every role of the recording item roles that alerts
    // carry, the snapshot scaled into the decoration).
    static void SetItemData(QStandardItem *item, const Json::Value &rec);
    // "<server>_<device type>_<id>" of a row.
    static QString GetAlertEventId(const QModelIndex &index);
    bool IsItemDirty(const QModelIndex &row, const Json::Value &rec) const;
    void StoreSelection();

    // Seconds since the epoch, read by the reload pacing.
    void SetClock(std::function<qint64()> now);

    AlertController *GetController() const;
    QStandardItemModel *GetModel() const;
    BorvThumbnailView *GetView() const;
    AlertThumbnailDelegate *GetDelegate() const;
    int GetRowLimit() const;
    const QStringList &GetStoredSelection() const;
    // The four hidden buttons whose enabled state says which context-menu entries are offered.
    QAbstractButton *GetDownloadStateButton() const;
    QAbstractButton *GetDeleteStateButton() const;
    QAbstractButton *GetLockStateButton() const;
    QAbstractButton *GetUnlockStateButton() const;
    QAbstractButton *GetExpandButton() const;
    QTimer *GetReloadTimer() const;
    QTimer *GetRecordingRefreshTimer() const;
    QTimer *GetHighlightTimer() const;
    QWidget *GetLoadingMoreArea() const;
    // 0 the empty page, 1 the list page.
    int GetCurrentPage() const;

signals:
    void SigToggleExpand();

public slots:
    void SlotLoad(bool blMask, bool blExtend);
    void SlotLoadUpdate();
    void SlotUpdateLayoutConf(Json::Value jsonLayoutConf);
    void SlotSelected();
    void SlotPlay();
    void SlotDownload();
    void SlotConfirmDelete();
    void SlotDelete();
    void SlotLock();
    void SlotUnlock();
    void SlotEventLoad(const BorvWebApiStore *pStore, RecordPtrList Records);
    void SlotMask();
    void SlotUnmask();
    void SlotScrollChanged(int ScrollValue);
    void SlotAlertChanged(bool blHighPriority);
    void SlotToggleExpand(bool blExpand);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SendLockWebapi(bool lock);
    QList<QModelIndex> SelectedRows() const;

    class Private;
    std::unique_ptr<Private> d;
};
