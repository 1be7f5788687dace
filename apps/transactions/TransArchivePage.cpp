/*
 * Edits the transaction archive settings of one server at a time, picked in a server tree. A
 * selection reaches UpdateCurCategPage, which ignores it, sends the tree back, asks about unsaved
 * edits or starts a load. A load is a chain of three requests (share usage, share list,
 * configuration), and the fields change when the last one succeeds. m_curCrvId names the server
 * whose values the fields hold and m_loadingCrvId the one being fetched, so a failed load can
 * return to the former. A saved change of share starts a poll that keeps the share choice disabled
 * while the server reports a migration.
 */
#include "apps/transactions/TransArchivePage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>

#include "apps/transactions/TransTypedField.h"
#include "apps/transactions/UpperBoundValidator.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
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
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace TransArchivePageFile {

const char kTransApi[] = "BORV.Vantory.Transactions.Transaction";
const char kShareApi[] = "BORV.Vantory.Share";
const char kTransShareName[] = "@Transactions";
// Outside lists are read only this far.
constexpr Json::ArrayIndex kMaxShares = 512;
constexpr Json::ArrayIndex kMaxUsage = 1024;
constexpr int kPathHeight = 28;
constexpr int kBrowseColumnW = 75;
constexpr int kGapColumnW = 8;

// The configuration members and their values when a reply leaves them out.
constexpr int kDefaultDays = 90;
constexpr int kDefaultSizeGb = 256;

using Member = void (TransArchivePage::*)(bool, const Json::Value &, const Json::Value &,
                                          QSharedPointer<Destructible>);

// Each step of the load chain, the save and the migration poll name their own handler here. The
// handlers must keep the common Member signature.
QSharedPointer<BorvWebApiCallback> Callback(TransArchivePage *page, Member member)
{
    return QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TransArchivePage>(page, member));
}

int Skinned(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::TRANSACTIONS, key);
}

// Both field sets take their first three column widths from the same skin values, so the inputs in
// column 2 line up across the two boxes.
QGridLayout *Grid(QWidget *content)
{
    auto *grid = new FieldSetGridLayout(content);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnMinimumWidth(0, Skinned(SKIN_TRANSACTIONS::ARCHIVE_COL_0_W));
    grid->setColumnMinimumWidth(1, Skinned(SKIN_TRANSACTIONS::ARCHIVE_COL_1_W));
    grid->setColumnMinimumWidth(2, Skinned(SKIN_TRANSACTIONS::ARCHIVE_COL_2_W));
    return grid;
}

// The range begins at 1, so the 0 that DecimalOf returns for unreadable text is never a value
// within it. The width matches column 2 of the grid.
BorvLineEdit *NumberField(QWidget *parent, int max, bool rangeTip)
{
    auto *field = new BorvLineEdit(parent, VTYPE_NUMBER, false);
    field->SetIntRange(1, max, rangeTip);
    TransTypedField::KeepTyped(field);
    field->setFixedWidth(Skinned(SKIN_TRANSACTIONS::ARCHIVE_COL_2_W));
    return field;
}

// Text that is no decimal int gives 0: "90" gives 90, while "", "9x" and "99999999999" (too large
// for an int) give 0.
int DecimalOf(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// Both texts go in with a single arg call, so a "%2" that happens to stand in the first
// translation is not replaced by the second. A pattern "%1 (%2):" with "Keep" and "days" gives
// "Keep (days):".
QString Patterned(const char *pattern, StrTable::StringID first, StrTable::StringID second)
{
    return QString::fromLatin1(pattern).arg(StrTable::LoadStr(first), StrTable::LoadStr(second));
}

void ShowError(QWidget *parent, const Json::Value &reply)
{
    BorvMsgWidget::ShowMsgBox(parent, GetErrorMsg(reply), ICON_TYPE_NONE, MSG_BTNS_OK);
}

}  // namespace TransArchivePageFile

// Used in two places that should agree: which recording servers the tree lists, and which share
// usage rows count when a load looks for another server. Without a server list the answer is no
// for any id.
bool IsShowCrv(int crvId)
{
    const BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers) {
        return false;
    }
    const BorvServerInfo info = servers->GetServerInfo(crvId);
    return info.IsEnabled() && static_cast<int>(info.GetStatus()) == 0 && info.GetFailoverStatus() != 1;
}

// InitUi comes first because the texts, the connections and the Save state need its widgets. The
// migration timer is made after it, so nothing that InitUi sets off may start or stop the polling.
TransArchivePage::TransArchivePage(QWidget *parent) : QWidget(parent)
{
    InitUi();
    RetranslateUi();
    m_migrationTimer = new QTimer(this);
    // Single shot, because the reply handler starts it again. The wait thus begins after a reply,
    // and a slow server does not pile up questions.
    m_migrationTimer->setSingleShot(true);
    m_migrationTimer->setInterval(kMigrationPollMs);
    connect(m_migrationTimer, &QTimer::timeout, this, &TransArchivePage::SlotGetMigratingStatus);
    connect(this, &TransArchivePage::SigLocalDataCategoryReady, m_category, &BorvCategory::SlotLocalDataCategoryReady);
    // A signed-out session has no server to ask.
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigSignOut, this, &TransArchivePage::StopMigrationPolling);
    }
    // No server is loaded yet, so this turns Save off until the first load has completed.
    UpdateSaveEnabled();
}

