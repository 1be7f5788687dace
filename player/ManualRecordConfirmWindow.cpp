/*
 * Asks whether running manual recordings should be stopped or kept, and reports the answer by
 * signal. The type picks the message, the order of the two radio buttons and who acts on a stop:
 * for TYPE_SIGN_IN the window sends the request itself, for the other types it only emits. OK
 * leads to the stop or the keep signal, while Cancel and the close button both emit SigCancel. The
 * window deletes itself on closing, so listeners have to take what they need from the signals.
 */
#include "player/ManualRecordConfirmWindow.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/JournalSender.h"
#include "player/ManualRecDevicesWin.h"
#include "player/ManualRecStopRequest.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/MainDialogBase.h"

namespace ManualRecordConfirmWindowFile {
// MessageText puts these marks round the camera count and passes the same marks to FillHyperText,
// so both places must use the same text.
const char kOpenTag[] = "{LINK_OPEN}";
const char kCloseTag[] = "{LINK_CLOSE}";

// Gives 0 without a skin, which the callers have to accept as a value: the radio height treats it
// as not set.
int SkinInt(int key)
{
    Skin *skin = GetSkinInstance();
    return skin ? skin->GetInt(SKIN_MODULE::PREVIEW_PLAYER, key) : 0;
}

}  // namespace ManualRecordConfirmWindowFile

ManualRecordConfirmWindow::ManualRecordConfirmWindow(const TYPE &type, const QList<BorvDevInfo> &cameras)
    : m_type(type), m_cameras(cameras)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (Skin *skin = GetSkinInstance()) {
        const QSize size = skin->GetSize(SKIN_MODULE::PREVIEW_PLAYER, SKIN_PREVIEW_PLAYER::MANUAL_RECORD_WIN_SIZE);
        if (size.isValid()) {
            setFixedSize(size);
        }
    }
    SetTitle(StrTable::LoadStr(StrTable::camera_manual_rec_executing));
    InitContent();
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    // The answer is handled before close(), since closing starts the deletion of the window and
    // its buttons.
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, [this]() {
        SlotOk();
        close();
    });
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, [this]() {
        emit SigCancel();
        close();
    });
    // The title bar's close button counts as Cancel, so it never stops or keeps a recording by
    // itself.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, [this]() {
        emit SigCancel();
        close();
    });
}

void ManualRecordConfirmWindow::InitContent()
{
    using ManualRecordConfirmWindowFile::SkinInt;
    auto *layout = qobject_cast<QBoxLayout *>(GetContentLayout());
    // Leaves the label and both radio buttons null; the rest of the window is still built, and
    // SlotOk copes with a missing stop button.
    if (!layout) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Cast content layout to box layout failed");
        return;
    }
    layout->setSpacing(SkinInt(SKIN_PREVIEW_PLAYER::MANUAL_RECORD_WIN_CONTENT_SPACING));
    m_label = new BorvWrapLabel(GetContent(), this, 1.0f);
    // The message can carry a link, which needs rich text; this is also why a camera name has to
    // be escaped in MessageText.
    m_label->setTextFormat(Qt::RichText);
    m_label->setText(MessageText());
    connect(m_label, &QLabel::linkActivated, this, &ManualRecordConfirmWindow::SlotOpenManualRecDevicesWin);
    connect(m_label, &QLabel::linkHovered, this, &ManualRecordConfirmWindow::SlotNumLinkHovered);
    // The sign-in question has keep first and stop second, the other two types the reverse.
    // GetStopButton relies on this order, so the two must change together.
    const bool signIn = m_type == TYPE_SIGN_IN;
    m_firstBtn = new BorvRadioButton(StrTable::LoadStr(signIn ? StrTable::camera_true_keep_manual_rec
                                                              : StrTable::camera_stop_manual_rec),
                                     GetContent());
    m_secondBtn = new BorvRadioButton(StrTable::LoadStr(signIn ? StrTable::camera_false_stop_manul_rec
                                                               : StrTable::camera_keep_manual_rec),
                                      GetContent());
    const int radioHeight = SkinInt(SKIN_PREVIEW_PLAYER::MANUAL_RECORD_WIN_RADIO_MIN_HEIGHT);
    for (BorvRadioButton *button : {m_firstBtn, m_secondBtn}) {
        // A height of 0, as without a skin, leaves the button its natural height instead of
        // flattening it.
        if (radioHeight > 0) {
            button->setFixedHeight(radioHeight);
        }
    }
    // Stop is the first button in types 0 and 1, keep the first in type 2: the first is checked.
    m_firstBtn->setChecked(true);
    layout->addWidget(m_label);
    layout->addWidget(m_firstBtn);
    layout->addWidget(m_secondBtn);
    layout->addStretch();
}

