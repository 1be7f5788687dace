/*
 * Runs the decoder-device list window: it loads the devices, groups them in a tree by status or
 * model, filters them by text and sends commands for the selected ones. The category frame starts
 * a load through LoadLocalDataCategory; when the controller answers, SlotFilterCateg sends the
 * frame new counts, and LoadLocalDataRecord fills the rows of the entry asked for. Bits in
 * m_pending record which loads still hold the mask. Row numbers change with each load, so the
 * selection is carried over by device id and must be backed up before the rows are emptied.
 */
#include "apps/lumenbox/LumenboxListWidget.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/lumenbox/LumenboxController.h"
#include "apps/lumenbox/LumenboxCustomShortcutCreator.h"
#include "apps/lumenbox/LumenboxCustomShortcutLauncher.h"
#include "apps/lumenbox/LumenboxDefs.h"
#include "apps/lumenbox/LumenboxLayoutEditor.h"
#include "apps/lumenbox/LumenboxListDelegate.h"
#include "apps/lumenbox/LumenboxListModel.h"
#include "apps/lumenbox/LumenboxRules.h"
#include "apps/lumenbox/LumenboxAddWizard.h"
#include "apps/lumenbox/LumenboxEditSettings.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/label/BorvIconType.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/button/BorvTickButton.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace LumenboxListWidgetFile {

const char *const kApi = "BORV.Vantory.Lumenbox";
// Link targets that never leave the window: they are written into the hint's text and InitHint
// compares them to choose the action.
const char *const kAddLink = "#LMX_LIST_ADD";
const char *const kRetryLink = "#LMX_LIST_RETRY";
// The names of the two groupings. m_categType holds one of them, and the frame hands it back in
// the parameters of LoadLocalDataRecord.
const char *const kStatusCateg = "lmx_status";
const char *const kModelCateg = "lmx_model";

// The frame wants a plain function on std::string while the rules compare QString, so these two
// convert and forward.
bool CompareStatus(std::string a, std::string b)
{
    return LumenboxRules::CategoryCompareLmxStatus(QString::fromStdString(a), QString::fromStdString(b));
}

bool CompareModel(std::string a, std::string b)
{
    return LumenboxRules::CategoryCompareLmxModel(QString::fromStdString(a), QString::fromStdString(b));
}

QString AnchorColour()
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name();
}

}  // namespace LumenboxListWidgetFile

LumenboxListWidget::LumenboxListWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_LMX, serverId, screen),
      m_categType(QString::fromLatin1(LumenboxListWidgetFile::kStatusCateg))
{
    FitOpeningToRows();
    // Only prepared here. SlotLoadLmxListDone starts and stops it, depending on whether a device
    // is still configuring.
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(kPollMs);
    m_creator = new LumenboxCustomShortcutCreator(this);
    m_launcher = new LumenboxCustomShortcutLauncher(this);
    setMinimumSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
    // Made before the category frame, whose load callbacks call straight into the controller.
    m_controller = new LumenboxController(this);
    connect(m_controller, &LumenboxController::SigLoadLmxListDone, this,
            &LumenboxListWidget::SlotLoadLmxListDone);
    connect(m_controller, &LumenboxController::SigLoadTimezoneDone, this,
            &LumenboxListWidget::SlotLoadTimezoneDone);
    connect(m_controller, &LumenboxController::SigLoadLmxListFailed, this,
            [this](const QString &text) { ShowFailure(text, true); });
    connect(m_controller, &LumenboxController::SigLoadTimezoneFailed, this,
            [this](const QString &text) { ShowFailure(text, false); });
    // Without a task queue the list still refreshes by the poll timer and by hand.
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        connect(tasks, &TaskQueueMgr::SigUpdateLMX, this, &LumenboxListWidget::SlotSilentRefresh);
    }
    // Has to be set up before InitCategory, which hands it to the category frame.
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(LumenboxListWidgetFile::kApi), QStringLiteral("Enum"), 1);
    m_store->SetStructure(QStringLiteral("lmx"), QStringLiteral("total"), QStringLiteral("id"));
    m_store->Setup();

    InitButtonBar();
    InitCategory();
    InitHint();  // on the category page, made by InitCategory
    m_failLine = new QLabel(GetContent());
    m_failLine->setWordWrap(true);
    m_failLine->setTextFormat(Qt::RichText);
    m_failLine->setContentsMargins(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT), 4, 8,
        4);
    m_failLine->hide();
    connect(m_failLine, &QLabel::linkActivated, this, [this] {
        // One line serves both failures, so the retry repeats only the load the text is about. A
        // list retry masks the window; a time zone retry runs beside a usable list.
        if (m_failIsList) {
            SlotExplicitRefresh();
        } else {
            m_controller->LoadTimezone();
        }
    });
    // With no device at all (or a first load refused) the hint takes the list's place on the
    // category page: the button bar, the tree and the page bar's Refresh stay.
    QBoxLayout *column = GetContentLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_failLine);
    column->addWidget(m_category, 1);
    connect(m_pollTimer, &QTimer::timeout, this, &LumenboxListWidget::SlotSilentRefresh);
    // Gives the buttons their first texts, since they are created without. It touches every widget
    // built above without a null check, so it cannot move up.
    RetranslateUi();
    SlotUpdateButtonStatus();
    // Comes last because the answers to these loads use the widgets, the connections and the hint.
    InitData();
}

