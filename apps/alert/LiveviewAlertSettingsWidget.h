#pragma once
// The settings page of the live view's alert window: for every device of the live view's layout
// (cameras, I/O modules, point-of-sale devices, analytics tasks) the events that can raise an
// alert, each with an on/off check box, grouped under a row per device (name, server and, when
// it is not normal, its connection status). The category bar narrows the table to the devices
// with an alert on, to all, or to one device type; the filter box narrows it by text; Preview
// shows only the events whose alert is on, read-only. Save sends every check state in one
// "BORV.Vantory.Alert.Setting" "SaveCamSetting" request; Edit (or a double click) opens the app
// in which the selected event is configured.
//
// Contract:
// - Load() masks the page (SigMask) and asks "GetCamSetting" for the layout's channels
//   (SetLayoutData); a reply that passes the entry rule replaces the entries (sorted by device
//   id, the server's order kept among equal ids) and rebuilds the table; any other reply leaves
//   both as they were. Every reply unmasks (SigUnmask).
// - Each event row keeps the index of its entry (role 927), so the dirty check and the commit
//   read and write that entry, also when entries of a hidden device type were left out.
// - The save parameter lists every device of the table with its check states: flag texts of 80
//   characters for devices of types other than 1024 (event ids 0 to 79 only; digital inputs 3
//   and 19 also by their input index), ORed trigger bits in "ivaList" for analytics tasks;
//   devices with id 0 are not sent. A save the server took commits the rows into the entries and
//   emits SigAlertSettingsChanged with that parameter; a refused one leaves the page dirty.
// - Switching the category with unsaved changes asks first; No keeps category and changes.
// Threads: GUI thread only; replies come through callback adapters that call the page only while
// it exists.

#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include <vector>

#include "apps/alert/AlertDeviceType.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButton;
class BorvStatusWidget;
class BorvCategoryFilter;
class BorvCheckBoxHeaderView;
class BorvCheckBoxPreviewFilter;
class BorvCheckedFilter;
class BorvFilterTextBar;
class BorvGroupFilterModel;
class BorvHintPanel;
class BorvKeywordFilter;
class BorvTable;
class BorvWebApiCallback;
class Destructible;
class LiveviewAlertSettingsCategory;
class LiveviewAlertSettingsDelegate;
class QStackedLayout;
class QStandardItemModel;

// The roles of the table's rows (see the table of roles in the .cpp).
enum ALERT_SETTING_ROLE : int
{
    ALERT_SETTING_ROLE_DEV_ID = 257,
    ALERT_SETTING_ROLE_DEV_TYPE = 258,
    ALERT_SETTING_ROLE_EVENT_ID = 259,
    ALERT_SETTING_ROLE_TRIGGER_TYPE = 260,
    ALERT_SETTING_ROLE_INDEX = 261,
    ALERT_SETTING_ROLE_CRV_ID = 262,
    ALERT_SETTING_ROLE_CAM_NAME = 263,
    ALERT_SETTING_ROLE_STATUS_TEXT = 264,
    ALERT_SETTING_ROLE_STATUS_COLOR = 265,
    ALERT_SETTING_ROLE_GROUP_TITLE = 921,
    ALERT_SETTING_ROLE_GROUP_TYPE = 922,
    ALERT_SETTING_ROLE_EVENT_TEXT = 924,
    ALERT_SETTING_ROLE_ITEM_TYPE = 925,
    ALERT_SETTING_ROLE_LOADED_CHECKED = 926,
    ALERT_SETTING_ROLE_ENTRY_INDEX = 927,
    ALERT_SETTING_ROLE_EVENT_DISABLED = 3141,
};

// What the page keeps of one event entry of the server: its members read once when the reply
// arrives, each as JsonIn reads it (a member of another type is a missing value).
struct AlertSettingEntry
{
    int devType = VTRY_DEVICE_CAMERA;  // "devType"
    int devId = 0;                     // "id" for type 1024, else "camIdOnHost"
    int id = 0;                        // "id" (read for type 1024 and event 20 only)
    int eventId = 0;
    int index = 0;
    int alertTriggerType = 0;
    int detType = 0;
    int crvId = 0;
    int camStatus = 0;
    int statusFlags = 0;         // "status_flags"
    int recStorageStatus = 0;    // "camRecStorageStatus"
    bool deleted = false;
    bool enabled = false;
    bool checked = false;
    bool isDisabled = false;
    QString camName;
    QString vendor;
    QString diName;
    QString eventName;  // "event_name"
};

