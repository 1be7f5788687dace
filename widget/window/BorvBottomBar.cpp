#include "widget/window/BorvBottomBar.h"

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvRedButton.h"
#include "widget/button/BorvWhiteButton.h"

namespace BorvBottomBarFile {

int BarInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_BOTTOM_BAR, key);
}

enum Variant
{
    VARIANT_WHITE,
    VARIANT_BLUE,
    VARIANT_RED,
};

struct ButtonTraits
{
    Variant variant;
    int text;  // string id, -1 for the blank button
};

const ButtonTraits &Traits(int id)
{
    static const ButtonTraits table[BOTTOM_BTN_COUNT] = {
        {VARIANT_WHITE, StrTable::vtry_common_common_cancel},     {VARIANT_BLUE, StrTable::vtry_common_common_next},
        {VARIANT_WHITE, StrTable::vtry_common_common_previous},   {VARIANT_BLUE, StrTable::vtry_common_common_finish},
        {VARIANT_BLUE, StrTable::vtry_common_common_save},        {VARIANT_WHITE, StrTable::vtry_common_close},
        {VARIANT_BLUE, -1},                                       {VARIANT_BLUE, StrTable::vtry_common_common_open},
        {VARIANT_BLUE, StrTable::vtry_common_common_ok},          {VARIANT_WHITE, StrTable::vtry_common_common_search},
        {VARIANT_WHITE, StrTable::vtry_common_common_reset},      {VARIANT_BLUE, StrTable::vtry_common_common_yes},
        {VARIANT_WHITE, StrTable::vtry_common_common_no},         {VARIANT_BLUE, StrTable::vtry_common_common_upgrade},
        {VARIANT_BLUE, StrTable::vtry_common_choose},             {VARIANT_RED, StrTable::vtry_common_common_submit},
        {VARIANT_BLUE, StrTable::vtry_common_common_apply},       {VARIANT_BLUE, StrTable::vtry_common_common_download},
    };
    return table[id];
}

}  // namespace BorvBottomBarFile

BorvBottomBar::BorvBottomBar(QWidget *parent) : QWidget(parent)
{
    using namespace SKIN_BORV_BOTTOM_BAR;
    qRegisterMetaType<WIDGET_STATUS_ID>("WIDGET_STATUS_ID");
    m_status = new BorvStatusWidget(this);
    // Its image comes from the application style sheet by object name.
    m_topShadow.setObjectName(QStringLiteral("BottomBarShadow"));
    m_topShadow.setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_topShadow.setMinimumSize(100, 4);
    m_statusLayout = new QHBoxLayout();
    m_statusLayout->setContentsMargins(BorvBottomBarFile::BarInt(STATUS_WIDGET_MARGIN), 0,
                                       BorvBottomBarFile::BarInt(STATUS_WIDGET_MARGIN), 0);
    m_status->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // A status too long for the room beside the buttons (a fixed-width editor's refusal, a
    // server's reason) takes more lines: it is read whole, never cut.
    m_status->SetWordWrap(true);
    m_statusLayout->addWidget(m_status);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setMinimumSize(BorvBottomBarFile::BarInt(BOTTOM_BAR_MIN_WIDTH), BorvBottomBarFile::BarInt(BOTTOM_BAR_MIN_HEIGHT));
    setLayout(&m_mainLayout);
    const int margin = BorvBottomBarFile::BarInt(BUTTON_LEFT_RIGHT_MARGIN);
    m_leftButtons.setContentsMargins(0, 0, 0, 0);
    m_leftButtons.setSpacing(margin);
    m_rightButtons.setContentsMargins(0, 0, 0, 0);
    m_rightButtons.setSpacing(margin);
    m_rightButtons.setDirection(QBoxLayout::RightToLeft);
    const int topBottom = BorvBottomBarFile::BarInt(BUTTON_TOP_BOTTOM_MARGIN);
    m_row.setContentsMargins(0, topBottom, margin, topBottom);
    m_row.setSpacing(0);
    m_row.addLayout(&m_leftButtons);
    m_row.addLayout(m_statusLayout);
    m_row.addStretch(1);
    m_row.addLayout(&m_rightButtons);
    m_mainLayout.setContentsMargins(0, 0, 0, 0);
    m_mainLayout.setSpacing(0);
    m_mainLayout.addWidget(&m_topShadow);
    m_mainLayout.addLayout(&m_row);
    for (int id = 0; id < BOTTOM_BTN_COUNT; ++id) {
        m_buttons.append(nullptr);
        m_texts.insert(id, QString());
    }
    ReloadTexts();
}

bool BorvBottomBar::IsValid(int id)
{
    return id >= 0 && id < BOTTOM_BTN_COUNT;
}

