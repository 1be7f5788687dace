#pragma once
// The shared texts and tables of the point-of-sale (POS) devices and their transactions: the
// device status (text, colour, and the common device status it maps to for the source tree,
// the layouts and the notifications), the transaction status and source texts, the
// control-character notation in which raw POS data and patterns are shown and typed
// (<STX>, <CR>, ...), and the relative date text of a transaction. Static functions; the texts
// and colours are read from the string table and the skin, so GUI thread.

#include <QColor>
#include <QString>

class QModelIndex;

// Status of a POS device as its record carries it ("status").
typedef int POS_STATUS;
// Status of one transaction: 1 completed, 2 canceled, anything else incomplete.
typedef int TRANSACTION_STATUS;
// The kind of device that sends the text ("trans_source"): 0 POS, 1 other software, 2 barcode reader.
typedef int TRANS_SOURCE;

class TransUtils
{
public:
    TransUtils() = delete;

    // The role of a transaction row holding its begin time in UTC seconds ("begin_tmstmp").
    static constexpr int kBeginTimeRole = 307;

    // 0:1, 1:3, 2:7, 3:2, 4:12, 5:9, 6:8, 7:8, 8:11, 9:10; any other value 8.
    static int PosStatus2DeviceStatus(POS_STATUS status);
    // 0 "Normal", 1 "Disconnected", 2 "Disabled", 3 "Deleted", 4 "Others", 5 "Configuring",
    // 6 "Activating", 7 "Stopping", 8 "Migrating"; 9 and any other "Unknown".
    static QString GetPosStatusStr(POS_STATUS status);
    // Red for 1, 9 and unknown statuses, the disabled secondary text colour otherwise.
    static QColor GetPosStatusColor(POS_STATUS status);
    static QString GetTransStatusString(TRANSACTION_STATUS status);
    // Empty for a source the table does not hold.
    static QString GetTransSourceString(TRANS_SOURCE source);

    // The display form of one character: a control character (0 to 31, 127) as its
    // abbreviation in angle brackets (<STX>), any other character as itself.
    static QString ReplaceCtrlChar(QChar c);
    static QString GetDisplayPattern(const QString &text);
    // The rich-text form of one character: a control character as
    // "<font color=colour>&lt;STX&gt;</font>", any other as itself (not escaped).
    static QString ReplaceCtrlCharHighlight(QChar c, const QString &colour);
    // The raw text of a text in display form: every <NAME> of the table becomes its character,
    // except <NUL>; text that names no entry stays as typed.
    static QString CtrlToRaw(const QString &text);

    // "Today 10:11:12", "Yesterday 23:59:59" or the full date and time of the row's begin time
    // (kBeginTimeRole) in the zone in use, as the server stamped it (this computer's clock
    // difference is not added to a record), "today" being the server's. Whole dates are
    // compared, so a transaction of the same day a year ago shows its date.
    static QString GetDateString(const QModelIndex &index);
    // The same for a begin time given in UTC seconds.
    static QString GetDateString(qint64 beginUtc);
};
