#pragma once
// The detail row of an add-on (the Update group): icon, name and status, the description
// (set when the row is built; its tooltip holds it whole) and the quick action, as wide as the
// group makes it and 88 pixels high. GUI thread.

#include "apps/appcenter/AppCntrItemWidgetBase.h"

class AppCntrItemDetailWidget : public AppCntrItemWidgetBase
{
    Q_OBJECT
public:
    AppCntrItemDetailWidget(QWidget *parent, AppCntrItemStatus &record);

    static AppCntrItemWidgetBase *CreateItem(QWidget *parent, AppCntrItemStatus &record);
    // "105" for the UI language "cht", "120" for every other.
    static QString LineHeightOf(const QString &language);
    QLabel *GetDescLabel() const { return m_desc; }

protected:
    void InitUi() override;

private:
    QLabel *m_desc = nullptr;
};
