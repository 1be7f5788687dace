#pragma once
// A page that builds its content only the first time it is shown, so that an editor with
// many pages opens quickly. Pages derived from it set the function in their constructor.

#include <QWidget>

#include <functional>

#include <json/json.h>

class BorvDelayInitPage : public QWidget
{
    Q_OBJECT
public:
    explicit BorvDelayInitPage(QWidget *parent = nullptr);

    void SetInitFunc(std::function<void()> func);
    void SetInitData(const Json::Value &data);
    Json::Value GetInitData() const;
    bool IsInited() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_inited = false;
    std::function<void()> m_initFunc;
    Json::Value m_initData;
};
