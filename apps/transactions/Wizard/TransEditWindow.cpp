#include "apps/transactions/Wizard/TransEditWindow.h"

#include <algorithm>

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTimer>

#include "apps/transactions/EventConfig/TransWizardEventPage.h"
#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/Wizard/TextFilterTable.h"
#include "apps/transactions/Wizard/TransInputStreamClient.h"
#include "apps/transactions/Wizard/TransWizardAdvancedPage.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "apps/transactions/Wizard/TransWizardGeneralPage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/tab/BorvLazyTabPage.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace TransEditWindowFile {

constexpr const char *kDeviceApi = "BORV.Vantory.Transactions.Device";
constexpr const char *kSaveMethod = "Save";
constexpr const char *kEventMethod = "SetEventConf";
constexpr int kSuccessShowMs = 5000;

QString Text(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

}  // namespace TransEditWindowFile

TransEditWindow::SubResult TransEditWindow::FindResult(const Json::Value &data, const char *api, const char *method)
{
    SubResult found;
    const Json::Value *results = data.isObject() ? VTRYJson::FindMember(data, "result") : nullptr;
    if (!results || !results->isArray())
        return found;
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(results->size(), kMaxResults);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value &element = (*results)[i];
        if (!element.isObject() || JsonIn(element, "api", "") != api || JsonIn(element, "method", "") != method)
            continue;
        found.found = true;
        found.success = JsonIn(element, "success", false);
        found.reply = element;
        return found;
    }
    return found;
}

TransEditWindow::TransEditWindow(QWidget *parent)
{
    using namespace TransEditWindowFile;
    // The window frame has no parent window: the list page is only its owner.
    if (parent)
        SetApp(GetAppWindow(parent));
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::EDIT_WINDOW_SIZE));
    SetTitle(Text(StrTable::transactions_edit_title));

    // The tabs scroll when the desktop is shorter than they need (a full-HD screen at scale 2):
    // the editor then keeps within it, its button bar in sight.
    m_scroll = new BorvScrollArea(GetContent());
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_tabs = new BorvTabWidget(m_scroll);
    // A change on one tab is kept while another is edited: Save and Close judge them together.
    m_tabs->EnableDirtyCheck(false);
    m_scroll->setWidget(m_tabs);
    AddContent(m_scroll);
    m_row = new QStandardItemModel(this);
    m_infoPage = new TransWizardInfoPage(m_tabs->GetPageParent());
    m_tabs->AddTab(m_infoPage, Text(StrTable::transactions_info_tab));
    CreateLaterTabs();

    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);

    // Leaving the Data Definition tab, by a click or by a refused Save that opens another tab,
    // ends the raw input (the tab bar's own signal tells only of clicks).
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int) {
        QWidget *current = m_tabs->currentWidget();
        if (m_shownPage == m_definitionTab && current != m_definitionTab && m_inputStream)
            m_inputStream->SlotDisconnect();
        m_shownPage = current;
    });
    m_shownPage = m_tabs->currentWidget();
    connect(m_infoPage, &TransWizardInfoPage::SigCmbConnectorChanged, this, &TransEditWindow::SlotShowHideDefTab);
    connect(m_infoPage, &TransWizardInfoPage::SigCmbConnectorChanged, this, [this](POS_CONNECTOR connector) {
        if (m_advancedPage)
            m_advancedPage->SlotUpdateTransSetting(connector);
    });

    setAttribute(Qt::WA_DeleteOnClose);

    connect(this, &BorvBaseWindow::SigCloseClicked, this, &TransEditWindow::SlotCloseCheckDirty);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &TransEditWindow::SlotCloseCheckDirty);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &TransEditWindow::SlotSave);
    m_maskCount = 0;
}

