/*
 * Turns store records and server replies into the sets and lists the cardholder pages check
 * against, and edited values into request parameters. The functions keep no cardholder data
 * between calls, so each result depends on the arguments alone. Both parameter builders end the
 * same way, with a one-element array written as text under "arrayJson".
 */
#include "apps/door/CardholderTab/DoorCardholderEditRules.h"

#include <QBuffer>
#include <QDateTime>
#include <QRegularExpression>

#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorController.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"

namespace DoorCardholderEditRulesFile {

// Accepts a bare array or an object wrapping it. The result may be something other than an array,
// which Readers tests before looping.
const Json::Value &ControllerList(const Json::Value &data)
{
    if (data.isArray()) {
        return data;
    }
    return VTRYJson::MemberOrNull(data, "data");
}

}  // namespace DoorCardholderEditRulesFile

QString DoorCardholderEditRules::FullName(const QString &first, const QString &last)
{
    QStringList parts;
    for (const QString &part : {first, last}) {
        // Skipping empty parts avoids a stray blank: "Ann" and "" give "Ann", not "Ann ".
        // Duplicate checks rely on this exact form.
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    return parts.join(QLatin1Char(' '));
}

QSet<QString> DoorCardholderEditRules::TakenNames(const RecordPtrList &records, int ownId)
{
    QSet<QString> names;
    for (const QSharedPointer<Record> &record : records) {
        if (!record) {
            continue;
        }
        const auto value = DoorCardholder::CreateDataGetter(record->data);
        if (value(DoorCardholder::ID).toInt() != ownId) {
            // Takes the stored name as it is, even when empty; CheckNameValid deals with empty
            // input before it looks here.
            names.insert(value(DoorCardholder::NAME).toString());
        }
    }
    return names;
}

DoorCardholderEditRules::UsedCredentials DoorCardholderEditRules::TakenCredentials(const RecordPtrList &records,
                                                                                   int ownId)
{
    UsedCredentials used;
    for (const QSharedPointer<Record> &record : records) {
        if (!record) {
            continue;
        }
        const auto value = DoorCardholder::CreateDataGetter(record->data);
        if (value(DoorCardholder::ID).toInt() == ownId) {
            continue;
        }
        const QString number = value(DoorCardholder::CARD_NUM).toString();
        const QString raw = value(DoorCardholder::CARD_RAW).toString();
        // Cardholders without a card are common to any list, and an empty entry would make an
        // empty field look like a duplicate.
        if (!number.isEmpty()) {
            used.cardNumbers.insert(number);
        }
        if (!raw.isEmpty()) {
            used.rawCards.insert(raw);
        }
    }
    return used;
}

bool DoorCardholderEditRules::IsDigits(const QString &text)
{
    // Empty text passes here and in IsLowerHex, so a caller that needs a value must test for one
    // separately.
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    return digits.match(text).hasMatch();
}

bool DoorCardholderEditRules::IsLowerHex(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]*$"));
    return hex.match(text).hasMatch();
}

QDate DoorCardholderEditRules::DayOfSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).date();
}

qint64 DoorCardholderEditRules::FirstSecondOf(const QDate &day)
{
    return QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
}

qint64 DoorCardholderEditRules::LastSecondOf(const QDate &day)
{
    // One second before the next day starts: for 1970-01-01 that is 86400 - 1 = 86399, which
    // DayOfSeconds maps back to the same day.
    return FirstSecondOf(day.addDays(1)) - 1;
}

QList<DoorCardholderEditRules::Reader> DoorCardholderEditRules::Readers(const Json::Value &data)
{
    QList<Reader> readers;
    const Json::Value &controllers = DoorCardholderEditRulesFile::ControllerList(data);
    if (!controllers.isArray()) {
        return readers;
    }
    // The map returns the value by copy; binding it to a const reference keeps the string alive
    // for the c_str calls in the loop.
    const std::string &key = DoorController::JsonKeyMap().value(DoorController::IDPOINT);
    for (const Json::Value &controller : controllers) {
        const Json::Value &points = VTRYJson::MemberOrNull(controller, key.c_str());
        if (!points.isArray()) {
            continue;
        }
        for (const Json::Value &point : points) {
            const auto value = DoorController::IdPoint::CreateDataGetter(point);
            const QVariant type = value(DoorController::IdPoint::TYPE);
            // The validity test matters because a missing type converts to 0, the number of the
            // card reader type.
            if (!type.isValid() || type.toInt() != DoorController::IdPoint::kTypeCardReader) {
                continue;
            }
            const QString door = value(DoorController::IdPoint::DOOR_NAME).toString();
            if (door.isEmpty()) {
                continue;
            }
            if (readers.size() >= kMaxReaders) {
                // Leaves both loops at once, keeping the first kMaxReaders in reply order.
                return readers;
            }
            QVariantMap ids;
            ids.insert(QStringLiteral("idPtId"), value(DoorController::IdPoint::ID));
            ids.insert(QStringLiteral("ctrlerId"), value(DoorController::IdPoint::CTRLER_ID));
            readers.append({door, ids});
        }
    }
    return readers;
}

