/*
 * Covers a widget while it loads and puts off making the spinner until it is needed. Changes to
 * the spinner go through Do, which applies them at once if the widget exists and otherwise queues
 * them; LoadingWidget creates it and replays the queue in order. CenterLoadingWidget takes part in
 * both paths: without a widget it queues a centring, with one it moves it. Show and Hide need a
 * parent and do nothing but log without one.
 */
#include "widget/mask/BorvLoadingMask.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QtMath>

#include "core/JournalSender.h"
#include "skin/Skin.h"

BorvLoadingMask::BorvLoadingMask(QWidget *masked, LOADING_MASK_STYLE style) : QWidget(masked)
{
    setObjectName(QStringLiteral("MaskBackground"));
    setMinimumSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::BORV_LOADING_MASK, SKIN_BORV_LOADING_MASK::MASK_MIN_SIZE));
    SetMaskStyle(style);
    hide();
}

BorvLoadingWidget *BorvLoadingMask::LoadingWidget()
{
    if (!m_loadingWidget) {
        // The pointer is set before the replay, because Apply uses it and a centring would
        // otherwise be queued again instead of carried out.
        m_loadingWidget = new BorvLoadingWidget(this);
        m_loadingWidget->hide();
        // The steps are taken out of the member first, so the loop runs over a list that nothing
        // called from it can change. Replayed centrings use the mask's size at this moment, not
        // the size when they were queued.
        const QVector<PendingStep> steps = std::move(m_pending);
        m_pending.clear();
        for (const PendingStep &step : steps) {
            Apply(step);
        }
    }
    return m_loadingWidget;
}

void BorvLoadingMask::Apply(const PendingStep &step)
{
    // A new text is centred at once; a new style or icon waits for the next centring.
    switch (step.kind) {
        case PendingStep::Text:
            m_loadingWidget->SetText(step.text);
            CenterLoadingWidget();
            break;
        case PendingStep::Style:
            m_loadingWidget->SetStyle(step.style);
            break;
        case PendingStep::InfoIcon:
            m_loadingWidget->SetInfoIcon();
            m_loadingWidget->adjustSize();
            break;
        case PendingStep::Retranslate:
            m_loadingWidget->RetranslateUi();
            CenterLoadingWidget();
            break;
        case PendingStep::Centre:
            CenterLoadingWidget();
            break;
    }
}

// Two centrings in a row are stored as one, but Centre, Style, Centre keeps all three, as the
// style may change the size between them.
void BorvLoadingMask::Do(const PendingStep &step)
{
    if (m_loadingWidget) {
        Apply(step);
        return;
    }
    // A later centring puts the widget where an earlier one did, given what came in between.
    if (step.kind == PendingStep::Centre && !m_pending.isEmpty() &&
        m_pending.last().kind == PendingStep::Centre) {
        return;
    }
    m_pending.append(step);
    // A mask that keeps taking texts and centrings without ever showing its spinner would keep
    // them all: past a few, it makes the widget, which then takes each as it comes.
    constexpr int kMostPending = 16;
    // The check follows the append, so the 17th step creates the widget and is itself replayed
    // with the other 16. The widget stays hidden until it is shown explicitly.
    if (m_pending.size() > kMostPending) {
        LoadingWidget();
    }
}

void BorvLoadingMask::SetMaskStyle(LOADING_MASK_STYLE style)
{
    // The application sheet matches the property; a sheet of the mask's own would be parsed and
    // matched again for the mask and its spinner.
    const char *name = style == LOADING_MASK_STYLE_TRANSPARENT ? "Transparent" : "Dimmed";
    // On the first call the property is unset and compares as empty, so the style is always
    // written then. Later calls with the same style skip the restyling.
    if (property("MaskStyle").toByteArray() == name) {
        return;
    }
    setProperty("MaskStyle", QByteArray(name));
    // Before the first polish there is nothing to redo, since that polish will read the property.
    // The QWidget:: prefix is needed because the parameter hides the style() method.
    if (testAttribute(Qt::WA_WState_Polished)) {
        QWidget::style()->unpolish(this);
        QWidget::style()->polish(this);
        update();
    }
}

void BorvLoadingMask::SetLoadingStyle(LOADING_WIDGET_STYLE style)
{
    // The fields of a step that its kind does not use are fillers; Apply reads the text for Text
    // and the style for Style alone.
    Do({PendingStep::Style, QString(), style});
}

void BorvLoadingMask::SetMaskingWidget(QWidget *widget)
{
    if (parentWidget() && parentWidget() != widget) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3,
                 "WARNING: assigning masking widget from one to another");
    }
    // setParent() hides a widget, so the state is read before it and restored after.
    const bool hidden = isHidden();
    setParent(widget);
    setVisible(!hidden);
}

void BorvLoadingMask::Show(bool showLoading)
{
    QWidget *masked = parentWidget();
    if (!masked) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "ERROR: masking widget is not set in BorvLoadingMask");
        return;
    }
    // isHidden() reports the mask's own flag, so a mask shown inside a window that is not visible
    // yet counts as shown. The message does not stop the call: raising, sizing and centring are
    // done again.
    if (!isHidden()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "WARNING: the mask is already shown");
    }
    raise();
    show();
    if (showLoading) {
        LoadingWidget()->show();
    }
    // Centring comes last because it needs the mask's final size and, if the spinner was just
    // made, the widget it moves.
    resize(masked->size());
    CenterLoadingWidget();
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Show loading mask [w: %d, h: %d]", masked->width(),
             masked->height());
}

void BorvLoadingMask::Hide()
{
    if (!parentWidget()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "ERROR: masking widget is not set in BorvLoadingMask");
        return;
    }
    if (isHidden()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "WARNING: the mask is already hidden");
    }
    if (m_loadingWidget && !m_loadingWidget->isHidden()) {
        m_loadingWidget->hide();
    }
    hide();
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Hide loading mask");
}

void BorvLoadingMask::SetText(const QString &text)
{
    Do({PendingStep::Text, text, LOADING_WIDGET_STYLE_BOXED});
}

void BorvLoadingMask::SetInfoIcon()
{
    Do({PendingStep::InfoIcon, QString(), LOADING_WIDGET_STYLE_BOXED});
}

void BorvLoadingMask::RetranslateUi()
{
    Do({PendingStep::Retranslate, QString(), LOADING_WIDGET_STYLE_BOXED});
}

void BorvLoadingMask::CenterLoadingWidget()
{
    if (!m_loadingWidget) {
        Do({PendingStep::Centre, QString(), LOADING_WIDGET_STYLE_BOXED});
        return;
    }
    const QSize mask = size();
    const QSize loading = m_loadingWidget->size();
    if (isVisible() && m_loadingWidget->isVisible() &&
        (loading.width() > mask.width() || loading.height() > mask.height())) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "Loading widget bigger than masking widget");
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "Loading widget = (%d, %d), masking widget = (%d, %d)",
                 loading.width(), loading.height(), mask.width(), mask.height());
    }
    // Halves round up: 101 - 50 = 51 gives floor(25.5 + 0.5) = 26. A spinner larger than the mask
    // gets a negative offset and sticks out on both sides, which is logged above while both are
    // visible.
    m_loadingWidget->move(qFloor((mask.width() - loading.width()) * 0.5 + 0.5),
                          qFloor((mask.height() - loading.height()) * 0.5 + 0.5));
}

void BorvLoadingMask::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    CenterLoadingWidget();
}

void BorvLoadingMask::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // The base handler ignores the press, which would pass it to the parent, so accepting has to
    // come after it.
    event->accept();
    emit SigClicked();
}

void BorvLoadingMask::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
