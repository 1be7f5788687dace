/*
 * Builds a wizard page's title, content and covering hint panel, and links the page to its wizard.
 * SetWizard must run before Field, MaskWithStatus or UnmaskWithClear can have effect; until then
 * they log and return. Status signals are relayed through the wizard's own signals, while masking
 * calls it directly. Change tracking has no list of its own: the page's child widgets are searched
 * on each request.
 */
#include "widget/window/BorvWizardPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvWizard.h"

BorvWizardPage::BorvWizardPage(QWidget *parent) : QWidget(parent)
{
    const Skin *skin = GetSkinInstance();
    setMinimumSize(skin->GetSize(SKIN_MODULE::BORV_WIZARD, SKIN_BORV_WIZARD::WIZARD_PAGE_MIN_SIZE));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    const int titleSize = skin->GetInt(SKIN_MODULE::BORV_WIZARD, SKIN_BORV_WIZARD::TITLE_FONT_SIZE);
    setStyleSheet(
        QStringLiteral("QLabel#PageTitle{font-size: %1px;  font-weight: bold; padding: 0px 0px 11px 1px; "
                       "margin-top: 9px;}QLabel#PageTitle{border-width: 0px 0px 1px 0px; border-style: "
                       "solid; border-color: #cccccc;}")
            .arg(titleSize));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(skin->GetInt(SKIN_MODULE::BORV_WIZARD, SKIN_BORV_WIZARD::PAGE_LAYOUT_SPACING));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("PageTitle"));
    m_titleLabel->setMinimumSize(
        skin->GetSize(SKIN_MODULE::BORV_WIZARD, SKIN_BORV_WIZARD::PAGE_TITLE_MIN_SIZE));
    m_titleLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    // Stays hidden until SetPageTitle, so an untitled page gives the title and its rule no room.
    m_titleLabel->hide();
    m_layout->addWidget(m_titleLabel);
}

namespace BorvWizardPageFile {

// Searches at every depth, so fields nested in tabs or group boxes count too. The pointers are
// borrowed from the widget tree and gathered anew per call, which picks up fields added since and
// leaves out deleted ones.
QList<BorvRevertable *> Revertables(QWidget *page)
{
    QList<BorvRevertable *> fields;
    for (QWidget *child : page->findChildren<QWidget *>()) {
        if (auto *field = dynamic_cast<BorvRevertable *>(child)) {
            fields.append(field);
        }
    }
    return fields;
}

}  // namespace BorvWizardPageFile

void BorvWizardPage::CommitEntry()
{
    for (BorvRevertable *field : BorvWizardPageFile::Revertables(this)) {
        field->CommitChange();
    }
}

bool BorvWizardPage::HoldsChange()
{
    bool changed = false;
    // Every field is asked: an implementer may refresh its state in IsDirty().
    for (BorvRevertable *field : BorvWizardPageFile::Revertables(this)) {
        // IsDirty() has to stand left of the ||: with the operands swapped, the first dirty field
        // would short-circuit the calls on the rest.
        changed = field->IsDirty() || changed;
    }
    return changed;
}

void BorvWizardPage::SetPageTitle(const QString &title)
{
    m_title = title;
    // A hidden label has no width of its own yet: show it and let the layout size it first.
    m_titleLabel->show();
    m_layout->activate();
    SetElidedText(m_title, m_titleLabel, 0, false);
    // Fields taller than the page yield (they scroll), never the title: its least height is the
    // whole line with its padding and rule.
    m_titleLabel->ensurePolished();
    // Only ever raises the height: with a minimum of 30 and a hint of 42 it becomes 42, and a
    // later hint of 36 leaves it at 42.
    m_titleLabel->setMinimumHeight(qMax(m_titleLabel->minimumHeight(), m_titleLabel->sizeHint().height()));
}

void BorvWizardPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Elides again from the full m_title, not from the label's text, so a widened page can show
    // words cut earlier.
    if (!m_title.isEmpty()) {
        SetElidedText(m_title, m_titleLabel, 0, false);
    }
    // The panel is in no layout and has to follow the page's size by hand; a hidden one is sized
    // when ShowEmptyStyle next shows it.
    if (m_hint && m_hint->isVisible()) {
        m_hint->resize(size());
    }
}

// The layout makes the content a child of the page, which then owns it. A second call adds below
// the earlier content and does not replace it.
void BorvWizardPage::SetPageContent(QWidget *content)
{
    if (!content) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "ERROR: pPageContent is null");
        return;
    }
    content->setFocusPolicy(Qt::ClickFocus);
    m_layout->addWidget(content);
    content->show();
}

// An invalid QVariant comes back both without a wizard and for a name never set, so callers can't
// tell the two apart.
QVariant BorvWizardPage::Field(const QString &name) const
{
    if (!m_pWizard) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "ERROR: m_pWidget is null");
        return QVariant();
    }
    return m_pWizard->Field(name, QVariant());
}

void BorvWizardPage::ShowEmptyStyle(bool show, const QString &text)
{
    if (!show) {
        if (m_hint) {
            m_hint->hide();
        }
        return;
    }
    if (!m_hint) {
        m_hint = new BorvHintPanel(this);
    }
    m_hint->SetText(text);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_hint->move(0, 0);
    m_hint->resize(size());
    m_hint->setStyleSheet(QStringLiteral("background-color: rgba(238, 238, 238, 255)"));
    m_hint->show();
    // Content added after the panel was made would otherwise be stacked above it.
    m_hint->raise();
}

void BorvWizardPage::SetWizard(BorvWizard *wizard)
{
    if (!wizard) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "ERROR: pWizard is null");
        return;
    }
    m_pWizard = wizard;
    // Unique connections keep a repeated call with the same wizard from delivering each status
    // signal twice.
    connect(this, &BorvWizardPage::SigShowStatus, wizard, &BorvWizard::SigShowStatus, Qt::UniqueConnection);
    connect(this, &BorvWizardPage::SigClearStatus, wizard, &BorvWizard::SigClearStatus, Qt::UniqueConnection);
}

void BorvWizardPage::MaskWithStatus(WIDGET_STATUS_ID id)
{
    if (!m_pWizard) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "ERROR: m_pWizard is null");
        return;
    }
    m_pWizard->MaskWithStatus(id);
}

void BorvWizardPage::UnmaskWithClear()
{
    if (!m_pWizard) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "ERROR: m_pWizard is null");
        return;
    }
    m_pWizard->UnmaskWithClear();
}
