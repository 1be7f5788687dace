#pragma once
// One notification event, one kind of happening the server can notify about, with the channels
// on which it is sent. Two families share the record (NS_CATEGORY_KEY): the recording server's
// own events (category 1: `group` and `name` are the decimal event group and type ids) and the
// events of the storage server's operating system (category 2: the CRVM's group name, display
// title and event name). A plain value; NotifyUtils::JsonToEvent and EventToJson give its
// server forms. Titles come from NotifyUtils (GUI thread, string table).

#include <QString>

enum NS_CATEGORY_KEY : int
{
    NS_CATEGORY_VNT = 1,
    NS_CATEGORY_CRVM = 2,
};

class NotifySettingsEvent
{
public:
    explicit NotifySettingsEvent(NS_CATEGORY_KEY category = NS_CATEGORY_VNT);
    NotifySettingsEvent(NS_CATEGORY_KEY category, QString name, bool mail, bool sms, bool mobile, bool cms);

    // The group key only, as text ("10" before "2"); the CRVM list is stable-sorted with it.
    bool operator<(const NotifySettingsEvent &other) const;
    // The name only.
    bool operator==(const NotifySettingsEvent &other) const;

    // False only for a category-1 event whose type has no title (above 90, below 0, or one of
    // the types the tables name nothing for): the tables leave it out rather than show a blank
    // or "undefined" row.
    bool IsItemValid() const;
    QString GetTypeTitle() const;
    QString GetGroupTitle() const;
    // Takes the four channel flags of other; strings and threshold stay.
    void SetFilter(const NotifySettingsEvent &other);

    NS_CATEGORY_KEY category;
    QString group;
    QString title;
    QString name;
    bool mail = false;
    bool sms = false;
    bool mobile = false;
    bool cms = false;
    int warnPercent = 0;
};
