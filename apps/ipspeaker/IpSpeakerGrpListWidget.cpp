#include "apps/ipspeaker/IpSpeakerGrpListWidget.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QNetworkReply>
#include <QPixmap>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/camera/list/SnapShotUtils.h"
#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "apps/ipspeaker/IpSpeakerGrpEditor.h"
#include "apps/ipspeaker/IpSpeakerGrpListDelegate.h"
#include "apps/ipspeaker/IpSpeakerGrpRules.h"
#include "apps/ipspeaker/IpSpeakerUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/PtzGeometryUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/label/BorvIconType.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace IpSpeakerGrpListWidgetFile {

const char *const kApi = "BORV.Vantory.IPSpeaker.Group";
const char *const kAddLink = "#Add";

}  // namespace IpSpeakerGrpListWidgetFile

IpSpeakerGrpListWidget::IpSpeakerGrpListWidget(QWidget *parent) : QWidget(parent)
{
    InitUi();
    RetranslateUi();
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this,
                &IpSpeakerGrpListWidget::SlotWebsocketUpdate);
    }
    m_listView->setUpdatesEnabled(false);
    SlotLoadList();
}

IpSpeakerGrpListWidget::~IpSpeakerGrpListWidget()
{
    // Running snapshot requests end here, without a receiver.
    for (QNetworkReply *reply : qAsConst(m_snapshotReplies)) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    m_snapshotReplies.clear();
}

// ---- Building ------------------------------------------------------------------------------------

void IpSpeakerGrpListWidget::InitUi()
{
    const bool manager = IpSpeakerGrpRules::CurrentMayManage();
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(m_buttonBar);
    m_deleteBtn = new BorvButton(m_buttonBar);
    m_editBtn = new BorvButton(m_buttonBar);
    for (BorvButton *button : {m_addBtn, m_deleteBtn, m_editBtn}) {
        button->setEnabled(manager);
        m_buttonBar->AddButton(button);
    }
    connect(m_addBtn, &QAbstractButton::clicked, this, &IpSpeakerGrpListWidget::SlotAdd);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &IpSpeakerGrpListWidget::SlotDelete);
    connect(m_editBtn, &QAbstractButton::clicked, this, &IpSpeakerGrpListWidget::SlotEdit);

    m_listView = new BorvMultiSelectListView(this);
    m_listView->setObjectName(QStringLiteral("IpSpeakerGrpList"));
    m_model = new QStandardItemModel(this);
    m_delegate = new IpSpeakerGrpListDelegate(this);
    m_delegate->SetIconBorderVisible(true);
    m_listView->setModel(m_model);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->SetPlayBehavior(SLOT(SlotPlay(QModelIndex)), this);
    m_listView->SetDblClickBehavior(SLOT(SlotEdit()), this);
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &IpSpeakerGrpListWidget::SlotUpdateBtnStatus);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, m_editBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);

    // The list and its empty state's hint on a category page: an empty list keeps the button
    // bar and the page bar's Refresh.
    m_page = new BorvCategoryPage(this, false, false, true);
    m_page->SetGridWidget(m_listView);
    m_page->ShowEmptyStyle(false);
    m_hint = m_page->GetEmptyHint();
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, [this](const QString &link) {
        if (link == QLatin1String(IpSpeakerGrpListWidgetFile::kAddLink)) {
            SlotAdd();
        }
    });

    m_pageBar = m_page->GetPageBar();
    m_page->SetPageSize(kPageSize);
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, [this](PAGEBAR_BUTTON) { SlotLoadList(); });


    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_page, 1);
}

void IpSpeakerGrpListWidget::RetranslateUi()
{
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_page->SetEmptyText(IpSpeakerGrpRules::HintTextFor(IpSpeakerGrpRules::CurrentMayManage()));
    m_pageBar->RetranslateUi();
    m_listView->RetranslateUi();
}

QString IpSpeakerGrpListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_IP_SPEAKER, QStringLiteral("ipspeaker_group"));
}

// ---- Loading -------------------------------------------------------------------------------------

void IpSpeakerGrpListWidget::Refresh()
{
    SlotLoadList();
}

void IpSpeakerGrpListWidget::SlotLoadList()
{
    emit SigMaskAll();
    ++m_loadCount;
    ++m_loadsInFlight;
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerGrpListWidget>(this, &IpSpeakerGrpListWidget::LoadListBack));
    SendWebApi(QString::fromLatin1(IpSpeakerGrpListWidgetFile::kApi), QStringLiteral("Enum"), 1, 0, Json::Value(),
               callback);
}

