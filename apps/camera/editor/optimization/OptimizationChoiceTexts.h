#pragma once
// The optimization pages keep each choice as the value its entry was added with (the entry's full
// text in the UI language of the fill), never the text the button shows elided to its width. This
// records, right after the fill, the texts every fixed choice has in that language, so that an
// exported state can give the same choice in the current language after a language switch: the
// loader maps texts in the current language. A text that is no fixed choice (a time server name,
// an hour) passes unchanged, and so does everything before Record.
//
//   texts.Record();                                          // after the fill
//   state["expoCtrl"] = texts.ToCurrent(OptimizationChoiceTexts::EXPO_CTRL, value);
//
// GUI thread only.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class OptimizationChoiceTexts
{
public:
    enum Field : int
    {
        NTP_SERVER = 0,
        EXPO_CTRL,
        EXPO_MODE,
        TIME_STAMP,
        OSD_POSITION,
        MIRROR,
        FLIP,
        ROTATION,
        FIELD_COUNT,
    };

    void Record();
    bool IsRecorded() const { return m_recorded; }
    QString ToCurrent(Field field, const QString &text) const;

    // The fixed choices of a field in the current language, in a fixed order.
    static QStringList CurrentTexts(Field field);

private:
    bool m_recorded = false;
    QVector<QStringList> m_filled = QVector<QStringList>(FIELD_COUNT);
};
