/*
 * Lists one server's time-lapse tasks and opens the wizard and the editors for them. A load signal
 * from the shared cache leads to Reload, which rebuilds the whole model and carries the current
 * row and the expanded rows over by task id. Editors are kept by task id as well, so they do not
 * depend on rows that a reload replaces. The window registers its server with the cache while it
 * lives.
 */
#include "apps/timelapse/standin/TimeLapseWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/timelapse/TimeLapseEditor.h"
#include "apps/timelapse/TimeLapseTaskListDelegate.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "apps/timelapse/TimeLapseWizard.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/BorvButton.h"
#include "widget/WindowLookups.h"
#include "widget/itemview/BorvListView.h"

TimeLapseWidget::TimeLapseWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_TIME_LAPSE, id, screen, WINDOW_MARGIN_NORMAL)
{
    auto *content = new QWidget(GetContent());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto *buttons = new QHBoxLayout;
    m_add = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_add), content);
    m_edit = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_edit), content);
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);
    buttons->addStretch(1);
    m_status = new QLabel(content);
    m_status->setWordWrap(true);
    m_model = new QStandardItemModel(this);
    m_view = new BorvListView(content);
    m_view->setObjectName(QStringLiteral("TimeLapseTaskList"));
    m_view->setModel(m_model);
    m_delegate = new TimeLapseTaskListDelegate(m_view, id);
    m_delegate->SetIconBorderVisible(false);
    m_view->SetItemDelegate(m_delegate);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // SLOT() names the slot as text that Qt resolves at run time, so renaming SlotToggleExpList or
    // changing its parameter would still compile but break the expand button.
    m_view->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    column->addLayout(buttons);
    column->addWidget(m_status);
    column->addWidget(m_view, 1);
    GetContentLayout()->addWidget(content, 1);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::TIME_LAPSE, SKIN_TIME_LAPSE::APP_MIN_SIZE));

    connect(m_add, &QAbstractButton::clicked, this, &TimeLapseWidget::SlotAdd);
    connect(m_edit, &QAbstractButton::clicked, this, &TimeLapseWidget::SlotEdit);
    // The selection model exists only after setModel, and another setModel call would replace it
    // and lose this connection.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TimeLapseWidget::UpdateButtons);
    if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
        // The cache is shared and reports loads with a server id; those of other servers are
        // ignored.
        connect(cache, &BorvTimeLapseInfo::SigLoadTimeLapseInfoBack, this, [this](int crvId) {
            if (crvId == GetCrvId()) {
                Reload();
            }
        });
        if (id > 0) {
            cache->RegCrvId(id);
        }
    }
    RetranslateUi();
    // The cache may already hold the tasks, so the list is filled now instead of waiting for the
    // next signal.
    Reload();
}

TimeLapseWidget::~TimeLapseWidget()
{
    // Mirrors the constructor, which registers only ids above 0.
    if (GetCrvId() > 0) {
        if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
            cache->UnregCrvId(GetCrvId());
        }
    }
}

void TimeLapseWidget::Reload()
{
    BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    // With no current row the index is invalid and this reads as 0.
    const int selected = m_view->currentIndex().data(TL_ROLE_ID).toInt();
    // The expanded state lives only in the rows, so it must be collected before clear(). If task 7
    // was expanded and the reload brings tasks 5, 7 and 9, only 7 opens again.
    QMap<int, bool> expanded;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        expanded.insert(index.data(TL_ROLE_ID).toInt(), index.data(TL_ROLE_EXPANDED).toBool());
    }
    m_model->clear();
    const QMap<int, TimeLapseTaskInfo> tasks = cache ? cache->GetTaskMap(GetCrvId()) : QMap<int, TimeLapseTaskInfo>();
    for (const TimeLapseTaskInfo &task : tasks) {
        auto *item = new QStandardItem;
        item->setEditable(false);
        TimeLapseUtils::SetItemData(item, task.data);
        item->setData(expanded.value(task.id, false), TL_ROLE_EXPANDED);
        m_model->appendRow(item);
        // The item has a valid index only once it is in the model, so this follows appendRow.
        if (task.id == selected) {
            m_view->setCurrentIndex(item->index());
        }
    }
    const bool loading = cache && cache->IsPreloading(GetCrvId());
    // Loading is tested first, so a list still empty because its load is running does not claim to
    // have no tasks. With rows and no load the text is empty and the label is hidden.
    m_status->setText(loading                  ? StrTable::LoadStr(StrTable::vtry_common_common_loading)
                      : m_model->rowCount() == 0 ? StrTable::LoadStr(StrTable::time_lapse_no_task)
                                                 : QString());
    m_status->setVisible(!m_status->text().isEmpty());
    // Needed here because a model reset drops the selection without emitting selectionChanged; the
    // Edit button would otherwise stay enabled.
    UpdateButtons();
}

void TimeLapseWidget::UpdateButtons()
{
    m_edit->setEnabled(m_view->selectionModel() && m_view->selectionModel()->hasSelection());
}

TimeLapseEditor *TimeLapseWidget::GetEditor(int taskId) const
{
    return m_editors.value(taskId);
}

TimeLapseWizard *TimeLapseWidget::GetWizard() const
{
    return m_wizard;
}

QString TimeLapseWidget::GetStatusText() const
{
    return m_status->text();
}

void TimeLapseWidget::SlotAdd()
{
    // m_wizard is a QPointer and turns null when the wizard deletes itself on closing, so the next
    // click makes a new one.
    if (m_wizard) {
        m_wizard->raise();
        return;
    }
    m_wizard = new TimeLapseWizard(this);
    OpenModalWin(this, m_wizard);
}

void TimeLapseWidget::SlotEdit()
{
    const QModelIndexList rows = m_view->selectionModel()->selectedIndexes();
    if (rows.isEmpty()) {
        return;
    }
    const int taskId = rows.first().data(TL_ROLE_ID).toInt();
    // The lookup gives null both for a task without an entry and for an editor already destroyed;
    // either way a new one is made.
    if (TimeLapseEditor *open = m_editors.value(taskId)) {
        open->Show(this);
        return;
    }
    auto *editor = new TimeLapseEditor(this, taskId);
    editor->SetAnchorWidget(this);
    m_editors.insert(taskId, editor);
    // The id is captured by value, so the right entry goes even if the selection has changed
    // since.
    connect(editor, &BorvBaseWindow::SigClose, this, [this, taskId] { m_editors.remove(taskId); });
    editor->Show(this);
}

void TimeLapseWidget::SlotToggleExpList(const QModelIndex &index)
{
    if (!index.isValid()) {
        return;
    }
    m_model->setData(index, !index.data(TL_ROLE_EXPANDED).toBool(), TL_ROLE_EXPANDED);
    // Showing or hiding the detail lines changes the row's height, so the view has to lay it out
    // again.
    m_view->RelayoutItem();
}

void TimeLapseWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::time_lapse_time_lapse));
}
