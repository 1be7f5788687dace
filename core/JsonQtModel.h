#pragma once
// Conversions between JSON values and QVariant (both recursive), and writing a JSON value into
// a cell of any item model.
//
// JSON -> QVariant: null -> invalid variant, signed -> qlonglong, unsigned -> qulonglong,
// real -> double, string -> QString (UTF-8), boolean -> bool, array -> QVariantList,
// object -> QVariantMap.
// QVariant -> JSON: bool, int, uint, qlonglong, qulonglong, double keep their kind; QVariantMap
// and QVariantHash become objects, QVariantList and QStringList arrays, QString a string; any
// other type that converts to QString becomes that text; the rest (and the invalid variant)
// becomes null after an error line in the journal.

#include <json/json.h>

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QVariant>

namespace VTRYJson {

QVariant ToQVariant(const Json::Value &value);
Json::Value FromQVariant(const QVariant &variant);

namespace QtModel {
// Stores ToQVariant(value) under role at (row, column) below parent, first adding the columns
// and rows the model lacks so that the cell exists.
void Put(QAbstractItemModel *model, int row, int column, const Json::Value &value, const QModelIndex &parent,
         int role);
// A new last row below parent whose first cell holds the value.
void AppendRow(QAbstractItemModel *model, const Json::Value &value, const QModelIndex &parent, int role);
}  // namespace QtModel

}  // namespace VTRYJson
