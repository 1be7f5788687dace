/*
 * Builds the camera list's filter panel and turns its rows into one JSON object of values and gate
 * keys. The brand and layout lists live in a separate shared object, which loads them through web
 * API stores into models; the panel puts those models behind its boxes and refreshes the boxes
 * after each load. Edits reach the committed parameters only through a commit, which reads all
 * rows at once, while a change of the central-management state can replace the source's keys
 * alone. The fixed rows come from static tables that also give the values of a panel not yet
 * built, so both must stay in step.
 */
#include "apps/camera/list/CamFilter.h"

#include <QStandardItemModel>

#include "apps/camera/list/VendorSortModel.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/CMSInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiModel.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiLayerComboBoxes.h"
#include "widget/selector/BorvSrcComboBox.h"

namespace CamFilterFile {

const int kSourceWidth = 271;
const int kSourceRows = 10;
const int kSortKeyRole = Qt::UserRole + 1;  // 257

// "[ONVIF]", "[User Define]" for "User", any other vendor as it is.
class JsonVendorStr : public BorvWebApiModel::JsonValueGetter
{
public:
    QVariant operator()(const Json::Value &value) override
    {
        // A value that is not a JSON string counts as empty text, so a camera without a proper
        // vendor raises no conversion error.
        const QString vendor = value.isString() ? QString::fromStdString(value.asString()) : QString();
        if (vendor == QLatin1String("ONVIF"))
            return QStringLiteral("[ONVIF]");
        if (vendor == QLatin1String("User"))
            return QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::camera_camera_model_u_define));
        return vendor;
    }
};

// The two generic ONVIF models by their function text, any other model as it is.
class JsonModelStr : public BorvWebApiModel::JsonValueGetter
{
public:
    QVariant operator()(const Json::Value &value) override
    {
        const QString model = value.isString() ? QString::fromStdString(value.asString()) : QString();
        if (model == QLatin1String("Generic_ONVIF") || model == QLatin1String("Generic_ONVIF_StreamingOnly"))
            return CamCapUtils::MapOnvifModelName(model);
        return model;
    }
};

Json::Value EmptyObject()
{
    // An object without members, not a null value: the loads below add nothing to their store's
    // base parameters.
    return Json::Value(Json::objectValue);
}

// The current item's condition value of a list, and whether it has one.
bool ListValue(BorvComboBox *box, int &value)
{
    const QVariant data = box->GetCurrentData();
    // The value 0 cannot stand for "no choice", since it is also a real entry in the analytics and
    // storage tables. Callers must therefore use the returned flag for the gate key.
    value = data.isValid() ? data.toInt() : 0;
    return data.isValid();
}

// The entries of the plain list rows: a text's string id and the row's condition value.
const QList<QPair<int, int>> &StatusItems()
{
    // The order of the entries matters here and in the tables below: UntouchedParams takes the
    // first entry's value, here 1, as what a fresh row gives. Putting another entry first changes
    // that default as well.
    static const QList<QPair<int, int>> items{{StrTable::camera_conn_status_normal, 1},
                                              {StrTable::camera_conn_status_failed, 3},
                                              {StrTable::camera_conn_status_disabled, 7},
                                              {StrTable::camera_camera_deleted, 2},
                                              {StrTable::camera_conn_status_others, 12}};
    return items;
}

const QList<QPair<int, int>> &AnalyticsItems()
{
    static const QList<QPair<int, int>> items{{StrTable::vtry_common_common_none, 0},
                                              {StrTable::smartsearch_search_type_motion, 1},
                                              {StrTable::smartsearch_search_type_missing_object, 2},
                                              {StrTable::smartsearch_search_type_foreign_object, 3},
                                              {StrTable::smartsearch_search_type_occlusion, 4},
                                              {StrTable::smartsearch_search_type_focus_lost, 5},
                                              {StrTable::smartsearch_search_type_loitering_detection, 6}};
    return items;
}

const QList<QPair<int, int>> &StorageItems()
{
    static const QList<QPair<int, int>> items{{StrTable::vtry_common_status_normal, 0},
                                              {StrTable::vtry_common_status_abnormal, 1}};
    return items;
}