LumenboxListWidget::~LumenboxListWidget()
{
    m_pollTimer->stop();
}

// ---- Building ------------------------------------------------------------------------------------

void LumenboxListWidget::InitButtonBar()
{
    // Must run before InitCategory, which puts these same buttons into the list's context menu.
    m_buttonBar = new BorvButtonBar(GetContent());
    m_addBtn = new BorvButton(m_buttonBar);
    connect(m_addBtn, &QAbstractButton::clicked, this, &LumenboxListWidget::SlotAddLmx);
    m_buttonBar->AddButton(m_addBtn);
    m_deleteBtn = new BorvButton(m_buttonBar);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &LumenboxListWidget::SlotDelete);
    m_buttonBar->AddButton(m_deleteBtn);

    m_editMenu = new BorvMenuButton(m_buttonBar);
    m_editSettingsEntry = new BorvButton;
    m_editLiveViewEntry = new BorvButton;
    connect(m_editSettingsEntry, &QAbstractButton::clicked, this, &LumenboxListWidget::SlotEditSettings);
    connect(m_editLiveViewEntry, &QAbstractButton::clicked, this, &LumenboxListWidget::SlotEditLiveView);
    m_editMenu->UpdateBtnList({m_editSettingsEntry, m_editLiveViewEntry});
    m_buttonBar->AddButton(m_editMenu);

    m_enableMenu = new BorvMenuButton(m_buttonBar);
    m_enableEntry = new BorvButton;
    m_disableEntry = new BorvButton;
    // Goes through a lambda because clicked carries a bool: connected directly, the checked flag
    // would arrive as the command number.
    connect(m_enableEntry, &QAbstractButton::clicked, this, [this] { SlotDoCmd(LumenboxRules::CMD_ENABLE); });
    connect(m_disableEntry, &QAbstractButton::clicked, this,
            [this] { SlotDoCmd(LumenboxRules::CMD_DISABLE); });
    m_enableMenu->UpdateBtnList({m_enableEntry, m_disableEntry});
    m_buttonBar->AddButton(m_enableMenu);

    m_lockMenu = new BorvMenuButton(m_buttonBar);
    m_lockEntry = new BorvButton;
    m_unlockEntry = new BorvButton;
    connect(m_lockEntry, &QAbstractButton::clicked, this, [this] { SlotDoCmd(LumenboxRules::CMD_LOCK); });
    connect(m_unlockEntry, &QAbstractButton::clicked, this, [this] { SlotDoCmd(LumenboxRules::CMD_UNLOCK); });
    m_lockMenu->UpdateBtnList({m_lockEntry, m_unlockEntry});
    m_buttonBar->AddButton(m_lockMenu);

    m_filterBar = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    // Typing filters the list already loaded, so a keystroke sends no request.
    connect(m_filterBar, &QLineEdit::textChanged, this, &LumenboxListWidget::SlotFilterCateg);
    m_buttonBar->AddRightButton(m_filterBar);
    m_categMenu = new BorvMenuButton(m_buttonBar);
    m_categMenu->SetDropDownType(1);
    m_statusEntry = new BorvTickButton;
    m_modelEntry = new BorvTickButton;
    // Matches the grouping the constructor put in m_categType.
    m_statusEntry->setChecked(true);
    connect(m_statusEntry, &QAbstractButton::clicked, this, &LumenboxListWidget::SlotChangeCategLmxStatus);
    connect(m_modelEntry, &QAbstractButton::clicked, this, &LumenboxListWidget::SlotChangeCategLmxModel);
    m_categMenu->UpdateBtnList({m_statusEntry, m_modelEntry});
    m_buttonBar->AddRightButton(m_categMenu);
}

