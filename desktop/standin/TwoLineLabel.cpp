#include "desktop/standin/TwoLineLabel.h"

TwoLineLabel::TwoLineLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TwoLineLabel::SetText(const QString &text)
{
    setText(text);
}