// The device row's first layer: the device kind and its value.
const QList<QPair<StrTable::StringID, int>> &DeviceKinds()
{
    // Used both to build the device tree and to give the untouched device type, so the two cannot
    // drift apart.
    static const QList<QPair<StrTable::StringID, int>> items{{StrTable::camera_ip_camera, 1},
                                                             {StrTable::camera_video_server, 2}};
    return items;
}

// The source's keys: a server (the host as 0) is asked for by its id; without one, all servers
// on a central-management host and the host elsewhere, unticked on a central host.
void SourceParams(const BorvSrcInfo &src, Json::Value &params)
{
    // Example: a group with subId 7 on a central host gives blServerChecked false, ownerCrvId -1,
    // blGroupChecked true and groupId 7; on another host the same group gives true and 0 for the
    // first two.
    const bool cms = CmsUtil::IsCmsHost();
    if (src.kind == BorvSrcInfo::KIND_HOST || src.kind == BorvSrcInfo::KIND_SERVER) {
        params["blServerChecked"] = true;
        params["ownerCrvId"] = src.kind == BorvSrcInfo::KIND_HOST ? 0 : src.id;
    } else {
        params["blServerChecked"] = !cms;
        params["ownerCrvId"] = cms ? -1 : 0;
    }
    // The group keys are left out for other sources, not set to false. SlotCmsStatusChanged relies
    // on this when it tests for a group with isMember.
    if (src.kind == BorvSrcInfo::KIND_GROUP) {
        params["blGroupChecked"] = true;
        params["groupId"] = src.subId;
    }
}

}  // namespace CamFilterFile

CamFilter::Lists::Lists()
{
    vendorStore.reset(new BorvWebApiStore);
    vendorStore->SetApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 8);
    Json::Value base(Json::objectValue);
    base["start"] = 0;
    base["blFromCamList"] = true;
    base["blIncludeDeletedCam"] = true;
    base["privCamType"] = 3;
    base["basic"] = true;
    base["streamInfo"] = true;
    base["blPrivilege"] = false;
    base["camStm"] = 1;
    base["blSort"] = true;
    vendorStore->SetBaseParams(base);
    vendorStore->SetStructure(QStringLiteral("cameras"), QStringLiteral("total"), QStringLiteral("id"));
    // These are the two fields the model below groups and maps by; a further mapping needs its
    // field added here too.
    vendorStore->SetFields(std::set<std::string>{"vendor", "model"});
    vendorStore->Setup();

    vendorModel = new BorvWebApiModel;
    // Two levels: brands at the top (level 0) and each brand's models beneath it (level 1),
    // matching the two boxes of the panel's brand row.
    vendorModel->SetMaxDepth(2);
    vendorModel->AddGroupBy("vendor", BorvWebApiModel::JSON_STR_GETTER);
    vendorModel->AddGroupBy("model", BorvWebApiModel::JSON_STR_GETTER);
    const QSharedPointer<BorvWebApiModel::JsonValueGetter> vendorText(new CamFilterFile::JsonVendorStr);
    const QSharedPointer<BorvWebApiModel::JsonValueGetter> modelText(new CamFilterFile::JsonModelStr);
    for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), CamFilterFile::kSortKeyRole})
        vendorModel->AddMapping(0, "vendor", Json::Value(""), role, vendorText);
    // Qt::UserRole keeps the raw vendor while the display roles may hold a changed text such as
    // [ONVIF]. PruneUserDefinedModels compares this raw value, so mapping the display text here
    // would stop it from finding "User".
    vendorModel->AddMapping(0, "vendor", Json::Value(""), Qt::UserRole, BorvWebApiModel::JSON_STR_GETTER);
    vendorModel->AddMapping(0, "vendor", Json::Value(""), COMBO_ROLE_SECONDARY_TEXT, BorvWebApiModel::JSON_STR_GETTER);
    for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), CamFilterFile::kSortKeyRole})
        vendorModel->AddMapping(1, "model", Json::Value(""), role, modelText);
    vendorModel->AddMapping(1, "model", Json::Value(""), Qt::UserRole, BorvWebApiModel::JSON_STR_GETTER);
    // The placeholder that heads each brand's models. It has a sort key but no Qt::UserRole value,
    // unlike the model rows.
    QSharedPointer<QStandardItem> select(new QStandardItem(StrTable::LoadStr(StrTable::vtry_common_common_select)));
    select->setToolTip(select->text());
    select->setData(QString(), CamFilterFile::kSortKeyRole);
    vendorModel->AddBaseItem(1, select);
    vendorModel->SetApiStore(vendorStore);
    // Connected before any panel's own handler: the panel shows the pruned rows.
    QObject::connect(vendorModel, &BorvWebApiModel::SigLoadDone, vendorModel, [this] {
        PruneUserDefinedModels(vendorModel);
        vendorsLoaded = true;
    });

    layoutStore.reset(new BorvWebApiStore);
    layoutStore->SetApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("EnumFilterData"), 8);
    layoutStore->SetStructure(QStringLiteral("layout"), QString(), QStringLiteral("id"));
    layoutStore->SetFields(std::set<std::string>{"name", "id"});
    // The structure above names no total property, so there is nothing to check the number of rows
    // against.
    layoutStore->SetCheckTotalProperty(false);
    layoutStore->Setup();
    layoutModel = new BorvWebApiModel;
    layoutModel->SetApiStore(layoutStore);
    QObject::connect(layoutModel, &BorvWebApiModel::SigLoadDone, layoutModel, [this] { layoutsLoaded = true; });

    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        // The models are the context objects of these connections. Deleting them in the destructor
        // ends the connections, so the lambdas do not run with a dangling this.
        QObject::connect(queue, &TaskQueueMgr::SigUpdateCamera, vendorModel, [this] { ReloadVendors(); });
        QObject::connect(queue, &TaskQueueMgr::SigLayoutUpdate, layoutModel, [this] { ReloadLayouts(); });
    }
    ReloadLayouts();
}

