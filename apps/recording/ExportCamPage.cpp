#include "apps/recording/ExportCamPage.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringList>

#include "core/VTRYJson.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/window/BorvMsgWidget.h"

namespace ExportCamPageFile {

constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int kCheckWidth = 48;

QStandardItem *Cell(const QString &text, const QVariant &sortKey)
{
    auto *item = new QStandardItem(text);
    item->setData(sortKey, ExportCamPage::kRoleChecked);
    item->setData(kCentred, Qt::TextAlignmentRole);
    return item;
}

}  // namespace ExportCamPageFile

ExportCamPage::ExportCamPage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::event_achieving_export_wizard_name));
    InitUi();
    InitExportStore();
}

ExportCamPage::~ExportCamPage()
{
    if (m_store) {
        m_store->AbortWebapi();
    }
}

QString ExportCamPage::StatusHeader(bool archiving)
{
    if (!archiving) {
        return StrTable::LoadStr(StrTable::camera_conn_status);
    }
    return QStringLiteral("%1 (%2)").arg(StrTable::LoadStr(StrTable::vtry_common_occupied),
                                         StrTable::LoadStr(StrTable::vtry_common_size_gb));
}

void ExportCamPage::InitUi()
{
    m_model = new QStandardItemModel(0, COL_COUNT, this);
    m_table = new BorvMultiSelectTable(this);
    InitHeader();
    m_table->setModel(m_model);
    auto *delegate = new BorvTableDelegate(m_table);
    delegate->SetCheckBoxRole(kRoleChecked);
    m_table->SetItemDelegate(delegate);
    m_table->SetSortingEnabled(true, kRoleChecked, {COL_CHECK});
    m_table->SetColumnWidth(COL_CHECK, ExportCamPageFile::kCheckWidth);
    m_table->SetColumnStretch(COL_NAME, 290);
    m_table->SetColumnStretch(COL_ADDRESS, 210);
    m_table->SetColumnStretch(COL_STATUS, 150);
    m_table->SetMouseResizable(true, {COL_CHECK});
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setContextMenuPolicy(Qt::NoContextMenu);
    m_table->SetUnsetCursorOnEmpty(true);
    SetPageContent(m_table);
}

void ExportCamPage::InitHeader()
{
    for (int column = 0; column < COL_COUNT; ++column) {
        m_model->setHeaderData(column, Qt::Horizontal, int(Qt::AlignHCenter | Qt::AlignVCenter),
                               Qt::TextAlignmentRole);
    }
    SetColumnHeaderCheckable(COL_CHECK, m_model);
    m_model->setHeaderData(COL_CHECK, Qt::Horizontal, QString());
    m_model->setHeaderData(COL_NAME, Qt::Horizontal, StrTable::LoadStr(StrTable::camera_camera_attr_name));
    m_model->setHeaderData(COL_ADDRESS, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_ip_address_header));
    m_model->setHeaderData(COL_STATUS, Qt::Horizontal, StatusHeader(false));
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_header->SetOperateRole(kRoleChecked);
    m_table->setHorizontalHeader(m_header);
}

void ExportCamPage::InitExportStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QStringLiteral("BORV.Vantory.Recording.Export"), QStringLiteral("CamEnum"), 1);
    m_store->SetStructure(QStringLiteral("camlist"), QString(), QStringLiteral("id"));
    m_store->SetCheckTotalProperty(false);
    m_store->SetFields(std::map<std::string, std::string>{
        {"checked", "bool"},
        {"id", "int"},
        {"archId", "int"},
        {"idOnRecServ", "int"},
        {"name", "string"},
        {"ipaddr", "string"},
        {"enable", "bool"},
        {"status", "int"},
        {"occupiedSizeGB", "int|number"},
        {"deleted", "bool"},
        {"isCheckDisabled", "bool"},
        {"blDisableRec", "bool"},
        {"camRecStorageStatus", "int"},
    });
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &ExportCamPage::SlotReloadDone);
}

