#pragma once
// Base of the objects that collect the signals of elements buried in a row tree and offer them
// to the owner of the view: Setup finds the elements of interest below the root and connects
// them. Installed through ItemViewDelegate::SetupSignal. GUI thread only.

#include <QObject>

class ItemViewElement;

class ItemViewDelegateSignal : public QObject
{
    Q_OBJECT
public:
    explicit ItemViewDelegateSignal(QObject *parent = nullptr) : QObject(parent) {}
    virtual void Setup(ItemViewElement *root) = 0;
};