CamFilter::Lists::~Lists()
{
    // The models are deleted in the body, while the two store members still hold their references;
    // members are destroyed only after it. Whoever copies the raw model pointers must keep the
    // Lists object alive, as CamFilter does with m_lists.
    delete vendorModel;
    delete layoutModel;
}

void CamFilter::Lists::ReloadVendors()
{
    // Set before the load starts, not when it ends, so a second LoadVendorsOnce during a pending
    // request sends nothing.
    vendorsAsked = true;
    vendorStore->Load(CamFilterFile::EmptyObject(), nullptr);
}

void CamFilter::Lists::LoadVendorsOnce()
{
    // A reload caused by a camera signal sets the flag too, in which case no further request goes
    // out here.
    if (!vendorsAsked)
        ReloadVendors();
}

void CamFilter::Lists::ReloadLayouts()
{
    layoutStore->Load(CamFilterFile::EmptyObject(), nullptr);
}


CamFilter::CamFilter(BorvFilterButton *button, QSharedPointer<Lists> lists)
    : BorvFilterWidget(button, false), m_lists(lists ? lists : QSharedPointer<Lists>::create())
{
    // The store and model pointers must be copied before the Init calls, because InitModel and
    // InitLayout hand the models to their boxes and connect to them.
    m_vendorStore = m_lists->vendorStore;
    m_vendorModel = m_lists->vendorModel;
    m_layoutStore = m_lists->layoutStore;
    m_layoutModel = m_lists->layoutModel;
    m_lists->LoadVendorsOnce();
    InitSource();
    InitModel();
    InitStatus();
    InitKeyword();
    InitAnalytics();
    InitDeviceType();
    InitLayout();
    InitStorage();
    RetranslateUi();
    Hide();
    // Reads every row, so it has to come after all the Init calls. The connection made next
    // repeats the same commit whenever the base class asks for one.
    SlotUpdateCommittedParams();
    connect(this, &BorvFilterWidget::SigUpdateCommittedParams, this, &CamFilter::SlotUpdateCommittedParams);
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, &CamFilter::SlotCrvChanged);
        connect(queue, &TaskQueueMgr::SigUpdateCamGrp, this, &CamFilter::SlotGrpChanged);
        // The lists reload themselves on these signals (their connections come first).
        connect(queue, &TaskQueueMgr::SigLayoutUpdate, this, [this] {
            // Calling SlotLayoutChanged here would request the layouts once more, although the
            // lists have already done so.
            if (m_layout->isEnabled())
                emit SigFilterClear();
        });
    }
    connect(CMSInfo::GetInstance(), &CMSInfo::SigCmsStatusChanged, this, &CamFilter::SlotCmsStatusChanged);
}

