/*
 * Builds, shows and frees three top-level overlays held in shared state, one slot per DialogType.
 * InitDialog must come first: it creates what is missing and leaves the overlay hidden, and
 * showing an overlay that was not built does nothing. ShowDialogs stores the content and its
 * position, which ShowDialog and RaiseWidgetDlg then read, until HideDialogs forgets the content.
 * The overlays have no Qt parent, so they live until FreeDialog deletes them, after which
 * InitDialog can build them again.
 */
#include "widget/selector/BorvDialog.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPointer>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/window/MainDialogBase.h"

namespace BorvDialogFile {

constexpr int kSpinnerSize = 16;

// Indexed by DialogType. A QPointer turns null when its object is deleted, including a child
// deleted along with its overlay, so the null tests below stay valid.
QPointer<BorvDialog> g_dialogs[3];
QPointer<QWidget> g_shadowFrame;
// A plain pointer without a parent: QLabel::setMovie takes no ownership, so deleting the spinner
// leaves the movie running for the next label.
QMovie *g_movie = nullptr;
QPointer<QLabel> g_spinner;
QPointer<QWidget> g_content;
QPoint g_contentPos;

BorvDialog *MakeMask()
{
    auto *mask = new BorvDialog(nullptr, Qt::FramelessWindowHint);
    mask->showFullScreen();
    mask->setWindowOpacity(0.9);
    mask->setStyleSheet(QStringLiteral("background-color: ") +
                        GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::MASK_STYLE) +
                        QStringLiteral("; "));
    return mask;
}

// The stored content's rectangle; false (logged) while no content is stored.
bool ContentRect(QRect *rect, const char *caller)
{
    if (!g_content) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "%s without a content widget", caller);
        return false;
    }
    *rect = QRect(g_contentPos, g_content->size());
    return true;
}

// The spinner in the middle of the main dialog (of the mask without one).
void CentreSpinner()
{
    BorvDialog *mask = g_dialogs[BorvDialog::DIALOG_LOADING_MASK];
    if (!mask || !g_spinner) {
        return;
    }
    QPoint centre = mask->rect().center();
    if (MainDialogBase *mainDialog = GetMainDialog()) {
        // The main dialog and the mask are separate windows, so the point goes through screen
        // coordinates.
        centre = mask->mapFromGlobal(mainDialog->mapToGlobal(mainDialog->rect().center()));
    }
    // A centre of (960, 540) puts the 16-pixel spinner at (952, 532).
    g_spinner->setGeometry(centre.x() - kSpinnerSize / 2, centre.y() - kSpinnerSize / 2, kSpinnerSize,
                           kSpinnerSize);
}

}  // namespace BorvDialogFile

using namespace BorvDialogFile;

BorvDialog::BorvDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
}

void BorvDialog::mouseReleaseEvent(QMouseEvent *event)
{
    // Emitted before the base class handles the event. The event lives only as long as this call,
    // so a receiver must not keep the pointer or take it through a queued connection.
    emit SigMouseRelease(event);
    QDialog::mouseReleaseEvent(event);
}

// Each part is tested on its own, so a repeated call rebuilds only what is gone and keeps the
// rest.
void BorvDialog::InitDialog(DialogType type)
{
    switch (type) {
        case DIALOG_SHADOW_MASK:
            if (!g_dialogs[type]) {
                g_dialogs[type] = MakeMask();
            }
            if (!g_shadowFrame) {
                auto *frame = new QWidget;
                auto *effect = new QGraphicsDropShadowEffect(frame);
                effect->setOffset(0, 0);
                effect->setBlurRadius(15);
                effect->setColor(
                    GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::MASK_VIDEO_COLOR));
                frame->setGraphicsEffect(effect);
                frame->setParent(g_dialogs[type]);
                // The mask's sheet has no selector and so reaches its children too; this one keeps
                // the mask colour off the frame.
                frame->setStyleSheet(QStringLiteral("QWidget{background-color: transparent}"));
                // A child added to a window that is already shown stays hidden until it is shown
                // itself, and MakeMask has shown the mask.
                frame->show();
                g_shadowFrame = frame;
            }
            break;
        case DIALOG_WIDGET:
            if (!g_dialogs[type]) {
                g_dialogs[type] = new BorvDialog(nullptr, Qt::FramelessWindowHint);
            }
            break;
        case DIALOG_LOADING_MASK:
            if (!g_dialogs[type]) {
                g_dialogs[type] = MakeMask();
            }
            if (!g_movie) {
                g_movie = new QMovie(QStringLiteral(":/ux/images/1x/icon_loading_spin.gif"));
                g_movie->start();
            }
            if (!g_spinner) {
                g_spinner = new QLabel(g_dialogs[type]);
                g_spinner->setMovie(g_movie);
                g_spinner->setStyleSheet(QStringLiteral("QLabel{background-color:transparent;}"));
                CentreSpinner();
                g_spinner->show();
            }
            break;
    }
    // MakeMask has to show its window to make it full screen; this hides it again. Calling
    // InitDialog for an overlay that is on screen therefore hides it as well.
    if (g_dialogs[type]) {
        g_dialogs[type]->hide();
    }
}

