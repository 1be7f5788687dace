#pragma once
// One page of the check-for-update dialog: its content, its bottom-bar buttons (Cancel and OK
// are connected to SlotCancel and SlotOk, any other id is logged and left unconnected) and what
// happens on entry. OK and Cancel close the dialog unless a state says otherwise. GUI thread
// only.

#include <QList>
#include <QObject>

#include "widget/window/BorvBottomBar.h"

class CheckUpdateController;

class CheckUpdateStateBase : public QObject
{
    Q_OBJECT
public:
    explicit CheckUpdateStateBase(CheckUpdateController *controller);

    virtual QWidget *GetContentForm(QWidget *parent) = 0;
    // Runs once the page and its buttons are in place.
    virtual void InitPage() {}
    virtual QList<BOTTOM_BUTTON_ID> GetSupportedButtonTypes() = 0;

    void AddBottomButtons();
    void RemoveBottomButtons();
    // A top-left aligned, word-wrapped label with stretch below it.
    static QWidget *CreateSingleLineForm(QWidget *parent, const QString &text);
    // The client's name, for the {0} of the page texts.
    static QString ClientName();

public slots:
    virtual void SlotOk();
    virtual void SlotCancel();

protected:
    CheckUpdateController *Controller() const { return m_controller; }
    void CloseDialog();

private:
    CheckUpdateController *m_controller;
};