BorvBaseButton *BorvBottomBar::GetButton(BOTTOM_BUTTON_ID id)
{
    if (!IsValid(id)) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "ERROR: invalid id for accessing button '%d'", static_cast<int>(id));
        return nullptr;
    }
    if (!m_buttons.at(id)) {
        BorvBaseButton *button = nullptr;
        switch (BorvBottomBarFile::Traits(id).variant) {
            case BorvBottomBarFile::VARIANT_WHITE:
                button = new BorvWhiteButton(this);
                break;
            case BorvBottomBarFile::VARIANT_BLUE:
                button = new BorvBlueButton(this);
                break;
            case BorvBottomBarFile::VARIANT_RED:
                button = new BorvRedButton(this);
                break;
        }
        button->setText(m_texts.value(id));
        button->hide();
        m_buttons[id] = button;
    }
    return m_buttons.at(id);
}

void BorvBottomBar::Place(QBoxLayout &row, QWidget *widget)
{
    // A widget lives in one place: adding it again moves it rather than doubling it.
    m_leftButtons.removeWidget(widget);
    m_rightButtons.removeWidget(widget);
    row.addWidget(widget);
    widget->show();
    UpdateStatusWidgetWidth();
}

void BorvBottomBar::AddLeft(BOTTOM_BUTTON_ID id)
{
    if (!IsValid(id)) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "ERROR: adding button with id '%d' is invalid", static_cast<int>(id));
        return;
    }
    m_leftButtons.setContentsMargins(BorvBottomBarFile::BarInt(SKIN_BORV_BOTTOM_BAR::BUTTON_LEFT_RIGHT_MARGIN), 0,
                                     BorvBottomBarFile::BarInt(SKIN_BORV_BOTTOM_BAR::BUTTON_STATUS_SPACING), 0);
    Place(m_leftButtons, GetButton(id));
}

void BorvBottomBar::AddRight(BOTTOM_BUTTON_ID id)
{
    if (!IsValid(id)) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "ERROR: adding button with id '%d' is invalid", static_cast<int>(id));
        return;
    }
    Place(m_rightButtons, GetButton(id));
}

void BorvBottomBar::AddCustRight(QWidget *widget)
{
    if (widget) {
        Place(m_rightButtons, widget);
    }
}

void BorvBottomBar::ClearLayoutButtons(QLayout &layout)
{
    while (QLayoutItem *item = layout.takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
        }
        delete item;
    }
}

void BorvBottomBar::ClearButtons()
{
    ClearLayoutButtons(m_leftButtons);
    ClearLayoutButtons(m_rightButtons);
}

void BorvBottomBar::SetLeftMargin(int margin)
{
    QMargins margins = m_mainLayout.contentsMargins();
    margins.setLeft(margin);
    m_mainLayout.setContentsMargins(margins);
}

void BorvBottomBar::HideTopShadow(bool hide)
{
    m_topShadow.setHidden(hide);
}

void BorvBottomBar::RetranslateUi()
{
    ReloadTexts();
    for (int id = 0; id < BOTTOM_BTN_COUNT; ++id) {
        if (BorvBaseButton *button = m_buttons.at(id)) {
            button->setText(m_texts.value(id));
        }
    }
}

void BorvBottomBar::ReloadTexts()
{
    for (int id = 0; id < BOTTOM_BTN_COUNT; ++id) {
        const int text = BorvBottomBarFile::Traits(id).text;
        if (text >= 0) {
            m_texts.insert(id, StrTable::LoadStr(text));
        }
    }
}

void BorvBottomBar::UpdateStatusWidgetWidth()
{
    int width = this->width();
    for (int i = 0; i < m_rightButtons.count(); ++i) {
        if (QWidget *widget = m_rightButtons.itemAt(i)->widget()) {
            width -= widget->width() + m_rightButtons.spacing();
        }
    }
    for (int i = 0; i < m_leftButtons.count(); ++i) {
        if (QWidget *widget = m_leftButtons.itemAt(i)->widget()) {
            width -= widget->width() + m_leftButtons.spacing();
        }
    }
    const QMargins left = m_leftButtons.contentsMargins();
    width -= left.left() + left.right();
    width -= BorvBottomBarFile::BarInt(SKIN_BORV_BOTTOM_BAR::BUTTON_LEFT_RIGHT_MARGIN);
    m_status->SetLabelTextMaxWidth(width);
}

BorvStatusWidget *BorvBottomBar::GetStatusWidget() const
{
    return m_status;
}

QWidget *BorvBottomBar::GetTopShadow()
{
    return &m_topShadow;
}

void BorvBottomBar::SlotShowWarning(const QString &strText, int DisplayMsec)
{
    m_status->ShowWarning(strText, DisplayMsec);
}

void BorvBottomBar::SlotShowWarning(WIDGET_STATUS_ID Id, int DisplayMsec)
{
    m_status->ShowWarning(Id, DisplayMsec);
}

void BorvBottomBar::SlotShowLoading(const QString &strText, int DisplayMsec)
{
    m_status->ShowLoading(strText, DisplayMsec);
}

void BorvBottomBar::SlotShowSuccess(const QString &strText, int DisplayMsec)
{
    m_status->ShowSuccess(strText, DisplayMsec);
}

void BorvBottomBar::SlotClearStatus(int WaitMsec)
{
    m_status->ClearStatus(WaitMsec);
}

void BorvBottomBar::SlotShowStatus(WIDGET_STATUS_ID Id)
{
    m_status->ShowStatus(Id);
}

void BorvBottomBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateStatusWidgetWidth();
}
