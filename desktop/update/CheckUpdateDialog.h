#pragma once
// The check-for-update dialog of the user menu: asks the update service, shortly after it is
// shown, whether a newer client is offered, says so, and on consent hands the offer to the
// update dialog. A native, application-modal dialog of fixed size 500 x 200 (title bar with a
// close button only), deleted when closed with its controller, states and any query running.
// Its pages and bottom-bar buttons belong to the controller's current state. GUI thread only.

#include <QDialog>

#include "widget/window/BorvBottomBar.h"

class CheckUpdateController;

class CheckUpdateDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 200;

    explicit CheckUpdateDialog(QWidget *parent);

    // Puts widget in place of the current page (null is ignored).
    void AddToContent(QWidget *widget);
    QWidget *GetContent() const { return m_content; }
    QWidget *GetCurrentPage() const { return m_page; }
    void ClearBottomButtons();
    void AddBottomButton(BOTTOM_BUTTON_ID id);
    BorvBaseButton *GetBottomButton(BOTTOM_BUTTON_ID id);
    BorvBottomBar *GetBottomBar() const { return m_bar; }
    CheckUpdateController *GetController() const { return m_controller; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    CheckUpdateController *m_controller = nullptr;
    QWidget *m_content = nullptr;
    BorvBottomBar *m_bar = nullptr;
    QWidget *m_page = nullptr;
};
