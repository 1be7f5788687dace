#pragma once
// A frameless dialog that reports mouse releases, and the keeper of three process-wide overlays
// built from it, one per DialogType: the shadow mask (a full-screen, 90 % opaque mask whose
// transparent frame throws a shadow around the content's place), the widget dialog (a frameless
// dialog hosting the caller's content widget) and the loading mask (a full-screen mask with a
// 16 x 16 spinner centred on the main dialog). ShowDialogs stores the content widget and its
// place; the operations that need it log and skip that part while none is stored. The spinner
// animation outlives FreeDialog(2) and is reused by the next InitDialog(2). GUI thread only.

#include <QDialog>
#include <QPoint>
#include <QRect>

class QMouseEvent;

class BorvDialog : public QDialog
{
    Q_OBJECT
public:
    enum DialogType : int
    {
        DIALOG_SHADOW_MASK = 0,
        DIALOG_WIDGET = 1,
        DIALOG_LOADING_MASK = 2,
    };

    explicit BorvDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    static void InitDialog(DialogType type);
    static void InitDialogs();
    static void FreeDialog(DialogType type);
    static void FreeDialogs();
    static void ShowDialog(DialogType type);
    // content is required; null is logged and ignored.
    static void ShowDialogs(QWidget *content, QPoint pos);
    static void HideDialog(DialogType type);
    // Hides the widget dialog and the shadow mask, hides the content and forgets it; the loading
    // mask stays as it is.
    static void HideDialogs();
    static void RaiseShadowDlg(QRect rect);
    static void RaiseWidgetDlg();
    static QPoint GetDialogPos(DialogType type);

    // For tests and the gallery: the overlay of a type, the shadow frame, the spinner label.
    static BorvDialog *GetDialog(DialogType type);
    static QWidget *GetShadowFrame();
    static QWidget *GetSpinnerLabel();

signals:
    void SigMouseRelease(QMouseEvent *pEvent);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
