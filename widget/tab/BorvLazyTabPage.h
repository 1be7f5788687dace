#pragma once
// The stand-in a tab widget holds for a page that is built when first needed: when it is first
// shown (its tab chosen, or the window shown with it current) or asked for with GetPage(). Until
// then the window pays nothing for the page. Once built, the page fills the stand-in (no
// margins) and the stand-in answers for it as a revertable, lockable and help-indexed page; a
// page not yet built is never dirty, never locked and has no help topic of its own.
// GUI thread only.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvLazyTabPage : public QWidget, public BorvRevertable, public BorvLockable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // build makes the page with the given parent; it is called once at most.
    using Builder = std::function<QWidget *(QWidget *parent)>;
    BorvLazyTabPage(Builder build, QWidget *parent = nullptr);

    // The page, built now when it was not.
    QWidget *GetPage();
    // The page when it is built, else nullptr.
    QWidget *GetBuiltPage() const { return m_page; }
    bool IsBuilt() const { return m_page != nullptr; }

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    bool IsLocked() override;
    QString GetHelpIndex() override;

signals:
    // Right after the page is built, before it is shown.
    void SigBuilt(QWidget *page);

protected:
    void showEvent(QShowEvent *event) override;

private:
    BorvRevertable *Revertable() const;

    Builder m_build;
    QPointer<QWidget> m_page;
};
