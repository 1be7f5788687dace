/*
 * Shows a form of rotation and archive settings beside a server list and moves its values to and
 * from a web API. The category frame uses the page as its delegate: it gets the entries from
 * LoadLocalDataCategory, and LoadLocalDataRecord decides whether a picked entry may replace the
 * shown server. A switch stores the id in m_serverId, then SlotLoad sends the read request and
 * LoadBack fills and commits the form. SlotSave checks the form and sends GetSaveParams; SaveBack
 * commits on success. The committed values are the baseline for IsDirty, on which both saving and
 * switching depend.
 */
#include "apps/log/ArchiveSettingPage.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cstdlib>

#include "apps/log/LogArchiveFieldSet.h"
#include "apps/log/SharePathValidator.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/folder/BorvDirDialog.h"
#include "widget/folder/BorvNewDirDialog.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace ArchiveSettingPageFile {

// A member that is no boolean reads as the default (an integer is no flag).
bool FlagIn(const Json::Value &object, const char *key, bool defaultValue)
{
    // A missing key takes the same way as a wrong type: the null member is no boolean, so the
    // default comes back. With a default of false, both {} and {"archive": 1} read as false.
    const Json::Value &member = VTRYJson::MemberOrNull(object, key);
    return member.isBool() ? member.asBool() : defaultValue;
}

// Milliseconds a notice stays in the bottom bar, so 5 seconds.
constexpr int kNoticeMs = 5000;
constexpr int kPathMaxLength = 127;

using Member = void (ArchiveSettingPage::*)(bool, const Json::Value &, const Json::Value &,
                                            QSharedPointer<Destructible>);

// Binds a reply method of the page to a request; LoadBack and SaveBack share this signature so
// that both fit the one Member type.
QSharedPointer<BorvWebApiCallback> Callback(ArchiveSettingPage *page, Member member)
{
    return QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ArchiveSettingPage>(page, member));
}

