// What the desktop shortcuts read from the server, on arbitrary input: the first byte picks the
// reader, the rest is JSON.
//   's'  a search reply through the search panel's store into its result model: at most one row
//        per record besides the header, every result row of an app this user may use;
//   'l'  a stored shortcut as the launcher parses it: the entry is never empty, the item id an
//        int, a text or none;
//   'c'  a category entry as the creator writes it into a shortcut: the title is one of the two
//        templates and "entryVal" an int or a text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <QStandardItemModel>

#include <json/json.h>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/Shortcut/CustomShortcutCreator.h"
#include "desktop/Shortcut/CustomShortcutLauncher.h"
#include "desktop/search/SearchBox.h"
#include "desktop/search/SearchListDelegate.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiStore.h"

namespace {
class EntryCreator : public CustomShortcutCreator
{
public:
    EntryCreator() : CustomShortcutCreator(nullptr) {}
    QString GetCurrentCategType() const override { return key; }
    Json::Value GetCurrentCategEntry() const override { return entry; }
    QString key;
    Json::Value entry;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    static const bool ready = [] {
        StrTable::InitStrTable();
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)ready;
    if (size < 1) {
        return 0;
    }
    const char reader = static_cast<char>(data[0]);
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data + 1, size - 1), value) != 0) {
        return 0;
    }
    if (reader == 's') {
        std::unique_ptr<BorvWebApiStore> store(SearchBox::NewSearchStore());
        store->LoadBack(true, value, Json::Value(), QSharedPointer<Destructible>());
        QStandardItemModel model;
        const int rows = SearchBox::FillResultModel(&model, store->GetList());
        FuzzSupport::Require(rows <= store->GetList().size());
        FuzzSupport::Require(model.rowCount() == (store->GetList().isEmpty() ? 0 : rows + 1));
        for (int row = 1; row < model.rowCount(); ++row) {
            const BORV_APP type = BORV_APP(model.index(row, 0).data(SearchListDelegate::ROLE_APP_TYPE).toInt());
            FuzzSupport::Require(AppUtils::IsValidApp(type));
        }
    } else if (reader == 'l') {
        QString type;
        QString entry;
        CustomShortcutLauncher::ParseCategInfoFromShortcutParam(value, type, entry);
        FuzzSupport::Require(!entry.isNull());
        const QVariant id = CustomShortcutLauncher::ParseListItemIdFromShortcutParam(value);
        FuzzSupport::Require(!id.isValid() || id.type() == QVariant::Int || id.type() == QVariant::String);
        (void)BorvAppFactory::GetAppTypeByShortcutInfo(value);
    } else if (reader == 'c') {
        EntryCreator creator;
        creator.key = QString::fromStdString(JsonIn(value, "key", ""));
        creator.entry = VTRYJson::MemberOrNull(value, "entry");
        Json::Value json(Json::objectValue);
        creator.GetCategItemShortcutBaseParam(json);
        const std::string title = json["title"].asString();
        FuzzSupport::Require(title == "[{0}]" || title == "[{0}-{1}]");
        const Json::Value &entryVal = json["param"]["categInfo"]["entryVal"];
        FuzzSupport::Require(entryVal.isInt() || entryVal.isString());
        Json::Value categ(Json::objectValue);
        creator.PatchCategoryDateInfoToWebJson(categ);
        FuzzSupport::Require(categ["entryVal"].isString());
    }
    return 0;
}
