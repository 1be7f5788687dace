#pragma once
// The message box of a locked desktop: a rounded panel with an icon, a bold title, a message that
// may hold links and a "Logout" link at its bottom right. It decides nothing itself: its owner
// fills in title, message and icon, puts it on a screen mask and reacts to its two link signals.
// Hovering a link shows the pointing hand over the message; leaving it restores the arrow.
// GUI thread only.

#include <QWidget>

class QLabel;

class DesktopLockWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopLockWidget(QWidget *parent = nullptr);

    void UpdateTitle(QString title);
    // Rich text with links is allowed.
    void UpdateContent(QString content);
    // The icon's style sheet (normally an image).
    void UpdateIconStyle(QString style);

    QLabel *GetTitleLabel() const { return m_title; }
    QLabel *GetContentLabel() const { return m_content; }
    QLabel *GetLogoutLabel() const { return m_logout; }
    QWidget *GetIcon() const { return m_icon; }

signals:
    void SigContentLinkActivate(QString strLink);
    void SigLogoutLinkActivate(QString strLink);

public slots:
    void SlotLinkHovered(const QString &link);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUi();

    QLabel *m_title = nullptr;
    QLabel *m_content = nullptr;
    QLabel *m_logout = nullptr;
    QWidget *m_icon = nullptr;
};
