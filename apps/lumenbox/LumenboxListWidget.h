#pragma once
// The decoder-device app window ("Lumenbox", app type 38): the decoder devices of the server
// the window works on, as card rows (LumenboxListDelegate) in a category frame whose tree groups
// them by status ("lmx_status") or by model ("lmx_model") with a count per entry, narrowed by a
// filter text (LumenboxController's keyword filter). The button bar adds a device, deletes the
// selected ones, edits one device's settings or its live-view layouts (LumenboxLayoutEditor),
// enables, disables, locks and unlocks the selected ones; the row menu repeats the enabled ones.
//
// The frame runs on local data: the controller loads the server's whole device list and the
// time zones; the counts and the rows of the chosen entry are computed here from that list and
// handed to the frame, whose store is never asked. The rows (LumenboxListModel) point into the
// controller's list without copying it, so 10,000 devices load, count and filter in one step.
// While some device configures the list reloads itself silently every kPollMs; a server's
// decoder-device event, a finished add or edit window do so too, keeping the selection by id.
//
// The first load masks the window until the list and the time zones are in. A failed or
// malformed reply of either lifts the mask and says so in words with "Try again" (in place of the
// tree when no list ever came, else in a line above it); the list stays usable. A refused
// command shows the server's reason. Delete asks first; Disable, Lock, Unlock and both editors
// refuse a selection with an incompatible device. Edit Settings opens the device editor
// (LumenboxEditSettings) on the selected device; Add opens the add wizard (LumenboxAddWizard).
//
// "Create desktop shortcut" in the row menu puts the selected devices on the desktop, in the
// tree's menu the chosen entry (LumenboxCustomShortcutCreator); a shortcut opens the window at
// its entry and device (LaunchCustom, LumenboxCustomShortcutLauncher). A press anywhere in the
// window off the filter text takes the keyboard focus from it (the window takes the focus on a
// click where no child does). GUI thread only.

#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <json/json.h>

#include <memory>

#include "core/JsonValuePtr.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/window/BorvAppWindow.h"

class BorvBaseWindow;
class BorvButton;
class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvMenuButton;
class BorvMsgWidget;
class BorvMultiSelectListView;
class BorvTickButton;
class Destructible;
class LumenboxController;
class LumenboxCustomShortcutCreator;
class LumenboxCustomShortcutLauncher;
class LumenboxAddWizard;
class LumenboxEditSettings;
class LumenboxLayoutEditor;
class LumenboxListDelegate;
class LumenboxListModel;
class QLabel;
class QTimer;