// The reply of a failed request carries the error code; the code is mapped to a string id and that
// string is shown with an OK button.
void ShowError(QWidget *parent, const Json::Value &reply)
{
    BorvMsgWidget::ShowMsgBox(parent, StrTable::LoadStr(GetErrorStrId(GetErrorCode(reply))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

}  // namespace ArchiveSettingPageFile

// The order of the calls matters: InitSignal uses the widgets InitUi creates, and the category
// must be connected to SigLocalDataCategoryReady before Load, or an entry list emitted during the
// load would reach nobody.
ArchiveSettingPage::ArchiveSettingPage(QWidget *parent, QString strApi, int version, QString strReadMethod,
                                       QString strWriteMethod)
    : QWidget(parent),
      m_api(std::move(strApi)),
      m_version(version),
      m_readMethod(std::move(strReadMethod)),
      m_writeMethod(std::move(strWriteMethod))
{
    InitUi();
    RetranslateUi();
    InitSignal();
    if (PrivUtils::IsAdmin()) {
        m_category->Load(false, false);
    }
}

ArchiveSettingPage::~ArchiveSettingPage()
{
    AbortPending();
}

// Request ids above zero stand for a request under way, -1 for none. Resetting the id after the
// abort makes a second call harmless.
void ArchiveSettingPage::AbortPending()
{
    for (int *id : {&m_loadReqId, &m_saveReqId}) {
        if (*id > 0) {
            AbortReq(*id);
        }
        *id = -1;
    }
}

// Compares as numbers because the ids are strings: "9" comes before "10" here, while a plain
// string order would put "10" first. Text without leading digits counts as 0.
bool ArchiveSettingPage::EntryCompare(std::string a, std::string b)
{
    return std::atoi(a.c_str()) < std::atoi(b.c_str());
}

// ---- Construction -------------------------------------------------------------------------------

void ArchiveSettingPage::InitUi()
{
    m_category = new BorvCategory(this, CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, true, false);
    m_form = new QWidget(m_page);
    m_form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_page->SetGridWidget(m_form);
    m_page->SetButtonBarVisible(false);
    m_page->ShowEmptyStyle(false);
    // The category frame loads only with a store; the page's data comes from its own requests.
    m_store.reset(new BorvWebApiStore);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->SetContentWidget(m_page);
    m_category->SetCurrentCateg(QStringLiteral("server"));
    // The host entry "0" is selected first; m_serverId is still -1 then, so LoadLocalDataRecord
    // does not take it for the server already shown.
    m_category->SetPreSelectedEntryId(GetEntryId("server", "0", ""));
    m_category->SetCategoryResizable(false);
    // Without central management there is only the host to configure, so the list is hidden while
    // the category still drives the loading.
    if (!CmsUtil::IsCmsHost()) {
        m_category->HideLeftPanel();
    }

    m_fieldSet = new LogArchiveFieldSet(m_form, StrTable::LoadStr(StrTable::log_archive_rotation_rules));
    m_destination = new BorvFieldSet(m_form);
    m_bottomBar = new BorvBottomBar(m_form);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    // Creates m_archive, m_path, m_inText and m_compress, so it has to run before they are
    // registered as revertables below.
    InitDestination();

    auto *layout = new QVBoxLayout(m_form);
    // The editors' inset: the labels keep off the server list's edge.
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    layout->addWidget(m_fieldSet);
    layout->addSpacing(GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_SPACING));
    layout->addWidget(m_destination);
    layout->addStretch(1);
    layout->addWidget(m_bottomBar);

    // Members registered here take part in IsDirty, Revert and CommitChange. A new setting needs
    // an entry here as well as in LoadBack and GetSaveParams; without it an edit to it alone would
    // be answered as no change by SlotSave.
    for (BorvRevertable *member : std::initializer_list<BorvRevertable *>{m_fieldSet, m_archive, m_path, m_inText,
                                                                          m_compress}) {
        AddRevertable(member);
    }
    // Takes the untouched form as the baseline, so that the page does not start out dirty.
    CommitChange();
}

void ArchiveSettingPage::InitDestination()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(0);
    // Minimum column widths: indent, option text, path, gap, button. The archive box spans the
    // first two columns, so the path starts at 30 + 300 = 330 and the browse button at 330 + 300 +
    // 8 = 638. The two options below start in column 1 and so appear indented by 30 under the
    // archive box.
    const int widths[] = {30, 300, 300, 8, 80};
    for (int column = 0; column < 5; ++column) {
        grid->setColumnMinimumWidth(column, widths[column]);
    }
    grid->setRowStretch(3, 1);
    // Column 5 holds no widget of its own; it takes up the spare width so that the others keep
    // their places.
    grid->setColumnStretch(5, 1);

    m_archive = new BorvCheckBox(content);
    m_path = new BorvLineEdit(content, VTYPE_NONE, false, ArchiveSettingPageFile::kPathMaxLength);
    // The path cannot be typed; its text changes through the folder chooser or a load, hence the
    // plain arrow cursor instead of a text cursor.
    m_path->setReadOnly(true);
    m_path->setCursor(GetCursor(CURSOR_ARROW));
    m_validator = new SharePathValidator(this);
    m_path->AddValidator(m_validator);
    m_browse = new BorvButton(content);
    m_inText = new BorvCheckBox(content);
    m_compress = new BorvCheckBox(content);
    grid->addWidget(m_archive, 0, 0, 1, 2);
    grid->addWidget(m_path, 0, 2);
    grid->addWidget(m_browse, 0, 4);
    grid->addWidget(m_inText, 1, 1, 1, -1);
    grid->addWidget(m_compress, 2, 1, 1, -1);
    // The archive box starts unticked and toggled fires only on a change, so the dependent widgets
    // are disabled by hand to match it.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_path, m_browse, m_inText, m_compress}) {
        widget->setEnabled(false);
    }
    InitFldset(m_destination, content, true);
}

void ArchiveSettingPage::InitSignal()
{
    connect(m_archive, &QAbstractButton::toggled, this, &ArchiveSettingPage::SlotArchiveToggled);
    connect(m_browse, &QAbstractButton::clicked, this, &ArchiveSettingPage::SlotBrowse);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &ArchiveSettingPage::SlotSave);
    // The app window is known once the page sits in it.
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, [this] {
        if (BorvAppWindow *window = GetAppWindow(this)) {
            window->SlotCheckClose();
        }
    });
    connect(this, &ArchiveSettingPage::SigLocalDataCategoryReady, m_category,
            &BorvCategory::SlotLocalDataCategoryReady);
}

