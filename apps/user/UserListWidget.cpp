#include "apps/user/UserListWidget.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "apps/user/UserAddWizard.h"
#include "apps/user/UserAppWidget.h"
#include "apps/user/UserCategorySortProxyModel.h"
#include "apps/user/UserController.h"
#include "apps/user/UserData.h"
#include "apps/user/UserDeleteMsgBox.h"
#include "apps/user/UserEditor.h"
#include "apps/user/UserListDelegate.h"
#include "apps/user/UserProfileSelector.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/Shortcut/CustomShortcutLauncher.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvItemLimitProxyModel.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/ListCutNote.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvAppWindow.h"

namespace UserListWidgetFile {

constexpr int kCategoryGap = 13;

QPushButton *MenuItem(QObject *receiver, std::function<void()> action)
{
    auto *item = new QPushButton;
    QObject::connect(item, &QAbstractButton::clicked, receiver, std::move(action));
    return item;
}

QString AddHintText(StrTable::StringID id, const QString &url)
{
    const QString colour =
        GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR);
    return FillHyperText(StrTable::LoadStr(id), url, colour, QStringLiteral("{0}"), QStringLiteral("{1}"), 1);
}

}  // namespace UserListWidgetFile

const char *const UserListWidget::kCategoryKeys[kCategoryTypes] = {"privilege", "status"};

UserListWidget::UserListWidget(UserAppWidget *app, UserController *controller, QWidget *parent)
    : UserAppListTab(app, controller, parent)
{
    m_counts = QVector<QVector<int>>(kCategoryTypes, QVector<int>(kCategoryEntries, 0));
    InitUi();
    InitConnections();
    RetranslateUi();
    SetupController();
}

// ---- Building --------------------------------------------------------------------------------

void UserListWidget::InitUi()
{
    using namespace UserListWidgetFile;
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(m_buttonBar);
    m_buttonBar->AddButton(m_addBtn);
    m_deleteBtn = new BorvButton(m_buttonBar);
    m_buttonBar->AddButton(m_deleteBtn);
    // The edit and enable rows, which only their menus hold, are made with them, when first
    // opened or asked for, as the report rows are.
    m_editMenu = new BorvMenuButton(m_buttonBar);
    m_editMenu->SetLateRows([this] { BuildEditRows(); });
    m_buttonBar->AddButton(m_editMenu);
    m_enableMenu = new BorvMenuButton(m_buttonBar);
    m_enableMenu->SetLateRows([this] { BuildEnableRows(); });
    m_buttonBar->AddButton(m_enableMenu);
    m_reportMenu = new BorvMenuButton(m_buttonBar);
    // The report rows, which only the menu holds, are made with it, when it is first opened or
    // asked for.
    m_reportMenu->SetLateRows([this] { BuildReportRows(); });
    m_buttonBar->AddButton(m_reportMenu);
    m_updateDomainBtn = new BorvButton(m_buttonBar);
    m_buttonBar->AddButton(m_updateDomainBtn);

    m_filter = AddFilterBox(m_buttonBar, VTYPE_NAME);
    m_viewMenu = AddViewMenu(m_buttonBar);
    // The category and sort entries are made with the menu, when it is first opened or asked for.
    m_sortKey = USER_ACCOUNT_SORT_CREATE_TIME;
    m_viewMenu->SetLateRows([this] { BuildViewRows(); });

    m_stack = new QStackedWidget(this);
    auto *listArea = new QWidget(m_stack);
    auto *row = new QHBoxLayout(listArea);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(InitCategoryPanel(listArea));
    row->addSpacing(kCategoryGap);
    m_page = new BorvCategoryPage(listArea, false, false, true);
    m_page->SetPageSize(kPageSize);
    m_page->SetEmptyStyleMsgId(StrTable::vtry_common_categ_no_items);
    m_sortProxy = new UserCategorySortProxyModel(this);
    m_sortProxy->setSourceModel(m_controller->UserModel());
    m_pageProxy = new BorvItemLimitProxyModel(Qt::Vertical, this);
    m_pageProxy->SetLimit(kPageSize);
    m_pageProxy->setSourceModel(m_sortProxy);
    m_list = new BorvMultiSelectListView(m_page);
    m_list->setObjectName(QStringLiteral("UserList"));
    m_list->setResizeMode(QListView::Adjust);
    m_delegate = new UserListDelegate(m_controller, m_list);
    m_list->SetItemDelegate(m_delegate);
    m_list->setModel(m_pageProxy);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_page->SetGridWidget(m_list);
    row->addWidget(m_page, 1);
    m_stack->addWidget(listArea);

    // The add hint, the stack's second page, is made when first shown or asked for: a load
    // that starts before the list is shown hides it at once.

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_stack, 1);

    // The domain-sync overlay is made when first shown or asked for.

    // The entries standing for menu rows follow the state the rows are given, made or not.
    m_list->AddContextMenuItem(
        StrTable::user_edit_user_info, SLOT(SlotEditUser()), [this] { return m_rowsOn[ROW_USER_INFO]; },
        this);
    m_list->AddContextMenuItem(
        StrTable::user_edit_privilege, SLOT(SlotEditProfile()), [this] { return m_rowsOn[ROW_PRIVILEGE]; },
        this);
    m_list->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);
    m_list->AddContextMenuItem(
        StrTable::vtry_common_common_enable, SLOT(SlotEnableSelected()),
        [this] { return m_rowsOn[ROW_ENABLE]; }, this);
    m_list->AddContextMenuItem(
        StrTable::vtry_common_common_disable, SLOT(SlotDisableSelected()),
        [this] { return m_rowsOn[ROW_DISABLE]; }, this);
    m_list->AddContextMenuItem(
        StrTable::user_generate_report, SLOT(SlotGenSelectedReport()), [this] { return m_reportAllOn; },
        this);
}

