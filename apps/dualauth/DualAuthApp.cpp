#include "apps/dualauth/DualAuthApp.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/dualauth/DualAuthAddWizard.h"
#include "apps/dualauth/DualAuthEditor.h"
#include "apps/dualauth/DualAuthListSignals.h"
#include "apps/dualauth/DualAuthRowSource.h"
#include "apps/dualauth/DualAuthListViewDelegateBuilder.h"
#include "apps/dualauth/DualAuthRules.h"
#include "apps/dualauth/DualAuthStore.h"
#include "apps/user/UserAppWidget.h"
#include "apps/user/UserPhotoManager.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/StandardListViewDelegate.h"

namespace DualAuthAppFile {

const char *const kApi = "BORV.Vantory.DualAuth";
constexpr int kBottomSpace = 12;

QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

// The array member of a reply, null when it is missing or data is no object.
const Json::Value &ArrayMember(const Json::Value &data, const std::string &arrayKey)
{
    static const Json::Value kNull;
    if (!data.isObject()) {
        return kNull;
    }
    const Json::Value *member = data.find(arrayKey.data(), arrayKey.data() + arrayKey.size());
    return member ? *member : kNull;
}

// Calls take(key, element) for each element of the array that has an id, at most kMaxRecords.
template <typename Take>
void WalkArray(const Json::Value &array, const std::string &idKey, Take take)
{
    if (!array.isArray()) {
        return;
    }
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(array.size(), DualAuthApp::kMaxRecords);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value &element = array[i];
        if (!element.isObject() || !HasJsonMember(element, idKey.c_str())) {
            continue;
        }
        take(JsonIn(element, idKey.c_str(), 0u), element);
    }
}

}  // namespace DualAuthAppFile

void ParseJsonToMap(QMap<uint, Json::Value> &map, const Json::Value &data, const std::string &idKey,
                    const std::string &arrayKey)
{
    const Json::Value &array = DualAuthAppFile::ArrayMember(data, arrayKey);
    if (array.isNull()) {
        return;
    }
    map.clear();
    DualAuthAppFile::WalkArray(array, idKey, [&map](uint key, const Json::Value &element) { map.insert(key, element); });
}

void FillSequenceFromJson(QList<uint> &list, const Json::Value &data, const std::string &idKey,
                          const std::string &arrayKey)
{
    const Json::Value &array = DualAuthAppFile::ArrayMember(data, arrayKey);
    if (array.isNull()) {
        return;
    }
    list.clear();
    DualAuthAppFile::WalkArray(array, idKey, [&list](uint key, const Json::Value &) { list.append(key); });
}

QString GetAddHint()
{
    const QString colour =
        GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR);
    return FillHyperText(StrTable::LoadStr(StrTable::dual_auth_add_hint), QStringLiteral("#ADD"), colour,
                         QStringLiteral("{0}"), QStringLiteral("{1}"), 3);
}

// ---- The window -----------------------------------------------------------------------------

DualAuthApp::DualAuthApp(int crvId, ScreenBaseIf *screen) : BorvAppWindow(APP_DUAL_AUTH, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    m_photos = new UserPhotoManager(GetCrvId(), this);
    m_store = new DualAuthStore(this);
    InitUi();
    InitSignal();
    emit SigMask();
    SlotSendLoadWebApi();
}

DualAuthApp::~DualAuthApp()
{
    AbortPending();
}

void DualAuthApp::Abort()
{
    AbortPending();
}

QString DualAuthApp::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_DUAL_AUTH);
}

void DualAuthApp::InitUi()
{
    SetTitle(StrTable::LoadStr(StrTable::dual_auth_dual_auth));
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_SMALL));
    // Made in the content area it is laid out in: moving it there once built would restyle all
    // it holds.
    m_content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    InitButtonBar();
    InitListView();
    AddContent(m_content);
}

void DualAuthApp::InitButtonBar()
{
    auto *bar = new BorvButtonBar(m_content);
    m_addBtn = new BorvButton(bar);
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn = new BorvButton(bar);
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn = new BorvButton(bar);
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_enableMenu = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_common_enable), bar);
    m_enableEntry = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_disableEntry = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    for (QWidget *button : {static_cast<QWidget *>(m_addBtn), static_cast<QWidget *>(m_deleteBtn),
                            static_cast<QWidget *>(m_editBtn), static_cast<QWidget *>(m_enableMenu)}) {
        bar->AddButton(button);
    }
    m_enableMenu->UpdateBtnList({m_enableEntry, m_disableEntry});
    m_keyword = new BorvFilterTextBar(bar, false, VTYPE_NONE);
    bar->AddRightButton(m_keyword);
    static_cast<QVBoxLayout *>(m_content->layout())->addWidget(bar);
}

