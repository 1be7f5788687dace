#include "apps/door/CardholderTab/Batch/CardholderAttributeTable.h"

#include <json/json.h>

#include <QResizeEvent>
#include <QStandardItemModel>
#include <QStringList>

#include <functional>

#include "apps/camera/batch/CamAttributeTableDelegate.h"
#include "apps/door/CardholderTab/Batch/CardholderBatchEdit.h"
#include "apps/door/DoorCardholder.h"
#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvGroupProxyModel.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"
#include "widget/itemview/ItemViewUtils.h"

namespace CardholderAttributeTableFile {

QIcon CheckIcon(int off, int offActive, int offDisabled, int on, int onActive, int onDisabled)
{
    QIcon icon;
    const auto add = [&icon](int key, QIcon::Mode mode, QIcon::State state) {
        icon.addPixmap(LoadSkinPixmap(CheckBoxSkinPath(key)), mode, state);
    };
    add(off, QIcon::Normal, QIcon::Off);
    add(off, QIcon::Selected, QIcon::Off);
    add(offActive, QIcon::Active, QIcon::Off);
    add(offDisabled, QIcon::Disabled, QIcon::Off);
    add(on, QIcon::Normal, QIcon::On);
    add(on, QIcon::Selected, QIcon::On);
    add(onActive, QIcon::Active, QIcon::On);
    add(onDisabled, QIcon::Disabled, QIcon::On);
    return icon;
}

}  // namespace CardholderAttributeTableFile

CardholderAttributeTable::CardholderAttributeTable(QWidget *parent, BorvGroupTable::TABLE_MODE mode,
                                                   const QMap<int, QVariant> &roleMap)
    : BorvGroupTable(parent, mode), m_roleMap(roleMap)
{
    using namespace SKIN_BORV_CHECK_BOX;
    QAbstractItemDelegate *old = itemDelegate();
    m_pDelegate = new CamAttributeTableDelegate(this);
    setItemDelegate(m_pDelegate);
    if (old) {
        old->deleteLater();
    }
    m_editIcon = CardholderAttributeTableFile::CheckIcon(CHECKBOX_NORMAL, CHECKBOX_NORMAL_HOVERED,
                                                         CHECKBOX_NORMAL_DISABLED, CHECKBOX_CHECKED,
                                                         CHECKBOX_CHECKED_HOVERED, CHECKBOX_CHECKED_DISABLED);
    m_previewIcon = CardholderAttributeTableFile::CheckIcon(CHECK_NORMAL, CHECK_NORMAL_HOVERED, CHECK_NORMAL_DISABLED,
                                                            CHECK_CHECKED, CHECK_CHECKED_HOVERED,
                                                            CHECK_CHECKED_DISABLED);
    InitModel();
    GetHeaderView()->SetColumnHeaderCheckable(kApplyColumn);
    SetSortingEnabled(true, kSortRole, {kApplyColumn});
    FillModel();
    SlotExpandAll();
}

void CardholderAttributeTable::InitModel()
{
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::smartsearch_attributes), Qt::EditRole);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft), Qt::TextAlignmentRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_apply),
                           Qt::EditRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, m_editIcon, Qt::DecorationRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    setModel(m_model);
}

QString CardholderAttributeTable::DateValue(int enableRole, int role) const
{
    if (!m_roleMap.value(enableRole).toBool()) {
        return QStringLiteral("--");
    }
    return DateTimeFormatter::Utc2DateStr(m_roleMap.value(role).toLongLong());
}

void CardholderAttributeTable::FillModel()
{
    const auto text = [this](int role) { return m_roleMap.value(role).toString(); };
    QStandardItem *info =
        m_model->itemFromIndex(AddGroup(StrTable::LoadStr(StrTable::vtry_common_device_info)));
    AddAttribute(info, DoorCardholder::DESCRIPTION, text(DoorCardholder::DESCRIPTION));
    AddAttribute(info, DoorCardholder::DEPARTMENT, text(DoorCardholder::DEPARTMENT));
    AddAttribute(info, DoorCardholder::TITLE, text(DoorCardholder::TITLE));
    QStandardItem *credential =
        m_model->itemFromIndex(AddGroup(StrTable::LoadStr(StrTable::vtry_common_credential)));
    AddAttribute(credential, DoorCardholder::PIN,
                 text(DoorCardholder::PIN).isEmpty() ? QString() : QString::fromLatin1(kPinMask));
    AddAttribute(credential, DoorCardholder::VALID_FROM,
                 DateValue(DoorCardholder::ENABLE_VALID_FROM, DoorCardholder::VALID_FROM));
    AddAttribute(credential, DoorCardholder::VALID_UNTIL,
                 DateValue(DoorCardholder::ENABLE_VALID_UNTIL, DoorCardholder::VALID_UNTIL));
    AddAttribute(credential, DoorCardholder::ENABLE_LONG_ACCESS_TIME,
                 StrTable::LoadStr(m_roleMap.value(DoorCardholder::ENABLE_LONG_ACCESS_TIME).toBool()
                                       ? StrTable::camera_cam_param_enable
                                       : StrTable::camera_cam_param_disable));
    QStandardItem *rules =
        m_model->itemFromIndex(AddGroup(StrTable::LoadStr(StrTable::axis_access_controller_access_rule)));
    AddAttribute(rules, DoorCardholder::ACSRULE_NAME_LIST, text(DoorCardholder::ACSRULE_NAME_LIST));
}