void IpSpeakerGrpListWidget::LoadListBack(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "LoadListBack jsonResp:%s", VTRYJson::Write(data).c_str());
    }
    m_loadsInFlight = qMax(0, m_loadsInFlight - 1);
    if (!success) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_ERROR, "LoadList Failed");
    } else {
        m_listView->BackupSelection(IPSPK_GRP_ROLE_ID);
        m_listView->setUpdatesEnabled(false);
        m_model->removeRows(0, m_model->rowCount());
        m_itemById.clear();
        m_groupById.clear();
        m_total = 0;
        QList<BorvIpSpeakerGrpInfo> groups;
        if (IpSpeakerGrpRules::ReadGroups(data, &groups)) {
            m_total = groups.size();
            for (const BorvIpSpeakerGrpInfo &group : qAsConst(groups)) {
                m_groupById.insert(group.id, group);
                auto *item = new QStandardItem;
                IpSpeakerGrpRules::FillItem(item, group);
                m_model->appendRow(item);
                m_itemById.insert(group.id, item);
                if (group.paired) {
                    RequestSnapshot(group);
                }
            }
            m_listView->RestoreSelection();
            if (m_pendingSelect != 0) {
                QStandardItem *item = m_itemById.value(m_pendingSelect);
                m_listView->setCurrentIndex(item ? item->index() : QModelIndex());
                m_pendingSelect = 0;
            }
            UpdateEmptyStyle();
            m_pageBar->UpdatePageCount(m_total);
            SlotUpdateBtnStatus();
        }
    }
    emit SigUnmaskAll();
    m_listView->setUpdatesEnabled(true);
    if (m_hasDeferredPush && m_loadsInFlight == 0) {
        m_hasDeferredPush = false;
        const Json::Value push = std::move(m_deferredPush);
        m_deferredPush = Json::Value();
        if (!success || !IpSpeakerGrpRules::PushChangesNothing(push, m_groupById)) {
            SlotLoadList();
        }
    }
}

void IpSpeakerGrpListWidget::UpdateEmptyStyle()
{
    m_page->ShowEmptyStyle(m_total == 0);
}

bool IpSpeakerGrpListWidget::IsHintShown() const
{
    return m_page->GetStackIndex() == 0;
}

QString IpSpeakerGrpListWidget::GetHintText() const
{
    return m_hint->GetText();
}

void IpSpeakerGrpListWidget::SlotWebsocketUpdate(WEBSOCKET_MSG_CMD cmd, Json::Value data)
{
    if (cmd != WS_CMD_IP_SPEAKER_GRP_UPDATE) {
        return;
    }
    if (m_saveSent) {
        m_pushSinceSave = true;
    }
    if (m_absorbPush) {
        // The first push after a save's reload: the saved change's, which that reload (sent after
        // the change) brings, or brought when it tells nothing the rows do not show.
        m_absorbPush = false;
        if (m_loadsInFlight > 0) {
            // Looked at against the rows that reload brings.
            m_deferredPush = data;
            m_hasDeferredPush = true;
            return;
        }
        if (IpSpeakerGrpRules::PushChangesNothing(data, m_groupById)) {
            return;
        }
    }
    SlotLoadList();
}

// ---- Snapshots -----------------------------------------------------------------------------------

void IpSpeakerGrpListWidget::RequestSnapshot(const BorvIpSpeakerGrpInfo &group)
{
    if (m_snapshotReplies.contains(group.id)) {
        return;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return;
    }
    const BorvDevInfo camera = sources->GetCamInfo(-1, group.pairedCamId, 0, 0);
    if (camera.id <= 0) {
        return;
    }
    const int serverId = camera.crvId > 0 ? camera.crvId : 0;
    QNetworkReply *reply = SnapShotUtils::GetSnapshotReply(serverId, serverId == 0 ? camera.id : camera.idOnRec);
    if (!reply) {
        return;
    }
    connect(reply, &QNetworkReply::finished, this, &IpSpeakerGrpListWidget::SlotLoadSnapshot);
    // A picture is small: a reply that grows beyond the bound is cut off.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxSnapshotBytes) {
            reply->abort();
        }
    });
    m_snapshotReplies.insert(group.id, reply);
}

void IpSpeakerGrpListWidget::SlotLoadSnapshot()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    const auto found = std::find(m_snapshotReplies.begin(), m_snapshotReplies.end(), reply);
    if (found == m_snapshotReplies.end()) {
        reply->deleteLater();
        return;
    }
    const int id = found.key();
    m_snapshotReplies.erase(found);
    if (reply->error() == QNetworkReply::NoError && reply->bytesAvailable() <= kMaxSnapshotBytes) {
        QImage image = QImage::fromData(reply->read(kMaxSnapshotBytes));
        QStandardItem *item = m_itemById.value(id);
        if (!image.isNull() && item) {
            const Skin *skin = GetSkinInstance();
            image = image.scaled(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SNAPSHOT_WIDTH),
                                 skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SNAPSHOT_HEIGHT),
                                 Qt::IgnoreAspectRatio, Qt::FastTransformation);
            AvoidColorKey(image);
            const QPixmap pixmap = QPixmap::fromImage(image);
            if (!pixmap.isNull()) {
                item->setData(pixmap, IPSPK_GRP_ROLE_SNAPSHOT);
            }
        }
    }
    reply->deleteLater();
}

