/*
 * Puts a check box and a wrapping label side by side, each in a column of its own, and makes them
 * act as one control. The check box holds the whole state: the checked value, the revertable calls
 * and the toggled signal go through it, so nothing is kept twice. The columns exist so that their
 * top margins can shift box and label against each other.
 */
#include "widget/button/BorvWordWrapCheckBox.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/label/BorvWordWrapLabel.h"

BorvWordWrapCheckBox::BorvWordWrapCheckBox(const QString &text, QWidget *parent, bool withInfoIcon)
    : QWidget(parent)
{
    m_checkBox = new BorvCheckBox(this);
    m_label = new BorvWordWrapLabel(text, this, withInfoIcon);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    m_checkBoxColumn = new QVBoxLayout();
    m_labelColumn = new QVBoxLayout();
    row->addLayout(m_checkBoxColumn, 0);
    row->addLayout(m_labelColumn, 1);
    m_checkBoxColumn->setContentsMargins(0, 0, 0, 0);
    m_checkBoxColumn->setSpacing(0);
    m_labelColumn->setContentsMargins(0, 0, 0, 0);
    m_labelColumn->setSpacing(0);
    // Both are held to the top, so the box stays beside the first line when the text wraps.
    m_checkBoxColumn->addWidget(m_checkBox, 0, Qt::AlignTop);
    m_labelColumn->addWidget(m_label, 0, Qt::AlignTop);

    SetLineHeight(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::DEFAULT_LINE_HEIGHT));
    // toggled follows clicks and SetChecked alike, so SigToggled also goes out for a change made
    // from code.
    connect(m_checkBox, &QCheckBox::toggled, this, &BorvWordWrapCheckBox::SigToggled);
}

BorvWordWrapCheckBox::BorvWordWrapCheckBox(QWidget *parent) : BorvWordWrapCheckBox(QString(), parent, false)
{
}

void BorvWordWrapCheckBox::SetChecked(bool checked)
{
    m_checkBox->setChecked(checked);
}

bool BorvWordWrapCheckBox::IsChecked() const
{
    return m_checkBox->isChecked();
}

void BorvWordWrapCheckBox::SetText(const QString &text)
{
    m_label->SetText(text);
}

void BorvWordWrapCheckBox::SetInfoIconToolTip(const QString &tip)
{
    m_label->SetInfoIconToolTip(tip);
}

void BorvWordWrapCheckBox::SetSpacing(int spacing)
{
    if (QLayout *row = layout()) {
        row->setSpacing(spacing);
    }
}

// Centres the first text line on a box taken as 30 high: the lower of the two gets half the
// difference as top margin, the other 0. A height of 20 moves the label down 5; a height of 40
// moves the box down 5.
void BorvWordWrapCheckBox::SetLineHeight(int height)
{
    m_label->SetLineHeight(height);
    QMargins boxMargins = m_checkBoxColumn->contentsMargins();
    boxMargins.setTop(qMax((height - 30) / 2, 0));
    m_checkBoxColumn->setContentsMargins(boxMargins);
    QMargins labelMargins = m_labelColumn->contentsMargins();
    labelMargins.setTop(qMax((30 - height) / 2, 0));
    m_labelColumn->setContentsMargins(labelMargins);
}

bool BorvWordWrapCheckBox::hasHeightForWidth() const
{
    return true;
}

int BorvWordWrapCheckBox::heightForWidth(int width) const
{
    // The check box sits in its column at its size hint; its geometry is not known before the
    // first layout, when the question is usually asked.
    const int spacing = layout() ? layout()->spacing() : 0;
    // The label wraps in what the box leaves: a width of 200 with a box 30 wide and a spacing of 5
    // gives it 165.
    const QSize box = m_checkBox->sizeHint().expandedTo(m_checkBox->minimumSize());
    return qMax(m_label->heightForWidth(width - box.width() - spacing), box.height());
}

void BorvWordWrapCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->pos();
        const QRect box(QPoint(0, 0), m_checkBox->size());
        // A release over the box is left to the base class, since the check box handles its own
        // clicks.
        if (rect().contains(pos) && !box.contains(pos)) {
            m_checkBox->toggle();
            event->accept();
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void BorvWordWrapCheckBox::Reset()
{
    m_checkBox->Reset();
}

void BorvWordWrapCheckBox::Revert()
{
    m_checkBox->Revert();
}

bool BorvWordWrapCheckBox::IsDirty()
{
    return m_checkBox->IsDirty();
}

bool BorvWordWrapCheckBox::IsDefault()
{
    return m_checkBox->IsDefault();
}

void BorvWordWrapCheckBox::CommitChange()
{
    m_checkBox->CommitChange();
}
