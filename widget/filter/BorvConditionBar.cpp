#include "widget/filter/BorvConditionBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/filter/BorvConditionButton.h"
#include "widget/filter/BorvKeyMultiConditionButton.h"

BorvConditionBar::BorvConditionBar(QWidget *parent) : QWidget(parent)
{
    Skin *skin = GetSkinInstance();
    m_clearButton = new QPushButton(this);
    m_clearButton->setObjectName(QStringLiteral("ConditionBarClearBtn"));
    m_summary = new QLabel(this);
    m_summary->setTextFormat(Qt::RichText);
    m_clearButton->setCursor(GetCursor(CURSOR_POINTING_HAND));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QSize wrapper =
        skin->GetSize(SKIN_MODULE::BORV_CONDITION_BAR, SKIN_BORV_CONDITION_BAR::CONTENT_WRAPPER_MIN_SIZE);
    setMinimumSize(wrapper);

    m_chipLayout = new QHBoxLayout();
    m_chipLayout->setContentsMargins(0, 0, 0, 0);
    m_chipLayout->setSpacing(
        skin->GetInt(SKIN_MODULE::BORV_CONDITION_BAR, SKIN_BORV_CONDITION_BAR::BUTTON_SPACING));
    m_chipLayout->setDirection(QBoxLayout::LeftToRight);

    const QSize clear =
        skin->GetSize(SKIN_MODULE::BORV_CONDITION_BAR, SKIN_BORV_CONDITION_BAR::CLOSE_BUTTON_SIZE);
    m_clearButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_clearButton->setFixedSize(clear);
    m_clearButton->raise();
    connect(m_clearButton, &QAbstractButton::clicked, this, &BorvConditionBar::OnCloseButtonPressed);

    m_rowLayout = new QHBoxLayout(this);
    // Chips that do not fit are shortened or hidden; they never widen the bar.
    m_rowLayout->setSizeConstraint(QLayout::SetNoConstraint);
    m_rowLayout->setContentsMargins(
        skin->GetInt(SKIN_MODULE::BORV_CONDITION_BAR, SKIN_BORV_CONDITION_BAR::BAR_LEFT_PADDING), 0,
        (wrapper.height() - clear.height()) / 2, 0);
    m_summary->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_rowLayout->addWidget(m_summary);
    m_rowLayout->addLayout(m_chipLayout);
    m_rowLayout->addStretch(1);
    m_rowLayout->addWidget(m_clearButton);
    m_rowLayout->setSpacing(
        skin->GetInt(SKIN_MODULE::BORV_CONDITION_BAR, SKIN_BORV_CONDITION_BAR::WRAPPER_SPACING));
    RetranslateUi();
}

void BorvConditionBar::AddConditionButton(BorvConditionButton *pAddingButton)
{
    if (!pAddingButton) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Invalid argument pAddingButton");
        return;
    }
    if (!m_chipLayout) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Layout of borv filter bar is null");
        return;
    }
    HandleOverflow(pAddingButton);
    m_chipLayout->addWidget(pAddingButton);
    if (pAddingButton->IsRootCondition()) {
        connect(this, &BorvConditionBar::SigButtonChanged, pAddingButton,
                &BorvConditionButton::SlotUpdateCloseBtnVisible, Qt::UniqueConnection);
    } else {
        connect(pAddingButton, &BorvConditionButton::SigConditionButtonClosed, this,
                &BorvConditionBar::OnConditionButtonClosed, Qt::UniqueConnection);
    }
    emit SigButtonChanged();
    // Shown at once (not when the layout gets round to it), so that the next add measures it.
    pAddingButton->setVisible(!m_overflowed);
}

BorvConditionButton *BorvConditionBar::AddConditionButton(const QString &key, const QStringList &values,
                                                          const bool &closable)
{
    BorvConditionButton *chip = nullptr;
    if (values.size() < 2) {
        chip = new BorvConditionButton(this);
        chip->SetKeyValue(key, values);
    } else {
        auto *multi = new BorvKeyMultiConditionButton(this);
        multi->SetConditionKey(key);
        for (const QString &value : values) {
            multi->AddConditionValue(value);
        }
        chip = multi;
    }
    chip->SetRootCondition(!closable);
    AddConditionButton(chip);
    return chip;
}

