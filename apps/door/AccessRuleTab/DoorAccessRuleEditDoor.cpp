#include "apps/door/AccessRuleTab/DoorAccessRuleEditDoor.h"

#include <QButtonGroup>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/door/AccessRuleTab/DoorAccessRuleEditRules.h"
#include "apps/door/DoorAccessRule.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvProxyModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace DoorAccessRuleEditDoorFile {

constexpr int kIdRole = Qt::UserRole + 1;

}  // namespace DoorAccessRuleEditDoorFile

DoorAccessRuleEditDoor::DoorAccessRuleEditDoor(QWidget *parent) : QWidget(parent)
{
    InitUi();
    InitConnections();
}

void DoorAccessRuleEditDoor::InitUi()
{
    InitButtonBar();
    InitTable();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_buttonBar);
    m_stack = new QStackedLayout;
    m_hint = new BorvHintPanel(this);
    m_hint->SetText(StrTable::LoadStr(StrTable::axis_access_controller_no_door_found));
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_stack->addWidget(m_hint);
    m_stack->addWidget(m_table);
    layout->addLayout(m_stack, 1);
}

void DoorAccessRuleEditDoor::InitButtonBar()
{
    m_buttonBar = new BorvButtonBar(this);
    m_modeBtn = new BorvMenuButton(m_buttonBar);
    m_modeBtn->SetDropDownType(2);
    m_editMode = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_edit_mode), m_modeBtn);
    m_previewMode = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_preview_mode), m_modeBtn);
    m_modeBtn->UpdateBtnList({m_editMode, m_previewMode});
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_editMode);
    group->addButton(m_previewMode);
    m_editMode->setChecked(true);
    m_filter = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    m_buttonBar->AddRightButton(m_filter);
    m_buttonBar->AddRightButton(m_modeBtn);
}

void DoorAccessRuleEditDoor::InitTable()
{
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::axis_access_controller_door));
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal,
                           StrTable::LoadStr(StrTable::vtry_common_common_apply));
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    SetColumnHeaderCheckable(kApplyColumn, m_model, false);
    m_proxy = new BorvProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setFilterKeyColumn(0);
    m_table = new BorvTable(this);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_table->setHorizontalHeader(m_header);
    m_table->setModel(m_proxy);
    m_delegate = new BorvTableDelegate(m_table);
    m_table->setItemDelegate(m_delegate);
    m_table->SetColumnStretch(0, 4);
    m_table->SetColumnStretch(kApplyColumn, 1);
}

void DoorAccessRuleEditDoor::InitConnections()
{
    connect(m_editMode, &QAbstractButton::toggled, this, &DoorAccessRuleEditDoor::SlotToggleEdit);
    connect(m_filter, &BorvFilterTextBar::textChanged, m_proxy, &BorvProxyModel::SetKeyword);
    connect(m_filter, &BorvFilterTextBar::textChanged, m_proxy, [this] { m_proxy->invalidate(); });
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &DoorAccessRuleEditDoor::CheckEmpty);
}

void DoorAccessRuleEditDoor::SlotToggleEdit(bool blEdit)
{
    (blEdit ? m_editMode : m_previewMode)->setChecked(true);
    m_header->SlotToggleEdit(blEdit);
    m_delegate->SlotToggleEdit(blEdit);
    m_proxy->SetPreviewMode(!blEdit, Qt::DisplayRole);
    m_proxy->invalidate();
    CheckEmpty();
    m_table->viewport()->update();
}

void DoorAccessRuleEditDoor::SetData(const QMap<int, QVariant> &roleMap)
{
    using namespace DoorAccessRuleEditDoorFile;
    m_committedIds =
        DoorAccessRuleEditRules::DoorIdsOfText(roleMap.value(DoorAccessRule::DOOR_IDS).toString());
    // A list held already shows the rule's doors until the new one comes; none yet says it is
    // on its way.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex cell = m_model->index(row, kApplyColumn);
        m_model->setData(cell, m_committedIds.contains(cell.data(kIdRole).toInt()), Qt::DisplayRole);
    }
    if (m_model->rowCount() == 0) {
        m_hint->SetText(StrTable::LoadStr(StrTable::vtry_common_common_loading));
        CheckEmpty();
    }
    SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QStringLiteral("ListDoor"),
               DoorCardholder::kVersion, GetAppCrvId(this), Json::Value(),
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<DoorAccessRuleEditDoor>(
                   this, &DoorAccessRuleEditDoor::ListDoorCallback)));
}

