/*
 * Stacks the message and the two choices in the content area of its base window, derives the
 * minimum size from them and wires the buttons. Since closing deletes the dialog, a caller has to
 * take the answer from the signal's argument and must not read the radio buttons later.
 */
#include "apps/log/KeepRecordDialog.h"

#include <QBoxLayout>
#include <QLabel>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"

namespace KeepRecordDialogFile {

constexpr int kMinWidth = 560;
constexpr int kMinHeight = 200;
constexpr int kChoiceGap = 6;

}  // namespace KeepRecordDialogFile

KeepRecordDialog::KeepRecordDialog(const QString &message, const QString &removeText, const QString &keepText)
{
    using namespace KeepRecordDialogFile;
    setAttribute(Qt::WA_DeleteOnClose);
    const Skin *skin = GetSkinInstance();
    QWidget *content = GetContent();
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_message = new QLabel(message, content);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("QLabel{background: transparent; ") + QStringLiteral("font-size: ") +
                             QString::number(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)) +
                             QStringLiteral("px; ") + QStringLiteral("; color: ") + QStringLiteral("#36434D") +
                             QStringLiteral(";}"));
    // Siblings: the two choices exclude each other.
    m_remove = new BorvRadioButton(removeText, content);
    m_keep = new BorvRadioButton(keepText, content);
    m_keep->setChecked(true);

    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);
    column->addWidget(m_message);
    column->addSpacing(kChoiceGap);
    column->addWidget(m_remove);
    column->addWidget(m_keep);
    // Runs the layout ahead of the first show, so the size hint read below comes from the finished
    // column.
    column->activate();
    const int iconLeft = skin->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    // The hint gets iconLeft added on both sides. With an iconLeft of 20, a hint of 500 gives 540
    // and the minimum stays 560, while a hint of 600 gives 640.
    setMinimumSize(qMax(kMinWidth, content->sizeHint().width() + 2 * iconLeft), kMinHeight);

    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, [this] {
        // The answer goes out before close(), which starts the dialog's deletion.
        SlotMsgBtnOK();
        close();
    });
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvWindow::SigCloseClicked, this, &QWidget::close);
}

void KeepRecordDialog::SlotMsgBtnOK()
{
    // The argument is true for keeping the data and false for removing it.
    emit SigOkClicked(m_keep->isChecked());
}