void DualAuthApp::InitListView()
{
    m_stack = new QStackedLayout;
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The hint page waits for an empty list (MakeHint).
    m_listView = new BorvMultiSelectListView(m_content);
    m_listView->setObjectName(QStringLiteral("DualAuthRuleList"));
    m_pageBar = new BorvCategoryPageBar(m_content);
    m_pageBar->SetLeftPartVisible(false);
    m_model = new QStandardItemModel(this);
    m_listView->setModel(m_model);
    CreateDelegate();
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, SLOT(SlotEdit()), m_editBtn, this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, SLOT(SlotEnable()), m_enableEntry, this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, SLOT(SlotDisable()), m_disableEntry, this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDeletePrompt()), m_deleteBtn, this);
    m_stack->addWidget(m_listView);
    m_stack->setCurrentWidget(m_listView);
    auto *layout = static_cast<QVBoxLayout *>(m_content->layout());
    layout->addLayout(m_stack, 1);
    layout->addWidget(m_pageBar);
    layout->addSpacing(DualAuthAppFile::kBottomSpace);
}

void DualAuthApp::CreateDelegate()
{
    DualAuthListViewDelegateBuilder builder;
    builder.SetRowSource(QSharedPointer<DualAuthRowSource>::create(m_photos));
    StandardListViewDelegate *delegate = builder.BuildDelegate(m_listView);
    m_listView->setItemDelegate(delegate);
    auto *relay = new DualAuthListSignals(delegate);
    delegate->SetupSignal(relay);
    DualAuthListSignals::SetupResetExpandStatusSignal(delegate->GetViewElement(), this, SIGNAL(SigCollapseListView()));
    connect(relay, &DualAuthListSignals::SigShowProfile, this, &DualAuthApp::SlotOpenUserApp);
}

void DualAuthApp::InitSignal()
{
    connect(m_addBtn, &QAbstractButton::clicked, this, &DualAuthApp::SlotAdd);
    connect(m_editBtn, &QAbstractButton::clicked, this, &DualAuthApp::SlotEdit);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &DualAuthApp::SlotDeletePrompt);
    connect(m_enableEntry, &QAbstractButton::clicked, this, &DualAuthApp::SlotEnable);
    connect(m_disableEntry, &QAbstractButton::clicked, this, &DualAuthApp::SlotDisable);
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, &DualAuthApp::SlotRefresh);
    connect(m_keyword, &QLineEdit::textChanged, this, &DualAuthApp::SlotSendLoadWebApi);
    connect(m_listView, &BorvListView::SigSelected, this, &DualAuthApp::SlotUpdateButtonStatus);
    connect(m_listView, &QAbstractItemView::doubleClicked, this, &DualAuthApp::SlotEdit);
    connect(m_photos, &UserPhotoManager::SigDownloadDone, m_listView->viewport(), QOverload<>::of(&QWidget::update));
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigUserInfoUpdate, this, &DualAuthApp::SlotRefresh);
    }
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, &DualAuthApp::SlotWebSocketUpdate);
    }
    SlotUpdateButtonStatus();
}

// ---- Loading --------------------------------------------------------------------------------

void DualAuthApp::AbortPending()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
}

void DualAuthApp::SlotSendLoadWebApi()
{
    Json::Value params(Json::objectValue);
    params["keyword"] = m_keyword->text().toStdString();
    AbortPending();
    m_reqId = SendWebApi(QString::fromLatin1(DualAuthAppFile::kApi), QStringLiteral("List"), 1, GetCrvId(), params,
                         QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<DualAuthApp>(this, &DualAuthApp::LoadCallBack)),
                         nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void DualAuthApp::SlotRefresh()
{
    emit SigMask();
    SlotSendLoadWebApi();
}

void DualAuthApp::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &)
{
    if (CmdType == WS_CMD_USER_UPDATE) {
        SlotRefresh();
    }
}

