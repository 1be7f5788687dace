// POS device list replies ("BORV.Vantory.Transactions.Device" "Enum") through the device list's
// reader and its rows: every element of "data" becomes a row item, whose roles keep the kinds the
// rows read (ints, bools, texts; the parsing rule as JSON text that reads back as the record's
// rule), and every text of the row and its open details is made from the roles. Members of
// another type must read as their defaults and nothing may throw. The same input as a
// "CountByCategory" reply: the category rule decides on it (the empty counts always pass), and
// as a chosen entry its list filter is none, one status or the five transient ones. Every record
// as a transaction too ("BORV.Vantory.Transactions.Transaction" "Enum"): its row item holds ints,
// bools and texts where the rows read them, the content as the record's, a duration of two-digit
// fields and a playable clip. As a history count reply it is checked by each category's rule (the
// empty counts pass every one); as a history tree entry its request stays an object with "start"
// a page's and "all" false; as a "transactionsLogUpdate" push its records are tested against that
// request, and its "delData" through the player's reader. As archive settings its "sharelist" and
// "log_archive_cfg" fill the archive page (every share listed up to the bound, the save parameters
// of their kinds, an in-range number read back as it came); as a migration reply it holds or frees
// the folder choice; as advanced settings the display mode is 1 or 2 and committed.
// As the reply of the device editor's compound save, each call's result is found or not, read
// as a success only when it says so with a bool, and its error text made.
#include <json/json.h>

#include <QStandardItemModel>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "apps/transactions/TransAdvancedPage.h"
#include "apps/transactions/TransArchivePage.h"
#include "apps/transactions/TransListDelegate.h"
#include "apps/transactions/Player/TransactionsPlayerWidget.h"
#include "apps/transactions/TransHistoryPage.h"
#include "apps/transactions/TransItemRoles.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/TransRecord.h"
#include "apps/transactions/TransWebApiDelegate.h"
#include "apps/transactions/Wizard/TransEditWindow.h"
#include "common/FuzzSupport.h"
#include "core/JsonMetaType.h"
#include "core/VTRYJson.h"
#include "storeutil/TransParsingRule.h"
#include "strings/StrTable.h"
#include "webapi/Destructible.h"
#include "widget/input/BorvComboBox.h"
#include "webapi/WebApiErrorUtils.h"

