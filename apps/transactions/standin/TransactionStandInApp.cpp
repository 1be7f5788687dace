/*
 * Lists the devices that an "Enum" request returns, with a label in the list's place while there
 * are no rows to show. Reload sends the request and LoadBack rebuilds the model from the reply;
 * m_loadState and the row count together decide what ShowState displays. The view's expand and
 * play behaviours call slots here, which read what they need from the row's item roles. Push
 * messages reload the list or just repaint it. A name given to ManualSelect while the list is not
 * loaded waits in m_pendingSelect until LoadBack tries it again.
 */
#include "apps/transactions/standin/TransactionStandInApp.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSet>
#include <QStandardItemModel>

#include "apps/transactions/TransListDelegate.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/TransListSnapshotController.h"
#include "apps/transactions/TransPosDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvSrcList.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/itemview/BorvListView.h"

namespace TransactionStandInAppFile {

const char kApi[] = "BORV.Vantory.Transactions.Device";

}  // namespace TransactionStandInAppFile

TransactionStandInApp::TransactionStandInApp(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_TRANSACTIONS, id, screen, WINDOW_MARGIN_NORMAL)
{
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
    m_note = new QLabel(GetContent());
    m_note->setWordWrap(true);
    m_note->setObjectName(QStringLiteral("TransactionInterimNote"));
    m_state = new QLabel(GetContent());
    m_state->setAlignment(Qt::AlignCenter);
    m_state->setWordWrap(true);
    m_model = new QStandardItemModel(this);
    m_list = new BorvListView(GetContent());
    m_delegate = new TransListDelegate(m_list);
    m_list->SetItemDelegate(m_delegate);
    m_list->setModel(m_model);
    // Both behaviours name their slot as text through SLOT(), so a renamed slot still compiles and
    // fails only at run time.
    m_list->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    m_list->SetPlayBehavior(SLOT(SlotOpenPreview(QModelIndex)), this);
    connect(m_delegate->GetSnapshotCtr(), &CameraController::SigThumbnailReady, this,
            &TransactionStandInApp::SlotThumbnailReady);
    GetContentLayout()->addWidget(m_note);
    GetContentLayout()->addWidget(m_state, 1);
    GetContentLayout()->addWidget(m_list, 1);
    // Without a notifier the window still works, but it reloads only when Reload is called.
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance())
        connect(push, &WebSocketNotifier::SigWebsocketUpdate, this, &TransactionStandInApp::SlotWebSocketUpdate);
    // Must follow the creation of the labels, the model and the list, because it ends in
    // ShowState, which uses them all.
    RetranslateUi();
    Reload();
}

TransactionStandInApp::~TransactionStandInApp() = default;

QString TransactionStandInApp::GetHelpIndex()
{
    return QStringLiteral("Transactions");
}

void TransactionStandInApp::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::transactions_transactions));
    m_note->setText(StrTable::LoadStr(StrTable::transactions_interim_note));
    // Loads the state text again, so that a loading, empty or failure message also changes
    // language.
    ShowState();
}

void TransactionStandInApp::Reload()
{
    // The loading text appears only when the model is empty. With rows present the reload is
    // quiet, and the display changes when the reply arrives.
    if (m_model->rowCount() == 0) {
        m_loadState = LOADING;
        ShowState();
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<TransactionStandInApp>(this, &TransactionStandInApp::LoadBack));
    SendWebApi(QString::fromLatin1(TransactionStandInAppFile::kApi), QStringLiteral("Enum"), 1, 0, Json::Value(),
               callback);
}

void TransactionStandInApp::LoadBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    const Json::Value *records = VTRYJson::FindMember(data, "data");
    if (!ok || !records || !records->isArray()) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Failed to load the transaction devices");
        // The rows stay in the model although ShowState now hides the list, so the next successful
        // load can still read which of them were open.
        m_loadState = FAILED;
        ShowState();
        return;
    }
    // The open rows stay open across the reload.
    QSet<int> expanded;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (index.data(POS_IDX_EXPANDED).toBool())
            expanded.insert(index.data(POS_IDX_ID).toInt());
    }
    // The ids of the open rows must be collected before this, as removing the rows deletes their
    // items. With 3 and 5 listed and 5 open, a reply of 5 and 8 gives an open row 5 and a closed
    // row 8.
    m_model->removeRows(0, m_model->rowCount());
    for (const Json::Value &record : *records) {
        if (!record.isObject())
            continue;
        QStandardItem *item = TransListPage::CreateStandItem(record);
        if (expanded.contains(item->data(POS_IDX_ID).toInt()))
            item->setData(true, POS_IDX_EXPANDED);
        m_model->appendRow(item);
    }
    // Set before ManualSelect runs below, so that a pending name missing from the new list is
    // dropped instead of kept. That call passes m_pendingSelect by reference, so ManualSelect must
    // not read its name after clearing the member.
    m_loadState = LOADED;
    ShowState();
    if (!m_pendingSelect.isEmpty())
        ManualSelect(QString(), m_pendingSelect);
}