TransArchivePage::~TransArchivePage()
{
    // The load, the save and the migration poll have an id each because a poll can be outstanding
    // next to one of the others. The loop goes over addresses so that it can clear the members
    // themselves.
    for (int *id : {&m_loadReqId, &m_saveReqId, &m_migrationReqId}) {
        if (*id > 0) {
            AbortReq(*id);
        }
        *id = 0;
    }
}

// Orders server ids by number: as text "10" would come before "2", here 2 comes first. Text that
// does not start with a number counts as 0.
bool TransArchivePage::CategoryCompare(std::string a, std::string b)
{
    return std::atoi(a.c_str()) < std::atoi(b.c_str());
}

// ---- Construction -------------------------------------------------------------------------------

void TransArchivePage::InitUi()
{
    // Made without a parent because the category page it belongs in does not exist yet; it is
    // handed to m_page further down.
    m_settings = new QWidget;
    m_settings->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_rotation = new BorvFieldSet(m_settings);
    InitFldset(m_rotation, InitRotation(), true);
    m_destination = new BorvFieldSet(m_settings);
    InitFldset(m_destination, InitDestination(), true);
    m_bottomBar = new BorvBottomBar(m_settings);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::pressed, this, &TransArchivePage::SlotSetConf);
    // The app window is known once the page sits in it.
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::pressed, this, [this] {
        if (BorvAppWindow *window = GetAppWindow(this)) {
            window->SlotCheckClose();
        }
    });
    auto *column = new QVBoxLayout(m_settings);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_rotation);
    column->addWidget(m_destination);
    column->addStretch(1);
    column->addWidget(m_bottomBar);

    m_category = new BorvCategory(this, CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, false, false);
    m_settings->setParent(m_page);
    m_page->SetGridWidget(m_settings);
    m_page->ShowEmptyStyle(false);
    // The frame loads only with a store; the page supplies its data itself.
    m_store.reset(new BorvWebApiStore);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->SetContentWidget(m_page);
    m_category->SetCurrentCateg(QStringLiteral("server"));
    // Server 0 is a sound starting point because CreateEmptyCateg puts it in the tree whatever the
    // other servers' state is.
    m_category->SetPreSelectedEntryId(GetEntryId("server", "0", ""));
    m_category->SetCategoryResizable(false);
    m_category->SetTreeWidgetLockable(this);
    // Just the panel goes, the category stays in use: SelectedServerId still reads the server from
    // its current entry.
    if (!CmsUtil::IsCmsHost()) {
        m_category->HideLeftPanel();
    }

    for (BorvRevertable *member : std::initializer_list<BorvRevertable *>{
             m_logDays, m_videoDays, m_sizeCheck, m_size, m_archive, m_archivePath, m_inText, m_compress, m_share}) {
        // These nine fields are the ones SaveParams sends and ApplyConf fills. A new setting has
        // to be added in all three places; left out here, an edit to it alone would not make the
        // page dirty and Save would answer that nothing changed.
        AddRevertable(member);
    }
    // Makes the starting values the saved ones. Otherwise the page could count as edited before
    // any load, and the first selection would ask whether to leave.
    CommitChange();
}

