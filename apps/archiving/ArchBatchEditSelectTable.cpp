/*
 * Lists the tasks in a two-column source model, shows them through a filtering proxy and turns the
 * ticks into ids. The dataChanged override ties the all-tasks row to the task rows: it writes
 * ticks straight to the source model with signals blocked, then refilters on the next event loop
 * turn. Call InitContent once, then UpdateCheckedIcon whenever the chosen settings change. Note
 * that m_model holds each listed task, while model() counts just the rows shown now.
 */
#include "apps/archiving/ArchBatchEditSelectTable.h"

#include <QResizeEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>

#include "apps/archiving/ArchBatchEditSelectProxyModel.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/ArchivingUtil.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/CheckBoxColumnUtils.h"

ArchBatchEditSelectTable::ArchBatchEditSelectTable(QWidget *parent, const int &taskId)
    : BorvTable(parent), m_taskId(taskId)
{
    InitModel();
    SetSortingEnabled(true, kSortRole);
}

void ArchBatchEditSelectTable::InitModel()
{
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::archive_archive_task),
                                        StrTable::LoadStr(StrTable::vtry_common_common_apply)});
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    SetColumnHeaderCheckable(kApplyColumn, m_model);
    setModel(m_model);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, this);
    setHorizontalHeader(m_header);
    m_delegate = new BorvTableDelegate(this);
    SetItemDelegate(m_delegate);
    setIconSize(QSize(22, 22));
}

QSortFilterProxyModel *ArchBatchEditSelectTable::CreateProxyModel()
{
    return new ArchBatchEditSelectProxyModel(this);
}

void ArchBatchEditSelectTable::InitContent()
{
    // Filled with the proxy detached: one reset instead of a row insertion per task through the
    // proxy and the view (a few thousand tasks took two frames).
    QSortFilterProxyModel *proxy = GetProxyModel();
    proxy->setSourceModel(nullptr);
    // Must come first: UpdateCheckedIcon and the proxy take source row 0 for the all-tasks row.
    AddAllArch();
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    // Without a store the table holds just the all-tasks row.
    const QMap<int, ArchivingTaskData> tasks = store ? store->GetTaskMap() : QMap<int, ArchivingTaskData>();
    for (auto it = tasks.cbegin(); it != tasks.cend(); ++it) {
        if (it.key() == m_taskId) {
            continue;
        }
        const Json::Value &task = it.value().data;
        if (JsonIn(task, "deleted", false) || JsonIn(task, "migrating", false)) {
            continue;
        }
        AddArch(task);
    }
    proxy->setSourceModel(m_model);
    // The view saw one reset and no inserted rows, so the header is notified directly.
    m_header->SlotRowsChanged(QModelIndex(), 0, 0);
}

void ArchBatchEditSelectTable::AddAllArch()
{
    Json::Value all(Json::objectValue);
    all["name"] = StrTable::LoadStr(StrTable::archive_batch_all_tasks).toStdString();
    // The proxy and dataChanged know this row by its type -1.
    all["type"] = -1;
    all["id"] = -1;
    AddArch(all);
}

void ArchBatchEditSelectTable::AddArch(const Json::Value &task)
{
    const int type = JsonIn(task, "type", 0);
    const int id = JsonIn(task, "id", 0);
    const QString name = QString::fromStdString(JsonIn(task, "name", ""));
    auto *nameItem = new QStandardItem(name);
    nameItem->setEditable(false);
    nameItem->setData(name, kSortRole);
    nameItem->setData(type, kTypeRole);
    nameItem->setData(id, kIdRole);
    nameItem->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    nameItem->setData(LoadSkinPixmap(type == -1 ? GetArchIconPath(type, id) : IconPathOf(task)), Qt::DecorationRole);
    // The tick is the display value, left unset here: an invalid QVariant reads as false, so a new
    // row starts unticked. The sort value is 0 in each row, so sorting by this column does not
    // order by tick.
    auto *apply = new QStandardItem;
    apply->setEditable(false);
    apply->setSizeHint(QSize(22, 22));
    apply->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    apply->setData(0, Qt::CheckStateRole);
    apply->setData(0, kTypeRole);
    apply->setData(0, kSortRole);
    apply->setData(false, BORV_ROLE_TICK_STYLE);
    apply->setFlags(apply->flags() | Qt::ItemIsUserCheckable);
    m_model->appendRow({nameItem, apply});
}

QString ArchBatchEditSelectTable::GetArchIconPath(int type, int id)
{
    if (type == -1) {
        return GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, SKIN_BORV_SRC_LIST::STW_ICON_ALL_CAM);
    }
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    return IconPathOf(store ? store->GetTaskJson(id) : Json::Value());
}

QString ArchBatchEditSelectTable::IconPathOf(const Json::Value &task)
{
    // A task without "enabled" shows as disabled whatever its status; the status counts for
    // enabled tasks alone.
    const char *state = "disabled";
    if (JsonIn(task, "enabled", false)) {
        state = ArchivingUtil::IsTaskAbnormalSts(JsonIn(task, "status", -1)) ? "error" : "normal";
    }
    return GetSkinInstance()
        ->GetPath(SKIN_MODULE::TREE_WIDGET, SKIN_TREE_WIDGET::ICON_ARGS)
        .arg(QStringLiteral("archiving"), QLatin1String(state));
}