QList<int> DoorCardholderEditRules::ParseRuleIds(const QString &text)
{
    QList<int> ids;
    // Splitting empty text would yield one empty part, and so a rule id 0 for a cardholder without
    // rules.
    if (text.isEmpty()) {
        return ids;
    }
    for (const QString &part : text.split(QLatin1Char(','))) {
        ids.append(part.trimmed().toInt());
    }
    return ids;
}

QString DoorCardholderEditRules::JoinIds(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids) {
        parts << QString::number(id);
    }
    return parts.join(QLatin1Char(','));
}

QImage DoorCardholderEditRules::ScaledForUpload(const QImage &image)
{
    // Both sides must fit. A 2048 by 1000 image fails on its width alone and becomes 1024 by 500.
    if (image.width() <= kMaxPhotoSide && image.height() <= kMaxPhotoSide) {
        return image;
    }
    return image.scaled(kMaxPhotoSide, kMaxPhotoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString DoorCardholderEditRules::PhotoDataUrl(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

Json::Value DoorCardholderEditRules::SaveParams(const QMap<std::string, QVariant> &record,
                                                const QList<QPair<std::string, QVariant>> &pages)
{
    QMap<std::string, QVariant> merged = record;
    for (const QPair<std::string, QVariant> &pair : pages) {
        // Replaces the record's value for the same key, and a later pair in pages wins over an
        // earlier one. Keys the pages do not give keep the record's value.
        merged.insert(pair.first, pair.second);
    }
    const QMap<int, std::string> &keys = DoorCardholder::JsonKeyMap();
    for (const int role : {int(DoorCardholder::PIN), int(DoorCardholder::CARD_RAW)}) {
        const std::string &key = keys.value(role);
        // Needs both sides empty: if "1234" was listed and the user cleared it, the empty text is
        // still sent, so that the clearing reaches the server.
        if (record.value(key).toString().isEmpty() && merged.value(key).toString().isEmpty()) {
            merged.remove(key);
        }
    }
    Json::Value object(Json::objectValue);
    for (auto it = merged.constBegin(); it != merged.constEnd(); ++it) {
        if (!it.key().empty()) {
            object[it.key()] = VTRYJson::FromQVariant(it.value());
        }
    }
    Json::Value array(Json::arrayValue);
    array.append(object);
    Json::Value params(Json::objectValue);
    // The array travels as a string inside the parameters, not as nested JSON.
    params["arrayJson"] = VTRYJson::Write(array, true);
    return params;
}

Json::Value DoorCardholderEditRules::AddParams(const QVariantMap &cardholder, bool useExistingRule,
                                               const QVariantMap &rule)
{
    QVariantMap sent = cardholder;
    if (useExistingRule) {
        sent.insert(QStringLiteral("acsrule_obj"), QVariantMap());
    } else {
        // Insert overwrites, so ids ticked earlier in the wizard do not go out together with the
        // new rule.
        sent.insert(QStringLiteral("acsrule_ids"), QVariantList{0});
        sent.insert(QStringLiteral("acsrule_obj"), rule);
    }
    Json::Value object(Json::objectValue);
    for (auto it = sent.constBegin(); it != sent.constEnd(); ++it) {
        if (!it.key().isEmpty()) {
            object[it.key().toStdString()] = VTRYJson::FromQVariant(it.value());
        }
    }
    Json::Value array(Json::arrayValue);
    array.append(object);
    Json::Value params(Json::objectValue);
    params["arrayJson"] = VTRYJson::Write(array, true);
    return params;
}