CamFilter::~CamFilter() = default;

void CamFilter::InitSource()
{
    m_source = new BorvSrcComboBox(GetColumnWidget(0), APP_CAMERA);
    m_source->AddItemSet(SRC_ITEMSET_SERVER);
    m_source->AddItemSet(SRC_ITEMSET_CAMERA_GROUP);
    m_source->SetAddAllServersItem(true);
    m_source->SetDisplayUnit(CamFilterFile::kSourceRows);
    m_source->SetUsedTree(true, false);
    m_source->setFixedWidth(CamFilterFile::kSourceWidth);
    m_source->setSizePolicy(QSizePolicy::Expanding, m_source->sizePolicy().verticalPolicy());
    m_source->SlotUpdateSourceList();
    // The one row added with false as last argument. Its keys come from SourceParams, which,
    // unlike the code for the other rows, does not look at whether the widget is enabled.
    AddFilterWidget(0, StrTable::vtry_centralized_source, m_source, false);
}

void CamFilter::InitModel()
{
    m_model = new BorvMultiLayerComboBoxes(2, GetColumnWidget(0));
    m_model->SetModel(VendorSortModel::CreateSortModel(this, m_vendorModel, CamFilterFile::kSortKeyRole));
    // Shared by the signal and by the direct call at the end. The boxes are reset first because
    // SlotModelLoadDone then judges them by their entry counts.
    const auto vendorsLoaded = [this] {
        m_model->Reset();
        SlotModelLoadDone();
    };
    connect(m_vendorModel, &BorvWebApiModel::SigLoadDone, this, vendorsLoaded);
    // One entry means just the placeholder, which offers no choice. A "User" brand has one child
    // after pruning, so its model box is disabled and blModelChecked stays false.
    connect(m_model->GetComboBox(0), &QComboBox::currentTextChanged, this,
            [this] { m_model->GetComboBox(1)->setEnabled(m_model->GetComboBox(1)->count() > 1); });
    // Added before the possible direct call below, which sets the state of this row's check box.
    AddFilterWidget(0, StrTable::camera_camera_attr_model_name, m_model, true);
    // Lists made before the panel may have their brands already.
    if (m_lists->vendorsLoaded)
        vendorsLoaded();
}

BorvComboBox *CamFilter::MakeList(int column, const QList<QPair<int, int>> &items)
{
    auto *box = new BorvComboBox(GetColumnWidget(column));
    for (const auto &item : items) {
        box->addItem(StrTable::LoadStr(StrTable::StringID(item.first)), item.second);
        // The string id stays with the entry beside its condition value, since the loaded text
        // alone could not be translated again after a language change.
        box->setItemData(box->count() - 1, item.first, COMBO_ROLE_STR_ID);
    }
    box->Reset();
    return box;
}

void CamFilter::InitStatus()
{
    m_status = MakeList(0, CamFilterFile::StatusItems());
    AddFilterWidget(0, StrTable::camera_conn_status, m_status, true);
}

void CamFilter::InitKeyword()
{
    m_keyword = new BorvLineEdit(GetColumnWidget(0), VTYPE_NONE, false, 0);
    m_keyword->SetKbdType(KBD_TYPE_ALL);
    m_keyword->SetValidateOnRevert(false);
    AddFilterWidget(0, StrTable::vtry_common_keyword, m_keyword, true);
    SetKeywordField(m_keyword);
}

void CamFilter::InitAnalytics()
{
    m_analytics = MakeList(1, CamFilterFile::AnalyticsItems());
    AddFilterWidget(1, StrTable::camera_analytics_type, m_analytics, true);
}