void UserListWidget::BuildEditRows()
{
    using UserListWidgetFile::MenuItem;
    m_userInfoItem = MenuItem(this, [this] { SlotEditUser(); });
    m_privilegeItem = MenuItem(this, [this] { SlotEditProfile(); });
    RetranslateEditRows();
    ApplyRowStates();
    m_editMenu->UpdateBtnList({m_userInfoItem, m_privilegeItem});
}

void UserListWidget::BuildEnableRows()
{
    using UserListWidgetFile::MenuItem;
    m_enableItem = MenuItem(this, [this] { SlotEnableSelected(); });
    m_disableItem = MenuItem(this, [this] { SlotDisableSelected(); });
    RetranslateEditRows();
    ApplyRowStates();
    m_enableMenu->UpdateBtnList({m_enableItem, m_disableItem});
}

void UserListWidget::RetranslateEditRows()
{
    if (m_userInfoItem) {
        m_userInfoItem->setText(StrTable::LoadStr(StrTable::user_user_information));
        m_privilegeItem->setText(StrTable::LoadStr(StrTable::user_privilege));
    }
    if (m_enableItem) {
        m_enableItem->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
        m_disableItem->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    }
}

void UserListWidget::ApplyRowStates()
{
    QPushButton *const rows[ROW_COUNT] = {m_userInfoItem, m_privilegeItem, m_enableItem, m_disableItem};
    for (int row = 0; row < ROW_COUNT; ++row) {
        if (rows[row]) {
            rows[row]->setEnabled(m_rowsOn[row]);
        }
    }
}

void UserListWidget::BuildReportRows()
{
    using UserListWidgetFile::MenuItem;
    m_reportCategoryItem = MenuItem(this, [this] { SlotGenCategReport(); });
    m_reportAllItem = MenuItem(this, [this] { SlotGenAllReport(); });
    // As the last selection or load left them.
    m_reportCategoryItem->setEnabled(m_reportCategoryOn);
    m_reportAllItem->setEnabled(m_reportAllOn);
    RetranslateReportRows();
    m_reportMenu->UpdateBtnList({m_reportCategoryItem, m_reportAllItem});
}

void UserListWidget::RetranslateReportRows()
{
    if (!m_reportCategoryItem) {
        return;
    }
    m_reportCategoryItem->setText(StrTable::LoadStr(StrTable::user_report_this_category));
    m_reportAllItem->setText(StrTable::LoadStr(StrTable::user_report_all_categories));
}

void UserListWidget::BuildViewRows()
{
    for (int type = 0; type < kCategoryTypes; ++type) {
        m_categoryTicks.append(Tick(this, [this, type] { SlotCategoryType(type); }));
    }
    m_categoryMenu = new BorvRightMenuButton;
    m_categoryMenu->UpdateBtnList({m_categoryTicks[0], m_categoryTicks[1]});
    for (int key = 0; key < 3; ++key) {
        m_sortKeyTicks.append(Tick(this, [this, key] { SlotSortKey(key); }));
    }
    for (int order = 0; order < 2; ++order) {
        m_sortOrderTicks.append(Tick(this, [this, order] { SlotSortOrder(order); }));
    }
    m_sortMenu = new BorvRightMenuButton;
    m_sortMenu->UpdateBtnList({m_sortKeyTicks[0], m_sortKeyTicks[1], m_sortKeyTicks[2], nullptr,
                               m_sortOrderTicks[0], m_sortOrderTicks[1]});
    // The choices made so far, as the ticks would have followed them.
    CheckOnly(m_categoryTicks, m_categoryType);
    CheckOnly(m_sortKeyTicks, m_sortKey);
    CheckOnly(m_sortOrderTicks, m_sortOrder);
    RetranslateViewRows();
    m_viewMenu->UpdateBtnList({m_categoryMenu, nullptr, m_sortMenu});
}

