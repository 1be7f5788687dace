#pragma once
// The log centre's "Rules" tab: for one server at a time (the host, or on a central-management
// host a recording server picked in the server tree on the left) every log type the server can
// record, grouped by log category, with an "Enable" box per type; "Save" sends the changed boxes
// to that server ("BORV.Vantory.Log" "SetSetting" v3). On a central-management host "Edit Batch"
// opens the batch-edit wizard (modal) with the shown server's records; the tab reloads when the
// wizard has applied its settings.
//
// Contract: the record map holds the server's records ("GetSetting" v3) under their record keys
// ("<position>_<category>_<type>", text order = reply order), the pending map the box states the
// user set and not saved yet. The tab is dirty while a pending state differs from its record.
// Changes are committed only when the server took them: after a refused save they stay pending.
// A refresh keeps the rows and applies the new states in place; a record the reply lacks keeps
// its stored record and its shown state (so it can still be saved). Leaving the server or the
// category with unsaved changes asks first. The tab builds itself when first shown. GUI thread.

#include <QHash>
#include <QMap>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include <string>

#include "core/JsonValuePtr.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButton;
class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvCheckBoxHeaderView;
class BorvComboBox;
class BorvGroupFilterModel;
class BorvTable;
class BorvWebApiStore;
class Destructible;
class LogAdvancedDelegate;
class QStandardItem;
class QStandardItemModel;

class LogAdvancedWidget : public QWidget, public BorvRevertable, public BorvCategoryDelegate, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit LogAdvancedWidget(QWidget *parent);
    ~LogAdvancedWidget() override;

    // The log category of a server log group (0 for a group no category lists) and a
    // category's title ("UNKNOW" outside 1 to 22).
    static int GetLogCategByGrp(int logGroup);
    static QString GetLogCategTitle(int categ);
    // The display text of a record: its "logTypeKey"'s text, "undefined" when there is none.
    static QString GetLogTypeText(const Json::Value &record);
    // Whether the rule tables list a record: it has a type the server takes, its group belongs
    // to a category and its key has a text. Any other record stays in the record map but gets no
    // row: a row the user could not read ("UNKNOW", "undefined") or whose change no save sends.
    static bool IsListed(const Json::Value &record);
    // The record key of element position of a reply of total records.
    static QString RecordKey(const Json::Value &record, int position, int total);
    // The records of a GetSetting reply by record key (at most kMaxRecords; members of another
    // type read as their defaults).
    static QMap<QString, Json::Value> ReadRecords(const Json::Value &reply);
    static bool CategoryCompare(std::string a, std::string b);
    static constexpr int kMaxRecords = 10000;

    void RetranslateUi();
    QString GetHelpIndex() override;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    bool IsFromLocalData() override { return true; }
    void LoadLocalDataCategory(const Json::Value &params) override;
    void LoadLocalDataRecord(const Json::Value &params) override;
    CompareFn GetCompareFunc() override { return &LogAdvancedWidget::CategoryCompare; }

    // The SetSetting parameters of the pending changes: {"data": "<compact array text>"}.
    Json::Value GetSaveParams() const;

    // What a successful GetSetting reply does: keep false rebuilds the list from its records,
    // true applies them to the shown rows.
    void ApplyReply(const Json::Value &reply, bool keep);
    // Replies (public for the tests that feed them).
    void GetAdvListCallback(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void SetAdvListCallback(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);

    // Inspection (tests, gallery).
    bool IsInitialised() const { return m_initialised; }
    int GetCurrentServerId() const { return m_serverId; }
    const QMap<QString, Json::Value> &GetRecordMap() const { return m_records; }
    const QMap<QString, bool> &GetPendingMap() const { return m_pending; }
    QStandardItemModel *GetSourceModel() const { return m_model; }
    BorvGroupFilterModel *GetFilterModel() const { return m_filterModel; }
    BorvTable *GetTable() const { return m_table; }
    BorvCheckBoxHeaderView *GetHeader() const { return m_header; }
    LogAdvancedDelegate *GetDelegate() const { return m_delegate; }
    BorvComboBox *GetCategFilter() const { return m_filter; }
    BorvButton *GetSaveButton() const { return m_saveBtn; }
    BorvButton *GetEditBatchButton() const { return m_batchBtn; }
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    QStandardItem *GetGroupRow(int categ) const { return m_groupRows.value(categ, nullptr); }
    // The column-1 item of the row of a record key (null when there is none).
    QStandardItem *CheckItemOf(const QString &key) const;

    // Builds the list from the record map (on a server change) or applies records in place.
    void CreateAdvList();
    void UpdateAdvList(const QMap<QString, Json::Value> &records);

signals:
    void SigMaskAll();
    void SigUnmaskAll();
    void SigLocalDataCategoryReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    // Emitted when the server has taken a save.
    void SigSaved();

public slots:
    void SlotChkBoxToggled(QModelIndex Index);
    void SlotFilterIndexChanged();
    void SlotPageBtnClicked(PAGEBAR_BUTTON Button);
    void SlotRevertCmbFilter();
    void SlotSetFilterGroup();
    void SlotSaveSetting();
    void SlotEditBatch();
    void SlotRefresh();
    void SlotCheckAll();
    void SlotConfirmUpdateCateg();
    void SlotDenyUpdateCateg();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void InitSignal();
    void InitButtonBar();
    void InitTable();
    void InitWebApiStore();
    void InitCategory();
    void GetAdvListWebAPI(bool keep);
    void SetAdvListWebAPI();
    void ResetGroupsExpandStatus();
    void UpdateCurCategPage();
    int SelectedServerId() const;
    void AbortPending();

    int m_serverId = -1;
    BorvButtonBar *m_bar = nullptr;
    BorvButton *m_saveBtn = nullptr;
    BorvButton *m_batchBtn = nullptr;
    BorvComboBox *m_filter = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvGroupFilterModel *m_filterModel = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    LogAdvancedDelegate *m_delegate = nullptr;
    QMap<QString, Json::Value> m_records;
    QMap<int, QStandardItem *> m_groupRows;
    QMap<QString, bool> m_pending;
    // Record key to the check-box item of its row.
    QHash<QString, QStandardItem *> m_boxes;
    // The pending states a save in flight sends; committed when the server takes them.
    QMap<QString, bool> m_saving;
    bool m_initialised = false;
    int m_getReqId = -1;
    int m_setReqId = -1;
};
