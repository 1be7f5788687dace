#include "apps/archiving/ArchBatchEditAttributeTable.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"

namespace ArchBatchEditAttributeTableFile {

using Table = ArchBatchEditAttributeTable;

const Table::AttrDef kDefs[Table::ATTR_COUNT] = {
    {Table::GROUP_GENERAL, "schedule", Table::ATTR_SCHEDULE, false, true},
    {Table::GROUP_STORAGE, "storagePath", Table::ATTR_STORAGE_PATH, true, false},
    {Table::GROUP_STORAGE, "dayLimit", Table::ATTR_DAY_LIMIT, true, false},
    {Table::GROUP_STORAGE, "sizeLimitGB", Table::ATTR_SIZE_LIMIT, false, true},
    {Table::GROUP_STORAGE, "blRotateFile", Table::ATTR_ROTATE_FILE, false, true},
    {Table::GROUP_RECORDING, "recSchedule", Table::ATTR_REC_SCHEDULE, false, false},
    {Table::GROUP_ADVANCED, "recMode", Table::ATTR_REC_MODE, false, false},
    {Table::GROUP_ADVANCED, "blUseRecDet", Table::ATTR_USE_REC_DET, false, false},
    {Table::GROUP_ADVANCED, "blSrcRecNoOverlap", Table::ATTR_NO_OVERLAP, false, true},
};

QString Str(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

bool BoolOf(const Json::Value &task, const char *key)
{
    return JsonIn(task, key, false);
}

}  // namespace ArchBatchEditAttributeTableFile

const ArchBatchEditAttributeTable::AttrDef &ArchBatchEditAttributeTable::Definition(int index)
{
    return ArchBatchEditAttributeTableFile::kDefs[qBound(0, index, int(ATTR_COUNT) - 1)];
}

QString ArchBatchEditAttributeTable::AttrName(ArrtEnum attr)
{
    using ArchBatchEditAttributeTableFile::Str;
    const QString star = QStringLiteral("*");
    switch (attr) {
        case ATTR_SCHEDULE:
            return Str(StrTable::archive_task_execution_schedule) + star;
        case ATTR_STORAGE_PATH:
            return Str(StrTable::archive_storage_label);
        case ATTR_DAY_LIMIT:
            return Str(StrTable::camera_camera_rotate_by_date) + QStringLiteral("(") +
                   Str(StrTable::camera_camera_rotate_days) + QStringLiteral(")");
        case ATTR_SIZE_LIMIT:
            return Str(StrTable::camera_camera_rotate_by_space) + star;
        case ATTR_ROTATE_FILE:
            return Str(StrTable::camera_rotation_condition) + star;
        case ATTR_REC_SCHEDULE:
            return Str(StrTable::time_lapse_specify_rec_time);
        case ATTR_REC_MODE:
            return Str(StrTable::recording_recording_mode);
        case ATTR_USE_REC_DET:
            return Str(StrTable::archive_event_summary);
        case ATTR_NO_OVERLAP:
            return Str(StrTable::archive_no_overlap) + star;
        default:
            return QString();
    }
}

QString ArchBatchEditAttributeTable::GroupTitle(GROUP group)
{
    using ArchBatchEditAttributeTableFile::Str;
    switch (group) {
        case GROUP_GENERAL:
            return Str(StrTable::vtry_common_general);
        case GROUP_STORAGE:
            return Str(StrTable::camera_storage);
        case GROUP_RECORDING:
            return Str(StrTable::camera_recording);
        case GROUP_ADVANCED:
            return Str(StrTable::vtry_common_advanced);
        default:
            return QString();
    }
}

QString ArchBatchEditAttributeTable::ValueText(ArrtEnum attr, const Json::Value &task)
{
    using ArchBatchEditAttributeTableFile::BoolOf;
    using ArchBatchEditAttributeTableFile::Str;
    switch (attr) {
        case ATTR_STORAGE_PATH:
            return QString::fromStdString(JsonIn(task, "storagePath", ""));
        case ATTR_DAY_LIMIT:
            return BoolOf(task, "blLimitByDate") ? QString::number(JsonIn(task, "dayLimit", 0)) : QStringLiteral("--");
        case ATTR_SIZE_LIMIT:
            return BoolOf(task, "blLimitBySize") ? QString::number(JsonIn(task, "sizeLimitGB", 0))
                                                 : QStringLiteral("--");
        case ATTR_ROTATE_FILE:
            return Str(BoolOf(task, "blRotateFile") ? StrTable::camera_rotate_condition_remove
                                                    : StrTable::camera_rotate_condition_stop);
        case ATTR_NO_OVERLAP:
            return BoolOf(task, "blSrcRecNoOverlap") ? QStringLiteral("true") : QStringLiteral("false");
        default:
            return QString();
    }
}

ArchBatchEditAttributeTable::ArchBatchEditAttributeTable(QWidget *parent, TABLE_MODE mode, const int &taskId)
    : BorvBatchAttributeTable(parent, mode, false), m_taskId(taskId)
{
    MakeModel();
    SetSortingEnabled(true, Qt::UserRole, {kApplyColumn});
    GetHeaderView()->SetColumnHeaderCheckable(kApplyColumn);
    GetHeaderView()->setSortIndicator(-1, Qt::AscendingOrder);
    UpdateMode();
}

void ArchBatchEditAttributeTable::InitContent()
{
    using namespace ArchBatchEditAttributeTableFile;
    QModelIndex groups[GROUP_COUNT];
    for (int group = 0; group < GROUP_COUNT; ++group) {
        groups[group] = AddGroup(GroupTitle(GROUP(group)));
    }
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    const Json::Value task = store ? store->GetTaskJson(m_taskId) : Json::Value();
    for (const AttrDef &def : kDefs) {
        // The group indexes are of the proxy; AddAttribute works on the source rows.
        AddAttribute(groups[def.group], AttrName(def.attr), def.scheduledOnly, QString::fromLatin1(def.key),
                     ValueText(def.attr, task), def.forEveryKind);
    }
    GetHeaderView()->UpdateHeaderChecks(QModelIndex(), QModelIndex());
    SlotExpandAll();
    // The empty-table hint of the constructor's empty model goes.
    UpdateEmptyStyle();
}

void ArchBatchEditAttributeTable::AddAttribute(const QModelIndex &group, const QString &name,
                                               const bool &scheduledOnly, const QString &key,
                                               const QString &valueText, bool forEveryKind)
{
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    const bool disabled = scheduledOnly && store && store->IsOneTimeTask(m_taskId);
    QStandardItem *parent = m_model->itemFromIndex(group);
    if (!parent) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_WARNING, "Attribute '%s' without a group", qUtf8Printable(key));
        return;
    }
    if (parent->columnCount() < 2) {
        parent->setColumnCount(2);
    }
    auto *nameItem = new QStandardItem(name);
    nameItem->setEditable(false);
    nameItem->setData(name, Qt::UserRole);
    nameItem->setData(key, kKeyRole);
    nameItem->setData(disabled ? QString() : valueText, kValueRole);
    nameItem->setData(forEveryKind, kGeneralRole);
    nameItem->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    if (disabled) {
        nameItem->setForeground(QColor(QStringLiteral("#666666")));
    }
    QStandardItem *apply = MakeApplyCell(!disabled, Qt::UserRole);
    apply->setSizeHint(QSize(22, 22));
    parent->appendRow({nameItem, apply});
}

