#pragma once
// Stand-in: the recording label record of the recording app's labels. Replaced by the recording
// app's RecLabel (apps/recording/RecLabel.h) with the same members; this one derives no text
// colour from the background (always white).

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>

#include <json/json.h>

#include "core/VTRYJson.h"

class RecLabel
{
public:
    RecLabel() : RecLabel(0, 0) {}
    RecLabel(int categ, int type) : categ(categ), type(type), background(Qt::black), textColor(Qt::white) {}
    explicit RecLabel(const Json::Value &json)
        : enabled(JsonIn(json, "enabled", true)), categ(JsonIn(json, "categ", 0)), type(JsonIn(json, "type", 0)),
          createTime(JsonIn(json, "createTime", 0)),
          background(QColor(QString::fromStdString(JsonIn(json, "background", "#000000")))),
          textColor(Qt::white), text(QString::fromStdString(JsonIn(json, "text", "")))
    {
    }

    Json::Value ToJson() const
    {
        Json::Value json(Json::objectValue);
        json["enabled"] = enabled;
        json["categ"] = categ;
        json["type"] = type;
        json["createTime"] = createTime;
        json["text"] = text.toStdString();
        json["background"] = background.name().toStdString();
        return json;
    }

    bool operator==(const RecLabel &other) const
    {
        return categ == other.categ && type == other.type && enabled == other.enabled && text == other.text &&
               background.name() == other.background.name();
    }
    bool operator<(const RecLabel &other) const
    {
        if (categ != other.categ) {
            return categ < other.categ;
        }
        if (text != other.text) {
            return text < other.text;
        }
        return type < other.type;
    }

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
