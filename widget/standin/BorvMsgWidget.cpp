/*
 * Shows message boxes that do not block the caller. ShowMaskMsgBox picks a host window, builds the
 * box, centres and shows it, and registers it with the mask manager if one exists; ShowMsgBox
 * fills in a predefined text and takes the same path. A button click emits its signal and then
 * closes the box, which deletes it.
 */
#include "widget/standin/BorvMsgWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/MainDialogBase.h"

BorvMsgWidget *BorvMsgWidget::ShowMaskMsgBox(QWidget *parent, const QString &text, BORV_ICON_TYPE,
                                             BORV_BOTTOM_BTN_TYPE buttons, SCREEN_MASK_PRIORITY priority)
{
    // The box lives inside the main dialog, above its mask; without a main dialog inside the
    // caller's window.
    QWidget *host = GetMainDialog();
    if (!host && parent) {
        host = parent->window();
    }
    if (!host) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "A message box without a window to show it in");
    }
    // With a null host the box becomes a window of its own, and UpdateUI sizes it without moving
    // it.
    auto *box = new BorvMsgWidget(host, text, buttons);
    box->m_priority = priority;
    box->UpdateUI();
    box->show();
    if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
        // Closed when filtered, and kept centred. No removal is needed when the box closes, since
        // the manager drops it on its destroyed signal.
        masks->InsertMaskWidget(box, priority, true, true);
    }
    return box;
}

BorvMsgWidget *BorvMsgWidget::ShowMsgBox(QWidget *parent, MSG_TYPE)
{
    // The label renders rich text, so the model name is escaped; a "<" in it would otherwise be
    // read as markup.
    const QString text =
        StrTable::LoadStr(StrTable::vtry_common_plug_usb_first)
            .replace(QStringLiteral("{0}"), QString::fromUtf8(GetLocalDevModelName()).toHtmlEscaped());
    return ShowMaskMsgBox(parent, text, ICON_TYPE_EXCLAMATION, MSG_BTNS_OK, SCREEN_MASK_PRIORITY_1);
}

BorvMsgWidget::BorvMsgWidget(QWidget *host, const QString &text, BORV_BOTTOM_BTN_TYPE buttons) : QWidget(host)
{
    setObjectName(QStringLiteral("BorvMsgWidget"));
    // A closed box is deleted, so a pointer from ShowMaskMsgBox must not be used after the answer.
    setAttribute(Qt::WA_DeleteOnClose);
    // A QWidget subclass does not paint its style sheet background and border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("QWidget#BorvMsgWidget { background: #FFFFFF; border: 1px solid #B5BEC4; }"));
    setMaximumWidth(480);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    m_aboveText = new QVBoxLayout();
    column->addLayout(m_aboveText);
    m_label = new QLabel(text, this);
    m_label->setObjectName(QStringLiteral("BorvMsgWidgetText"));
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::RichText);
    // A clicked link is not opened; the label only emits linkActivated, which callers can connect
    // to through GetMsgLabel.
    m_label->setOpenExternalLinks(false);
    m_label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_label->setMinimumWidth(360);
    column->addWidget(m_label);
    m_belowText = new QVBoxLayout();
    column->addLayout(m_belowText);
    m_buttons = new QHBoxLayout();
    m_buttons->addStretch(1);
    column->addLayout(m_buttons);
    if (buttons == MSG_BTNS_OK) {
        AddButton(StrTable::LoadStr(StrTable::vtry_common_common_ok), &BorvMsgWidget::SigOkClicked);
        // With the leading stretch this centres the single OK; the Yes/No pair has only the
        // leading one and sits at the right. MSG_BTNS_NONE adds no button, so code has to close
        // that box.
        m_buttons->addStretch(1);
    } else if (buttons == MSG_BTNS_YES_NO) {
        AddButton(StrTable::LoadStr(StrTable::event_archive_yes), &BorvMsgWidget::SigYesClicked);
        AddButton(StrTable::LoadStr(StrTable::event_archive_no), &BorvMsgWidget::SigNoClicked);
    }
}

void BorvMsgWidget::AddButton(const QString &text, void (BorvMsgWidget::*signal)())
{
    auto *button = new QPushButton(text, this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(88);
    m_buttons->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, signal]() {
        // Emitted before close(), so a directly connected slot can still read the box, for example
        // its custom data.
        emit(this->*signal)();
        close();
    });
}

void BorvMsgWidget::AddCustomWidget(QWidget *widget, MSG_LAYOUT_POSITION position)
{
    // A null widget is ignored. After adding one, call UpdateUI to fit and recentre the box.
    if (!widget) {
        return;
    }
    (position == MSG_LAYOUT_ABOVE_TEXT ? m_aboveText : m_belowText)->addWidget(widget);
}

void BorvMsgWidget::UpdateUI()
{
    adjustSize();
    if (QWidget *host = parentWidget()) {
        // For an 800x600 host and a 400x200 box the centres are (399, 299) and (199, 99), which
        // puts the box at (200, 200).
        move(host->rect().center() - rect().center());
    }
}