bool ArchBatchEditAttributeTable::IsAllAttrGeneral() const
{
    for (int g = 0; g < m_model->rowCount(); ++g) {
        const QModelIndex group = m_model->index(g, 0);
        for (int r = 0; r < m_model->rowCount(group); ++r) {
            const QModelIndex apply = m_model->index(r, kApplyColumn, group);
            if (apply.data(Qt::CheckStateRole).toInt() == Qt::Checked &&
                !m_model->index(r, 0, group).data(kGeneralRole).toBool()) {
                return false;
            }
        }
    }
    return true;
}

void ArchBatchEditAttributeTable::Export(Json::Value &params)
{
    Json::Value &attrs = params["attrs"];
    attrs = Json::Value(Json::objectValue);
    ExportToJsonRecursive(attrs, QModelIndex());
}

void ArchBatchEditAttributeTable::ExportToJsonRecursive(Json::Value &attrs, const QModelIndex &index)
{
    for (int r = 0; r < m_model->rowCount(index); ++r) {
        ExportToJsonRecursive(attrs, m_model->index(r, 0, index));
    }
    if (!index.isValid()) {
        return;
    }
    const QString key = index.sibling(index.row(), 0).data(kKeyRole).toString();
    const int check = index.sibling(index.row(), kApplyColumn).data(Qt::CheckStateRole).toInt();
    if (key.isEmpty() || check != Qt::Checked) {
        return;
    }
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    const Json::Value task = store ? store->GetTaskJson(m_taskId) : Json::Value();
    const std::string name = key.toStdString();
    if (key == QLatin1String("dayLimit") || key == QLatin1String("sizeLimitGB")) {
        const char *flag = key == QLatin1String("dayLimit") ? "blLimitByDate" : "blLimitBySize";
        const bool on = JsonIn(task, flag, false);
        attrs[flag] = on;
        if (on) {
            attrs[name] = JsonIn(task, name.c_str(), 0);
        }
    } else if (key == QLatin1String("blRotateFile") || key == QLatin1String("blUseRecDet") ||
               key == QLatin1String("blSrcRecNoOverlap")) {
        attrs[name] = JsonIn(task, name.c_str(), false);
    } else {
        attrs[name] = JsonIn(task, name.c_str(), "");
    }
}

QModelIndex ArchBatchEditAttributeTable::FindAttribute(const QString &key) const
{
    return FindKeyRow(kKeyRole, key);
}

void ArchBatchEditAttributeTable::ApplyColumnWidths()
{
    setColumnWidth(0, int(width() * 0.8));
    setColumnWidth(kApplyColumn, int(width() * 0.19));
}