QWidget *TransArchivePage::InitRotation()
{
    using namespace TransArchivePageFile;
    auto *content = new QWidget;
    QGridLayout *grid = Grid(content);
    m_logDaysLabel = new BorvElideLabel(content);
    m_videoDaysLabel = new BorvElideLabel(content);
    m_sizeCheck = new BorvCheckBox(content);
    m_logDays = NumberField(content, kMaxDays, false);
    m_logDays->setText(QString::number(kDefaultDays));
    m_videoDays = NumberField(content, kMaxDays, false);
    m_videoDays->setText(QString::number(kDefaultDays));
    m_videoBound = new UpperBoundValidator(this);
    // Comes on top of the field's own range of 1 to kMaxDays. The bound is the number of log days,
    // set by UpdateVideoBound after an edit and by ApplyConf after a load.
    m_videoDays->AddValidator(m_videoBound);
    m_size = NumberField(content, kMaxSizeGb, true);
    m_size->setText(QString::number(kDefaultSizeGb));
    // The size box starts unchecked and no toggle has been signalled, so the matching state is set
    // by hand.
    m_size->setEnabled(false);
    m_storageLabel = new BorvElideLabel(content);
    m_share = new BorvComboBox(content);
    m_share->setFixedWidth(Skinned(SKIN_TRANSACTIONS::ARCHIVE_COL_2_W));
    // Index -1, no share chosen, counts as invalid. That is the state ApplyConf leaves when the
    // configured share is not in the list.
    m_share->SetInvalidIndex(-1, true);
    m_share->SetEmptyText(QString());
    m_share->Reset();
    m_migration = new QWidget(content);
    auto *row = new QHBoxLayout(m_migration);
    row->setContentsMargins(0, 0, 0, 0);
    m_migrationSync = new BorvSyncingWidget(m_migration, nullptr);
    m_migrationSync->SetStatusSync();
    m_migrationLabel = new QLabel(m_migration);
    const Skin *skin = GetSkinInstance();
    m_migrationLabel->setStyleSheet(
        QStringLiteral("QLabel{color: %1; font-size: %2px; }")
            .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR).name())
            .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)));
    row->addWidget(m_migrationSync);
    row->addWidget(m_migrationLabel);
    m_migration->hide();
    m_fullPath = new BorvElideLabel(content);
    // The path is set in bold tags by SlotUpdateFullPath, which needs rich text.
    m_fullPath->setTextFormat(Qt::RichText);
    m_fullPath->hide();

    grid->addWidget(m_logDaysLabel, 0, 0, 1, 2);
    grid->addWidget(m_logDays, 0, 2);
    grid->addWidget(m_videoDaysLabel, 1, 0, 1, 2);
    grid->addWidget(m_videoDays, 1, 2);
    grid->addWidget(m_sizeCheck, 2, 0, 1, 2);
    grid->addWidget(m_size, 2, 2);
    grid->addWidget(m_storageLabel, 3, 0, 1, 2);
    grid->addWidget(m_share, 3, 2);
    grid->addWidget(m_migration, 3, 3);
    // A column span of -1 reaches to the right edge, so a long path is not held to the width of
    // the input columns.
    grid->addWidget(m_fullPath, 4, 0, 1, -1);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(4, 1);

    connect(m_sizeCheck, &QAbstractButton::toggled, this, [this](bool on) {
        // An out-of-range size that is switched off goes back to the saved one: nothing
        // invalid hides behind a disabled field.
        if (!on && !m_size->IsLegal()) {
            // SaveParams sends the size even when the limit is off, so the field must stay valid.
            // With 256 saved and 0 typed, clearing the box brings 256 back.
            m_size->Revert();
            m_size->Validate();
        }
        m_size->setEnabled(on);
    });
    // Waits for the end of the edit and not for each key: typing 120 passes through 1 and 12, and
    // either would briefly mark a video value of 90 as too large.
    connect(m_logDays, &QLineEdit::editingFinished, this, &TransArchivePage::UpdateVideoBound);
    connect(m_share, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TransArchivePage::SlotUpdateFullPath);
    return content;
}

QWidget *TransArchivePage::InitDestination()
{
    using namespace TransArchivePageFile;
    auto *content = new QWidget;
    QGridLayout *grid = Grid(content);
    grid->setColumnMinimumWidth(3, kGapColumnW);
    grid->setColumnMinimumWidth(4, kBrowseColumnW);
    m_description = new BorvWrapLabel(content, m_destination, 1.0f);
    m_archive = new BorvCheckBox(content);
    m_archivePath = new BorvLineEdit(content, VTYPE_NONE, false);
    // The path can be changed by picking a folder, not by typing. SlotDirSelected is where the
    // choice arrives.
    m_archivePath->setReadOnly(true);
    m_archivePath->setFixedHeight(kPathHeight);
    m_archivePath->setCursor(GetCursor(CURSOR_ARROW));
    m_browse = new BorvButton(content);
    m_inText = new BorvCheckBox(content);
    m_compress = new BorvCheckBox(content);
    grid->addWidget(m_description, 0, 0, 1, 6);
    grid->addWidget(m_archive, 1, 0, 1, 2);
    grid->addWidget(m_archivePath, 1, 2);
    grid->addWidget(m_browse, 1, 4);
    grid->addWidget(m_inText, 2, 1, 1, 2);
    grid->addWidget(m_compress, 3, 1, 1, 2);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(5, 1);
    connect(m_archive, &QAbstractButton::toggled, this, &TransArchivePage::SlotChkDestChanged);
    connect(m_browse, &QAbstractButton::clicked, this, [this] {
        // The dialog needs a server to list folders from. Before the first load m_curCrvId names
        // none, and server 0 is used.
        auto *dialog = new BorvDirDialog(m_curCrvId < 0 ? 0 : m_curCrvId);
        connect(dialog, &BorvDirDialog::SigDirSelected, this, &TransArchivePage::SlotDirSelected);
        OpenModalWin(this, dialog);
    });
    // Puts the dependent widgets into the state of an unchecked box, since the box has not
    // signalled anything yet.
    SlotChkDestChanged(false);
    return content;
}