void LumenboxListWidget::InitCategory()
{
    m_listView = new BorvMultiSelectListView(GetContent());
    m_listView->setObjectName(QStringLiteral("LumenboxList"));
    m_listView->setResizeMode(QListView::Adjust);
    // Every row is one card high: the view lays out 10,000 rows without asking each for its size.
    m_listView->setUniformItemSizes(true);
    m_model = new LumenboxListModel(this);
    m_delegate = new LumenboxListDelegate(this);
    m_delegate->SetIconBorderVisible(false);
    m_listView->setModel(m_model);
    m_listView->SetItemDelegate(m_delegate);
    // setModel gives the view a new selection model, so this connection has to come after it. Made
    // earlier, it would listen to the wrong object and the buttons would stop following the
    // selection.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LumenboxListWidget::SlotUpdateButtonStatus);
    // A double click reaches SlotEditSettings without passing the button, which is why that slot
    // checks the button's state itself.
    m_listView->SetDblClickBehavior(SLOT(SlotEditSettings()), this);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    m_listView->AddContextMenuItem(StrTable::lumenbox_edit_settings, m_editSettingsEntry);
    m_listView->AddContextMenuItem(StrTable::lumenbox_edit_live_view, m_editLiveViewEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, m_enableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, m_disableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_lock, m_lockEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_unlock, m_unlockEntry);
    m_listView->AddContextMenuSeparator();
    // This entry has no button to follow, so it brings its own condition, a selection, and its
    // slot belongs to the shortcut creator.
    m_listView->AddContextMenuItem(
        StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddListItemShortcut()),
        std::function<bool()>([this] { return m_listView->selectionModel()->hasSelection(); }), m_creator);
    m_creator->SetAbstractItemView(m_listView);
    m_launcher->SetAbstractItemView(m_listView);

    m_category = new BorvCategory(GetContent(), CATEG_ONE_LAYER);
    m_category->SetWebApiStore(m_store);
    // From here on the frame calls back into this window for its rules, its sort order and its
    // data.
    m_category->SetDelegate(this);
    m_category->SetCurrentCateg(m_categType);
    m_category->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddCategItemShortcut()),
                                   nullptr, m_creator);
    m_creator->SetCategory(m_category);
    m_launcher->SetCategory(m_category);
    // A refresh by the timer or after a dialog must not cover the window while the user works, so
    // only a load that is not silent puts the mask on.
    connect(m_category, &BorvCategory::SigBeforeLoad, this, [this] {
        if (!m_silent) {
            SlotMask(true);
        }
    });
    connect(m_category, &BorvCategory::SigLoad, this, [this] { ClearPending(PENDING_PAGE); });
    connect(this, &LumenboxListWidget::SigLocalDataCategoryReady, m_category,
            &BorvCategory::SlotLocalDataCategoryReady);
    connect(this, &LumenboxListWidget::SigLocalDataRecordReady, m_category,
            &BorvCategory::SlotLocalDataRecordReady);

    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_page->SetButtonBarVisible(false);
    // Until the first answer an empty list means "not known yet", so the empty text stays off.
    m_page->ShowEmptyStyle(false);
    // The page bar's button is not looked at: whichever is clicked reloads the list.
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this,
            [this](PAGEBAR_BUTTON) { SlotExplicitRefresh(); });
    m_page->SetGridWidget(m_listView);
    m_category->SetContentWidget(m_page);
}

void LumenboxListWidget::InitHint()
{
    m_hint = m_page->GetEmptyHint();
    // The same panel shows the invitation to add a device and the failed first load, and the link
    // tells which of them was clicked.
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, [this](const QString &link) {
        if (link == QLatin1String(LumenboxListWidgetFile::kAddLink)) {
            SlotAddLmx();
        } else if (link == QLatin1String(LumenboxListWidgetFile::kRetryLink)) {
            SlotExplicitRefresh();
        }
    });
}

void LumenboxListWidget::InitData()
{
    // Set before either load starts. A load that answered at once would otherwise clear a bit that
    // is set only afterwards, and the mask would stay.
    m_pending = PENDING_PAGE | PENDING_TIMEZONE;
    m_category->Load(false, false);
    m_controller->LoadTimezone();
}

void LumenboxListWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_lmx));
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_editSettingsEntry->setText(StrTable::LoadStr(StrTable::lumenbox_edit_settings));
    m_editLiveViewEntry->setText(StrTable::LoadStr(StrTable::lumenbox_edit_live_view));
    m_enableMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_enableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_disableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    m_lockMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    m_lockEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    m_unlockEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_unlock));
    m_categMenu->setText(StrTable::LoadStr(StrTable::vtry_common_category));
    m_statusEntry->setText(StrTable::LoadStr(StrTable::vtry_common_status));
    m_modelEntry->setText(StrTable::LoadStr(StrTable::vtry_common_model));
    m_filterBar->RetranslateUi();
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_listView->RetranslateUi();
    // The hint's text comes from the string table too, so it is built again with the buttons'
    // texts.
    UpdateHint();
}

QString LumenboxListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_LMX, QStringLiteral("lumenbox"));
}

// ---- Category frame ------------------------------------------------------------------------------

BorvWebApiStoreCallback *LumenboxListWidget::CreateLoadCallback()
{
    return new BorvWebApiStoreCallback;
}

Json::Value LumenboxListWidget::GetFilterParams(const Json::Value &entry)
{
    Json::Value out(Json::objectValue);
    for (const char *key : {"category", "entry", "count"}) {
        // A member the entry lacks is left out rather than written as null, so LoadLocalDataRecord
        // falls back on its own default for it.
        if (const Json::Value *member = VTRYJson::FindMember(entry, key)) {
            out[key] = *member;
        }
    }
    return out;
}

Json::Value LumenboxListWidget::GetJsonCategRule()
{
    return LumenboxRules::GetJsonCategRule();
}

Json::Value LumenboxListWidget::CreateEmptyCateg()
{
    return LumenboxRules::CreateEmptyCateg();
}

// Follows m_categType, and anything other than the status grouping sorts by model. The type must
// therefore be changed before the frame loads again, as SetCategoryType does.
BorvCategoryDelegate::CompareFn LumenboxListWidget::GetCompareFunc()
{
    if (m_categType == QLatin1String(LumenboxListWidgetFile::kStatusCateg)) {
        return &LumenboxListWidgetFile::CompareStatus;
    }
    return &LumenboxListWidgetFile::CompareModel;
}

void LumenboxListWidget::LoadLocalDataCategory(const Json::Value &)
{
    // The parameters are ignored because the whole list is loaded and grouped here. The answer
    // comes by signal, to SlotLoadLmxListDone or ShowFailure.
    m_controller->LoadLmxList();
}

void LumenboxListWidget::LoadLocalDataRecord(const Json::Value &params)
{
    const std::string current = m_categType.toStdString();
    // Parameters without a category mean the current grouping.
    const QString category = QString::fromStdString(JsonIn(params, "category", current.c_str()));
    const QString entry = QString::fromStdString(JsonIn(params, "entry", "-1"));
    // The rows go straight to the model, without a round through the frame's store.
    SetRows(LumenboxRules::EntryPositions(m_controller->GetKeys(), m_filtered, category, entry));
    // Called explicitly because a model reset drops the selection without a selectionChanged
    // signal. If no row can be selected again, as in an empty entry, the buttons would keep the
    // state of the old selection.
    SlotUpdateButtonStatus();
}

void LumenboxListWidget::SetRows(const QVector<int> &positions)
{
    // The selection is restored after this call because it is matched against the model's new
    // positions, and the row count is read last.
    m_model->SetRows(m_list, positions);
    RestoreSelection();
    m_page->UpdatePageCount(m_model->rowCount());
    m_page->ShowEmptyStyle(m_hintShown || m_model->rowCount() == 0);
}

// ---- Loading -------------------------------------------------------------------------------------

