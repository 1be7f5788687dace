/*
 * Drives two dependent combo boxes: the folder box is filled once, and its current item decides
 * which files the second box offers. Choosing a folder runs SlotQueryArchive, whose reply in
 * ArchiveCallback fills and enables the file box. Both requests go through Send and share m_reqId,
 * so a newer one replaces the one in flight. ValidatePage publishes the two values as wizard
 * fields, which the camera page reads to load its table.
 */
#include "apps/camera/importexport/ImportArchiveSelector.h"

#include <QLabel>

#include <json/json.h>

#include "apps/camera/importexport/CamWizardForm.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvComboBox.h"
#include "widget/window/BorvMsgWidget.h"

namespace ImportArchiveSelectorFile {

// Returns a reference, so the fallback for a missing or wrongly typed member must outlive the
// call; the static empty array does. Callers can then loop or test empty() without checking the
// type.
const Json::Value &Array(const Json::Value &object, const char *key)
{
    static const Json::Value kEmpty(Json::arrayValue);
    const Json::Value &member = VTRYJson::MemberOrNull(object, key);
    return member.isArray() ? member : kEmpty;
}

QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

// One item per entry with a shown text; the value travels as the item's data.
void Fill(BorvComboBox *combo, const Json::Value &entries)
{
    for (const Json::Value &entry : entries)
        combo->addItem(Text(entry, "display"), Text(entry, "value"));
}

}  // namespace ImportArchiveSelectorFile

ImportArchiveSelector::ImportArchiveSelector(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::cam_archiving_import_wizard_title));
    setFocusPolicy(Qt::ClickFocus);
    m_share = new BorvComboBox(this);
    m_archive = new BorvComboBox(this);
    for (BorvComboBox *combo : {m_share, m_archive})
        combo->SetEmptyText(StrTable::LoadStr(StrTable::camera_camera_select_vendor));
    m_archive->SetErrorText(StrTable::LoadStr(StrTable::cam_archiving_import_select_archive));
    // The file box stays disabled until ArchiveCallback has files to offer.
    m_archive->setEnabled(false);
    auto *shareLabel = new QLabel(StrTable::LoadStr(StrTable::cam_archiving_import_src) + QLatin1Char(':'));
    auto *archiveLabel = new QLabel(StrTable::LoadStr(StrTable::cam_archiving_import_name) + QLatin1Char(':'));
    SetPageContent(MakeCamWizardForm(this, {{shareLabel, m_share}, {archiveLabel, m_archive}}));
    // Connected for the operator's choices; ShareFolderCallback blocks this signal while it fills
    // the box.
    connect(m_share, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ImportArchiveSelector::SlotQueryArchive);
}

ImportArchiveSelector::~ImportArchiveSelector()
{
    if (m_reqId > 0)
        AbortReq(m_reqId);
}

// Page 1, the server choice, is visited only on a central-management host; elsewhere the wizard
// goes from page 0 straight to page 2, the cameras.
int ImportArchiveSelector::NextId()
{
    return CmsUtil::IsCmsHost() ? 1 : 2;
}

// The one place that sends requests for this page. It aborts a request still in flight first, so
// the reply for a folder the operator has already left cannot fill the file list of the new one.
void ImportArchiveSelector::Send(const char *api, const char *method, const Json::Value &params,
                                 void (ImportArchiveSelector::*member)(bool, const Json::Value &, const Json::Value &,
                                                                       QSharedPointer<Destructible>))
{
    if (m_reqId > 0)
        AbortReq(m_reqId);
    m_reqId = SendWebApi(QLatin1String(api), QLatin1String(method), 1, 0, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ImportArchiveSelector>(this, member)));
}

void ImportArchiveSelector::InitializePage()
{
    if (m_loaded)
        return;
    // Marked before the reply arrives, so returning to the page keeps the chosen folder and file.
    m_loaded = true;
    LoadShareFolder();
}