void CardholderAttributeTable::AddAttribute(QStandardItem *group, int role, const QString &value)
{
    if (group->columnCount() < 2) {
        group->setColumnCount(2);
    }
    const auto attr = DoorCardholder::ITEM_ROLES(role);
    const QString display = StrTable::LoadStr(CardholderBatchEdit::AttrTextMap().value(attr));
    auto *name = new QStandardItem;
    name->setEditable(false);
    name->setData(display, Qt::DisplayRole);
    name->setData(display, kSortRole);
    name->setData(int(Qt::AlignLeft), Qt::TextAlignmentRole);
    name->setData(CardholderBatchEdit::SaveParamMap().value(attr), kKeyRole);
    name->setData(value, CamAttributeTableDelegate::kValueRole);
    auto *apply = new QStandardItem;
    apply->setData(m_Mode == MODE_PREVIEW ? m_previewIcon : m_editIcon, Qt::DecorationRole);
    apply->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    apply->setData(int(Qt::Unchecked), Qt::CheckStateRole);
    apply->setData(0, kSortRole);
    apply->setFlags(apply->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    group->appendRow({name, apply});
}

bool CardholderAttributeTable::IsNothingChecked()
{
    return IsNothingCheckedRecursive(QModelIndex(), kApplyColumn);
}

QStringList CardholderAttributeTable::CheckedKeys() const
{
    QStringList keys;
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex item = m_model->index(row, 0, parent);
            walk(item);
            const QString key = item.data(kKeyRole).toString();
            if (!key.isEmpty() &&
                m_model->index(row, kApplyColumn, parent).data(Qt::CheckStateRole).toInt() == Qt::Checked) {
                keys.append(key);
            }
        }
    };
    walk(QModelIndex());
    return keys;
}

void CardholderAttributeTable::ExportToJson(Json::Value &params)
{
    params["attrConditionMask"] = CheckedKeys().join(QLatin1Char(',')).toStdString();
}

QModelIndex CardholderAttributeTable::FindKey(const QString &key) const
{
    const QModelIndexList hits =
        m_model->match(m_model->index(0, 0), kKeyRole, key, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return hits.value(0);
}

void CardholderAttributeTable::UpdateMode()
{
    auto *proxy = static_cast<BorvGroupProxyModel *>(GetProxyModel());
    switch (m_Mode) {
        case MODE_EDIT:
            UpdateCheckIcon(kApplyColumn, m_editIcon);
            m_model->setHeaderData(kApplyColumn, Qt::Horizontal, m_editIcon, Qt::DecorationRole);
            proxy->SetFilterChecked(false, kApplyColumn);
            break;
        case MODE_PREVIEW:
            UpdateCheckIcon(kApplyColumn, m_previewIcon);
            m_model->setHeaderData(kApplyColumn, Qt::Horizontal, QIcon(), Qt::DecorationRole);
            proxy->SetFilterChecked(true, kApplyColumn);
            break;
        default:
            VTRY_LOG(LOG_CATEG_DOOR, LOG_LEVEL_WARNING, "Unhandled mode '%d' in update mode", int(m_Mode));
            return;
    }
    UpdateEmptyStyle();
}

void CardholderAttributeTable::ApplyColumnWidths()
{
    setColumnWidth(0, int(float(width()) * 0.8f));
    setColumnWidth(kApplyColumn, int(float(width()) * 0.19f));
}

void CardholderAttributeTable::showEvent(QShowEvent *event)
{
    BorvGroupTable::showEvent(event);
    if (m_firstShow) {
        m_firstShow = false;
        ApplyColumnWidths();
        GetHeaderView()->setSortIndicator(-1, Qt::AscendingOrder);
    }
}

void CardholderAttributeTable::resizeEvent(QResizeEvent *event)
{
    BorvGroupTable::resizeEvent(event);
    ApplyColumnWidths();
}