void LumenboxListWidget::SlotLoadLmxListDone()
{
    // Set before UpdateHint below, which reads it to tell an empty list from one that never
    // arrived.
    m_everLoaded = true;
    // Only a message about the list goes away; one about the time zones stays, since this load
    // says nothing about them.
    if (m_failIsList) {
        m_failLine->hide();
        m_failText.clear();
    }
    m_listFailed = false;
    // Holding the shared pointer keeps these records alive for the rows that point into them, even
    // when the controller moves on to another list.
    m_list = m_controller->GetLmxListShared();
    const bool any = m_controller->GetTotalLmxCount() > 0;
    m_categMenu->setEnabled(any);
    UpdateHint();
    if (m_controller->HasLmxConfiguring()) {
        // start() on a running timer begins the interval again, so an active one is left alone and
        // keeps its rhythm.
        if (!m_pollTimer->isActive()) {
            m_pollTimer->start();
        }
    } else {
        m_pollTimer->stop();
    }
    // Even with no filter text this is the way on: it sets the positions and sends the counts that
    // bring the rows in.
    SlotFilterCateg();
}

void LumenboxListWidget::SlotFilterCateg()
{
    // Text can be typed before the first list arrives. Nothing is lost, since SlotLoadLmxListDone
    // filters again with the text then in the bar.
    if (!m_list) {
        return;
    }
    // Has to precede the emptying of the rows, which drops the selection. It also replaces the ids
    // kept when the refresh began, so a device picked while the load was under way stays picked.
    BackupSelection();
    m_filtered = m_controller->GetFilteredLmxPositions(m_filterBar->text());
    // The rows point into this list: they are set again before anything paints.
    m_model->SetRows(m_list, {});
    // The counts come from the filtered positions, so the tree's numbers follow the filter text
    // and not only the full list.
    JsonValuePtr counts(new Json::Value(LumenboxRules::CountCateg(m_controller->GetKeys(), m_filtered)));
    emit SigLocalDataCategoryReady(counts, JsonValuePtr());
}

void LumenboxListWidget::SlotLoadTimezoneDone()
{
    // The mirror of the test in SlotLoadLmxListDone: a message about the list is not removed by
    // time zones that arrived.
    if (!m_failIsList && !m_failText.isEmpty()) {
        m_failLine->hide();
        m_failText.clear();
    }
    ClearPending(PENDING_TIMEZONE);
}

void LumenboxListWidget::ClearPending(int bit)
{
    // With both bits set, the page's arrival leaves the time zone's bit and the mask stays; the
    // second arrival brings the value to 0 and lifts it. The order of the two does not matter.
    m_pending &= ~bit;
    if (m_pending == 0) {
        SlotUnmask();
    }
}

void LumenboxListWidget::ShowFailure(const QString &text, bool list)
{
    using namespace LumenboxListWidgetFile;
    m_failIsList = list;
    QString words = StrTable::LoadStr(list ? StrTable::lumenbox_list_load_failed
                                           : StrTable::lumenbox_time_zone_load_failed);
    // The label shows rich text, so a "<" in the error text has to be escaped to appear as a
    // character. Only this inserted text is escaped; the anchor added in the next step must remain
    // markup.
    words.replace(QStringLiteral("{0}"), text.toHtmlEscaped());
    m_failText = FillHyperText(words, QString::fromLatin1(kRetryLink), AnchorColour(), QStringLiteral("{1}"),
                               QStringLiteral("{2}"), 1);
    if (list) {
        m_listFailed = true;
    }
    // The first load's mask goes: what came in stays usable.
    ClearPending(list ? PENDING_PAGE : PENDING_TIMEZONE);
    m_failLine->setText(m_failText);
    // A list that fails before any list was shown is reported in the hint, where the rows would
    // be. A later list failure, or a time zone failure, appears in this line above what is already
    // there.
    m_failLine->setVisible(!(list && !m_everLoaded));
    UpdateHint();
}

void LumenboxListWidget::UpdateHint()
{
    using namespace LumenboxListWidgetFile;
    // Worked out afresh on each call, so a hint that no longer applies disappears without anyone
    // having to clear it.
    m_hintShown = false;
    if (!m_everLoaded && m_listFailed) {
        m_page->SetEmptyText(m_failText);
        m_hintShown = true;
    } else if (m_everLoaded && m_controller->GetTotalLmxCount() == 0) {
        m_page->SetEmptyText(FillHyperText(StrTable::LoadStr(StrTable::lumenbox_add_hint),
                                           QString::fromLatin1(kAddLink), AnchorColour(), QStringLiteral("{0}"),
                                           QStringLiteral("{1}"), 1));
        m_hintShown = true;
    } else {
        // An entry or a filter that shows none: the page's own "No available items.".
        m_page->SetEmptyText(QString());
    }
    // Rows are counted only once a list has arrived; before that an empty model is normal and
    // shows no empty text.
    m_page->ShowEmptyStyle(m_hintShown || (m_everLoaded && m_model->rowCount() == 0));
}

