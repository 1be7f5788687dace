#pragma once
// An entry of a context menu: a base button whose text comes from a string id (a literal text
// when the id is 0), with an optional prefix and suffix, re-read by RetranslateUi(). Whether it
// shows when its menu opens follows a reference widget (shown exactly while that widget is
// enabled), else a predicate, combined with an explicit visibility that its owner sets: an entry
// hidden on purpose (for example one gated by a privilege) stays hidden when the menu opens
// again. It can paint a check box at its left. GUI thread only.

#include <QPointer>

#include <functional>

#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"

class BorvAction : public BorvBaseButton
{
    Q_OBJECT
public:
    using Predicate = std::function<bool(QWidget *)>;

    BorvAction(QWidget *parent, StrTable::StringID id, bool alwaysTooltip = false, QWidget *reference = nullptr);
    BorvAction(QWidget *parent, StrTable::StringID id, bool alwaysTooltip, Predicate predicate);
    BorvAction(QWidget *parent, StrTable::StringID id, bool alwaysTooltip, std::function<bool()> predicate);

    // prefix + (id > 0 ? the id's text : the literal text) + suffix.
    QString GetText() const;
    virtual void RetranslateUi();
    // Stores the literal text and shows it at once (without prefix and suffix).
    void SetText(const QString &text);
    // Stores the literal text only.
    void SetOriText(const QString &text);
    void AddPrefix(const QString &prefix);
    void AddSuffix(const QString &suffix);
    void SetStringId(StrTable::StringID id);
    StrTable::StringID GetStrId() const;
    void SetCheckBoxVisible(bool visible);
    bool IsCheckBoxVisible() const;

    // With a reference widget, whether it is enabled; else the predicate's answer; else true.
    bool IsReferenceEnabled() const;
    // The owner's own choice; false keeps the entry hidden whatever its reference says.
    void SetExplicitVisible(bool visible);
    bool IsExplicitVisible() const;
    // Whether the entry shows when its menu opens.
    bool IsShownOnOpen() const;
    // Shows or hides the entry as IsShownOnOpen() says.
    void UpdateVisible();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_strId = 0;
    QString m_text;
    QString m_prefix;
    QString m_suffix;
    QPointer<QWidget> m_reference;
    bool m_hasReference = false;
    bool m_checkBoxVisible = false;
    bool m_explicitVisible = true;
    Predicate m_predicate;
};
