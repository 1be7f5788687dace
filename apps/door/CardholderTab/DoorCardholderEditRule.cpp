#include "apps/door/CardholderTab/DoorCardholderEditRule.h"

#include <QButtonGroup>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/door/CardholderTab/DoorCardholderEditRules.h"
#include "apps/door/DoorAccessRule.h"
#include "apps/door/DoorCardholder.h"
#include "core/VTRYJson.h"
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

namespace DoorCardholderEditRuleFile {

constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;
// The most rules one reply may list.
constexpr int kMaxRules = 10000;

}  // namespace DoorCardholderEditRuleFile

DoorCardholderEditRule::DoorCardholderEditRule(QWidget *parent) : QWidget(parent)
{
    InitUi();
    InitConnections();
}

void DoorCardholderEditRule::InitUi()
{
    InitButtonBar();
    InitTable();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_buttonBar);
    m_stack = new QStackedLayout;
    m_hint = new BorvHintPanel(this);
    m_hint->SetText(StrTable::LoadStr(StrTable::smartsearch_no_item_list));
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_stack->addWidget(m_hint);
    m_stack->addWidget(m_table);
    layout->addLayout(m_stack, 1);
}

void DoorCardholderEditRule::InitButtonBar()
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

void DoorCardholderEditRule::InitTable()
{
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::axis_access_controller_access_rule));
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_apply));
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    SetColumnHeaderCheckable(kApplyColumn, m_model, false);
    m_proxy = new BorvProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_table = new BorvTable(this);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_table->setHorizontalHeader(m_header);
    m_table->setModel(m_proxy);
    m_delegate = new BorvTableDelegate(m_table);
    m_table->setItemDelegate(m_delegate);
    m_table->SetColumnStretch(0, 4);
    m_table->SetColumnStretch(kApplyColumn, 1);
}

void DoorCardholderEditRule::InitConnections()
{
    connect(m_editMode, &QAbstractButton::toggled, this, &DoorCardholderEditRule::SlotToggleEdit);
    connect(m_filter, &BorvFilterTextBar::textChanged, m_proxy, &BorvProxyModel::SetKeyword);
    connect(m_filter, &BorvFilterTextBar::textChanged, m_proxy, [this] { m_proxy->invalidate(); });
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &DoorCardholderEditRule::CheckEmpty);
}

void DoorCardholderEditRule::SlotToggleEdit(bool blEdit)
{
    (blEdit ? m_editMode : m_previewMode)->setChecked(true);
    m_header->SlotToggleEdit(blEdit);
    m_delegate->SlotToggleEdit(blEdit);
    m_proxy->SetPreviewMode(!blEdit, Qt::DisplayRole);
    m_proxy->invalidate();
    CheckEmpty();
    m_table->viewport()->update();
}

void DoorCardholderEditRule::SetData(const QMap<int, QVariant> &roleMap)
{
    m_loadedIds = roleMap.value(DoorCardholder::ACSRULE_IDS).toString();
    m_loadedNames = roleMap.value(DoorCardholder::ACSRULE_NAME_LIST).toString();
    const QList<int> ids = DoorCardholderEditRules::ParseRuleIds(m_loadedIds);
    m_committedIds = QSet<int>(ids.begin(), ids.end());
    SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QStringLiteral("EnumAccessRule"), DoorCardholder::kVersion,
               GetAppCrvId(this), Json::Value(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<DoorCardholderEditRule>(this, &DoorCardholderEditRule::AccessRuleCallback)));
}

void DoorCardholderEditRule::AccessRuleCallback(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    using namespace DoorCardholderEditRuleFile;
    const Json::Value &rules = ok ? VTRYJson::MemberOrNull(data, "data") : Json::Value::nullSingleton();
    if (!ok || !rules.isArray()) {
        // The cardholder keeps the rules it has: the page shows why it lists none and holds no change.
        m_loaded = false;
        m_model->removeRows(0, m_model->rowCount());
        ShowHint(ok ? StrTable::LoadStr(StrTable::vtry_common_error_system) : GetErrorMsg(data));
        return;
    }
    m_model->removeRows(0, m_model->rowCount());
    int count = 0;
    for (const Json::Value &rule : rules) {
        if (++count > kMaxRules) {
            break;
        }
        const auto value = DoorAccessRule::TranslateData(rule);
        const QVariant id = value(DoorAccessRule::ID);
        if (!id.isValid()) {
            continue;
        }
        const QString name = value(DoorAccessRule::NAME).toString();
        auto *nameItem = new QStandardItem(name);
        nameItem->setData(id.toInt(), kIdRole);
        nameItem->setData(name, kNameRole);
        nameItem->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
        nameItem->setEditable(false);
        auto *apply = new QStandardItem;
        apply->setData(m_committedIds.contains(id.toInt()), Qt::DisplayRole);
        apply->setData(id.toInt(), kIdRole);
        apply->setData(name, kNameRole);
        apply->setEditable(false);
        m_model->appendRow({nameItem, apply});
    }
    m_loaded = true;
    m_hint->SetText(StrTable::LoadStr(StrTable::smartsearch_no_item_list));
    CommitChange();
    m_proxy->invalidate();
    CheckEmpty();
}

void DoorCardholderEditRule::ShowHint(const QString &text)
{
    m_hint->SetText(text);
    m_stack->setCurrentWidget(m_hint);
}

bool DoorCardholderEditRule::IsHintShown() const
{
    return m_stack->currentWidget() == m_hint;
}

void DoorCardholderEditRule::CheckEmpty()
{
    m_stack->setCurrentWidget(m_proxy->rowCount() > 0 ? static_cast<QWidget *>(m_table) : m_hint);
}

QList<QPair<int, QString>> DoorCardholderEditRule::CurrentCheckedData() const
{
    using namespace DoorCardholderEditRuleFile;
    QList<QPair<int, QString>> checked;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex cell = m_model->index(row, kApplyColumn);
        if (cell.data(Qt::DisplayRole).toBool()) {
            checked.append({cell.data(kIdRole).toInt(), cell.data(kNameRole).toString()});
        }
    }
    return checked;
}

QSet<int> DoorCardholderEditRule::CurrentCheckedIdSet() const
{
    QSet<int> ids;
    for (const auto &pair : CurrentCheckedData()) {
        ids.insert(pair.first);
    }
    return ids;
}

bool DoorCardholderEditRule::Validate()
{
    if (!CurrentCheckedData().isEmpty()) {
        return true;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_select_one), ICON_TYPE_NONE, MSG_BTNS_OK);
    return false;
}

QList<QPair<std::string, QVariant>> DoorCardholderEditRule::DataList() const
{
    QString ids = m_loadedIds;
    QString names = m_loadedNames;
    if (m_loaded) {
        QList<int> checkedIds;
        QStringList checkedNames;
        for (const auto &pair : CurrentCheckedData()) {
            checkedIds.append(pair.first);
            checkedNames.append(pair.second);
        }
        ids = DoorCardholderEditRules::JoinIds(checkedIds);
        names = checkedNames.join(QLatin1Char(','));
    }
    return DoorCardholder::RoleDataListToStrDataList(
        {{DoorCardholder::ACSRULE_IDS, ids}, {DoorCardholder::ACSRULE_NAME_LIST, names}});
}

bool DoorCardholderEditRule::IsDirty()
{
    return m_loaded && CurrentCheckedIdSet() != m_committedIds;
}

bool DoorCardholderEditRule::IsDefault()
{
    return CurrentCheckedData().isEmpty();
}

void DoorCardholderEditRule::CommitChange()
{
    m_committedIds = CurrentCheckedIdSet();
}