namespace {

using FuzzSupport::Require;

void Row(const Json::Value &record)
{
    QStandardItemModel model;
    model.appendRow(TransListPage::CreateStandItem(record));
    const QModelIndex index = model.index(0, 0);
    for (int role : {POS_IDX_ID, POS_IDX_CRV_ID, POS_IDX_ID_ON_REC, POS_IDX_STATUS, POS_IDX_PORT, POS_IDX_CONNECTOR})
        Require(index.data(role).type() == QVariant::Int);
    for (int role : {POS_IDX_ENABLE, POS_IDX_OSD_ENABLE, POS_IDX_PAIREDCAM_ENABLE})
        Require(index.data(role).type() == QVariant::Bool);
    Require(!index.data(POS_IDX_EXPANDED).isValid());
    // The rule's text reads back as the record's rule, or as none (a rule holding bytes that are
    // no UTF-8 cannot stay whole in a text).
    Json::Value rule;
    Require(VTRYJson::Parse(index.data(POS_IDX_PARSING_RULE).toString().toStdString(), rule) == 0);
    const std::string written = VTRYJson::Write(VTRYJson::MemberOrNull(record, "pos_parsing_rule"), true);
    Json::Value expected;
    Require(VTRYJson::Parse(written, expected) == 0);
    if (QString::fromStdString(written).toStdString() == written)
        Require(rule == expected);
    TransParsingRule(rule).IsValid();
    if (JsonIn(record, "crv_id", 0) == 0)
        Require(index.data(POS_IDX_ID_ON_REC) == index.data(POS_IDX_ID));
    Require(!TransListDelegate::TitleOf(index).first.isEmpty());
    Require(TransListDelegate::TitleStatusOf(index).first.isEmpty() == (index.data(POS_IDX_STATUS).toInt() == 0));
    Require(!TransListDelegate::DescOf(index).isEmpty());
    TransListDelegate::TitleRightOf(index);
    TransListDelegate::DescRightOf(index);
    TransListDelegate::IconKindOf(index);
    Require(TransListDelegate::DetailRowsOf(index).size() == 7);
}

void Transaction(const Json::Value &record)
{
    QStandardItem item;
    TransRecord::CvtJsonValToStdItem(&item, record);
    for (int role : {TRANS_ROLE_EVENT_ID, TRANS_ROLE_CRV_ID, TRANS_ROLE_POS_ID, TRANS_ROLE_START_TIME,
                     TRANS_ROLE_STOP_TIME, TRANS_ROLE_SIZE_MB, TRANS_ROLE_STATUS, TRANS_ROLE_BEGIN_TMSTMP,
                     TRANS_ROLE_ID, TRANS_ROLE_TRANSACTION_ID, TRANS_ROLE_DISPLAY_MODE})
        Require(item.data(role).type() == QVariant::Int);
    for (int role : {TRANS_ROLE_LOCK, TRANS_ROLE_RECORDING, TRANS_ROLE_HAS_AUDIO, TRANS_ROLE_PLAYABLE})
        Require(item.data(role).type() == QVariant::Bool);
    Require(item.data(TRANS_ROLE_CONTENT).value<Json::Value>() == VTRYJson::MemberOrNull(record, "content"));
    const QStringList duration = item.data(TRANS_ROLE_DURATION_TEXT).toString().split(QLatin1Char(':'));
    Require(duration.size() == 3 && !duration.at(0).startsWith(QLatin1Char('-')));
    Require(duration.at(1).size() == 2 && duration.at(2).size() == 2);
    Require(RecUtils::IsItemPlayable(&item));
    Require(!item.data(TRANS_ROLE_PLAYING).isValid() && !item.data(TRANS_ROLE_LOADING).isValid());
}

void Counts(const Json::Value &reply)
{
    TransWebApiDelegate delegate;
    static const VTRYJson::Validator validator;
    validator.Validate(delegate.GetJsonCategRule(), reply);
    Require(validator.Validate(delegate.GetJsonCategRule(), delegate.CreateEmptyCateg()) == 0);
    const Json::Value filter = delegate.GetFilterParams(reply);
    Require(filter.isNull() || (filter.isObject() && filter.size() == 1 &&
                                (filter["filterStatus"].isInt() ||
                                 (filter["filterStatus"].isArray() && filter["filterStatus"].size() == 5))));
}

void History(const Json::Value &reply)
{
    static const VTRYJson::Validator validator;
    const Json::Value empty = TransHistoryPage::EmptyCateg();
    for (const char *category : {"server", "date", "pos_device", "trans_status"}) {
        const QString key = QLatin1String(category);
        validator.Validate(TransHistoryPage::CategRule(key), reply);
        Require(validator.Validate(TransHistoryPage::CategRule(key), empty) == 0);
        for (int page : {0, 3}) {
            const Json::Value params = TransHistoryPage::EntryParams(key, reply, reply, page);
            Require(params.isObject() && params["all"] == Json::Value(false));
            Require(params["start"].isInt() && params["start"].asInt() == page * TransHistoryPage::kPageSize);
            for (bool serverLayer : {false, true}) {
                TransHistoryPage::IsItemOnDisplay(params, serverLayer, reply);
                TransHistoryPage::PushTouches(params, serverLayer, reply);
            }
        }
    }
    Require(TransHistoryPage::CategRule(QStringLiteral("other")).isNull());
    const Json::Value *deleted = reply.isObject() ? VTRYJson::FindMember(reply, "delData") : nullptr;
    const int keys = TransactionsPlayerWidget::DeletedKeys(reply).size();
    Require(keys <= (deleted && deleted->isArray() ? int(deleted->size()) : 0));
}

bool InRange(const Json::Value &cfg, const char *key, int max)
{
    const Json::Value &member = VTRYJson::MemberOrNull(cfg, key);
    // Only a member written as an integer: the typed reader takes no real number for one.
    const bool integer = member.type() == Json::intValue || member.type() == Json::uintValue;
    return integer && member.isInt() && member.asInt() >= 1 && member.asInt() <= max;
}

void Settings(const Json::Value &reply)
{
    static TransArchivePage *archive = new TransArchivePage(nullptr);
    static TransAdvancedPage *advanced = new TransAdvancedPage(nullptr);
    const Json::Value *list = reply.isObject() ? VTRYJson::FindMember(reply, "sharelist") : nullptr;
    archive->ApplyShares(list ? *list : reply);
    Require(archive->GetShareChoice()->count() <= 512);
    const Json::Value *found = reply.isObject() ? VTRYJson::FindMember(reply, "log_archive_cfg") : nullptr;
    const Json::Value &cfg = found ? *found : reply;
    archive->ApplyConf(cfg);
    const Json::Value saved = archive->SaveParams()["log_archive_cfg"];
    Require(saved.size() == 9);
    for (const char *key : {"log_kept_days", "video_kept_days", "size_limit_gb", "shareId"})
        Require(saved[key].isInt());
    for (const char *key : {"limit_by_size", "archive", "archive_in_text", "compress_archive"})
        Require(saved[key].isBool());
    Require(saved["archive_path"].isString());
    Require(saved["archive"].asBool() || saved["archive_path"].asString().empty());
    for (const char *key : {"log_kept_days", "video_kept_days"}) {
        if (InRange(cfg, key, TransArchivePage::kMaxDays))
            Require(saved[key] == cfg[key]);
    }
    archive->IsValidate();
    archive->MigratingStstusCallback(true, reply, Json::Value(), QSharedPointer<Destructible>());
    Require(archive->GetShareChoice()->isEnabled() != archive->GetMigrationTimer()->isActive());
    archive->StopMigrationPolling();
    advanced->LoadBack(true, reply, Json::Value(), QSharedPointer<Destructible>());
    Require(advanced->GetDisplayMode() == 1 || advanced->GetDisplayMode() == 2);
    Require(!advanced->IsDirty());
}

void CompoundSave(const Json::Value &reply)
{
    for (const char *method : {"Save", "SetEventConf"}) {
        const TransEditWindow::SubResult result =
            TransEditWindow::FindResult(reply, "BORV.Vantory.Transactions.Device", method);
        Require(result.reply.isObject());
        Require(!result.success || result.found);
        if (result.success)
            Require(JsonIn(result.reply, "success", false));
        if (result.found && !result.success)
            GetErrorMsg(result.reply);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    static const bool tableReady = [] {
        StrTable::InitStrTable();
        return true;
    }();
    Require(tableReady);
    Json::Value reply;
    if (VTRYJson::ParseBounded(std::string(reinterpret_cast<const char *>(data), size), reply, 64) != 0)
        return 0;
    Counts(reply);
    History(reply);
    Settings(reply);
    CompoundSave(reply);
    const Json::Value *records = VTRYJson::FindMember(reply, "data");
    if (!records || !records->isArray()) {
        Row(reply);
        Transaction(reply);
        return 0;
    }
    for (const Json::Value &record : *records) {
        Row(record);
        Transaction(record);
    }
    return 0;
}
