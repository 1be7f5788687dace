#pragma once
// The title of a help portal button: a wrapping label 18 px a line, wrapped to its parent's width.

#include "widget/label/BorvWrapLabel.h"

class PortalTitleLabel : public BorvWrapLabel
{
    Q_OBJECT
public:
    explicit PortalTitleLabel(QWidget *parent);

    int GetBaseHeight() const override;
    int GetIncrementHeight() const override;
};