void UserListWidget::RetranslateViewRows()
{
    if (!m_categoryMenu) {
        return;
    }
    m_categoryMenu->setText(StrTable::LoadStr(StrTable::vtry_common_category));
    m_categoryTicks[0]->setText(StrTable::LoadStr(StrTable::user_privilege_type));
    m_categoryTicks[1]->setText(StrTable::LoadStr(StrTable::vtry_common_status));
    m_sortMenu->setText(StrTable::LoadStr(StrTable::vtry_common_sort_by));
    m_sortKeyTicks[0]->setText(StrTable::LoadStr(StrTable::vtry_common_common_name));
    m_sortKeyTicks[1]->setText(StrTable::LoadStr(StrTable::user_privilege_type));
    m_sortKeyTicks[2]->setText(StrTable::LoadStr(StrTable::vtry_common_time_order));
    m_sortOrderTicks[0]->setText(StrTable::LoadStr(StrTable::vtry_common_order_asc));
    m_sortOrderTicks[1]->setText(StrTable::LoadStr(StrTable::vtry_common_order_desc));
}

QWidget *UserListWidget::InitCategoryPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    m_categoryPanel = panel;
    panel->setFixedWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_LONG_WIDTH));
    auto *stack = new QStackedLayout(panel);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    auto *trees = new QWidget(panel);
    m_treeStack = new QStackedLayout(trees);
    m_treeStack->setContentsMargins(0, 0, 0, 0);
    // The privilege tree is shown first; the status tree is built when the user first picks it.
    m_trees.clear();
    for (int type = 0; type < kCategoryTypes; ++type) {
        m_trees.append(nullptr);
    }
    BuildTree(0);
    stack->addWidget(GetCategShadowLayer(panel));
    stack->addWidget(trees);
    return panel;
}

BorvCategoryTreeWidget *UserListWidget::BuildTree(int type)
{
    auto *tree = new BorvCategoryTreeWidget(m_treeStack->parentWidget(), CATEG_ONE_LAYER);
    tree->setObjectName(QString::fromLatin1(kCategoryKeys[type]));
    m_trees[type] = tree;
    m_treeStack->insertWidget(type, tree);
    connect(tree, &BorvCategoryTreeWidget::SigAfterTreeItemSelected, this, &UserListWidget::SlotCategoryEntry);
    return tree;
}

BorvMenuButton *UserListWidget::GetViewMenu() const
{
    return m_viewMenu;
}

BorvCategoryTreeWidget *UserListWidget::GetTree(int type)
{
    if (type < 0 || type >= kCategoryTypes) {
        return nullptr;
    }
    if (!m_trees[type]) {
        BuildTree(type);
        // As a tree built with the page reads after its texts were set and the last counts
        // written.
        m_trees[type]->SetEntryTextMap(EntryTexts());
        FillTree(type);
    }
    return m_trees[type];
}

void UserListWidget::InitConnections()
{
    connect(m_addBtn, &QAbstractButton::clicked, this, &UserListWidget::SlotAdd);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &UserListWidget::SlotDeletePrompt);
    connect(m_updateDomainBtn, &QAbstractButton::clicked, this, &UserListWidget::SlotUpdateDomain);
    connect(m_filter, &QLineEdit::textChanged, this, &UserListWidget::SlotFilterKeyword);
    m_list->SetDblClickBehavior(SLOT(SlotDoubleClickItem(QModelIndex)), this);
    m_list->SetExpListBehavior(SLOT(SlotExpand(QModelIndex)), this);
    // Every change of the selection, by mouse or keyboard, recomputes the buttons.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &UserListWidget::SlotListSelectionChanged);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &UserListWidget::SlotPageBtnClicked);
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, &UserListWidget::SlotWebSocketUpdate);
    }
}