void ArchiveSettingPage::RetranslateUi()
{
    m_fieldSet->SetTitle(StrTable::LoadStr(StrTable::log_archive_rotation_rules));
    m_fieldSet->RetranslateUi();
    m_destination->SetTitle(StrTable::LoadStr(StrTable::log_archive_dest_title));
    m_browse->setText(StrTable::LoadStr(StrTable::vtry_common_upload_browse));
    m_archive->setText(StrTable::LoadStr(StrTable::event_achieving_destination));
    m_inText->setText(StrTable::LoadStr(StrTable::log_archive_in_text));
    m_compress->setText(StrTable::LoadStr(StrTable::log_archive_compress));
    m_bottomBar->RetranslateUi();
}

void ArchiveSettingPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The category sits in no layout, so it has to follow the size of the page by hand.
    m_category->resize(event->size());
}

// Runs for clicks and for the setChecked in LoadBack alike, so the dependent widgets follow the
// box in both cases.
void ArchiveSettingPage::SlotArchiveToggled(bool checked)
{
    // An empty path is not marked as wrong right after the box is ticked, since the user had no
    // chance yet to choose a folder; SlotSave does the strict check. A path already present is
    // checked at once.
    if (m_path->text().isEmpty()) {
        m_path->SetStatus(true, QString(), false);
    } else {
        m_path->Validate();
    }
    for (QWidget *widget : std::initializer_list<QWidget *>{m_path, m_browse, m_inText, m_compress}) {
        widget->setEnabled(checked);
    }
}

void ArchiveSettingPage::SlotBrowse()
{
    // Before a server is chosen m_serverId is -1, and the chooser then browses the host, 0. The
    // requests map the id the same way.
    auto *dialog = new BorvDirDialog(m_serverId < 0 ? 0 : m_serverId);
    connect(dialog, &BorvDirDialog::SigDirSelected, this, &ArchiveSettingPage::SlotDirSelected);
    OpenModalWin(this, dialog);
}

// Takes the real path and ignores the first argument; the real path is what GetSaveParams sends.
// Checking at once updates the mark left by the earlier path.
void ArchiveSettingPage::SlotDirSelected(QString, QString strDirRealPath)
{
    m_path->setText(strDirRealPath);
    m_path->Validate();
}

void ArchiveSettingPage::Revert()
{
    BorvRevertableGroup::Revert();
    // Reverting restores the text but a mark set by a refused save can remain. Example: the box is
    // ticked with no folder and saving marks the path as blank; after the revert that mark is
    // cleared. Marks with another reason are kept, as they concern the restored path itself.
    if (m_path->GetInvalidReason() == REASON_BLANK) {
        m_path->SetStatus(true, QString(), false);
    }
}

// ---- The server list ----------------------------------------------------------------------------

BorvWebApiStoreCallback *ArchiveSettingPage::CreateLoadCallback()
{
    return new BorvWebApiStoreCallback;
}

// The id of the picked entry travels as "crvId" and comes back as the params of
// LoadLocalDataRecord; an entry without an id counts as the host.
Json::Value ArchiveSettingPage::GetFilterParams(const Json::Value &entry)
{
    Json::Value params(Json::objectValue);
    params["crvId"] = JsonIn(entry, "entry", "0");
    return params;
}

// Shape of the list data: the host "0" has to be present, further keys are optional, and the
// values are integers. What CreateEmptyCateg and LoadLocalDataCategory build must keep to it.
Json::Value ArchiveSettingPage::GetJsonCategRule()
{
    Json::Value rule;
    VTRYJson::Parse(R"({"type": "object", "required": {"server": {"type": "object", "required": {"0": "int"},
        "optional": {"*": {"type": "int"}}}}})",
                    rule);
    return rule;
}

Json::Value ArchiveSettingPage::CreateEmptyCateg()
{
    Json::Value categ(Json::objectValue);
    categ["server"]["0"] = -1;
    return categ;
}

