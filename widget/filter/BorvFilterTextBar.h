#pragma once
// The search box of the list apps: a validating line edit (blank allowed) with a search icon, a
// clear button and the placeholder "Search". SigDelayTextChanged reports the text once it has
// not changed for 100 ms, so a typed word filters a list once, not per key; clearing the text
// (also with the clear button) reports an empty text the same way. "BorderLess" drops the
// frame in the style sheet. GUI thread only; a pending report is lost with the bar.

#include <QTimer>

#include "widget/input/BorvLineEdit.h"

class BorvFilterTextBar : public BorvLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool BorderLess READ IsBorderLess WRITE SetBorderLess)
public:
    static constexpr int kDelayMs = 100;

    // stretch: the bar takes the width it gets, else the skin's fixed width.
    explicit BorvFilterTextBar(QWidget *parent = nullptr, bool stretch = false, LineEditVType type = VTYPE_NONE);

    void RetranslateUi();
    bool IsBorderLess() const;
    // Stores the flag and re-polishes.
    void SetBorderLess(bool borderLess);
    // The sizing step of construction.
    void InitFilterWidget(bool stretch);

signals:
    void SigFocusIn();
    void SigDelayTextChanged(QString strText);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_borderLess = false;
    QTimer m_delayTimer{this};
};
