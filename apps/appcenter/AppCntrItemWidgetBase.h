#pragma once
// One add-on as a clickable card of the category page: icon, name, status line and the quick
// action for the add-on's first operation. A click on the card emits SigClicked(record) (the
// window opens the add-on's page), a click on the button SigBtnClicked(add-on, operation) (the
// window runs it); inside an application-centre window both are connected to it by InitUi.
// The card holds a reference to its record in the window's map, never a copy, and refreshes
// from it in UpdateStatus. It paints itself through the style's plain-widget primitive, so its
// class's rules of ItemStyleSheet (background, border, hover), which the card's parent carries,
// apply. GUI thread.

#include <QPushButton>

#include "apps/appcenter/AppCntrTag.h"

class AppCntrItemStatus;
class AppCntrItemWidgetBtn;
class QLabel;

class AppCntrItemWidgetBase : public QPushButton
{
    Q_OBJECT
public:
    AppCntrItemWidgetBase(QWidget *parent, AppCntrItemStatus &record);

    // The rules of the cards, their labels and their hover, for the widget that holds them.
    static QString ItemStyleSheet();

    void UpdateStatus();
    void UpdateBtnState();
    QString GetName() const;
    QString GetDesc() const;
    APPLICATION GetApp() const;
    bool IsInTag(APPLICATION_TAG tag) const;
    bool IsEnabled() const;
    bool IsUpdateAvailable() const;
    APPLICATION_OPERATION GetCurOp() const { return m_curOp; }
    AppCntrItemStatus &GetRecord() const { return m_record; }
    QLabel *GetNameLabel() const { return m_name; }
    QLabel *GetStatusLabel() const { return m_status; }
    QLabel *GetIconLabel() const { return m_icon; }
    AppCntrItemWidgetBtn *GetButton() const { return m_btn; }

    // A run or stop of the add-on has finished; the card still exists.
    virtual void EnabledCallback();
    virtual void UpdateCallback();

signals:
    void SigClicked(AppCntrItemStatus &m_Status);
    void SigBtnClicked(APPLICATION App, APPLICATION_OPERATION Op);

protected:
    virtual void InitUi();
    void paintEvent(QPaintEvent *event) override;

    AppCntrItemStatus &m_record;
    APPLICATION_OPERATION m_curOp = APPLICATION_OPERATION_RUN;
    QLabel *m_name = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_icon = nullptr;
    AppCntrItemWidgetBtn *m_btn = nullptr;
};
