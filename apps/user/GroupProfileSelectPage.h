#pragma once
// The group add wizard's profile page: the list starts with "None" (id -2, no profile), which is
// preselected. GUI thread only.

#include "apps/user/BaseProfileSelectPage.h"

class GroupProfileSelectPage : public BaseProfileSelectPage
{
    Q_OBJECT
public:
    explicit GroupProfileSelectPage(UserController *controller) : BaseProfileSelectPage(controller, -2, true) {}
};