class LiveviewAlertSettingsWidget : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kCategEnabled = -1;
    static constexpr int kCategAll = 0;

    explicit LiveviewAlertSettingsWidget(QWidget *parent = nullptr);
    ~LiveviewAlertSettingsWidget() override;

    void SetLayoutData(const Json::Value &layout);
    void Load();
    void UpdateCategoryBtn();
    void RetranslateUi();

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    QString GetHelpIndex() override;

    // The "GetCamSetting" parameter of a layout: {"camList": [{"id", "itemType", "location"}]}.
    static Json::Value BuildLoadParam(const Json::Value &layout);
    // The "SaveCamSetting" parameter of the table's rows: {"camList": [...], "ivaList": [...]}.
    Json::Value GetSaveParam() const;
    static Json::Value BuildSaveParam(const QStandardItemModel *model);
    // The text of one event row of an entry.
    static QString EventText(const Json::Value &entry);
    void SelectCategory(int type);

    void CallbackLoad(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void CallbackSave(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

    // Inspection (tests, gallery, benchmarks).
    const std::vector<AlertSettingEntry> &GetEntries() const { return m_entries; }
    const Json::Value &GetLayoutData() const { return m_layoutData; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvGroupFilterModel *GetFilterModel() const { return m_filterModel; }
    BorvTable *GetTable() const { return m_table; }
    BorvCheckBoxHeaderView *GetHeader() const { return m_header; }
    LiveviewAlertSettingsDelegate *GetDelegate() const { return m_delegate; }
    LiveviewAlertSettingsCategory *GetCategoryBar() const { return m_category; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvButton *GetSaveButton() const { return m_saveBtn; }
    BorvButton *GetPreviewButton() const { return m_previewBtn; }
    BorvStatusWidget *GetStatusWidget() const { return m_status; }
    BorvFilterTextBar *GetFilterBox() const { return m_filterBox; }
    BorvHintPanel *GetEmptyHint() const { return m_emptyHint; }
    QStackedLayout *GetStack() const { return m_stack; }

signals:
    void SigToEditMode();
    void SigToPreviewMode();
    void SigMask(bool blMask);
    void SigUnmask();
    void SigAlertSettingsChanged(const Json::Value &jsonCamList);
    void SigAlertSettingsLoad(const Json::Value &jsonResp);

public slots:
    void SlotSave();
    void SlotCheckToShowEmptyStyle();
    void SlotTogglePreviewMode(bool blChecked);
    void SlotSetFilterKeyword(const QString &strKeyword);
    void SlotOpenApp();
    void SlotOpenAppByIndex(const QModelIndex &Index);
    void SlotUpdateBtnState();
    void SlotCategClicked(VTRY_DEVICE_TYPE DevType);

private:
    void InitUi();
    QWidget *InitLeftColumn();
    QWidget *InitTable();
    void RebuildTable();
    void InsertGroupRow(int row, const AlertSettingEntry &entry, const QString &groupKey);
    void InsertEventRow(int row, const AlertSettingEntry &entry, int entryIndex, const QString &groupKey,
                        const QString &text);
    // The index of the entry an event row of the model was made from; -1 for a group row.
    int EntryIndexOfRow(int row) const;
    void OpenCameraList(int serverId, int devId, const QString &vendor, bool byMedia);
    // The I/O Module window with the module of that name selected.
    void OpenIOModuleApp(const QString &name);

    Json::Value m_layoutData;
    std::vector<AlertSettingEntry> m_entries;
    QStandardItemModel *m_model = nullptr;
    BorvGroupFilterModel *m_filterModel = nullptr;
    BorvTable *m_table = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    LiveviewAlertSettingsDelegate *m_delegate = nullptr;
    LiveviewAlertSettingsCategory *m_category = nullptr;
    QWidget *m_categoryOverlay = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvButton *m_saveBtn = nullptr;
    BorvButton *m_previewBtn = nullptr;
    BorvStatusWidget *m_status = nullptr;
    BorvFilterTextBar *m_filterBox = nullptr;
    BorvHintPanel *m_emptyHint = nullptr;
    QStackedLayout *m_stack = nullptr;
    QSharedPointer<BorvKeywordFilter> m_keywordFilter;
    QSharedPointer<BorvCheckBoxPreviewFilter> m_previewFilter;
    QSharedPointer<BorvCategoryFilter> m_categoryFilter;
    QSharedPointer<BorvCheckedFilter> m_checkedFilter;
    QSharedPointer<BorvWebApiCallback> m_loadCallback;
    QSharedPointer<BorvWebApiCallback> m_saveCallback;
};
