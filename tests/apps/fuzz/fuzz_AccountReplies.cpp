// The user's own options, the server's password policy and the taskbar search, on arbitrary
// input: the first byte picks the account kind (local, directory, read-only description), the
// rest is the data of the reply. The account tab fills itself from the options reply (name,
// description, the dummy password pair, the password rules, the language, the directory
// account's page address); its validators, and a validator given the reply as its rules, check
// the texts of the reply as passwords; the search panel's store reads the reply as a search
// answer into its result model. A member of another type is a missing value: nothing may throw,
// a password that only stands for "unchanged" passes, rules that are no object test nothing, and
// the search lists at most one row per record.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QApplication>
#include <QStandardItemModel>

#include "apps/options/AccountTab.h"
#include "apps/options/OptionsPwdValidator.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "desktop/search/SearchBox.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/PasswordValidator.h"
#include "widget/window/MainDialogBase.h"

namespace {

void Setup()
{
    static bool done = [] {
        FuzzSupport::GuiApp();
        InitKitTestEnv(false);
        GlobalStore::InitGlobalStore();
        new MainDialogBase();
        return true;
    }();
    (void)done;
}

// The texts of the reply that a user could type as passwords.
QStringList Texts(const Json::Value &reply)
{
    QStringList texts{QString(8, QChar(PasswordValidator::kPlaceHolderChar)), QStringLiteral("Aa1!aaaa")};
    if (reply.isObject()) {
        for (const std::string &key : reply.getMemberNames()) {
            if (reply[key].isString())
                texts << QString::fromStdString(reply[key].asString());
        }
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Setup();
    if (size < 1)
        return 0;
    static const int kKinds[] = {AccountTab::AUTH_KIND_LOCAL, AccountTab::AUTH_KIND_DIRECTORY, 2};
    Json::Value reply;
    if (VTRYJson::Parse(FuzzSupport::Text(data + 1, size - 1), reply) != 0)
        return 0;
    const QStringList texts = Texts(reply);

    GlobalStore::GetSession()->SetVarData(QStringLiteral("USER_AUTH_TYPE"), kKinds[data[0] % 3]);
    {
        AccountTab tab(nullptr, nullptr);
        tab.ApplyUserSetting(reply);
        for (const QString &text : texts) {
            QString error;
            tab.GetPwdValidator()->Validate(text, error);
            tab.GetPasswordEdit()->setText(text);
            tab.IsLegal();
        }
        tab.IsPasswordDirty();
    }

    PasswordValidator validator;
    validator.SetRules(reply);
    for (const QString &text : texts) {
        QString error;
        const bool passed = validator.Validate(text, error);
        const bool placeholder =
            !text.isEmpty() && text.count(QChar(PasswordValidator::kPlaceHolderChar)) == text.size();
        FuzzSupport::Require(!placeholder || passed);
        FuzzSupport::Require(reply.isObject() || passed);
    }

    std::unique_ptr<BorvWebApiStore> store(SearchBox::NewSearchStore());
    store->LoadData(reply, nullptr);
    QStandardItemModel model;
    const int rows = SearchBox::FillResultModel(&model, store->GetList());
    FuzzSupport::Require(rows >= 0 && rows <= store->GetList().size());
    return 0;
}
