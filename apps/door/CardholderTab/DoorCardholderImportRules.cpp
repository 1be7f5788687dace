/*
 * Turns an upload reply into rows of text, judges a column mapping, marks the table's cells and
 * builds the list an import request sends. The mapping vector ties these together: its index is
 * the table column, its value the cardholder field, and the checks look their columns up there
 * instead of assuming an order. Validate alone sets and clears marks; the queries, the notice and
 * the import list just read them, so they answer for the last Validate and need it run again after
 * an edit or a mapping change.
 */
#include "apps/door/CardholderTab/DoorCardholderImportRules.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include "apps/door/DoorCardholder.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"

namespace DoorCardholderImportRulesFile {

// Parallel to kKeys: entry f here is the field whose text ImportList sends under kKeys[f]. A
// reordering in one array needs the same in the other, and a new entry also a higher loop bound in
// that method.
constexpr int kFields[] = {DoorCardholder::FIRST_NAME, DoorCardholder::LAST_NAME, DoorCardholder::PIN,
                           DoorCardholder::CARD_NUM};
constexpr const char *kKeys[] = {"first_name", "last_name", "pin", "card_num"};

// Compares against '0' to '9' and not with QChar::isDigit, which also accepts the decimal digits
// of other scripts. An empty text passes, so a blank credential is left to the missing-credential
// check in Validate.
bool IsDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// Marks a cell that has no reason yet.
void MarkInvalid(DoorCardholderImportRules::Cell &cell, const QString &tip)
{
    // The tip, not the flags, tells whether a cell is marked already, so a later check can neither
    // replace the first reason nor add a conflict to an invalid cell.
    if (cell.tip.isEmpty()) {
        cell.invalid = true;
        cell.tip = tip;
    }
}

void MarkConflict(DoorCardholderImportRules::Cell &cell)
{
    if (cell.tip.isEmpty()) {
        cell.conflict = true;
        cell.tip = StrTable::LoadStr(StrTable::axis_access_controller_duplicate_card_info);
    }
}

}  // namespace DoorCardholderImportRulesFile

bool DoorCardholderImportRules::IsCsv(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
}

QString DoorCardholderImportRules::CleanCell(const QString &text)
{
    // A cell's words are the cardholder's: only what stands around them goes ("Mary Ann" keeps
    // her blank, a row's carriage return and a quoted cell's padding go).
    return text.trimmed();
}

bool DoorCardholderImportRules::IsHeaderRow(const QStringList &cells, const QVector<int> &types)
{
    bool letter = false;
    for (int field : {int(DoorCardholder::PIN), int(DoorCardholder::CARD_NUM)}) {
        const int column = types.indexOf(field);
        if (column < 0 || column >= cells.size()) {
            continue;
        }
        for (const QChar c : cells.at(column)) {
            // One digit settles it: with the default mapping "PIN" and "Card number" make a
            // header, but a mistyped "12a4" keeps the row a cardholder, which Validate can then
            // mark.
            if (c.isDigit()) {
                return false;
            }
            letter = letter || c.isLetter();
        }
    }
    return letter;
}

QVector<QStringList> DoorCardholderImportRules::ReadUploadRows(const Json::Value &data)
{
    QVector<QStringList> rows;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "cardHolderData");
    if (!list.isArray()) {
        return rows;
    }
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(list.size(), kMaxRows);
    rows.reserve(int(count));
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value &row = list[i];
        QStringList cells;
        if (row.isArray()) {
            const Json::ArrayIndex width = std::min<Json::ArrayIndex>(row.size(), kColumns);
            for (Json::ArrayIndex c = 0; c < width; ++c) {
                const Json::Value &cell = row[c];
                // A number, null or nested value still takes up its place as an empty cell, so the
                // cells after it stay under their own columns.
                if (!cell.isString()) {
                    cells << QString();
                    continue;
                }
                const char *begin = nullptr;
                const char *end = nullptr;
                cell.getString(&begin, &end);
                // Cut before cleaning so that a hostile cell costs no more than a long one.
                const std::string head = VTRYJson::Utf8Prefix(begin, end, size_t(kMaxCellChars) * 4);
                // A UTF-8 character takes at most 4 bytes, so the first 256 characters fit in the
                // 1024 bytes kept. Cleaning comes before the final cut so that blanks in front do
                // not use up the 256.
                cells << CleanCell(QString::fromStdString(head)).left(kMaxCellChars);
            }
        }
        rows << cells;
    }
    return rows;
}

