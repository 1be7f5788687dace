#pragma once
// The list of the hits a smart search found, on the right of the smart-search window: one row per
// hit (thumbnail, camera, time, search type) over a bottom bar with the download, lock, unlock and
// clear-all buttons and the row count; an empty list shows a picture and "No matched item". The
// window fills the model (new hits at the top) and places the panel; the panel never loads rows.
//
// Commands on the rows: play (the recording player over the selected rows), download the piece of
// recording a hit covers, lock and unlock the recordings that hold the selected hits on the
// server (each recording once; every row of a recording follows the answer), clear one row or all.
// Buttons follow the selection and the user's privileges (lock 4, download 3); a lock of a
// mounted recording is refused with a message; a failed lock or unlock shows the server's error
// text and changes no row. SigClearSearchEvent(row) tells the window that a row goes: before a
// row is cleared, after all are (row 0).
//
// The model is made with the panel; the list, its bar and the empty picture when the panel is
// first shown or one of them is asked for, and they then show what rows given before left.
// GUI thread only; lock and unlock answers reach the panel only while it exists.

#include <QPixmap>
#include <QSet>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "apps/smartsearch/SSResultRules.h"

class BorvBaseButton;
class BorvPlayerInfoBar;
class Destructible;
class QLabel;
class QStandardItem;
class QStandardItemModel;
class SmartSearchResultsListDelegate;
class SmartSearchResultsListView;

class SmartSearchResultsPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 20;
    static constexpr int kBottomBarHeight = 30;
    static constexpr int kEmptyTextWidth = 168;
    static constexpr int kEmptyBlockHeight = 116;

    explicit SmartSearchResultsPanel(QWidget *parent = nullptr);
    ~SmartSearchResultsPanel() override;

    // A new row 0; nothing for a null item.
    void InsertItem(QStandardItem *item);
    QStandardItem *GetTopItem() const;
    int GetListItemCnt() const;
    void UpdateEmptyStyle();
    void SetGeometry(const QRect &rect);
    void RetranslateUi();
    QPoint GetEmptyIconPos(const QSize &pictureSize);
    QPoint GetEmptyTextPos();
    void setVisible(bool visible) override;

    // The parts, each built when the panel's are not yet.
    bool IsUiBuilt() const { return m_list != nullptr; }
    QStandardItemModel *GetModel() const { return m_model; }
    SmartSearchResultsListView *GetListView() { EnsureUi(); return m_list; }
    BorvBaseButton *GetDownloadButton() { EnsureUi(); return m_download; }
    BorvBaseButton *GetLockButton() { EnsureUi(); return m_lock; }
    BorvBaseButton *GetUnlockButton() { EnsureUi(); return m_unlock; }
    BorvBaseButton *GetClearAllButton() { EnsureUi(); return m_clearAll; }
    QLabel *GetCountLabel() { EnsureUi(); return m_count; }
    QLabel *GetEmptyLabel() { EnsureUi(); return m_emptyLabel; }
    const QSet<int> &GetPendingLockIds() const { return m_pendingLockIds; }

    // The answers of the lock and unlock requests.
    void LockDone(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void UnlockDone(bool success, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);

signals:
    void SigClearSearchEvent(int Row);

public slots:
    void SlotSelected();
    void SlotPlay();
    void SlotClearAll();
    void SlotClearOne();
    void SlotLock();
    void SlotUnlock();
    void SlotDownload();
    void SlotUpdatePanelStatus();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void EnsureUi();
    // Sizes and places the parts in the panel's geometry.
    void PlaceParts();
    void InitUi();
    void InitBottomBar();
    void InitSignals();
    void ApplyButtons(const SSResultRules::Buttons &buttons);
    SSResultRules::Buttons ShownButtons() const;
    Json::Value TakeIdList();
    void SendLockRequest(const QString &method, bool lock);
    void AnswerLock(bool success, const Json::Value &data, const Destructible *owner, bool locked);

    BorvPlayerInfoBar *m_title = nullptr;
    SmartSearchResultsListView *m_list = nullptr;
    SmartSearchResultsListDelegate *m_delegate = nullptr;
    QStandardItemModel *m_model = nullptr;
    QWidget *m_bottomBar = nullptr;
    BorvBaseButton *m_download = nullptr;
    BorvBaseButton *m_lock = nullptr;
    BorvBaseButton *m_unlock = nullptr;
    BorvBaseButton *m_clearAll = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_unit = nullptr;
    QLabel *m_emptyLabel = nullptr;
    QPixmap m_emptyPicture;
    QWidget *m_shadow = nullptr;
    QSet<int> m_pendingLockIds;
    // SetGeometry was called; rows were given (before the parts were built, they apply then).
    bool m_placed = false;
    bool m_rowsGiven = false;
};
