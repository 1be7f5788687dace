#include "apps/dualauth/DualAuthSupervisorTab.h"

#include <QHeaderView>
#include <QSet>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/dualauth/DualAuthStore.h"
#include "apps/user/User.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"

namespace DualAuthSupervisorTabFile {

constexpr int kSpacing = 4;

QString Limit()
{
    return QString::number(DualAuth::kMaxSupervisors);
}

}  // namespace DualAuthSupervisorTabFile

// ---- The filter model -----------------------------------------------------------------------

void DualAuthSupervisorTableFilterModel::SetCurAccountUId(uint uid)
{
    if (uid == m_uid) {
        return;
    }
    m_uid = uid;
    invalidateFilter();
}

bool DualAuthSupervisorTableFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex uidIndex = sourceModel()->index(sourceRow, 1, sourceParent);
    if (uidIndex.data(DualAuthSupervisorTab::ROLE_UID).toUInt() == m_uid) {
        return false;
    }
    return BorvProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

QString GetStatusRenderStr(int status, QString expiredDate)
{
    const QString text = User::GetStatusRenderStr(status, expiredDate);
    if (text.isEmpty()) {
        return QString();
    }
    return QStringLiteral("&nbsp;-&nbsp;<span style='color:%0'>%1</span>")
        .arg(User::GetStatusColorHex(status), text.toHtmlEscaped());
}

// ---- The tab --------------------------------------------------------------------------------

DualAuthSupervisorTab::DualAuthSupervisorTab(QWidget *parent, DualAuthStore *store) : QWidget(parent), m_store(store)
{
    InitUi();
    InitSignal();
    FillTable();
}

void DualAuthSupervisorTab::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DualAuthSupervisorTabFile::kSpacing);
    InitButtonBar();
    InitAttributeTable();
    InitFootnote();
}

void DualAuthSupervisorTab::InitButtonBar()
{
    auto *bar = new BorvButtonBar(this);
    m_filterBar = new BorvFilterTextBar(bar, false, VTYPE_NONE);
    bar->AddRightButton(m_filterBar);
    m_modeMenu = new BorvMenuButton(bar);
    m_editTick = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_edit_mode));
    m_previewTick = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_preview_mode));
    m_editTick->setChecked(true);
    m_modeMenu->UpdateBtnList({m_editTick, m_previewTick});
    m_modeMenu->UpdateCycleList({m_editTick, m_previewTick});
    m_modeMenu->SetDropDownType(2);
    bar->AddRightButton(m_modeMenu);
    static_cast<QVBoxLayout *>(layout())->addWidget(bar);
}

void DualAuthSupervisorTab::InitAttributeTable()
{
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_user), Qt::EditRole);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_model->setHeaderData(1, Qt::Horizontal, StrTable::LoadStr(StrTable::dual_auth_authorize), Qt::EditRole);
    m_model->setHeaderData(1, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    SetColumnHeaderCheckable(1, m_model, false);
    m_filter = new DualAuthSupervisorTableFilterModel(this);
    m_filter->setSourceModel(m_model);
    m_filter->setFilterKeyColumn(0);
    // The keyword runs over the names as typed, never over the markup of the cells.
    m_filter->setFilterRole(ROLE_PLAIN_NAME);

    m_table = new BorvTable(this);
    m_table->setObjectName(QStringLiteral("DualAuthSupervisorTable"));
    m_delegate = new BorvTableDelegate(m_table);
    m_table->SetItemDelegate(m_delegate);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_table->setHorizontalHeader(m_header);
    m_table->setModel(m_filter);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    m_table->SetColumnStretch(0, 4);
    m_table->SetColumnStretch(1, 1);

    m_hint = new BorvHintPanel(this);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_hint->SetText(StrTable::LoadStr(StrTable::dual_auth_no_available_users));
    m_stack = new QStackedLayout;
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_hint);
    static_cast<QVBoxLayout *>(layout())->addLayout(m_stack, 1);
}

void DualAuthSupervisorTab::InitFootnote()
{
    m_footnote = new BorvFootnoteLabel(this);
    static_cast<QVBoxLayout *>(layout())->addWidget(m_footnote);
}

void DualAuthSupervisorTab::InitSignal()
{
    connect(m_editTick, &QAbstractButton::toggled, this, &DualAuthSupervisorTab::SlotToggleEdit);
    connect(m_filterBar, &QLineEdit::textChanged, m_filter, &BorvProxyModel::SetKeyword);
    connect(m_filterBar, &QLineEdit::textChanged, m_filter, [this] {
        m_filter->invalidate();
        SlotCheckEmpty();
    });
    connect(m_filter, &QAbstractItemModel::layoutChanged, this, &DualAuthSupervisorTab::SlotCheckEmpty);
    connect(m_filter, &QAbstractItemModel::rowsInserted, this, &DualAuthSupervisorTab::SlotCheckEmpty);
    connect(m_filter, &QAbstractItemModel::rowsRemoved, this, &DualAuthSupervisorTab::SlotCheckEmpty);
}

