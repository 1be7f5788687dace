#pragma once
// The on-screen style of a POS device's live text: boxes, font, alignment, the column its text
// starts in, how long it stays and what clears it. Read from the device record's own members
// (the "osd_*" keys, "omit_segments"), each falling back to its default when missing or of
// another kind. A value type, passed in signals.

#include <QMetaType>
#include <QString>

#include <json/json.h>

class TransOsdMsgInfo
{
public:
    // The record of a device that has none: a fully transparent box and green text.
    TransOsdMsgInfo() = default;
    explicit TransOsdMsgInfo(const Json::Value &record);

    bool operator==(const TransOsdMsgInfo &o) const;
    bool operator!=(const TransOsdMsgInfo &o) const { return !(*this == o); }

    bool IsBold() const { return (fontStyle & 1) != 0; }

    int bgTransparency = 100;  // percent; 100 fully transparent
    int position = 0;          // 0 left half first, 1 right half first
    int fontSize = 14;         // pixels
    int fontStyle = 1;         // bit 0: bold
    int textAlign = 0;         // 0 left, 1 centre, 2 right within a column
    QString bgColor = QStringLiteral("#000000");
    QString fontColor = QStringLiteral("#00FF00");
    int omitSegments = 0;      // bit mask; stored as the decimal text of the number
    int keepMs = 10000;        // the record holds seconds
    int clearTrigger = 0;
    QString clearTriggerText;
};

Q_DECLARE_METATYPE(TransOsdMsgInfo)
