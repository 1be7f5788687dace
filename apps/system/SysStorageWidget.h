#pragma once
// The "Storage" tab of the system-settings window: the server's volumes and drives. On its first
// show it asks "BORV.Vantory.System" "Info" {"type": "storage"} once (on the window's server,
// GetAppCrvId) and asks the window for the loading mask until the reply is in. The "Volume"
// field set shows one capacity card per volume while the server has at most five (paged by the
// two buttons when they do not fit side by side), a volume table with used bars from six on;
// the "Drive" field set a table of the drives. Read-only. While the tab is shown it asks again
// every kRefreshMs (quietly: no mask, the cards' page kept, a failed refresh keeps what is
// shown), and its "Refresh" button asks at once. A failed load says so in the tab with a
// "Retry" button, which asks again.
//
// Init builds the widgets (the window calls it once; a show before that builds them first).
// GUI thread only; the reply reaches the tab through the callback adapter, which drops it once
// the tab is gone.

#include <QList>
#include <QSharedPointer>

#include <json/json.h>

#include "widget/scroll/BorvScrollArea.h"

class BorvButton;
class BorvFieldSet;
class BorvFitContentHeightTable;
class BorvIconButton;
class Destructible;
class QHBoxLayout;
class QStandardItemModel;
class QTimer;
class StorageCapacityWidget;
class SysLoadFailedPanel;
struct SysStorageReply;
struct SysVolume;

class SysStorageWidget : public BorvScrollArea
{
    Q_OBJECT
public:
    static constexpr int kMaxCardVolumes = 5;
    static constexpr int kRefreshMs = 30000;

    explicit SysStorageWidget(QWidget *parent = nullptr);
    ~SysStorageWidget() override;

    void Init();
    void RetranslateUi();
    void LoadSystemInfo();
    void LoadSystemInfoCallback(bool ok, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible> owner);
    void ParseVolumeIntoGraph(const QList<SysVolume> &volumes);
    void ParseVolumeIntoTable(const QList<SysVolume> &volumes);
    int GetMaxStorageCapPerArea() const;
    QList<StorageCapacityWidget *> GetAllStorageCapWidget() const;
    void UpdateButtonEnabled();
    void ResizeAll();

    // For tests and the gallery: the state the tab shows.
    bool IsBuilt() const { return m_page != nullptr; }
    bool IsLoaded() const { return m_loaded; }
    bool IsLoadFailed() const;
    int GetFirstCard() const { return m_firstCard; }
    int GetShownCardCount() const { return m_shownCards; }
    int GetCardGap() const { return m_cardGap; }
    int GetVolumeCount() const { return m_volumeCount; }
    QWidget *GetPage() const { return m_page; }
    QScrollArea *GetCardArea() const { return m_cardArea; }
    BorvFitContentHeightTable *GetVolumeTable() const { return m_volumeTable; }
    BorvFitContentHeightTable *GetDriveTable() const { return m_driveTable; }
    QStandardItemModel *GetVolumeModel() const { return m_volumeModel; }
    QStandardItemModel *GetDriveModel() const { return m_driveModel; }
    BorvFieldSet *GetVolumeFieldSet() const { return m_volumeFieldSet; }
    BorvFieldSet *GetDriveFieldSet() const { return m_driveFieldSet; }
    BorvIconButton *GetPreviousButton() const { return m_previous; }
    BorvIconButton *GetNextButton() const { return m_next; }
    QWidget *GetPreviousHolder() const { return m_previousHolder; }
    QWidget *GetNextHolder() const { return m_nextHolder; }
    SysLoadFailedPanel *GetFailedPanel() const { return m_failed; }
    BorvButton *GetRefreshButton() const { return m_refresh; }
    QTimer *GetRefreshTimer() const { return m_refreshTimer; }
    // Shows a reply as the server's would be shown (the gallery's states).
    void ApplyReply(bool ok, const Json::Value &data);

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();

public slots:
    void SlotPrevious();
    void SlotNext();
    void SlotRetry();
    // Asks the server again: with the mask (the button), or quietly (the timer).
    void SlotRefresh(bool quiet = false);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ClearVolumes();
    void FillDrives(const SysStorageReply &reply);
    void ShowFailed(bool failed);

    int m_shownCards = 0;
    int m_cardGap = 0;
    int m_volumeCount = 0;
    int m_firstCard = 0;
    bool m_loaded = false;
    int m_reqId = -1;
    QWidget *m_page = nullptr;
    BorvFieldSet *m_volumeFieldSet = nullptr;
    BorvFieldSet *m_driveFieldSet = nullptr;
    QWidget *m_cardRow = nullptr;
    QWidget *m_driveBody = nullptr;
    QHBoxLayout *m_cardRowLayout = nullptr;
    BorvFitContentHeightTable *m_volumeTable = nullptr;
    QStandardItemModel *m_volumeModel = nullptr;
    BorvFitContentHeightTable *m_driveTable = nullptr;
    QStandardItemModel *m_driveModel = nullptr;
    BorvScrollArea *m_cardArea = nullptr;
    QWidget *m_volumeBody = nullptr;
    QWidget *m_previousHolder = nullptr;
    QWidget *m_nextHolder = nullptr;
    BorvIconButton *m_previous = nullptr;
    BorvIconButton *m_next = nullptr;
    QWidget *m_bottomShadow = nullptr;
    SysLoadFailedPanel *m_failed = nullptr;
    BorvButton *m_refresh = nullptr;
    QTimer *m_refreshTimer = nullptr;
    // The request under way is a quiet refresh.
    bool m_quiet = false;
    QList<StorageCapacityWidget *> m_cards;
};