bool LumenboxListWidget::IsHintShown() const
{
    // The page's empty style also serves an entry or a filter without rows, so both conditions are
    // needed to tell the hint from that text.
    return m_hintShown && m_page->GetStackIndex() == 0;
}

QString LumenboxListWidget::GetHintText() const
{
    return m_hint->GetText();
}

void LumenboxListWidget::SlotSilentRefresh()
{
    BackupSelection();
    // Read by the SigBeforeLoad handler to leave the mask off. It stays set after this refresh, so
    // a path that wants the mask must reset it first, as SlotExplicitRefresh and SendCmdCallback
    // do.
    m_silent = true;
    m_category->Refresh();
}

void LumenboxListWidget::SlotExplicitRefresh()
{
    m_silent = false;
    // Holds the mask until SigLoad or a failed list load clears the bit.
    m_pending |= PENDING_PAGE;
    m_category->Refresh();
}

void LumenboxListWidget::LaunchCustom(const Json::Value &shortcut)
{
    // Opened from a shortcut the window is still on its first load: the launch waits for it (the
    // last shortcut wins).
    const bool waiting = !m_pendingLaunch.isNull();
    m_pendingLaunch = shortcut;
    if (waiting) {
        return;
    }
    if (!(m_pending & PENDING_PAGE)) {
        // Copied and cleared before the launch, because a stored shortcut marks a waiting launch
        // and would make the next call return without doing anything.
        const Json::Value launch = m_pendingLaunch;
        m_pendingLaunch = Json::Value();
        m_launcher->Launch(launch);
        return;
    }
    // The handler has to end its own connection, which exists only once connect has returned, so
    // both share it through this pointer.
    auto connection = QSharedPointer<QMetaObject::Connection>::create();
    *connection = connect(m_category, &BorvCategory::SigLoad, this, [this, connection] {
        // Ended before the launch, so a load that happens during or after it does not launch the
        // shortcut again.
        disconnect(*connection);
        const Json::Value launch = m_pendingLaunch;
        m_pendingLaunch = Json::Value();
        m_launcher->Launch(launch);
    });
}

void LumenboxListWidget::ClearFilter()
{
    // Clearing a bar that held text emits textChanged, so SlotFilterCateg runs and the full list
    // returns.
    m_filterBar->clear();
}

void LumenboxListWidget::SetCategoryType(const QString &type)
{
    // Both ticks are set even when the type stays the same, because a click on the ticked entry
    // may have just taken its tick away.
    m_statusEntry->setChecked(type == QLatin1String(LumenboxListWidgetFile::kStatusCateg));
    m_modelEntry->setChecked(type == QLatin1String(LumenboxListWidgetFile::kModelCateg));
    if (type == m_categType) {
        return;
    }
    // Changed before the frame is told, since GetCompareFunc and LoadLocalDataRecord read it
    // during the load.
    m_categType = type;
    m_category->SetCurrentCateg(type);
    m_category->Load(false, false);
}

void LumenboxListWidget::SlotChangeCategLmxStatus()
{
    SetCategoryType(QString::fromLatin1(LumenboxListWidgetFile::kStatusCateg));
}

void LumenboxListWidget::SlotChangeCategLmxModel()
{
    SetCategoryType(QString::fromLatin1(LumenboxListWidgetFile::kModelCateg));
}

// ---- Selection and buttons -----------------------------------------------------------------------

QList<int> LumenboxListWidget::GetSelectedIds() const
{
    QList<int> ids;
    for (const QModelIndex &index : m_listView->selectionModel()->selectedIndexes()) {
        ids.append(index.data(LMX_ROLE_ID).toInt());
    }
    return ids;
}

// Replaces the selection with the devices found. A missing id makes the result false but does not
// stop the others, and an empty list clears the selection and returns true.
bool LumenboxListWidget::SelectIds(const QList<int> &ids)
{
    QItemSelectionModel *selection = m_listView->selectionModel();
    selection->clearSelection();
    bool all = true;
    for (int id : ids) {
        const int row = m_model->RowOfId(id);
        if (row < 0) {
            all = false;
            continue;
        }
        selection->select(m_model->index(row, 0), QItemSelectionModel::Select);
        // NoUpdate moves the current row without touching the rows selected so far. The last
        // device found ends up current.
        selection->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
    }
    return all;
}