void UserListWidget::SetupController()
{
    connect(m_controller, &UserController::SigLoadStarted, this, &UserListWidget::SlotLoadingStarted);
    connect(m_controller, &UserController::SigLoadDone, this, &UserListWidget::SlotReload);
    connect(m_controller, &UserController::SigEnableUsersDone, this,
            [this](bool ok, const Json::Value &) { SlotOperationDone(ok); });
    connect(m_controller, &UserController::SigDisableUsersDone, this,
            [this](bool ok, const Json::Value &) { SlotOperationDone(ok); });
    connect(m_controller, &UserController::SigDownloadPhotoDone, m_list->viewport(),
            QOverload<>::of(&QWidget::update));
    connect(m_controller, &UserController::SigSetSyncPanelVisible, this, &UserListWidget::SlotSetHintPanelVisible);
}

void UserListWidget::RetranslateUi()
{
    RetranslateAllChildren();
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_enableMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    RetranslateEditRows();
    m_reportMenu->setText(StrTable::LoadStr(StrTable::user_generate_report));
    RetranslateReportRows();
    m_updateDomainBtn->setText(StrTable::LoadStr(StrTable::user_update_domain));
    // The bar's buttons keep their whole texts; the filter box takes what is left.
    for (QPushButton *button : std::initializer_list<QPushButton *>{m_addBtn, m_deleteBtn, m_editMenu, m_enableMenu,
                                                                    m_reportMenu, m_updateDomainBtn}) {
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    RetranslateViewRows();
    m_filter->RetranslateUi();
    m_page->RetranslateUi();
    m_list->RetranslateUi();
    const QMap<QString, QMap<QString, QString>> texts = EntryTexts();
    for (BorvCategoryTreeWidget *tree : m_trees) {
        if (tree) {
            tree->SetEntryTextMap(texts);
        }
    }
    UpdateCategoryTree();
    if (m_addHint) {
        m_addHint->SetText(UserListWidgetFile::AddHintText(StrTable::user_add_user_hint, QStringLiteral("#USER_ADD")));
    }
    if (m_syncOverlay) {
        m_syncOverlay->SetText(StrTable::LoadStr(StrTable::user_domain_syncing));
    }
}

BorvHintPanel *UserListWidget::GetAddHint() const
{
    const_cast<UserListWidget *>(this)->EnsureAddHint();
    return m_addHint;
}

void UserListWidget::EnsureAddHint()
{
    if (!m_addHint) {
        m_addHint = new BorvHintPanel(m_stack);
        m_addHint->SetIcon(ICON_TYPE_NONE);
        m_addHint->SetText(UserListWidgetFile::AddHintText(StrTable::user_add_user_hint, QStringLiteral("#USER_ADD")));
        connect(m_addHint, &BorvHintPanel::SigLinkActivated, this, &UserListWidget::SlotAdd);
        m_stack->addWidget(m_addHint);
    }
    if (m_addHintShown) {
        m_stack->setCurrentWidget(m_addHint);
    }
}

void UserListWidget::ShowAddHint(bool show)
{
    m_addHintShown = show;
    if (show) {
        EnsureAddHint();
    } else {
        m_stack->setCurrentIndex(0);
    }
}

BorvHintPanel *UserListWidget::GetSyncOverlay() const
{
    if (!m_syncOverlay) {
        auto *self = const_cast<UserListWidget *>(this);
        BorvHintPanel *overlay = self->MakeSyncOverlay();
        overlay->setGeometry(rect());
        self->m_syncOverlay = overlay;
    }
    return m_syncOverlay;
}

QMap<QString, QMap<QString, QString>> UserListWidget::EntryTexts()
{
    const QMap<QString, QString> privilege{
        {QStringLiteral("0"), StrTable::LoadStr(StrTable::user_all_privilege_types)},
        {QStringLiteral("1"), StrTable::LoadStr(StrTable::user_privilege_manager)},
        {QStringLiteral("2"), StrTable::LoadStr(StrTable::user_privilege_spectator)}};
    const QMap<QString, QString> status{
        {QStringLiteral("0"), StrTable::LoadStr(StrTable::vtry_common_categ_all_status)},
        {QStringLiteral("1"), StrTable::LoadStr(StrTable::user_status_normal)},
        {QStringLiteral("2"), StrTable::LoadStr(StrTable::vtry_common_status_disabled)}};
    return {{QString::fromLatin1(kCategoryKeys[0]), privilege}, {QString::fromLatin1(kCategoryKeys[1]), status}};
}

QString UserListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_USER, QStringLiteral("user_list"));
}

void UserListWidget::showEvent(QShowEvent *event)
{
    if (m_addHintShown) {
        EnsureAddHint();
    }
    QWidget::showEvent(event);
}

void UserListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_syncOverlay) {
        m_syncOverlay->setGeometry(QRect(QPoint(0, 0), event->size()));
    }
}

int UserListWidget::GetStackIndex() const
{
    return m_addHintShown ? 1 : 0;
}

QWidget *UserListWidget::GetControl(const QString &name) const
{
    // A menu's row is made with its menu.
    if (name.startsWith(QLatin1String("report")) && name != QLatin1String("reportMenu")) {
        m_reportMenu->GetMenu();
    } else if (name == QLatin1String("userInfo") || name == QLatin1String("privilege")) {
        m_editMenu->GetMenu();
    } else if (name == QLatin1String("enable") || name == QLatin1String("disable")) {
        m_enableMenu->GetMenu();
    }
    const QHash<QString, QWidget *> controls{
        {QStringLiteral("add"), m_addBtn},
        {QStringLiteral("delete"), m_deleteBtn},
        {QStringLiteral("editMenu"), m_editMenu},
        {QStringLiteral("userInfo"), m_userInfoItem},
        {QStringLiteral("privilege"), m_privilegeItem},
        {QStringLiteral("enableMenu"), m_enableMenu},
        {QStringLiteral("enable"), m_enableItem},
        {QStringLiteral("disable"), m_disableItem},
        {QStringLiteral("reportMenu"), m_reportMenu},
        {QStringLiteral("reportCategory"), m_reportCategoryItem},
        {QStringLiteral("reportAll"), m_reportAllItem},
        {QStringLiteral("updateDomain"), m_updateDomainBtn},
        {QStringLiteral("filter"), m_filter},
        {QStringLiteral("viewMenu"), m_viewMenu},
    };
    return controls.value(name);
}

// ---- Loading ---------------------------------------------------------------------------------

void UserListWidget::SlotLoadingStarted()
{
    // A load started over one still running (its rows perhaps half filled) keeps the selection
    // the first one saved.
    if (!m_loadPending) {
        m_list->BackupSelection(UserController::ROLE_USER_ID);
    }
    m_loadPending = true;
    m_page->ShowEmptyStyle(false);
    ShowAddHint(false);
}

void UserListWidget::SlotReload()
{
    m_loadPending = false;
    ShowListCut();
    SetCurrentPage(0);
    UpdateCategoryTree();
    // The rows are sorted and the first page is in place before the selection comes back: a
    // row restored into the unsorted page would be dropped when the page moves to its sorted
    // rows.
    m_sortProxy->Reapply();
    m_pageProxy->SetOffset(0);
    m_list->RestoreSelection();
    UpdatePage(false);
    const int shown = m_sortProxy->CategoryType();
    m_viewMenu->setEnabled(GetTree(shown)->GetTotalCount() > 0);
    if (m_launch.pending) {
        HandleCustomLanchParam();
    }
}

void UserListWidget::ShowListCut()
{
    const ListReplyCut &cut = m_controller->GetUserListCut();
    if (cut.IsWhole() && !m_cutNote) {
        return;
    }
    if (!m_cutNote) {
        m_cutNote = new ListCutNote(this);
        // Under the button bar, above the list and the add hint alike.
        static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_cutNote);
    }
    m_cutNote->Show(cut, m_controller->UserModel()->rowCount());
}

// ---- Counts, trees and the page --------------------------------------------------------------

QVector<QVector<int>> UserListWidget::CountByKeyword(const QAbstractItemModel *model, const QString &keyword)
{
    QVector<QVector<int>> counts(kCategoryTypes, QVector<int>(kCategoryEntries, 0));
    for (int row = 0; row < model->rowCount(); ++row) {
        const UserData user(model->index(row, 0).data(UserController::ROLE_RECORD));
        if (!user.Name().contains(keyword, Qt::CaseInsensitive)) {
            continue;
        }
        const int values[USER_ACCOUNT_CATEGORY_COUNT] = {user.PrivilegeClass(), user.Status()};
        UserCategorySortProxyModel::CountValues(counts, values);
    }
    return counts;
}

void UserListWidget::UpdateUserCategoryCounts()
{
    if (m_keyword.isEmpty()) {
        m_counts = m_controller->UserCategoryCounts();
    } else if (m_sortProxy && m_sortProxy->sourceModel() == m_controller->UserModel()) {
        m_counts = m_sortProxy->CountByText(m_keyword);
    } else {
        m_counts = CountByKeyword(m_controller->UserModel(), m_keyword);
    }
    // Before the first load the controller has no counts: the same shape, all 0.
    m_counts.resize(kCategoryTypes);
    for (QVector<int> &row : m_counts) {
        row.resize(kCategoryEntries);
    }
}

