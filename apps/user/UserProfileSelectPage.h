#pragma once
// The user add wizard's profile page: the built-in "All-Object Spectator" (id 2) preselected,
// no "None". GUI thread only.

#include "apps/user/BaseProfileSelectPage.h"

class UserProfileSelectPage : public BaseProfileSelectPage
{
    Q_OBJECT
public:
    explicit UserProfileSelectPage(UserController *controller) : BaseProfileSelectPage(controller, 2, false) {}
};
