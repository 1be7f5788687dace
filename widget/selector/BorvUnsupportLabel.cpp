/*
 * Keeps the kind of hint and derives the label's text from it. The constructor and
 * SetUnsupportType both go through RetranslateUi, so kind and text change together.
 */
#include "widget/selector/BorvUnsupportLabel.h"

#include "strings/StrTable.h"

BorvUnsupportLabel::BorvUnsupportLabel(QWidget *parent, QRect geometry) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setGeometry(geometry);
    SetUnsupportType(UNSUPPORT_NONE);
    hide();
}

void BorvUnsupportLabel::SetUnsupportType(UNSUPPORT_HINT_TYPE type)
{
    m_type = type;
    RetranslateUi();
}

void BorvUnsupportLabel::RetranslateUi()
{
    switch (m_type) {
        case UNSUPPORT_VIDEO:
            setText(StrTable::LoadStr(StrTable::lumenbox_unsupport_video));
            break;
        // Both item kinds share one text, though GetUnsupportedType still tells them apart.
        case UNSUPPORT_ITEM_TYPE:
        case UNSUPPORT_ITEM:
            setText(StrTable::LoadStr(StrTable::localdisplay_liveview_unsupported_itemtype));
            break;
        case UNSUPPORT_LAYOUT:
            setText(StrTable::LoadStr(StrTable::localdisplay_liveview_layout_not_support));
            break;
        // UNSUPPORT_NONE lands here; the text is emptied but visibility is untouched, so a shown
        // label stays shown.
        default:
            setText(QString());
            break;
    }
}
