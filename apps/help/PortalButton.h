#pragma once
// A big button of the help portal: its picture, a bold title (blue while hovered) and a wrapped
// description. BTN_SCENARIO leads to the tutorial list, BTN_HOWTO to the how-to articles; any
// other kind has no picture and no texts.

#include <QPushButton>

class BorvWrapLabel;
class PortalTitleLabel;

class PortalButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool Hover READ IsHover WRITE SetHover)
public:
    enum BTN
    {
        BTN_SCENARIO = 0,
        BTN_HOWTO = 1,
    };

    PortalButton(QWidget *parent, BTN kind);

    void SetUi(BTN kind);
    bool IsHover() const { return m_hover; }
    void SetHover(bool hover);

    QWidget *GetIcon() const { return m_icon; }
    PortalTitleLabel *GetTitle() const { return m_title; }
    BorvWrapLabel *GetDescription() const { return m_desc; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hover = false;
    QWidget *m_icon = nullptr;
    QWidget *m_text = nullptr;
    PortalTitleLabel *m_title = nullptr;
    BorvWrapLabel *m_desc = nullptr;
};