void TransEditWindow::CreateLaterTabs()
{
    using namespace TransEditWindowFile;
    QWidget *holder = m_tabs->GetPageParent();
    m_definitionTab = new BorvLazyTabPage([this](QWidget *parent) { return BuildDefinitionPage(parent); }, holder);
    m_generalTab = new BorvLazyTabPage([this](QWidget *parent) { return BuildGeneralPage(parent); }, holder);
    m_eventTab = new BorvLazyTabPage([this](QWidget *parent) { return BuildEventPage(parent); }, holder);
    m_advancedTab = new BorvLazyTabPage([this](QWidget *parent) { return BuildAdvancedPage(parent); }, holder);
    m_tabs->AddTab(m_definitionTab, Text(StrTable::transactions_def_tab));
    m_tabs->AddTab(m_generalTab, Text(StrTable::transactions_display_tab));
    m_tabs->AddTab(m_eventTab, Text(StrTable::transactions_event_tab));
    m_tabs->AddTab(m_advancedTab, Text(StrTable::transactions_advanced_tab));
    for (BorvLazyTabPage *tab : {m_definitionTab, m_generalTab, m_eventTab, m_advancedTab}) {
        // Styled with the turn that builds it, so that choosing its tab only lays it out.
        connect(tab, &BorvLazyTabPage::SigBuilt, this, [this](QWidget *page) {
            page->ensurePolished();
            FitHeight();
        });
    }
}

QWidget *TransEditWindow::BuildDefinitionPage(QWidget *parent)
{
    m_definitionPage = new TransWizardDefinitionPage(parent);
    if (m_inputStream)
        m_definitionPage->SetInputStream(m_inputStream);
    connect(m_definitionPage, &TransWizardDefinitionPage::SigParsingRuleChanged, this,
            [this](const TransParsingRule &rule) {
                if (m_advancedPage)
                    m_advancedPage->SlotUpdateNote(rule);
            });
    connect(m_definitionPage, &TransWizardDefinitionPage::SigConnectBtnClicked, this,
            &TransEditWindow::SlotConnectInput);
    if (LoadedRow().isValid())
        m_definitionPage->InitItem(LoadedRow());
    return m_definitionPage;
}

QWidget *TransEditWindow::BuildGeneralPage(QWidget *parent)
{
    m_generalPage = new TransWizardGeneralPage(parent);
    if (LoadedRow().isValid())
        m_generalPage->InitItem(LoadedRow());
    return m_generalPage;
}

QWidget *TransEditWindow::BuildEventPage(QWidget *parent)
{
    m_eventPage = new TransWizardEventPage(parent);
    connect(m_eventPage, &TransWizardEventPage::SigMask, this, &TransEditWindow::SlotIncreasMaskRef);
    connect(m_eventPage, &TransWizardEventPage::SigUnmask, this, &TransEditWindow::SlotDecreaseMaskRef);
    if (LoadedRow().isValid()) {
        m_eventPage->SetServerId(GetAppCrvId(this));
        m_eventPage->InitItem(LoadedRow());
    }
    return m_eventPage;
}

QWidget *TransEditWindow::BuildAdvancedPage(QWidget *parent)
{
    m_advancedPage = new TransWizardAdvancedPage(parent);
    if (LoadedRow().isValid()) {
        m_advancedPage->InitItem(LoadedRow());
        // The row's connector and rule may be edited already: the page follows the pages' values.
        m_advancedPage->SlotUpdateTransSetting(m_infoPage->GetSelectedConnector());
        if (m_definitionPage)
            m_advancedPage->SlotUpdateNote(m_definitionPage->GetTextFilterTable()->GetParsingRule());
    }
    return m_advancedPage;
}

TransWizardDefinitionPage *TransEditWindow::GetDefinitionPage() const
{
    m_definitionTab->GetPage();
    return m_definitionPage;
}

TransWizardGeneralPage *TransEditWindow::GetGeneralPage() const
{
    m_generalTab->GetPage();
    return m_generalPage;
}

TransWizardEventPage *TransEditWindow::GetEventPage() const
{
    m_eventTab->GetPage();
    return m_eventPage;
}

TransWizardAdvancedPage *TransEditWindow::GetAdvancedPage() const
{
    m_advancedTab->GetPage();
    return m_advancedPage;
}

int TransEditWindow::GetUnbuiltPageCount() const
{
    int count = 0;
    for (const BorvLazyTabPage *tab : {m_definitionTab, m_generalTab, m_eventTab, m_advancedTab})
        count += tab->IsBuilt() ? 0 : 1;
    return count;
}

void TransEditWindow::SlotBuildNextPage()
{
    for (BorvLazyTabPage *tab : {m_definitionTab, m_generalTab, m_eventTab, m_advancedTab}) {
        if (tab->IsBuilt())
            continue;
        tab->GetPage();
        QTimer::singleShot(0, this, &TransEditWindow::SlotBuildNextPage);
        return;
    }
}