void BorvDialog::InitDialogs()
{
    InitDialog(DIALOG_SHADOW_MASK);
    InitDialog(DIALOG_WIDGET);
}

void BorvDialog::FreeDialog(DialogType type)
{
    if (type == DIALOG_SHADOW_MASK) {
        delete g_shadowFrame;
    } else if (type == DIALOG_LOADING_MASK) {
        delete g_spinner;
    }
    // Deleting the widget dialog also deletes a content widget that is still its child. A second
    // call is harmless, since the pointers are null by then and deleting null does nothing.
    delete g_dialogs[type];
}

void BorvDialog::FreeDialogs()
{
    FreeDialog(DIALOG_SHADOW_MASK);
    FreeDialog(DIALOG_WIDGET);
    FreeDialog(DIALOG_LOADING_MASK);
}

void BorvDialog::ShowDialog(DialogType type)
{
    BorvDialog *dialog = g_dialogs[type];
    switch (type) {
        case DIALOG_WIDGET:
            if (!dialog) {
                return;
            }
            if (g_content) {
                // Content of 400 x 250 stored with position (300, 200) gives the dialog that
                // screen rectangle, while the content itself sits at (0, 0) inside it. setParent
                // hides a widget, hence the explicit show.
                dialog->setGeometry(QRect(g_contentPos, g_content->size()));
                g_content->setParent(dialog);
                g_content->move(0, 0);
                g_content->show();
            }
            dialog->show();
            break;
        case DIALOG_SHADOW_MASK: {
            if (dialog) {
                dialog->show();
            }
            QRect rect;
            // The frame is tested first, so a missing frame does not log a missing content widget.
            if (g_shadowFrame && ContentRect(&rect, "ShowDialog(0)")) {
                g_shadowFrame->setGeometry(rect);
            }
            break;
        }
        case DIALOG_LOADING_MASK:
            if (dialog) {
                dialog->show();
                // After showing: a full-screen window takes its place only then.
                CentreSpinner();
            }
            break;
    }
}

void BorvDialog::ShowDialogs(QWidget *content, QPoint pos)
{
    if (!content) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "ShowDialogs without a content widget");
        return;
    }
    g_content = content;
    g_contentPos = pos;
    // The mask is shown first so that the dialog with the content opens over it.
    ShowDialog(DIALOG_SHADOW_MASK);
    ShowDialog(DIALOG_WIDGET);
}

void BorvDialog::HideDialog(DialogType type)
{
    if (g_dialogs[type]) {
        g_dialogs[type]->hide();
    }
}

void BorvDialog::HideDialogs()
{
    HideDialog(DIALOG_WIDGET);
    HideDialog(DIALOG_SHADOW_MASK);
    if (g_content) {
        g_content->hide();
    }
    // The content stays a child of the widget dialog; only the stored pointer is dropped. From
    // here RaiseWidgetDlg leaves the frame where it is, and ShowDialog(DIALOG_WIDGET) shows the
    // dialog without placing any content.
    g_content = nullptr;
}

// Moves the frame to the caller's rectangle instead of the stored content's and brings the mask
// forward; RaiseWidgetDlg puts the frame back around the content and raises the widget dialog.
void BorvDialog::RaiseShadowDlg(QRect rect)
{
    if (g_shadowFrame) {
        g_shadowFrame->setGeometry(rect);
    }
    if (g_dialogs[DIALOG_SHADOW_MASK]) {
        g_dialogs[DIALOG_SHADOW_MASK]->raise();
    }
}

void BorvDialog::RaiseWidgetDlg()
{
    QRect rect;
    if (g_shadowFrame && ContentRect(&rect, "RaiseWidgetDlg")) {
        g_shadowFrame->setGeometry(rect);
    }
    if (g_dialogs[DIALOG_WIDGET]) {
        g_dialogs[DIALOG_WIDGET]->raise();
    }
}

QPoint BorvDialog::GetDialogPos(DialogType type)
{
    // An overlay that does not exist gives (0, 0), the same as one placed at the screen origin.
    return g_dialogs[type] ? g_dialogs[type]->pos() : QPoint();
}

BorvDialog *BorvDialog::GetDialog(DialogType type)
{
    // Null before InitDialog and after FreeDialog for that type.
    return g_dialogs[type];
}

QWidget *BorvDialog::GetShadowFrame()
{
    return g_shadowFrame;
}

QWidget *BorvDialog::GetSpinnerLabel()
{
    return g_spinner;
}