void UserListWidget::UpdateCategoryTree()
{
    UpdateUserCategoryCounts();
    // A tree not built yet takes the counts when it is built.
    for (int type = 0; type < kCategoryTypes; ++type) {
        if (m_trees[type]) {
            FillTree(type);
        }
    }
}

void UserListWidget::FillTree(int type)
{
    BorvCategoryTreeWidget *tree = m_trees[type];
    for (int entry = 0; entry < kCategoryEntries; ++entry) {
        tree->UpdateEntry(kCategoryKeys[type], std::to_string(entry), Json::Value(m_counts[type][entry]), entry, 0,
                          false);
    }
    if (tree->selectedItems().isEmpty()) {
        SelectEntryManual(type, 0);
    }
    FitCategoryPanel();
}

void UserListWidget::FitCategoryPanel()
{
    // The column keeps its skin width and grows, never shrinks below it, until the widest entry
    // with its count shows whole in every tree built (five-digit counts of a large server).
    int width = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_LONG_WIDTH);
    for (const BorvCategoryTreeWidget *tree : qAsConst(m_trees)) {
        if (!tree) {
            continue;
        }
        int chrome = 2 * tree->frameWidth();
        if (tree->verticalScrollBar()->isVisibleTo(tree)) {
            chrome += tree->verticalScrollBar()->sizeHint().width();
        }
        width = qMax(width, tree->GetWidestEntryWidth() + chrome);
    }
    if (m_categoryPanel && m_categoryPanel->width() != width) {
        m_categoryPanel->setFixedWidth(width);
    }
}

void UserListWidget::SelectEntryManual(int type, int entry)
{
    BorvCategoryTreeWidget *tree = m_trees.value(type);
    if (!tree) {
        return;
    }
    const QSignalBlocker blocker(tree);
    tree->ManualSelect(QString::number(entry), false);
}

void UserListWidget::SetCurrentPage(int page)
{
    m_page->SetCurrentPage(page);
}

void UserListWidget::UpdatePage(bool reapply)
{
    const int type = m_sortProxy->CategoryType();
    const int entry = m_sortProxy->CategoryEntry();
    const int total = type >= 0 && type < m_counts.size() && entry >= 0 && entry < m_counts[type].size()
                          ? m_counts[type][entry]
                          : 0;
    if (reapply) {
        m_sortProxy->Reapply();
    }
    m_page->UpdatePageCount(total);
    m_pageProxy->SetOffset(m_page->GetCurrentPage() * kPageSize);
    // A refused load's note says why no account shows: neither the invitation to add users nor
    // the empty list's hint stands beside it.
    const bool refused = m_controller->GetUserListCut().GetState() == ListReplyCut::Refused;
    m_page->ShowEmptyStyle(total == 0 && !refused);
    ShowAddHint(m_controller->UserModel()->rowCount() == 0 && !refused);
    if (m_controller->UserModel()->rowCount() > 0) {
        if (!m_list->selectionModel()->hasSelection() && m_pageProxy->rowCount() > 0) {
            m_list->setCurrentIndex(m_pageProxy->index(0, 0));
        }
    }
    UpdateButtonEnabledStatus();
}

QList<UserData> UserListWidget::SelectedUsers() const
{
    QList<UserData> users;
    QModelIndexList rows = m_list->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &index : rows) {
        users.append(m_controller->GetUser(index));
    }
    return users;
}

QStringList UserListWidget::SelectedNames() const
{
    QStringList names;
    for (const UserData &user : SelectedUsers()) {
        names.append(user.Name());
    }
    return names;
}

void UserListWidget::UpdateButtonEnabledStatus()
{
    const QList<UserData> selected = SelectedUsers();
    const int n = selected.size();
    const bool any = m_controller->UserModel()->rowCount() > 0;
    bool canEnable = false;
    bool canDisable = false;
    for (const UserData &user : selected) {
        if (canEnable && canDisable) {
            break;
        }
        if (user.AuthType() != 1) {
            continue;
        }
        const int status = user.Status();
        canEnable = canEnable || status == 2 || status == 3;
        canDisable = canDisable || status == 1 || status == 4;
    }
    m_addBtn->setEnabled(!m_controller->IsAccountNumOverLimit());
    m_deleteBtn->setEnabled(n >= 1);
    m_editMenu->setEnabled(true);
    m_rowsOn[ROW_USER_INFO] = n == 1;
    m_rowsOn[ROW_PRIVILEGE] = n >= 1;
    m_rowsOn[ROW_ENABLE] = canEnable;
    m_rowsOn[ROW_DISABLE] = canDisable;
    ApplyRowStates();
    m_enableMenu->setEnabled(canEnable || canDisable);
    m_updateDomainBtn->setEnabled(m_controller->IsEnableDomain());
    m_reportCategoryOn = m_sortProxy->rowCount() > 0;
    m_reportAllOn = any;
    if (m_reportCategoryItem) {
        m_reportCategoryItem->setEnabled(m_reportCategoryOn);
        m_reportAllItem->setEnabled(m_reportAllOn);
    }
    m_reportMenu->setEnabled(m_reportCategoryOn || m_reportAllOn);
    SyncFilterBox(m_filter, any);
}