void ImportArchiveSelector::LoadShareFolder()
{
    MaskWithStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["sharePriv"] = 3;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load share folder, params = [%s]", VTRYJson::Write(params).c_str());
    Send("BORV.Vantory.Share", "List", params, &ImportArchiveSelector::ShareFolderCallback);
}

void ImportArchiveSelector::ShareFolderCallback(bool success, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    using namespace ImportArchiveSelectorFile;
    // Cleared first because SlotQueryArchive below may send the next request from inside this
    // callback. Clearing it afterwards would lose the new id, and leaving it would make Send abort
    // a request that has already been answered.
    m_reqId = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load share folder callback, success = [%d], response = [%s]",
             success ? 1 : 0, VTRYJson::WriteRedacted(data).c_str());
    if (success) {
        // Filling the box and selecting "public" can each change the current index. With signals
        // on, each change would start a file query; blocked, the query runs at most once, from the
        // explicit call below.
        m_share->blockSignals(true);
        Fill(m_share, Array(data, "sharelist"));
        const int index = m_share->SelectByData(QStringLiteral("public"), -1);
        m_share->blockSignals(false);
        // The folder the list arrives with is where the page starts, no choice of the operator's:
        // Cancel right after it asks nothing.
        m_share->CommitChange();
        // Must come before SlotQueryArchive, which masks the page again for its own request;
        // unmasking afterwards would lift that mask while the files are still loading.
        UnmaskWithClear();
        if (index >= 0)
            SlotQueryArchive();
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to GetExistFolder");
    UnmaskWithClear();
}

// Runs on each change of folder and once after the preselection. The old files are removed before
// anything is sent, so a file of the previous folder cannot be paired with the new one, even if
// the query fails. Without a folder it stops here, before the page is masked.
void ImportArchiveSelector::SlotQueryArchive()
{
    m_archive->clear();
    m_archive->ClearSelection();
    m_archive->setEnabled(false);
    if (m_share->currentIndex() < 0)
        return;
    MaskWithStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["shareName"] = m_share->currentData().toString().toStdString();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Send query arhive web pai, params = [%s]",
             VTRYJson::Write(params).c_str());
    Send("BORV.Vantory.Camera.Import", "ArchiveEnum", params, &ImportArchiveSelector::ArchiveCallback);
}

void ImportArchiveSelector::ArchiveCallback(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    using namespace ImportArchiveSelectorFile;
    m_reqId = 0;
    // Comes before the outcome is looked at, so the failure, empty and filled cases all leave the
    // page usable.
    UnmaskWithClear();
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to GetExistConfig");
        return;
    }
    const Json::Value &archives = Array(data, "archivelist");
    // An empty list, or a reply without an array, is told to the operator and leaves the file box
    // disabled; another folder can still be chosen.
    if (archives.empty()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::cam_archiving_import_no_archive), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    Fill(m_archive, archives);
    m_archive->setEnabled(true);
    // The file the list arrives with follows from the folder: only the operator's own pick of
    // another file is a change (a changed folder already is one).
    m_archive->CommitChange();
}

// Both boxes are marked on each call, so a corrected one loses its error while the other keeps it.
// The fields are written only when both are chosen, which keeps folder and file a matching pair.
WIZARD_VALIDATE_RESULT ImportArchiveSelector::ValidatePage()
{
    const bool share = m_share->currentIndex() >= 0;
    const bool archive = m_archive->currentIndex() >= 0;
    // The wizard goes to the first refused box, which says why beside it (no box over the page).
    m_share->SetLegal(share);
    m_archive->SetLegal(archive);
    if (share && archive) {
        emit SigFieldChanged(QStringLiteral("shareName"), m_share->currentData());
        emit SigFieldChanged(QStringLiteral("archiveName"), m_archive->currentData());
        return VALIDATE_PASS;
    }
    return VALIDATE_INVALID;
}
