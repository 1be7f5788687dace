#pragma once
// A wizard that gives its pages one message box: created on the first call with the wizard as
// parent, the same object on every later call.

class BorvMsgWidget;

class BorvMessageSink
{
public:
    virtual ~BorvMessageSink() {}
    virtual BorvMsgWidget *GetMessageBox() = 0;
};
