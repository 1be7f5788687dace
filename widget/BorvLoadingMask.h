#pragma once
// A translucent layer over a widget while its data loads: it swallows mouse presses and
// carries a centred loading widget.

#include <QWidget>

#include "widget/BorvLoadingWidget.h"

enum LOADING_MASK_STYLE
{
    LOADING_MASK_STYLE_DIMMED = 0,
    LOADING_MASK_STYLE_TRANSPARENT = 1,
};

class BorvLoadingMask : public QWidget
{
    Q_OBJECT
public:
    explicit BorvLoadingMask(QWidget *masked, LOADING_MASK_STYLE style = LOADING_MASK_STYLE_DIMMED);

    void SetMaskStyle(LOADING_MASK_STYLE style);
    void SetLoadingStyle(LOADING_WIDGET_STYLE style);
    void SetMaskingWidget(QWidget *widget);
    // Shows the layer over its parent; with showLoading the spinner too.
    void Show(bool showLoading);
    void Hide();
    void SetText(const QString &text);
    void SetInfoIcon();
    void RetranslateUi();

    BorvLoadingWidget *LoadingWidget() { return &m_loadingWidget; }

signals:
    void SigClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void CenterLoadingWidget();

    BorvLoadingWidget m_loadingWidget;
};