// ---- Selection and buttons -----------------------------------------------------------------------

QModelIndex IpSpeakerGrpListWidget::IndexOfId(int id) const
{
    QStandardItem *item = m_itemById.value(id);
    return item ? item->index() : QModelIndex();
}

QList<int> IpSpeakerGrpListWidget::GetSelectedIds() const
{
    QList<int> ids;
    for (const QModelIndex &index : m_listView->selectionModel()->selectedIndexes()) {
        if (index.isValid()) {
            ids.append(index.data(IPSPK_GRP_ROLE_ID).toInt());
        }
    }
    return ids;
}

BorvIpSpeakerGrpInfo IpSpeakerGrpListWidget::GetCurInfo() const
{
    const QList<int> ids = GetSelectedIds();
    return ids.isEmpty() ? BorvIpSpeakerGrpInfo() : m_groupById.value(ids.first());
}

void IpSpeakerGrpListWidget::ManualSelect(int groupId)
{
    QStandardItem *item = m_itemById.value(groupId);
    if (!item) {
        m_pendingSelect = groupId;
        return;
    }
    m_listView->setCurrentIndex(item->index());
    SlotUpdateBtnStatus();
}

void IpSpeakerGrpListWidget::SlotUpdateBtnStatus()
{
    const IpSpeakerGrpRules::ButtonStates states =
        IpSpeakerGrpRules::ButtonRule(GetSelectedIds().size(), IpSpeakerGrpRules::CurrentMayManage());
    m_editBtn->setEnabled(states.edit);
    m_deleteBtn->setEnabled(states.del);
}

// ---- Commands ------------------------------------------------------------------------------------

void IpSpeakerGrpListWidget::SlotAdd()
{
    if (IpSpeakerGrpRules::CurrentMayManage()) {
        OpenEditor(BorvIpSpeakerGrpInfo(), false);
    }
}

void IpSpeakerGrpListWidget::SlotEdit()
{
    if (IpSpeakerGrpRules::CurrentMayManage() && m_editBtn->isEnabled()) {
        OpenEditor(GetCurInfo(), true);
    }
}

void IpSpeakerGrpListWidget::OpenEditor(const BorvIpSpeakerGrpInfo &group, bool editMode)
{
    auto *editor = new IpSpeakerGrpEditor(group, editMode);
    connect(editor, &IpSpeakerGrpEditor::SigSaveSent, this, [this] {
        m_saveSent = true;
        m_pushSinceSave = false;
    });
    connect(editor, &IpSpeakerGrpEditor::SigSaveSuccess, this, &IpSpeakerGrpListWidget::SlotSaveSuccess);
    // The tab may go first (the app closed): the editor closes with it.
    connect(this, &QObject::destroyed, editor, &QWidget::close);
    m_lastEditor = editor;
    OpenModalWin(this, editor);
}

IpSpeakerGrpEditor *IpSpeakerGrpListWidget::GetLastEditor() const
{
    return m_lastEditor.data();
}

void IpSpeakerGrpListWidget::SlotSaveSuccess()
{
    m_saveSent = false;
    if (m_pushSinceSave) {
        // The change's push came first: its reload, sent after the change, shows it.
        m_pushSinceSave = false;
        return;
    }
    m_absorbPush = true;
    SlotLoadList();
}

void IpSpeakerGrpListWidget::SlotDelete()
{
    if (!IpSpeakerGrpRules::CurrentMayManage() || GetSelectedIds().isEmpty()) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::vtry_common_confirm_delete), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &IpSpeakerGrpListWidget::DoSendDeleteWebApi);
        m_lastMsg = box;
    }
}

void IpSpeakerGrpListWidget::DoSendDeleteWebApi()
{
    emit SigMaskAll();
    Json::Value params(Json::objectValue);
    params["grpIds"] = IpSpeakerGrpRules::DeleteIds(GetSelectedIds()).toStdString();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerGrpListWidget>(this, &IpSpeakerGrpListWidget::DeleteBack));
    SendWebApi(QString::fromLatin1(IpSpeakerGrpListWidgetFile::kApi), QStringLiteral("Delete"), 1, 0, params,
               callback);
}

void IpSpeakerGrpListWidget::DeleteBack(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "Delete Back: jsonResp:%s", VTRYJson::Write(data).c_str());
    }
    if (!success) {
        emit SigUnmaskAll();
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_ERROR, "Delete Failed");
        m_lastMsg = BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    SlotLoadList();
}

void IpSpeakerGrpListWidget::SlotPlay(QModelIndex Index)
{
    if (Index.isValid()) {
        IpSpeakerUtils::OpenSpeakerGrpPreviewWin(this, Index.data(IPSPK_GRP_ROLE_ID).toInt());
    }
}
