/*
 * Fills a list view from a single web API request and puts a label in its place whenever there are
 * no rows to show. The first show event starts Reload, as does each change or clear of the filter;
 * the reply passes through LoadBack to FillFromReply, which rebuilds the model. ShowState alone
 * switches between label and list. The delegate's link and a double click both end in
 * SigOpenDetail, which the page connects to its own OpenDetail, so the two open a row in the same
 * way.
 */
#include "apps/transactions/standin/TransHistoryStandInPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/transactions/Player/TransDetailWin.h"
#include "apps/transactions/Player/TransPlayListDelegate.h"
#include "apps/transactions/TransHistoryFilter.h"
#include "apps/transactions/TransRecord.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/BorvAppWindow.h"
#include "widget/BorvFilterButton.h"
#include "widget/BorvIconType.h"
#include "widget/BorvMsgWidget.h"
#include "widget/WindowLookups.h"
#include "widget/itemview/BorvListView.h"

namespace TransHistoryStandInPageFile {

const char *const kApi = "BORV.Vantory.Transactions.Transaction";

// A record the history keeps: an object keyed by an int or text "id".
bool HasId(const Json::Value &record)
{
    const Json::Value *id = record.isObject() ? VTRYJson::FindMember(record, "id") : nullptr;
    // A bool is ruled out explicitly, so an "id" of true gives no row, while 7 and "7" do. An
    // empty text still counts as an id.
    return id && ((id->isIntegral() && !id->isBool()) || id->isString());
}

}  // namespace TransHistoryStandInPageFile

TransHistoryStandInPage::TransHistoryStandInPage(QWidget *parent) : QWidget(parent)
{
    m_note = new QLabel(StrTable::LoadStr(StrTable::system_tab_not_available), this);
    m_note->setWordWrap(true);
    m_filterButton = new BorvFilterButton(this);
    m_filterButton->setCheckable(true);
    m_filterButton->setFocusPolicy(Qt::NoFocus);
    m_filterButton->setFixedWidth(200);
    m_filterButton->setText(StrTable::LoadStr(StrTable::camera_camera_search_btn));
    m_filter = new TransHistoryFilter(m_filterButton);
    connect(m_filter, &BorvFilterWidget::SigFilterChanged, this, &TransHistoryStandInPage::Reload);
    connect(m_filter, &BorvFilterWidget::SigFilterClear, this, &TransHistoryStandInPage::Reload);
    m_state = new QLabel(this);
    m_state->setAlignment(Qt::AlignCenter);
    m_state->setWordWrap(true);
    m_model = new QStandardItemModel(this);
    m_view = new BorvListView(this);
    m_delegate = new TransPlayListDelegate(m_view);
    m_view->SetItemDelegate(m_delegate);
    m_view->setModel(m_model);
    // SLOT() turns the slot's signature into text, so renaming SlotDoubleClicked or changing its
    // parameter still compiles here and fails only at run time.
    m_view->SetDblClickBehavior(SLOT(SlotDoubleClicked(QModelIndex)), this);
    connect(m_delegate, &TransPlayListDelegate::SigMoreClicked, this, &TransHistoryStandInPage::SigOpenDetail);
    connect(this, &TransHistoryStandInPage::SigOpenDetail, this, &TransHistoryStandInPage::OpenDetail);
    auto *column = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(m_note, 1);
    top->addWidget(m_filterButton);
    column->addLayout(top);
    column->addWidget(m_state, 1);
    column->addWidget(m_view, 1);
    // No request has been sent yet; this text stands until the reply to the first Reload, which
    // showEvent starts.
    ShowState(StrTable::LoadStr(StrTable::vtry_common_common_loading));
}

TransHistoryStandInPage::~TransHistoryStandInPage() = default;

QString TransHistoryStandInPage::GetNote() const
{
    return m_note->text();
}

QString TransHistoryStandInPage::GetStateText() const
{
    // isHidden() reports the label's own flag, so the answer is right even while the page itself
    // is not on screen; isVisible() would be false then.
    return m_state->isHidden() ? QString() : m_state->text();
}

