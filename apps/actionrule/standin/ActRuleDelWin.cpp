/*
 * Builds one check box per item and, on Save, reports the ticked positions by signal before
 * closing; the order of m_boxes is what links a box to its number.
 */
#include "apps/actionrule/standin/ActRuleDelWin.h"

#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvCheckBox.h"

ActRuleDelWin::ActRuleDelWin(int count, const QString &itemWord)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    auto *content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        auto *box = new BorvCheckBox(content);
        box->setText(itemWord + QLatin1Char(' ') + QString::number(i + 1));
        layout->addWidget(box);
        m_boxes << box;
    }
    layout->addStretch(1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &ActRuleDelWin::SlotSave);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}

void ActRuleDelWin::SlotSave()
{
    QStringList numbers;
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i]->isChecked()) {
            // Numbers start at 1 like the labels: ticking the first and third box yields "1" and
            // "3". With nothing ticked the signal still goes out, carrying an empty list.
            numbers << QString::number(i + 1);
        }
    }
    emit SigDelectAction(numbers);
    // Closing comes last because WA_DeleteOnClose makes it the end of the window.
    close();
}
