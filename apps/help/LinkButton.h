#pragma once
// A link of the help portal's bottom bar: an icon (its hover image while hovered) and a text with
// a shadow while hovered. A click opens the short-link service's address of the kind in the
// desktop's browser (never inside the client, so never with the server's sign-in cookies); a
// kind without an address opens nothing.

#include <QPushButton>

class ShadowLabelWidget;

class LinkButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool Hover READ IsHover WRITE SetHover)
public:
    enum BTN
    {
        BTN_FAQ = 0,
        BTN_COMPATIBILITY = 1,
        BTN_VIDEO = 2,
    };

    // The short-link base is the client setting "ShortLinkBase".
    LinkButton(QWidget *parent, BTN kind);

    void SetUiLink(BTN kind);
    bool IsHover() const { return m_hover; }
    void SetHover(bool hover);
    QString GetLink() const { return m_link; }
    ShadowLabelWidget *GetLabel() const { return m_label; }
    QWidget *GetIcon() const { return m_icon; }
    // The short-link service's address of a path (a '/' between them).
    static QString LinkOf(const QString &base, const QString &path);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void OpenLink();

    bool m_hover = false;
    QString m_link;
    QWidget *m_content = nullptr;
    QWidget *m_icon = nullptr;
    ShadowLabelWidget *m_label = nullptr;
};