QVector<int> DoorCardholderImportRules::DefaultMapping()
{
    return {DoorCardholder::FIRST_NAME, DoorCardholder::LAST_NAME, DoorCardholder::PIN,
            DoorCardholder::CARD_NUM};
}

QVector<int> DoorCardholderImportRules::MappingChoices()
{
    return {kUnassigned, DoorCardholder::FIRST_NAME, DoorCardholder::LAST_NAME, DoorCardholder::PIN,
            DoorCardholder::CARD_NUM};
}

bool DoorCardholderImportRules::CheckMapping(const QVector<int> &types, QVector<bool> *illegal)
{
    QVector<bool> marks(types.size(), false);
    QHash<int, int> counts;
    for (int type : types) {
        if (type != kUnassigned) {
            ++counts[type];
        }
    }
    bool valid = true;
    for (int i = 0; i < types.size(); ++i) {
        // Marks each column of a repeated field, not just the later ones: first name, first name,
        // PIN, card number counts first name as 2 and marks columns 0 and 1.
        if (types.at(i) != kUnassigned && counts.value(types.at(i)) > 1) {
            marks[i] = true;
            valid = false;
        }
    }
    // Looked at only when no field is repeated, so that a duplicate stays marked on its own
    // columns. First name, last name and two unassigned columns lack a credential; no single
    // column is to blame, so all are marked.
    if (valid &&
        !(counts.contains(DoorCardholder::FIRST_NAME) && counts.contains(DoorCardholder::LAST_NAME) &&
          (counts.contains(DoorCardholder::PIN) || counts.contains(DoorCardholder::CARD_NUM)))) {
        marks.fill(true);
        valid = false;
    }
    if (illegal) {
        *illegal = marks;
    }
    return valid;
}

int DoorCardholderImportRules::ColumnOf(const QVector<int> &types, int field)
{
    return types.indexOf(field);
}

void DoorCardholderImportRules::Validate(QVector<Row> &rows, const QVector<int> &types,
                                         const Existing &existing)
{
    using namespace DoorCardholderImportRulesFile;
    for (Row &row : rows) {
        // Brings short rows to four cells first, since the code below indexes a row by its mapped
        // columns without checking the size.
        row.resize(kColumns);
        for (Cell &cell : row) {
            // Old marks have to go before the checks run: a leftover tip would make MarkInvalid
            // and MarkConflict skip the cell, and a corrected cell would stay marked.
            cell.invalid = false;
            cell.conflict = false;
            cell.tip.clear();
        }
    }
    const int first = ColumnOf(types, DoorCardholder::FIRST_NAME);
    const int last = ColumnOf(types, DoorCardholder::LAST_NAME);
    const int pin = ColumnOf(types, DoorCardholder::PIN);
    const int card = ColumnOf(types, DoorCardholder::CARD_NUM);
    // Names: both blank is invalid; a pair the server or another row has conflicts.
    if (first >= 0 && last >= 0) {
        const QString blank = StrTable::LoadStr(StrTable::axis_access_controller_validation_failed_user_info);
        for (Row &row : rows) {
            if (row[first].text.isEmpty() && row[last].text.isEmpty()) {
                MarkInvalid(row[first], blank);
                MarkInvalid(row[last], blank);
            }
        }
        QHash<QPair<QString, QString>, int> pairs;
        // Each pair on the server starts at 1 and each row adds 1, so a total above 1 is a
        // duplicate from either side: one row matching the server gives 2, two equal rows in the
        // file give 2, a new single name gives 1.
        for (const auto &pair : existing.names) {
            pairs.insert(pair, 1);
        }
        const auto unmarked = [first, last](const Row &row) {
            return row[first].tip.isEmpty() && row[last].tip.isEmpty();
        };
        for (const Row &row : rows) {
            if (unmarked(row)) {
                ++pairs[qMakePair(row[first].text, row[last].text)];
            }
        }
        // A second pass, because a row can be judged only after all are counted; in a single pass
        // the first of two equal rows would be missed.
        for (Row &row : rows) {
            if (unmarked(row) && pairs.value(qMakePair(row[first].text, row[last].text)) > 1) {
                MarkConflict(row[first]);
                MarkConflict(row[last]);
            }
        }
    }
    // Credentials: the PIN, then the card number, each digits only, up to the first one given.
    const QString digits = StrTable::LoadStr(StrTable::axis_access_controller_number_only_tip);
    const QString missing = StrTable::LoadStr(StrTable::axis_access_controller_validation_failed_cardnumber);
    QList<int> credentials;
    for (int column : {pin, card}) {
        if (column >= 0) {
            credentials << column;
        }
    }
    for (Row &row : rows) {
        bool given = false;
        for (int column : credentials) {
            Cell &cell = row[column];
            // A blank cell passes IsDigits and leaves given false, so an empty PIN moves on to the
            // card number.
            if (!IsDigits(cell.text)) {
                MarkInvalid(cell, digits);
            }
            if (!cell.text.isEmpty()) {
                given = true;
                break;
            }
        }
        if (!given) {
            for (int column : credentials) {
                MarkInvalid(row[column], missing);
            }
        }
    }
    // Card numbers: the same text on the server or in another row conflicts; no card number is
    // no duplicate (two holders with a PIN only are two holders).
    if (card >= 0) {
        QHash<QString, int> cards;
        for (const QString &number : existing.cards) {
            cards.insert(number, 1);
        }
        const auto counted = [card](const Row &row) {
            return !row[card].invalid && !row[card].text.isEmpty();
        };
        for (const Row &row : rows) {
            if (counted(row)) {
                ++cards[row[card].text];
            }
        }
        for (Row &row : rows) {
            // Same counting as for the names: "0123" on the server and in one row gives 2, while a
            // single "123" stays at 1.
            if (counted(row) && cards.value(row[card].text) > 1) {
                MarkConflict(row[card]);
            }
        }
    }
}

