#pragma once
// The checks of the cardholder import: which files go up (a ".csv" suffix in any case), the rows
// the server sends back for a file ("cardHolderData", read bounded: at most kMaxRows rows of at
// most kColumns cells, each cut at kMaxCellChars; a cell of another type reads as empty; the
// blanks and line ends around a cell's text dropped, those inside kept: "Mary Ann" stays two
// words), the header row a file may start with, the column mapping (each field at most
// once; first and last name and a PIN or a card number present), the marks of every cell
// (names blank, names or card numbers already on the server or twice in the file, PIN and card
// number digits only), what the conflict choice says the conflicts are (names, card numbers or
// both) and the rows the import request sends for each conflict option.
//
// Card numbers are compared as the texts they are, so "0123" is not "123"; an empty card number
// duplicates nothing. The rows carry PINs
// and card numbers: nothing here logs them. Statics and plain values only, any thread.

#include <json/json.h>

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class DoorCardholderImportRules
{
public:
    static constexpr int kColumns = 4;
    static constexpr int kMaxRows = 10000;
    static constexpr int kMaxCellChars = 256;
    // A column that maps to no field.
    static constexpr int kUnassigned = -1;

    struct Cell
    {
        QString text;
        bool invalid = false;
        bool conflict = false;
        // The reason of the mark; empty on a clean cell. A cell keeps the first reason it gets.
        QString tip;
        bool operator==(const Cell &other) const
        {
            return text == other.text && invalid == other.invalid && conflict == other.conflict &&
                   tip == other.tip;
        }
    };
    using Row = QVector<Cell>;

    // What is on the server already: name pairs and card numbers as texts.
    struct Existing
    {
        QSet<QPair<QString, QString>> names;
        QSet<QString> cards;
    };

    static bool IsCsv(const QString &path);
    // The cell text as the table holds it: the text without the blanks, tabs and line ends
    // around it; everything between its first and last character kept.
    static QString CleanCell(const QString &text);
    // Whether a file's first row is its header (the names of its columns) rather than a
    // cardholder: no credential column of the mapping holds a digit in it and one holds a
    // letter ("PIN", "Card number"), as no cardholder's PIN or card number can.
    static bool IsHeaderRow(const QStringList &cells, const QVector<int> &types);
    // The "cardHolderData" rows of an upload reply's data (none when it is no array).
    static QVector<QStringList> ReadUploadRows(const Json::Value &data);

    // The fields the four columns start with: first name, last name, PIN, card number.
    static QVector<int> DefaultMapping();
    // The fields a column can take, unassigned first.
    static QVector<int> MappingChoices();
    // Whether the mapping is usable; illegal gets, per column, whether its choice is marked
    // (a field chosen twice marks its columns; a missing name or credential marks all four).
    static bool CheckMapping(const QVector<int> &types, QVector<bool> *illegal);

    // Clears every mark, then marks the cells in the order the checks run: both names blank,
    // a name pair the server or another row has, a credential that is no number or missing, a
    // card number the server or another row has.
    static void Validate(QVector<Row> &rows, const QVector<int> &types, const Existing &existing);
    static bool HasInvalid(const QVector<Row> &rows);
    static bool HasConflict(const QVector<Row> &rows);
    // The words of the conflict choice for the conflicts the rows hold: names a cardholder of the
    // server or another row has, card numbers, or both.
    static QString ConflictNotice(const QVector<Row> &rows, const QVector<int> &types);

    // "importCardHdrList": one object per row in table order with "first_name", "last_name",
    // "pin" and "card_num" texts (empty for a field no column has); ignoreConflicts leaves out
    // every row with a conflicting mapped cell.
    static Json::Value ImportList(const QVector<Row> &rows, const QVector<int> &types, bool ignoreConflicts);

private:
    static int ColumnOf(const QVector<int> &types, int field);
};
