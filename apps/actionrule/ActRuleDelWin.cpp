/*
 * Builds a table of numbered rows with tick boxes and reports the ticked numbers through a signal.
 * The ticks live only in the model, as booleans in the display role of column 0; the note, the
 * refusals and the result are all derived from them. Each model change runs SlotUpdateCheckStat,
 * which keeps the note in step, while SlotSave checks the selection again before it emits and
 * closes.
 */
#include "apps/actionrule/ActRuleDelWin.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

#include "apps/actionrule/ActRuleDelDelegate.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"

namespace ActRuleDelWinFile {
constexpr int kWidth = 420;
constexpr int kHeight = 315;
constexpr int kRowHeight = 30;
constexpr int kTickColumnWidth = 48;
constexpr int kNameColumnWidth = 162;
// Beside its text a status line holds its icon and margins; the bar spaces its buttons.
constexpr int kStatusFrame = 100;
constexpr int kBarSpacing = 10;
}  // namespace ActRuleDelWinFile

// A negative count is taken as 0 and gives an empty table.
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
        // The tick is a real boolean in the display role; GetCheckedIdxList reads it back from the
        // same role.
        tick->setData(false, Qt::DisplayRole);
        auto *name = new QStandardItem(m_itemWord + QLatin1Char(' ') + QString::number(i + 1));
        m_model->appendRow({tick, name});
    }
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_delegate = new ActRuleDelDelegate(m_table, m_table);
    m_table->setModel(m_model);
    m_table->setHorizontalHeader(m_header);
    m_table->setItemDelegate(m_delegate);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Column widths belong to the header view, so they are set after the model has given it
    // columns and the tick box header has replaced the default one.
    m_table->setColumnWidth(0, kTickColumnWidth);
    m_table->setColumnWidth(1, kNameColumnWidth);
    layout->addWidget(m_table, 1);

    m_note = new QLabel(QStringLiteral("* ") + StrTable::LoadStr(StrTable::action_rule_del_keep_one), content);
    m_note->setObjectName(QStringLiteral("ActRuleDelNote"));
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    AddContent(content);

    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &ActRuleDelWin::SlotUpdateCheckStat);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &ActRuleDelWin::SlotSave);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    // Has to come after the buttons are added, since it measures them.
    FitRefusals();
}

void ActRuleDelWin::FitRefusals()
{
    // The window is as wide as its refusals need beside its buttons in the status line, at least
    // its own width: a refusal is read whole, never cut.
    const QFontMetrics metrics(GetBottomBar()->GetStatusWidget()->GetTextLabel()->font());
    int text = 0;
    for (StrTable::StringID id : {StrTable::vtry_common_select_one, StrTable::action_rule_del_keep_one}) {
        text = qMax(text, metrics.horizontalAdvance(StrTable::LoadStr(id)));
    }
    int buttons = 0;
    for (BOTTOM_BUTTON_ID id : {BOTTOM_BTN_CLOSE, BOTTOM_BTN_SAVE}) {
        if (QAbstractButton *button = GetButton(id)) {
            buttons += button->sizeHint().width() + ActRuleDelWinFile::kBarSpacing;
        }
    }
    // With a longest text of 300 and two buttons of 80, the width is 300 + 2 * (80 + 10) + 100 =
    // 580. With a text of 100 the sum is 380, so the window keeps 420.
    setFixedSize(qMax(ActRuleDelWinFile::kWidth, text + buttons + ActRuleDelWinFile::kStatusFrame),
                 ActRuleDelWinFile::kHeight);
}

ActRuleDelWin::~ActRuleDelWin() = default;

QStringList ActRuleDelWin::GetCheckedIdxList() const
{
    QStringList out;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, 0).data(Qt::DisplayRole).toBool()) {
            // Numbers count from 1 like the row names: ticks in the first and third row give "1"
            // and "3".
            out.append(QString::number(row + 1));
        }
    }
    return out;
}

void ActRuleDelWin::SlotUpdateCheckStat()
{
    // The note turns into a warning while every entry is ticked, and back once one is not.
    const int rows = m_model->rowCount();
    // Without the test for rows, an empty table would count as fully ticked, as 0 equals 0.
    const bool all = rows > 0 && GetCheckedIdxList().size() == rows;
    if (m_note->property("warning").toBool() != all) {
        // Style sheet rules that depend on a property are not applied again by themselves;
        // unpolish and polish force it. This runs only when the state flips, not on every tick.
        m_note->setProperty("warning", all);
        m_note->style()->unpolish(m_note);
        m_note->style()->polish(m_note);
    }
    if (!all) {
        // Once a row is unticked, a refusal to delete everything no longer applies, so it is taken
        // off the status line.
        SlotClearStatus();
    }
}

void ActRuleDelWin::SlotSave()
{
    const QStringList ticked = GetCheckedIdxList();
    // Tested before the full selection, so an empty table, where both counts are 0, ends here too.
    if (ticked.isEmpty()) {
        BorvInvalidField::RefuseChoice(m_table, StrTable::LoadStr(StrTable::vtry_common_select_one));
        return;
    }
    // Every entry ticked: the note below the table already says, in red, to keep one.
    if (ticked.size() == m_model->rowCount()) {
        SlotShowWarning(StrTable::LoadStr(StrTable::action_rule_del_keep_one));
        return;
    }
    // Emitted before close(), because closing leads to the deletion of the window.
    emit SigDelectAction(ticked);
    close();
}
