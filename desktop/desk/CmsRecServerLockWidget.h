#pragma once
// The panel shown in the middle of the main dialog, above the full-screen mask, while the server
// the client is signed in to works as a recording server under a central-management host and may
// not be used directly. It explains why, offers administrators the central-management window
// ("CMS" link), and offers to sign out ("LOGOUT"), or, for a client that shows one app alone, to
// close ("CLOSE").
//
// Contract: the main dialog makes it once, on first need, refreshes its texts (UpdateText) each
// time it shows it and places it above the screen mask. GUI thread only.

#include <QWidget>

class QLabel;

class CmsRecServerLockWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CmsRecServerLockWidget(QWidget *parent);

    void UpdateText();
    void RetranslateUi() { UpdateText(); }
    QString GetTitleText() const;
    QString GetBodyText() const;
    QString GetActionText() const;
    // The skin image the icon shows.
    QString GetIconPath() const { return m_iconPath; }

public slots:
    void SlotLinkHovered(const QString &link);
    void SlotLinkActivated(const QString &link);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUi();

    QLabel *m_titleLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_actionLabel = nullptr;
    QWidget *m_iconWidget = nullptr;
    QString m_iconPath;
};
