#pragma once
// A banner along the bottom of a screen's desktop: a one- or two-line coloured strip with a
// rich-text message whose links start actions ("CMS_failover" opens the central-management
// window at its failover list, "Logout" signs out). The desktop owns its banners and decides when
// each shows and what it says.
//
// Contract: made hidden; its width follows the parent's. The height is one line (the skin's alert
// height) when the message's plain text fits on one line, else two; a resize recomputes it. A
// closable banner closed by the user (after the notice's OK) stays hidden, whatever SetVisible
// asks, until Reset. GUI thread only.

#include <QLabel>

class BorvBaseButton;

class DesktopAlertWidget : public QLabel
{
    Q_OBJECT
public:
    DesktopAlertWidget(QWidget *parent, bool closable);

    void SetText(const QString &html);
    QString GetHtml() const { return m_html; }
    void SetVisible(bool visible);
    void Reset() { m_closedByUser = false; }
    bool IsClosedByUser() const { return m_closedByUser; }
    BorvBaseButton *GetCloseButton() const { return m_closeButton; }

public slots:
    void SlotResize();
    void SlotLinkHovered(const QString &link);
    void SlotLinkActivated(const QString &link);
    void SlotWarnClosed();

private:
    void InitUi();
    // The room at the right end a closable banner keeps free for its close button.
    static int CloseButtonRoom();

    bool m_closable;
    bool m_closedByUser = false;
    QString m_html;
    BorvBaseButton *m_closeButton = nullptr;
};
