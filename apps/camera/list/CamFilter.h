#pragma once
// The filter panel of the camera list: condition rows for the source (a server, all servers or a
// camera group), brand and model, connection status, a keyword, the live-view analytics type,
// device and camera type, layout membership and recording-storage status. It produces one JSON
// object, the committed parameters, which the camera list lays over its "List" request and
// matches pushed cameras against; every value key is gated by a boolean key named after it
// ("blStatusChecked" for "camStatus"), false when its row is not applied.
//
// Contract: parameters are committed at construction, on "OK" (only while the keyword validates),
// on Reset, when a condition chip is closed and by FilterStorage; GetFilterParams returns the last
// committed set, and hiding the panel reverts unconfirmed edits (BorvFilterWidget). Brands and
// models come from a camera list request (models of user-defined cameras are not offered),
// layouts from "EnumFilterData" (CamFilter::Lists, which may be made before the panel); both
// reload on the task queue's camera and layout signals. A server-list change while a server is
// the source, a group change while a group is, and a layout change while the layout row is
// applied clear the filter (SigFilterClear). UntouchedParams gives what a panel commits at
// construction without building one.
//
// The default source depends on the central-management state: all servers on a central host,
// the host elsewhere. That state may arrive after the panel was built (a client whose app opens
// right after sign-in); when it changes while the default source is both shown and committed,
// the panel moves to the new default, commits the source's keys alone and emits
// SigDefaultSourceChanged, on which the list reloads. GUI thread.

#include <QSharedPointer>

#include <json/json.h>

#include "widget/filter/BorvFilterWidget.h"

class BorvComboBox;
class BorvConditionBar;
class BorvFilterButton;
class BorvLineEdit;
class BorvMultiLayerComboBoxes;
class BorvSrcComboBox;
class BorvSrcInfo;
class BorvWebApiModel;
class BorvWebApiStore;
class QStandardItemModel;

class CamFilter : public BorvFilterWidget
{
    Q_OBJECT
public:
    // The brand and layout lists the panel offers, apart from its rows. The layouts' request goes
    // out when the lists are made, the brands' when first asked for (LoadVendorsOnce: by a panel
    // made on them, or by the camera list once its list is in, since the brands' reply holds
    // every camera too), and both again on the task queue's camera and layout signals; after
    // each brand load a user-defined vendor keeps only its first child. The camera list makes
    // them with its window, so that a panel first opened later finds them as a panel made with
    // the window would. GUI thread.
    class Lists
    {
    public:
        Lists();
        ~Lists();
        Lists(const Lists &) = delete;
        Lists &operator=(const Lists &) = delete;
        void ReloadVendors();
        void ReloadLayouts();
        // The brands' first load, unless asked already.
        void LoadVendorsOnce();

        QSharedPointer<BorvWebApiStore> vendorStore;
        QSharedPointer<BorvWebApiStore> layoutStore;
        BorvWebApiModel *vendorModel = nullptr;
        BorvWebApiModel *layoutModel = nullptr;
        // Whether a load has ended since the lists were made.
        bool vendorsLoaded = false;
        bool layoutsLoaded = false;
        bool vendorsAsked = false;
    };

    // lists: shared with whoever made them; the panel makes its own when null.
    explicit CamFilter(BorvFilterButton *button, QSharedPointer<Lists> lists = QSharedPointer<Lists>());
    ~CamFilter() override;

    // What a panel made now commits at construction (before any brand or layout arrived): the
    // default source (all servers on a central-management host, the host elsewhere), no row
    // applied, each list row at its first entry.
    static Json::Value UntouchedParams();

    Json::Value GetFilterParams() const;
    void SetConditionBtns(BorvConditionBar *bar);
    // Applies the storage condition with "Abnormal" and commits; other conditions stay.
    void FilterStorage();
    // The parameters the rows give now (what a commit stores).
    Json::Value GetUiFilterParams() const;
    BorvSrcInfo GetCurrentSrc() const;

    void RetranslateUi() override;
    void Reset() override;
    void RemapConditionValue(QString &name, QString &value) override;

    BorvSrcComboBox *GetSrcComboBox() const { return m_source; }
    BorvMultiLayerComboBoxes *GetModelBoxes() const { return m_model; }
    BorvComboBox *GetStatusBox() const { return m_status; }
    BorvLineEdit *GetKeywordEdit() const { return m_keyword; }
    BorvComboBox *GetAnalyticsBox() const { return m_analytics; }
    BorvMultiLayerComboBoxes *GetDeviceBoxes() const { return m_device; }
    BorvComboBox *GetLayoutBox() const { return m_layout; }
    BorvComboBox *GetStorageBox() const { return m_storage; }
    BorvWebApiModel *GetVendorModel() const { return m_vendorModel; }
    BorvWebApiModel *GetLayoutModel() const { return m_layoutModel; }
    QSharedPointer<BorvWebApiStore> GetVendorStore() const { return m_vendorStore; }
    QSharedPointer<BorvWebApiStore> GetLayoutStore() const { return m_layoutStore; }

    // The vendor store's model after a load: every vendor "User" keeps only its first child
    // ("Please select"). Public for checks.
    static void PruneUserDefinedModels(QStandardItemModel *model);

signals:
    void SigDefaultSourceChanged();

public slots:
    void SlotCmsStatusChanged();
    void SlotCrvChanged();
    void SlotGrpChanged();
    void SlotLayoutChanged();
    void SlotUpdateCommittedParams();
    void SlotUpdateModelStore();
    void SlotModelLoadDone();
    void SlotLayoutLoadDone();

private:
    void InitSource();
    void InitModel();
    void InitStatus();
    void InitKeyword();
    void InitAnalytics();
    void InitDeviceType();
    void InitLayout();
    void InitStorage();
    BorvComboBox *MakeList(int column, const QList<QPair<int, int>> &items);
    // The source combo box's first selectable row (the default source), or -1.
    int DefaultSourceIndex() const;

    BorvSrcComboBox *m_source = nullptr;
    BorvMultiLayerComboBoxes *m_model = nullptr;
    BorvComboBox *m_status = nullptr;
    BorvLineEdit *m_keyword = nullptr;
    BorvComboBox *m_analytics = nullptr;
    BorvMultiLayerComboBoxes *m_device = nullptr;
    QStandardItemModel *m_deviceModel = nullptr;
    BorvComboBox *m_layout = nullptr;
    BorvComboBox *m_storage = nullptr;
    QSharedPointer<Lists> m_lists;
    QSharedPointer<BorvWebApiStore> m_vendorStore;
    QSharedPointer<BorvWebApiStore> m_layoutStore;
    BorvWebApiModel *m_vendorModel = nullptr;
    BorvWebApiModel *m_layoutModel = nullptr;
};
