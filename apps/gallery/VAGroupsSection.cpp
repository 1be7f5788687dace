// The apps gallery's merge-counting groups: the group list empty and filled, the group settings
// as the add wizard shows them, valid and refused (too few members, a member of another group,
// a crowd limit out of range, each with its field marked), the editor with an unsaved
// change; and the archive settings tab loaded for an administrator, during a migration, and
// disabled as a non-administrator sees it.

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStandardItemModel>
#include <QTimer>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/videoanalytics/Group/VAGroupEditor.h"
#include "apps/videoanalytics/Group/VAGroupGeneralWidget.h"
#include "apps/videoanalytics/Group/VAGroupTaskField.h"
#include "apps/videoanalytics/Group/VAGroupList.h"
#include "apps/videoanalytics/Group/VAGroupWizard.h"
#include "apps/videoanalytics/VAArchiveSettingsTab.h"
#include "player/camera/ShareFolderInfo.h"
#include "core/VTRYJson.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"
#include "widget/itemview/BorvMultiSelectTable.h"

namespace VAGroupsSectionFile {

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// A hidden analytics app window whose caches the shown windows read: four people-counting
// tasks, two of them in "Dock doors".
BorvAppWindow *App(QWidget *page, bool withGroups)
{
    auto *app = new BorvAppWindow(BORV_APP(45), 0);
    app->setParent(page, Qt::Widget);
    app->hide();
    auto *tasks = new VATaskData(app, 0);
    app->SetStore(QStringLiteral("TaskList"), tasks);
    tasks->RefreshBack(true, Parse(R"({"task": [
        {"id": 31, "name": "North entrance", "analyze_type": 3, "deleted": false, "groupId": 4},
        {"id": 32, "name": "South entrance", "analyze_type": 6, "deleted": false, "groupId": 4},
        {"id": 33, "name": "Loading bay", "analyze_type": 3, "deleted": false, "groupId": 0},
        {"id": 34, "name": "Staff door", "analyze_type": 6, "deleted": false, "groupId": 0}]})"),
                       Json::Value(), nullptr);
    auto *groups = new VAGrpData(app, 0);
    app->SetStore(QStringLiteral("GrpList"), groups);
    groups->ListBack(true, Parse(withGroups ? R"({"groups": [
        {"id": 4, "name": "Dock doors", "task_ids": "31,32", "enable": true, "people_display_info": 768,
         "people_enable_stay_max": true, "people_stay_max": 40, "reset_cnt_frequency": 2, "reset_weekday": 1,
         "reset_time_hour": 6, "reset_time_minute": 30, "reset_date": 1},
        {"id": 5, "name": "Yard", "task_ids": "", "enable": false}]})"
                                                 : R"({"groups": []})"),
                     Json::Value(), nullptr);
    return app;
}

QWidget *Shown(QWidget *page, BorvAppWindow *app, BorvBaseWindow *window)
{
    window->SetApp(app);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page, Qt::Widget);
    window->show();
    return window;
}

void Add(QGridLayout *grid, int row, int column, const QString &title, QWidget *widget)
{
    grid->addWidget(new QLabel(title, grid->parentWidget()), row, column);
    grid->addWidget(widget, row + 1, column, Qt::AlignTop | Qt::AlignLeft);
}

enum Refusal
{
    REFUSE_NONE,
    REFUSE_FEW,
    REFUSE_TAKEN,
    REFUSE_LIMIT,
};

// The add wizard with its settings filled; a refusal is checked as Finish checks it (the taken
// member's message box closed again: the field keeps its mark).
QWidget *Wizard(QWidget *page, BorvAppWindow *app, Refusal refusal)
{
    auto *wizard = new VAGroupWizard();
    Shown(page, app, wizard);
    VAGroupGeneralWidget *form = wizard->GetSettingsPage()->GetContentPage();
    form->GetNameEdit()->setText(QStringLiteral("Back doors"));
    form->GetDisplayField()->SetMode(QList<int>{256, 512});
    form->GetTaskField()->SetMode(refusal == REFUSE_FEW     ? QList<int>{33}
                                  : refusal == REFUSE_TAKEN ? QList<int>{31, 33}
                                                            : QList<int>{33, 34});
    form->GetCrowdCmb()->SelectByData(true, -1);
    form->GetLimitEdit()->setText(refusal == REFUSE_LIMIT ? QStringLiteral("1000001") : QStringLiteral("25"));
    if (refusal != REFUSE_NONE) {
        form->Validate();
    }
    return wizard;
}