void CamFilter::InitDeviceType()
{
    m_deviceModel = new QStandardItemModel(this);
    auto makeItem = [](StrTable::StringID id, const QVariant &value) {
        auto *item = new QStandardItem(StrTable::LoadStr(id));
        item->setData(int(id), COMBO_ROLE_STR_ID);
        item->setToolTip(item->text());
        // An invalid value leaves Qt::UserRole unset, which is what tells the "select" child from
        // the real camera types.
        if (value.isValid())
            item->setData(value, Qt::UserRole);
        return item;
    };
    const QList<QPair<StrTable::StringID, int>> cameraTypes{
        {StrTable::camera_fix_camera, 1},          {StrTable::camera_ptz_camera, 4},
        {StrTable::camera_panoramic_camera, 8},    {StrTable::camera_multi_lens_camera, 64},
        {StrTable::camera_intercom_camera, 128},   {StrTable::appcenter_title_pocketlens, 4096}};
    for (const auto &top : CamFilterFile::DeviceKinds()) {
        // New items are made for each device kind, because a QStandardItem can have only one
        // parent. appendRow passes ownership on: the children belong to the parent item and the
        // parent to the model.
        QStandardItem *parent = makeItem(top.first, top.second);
        parent->appendRow(makeItem(StrTable::vtry_common_common_select, QVariant()));
        for (const auto &child : cameraTypes)
            parent->appendRow(makeItem(child.first, child.second));
        m_deviceModel->appendRow(parent);
    }
    m_device = new BorvMultiLayerComboBoxes(2, GetColumnWidget(1));
    m_device->SetModel(m_deviceModel);
    AddFilterWidget(1, StrTable::camera_device_type, m_device, true);
}

void CamFilter::InitLayout()
{
    m_layout = new BorvComboBox(GetColumnWidget(1));
    m_layout->setModel(VendorSortModel::CreateSortModel(this, m_layoutModel, Qt::DisplayRole));
    // Works like the brand row's handler: reset the box, then decide from its count whether the
    // row can be ticked.
    const auto layoutsLoaded = [this] {
        m_layout->Reset();
        SlotLayoutLoadDone();
    };
    connect(m_layoutModel, &BorvWebApiModel::SigLoadDone, this, layoutsLoaded);
    AddFilterWidget(1, StrTable::liveview_liveview_layout, m_layout, true);
    if (m_lists->layoutsLoaded)
        layoutsLoaded();
}

void CamFilter::InitStorage()
{
    m_storage = MakeList(1, CamFilterFile::StorageItems());
    AddFilterWidget(1, StrTable::camera_recording_volume, m_storage, true);
}

void CamFilter::PruneUserDefinedModels(QStandardItemModel *model)
{
    // Example: a "User" vendor with the placeholder and two models has three children, so two are
    // removed from row 1 on and row 0 remains. A vendor with one child or none is left alone, so
    // running this again changes nothing.
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *vendor = model->item(row);
        if (vendor && vendor->data(Qt::UserRole).toString() == QLatin1String("User") && vendor->rowCount() > 1)
            vendor->removeRows(1, vendor->rowCount() - 1);
    }
}

void CamFilter::SlotModelLoadDone()
{
    // Without any brand the row cannot be ticked, as there would be no value to filter by.
    SetCompCheckBoxEnabled(m_model, m_model->GetComboBox(0)->count() > 0);
    // Repeated from the currentTextChanged handler because Qt emits that signal only when the text
    // changes. A reload that leaves the same brand selected may still bring a different number of
    // models.
    m_model->GetComboBox(1)->setEnabled(m_model->GetComboBox(1)->count() > 1);
}

void CamFilter::SlotLayoutLoadDone()
{
    // With no layouts there is nothing to choose, so the row's check box is disabled until a load
    // brings some.
    SetCompCheckBoxEnabled(m_layout, m_layout->count() > 0);
}

void CamFilter::SlotUpdateModelStore()
{
    m_lists->ReloadVendors();
}

void CamFilter::SlotLayoutChanged()
{
    m_lists->ReloadLayouts();
    if (m_layout->isEnabled())
        emit SigFilterClear();
}

BorvSrcInfo CamFilter::GetCurrentSrc() const
{
    const QVariant key = m_source->GetCurrentKey();
    // The type is checked first, so a row or selection without a source yields a default
    // BorvSrcInfo and callers need no test of their own.
    return key.userType() == qMetaTypeId<BorvSrcInfo>() ? key.value<BorvSrcInfo>() : BorvSrcInfo();
}

int CamFilter::DefaultSourceIndex() const
{
    // Rows whose key is not a BorvSrcInfo are passed over, so the default need not be index 0.
    for (int i = 0; i < m_source->GetCount(); ++i) {
        if (m_source->GetItemKeyByIdx(i).userType() == qMetaTypeId<BorvSrcInfo>())
            return i;
    }
    return -1;
}

