/*
 * Turns a type number into the name held by the Type property, which style sheet rules can match,
 * and makes the button checkable.
 */
#include "widget/button/BorvImgToggleButton.h"

BorvImgToggleButton::BorvImgToggleButton(QWidget *parent, IMG_TOGGLE_BUTTON_TYPE type) : QPushButton(parent)
{
    m_type = TypeName(type);
    setCheckable(true);
    setProperty("Type", m_type);
}

QString BorvImgToggleButton::TypeName(int type)
{
    switch (type) {
        case IMG_TOGGLE_MINI_PLAY_STOP:
            return QStringLiteral("MiniPlayStop");
        case IMG_TOGGLE_MEDIUM_PLAY_STOP:
            return QStringLiteral("MediumPlayStop");
        case IMG_TOGGLE_RECORD_MIC:
            return QStringLiteral("RecordMic");
        default:
            // Any other number gives a null name, which matches none of the three image sets.
            return QString();
    }
}

void BorvImgToggleButton::SetType(const QString &type)
{
    m_type = type;
}

QString BorvImgToggleButton::GetType() const
{
    return m_type;
}
