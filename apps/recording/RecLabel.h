#pragma once
// One recording label definition as the server's label settings describe it. A recording carries
// its labels as two bit sets ("systemLabel" for category 1, "customLabel" for category 2); a label
// owns one bit of its category's set, its type. The chip colours: the background is the user's
// choice, the text colour follows from it (a fixed palette of ten light backgrounds with dark
// texts; white text on anything else) and is never stored. Lists of labels sort system labels
// before custom ones, then by text, then by type. A value type; any thread.

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>

namespace Json {
class Value;
}

class RecLabel
{
public:
    enum LABEL_CATEG : int
    {
        LABEL_CATEG_SYSTEM = 1,
        LABEL_CATEG_CUSTOM = 2,
    };
    // Custom labels a user may define at most.
    static constexpr int kMaxCustomLabels = 10;

    RecLabel() : RecLabel(0, 0) {}
    RecLabel(int categ, int type);
    // Reads "enabled", "categ", "type", "createTime", "background" and "text"; a missing member
    // or one of another type gives its default (enabled, 0, 0, 0, black, empty).
    explicit RecLabel(const Json::Value &json);

    Json::Value ToJson() const;
    // Equal in category, type, enabled flag, text and background; creation time and the derived
    // text colour do not count.
    bool operator==(const RecLabel &other) const;
    bool operator!=(const RecLabel &other) const { return !(*this == other); }
    bool operator<(const RecLabel &other) const;

    // The text colour of chips on this background (the palette's, else white).
    static QColor TextColorFor(const QColor &background);

    bool enabled = true;
    int categ = 0;
    int type = 0;
    int createTime = 0;
    QColor background;
    QColor textColor;
    QString text;
};

Q_DECLARE_METATYPE(RecLabel)
Q_DECLARE_METATYPE(QList<RecLabel>)