QModelIndex TransEditWindow::LoadedRow() const
{
    return m_row->index(0, 0);
}

void TransEditWindow::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    FitHeight();
    // The later pages are built once the window is up, one per turn of the event loop.
    if (!m_buildScheduled) {
        m_buildScheduled = true;
        QTimer::singleShot(0, this, &TransEditWindow::SlotBuildNextPage);
    }
}

void TransEditWindow::FitHeight()
{
    // The skin's size is the least; styled, the pages (the data definition page's panes and
    // table) may need more height at that width. The editor grows to show them whole, as far as
    // its desktop allows; past that the tabs scroll.
    if (!isVisible() || !layout())
        return;
    layout()->activate();
    const int viewport = m_scroll->viewport()->width();
    const int tabs = m_tabs->hasHeightForWidth() ? m_tabs->heightForWidth(viewport) : m_tabs->minimumSizeHint().height();
    int needed = height() - m_scroll->viewport()->height() + qMax(tabs, m_tabs->minimumSizeHint().height());
    const QRect desktop = GetScreenDesktop();
    if (desktop.isValid())
        needed = qMin(needed, desktop.height());
    if (needed <= minimumHeight())
        return;
    setMinimumHeight(needed);
    // Grown downwards, it would pass the desktop's bottom edge: it moves up as far as it grew.
    if (desktop.isValid() && parentWidget()) {
        const QPoint top = parentWidget()->mapTo(window(), pos());
        const int over = top.y() + height() - (desktop.bottom() + 1);
        if (over > 0)
            move(x(), y() - qMin(over, top.y() - desktop.top()));
    }
}

TransEditWindow::~TransEditWindow() = default;

void TransEditWindow::InitItem(const QModelIndex &index)
{
    using namespace TransEditWindowFile;
    SetTitle(Text(StrTable::transactions_edit_title) + QStringLiteral(" - %1").arg(index.data(POS_IDX_NAME).toString()));
    // The information page tells its connector while it loads, which settles the Data
    // Definition tab and the advanced page's choices.
    // The raw input comes through the server the device belongs to: a serial port or the
    // network path to a till is that server's, not the signed-in host's.
    if (!m_inputStream) {
        m_inputStream = new TransInputStreamClient(this, index.data(POS_IDX_CRV_ID).toInt());
        if (m_definitionPage)
            m_definitionPage->SetInputStream(m_inputStream);
    }
    m_row->clear();
    m_row->appendRow(new QStandardItem);
    if (index.isValid())
        m_row->setItemData(LoadedRow(), index.model()->itemData(index));
    const QModelIndex row = LoadedRow();
    m_infoPage->InitItem(row);
    // The page settles its serial choices after its own commit (the flow control entries follow
    // the connector): what it shows once loaded is the device as stored, not a change.
    m_infoPage->CommitChange();
    // The pages built so far load now; the others load when they are built.
    if (m_definitionPage)
        m_definitionPage->InitItem(row);
    if (m_generalPage)
        m_generalPage->InitItem(row);
    if (m_eventPage) {
        m_eventPage->SetServerId(GetAppCrvId(this));
        m_eventPage->InitItem(row);
    }
    if (m_advancedPage)
        m_advancedPage->InitItem(row);
}

bool TransEditWindow::IsDefinitionTabShown() const
{
    return m_tabs->IndexOfPage(m_definitionTab) >= 0;
}

QString TransEditWindow::GetStatusText() const
{
    BorvStatusWidget *status = GetBottomBar() ? GetBottomBar()->GetStatusWidget() : nullptr;
    // A cleared status line keeps its last text hidden: what the operator sees is nothing.
    if (!status || status->isHidden() || !status->GetTextLabel())
        return QString();
    return status->GetTextLabel()->GetCompleteText();
}

void TransEditWindow::SlotShowHideDefTab(POS_CONNECTOR Connector)
{
    using namespace TransEditWindowFile;
    const int index = m_tabs->IndexOfPage(m_definitionTab);
    if (Connector == POS_CONNECTOR_WEBAPI) {
        // The page stays alive with its state; without its tab it is neither checked nor saved.
        if (index >= 0)
            m_tabs->RemoveTab(index);
        return;
    }
    if (index >= 0)
        return;
    m_tabs->InsertTab(m_tabs->IndexOfPage(m_infoPage) + 1, m_definitionTab, Text(StrTable::transactions_def_tab));
}