// Starts from the host and adds a key for each recording server. Servers 3 and 12 give {"server":
// {"0": -1, "3": -1, "12": -1}}; the ids are in the keys. JSON objects keep their keys in string
// order, with "12" before "3", which is why the category is given EntryCompare. Without a source
// list the host alone remains.
void ArchiveSettingPage::LoadLocalDataCategory(const Json::Value &params)
{
    Json::Value data = CreateEmptyCateg();
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        for (auto it = sources->GetRecSrcMap().cbegin(); it != sources->GetRecSrcMap().cend(); ++it) {
            data["server"][std::to_string(it.key())] = -1;
        }
    }
    emit SigLocalDataCategoryReady(JsonValuePtr(new Json::Value(data)), JsonValuePtr(new Json::Value(params)));
}

int ArchiveSettingPage::SelectedServerId() const
{
    return QString::fromStdString(JsonIn(m_category->GetCurrentEntry(), "entry", "0")).toInt();
}

// Gate for each change of server. It either returns, puts the old selection back, or ends in
// SlotConfirmUpdateCateg, directly or after a question. m_serverId changes only there, so until
// then it names the server whose edits are on the form.
void ArchiveSettingPage::LoadLocalDataRecord(const Json::Value &params)
{
    const int crvId = QString::fromStdString(JsonIn(params, "crvId", "0")).toInt();
    // Selecting the server already shown does nothing. This also keeps the reselection in
    // SlotDenyUpdateCateg from reloading the form over unsaved edits.
    if (crvId == m_serverId) {
        return;
    }
    // The status check comes before the question about unsaved edits, so nobody is asked to give
    // up edits for a server that cannot be shown. Without a server list the check is skipped.
    const BorvServerList *servers = GlobalStore::GetServerList();
    if (servers && !BorvServerList::IsNormalStatus(servers->GetServerInfo(SelectedServerId()).GetStatus())) {
        SlotDenyUpdateCateg();
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_centralized_msg_connect_failed),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // The answer arrives later through one of the two slots, so the method returns without
    // loading.
    if (IsDirty()) {
        if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE)) {
            connect(box, &BorvMsgWidget::SigYesClicked, this, &ArchiveSettingPage::SlotConfirmUpdateCateg);
            connect(box, &BorvMsgWidget::SigNoClicked, this, &ArchiveSettingPage::SlotDenyUpdateCateg);
        }
        return;
    }
    SlotConfirmUpdateCateg();
}

void ArchiveSettingPage::SlotConfirmUpdateCateg()
{
    // Reads the selection again, as this may run from the message box long after the entry was
    // picked. The id must be set before SlotLoad, which addresses the request with it.
    m_serverId = SelectedServerId();
    SlotLoad();
}

void ArchiveSettingPage::SlotDenyUpdateCateg()
{
    // With -1 no server was shown before, so there is no entry to go back to.
    if (m_serverId >= 0) {
        m_category->ManualSelectEntry(GetEntryId("server", std::to_string(m_serverId), ""));
    }
}

// ---- Reading and writing ------------------------------------------------------------------------

