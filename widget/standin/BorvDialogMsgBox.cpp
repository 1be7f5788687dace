/*
 * Builds a modal box with wrapped text and either a Yes/No pair or a single OK. Clicks on Yes and
 * No run through Answer, as scripted calls do, so both emit the same signals and leave the same
 * dialog result. OK accepts directly and has no signal of its own.
 */
#include "widget/standin/BorvDialogMsgBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "strings/StrTable.h"

BorvDialogMsgBox::BorvDialogMsgBox(QWidget *parent, const QString &text, BORV_BOTTOM_BTN_TYPE buttons,
                                   BORV_ICON_TYPE)
    : QDialog(parent), m_text(text)
{
    setModal(true);
    auto *column = new QVBoxLayout(this);
    auto *label = new QLabel(text, this);
    label->setWordWrap(true);
    column->addWidget(label);
    auto *row = new QHBoxLayout();
    row->addStretch(1);
    column->addLayout(row);
    // Any other value, MSG_BTNS_NONE included, gets the OK button.
    if (buttons == MSG_BTNS_YES_NO) {
        auto *yes = new QPushButton(StrTable::LoadStr(StrTable::event_archive_yes), this);
        auto *no = new QPushButton(StrTable::LoadStr(StrTable::event_archive_no), this);
        row->addWidget(yes);
        row->addWidget(no);
        connect(yes, &QPushButton::clicked, this, [this]() { Answer(true); });
        connect(no, &QPushButton::clicked, this, [this]() { Answer(false); });
    } else {
        auto *ok = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_common_ok), this);
        row->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
}

void BorvDialogMsgBox::Answer(bool yes)
{
    if (yes) {
        // Emitted before accept() ends the dialog, so directly connected slots have run by the
        // time exec() returns.
        emit SigYesClicked();
        accept();
    } else {
        emit SigNoClicked();
        reject();
    }
}