void ArchBatchEditSelectTable::SetPreviewMode(bool preview)
{
    m_preview = preview;
    m_header->SlotToggleEdit(!preview);
    m_delegate->SlotToggleEdit(!preview);
    if (auto *proxy = qobject_cast<BorvProxyModel *>(GetProxyModel())) {
        proxy->SetPreviewMode(preview, Qt::DisplayRole);
    }
    viewport()->update();
}

void ArchBatchEditSelectTable::UpdateCheckedIcon(bool allGeneral)
{
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    const bool baseOneTime = store && store->IsOneTimeTask(m_taskId);
    bool anyPartial = false;
    for (int row = 1; row < m_model->rowCount(); ++row) {
        const int type = m_model->index(row, 0).data(kTypeRole).toInt();
        // For a scheduled base task with allGeneral false, one-time tasks become partial and
        // scheduled ones do not; with allGeneral true no row does.
        const bool partial = ArchivingUtil::IsOneTimeType(type) != baseOneTime && !allGeneral;
        // dataChanged returns early for a change of this role alone, so no tick logic runs.
        m_model->setData(m_model->index(row, kApplyColumn), partial, BORV_ROLE_TICK_STYLE);
        anyPartial = anyPartial || partial;
    }
    if (m_model->rowCount() > 0) {
        m_model->setData(m_model->index(0, kApplyColumn), anyPartial, BORV_ROLE_TICK_STYLE);
    }
}

void ArchBatchEditSelectTable::UpdateAllChecked(bool checked)
{
    // Unblocked, each write would come back through dataChanged and start the all-tasks logic
    // again. Blocking also hides the change from the proxy and the view, so the caller has to
    // refilter afterwards.
    const bool blocked = m_model->blockSignals(true);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        m_model->setData(m_model->index(row, kApplyColumn), checked, Qt::DisplayRole);
    }
    m_model->blockSignals(blocked);
}

QStringList ArchBatchEditSelectTable::GetCheckedArchIdList() const
{
    // Goes over the source model, so ticked rows that the proxy hides count too.
    QStringList ids;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, kApplyColumn).data(Qt::DisplayRole).toBool()) {
            ids << QString::number(m_model->index(row, 0).data(kIdRole).toInt());
        }
    }
    return ids;
}

bool ArchBatchEditSelectTable::IsNothingChecked() const
{
    return GetCheckedArchIdList().isEmpty();
}

void ArchBatchEditSelectTable::Export(Json::Value &params)
{
    params["taskIds"] = GetCheckedArchIdList().join(QLatin1Char(',')).toStdString();
}

int ArchBatchEditSelectTable::FindRow(int id) const
{
    // Id -1 finds the all-tasks row, so a result other than -1 need not be a task.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, 0).data(kIdRole).toInt() == id) {
            return row;
        }
    }
    return -1;
}

void ArchBatchEditSelectTable::SlotUpdateFilter(QString strFilterText)
{
    GetProxyModel()->setFilterFixedString(strFilterText);
}

void ArchBatchEditSelectTable::Refilter()
{
    // On the next turn: the tick's own handling (header, delegate) finishes first.
    QTimer::singleShot(0, this, [this] {
        // Needed because the proxy's dynamic filtering is off and UpdateAllChecked sends no
        // signals.
        GetProxyModel()->invalidate();
        m_header->SlotRowsChanged(QModelIndex(), 0, 0);
        viewport()->update();
    });
}

void ArchBatchEditSelectTable::dataChanged(const QModelIndex &TopLeft, const QModelIndex &BottomRight,
                                           const QVector<int> &Roles)
{
    BorvTable::dataChanged(TopLeft, BottomRight, Roles);
    // The rules below concern one changed Apply cell; wider changes and cells without a tick stop
    // here.
    if (TopLeft != BottomRight || !TopLeft.model() || TopLeft.column() != kApplyColumn ||
        !(TopLeft.flags() & Qt::ItemIsUserCheckable)) {
        return;
    }
    // An empty role list means any role may have changed, so the check goes on.
    if (!Roles.isEmpty() && !Roles.contains(Qt::DisplayRole) && !Roles.contains(Qt::EditRole)) {
        return;
    }
    const bool ticked = TopLeft.data(Qt::DisplayRole).toBool();
    const int type = TopLeft.sibling(TopLeft.row(), 0).data(kTypeRole).toInt();
    if (type == -1) {
        if (ticked) {
            UpdateAllChecked(true);
        } else if (model()->rowCount() == 1) {
            // The all-tasks row is the one row shown, so its untick also clears the rows hidden
            // behind it.
            UpdateAllChecked(false);
        } else {
            return;
        }
        Refilter();
        return;
    }
    // Under a name filter the shown rows are just a part, so their number cannot tell whether each
    // task is ticked.
    if (!GetProxyModel()->filterRegExp().pattern().isEmpty()) {
        return;
    }
    // The all-tasks row is shown and still unticked here, hence the minus one: with 5 tasks 6 rows
    // are shown, and the fifth tick gives 6 - 1 == 5.
    if (model()->rowCount() - 1 == GetCheckedArchIdList().size()) {
        UpdateAllChecked(true);
        Refilter();
    }
}

void ArchBatchEditSelectTable::resizeEvent(QResizeEvent *event)
{
    BorvTable::resizeEvent(event);
    setColumnWidth(0, int(width() * 0.8));
    setColumnWidth(kApplyColumn, int(width() * 0.19));
}
