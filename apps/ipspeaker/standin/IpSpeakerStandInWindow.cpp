/*
 * Shows a centred notice with an OK button and reports its end through SigFinished. OK, the title
 * bar's close and the owner's destruction all lead to close(), which deletes the window, and the
 * destructor then emits the signal.
 */
#include "apps/ipspeaker/standin/IpSpeakerStandInWindow.h"

#include <QAbstractButton>
#include <QLabel>

#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvBottomBar.h"

namespace IpSpeakerStandInWindowFile {
constexpr int kWidth = 480;
constexpr int kHeight = 220;
}  // namespace IpSpeakerStandInWindowFile

IpSpeakerStandInWindow::IpSpeakerStandInWindow(QObject *owner, const QString &title)
{
    // Without this attribute close() would only hide the window, and SigFinished would not be
    // emitted then.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(IpSpeakerStandInWindowFile::kWidth, IpSpeakerStandInWindowFile::kHeight);
    SetTitle(title);
    m_label = new QLabel(StrTable::LoadStr(StrTable::system_tab_not_available), GetContent());
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    AddContent(m_label);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    // The list may go first: the window closes with it.
    if (owner) {
        connect(owner, &QObject::destroyed, this, &QWidget::close);
    }
}

IpSpeakerStandInWindow::~IpSpeakerStandInWindow()
{
    // Emitted before the base destructors run, so the signal's connections still exist.
    emit SigFinished();
}

QString IpSpeakerStandInWindow::GetText() const
{
    return m_label->text();
}
