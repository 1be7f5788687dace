/*
 * Collects the export name and destination folder and has the server check them before the wizard
 * moves on. Both server requests, the folder list and the name check, share one request id, so
 * starting either aborts the one still running. Each request masks the page and its callback
 * unmasks it. ValidatePage therefore answers pending, and the wizard advances later through
 * SlotNext, called from the name check's reply or from the Yes button of the overwrite question.
 */
#include "apps/camera/importexport/ExportFolderSelector.h"

#include <QLabel>

#include "apps/camera/importexport/CamWizardForm.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

ExportFolderSelector::ExportFolderSelector(QWidget *parent) : BorvWizardPage(parent), m_shareList(Json::arrayValue)
{
    SetPageTitle(StrTable::LoadStr(StrTable::cam_archiving_export_wizard_name));
    setFocusPolicy(Qt::ClickFocus);
    m_name = new BorvLineEdit(this, VTYPE_NAME, false, 32);
    m_name->SetKbdType(KEYBOARD_ENABLE_TYPE(0));
    m_folder = new BorvComboBox(this);
    auto *nameLabel = new QLabel(StrTable::LoadStr(StrTable::cam_archiving_export_name) + QLatin1Char(':'));
    auto *folderLabel = new QLabel(StrTable::LoadStr(StrTable::cam_archiving_export_dest) + QLatin1Char(':'));
    SetPageContent(MakeCamWizardForm(this, {{nameLabel, m_name}, {folderLabel, m_folder}}));
}

// A request still running would otherwise have its reply bound to a page that is going away.
ExportFolderSelector::~ExportFolderSelector()
{
    Abort();
}

// A positive m_reqId means a request is in flight; -1 means none was sent or it was aborted, and
// the callbacks set 0 once a reply is in. Only a positive id is aborted.
void ExportFolderSelector::Abort()
{
    if (m_reqId > 0)
        AbortReq(m_reqId);
    m_reqId = -1;
}

void ExportFolderSelector::AbortPendingCheck()
{
    Abort();
}

void ExportFolderSelector::InitializePage()
{
    if (m_loaded)
        return;
    // Set before the request goes out, so going back to this page keeps the operator's folder
    // instead of filling the list again.
    m_loaded = true;
    LoadShareFolder();
}

void ExportFolderSelector::LoadShareFolder()
{
    MaskWithStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["sharePriv"] = 2;
    Abort();
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Share"), QStringLiteral("List"), 1, 0, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ExportFolderSelector>(
                             this, &ExportFolderSelector::ShareFolderCallback)));
}

void ExportFolderSelector::ShareFolderCallback(bool success, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible>)
{
    // The request is finished, so its id must not be aborted later by Abort or the destructor.
    m_reqId = 0;
    if (success) {
        const Json::Value &list = VTRYJson::MemberOrNull(data, "sharelist");
        // A reply whose "sharelist" is missing or no array becomes an empty array, so the loop
        // below and GetSelectFolderData can rely on the type.
        m_shareList = list.isArray() ? list : Json::Value(Json::arrayValue);
        m_folder->clear();
        int preselect = -1;
        for (Json::ArrayIndex i = 0; i < m_shareList.size(); ++i) {
            const Json::Value &entry = m_shareList[i];
            const QString display = QString::fromStdString(JsonIn(entry, "display", ""));
            if (display.isEmpty())
                continue;
            // Entries without a display text are skipped, so a combo position can differ from the
            // list position. The item data keeps the latter: with the second of three entries
            // skipped, the third sits at combo position 1 with data 2.
            m_folder->addItem(display, int(i));
            if (JsonIn(entry, "value", "") == std::string("public"))
                preselect = m_folder->count() - 1;
        }
        m_folder->SetEmptyText(StrTable::LoadStr(m_shareList.empty() ? StrTable::share_folder_no_avaliable_folder
                                                                     : StrTable::vtry_common_common_select));
        // QComboBox selects the first item added to an empty box by itself. Setting preselect,
        // which is -1 without a "public" entry, undoes that and makes the operator choose.
        m_folder->setCurrentIndex(preselect);
        m_folder->SetInvalidIndex(-1, false);
        // The folder the list arrives with is where the page starts, no choice of the operator's:
        // Cancel right after it asks nothing.
        m_folder->CommitChange();
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to GetExistFolder");
        m_folder->SetInvalidIndex(-1, false);
    }
    UnmaskWithClear();
}

// Both inputs are checked before returning, so a bad name does not hide a missing folder. Local
// checks come first; the server is asked only when both hold.
WIZARD_VALIDATE_RESULT ExportFolderSelector::ValidatePage()
{
    const bool name = m_name->Validate() == REASON_NONE;
    m_folder->ValidateValue();
    const bool folder = m_folder->currentIndex() >= 0 && m_folder->IsLegal();
    if (!name || !folder)
        return VALIDATE_INVALID;
    CheckName();
    return VALIDATE_PENDING;
}

void ExportFolderSelector::CheckName()
{
    MaskWithStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["name"] = GetName().toStdString();
    params["share"] = JsonIn(GetSelectFolderData(), "value", "");
    Abort();
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera.Export"), QStringLiteral("CheckName"), 1, 0, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ExportFolderSelector>(
                             this, &ExportFolderSelector::CheckNameCallBack)));
}

// Moves the wizard on only when there is no conflict. After an error or a No the page simply
// stays, and another Next sends a new check.
void ExportFolderSelector::CheckNameCallBack(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    m_reqId = 0;
    UnmaskWithClear();
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsgFromCode(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    if (JsonIn(data, "conflict", 0) == 1) {
        BorvMsgWidget *box =
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_achieving_export_msg_name_overwrite),
                                      ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        // The answer arrives through this signal after the callback has returned; nothing waits
        // for the box here.
        connect(box, &BorvMsgWidget::SigYesClicked, this, &ExportFolderSelector::SlotNext);
        return;
    }
    SlotNext();
}

void ExportFolderSelector::SlotNext()
{
    if (BorvWizard *wizard = GetWizard())
        wizard->GoNext();
}

// Follows the item data back to the full share entry, which CheckName needs for the folder's
// "value". No selection, data that is no number, or a position outside m_shareList gives a null
// value.
Json::Value ExportFolderSelector::GetSelectFolderData() const
{
    bool ok = false;
    const int position = m_folder->currentData().toInt(&ok);
    if (m_folder->currentIndex() < 0 || !ok || position < 0 || position >= int(m_shareList.size()))
        return Json::Value();
    return m_shareList[Json::ArrayIndex(position)];
}

QString ExportFolderSelector::GetName() const
{
    return m_name->text();
}
