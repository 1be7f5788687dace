#include "login/ui/LoginInfoLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimeLine>

#include "login/ui/LoginPanelStyle.h"
#include "login/ui/LoginStateImageButton.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"

namespace LoginInfoLabelFile {
constexpr int LINE_HEIGHT = 21;
constexpr int TEXT_WIDTH_WITH_BUTTON = 205;
constexpr int TEXT_WIDTH_WITHOUT_BUTTON = 235;
constexpr int VERTICAL_PADDING = 26;
constexpr int CYCLE_MS = 1700;
}  // namespace LoginInfoLabelFile

LoginInfoLabel::LoginInfoLabel(QWidget *parent)
    : QWidget(parent),
      m_label(new QLabel(this)),
      m_infoButton(new LoginStateImageButton(LoginPanelStyle::InfoButtonImages(), this)),
      m_timeLine(new QTimeLine(LoginInfoLabelFile::CYCLE_MS, this))
{
    setObjectName(QStringLiteral("LoginInfoLabel"));
    setFixedWidth(275);
    m_label->setObjectName(QStringLiteral("InfoTextLabel"));
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::RichText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_infoButton->setObjectName(QStringLiteral("InfoButton"));
    m_infoButton->setFixedSize(24, 24);
    m_infoButton->setCursor(Qt::ArrowCursor);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_label, 1, Qt::AlignVCenter);
    m_timeLine->setLoopCount(0);
    m_timeLine->setCurveShape(QTimeLine::LinearCurve);
    connect(m_timeLine, &QTimeLine::valueChanged, this, &LoginInfoLabel::SlotLoadingStep);
    RetranslateUi();
    setProperty("Legal", true);
    SetButtonVisible(false);
}

void LoginInfoLabel::RetranslateUi()
{
    m_loadingText = StrTable::LoadStr(StrTable::vtry_common_common_loading).remove(QLatin1Char('.'));
}

void LoginInfoLabel::ShowLoading()
{
    show();
    SetLegal(true);
    SetButtonVisible(false);
    SetText(m_loadingText);
    if (m_timeLine->state() != QTimeLine::Running) {
        m_timeLine->start();
    }
}

void LoginInfoLabel::StopLoading()
{
    m_timeLine->stop();
}

void LoginInfoLabel::SlotLoadingStep(qreal value)
{
    const int dots = qMin(static_cast<int>(4 * value), 3);
    SetText(m_loadingText + QString(dots, QLatin1Char('.')));
}

void LoginInfoLabel::ShowErrorMessage(const QString &message, const QString &detail)
{
    show();
    SetButtonVisible(!detail.isEmpty());
    SetLegal(false);
    SetText(message);
    m_infoButton->setToolTip(detail);
}

void LoginInfoLabel::ShowNormalMessage(const QString &message)
{
    show();
    SetButtonVisible(false);
    SetLegal(true);
    SetText(message);
}

void LoginInfoLabel::SetText(const QString &text)
{
    using namespace LoginInfoLabelFile;
    m_shownText = text;
    m_label->setText(QStringLiteral("<div style=\"line-height: %1px;\">%2</div>")
                         .arg(LINE_HEIGHT)
                         .arg(text.toHtmlEscaped()));
    const int width = m_infoButton->isVisibleTo(this) ? TEXT_WIDTH_WITH_BUTTON : TEXT_WIDTH_WITHOUT_BUTTON;
    setFixedHeight(m_label->heightForWidth(width) + VERTICAL_PADDING);
}

void LoginInfoLabel::SetLegal(bool legal)
{
    setProperty("Legal", legal);
    style()->unpolish(this);
    style()->polish(this);
    update();
}

bool LoginInfoLabel::IsLegal() const
{
    return property("Legal").toBool();
}

void LoginInfoLabel::SetButtonVisible(bool visible)
{
    m_infoButton->setVisible(visible);
    layout()->setContentsMargins(20, 11, visible ? 50 : 20, 11);
}

bool LoginInfoLabel::IsButtonVisible() const
{
    return m_infoButton->isVisibleTo(this);
}

QString LoginInfoLabel::GetDetail() const
{
    return m_infoButton->toolTip();
}

void LoginInfoLabel::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void LoginInfoLabel::resizeEvent(QResizeEvent *event)
{
    m_infoButton->move(width() - 32, (height() - 24) / 2);
    QWidget::resizeEvent(event);
}