void TransArchivePage::RetranslateUi()
{
    using namespace TransArchivePageFile;
    m_rotation->SetTitle(StrTable::LoadStr(StrTable::log_archive_rotation_rules));
    m_logDaysLabel->setText(Patterned("%1 (%2):", StrTable::log_archive_keep_within, StrTable::camera_days));
    m_videoDaysLabel->setText(
        Patterned("%1 (%2):", StrTable::transactions_archive_video_days, StrTable::camera_days));
    m_sizeCheck->setText(
        Patterned("%1 (%2)", StrTable::transactions_archive_limit_size, StrTable::vtry_common_size_gb));
    m_destination->SetTitle(StrTable::LoadStr(StrTable::log_archive_dest_title));
    m_description->setText(StrTable::LoadStr(StrTable::transactions_archive_desc));
    m_archive->setText(LoadStrColon(StrTable::transactions_archive_destination));
    m_inText->setText(StrTable::LoadStr(StrTable::log_archive_in_text));
    m_compress->setText(StrTable::LoadStr(StrTable::log_archive_compress));
    m_browse->setText(StrTable::LoadStr(StrTable::vtry_common_upload_browse));
    m_storageLabel->setText(LoadStrColon(StrTable::camera_recording_storage));
    m_migrationLabel->setText(StrTable::LoadStr(StrTable::camera_migrating));
    // The row labels are never cut: a longer translation widens its column instead.
    for (BorvElideLabel *label : {m_logDaysLabel, m_videoDaysLabel, m_storageLabel}) {
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->GetCompleteText()) + 2);
    }
    // The location line joins a translated sentence with the current path, so it has to be built
    // again after a change of language.
    SlotUpdateFullPath();
}

QString TransArchivePage::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_TRANSACTIONS, QStringLiteral("transactions_archive"));
}

// The page has no layout of its own; without this the category would keep its old size when the
// window changes.
void TransArchivePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_category->resize(event->size());
}

// ---- Fields -------------------------------------------------------------------------------------

void TransArchivePage::UpdateVideoBound()
{
    // Log days limit video days: with 30 log days, 45 video days are over the bound. The video
    // field is judged again at once, because a lower bound can make a value invalid that the user
    // did not touch. Empty log days pass a bound of 0.
    m_videoBound->SetUpperBound(TransArchivePageFile::DecimalOf(m_logDays->text()));
    m_videoDays->Validate();
}

// Apart from the user's click it is called directly by InitDestination and by ApplyConf, which
// blocks the box's signal. It must therefore depend on its argument and not on who called it.
void TransArchivePage::SlotChkDestChanged(bool blChecked)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_archivePath, m_browse, m_inText, m_compress}) {
        widget->setEnabled(blChecked);
    }
    // A destination that is not used is not judged.
    if (!blChecked) {
        m_archivePath->SetStatus(true, QString(), false);
    }
}

// The second argument is the one kept, and SaveParams later sends it as the archive path.
// Validating at once updates a mark left from when the path was empty.
void TransArchivePage::SlotDirSelected(QString, QString strDirRealPath)
{
    m_archivePath->setText(strDirRealPath);
    m_archivePath->Validate();
}

void TransArchivePage::SlotUpdateFullPath()
{
    const int shareId = m_share->currentIndex() < 0 ? -1 : m_share->currentData().toInt();
    // An id that is not in the map gives an empty path, so an unknown share and one that came
    // without a path both hide the line.
    const QString path = m_sharePaths.value(shareId);
    if (path.isEmpty()) {
        m_fullPath->hide();
        return;
    }
    // The path is the server's text: escaped before it becomes rich text.
    m_fullPath->setText(StrTable::LoadStr(StrTable::camera_share_location)
                            .replace(QStringLiteral("{0}"), QStringLiteral("<b>%1</b>").arg(path.toHtmlEscaped())));
    m_fullPath->show();
}

// The path is validated right here and judged just while the archive box is checked. The other
// fields are merely asked whether they are legal, which is why SlotSetConf validates them before
// it calls this.
bool TransArchivePage::IsValidate()
{
    const bool archiveLegal = !m_archive->isChecked() || m_archivePath->Validate() == REASON_NONE;
    return m_logDays->IsLegal() && m_videoDays->IsLegal() && m_size->IsLegal() && m_share->IsLegal() && archiveLegal;
}

bool TransArchivePage::IsLocked()
{
    // Before a server is loaded there is nothing to keep the user on.
    if (m_curCrvId == kNoServer) {
        return false;
    }
    // Two things keep the user on the server: a field that is not valid, or a share newly picked
    // where the loaded one was not found (default index -1). In the second case all fields can be
    // valid, yet leaving would drop the repair, so it holds until a save commits the choice.
    return !IsValidate() || (m_share->IsDirty() && m_share->GetDefaultIndex() == -1);
}

