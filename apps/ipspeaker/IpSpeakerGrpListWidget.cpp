#include "apps/ipspeaker/IpSpeakerGrpListWidget.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QNetworkReply>
#include <QPixmap>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/camera/list/SnapShotUtils.h"
#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "apps/ipspeaker/IpSpeakerGrpEditor.h"
#include "apps/ipspeaker/IpSpeakerGrpListDelegate.h"
#include "apps/ipspeaker/IpSpeakerGrpRules.h"
#include "apps/ipspeaker/IpSpeakerUtils.h"
#include "core/BoundedImage.h"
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
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/window/WindowLookups.h"

namespace IpSpeakerGrpListWidgetFile {

const char *const kApi = "BORV.Vantory.IPSpeaker.Group";

}  // namespace IpSpeakerGrpListWidgetFile

IpSpeakerGrpListWidget::IpSpeakerGrpListWidget(QWidget *parent)
    : IpSpeakerHostListTab({IpSpeakerGrpListWidgetFile::kApi, "grpIds", IPSPK_GRP_ROLE_ID}, parent)
{
    InitUi();
    RetranslateUi();
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this,
                &IpSpeakerGrpListWidget::SlotWebsocketUpdate);
    }
    ListPage()->setUpdatesEnabled(false);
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
    m_delegate = new IpSpeakerGrpListDelegate(this);
    InitFrame(m_delegate, true, QStringLiteral("IpSpeakerGrpList"));
    m_listView->SetPlayBehavior(SLOT(SlotPlay(QModelIndex)), this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, m_editBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);
}

void IpSpeakerGrpListWidget::RetranslateUi()
{
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    SetHintText(IpSpeakerGrpRules::HintTextFor(IpSpeakerGrpRules::CurrentMayManage()));
    GetPageBar()->RetranslateUi();
    m_listView->RetranslateUi();
}

QString IpSpeakerGrpListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_IP_SPEAKER, QStringLiteral("ipspeaker_group"));
}

// ---- Loading -------------------------------------------------------------------------------------

void IpSpeakerGrpListWidget::BeforeLoad()
{
    ++m_loadsInFlight;
}

void IpSpeakerGrpListWidget::OnListReply(bool success, const Json::Value &data)
{
    m_loadsInFlight = qMax(0, m_loadsInFlight - 1);
    if (success) {
        BeginRows();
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
            ShowRows(m_total);
        }
    }
    EndLoad();
    if (m_hasDeferredPush && m_loadsInFlight == 0) {
        m_hasDeferredPush = false;
        const Json::Value push = std::move(m_deferredPush);
        m_deferredPush = Json::Value();
        if (!success || !IpSpeakerGrpRules::PushChangesNothing(push, m_groupById)) {
            SlotLoadList();
        }
    }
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
    QNetworkReply *reply =
        SnapShotUtils::GetSnapshotReply(serverId, serverId == 0 ? camera.id : camera.idOnRec, kMaxSnapshotBytes);
    if (!reply) {
        return;
    }
    connect(reply, &QNetworkReply::finished, this, &IpSpeakerGrpListWidget::SlotLoadSnapshot);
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
        QImage image;
        const Skin *skin = GetSkinInstance();
        const QSize thumbnail(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SNAPSHOT_WIDTH),
                              skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SNAPSHOT_HEIGHT));
        BoundedImage::DecodeScaled(reply->read(kMaxSnapshotBytes), BoundedImage::kDefaultMaxPixels, thumbnail,
                                   image);
        QStandardItem *item = m_itemById.value(id);
        if (!image.isNull() && item) {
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

void IpSpeakerGrpListWidget::SlotPlay(QModelIndex Index)
{
    if (Index.isValid()) {
        IpSpeakerUtils::OpenSpeakerGrpPreviewWin(this, Index.data(IPSPK_GRP_ROLE_ID).toInt());
    }
}