// ---- Saving --------------------------------------------------------------------------------------

bool TransEditWindow::IsDevicePageDirty()
{
    // A page not built yet holds the row's values: no change.
    return m_infoPage->IsDirty() || (IsDefinitionTabShown() && m_definitionPage && m_definitionPage->IsDirty()) ||
           (m_generalPage && m_generalPage->IsDirty()) || (m_advancedPage && m_advancedPage->IsDirty());
}

Json::Value TransEditWindow::BuildDeviceObject()
{
    // Every page writes its whole state: one not built yet is built (from the row) to write it.
    Json::Value device(Json::objectValue);
    m_infoPage->FillParams(device);
    if (IsDefinitionTabShown())
        GetDefinitionPage()->FillParams(device);
    GetGeneralPage()->FillParams(device);
    GetAdvancedPage()->FillParams(device);
    return device;
}

Json::Value TransEditWindow::BuildSaveParams()
{
    using namespace TransEditWindowFile;
    Json::Value params(Json::objectValue);
    params["stop_when_error"] = false;
    params["mode"] = "sequential";
    Json::Value &compound = params["compound"] = Json::Value(Json::arrayValue);
    if (IsDevicePageDirty()) {
        Json::Value call(Json::objectValue);
        call["api"] = kDeviceApi;
        call["method"] = kSaveMethod;
        call["version"] = 1;
        call["objectJson"] = VTRYJson::Write(BuildDeviceObject(), true);
        call["actFromHost"] = false;
        compound.append(call);
    }
    if (m_eventPage && m_eventPage->IsDirty()) {
        Json::Value events;
        m_eventPage->FillParams(events);
        Json::Value call(Json::objectValue);
        call["api"] = kDeviceApi;
        call["method"] = kEventMethod;
        call["version"] = 1;
        call["arrayJson"] = VTRYJson::Write(events, true);
        compound.append(call);
    }
    return params;
}

bool TransEditWindow::RefuseInvalidPage()
{
    QWidget *page = nullptr;
    QWidget *field = nullptr;
    // A page not built yet is built to be asked: the row itself may hold a refused value (a keep
    // time of 0).
    if (!m_infoPage->Validate()) {
        page = m_infoPage;
        field = m_infoPage->GetInvalidField();
    } else if (IsDefinitionTabShown() && !GetDefinitionPage()->ValidateValue()) {
        page = m_definitionPage;
        field = m_definitionPage->GetInvalidField();
    } else if (!GetGeneralPage()->Validate()) {
        page = m_generalPage;
        field = m_generalPage->GetInvalidField();
    } else if (!GetAdvancedPage()->Validate()) {
        page = m_advancedPage;
        field = m_advancedPage->GetInvalidField();
    } else if (m_eventPage && m_eventPage->IsDirty() && !m_eventPage->ValidateValue()) {
        // An expression that does not compile never reaches the server as if it were valid.
        page = m_eventPage;
    }
    if (!page)
        return false;
    m_tabs->SetCurrentWidget(page);
    if (!field)
        field = BorvInvalidField::FirstField(page);
    if (field)
        BorvInvalidField::Reveal(field);
    const QString text = BorvInvalidField::Message(field);
    SlotShowWarning(text);
    WatchRefusal(field, text);
    return true;
}

void TransEditWindow::WatchRefusal(QWidget *field, const QString &text)
{
    EndRefusal(false);
    if (!field)
        return;
    m_refusalText = text;
    auto corrected = [this] { EndRefusal(true); };
    if (auto *edit = qobject_cast<BorvLineEdit *>(field)) {
        // Asked on every edit, so that the field loses its red look with the refusal.
        m_refusalWatch = connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            if (edit->Validate() == REASON_NONE)
                EndRefusal(true);
        });
    } else if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        m_refusalWatch = connect(edit, &QLineEdit::textChanged, this, corrected);
    } else if (auto *box = qobject_cast<QComboBox *>(field)) {
        m_refusalWatch = connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, corrected);
    } else if (auto *edit = qobject_cast<QTextEdit *>(field)) {
        m_refusalWatch = connect(edit, &QTextEdit::textChanged, this, corrected);
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(field)) {
        m_refusalWatch = connect(edit, &QPlainTextEdit::textChanged, this, corrected);
    }
}