// ---- Category, sorting, keyword, paging, push -------------------------------------------------

void UserListWidget::SlotCategoryType(int type)
{
    if (type < 0 || type >= kCategoryTypes) {
        return;
    }
    GetTree(type);
    m_treeStack->setCurrentIndex(type);
    SelectEntryManual(type, 0);
    m_sortProxy->SetCategoryType(USER_ACCOUNT_CATEGORY_TYPE(type));
    m_categoryType = type;
    CheckOnly(m_categoryTicks, type);
    SetCurrentPage(0);
    UpdatePage();
}

void UserListWidget::SlotCategoryEntry()
{
    BorvCategoryTreeWidget *tree = m_trees[m_treeStack->currentIndex()];
    const Json::Value *entry = tree->GetEntryData();
    bool ok = false;
    const int value = QString::fromStdString(JsonIn(*entry, "entry", "0")).toInt(&ok);
    m_sortProxy->SetCategoryEntry(ok ? value : 0);
    SetCurrentPage(0);
    UpdatePage();
}

void UserListWidget::SlotSortKey(int key)
{
    m_sortProxy->SetSortKey(USER_ACCOUNT_SORT_KEY(key));
    m_sortKey = key;
    CheckOnly(m_sortKeyTicks, key);
}

void UserListWidget::SlotSortOrder(int order)
{
    m_sortProxy->SetSortOrder(order == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_sortOrder = order;
    CheckOnly(m_sortOrderTicks, order);
}

void UserListWidget::SlotFilterKeyword(QString text)
{
    m_keyword = text;
    m_sortProxy->SetFilterText(text);
    UpdateCategoryTree();
    UpdatePage();
}

void UserListWidget::SlotPageBtnClicked(PAGEBAR_BUTTON button)
{
    if (button == PAGEBAR_BTN_REFRESH) {
        m_controller->Load();
        return;
    }
    UpdatePage();
}

void UserListWidget::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD command, Json::Value)
{
    if (command == WS_CMD_USER_UPDATE) {
        m_controller->Load();
    }
}

void UserListWidget::SlotSetHintPanelVisible(bool visible)
{
    if (!visible && !m_syncOverlay) {
        return;
    }
    ShowSyncOverlay(GetSyncOverlay(), visible);
}

void UserListWidget::SlotListSelectionChanged()
{
    UpdateButtonEnabledStatus();
}

void UserListWidget::SlotExpand(QModelIndex index)
{
    m_delegate->ToggleExpanded(index);
    m_list->UpdateExpList();
}

// ---- Account actions -------------------------------------------------------------------------

void UserListWidget::SlotAdd()
{
    ShowModal(new UserAddWizard(m_controller));
}

void UserListWidget::SlotDoubleClickItem(QModelIndex index)
{
    EditUser(index);
}

void UserListWidget::SlotEditUser()
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.size() == 1) {
        EditUser(rows.first());
    }
}

void UserListWidget::EditUser(const QModelIndex &index)
{
    if (!index.isValid()) {
        return;
    }
    auto *editor = new UserEditor(m_controller);
    editor->FromData(m_controller->GetUser(index));
    ShowModal(editor);
}

void UserListWidget::SlotEditProfile()
{
    const QList<int> ids = IdsOf(SelectedUsers());
    if (!ids.isEmpty()) {
        auto *selector = new UserProfileSelector(m_controller);
        selector->SetUsers(ids);
        ShowModal(selector);
    }
}

void UserListWidget::SlotDeletePrompt()
{
    const QList<UserData> records = SelectedUsers();
    if (!records.isEmpty()) {
        ShowDeletePrompt(records);
    }
}

void UserListWidget::ShowDeletePrompt(const QList<UserData> &records)
{
    auto *prompt = new UserDeleteMsgBox(m_controller, records);
    connect(prompt, &UserDeleteMsgBox::SigDeleteUserDone, this, &UserListWidget::SlotOperationDone);
    ShowModal(prompt);
}

