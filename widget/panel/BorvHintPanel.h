#pragma once
// The rounded notice box shown where a list or page has nothing to show: an optional question
// or information icon beside a word-wrapped text (plain or rich; "<br>" separates lines). The
// box floats in the middle of the area the panel fills and is as narrow as its longest line,
// up to the skin's maximum width, where lines wrap; a shown panel narrower than that wraps them
// within its own width. A link in the text is reported by
// SigLinkActivated; the pointer turns into a hand over links. The panel inserts nothing into
// the text: an owner that builds a rich text around names escapes them (QString::toHtmlEscaped)
// so that a name shows as written and cannot add a link. GUI thread only.

#include <QWidget>

#include "widget/label/BorvIconType.h"

class QLabel;

class BorvHintPanel : public QWidget
{
    Q_OBJECT
public:
    explicit BorvHintPanel(QWidget *parent = nullptr);

    void SetText(QString text);
    QString GetText() const;
    void SetIcon(BORV_ICON_TYPE type);
    // The dark rounded background of the live-view layout form's notice.
    void SetBackgroundStyleSheet();

    QLabel *GetTextLabel() const;
    QLabel *GetIconLabel() const;
    QWidget *GetBox() const;

signals:
    void SigLinkActivated(QString strLink);

public slots:
    void SlotLinkHovered(QString strLink);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // toWidth: on a show or a new width, where only a changed minimum is set.
    void AdjustTextLabel(bool toWidth = false);

    QWidget *m_box = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_iconLabel = nullptr;
};
