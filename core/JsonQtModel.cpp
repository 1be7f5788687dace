/*
 * Converts values between Json::Value and QVariant by switching on the source's type tag, each
 * container calling the same function again for its elements, and writes converted values into
 * item models. Nesting in the data is therefore nesting of calls. A cell write goes one way:
 * AppendRow picks the row and hands over to Put, which grows the model, converts with ToQVariant
 * and sets the data. The functions keep no state between calls.
 */
#include "core/JsonQtModel.h"

#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include "core/JournalSender.h"

namespace VTRYJson {

QVariant ToQVariant(const Json::Value &value)
{
    switch (value.type()) {
        case Json::intValue:
            // The 64-bit read matters: a value such as 3000000000 would not fit an int.
            return QVariant(static_cast<qlonglong>(value.asInt64()));
        case Json::uintValue:
            return QVariant(static_cast<qulonglong>(value.asUInt64()));
        case Json::realValue:
            return QVariant(value.asDouble());
        case Json::stringValue: {
            const char *begin = nullptr;
            const char *end = nullptr;
            value.getString(&begin, &end);
            // The length comes from the two pointers, so a NUL inside the text does not cut it
            // short.
            return QVariant(QString::fromUtf8(begin, static_cast<int>(end - begin)));
        }
        case Json::booleanValue:
            return QVariant(value.asBool());
        case Json::arrayValue: {
            QVariantList list;
            list.reserve(static_cast<int>(value.size()));
            for (const Json::Value &element : value)
                list.append(ToQVariant(element));
            return QVariant(list);
        }
        case Json::objectValue: {
            QVariantMap map;
            for (auto it = value.begin(); it != value.end(); ++it) {
                map.insert(QString::fromStdString(it.name()), ToQVariant(*it));
            }
            return QVariant(map);
        }
        case Json::nullValue:
        default:
            return QVariant();
    }
}

Json::Value FromQVariant(const QVariant &variant)
{
    switch (static_cast<int>(variant.type())) {
        case QVariant::Bool:
            return Json::Value(variant.toBool());
        case QVariant::Int:
            return Json::Value(variant.toInt());
        case QVariant::UInt:
            return Json::Value(variant.toUInt());
        case QVariant::LongLong:
            return Json::Value(static_cast<Json::Int64>(variant.toLongLong()));
        case QVariant::ULongLong:
            return Json::Value(static_cast<Json::UInt64>(variant.toULongLong()));
        case QVariant::Double:
            return Json::Value(variant.toDouble());
        case QVariant::Map: {
            // Typed as an object from the start, so an empty map gives {} and not null.
            Json::Value object(Json::objectValue);
            const QVariantMap map = variant.toMap();
            for (auto it = map.constBegin(); it != map.constEnd(); ++it)
                object[it.key().toUtf8().toStdString()] = FromQVariant(it.value());
            return object;
        }
        case QVariant::Hash: {
            Json::Value object(Json::objectValue);
            const QVariantHash hash = variant.toHash();
            for (auto it = hash.constBegin(); it != hash.constEnd(); ++it)
                object[it.key().toUtf8().toStdString()] = FromQVariant(it.value());
            return object;
        }
        case QVariant::List:
        case QVariant::StringList: {
            Json::Value array(Json::arrayValue);
            // toList also turns a QStringList into a list of string variants, which lets both
            // cases share this loop.
            for (const QVariant &element : variant.toList())
                array.append(FromQVariant(element));
            return array;
        }
        case QVariant::String:
            return Json::Value(variant.toString().toUtf8().toStdString());
        default:
            break;
    }
    // Reached by types without a case of their own: a float is not Double here, so 1.5f becomes
    // the text "1.5".
    if (variant.isValid() && variant.canConvert<QString>())
        return Json::Value(variant.toString().toUtf8().toStdString());
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Invalid QVariant Type: %d\n", variant.userType());
    return Json::Value();
}

namespace QtModel {

void Put(QAbstractItemModel *model, int row, int column, const Json::Value &value, const QModelIndex &parent,
         int role)
{
    if (!model || row < 0 || column < 0)
        return;
    // Both counts are taken before anything is inserted. With 2 columns and column 4,
    // insertColumns(2, 3) adds columns 2 to 4; an existing cell inserts nothing.
    const int columns = model->columnCount(parent);
    const int rows = model->rowCount(parent);
    if (column >= columns)
        model->insertColumns(columns, column + 1 - columns, parent);
    if (row >= rows)
        model->insertRows(rows, row + 1 - rows, parent);
    model->setData(model->index(row, column, parent), ToQVariant(value), role);
}

void AppendRow(QAbstractItemModel *model, const Json::Value &value, const QModelIndex &parent, int role)
{
    if (!model)
        return;
    // The row count is one past the last row, so Put sees a missing row and inserts it: with 3
    // rows, insertRows(3, 1). Under a parent without columns, Put adds column 0 first.
    Put(model, model->rowCount(parent), 0, value, parent, role);
}

}  // namespace QtModel

}  // namespace VTRYJson