void LumenboxListWidget::BackupSelection()
{
    const QList<int> ids = GetSelectedIds();
    // A set, because RestoreSelection looks up the id of each row and the list can be long.
    m_keptIds = QSet<int>(ids.begin(), ids.end());
}

void LumenboxListWidget::RestoreSelection()
{
    // The ids come from the keys: no row's record is read.
    const QVector<LumenboxReader::DeviceKeys> &keys = m_controller->GetKeys();
    const QVector<int> &positions = m_model->GetPositions();
    QItemSelectionModel *selectionModel = m_listView->selectionModel();
    // Without rows there is nothing to select, and the fallback to row 0 below would have no row.
    if (positions.isEmpty() || !selectionModel) {
        return;
    }
    // Neighbouring rows are gathered into ranges and selected in one call, so the buttons are
    // updated once and not for each row.
    QItemSelection selection;
    int first = -1;
    // Runs one step past the last row, where the position -1 counts as not kept and closes a run
    // that reaches the end. With 8 rows and 2, 3, 4 and 7 kept, the ranges are 2 to 4, closed at
    // row 5, and 7 to 7, closed at row 8.
    for (int row = 0; row <= positions.size(); ++row) {
        const int at = row < positions.size() ? positions.at(row) : -1;
        // The keys and the list share their positions, so a row's position finds its id directly.
        const bool kept = at >= 0 && at < keys.size() && m_keptIds.contains(keys.at(at).id);
        if (kept && first < 0) {
            first = row;
        } else if (!kept && first >= 0) {
            selection.select(m_model->index(first, 0), m_model->index(row - 1, 0));
            first = -1;
        }
    }
    if (!selection.isEmpty()) {
        selectionModel->select(selection, QItemSelectionModel::Select);
    }
    // None of the kept devices is in these rows, so the first row is made current, which in the
    // view also selects it.
    if (!selectionModel->hasSelection()) {
        m_listView->setCurrentIndex(m_model->index(0, 0));
    }
}

QList<Json::Value> LumenboxListWidget::SelectedDevices() const
{
    QList<Json::Value> devices;
    for (const QModelIndex &index : m_listView->selectionModel()->selectedIndexes()) {
        // Copies the record, so the result stays usable when the rows or the list change, unlike
        // the reference RecordAt returns.
        devices.append(m_model->RecordAt(index.row()));
    }
    return devices;
}

void LumenboxListWidget::SlotUpdateButtonStatus()
{
    // The rules judge the selected records together. The states set here also count outside the
    // buttons, since the delete and edit slots test them before acting.
    const LumenboxRules::Commands commands = LumenboxRules::CommandRule(SelectedDevices());
    m_deleteBtn->setEnabled(commands.del);
    m_editMenu->setEnabled(commands.edit);
    m_editSettingsEntry->setEnabled(commands.edit);
    m_editLiveViewEntry->setEnabled(commands.edit);
    m_enableMenu->setEnabled(commands.enableMenu);
    m_enableEntry->setEnabled(commands.enable);
    m_disableEntry->setEnabled(commands.disable);
    m_lockMenu->setEnabled(commands.lockMenu);
    m_lockEntry->setEnabled(commands.lock);
    m_unlockEntry->setEnabled(commands.unlock);
}

// ---- Commands ------------------------------------------------------------------------------------

void LumenboxListWidget::ShowMessage(BorvMsgWidget *box)
{
    if (box) {
        m_lastMsg = box;
    }
}

BorvMsgWidget *LumenboxListWidget::GetLastMessage() const
{
    return m_lastMsg.data();
}

LumenboxEditSettings *LumenboxListWidget::GetLastEditSettings() const
{
    return m_lastEditSettings.data();
}

LumenboxAddWizard *LumenboxListWidget::GetLastAddWizard() const
{
    return m_lastAddWizard.data();
}

LumenboxLayoutEditor *LumenboxListWidget::GetLastLayoutEditor() const
{
    return m_lastEditor.data();
}

bool LumenboxListWidget::RefuseIncompatible()
{
    // True means the command was refused and the user told, so the caller has only to return.
    if (!LumenboxRules::HasIncompatible(SelectedDevices())) {
        return false;
    }
    ShowMessage(BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::lumenbox_incompatible_models),
                                          ICON_TYPE_NONE, MSG_BTNS_OK));
    return true;
}