void UserListWidget::SlotEnableSelected()
{
    const QStringList names = SelectedNames();
    if (!names.isEmpty()) {
        m_controller->EnableUsers(names);
    }
}

void UserListWidget::SlotDisableSelected()
{
    const QStringList names = SelectedNames();
    if (!names.isEmpty()) {
        m_controller->DisableUsers(names);
    }
}

// ---- Reports ---------------------------------------------------------------------------------

QStringList UserListWidget::UidTexts(const QList<UserData> &users)
{
    QStringList texts;
    for (const UserData &user : users) {
        texts.append(QString::number(user.Uid()));
    }
    return texts;
}

void UserListWidget::DownloadReportForUsers(qint64 sizeKb, const QList<UserData> &users)
{
    m_controller->DownloadReport(sizeKb, UidTexts(users), QStringLiteral("userPrivReport.html"));
}

QList<UserData> UserListWidget::ReportAccounts(REPORT_SCOPE scope) const
{
    QList<UserData> users;
    if (scope == REPORT_CATEGORY) {
        for (int row = 0; row < m_sortProxy->rowCount(); ++row) {
            users.append(m_controller->GetUser(m_sortProxy->index(row, 0)));
        }
    } else if (scope == REPORT_SELECTED) {
        users = SelectedUsers();
    }
    return users;
}

qint64 UserListWidget::ReportSize(REPORT_SCOPE scope) const
{
    return ReportSizeKb(scope == REPORT_ALL ? m_controller->UserModel()->rowCount() : ReportAccounts(scope).size());
}

void UserListWidget::SlotGenCategReport()
{
    DownloadReportForUsers(ReportSize(REPORT_CATEGORY), ReportAccounts(REPORT_CATEGORY));
}

void UserListWidget::SlotGenAllReport()
{
    DownloadReportForUsers(ReportSize(REPORT_ALL), {});
}

void UserListWidget::SlotGenSelectedReport()
{
    DownloadReportForUsers(ReportSize(REPORT_SELECTED), ReportAccounts(REPORT_SELECTED));
}

// ---- Launch parameters -----------------------------------------------------------------------

int UserListWidget::GetCategTypeFromString(const QString &text) const
{
    if (text == QLatin1String("usr_type")) {
        return USER_ACCOUNT_CATEGORY_PRIVILEGE;
    }
    if (text == QLatin1String("usr_status")) {
        return USER_ACCOUNT_CATEGORY_STATUS;
    }
    VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "strCategType [%s] not convertable", text.toUtf8().constData());
    return USER_ACCOUNT_CATEGORY_PRIVILEGE;
}

void UserListWidget::LaunchCustom(const Json::Value &param)
{
    QString type;
    QString entry;
    CustomShortcutLauncher::ParseCategInfoFromShortcutParam(param, type, entry);
    const QVariant item = CustomShortcutLauncher::ParseListItemIdFromShortcutParam(param);
    bool ok = false;
    const int id = item.toInt(&ok);
    m_launch.selectUserId = ok ? id : -1;
    m_launch.categoryType = GetCategTypeFromString(type);
    const int entryValue = entry.toInt(&ok);
    m_launch.categoryEntry = ok ? entryValue : -1;
    m_launch.pending = true;
    if (m_controller->IsUserDataReady()) {
        HandleCustomLanchParam();
    }
}

void UserListWidget::HandleCustomLanchParam()
{
    const UserCustomLaunchParam launch = m_launch;
    m_launch.Clear();
    SlotCategoryType(launch.categoryType);
    SelectEntryManual(launch.categoryType, launch.categoryEntry);
    SlotCategoryEntry();
    if (launch.selectUserId > 0) {
        SwitchPageThenSelectUser(launch.selectUserId);
    }
}

void UserListWidget::SwitchPageThenSelectUser(int id)
{
    int found = -1;
    for (int row = 0; row < m_sortProxy->rowCount(); ++row) {
        if (m_sortProxy->index(row, 0).data(UserController::ROLE_USER_ID).toInt() == id) {
            found = row;
            break;
        }
    }
    if (found < 0) {
        return;
    }
    SetCurrentPage(found / kPageSize);
    UpdatePage();
    const QModelIndex index = m_pageProxy->index(found % kPageSize, 0);
    if (!index.isValid()) {
        return;
    }
    m_list->scrollTo(index, QAbstractItemView::PositionAtTop);
    // The launched account alone: the page's first row, made current above, is not kept.
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}