class LumenboxListWidget : public BorvAppWindow, private BorvCategoryDelegate
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 5000;
    // Pending loads of the first (masked) load.
    enum PENDING_LOAD : int
    {
        PENDING_PAGE = 1,
        PENDING_TIMEZONE = 2,
    };

    LumenboxListWidget(int serverId, ScreenBaseIf *screen);
    ~LumenboxListWidget() override;

    void Activate() override {}
    void LaunchCustom(const Json::Value &shortcut) override;
    void RetranslateUi() override;
    QString GetHelpIndex() override;

    // Empties the filter text; shows the tree by status or by model.
    void ClearFilter();
    void SetCategoryType(const QString &type);
    QString GetCategoryType() const { return m_categType; }

    // The parts, for the tests and the gallery.
    LumenboxController *GetController() const { return m_controller; }
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    LumenboxListModel *GetModel() const { return m_model; }
    LumenboxListDelegate *GetDelegate() const { return m_delegate; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    BorvFilterTextBar *GetFilterBar() const { return m_filterBar; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvMenuButton *GetEditMenu() const { return m_editMenu; }
    BorvButton *GetEditSettingsEntry() const { return m_editSettingsEntry; }
    BorvButton *GetEditLiveViewEntry() const { return m_editLiveViewEntry; }
    BorvMenuButton *GetEnableMenu() const { return m_enableMenu; }
    BorvButton *GetEnableEntry() const { return m_enableEntry; }
    BorvButton *GetDisableEntry() const { return m_disableEntry; }
    BorvMenuButton *GetLockMenu() const { return m_lockMenu; }
    BorvButton *GetLockEntry() const { return m_lockEntry; }
    BorvButton *GetUnlockEntry() const { return m_unlockEntry; }
    BorvMenuButton *GetCategoryMenu() const { return m_categMenu; }
    BorvTickButton *GetStatusEntry() const { return m_statusEntry; }
    BorvTickButton *GetModelEntry() const { return m_modelEntry; }
    QTimer *GetPollTimer() const { return m_pollTimer; }
    int GetPendingLoads() const { return m_pending; }
    bool IsHintShown() const;
    QString GetHintText() const;
    // The failure line above the tree (hidden when nothing failed).
    QLabel *GetFailureLine() const { return m_failLine; }
    // The devices the filter passes: positions in the controller's list.
    const QVector<int> &GetFilteredPositions() const { return m_filtered; }
    // The ids of the selected rows, in selection order.
    QList<int> GetSelectedIds() const;
    bool SelectIds(const QList<int> &ids);
    BorvMsgWidget *GetLastMessage() const;
    // The add wizard Add opened last, while it is open.
    LumenboxAddWizard *GetLastAddWizard() const;
    // The editor window Edit Settings opened last, while it is open.
    LumenboxEditSettings *GetLastEditSettings() const;
    LumenboxLayoutEditor *GetLastLayoutEditor() const;
    LumenboxCustomShortcutCreator *GetShortcutCreator() const { return m_creator; }

signals:
    void SigLocalDataCategoryReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    void SigLocalDataRecordReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);

public slots:
    void SlotAddLmx();
    void SlotEditSettings();
    void SlotEditLiveView();
    void SlotUpdateButtonStatus();
    void SlotExplicitRefresh();
    void SlotSilentRefresh();
    void SlotDelete();
    void SlotDoDelete();
    void SlotDoCmd(int Method);
    void SlotLoadTimezoneDone();
    void SlotLoadLmxListDone();
    void SlotChangeCategLmxStatus();
    void SlotChangeCategLmxModel();
    void SlotFilterCateg();

private:
    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    bool IsFromLocalData() override { return true; }
    void LoadLocalDataCategory(const Json::Value &params) override;
    void LoadLocalDataRecord(const Json::Value &params) override;
    CompareFn GetCompareFunc() override;

    void InitButtonBar();
    void InitCategory();
    void InitHint();
    void InitData();
    void SetRows(const QVector<int> &positions);
    // Keeps the ids of the selected rows; RestoreSelection selects the rows of those ids (in one
    // selection change), else makes the first row current.
    void BackupSelection();
    void RestoreSelection();
    void ClearPending(int bit);
    void ShowFailure(const QString &text, bool list);
    void UpdateHint();
    QList<Json::Value> SelectedDevices() const;
    // Refuses (with the message) a selection that holds an incompatible device.
    bool RefuseIncompatible();
    void SendCmdCallback(bool ok, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void ShowMessage(BorvMsgWidget *box);

    LumenboxController *m_controller = nullptr;
    LumenboxCustomShortcutCreator *m_creator = nullptr;
    LumenboxCustomShortcutLauncher *m_launcher = nullptr;
    QTimer *m_pollTimer = nullptr;
    QString m_categType;
    std::shared_ptr<const Json::Value> m_list;
    QVector<int> m_filtered;
    QSet<int> m_keptIds;
    bool m_silent = false;
    int m_pending = 0;
    bool m_everLoaded = false;
    bool m_listFailed = false;
    QSharedPointer<BorvWebApiStore> m_store;
    LumenboxListModel *m_model = nullptr;
    LumenboxListDelegate *m_delegate = nullptr;
    BorvMultiSelectListView *m_listView = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    // The category page's hint; whether it says that there is no device (or why none loaded).
    BorvHintPanel *m_hint = nullptr;
    bool m_hintShown = false;
    QLabel *m_failLine = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvMenuButton *m_editMenu = nullptr;
    BorvButton *m_editSettingsEntry = nullptr;
    BorvButton *m_editLiveViewEntry = nullptr;
    BorvMenuButton *m_enableMenu = nullptr;
    BorvButton *m_enableEntry = nullptr;
    BorvButton *m_disableEntry = nullptr;
    BorvMenuButton *m_lockMenu = nullptr;
    BorvButton *m_lockEntry = nullptr;
    BorvButton *m_unlockEntry = nullptr;
    BorvFilterTextBar *m_filterBar = nullptr;
    BorvMenuButton *m_categMenu = nullptr;
    BorvTickButton *m_statusEntry = nullptr;
    BorvTickButton *m_modelEntry = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
    QPointer<LumenboxAddWizard> m_lastAddWizard;
    QPointer<LumenboxLayoutEditor> m_lastEditor;
    QPointer<LumenboxEditSettings> m_lastEditSettings;
    QString m_failText;
    bool m_failIsList = false;
    // A shortcut's launch waiting for the first load.
    Json::Value m_pendingLaunch;
};