void LumenboxListWidget::SlotDelete()
{
    if (!m_deleteBtn->isEnabled()) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::lumenbox_confirm_delete_lmx), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        // The box does not hold up this method: the deletion starts when its Yes signal arrives.
        connect(box, &BorvMsgWidget::SigYesClicked, this, &LumenboxListWidget::SlotDoDelete);
    }
    ShowMessage(box);
}

void LumenboxListWidget::SlotDoDelete()
{
    // The devices are read from the selection at this moment, not when the question was asked.
    SlotDoCmd(LumenboxRules::CMD_DELETE);
}

void LumenboxListWidget::SlotDoCmd(int Method)
{
    // Deleting and enabling are allowed for incompatible models; disabling, locking and unlocking
    // are refused when the selection contains one.
    if (Method != LumenboxRules::CMD_DELETE && Method != LumenboxRules::CMD_ENABLE && RefuseIncompatible()) {
        return;
    }
    const QList<Json::Value> selected = SelectedDevices();
    // The selected devices go into one text, so a single request covers them.
    const QString ids = LumenboxRules::CommandIds(Method, selected);
    if (selected.isEmpty()) {
        return;
    }
    BackupSelection();
    const char *method = LumenboxRules::CommandMethod(Method);
    VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_INFO, "method=[%s] lmxlists=[%s]", method,
             ids.toUtf8().constData());
    // Set by hand because m_pending does not track the command. SendCmdCallback removes the mask
    // on failure or leaves it to the reload on success.
    SlotMask(true);
    Json::Value params(Json::objectValue);
    params["lmxlists"] = ids.toStdString();
    SendWebApi(QString::fromLatin1(LumenboxListWidgetFile::kApi), QString::fromLatin1(method), 1,
               GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LumenboxListWidget>(
                   this, &LumenboxListWidget::SendCmdCallback)));
}

void LumenboxListWidget::SendCmdCallback(bool ok, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    if (!ok) {
        VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_ERROR, "Failed to send webapi.");
        // No reload follows a failed command, so nothing else would lift the mask.
        SlotUnmask();
        ShowMessage(BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK));
        return;
    }
    // The reload takes over the mask: the last refresh may have been silent, so the flag is reset,
    // and the page's bit keeps the mask until the new rows are in.
    m_silent = false;
    m_pending |= PENDING_PAGE;
    m_category->Refresh();
}

// ---- Windows -------------------------------------------------------------------------------------

void LumenboxListWidget::SlotAddLmx()
{
    auto *window = new LumenboxAddWizard(m_controller);
    // The refresh after the wizard is also what starts the polling, if the new device is found
    // configuring.
    connect(window, &LumenboxAddWizard::SigFinished, this, &LumenboxListWidget::SlotSilentRefresh);
    m_lastAddWizard = window;
    OpenModalWin(this, window);
}

void LumenboxListWidget::SlotEditSettings()
{
    // Asked before the button's state, so a double click on an incompatible device gets an
    // explanation and not silence.
    if (RefuseIncompatible()) {
        return;
    }
    // The settings window is filled from a single row, so exactly one must be selected.
    if (!m_editSettingsEntry->isEnabled() || m_listView->selectionModel()->selectedIndexes().size() != 1) {
        return;
    }
    auto *window = new LumenboxEditSettings(m_controller);
    connect(window, &LumenboxEditSettings::SigSaveDone, this, &LumenboxListWidget::SlotSilentRefresh);
    // The index is valid only until the model's next reset, so it is used at once and not kept
    // here.
    window->InitData(m_listView->selectionModel()->selectedIndexes().first());
    m_lastEditSettings = window;
    OpenModalWin(this, window);
}

void LumenboxListWidget::SlotEditLiveView()
{
    if (RefuseIncompatible()) {
        return;
    }
    const QModelIndexList selected = m_listView->selectionModel()->selectedIndexes();
    if (!m_editLiveViewEntry->isEnabled() || selected.size() != 1) {
        return;
    }
    auto *editor = new LumenboxLayoutEditor(this, GetAppCrvId(this));
    // The editor is still inside its own signal when it closes, so it is deleted later, from the
    // event loop, and not under its own feet.
    connect(editor, &BaseLayoutEditor::SigClose, editor, &QObject::deleteLater);
    editor->InitData(selected.first());
    m_lastEditor = editor;
    OpenModalWin(this, editor);
}