bool BorvConditionBar::IsBarOverflowed(BorvConditionButton *button)
{
    // Measured from size hints, without letting other events run (a timer could rebuild the
    // bar in the middle of this add) and whatever the layout has squeezed so far.
    m_chipLayout->invalidate();
    const QMargins margins = m_rowLayout->contentsMargins();
    int chipsLeft = margins.left();
    if (!m_summary->isHidden()) {
        chipsLeft += m_summary->sizeHint().width() + m_rowLayout->spacing();
    }
    const int chipsRight = chipsLeft + m_chipLayout->sizeHint().width() - 1;
    const int clearLeft = width() - margins.right() - m_clearButton->width();
    return clearLeft < chipsRight + 1 + button->GetButtonWidth();
}

void BorvConditionBar::HandleOverflow(BorvConditionButton *button)
{
    if (!button) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Invalid argument pAddingButton");
        return;
    }
    if (m_overflowed) {
        return;
    }
    if (!IsBarOverflowed(button)) {
        m_overflowed = false;
        return;
    }
    while (IsBarOverflowed(button) && button->IsElidable()) {
        button->Elide();
    }
    for (int i = m_chipLayout->count() - 1; i >= 0 && IsBarOverflowed(button); --i) {
        auto *chip = qobject_cast<BorvConditionButton *>(m_chipLayout->itemAt(i)->widget());
        if (!chip) {
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR,
                     "Widget index = %d in layout is null, overflow is not proper handled", i);
            continue;
        }
        while (IsBarOverflowed(button) && chip->IsElidable()) {
            chip->Elide();
        }
    }
    m_overflowed = IsBarOverflowed(button);
}

void BorvConditionBar::RemoveConditionButton(BorvConditionButton *pRemovingButton)
{
    if (!pRemovingButton) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Invalid argument pRemovingButton");
        return;
    }
    if (m_chipLayout->indexOf(pRemovingButton) < 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Filter button to remove not found");
        return;
    }
    m_chipLayout->removeWidget(pRemovingButton);
    pRemovingButton->hide();
    pRemovingButton->deleteLater();
    emit SigButtonChanged();
    if (m_chipLayout->count() == 0) {
        OnCloseButtonPressed();
    }
}

void BorvConditionBar::OnConditionButtonClosed(BorvConditionButton *pButton)
{
    emit SigButtonClosed(pButton);
    RemoveConditionButton(pButton);
}

void BorvConditionBar::OnCloseButtonPressed()
{
    ClearConditionButtons();
    hide();
    emit SigConditionBarClosed();
}

void BorvConditionBar::ClearConditionButtons()
{
    m_overflowed = false;
    const int count = m_chipLayout->count();
    if (count < 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Invalid button array count = %d", count);
        return;
    }
    while (QLayoutItem *item = m_chipLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (m_chipLayout->count() != 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Wrong layout item count after clearing filter buttons");
    }
}

void BorvConditionBar::Reset()
{
    ClearConditionButtons();
    m_summary->clear();
}

int BorvConditionBar::GetConditionButtonCount() const
{
    return m_chipLayout->count();
}

bool BorvConditionBar::IsEmpty() const
{
    return GetConditionButtonCount() == 0;
}

QList<BorvConditionButton *> BorvConditionBar::GetConditionButtons() const
{
    QList<BorvConditionButton *> chips;
    for (int i = 0; i < m_chipLayout->count(); ++i) {
        if (auto *chip = qobject_cast<BorvConditionButton *>(m_chipLayout->itemAt(i)->widget())) {
            chips.append(chip);
        }
    }
    return chips;
}

void BorvConditionBar::SetResultNumber(int number)
{
    m_resultNumber = number;
    QString text = StrTable::LoadStr(StrTable::camera_group_camera_group_filter_result_count);
    text.replace(QStringLiteral("{0}"), QStringLiteral("<font color=#00AAFF><b>%1</b></font>").arg(number));
    m_summary->setText(text);
    m_summary->adjustSize();
}

void BorvConditionBar::RetranslateUi()
{
    m_clearButton->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_cancel));
}

void BorvConditionBar::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
