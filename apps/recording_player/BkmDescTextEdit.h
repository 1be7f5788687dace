#pragma once
// The description field of the bookmark setting menu: at most 150 characters, blank allowed,
// wrapped at word boundaries or anywhere, with the placeholder "Description". Return and Enter
// are swallowed, so that no line break can be typed (pasted text may still hold some). On losing
// focus it validates and repaints an empty field, so that the placeholder shows again.
// GUI thread only.

#include "widget/input/BorvTextEdit.h"

class BkmDescTextEdit : public BorvTextEdit
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 150;

    explicit BkmDescTextEdit(QWidget *parent = nullptr);

    void RetranslateUi();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
