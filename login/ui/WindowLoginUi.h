#pragma once
// The interface of login UIs shown as windows of their own.

class WindowLoginUi
{
public:
    virtual ~WindowLoginUi() = default;
    // Shows the login window on that screen number.
    virtual void ShowNormalLoginDialog(int screen) = 0;
};
