#pragma once
// The camera list app (app type 2): every camera of the signed-in server, or of all recording
// servers behind a central-management host, in the category frame (status, group, device, brand
// or server) with the filter above it. One item per camera in a QStandardItemModel, painted by
// CamListDelegate; the app is made by the window manager through its app factory.
//
// Contract: the first activation loads the category frame (or, when the taskbar counts cameras
// that do not record and no other app asked otherwise, applies the filter's storage condition,
// which loads through the filter). Each list request is the filter's committed parameters with
// the selected entry's condition and "sortInfo"; an entry that contradicts the filter lists
// nothing. A load fills one item per record (SetItemData), then sorts by the server's "sortInfo".
// Pushed "camUpdate" messages refill listed rows that still belong, reload silently when a
// camera entered or left the shown set, and reload the category on deletions. GUI thread only.
//
// Item roles: CamItemRoles.h (record members read with typed defaults).

#include <QHash>
#include <QSharedPointer>

#include <json/json.h>

#include "webapi/BorvWebApiStore.h"
#include "widget/BorvAppWindow.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvWsUpdateDelegate.h"

class BorvCategory;
class BorvCategoryPage;
class BorvConditionBar;
class BorvFilterButton;
class BorvHintPanel;
class BorvLoadingMask;
class BorvMultiSelectListView;
class CamFilter;
class CamListDelegate;
class CameraController;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class ScreenBaseIf;

class CamListWidget : public BorvAppWindow, public BorvCategoryDelegate, public BorvWsUpdateDelegate
{
    Q_OBJECT
public:
    CamListWidget(int crvId, ScreenBaseIf *screen);
    ~CamListWidget() override;

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    // BorvWsUpdateDelegate
    void UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data) override;

    virtual bool IsInEntry(const Json::Value &camera, const Json::Value &entry);
    virtual void SilentRefresh();
    // A silent list reload with the category counts behind it (the shown set may have changed).
    void RefreshListAndCounts();

    void SetSkipNonRecFilter(bool skip) { m_skipNonRecFilter = skip; }
    void SetAsDefaultUi();
    void UpdateCamList();
    void UpdateCategoryCount();
    void SetItemData(QStandardItem *item, const Json::Value &camera);

    // The pure parts, for the app and for checks.
    // Fills an item from one camera record; the creation-order key follows sortType/sortOrder.
    static void FillItem(QStandardItem *item, const Json::Value &camera, int sortType, int sortOrder);
    // The request of an entry: the filter's parameters with the entry's condition and "sortInfo";
    // conflict tells whether the entry contradicts the filter.
    static Json::Value BuildListParams(const Json::Value &filterParams, const Json::Value &entry, int sortType,
                                       int sortOrder, bool &conflict);
    // Whether a camera record belongs to the shown set of the entry under the filter (null: none).
    static bool IsCameraInEntry(const Json::Value &camera, const Json::Value &entry, const QString &category,
                                const Json::Value *filterParams);
    static int MapToSortType(const QString &text);
    static int MapToSortOrder(const QString &text);
    // An entry's key as text ("entry", a text or a number; def when missing).
    static QString EntryKey(const Json::Value &entry, const QString &def = QStringLiteral("-1"));

    CamFilter *GetFilter() const { return m_filter; }
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    CamListDelegate *GetDelegate() const { return m_delegate; }
    BorvConditionBar *GetConditionBar() const { return m_conditionBar; }
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    BorvHintPanel *GetEmptyHint() const { return m_emptyHint; }
    bool IsShowingEmptyHint() const;
    int GetSortType() const { return m_sortType; }
    int GetSortOrder() const { return m_sortOrder; }
    QString GetCategoryKey() const { return m_categKey; }
    void SetViewModeParam(const QString &key);

public slots:
    void Activate() override;
    void Deactivate() override;
    void RetranslateUi() override;
    void Abort() override;
    // Applies the filter's storage condition (the taskbar's non-recording button).
    Q_INVOKABLE void FilterByStorage();
    void SlotCategoryLoad();
    void SlotBeforeCategoryLoad();
    void SlotBeforeLoad(const BorvWebApiStore *store);
    void SlotLoadCallback(const RecordPtrList &records, bool success);
    void SlotLoad(const BorvWebApiStore *store, const RecordPtrList &records);
    void SlotToggleExpList(QModelIndex index);
    void SlotSelected();
    void SlotRefresh();
    void SlotResultClose();
    void SlotFilterChange();

private:
    void InitButtonBarComponent();
    void InitCategoryComponent();
    void InitWebApiStore();
    void InitCategory();
    void InitCategoryPage();
    void InitEmptyWidget();
    void AppendRecordToModel(int index, const RecordPtrList &records);
    int AppendRecordForCamGroupCateg(const RecordPtrList &records);
    void UpdateConditionBar();
    void UpdateEmptyWidget();
    void ResetFilter();
    int CurrentCamId() const;

    bool m_activated = false;
    QWidget *m_container = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvHintPanel *m_emptyHint = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    CamListDelegate *m_delegate = nullptr;
    CameraController *m_controller = nullptr;
    int m_preSelectedCamId = 0;
    bool m_silent = false;
    QHash<int, QStandardItem *> m_camIndex;
    bool m_filterChanged = false;
    BorvFilterButton *m_filterButton = nullptr;
    CamFilter *m_filter = nullptr;
    BorvConditionBar *m_conditionBar = nullptr;
    QString m_categKey = QStringLiteral("cam_status");
    int m_sortType = -1;
    int m_sortOrder = -1;
    BorvLoadingMask *m_loadingMask = nullptr;
    int m_maskFlags = 0;
    bool m_skipNonRecFilter = false;
};
