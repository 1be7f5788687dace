#include "apps/camera/editor/device/CamStreamPathEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "apps/camera/editor/device/StreamPathParts.h"

namespace CamStreamPathEditFile {

// The horizontal margin QLineEdit keeps between its contents rectangle and the text.
const int kTextMargin = 2;

}  // namespace CamStreamPathEditFile

CamStreamPathEdit::CamStreamPathEdit(QWidget *parent) : BorvLineEdit(parent, VTYPE_NONE, false, -1)
{
}

QString CamStreamPathEdit::DisplayedText() const
{
    return hasFocus() ? text() : StreamPathParts::MaskPassword(text());
}

void CamStreamPathEdit::paintEvent(QPaintEvent *event)
{
    const QString shown = DisplayedText();
    if (shown == text()) {
        BorvLineEdit::paintEvent(event);
        return;
    }
    // Unfocused with a password: the frame as the line edit draws it, then the masked text from
    // the start of the field (an unfocused field shows its beginning).
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    area = area.marginsRemoved(textMargins());
    area.adjust(CamStreamPathEditFile::kTextMargin, 0, -CamStreamPathEditFile::kTextMargin, 0);
    painter.setClipRect(area);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

void CamStreamPathEdit::focusInEvent(QFocusEvent *event)
{
    BorvLineEdit::focusInEvent(event);
    update();
}

void CamStreamPathEdit::focusOutEvent(QFocusEvent *event)
{
    BorvLineEdit::focusOutEvent(event);
    update();
}