void ExportCamPage::InitializePage()
{
    const int src = Field(QStringLiteral("srcCrvId")).toInt();
    const int arch = Field(QStringLiteral("srcArchId")).toInt();
    if (src == m_srcCrvId && arch == m_srcArchId) {
        return;
    }
    m_srcCrvId = src;
    m_srcArchId = arch;
    m_model->setHeaderData(COL_STATUS, Qt::Horizontal, StatusHeader(arch > 0));
    MaskWithStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["crvId"] = src;
    params["archId"] = arch;
    m_store->Load(params, nullptr);
}

void ExportCamPage::SlotReloadDone(const BorvWebApiStore *, const RecordPtrList &Records)
{
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    if (QSortFilterProxyModel *proxy = m_table->GetProxyModel()) {
        proxy->sort(-1);
    }
    m_model->removeRows(0, m_model->rowCount());
    for (const QSharedPointer<Record> &record : Records) {
        AddRow(record->data);
    }
    m_table->Sort();
    ShowEmptyStyle(m_model->rowCount() == 0, StrTable::LoadStr(StrTable::vtry_privilege_no_camera_found));
    UnmaskWithClear();
}

void ExportCamPage::AddRow(const Json::Value &camera)
{
    using namespace ExportCamPageFile;
    const QString name = QString::fromStdString(JsonIn(camera, "name", ""));
    const QString address = QString::fromStdString(JsonIn(camera, "ipaddr", ""));
    const int status = JsonIn(camera, "status", -1);
    auto *check = new QStandardItem;
    check->setData(false, kRoleChecked);
    check->setData(kCentred, Qt::TextAlignmentRole);
    check->setData(m_srcCrvId != 0 ? JsonIn(camera, "idOnRecServ", 0) : JsonIn(camera, "id", 0), kRoleCamId);
    QStandardItem *statusItem = nullptr;
    if (m_srcArchId > 0) {
        const int size = static_cast<int>(JsonIn(camera, "occupiedSizeGB", 0.0));
        statusItem = Cell(QString::number(size), size);
        statusItem->setData(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR),
                            Qt::ForegroundRole);
    } else {
        const CamConnStatusInfo conn =
            GetCamConnStatus(status, 0, JsonIn(camera, "camRecStorageStatus", 0), JsonIn(camera, "blDisableRec", false),
                             JsonIn(camera, "deleted", false), JsonIn(camera, "enable", false));
        statusItem = Cell(conn.text, conn.text);
        statusItem->setData(conn.color, Qt::ForegroundRole);
    }
    const QList<QStandardItem *> row{check, Cell(name, name), Cell(address, GetIpWithoutDots(address)), statusItem};
    if (status == kMigrating) {
        const QString tip = StrTable::LoadStr(StrTable::event_achieving_cannot_export_during_migration);
        for (QStandardItem *item : row) {
            item->setToolTip(tip);
        }
        check->setData(true, BORV_ROLE_CELL_DISABLED);
    }
    m_model->appendRow(row);
}

QList<int> ExportCamPage::GetSelectedCamIds() const
{
    QList<int> ids;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *check = m_model->item(row, COL_CHECK);
        if (check->data(kRoleChecked).toBool()) {
            ids.append(check->data(kRoleCamId).toInt());
        }
    }
    return ids;
}

WIZARD_VALIDATE_RESULT ExportCamPage::ValidatePage()
{
    if (GetSelectedCamIds().isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_achieving_export_msg_no_select),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return VALIDATE_ERROR_SHOWN;
    }
    return VALIDATE_PASS;
}

void ExportCamPage::FillSubmitInfo(Json::Value &params) const
{
    QStringList ids;
    for (int id : GetSelectedCamIds()) {
        ids << QString::number(id);
    }
    params["camlistid"] = ids.join(QLatin1Char(',')).toStdString();
}
