#pragma once
// One transaction of a recording server's POS device as a row item: the members the history
// store asks for ("BORV.Vantory.Transactions.Transaction" "Enum", records in "data" keyed by
// "id", the count in "total") and the conversion of one record to the item's roles
// (TRANS_ITEM_ROLE). The record is hostile: every member is read with its typed default (a
// member of another type is a missing one), sums of times are made without overflow, the
// thumbnail text is bounded. Static members only; GUI thread (the names come from the global
// source list).

#include <QStringList>

class QStandardItem;

namespace Json {
class Value;
}

class TransRecord
{
public:
    TransRecord() = delete;

    // The 31 members of a transaction record, in the store's field order.
    static const QStringList &Fields();
    // Sets every role the record gives on the item (not the player's: deleted, playing,
    // loading); the thumbnail only when "snapshot_medium" is not empty.
    static void CvtJsonValToStdItem(QStandardItem *item, const Json::Value &record);
    // The device's host id and name and the camera's names, looked up anew in the global source
    // list by the item's server, device and camera (the devices it holds may come later than the
    // rows: the Transactions add-on switched on mid-session).
    static void NameFromSources(QStandardItem *item);
    // "filesize" in decimal megabytes, rounded half away from zero (0 for what is no number,
    // bounded to the int range).
    static int SizeInMegabytes(double bytes);
};
