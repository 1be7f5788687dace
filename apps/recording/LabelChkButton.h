#pragma once
// One label in the label menu of a recording list: a checkable push button showing the label's
// text with a square of its colour at the right. A left-button release toggles it without
// closing the menu (no clicked()). Revertable: the committed state is the state last filled
// from the recording. GUI thread only.

#include <QColor>
#include <QPushButton>

#include "apps/recording/RecLabel.h"
#include "widget/mixin/BorvRevertable.h"

class LabelChkButton : public QPushButton, public BorvRevertable
{
    Q_OBJECT
public:
    explicit LabelChkButton(QWidget *parent);

    void Update(const RecLabel &label);
    QColor GetColor() const { return m_color; }
    int GetType() const { return m_type; }
    int GetCateg() const { return m_categ; }

    void CommitChange() override;
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return false; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    bool m_committed = false;
    int m_type = 0;
    int m_categ = 0;
};