QString ManualRecordConfirmWindow::MessageText() const
{
    // These two messages do not depend on the camera list; what follows serves the sign-in type.
    if (m_type == TYPE_PREVIEW) {
        return StrTable::LoadStr(StrTable::camera_preview_manual_rec_executing_desc);
    }
    if (m_type == TYPE_LIVEVIEW) {
        return StrTable::LoadStr(StrTable::camera_liveview_manual_rec_executing_desc);
    }
    if (m_cameras.size() <= 1) {
        // An empty list is allowed and gives a pair of empty brackets. A name is escaped because
        // characters such as a less-than sign would be read as markup by the label.
        const QString name = m_cameras.isEmpty() ? QString() : m_cameras.first().name;
        return StrTable::LoadStr(StrTable::camera_detect_single_cam_manual_rec_desc)
            .replace(QStringLiteral("{0}"), QStringLiteral("[%1]").arg(name.toHtmlEscaped()));
    }
    const QString count = QString::number(m_cameras.size());
    Skin *skin = GetSkinInstance();
    const QColor color = skin ? skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR) : QColor();
    QString text = StrTable::LoadStr(StrTable::camera_detect_multi_cam_manual_rec_desc);
    // For 3 cameras the placeholder becomes {LINK_OPEN}3{LINK_CLOSE}, and the link target passed
    // on below is #3. The target is only a non-empty text: the slot that opens the list takes no
    // link argument.
    text.replace(QStringLiteral("{0}"), QLatin1String(ManualRecordConfirmWindowFile::kOpenTag) + count +
                                            QLatin1String(ManualRecordConfirmWindowFile::kCloseTag));
    // Flag 1 keeps the link underlined.
    return FillHyperText(text, QStringLiteral("#") + count, color.isValid() ? color.name() : QStringLiteral("#0086E5"),
                         QLatin1String(ManualRecordConfirmWindowFile::kOpenTag),
                         QLatin1String(ManualRecordConfirmWindowFile::kCloseTag), 1);
}

// Follows the button order set in InitContent; null when InitContent gave up early.
BorvRadioButton *ManualRecordConfirmWindow::GetStopButton() const
{
    return m_type == TYPE_SIGN_IN ? m_secondBtn : m_firstBtn;
}

// Cameras with ids 3, 7 and 12 give "3,7,12"; an empty list gives an empty string.
QString ManualRecordConfirmWindow::JoinCameraIds(const QList<BorvDevInfo> &cameras)
{
    QStringList ids;
    for (const BorvDevInfo &camera : cameras) {
        ids.append(QString::number(camera.id));
    }
    return ids.join(QLatin1Char(','));
}

void ManualRecordConfirmWindow::SlotOk()
{
    BorvRadioButton *stop = GetStopButton();
    // Without a stop button the answer falls to keep, so a recording is stopped only on an
    // explicit choice.
    if (!stop || !stop->isChecked()) {
        emit SigKeepManualRecording();
        return;
    }
    emit SigStopManualRecording();
    // In the other types the receiver of SigStopManualRecording has to do the stopping, as nothing
    // is sent from here.
    if (m_type == TYPE_SIGN_IN) {
        SendStopManualRecWebApi();
    }
}

void ManualRecordConfirmWindow::SendStopManualRecWebApi()
{
    // The request must outlive this window, which closes right after SlotOk. Without a main dialog
    // the application object owns it instead.
    QObject *owner = GetMainDialog();
    ManualRecStopRequest::Send(owner ? owner : QCoreApplication::instance(), JoinCameraIds(m_cameras));
}

void ManualRecordConfirmWindow::SlotOpenManualRecDevicesWin()
{
    // The list window takes its own copy of the cameras and deletes itself when closed, so no
    // pointer to it is kept.
    auto *list = new ManualRecDevicesWin(m_cameras);
    list->SetWindowFlag(WINDOW_FLAG_SCREEN_MASK, true);
    list->Show(nullptr);
    // Closes the list together with this window; if the list went first, Qt has already dropped
    // the connection.
    connect(this, &BorvBaseWindow::SigClose, list, &QWidget::close);
}

void ManualRecordConfirmWindow::SlotNumLinkHovered(QString strLink)
{
    // QLabel reports an empty link when the mouse leaves it, which brings the arrow back.
    m_label->setCursor(GetCursor(strLink.isEmpty() ? CURSOR_ARROW : CURSOR_POINTING_HAND));
}