void ArchiveSettingPage::SlotLoad()
{
    // A newer load replaces the pending one, so that a late reply for the previous server does not
    // fill the form. The mask raised for the replaced load is lifted here, before the new one is
    // raised.
    if (m_loadReqId > 0) {
        AbortReq(m_loadReqId);
        emit SigUnmaskAll();
    }
    emit SigMaskAll(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    m_loadReqId = SendWebApi(m_api, m_readMethod, m_version, m_serverId < 0 ? 0 : m_serverId, Json::Value(),
                             QSharedPointer<Destructible>(),
                             ArchiveSettingPageFile::Callback(this, &ArchiveSettingPage::LoadBack), nullptr,
                             BorvWebApi::REDIRECT_NONE, false, false);
}

// Id, mask and status are reset before the result is looked at, so that each way out, failure
// included, leaves the window usable. On failure, or when "log_archive_cfg" is no object, the form
// keeps its values.
void ArchiveSettingPage::LoadBack(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    m_loadReqId = -1;
    emit SigUnmaskAll();
    m_bottomBar->SlotClearStatus();
    if (!success) {
        VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Failed to load archive settings of server %d", m_serverId);
        ArchiveSettingPageFile::ShowError(this, data);
        return;
    }
    const Json::Value &cfg = VTRYJson::MemberOrNull(data, "log_archive_cfg");
    if (!cfg.isObject()) {
        return;
    }
    m_fieldSet->Import(cfg);
    // A change here runs SlotArchiveToggled while the path field still holds the old text; the
    // path status is therefore settled further down, after the new text is set.
    m_archive->setChecked(ArchiveSettingPageFile::FlagIn(cfg, "archive", false));
    m_path->setText(QString::fromStdString(JsonIn(cfg, "archive_path", "")));
    m_inText->setChecked(ArchiveSettingPageFile::FlagIn(cfg, "archive_in_text", false));
    m_compress->setChecked(ArchiveSettingPageFile::FlagIn(cfg, "compress_archive", false));
    // A reply without the flag is treated like one that says false. The validator has to know the
    // refused path before Validate runs, otherwise the check would judge the text without that
    // knowledge.
    if (!ArchiveSettingPageFile::FlagIn(cfg, "archive_path_valid", false)) {
        m_validator->SetForbidPath(m_path->text());
        m_path->Validate();
    } else {
        m_validator->SetForbidPath(QString());
        m_path->SetStatus(true, QString(), false);
    }
    // Comes after the last setter; values set after it would count as edits, and the next change
    // of server would ask about them.
    CommitChange();
}

Json::Value ArchiveSettingPage::GetSaveParams()
{
    // Export supplies the rotation limits, and the reference adds the archive members to the same
    // "log_archive_cfg" object. The path and both options are sent even with archiving off, so the
    // server gets the whole setting.
    Json::Value params = m_fieldSet->Export();
    Json::Value &cfg = params["log_archive_cfg"];
    cfg["archive"] = m_archive->isChecked();
    cfg["archive_path"] = m_path->text().toStdString();
    cfg["archive_in_text"] = m_inText->isChecked();
    cfg["compress_archive"] = m_compress->isChecked();
    return params;
}

// Checks in order: valid input, real changes, no save under way. Invalid input is thus reported
// even when nothing was changed.
void ArchiveSettingPage::SlotSave()
{
    using namespace ArchiveSettingPageFile;
    const bool archive = m_archive->isChecked();
    // With archiving off the path is not checked, so an empty one does not block saving the
    // limits. The result is computed ahead of the condition so that a bad path gets its mark even
    // if the rotation limits are invalid too.
    const bool pathLegal = !archive || m_path->Validate() == REASON_NONE;
    if (!m_fieldSet->IsValid() || !pathLegal) {
        m_bottomBar->SlotShowWarning(BorvInvalidField::GoTo(this), kNoticeMs);
        return;
    }
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(STATUS_WARN_NO_CHANGE, kNoticeMs);
        return;
    }
    // A second click while a save is pending is dropped, so m_saveReqId keeps naming the one
    // request that SaveBack and AbortPending deal with.
    if (m_saveReqId > 0) {
        return;
    }
    emit SigMaskAll(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    m_saveReqId = SendWebApi(m_api, m_writeMethod, m_version, m_serverId < 0 ? 0 : m_serverId, GetSaveParams(),
                             QSharedPointer<Destructible>(), Callback(this, &ArchiveSettingPage::SaveBack), nullptr,
                             BorvWebApi::REDIRECT_NONE, false, false);
}

void ArchiveSettingPage::SaveBack(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    m_saveReqId = -1;
    emit SigUnmaskAll();
    if (success) {
        // The saved values become the baseline; saving again without an edit then gives the
        // no-change warning.
        CommitChange();
        m_bottomBar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied),
                                     ArchiveSettingPageFile::kNoticeMs);
        return;
    }
    // Removes the saving status, which no success notice replaces on this path.
    m_bottomBar->SlotClearStatus();
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Failed to save archive settings of server %d", m_serverId);
    ArchiveSettingPageFile::ShowError(this, data);
}
