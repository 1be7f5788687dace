#pragma once
// A cardholder of the door-access app as the server's "EnumCardHolder" sends it: the item
// roles its rows and pages read, the JSON key of each, and the readers that turn a record into
// an item, a role map or a getter. Every member is read by its kind (a member of another kind
// reads as missing, that is an invalid value); "pin" and "card_raw" may be absent, which reads
// as empty text. The PIN and card data are held in the rows for the editor; nothing here logs
// them. Statics only, any thread but CreateStore and the validator (GUI thread).

#include <json/json.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <Qt>

#include <functional>
#include <string>

class BorvRegularExpressionValidator;
class BorvWebApiStore;
class QObject;
class QStandardItem;

class DoorCardholder
{
public:
    enum ITEM_ROLES : int
    {
        ID = Qt::UserRole + 1,
        NAME,
        FIRST_NAME,
        LAST_NAME,
        DESCRIPTION,
        ENABLE_VALID_FROM,
        VALID_FROM,
        ENABLE_VALID_UNTIL,
        VALID_UNTIL,
        LAST_ACCESS,
        EMPLOY_NO,
        DEPARTMENT,
        TITLE,
        EXTENSION,
        EMAIL,
        PIN,
        FACILITY_CODE,
        CARD_NUM,
        CARD_RAW,
        ACSRULE_IDS,
        ACSRULE_NAME_LIST,
        STATUS,
        BLOCKED,
        PHOTO_NAME,
        PHOTO_TMSTMP,
        PHOTO_WIDTH,
        PHOTO_HEIGHT,
        ENABLE_LONG_ACCESS_TIME,
    };
    enum STATUS_VALUE : int
    {
        STATUS_NORMAL = 0,
        STATUS_EXPIRED = 1,
        STATUS_BLOCKED = 2,
    };

    static constexpr const char *kApi = "BORV.Vantory.AxisAcsCtrler";
    static constexpr int kVersion = 1;

    // Role to JSON key, every role above.
    static const QMap<int, std::string> &JsonKeyMap();
    // A new, unloaded store of "EnumCardHolder" on that server with "start" 0 and "limit".
    static QSharedPointer<BorvWebApiStore> CreateStore(int serverId, int limit);
    // The whole list as the duplicate checks of the editor, the add wizard and the import read
    // it: each record keeps only what they compare (id, names, card number and raw card), so no
    // other cardholder's PIN stays in the client once the reply is read.
    static QSharedPointer<BorvWebApiStore> CreateTakenStore(int serverId);
    // The record's value of one role, by the role's kind; invalid when missing or of another
    // kind (empty text for a missing "pin" or "card_raw").
    static QVariant Value(const Json::Value &record, int role);
    // A new item holding every role's value.
    static QStandardItem *JsonToItem(const Json::Value &record);
    static QMap<int, QVariant> JsonToDataMap(const Json::Value &record);
    // Refers to the record, which must outlive it.
    static std::function<QVariant(int)> CreateDataGetter(const Json::Value &record);
    // Roles replaced by their keys (the empty key for a role without one), order kept.
    static QList<QPair<std::string, QVariant>> RoleDataListToStrDataList(const QList<QPair<int, QVariant>> &list);
    static BorvRegularExpressionValidator *GetCardholderDigitValidator(QObject *parent);
    // "Normal", "Expired", "Blocked"; any other status the empty text.
    static QString GetStatusString(int status);
};