void CamFilter::SlotCmsStatusChanged()
{
    // Both sets are taken before the source list is refreshed, since the refresh may change what
    // the box shows. They are const because the non-const operator[] of Json::Value would insert a
    // null member for a missing key.
    const Json::Value committed = GetCommittedParams();
    const Json::Value shown = GetUiFilterParams();
    // Only a default that is both shown and committed follows; a chosen source stays.
    const bool onDefault = m_source->GetCurrentIndex() == DefaultSourceIndex() && !committed.isMember("blGroupChecked") &&
                           committed["blServerChecked"] == shown["blServerChecked"] &&
                           committed["ownerCrvId"] == shown["ownerCrvId"];
    m_source->SlotUpdateSourceList();
    if (!onDefault)
        return;
    m_source->SetCurrentIndex(DefaultSourceIndex());
    const Json::Value now = GetUiFilterParams();
    // Equal keys mean the same request as before, so nothing is committed and no signal makes the
    // list reload.
    if (now["blServerChecked"] == committed["blServerChecked"] && now["ownerCrvId"] == committed["ownerCrvId"])
        return;
    // The other rows keep what was committed: unconfirmed edits in the panel are not applied.
    Json::Value params = committed;
    // Example: on a host that becomes a central one, the committed pair true and 0 turns into
    // false and -1, while a committed keyword or status stays as it was.
    params["blServerChecked"] = now["blServerChecked"];
    params["ownerCrvId"] = now["ownerCrvId"];
    // Committed before the signal, so that a receiver calling GetFilterParams already gets the new
    // source.
    SetCommittedParams(params);
    emit SigDefaultSourceChanged();
}

void CamFilter::SlotCrvChanged()
{
    // With all servers or a group as the source the filter stays, because it does not name a
    // single server that the change could affect.
    const int kind = GetCurrentSrc().kind;
    if (kind == BorvSrcInfo::KIND_HOST || kind == BorvSrcInfo::KIND_SERVER)
        emit SigFilterClear();
}

void CamFilter::SlotGrpChanged()
{
    if (GetCurrentSrc().kind == BorvSrcInfo::KIND_GROUP)
        emit SigFilterClear();
}

Json::Value CamFilter::GetUiFilterParams() const
{
    // Each row writes its value whether or not it is applied, and only the gate key says if it
    // counts. Readers must test the gate first: an unticked status row still gives a camStatus.
    Json::Value params(Json::objectValue);
    CamFilterFile::SourceParams(GetCurrentSrc(), params);
    params["blKeywordChecked"] = m_keyword->isEnabled();
    params["keyword"] = m_keyword->text().toStdString();

    const QVariant vendor = m_model->GetComboBoxData(0);
    // Three things must hold: the row is applied, the brand box is enabled and the current entry
    // has a value. The model below is gated by itself, so a brand can be applied without a model.
    params["blVendorChecked"] = m_model->isEnabled() && m_model->GetComboBox(0)->isEnabled() && vendor.isValid();
    params["vendor"] = vendor.isValid() ? vendor.toString().toStdString() : std::string();
    const QVariant model = m_model->GetComboBoxData(1);
    params["blModelChecked"] = m_model->isEnabled() && m_model->GetComboBox(1)->isEnabled() && model.isValid();
    params["model"] = model.isValid() ? model.toString().toStdString() : std::string();

    // One variable serves all four list rows. ListValue sets it to 0 when there is no data, so a
    // row never carries over the value of the row before it.
    int value = 0;
    bool has = CamFilterFile::ListValue(m_status, value);
    params["blStatusChecked"] = m_status->isEnabled() && has;
    params["camStatus"] = value;
    has = CamFilterFile::ListValue(m_analytics, value);
    params["blAnalyticsTypeChecked"] = m_analytics->isEnabled() && has;
    params["analyticsType"] = value;

    const QVariant device = m_device->GetComboBoxData(0);
    params["blDeviceTypeChecked"] = m_device->isEnabled() && device.isValid();
    params["deviceType"] = device.isValid() ? device.toInt() : 0;
    const QVariant cameraType = m_device->GetComboBoxData(1);
    // Tested apart from the device kind: with a kind of value 1 and no camera type chosen,
    // blDeviceTypeChecked can be true while this is false and cameraType is 0.
    params["blCameraTypeChecked"] = m_device->isEnabled() && cameraType.isValid();
    params["cameraType"] = cameraType.isValid() ? cameraType.toInt() : 0;

    has = CamFilterFile::ListValue(m_layout, value);
    params["blLayoutChecked"] = m_layout->isEnabled() && has;
    params["layout"] = value;
    has = CamFilterFile::ListValue(m_storage, value);
    params["blRecStorageStatusChecked"] = m_storage->isEnabled() && has;
    params["rec_storage_status"] = value;
    return params;
}