void DualAuthSupervisorTab::FillTable()
{
    if (m_store) {
        for (auto it = m_store->users.cbegin(); it != m_store->users.cend(); ++it) {
            const Json::Value &user = it.value();
            const QString name = QString::fromStdString(JsonIn(user, "name", ""));
            const QString html =
                name.toHtmlEscaped() + GetStatusRenderStr(JsonIn(user, "status", 0),
                                                          QString::fromStdString(JsonIn(user, "expiredDate", "")));
            auto *nameItem = new QStandardItem(html);
            nameItem->setData(true, BORV_ROLE_RICH_TEXT);
            nameItem->setData(it.key(), ROLE_UID);
            nameItem->setData(name, ROLE_PLAIN_NAME);
            nameItem->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
            auto *checkItem = new QStandardItem;
            checkItem->setData(it.key(), ROLE_UID);
            m_model->appendRow({nameItem, checkItem});
        }
    }
    SlotCheckEmpty();
}

void DualAuthSupervisorTab::SlotCheckEmpty()
{
    m_stack->setCurrentWidget(m_filter->rowCount() == 0 ? static_cast<QWidget *>(m_hint) : m_table);
}

bool DualAuthSupervisorTab::IsHintShown() const
{
    return m_stack->currentWidget() == m_hint;
}

void DualAuthSupervisorTab::SlotToggleEdit(bool blEdit)
{
    m_modeMenu->SetCurrentIconIndex(blEdit ? 0 : 1);
    m_editTick->setChecked(blEdit);
    m_previewTick->setChecked(!blEdit);
    m_header->SlotToggleEdit(blEdit);
    m_delegate->SlotToggleEdit(blEdit);
    m_filter->SetPreviewMode(!blEdit, Qt::DisplayRole);
    m_filter->invalidate();
    SlotCheckEmpty();
    m_table->viewport()->update();
}

void DualAuthSupervisorTab::SlotSettingChanged(DualAuth::RuleInfo Info)
{
    m_footnoteText = StrTable::LoadStr(StrTable::dual_auth_footnote)
                         .replace(QLatin1String("{0}"), Info.user.toHtmlEscaped())
                         .replace(QLatin1String("{1}"), Info.dualAuthPrivProfileName.toHtmlEscaped())
                         .replace(QLatin1String("{2}"), DualAuthSupervisorTabFile::Limit());
    m_footnote->SetFootnote(m_footnoteText);
    m_filter->SetCurAccountUId(Info.uid);
    SlotCheckEmpty();
}

void DualAuthSupervisorTab::FromData(const DualAuth::RuleInfo &rule)
{
    SlotSettingChanged(rule);
    const QSet<quint32> chosen(rule.dualAuthSupervisorUids.cbegin(), rule.dualAuthSupervisorUids.cend());
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = m_model->item(row, 1);
        item->setData(chosen.contains(item->data(ROLE_UID).toUInt()), Qt::DisplayRole);
    }
    CommitChange();
}

QList<uint> DualAuthSupervisorTab::CurrentCheckedIds() const
{
    QList<uint> ids;
    const uint own = m_filter->GetCurAccountUId();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *item = m_model->item(row, 1);
        const uint uid = item->data(ROLE_UID).toUInt();
        if (item->data(Qt::DisplayRole).toBool() && uid != own) {
            ids.append(uid);
        }
    }
    return ids;
}

void DualAuthSupervisorTab::FillData(DualAuth::RuleInfo &rule)
{
    rule.dualAuthSupervisorUids.clear();
    for (uint uid : CurrentCheckedIds()) {
        rule.dualAuthSupervisorUids.append(uid);
    }
}

QString DualAuthSupervisorTab::LockMessage() const
{
    const int count = CurrentCheckedIds().size();
    if (count == 0) {
        return StrTable::LoadStr(StrTable::dual_auth_select_one_user);
    }
    if (count > DualAuth::kMaxSupervisors) {
        return StrTable::LoadStr(StrTable::dual_auth_too_many_users)
            .replace(QLatin1String("{0}"), QString::number(count))
            .replace(QLatin1String("{1}"), DualAuthSupervisorTabFile::Limit());
    }
    return QString();
}

bool DualAuthSupervisorTab::IsLocked()
{
    // The table is the refused choice: the refusal rule goes to it, says the message in the
    // status line and beside it until the next tick.
    const QString message = LockMessage();
    if (message.isEmpty()) {
        BorvInvalidField::ClearChoice(m_table);
        return false;
    }
    BorvInvalidField::MarkChoice(m_table, message);
    return true;
}

bool DualAuthSupervisorTab::IsDirty()
{
    const QList<uint> now = CurrentCheckedIds();
    return QSet<uint>(now.cbegin(), now.cend()) != QSet<uint>(m_committed.cbegin(), m_committed.cend());
}

void DualAuthSupervisorTab::CommitChange()
{
    m_committed = CurrentCheckedIds();
}