// Sends the complete configuration and not just the edited members. The path goes out empty when
// archiving is off, while the text, compression and size values are sent as they stand, whether or
// not their boxes apply.
Json::Value TransArchivePage::SaveParams() const
{
    using namespace TransArchivePageFile;
    Json::Value cfg(Json::objectValue);
    cfg["log_kept_days"] = DecimalOf(m_logDays->text());
    cfg["video_kept_days"] = DecimalOf(m_videoDays->text());
    cfg["limit_by_size"] = m_sizeCheck->isChecked();
    cfg["size_limit_gb"] = DecimalOf(m_size->text());
    cfg["archive"] = m_archive->isChecked();
    cfg["archive_path"] = m_archive->isChecked() ? m_archivePath->text().toStdString() : std::string();
    cfg["archive_in_text"] = m_inText->isChecked();
    cfg["compress_archive"] = m_compress->isChecked();
    cfg["shareId"] = m_share->currentIndex() < 0 ? -1 : m_share->currentData().toInt();
    Json::Value params(Json::objectValue);
    params["log_archive_cfg"] = cfg;
    return params;
}

void TransArchivePage::UpdateSaveEnabled()
{
    // Save writes to the server whose values the fields hold, so only once one has loaded fully.
    m_bottomBar->GetButton(BOTTOM_BTN_SAVE)->setEnabled(m_curCrvId != kNoServer && !IsLoading() && m_saveReqId == 0);
}

// ---- The server tree ----------------------------------------------------------------------------

void TransArchivePage::Refresh()
{
    m_category->Load(false, false);
}

void TransArchivePage::SetCategPage(int crvId)
{
    SelectServer(crvId);
}

// Moves the tree and not the fields. Going back to the shown server and moving on to another one
// both use it; what follows is decided in UpdateCurCategPage.
void TransArchivePage::SelectServer(int crvId)
{
    m_category->ManualSelectEntry(GetEntryId("server", std::to_string(crvId), ""));
}

BorvWebApiStoreCallback *TransArchivePage::CreateLoadCallback()
{
    return new BorvWebApiStoreCallback;
}

// The id stays text here, as the entry holds it; an entry without one stands for server 0.
Json::Value TransArchivePage::GetFilterParams(const Json::Value &entry)
{
    Json::Value params(Json::objectValue);
    params["crvId"] = JsonIn(entry, "entry", "0");
    return params;
}

// The form that the local tree data must have: one object "server" with at least the key "0", and
// an int under each key. CreateEmptyCateg and LoadLocalDataCategory build their data to fit it.
Json::Value TransArchivePage::GetJsonCategRule()
{
    Json::Value rule;
    VTRYJson::Parse(R"({"type": "object", "required": {"server": {"type": "object", "required": {"0": "int"},
        "optional": {"*": {"type": "int"}}}}})",
                    rule);
    return rule;
}

Json::Value TransArchivePage::CreateEmptyCateg()
{
    Json::Value categ(Json::objectValue);
    // The key carries the server id; the value has to be an int for the rule above.
    categ["server"]["0"] = -1;
    return categ;
}

void TransArchivePage::LoadLocalDataCategory(const Json::Value &params)
{
    Json::Value data = CreateEmptyCateg();
    // Without a source list the tree still gets server 0. Ids are object keys, so a recording
    // server with id 0 sets the same entry again and adds no second one.
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        for (auto it = sources->GetRecSrcMap().cbegin(); it != sources->GetRecSrcMap().cend(); ++it) {
            if (IsShowCrv(it.key())) {
                data["server"][std::to_string(it.key())] = -1;
            }
        }
    }
    emit SigLocalDataCategoryReady(JsonValuePtr(new Json::Value(data)), JsonValuePtr(new Json::Value(params)));
}

// A missing or unreadable entry gives 0, so the result is always a usable id and needs no check
// for "nothing selected".
int TransArchivePage::SelectedServerId() const
{
    return QString::fromStdString(JsonIn(m_category->GetCurrentEntry(), "entry", "0")).toInt();
}

void TransArchivePage::LoadLocalDataRecord(const Json::Value &)
{
    // The parameters are not needed, as the server is read from the tree's current entry.
    UpdateCurCategPage();
}

void TransArchivePage::UpdateCurCategPage()
{
    // The order of the checks matters. A locked page is turned back before the question about
    // unsaved edits is asked, since a yes there would let the user leave. The server's status is
    // checked before that question too, so nobody gives up edits for a server that cannot be
    // reached.
    const int selected = SelectedServerId();
    // The tree going back to the shown server (a refused or failed switch) loads nothing.
    if (selected == m_curCrvId && !IsLoading()) {
        return;
    }
    if (IsLocked()) {
        SlotDenyUpdateCateg();
        return;
    }
    const BorvServerList *servers = GlobalStore::GetServerList();
    // With no server list the status is taken as 0, the same value that IsShowCrv requires of a
    // usable server.
    const int status = servers ? static_cast<int>(servers->GetServerInfo(selected).GetStatus()) : 0;
    if (!BorvServerList::IsNormalStatus(status)) {
        SlotDenyUpdateCateg();
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_centralized_msg_connect_failed),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    if (IsDirty()) {
        // The answer comes later through the signals, so this call ends without loading. Yes
        // starts the load and drops the edits when it completes; no puts the tree back.
        if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE)) {
            connect(box, &BorvMsgWidget::SigYesClicked, this, &TransArchivePage::SlotConfirmUpdateCateg);
            connect(box, &BorvMsgWidget::SigNoClicked, this, &TransArchivePage::SlotDenyUpdateCateg);
        }
        return;
    }
    SlotConfirmUpdateCateg();
}

