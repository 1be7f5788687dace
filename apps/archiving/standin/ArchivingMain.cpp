/*
 * Lists the store's tasks as rows of action buttons and builds all rows anew on each connected
 * store signal. The actions sit in one static list that every window of this class shares. Rebuild
 * copies them into the click handlers, so an action added or cleared later shows in an open window
 * only after its next Rebuild.
 */
#include "apps/archiving/standin/ArchivingMain.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/BorvButton.h"

ArchivingMain::ArchivingMain(int id, ScreenBaseIf *screen) : BorvAppWindow(APP_ARCHIVING, id, screen, WINDOW_MARGIN_NORMAL)
{
    m_rows = new QWidget(GetContent());
    m_rowLayout = new QVBoxLayout(m_rows);
    m_rowLayout->setContentsMargins(12, 12, 12, 12);
    m_rowLayout->setSpacing(8);
    GetContentLayout()->addWidget(m_rows);
    GetContentLayout()->addStretch(1);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
    // The connections are made only here: a window built while there is no store follows no later
    // task change.
    if (BorvArchivingInfo *arch = GlobalStore::GetArchInfo()) {
        connect(arch, &BorvArchivingInfo::SigArchivingTaskChanged, this, &ArchivingMain::Rebuild);
        connect(arch, &BorvArchivingInfo::SigArchivingTaskRemoved, this, &ArchivingMain::Rebuild);
        connect(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack, this, &ArchivingMain::Rebuild);
    }
    RetranslateUi();
    Rebuild();
}

QList<ArchivingMain::Action> &ArchivingMain::Actions()
{
    // Made on first use, so an action can be registered before any window exists.
    static QList<Action> actions;
    return actions;
}

void ArchivingMain::AddTaskAction(const QString &text, TaskAction action)
{
    for (Action &known : Actions()) {
        // Replacing in place keeps the button's position: registering "Recordings" again changes
        // what it runs, not where it stands.
        if (known.text == text) {
            known.run = std::move(action);
            return;
        }
    }
    Actions().append(Action{text, std::move(action)});
}

void ArchivingMain::ClearTaskActions()
{
    Actions().clear();
}

void ArchivingMain::Rebuild()
{
    // takeAt only takes the item out of the layout. The row widget has to be deleted as well, and
    // its label and buttons go with it as its children.
    while (QLayoutItem *item = m_rowLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    if (!arch) {
        return;
    }
    const QMap<int, ArchivingTaskData> tasks = arch->GetTaskMap();
    for (auto it = tasks.cbegin(); it != tasks.cend(); ++it) {
        // The store's map can still hold tasks that count as deleted; they get no row.
        if (arch->IsDeletedTask(it.key())) {
            continue;
        }
        auto *row = new QWidget(m_rows);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *name = new QLabel(it.value().name, row);
        name->setMinimumWidth(240);
        layout->addWidget(name);
        for (const Action &action : qAsConst(Actions())) {
            auto *button = new BorvButton(action.text, row);
            // These two properties are the key by which GetActionButton finds the button again.
            button->setProperty("archId", it.key());
            button->setProperty("action", action.text);
            const int archId = it.key();
            const TaskAction run = action.run;
            // The handler holds its own copies of the action and the task id, so it does not
            // depend on the static list or the loop's iterator.
            connect(button, &QAbstractButton::clicked, this, [this, run, archId] { run(this, archId); });
            layout->addWidget(button);
        }
        layout->addStretch(1);
        m_rowLayout->addWidget(row);
    }
}

QWidget *ArchivingMain::GetActionButton(int archId, const QString &text) const
{
    for (BorvButton *button : m_rows->findChildren<BorvButton *>()) {
        if (button->property("archId").toInt() == archId && button->property("action").toString() == text) {
            return button;
        }
    }
    return nullptr;
}

void ArchivingMain::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::archive_kestoria));
    BorvAppWindow::RetranslateUi();
}