// Writes the same keys as GetUiFilterParams without any widget. A key added to one must be added
// to the other, or the parameters before and after the panel is built would differ.
Json::Value CamFilter::UntouchedParams()
{
    using namespace CamFilterFile;
    // The source box's first source; the list rows' first entries; no brand, model or layout
    // (their lists are empty when a panel is made with its window).
    BorvSrcInfo src;
    // Without a source list src keeps its default state, and SourceParams still fills in the
    // server keys.
    if (const BorvSrcList *sources = GlobalStore::GetSrcList())
        src = CMSInfo::GetInstance()->IsCmsHost() ? sources->GetAllServerSrc() : sources->GetLocalSrc();
    Json::Value params(Json::objectValue);
    SourceParams(src, params);
    params["blKeywordChecked"] = false;
    params["keyword"] = "";
    params["blVendorChecked"] = false;
    params["vendor"] = "";
    params["blModelChecked"] = false;
    params["model"] = "";
    params["blStatusChecked"] = false;
    params["camStatus"] = StatusItems().first().second;
    params["blAnalyticsTypeChecked"] = false;
    params["analyticsType"] = AnalyticsItems().first().second;
    params["blDeviceTypeChecked"] = false;
    params["deviceType"] = DeviceKinds().first().second;
    params["blCameraTypeChecked"] = false;
    // The first camera type entry is the placeholder without a value, which GetUiFilterParams
    // turns into 0; there is no first table value to take here as for the device kind.
    params["cameraType"] = 0;
    params["blLayoutChecked"] = false;
    // The value ListValue gives for a box without a current entry, as the layout box is before its
    // first load.
    params["layout"] = 0;
    params["blRecStorageStatusChecked"] = false;
    params["rec_storage_status"] = StorageItems().first().second;
    return params;
}

Json::Value CamFilter::GetFilterParams() const
{
    return GetCommittedParams();
}

void CamFilter::SlotUpdateCommittedParams()
{
    SetCommittedParams(GetUiFilterParams());
}

void CamFilter::SetConditionBtns(BorvConditionBar *bar)
{
    // A null bar is ignored, and the buttons set earlier stay in place.
    if (bar)
        SetConditionButtons(bar);
}

void CamFilter::FilterStorage()
{
    // The row is enabled first, then its check box is brought in line with it; GetUiFilterParams
    // takes the gate from isEnabled, so without this the chosen value would be stored but not
    // applied.
    m_storage->setEnabled(true);
    UpdateCheckBox();
    // 1 is the abnormal entry of StorageItems.
    m_storage->SelectByData(1, -1);
    // If the filter is not valid, the row stays set in the panel but the committed parameters do
    // not change.
    if (IsFilterValid())
        ProcCommitChange();
}

void CamFilter::Reset()
{
    // Calls ReloadVendors directly, so the brands are requested again even if LoadVendorsOnce has
    // already had its load.
    m_lists->ReloadVendors();
    BorvFilterWidget::Reset();
}

void CamFilter::RetranslateUi()
{
    // Uses every box without a null test, so the constructor calls this only after the Init calls.
    BorvFilterWidget::RetranslateUi();
    m_source->RetranslateUi();
    for (BorvComboBox *box : {m_status, m_analytics, m_layout, m_storage})
        box->RetranslateUi();
    m_model->RetranslateUi();
    m_device->RetranslateUi();
}

void CamFilter::RemapConditionValue(QString &name, QString &value)
{
    // Replaces just the raw value "User" under the brand row's label, by the text without the
    // brackets that JsonVendorStr adds. The label test keeps a typed keyword "User" as it is; it
    // compares loaded texts, so name must be in the current language.
    if (name == StrTable::LoadStr(StrTable::camera_camera_attr_model_name) && value == QLatin1String("User"))
        value = StrTable::LoadStr(StrTable::camera_camera_model_u_define);
}
