// The account windows' readers of server replies: the photo upload's reply into a photo handle
// ("filename", "imgWidth", "imgHeight"), and the password rules of "Detail" and "CheckPwdrules"
// into the account form, whose password check then runs over a few texts. Members of another
// type read as their defaults; sizes stay within their bounds; nothing may throw.
#include <json/json.h>


#include <cstddef>
#include <cstdint>

#include "apps/user/ThumbnailHandle.h"
#include "apps/user/UserController.h"
#include "apps/user/UserInfoForm.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvLineEdit.h"

namespace {

using FuzzSupport::Require;

QWidget *Host()
{
    static QWidget *host = [] {
        FuzzSupport::GuiApp();
        GlobalStore::InitGlobalStore();
        return new QWidget;
    }();
    return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QWidget *host = Host();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    QString name;
    int width = -1;
    int height = -1;
    ThumbnailHandle::ReadUploadReply(value, &name, &width, &height);
    Require(name.size() <= ThumbnailHandle::kMaxNameLength);
    Require(width >= 0 && width <= ThumbnailHandle::kMaxSide && height >= 0 && height <= ThumbnailHandle::kMaxSide);
    ThumbnailHandle handle(nullptr, 0);
    handle.UploadCallback(true, value, Json::Value(), {});
    Require(handle.GetRemoteFileName() == name);
    Require(handle.PhotoSize().width() >= 0 && handle.PhotoSize().height() >= 0);

    const Json::Value rules = UserInfoForm::ReadPasswordRule(value);
    Require(rules.isObject());
    static UserController *controller = new UserController(host);
    UserInfoForm form(controller, USER_INFO_FORM_ADD, nullptr);
    form.FromData(UserData());
    form.PasswordRuleCallback(true, value, Json::Value(), {});
    form.GetNameEdit()->setText(QStringLiteral("fuzz"));
    for (const QString &text : {QString(), QStringLiteral("a"), QStringLiteral("Fuzz-12345"), QString(8, QChar(0x1f))}) {
        form.GetPasswordEdit()->setText(text);
        form.GetConfirmEdit()->setText(text);
        (void)form.Validate();
        (void)form.Data();
    }
    return 0;
}