void TransArchivePage::SlotDenyUpdateCateg()
{
    // Selecting the shown server leads back into UpdateCurCategPage, which stops at its first
    // check when no load is running. Before the first load there is no server to return to, and
    // the tree stays where it is.
    if (m_curCrvId != kNoServer) {
        SelectServer(m_curCrvId);
    }
}

// ---- Loading one server -------------------------------------------------------------------------

void TransArchivePage::SlotConfirmUpdateCateg()
{
    using namespace TransArchivePageFile;
    // m_loadReqId holds whichever of the three steps is under way, so one abort ends the whole
    // chain of an earlier selection.
    if (m_loadReqId > 0) {
        AbortReq(m_loadReqId);
        m_loadReqId = 0;
    }
    // The migration shown is the previous server's.
    StopMigrationPolling();
    // m_curCrvId is left alone until the chain has succeeded: the fields still show that server,
    // and a failure goes back to it. The new id is set before UpdateSaveEnabled, which turns Save
    // off during a load.
    m_loadingCrvId = SelectedServerId();
    m_pendingShares = Json::Value();
    UpdateSaveEnabled();
    emit SigShowMask(true);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["shareId"] = -1;
    // This first question goes to server 0, whose answer has rows for several servers. The two
    // requests that follow go to the server being loaded.
    m_loadReqId = SendWebApi(QString::fromLatin1(kShareApi), QStringLiteral("ListShareUsage"), 1, 0, params,
                             Callback(this, &TransArchivePage::LoadShareUsageBack));
}

void TransArchivePage::SlotFinishLoading()
{
    // The counterpart of the mask and status set when a load starts. Each way out of the chain has
    // to pass here once: success, failure and the move to another server.
    emit SigShowMask(false);
    m_bottomBar->SlotClearStatus();
}

void TransArchivePage::FailLoad(const Json::Value &reply)
{
    // Copied for the log line, because the member is cleared before the message is written.
    const int failed = m_loadingCrvId;
    m_loadReqId = 0;
    // Cleared before the tree is sent back. If the load still counted as running, selecting the
    // shown server would start a new load in place of being ignored.
    m_loadingCrvId = kNoServer;
    SlotFinishLoading();
    UpdateSaveEnabled();
    VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Failed to load the archive settings of server %d", failed);
    TransArchivePageFile::ShowError(this, reply);
    // The fields still hold the shown server's values (and edits): the tree goes back to it.
    SlotDenyUpdateCateg();
}

void TransArchivePage::LoadShareUsageBack(bool ok, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    using namespace TransArchivePageFile;
    m_loadReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_DEBUG, "Failed to get transaction shared folder.");
        FailLoad(data);
        return;
    }
    // Collects the servers that have the transaction share and can be shown. If there are some but
    // the chosen server is not among them, the load moves to the first.
    QList<int> eligible;
    const Json::Value &usage = VTRYJson::MemberOrNull(data, "usage");
    if (usage.isArray()) {
        for (Json::ArrayIndex i = 0; i < usage.size() && i < kMaxUsage; ++i) {
            const Json::Value &entry = usage[i];
            // Both must match: the reserved name and share id -1. A row without a share id reads
            // as -1 and passes on its name.
            if (JsonIn(entry, "name", "") != kTransShareName || JsonIn(entry, "share_id", -1) != -1) {
                continue;
            }
            // A row that names no server is taken as server 0.
            const int crvId = JsonIn(entry, "crvId", 0);
            if (IsShowCrv(crvId)) {
                eligible.append(crvId);
            }
        }
    }
    // With servers 2 and 5 found and 3 chosen, the tree moves to 2, and that selection starts its
    // own chain. An empty list moves nowhere and the chosen server is loaded, as there is nothing
    // better to offer.
    if (!eligible.isEmpty() && !eligible.contains(m_loadingCrvId)) {
        // The load must be over before the selection changes. If the first server found is the one
        // already shown, UpdateCurCategPage then ignores the selection and the fields stay as they
        // are.
        m_loadingCrvId = kNoServer;
        SlotFinishLoading();
        UpdateSaveEnabled();
        SelectServer(eligible.first());
        return;
    }
    Json::Value params(Json::objectValue);
    params["shareId"] = -1;
    params["blIncldMigrating"] = true;
    params["blIncldEncUnmount"] = true;
    params["blIncldRemoteAbnormal"] = true;
    m_loadReqId = SendWebApi(QString::fromLatin1(kShareApi), QStringLiteral("ListRecShare"), 1, m_loadingCrvId,
                             params, Callback(this, &TransArchivePage::ListRecShareBack));
}

