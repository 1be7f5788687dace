/*
 * Builds a framed window with a title row, a stretching content area and a bottom area, and places
 * it on a screen. The constructor fixes the nesting: the frame holds the header and the body, and
 * the body holds the content widget with any bottom widgets below it. Callers fill these and set
 * flags first, since Show sizes the window from its contents and reads the flags only then.
 */
#include "widget/standin/BorvBaseWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widget/MainDialogBase.h"
#include "widget/ScreenBaseIf.h"
#include "widget/standin/BorvScreenMaskMgr.h"

namespace BorvBaseWindowFile {
ScreenBaseIf *DefaultScreen(ScreenBaseIf *screen)
{
    if (screen) {
        return screen;
    }
    MainDialogBase *dialog = GetMainDialog();
    return dialog ? dialog->GetScreen(0) : nullptr;
}

QMargins MarginsOf(WINDOW_MARGIN_TYPE margin)
{
    switch (margin) {
        case WINDOW_MARGIN_NORMAL:
            return QMargins(20, 0, 20, 0);
        case WINDOW_MARGIN_BORDER:
            return QMargins(3, 0, 3, 3);
        default:
            return QMargins();
    }
}
}  // namespace BorvBaseWindowFile

BorvBaseWindow::BorvBaseWindow(WINDOW_MARGIN_TYPE margin, ScreenBaseIf *screen)
    : QWidget(nullptr), m_screen(BorvBaseWindowFile::DefaultScreen(screen))
{
    // The QWidget base is constructed before m_screen is resolved, so the parent can only be given
    // here.
    if (m_screen) {
        setParent(m_screen->AsWidget());
    }
    setObjectName(QStringLiteral("BorvBaseWindow"));
    // A QWidget subclass paints its style sheet background only with this attribute; the sheet's
    // selector matches the object name, so child widgets don't get the border.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("QWidget#BorvBaseWindow { background: #FFFFFF; border: 1px solid #8A969C; }"));
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(1, 1, 1, 1);
    frame->setSpacing(0);
    auto *header = new QHBoxLayout();
    header->setContentsMargins(20, 8, 8, 8);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    header->addWidget(m_title, 1);
    auto *close = new QPushButton(QStringLiteral("\u2715"), this);
    close->setFlat(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setFixedSize(28, 28);
    header->addWidget(close);
    frame->addLayout(header);
    // The click is only passed on as a signal; closing is left to whoever connects to it.
    connect(close, &QPushButton::clicked, this, &BorvBaseWindow::SigCloseClicked);
    m_body = new QVBoxLayout();
    m_body->setContentsMargins(BorvBaseWindowFile::MarginsOf(margin));
    m_body->setSpacing(0);
    frame->addLayout(m_body, 1);
    m_content = new QWidget(this);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    m_body->addWidget(m_content, 1);
    hide();
}

void BorvBaseWindow::SetTitle(const QString &title)
{
    m_title->setText(title);
    setWindowTitle(title);
}

QString BorvBaseWindow::GetTitle() const
{
    return m_title->text();
}

void BorvBaseWindow::AddSpacing(int pixels)
{
    m_contentLayout->addSpacing(pixels);
}

void BorvBaseWindow::AddContent(QWidget *widget)
{
    m_contentLayout->addWidget(widget, 1);
}

void BorvBaseWindow::AddBottom(QWidget *widget)
{
    m_body->addWidget(widget);
}

// With flags 0x0001, turning on 0x0020 gives 0x0021 and turning it off gives 0x0001 again. A
// window already shown doesn't change.
void BorvBaseWindow::SetWindowFlag(int flags, bool on)
{
    m_flags = on ? (m_flags | flags) : (m_flags & ~flags);
}

void BorvBaseWindow::Show(bool activate)
{
    adjustSize();
    if (m_screen) {
        const QRect desktop = m_screen->GetDesktopRect();
        const QRect area = desktop.isValid() ? desktop.translated(-m_screen->AsWidget()->pos())
                                             : m_screen->AsWidget()->rect();
        // Resized before the move, whose centring uses the new size: a 400 x 300 window in an area
        // of 1920 x 1080 at (0, 0) goes to (959 - 199, 539 - 149) = (760, 390).
        resize(size().boundedTo(area.size()));
        move(area.center() - rect().center());
    }
    if ((m_flags & WINDOW_FLAG_SCREEN_MASK) && parentWidget()) {
        // Above the mask: a child of the main dialog, like the mask itself.
        if (MainDialogBase *dialog = GetMainDialog()) {
            // Read before setParent, which changes what the window's position is relative to and
            // also hides it, hence the show that follows.
            const QPoint at = mapTo(dialog, QPoint(0, 0));
            setParent(dialog);
            move(at);
        }
        if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
            show();
            masks->InsertMaskWidget(this, SCREEN_MASK_PRIORITY_1, true, false);
        }
    }
    show();
    raise();
    if (activate) {
        SetFocus(true);
    }
}

void BorvBaseWindow::SetFocus(bool focus)
{
    if (focus) {
        activateWindow();
        setFocus(Qt::ActiveWindowFocusReason);
    }
}