void DualAuthApp::LoadCallBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_reqId = 0;
    emit SigUnmask();
    if (!ok) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        VTRY_LOG(LOG_CATEG_DUALAUTH, LOG_LEVEL_ERROR, "Dual Auth Load Fail");
        return;
    }
    FillSequenceFromJson(m_ruleOrder, data, "id", "rules");
    ParseJsonToMap(m_store->rules, data, "id", "rules");
    ParseJsonToMap(m_store->users, data, "uid", "users");
    ParseJsonToMap(m_store->profiles, data, "id", "profiles");
    for (auto it = m_store->profiles.begin(); it != m_store->profiles.end(); ++it) {
        it.value()["name"] =
            Privilege::GetProfileNameWithCurLang(int(it.key()), DualAuthAppFile::Text(it.value(), "name")).toStdString();
    }
    for (auto it = m_store->rules.begin(); it != m_store->rules.end(); ++it) {
        Json::Value &rule = it.value();
        rule["dualAuthPrivProfileName"] =
            Privilege::GetProfileNameWithCurLang(JsonIn(rule, "dualAuthPrivProfileId", 0),
                                                 DualAuthAppFile::Text(rule, "dualAuthPrivProfileName"))
                .toStdString();
    }
    RefreshModel();
    UpdateEmptyPanel();
    SlotUpdateButtonStatus();
}

void DualAuthApp::RefreshModel()
{
    using Rows = DualAuthRowSource;
    m_listView->BackupSelection(Rows::ROLE_ID);
    m_model->clear();
    emit SigCollapseListView();
    for (uint id : m_ruleOrder) {
        const auto found = m_store->rules.constFind(id);
        if (found == m_store->rules.cend()) {
            continue;
        }
        const Json::Value &rule = found.value();
        auto *item = new QStandardItem;
        item->setData(JsonIn(rule, "id", 0u), Rows::ROLE_ID);
        item->setData(DualAuthAppFile::Text(rule, "photoName"), Rows::ROLE_PHOTO_NAME);
        item->setData(qint64(JsonIn(rule, "photoTmstmp", 0LL)), Rows::ROLE_PHOTO_TIMESTAMP);
        item->setData(DualAuthAppFile::Text(rule, "user"), Rows::ROLE_USER);
        item->setData(JsonIn(rule, "status", 0), Rows::ROLE_STATUS);
        item->setData(DualAuthAppFile::Text(rule, "dualAuthPrivProfileName"), Rows::ROLE_PROFILE_NAME);
        item->setData(JsonIn(rule, "dualAuthSupervisorCnt", 0), Rows::ROLE_SUPERVISOR_COUNT);
        item->setData(DualAuthAppFile::Text(rule, "dualAuthSched"), Rows::ROLE_SCHEDULE);
        item->setData(JsonIn(rule, "dualAuthEnabled", false), Rows::ROLE_ENABLED);
        item->setData(JsonIn(rule, "uid", 0u), Rows::ROLE_UID);
        item->setEditable(false);
        m_model->appendRow(item);
    }
    m_listView->RestoreSelection();
    m_pageBar->UpdatePageCount(m_model->rowCount());
}

void DualAuthApp::UpdateEmptyPanel()
{
    if (m_model->rowCount() > 0) {
        m_stack->setCurrentWidget(m_listView);
        return;
    }
    const QString text =
        m_keyword->text().isEmpty() ? GetAddHint() : StrTable::LoadStr(StrTable::vtry_client_history_empty);
    if (m_hint) {
        m_hint->SetText(text);
    } else {
        MakeHint(text);
    }
    m_stack->setCurrentWidget(m_hint);
}

void DualAuthApp::MakeHint(const QString &text)
{
    // The page under the list, hidden behind it until the list is empty.
    m_hint = new BorvHintPanel(m_content);
    m_hint->SetText(text);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, &DualAuthApp::SlotAdd);
    m_stack->addWidget(m_hint);
}

BorvHintPanel *DualAuthApp::GetHint() const
{
    if (!m_hint) {
        const_cast<DualAuthApp *>(this)->MakeHint(GetAddHint());
    }
    return m_hint;
}

bool DualAuthApp::IsHintShown() const
{
    return m_hint && m_stack->currentWidget() == m_hint;
}

// ---- Selection and buttons ------------------------------------------------------------------

QModelIndexList DualAuthApp::SelectedRows() const
{
    QItemSelectionModel *selection = m_listView->selectionModel();
    return selection ? selection->selectedRows(0) : QModelIndexList();
}