void DoorAccessRuleEditDoor::ListDoorCallback(bool ok, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    using namespace DoorAccessRuleEditDoorFile;
    ++m_replies;
    // Over a list shown before, the doors the operator ticked on it meanwhile stay ticked; the
    // rule's own doors stay what a change is measured against.
    const bool held = m_model->rowCount() > 0;
    const QSet<int> ticked = held ? CurrentCheckedIdSet() : m_committedIds;
    const QSet<int> committed = m_committedIds;
    m_model->removeRows(0, m_model->rowCount());
    const QList<DoorAccessRuleEditRules::Door> doors =
        ok ? DoorAccessRuleEditRules::Doors(data) : QList<DoorAccessRuleEditRules::Door>();
    for (const DoorAccessRuleEditRules::Door &door : doors) {
        auto *nameItem = new QStandardItem(door.name);
        nameItem->setData(door.id, kIdRole);
        nameItem->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
        nameItem->setEditable(false);
        auto *apply = new QStandardItem;
        apply->setData(ticked.contains(door.id), Qt::DisplayRole);
        apply->setData(door.id, kIdRole);
        apply->setEditable(false);
        m_model->appendRow({nameItem, apply});
    }
    // A failed list says why; an empty one that there is no door.
    QString text = StrTable::LoadStr(StrTable::axis_access_controller_no_door_found);
    if (!ok) {
        text = DoorRules::ErrorCode(data) == DoorRules::kCodeControllerConnection
                   ? DoorRules::FailureText(data)
                   : GetErrorMsg(data);
    }
    m_hint->SetText(text);
    // Ids of doors no longer listed drop out.
    m_committedIds.clear();
    for (const DoorAccessRuleEditRules::Door &door : doors) {
        if (committed.contains(door.id)) {
            m_committedIds.insert(door.id);
        }
    }
    m_proxy->invalidate();
    CheckEmpty();
}

bool DoorAccessRuleEditDoor::IsHintShown() const
{
    return m_stack->currentWidget() == m_hint;
}

void DoorAccessRuleEditDoor::CheckEmpty()
{
    m_stack->setCurrentWidget(m_proxy->rowCount() > 0 ? static_cast<QWidget *>(m_table) : m_hint);
}

QList<int> DoorAccessRuleEditDoor::CurrentCheckedIds() const
{
    using namespace DoorAccessRuleEditDoorFile;
    QList<int> checked;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex cell = m_model->index(row, kApplyColumn);
        if (cell.data(Qt::DisplayRole).toBool()) {
            checked.append(cell.data(kIdRole).toInt());
        }
    }
    return checked;
}

QSet<int> DoorAccessRuleEditDoor::CurrentCheckedIdSet() const
{
    const QList<int> ids = CurrentCheckedIds();
    return QSet<int>(ids.begin(), ids.end());
}

bool DoorAccessRuleEditDoor::Validate()
{
    if (!CurrentCheckedIds().isEmpty()) {
        return true;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_select_one), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
    return false;
}

QList<QPair<int, QVariant>> DoorAccessRuleEditDoor::DataList() const
{
    QStringList parts;
    for (const int id : CurrentCheckedIds()) {
        parts << QString::number(id);
    }
    return {{DoorAccessRule::DOOR_IDS, parts.join(QLatin1Char(','))}};
}

bool DoorAccessRuleEditDoor::IsDirty()
{
    // Until a list has arrived the page shows no door and holds no change.
    return m_replies > 0 && CurrentCheckedIdSet() != m_committedIds;
}

bool DoorAccessRuleEditDoor::IsDefault()
{
    return CurrentCheckedIds().isEmpty();
}

void DoorAccessRuleEditDoor::CommitChange()
{
    m_committedIds = CurrentCheckedIdSet();
}
