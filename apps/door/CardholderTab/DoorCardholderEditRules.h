#pragma once
// The cardholder editor's rules, window-free: the full name and the names, card numbers and raw
// cards other cardholders hold (a cardholder never collides with itself, by id); the credential
// checks (digits, lowercase hexadecimal); validity days to and from the wire's seconds, counted
// in UTC whatever the client's zone (a first day at 00:00:00, a last day at 23:59:59); the card
// readers of an "Enum" reply; access-rule ids parsed and joined; a chosen photo scaled to fit
// kMaxPhotoSide square before it is sent as a PNG data URL; and the "SaveCardHolder" parameters
// built from the record as listed, overwritten by the pages' values, and those of "AddCardHolder".
// Statics, any thread but PhotoDataUrl (images: GUI thread in practice).

#include <json/json.h>

#include <QDate>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>

#include <string>

#include "webapi/BorvWebApiStore.h"

class DoorCardholderEditRules
{
public:
    static constexpr int kMaxPhotoSide = 1024;
    // The most readers listed from one reply.
    static constexpr int kMaxReaders = 1000;
    static constexpr int kNameMaxLength = 30;

    // The non-empty of first and last name, in that order, joined by one blank.
    static QString FullName(const QString &first, const QString &last);
    // The names of the records whose id is not ownId (-1: a cardholder not saved yet).
    static QSet<QString> TakenNames(const RecordPtrList &records, int ownId);
    struct UsedCredentials
    {
        QSet<QString> cardNumbers;
        QSet<QString> rawCards;
    };
    // The non-empty card numbers and raw cards of the records whose id is not ownId.
    static UsedCredentials TakenCredentials(const RecordPtrList &records, int ownId);
    static bool IsDigits(const QString &text);
    static bool IsLowerHex(const QString &text);

    // The UTC day of seconds since the epoch.
    static QDate DayOfSeconds(qint64 seconds);
    // 00:00:00 UTC of the day, and 23:59:59 UTC of it.
    static qint64 FirstSecondOf(const QDate &day);
    static qint64 LastSecondOf(const QDate &day);

    struct Reader
    {
        QString door;
        // {"idPtId", "ctrlerId"} as the reply gives them.
        QVariantMap point;
    };
    // The card readers (id points of type 0 with a door name) of every controller, in order;
    // the reply's "data" is the list or holds it under "data".
    static QList<Reader> Readers(const Json::Value &data);

    // "3,7,12" into its ids; a part that is no number is 0.
    static QList<int> ParseRuleIds(const QString &text);
    static QString JoinIds(const QList<int> &ids);

    // Scaled down (never up) to fit kMaxPhotoSide square, aspect kept.
    static QImage ScaledForUpload(const QImage &image);
    static QString PhotoDataUrl(const QImage &image);

    // The "SaveCardHolder" parameters: {"arrayJson": the compact text of a one-element array
    // holding record overwritten by pages}. A "pin" or "card_raw" that is empty both as listed
    // and as edited is left out, so that a server keeping none is not sent one.
    static Json::Value SaveParams(const QMap<std::string, QVariant> &record,
                                  const QList<QPair<std::string, QVariant>> &pages);
    // The "AddCardHolder" parameters: {"arrayJson": the compact text of a one-element array
    // holding the cardholder as the wizard's pages gave it}. With existing rules "acsrule_ids"
    // stays the text the rule page gave and "acsrule_obj" is {}; with a new rule "acsrule_ids" is
    // [0] and "acsrule_obj" the rule, whatever the rule page gave before. Keys that are empty
    // are left out.
    static Json::Value AddParams(const QVariantMap &cardholder, bool useExistingRule, const QVariantMap &rule);
};
