/*
 * Converts label definitions from and to JSON, derives the text colour from the background, and
 * defines how labels compare and sort.
 */
#include "apps/recording/RecLabel.h"

#include <QHash>

#include <json/json.h>

#include "core/VTRYJson.h"

namespace RecLabelFile {

// Backgrounds of the label palette (upper-case names) and the text colour drawn on each.
const QHash<QString, QColor> &PaletteTextColors()
{
    // Built on the first call and shared afterwards; the keys must stay upper case, since
    // TextColorFor looks names up in that form.
    static const QHash<QString, QColor> table{
        {QStringLiteral("#FFF7E8"), QColor(QStringLiteral("#81714D"))},
        {QStringLiteral("#DFDFDF"), QColor(QStringLiteral("#2A6326"))},
        {QStringLiteral("#E4E0D6"), QColor(QStringLiteral("#4C2E07"))},
        {QStringLiteral("#F0E4E4"), QColor(QStringLiteral("#D02B2B"))},
        {QStringLiteral("#F2FEFA"), QColor(QStringLiteral("#00CA0F"))},
        {QStringLiteral("#E0ECFF"), QColor(QStringLiteral("#206CFF"))},
        {QStringLiteral("#FFF0E1"), QColor(QStringLiteral("#EC7000"))},
        {QStringLiteral("#FFFFD4"), QColor(QStringLiteral("#636330"))},
        {QStringLiteral("#F1F5EC"), QColor(QStringLiteral("#006632"))},
        {QStringLiteral("#DCF4FF"), QColor(QStringLiteral("#4A5965"))},
    };
    return table;
}

}  // namespace RecLabelFile

RecLabel::RecLabel(int labelCateg, int labelType)
    : categ(labelCateg), type(labelType), background(Qt::black), textColor(Qt::white)
{
}

RecLabel::RecLabel(const Json::Value &json)
{
    enabled = JsonIn(json, "enabled", true);
    categ = JsonIn(json, "categ", 0);
    type = JsonIn(json, "type", 0);
    createTime = JsonIn(json, "createTime", 0);
    // A string that is no colour leaves the background invalid; its name() is then "#000000", so
    // the text becomes white.
    background.setNamedColor(QString::fromStdString(JsonIn(json, "background", "#000000")));
    textColor = TextColorFor(background);
    text = QString::fromStdString(JsonIn(json, "text", ""));
}

QColor RecLabel::TextColorFor(const QColor &color)
{
    // QColor::name() gives lower-case "#rrggbb", hence the conversion: "#e0ecff" finds "#E0ECFF"
    // and gives "#206CFF".
    return RecLabelFile::PaletteTextColors().value(color.name().toUpper(), QColor(Qt::white));
}

Json::Value RecLabel::ToJson() const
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

bool RecLabel::operator==(const RecLabel &other) const
{
    // Backgrounds are compared by name, so alpha and the colour model they were set in do not
    // matter.
    return categ == other.categ && type == other.type && enabled == other.enabled && text == other.text &&
           background.name() == other.background.name();
}

bool RecLabel::operator<(const RecLabel &other) const
{
    if (categ != other.categ) {
        return categ < other.categ;
    }
    // Compares by character code, so "Zoo" sorts before "apple". Labels alike in category, text
    // and type rank as equivalent here even where operator== tells them apart, for instance by the
    // enabled flag.
    const int byText = QString::compare(text, other.text, Qt::CaseSensitive);
    if (byText != 0) {
        return byText < 0;
    }
    return type < other.type;
}
