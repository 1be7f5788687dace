#include "storeutil/NotifySettingsEvent.h"

#include "storeutil/NotifyUtils.h"

NotifySettingsEvent::NotifySettingsEvent(NS_CATEGORY_KEY category) : category(category) {}

NotifySettingsEvent::NotifySettingsEvent(NS_CATEGORY_KEY category, QString name, bool mail, bool sms, bool mobile,
                                         bool cms)
    : category(category), name(std::move(name)), mail(mail), sms(sms), mobile(mobile), cms(cms)
{
}

bool NotifySettingsEvent::operator<(const NotifySettingsEvent &other) const
{
    return group < other.group;
}

bool NotifySettingsEvent::operator==(const NotifySettingsEvent &other) const
{
    return name == other.name;
}

bool NotifySettingsEvent::IsItemValid() const
{
    // A row says what it is: a type without a title of its own would be a blank row.
    return category != NS_CATEGORY_VNT ||
           (!NotifyUtils::IsUndefinedType(name) && !NotifyUtils::VntTypeToTitle(name).isEmpty());
}

QString NotifySettingsEvent::GetTypeTitle() const
{
    switch (category) {
        case NS_CATEGORY_VNT:
            return NotifyUtils::VntTypeToTitle(name);
        case NS_CATEGORY_CRVM:
            return title;
        default:
            return QString();
    }
}

QString NotifySettingsEvent::GetGroupTitle() const
{
    switch (category) {
        case NS_CATEGORY_VNT:
            return NotifyUtils::VntGroupToTitle(group);
        case NS_CATEGORY_CRVM:
            return NotifyUtils::CrvmGroupToTitle(group);
        default:
            return QString();
    }
}

void NotifySettingsEvent::SetFilter(const NotifySettingsEvent &other)
{
    mail = other.mail;
    sms = other.sms;
    mobile = other.mobile;
    cms = other.cms;
}