void TransArchivePage::ListRecShareBack(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    using namespace TransArchivePageFile;
    // Cleared as soon as the reply is in, because a finished request must not be aborted. The next
    // step sets it again.
    m_loadReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Failed to get shared folder list");
        FailLoad(data);
        return;
    }
    // Kept until the configuration has come too: the fields change only for a complete load.
    m_pendingShares = VTRYJson::MemberOrNull(data, "sharelist");
    m_loadReqId = SendWebApi(QString::fromLatin1(kTransApi), QStringLiteral("GetArchiveConf"), 1, m_loadingCrvId,
                             Json::Value(Json::objectValue), Callback(this, &TransArchivePage::GetConfback));
}

void TransArchivePage::ApplyShares(const Json::Value &list)
{
    using namespace TransArchivePageFile;
    // Clearing and filling the list would signal index changes and have the location line follow a
    // half-built list. GetConfback updates that line once, after both parts are in place.
    const QSignalBlocker blocker(m_share);
    m_share->clear();
    m_sharePaths.clear();
    // A reply without a list leaves the choice empty, so ApplyConf finds no share and marks the
    // field.
    if (!list.isArray()) {
        return;
    }
    for (Json::ArrayIndex i = 0; i < list.size() && i < kMaxShares; ++i) {
        const Json::Value &entry = list[i];
        const QString name = QString::fromStdString(JsonIn(entry, "shareName", ""));
        // The volume name depends on the server, so this has to run while m_loadingCrvId is still
        // set.
        const QString volume = GetFormatedVolumeName(QString::fromStdString(JsonIn(entry, "shareVolume", "")),
                                                     JsonIn(entry, "mountType", 0), m_loadingCrvId);
        const int id = JsonIn(entry, "shareId", -1);
        // Share 7 named "A" on volume "V" is shown as "A (V)"; share -1 shows its name alone. The
        // id goes along as item data, which is what the configuration and the save refer to.
        m_share->addItem(id == -1 ? name : QStringLiteral("%1 (%2)").arg(name, volume), id);
        m_sharePaths.insert(id, QString::fromStdString(JsonIn(entry, "sharePath", "")));
    }
}

void TransArchivePage::ApplyConf(const Json::Value &cfg)
{
    using namespace TransArchivePageFile;
    const int logDays = JsonIn(cfg, "log_kept_days", kDefaultDays);
    m_logDays->setText(QString::number(logDays));
    // Set directly, because setText does not emit editingFinished and the connected slot would not
    // run. It must come before the video field is validated below, or the previous server's bound
    // would judge it.
    m_videoBound->SetUpperBound(logDays);
    m_videoDays->setText(QString::number(JsonIn(cfg, "video_kept_days", kDefaultDays)));
    m_size->setText(QString::number(JsonIn(cfg, "size_limit_gb", kDefaultSizeGb)));
    // The boxes' own reactions are for the user's clicks: a loaded size is shown as it came.
    const bool limit = JsonIn(cfg, "limit_by_size", false);
    {
        const QSignalBlocker blocker(m_sizeCheck);
        m_sizeCheck->setChecked(limit);
    }
    // The blocked toggle would have done this, so the field is switched by hand.
    m_size->setEnabled(limit);
    const bool archive = JsonIn(cfg, "archive", false);
    {
        const QSignalBlocker blocker(m_archive);
        m_archive->setChecked(archive);
    }
    SlotChkDestChanged(archive);
    // An unused path is shown empty, in line with SaveParams, which sends an empty one when
    // archiving is off.
    m_archivePath->setText(archive ? QString::fromStdString(JsonIn(cfg, "archive_path", "")) : QString());
    m_inText->setChecked(JsonIn(cfg, "archive_in_text", false));
    m_compress->setChecked(JsonIn(cfg, "compress_archive", false));
    const int shareId = JsonIn(cfg, "shareId", -1);
    // A share that is not in the list gives -1, which clears the selection. Once committed that is
    // the default index IsLocked looks for, so the user has to choose and save a share before
    // leaving.
    const int index = m_share->findData(shareId);
    m_share->setCurrentIndex(index);
    // What came is shown as it is judged: a loaded value out of range is marked at once.
    for (BorvLineEdit *field : {m_logDays, m_videoDays, m_size}) {
        field->Validate();
    }
    m_share->ValidateValue();
}

void TransArchivePage::GetConfback(bool ok, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    m_loadReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Get archive config failed");
        FailLoad(data);
        return;
    }
    // The shares go first, because ApplyConf looks up the configured one among them. Both need
    // m_loadingCrvId, which is cleared after them.
    ApplyShares(m_pendingShares);
    m_pendingShares = Json::Value();
    // A reply without this member is filled from the defaults: 90 days for logs and for videos,
    // 256 GB, and the boxes unchecked.
    ApplyConf(VTRYJson::MemberOrNull(data, "log_archive_cfg"));
    m_curCrvId = m_loadingCrvId;
    m_loadingCrvId = kNoServer;
    // Called explicitly because the index may not have changed visibly: filling the list can
    // already select its first item with signals blocked, and setting that same index again
    // signals nothing.
    SlotUpdateFullPath();
    // The loaded values become the saved ones, so later edits are measured against this server and
    // not the previous one.
    CommitChange();
    SlotFinishLoading();
    UpdateSaveEnabled();
}

