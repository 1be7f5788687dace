#pragma once
// Stand-in: the kit's titled panel, as far as the table panel uses it: a title above a content
// widget, and an automatic width that follows the content. Replaced by the widget kit's panel
// (menu buttons, tabs, panels ...), whose interface this one follows. GUI thread only.

#include <QWidget>

class QLabel;

class BorvPanel : public QWidget
{
    Q_OBJECT
public:
    explicit BorvPanel(QWidget *parent = nullptr);

    QWidget *GetContentWidget() const { return m_content; }
    void SetTitle(const QString &title);
    QString GetTitle() const;
    // On: the panel takes the width its content asks for.
    void EnableAutoWidth(bool on);

private:
    QLabel *m_title = nullptr;
    QWidget *m_content = nullptr;
};
