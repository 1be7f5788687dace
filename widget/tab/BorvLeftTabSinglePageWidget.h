#pragma once
// Left tabs keyed by arbitrary values, with section captions between them; choosing a tab only
// reports its key (SigTabChanged) and the owner decides which page to show. GUI thread only.

#include <QMap>
#include <QVariant>

#include "widget/tab/BorvLeftTabBase.h"

class BorvLeftTabSinglePageWidget : public BorvLeftTabBase
{
    Q_OBJECT
public:
    static constexpr int kTabBarWidth = 241;

    explicit BorvLeftTabSinglePageWidget(QWidget *parent = nullptr);

    BorvTabButton *AddTab(QString iconName, StrTable::StringID textId, const QVariant &key);
    void AddSplit(StrTable::StringID textId);
    void AddPage(QWidget *page);
    void ShowPage(QWidget *page);
    QWidget *CurPage() const;
    BorvTabButton *GetTabBtn(const QVariant &key) const;
    void SetTabChecked(const QVariant &key);
    void SetTabChecked(int id) override;
    QVariant GetCheckedId() const;

signals:
    void SigTabChanged(const QVariant &Identifier);

public slots:
    void SlotChangePage(int TabId) override;

private:
    int IdOfKey(const QVariant &key) const;

    QMap<int, QVariant> m_keys;
};
