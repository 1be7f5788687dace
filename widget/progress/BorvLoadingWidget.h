#pragma once
// The loading indicator: a spinner followed by a text ("Loading..." unless the caller says
// otherwise), as a framed box with a drop shadow or on a transparent background. The spinner
// runs only while the widget is shown. The box's shadow is a painted one (BorvWidgetShadow, a
// sibling under it, made when the box first shows in a parent), not a graphics effect: an effect
// would render the box and its spinner again into a picture at every frame of the spinner.

#include <QPointer>
#include <QWidget>

class BorvWidgetShadow;
class QLabel;
class QMovie;

enum LOADING_WIDGET_STYLE
{
    LOADING_WIDGET_STYLE_BOXED = 0,
    LOADING_WIDGET_STYLE_TRANSPARENT = 1,
};

class BorvLoadingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BorvLoadingWidget(QWidget *parent = nullptr);

    void SetText(const QString &text);
    void SetStyle(LOADING_WIDGET_STYLE style);
    // Replaces the spinner by the information icon.
    void SetInfoIcon();
    void RetranslateUi();

    QString Text() const;
    QMovie *Movie() const;
    // The boxed style's painted shadow, null before the box first showed in a parent (and in the
    // transparent style).
    BorvWidgetShadow *Shadow() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The text and its look, without sizing the widget again.
    void ApplyText(const QString &text);
    void EnsureShadow();

    bool m_boxed = false;
    QPointer<BorvWidgetShadow> m_shadow;
    QLabel *m_textLabel = nullptr;
    QLabel *m_iconLabel = nullptr;
};