// An empty text means that there are rows: the label goes and the list comes back. A non-empty
// text does the opposite.
void TransHistoryStandInPage::ShowState(const QString &text)
{
    m_state->setText(text);
    m_state->setVisible(!text.isEmpty());
    m_view->setVisible(text.isEmpty());
}

void TransHistoryStandInPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        // Set before the request goes out, so switching back to the tab does not load again,
        // whether or not the first reply has come.
        m_loaded = true;
        Reload();
    }
}

Json::Value TransHistoryStandInPage::RequestParams() const
{
    Json::Value params = m_filter->GetFilterParams();
    // Text keys can be set only on an object or a null value in jsoncpp, so anything else is
    // replaced before "start" and "limit" are written.
    if (!params.isObject()) {
        params = Json::Value(Json::objectValue);
    }
    // Written after the filter's conditions, so these two win over keys of the same name.
    params["start"] = 0;
    params["limit"] = kPageSize;
    return params;
}

// Leaves the model and the label as they are, so the old rows stay in view until the reply
// replaces them.
void TransHistoryStandInPage::Reload()
{
    const Json::Value params = RequestParams();
    const BorvAppWindow *window = GetAppWindow(this);
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<TransHistoryStandInPage>(this, &TransHistoryStandInPage::LoadBack));
    SendWebApi(QString::fromLatin1(TransHistoryStandInPageFile::kApi), QStringLiteral("Enum"), 1,
               window ? window->GetCrvId() : 0, params, callback);
}

void TransHistoryStandInPage::LoadBack(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    if (!success) {
        // The old rows belong to earlier conditions, so they are dropped rather than kept behind
        // the error text.
        m_model->clear();
        ShowState(GetErrorMsg(data));
        return;
    }
    FillFromReply(data);
}

void TransHistoryStandInPage::FillFromReply(const Json::Value &data)
{
    m_model->clear();
    // A reply without a "data" array is treated like an empty one and ends in the text for an
    // empty history. For [{"id": 7}, {"id": true}, 3] only the first element becomes a row.
    const Json::Value *records = data.isObject() ? VTRYJson::FindMember(data, "data") : nullptr;
    if (records && records->isArray()) {
        for (const Json::Value &record : *records) {
            if (!TransHistoryStandInPageFile::HasId(record)) {
                continue;
            }
            auto *item = new QStandardItem;
            // Items are editable by default, and a double click, which opens the details here,
            // could start an inline editor.
            item->setEditable(false);
            TransRecord::CvtJsonValToStdItem(item, record);
            // The model takes ownership of the item, which is appended fully filled so that the
            // view first sees it complete.
            m_model->appendRow(item);
        }
    }
    ShowState(m_model->rowCount() == 0 ? StrTable::LoadStr(StrTable::transactions_history_empty) : QString());
}

void TransHistoryStandInPage::SlotDoubleClicked(const QModelIndex &index)
{
    if (index.isValid()) {
        emit SigOpenDetail(index);
    }
}

void TransHistoryStandInPage::OpenDetail(const QModelIndex &index)
{
    // SigOpenDetail is public and may be emitted from elsewhere, so the index is checked here as
    // well as in SlotDoubleClicked.
    if (!index.isValid()) {
        return;
    }
    // m_detail is a QPointer and turns null when the window is deleted; the next call then makes
    // and connects a new one. An existing window is reused with the new row.
    if (!m_detail) {
        m_detail = new TransDetailWin;
        // Passing this as the context object drops the connection when the page is destroyed, so
        // the lambda cannot run on a dead page.
        connect(m_detail, &TransDetailWin::SigPlay, this, [this](QModelIndex &row) {
            if (row.isValid() && m_view->selectionModel()) {
                m_view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
            }
            BorvMsgWidget::ShowMsgBox(m_detail ? static_cast<QWidget *>(m_detail) : this,
                                      StrTable::LoadStr(StrTable::system_tab_not_available), ICON_TYPE_NONE,
                                      MSG_BTNS_OK);
        });
    }
    m_detail->SetContent(index);
    // A window already on screen only gets the new content; the modal setup is not repeated.
    if (!m_detail->isVisible()) {
        BorvAppWindow *app = GetAppWindow(this);
        m_detail->SetApp(app);
        m_detail->ShowAsModalWindow(app);
    }
}
