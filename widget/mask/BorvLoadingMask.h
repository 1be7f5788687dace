#pragma once
// A translucent layer over a widget while its data loads: it swallows mouse presses and
// carries a centred loading widget.
//
// The loading widget (spinner and text) is made when it is first shown (Show(true)) or asked
// for (LoadingWidget()); most masks are shown without it. Texts, styles, the information icon
// and translations given before are kept in their order and applied to it when it is made,
// centred as they left it, so that it is as one made with the mask. GUI thread only.

#include <QVector>

#include <QWidget>

#include "widget/progress/BorvLoadingWidget.h"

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

    // Makes the loading widget when it does not exist yet.
    BorvLoadingWidget *LoadingWidget();

signals:
    void SigClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A change kept for a loading widget not made yet.
    struct PendingStep
    {
        enum Kind
        {
            Text,
            Style,
            InfoIcon,
            Retranslate,
            Centre,
        };
        Kind kind;
        QString text;
        LOADING_WIDGET_STYLE style;
    };

    void CenterLoadingWidget();
    void Apply(const PendingStep &step);
    // Applies step to the loading widget, or keeps it until the widget is made.
    void Do(const PendingStep &step);

    BorvLoadingWidget *m_loadingWidget = nullptr;
    QVector<PendingStep> m_pending;
};
