/*
 * Holds the three pages and, on Finish, runs a chain of steps in which each starts the next:
 * DoFinish, AskDeleteThenCheck, SlotCheckSamba, CheckSambaBack, SlotMigrate, MigrateBack. A step
 * with nothing to ask calls the next one directly; otherwise the Yes button of a message box
 * carries the chain on, and without a Yes it ends there with the wizard still open. Each request
 * reads the pages at the moment it is sent. The mask is up from a request to its reply.
 */
#include "apps/cms/MigrateWizard.h"

#include "apps/cms/MigrateCamPage.h"
#include "apps/cms/MigrateRecordPage.h"
#include "apps/cms/MigrateServerPage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"

namespace MigrateWizardFile {

const int kDeviceStatusMigrating = 11;

// Ids 4 and 7 give "4,7", and an empty list gives an empty string. MigrateBack splits the same
// form again.
QString JoinIds(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids) {
        texts.append(QString::number(id));
    }
    return texts.join(QLatin1Char(','));
}

}  // namespace MigrateWizardFile

MigrateWizard::MigrateWizard()
{
    // Closing destroys the object, so a wizard has to be created with new and not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(729, 475);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SetWizardTitle(StrTable::LoadStr(StrTable::cms_mig_wizard_title));
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE, true);
    m_camPage = new MigrateCamPage(this);
    m_serverPage = new MigrateServerPage(this);
    m_recordPage = new MigrateRecordPage(this);
    // The pages name their successors by number: MigrateServerPage::NextId returns a bare 2, which
    // has to stay equal to PAGE_RECORD.
    SetPage(PAGE_CAMERA, m_camPage);
    SetPage(PAGE_SERVER, m_serverPage);
    SetPage(PAGE_RECORD, m_recordPage);
}

QList<BorvDevInfo> MigrateWizard::GetSelectedCamList() const
{
    return m_camPage->GetSelectedCamList();
}

int MigrateWizard::GetSelectedCrvId() const
{
    return m_serverPage->GetSelectedCrvId();
}

QString MigrateWizard::SambaCrvIdList(int destId, const QList<BorvDevInfo> &cameras)
{
    QList<int> ids{destId};
    for (const BorvDevInfo &camera : cameras) {
        ids.append(camera.crvId);
    }
    // Destination 5 with owners 0, 3 and 3 gives "5,3,3". The host also drops out when it is the
    // destination itself.
    ids.removeAll(0);
    return MigrateWizardFile::JoinIds(ids);
}

Json::Value MigrateWizard::MigrateParams(int destId, const QList<BorvDevInfo> &cameras, int delMode,
                                         const QString &sharePath)
{
    QList<int> ids;
    for (const BorvDevInfo &camera : cameras) {
        ids.append(camera.id);
    }
    Json::Value params(Json::objectValue);
    // MigrateBack reads "serverId" and "camIdList" back out of these parameters, so the names and
    // types here and there must change together.
    params["serverId"] = destId;
    params["camIdList"] = MigrateWizardFile::JoinIds(ids).toStdString();
    params["delMode"] = delMode;
    params["recSharePath"] = sharePath.toStdString();
    return params;
}

void MigrateWizard::DoFinish()
{
    const int dest = GetSelectedCrvId();
    bool ownsOne = false;
    // The table bars owners by the counts it was last given; this compares the destination with
    // the cameras as they stand at Finish.
    for (const BorvDevInfo &camera : GetSelectedCamList()) {
        ownsOne = ownsOne || camera.crvId == dest;
    }
    if (!ownsOne) {
        AskDeleteThenCheck();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_migrate_to_origin_server),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    // Without a box there is no Yes to wait for: the chain stops and nothing is sent.
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &MigrateWizard::AskDeleteThenCheck);
    }
}

// Reached directly or after the first Yes, so a user can be asked two questions in a row, the one
// about the owning server first.
void MigrateWizard::AskDeleteThenCheck()
{
    // Deleting the old recordings cannot be undone: it is asked like every other removal.
    if (m_recordPage->GetCheckedButtonId() != MigrateRecordPage::BTN_DELETE) {
        SlotCheckSamba();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::cms_mig_delete_rec_confirm),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &MigrateWizard::SlotCheckSamba);
    }
}

void MigrateWizard::SlotCheckSamba()
{
    // Keeping or deleting the old recordings goes straight to the migration; only moving them
    // needs the file service.
    if (m_recordPage->GetCheckedButtonId() != MigrateRecordPage::BTN_MIGRATE) {
        SlotMigrate();
        return;
    }
    MaskWithStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["crvIdList"] = SambaCrvIdList(GetSelectedCrvId(), GetSelectedCamList()).toStdString();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<MigrateWizard>(this, &MigrateWizard::CheckSambaBack));
    SendWebApi(QStringLiteral("BORV.Vantory.CMS"), QStringLiteral("BatCheckSambaService"), 1, 0, params, callback);
}

void MigrateWizard::CheckSambaBack(bool success, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    // Taken off before the result is looked at, so that a message box does not meet a masked
    // wizard and SlotMigrate can put up its own saving status.
    UnmaskWithClear();
    if (!success) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to check the file service [%d]", GetErrorCodeInt(data));
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    // A missing or mistyped member counts as false, which leads to the question rather than to a
    // migration without one.
    if (JsonIn(data, "allSambaEnabled", false)) {
        SlotMigrate();
        return;
    }
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_achieving_samba_is_not_enable_warning),
                                  ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &MigrateWizard::SlotMigrate);
    }
}

// Asks nothing itself: the questions all come earlier in the chain, and a caller that enters here
// skips them.
void MigrateWizard::SlotMigrate()
{
    MaskWithStatus(STATUS_SAVING);
    const Json::Value params = MigrateParams(GetSelectedCrvId(), GetSelectedCamList(), m_recordPage->GetDelMode(),
                                             m_recordPage->GetSharedPath());
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<MigrateWizard>(this, &MigrateWizard::MigrateBack));
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("Migrate"), 7, 0, params, callback);
}

void MigrateWizard::MigrateBack(bool success, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible>)
{
    UnmaskWithClear();
    if (!success) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to migrate the cameras [%d]", GetErrorCodeInt(data));
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(GetErrorCode(data))), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    // The ids come from the parameters of the answered request and not from the pages, so the
    // cameras marked are the ones that were sent.
    const int serverId = JsonIn(params, "serverId", -1);
    // Splitting an empty string would otherwise give one empty id.
    const QStringList ids =
        QString::fromStdString(JsonIn(params, "camIdList", "")).split(QLatin1Char(','), QString::SkipEmptyParts);
    if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
        sources->UpdateCameraStatus(serverId, ids, MigrateWizardFile::kDeviceStatusMigrating);
    }
    // Emitted before the close, because closing sets off the deletion of the wizard and listeners
    // may still want to read from it.
    emit SigMigrateDone();
    SlotClose();
}
