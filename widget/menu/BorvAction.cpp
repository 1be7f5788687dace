#include "widget/menu/BorvAction.h"

#include <QPainter>
#include <QStyle>

#include "skin/Skin.h"
#include "widget/Repolish.h"
#include "widget/WidgetUtils.h"

BorvAction::BorvAction(QWidget *parent, StrTable::StringID id, bool alwaysTooltip, QWidget *reference)
    : BorvBaseButton(parent, alwaysTooltip), m_strId(id), m_reference(reference), m_hasReference(reference)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    RetranslateUi();
    UpdateVisible();
}

BorvAction::BorvAction(QWidget *parent, StrTable::StringID id, bool alwaysTooltip, Predicate predicate)
    : BorvAction(parent, id, alwaysTooltip, static_cast<QWidget *>(nullptr))
{
    // Stored after the first UpdateVisible(): the predicate is first asked when the menu opens.
    m_predicate = std::move(predicate);
}

BorvAction::BorvAction(QWidget *parent, StrTable::StringID id, bool alwaysTooltip, std::function<bool()> predicate)
    : BorvAction(parent, id, alwaysTooltip, predicate ? Predicate([predicate](QWidget *) { return predicate(); })
                                                      : Predicate())
{
}

QString BorvAction::GetText() const
{
    return m_prefix + (m_strId > 0 ? StrTable::LoadStr(m_strId) : m_text) + m_suffix;
}

void BorvAction::RetranslateUi()
{
    setText(GetText());
}

void BorvAction::SetText(const QString &text)
{
    m_text = text;
    setText(text);
}

void BorvAction::SetOriText(const QString &text)
{
    m_text = text;
}

void BorvAction::AddPrefix(const QString &prefix)
{
    m_prefix = prefix;
}

void BorvAction::AddSuffix(const QString &suffix)
{
    m_suffix = suffix;
}

void BorvAction::SetStringId(StrTable::StringID id)
{
    m_strId = id;
}

StrTable::StringID BorvAction::GetStrId() const
{
    return static_cast<StrTable::StringID>(m_strId);
}

void BorvAction::SetCheckBoxVisible(bool visible)
{
    m_checkBoxVisible = visible;
    // The style sheet leaves room for the check box.
    setProperty("CheckBoxVisible", visible);
    RepolishIfPolished(this);
}

bool BorvAction::IsCheckBoxVisible() const
{
    return m_checkBoxVisible;
}

bool BorvAction::IsReferenceEnabled() const
{
    if (m_hasReference) {
        return m_reference && m_reference->isEnabled();
    }
    if (m_predicate) {
        return m_predicate(const_cast<BorvAction *>(this));
    }
    return true;
}

void BorvAction::SetExplicitVisible(bool visible)
{
    m_explicitVisible = visible;
}

bool BorvAction::IsExplicitVisible() const
{
    return m_explicitVisible;
}

bool BorvAction::IsShownOnOpen() const
{
    return m_explicitVisible && IsReferenceEnabled();
}

void BorvAction::UpdateVisible()
{
    setVisible(IsShownOnOpen());
}

void BorvAction::paintEvent(QPaintEvent *event)
{
    BorvBaseButton::paintEvent(event);
    if (!m_checkBoxVisible) {
        return;
    }
    const QPixmap image = LoadSkinPixmap(
        GetSkinInstance()
            ->GetPath(SKIN_MODULE::BORV_CHECK_BOX, SKIN_BORV_CHECK_BOX::CHECK_BOX)
            .arg(isChecked() ? QStringLiteral("chk") : QStringLiteral("unchk"),
                 isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled")));
    if (image.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(2, 3), LogicalSize(image)), image);
}