// An archive tab with its shares and settings answered; migrating: a save's migration runs.
QWidget *Archive(QWidget *page, bool migrating, bool enabled)
{
    auto *tab = new VAArchiveSettingsTab(page);
    tab->GetShares()->RequestShareFolderDone(true, Parse(R"({"total": 2, "sharelist": [
        {"shareName": "wardex", "sharePath": "/volume1/wardex", "quota": 500},
        {"shareName": "archive", "sharePath": "/volume2/archive", "quota": 120.75}]})"),
                                             Json::Value(), nullptr);
    tab->GetSettingsBack(true, Parse(R"({"storagePath": "/volume1/wardex", "daysKeepHistory": 30,
        "blLimitRecSize": true, "limitRecSize": 1536, "rotateOption": 1})"),
                         Json::Value(), nullptr);
    if (migrating) {
        tab->GetStorageCmb()->SelectByData(QStringLiteral("/volume2/archive"), -1);
        tab->CheckMigratingBack(true, Parse(R"({"blMigrating": true})"), Json::Value(), nullptr);
        tab->GetMigrationTimer()->stop();
    }
    tab->setEnabled(enabled);
    tab->setMinimumSize(760, 330);
    return tab;
}

QWidget *VAGroupsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    BorvAppWindow *app = App(page, true);
    BorvAppWindow *empty = App(page, false);

    Add(grid, 0, 0, QStringLiteral("Group list, empty"), Shown(page, empty, new VAGroupList()));
    auto *list = new VAGroupList();
    Shown(page, app, list);
    list->GetTable()->selectionModel()->select(list->GetModel()->index(0, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Add(grid, 0, 1, QStringLiteral("Group list, two groups, the enabled one selected"), list);

    Add(grid, 2, 0, QStringLiteral("Add wizard, valid"), Wizard(page, app, REFUSE_NONE));
    Add(grid, 2, 1, QStringLiteral("Add wizard, one member"), Wizard(page, app, REFUSE_FEW));
    Add(grid, 4, 0, QStringLiteral("Add wizard, a member of another group"), Wizard(page, app, REFUSE_TAKEN));
    Add(grid, 4, 1, QStringLiteral("Add wizard, crowd limit out of range"), Wizard(page, app, REFUSE_LIMIT));

    auto *editor = new VAGroupEditor(4, QStringLiteral("Dock doors"));
    Shown(page, app, editor);
    // The editor builds its page on its first show.
    auto *ready = new QTimer(editor);
    ready->setInterval(0);
    QObject::connect(ready, &QTimer::timeout, editor, [editor, ready] {
        if (!editor->GetSettingsPage()) {
            return;
        }
        ready->stop();
        editor->GetSettingsPage()->GetContentPage()->GetNameEdit()->setText(QStringLiteral("Dock doors east"));
    });
    ready->start();
    Add(grid, 6, 0, QStringLiteral("Editor with an unsaved change"), editor);

    Add(grid, 6, 1, QStringLiteral("Archive settings, administrator"), Archive(page, false, true));
    Add(grid, 8, 0, QStringLiteral("Archive settings, during a migration"), Archive(page, true, true));
    Add(grid, 8, 1, QStringLiteral("Archive settings, disabled (not an administrator)"), Archive(page, false, false));
    grid->setRowStretch(10, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace VAGroupsSectionFile

static const GallerySection kVAGroups(QStringLiteral("Video analytics groups"), &VAGroupsSectionFile::VAGroupsPage);