void DualAuthApp::SlotUpdateButtonStatus()
{
    const QModelIndexList rows = SelectedRows();
    bool anyEnabled = false;
    bool anyDisabled = false;
    for (const QModelIndex &row : rows) {
        if (row.data(DualAuthRowSource::ROLE_ENABLED).toBool()) {
            anyEnabled = true;
        } else {
            anyDisabled = true;
        }
        if (anyEnabled && anyDisabled) {
            break;
        }
    }
    m_addBtn->setEnabled(true);
    m_editBtn->setEnabled(rows.size() == 1);
    m_deleteBtn->setEnabled(!rows.isEmpty());
    m_enableEntry->setEnabled(anyDisabled);
    m_disableEntry->setEnabled(anyEnabled);
    m_enableMenu->setEnabled(anyDisabled || anyEnabled);
}

QString DualAuthApp::SelectedUids() const
{
    QStringList uids;
    for (const QModelIndex &row : SelectedRows()) {
        uids.append(QString::number(row.data(DualAuthRowSource::ROLE_UID).toUInt()));
    }
    return uids.join(QLatin1Char(','));
}

// ---- Actions --------------------------------------------------------------------------------

void DualAuthApp::SlotEnable()
{
    SendActionWebApi(QStringLiteral("Enable"));
}

void DualAuthApp::SlotDisable()
{
    SendActionWebApi(QStringLiteral("Disable"));
}

void DualAuthApp::SlotDelete()
{
    SendActionWebApi(QStringLiteral("Delete"));
}

void DualAuthApp::SlotDeletePrompt()
{
    if (SelectedRows().isEmpty()) {
        return;
    }
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::dual_auth_delete_confirm),
                                                       ICON_TYPE_EXCLAMATION, MSG_BTNS_YES_NO)) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &DualAuthApp::SlotDelete);
    }
}

void DualAuthApp::SendActionWebApi(QString method)
{
    Json::Value params(Json::objectValue);
    params["uids"] = SelectedUids().toStdString();
    emit SigMask();
    AbortPending();
    m_reqId = SendWebApi(QString::fromLatin1(DualAuthAppFile::kApi), method, 1, GetCrvId(), params, QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<DualAuthApp>(this, &DualAuthApp::ActionCallBack)),
                         nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void DualAuthApp::ActionCallBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_reqId = 0;
    if (!ok) {
        BorvMsgWidget::ShowErrorMsgBox(this, data);
    }
    emit SigMask();
    SlotSendLoadWebApi();
}

// ---- Editor, wizard and the users app -------------------------------------------------------

void DualAuthApp::SlotAdd()
{
    auto *wizard = new DualAuthAddWizard(m_store, GetCrvId());
    connect(wizard, &DualAuthAddWizard::SigFinished, this, &DualAuthApp::SlotRefresh);
    wizard->ShowAsModalWindow(this);
}

void DualAuthApp::SlotEdit()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.size() != 1) {
        return;
    }
    const auto found = m_store->rules.constFind(rows.first().data(DualAuthRowSource::ROLE_ID).toUInt());
    if (found == m_store->rules.cend()) {
        return;
    }
    DualAuth::RuleInfo rule;
    DualAuth::FillRuleFromJson(rule, found.value());
    auto *editor = new DualAuthEditor(m_store, rule, GetCrvId());
    connect(editor, &DualAuthEditor::SigSaved, this, &DualAuthApp::SlotRefresh);
    editor->ShowAsModalWindow(this);
}

void DualAuthApp::SlotOpenUserApp(const QModelIndex &Index)
{
    const auto found = m_store->rules.constFind(Index.data(DualAuthRowSource::ROLE_ID).toUInt());
    if (found == m_store->rules.cend()) {
        return;
    }
    const uint profileId = JsonIn(found.value(), "dualAuthPrivProfileId", 0u);
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return;
    }
    BorvBaseWindow *window = nullptr;
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_USER, GetCrvId());
    for (BorvAppWindow *app : open) {
        if (app->GetCrvId() == GetCrvId()) {
            window = app;
        }
    }
    if (!window) {
        window = windows->CreateApp(GetScreen(), APP_USER, GetCrvId(), this);
    }
    auto *users = qobject_cast<UserAppWidget *>(window);
    if (!users) {
        return;
    }
    if (users->GetScreen() != GetScreen()) {
        users->SetScreen(GetScreen());
        users->FitInScreen(users->geometry(), GetScreen(), true);
    }
    users->SwitchToProfilePage(int(profileId));
    users->Show(nullptr);
}
