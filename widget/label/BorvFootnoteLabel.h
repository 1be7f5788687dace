#pragma once
// A footnote under a form: "*" and the text, wrapped to its parent's full width.

#include "widget/label/BorvWrapLabel.h"

class BorvFootnoteLabel : public BorvWrapLabel
{
    Q_OBJECT
public:
    explicit BorvFootnoteLabel(QWidget *parent);

    void SetFootnote(const QString &text);

    int GetBaseHeight() const override;
    int GetIncrementHeight() const override;
};