void TransactionStandInApp::ShowState()
{
    // Rows count only after a successful load; rows kept from before a failure stay hidden behind
    // the failure text.
    const bool rows = m_loadState == LOADED && m_model->rowCount() > 0;
    m_list->setVisible(rows);
    m_state->setVisible(!rows);
    m_state->setText(GetStateText());
}

QString TransactionStandInApp::GetStateText() const
{
    switch (m_loadState) {
        case LOADING:
            return StrTable::LoadStr(StrTable::transactions_devices_loading);
        case FAILED:
            return StrTable::LoadStr(StrTable::transactions_devices_failed)
                .replace(QLatin1String("{0}"), GlobalStore::GetServerList()->GetServName(0, true, false));
        case LOADED:
            break;
    }
    return m_model->rowCount() == 0 ? StrTable::LoadStr(StrTable::transactions_devices_empty) : QString();
}

void TransactionStandInApp::ToggleExpanded(int row)
{
    // A row out of range gives an invalid index, which the slot ignores.
    SlotToggleExpList(m_model->index(row, 0));
}

void TransactionStandInApp::SlotToggleExpList(QModelIndex index)
{
    if (!index.isValid())
        return;
    // A row without the role reads as false, so its first toggle opens it. The role is set before
    // UpdateExpList, which is called to bring the view in line.
    m_model->setData(index, !index.data(POS_IDX_EXPANDED).toBool(), POS_IDX_EXPANDED);
    m_list->UpdateExpList();
}

bool TransactionStandInApp::PreviewParamOf(const QModelIndex &index, PreviewPlayerParam *param)
{
    // Only status 0 passes; for other rows param is left untouched.
    if (!index.isValid() || index.data(POS_IDX_STATUS).toInt() != 0)
        return false;
    const int crvId = index.data(POS_IDX_CRV_ID).toInt();
    const int camId = index.data(POS_IDX_PAIREDCAM_ID).toInt();
    int camIdOnHost = 0;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (camId != 0 && sources) {
        // Bit 0 of the camera's privilege: the user may watch it live.
        const BorvDevInfo camera = sources->GetCamInfo(crvId, 0, camId, 0);
        // Tests the lowest bit alone: a privilege of 5 (binary 101) passes, 4 (binary 100) does
        // not. When the test fails camIdOnHost stays 0, and the preview is still offered.
        if (camera.id > 0 && (camera.privilege & 1))
            camIdOnHost = sources->GetCamIdOnHost(crvId, camId);
    }
    param->type = PREVIEW_PLAYER_POS;
    // Clamped before the conversion, since -1 would turn into a huge unsigned number.
    param->camServerId = unsigned(qMax(0, crvId));
    param->camIdOnHost = camIdOnHost;
    // Follows camIdOnHost, so the recorder's camera id is never given without one on the host.
    // Camera 12 without the live bit yields 0 for both.
    param->camIdOnRec = camIdOnHost > 0 ? camId : 0;
    param->posServerId = unsigned(qMax(0, crvId));
    param->posIdOnHost = index.data(POS_IDX_ID).toInt();
    param->posIdOnRec = unsigned(qMax(0, index.data(POS_IDX_ID_ON_REC).toInt()));
    param->name = index.data(POS_IDX_NAME).toString();
    return true;
}

void TransactionStandInApp::SlotOpenPreview(QModelIndex index)
{
    PreviewPlayerParam param;
    if (PreviewParamOf(index, &param))
        PreviewPlayerWidget::OpenPreviewerWin(this, param);
}

void TransactionStandInApp::SlotThumbnailReady(int devId)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        // The item data does not change when a thumbnail arrives, so the row has to be repainted
        // by hand.
        if (m_delegate->GetSnapshotCtr()->GetDevId(index) == devId) {
            m_list->update(index);
            return;
        }
    }
}

void TransactionStandInApp::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD cmd, const Json::Value &)
{
    // Only a POS change needs a new request; for a camera change the rows on screen are just
    // painted again.
    if (cmd == WS_CMD_POS_UPDATE)
        Reload();
    else if (cmd == WS_CMD_CAM_UPDATE)
        m_list->viewport()->update();
}

void TransactionStandInApp::ManualSelect(const QString &, const QString &name)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        // The comparison is exact and case-sensitive, and the first of several rows with the same
        // name wins.
        if (index.data(POS_IDX_NAME).toString() == name) {
            m_list->setCurrentIndex(index);
            m_list->scrollTo(index);
            m_pendingSelect.clear();
            return;
        }
    }
    // A name not found is kept while loading or after a failure, and forgotten once the list is
    // loaded. Asking for "Till 2" during the first load selects it when the reply arrives.
    m_pendingSelect = m_loadState == LOADED ? QString() : name;
}