// ---- Saving -------------------------------------------------------------------------------------

void TransArchivePage::SlotSetConf()
{
    using namespace TransArchivePageFile;
    // Guards the slot itself and not just the button: during a load the tree already stands on
    // another server than the fields, and a second save would overwrite the id of the first.
    if (m_curCrvId == kNoServer || IsLoading() || m_saveReqId > 0) {
        return;
    }
    // Judged before the change check: values that came invalid from the server are invalid
    // unchanged too, and "nothing changed" would hide that the page cannot stay as it is.
    for (BorvLineEdit *field : {m_logDays, m_videoDays, m_size}) {
        field->Validate();
    }
    m_share->ValidateValue();
    if (!IsValidate()) {
        QWidget *field = BorvInvalidField::FirstField(this);
        if (field) {
            BorvInvalidField::Reveal(field);
        }
        // The message belongs to the first invalid field, the one just revealed, so the user
        // corrects one field at a time.
        m_bottomBar->SlotShowWarning(BorvInvalidField::Message(field), BorvStatusWidget::kStatusShowMs);
        return;
    }
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(STATUS_WARN_NO_CHANGE, BorvStatusWidget::kStatusShowMs);
        return;
    }
    emit SigShowMask(true);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    // Goes to m_curCrvId, the server whose values are shown, and not to the tree's selection. The
    // id has to be stored before UpdateSaveEnabled, which keeps the button off while it is set.
    m_saveReqId = SendWebApi(QString::fromLatin1(kTransApi), QStringLiteral("SetArchiveConf"), 1, m_curCrvId,
                             SaveParams(), Callback(this, &TransArchivePage::SetConfback));
    UpdateSaveEnabled();
}

void TransArchivePage::SetConfback(bool ok, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    // Cleared before UpdateSaveEnabled, which tests it; in the other order the button would stay
    // off after the save.
    m_saveReqId = 0;
    emit SigShowMask(false);
    UpdateSaveEnabled();
    // A refused save commits nothing, so the edits stay dirty and can be sent again.
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Set archive config failed");
        m_bottomBar->SlotClearStatus();
        TransArchivePageFile::ShowError(this, data);
        return;
    }
    // Read before CommitChange, which makes the current share the saved one; afterwards the field
    // would never count as changed and the migration would not be watched.
    const bool shareChanged = m_share->IsDirty();
    CommitChange();
    m_bottomBar->SlotShowSuccess(BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED), BorvStatusWidget::kStatusShowMs);
    if (shareChanged) {
        SlotGetMigratingStatus();
    }
}

// ---- Migration ----------------------------------------------------------------------------------

bool TransArchivePage::IsMigrationPolling() const
{
    // The two halves of a polling round: a question awaiting its reply, and the wait before the
    // next.
    return m_migrationReqId > 0 || m_migrationTimer->isActive();
}

void TransArchivePage::SlotGetMigratingStatus()
{
    // At most one question is outstanding. Its id needs no reset here, as the new request's id
    // replaces it.
    if (m_migrationReqId > 0) {
        AbortReq(m_migrationReqId);
    }
    m_migrationReqId = SendWebApi(QString::fromLatin1(TransArchivePageFile::kTransApi), QStringLiteral("MigratingStatus"),
                                  2, m_curCrvId < 0 ? 0 : m_curCrvId, Json::Value(Json::objectValue),
                                  TransArchivePageFile::Callback(this, &TransArchivePage::MigratingStstusCallback));
}

void TransArchivePage::MigratingStstusCallback(bool, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible>)
{
    m_migrationReqId = 0;
    // A failed reply carries no flag: it reads as no migration.
    const bool migrating = JsonIn(data, "blMigrating", false);
    // Just the share choice is held back during a migration; the other fields stay open for
    // editing and saving.
    m_share->setEnabled(!migrating);
    m_migration->setVisible(migrating);
    if (migrating) {
        // Starting the timer is what keeps the polling alive. A reply of true asks again after
        // kMigrationPollMs; a reply of false starts nothing, so the share is enabled, the notice
        // hidden and the polling over.
        m_migrationTimer->start();
    }
}

void TransArchivePage::StopMigrationPolling()
{
    // Both halves have to end. With the timer alone stopped, an outstanding reply for the previous
    // server could still disable the share and start the timer again.
    m_migrationTimer->stop();
    if (m_migrationReqId > 0) {
        AbortReq(m_migrationReqId);
        m_migrationReqId = 0;
    }
    // With the polling ended no reply will come to enable the share again, so it is released here
    // and the notice goes with it.
    m_share->setEnabled(true);
    m_migration->hide();
}
