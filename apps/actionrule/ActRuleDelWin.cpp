#include "apps/actionrule/ActRuleDelWin.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/actionrule/ActRuleDelDelegate.h"
#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"

namespace ActRuleDelWinFile {
constexpr int kWidth = 420;
constexpr int kHeight = 315;
constexpr int kRowHeight = 30;
constexpr int kTickColumnWidth = 48;
constexpr int kNameColumnWidth = 162;
}  // namespace ActRuleDelWinFile

ActRuleDelWin::ActRuleDelWin(int count, const QString &itemWord)
    : m_count(qMax(0, count)), m_itemWord(itemWord)
{
    using namespace ActRuleDelWinFile;
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ActRuleDelWin"));
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    setFixedSize(kWidth, kHeight);

    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    m_table = CreateGridBorvTable(content, false);
    m_model = new QStandardItemModel(0, 2, m_table);
    m_model->setHeaderData(0, Qt::Horizontal, QString(), Qt::DisplayRole);
    m_model->setHeaderData(1, Qt::Horizontal, StrTable::LoadStr(StrTable::action_rule_name), Qt::DisplayRole);
    SetColumnHeaderCheckable(0, m_model, false);
    for (int i = 0; i < m_count; ++i) {
        auto *tick = new QStandardItem;
        tick->setData(false, Qt::DisplayRole);
        auto *name = new QStandardItem(m_itemWord + QLatin1Char(' ') + QString::number(i + 1));
        m_model->appendRow({tick, name});
    }
    auto *header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_delegate = new ActRuleDelDelegate(m_table, m_table);
    m_table->setModel(m_model);
    m_table->setHorizontalHeader(header);
    m_table->setItemDelegate(m_delegate);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setColumnWidth(0, kTickColumnWidth);
    m_table->setColumnWidth(1, kNameColumnWidth);
    layout->addWidget(m_table, 1);

    auto *note =
        new QLabel(QStringLiteral("* ") + StrTable::LoadStr(StrTable::action_rule_del_keep_one), content);
    note->setObjectName(QStringLiteral("ActRuleDelNote"));
    note->setWordWrap(true);
    layout->addWidget(note);
    AddContent(content);

    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &ActRuleDelWin::SlotUpdateCheckStat);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &ActRuleDelWin::SlotSave);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}

ActRuleDelWin::~ActRuleDelWin() = default;

QStringList ActRuleDelWin::GetCheckedIdxList() const
{
    QStringList out;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, 0).data(Qt::DisplayRole).toBool()) {
            out.append(QString::number(row + 1));
        }
    }
    return out;
}

void ActRuleDelWin::SlotUpdateCheckStat()
{
    const int rows = m_model->rowCount();
    if (rows == 0 || GetCheckedIdxList().size() < rows) {
        return;
    }
    // Every entry ticked would leave the rule empty: clear them all instead. The writes below
    // come back here with some row unticked and change nothing more.
    QSignalBlocker blocker(m_model);
    for (int row = 0; row < rows; ++row) {
        m_model->setData(m_model->index(row, 0), false, Qt::DisplayRole);
    }
    blocker.unblock();
    emit m_model->dataChanged(m_model->index(0, 0), m_model->index(rows - 1, 0), {Qt::DisplayRole});
}

void ActRuleDelWin::SlotSave()
{
    emit SigDelectAction(GetCheckedIdxList());
    close();
}
