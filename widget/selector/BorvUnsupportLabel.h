#pragma once
// A label laid over a view area to say that what would show there is not supported (a video
// format or resolution, an item type, a layout). Hidden until its owner shows it; the owner sets
// the kind of hint and the label loads, and on retranslation reloads, the matching text. Its
// look comes from the style sheet. GUI thread only.

#include <QLabel>

enum UNSUPPORT_HINT_TYPE : int
{
    UNSUPPORT_NONE = 0,
    UNSUPPORT_VIDEO = 1,
    UNSUPPORT_ITEM_TYPE = 2,
    UNSUPPORT_ITEM = 3,
    UNSUPPORT_LAYOUT = 4,
};

class BorvUnsupportLabel : public QLabel
{
    Q_OBJECT
public:
    BorvUnsupportLabel(QWidget *parent, QRect geometry);

    void SetUnsupportType(UNSUPPORT_HINT_TYPE type);
    UNSUPPORT_HINT_TYPE GetUnsupportedType() const { return m_type; }
    void RetranslateUi();

private:
    UNSUPPORT_HINT_TYPE m_type = UNSUPPORT_NONE;
};