void TransEditWindow::EndRefusal(bool clearStatus)
{
    disconnect(m_refusalWatch);
    m_refusalWatch = QMetaObject::Connection();
    // Only the refusal itself goes: a save's outcome shown since then stays.
    if (clearStatus && !m_refusalText.isEmpty() && GetStatusText() == m_refusalText)
        SlotClearStatus();
    m_refusalText.clear();
}

void TransEditWindow::SlotSave()
{
    if (m_maskCount > 0 || RefuseInvalidPage())
        return;
    EndRefusal(false);
    const Json::Value params = BuildSaveParams();
    const Json::Value &compound = params["compound"];
    if (compound.empty()) {
        SlotShowWarning(STATUS_WARN_NO_CHANGE);
        return;
    }
    m_sentDevice = JsonIn(compound[0], "method", "") == TransEditWindowFile::kSaveMethod;
    m_sentDefinition = m_sentDevice && IsDefinitionTabShown();
    m_sentEvents = JsonIn(compound[compound.size() - 1], "method", "") == TransEditWindowFile::kEventMethod;
    SlotShowLoading(BorvStatusWidget::StatusText(STATUS_SAVING));
    SlotIncreasMaskRef();
    const int reqId = SendWebApi(QStringLiteral("BORV.Entry.Request"), QStringLiteral("request"), 1,
                                 GetAppCrvId(this), params, QSharedPointer<Destructible>(),
                                 QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TransEditWindow>(
                                     this, &TransEditWindow::SaveBack)),
                                 {}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    if (reqId == 0) {
        SlotClearStatus();
        SlotDecreaseMaskRef();
    }
}

void TransEditWindow::SaveBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    using namespace TransEditWindowFile;
    SlotDecreaseMaskRef();
    // The request stops at no error: each call answers for itself, and a call the reply leaves
    // out did not happen.
    Json::Value failure;
    bool failed = !ok;
    if (!ok)
        failure = data;
    if (ok && m_sentDevice) {
        const SubResult save = FindResult(data, kDeviceApi, kSaveMethod);
        if (save.success) {
            SetTitle(Text(StrTable::transactions_edit_title) + QStringLiteral(" - %1").arg(m_infoPage->GetPosName()));
            m_infoPage->CommitChange();
            // A page without its tab was not written: its edits are not the server's yet.
            if (m_sentDefinition)
                m_definitionPage->CommitChange();
            m_generalPage->CommitChange();
            m_advancedPage->CommitChange();
        } else {
            failed = true;
            failure = save.reply;
        }
    }
    if (ok && m_sentEvents) {
        const SubResult events = FindResult(data, kDeviceApi, kEventMethod);
        if (events.success) {
            m_eventPage->CommitChange();
        } else if (!failed) {
            failed = true;
            failure = events.reply;
        }
    }
    m_sentDevice = m_sentDefinition = m_sentEvents = false;
    if (!failed) {
        SlotShowSuccess(BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED), kSuccessShowMs);
        return;
    }
    VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Save event config failed");
    SlotClearStatus();
    m_lastMessage = BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(failure), ICON_TYPE_NONE, MSG_BTNS_OK);
}

// ---- Closing, masks and raw input ----------------------------------------------------------------

void TransEditWindow::SlotCloseCheckDirty()
{
    if (!m_tabs->IsDirty()) {
        close();
        return;
    }
    m_lastMessage = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (m_lastMessage)
        connect(m_lastMessage.data(), &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
}

void TransEditWindow::SlotIncreasMaskRef()
{
    if (++m_maskCount > 0)
        SlotMask(false);
}

void TransEditWindow::SlotDecreaseMaskRef()
{
    // Never below zero: an unmatched unmask must not leave the next mask without effect.
    m_maskCount = std::max(0, m_maskCount - 1);
    if (m_maskCount == 0)
        SlotUnmask();
}

void TransEditWindow::SlotConnectInput()
{
    if (!m_inputStream)
        return;
    Json::Value device(Json::objectValue);
    m_infoPage->FillParams(device);
    GetDefinitionPage()->FillParams(device);
    m_inputStream->Connect(device);
}
