// The readers of the notification events' server replies on arbitrary JSON, apart from the tabs
// (fuzz_NotifyReplies fills and saves those): the value read as a "Filter" "Get" and an
// "Advance.FilterSettings" reply (the events of both categories and the save parameters built
// from them), as the advanced record (and its nine save members), as both e-mail replies, as a
// template reply of both categories, as both SMS setting replies and provider lists, as the push
// settings replies and as both paired mobile device lists. Members of another type read as their
// defaults; a list never holds more than its bound, a secondary address never stands without a
// primary one (once an e-mail record's recipients are put in order), the unverified push list
// holds only the record's own addresses, the synced SMS source never gives a password, and
// nothing may throw.
#include <cstddef>
#include <cstdint>

#include <json/json.h>

#include "apps/notification/NotifyAdvancedWidget.h"
#include "apps/notification/NotifyEmailInfo.h"
#include "apps/notification/NotifyPushInfo.h"
#include "apps/notification/NotifyPushMobileManageInfo.h"
#include "apps/notification/NotifySettingsEditMessage.h"
#include "apps/notification/NotifySettingsWidget.h"
#include "apps/notification/NotifySmsSettingInfo.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

namespace {

using FuzzSupport::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;

    const QList<NotifySettingsEvent> vnt = NotifySettingsWidget::ParseVnt(value);
    const QList<NotifySettingsEvent> crvm = NotifySettingsWidget::ParseCrvm(value);
    Require(NotifySettingsWidget::BuildCrvmSaveParam(crvm)["settings"].size() == unsigned(crvm.size()));
    NotifySettingsWidget::BuildVntSaveParam(vnt, crvm);

    const NotifyAdvancedInfo advanced = NotifyAdvancedInfo::FromJson(value);
    Require(advanced.ToSaveParams().size() == 9u);
    Require(NotifyAdvancedWidget::DurationText(advanced.remainMuteTime).size() >= 2);

    NotifyEmailExtras extras;
    bool welcome = false;
    for (NotifyEmailInfo mail :
         {NotifyEmailInfo::FromVntReply(value, &extras), NotifyEmailInfo::FromCrvmReply(value, &welcome)}) {
        mail.NormaliseRecipients();
        Require(!mail.strPrimaryEmail.isEmpty() || mail.strSecondaryEmail.isEmpty());
    }

    for (NS_CATEGORY_KEY category : {NS_CATEGORY_VNT, NS_CATEGORY_CRVM}) {
        const NotifyMessageTexts texts = NotifyMessageTexts::FromReply(category, value);
        Require(!texts.subject.isEmpty() || texts.defaultSubject.isEmpty());
    }

    (void)NotifySmsSettingInfo::FromVntReply(value);
    Require(NotifySmsSettingInfo::FromCrvmReply(value).password.isEmpty());
    Require(NotifySmsSettingInfo::ProvidersFromVnt(value).size() <= NotifySmsSettingInfo::kMaxProviders);
    Require(NotifySmsSettingInfo::ProvidersFromCrvm(value).size() <= NotifySmsSettingInfo::kMaxProviders);

    NotifyPushInfo vntPush = NotifyPushInfo::FromVntReply(value);
    NotifyPushInfo crvmPush;
    NotifyPushInfo::ReadCrvmMail(value, crvmPush);
    (void)NotifyPushInfo::ReadCrvmMobile(value);
    for (const NotifyPushInfo &info : {vntPush, crvmPush}) {
        Require(!info.strPrimaryEmail.isEmpty() || info.strSecondaryEmail.isEmpty());
        // The unverified list is the record's addresses that are not verified, in order: no
        // empty one (an address itself may hold a comma).
        const QString unverified = NotifyPushInfo::CrvmUnverified(info, value);
        const QString both = info.strPrimaryEmail + QLatin1Char(',') + info.strSecondaryEmail;
        Require(unverified.isEmpty() || unverified == info.strPrimaryEmail ||
                (!info.strSecondaryEmail.isEmpty() && (unverified == info.strSecondaryEmail || unverified == both)));
    }

    for (ManageMode mode : {MANAGE_GLANCER, MANAGE_FINDLET}) {
        Require(NotifyPushMobileManageInfo::FromReply(mode, value).size() <=
                NotifyPushMobileManageInfo::kMaxDevices);
    }
    return 0;
}