bool DoorCardholderImportRules::HasInvalid(const QVector<Row> &rows)
{
    for (const Row &row : rows) {
        for (const Cell &cell : row) {
            if (cell.invalid) {
                return true;
            }
        }
    }
    return false;
}

bool DoorCardholderImportRules::HasConflict(const QVector<Row> &rows)
{
    for (const Row &row : rows) {
        for (const Cell &cell : row) {
            if (cell.conflict) {
                return true;
            }
        }
    }
    return false;
}

QString DoorCardholderImportRules::ConflictNotice(const QVector<Row> &rows, const QVector<int> &types)
{
    const int first = ColumnOf(types, DoorCardholder::FIRST_NAME);
    const int last = ColumnOf(types, DoorCardholder::LAST_NAME);
    const int card = ColumnOf(types, DoorCardholder::CARD_NUM);
    const auto conflicting = [](const Row &row, int column) {
        return column >= 0 && column < row.size() && row.at(column).conflict;
    };
    bool names = false;
    bool cards = false;
    for (const Row &row : rows) {
        names = names || conflicting(row, first) || conflicting(row, last);
        cards = cards || conflicting(row, card);
    }
    if (names && cards) {
        return StrTable::LoadStr(StrTable::axis_access_controller_import_cardholder_both_dup_notice);
    }
    // Also reached with no conflict at all, so the answer means something only once HasConflict is
    // true.
    return StrTable::LoadStr(names ? StrTable::axis_access_controller_import_cardholder_name_dup_notice
                                   : StrTable::axis_access_controller_import_cardholder_dup_notice);
}

Json::Value DoorCardholderImportRules::ImportList(const QVector<Row> &rows, const QVector<int> &types,
                                                  bool ignoreConflicts)
{
    using namespace DoorCardholderImportRulesFile;
    Json::Value list(Json::arrayValue);
    for (const Row &row : rows) {
        Json::Value object(Json::objectValue);
        bool conflict = false;
        for (int f = 0; f < 4; ++f) {
            const int column = ColumnOf(types, kFields[f]);
            const bool has = column >= 0 && column < row.size();
            object[kKeys[f]] = has ? row.at(column).text.toStdString() : std::string();
            // Looks at conflicts only. Invalid cells are not filtered out here, so the caller has
            // to refuse them through HasInvalid before building the list.
            conflict = conflict || (has && row.at(column).conflict);
        }
        if (!(ignoreConflicts && conflict)) {
            list.append(object);
        }
    }
    return list;
}
