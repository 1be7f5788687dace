/*
 * Copies the listed members out of a rule on Import and hands the copy back on Export, so a member
 * not named in m_members never gets into m_values.
 */
#include "apps/actionrule/standin/ActRuleLeastPage.h"

#include <QLabel>
#include <QVBoxLayout>

ActRuleLeastPage::ActRuleLeastPage(QWidget *parent, ActRulePageMgr *mgr, const QString &title,
                                   const QStringList &members)
    : QWidget(parent), m_mgr(mgr), m_values(Json::objectValue), m_members(members)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_note = new QLabel(QStringLiteral("%1 (interim page: the stored settings are kept)").arg(title), this);
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    layout->addStretch(1);
    ResetContent();
}

void ActRuleLeastPage::ResetContent()
{
    m_values = Json::Value(Json::objectValue);
}

void ActRuleLeastPage::Import(const Json::Value &rule)
{
    // Clearing first keeps members of the previous rule from surviving when the new one lacks them
    // or is not an object.
    ResetContent();
    if (!rule.isObject()) {
        return;
    }
    for (const QString &name : m_members) {
        const std::string key = name.toStdString();
        // An absent member stays absent instead of becoming null.
        if (rule.isMember(key)) {
            m_values[key] = rule[key];
        }
    }
}

void ActRuleLeastPage::SetMembers(const Json::Value &values)
{
    Import(values);
}

Json::Value ActRuleLeastPage::Export() const
{
    return m_values;
}
