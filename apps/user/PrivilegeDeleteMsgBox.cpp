/*
 * Builds the delete confirmation and keeps its names list, acknowledgement and OK button in step
 * with the chosen extent. A subclass fills the two name lists first, then InitState selects the
 * local choice and writes the names. From then on a toggle of the storage button runs
 * SlotShowConfirmPanel, which reads m_homePending and m_homeEnabled to decide whether OK can be
 * clicked. ApplyHomeStatus updates those two flags and runs the same slot, so a late answer and a
 * click lead to the same state.
 */
#include "apps/user/PrivilegeDeleteMsgBox.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"

PrivilegeDeleteMsgBox::PrivilegeDeleteMsgBox(UserController *controller) : m_controller(controller)
{
    // Closing deletes the box, so it must be created with new, and a pointer kept to it is stale
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    if (QLayout *body = GetBody()->layout()) {
        body->setContentsMargins(20, 0, 20, 0);
    }
    m_content = new QWidget(this);
    m_content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    Skin *skin = GetSkinInstance();
    const QString font = QString::number(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    const QString colour = skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    const QString disabled = skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR);
    m_nameLabel = new BorvElideLabel(m_content);
    m_nameLabel->setObjectName(QStringLiteral("DeleteNames"));
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nameLabel->setStyleSheet(QStringLiteral("QLabel {") + QStringLiteral("font-size: ") + font +
                               QStringLiteral("px; ") + QStringLiteral("color: ") + colour + QStringLiteral("; ") +
                               QStringLiteral(" background-color: #CFD1D1;}QLabel::disabled {") +
                               QStringLiteral("color: ") + disabled + QStringLiteral("; ") +
                               QStringLiteral(" background-color: #CFD1D1}"));
    m_nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_nameLabel->setFixedHeight(skin->GetInt(SKIN_MODULE::USER, SKIN_USER::USER_LABEL_HEIGHT));
    m_nameLabel->setContentsMargins(5, 0, 5, 0);

    m_confirm = new BorvCheckBox(m_content);
    m_confirm->setObjectName(QStringLiteral("DeleteHomeConfirm"));
    m_confirm->setStyleSheet(QStringLiteral("QCheckBox {") + QStringLiteral("color: ") +
                             skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::ALERT_RED_COLOR_HEX) +
                             QStringLiteral("; ") + QStringLiteral("}"));
    m_confirm->hide();
    m_confirm->setText(StrTable::LoadStr(StrTable::user_delbox_home_ack));

    m_localBtn = new BorvRadioButton(m_content);
    m_localBtn->setObjectName(QStringLiteral("DeleteLocal"));
    m_storageBtn = new BorvRadioButton(m_content);
    m_storageBtn->setObjectName(QStringLiteral("DeleteStorage"));
    m_infoIcon = new BorvInfoIcon(m_content);

    auto *storageRow = new QHBoxLayout;
    storageRow->setContentsMargins(0, 0, 0, 0);
    storageRow->setSpacing(4);
    storageRow->addWidget(m_storageBtn);
    storageRow->addWidget(m_infoIcon);
    storageRow->addStretch(1);
    auto *grid = new QGridLayout(m_content);
    grid->setContentsMargins(0, 0, 0, 4);
    grid->setSpacing(4);
    grid->setColumnMinimumWidth(0, 24);
    grid->setColumnMinimumWidth(1, 430);
    grid->setColumnStretch(1, 1);
    grid->addWidget(m_localBtn, 0, 0, 1, 2);
    grid->addLayout(storageRow, 1, 0, 1, 2);
    grid->addWidget(m_nameLabel, 2, 1);
    grid->addWidget(m_confirm, 3, 1);
    AddContent(m_content);

    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(m_storageBtn, &QAbstractButton::toggled, this, &PrivilegeDeleteMsgBox::SlotShowConfirmPanel);
    connect(m_confirm, &QAbstractButton::toggled, GetButton(BOTTOM_BTN_OK), &QWidget::setEnabled);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    // The slot is virtual: the click runs the subclass's override, although the connection is made
    // in the base constructor.
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &PrivilegeDeleteMsgBox::SlotDeleteConfirmed);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
}

QString PrivilegeDeleteMsgBox::NamesText() const
{
    // The storage server takes only its local names: the list says what the choice deletes.
    QStringList sorted = m_storageBtn->isChecked() ? m_storageNames : m_names;
    // Sorts a copy, so the member lists keep their order. The comparison is by character code,
    // capitals first: bob, Zed, amy gives "Zed,amy,bob".
    std::sort(sorted.begin(), sorted.end());
    return sorted.join(QLatin1Char(','));
}

// Needs m_names and m_storageNames filled beforehand. With no storage names the storage choice is
// disabled and the label takes its disabled colour, which leaves only the local deletion.
void PrivilegeDeleteMsgBox::InitState()
{
    m_localBtn->setChecked(true);
    const bool storage = !m_storageNames.isEmpty();
    m_nameLabel->setEnabled(storage);
    m_storageBtn->setEnabled(storage);
    m_nameLabel->SetForceTip(true);
    m_nameLabel->setText(NamesText());
}

void PrivilegeDeleteMsgBox::FitSize()
{
    // Wide enough for the acknowledgement too, which shows later in the fixed width.
    const bool hidden = m_confirm->isHidden();
    // The width is measured with the acknowledgement shown and then fixed; the second pass, with
    // its former state restored, only lets the height shrink again. isHidden() is used because it
    // gives the widget's own flag even before the window is on screen.
    m_confirm->show();
    m_content->adjustSize();
    GetContent()->adjustSize();
    adjustSize();
    setFixedWidth(width());
    m_confirm->setHidden(hidden);
    m_content->adjustSize();
    GetContent()->adjustSize();
    adjustSize();
}

void PrivilegeDeleteMsgBox::ApplyHomeStatus(bool enabled)
{
    // The pending flag must be cleared before the slot runs, or its first branch would keep OK
    // disabled although the answer is known.
    m_homePending = false;
    m_homeEnabled = enabled;
    SlotShowConfirmPanel(m_storageBtn->isChecked());
}

void PrivilegeDeleteMsgBox::SlotShowConfirmPanel(bool blVisible)
{
    m_nameLabel->setText(NamesText());
    BorvBaseButton *ok = GetButton(BOTTOM_BTN_OK);
    if (blVisible && m_homePending) {
        // Not known yet whether home folders go too: nothing may be deleted until it is.
        m_confirm->hide();
        ok->setEnabled(false);
    } else if (blVisible && m_homeEnabled) {
        m_confirm->show();
        // A tick given earlier does not count for a new choice. If the box was unticked already,
        // setChecked emits no toggled signal, so OK has to be disabled explicitly as well.
        m_confirm->setChecked(false);
        ok->setEnabled(false);
    } else {
        m_confirm->hide();
        ok->setEnabled(true);
    }
    // Resized from the inside out, because each outer widget takes its size from the one within.
    m_content->adjustSize();
    GetContent()->adjustSize();
    GetBody()->adjustSize();
    adjustSize();
}
